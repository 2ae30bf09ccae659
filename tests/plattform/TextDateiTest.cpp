/*
 * Checks how text files are split into lines, decoded, written and appended to. Expected file
 * contents are given as raw bytes in code page 1252, while the lines handed to and taken from the
 * code under test are UTF-8. TeileZeilen, tested first on plain strings, later supplies the
 * expected lines for the streaming source. The tests that need files work in a directory made anew
 * for each of them.
 */
#include "plattform/TextDatei.h"

#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
#include <vector>

using namespace plattform;
namespace fs = std::filesystem;

TEST(TextDatei, LinesSplitAtCrLfLfAndAnUnendedLastLine)
{
    struct Fall { const char* name; std::string text; std::vector<std::string> zeilen; };
    // A line ending closes a line and does not open another: "a\nb\n" gives two lines, not a third
    // empty one.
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

// Gives each test an empty directory named after it and removes it afterwards.
class TextDateiDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("kerv_text_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off before TearDown may have left files here; the appender test would
        // then add to an old log and find too many lines.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(TextDateiDatei, ReaderDecodesAndGivesEmptyLinesPastTheEnd)
{
    // The literal is split after \xDF because a hex escape takes every hex digit that follows, and
    // 'e' is one.
    ASSERT_TRUE(SchreibeDateiAtomar(m_dir / "k.txt", "LANGUAGE:Deutsch\r\nStra\xDF" "e"));
    CTextLeser leser;
    ASSERT_TRUE(leser.Oeffne(m_dir / "k.txt"));
    std::string zeile;
    EXPECT_TRUE(leser.LeseZeile(zeile));
    EXPECT_EQ(zeile, "LANGUAGE:Deutsch");
    EXPECT_EQ(leser.NaechsteZeile(), "Straße");
    EXPECT_TRUE(leser.AmEnde());
    EXPECT_FALSE(leser.LeseZeile(zeile));
    // Past the end NaechsteZeile gives the same result as for an empty line, so a caller must ask
    // AmEnde or use LeseZeile to tell them apart.
    EXPECT_EQ(leser.NaechsteZeile(), "");
    // The two reads past the end are not counted.
    EXPECT_EQ(leser.Zeilennummer(), 2u);

    CTextLeser fehlt;
    EXPECT_FALSE(fehlt.Oeffne(m_dir / "nicht da"));
    EXPECT_EQ(fehlt.FehlerNummer(), ENOENT);
}

// A reader that wants only a file's head stops at the first line that starts with the mark,
// which it still holds; without such a line it reads everything.
TEST_F(TextDateiDatei, ReaderStopsAtTheFirstLineStartingWithTheMark)
{
    const std::string text = "Kopf:1\r\nMakro-Ende\r\nMakro:a\r\nwert\r\nMakro:b\r\n";
    ASSERT_TRUE(SchreibeDateiAtomar(m_dir / "k.txt", text));
    struct Fall { const char* schluss; std::vector<std::string> zeilen; };
    // The mark is compared with the start of the line, in full: "Makro-Ende" does not start with
    // "Makro:", so reading goes on to "Makro:a", which is the last line kept.
    const Fall faelle[] = {
        {"Makro:", {"Kopf:1", "Makro-Ende", "Makro:a"}},
        {"Kopf", {"Kopf:1"}},
        {"fehlt", {"Kopf:1", "Makro-Ende", "Makro:a", "wert", "Makro:b"}},
        {"", {"Kopf:1", "Makro-Ende", "Makro:a", "wert", "Makro:b"}},
    };
    for (const auto& f : faelle) {
        CTextLeser leser;
        ASSERT_TRUE(leser.Oeffne(m_dir / "k.txt", Codepage::Cp1252, f.schluss));
        EXPECT_EQ(leser.Zeilen(), f.zeilen) << f.schluss;
    }
}

TEST_F(TextDateiDatei, WriterEndsLinesWithCrLfInTheCodePage)
{
    CTextSchreiber s;
    s.Zeile("Softwareausführung");
    // Text adds no line ending of its own, so the file ends with "c". A bare LF becomes CR LF, and
    // an existing CR LF is not doubled.
    s.Text("a\nb\r\nc");
    ASSERT_TRUE(s.Speichere(m_dir / "out.txt"));
    EXPECT_EQ(*LeseDateiBytes(m_dir / "out.txt"), "Softwareausf\xFChrung\r\na\r\nb\r\nc");
}

TEST_F(TextDateiDatei, AppenderCreatesThenAppendsAndNeverTruncates)
{
    // Starts at -1 so that the 0 checked below must have been written by the successful call.
    int nFehler = -1;
    ASSERT_TRUE(HaengeZeileAn(m_dir / "log.prt", "=> betätigt", Codepage::Cp1252, &nFehler));
    EXPECT_EQ(nFehler, 0);
    // An empty line still writes its CR LF, hence the two in a row in the expected bytes.
    ASSERT_TRUE(HaengeZeileAn(m_dir / "log.prt", ""));
    ASSERT_TRUE(HaengeZeileAn(m_dir / "log.prt", "## x"));
    EXPECT_EQ(*LeseDateiBytes(m_dir / "log.prt"), "=> bet\xE4tigt\r\n\r\n## x\r\n");
    // The appender creates a missing file but not a missing directory.
    EXPECT_FALSE(HaengeZeileAn(m_dir / "fehlt" / "log.prt", "x", Codepage::Cp1252, &nFehler));
    EXPECT_EQ(nFehler, ENOENT);
}

// The streaming source splits and decodes as the whole-file reader does, wherever the block
// boundaries fall: inside a CR LF, inside a decoded character, before the last line, in a line
// longer than the block.
TEST_F(TextDateiDatei, SourceReadsLikeTheWholeFileAtEveryBlockSize)
{
    const std::string faelle[] = {
        "",
        "\r\n",
        "a\r\nb",
        "a\nb\n",
        "a\r\n\r\nb\r\n",
        "a\rb\r\n",
        "ende mit cr\r",
        "Stra\xDF" "e\r\nASCII\r\n\xE4\xF6\xFC\r\n",
        "eine Zeile, l\xE4nger als jeder Block hier\r\nkurz",
    };
    for (const std::string& text : faelle) {
        // The expected lines come from decoding the whole text first and splitting it afterwards.
        const auto erwartet = TeileZeilen(ZuUtf8(text));
        ASSERT_TRUE(SchreibeDateiAtomar(m_dir / "q.txt", text));
        // With block 2, "a\r\nb" arrives as "a\r" and "\nb", so the CR can be judged only once the
        // next block is there. Block 1 puts a boundary between every two bytes.
        for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                                  std::size_t{8}, CZeilenQuelle::kBlock}) {
            CZeilenQuelle quelle(block);
            ASSERT_TRUE(quelle.Oeffne(m_dir / "q.txt"));
            std::vector<std::string> zeilen;
            // The view owns no text, so the loop copies each line into a string before it reads
            // the next.
            std::string_view zeile;
            while (quelle.LeseZeile(zeile))
                zeilen.emplace_back(zeile);
            EXPECT_EQ(zeilen, erwartet) << "block " << block << ": " << text;
            // Reaching the end is no error, and a further read simply fails again.
            EXPECT_EQ(quelle.FehlerNummer(), 0);
            EXPECT_FALSE(quelle.LeseZeile(zeile));
        }
    }
}

