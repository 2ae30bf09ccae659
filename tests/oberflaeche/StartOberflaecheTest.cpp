// The Qt side of the start-up: error dialog, error sink, splash, thread reports and the whole
// program's start and end on a temporary installation.
#include "kern/anwendung/Sprachen.h"
#include "oberflaeche/anwendung/FehlerDialogSenke.h"
#include "oberflaeche/anwendung/KervAnwendung.h"
#include "oberflaeche/anwendung/QEXFehlerDialog.h"
#include "oberflaeche/rahmen/SplashWnd.h"
#include "kern/fehler/AlarmSpeicher.h"
#include "oberflaeche/rahmen/ThreadMeldungsVerteiler.h"
#include "oberflaeche/bildschirme/verwaltung/ServiceFrame.h"
#include "oberflaeche/gemeinsam/Programmschrift.h"
#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "DemoKonfiguration.h"
#include "LaufFrist.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/plc/PlcDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Creates the one QApplication a process may have at the first call and returns the same one
// afterwards, so the tests can run alone or in any order. It is not deleted at the end.
QApplication& App()
{
    // Static because QApplication keeps a reference to argc and the argv pointer for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "oberflaeche_start_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        SetzeProgrammschrift(*a);
        return a;
    }();
    return *app;
}

// Reads a field by its number as object name, from a one-line or a multi-line edit. For an unknown
// number or another kind of widget it returns a marker such as "<kein Feld 1330>", so a comparison
// fails with the number in its message and is not mistaken for an empty field.
QString Feld(QWidget& w, const char* id)
{
    auto* kind = w.findChild<QWidget*>(QString::fromLatin1(id));
    if (auto* e = qobject_cast<QLineEdit*>(kind))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(kind))
        return p->toPlainText();
    return QStringLiteral("<kein Feld %1>").arg(QString::fromLatin1(id));
}

// A directory of its own for the running test, named by process number and test name so that test
// programs running side by side do not meet. It needs a running test for the name, and two objects
// in one test would share the directory, the second emptying it for the first.
class TempVerzeichnis {
public:
    TempVerzeichnis()
        : m_pfad(fs::temp_directory_path() /
                 ("kerv_ui_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // A directory left by an earlier run with the same process number would bring old files
        // into the test.
        fs::remove_all(m_pfad);
        fs::create_directories(m_pfad);
    }
    ~TempVerzeichnis() { fs::remove_all(m_pfad); }
    const fs::path& operator()() const { return m_pfad; }

private:
    fs::path m_pfad;
};

// A record with every field set that the dialog tests look at. Its number 12 is the one that the
// tests' own description files explain.
CFehlerDaten Beispielfehler()
{
    CFehlerDaten f;
    f.m_nFehlerort = 3001;
    f.m_nFehlerNr = 12;
    f.m_strDatei = "/daten/_profil_Qex/123456.01";
    f.m_nZeile = 7;
    f.m_strZeilentext = "Länge: 12.5x";
    f.m_strInfo = "Profil";
    f.m_strWert = "12.5x";
    return f;
}

// How long the program may take to start and do what a test asks of it: generous for sanitizer
// builds on a busy machine, reached only by a fault.
constexpr int START_FRIST_MS = 120000;

// Runs the program on the installation while schritt() looks at it every 10 ms until it returns
// true; a step that is done closes the main window. At the deadline the test fails and the open
// dialog closes, then the main window, so that the program ends.
int Ausfuehren(CKervAnwendung& kerv, const CStartUmgebung& umgebung, const std::function<bool()>& schritt)
{
    // Differs from 0 and 1, the codes the tests expect, so a run that did not return a code cannot
    // pass for either.
    int nCode = -1;
    LaufeBis([&] { nCode = kerv.Ausfuehren(umgebung); }, schritt,
             [&kerv] {
                 // An open modal dialog runs its own event loop inside the program's call, so it
                 // has to end before the run beneath it can go on. One call deals with the dialog
                 // or with the main window, not with both.
                 if (QWidget* modal = QApplication::activeModalWidget()) {
                     if (auto* d = qobject_cast<QDialog*>(modal))
                         d->reject();
                     else
                         modal->close();
                 } else if (kerv.Hauptfenster()) {
                     kerv.Hauptfenster()->close();
                 }
             },
             START_FRIST_MS);
    return nCode;
}

// True once the main window shows and no message box is open. An open box is rejected, its text
// added to the messages when they are wanted.
bool HauptfensterDa(CKervAnwendung& kerv, QStringList* meldungen = nullptr)
{
    // Looks at message boxes alone; another modal dialog is left open. After a rejected box the
    // answer is false even if the main window shows, so the caller's step waits for the next look
    // and meets a box that may follow.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (meldungen)
            *meldungen << box->text();
        box->reject();
        return false;
    }
    return kerv.Hauptfenster() && kerv.Hauptfenster()->isVisible();
}

} // namespace

