// The whole program on a temporary installation: the start screen is on top after the
// start-up, and "&Shutdown" on a machine switches the PC off only after the program ended.
#include "kern/rahmen/Ausschalten.h"
#include "oberflaeche/gemeinsam/Programmschrift.h"
#include "oberflaeche/anwendung/KervAnwendung.h"
#include "oberflaeche/bildschirme/verwaltung/BeendenApp.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"

#include "DemoKonfiguration.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Stands in for the real power switch: it counts the calls, notes whether the program's window was
// still up at that moment, and returns whatever result the test has chosen.
class CFakeAusschalten : public IAusschalten {
public:
    bool Ausschalten() override
    {
        ++m_nAufrufe;
        // Sampled inside the call, because afterwards the order of window closing and power-off
        // could no longer be told. Without m_pKerv or a main window the result is false, so
        // m_pKerv has to be set before the run.
        m_bProgrammLiefNoch = QApplication::topLevelWidgets().size() > 0 &&
                              m_pKerv && m_pKerv->Hauptfenster() &&
                              m_pKerv->Hauptfenster()->isVisible();
        return m_bErfolg;
    }
    int m_nAufrufe = 0;
    bool m_bErfolg = true;
    bool m_bProgrammLiefNoch = false;
    // Not owned. It is set after construction because the application itself takes the fake's
    // address in its constructor.
    CKervAnwendung* m_pKerv = nullptr;
};

class ProgrammEnde : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, which outlasts this
        // call, so they are static.
        static int argc = 1;
        static char name[] = "rahmen_start_test";
        static char* argv[] = {name, nullptr};
        // One application object serves all tests of the process and is deliberately not deleted
        // here; a later test finds the instance and skips this step.
        if (!QCoreApplication::instance())
            SetzeProgrammschrift(*new QApplication(argc, argv));
        // Process id and test name keep parallel runs and the tests of one run in separate
        // directories.
        m_dir = fs::temp_directory_path() /
                ("kerv_ende_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "bin");
        for (const char* d : {"_system_Qex", "_konfiguration"})
            fs::create_directories(m_dir / "inst" / d);
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir / "inst/_konfiguration/Konfiguration.txt",
                                                   "1.3\r\nLANGUAGE:Deutsch\r\nTYPE:maschine\r\n"));
        KopiereDemoKonfiguration(m_dir / "inst/_konfiguration");
        KopiereDemoHilfstexte(m_dir / "inst");
        // A machine opens its NC port at start-up: a pty stands in for the line.
        m_fdNcLeitung = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        char geraet[128] = {};
        // The chain stops at the first failure; ptsname_r delivers the path of the side that the
        // program opens, which needs grantpt and unlockpt first.
        ASSERT_TRUE(m_fdNcLeitung >= 0 && ::grantpt(m_fdNcLeitung) == 0 && ::unlockpt(m_fdNcLeitung) == 0 &&
                    ::ptsname_r(m_fdNcLeitung, geraet, sizeof geraet) == 0);
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir / "inst/_konfiguration/Schnittstellen.txt",
                                                   std::string("COM4=") + geraet + "\r\n"));
        m_umgebung = {m_dir / "bin", m_dir / "bin" / "Kerv.sperre", (m_dir / "inst").string()};
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion ended SetUp early, so the descriptor may still be
        // -1.
        if (m_fdNcLeitung >= 0)
            ::close(m_fdNcLeitung);
        fs::remove_all(m_dir);
    }

    // Starts the program, chooses "&Shutdown" on the start screen and collects the message
    // boxes shown after the end.
    int Fahre(CKervAnwendung& kerv, QStringList& meldungen, bool& bStartOben)
    {
        // Ausfuehren blocks until the program ends, so a timer operates the program from within
        // its event loops, including those of modal dialogs.
        QTimer ablauf;
        int nSchritt = 0;
        QObject::connect(&ablauf, &QTimer::timeout, [&] {
            auto* modal = QApplication::activeModalWidget();
            // Modal windows come first: while one is open, the main window may be visible too.
            if (auto* d = qobject_cast<CBeendenApp*>(modal)) {
                d->findChild<QPushButton*>(QStringLiteral("8"))->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                meldungen << box->text();
                box->accept();
            } else if (nSchritt == 0 && kerv.Hauptfenster() && kerv.Hauptfenster()->isVisible()) {
                // Set before acting, so that later ticks don't choose the command a second time.
                nSchritt = 1;
                auto* s = qobject_cast<CStartFrame*>(kerv.Hauptfenster()->AktiverBildschirm());
                // The command is posted rather than called here, because a QTimer does not fire
                // again while its own timeout is still being handled, and a dialog opened inside
                // it would wait forever for its click. Without a start screen the window is closed
                // and the flag stays false.
                bStartOben = s != nullptr;
                if (s)
                    QTimer::singleShot(0, s, [s] { s->OnBefehl(ID_BEENDEN); });
                else
                    kerv.Hauptfenster()->close();
            }
        });
        ablauf.start(10);
        return kerv.Ausfuehren(m_umgebung);
    }

    fs::path m_dir;
    CStartUmgebung m_umgebung;
    int m_fdNcLeitung = -1;
};

} // namespace

TEST_F(ProgrammEnde, ShutdownOnAMachineSwitchesOffOnceAfterTheProgramEnded)
{
    CFakeAusschalten aus;
    CKervAnwendung kerv(&aus);
    aus.m_pKerv = &kerv;
    QStringList meldungen;
    bool bStartOben = false;
    EXPECT_EQ(Fahre(kerv, meldungen, bStartOben), 0);
    EXPECT_TRUE(bStartOben) << "the start screen is the active screen after the start-up";
    EXPECT_EQ(aus.m_nAufrufe, 1);
    // Meaningful only together with the call count above, since the flag is also false if the
    // switch was not called.
    EXPECT_FALSE(aus.m_bProgrammLiefNoch);
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(ProgrammEnde, ARefusedPowerOffIsReported)
{
    CFakeAusschalten aus;
    aus.m_bErfolg = false;
    CKervAnwendung kerv(&aus);
    aus.m_pKerv = &kerv;
    QStringList meldungen;
    bool bStartOben = false;
    Fahre(kerv, meldungen, bStartOben);
    EXPECT_EQ(aus.m_nAufrufe, 1);
    // Comparing the whole list also demands that the message appears exactly once and alone.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Der Rechner konnte nicht ausgeschaltet werden.")});
}
