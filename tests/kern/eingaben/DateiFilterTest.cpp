/*
 * Checks how a file dialog's filter text is split into entries, and how those entries set the
 * initial filter, the name field and the extension after a change of type. Filter numbers count
 * from 1 while the entries are indexed from 0, so entry e[3] is filter 4.
 */
#include "kern/eingaben/DateiFilter.h"

#include <gtest/gtest.h>

namespace {
// There is no .04 in the list, so from .05 on the filter number equals the extension.
const char* const kProfilListe =
    ".00 (*.00)|.01 (*.01)|.02 (*.02)|.03 (*.03)|.05 (*.05)|.06 (*.06)|.07 (*.07)|.08 (*.08)";
}

TEST(DateiFilter, EntriesGiveDescriptionPatternAndExtension)
{
    const auto e = LeseFilterEintraege(kProfilListe);
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[3].m_strBeschreibung, ".03 (*.03)");
    EXPECT_EQ(e[3].m_strMuster, "*.03");
    EXPECT_EQ(e[3].m_strErweiterung, ".03");
    EXPECT_EQ(e[7].m_strErweiterung, ".08");

    std::string lang;
    for (int i = 0; i < 25; ++i)
        lang += "T" + std::to_string(i) + " (*.t" + std::to_string(i) + ")|";
    EXPECT_EQ(LeseFilterEintraege(lang).size(), 20u) << "at most 20 entries";

    // A malformed entry keeps its place, so later entries keep their filter numbers.
    const auto kaputt = LeseFilterEintraege("ohne Muster|Text (txt)|.01 (*.01)");
    // ASSERT stops the test here, since the lines below index the entries.
    ASSERT_EQ(kaputt.size(), 3u);
    EXPECT_EQ(kaputt[0].m_strErweiterung, "");
    EXPECT_EQ(kaputt[1].m_strErweiterung, "");
    EXPECT_EQ(FilterIndexFuerName(kaputt, "123456.01"), 3);
}

TEST(DateiFilter, InitialNameSelectsFilterAndFillsNameField)
{
    const auto e = LeseFilterEintraege(kProfilListe);
    struct Fall { const char* name; int index; const char* feld; };
    // A name without a matching extension falls back to filter 1 but keeps its text; only an empty
    // name is replaced by the pattern.
    const Fall faelle[] = {
        {"123456.03", 4, "123456.03"},
        {"", 1, "*.00"},
        {"123456", 1, "123456"},
        {"123456.04", 1, "123456.04"},
        {"a.b.03", 1, "a.b.03"},   // compared from the first "."
        {"123456.08", 8, "123456.08"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(FilterIndexFuerName(e, f.name), f.index) << f.name;
        EXPECT_EQ(AnfangsName(e, f.name), f.feld) << f.name;
    }
    // With no entries there is no pattern to offer, so the field gets a plain "*".
    EXPECT_EQ(AnfangsName({}, ""), "*");
}

TEST(DateiFilter, TypeChangeReplacesTheExtension)
{
    struct Fall { const char* name; const char* typ; const char* neu; };
    // The name is cut at its first point, so "a.b.c" becomes "a.01", not "a.b.01".
    const Fall faelle[] = {
        {"123456.03", ".05 (*.05)", "123456.05"},
        {"123456", ".05 (*.05)", "123456.05"},
        {"", ".05 (*.05)", "*.05"},
        {"a.b.c", ".01 (*.01)", "a.01"},
        {"*.00", ".07 (*.07)", "*.07"},
        {"123456.03", "kein Muster", "123456.03"},  // broken type text changes nothing
    };
    for (const auto& f : faelle)
        EXPECT_EQ(NameNachTypwechsel(f.name, f.typ), f.neu) << f.name << " / " << f.typ;
}
