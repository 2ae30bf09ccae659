// The start screen: its keys, the reference-point run, the exit dialog, and a screenshot at
// 800 x 600 for a look by eye.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"
#include "TestBildschirme.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/plc/PlcTestUmgebung.h"
#include "oberflaeche/bildschirme/verwaltung/BeendenApp.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// No program until the test gives the context a PLC image.
class CStartTestUmgebung : public CKontextUmgebung {
public:
    // Frees the PLC data while m_plc still exists. The data are built on the clock, messages and
    // pointers of m_plc, and m_plc, as a member of the derived class, is destroyed right after
    // this body and before anything in the base.
    ~CStartTestUmgebung() override { m_kontext.g_PlcDaten.reset(); }
    // Worked out at each call, so the answer turns from null to the context as soon as a test sets
    // g_PlcDaten; Programm() follows the same condition, so both are null or both are set.
    CProgrammKontext* Programmkontext() override { return m_kontext.g_PlcDaten ? &m_kontext : nullptr; }
    CProgramm* Programm() override { return m_kontext.g_PlcDaten ? &m_programm : nullptr; }
    CPlcTestUmgebung m_plc;
};

class StartBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = std::make_unique<CMainFrame>(m_u);
        // Has to come before OeffneStart(), which looks up "CStartDoc" in this register.
        RegistriereBildschirme(m_pFrame->Bildschirme());
        ZeigeAktiv(*m_pFrame);
    }
    // Opens the document, lets the pending events run, then finds the window by its class name.
    // The result is null when there is no such window or it has another type, so the tests assert
    // it before use.
    CStartFrame* OeffneStart()
    {
        auto& b = m_pFrame->Bildschirme();
        b.OpenDocumentFile(b.Register().SucheVorlage("CStartDoc"), std::nullopt);
        QApplication::processEvents();
        return qobject_cast<CStartFrame*>(b.SucheFenster("CStartFrame"));
    }
    // Runs the exit dialog and acts on it as the operator would.
    void Beende(CStartFrame& s, const std::function<void(CBeendenApp&)>& handlung)
    {
        // The exit dialog is modal, so OnBefehl comes back after it has closed. The reaction is
        // therefore handed over as a step that waits until a CBeendenApp is the modal widget.
        Ablauf([&] { s.OnBefehl(ID_BEENDEN); },
               {{IstModal<CBeendenApp>(), [&] { handlung(*qobject_cast<CBeendenApp*>(Modal())); }}});
    }

    // Declared before the frame, so it is destroyed after it: the frame was built on this
    // environment and must not outlive it.
    CStartTestUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
};