TEST(FehlerDialog, ShowsTheRecordWithTheDescriptionFromTheCodePageFile)
{
    App();
    // In the file text below, f, b and e right after a byte are written as \x66, \x62 and \x65. A
    // hex escape takes all hex digits that follow it, so \xF6f would be read as one value too
    // large for a char.
    TempVerzeichnis dir;
    // Code page 1252: ä 0xE4, ß 0xDF, ö 0xF6, Ü 0xDC, en dash 0x96.
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(
        dir() / "Fehlermeldungen KERV.txt",
        "Fehlermeldungen\r\n12\tDatei l\xE4\xDFt sich nicht \xF6\x66\x66nen \x96 \xDC\x62\x65rpr\xFC\x66\x65n\r\n"));
    const CFehlerDaten f = Beispielfehler();
    // The directory is where the description for number 12 is looked up; the last two arguments
    // are the labels that appear before the info and the value in field 1328.
    CQEXFehlerDialog dialog(nullptr, &f, dir(), "Info", "Wert");
    EXPECT_EQ(dialog.objectName(), "135");
    EXPECT_EQ(dialog.windowTitle(), "Fehlerinfo");
    EXPECT_EQ(Feld(dialog, "1003"), "3001");
    EXPECT_EQ(Feld(dialog, "1004"), "12");
    EXPECT_EQ(Feld(dialog, "1330"), QString::fromUtf8("Datei läßt sich nicht öffnen – Überprüfen"));
    EXPECT_EQ(Feld(dialog, "1002"), "/daten/_profil_Qex/123456.01");
    EXPECT_EQ(Feld(dialog, "1006"), QString::fromUtf8("Länge: 12.5x"));
    EXPECT_EQ(Feld(dialog, "1005"), "7");
    EXPECT_EQ(Feld(dialog, "1328"), "Info = Profil\nWert = 12.5x\n");
    ASSERT_NE(dialog.findChild<QWidget*>("1"), nullptr);

    // Set KERV_BILDSCHIRMFOTO to a PNG path to look at the dialog.
    if (const char* foto = std::getenv("KERV_BILDSCHIRMFOTO")) {
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QString::fromLocal8Bit(foto)));
    }
}

// The lost link as the operator meets it at 800 x 600: the German description of the demo
// installation whole in its field, no file and no line number, the box inside the screen.
TEST(FehlerDialog, ALongDescriptionWrapsAndTheBoxGrowsUntilItShowsWhole)
{
    App();
    const fs::path texte = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/Zedivorev/_fehlertexte_d";
    CFehlerDaten f;
    // Sets number 115 and the texts but neither file nor line, so fields 1002 and 1005 have to
    // stay empty.
    f.Setze(1000, 115, "Verbindung zur Maschine über COM4 unterbrochen", "Eingabe-/Ausgabefehler (Systemfehler 5)");
    f.m_strWert = "/dev/ttyS3";
    CQEXFehlerDialog dialog(nullptr, &f, texte, "Info", "Wert");
    const QString erwartet = QString::fromUtf8(
        "Verbindung zur Maschine unterbrochen; die Schnittstelle wird wieder geöffnet, sobald das Gerät bereit ist");
    EXPECT_EQ(Feld(dialog, "1330"), erwartet);
    EXPECT_EQ(Feld(dialog, "1002"), "");
    EXPECT_EQ(Feld(dialog, "1005"), "") << "no line of a file";
    // Size, show and event handling come before the measurement: the scroll ranges are valid once
    // the layout has been applied to the visible box.
    dialog.resize(dialog.sizeHint());
    dialog.show();
    QApplication::processEvents();
    for (const char* id : {"1330", "1006", "1328"}) {
        auto* e = dialog.findChild<QPlainTextEdit*>(QString::fromLatin1(id));
        ASSERT_NE(e, nullptr) << id;
        // A maximum of 0 means there is nothing to scroll, so the wrapped text fits into its field
        // as a whole.
        EXPECT_EQ(e->verticalScrollBar()->maximum(), 0) << id << ": the whole text shows";
    }
    EXPECT_LE(dialog.height(), 600);
    EXPECT_LE(dialog.width(), 800);
    // The short record of another test keeps the box's own size.
    const CFehlerDaten kurz = Beispielfehler();
    CQEXFehlerDialog klein(nullptr, &kurz, "/nicht/da", "Info", "Wert");
    EXPECT_LT(klein.height(), dialog.height());
    const QString dir = QStringLiteral(KERV_BILDER);
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/fehlerbox_verbindung.png")));
}

