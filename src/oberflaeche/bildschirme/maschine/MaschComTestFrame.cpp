/*
 * Shows the job and status of a link test and updates them on events, without a timer. Commands
 * and job statuses both go into the model, after which the view copies its two texts again.
 * Statuses arrive through a signal connected once for the main frame, which looks up the open test
 * screen each time.
 */
#include "oberflaeche/bildschirme/maschine/MaschComTestFrame.h"

#include "oberflaeche/rahmen/ThreadMeldungsVerteiler.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// fromStdString reads the bytes as UTF-8, so the model's texts must be in that encoding.
QString Qt8(const std::string& s) { return QString::fromStdString(s); }

} // namespace

CMaschComTestView::CMaschComTestView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("282"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Qt8(CMaschComTestModell::kUeberschrift), this));
    auto* gruppe = new QGroupBox(this);
    auto* g = new QVBoxLayout(gruppe);
    m_pAuftrag = new QLabel(gruppe);
    m_pAuftrag->setObjectName(QStringLiteral("1392"));
    m_pAuftragStatus = new QLabel(gruppe);
    m_pAuftragStatus->setObjectName(QStringLiteral("1396"));
    g->addWidget(m_pAuftrag);
    g->addWidget(m_pAuftragStatus);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(gruppe);
    // The stretch takes the spare width, so the group keeps to the left at its natural size.
    zeile->addStretch(1);
    layout->addLayout(zeile);
    layout->addStretch(1);
}

void CMaschComTestView::Zeige(const CMaschComTestModell& m)
{
    m_pAuftrag->setText(Qt8(m.Auftrag()));
    m_pAuftragStatus->setText(Qt8(m.AuftragStatus()));
}

CMaschComTestFrame::CMaschComTestFrame(CMainFrame& rahmen, CMaschComTestDoc& dokument)
    : CMaschinenFrame(rahmen, dokument, 261, 0, CMaschComTestModell::Menue())
{
    m_pView = new CMaschComTestView(this);
    setWidget(m_pView);
    IRahmenUmgebung& u = dokument.Umgebung();
    // The lambda refers to the environment itself, not to the local name, so it stays valid after
    // the constructor while the environment lives. The link is fetched anew at each call.
    m_pAuftraege = std::make_unique<CRuestenTestauftraege>([&u] { return u.Kommunikation(); });
    // Takes a reference to the jobs object, which therefore comes first. It is also declared
    // first, so it is destroyed after the model.
    m_pModell = std::make_unique<CMaschComTestModell>(*this, *m_pAuftraege);
    m_pView->Zeige(*m_pModell);
}

CMaschComTestFrame::~CMaschComTestFrame() = default;

void CMaschComTestFrame::BaueTexteNeu()
{
    CMaschinenFrame::BaueTexteNeu();
    // Set after the base call, so this title stands whatever the base has put there.
    setWindowTitle(Qt8(CMaschComTestModell::kTitel));
}

void CMaschComTestFrame::OnSetFocus() { ZeigeTasten(CMaschComTestModell::Tasten()); }

bool CMaschComTestFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CMaschComTestFrame::OnBefehl(unsigned nBefehl)
{
    const bool b = m_pModell->OnBefehl(nBefehl);
    // Runs for unhandled commands too; the result is saved first and returned unchanged.
    m_pView->Zeige(*m_pModell);
    return b;
}

void CMaschComTestFrame::AuftragMeldung(int nStatus)
{
    m_pModell->AuftragMeldung(nStatus);
    m_pView->Zeige(*m_pModell);
}

void VerbindeAuftragMeldungen(CThreadMeldungsVerteiler& verteiler, CMainFrame& rahmen)
{
    // With the main frame as context object, the connection ends when the frame is destroyed and
    // the lambda runs in the frame's thread.
    QObject::connect(&verteiler, &CThreadMeldungsVerteiler::Auftrag, &rahmen, [&rahmen](int nStatus, int nZiel) {
        if (nZiel != static_cast<int>(EZielFenster::MaschComTest))
            return;
        // The cast gives null both for no window and for one of another class, so either case
        // drops the status.
        if (auto* f = qobject_cast<CMaschComTestFrame*>(rahmen.Bildschirme().SucheFenster(CMaschComTestModell::kRahmen)))
            f->AuftragMeldung(nStatus);
    });
}
