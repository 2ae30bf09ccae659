/*
 * Covers two independent helpers: TeileText, which splits a text into parts, and Runden, which
 * rounds to a number of decimals with a selectable threshold digit. Each test walks a table of
 * inputs and expected results. The rounding test adds a separate check for the sign of zero, which
 * the table's comparison cannot see.
 */
#include "kern/eingaben/TextFunktionen.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(TextFunktionen, TeileTextSplitsAtSeparatorsAndKeepsQuotedParts)
{
    using V = std::vector<std::string>;
    struct Fall { const char* name; const char* text; std::size_t max; char trenner; V teile; };
    // Runs of separators yield no empty parts, but a quoted empty text does. A closing quote ends
    // its part even without a separator after it, and splitting stops once max parts are found.
    const Fall faelle[] = {
        {"plain", "a b c", 10, ' ', V{"a", "b", "c"}},
        {"runs and edges", "  a   b  ", 10, ' ', V{"a", "b"}},
        {"empty", "", 10, ' ', V{}},
        {"only separators", "|||", 10, '|', V{}},
        {"double quotes keep separators", "a \"b c\" d", 10, ' ', V{"a", "b c", "d"}},
        {"single quotes", "'x|y'|z", 10, '|', V{"x|y", "z"}},
        {"empty quoted part", "\"\" x", 10, ' ', V{"", "x"}},
        {"unclosed quote runs to the end", "a 'b c", 10, ' ', V{"a", "b c"}},
        {"text right after a quote is a part", "\"ab\"cd e", 10, ' ', V{"ab", "cd", "e"}},
        {"max stops", "a b c d", 2, ' ', V{"a", "b"}},
        {"max 0", "a", 0, ' ', V{}},
        {"file type entry", ".00 (*.00)", 2, '(', V{".00 ", "*.00)"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TeileText(f.text, f.max, f.trenner), f.teile) << f.name;
}

TEST(TextFunktionen, RundenMovesAwayFromZeroFromTheThreshold)
{
    struct Fall { double x; int stellen; int schwelle; double erwartet; };
    // The threshold is the smallest first dropped digit that rounds away from zero: with 3, 1.23
    // becomes 1.3 while 1.22 becomes 1.2.
    const Fall faelle[] = {
        {1.25, 1, 5, 1.3}, {-1.25, 1, 5, -1.3}, {1.24, 1, 5, 1.2}, {0.05, 1, 5, 0.1},
        {-0.05, 1, 5, -0.1}, {-1.24, 1, 5, -1.2},
        // Decimal ties that binary stores a hair low still round up.
        {1.15, 1, 5, 1.2}, {2.675, 2, 5, 2.68}, {-2.675, 2, 5, -2.68}, {1.005, 2, 5, 1.01},
        // Just below a tie stays.
        {1.1499, 1, 5, 1.1},
        // Other thresholds and decimals.
        {1.23, 1, 3, 1.3}, {1.22, 1, 3, 1.2}, {7.0, 0, 5, 7.0}, {7.5, 0, 5, 8.0},
        {12.3456, 3, 5, 12.346}, {3.0 / 2, 2, 5, 1.5}, {1e6 + 0.5, 0, 5, 1e6 + 1},
    };
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(Runden(f.x, f.stellen, f.schwelle), f.erwartet)
            << f.x << " / " << f.stellen << " / " << f.schwelle;
    // EXPECT_DOUBLE_EQ treats 0 and -0 as equal, so the sign bit has to be tested directly.
    EXPECT_FALSE(std::signbit(Runden(-0.04, 1, 5))) << "zero never comes back as -0";
}