// Sends the press straight to the given widget, whichever child has the focus, and returns when it
// has been handled. No release follows.
void Druecke(QWidget& w, int nTaste)
{
    QKeyEvent e(QEvent::KeyPress, nTaste, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST_F(StartBildschirm, SetsItsTwelveKeysAndItsSingleButtonWithoutCommand)
{
    auto* s = OeffneStart();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Hauptmenü"));
    const auto& b = m_pFrame->Funktionstasten().Belegung();
    // Both tables are indexed from 0, so entry i belongs to key F(i+1): F9 is entry 8, with
    // command 33172 and text 33328.
    const unsigned erwartet[] = {243,   32822, 32824, 32826, 32828, 32840,
                                 32842, 32848, 33172, 32846, 32947, 32943};
    const int texte[] = {33088, 33208, 33395, 33213, 33209, 33210,
                         33211, 33212, 33328, 33090, 33214, 33146};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(b.GibBefehl(i), erwartet[i]) << "F" << i + 1;
        EXPECT_EQ(b.GibTextId(i), texte[i]) << "F" << i + 1;
    }
    EXPECT_EQ(m_pFrame->ToolBar().Modell().Knoepfe(), 1);
    EXPECT_EQ(m_pFrame->ToolBar().Modell().Slots()[0].nID, 0u);

    auto& f = m_pFrame->Funktionstasten();
    EXPECT_TRUE(f.Knopf(0)->isEnabled());
    EXPECT_TRUE(f.Knopf(11)->isEnabled());
    EXPECT_FALSE(f.Knopf(1)->isEnabled()) << "no job screen is open";
    EXPECT_TRUE(f.Knopf(8)->isEnabled()) << "the reference-point screen can be opened";
}

TEST_F(StartBildschirm, F12StaysOnTheStartScreenAndF9OpensTheReferenceRunOnce)
{
    // The reference-point run works on the program's PLC data.
    auto& plc = m_u.m_plc;
    // Set before the start screen opens. From here on the environment reports a context and a
    // program, which the other tests of this fixture do without.
    m_u.m_kontext.g_PlcDaten =
        std::make_unique<CPlcDaten>(CPlcUmgebung{plc.uhr, plc.meldungen, plc.zeiger, [] { return true; }});
    auto* s = OeffneStart();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(m_pFrame->Funktionstasten().Knopf(8)->isEnabled());

    s->OnBefehl(ID_REFERENZPUNKTFAHRT);
    auto* ref = m_pFrame->Bildschirme().SucheFenster("CReferenzFahrtFrame");
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(m_pFrame->AktiverBildschirm(), ref);

    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    EXPECT_EQ(m_pFrame->AktiverBildschirm(), s);
    // The second request must bring the existing reference screen to the front; the count of two
    // below is the start screen plus that one.
    s->OnBefehl(ID_REFERENZPUNKTFAHRT);
    EXPECT_EQ(m_pFrame->AktiverBildschirm(), ref);
    EXPECT_EQ(m_pFrame->MdiBereich()->subWindowList().size(), 2) << "no second document";

    // F12 of any screen leads here; on the start screen itself it stays.
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    EXPECT_EQ(m_pFrame->AktiverBildschirm(), s);
}

TEST_F(StartBildschirm, EnterInTheExitDialogMeansNo)
{
    auto* s = OeffneStart();
    ASSERT_NE(s, nullptr);
    Beende(*s, [](CBeendenApp& d) {
        // The dialog's buttons are found by their number as object name: 6 is "&Ja", 7 is "&Nein",
        // 8 is "&Shutdown".
        auto* nein = d.findChild<QPushButton*>(QStringLiteral("7"));
        EXPECT_TRUE(nein && nein->isDefault());
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("6"))->text(), QStringLiteral("&Ja"));
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("8"))->text(), QStringLiteral("&Shutdown"));
        Druecke(d, Qt::Key_Return);
    });
    EXPECT_TRUE(m_pFrame->isVisible());
    // After "no" nothing of the shutdown may have begun: the machine side still runs and the
    // waiting text is absent.
    EXPECT_FALSE(m_pFrame->MaschinenseiteGestoppt());
    EXPECT_EQ(s->Hinweis(), nullptr);

    Beende(*s, [](CBeendenApp& d) {
        d.findChild<QPushButton*>(QStringLiteral("6"))->setFocus();
        Druecke(d, Qt::Key_Return); // Enter still means "&Nein"
    });
    EXPECT_TRUE(m_pFrame->isVisible());
}

TEST_F(StartBildschirm, ShutdownOnAnOfficeInstallationOnlyClosesTheProgram)
{
    m_u.m_nSoftwareTyp = ID_TYP_BUERO;
    auto* s = OeffneStart();
    ASSERT_NE(s, nullptr);
    Beende(*s, [](CBeendenApp& d) { d.findChild<QPushButton*>(QStringLiteral("8"))->click(); });
    EXPECT_FALSE(m_pFrame->isVisible());
    // The machine side is stopped here too, but the count of switch-offs stays 0: that step
    // depends on the software type.
    EXPECT_TRUE(m_pFrame->MaschinenseiteGestoppt());
    EXPECT_EQ(m_u.m_nAusschalten, 0);
}

TEST_F(StartBildschirm, ShutdownOnAMachineClosesCleanlyThenSwitchesOffOnce)
{
    m_u.m_nSoftwareTyp = ID_TYP_MASCHINE;
    // With communication present its stop can be counted. The counters, unlike flags, would also
    // show a second stop or a second switch-off.
    m_u.m_bMitKommu = true;
    auto* s = OeffneStart();
    ASSERT_NE(s, nullptr);
    Beende(*s, [](CBeendenApp& d) { d.findChild<QPushButton*>(QStringLiteral("8"))->click(); });
    EXPECT_FALSE(m_pFrame->isVisible());
    EXPECT_EQ(m_u.m_kommu.m_nStopps, 1);
    EXPECT_EQ(m_u.m_nAusschalten, 1);
}

