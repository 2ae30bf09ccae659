// The start-up, shutdown and language switch of the application, driven headless: every port is
// a spy that writes what it is asked to do into one log, so a test reads the order directly.
#include "kern/anwendung/KervApp.h"
#include "testhilfe/FehlerSammler.h"

#include "kern/anwendung/Sprachen.h"
#include "kern/anwendung/StartLader.h"
#include "kern/grafik/DxfZeichnung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using Log = std::vector<std::string>;

// Runs CKervApp against a scratch installation directory and checks what start-up, shutdown,
// language switch and file opening ask of their ports. CSpion serves four of the five start ports,
// and it shares one log with the spies for the data lists, so the order of calls across different
// interfaces can be compared as a single list. The fixture lays out directories and a German
// configuration; a test then adjusts files or context before InitInstance reads them. Errors
// bypass the log and go to a collector of their own.
struct CSpion : IStartAnzeige, IMeldungen, IBildschirmOeffner, IKommunikationsFabrik {
    explicit CSpion(Log& log) : m_log(log) {}
    void Zeige() override { m_log.push_back("splash"); }
    void SetzeText(const std::string& t) override { m_log.push_back("text " + t); }
    void SetzeBereich(int, int n) override { m_log.push_back("bereich " + std::to_string(n)); }
    void SetzePosition(int n) override { m_log.push_back("pos " + std::to_string(n)); }
    void Schliesse() override { m_log.push_back("splash zu"); }
    void Meldung(const std::string& t, ESymbol) override { m_log.push_back("meldung " + t); }
    bool ErzeugeHauptfenster() override { m_log.push_back("hauptfenster"); return true; }
    void ZeigeHauptfenster() override { m_log.push_back("hauptfenster zeigen"); }
    EKonfigurationGeladen OeffneKonfiguration() override
    {
        // The call is logged before the preset result is returned, so a failed or cancelled load
        // still leaves its entry.
        m_log.push_back("konfiguration");
        return m_konfiguration;
    }
    bool Oeffne(EBildschirm b) override
    {
        m_log.push_back("oeffne " + std::to_string(static_cast<int>(b)));
        return true;
    }
    void BaueTexteNeu() override { m_log.push_back("texte neu"); }

    // Logs its own destruction too, which lets a test see that the threads are stopped before the
    // link is deleted.
    struct CKommu : IPtpKommu {
        explicit CKommu(Log& log) : m_log(log) {}
        ~CKommu() override { m_log.push_back("kommu loeschen"); }
        bool BeideBeendet() const override { return false; }
        void StoppeThreads() override { m_log.push_back("kommu stoppen"); }
        Log& m_log;
    };
    std::unique_ptr<IPtpKommu> Erzeuge() override
    {
        m_log.push_back("kommu");
        return std::make_unique<CKommu>(m_log);
    }

    Log& m_log;
    // The default lets the start-up go on to the screens; a test sets another value before
    // InitInstance to make the load fail or be cancelled.
    EKonfigurationGeladen m_konfiguration = EKonfigurationGeladen::Geladen;
};

