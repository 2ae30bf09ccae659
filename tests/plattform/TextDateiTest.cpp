#include "plattform/TextDatei.h"

#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace plattform;
namespace fs = std::filesystem;

TEST(TextDatei, LinesSplitAtCrLfLfAndAnUnendedLastLine)
{
    struct Fall { const char* name; std::string text; std::vector<std::string> zeilen; };
    const Fall faelle[] = {
        {"crlf", "TYPE:buero\r\n", {"TYPE:buero"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"last line without ending", "a\r\nb", {"a", "b"}},
        {"empty lines kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"lone cr stays in the line", "a\rb\r\n", {"a\rb"}},
        {"empty file", "", {}},
        {"only a line ending", "\r\n", {""}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TeileZeilen(f.text), f.zeilen) << f.name;
}

class TextDateiDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("kerv_text_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(TextDateiDatei, ReaderDecodesAndGivesEmptyLinesPastTheEnd)
{
    ASSERT_TRUE(SchreibeDateiAtomar(m_dir / "k.txt", "LANGUAGE:Deutsch\r\nStra\xDF" "e"));
    CTextLeser leser;
    ASSERT_TRUE(leser.Oeffne(m_dir / "k.txt"));
    std::string zeile;
    EXPECT_TRUE(leser.LeseZeile(zeile));
    EXPECT_EQ(zeile, "LANGUAGE:Deutsch");
    EXPECT_EQ(leser.NaechsteZeile(), "Straße");
    EXPECT_TRUE(leser.AmEnde());
    EXPECT_FALSE(leser.LeseZeile(zeile));
    EXPECT_EQ(leser.NaechsteZeile(), "");
    EXPECT_EQ(leser.Zeilennummer(), 2u);

    CTextLeser fehlt;
    EXPECT_FALSE(fehlt.Oeffne(m_dir / "nicht da"));
    EXPECT_EQ(fehlt.FehlerNummer(), ENOENT);
}

TEST_F(TextDateiDatei, WriterEndsLinesWithCrLfInTheCodePage)
{
    CTextSchreiber s;
    s.Zeile("Softwareausführung");
    s.Text("a\nb\r\nc");
    ASSERT_TRUE(s.Speichere(m_dir / "out.txt"));
    EXPECT_EQ(*LeseDateiBytes(m_dir / "out.txt"), "Softwareausf\xFChrung\r\na\r\nb\r\nc");
}
