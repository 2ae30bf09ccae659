/*
 * Pins down the arithmetic of CVektor: rotation about the axes, angle, tolerant equality, cross
 * and dot product, and normalizing. The rotation tests rest on a shortened pi, which leaves a
 * residue of about 4.5e-11 where exact math gives 0. Some checks therefore demand that residue,
 * while others compare whole vectors with the tolerant ==. Rotation, Kreuzprodukt and Normiere
 * change the vector they are called on, so a fresh vector or a copy is used for each case.
 */
#include "kern/geometrie/Vektor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(Vektor, ConstantsAreTheShortPiNotTheFullOne)
{
    EXPECT_EQ(GEO_GRAD_ZU_RAD, 0.017453292519444444);
    EXPECT_NE(GEO_PI, std::numbers::pi);
    EXPECT_EQ(GEO_PI_BOGEN, 3.141592);
}

TEST(Vektor, QuarterTurnAboutZCarriesTheShortPi)
{
    CVektor v(1.0, 0.0, 0.0);
    v.DreheUmZ(90.0);
    // cos(90 deg) with pi = 3.1415926535 is about 4.49e-11, not 0.
    EXPECT_NE(v.x, 0.0);
    // For a tiny d, cos(pi/2 - d) equals d far within 1e-15, so x must be half of what the short
    // pi lacks.
    EXPECT_NEAR(v.x, (std::numbers::pi - GEO_PI) / 2.0, 1e-15);
    EXPECT_DOUBLE_EQ(v.y, 1.0);
    EXPECT_EQ(v.z, 0.0);

    // The angle is reduced modulo 360 first, so 450 gives exactly the same bits.
    CVektor w(1.0, 0.0, 0.0);
    w.DreheUmZ(450.0);
    EXPECT_EQ(w.x, v.x);
    EXPECT_EQ(w.y, v.y);
}

TEST(Vektor, RotationsFollowTheRightHandRule)
{
    struct Fall { const char* name; char achse; double winkel; CVektor von; CVektor nach; };
    const Fall faelle[] = {
        {"Y about X", 'X', 90.0, {0, 1, 0}, {0, 0, 1}},
        {"Z about X", 'X', 90.0, {0, 0, 1}, {0, -1, 0}},
        {"Z about Y", 'Y', 90.0, {0, 0, 1}, {1, 0, 0}},
        {"X about Y", 'Y', 90.0, {1, 0, 0}, {0, 0, -1}},
        {"X about Z", 'Z', 90.0, {1, 0, 0}, {0, 1, 0}},
        {"X about Z backwards", 'Z', -90.0, {1, 0, 0}, {0, -1, 0}},
        {"X about Z half turn", 'Z', 180.0, {1, 2, 3}, {-1, -2, 3}},
        {"axis itself unchanged", 'Y', 37.0, {0, 5, 0}, {0, 5, 0}},
        {"two turns and a quarter", 'X', 810.0, {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& f : faelle) {
        CVektor v = f.von;
        if (f.achse == 'X')
            v.DreheUmX(f.winkel);
        else if (f.achse == 'Y')
            v.DreheUmY(f.winkel);
        else
            v.DreheUmZ(f.winkel);
        // Compares with the tolerant ==, so the residue of the short pi does not count as a
        // difference.
        EXPECT_EQ(v, f.nach) << f.name;
    }
}

TEST(Vektor, AngleBetweenVectorsStaysDefined)
{
    struct Fall { const char* name; CVektor a; CVektor b; double grad; };
    const Fall faelle[] = {
        {"opposite", {1, 0, 0}, {-1, 0, 0}, 180.0},
        {"equal", {1, 0, 0}, {1, 0, 0}, 0.0},
        // (1,1,1) with itself gives a quotient of 1 + 2e-16 before clamping: acos would be NaN.
        {"equal, quotient above 1", {1, 1, 1}, {1, 1, 1}, 0.0},
        {"opposite, quotient below -1", {1, 1, 1}, {-1, -1, -1}, 180.0},
        {"perpendicular", {0, 2, 0}, {0, 0, 3}, 90.0},
        {"45 degrees", {1, 0, 0}, {1, 1, 0}, 45.0},
        {"zero vector", {0, 0, 0}, {1, 0, 0}, 0.0},
    };
    for (const auto& f : faelle) {
        const double d = f.a.Winkel(f.b);
        EXPECT_FALSE(std::isnan(d)) << f.name;
        // If the result is converted with the short pi, 180 comes out about 5e-9 too high; 1e-7
        // leaves room for that.
        EXPECT_NEAR(d, f.grad, 1e-7) << f.name;
    }
}

TEST(Vektor, EqualityToleranceIsPerComponent)
{
    const CVektor basis(1.0, 2.0, 3.0);
    struct Fall { double dx, dy, dz; bool gleich; };
    // The limit lies between 0.000009 and 0.00002. The last case has differences that sum to
    // 0.000027 and is still equal, so the components are not added up.
    const Fall faelle[] = {
        {0.00002, 0, 0, false}, {0, 0.00002, 0, false}, {0, 0, -0.00002, false},
        {0.000009, 0, 0, true}, {0, -0.000009, 0, true}, {0.000009, 0.000009, 0.000009, true},
    };
    for (const auto& f : faelle) {
        const CVektor v(1.0 + f.dx, 2.0 + f.dy, 3.0 + f.dz);
        EXPECT_EQ(basis == v, f.gleich) << f.dx << " " << f.dy << " " << f.dz;
        EXPECT_EQ(basis != v, !f.gleich);
    }
}

TEST(Vektor, CrossProductReplacesThisVector)
{
    CVektor v(1, 0, 0);
    CVektor& r = v.Kreuzprodukt(CVektor(0, 1, 0));
    EXPECT_EQ(&r, &v);
    EXPECT_EQ(v, CVektor(0, 0, 1));
    // Each component needs the old values: if x were overwritten with -3 first, y would become 4*5
    // - (-3)*7 = 41 instead of 6.
    EXPECT_EQ(CVektor(2, 3, 4).Kreuzprodukt(CVektor(5, 6, 7)), CVektor(-3, 6, -3));
    EXPECT_EQ(CVektor(1, 2, 3).Skalarprodukt(CVektor(4, -5, 6)), 12.0);
}

TEST(Vektor, NormalizingAZeroVectorLeavesZeroNotNaN)
{
    EXPECT_EQ(CVektor(3, 0, 4).Normiere(), CVektor(0.6, 0, 0.8));
    // Dividing by the length 0 would give NaN, which fails each of the comparisons with 0.0 below.
    CVektor null;
    null.Normiere();
    EXPECT_EQ(null.x, 0.0);
    EXPECT_EQ(null.y, 0.0);
    EXPECT_EQ(null.z, 0.0);
}