struct CBasisSpion : IBasisDateiListe {
    explicit CBasisSpion(Log& l) : m_log(l) {}
    void Leere() override { m_log.push_back("basis leeren"); }
    void Fuege(const fs::path& p, const std::string& n) override
    {
        // A path that does not end in the given name adds words to the entry, so the exact log
        // comparison fails without a check of its own.
        m_log.push_back("basis " + n + (p.filename() == n ? "" : " falscher Pfad"));
    }
    Log& m_log;
};
struct CMakroSpion : IMakroListe {
    explicit CMakroSpion(Log& l) : m_log(l) {}
    void SetzeAnzahl(std::size_t n) override { m_log.push_back("makros " + std::to_string(n)); }
    void LeseKopf(std::size_t i, const fs::path& p) override
    {
        // Directory and file name are logged without the scratch root, which differs from run to
        // run: "makro 0 _system_Qex/M000001".
        m_log.push_back("makro " + std::to_string(i) + " " + p.parent_path().filename().string() +
                        "/" + p.filename().string());
    }
    Log& m_log;
};
// Keeps the context by reference because the error-display flag matters at the moment of each
// read; after the start-up it has already been cleared.
struct CProfilSpion : IProfilListe {
    CProfilSpion(Log& l, const CProgrammKontext& k) : m_log(l), m_k(k) {}
    bool LeseProfil(const std::string& n) override
    {
        m_log.push_back("profil " + n + (m_k.g_bFehlerAnzeigen ? " zeigt" : " sammelt"));
        return true;
    }
    Log& m_log;
    const CProgrammKontext& m_k;
};
struct CBgSpion : IBgKopfListe {
    explicit CBgSpion(Log& l) : m_log(l) {}
    void LadeAlle(CFortschritt&) override { m_log.push_back("bg laden"); }
    void Leere() override { m_log.push_back("bg leeren"); }
    Log& m_log;
};
struct CStatusSpion : IStatusDatei {
    explicit CStatusSpion(Log& l) : m_log(l) {}
    int LeseAktuellenJob() override
    {
        m_log.push_back("status");
        return 0;
    }
    int AktualisiereBg(const CBgKopfdaten&) override { return 0; }
    Log& m_log;
};

// Owns the scratch installation and the objects the application refers to. The member order
// matters: m_log comes before the spies that hold a reference to it, and m_app comes last, so it
// is destroyed first, while the context and the ports it was given still exist.
class KervAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run in parallel processes out of each other's
        // directories.
        m_root = fs::temp_directory_path() /
                 ("kerv_app_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed skips TearDown, and process ids are reused, so a leftover directory
        // could otherwise bring old files into this test.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "bin");
        m_umgebung = {m_root / "bin", m_root / "bin" / "Kerv.sperre", (m_root / "inst").string()};
        // Without a directory file every directory lies below the installation.
        for (const char* d : {"_system_Qex", "_profil_Qex", "_konfiguration", "Zedivorev/kerv"})
            fs::create_directories(Inst() / d);
        Konfiguration("1.3\r\nLANGUAGE:Deutsch\r\nTYPE:maschine\r\n");
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path Inst() const { return m_root / "inst"; }
    // An empty file is enough wherever the spies stand in for the loaders, since the phases then
    // depend on names alone. The assertion returns from this helper, not from the calling test,
    // which continues with the failure recorded.
    void Lege(const fs::path& p, const std::string& bytes = "")
    {
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(p, bytes)) << p;
    }
    void Konfiguration(const std::string& s) { Lege(Inst() / "_konfiguration" / "Konfiguration.txt", s); }
    // Holds two texts on purpose: the switch test looks up a third one to see the German text come
    // through.
    void Englisch() { Lege(Inst() / "Zedivorev/kerv/VAMOEnglisch.txt",
                           "33044\tBELVAR-VAMO is already running !\n32962\tDrill\n"); }
    // Call this before InitInstance. A loading phase whose object is missing from the context is
    // skipped without a text or a range.
    void MitDatenObjekten()
    {
        m_k.g_lstBasisDateien = std::make_unique<CBasisSpion>(m_log);
        m_k.g_aProfilDaten = std::make_unique<CProfilSpion>(m_log, m_k);
        m_k.g_aBgKopfdaten = std::make_unique<CBgSpion>(m_log);
        m_k.g_aMakroListenElemente = std::make_unique<CMakroSpion>(m_log);
        m_k.g_StatusDatei = std::make_unique<CStatusSpion>(m_log);
    }
    // Built at the first call and kept, so a test can prepare the context beforehand and later
    // calls reach the same application. The third port takes the errors; the other four are the
    // one spy.
    CKervApp& App()
    {
        if (!m_app)
            m_app = std::make_unique<CKervApp>(
                m_k, CStartPorts{m_spion, m_spion, m_fehler, m_spion, m_spion});
        return *m_app;
    }
    // The log from the first occurrence of the entry to its end. If the entry is missing the
    // result is empty, which a test can use to show that a phase did not run.
    Log Ab(const std::string& eintrag) const
    {
        auto it = std::find(m_log.begin(), m_log.end(), eintrag);
        return Log(it, m_log.end());
    }

    fs::path m_root;
    CStartUmgebung m_umgebung;
    Log m_log;
    CSpion m_spion{m_log};
    CFehlerSammler m_fehler;
    CProgrammKontext m_k;
    std::unique_ptr<CKervApp> m_app;
};

} // namespace