TEST(FehlerDialog, WithoutRecordAllFieldsAreEmpty)
{
    App();
    CQEXFehlerDialog dialog(nullptr, nullptr, "/nicht/da", "Info", "Wert");
    // Without a record the error location reads 0, while the description and info fields are
    // empty.
    EXPECT_EQ(Feld(dialog, "1003"), "0");
    EXPECT_EQ(Feld(dialog, "1330"), "");
    EXPECT_EQ(Feld(dialog, "1328"), "");
}

TEST(FehlerDialogSenke, ShowsEachRecordModallyInTheErrorDialog)
{
    App();
    TempVerzeichnis dir;
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(dir() / "Fehlermeldungen KERV.txt", "12\tbad\r\n"));
    // The function captures dir by reference. That holds because dir is declared before the sink
    // and so outlives it.
    CFehlerDialogSenke senke([&] {
        return CFehlerDialogSenke::CUmgebung{nullptr, dir(), "Info", "Value"};
    });
    QString beschreibung, info;
    const auto modal = [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); };
    // ZeigeFehler keeps control until its dialog closes, so the fields are read from the step that
    // runs meanwhile.
    LaufeBis([&] { senke.ZeigeFehler(Beispielfehler()); },
             [&] {
                 QDialog* d = modal();
                 if (!d)
                     return false;
                 // Both fields are copied before accept(), which ends the dialog and with it the
                 // chance to read them.
                 beschreibung = Feld(*d, "1330");
                 info = Feld(*d, "1328");
                 d->accept();
                 return true;
             },
             [&] {
                 if (QDialog* d = modal())
                     d->reject();
             });
    EXPECT_EQ(beschreibung, "bad");
    // The label "Value" comes from the environment function above, the text after it from the
    // record.
    EXPECT_EQ(info, "Info = Profil\nValue = 12.5x\n");
}

TEST(SplashWnd, TextAndBarUnderTheirIds)
{
    App();
    CSplashWnd splash;
    auto* text = splash.findChild<QLabel*>("1267");
    auto* balken = splash.findChild<QProgressBar*>("1266");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(balken, nullptr);
    splash.show();
    splash.SetzeText(QString::fromUtf8("Die Profildateien werden geladen"));
    // A progress bar ignores a value outside its range, so the range is set first; 44 lies within
    // 0 to 45.
    splash.SetzeBereich(0, 45);
    splash.SetzePosition(44);
    EXPECT_EQ(text->text(), "Die Profildateien werden geladen");
    EXPECT_EQ(balken->maximum(), 45);
    EXPECT_EQ(balken->value(), 44);
}

TEST(ThreadMeldungen, ADiagnosisNumberFromAWorkerReachesTheAlarmStoreOnTheUiThread)
{
    App();
    CAlarmSpeicher alarme;
    CThreadMeldungsVerteiler verteiler([&alarme](int n) { alarme.TrageEin(n); });
    QThread* empfangen = nullptr;
    int nAuftrag = 0, nZiel = -1;
    // Connected without a receiver object, so the lambda runs directly in the thread that emits
    // the signal. The thread noted here therefore tells where Diagnose is emitted, which has to be
    // the user-interface thread.
    QObject::connect(&verteiler, &CThreadMeldungsVerteiler::Diagnose,
                     [&](int) { empfangen = QThread::currentThread(); });
    QObject::connect(&verteiler, &CThreadMeldungsVerteiler::Auftrag, [&](int z, int ziel) {
        nAuftrag = z;
        nZiel = ziel;
    });

    std::thread arbeiter([&] {
        verteiler.DiagnoseMeldung(500); // no alarm
        // Arrives in the store as 14711, that is 4711 plus 10000, whereas 500 before it leaves no
        // entry; hence the count of 1 below.
        verteiler.DiagnoseMeldung(4711);
        verteiler.AuftragMeldung(7, EZielFenster::MaschComTest);
    });
    // The worker is finished before the store is examined, so an empty store shows that its
    // reports are waiting and not merely late.
    arbeiter.join();
    EXPECT_EQ(alarme.Anzahl(), 0) << "nothing before the user-interface thread handles it";

    // Delivers the waiting reports on this thread.
    QCoreApplication::processEvents();
    EXPECT_EQ(alarme.Slots()[0], 14711);
    EXPECT_EQ(alarme.Anzahl(), 1);
    EXPECT_EQ(empfangen, App().thread());
    EXPECT_EQ(nAuftrag, 7);
    // The signal carries the target window as an int, so the enumerator is converted for the
    // comparison.
    EXPECT_EQ(nZiel, static_cast<int>(EZielFenster::MaschComTest));
}