TEST_F(TextDateiDatei, SourceThatCannotOpenReadsNothing)
{
    struct Fall { const char* name; fs::path pfad; int fehler; };
    // On Linux a read-only open of a directory succeeds and only reading it gives EISDIR, yet
    // Oeffne itself must already report it.
    const Fall faelle[] = {
        {"missing", m_dir / "nicht da", ENOENT},
        {"directory", m_dir, EISDIR},
    };
    for (const auto& f : faelle) {
        CZeilenQuelle quelle;
        EXPECT_FALSE(quelle.Oeffne(f.pfad)) << f.name;
        EXPECT_EQ(quelle.FehlerNummer(), f.fehler) << f.name;
        std::string_view zeile;
        EXPECT_FALSE(quelle.LeseZeile(zeile)) << f.name;
    }

    // Opened again after a failure, on another file, the source starts from that file's start.
    ASSERT_TRUE(SchreibeDateiAtomar(m_dir / "a.txt", "erste\r\nzweite\r\n"));
    // A block of 4 is shorter than "erste", so even the first line spans two blocks.
    CZeilenQuelle quelle(4);
    EXPECT_FALSE(quelle.Oeffne(m_dir / "nicht da"));
    ASSERT_TRUE(quelle.Oeffne(m_dir / "a.txt"));
    std::string_view zeile;
    ASSERT_TRUE(quelle.LeseZeile(zeile));
    EXPECT_EQ(zeile, "erste");
    // Opened again with "zweite" still unread: nothing left from the first pass may show up in the
    // next line.
    ASSERT_TRUE(quelle.Oeffne(m_dir / "a.txt"));
    ASSERT_TRUE(quelle.LeseZeile(zeile));
    EXPECT_EQ(zeile, "erste");
    EXPECT_EQ(quelle.FehlerNummer(), 0);
}
