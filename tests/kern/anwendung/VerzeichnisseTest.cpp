/*
 * Tests for reading and writing the directory file DirectoryQex.txt. A test lays a file into its
 * own temporary directory or leaves it out, has it read into m_v, and compares three results: the
 * returned flags, the directories in memory and the lines on disk. Errors arrive in m_senke, which
 * is not emptied between reads of one test, so its counts cover the whole test so far. The suffix
 * test skips the reading and calls the writer directly.
 */
#include "kern/anwendung/Verzeichnisse.h"
#include "testhilfe/FehlerSammler.h"

#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string kInst = "/opt/BELVAR_VAMO";

// A directory file of the given version whose lines 2..letzte hold "/alt/<line>".
std::string Datei(const char* version, int letzte)
{
    std::string s = std::string(version) + "\r\n";
    for (int n = 2; n <= letzte; ++n)
        s += "/alt/" + std::to_string(n) + "\r\n";
    return s;
}

class VerzeichnisDateiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path keeps the tests of this fixture apart when they run at the
        // same time.
        m_dir = fs::temp_directory_path() /
                ("kerv_verz_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted run leaves its directory behind; a leftover file would change what the test
        // reads.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Neu() const { return m_dir / "DirectoryQex.txt"; }
    // A failing ASSERT_TRUE leaves only this helper; the test is marked failed but runs on.
    void Lege(const fs::path& p, const std::string& bytes) { ASSERT_TRUE(plattform::SchreibeDateiAtomar(p, bytes)); }
    std::vector<std::string> ZeilenVonNeu() const
    {
        // The file must exist, as the result is dereferenced unchecked. Line n of the file is
        // element n - 1.
        return plattform::TeileZeilen(*plattform::LeseDateiBytes(Neu()));
    }
    CVerzeichnisDateiErgebnis Lies() { return LeseVerzeichnisDatei(m_dir, kInst, m_v, m_senke); }

    fs::path m_dir;
    CVerzeichnisse m_v;
    CFehlerSammler m_senke;
};

} // namespace

TEST_F(VerzeichnisDateiTest, VersionsAndLinesAsTheFileGivesThem)
{
    struct Fall {
        const char* name;
        std::string datei;
        double version;
        bool neuGeschrieben;
        std::string zeile16, zeile17, zeile18, zeile19;
    };
    const Fall faelle[] = {
        {"1.0 with 15 lines gets the defaults of 16-19", Datei("1.0", 15), 1.0, true,
         "/alt/2/List&Label", "/alt/12/Werkzeuge_dxf", "/alt/12", "/alt/2/_profil_Qex/_DxfAnlagen"},
        {"3.2 with 17 lines keeps its tool drawings", Datei("3.2", 17), 3.2, true,
         "/alt/16", "/alt/17", "/alt/12", "/alt/2/_profil_Qex/_DxfAnlagen"},
        {"4.0 with 18 lines", Datei("4.0", 18), 4.0, true, "/alt/16", "/alt/17", "/alt/18",
         "/alt/2/_profil_Qex/_DxfAnlagen"},
        {"4.1 is read whole", Datei("4.1", 19), 4.1, false, "/alt/16", "/alt/17", "/alt/18", "/alt/19"},
    };
    for (const auto& f : faelle) {
        Lege(Neu(), f.datei);
        // Fresh values, so that a directory left from the previous case cannot satisfy this one.
        m_v = CVerzeichnisse();
        const auto e = Lies();
        EXPECT_TRUE(e.bStartFortsetzen) << f.name;
        // The version reported is the one that was read, 1.0 for instance, although the file on
        // disk already says 4.1.
        EXPECT_DOUBLE_EQ(e.dVersion, f.version) << f.name;
        EXPECT_EQ(e.bNeuGeschrieben, f.neuGeschrieben) << f.name;
        EXPECT_EQ(m_v.g_strNcDateiVerzeichnis, "/alt/5") << f.name;
        EXPECT_EQ(m_v.g_strNcPfad, "/alt/15") << f.name;
        EXPECT_EQ(m_v.g_strListLabelVerzeichnis, f.zeile16) << f.name;
        EXPECT_EQ(m_v.g_strWerkzeugDxfVerzeichnis, f.zeile17) << f.name;
        EXPECT_EQ(m_v.g_strKonfigurationSicherungVerzeichnis, f.zeile18) << f.name;
        EXPECT_EQ(m_v.g_strDxfAnlagenVerzeichnis, f.zeile19) << f.name;
        EXPECT_EQ(m_v.g_strHilfeVerzeichnis, "/alt/2/Help") << f.name;
        // Whatever was read, the file on disk is now a complete 4.1 file of these values.
        const auto zeilen = ZeilenVonNeu();
        ASSERT_EQ(zeilen.size(), 19u) << f.name;
        EXPECT_EQ(zeilen[0], "4.1") << f.name;
        EXPECT_EQ(zeilen[16], f.zeile17) << f.name;
        EXPECT_TRUE(m_senke.m_aFehler.empty()) << f.name;
    }
}