TEST(KervAnwendung, AutomationSwitchesAreRecognised)
{
    struct Fall { std::vector<const char*> args; bool automation; };
    // A switch counts with "/" or "-" in front and in any case of letters. The bare word and a
    // longer word such as "/Embeddings" do not count, nor does the program name alone.
    const Fall faelle[] = {
        {{"Kerv"}, false},
        {{"Kerv", "/Embedding"}, true},
        {{"Kerv", "-embedding"}, true},
        {{"Kerv", "-Automation"}, true},
        {{"Kerv", "/AUTOMATION"}, true},
        {{"Kerv", "Automation"}, false},
        {{"Kerv", "/Embeddings"}, false},
    };
    // Unlike a real argv these lists have no null pointer at the end, so the function under test
    // must go by the count it is given.
    for (const auto& f : faelle)
        EXPECT_EQ(IstAutomationsAufruf(static_cast<int>(f.args.size()), f.args.data()), f.automation)
            << f.args.back();
}

// Builds a small installation for each test: "bin" as the program's directory with the lock file,
// "inst" with configuration and help texts from the demo. Tests that need other files change them
// after SetUp and before they run the program.
class KervAnwendungStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        fs::create_directories(m_dir() / "bin");
        for (const char* d : {"_system_Qex", "_konfiguration"})
            fs::create_directories(m_dir() / "inst" / d);
        // German and office type are the defaults of these tests; the test of the machine
        // installation writes this file anew.
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir() / "inst/_konfiguration/Konfiguration.txt",
                                                   "1.3\r\nLANGUAGE:Deutsch\r\nTYPE:buero\r\n"));
        KopiereDemoKonfiguration(m_dir() / "inst/_konfiguration");
        KopiereDemoHilfstexte(m_dir() / "inst");
        m_umgebung = {m_dir() / "bin", m_dir() / "bin" / "Kerv.sperre", (m_dir() / "inst").string()};
    }
    TempVerzeichnis m_dir;
    CStartUmgebung m_umgebung;
};

TEST_F(KervAnwendungStart, StartsWithTheMainFrameAndEndsWhenItCloses)
{
    CKervAnwendung kerv;
    bool bSichtbar = false, bMaximiert = false;
    // The splash lets timers run while the start-up loads; wait for the main frame.
    EXPECT_EQ(Ausfuehren(kerv, m_umgebung,
                         [&] {
                             // The step is called again and again from the start on, so a main
                             // window that is not there yet means "not done", not a failure.
                             if (!kerv.Hauptfenster())
                                 return false;
                             // Both states are noted before close(), after which the window would
                             // no longer count as visible.
                             bSichtbar = kerv.Hauptfenster()->isVisible();
                             bMaximiert = kerv.Hauptfenster()->isMaximized();
                             kerv.Hauptfenster()->close();
                             return true;
                         }),
              0);
    EXPECT_TRUE(bSichtbar);
    EXPECT_TRUE(bMaximiert);
    EXPECT_EQ(kerv.Kontext().m_Konfiguration.g_nSoftwareTyp, ID_TYP_BUERO);
    // "bin" was created empty by SetUp, so this file has been written by the start itself.
    EXPECT_TRUE(fs::exists(m_dir() / "bin" / "DirectoryQex.txt"));
}

TEST_F(KervAnwendungStart, ASecondCopyShows33044AndEndsNonZero)
{
    // Holds the lock file until the end of the test, so the program finds it taken during its
    // whole run.
    plattform::CEinzelInstanz erste;
    ASSERT_EQ(erste.Sperren(m_umgebung.m_sperrDatei), plattform::CEinzelInstanz::Ergebnis::Gesperrt);
    CKervAnwendung kerv;
    QString text;
    EXPECT_EQ(Ausfuehren(kerv, m_umgebung,
                         [&] {
                             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                             if (!box)
                                 return false;
                             text = box->text();
                             // The box is modal and holds up the program's call; once it is closed
                             // the run ends with code 1.
                             box->accept();
                             return true;
                         }),
              1);
    EXPECT_EQ(text, "BELVAR-VAMO ist bereits gestartet !");
    EXPECT_EQ(kerv.Hauptfenster(), nullptr);
}