TEST_F(KervAppTest, PhasesRunInOrderAndTheLinkComesAfterTheStartScreen)
{
    MitDatenObjekten();
    // G0000002 has seven digits where G000001 has six, and x.txt fits no pattern; neither may show
    // up in the log or count towards a range.
    for (const char* n : {"G0000002", "G000001", "B000001", "M000001", "x.txt"})
        Lege(Inst() / "_system_Qex" / n);
    // The same check for profiles: seven digits before the dot are one too many, so the range
    // stays 1.
    for (const char* n : {"123456.01", "1234567.01"})
        Lege(Inst() / "_profil_Qex" / n);

    ASSERT_TRUE(App().InitInstance(m_umgebung));
    // With one file per phase the step is 1 / 20 = 0, so no position follows a range. The
    // communication link is created last, after the eleven screens.
    EXPECT_THAT(m_log, ElementsAre(
        "status", "splash", "pos 0",
        "basis leeren",
        "pos 0", "text Die Graphikelement werden geladen", "bereich 1", "basis G000001",
        "pos 0", "text Die Basiselemente werden geladen", "bereich 1", "basis B000001",
        "pos 0", "text Die Makrodateien werden geladen", "bereich 1", "makros 1",
        "makro 0 _system_Qex/M000001",
        "pos 0", "text Die Profildateien werden geladen", "bereich 1", "profil 123456.01 zeigt",
        "pos 0", "text Die Bearbeitungsdaten werden geladen", "bg laden",
        "splash zu", "hauptfenster", "hauptfenster zeigen", "konfiguration",
        "oeffne 1", "oeffne 2", "oeffne 3", "oeffne 4", "oeffne 5", "oeffne 6", "oeffne 7",
        "oeffne 8", "oeffne 9", "oeffne 10", "oeffne 11", "kommu"));
    // The profile phase logged "zeigt", so the flag was set while it ran; it has to be down again
    // when the start-up returns.
    EXPECT_FALSE(m_k.g_bFehlerAnzeigen);
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
    EXPECT_EQ(m_k.g_dLogEinheitenProMm, 400.0);

    // Cleared so that the next comparison covers the shutdown alone. The threads stop before their
    // object goes, and the pass heads, loaded last, are emptied before the definition files.
    m_log.clear();
    App().ExitInstance();
    EXPECT_THAT(m_log, ElementsAre("kommu stoppen", "kommu loeschen", "bg leeren", "basis leeren"));
}

TEST_F(KervAppTest, PhasesOfAbsentSubsystemsLoadAndSayNothing)
{
    // A file that would match is present, so the missing phases come from the missing data objects
    // and not from an empty directory.
    Lege(Inst() / "_system_Qex" / "G000001");
    ASSERT_TRUE(App().InitInstance(m_umgebung));
    EXPECT_THAT(m_log, ElementsAre("splash", "pos 0", "splash zu", "hauptfenster",
                                   "hauptfenster zeigen", "konfiguration", "oeffne 1", "oeffne 2",
                                   "oeffne 3", "oeffne 4", "oeffne 5", "oeffne 6", "oeffne 7",
                                   "oeffne 8", "oeffne 9", "oeffne 10", "oeffne 11", "kommu"));
}

