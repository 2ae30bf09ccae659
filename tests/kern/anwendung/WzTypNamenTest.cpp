/*
 * Checks the eight-entry table of tool type names: built from a text table, the names are padded
 * with blanks on both sides to the width of the longest, while the built-in table is checked for
 * its lengths alone.
 */
#include "kern/anwendung/WzTypNamen.h"

#include "kern/anwendung/DeutscheTexte.h"
#include "plattform/Codepage.h"

#include <gtest/gtest.h>

TEST(WzTypNamen, GermanNamesAreCentredToTheLongest)
{
    const auto namen = BaueWzTypNamen(DeutscheTexte());
    const CWzTypNamen erwartet = {"              ", "    Bohrer    ", "    Fräser    ",
                                  " Stufenbohrer ", "Scheibenfräser", "Gewindebohrer",
                                  "Formfräser AK", "  Formfräser  "};
    EXPECT_EQ(namen, erwartet);
    // An odd difference leaves the name one character short of the longest.
    for (std::size_t j = 0; j < namen.size(); ++j)
        EXPECT_EQ(plattform::Utf8Laenge(namen[j]), j == 5 || j == 6 ? 13u : 14u) << j;
}

TEST(WzTypNamen, ALongerNameWidensEveryEntry)
{
    const auto texte = *plattform::CStringtabelle::AusText(
        "32962\tDrill\n32963\tMilling cutter\n32964\tStep drill\n32965\tSide milling cutter\n"
        "32966\tTap\n33867\tForm cutter AH\n33559\tForm cutter\n");
    const auto namen = BaueWzTypNamen(texte);
    // Entry 0 has no text of its own and is blank at full width, here the 19 characters of "Side
    // milling cutter". "Tap" has 3, so (19 - 3) / 2 = 8 blanks go on each side.
    EXPECT_EQ(namen[0], std::string(19, ' '));
    EXPECT_EQ(namen[1], "       Drill       ");
    EXPECT_EQ(namen[4], "Side milling cutter");
    EXPECT_EQ(namen[5], "        Tap        ");
}

TEST(WzTypNamen, BuiltInNamesBeforeTheStartUp)
{
    const auto namen = WzTypNamenVorgabe();
    for (int j = 0; j <= 6; ++j)
        EXPECT_EQ(plattform::Utf8Laenge(namen[j]), 14u) << j;
    EXPECT_EQ(namen[7], "");
}