TEST_F(KervAnwendungStart, TheLanguageSwitchRunsAfterTheRequestReturns)
{
    // The language file has a single entry, enough to show that the text "Information" was read
    // from it.
    fs::create_directories(m_dir() / "inst/Zedivorev/kerv");
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir() / "inst/Zedivorev/kerv/VAMOEnglisch.txt",
                                               "33264\tInformation\n"));
    CKervAnwendung kerv;
    int nVorher = 0, nNachher = 0;
    std::string info;
    EXPECT_EQ(Ausfuehren(kerv, m_umgebung,
                         [&] {
                             if (!kerv.Hauptfenster())
                                 return false;
                             kerv.SpracheWechseln(ID_SPRACHE_ENGLISCH);
                             // Read directly after the request: the language must still be German,
                             // because the switch may not happen inside the call that asks for it.
                             nVorher = kerv.App().m_nSprache;
                             // Fires on a later turn of the event loop, when the requested switch
                             // has been carried out. The window closes in here, as closing it in
                             // the step itself could end the run before the switch.
                             QTimer::singleShot(0, [&] {
                                 nNachher = kerv.App().m_nSprache;
                                 info = kerv.App().Text(IDS_INFO);
                                 kerv.Hauptfenster()->close();
                             });
                             return true;
                         }),
              0);
    EXPECT_EQ(nVorher, ID_SPRACHE_DEUTSCH);
    EXPECT_EQ(nNachher, ID_SPRACHE_ENGLISCH);
    EXPECT_EQ(info, "Information");
}

// The real start on the demo configuration: the configuration screen opens first, machine data
// and tool table are loaded, and the machine tick runs.
TEST_F(KervAnwendungStart, LoadsConfigurationAndToolTableAndStartsTheTick)
{
    CKervAnwendung kerv;
    QString erster;
    bool bTakt = false;
    double dXMax = 0.0;
    int nWz = 0;
    QStringList meldungen, namen;
    EXPECT_EQ(Ausfuehren(kerv, m_umgebung, [&] {
        if (!HauptfensterDa(kerv, &meldungen))
            return false;
        // In order of creation, so front() is the screen that was opened first.
        const auto fenster = kerv.Hauptfenster()->MdiBereich()->subWindowList(QMdiArea::CreationOrder);
        if (!fenster.isEmpty())
            erster = fenster.front()->objectName();
        for (auto* f : fenster)
            namen << f->objectName();
        bTakt = kerv.Hauptfenster()->KoordinationstaktLaeuft();
        // The pointers are tested, so with nothing loaded the values stay 0 and the comparisons
        // after the run fail, while the program still ends in order.
        if (const auto* z = kerv.Kontext().m_KonfigurationZeiger.g_pZedivorevDaten)
            dXMax = z->m_dXMax;
        if (const auto* wz = kerv.Kontext().g_pWzDatenArray)
            nWz = wz->GetSize();
        // Everything is collected before the close; the checks follow when the run is over, so
        // that a failed one cannot leave the program open.
        kerv.Hauptfenster()->close();
        return true;
    }), 0);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(erster, QStringLiteral("275"));
    EXPECT_TRUE(bTakt);
    EXPECT_EQ(dXMax, 7700.0); // the demo machine's travel
    EXPECT_EQ(nWz, 16); // the demo machine's 15 tool places and the empty element 0
    // The tool screen (template 318) is opened at start and stays open.
    EXPECT_TRUE(namen.contains(QStringLiteral("318"))) << namen.join(QStringLiteral(" ")).toStdString();
}

