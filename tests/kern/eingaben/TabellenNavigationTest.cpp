/*
 * Pins how the cursor moves through an input table and which column an x position hits. Moves run
 * along rows first and change column only at the top or bottom edge. Column 0 holds labels and is
 * never a target, so wrapping stays within columns 1 to spalten - 1.
 */
#include "kern/eingaben/TabellenNavigation.h"

#include <gtest/gtest.h>

// GoogleTest finds this through argument-dependent lookup, so it must stay outside the unnamed
// namespace; failures then show the cell as (row,column).
void PrintTo(const CZelle& z, std::ostream* os) { *os << "(" << z.m_nZeile << "," << z.m_nSpalte << ")"; }

TEST(TabellenNavigation, EnterAndUpWrapThroughTheValueColumns)
{
    struct Fall { const char* name; bool vor; CZelle von; int zeilen; int spalten; CZelle nach; };
    const Fall faelle[] = {
        {"next row", true, {2, 1}, 5, 3, {3, 1}},
        {"last row of column 1 goes to column 2", true, {4, 1}, 5, 3, {0, 2}},
        {"last row of last column goes to column 1", true, {4, 2}, 5, 3, {0, 1}},
        {"one value column stays in column 1", true, {4, 1}, 5, 2, {0, 1}},
        {"single row moves column", true, {0, 1}, 1, 3, {0, 2}},
        {"previous row", false, {3, 2}, 5, 3, {2, 2}},
        {"row 0 of column 2 goes to last row of column 1", false, {0, 2}, 5, 3, {4, 1}},
        {"row 0 of column 1 goes to last row of last column", false, {0, 1}, 5, 3, {4, 2}},
        {"up with one value column", false, {0, 1}, 5, 2, {4, 1}},
        {"from the label column down", true, {4, 0}, 5, 3, {0, 1}},
    };
    for (const auto& f : faelle) {
        const CZelle z = f.vor ? NaechsteZelle(f.von, f.zeilen, f.spalten)
                               : VorherigeZelle(f.von, f.zeilen, f.spalten);
        EXPECT_EQ(z, f.nach) << f.name;
    }
}

TEST(TabellenNavigation, ColumnUnderTheMouse)
{
    // The widths add up to right edges at 40, 120 and 220, so 41 is the first x of column 1 and
    // 221 lies past the table.
    const std::vector<int> breiten{40, 80, 100};
    EXPECT_EQ(SpalteBeiX(breiten, 0), 0);
    EXPECT_EQ(SpalteBeiX(breiten, 40), 0);   // a right edge belongs to its column
    EXPECT_EQ(SpalteBeiX(breiten, 41), 1);
    EXPECT_EQ(SpalteBeiX(breiten, 220), 2);
    EXPECT_EQ(SpalteBeiX(breiten, 221), -1);
}