TEST_F(VerzeichnisDateiTest, CurrentFileIsLeftByteIdentical)
{
    // LF endings: a rewrite would be visible as CR LF.
    std::string datei = "4.1\n";
    // Version plus 18 directories make the 19 lines of a complete 4.1 file, so nothing gives cause
    // for a rewrite.
    for (int n = 2; n <= 19; ++n)
        datei += "/d/" + std::to_string(n) + "\n";
    Lege(Neu(), datei);
    EXPECT_FALSE(Lies().bNeuGeschrieben);
    EXPECT_EQ(*plattform::LeseDateiBytes(Neu()), datei);
}

TEST_F(VerzeichnisDateiTest, WithoutAnyFileEverythingLiesBelowTheInstallation)
{
    const auto e = Lies();
    EXPECT_TRUE(e.bNeuGeschrieben);
    EXPECT_EQ(m_v.g_strInstallationsVerzeichnis, kInst);
    EXPECT_EQ(m_v.g_strFehlertextVerzeichnis, kInst + "/Zedivorev/_fehlertexteQex");
    // The default adds BELVAR_VAMO to an installation path that already ends in it:
    // "/opt/BELVAR_VAMO/BELVAR_VAMO/_ncdateien".
    EXPECT_EQ(m_v.g_strNcPfad, kInst + "/BELVAR_VAMO/_ncdateien");
    EXPECT_EQ(m_v.g_strKonfigurationSicherungVerzeichnis, kInst + "/_konfiguration");
    EXPECT_EQ(m_v.g_strWerkzeugDxfVerzeichnis, kInst + "/_konfiguration/Werkzeuge_dxf");
    // A missing file is a normal start, not an error.
    EXPECT_TRUE(m_senke.m_aFehler.empty());
    EXPECT_EQ(ZeilenVonNeu().size(), 19u);
}

TEST_F(VerzeichnisDateiTest, FormerNameIsMovedAndBothNamesStopTheStart)
{
    Lege(m_dir / "Directory.txt", Datei("4.1", 19));
    EXPECT_TRUE(Lies().bStartFortsetzen);
    EXPECT_FALSE(fs::exists(m_dir / "Directory.txt"));
    EXPECT_EQ(m_v.g_strJobVerzeichnis, "/alt/6");

    // The first read left DirectoryQex.txt in place, so now both names exist.
    Lege(m_dir / "Directory.txt", Datei("4.1", 19));
    const auto e = Lies();
    EXPECT_FALSE(e.bStartFortsetzen);
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    const auto& f = m_senke.m_aFehler[0];
    EXPECT_EQ(f.m_nFehlerort, 1000);
    EXPECT_EQ(f.m_nFehlerNr, 1);
    // The report names the new file in m_strDatei and the former one in m_strInfo.
    EXPECT_EQ(f.m_strDatei, Neu().string());
    EXPECT_EQ(f.m_strInfo, (m_dir / "Directory.txt").string());
    EXPECT_EQ(f.m_strZeilentext, "Can't Rename file Error");
    // Neither file was touched.
    EXPECT_TRUE(fs::exists(m_dir / "Directory.txt"));
}