TEST_F(KervAppTest, FortyFiveFilesAdvanceTheBarTwentyTwoTimesNineteenNever)
{
    MitDatenObjekten();
    // The format yields G000001 to G000045, six digits each, so no file is dropped by the name
    // pattern.
    for (int i = 1; i <= 45; ++i)
        Lege(Inst() / "_system_Qex" / plattform::Formatiere("G000%03d", i));
    for (int i = 1; i <= 19; ++i)
        Lege(Inst() / "_profil_Qex" / plattform::Formatiere("%06d.01", i));
    ASSERT_TRUE(App().InitInstance(m_umgebung));

    // The bar's entries of one phase: its text, its range and every position after the first.
    auto Positionen = [](const Log& phase) {
        // Collects the bar entries of the phase at the head of the log. The phase's own text is
        // the first entry; once something has been collected, a further text or a "pos 0" marks
        // the next phase and ends the loop. Entries such as "basis G000001" are passed over.
        Log pos;
        for (const auto& e : phase) {
            if (!pos.empty() && (e.rfind("text ", 0) == 0 || e == "pos 0"))
                break;
            if (e.rfind("pos ", 0) == 0 || e.rfind("bereich", 0) == 0 || e.rfind("text ", 0) == 0)
                pos.push_back(e);
        }
        return pos;
    };
    Log graphik = Positionen(Ab("text Die Graphikelement werden geladen"));
    // Text and range make 2 entries. The step is 45 / 20 = 2, and the counters 2 to 45 contain 22
    // even numbers, the last being 44. For 19 files the step is 0 and the bar stays put.
    ASSERT_EQ(graphik.size(), 2u + 22u);
    EXPECT_EQ(graphik[1], "bereich 45");
    EXPECT_EQ(graphik[2], "pos 2");
    EXPECT_EQ(graphik.back(), "pos 44");
    EXPECT_THAT(Positionen(Ab("text Die Profildateien werden geladen")),
                ElementsAre("text Die Profildateien werden geladen", "bereich 19"));
}

TEST_F(KervAppTest, ProfilePhaseKeepsTheGoodProfilesAndShowsTheBadOneOnce)
{
    // The real loader takes the place of the spy here. The reference is taken before ownership
    // moves to the context and stays valid as long as the context keeps that object.
    auto lader = std::make_unique<CProfilListeLader>(m_k, m_fehler);
    CProfilListeLader& profile = *lader;
    m_k.g_aProfilDaten = std::move(lader);
    const auto golden = plattform::LeseDateiBytes(fs::path(KERV_TESTDATEN) / "profile" / "123456.01");
    ASSERT_TRUE(golden);
    for (const char* n : {"100001.01", "100002.00", "100003.05"})
        Lege(Inst() / "_profil_Qex" / n, *golden);
    std::string schlecht = *golden;
    // Replacing the first letter of one keyword spoils a single line of an otherwise good profile.
    // Should the keyword be missing from the test file, replace throws instead of letting the test
    // pass on an unchanged copy.
    schlecht.replace(schlecht.find("Mehrfachbelegung"), 1, "X");
    // The lowest name of the four, so in name order the bad profile comes first and the good ones
    // must still be loaded after it.
    Lege(Inst() / "_profil_Qex" / "100000.02", schlecht);
    Lege(Inst() / "_profil_Qex" / "notiz.txt", "kein Profil");

    ASSERT_TRUE(App().InitInstance(m_umgebung));
    ASSERT_EQ(profile.Liste()->size(), 3u);
    EXPECT_EQ((*profile.Liste())[0].m_strDateiname, "100001.01");
    EXPECT_EQ((*profile.Liste())[2].m_strDateiname, "100003.05");
    EXPECT_EQ((*profile.Liste())[1].m_strProfiltyp, "Fensterprofil Süd-Öffnung");
    // One record in total: notiz.txt does not have a profile's name and so must not be reported as
    // a faulty one.
    ASSERT_EQ(m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_nFehlerort, 19015);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_nZeile, 14);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_strDatei, (Inst() / "_profil_Qex" / "100000.02").string());
    EXPECT_FALSE(m_k.g_bFehlerAnzeigen);

    // Outside the start-up a bad file is only recorded; the caller decides what to show.
    EXPECT_FALSE(profile.LeseProfil("100000.02"));
    EXPECT_EQ(m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(profile.Liste()->size(), 3u);
}