TEST_F(KervAnwendungStart, OlderArchivesAreUpgradedWithoutAsking)
{
    const fs::path konf = m_dir() / "inst/_konfiguration";
    // Takes the current names away from both archives, so the start finds version 3 and version 7
    // alone and has to write version 5 and version 10 itself.
    fs::rename(konf / "Konfiguration_5", konf / "Konfiguration_3");
    fs::rename(konf / "WzVerwaltung_10", konf / "WzVerwaltung_7");
    CKervAnwendung kerv;
    QStringList meldungen;
    double dXMax = 0.0;
    int nWz = 0;
    EXPECT_EQ(Ausfuehren(kerv, m_umgebung, [&] {
        if (!HauptfensterDa(kerv, &meldungen))
            return false;
        if (const auto* z = kerv.Kontext().m_KonfigurationZeiger.g_pZedivorevDaten)
            dXMax = z->m_dXMax;
        if (const auto* wz = kerv.Kontext().g_pWzDatenArray)
            nWz = wz->GetSize();
        kerv.Hauptfenster()->close();
        return true;
    }), 0);
    // A question or warning during the start would have been collected here, so an empty list
    // proves that the upgrade went through unasked.
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(fs::exists(konf / "Konfiguration_5"));
    EXPECT_TRUE(fs::exists(konf / "WzVerwaltung_10"));
    EXPECT_TRUE(fs::exists(konf / "Konfiguration_3")) << "the old file stays as it was";
    // The travel and the number of tools show that the contents came through too, beyond the new
    // files merely existing.
    EXPECT_EQ(dXMax, 7700.0); // the demo machine's travel
    EXPECT_EQ(nWz, 16); // the demo machine's 15 tool places and the empty element 0
}

// The program hands its production services the loaded configuration, the program's PLC image
// and head list: a pass set up on the demo machine sends its clamp group's mask.
TEST_F(KervAnwendungStart, SetUpThroughTheProgramsServicesReachesThePlcImage)
{
    CKervAnwendung kerv;
    // A start value that Ruesten is not expected to return: in a failed check it tells a set-up
    // that was not reached from one that found no place.
    short nPlatz = -99;
    int nFehlerort = 0;
    bool bUmgebung = false, bMasken = false, bRuestFehler = false, bNc = false;
    std::uint8_t nGesendet = 0;
    std::int16_t nMaske = 0;
    EXPECT_EQ(Ausfuehren(kerv, m_umgebung, [&] {
        if (!HauptfensterDa(kerv))
            return false;
        const CAufspannplatzUmgebung* u = kerv.Programm()->Produktion().RuestUmgebung();
        // Closed first so that each return below ends the run. The lines that follow still work on
        // the loaded configuration, since the program's call has not returned yet.
        kerv.Hauptfenster()->close();
        if (!u)
            return true;
        bUmgebung = true;
        bMasken = u->pMasken != nullptr;
        bRuestFehler = u->pRuestFehler != nullptr;
        bNc = u->spannbock.pNc != nullptr;
        CAufspannplatzVerwaltung& plaetze = *kerv.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
        CBgDaten bg;
        bg.m_dLaenge = 500.0;
        bg.m_ProfilDaten.m_dMaxSpannbockabstand = 1800.0;
        bg.m_Kopfdaten.m_strBgName = "BG000001.01";
        // One flag for each place, all set, so that every place may be tried.
        std::vector<char> versuche(plaetze.m_aAufspannplaetze.size(), 1);
        nPlatz = plaetze.Ruesten(bg, versuche, false, true, *u);
        // Kept as the message for the case that no place was found.
        nFehlerort = plaetze.m_FehlerInfo.m_Daten.m_nFehlerort;
        if (nPlatz >= 0) {
            const CAufspannplatz& p = plaetze.m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)];
            nMaske = p.m_nSpannbockMaske;
            // Each clamp group has its own byte in the image, counted from 271: group 0 is at 271,
            // group 1 at 272. It is read through the group the chosen place was given.
            nGesendet = kerv.Kontext().g_PlcDaten->Abbild()[271 + static_cast<std::size_t>(p.m_nSpannbockgruppe)];
        }
        return true;
    }), 0);
    ASSERT_TRUE(bUmgebung);
    EXPECT_TRUE(bMasken);
    EXPECT_TRUE(bRuestFehler);
    EXPECT_TRUE(bNc);
    ASSERT_GE(nPlatz, 0) << nFehlerort;
    EXPECT_NE(nMaske, 0);
    // One byte of the image takes the low eight bits of the 16-bit mask: a mask of 0x0103 would be
    // compared as 0x03.
    EXPECT_EQ(nGesendet, static_cast<std::uint8_t>(nMaske));
}

