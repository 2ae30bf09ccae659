/*
 * Checks MakeShortString against a fake font in which each character is 10 wide, so the expected
 * cuts can be worked out by hand. One test runs a table of widths and offsets. The other reads the
 * fake's counter to pin how often the text is measured.
 */
#include "kern/eingaben/KurzText.h"

#include "plattform/Codepage.h"

#include <gtest/gtest.h>

namespace {

// Every character is 10 pixels wide; counts how often a text was measured.
class CFesteMetrik : public IZeichenMetrik {
public:
    int Breite(const std::string& text) const override
    {
        ++m_nMessungen;
        return 10 * int(plattform::Utf8Laenge(text));
    }
    mutable int m_nMessungen = 0;
};

} // namespace

TEST(KurzText, ShortensWithDotsAndKeepsAtLeastOneCharacter)
{
    CFesteMetrik m; // "..." is 30 wide
    struct Fall { const char* name; const char* text; int breite; int offset; const char* kurz; };
    // A width of 72 less the offset 12 leaves 60, which three characters and the 30 for the dots
    // fill exactly.
    const Fall faelle[] = {
        {"empty", "", 0, 12, ""},
        {"fits exactly with offset", "abcd", 52, 12, "abcd"},
        {"one pixel short", "abcd", 51, 12, "a..."},
        {"cut to what fits with dots", "abcdefgh", 72, 12, "abc..."},
        {"one character that does not fit", "W", 5, 4, "W..."},
        {"nothing fits keeps the first", "abcdef", 10, 4, "a..."},
        {"umlauts are whole characters", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F" "xyz", 73, 4,
         "\xC3\xA4\xC3\xB6\xC3\xBC..."},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MakeShortString(m, f.text, f.breite, f.offset), f.kurz) << f.name;
}

TEST(KurzText, MeasuresOncePerRemovedCharacter)
{
    CFesteMetrik m;
    // Here 40 is left and "ab..." needs 50, so cutting goes on down to one character, which is
    // kept without being measured.
    EXPECT_EQ(MakeShortString(m, "abcdefghij", 44, 4), "a...");
    // whole text, "...", then the cuts of 9 down to 2 characters
    EXPECT_EQ(m.m_nMessungen, 2 + 8);
}