TEST_F(KervAppTest, OfficeWorkstationCreatesNoLink)
{
    // Capitals here, small letters in other tests: both spellings must give ID_TYP_BUERO, whereas
    // language names are compared exactly.
    Konfiguration("1.3\r\nLANGUAGE:Deutsch\r\nTYPE:BUERO\r\n");
    ASSERT_TRUE(App().InitInstance(m_umgebung));
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "kommu"), 0);
    EXPECT_EQ(m_k.m_Konfiguration.g_nSoftwareTyp, ID_TYP_BUERO);
    m_log.clear();
    App().ExitInstance();
    // Neither a link nor any data list exists in this test, so the shutdown has nothing to stop,
    // delete or empty.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(KervAppTest, ASecondCopyShows33044AndStopsBeforeAnythingElse)
{
    // The lock is held by an object in this same process, so it has to exclude a second holder
    // within one process as well as between two.
    plattform::CEinzelInstanz erste;
    ASSERT_EQ(erste.Sperren(m_umgebung.m_sperrDatei), plattform::CEinzelInstanz::Ergebnis::Gesperrt);
    EXPECT_FALSE(App().InitInstance(m_umgebung));
    // No status, splash or window entry may stand beside the message.
    EXPECT_THAT(m_log, ElementsAre("meldung BELVAR-VAMO ist bereits gestartet !"));
    EXPECT_FALSE(fs::exists(m_umgebung.m_programmVerzeichnis / "DirectoryQex.txt"));

    // After the first ends, the next start succeeds, and its shutdown releases the lock again.
    erste.Freigeben();
    m_log.clear();
    EXPECT_TRUE(App().InitInstance(m_umgebung));
    App().ExitInstance();
    // The first object can take the lock again only if ExitInstance has given it back.
    EXPECT_EQ(erste.Sperren(m_umgebung.m_sperrDatei), plattform::CEinzelInstanz::Ergebnis::Gesperrt);
}

TEST_F(KervAppTest, AFailedConfigurationLoadEndsTheStartUpWithAMessage)
{
    m_spion.m_konfiguration = EKonfigurationGeladen::Fehlgeschlagen;
    EXPECT_FALSE(App().InitInstance(m_umgebung));
    // Nothing may follow the message: a failed load opens none of the screens.
    EXPECT_THAT(Ab("konfiguration"),
                ElementsAre("konfiguration", "meldung Die Datei konnte nicht geladen werden."));

    m_log.clear();
    m_spion.m_konfiguration = EKonfigurationGeladen::Abgebrochen;
    // A second application on the same context and lock file. The first is shut down before the
    // second starts, because the shutdown is what releases the lock.
    CKervApp zweite(m_k, CStartPorts{m_spion, m_spion, m_fehler, m_spion, m_spion});
    App().ExitInstance();
    EXPECT_FALSE(zweite.InitInstance(m_umgebung));
    // A cancelled load ends the start-up just like a failed one but shows no message, so the
    // configuration entry stays the last.
    EXPECT_EQ(m_log.back(), "konfiguration");
}

TEST_F(KervAppTest, WithoutSystemDirectoryTheStartUpEnds)
{
    fs::remove_all(Inst() / "_system_Qex");
    EXPECT_FALSE(App().InitInstance(m_umgebung));
    // The start-up has to give up before it creates the main window.
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "hauptfenster"), 0);
}

TEST_F(KervAppTest, WithoutProfileDirectoryNoProfileIsLoaded)
{
    MitDatenObjekten();
    fs::remove_all(Inst() / "_profil_Qex");
    ASSERT_TRUE(App().InitInstance(m_umgebung));
    // The phase does not even announce itself, although the profile list exists; the start-up as a
    // whole still succeeds.
    EXPECT_TRUE(Ab("text Die Profildateien werden geladen").empty());
}