// A clamp position the machine reached is taken over through the program's services and saved
// in the loaded configuration's archive on disk.
TEST_F(KervAnwendungStart, PositionTakeOverSavesTheLoadedConfiguration)
{
    const fs::path verzeichnis = m_dir() / "inst/_konfiguration";
    const auto Inhalte = [&] {
        std::map<std::string, std::string> m;
        // Maps each file name to its full contents, so two snapshots can be compared byte by byte.
        // Subdirectories are left out.
        for (const auto& e : fs::directory_iterator(verzeichnis))
            if (e.is_regular_file())
                if (std::ifstream f{e.path(), std::ios::binary})
                    m[e.path().filename().string()].assign(std::istreambuf_iterator<char>(f), {});
        return m;
    };
    CKervAnwendung kerv;
    int nErgebnis = -1;
    double dGespeichert = 0.0;
    std::map<std::string, std::string> vorher;
    EXPECT_EQ(Ausfuehren(kerv, m_umgebung, [&] {
        if (!HauptfensterDa(kerv))
            return false;
        CKonfigurationZeiger& z = kerv.Kontext().m_KonfigurationZeiger;
        // Without clamps or clamp data nothing is taken over; nErgebnis then keeps its -1 and the
        // check after the run fails.
        if (z.pSpannbockVerwaltung && z.g_pSpannbockDatenArray &&
            !z.g_pSpannbockDatenArray->empty()) {
            // Taken right before the take-over, so files that the start itself has written do not
            // count as changed.
            vorher = Inhalte();
            CSpannbock& s = z.pSpannbockVerwaltung->m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE].at(0);
            s.m_bVerfahren = 1;
            // Moves the clamp 12.5 away from the stored position. With equal positions the
            // configuration could look right without anything having been taken over.
            s.m_dPosition = (*z.g_pSpannbockDatenArray)[0].m_dPosition + 12.5;
            nErgebnis = kerv.Programm()->Produktion().PositionenUebernehmen(*z.pSpannbockVerwaltung, 3);
            // Exactly 0 when the configuration now holds the clamp's position itself, without
            // rounding.
            dGespeichert = (*z.g_pSpannbockDatenArray)[0].m_dPosition - s.m_dPosition;
        }
        kerv.Hauptfenster()->close();
        return true;
    }), 0);
    ASSERT_EQ(nErgebnis, 0);
    EXPECT_EQ(dGespeichert, 0.0);
    std::vector<std::string> geaendert;
    // The second snapshot is made after the program has ended. A file counts as changed if it is
    // new or its bytes differ; the name is looked up with count() first, so vorher[name] does not
    // add an entry.
    for (const auto& [name, bytes] : Inhalte())
        if (!vorher.count(name) || vorher[name] != bytes)
            geaendert.push_back(name);
    ASSERT_FALSE(geaendert.empty());
    // Other files may have changed by the end of the run, so one match is enough. rfind with
    // position 0 tests the beginning of the name and leaves the version number after it open.
    EXPECT_TRUE(std::any_of(geaendert.begin(), geaendert.end(),
                            [](const std::string& n) { return n.rfind("Konfiguration_", 0) == 0; }));
}

// A machine installation started without its machine: the port that cannot be opened is
// reported once, in German, with the error number and text of the error texts; the alarm
// line and the mode pane say that there is no link.
TEST_F(KervAnwendungStart, AMachineWithoutItsDeviceReportsOnceAndShowsTheLinkDown)
{
    // Replaces the office type that SetUp wrote; with it the program would not be a machine
    // installation.
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir() / "inst/_konfiguration/Konfiguration.txt",
                                               "1.3\r\nLANGUAGE:Deutsch\r\nTYPE:maschine\r\n"));
    // Points COM4 to a path in the temporary directory where nothing exists, so opening the port
    // fails on any computer, whatever devices it has.
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir() / "inst/_konfiguration/Schnittstellen.txt",
                                               "COM4=" + (m_dir() / "kein-geraet").string() + "\r\n"));
    const fs::path texte = m_dir() / "inst/Zedivorev/_fehlertexteQex_d"; // the default directory file's
    fs::create_directories(texte);
    fs::copy_file(fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/Zedivorev/_fehlertexte_d/Fehlermeldungen KERV.txt",
                  texte / "Fehlermeldungen KERV.txt");
    CKervAnwendung kerv;
    QStringList meldungen;
    QString alarm, betriebsart;
    Ausfuehren(kerv, m_umgebung, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Object name 135 is the error dialog. Its number, description, line text and info are
            // joined into one entry; of other boxes the text or the name is kept, so an unexpected
            // one shows up in the failure message.
            if (modal->objectName() == QStringLiteral("135"))
                meldungen << Feld(*modal, "1004") + " " + Feld(*modal, "1330") + " | " + Feld(*modal, "1006") +
                                 " | " + Feld(*modal, "1328");
            else if (auto* box = qobject_cast<QMessageBox*>(modal))
                meldungen << box->text();
            else
                meldungen << modal->objectName();
            // Each box must be closed here, as it holds up the start and would otherwise be
            // entered again at the next look.
            qobject_cast<QDialog*>(modal)->reject();
            return false;
        }
        if (!kerv.Hauptfenster() || !kerv.Hauptfenster()->isVisible())
            return false;
        // Until the link thread and the mode pane have had their say.
        alarm = kerv.Hauptfenster()->AlarmZeile().Text();
        betriebsart = kerv.Hauptfenster()->PaneText(2); // the mode pane
        // Alarm line and mode pane are filled independently of the window's appearing, so the step
        // waits until both have a text.
        if (alarm.isEmpty() || betriebsart.isEmpty())
            return false;
        kerv.Hauptfenster()->close();
        return true;
    });
    // Exactly one: a second report of the same port would mean that the failure is announced
    // again.
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(meldungen[0].startsWith(QString::fromUtf8(
        "1 Datei kann nicht geöffnet oder angelegt werden | Initialisierung serielle Schnittstelle COM4 "
        "fehlgeschlagen! (NC Kommunication) | Info = Gerät nicht vorhanden (Systemfehler 2)")))
        << meldungen[0].toStdString();
    // Laid out as an alarm's text: the date and time it went down follow.
    EXPECT_TRUE(alarm.startsWith(QStringLiteral("Keine Verbindung zur Maschine "))) << alarm.toStdString();
    // "Keine Verbindung zur Maschine" has 29 characters; the 18 after it are one blank and 17 for
    // date and time, 47 in all.
    EXPECT_EQ(alarm.size(), 29 + 18);
    EXPECT_EQ(betriebsart, QStringLiteral("Keine Verbindung zur Maschine"));
}

