/*
 * Checks that an angle is reduced modulo 360 with its sign kept: -390 leaves -30 and gives 0, -360
 * leaves no rest and gives quadrant 1, and NaN and infinity give 0.
 */
#include "kern/geometrie/WinkelQuadrant.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(WinkelQuadrant, RestModulo360MitVorzeichen)
{
    const struct {
        double winkel;
        int quadrant;
    } faelle[] = {{0, 1},     {89.999, 1}, {90, 2},  {179.9, 2}, {180, 3}, {270, 4},
                  {359.9, 4}, {360, 1},    {450, 2}, {-30, 0},   {-360, 1}, {-390, 0},
                  {std::nan(""), 0},       {INFINITY, 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(WinkelQuadrant(f.winkel), f.quadrant) << f.winkel;
}
