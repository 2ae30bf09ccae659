/*
 * Checks the parser and the merging of a text table whose lines hold a number, a tab and a text.
 * Most tests hand literals to AusText, whose result converts to false when the text is refused,
 * and compare what the table then answers. Only the last test goes through LadeDatei, with a path
 * that does not exist.
 */
#include "plattform/Stringtabelle.h"

#include <gtest/gtest.h>

#include <map>

using namespace plattform;

TEST(Stringtabelle, ReadsEntriesWithEscapesAndSkipsComments)
{
    // The literal opens with a UTF-8 byte order mark, so its first line passes as a comment only
    // if the mark is dropped before the ';' is looked for. In entry 32832 the text holds two
    // backslashes before the LF, which must come out as one.
    const std::string text = "\xEF\xBB\xBF; heading\r\n"
                             "\r\n"
                             "33044\tBELVAR-VAMO ist bereits gestartet !\r\n"
                             "33112\tHaupt -\\n Menü\r\n"
                             "32832\t Laden\\n von ...\\\\\n"
                             "33259\tBitte \\r\\n manuell\n"
                             "33013\tAuf: \n";
    const auto tabelle = CStringtabelle::AusText(text);
    ASSERT_TRUE(tabelle);
    const std::map<int, std::string> erwartet = {
        {33044, "BELVAR-VAMO ist bereits gestartet !"},
        {33112, "Haupt -\n Menü"},
        {32832, " Laden\n von ...\\"},
        {33259, "Bitte \r\n manuell"},
        {33013, "Auf: "}, // trailing blanks belong to the text
    };
    EXPECT_EQ(tabelle->Eintraege(), erwartet);
    EXPECT_EQ(tabelle->Text(1), "");
    EXPECT_FALSE(tabelle->Enthaelt(1));
}

TEST(Stringtabelle, MalformedTablesAreRefusedWholly)
{
    struct Fall { const char* name; std::string text; };
    // One bad line costs the whole table: in the repeated-number case the first line alone would
    // be valid, yet no table results.
    const Fall faelle[] = {
        {"no tab", "33044 text\n"},
        {"letters in the number", "33O44\ttext\n"},
        {"blank before the number", " 33044\ttext\n"},
        {"number repeated", "1\ta\n1\tb\n"},
        {"code page 1252 instead of UTF-8", "1\tL\xF6schen\n"},
        {"truncated UTF-8 sequence", "1\tL\xC3"},
    };
    for (const auto& f : faelle) {
        std::string fehler;
        EXPECT_FALSE(CStringtabelle::AusText(f.text, &fehler)) << f.name;
        EXPECT_FALSE(fehler.empty()) << f.name;
    }
}

TEST(Stringtabelle, ALanguageReplacesOnlyTheTextsItHas)
{
    auto deutsch = *CStringtabelle::AusText("1\tBohrer\n2\tFräser\n");
    // Number 1 is in both tables and takes the new text, number 2 only in the first and keeps its
    // own.
    deutsch.Uebernimm(*CStringtabelle::AusText("1\tDrill\n"));
    EXPECT_EQ(deutsch.Text(1), "Drill");
    EXPECT_EQ(deutsch.Text(2), "Fräser");
}

TEST(Stringtabelle, AMissingFileIsNoTable)
{
    std::string fehler;
    EXPECT_FALSE(CStringtabelle::LadeDatei("/nicht/da/VAMOEnglisch.txt", &fehler));
    EXPECT_NE(fehler.find("VAMOEnglisch.txt"), std::string::npos);
}