// A demo copy with only an old maintenance file: the start-up's maintenance screen reads it and
// writes Wartung_1 beside it with the same values; the service screen's lubrication key reaches
// the PLC data through the next coordination cycle.
TEST_F(KervAnwendungStart, AnOldMaintenanceFileIsWrittenAsWartung1AndLubricationReachesThePlc)
{
    const fs::path konf = m_dir() / "inst/_konfiguration";
    std::string neu; // the demo's own, its 10-hour interval due
    {
        std::ifstream f(fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/_konfiguration/Wartung_1", std::ios::binary);
        neu.assign(std::istreambuf_iterator<char>(f), {});
    }
    ASSERT_EQ(neu.size(), 121u);
    // With Wartung_1 gone, the start has to fall back on the old file written next.
    fs::remove(konf / "Wartung_1");
    // Leaves out the first 19 of the 121 bytes, so the old file holds the remaining 102.
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(konf / "Wartung", neu.substr(19))); // no class record

    CKervAnwendung kerv;
    QStringList meldungen;
    bool bWartung = false, bSchmierung = false;
    int nSchritt = 0;
    const auto drucke = [&kerv](Qt::Key k) {
        // Press and release go to the main window itself, as a key stroke consists of both.
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, k, Qt::NoModifier);
            QApplication::sendEvent(kerv.Hauptfenster(), &e);
        }
    };
    EXPECT_EQ(Ausfuehren(kerv, m_umgebung, [&] {
        if (!HauptfensterDa(kerv, &meldungen))
            return false;
        CPlcDaten& plc = *kerv.Kontext().g_PlcDaten;
        // The steps are passed one per look, and each returns false in between, so the program's
        // event loop can handle the key before its effect is examined.
        if (nSchritt == 0) {
            bWartung = kerv.Programm()->Wartung()->IstOffen();
            drucke(Qt::Key_F4); // the service screen
            nSchritt = 1;
            return false;
        }
        if (nSchritt == 1) {
            // Waits until the service screen is active; F5 sent earlier would go to whatever
            // screen is still in front.
            if (!qobject_cast<CServiceFrame*>(kerv.Hauptfenster()->AktiverBildschirm()))
                return false;
            drucke(Qt::Key_F5); // lubrication
            nSchritt = 2;
            return false;
        }
        // Waits for the coordination's cycle.
        if (!plc.m_bSchmierimpuls)
            return false;
        bSchmierung = true;
        kerv.Hauptfenster()->close();
        return true;
    }), 0);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(bWartung);
    EXPECT_TRUE(bSchmierung);
    std::ifstream f(konf / "Wartung_1", std::ios::binary);
    // Equal byte for byte to the demo's own file, including the 19 bytes that the old file lacked:
    // the program has put them back itself.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), neu);
    // The old file is read but not removed.
    EXPECT_TRUE(fs::exists(konf / "Wartung"));
}