TEST_F(KervAppTest, LanguageAtStart)
{
    // One configured language and its outcome: the language whose texts are in use, the suffix of
    // the error-text directory, the resulting text and the number of errors reported. Language and
    // suffix are separate columns because they can differ.
    struct Fall {
        const char* name;
        const char* sprache;
        bool bEnglischDatei;
        int nSprache;
        const char* suffix;
        const char* text33044;
        int nFehler;
    };
    const Fall faelle[] = {
        {"German", "Deutsch", false, ID_SPRACHE_DEUTSCH, "_d", "BELVAR-VAMO ist bereits gestartet !", 0},
        {"English with its file", "Englisch", true, ID_SPRACHE_ENGLISCH, "_e",
         "BELVAR-VAMO is already running !", 0},
        // German texts without a message, but the error texts of the configured language.
        {"English without its file", "Englisch", false, ID_SPRACHE_DEUTSCH, "_e",
         "BELVAR-VAMO ist bereits gestartet !", 0},
        {"names compare exactly", "englisch", true, ID_SPRACHE_DEUTSCH, "_d",
         "BELVAR-VAMO ist bereits gestartet !", 1},
    };
    for (const auto& f : faelle) {
        // The cases share one installation, so the English file of an earlier case has to go
        // before the next one; removing a missing file is no error.
        fs::remove(Inst() / "Zedivorev/kerv/VAMOEnglisch.txt");
        if (f.bEnglischDatei)
            Englisch();
        Konfiguration(std::string("1.3\r\nLANGUAGE:") + f.sprache + "\r\nTYPE:buero\r\n");
        // A fresh context and error collector per case, so that no language, suffix or error
        // carries over.
        CProgrammKontext k;
        CFehlerSammler fehler;
        CKervApp app(k, CStartPorts{m_spion, m_spion, fehler, m_spion, m_spion});
        ASSERT_TRUE(app.InitInstance(m_umgebung)) << f.name;
        EXPECT_EQ(app.m_nSprache, f.nSprache) << f.name;
        EXPECT_EQ(k.m_Verzeichnisse.g_strFehlertextVerzeichnis,
                  (Inst() / "Zedivorev" / "_fehlertexteQex").string() + f.suffix) << f.name;
        EXPECT_EQ(app.Text(IDS_BEREITS_GESTARTET), f.text33044) << f.name;
        ASSERT_EQ(static_cast<int>(fehler.m_aFehler.size()), f.nFehler) << f.name;
        if (f.nFehler) {
            EXPECT_EQ(fehler.m_aFehler[0].m_nFehlerort, 100);
            EXPECT_EQ(fehler.m_aFehler[0].m_nFehlerNr, 112);
            EXPECT_EQ(fehler.m_aFehler[0].m_strZeilentext, "Failure in Konfiguration.txt");
            // After the error the unknown name is replaced in the loaded configuration as well,
            // not just in the choice of texts.
            EXPECT_EQ(k.m_Konfiguration.g_strSprache, "Deutsch");
        }
        // Releases the lock file, which the next case needs for its own start.
        app.ExitInstance();
    }
}

// The error dialog takes the description from the error-text directory as it stands when the
// record is shown, so the German suffix must be in place before the language error is shown.
TEST_F(KervAppTest, AnUnknownLanguageIsShownWithTheGermanErrorTexts)
{
    // Notes the error-text directory at the moment an error arrives. Reading it after InitInstance
    // would show the final suffix and miss an error that was shown too early.
    struct CVerzeichnisSenke : IFehlerSenke {
        explicit CVerzeichnisSenke(const CProgrammKontext& k) : m_k(k) {}
        void ZeigeFehler(const CFehlerDaten& f) override
        {
            m_aAnzeigen.push_back(std::to_string(f.m_nFehlerort) + " " +
                                  m_k.m_Verzeichnisse.g_strFehlertextVerzeichnis);
        }
        const CProgrammKontext& m_k;
        Log m_aAnzeigen;
    };
    Konfiguration("1.3\r\nLANGUAGE:englisch\r\nTYPE:buero\r\n");
    CVerzeichnisSenke senke(m_k);
    CKervApp app(m_k, CStartPorts{m_spion, m_spion, senke, m_spion, m_spion});
    ASSERT_TRUE(app.InitInstance(m_umgebung));
    EXPECT_THAT(senke.m_aAnzeigen,
                ElementsAre("100 " + (Inst() / "Zedivorev" / "_fehlertexteQex_d").string()));
    app.ExitInstance();
}

