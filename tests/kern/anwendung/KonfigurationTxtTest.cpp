/*
 * Checks the configuration text file through real files: what is written by default, how a file is
 * read back, and what start-up does with a missing, older, current or unwritable one. Each test
 * puts bytes into its own directory or leaves it empty, runs one function, then compares the bytes
 * on disk, the values in memory and the collected errors. The file is positional: of the lines
 * that don't begin with a semicolon, the first is the version, the second the language and the
 * third the type.
 */
#include "kern/anwendung/KonfigurationTxt.h"
#include "testhilfe/FehlerSammler.h"

#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The file as the program writes it for German and "maschine": code page 1252, CR LF.
const std::string kVorgabe =
    ";Kommentarzeilen sind mit einem Semikolon in dieser Datei erlaubt\r\n"
    ";nach \xC4nderungen in dieser Datei muss BELVAR_VAMO neu gestartet werden\r\n"
    "1.3\r\n"
    ";Sprache Deutsch Daenisch Schwedisch Niederl France \r\n"
    "LANGUAGE:Deutsch\r\n"
    ";Softwareausf\xFChrung buero oder maschine\r\n"
    "TYPE:maschine\r\n";

class KonfigurationTxtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id plus test name keeps test processes running at the same time out of each
        // other's directories.
        m_dir = fs::temp_directory_path() /
                ("kerv_konfig_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run skips TearDown, and a reused process id could then find its old file here.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path Pfad() const { return KonfigurationTxtPfad(m_dir); }
    // A failed ASSERT leaves only this helper; the calling test carries on and fails at its later
    // comparisons.
    void Lege(const std::string& bytes) { ASSERT_TRUE(plattform::SchreibeDateiAtomar(Pfad(), bytes)); }
    // The marker makes an unreadable file show up as a plain mismatch in the byte comparison.
    std::string Bytes() const { return plattform::LeseDateiBytes(Pfad()).value_or("<fehlt>"); }

    fs::path m_dir;
    CKonfigurationWerte m_w;
    CFehlerSammler m_senke;
};

} // namespace