// A truncated or damaged file must not leave a directory empty: an empty directory string
// makes "%s\%s" point at the file-system root.
TEST_F(VerzeichnisDateiTest, MissingOrEmptyLinesGetTheirDefaultAndAreReported)
{
    std::string datei = Datei("4.1", 19);
    // The 8 characters are "/alt/5" with its CR LF. Only the text goes, the line end stays, so the
    // lines after it keep their numbers.
    datei.replace(datei.find("/alt/5\r\n"), 8, "\r\n");
    // Cut after line 17: lines 18 and 19 are missing.
    datei = datei.substr(0, datei.find("/alt/18"));
    Lege(Neu(), datei);
    const auto e = Lies();
    EXPECT_TRUE(e.bNeuGeschrieben);
    EXPECT_EQ(m_v.g_strNcDateiVerzeichnis, "/alt/2/_ncdateien");
    EXPECT_EQ(m_v.g_strKonfigurationSicherungVerzeichnis, "/alt/12");
    EXPECT_EQ(m_v.g_strDxfAnlagenVerzeichnis, "/alt/2/_profil_Qex/_DxfAnlagen");
    // Three defaulted lines give one report: m_nZeile holds the first, the text lists them all.
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerort, 103);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nZeile, 5);
    EXPECT_NE(m_senke.m_aFehler[0].m_strZeilentext.find("5, 18, 19"), std::string::npos);
    const auto zeilen = ZeilenVonNeu();
    ASSERT_EQ(zeilen.size(), 19u);
    EXPECT_EQ(zeilen[4], "/alt/2/_ncdateien");

    // A missing installation line falls back to the built-in installation directory.
    std::string ohneInst = Datei("4.1", 19);
    // The line now holds a single blank, which counts as empty too.
    ohneInst.replace(ohneInst.find("/alt/2\r\n"), 8, " \r\n");
    Lege(Neu(), ohneInst);
    Lies();
    EXPECT_EQ(m_v.g_strInstallationsVerzeichnis, kInst);
    EXPECT_EQ(m_v.g_strHilfeVerzeichnis, kInst + "/Help");
}

TEST_F(VerzeichnisDateiTest, RewriteStripsOnlyATrailingLanguageSuffix)
{
    struct Fall { const char* name; std::string inSpeicher; std::string geschrieben; };
    // The fourth case has "_d" twice, in "_daten" and at the end; only the last may go.
    const Fall faelle[] = {
        {"german suffix", "/inst/Zedivorev/_fehlertexteQex_d", "/inst/Zedivorev/_fehlertexteQex"},
        {"english suffix", "/inst/_fehlertexteQex_e", "/inst/_fehlertexteQex"},
        {"swedish suffix", "/inst/_fehlertexteQex_swe", "/inst/_fehlertexteQex"},
        {"\"_d\" inside the path stays", "/srv/_daten/_fehlertexteQex_d", "/srv/_daten/_fehlertexteQex"},
        {"no suffix", "/srv/_daten/texte", "/srv/_daten/texte"},
    };
    for (const auto& f : faelle) {
        CVerzeichnisse v;
        v.g_strFehlertextVerzeichnis = f.inSpeicher;
        ASSERT_TRUE(SchreibeVerzeichnisDatei(Neu(), v, m_senke)) << f.name;
        EXPECT_EQ(ZeilenVonNeu().at(3), f.geschrieben) << f.name;
    }
}

// Only a missing file means "no directory file yet": one that cannot be read must not be
// replaced by the defaults, which would lose the installation's real directories.
TEST_F(VerzeichnisDateiTest, UnreadableFileIsReportedAndNeverReplaced)
{
    // The name exists but yields no content, which sets this case apart from a missing file. If
    // the defaults were written over it, it would no longer be a directory.
    fs::create_directory(Neu()); // reading a directory fails, as an unreadable file would
    const auto e = Lies();
    EXPECT_TRUE(e.bStartFortsetzen);
    EXPECT_FALSE(e.bNeuGeschrieben);
    EXPECT_TRUE(fs::is_directory(Neu()));
    EXPECT_EQ(m_v.g_strJobVerzeichnis, kInst + "/_job");
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerort, 103);
    EXPECT_EQ(m_senke.m_aFehler[0].m_strDatei, Neu().string());
}

TEST_F(VerzeichnisDateiTest, UnwritableFileIsReportedAndTheValuesStay)
{
    // The parent directory does not exist: there is no file to read, so the defaults apply, and
    // writing them then fails.
    const fs::path fehlt = m_dir / "gibt es nicht";
    const auto e = LeseVerzeichnisDatei(fehlt, kInst, m_v, m_senke);
    EXPECT_TRUE(e.bStartFortsetzen);
    EXPECT_FALSE(e.bNeuGeschrieben);
    EXPECT_EQ(m_v.g_strJobVerzeichnis, kInst + "/_job");
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    const auto& f = m_senke.m_aFehler[0];
    // A failed write is reported under 102, a failed read under 103.
    EXPECT_EQ(f.m_nFehlerort, 102);
    EXPECT_EQ(f.m_nFehlerNr, 1);
    EXPECT_EQ(f.m_strDatei, "Failure in File " + (fehlt / "DirectoryQex.txt").string());
    EXPECT_EQ(f.m_strWert, "badPath");
}