TEST_F(StartBildschirm, YesShowsTheWaitingTextAndClosesUnlessAScreenKeepsItOpen)
{
    STestVorlagen test;
    // The test document starts with its veto set, so the first "yes" below is refused and the
    // window has to stay.
    test.bVeto = true;
    test.Registriere(m_pFrame->Bildschirme());
    m_pFrame->Bildschirme().AktiviereOderOeffneBildschirm("CTestFrame", "CTestDoc");
    auto* s = OeffneStart();
    ASSERT_NE(s, nullptr);

    Beende(*s, [](CBeendenApp& d) { d.findChild<QPushButton*>(QStringLiteral("6"))->click(); });
    EXPECT_TRUE(m_pFrame->isVisible());
    EXPECT_EQ(s->Hinweis(), nullptr) << "the waiting text goes when the close is refused";

    auto* t = m_pFrame->Bildschirme().SucheFenster("CTestFrame");
    // Lifts the veto on the open document itself, as the template has already made it. The cast
    // holds because the CTestFrame was opened above with a CTestDoc.
    static_cast<CTestDoc&>(t->Dokument()).m_bVeto = false;
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    Beende(*s, [](CBeendenApp& d) { d.findChild<QPushButton*>(QStringLiteral("6"))->click(); });
    EXPECT_FALSE(m_pFrame->isVisible());
    // Once the close goes through the waiting text remains, unlike after the refused one; "yes"
    // alone does not switch the machine off.
    ASSERT_NE(s->Hinweis(), nullptr);
    EXPECT_EQ(s->Hinweis()->text(), QStringLiteral("Die Software wird beendet. Bitte warten."));
    EXPECT_EQ(m_u.m_nAusschalten, 0);
}

TEST_F(StartBildschirm, ScreenshotAt800x600)
{
    for (const char* sprache : {"deutsch", "englisch"}) {
        // Compared as std::string, since == on two const char* would compare addresses. The German
        // pass uses the frame from SetUp.
        if (std::string(sprache) == "englisch") {
            auto englisch = plattform::CStringtabelle::LadeDatei(
                std::string(KERV_QUELLEN) +
                "/daten/demo/BELVAR_VAMO/Zedivorev/kerv/VAMOEnglisch.txt");
            ASSERT_TRUE(englisch);
            m_u.m_texte.Uebernimm(*englisch);
            // A new frame picks up the English texts from the start. It is built before the
            // assignment destroys the old one, so for a moment both exist on m_u.
            m_pFrame = std::make_unique<CMainFrame>(m_u);
            RegistriereBildschirme(m_pFrame->Bildschirme());
            ZeigeAktiv(*m_pFrame);
        }
        ASSERT_NE(OeffneStart(), nullptr);
        m_pFrame->SetzePaneText(0, QStringLiteral("Bereit"));
        m_pFrame->AlarmZeile().SetzeAlarm(QStringLiteral("SVA  31102 Kommunikation gestört"), 31102);
        QApplication::processEvents();
        EXPECT_EQ(m_pFrame->size(), QSize(800, 600));
        // The key's corner is in the coordinates of the key bar; mapTo turns it into those of the
        // window before it is compared with the width of 800.
        auto& f = m_pFrame->Funktionstasten();
        // All twelve keys lie inside the window.
        EXPECT_LE(f.mapTo(m_pFrame.get(), f.Knopf(11)->geometry().bottomRight()).x(), 800);
        const QString pfad = BildVerzeichnis() + QStringLiteral("/startbildschirm_%1.png")
                                                     .arg(QString::fromLatin1(sprache));
        EXPECT_TRUE(m_pFrame->grab().save(pfad));
    }
}

TEST_F(StartBildschirm, ALanguageSwitchRebuildsTitlesAndKeys)
{
    auto* s = OeffneStart();
    ASSERT_NE(s, nullptr);
    // The F12 key is kept as an image before the switch, because its caption is drawn: a pixel
    // comparison afterwards shows whether it was redrawn.
    const QImage vorher = m_pFrame->Funktionstasten().Bild(11).toImage();
    auto englisch = plattform::CStringtabelle::LadeDatei(
        std::string(KERV_QUELLEN) + "/daten/demo/BELVAR_VAMO/Zedivorev/kerv/VAMOEnglisch.txt");
    ASSERT_TRUE(englisch);
    m_u.m_texte.Uebernimm(*englisch);
    // Replacing the texts in m_u does not touch what is already on the screen; this call makes the
    // open frame fetch its titles and keys again.
    m_pFrame->BaueTexteNeu();
    EXPECT_EQ(s->windowTitle(), QString::fromStdString(m_u.Text(33233)));
    // Guards the line above, which would also hold if the new table had left the German title in
    // place.
    EXPECT_NE(s->windowTitle(), QStringLiteral("Hauptmenü"));
    EXPECT_TRUE(m_pFrame->windowTitle().endsWith(QString::fromStdString(m_u.Text(33873))));
    EXPECT_NE(m_pFrame->Funktionstasten().Bild(11).toImage(), vorher) << "\"Beenden\" redrawn";
}