TEST_F(KonfigurationTxtTest, TheDefaultFileByteForByte)
{
    ASSERT_TRUE(SchreibeKonfigurationTxt(Pfad(), m_w, m_senke));
    EXPECT_EQ(Bytes(), kVorgabe);
    // After writing, both strings hold the whole line with its keyword. Reading keeps the keyword
    // in the language but strips it from the type.
    EXPECT_EQ(m_w.g_strSprache, "LANGUAGE:Deutsch");
    EXPECT_EQ(m_w.g_strSoftwareTyp, "TYPE:maschine");
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

TEST_F(KonfigurationTxtTest, ReaderCases)
{
    struct Fall {
        const char* name;
        std::string datei;
        double version;
        std::string sprache;
        std::string typ;
        int nTyp;
    };
    // The type is the third value line, lowered and without its first five characters, whatever
    // they are. In the empty-line case that line is "LANGUAGE:Deutsch", which gives "age:deutsch"
    // and so a machine.
    const Fall faelle[] = {
        {"as written", kVorgabe, 1.3, "LANGUAGE:Deutsch", "maschine", ID_TYP_MASCHINE},
        {"office", "1.3\r\nLANGUAGE:Englisch\r\nTYPE:buero\r\n", 1.3, "LANGUAGE:Englisch", "buero",
         ID_TYP_BUERO},
        {"upper case type is lowered first", "1.3\r\nLANGUAGE:Deutsch\r\nTYPE:BUERO\r\n", 1.3,
         "LANGUAGE:Deutsch", "buero", ID_TYP_BUERO},
        {"TYPE: alone is a machine", "1.3\r\nLANGUAGE:Deutsch\r\nTYPE:\r\n", 1.3,
         "LANGUAGE:Deutsch", "", ID_TYP_MASCHINE},
        {"anything else is a machine", "1.3\r\nLANGUAGE:Deutsch\r\nTYPE:bureau\r\n", 1.3,
         "LANGUAGE:Deutsch", "bureau", ID_TYP_MASCHINE},
        {"language line taken as it stands", "1.3\r\nLANGUAGE:englisch\r\nTYPE:buero\r\n", 1.3,
         "LANGUAGE:englisch", "buero", ID_TYP_BUERO},
        {"comments anywhere", ";a\r\n1.3\r\n;b\r\n;c\r\nLANGUAGE:Daenisch\r\n;d\r\nTYPE:buero\r\n;e\r\n",
         1.3, "LANGUAGE:Daenisch", "buero", ID_TYP_BUERO},
        {"LF only, last line unended", "1.3\nLANGUAGE:Deutsch\nTYPE:buero", 1.3,
         "LANGUAGE:Deutsch", "buero", ID_TYP_BUERO},
        // An empty line is no comment: it is taken as the language line.
        {"empty line is a value", "1.3\r\n\r\nLANGUAGE:Deutsch\r\nTYPE:buero\r\n", 1.3, "",
         "age:deutsch", ID_TYP_MASCHINE},
        {"truncated after the version", "1.2\r\n", 1.2, "", "", ID_TYP_MASCHINE},
    };
    for (const auto& f : faelle) {
        Lege(f.datei);
        // A fresh object per case, so that no value left by the case before can satisfy a check.
        CKonfigurationWerte w;
        LeseKonfigurationTxt(Pfad(), w, m_senke);
        EXPECT_DOUBLE_EQ(w.m_dKonfigurationVersion, f.version) << f.name;
        EXPECT_EQ(w.g_strSprache, f.sprache) << f.name;
        EXPECT_EQ(w.g_strSoftwareTyp, f.typ) << f.name;
        EXPECT_EQ(w.g_nSoftwareTyp, f.nTyp) << f.name;
    }
    // Even the truncated file and the unknown type are accepted without an error.
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

// The first start writes "maschine" and runs as the machine PC it wrote, not as neither.
TEST_F(KonfigurationTxtTest, FirstStartWritesTheDefaultAndRunsWithItsType)
{
    LeseKonfigurationBeimStart(Pfad(), m_w, m_senke);
    EXPECT_EQ(Bytes(), kVorgabe);
    EXPECT_EQ(m_w.g_nSoftwareTyp, ID_TYP_MASCHINE);
    EXPECT_EQ(m_w.g_strSprache, "LANGUAGE:Deutsch");
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

TEST_F(KonfigurationTxtTest, AnOlderFileIsRewrittenKeepingLanguageAndType)
{
    Lege(";alt\r\n1.2\r\nLANGUAGE:Englisch\r\nTYPE:buero\r\n");
    LeseKonfigurationBeimStart(Pfad(), m_w, m_senke);
    std::string erwartet = kVorgabe;
    // Searching with the keyword skips the comment lines, which also contain "Deutsch" and
    // "maschine"; 16 and 13 are the lengths of the replaced texts.
    erwartet.replace(erwartet.find("LANGUAGE:Deutsch"), 16, "LANGUAGE:Englisch");
    erwartet.replace(erwartet.find("TYPE:maschine"), 13, "TYPE:buero");
    // The old file's own comment ";alt" is gone: the rewrite puts out the standard comment lines.
    EXPECT_EQ(Bytes(), erwartet);
    // Memory keeps the version that was read, 1.2, while the file on disk now says 1.3.
    EXPECT_DOUBLE_EQ(m_w.m_dKonfigurationVersion, 1.2);
    EXPECT_EQ(m_w.g_strSprache, "LANGUAGE:Englisch");
    EXPECT_EQ(m_w.g_nSoftwareTyp, ID_TYP_BUERO);
}

TEST_F(KonfigurationTxtTest, ACurrentFileIsLeftAsItIs)
{
    // Without the standard comment lines this differs from what the writer puts out, so a needless
    // rewrite would change the bytes.
    const std::string datei = "1.3\r\nLANGUAGE:Englisch\r\nTYPE:buero\r\n";
    Lege(datei);
    LeseKonfigurationBeimStart(Pfad(), m_w, m_senke);
    EXPECT_EQ(Bytes(), datei);
    EXPECT_EQ(m_w.g_strSprache, "LANGUAGE:Englisch");
}

TEST_F(KonfigurationTxtTest, AFileThatCannotBeWrittenIsShownAndGivesTheDefaults)
{
    // The subdirectory is never created, so the file can be neither read nor written.
    const fs::path pfad = KonfigurationTxtPfad(m_dir / "fehlt");
    LeseKonfigurationBeimStart(pfad, m_w, m_senke);
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    const auto& f = m_senke.m_aFehler[0];
    EXPECT_EQ(f.m_nFehlerort, 101);
    EXPECT_EQ(f.m_nFehlerNr, 112);
    EXPECT_EQ(f.m_strDatei, "Failure in File " + pfad.string());
    EXPECT_EQ(f.m_strWert, "badPath");
    EXPECT_EQ(m_w.g_strSprache, "LANGUAGE:Deutsch");
    EXPECT_EQ(m_w.g_strSoftwareTyp, "TYPE:maschine");
    EXPECT_FALSE(fs::exists(pfad));
}
