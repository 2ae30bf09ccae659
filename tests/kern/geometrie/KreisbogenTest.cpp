/*
 * Tests how ZerlegeKreisbogen replaces an arc by chords that stay within a permitted deviation t.
 * Chords are appended to the caller's vector and their number is returned, with 0 for an empty arc
 * and -1 for a refused request. Expected points come from AufKreis, and PruefeSehnenzug checks the
 * finished chain.
 */
#include "kern/geometrie/Kreisbogen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Angles are in degrees, counted from the x axis towards y; the circle lies at the height of
// mitte.
CVektor AufKreis(const CVektor& mitte, double r, double grad)
{
    const double rad = grad * std::numbers::pi / 180.0;
    return CVektor(mitte.x + r * std::cos(rad), mitte.y + r * std::sin(rad), mitte.z);
}

// Every chord ends where the next starts, and its midpoint is at most t inside the arc.
void PruefeSehnenzug(const std::vector<CStrecke>& a, std::size_t ab, const CVektor& mitte,
                     double r, double t)
{
    // Starting at ab skips entries that were in the vector before the call.
    for (std::size_t i = ab; i < a.size(); ++i) {
        const CVektor m = (a[i].m_vStart + a[i].m_vEnde) / 2.0;
        // A chord is furthest from its arc at the midpoint, so the radius less the midpoint's
        // distance from the centre is the largest deviation.
        EXPECT_LE(r - (m - mitte).Betrag(), t + 1e-9) << "chord " << i;
        EXPECT_NEAR((a[i].m_vStart - mitte).Betrag(), r, 1e-9) << "chord " << i;
        if (i + 1 < a.size()) {
            EXPECT_EQ(a[i].m_vEnde, a[i + 1].m_vStart) << "chord " << i;
        }
    }
}

} // namespace

TEST(Kreisbogen, ArcThroughZeroDegreesIsAppended)
{
    const CVektor mitte(50, -20, 7);
    std::vector<CStrecke> a{CStrecke(CVektor(1, 1, 1), CVektor(2, 2, 2))};
    // 20 degrees, r = 100, t = 0.1: 5.125 degrees per chord at most, so 4 chords of 5.
    ASSERT_EQ(ZerlegeKreisbogen(a, mitte, 350.0, 10.0, 100.0, 0.1), 4);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0], CStrecke(CVektor(1, 1, 1), CVektor(2, 2, 2))); // existing entries stay
    EXPECT_EQ(a[1].m_vStart, AufKreis(mitte, 100.0, 350.0));
    EXPECT_EQ(a[1].m_vEnde, AufKreis(mitte, 100.0, 355.0));
    EXPECT_EQ(a[4].m_vEnde, AufKreis(mitte, 100.0, 10.0));
    PruefeSehnenzug(a, 1, mitte, 100.0, 0.1);
}

TEST(Kreisbogen, FullCircleCloses)
{
    const CVektor mitte(0, 0, 0);
    std::vector<CStrecke> a;
    // t = r: each chord may span 180 degrees, so the circle is two diameters.
    ASSERT_EQ(ZerlegeKreisbogen(a, mitte, 0.0, 360.0, 10.0, 10.0), 2);
    EXPECT_EQ(a[0].m_vStart, CVektor(10, 0, 0));
    EXPECT_EQ(a[0].m_vEnde, CVektor(-10, 0, 0));
    EXPECT_EQ(a[1].m_vEnde, CVektor(10, 0, 0));

    a.clear();
    const int n = ZerlegeKreisbogen(a, CVektor(5, 5, 0), 90.0, 450.0, 100.0, 0.1);
    EXPECT_EQ(n, 71); // 360 / 5.125 = 70.2
    ASSERT_EQ(a.size(), 71u);
    EXPECT_EQ(a.front().m_vStart, a.back().m_vEnde);
    PruefeSehnenzug(a, 0, CVektor(5, 5, 0), 100.0, 0.1);
}

TEST(Kreisbogen, EqualAnglesGiveNoChord)
{
    std::vector<CStrecke> a;
    // Equal angles mean an empty arc and not a full circle, which needs a difference of 360.
    EXPECT_EQ(ZerlegeKreisbogen(a, CVektor(), 45.0, 45.0, 10.0, 0.1), 0);
    EXPECT_TRUE(a.empty());
}

TEST(Kreisbogen, InvalidRequestIsRefusedWithoutChords)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall { const char* name; double start, ende, r, t; };
    // One added turn does not make 720 to 0 positive, hence the refusal. The last case would need
    // about 7e151 chords, far more than the int result can hold.
    const Fall faelle[] = {
        {"deviation 0", 0, 90, 10, 0},
        {"negative deviation", 0, 90, 10, -0.1},
        {"deviation above radius", 0, 90, 10, 10.5},
        {"radius 0", 0, 90, 0, 0},
        {"deviation NaN", 0, 90, 10, nan},
        {"angle NaN", nan, 90, 10, 0.1},
        {"angle infinite", 0, inf, 10, 0.1},
        {"backwards by more than a turn", 720, 0, 10, 0.1},
        {"far too many chords", 0, 360, 1000, 1e-300},
    };
    for (const auto& f : faelle) {
        std::vector<CStrecke> a;
        EXPECT_EQ(ZerlegeKreisbogen(a, CVektor(), f.start, f.ende, f.r, f.t), -1) << f.name;
        // A refusal must come before the first chord is appended, so that the caller's vector
        // holds no partial arc.
        EXPECT_TRUE(a.empty()) << f.name;
    }
}
