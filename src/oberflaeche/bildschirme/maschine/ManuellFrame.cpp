/*
 * Lays out the pictures, texts and captions of the manual screen once and afterwards changes their
 * contents through a bit mask. The constructor creates view and model, shows everything once and
 * then starts the timer, whose refresh passes the model's change mask to Zeige. Commands go to the
 * model, and the function keys are exchanged when the model's key mode differs afterwards. Picture
 * bits are tested one by one, while the status texts share a single bit.
 */
#include "oberflaeche/bildschirme/maschine/ManuellFrame.h"

#include "fendra/DialogEinheiten.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Makes one label at a place given in dialog units. With id 0, used for captions and the machine
// picture, the object name stays empty and findChild cannot find the label by id.
QLabel* Feld(QWidget* eltern, const CDialogEinheiten& d, int nId, int x, int y, int cx, int cy,
             const QString& text = {})
{
    auto* l = new QLabel(text, eltern);
    if (nId)
        l->setObjectName(QString::number(nId));
    l->setGeometry(d.Rechteck(x, y, cx, cy));
    return l;
}


} // namespace

CManuellView::CManuellView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CManuellView"));
    setAutoFillBackground(true);
    const CDialogEinheiten d(font());
    using M = CManuellModell;
    auto* achsen = new QGroupBox(this);
    achsen->setGeometry(d.Rechteck(6, 4, 110, 200));
    Feld(this, d, 0, 12, 14, 80, 10, QStringLiteral("Achsenzuordnung"));
    Feld(this, d, 1447, 14, 30, 10, 110);
    // Looks the label up by the name Feld gave it just before. The result is dereferenced, so the
    // id here and the one above must change together.
    SetzeBild(*findChild<QLabel*>(QStringLiteral("1447")), maschine::BILD_KLAMMER);
    const int ys[] = {30, 60, 90, 120};
    // Relies on the axis enumerators following one another from ACHSE_X, in the order of the rows:
    // i = 2 takes ACHSE_X + 2 and sits at y = 90.
    for (int i = 0; i < 4; ++i)
        m_astBild[M::ACHSE_X + i] = Feld(this, d, M::kSteuerelemente[M::ACHSE_X + i], 30, ys[i], 24, 24);
    // The second column shares the rows of the axes: feed at 30 and rapid at 60, with the C clamp
    // at 120 beside the fourth axis. The row at 90 stays empty.
    m_astBild[M::VORSCHUB] = Feld(this, d, M::kSteuerelemente[M::VORSCHUB], 72, 30, 24, 24);
    m_astBild[M::EILGANG] = Feld(this, d, M::kSteuerelemente[M::EILGANG], 72, 60, 24, 24);
    m_astBild[M::KLEMMUNG_C] = Feld(this, d, M::kSteuerelemente[M::KLEMMUNG_C], 72, 120, 24, 24);

    auto* spindel = new QGroupBox(this);
    spindel->setGeometry(d.Rechteck(122, 4, 110, 200));
    Feld(this, d, 0, 128, 14, 100, 10, QStringLiteral("Position der Spindel"));
    m_astBild[M::SPINDEL] = Feld(this, d, M::kSteuerelemente[M::SPINDEL], 128, 30, 24, 24);
    m_strSpindelstatus = Feld(this, d, 1432, 160, 36, 66, 10);
    m_strVorwahl = Feld(this, d, 1433, 128, 60, 100, 10);
    Feld(this, d, 0, 128, 84, 50, 10, QStringLiteral("Meßtaster"));
    m_stMesstaster = Feld(this, d, 1442, 180, 84, 48, 10);
    Feld(this, d, 0, 128, 120, 100, 10, QStringLiteral("Werkzeug in der Spindel"));
    m_strWerkzeug = Feld(this, d, 1434, 128, 134, 100, 10);
    m_strWerkzeug->setFrameShape(QFrame::Panel);
    m_strWerkzeug->setFrameShadow(QFrame::Sunken);

    auto* bild = Feld(this, d, 0, 238, 10, 118, 190);
    bild->setAlignment(Qt::AlignCenter);
    SetzeBild(*bild, maschine::BILD_MASCHINE);
}

CManuellFrame::CManuellFrame(CMainFrame& rahmen, CManuellDoc& dokument)
    : CMaschinenFrame(rahmen, dokument, 284, CManuellModell::kTitel, CManuellModell::Menue())
{
    m_pView = new CManuellView(this);
    setWidget(m_pView);
    m_pModell = std::make_unique<CManuellModell>(dokument.Plc(), umgebung::WzDaten(dokument.Umgebung().Programm()), *this);
    // The form's starting contents, then every picture once from the model.
    Zeige(0xFFFFu | CManuellModell::kTexte | CManuellModell::kMesstaster);
    StarteTimer(CManuellModell::kTimerMs);
}

CManuellFrame::~CManuellFrame() = default;

void CManuellFrame::OnSetFocus()
{
    m_pModell->FokusErhalten();
    // Focus starts from key set 0; OnBefehl switches to another set when the mode changes.
    ZeigeTasten(CManuellModell::Tasten(0));
}

bool CManuellFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CManuellFrame::OnBefehl(unsigned nBefehl)
{
    // Read before the command runs, since the command may change it. Without the old value a
    // handled command that leaves the mode alone could not be told from one that needs new keys.
    const int nVorher = m_pModell->TastenModus();
    if (!m_pModell->OnBefehl(nBefehl))
        return false;
    if (m_pModell->TastenModus() != nVorher)
        ZeigeTasten(CManuellModell::Tasten(m_pModell->TastenModus()));
    return true;
}

void CManuellFrame::Aktualisiere() { Zeige(m_pModell->Aktualisiere()); }

void CManuellFrame::Zeige(unsigned nMaske)
{
    for (int i = 0; i < CManuellModell::ANZAHL_BILDER; ++i)
        if (nMaske & (1u << i))
            SetzeBild(*m_pView->m_astBild[static_cast<std::size_t>(i)],
                      m_pModell->Bild(static_cast<CManuellModell::EBildFeld>(i)));
    // One bit covers three texts, so a change in one of them rewrites all three.
    if (nMaske & CManuellModell::kTexte) {
        m_pView->m_strSpindelstatus->setText(Qt8(m_pModell->Spindelstatus()));
        m_pView->m_strVorwahl->setText(Qt8(m_pModell->Vorwahl()));
        m_pView->m_strWerkzeug->setText(Qt8(m_pModell->Werkzeug()));
    }
    if (nMaske & CManuellModell::kMesstaster)
        m_pView->m_stMesstaster->setText(Qt8(m_pModell->Messtaster()));
}
