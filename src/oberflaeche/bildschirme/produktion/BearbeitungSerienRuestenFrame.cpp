/*
 * Carries the series set-up screen: the occupancy form over the graphic, with a model that decides
 * on keys, commands and timing. The model starts and stops the frame's timer through StarteTimer
 * and StoppeTimer, and each tick comes back to it as Takt(). The program keeps a pointer to the
 * model so that the coordination can reach this screen, and the destructor takes it back. Both
 * panes fetch the places through Belegung() when they refresh.
 */
#include "oberflaeche/bildschirme/produktion/BearbeitungSerienRuestenFrame.h"

#include "kern/anwendung/Programm.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/bildschirme/produktion/ZedivorevBelegung.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <QAction>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <QTimer>

namespace {

// Stands in as the clock when there is no program. The object is static, so a reference to it
// stays valid for as long as a model may use it.
const plattform::IUhr& SystemUhr()
{
    static const plattform::CSystemUhr uhr;
    return uhr;
}

} // namespace

CBearbeitungSerienRuestenFrame::CBearbeitungSerienRuestenFrame(CMainFrame& rahmen,
                                                               CBearbeitungSerienRuestenDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("323"));
    IRahmenUmgebung& u = dokument.Umgebung();
    CProgramm* p = u.Programm();
    // The coordination is looked up through the function on each call, while the clock is chosen
    // once, here.
    m_pModell = std::make_unique<CBearbeitungSerienRuestenModell>(
        [&u] { return SerienKoordination(u.Programm()); },
        p ? p->Uhr() : SystemUhr(), *this);

    m_pSplitter = new QSplitter(Qt::Vertical, this);
    m_pSplitter->setObjectName(QStringLiteral("Splitter"));
    // The position callback is empty, so choosing a place opens no dialog on this screen.
    m_pBelegungListe = new CZedivorevBelegungListeView([this] { return Belegung(); }, [](short) {}, m_pSplitter);
    m_pBelegungGraphik = new CZedivorevBelegungGraphikView([this] { return Belegung(); },
                                                           Belegung().dLogischerBereich, m_pSplitter);
    m_pSplitter->addWidget(m_pBelegungListe);
    m_pSplitter->addWidget(m_pBelegungGraphik);
    setWidget(m_pSplitter);

    m_apMenue = LegeMenueAn(CBearbeitungSerienRuestenModell::Menue());
    // Created but not started; the model decides when it runs. m_pTimer is set after the model has
    // been built, so the model's constructor must not call StarteTimer or StoppeTimer.
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, [this] { m_pModell->Takt(); });
    // The coordination brings this screen to the front when it ends a series.
    if (p)
        p->SetzeSerienRuestenAnzeige(m_pModell.get());
    BaueTexteNeu();
}

CBearbeitungSerienRuestenFrame::~CBearbeitungSerienRuestenFrame()
{
    // Ticks end and the program's pointer is cleared while the model still exists; afterwards the
    // members are destroyed.
    m_pTimer->stop();
    if (CProgramm* p = m_dokument.Umgebung().Programm())
        p->SetzeSerienRuestenAnzeige(nullptr);
}

CBelegungDaten CBearbeitungSerienRuestenFrame::Belegung() const { return BelegungDaten(m_dokument.Umgebung().Programm()); }

void CBearbeitungSerienRuestenFrame::resizeEvent(QResizeEvent* e)
{
    CBildschirmFrame::resizeEvent(e);
    // The upper pane as the model says; the lower one takes the rest beside the handle, which
    // is narrower than the 10 pixels the model leaves for it.
    const int H = m_pSplitter->height();
    const int h0 = CBearbeitungSerienRuestenModell::Scheibenhoehen(H).first;
    // With a splitter height of 600, an upper pane of 320 and a handle of 5 pixels, the lower pane
    // gets 275. A window too low for both gives 0 rather than a negative size.
    m_pSplitter->setSizes({h0, std::max(0, H - h0 - m_pSplitter->handleWidth())});
}

std::string CBearbeitungSerienRuestenFrame::Text(int nNr) const { return m_dokument.Umgebung().Text(nNr); }

void CBearbeitungSerienRuestenFrame::BaueTexteNeu()
{
    setWindowTitle(Qt8(Text(IDS_SERIENBEARBEITUNG_TITEL)));
    // 32866 is grayed while the series runs.
    for (QAction* a : m_apMenue) {
        a->setText(Qt8(Text(a->property("text_nr").toInt())));
        a->setEnabled(m_pModell->BehandeltBefehl(a->data().toUInt()));
    }
}


void CBearbeitungSerienRuestenFrame::SetzeTasten()
{
    ZeigeTasten(m_pModell->Tasten());
    // Keys and menu depend on the same state of the series, so they are renewed together.
    BaueTexteNeu();
}

void CBearbeitungSerienRuestenFrame::OnSetFocus()
{
    ZeigeProduktionsLeiste(Hauptrahmen(), m_dokument.Umgebung());
    SetzeTasten();
    // The places may have changed while another screen was in front, so both panes are refreshed
    // when this one receives the focus.
    m_pBelegungListe->Aktualisiere();
    m_pBelegungGraphik->update();
    m_pBelegungListe->setFocus();
}

bool CBearbeitungSerienRuestenFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CBearbeitungSerienRuestenFrame::OnBefehl(unsigned nBefehl)
{
    // Asked again here although the menu is grayed, since a command can also arrive by another
    // way, such as a function key. An unavailable one returns false and changes nothing.
    if (!m_pModell->BehandeltBefehl(nBefehl))
        return false;
    const bool b = m_pModell->OnBefehl(nBefehl);
    Hauptrahmen().Funktionstasten().AktualisiereZustand();
    BaueTexteNeu();
    return b;
}

void CBearbeitungSerienRuestenFrame::Meldung(int nText)
{
    m_dokument.Umgebung().Meldungen().Meldung(Text(nText), IMeldungen::ESymbol::Keins);
}

void CBearbeitungSerienRuestenFrame::ZeigeFehler(const CFehlerDaten& daten)
{
    m_dokument.Umgebung().Fehler().ZeigeFehler(daten);
}

// Starting a timer that is already running begins its interval anew; it does not add a second
// tick.
void CBearbeitungSerienRuestenFrame::StarteTimer() { m_pTimer->start(CBearbeitungSerienRuestenModell::TAKT_MS); }

void CBearbeitungSerienRuestenFrame::StoppeTimer() { m_pTimer->stop(); }

void CBearbeitungSerienRuestenFrame::AktiviereSelbstSpaeter()
{
    // A delay of 0 runs the activation from the event loop, after the current handler has
    // returned. With this as context object the call is dropped if the frame is destroyed before
    // then.
    QTimer::singleShot(0, this, [this] { AktiviereSelbst(); });
}

// Activating a window that is already active would bring no change of focus, so in that case
// OnSetFocus is called directly to renew keys, menu and panes.
void CBearbeitungSerienRuestenFrame::AktiviereSelbst()
{
    // The focus sets the keys anew: F4 shows 32866 again after the series ended.
    if (Hauptrahmen().MdiBereich()->activeSubWindow() == this)
        OnSetFocus();
    else
        Hauptrahmen().MdiBereich()->setActiveSubWindow(this);
}
