/*
 * Pins down the input checks of the dialog fields: names, decimal numbers, thread parameters and
 * tool limits. The tests are tables of cases run through the check functions, whose result is
 * compared with an expected CPruefErgebnis, either acceptance or a message number with the texts
 * to be inserted. The message is part of the contract, so changing a limit or the order of two
 * rules shows up here even if the input is still refused. The loops use EXPECT, so a failing row
 * is reported with its name or input and the rows after it still run.
 */
#include "kern/eingaben/CustomDDX.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Pruefung = std::function<CPruefErgebnis(std::string_view)>;

// The check is stored as a std::function so that rows for different name checks fit in one table.
struct NamensFall {
    const char* name;
    Pruefung pruefe;
    std::string eingabe;
    CPruefErgebnis erwartet;
};

CPruefErgebnis Ok() { return CPruefErgebnis::Ok(); }
// The texts in a are the values the message names, written exactly as the check formats them; a
// message without such values leaves the list empty.
CPruefErgebnis Nr(int n, std::vector<std::string> a = {}) { return CPruefErgebnis::Fehler(n, a); }

} // namespace

// Name checks stop at the first rule broken; short and malformed input must give the message of
// the rule it breaks, never read beyond its end.
TEST(CustomDDX, NameChecksGiveTheMessageOfTheFirstBrokenRule)
{
    // A pass name is checked for length, prefix, number and extension, and rows that break several
    // rules show which comes first. "BGS12345.0" followed by an umlaut has 12 bytes but 11
    // characters, so it passes the length rule and fails on the extension with 32906, not 61716.
    // Only 32905 carries the input itself as its text.
    const Pruefung bg = PruefeBgKennung, tab = PruefeTabellenindex, prof = PruefeProfilnummer,
                   job = PruefeJobname, max40 = PruefeMaxZeichen40;
    // Lengths count characters, not bytes: the job name with three umlauts has 18 bytes but 15
    // characters and is accepted. Its literal is split after the last \x84 because a hex escape
    // would otherwise swallow the following D, E and F. The profile row ending in "/" uses the
    // character just before "0" in ASCII, which a digit test with a wrong lower bound would let
    // through. An empty table index is read as 0 and so fails the minimum of 50, not the digit
    // rule.
    const NamensFall faelle[] = {
        {"bg S form", bg, "BGS12345.01", Ok()},
        {"bg E form", bg, "BGE00001.99", Ok()},
        {"bg 12 characters", bg, "BGS12345.012", Nr(61716, {"11"})},
        {"bg wrong prefix", bg, "BGX12345.01", Nr(32904)},
        {"bg lower-case prefix", bg, "bgs12345.01", Nr(32904)},
        {"bg empty", bg, "", Nr(32904)},
        {"bg two letters", bg, "BG", Nr(32904)},
        {"bg letter in number names the text", bg, "BGS1234A.01", Nr(32905, {"BGS1234A.01"})},
        {"bg number cut short", bg, "BGS12", Nr(32905, {"BGS12"})},
        {"bg no point", bg, "BGS12345_01", Nr(32906)},
        {"bg one-digit extension", bg, "BGS12345.1", Nr(32906)},
        {"bg number only", bg, "BGS12345", Nr(32906)},
        {"bg point only", bg, "BGS12345.", Nr(32906)},
        {"bg letter in extension", bg, "BGS12345.0A", Nr(32906)},
        {"bg letter before last digit", bg, "BGS12345.A1", Nr(32906)},
        {"bg umlaut counts as one character", bg, "BGS12345.0\xC3\xA4", Nr(32906)},
        {"index 50", tab, "50", Ok()},
        {"index 99", tab, "99", Ok()},
        {"index 49", tab, "49", Nr(32920, {"50"})},
        {"index empty counts as 0", tab, "", Nr(32920, {"50"})},
        {"index with letter", tab, "5A", Nr(32919)},
        {"index with blank", tab, " 5", Nr(32919)},
        {"index three digits", tab, "100", Nr(61716, {"2"})},
        {"profile", prof, "123456.03", Ok()},
        {"profile letter in number", prof, "12345A.03", Nr(32928)},
        {"profile number cut short", prof, "1234", Nr(32928)},
        {"profile 8 characters", prof, "123456.3", Nr(32929)},
        {"profile without extension", prof, "123456", Nr(32929)},
        {"profile no point", prof, "123456_03", Nr(32929)},
        {"profile letter in eighth", prof, "123456.A3", Nr(32929)},
        {"profile separator in ninth", prof, "123456.0/", Nr(32929)},
        {"profile 10 characters", prof, "123456.031", Nr(61716, {"9"})},
        {"job 15 characters", job, "ABCDEFGHIJKLMNO", Ok()},
        {"job 15 with umlauts", job, "\xC3\x84\xC3\x84\xC3\x84" "DEFGHIJKLMNO", Ok()},
        {"job 16 characters", job, "ABCDEFGHIJKLMNOP", Nr(33038, {"15"})},
        {"job slash", job, "A/B", Nr(33039)},
        {"job backslash", job, "A\\B", Nr(33039)},
        {"job colon", job, "C:", Nr(33039)},
        {"job quote", job, "A\"B", Nr(33039)},
        {"job pipe", job, "A|B", Nr(33039)},
        {"job control character", job, "A\tB", Nr(33039)},
        {"job blank and point allowed", job, "Auftrag 1.2", Ok()},
        {"40 characters", max40, std::string(40, 'x'), Ok()},
        {"41 characters", max40, std::string(41, 'x'), Nr(33841, {"40"})},
        {"40 umlauts", max40, [] { std::string s; for (int i = 0; i < 40; ++i) s += "\xC3\xB6"; return s; }(), Ok()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.pruefe(f.eingabe), f.erwartet) << f.name;
}

TEST(CustomDDX, DecimalFieldsShowTrimmedZerosAndRefuseNonNumbers)
{
    struct Anzeige { double wert; int stellen; const char* text; };
    // Trailing zeros go, but one digit stays after the point: 12.0 with three places gives "12.0",
    // while zero places give no point at all. A negative value that rounds to zero loses its sign,
    // so -0.04 with one place shows "0.0", whereas -0.05 with three places keeps it.
    const Anzeige anzeigen[] = {
        {12.0, 1, "12.0"}, {7.5, 1, "7.5"}, {12.0, 3, "12.0"}, {12.5, 3, "12.5"},
        {0.125, 3, "0.125"}, {-3.25, 3, "-3.25"}, {1234.0, 0, "1234"},
        {-0.0001, 3, "0.0"}, {-0.04, 1, "0.0"}, {-0.05, 3, "-0.05"},
    };
    for (const auto& a : anzeigen)
        EXPECT_EQ(FormatiereGenau(a.wert, a.stellen), a.text) << a.wert << " / " << a.stellen;

    struct Eingabe { std::string text; bool gueltig; double wert; };
    // Zero is held to stricter spelling than other numbers: "0" and "0.0" pass, while ".0" and
    // "-0" are refused although ".5" and "-3.25" are accepted. Blanks and tabs around the number
    // are ignored, a line break is not. "inf", "nan" and "0x10" are refused even though the C
    // library function strtod would convert them, and the whole text has to be used up, so "1e"
    // and "1 2" fail.
    const Eingabe eingaben[] = {
        {" 0 ", true, 0}, {"0", true, 0}, {"\t0.0\t", true, 0}, {"0abc", false, 0},
        {"abc", false, 0}, {".0", false, 0}, {"-0", false, 0}, {"", false, 0}, {"   ", false, 0},
        {"12.5", true, 12.5}, {" -3.25 ", true, -3.25}, {".5", true, 0.5}, {"1e3", true, 1000},
        {"12,5", false, 0}, {"1 2", false, 0}, {"inf", false, 0}, {"nan", false, 0},
        {"\n5", false, 0}, {"0x10", false, 0}, {"+5", true, 5}, {"1e", false, 0},
        // Longer than the 63 characters an old field buffer held: the whole text counts.
        {std::string(70, ' ') + "5", true, 5},
    };
    for (const auto& e : eingaben) {
        // A marker that is not the value of any row, so a check that writes to the output before
        // refusing the text is caught.
        double wert = -99;
        const CPruefErgebnis r = PruefeTextGenau(e.text, wert);
        EXPECT_EQ(r.m_bAkzeptiert, e.gueltig) << "'" << e.text << "'";
        if (e.gueltig) {
            EXPECT_DOUBLE_EQ(wert, e.wert) << "'" << e.text << "'";
        } else {
            EXPECT_EQ(r, CPruefErgebnis::Fehler(61713)) << "'" << e.text << "'";
            EXPECT_EQ(wert, -99) << "a refused text leaves the member alone";
        }
    }
}

TEST(CustomDDX, ThreadParametersFollowMaterialAndSize)
{
    struct Fall { const char* name; int id; double wert; short material; const char* gewinde;
                  CPruefErgebnis erwartet; };
    // For control 1237 the material decides the smallest size: M3 passes with material 1 but not
    // with 2, and the spelling must match, so "m6" is refused. For speed (1034) the lower limit is
    // 300 with material 1 and 600 with 2, both inclusive, and material 3 has none. With material
    // 2, M3 is refused at any speed and in either case of the letter. The controls 1051 and 1052
    // need a value above zero.
    const Fall faelle[] = {
        {"M10 on aluminium", 1237, 0, 1, "M10", Ok()},
        {"M3 on aluminium", 1237, 0, 1, "M3", Ok()},
        {"M7 is no allowed size", 1237, 0, 1, "M7", Nr(33854)},
        {"lower case m6", 1237, 0, 1, "m6", Nr(33854)},
        {"empty size", 1237, 0, 1, "", Nr(33854)},
        {"M3 on steel", 1237, 0, 2, "M3", Nr(33854)},
        {"M4 on steel", 1237, 0, 2, "M4", Ok()},
        {"speed 300 aluminium", 1034, 300, 1, "M6", Ok()},
        {"speed 299 aluminium", 1034, 299, 1, "M6", Nr(61715, {"300.00", "18000.00"})},
        {"speed above 18000 not checked", 1034, 25000, 1, "M6", Ok()},
        {"speed 599 steel", 1034, 599, 2, "M6", Nr(61715, {"600.00", "18000.00"})},
        {"speed 600 steel", 1034, 600, 2, "M6", Ok()},
        {"speed steel m3 any case", 1034, 1000, 2, "m3", Nr(33854)},
        {"speed other material", 1034, 1, 3, "M6", Ok()},
        {"core hole 0", 1051, 0, 1, "M6", Nr(61713)},
        {"pitch negative", 1052, -1, 1, "M6", Nr(61713)},
        {"correction factor positive", 1710, 0.01, 1, "M6", Ok()},
        {"control without rule", 1084, -5, 1, "", Ok()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(PruefeGewindeparameter(f.id, f.wert, f.material, f.gewinde), f.erwartet)
            << f.name;
}

TEST(CustomDDX, ToolLimitsDependOnPlaceAndToolType)
{
    // 12 magazine places; place 11 is the special place; 13 and up are manual places.
    auto grenzen = [](int platz, int typ) { return CWzDatenGrenzen{platz, typ, 12, 12000}; };
    // The expected result depends on the control id, the place and the tool type together, so a
    // row carries its limits as a CWzDatenGrenzen built by grenzen.
    struct Fall { const char* name; int id; double wert; CWzDatenGrenzen g;
                  CPruefErgebnis erwartet; };
    // The diameter limit is chosen by place first: 370.9 from place 13 up, 250.9 on place 11. On
    // the other magazine places the tool type decides: type 5 passes with 80, where type 2 is
    // refused and the message names 60. The named figure is itself accepted for type 2 but refused
    // for type 5, where 105 fails. Place 12 still counts as a magazine place. Speed there may
    // reach the machine maximum inclusive, against 6000 on a manual place; that maximum appears in
    // the message without decimals.
    const Fall faelle[] = {
        {"length 170.9", 1010, 170.9, grenzen(1, 1), Ok()},
        {"length 171", 1036, 171, grenzen(1, 1), Nr(61715, {"0.00", "170.90"})},
        {"cutting length 101", 1035, 101, grenzen(1, 1), Nr(61715, {"0.00", "100.90"})},
        {"tap 80 on magazine place", 1025, 80, grenzen(3, 5), Ok()},
        {"tap 105 on magazine place", 1025, 105, grenzen(3, 5), Nr(61715, {"0.00", "105.00"})},
        {"drill 80 on magazine place names 60", 1025, 80, grenzen(3, 2), Nr(61715, {"0.00", "60.00"})},
        {"drill 60 on magazine place", 1037, 60, grenzen(12, 2), Ok()},
        {"place 11 diameter 250.9", 1026, 250.9, grenzen(11, 2), Ok()},
        {"place 11 diameter 251", 1026, 251, grenzen(11, 2), Nr(61715, {"0.00", "250.90"})},
        {"manual place diameter 370.9", 1025, 370.9, grenzen(13, 2), Ok()},
        {"manual place diameter 371", 1025, 371, grenzen(13, 2), Nr(61715, {"0.00", "370.90"})},
        {"speed magazine place at machine maximum", 1034, 12000, grenzen(1, 1), Ok()},
        {"speed magazine place above maximum", 1034, 12001, grenzen(1, 1), Nr(61715, {"0.00", "12000"})},
        {"speed manual place", 1034, 6001, grenzen(20, 1), Nr(61715, {"0.00", "6000.00"})},
        {"speed place 11", 1034, 6000, grenzen(11, 1), Ok()},
        {"control without rule", 1099, 1e9, grenzen(1, 1), Ok()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(PruefeWzDaten(f.id, f.wert, f.g), f.erwartet) << f.name;
}
