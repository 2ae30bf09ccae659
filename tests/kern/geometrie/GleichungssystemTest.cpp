#include "kern/geometrie/Gleichungssystem.h"

#include <gtest/gtest.h>

TEST(Gleichungssystem, ZeroPivotExchangesRowsInTheCallersMatrix)
{
    // 2*y = 4, 3*x + y = 5
    CZeilenMatrix m{{0, 2, 4}, {3, 1, 5}};
    std::vector<double> x(2);
    ASSERT_EQ(LoeseGleichungssystem(2, m, x), 1);
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(x[1], 2.0);
    EXPECT_EQ(m[0], (std::vector<double>{3, 1, 5}));
    EXPECT_EQ(m[1], (std::vector<double>{0, 2, 4}));
}

TEST(Gleichungssystem, SolvesThreeVariablesWithExchangesAtTwoLevels)
{
    // Solution (1, -2, 3); row 0 has no x, and after eliminating x the reduced system's first
    // row has no y either.
    CZeilenMatrix m{{0, 0, 2, 6}, {2, 1, 1, 3}, {0, 4, 1, -5}};
    std::vector<double> x(3);
    ASSERT_EQ(LoeseGleichungssystem(3, m, x), 1);
    EXPECT_NEAR(x[0], 1.0, 1e-12);
    EXPECT_NEAR(x[1], -2.0, 1e-12);
    EXPECT_NEAR(x[2], 3.0, 1e-12);
}

TEST(Gleichungssystem, UnsolvableSystemsGiveZero)
{
    struct Fall { const char* name; int n; CZeilenMatrix m; };
    const Fall faelle[] = {
        {"first column zero throughout", 2, {{0, 1, 2}, {0, 3, 4}}},
        {"dependent rows", 2, {{1, 2, 3}, {2, 4, 6}}},
        {"contradicting rows", 2, {{1, 2, 3}, {2, 4, 7}}},
        // Pivots pass, but rounding in x ~ -1.3e12 leaves row 0 off by 4e-5 relative.
        {"ill-conditioned, check fails", 2, {{1, 1, 1.3}, {1, 1.00003, 40000000.3}}},
        {"one variable, zero coefficient", 1, {{0.000001, 5}}},
        {"too few rows", 2, {{1, 2, 3}}},
        {"row too short", 2, {{1, 2, 3}, {4, 5}}},
        {"no variables", 0, {}},
    };
    for (const auto& f : faelle) {
        CZeilenMatrix m = f.m;
        std::vector<double> x(2);
        EXPECT_EQ(LoeseGleichungssystem(f.n, m, x), 0) << f.name;
    }
}

TEST(Gleichungssystem, OneVariable)
{
    CZeilenMatrix m{{4, 10}};
    std::vector<double> x; // too small: grown to n
    ASSERT_EQ(LoeseGleichungssystem(1, m, x), 1);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_DOUBLE_EQ(x[0], 2.5);
}
