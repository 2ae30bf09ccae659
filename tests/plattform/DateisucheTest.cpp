#include "plattform/Dateisuche.h"

#include "plattform/AtomareDatei.h"

#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace plattform;
namespace fs = std::filesystem;

TEST(Dateisuche, PatternsMatchWithExactLengthsAndWithoutCase)
{
    struct Fall { const char* name; const char* muster; bool passt; };
    const Fall faelle[] = {
        {"G000123", "G000???", true},
        {"G00012", "G000???", false},
        {"G0001234", "G000???", false},
        {"g000123", "G000???", true},
        {"123456.03", "??????.??", true},
        {"123456.3", "??????.??", false},
        {"bgs00001.01", "BGS?????.??", true},
        {"BGS00001.012", "BGS?????.??", false},
        {"M123456", "M??????", true},
        {"job.qex", "*.qex", true},
        {"job.QEX", "*.qex", true},
        {"job.qex.bak", "*.qex", false},
        {"a", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"Größe.txt", "GRÖ?E.*", true},  // one character, not one byte
        {"abcabd", "*ab?", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(PasstMuster(f.name, f.muster), f.passt) << f.name << " ~ " << f.muster;
}

// A trailing ".*" of a listing's filter takes names without a '.' too, and only those.
TEST(Dateisuche, FilterWithTrailingDotStarTakesNamesWithoutDot)
{
    struct Fall { const char* name; const char* filter; bool passt; };
    const Fall faelle[] = {
        {"Tabelle", "*.*", true},
        {"T123.50", "T*.*", true},
        {"Tabelle", "T*.*", true},
        {"M123456", "M*.*", true},
        {"X123456", "M*.*", false},
        {"x.", "*.*", true},
        {"bg.dxf", "*.dxf", true},
        {"bgdxf", "*.dxf", false},   // only the trailing ".*" is optional
        {"job", "*.qex", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(PasstDateifilter(f.name, f.filter), f.passt) << f.name << " ~ " << f.filter;
}

// Characters compare without case (ASCII and Latin-1), a name before its longer ones; names
// equal but for case go by their bytes, so that the order is total.
TEST(Dateisuche, NamesCompareByLowerCaseCharactersThenByBytes)
{
    struct Fall { const char* a; const char* b; int erwartet; };
    const Fall faelle[] = {
        {"BG000001.01", "BG000002.01", -1},
        {"bg000002.01", "BG000001.01", 1},
        {"BG000001", "BG000001.01", -1},
        {"", "A", -1},
        {"", "", 0},
        {"abc", "abc", 0},
        {"ABC", "abc", -1},           // equal without case: 'A' < 'a' as bytes
        {"Ärger", "ärger", -1},
        {"ärger", "Zange", 1},        // 'ä' (U+00E4) after every ASCII letter
        {"Öl", "ÖL", 1},
        {"a\xff", "a\xfe", 1},        // invalid UTF-8 compares as U+FFFD, then by bytes
        {"a\xff", "a\xc3\xa4", 1},   // U+FFFD after U+00E4
        {"_x", "ax", -1},             // '_' (0x5F) before 'a', though after 'A'
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(VergleicheNamen(f.a, f.b), f.erwartet) << f.a << " ? " << f.b;
        EXPECT_EQ(VergleicheNamen(f.b, f.a), -f.erwartet) << f.b << " ? " << f.a;
    }
}

TEST(Dateisuche, ListingIsSortedByNameAndSkipsDirectories)
{
    const kervtest::CTempVerzeichnis tmp("kerv_suche");
    const fs::path& dir = tmp.Pfad();
    fs::create_directories(dir / "G000999");
    for (const char* n : {"G000200", "g000100", "G000300", "G00030", "B000001"})
        ASSERT_TRUE(SchreibeDateiAtomar(dir / n, ""));
    EXPECT_EQ(SucheDateien(dir, "G000???"),
              (std::vector<std::string>{"g000100", "G000200", "G000300"}));
    EXPECT_EQ(SucheDateien(dir, "G000???", Eintragsart::NurVerzeichnisse),
              std::vector<std::string>{"G000999"});
    EXPECT_TRUE(SucheDateien(dir / "fehlt", "*").empty());
}
