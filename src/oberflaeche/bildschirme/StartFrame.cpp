/*
 * Runs the main menu from one table, kTasten, that ties each function key to its command, its text
 * and, where there is one, the screen it leads to. Gaining focus loads the table into the main
 * frame's key bar; BehandeltBefehl tells whether a command can act now and OnBefehl carries it
 * out. Help, the reference run and exit have their own handling, the rest activates an open
 * window. Exit asks a dialog and then closes the main frame, which may refuse.
 */
#include "oberflaeche/bildschirme/StartFrame.h"

#include "kern/rahmen/BeendenAktion.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/bildschirme/BeendenApp.h"
#include "oberflaeche/bildschirme/StartView.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QLabel>

namespace {

constexpr int IDS_HAUPTMENUE = 33233;
constexpr int IDS_BITTE_WARTEN = 33032;

struct STaste {
    short nTaste;
    unsigned nBefehl;
    int nText;
    const char* strZiel; // the frame class the key activates
};

// An entry without a target needs its own case in OnBefehl, because the default there passes
// strZiel on as a window name.
constexpr STaste kTasten[] = {
    {0, ID_HILFE, 33088, nullptr},
    {1, ID_JOB, 33208, "CJobFrame"},
    {2, ID_BEARBEITUNG, 33395, "CBearbeitungFrame"},
    {3, ID_SERVICE, 33213, "CServiceFrame"},
    {4, ID_KONFIGURATION, 33209, "CKonfigurationFrame"},
    {5, ID_DATEIVERWALTUNG, 33210, "CDateiVerwaltungFrame"},
    {6, ID_WZ_VERWALTUNG, 33211, "CWzVerwaltungFrame"},
    {7, ID_BG_PROGRAMMIERUNG, 33212, "CBgCreateFrame"},
    {8, ID_REFERENZPUNKTFAHRT, 33328, nullptr},
    {9, ID_DIAGNOSE, 33090, "CDiagnoseMainFrame"},
    {10, ID_SIMULATION, 33214, "CBgDebugFrame"},
    {11, ID_BEENDEN, 33146, nullptr},
};

const STaste* Taste(unsigned nBefehl)
{
    for (const auto& t : kTasten) {
        if (t.nBefehl == nBefehl)
            return &t;
    }
    // Null tells the callers that the command is not this screen's.
    return nullptr;
}

} // namespace

CStartFrame::CStartFrame(CMainFrame& rahmen, CBildschirmDoc& dokument)
    : CBildschirmFrame(rahmen, dokument)
{
    setObjectName(QStringLiteral("272"));
    BaueTexteNeu();
    setWidget(new CStartView(this));
}

void CStartFrame::BaueTexteNeu()
{
    const std::string titel = Hauptrahmen().Umgebung().Text(IDS_HAUPTMENUE);
    setWindowTitle(QString::fromUtf8(titel.data(), static_cast<qsizetype>(titel.size())));
}

void CStartFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    r.ToolBar().RichteEin(150, {{0, TBBS_BUTTON, 3}}, CKervToolBarModell::KEINE);
    auto& f = r.Funktionstasten();
    // The key bar belongs to the main frame and is shared, so the keys of the screen before are
    // removed first.
    f.LoescheTasten();
    for (const auto& t : kTasten)
        f.SetzeTaste(t.nTaste, t.nBefehl, t.nText);
    f.update();
}

bool CStartFrame::BehandeltBefehl(unsigned nBefehl) const
{
    const STaste* t = Taste(nBefehl);
    if (!t)
        return false;
    // A key that leads to a screen acts only while that screen is open (they all open at
    // start-up); the keys of screens this installation lacks are shown disabled.
    if (t->strZiel)
        return Hauptrahmen().Bildschirme().SucheFenster(t->strZiel) != nullptr;
    // Unlike the screens above, this one need not be open: a registered template is enough,
    // because OnReferenzpunktfahrt can open it.
    if (nBefehl == ID_REFERENZPUNKTFAHRT) {
        const auto& b = Hauptrahmen().Bildschirme();
        return b.SucheFenster("CReferenzFahrtFrame") ||
               b.Register().SucheVorlage("CReferenzFahrtDoc") >= 0;
    }
    // Help and exit are left, which depend on no other screen.
    return true;
}

bool CStartFrame::OnBefehl(unsigned nBefehl)
{
    const STaste* t = Taste(nBefehl);
    if (!t)
        return false;
    switch (nBefehl) {
    case ID_HILFE:
        Hauptrahmen().WinHelp(std::string(kHilfeTitel), HILFE_THEMA);
        break;
    case ID_REFERENZPUNKTFAHRT:
        OnReferenzpunktfahrt();
        break;
    case ID_BEENDEN:
        OnBeenden();
        break;
    default:
        Hauptrahmen().Bildschirme().AktiviereFenster(t->strZiel);
        break;
    }
    return true;
}

void CStartFrame::OnReferenzpunktfahrt()
{
    Hauptrahmen().Bildschirme().AktiviereOderOeffneBildschirm("CReferenzFahrtFrame",
                                                              "CReferenzFahrtDoc", {}, true);
}

void CStartFrame::OnBeenden()
{
    CMainFrame& r = Hauptrahmen();
    CBeendenApp dlg(&r);
    const int nErgebnis = dlg.exec();
    switch (BeendenAktion(nErgebnis, r.Umgebung().SoftwareTyp())) {
    case EBeendenAktion::Nichts:
        break;
    case EBeendenAktion::BeendenMitHinweis: {
        const std::string text = r.Umgebung().Text(IDS_BITTE_WARTEN);
        QWidget* flaeche = widget() ? widget() : this;
        auto* hinweis = new QLabel(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                                   flaeche);
        hinweis->setFrameShape(QFrame::Box);
        hinweis->setAlignment(Qt::AlignCenter);
        hinweis->setAutoFillBackground(true);
        // On an area of 800 x 600 this leaves 400 x 400 starting at (200, 100).
        hinweis->setGeometry(flaeche->rect().adjusted(200, 100, -200, -100));
        hinweis->show();
        // Painted at once: close() runs before control returns to the event loop, where a normal
        // update would wait.
        hinweis->repaint();
        // The QPointer turns null when the label is deleted, so Hinweis() reports none after a
        // refused close.
        m_pHinweis = hinweis;
        // A screen that keeps the program open takes the waiting text away again.
        if (!r.close())
            delete m_pHinweis;
        break;
    }
    case EBeendenAktion::Beenden:
        r.close();
        break;
    case EBeendenAktion::BeendenUndAusschalten:
        // Switching off is requested only after the close was accepted; a refused close leaves the
        // program running.
        if (r.close())
            r.Umgebung().AusschaltenNachEnde();
        break;
    }
}
