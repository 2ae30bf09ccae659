/*
 * Checks the conversion between single-byte code pages and UTF-8 in both directions, and the
 * helpers that count and cut UTF-8 by characters. Without a code page argument the conversions use
 * Cp1252. Decoding followed by encoding must give back each byte.
 */
#include "plattform/Codepage.h"

#include <gtest/gtest.h>

using namespace plattform;

TEST(Codepage, Cp1252BytesDecodeToTheirCharacters)
{
    struct Fall { const char* name; std::string byte; const char* utf8; };
    const Fall faelle[] = {
        {"a umlaut", "\xE4", "ä"},
        {"sharp s", "\xDF", "ß"},
        {"euro sign", "\x80", "€"},
        {"undefined 0x81 keeps its value", "\x81", "\xC2\x81"},
        {"ascii passes", "TYPE:buero", "TYPE:buero"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ZuUtf8(f.byte), f.utf8) << f.name;
}

TEST(Codepage, WritingUtf8GivesTheCodePageBytes)
{
    EXPECT_EQ(AusUtf8("Softwareausführung"), "Softwareausf\xFChrung");
    EXPECT_EQ(AusUtf8("Softwareausführung", Codepage::Cp850), "Softwareausf\x81hrung");
    // The literal is split because the hex escape would otherwise take the 'a' as a further digit.
    EXPECT_EQ(AusUtf8("Čas", Codepage::Cp1250), "\xC8" "as");
    // A character the code page cannot hold, and a broken UTF-8 sequence, become '?'.
    EXPECT_EQ(AusUtf8("Č"), "?");
    EXPECT_EQ(AusUtf8("a\xC3"), "a?");
    // Each byte of a broken sequence gives its own '?', so two bytes give two.
    EXPECT_EQ(AusUtf8("\xE2\x82"), "??");
}

TEST(Codepage, EveryByteSurvivesTheRoundTripInEachCodePage)
{
    std::string alle;
    for (int b = 0; b < 256; ++b)
        alle.push_back(static_cast<char>(b));
    // Includes bytes without an assigned character, such as 0x81 in Cp1252, which passes through
    // U+0081.
    for (Codepage cp : {Codepage::Cp1252, Codepage::Cp1250, Codepage::Cp850})
        EXPECT_EQ(AusUtf8(ZuUtf8(alle, cp), cp), alle) << static_cast<int>(cp);
}

TEST(Codepage, LengthsCountCharacters)
{
    EXPECT_EQ(Utf8Laenge("Grüße"), 5u);
    // ASCII is counted eight bytes at a time: characters before, across and after such a run.
    EXPECT_EQ(Utf8Laenge(""), 0u);
    EXPECT_EQ(Utf8Laenge("Parameter"), 9u);
    EXPECT_EQ(Utf8Laenge("Länge 1 Max:keine Achszuordnung"), 31u);
    EXPECT_EQ(Utf8Laenge("Basiselementaufruf:Nut:B000020 ü"), 32u);
    // 7 + 1 + 8 = 16 characters; the euro sign starts at byte 7 and so crosses the first
    // eight-byte step.
    EXPECT_EQ(Utf8Laenge("abcdefg\xe2\x82\xac" "12345678"), 16u);
    EXPECT_EQ(Utf8Links("Grüße", 3), "Grü");
    EXPECT_EQ(Utf8Links("ab", 5), "ab");
}