TEST_F(KervAppTest, SwitchingToEnglishAndBackChangesTextsOnly)
{
    Englisch();
    // A configured error-text directory keeps its place; only the suffix follows the language.
    Lege(m_umgebung.m_programmVerzeichnis / "DirectoryQex.txt", [&] {
        std::string s = "4.1\r\n";
        for (int n = 2; n <= 19; ++n)
            s += (n == 4 ? "/eigene/texte" : VerzeichnisVorgabe(n, Inst().string(),
                                                               (Inst() / "_konfiguration").string())) + "\r\n";
        return s;
    }());
    Konfiguration("1.3\r\nLANGUAGE:Deutsch\r\nTYPE:buero\r\n");
    ASSERT_TRUE(App().InitInstance(m_umgebung));
    EXPECT_EQ(m_k.m_Verzeichnisse.g_strFehlertextVerzeichnis, "/eigene/texte_d");
    // A copy, since the switch changes the context's record in place and the way back is measured
    // against this state.
    const CVerzeichnisse vorher = m_k.m_Verzeichnisse;
    m_log.clear();

    ASSERT_EQ(App().OnSpracheWechseln(ID_SPRACHE_ENGLISCH), 0);
    EXPECT_EQ(App().m_nSprache, ID_SPRACHE_ENGLISCH);
    EXPECT_EQ(App().Text(IDS_BEREITS_GESTARTET), "BELVAR-VAMO is already running !");
    EXPECT_EQ(App().Text(IDS_SPRACHE_NICHT_LADBAR), "Ausgewählte SprachDLL kann nicht geladen werden!")
        << "a text the language lacks stays German";
    // The tool type name is text 32962 of the English file with four blanks on either side; names
    // already built must be made again by the switch.
    EXPECT_EQ(m_k.g_astrWzTypName[1], "    Drill    ");
    EXPECT_EQ(m_k.m_Verzeichnisse.g_strFehlertextVerzeichnis, "/eigene/texte_e");
    EXPECT_EQ(m_k.m_Konfiguration.g_nSoftwareTyp, ID_TYP_BUERO);
    // The new language is saved to the configuration file while the type line keeps its value.
    EXPECT_THAT(*plattform::LeseDateiBytes(Inst() / "_konfiguration/Konfiguration.txt"),
                HasSubstr("LANGUAGE:Englisch\r\n;Softwareausf\xFChrung buero oder maschine\r\nTYPE:buero\r\n"));
    // Windows and texts are rebuilt; the configuration is not loaded again.
    EXPECT_THAT(m_log, ElementsAre("texte neu"));

    ASSERT_EQ(App().OnSpracheWechseln(ID_SPRACHE_DEUTSCH), 0);
    EXPECT_EQ(App().m_nSprache, ID_SPRACHE_DEUTSCH);
    EXPECT_EQ(App().Text(IDS_BEREITS_GESTARTET), "BELVAR-VAMO ist bereits gestartet !");
    EXPECT_EQ(m_k.g_astrWzTypName[1], "    Bohrer    ");
    auto nachher = m_k.m_Verzeichnisse;
    // The suffix must be replaced, not appended: a second switch that merely added one would give
    // "/eigene/texte_e_d".
    EXPECT_EQ(nachher.g_strFehlertextVerzeichnis, vorher.g_strFehlertextVerzeichnis);
    for (int n = 2; n <= 19; ++n)
        EXPECT_EQ(*nachher.Zeile(n), *vorher.Zeile(n)) << n;
    EXPECT_EQ(m_k.m_Konfiguration.g_nSoftwareTyp, ID_TYP_BUERO);
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
}

TEST_F(KervAppTest, ASwitchToALanguageWithoutItsFileChangesNothing)
{
    Englisch();
    Konfiguration("1.3\r\nLANGUAGE:Englisch\r\nTYPE:buero\r\n");
    ASSERT_TRUE(App().InitInstance(m_umgebung));
    // File, directories and tool names are copied before the attempt, so that a switch that stops
    // halfway would show up in the comparisons below.
    const std::string datei = *plattform::LeseDateiBytes(Inst() / "_konfiguration/Konfiguration.txt");
    const auto verzeichnisse = m_k.m_Verzeichnisse;
    const auto namen = m_k.g_astrWzTypName;
    m_log.clear();

    EXPECT_EQ(App().OnSpracheWechseln(ID_SPRACHE_FINNISCH), -1);
    // The message is German although English is active, because the English file has no text for
    // it.
    EXPECT_THAT(m_log, ElementsAre("meldung Ausgewählte SprachDLL kann nicht geladen werden!"));
    EXPECT_EQ(App().m_nSprache, ID_SPRACHE_ENGLISCH);
    EXPECT_EQ(App().Text(IDS_BEREITS_GESTARTET), "BELVAR-VAMO is already running !");
    EXPECT_EQ(m_k.m_Verzeichnisse.g_strFehlertextVerzeichnis, verzeichnisse.g_strFehlertextVerzeichnis);
    EXPECT_EQ(m_k.g_astrWzTypName, namen);
    // Byte for byte the same: the failed switch must not have saved the language it could not
    // load.
    EXPECT_EQ(*plattform::LeseDateiBytes(Inst() / "_konfiguration/Konfiguration.txt"), datei);
}

TEST_F(KervAppTest, DrawingsTakeTheContextColoursAndTheShutdownSavesThem)
{
    // Every drawing built while the context stands gets colours 9 to 15 of its record.
    m_k.g_FarbParameter.m_aFarben[13] = 0x123456;
    // Entry 13 of the record arrives as entry 1 of the drawing's table. The drawing is built
    // without an argument, so nothing hands it the context directly.
    EXPECT_EQ(CDxfZeichnung().m_aFarbtabelle[1], 0x123456u);

    // No colour file is named: the shutdown writes nothing.
    ASSERT_TRUE(App().InitInstance(m_umgebung));
    App().ExitInstance();
    EXPECT_TRUE(m_k.g_FarbParameter.m_strDateiname.empty());

    // With a name, the shutdown saves the record.
    m_k.g_FarbParameter.m_strDateiname = m_root / "farben.txt";
    // A second shutdown of the same application, with no new start in between; saving the colours
    // must not depend on one.
    App().ExitInstance();
    const auto text = plattform::LeseDateiBytes(m_root / "farben.txt");
    ASSERT_TRUE(text);
    // The file holds colours in decimal: 0x123456 is 1193046. The line breaks on both sides make
    // the number match as a whole line.
    EXPECT_THAT(*text, HasSubstr("\r\n1193046\r\n")); // colour 13
}

TEST_F(KervAppTest, FileOpenStartsInTheOrderDirectoryWithoutChangingTheCurrentOne)
{
    const fs::path vorher = fs::current_path();
    fs::create_directories(Inst() / "_auftrag");
    // Set directly in the context without a start-up, so OnFileOpen has to read the directory when
    // it is called.
    m_k.m_Verzeichnisse.g_strAuftragVerzeichnis = (Inst() / "_auftrag").string();
    fs::path start, waehrend;
    // The callback stands in for the file dialog. It records the directory it is offered and the
    // process's current directory while it runs, since a change undone before the return would
    // otherwise go unseen.
    EXPECT_TRUE(App().OnFileOpen([&](const fs::path& s) {
        start = s;
        waehrend = fs::current_path();
    }));
    // Compared in canonical form because the temporary directory may be reached through a symbolic
    // link and then has two spellings.
    EXPECT_EQ(fs::canonical(start), fs::canonical(Inst() / "_auftrag"));
    EXPECT_EQ(waehrend, vorher);
    EXPECT_EQ(fs::current_path(), vorher);

    // An order directory that is missing or is a file: nothing runs.
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(Inst() / "datei", "x"));
    for (const char* name : {"fehlt", "datei"}) {
        m_k.m_Verzeichnisse.g_strAuftragVerzeichnis = (Inst() / name).string();
        bool bGelaufen = false;
        // The result tells the caller that the callback was not run.
        EXPECT_FALSE(App().OnFileOpen([&](const fs::path&) { bGelaufen = true; })) << name;
        EXPECT_FALSE(bGelaufen) << name;
    }
    EXPECT_EQ(fs::current_path(), vorher);
}
