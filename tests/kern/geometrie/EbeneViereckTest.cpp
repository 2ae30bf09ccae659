/*
 * Tests planes and quadrilaterals in space, from building a plane out of three points up to the
 * segment two quadrilaterals share. The plane tests check the intersection line by putting points
 * of it back into both plane equations. The quadrilateral tests cut a fixed square, first with
 * lines and then with other quadrilaterals. Output vectors are preset to marker values where a
 * test must show that a failed intersection leaves them alone.
 */
#include "kern/geometrie/Ebene.h"
#include "kern/geometrie/Viereck.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Puts p into the plane equation. With a unit normal the result is the signed distance, 0 for a
// point on the plane; with a zero normal it would be just D and say nothing about p.
double Abstand(const CEbene& e, const CVektor& p)
{
    return e.A * p.x + e.B * p.y + e.C * p.z + e.D;
}

// The square 0..10 x 0..10 in z = 0, corners counter-clockwise from the origin.
const CViereck& Boden()
{
    // Built once at the first call, so the returned reference stays valid for the whole run.
    static const CViereck q(CVektor(0, 0, 0), CVektor(10, 0, 0), CVektor(10, 10, 0),
                            CVektor(0, 10, 0));
    return q;
}

// A vertical quadrilateral in the plane x = 5, from y0 to y1 and z -1 to 1.
CViereck QuerBeiX5(double y0, double y1)
{
    // The corners run around the outline. Passing y0 greater than y1 gives the same shape with the
    // opposite turning sense, which the "reversed" case uses.
    return CViereck(CVektor(5, y0, -1), CVektor(5, y1, -1), CVektor(5, y1, 1), CVektor(5, y0, 1));
}

} // namespace

TEST(Ebene, PlaneThroughThreePoints)
{
    const CEbene e(CVektor(0, 0, 5), CVektor(1, 0, 5), CVektor(0, 1, 5));
    EXPECT_EQ(e.normal, CVektor(0, 0, 1));
    EXPECT_EQ(e.A, e.normal.x);
    EXPECT_EQ(e.C, e.normal.z);
    EXPECT_DOUBLE_EQ(e.D, -5.0);

    // These points span x + y + z = 3, so (1, 1, 1) must lie on the plane although it is none of
    // the three.
    const CEbene schraeg(CVektor(3, 0, 0), CVektor(0, 3, 0), CVektor(0, 0, 3));
    EXPECT_NEAR(schraeg.normal.Betrag(), 1.0, 1e-15);
    EXPECT_NEAR(Abstand(schraeg, CVektor(1, 1, 1)), 0.0, 1e-12);
}

TEST(Ebene, PointsOnOneLineGiveAZeroNormalNotNaN)
{
    // The two edge vectors are parallel and their cross product is zero, so dividing by its length
    // would give NaN. The zero normal also makes any later intersection fail with 0 instead of
    // spreading NaN.
    CEbene e;
    e.Setze(CVektor(0, 0, 0), CVektor(1, 1, 1), CVektor(2, 2, 2));
    EXPECT_EQ(e.normal, CVektor(0, 0, 0));
    EXPECT_EQ(e.D, 0.0);

    CVektor p(7, 7, 7), r;
    EXPECT_EQ(e.SchneideEbene(CEbene(CVektor(0, 0, 0), CVektor(1, 0, 0), CVektor(0, 1, 0)), p, r), 0);
    EXPECT_EQ(p, CVektor(7, 7, 7));
}

TEST(Ebene, IntersectionLineLiesInBothPlanes)
{
    // The order of the cross product fixes the sign of the direction. In the first case it is (-1,
    // 0, 0) x (0, 0, 1) = (0, 1, 0); swapping the planes would give (0, -1, 0).
    struct Fall { const char* name; CEbene a; CEbene b; CVektor richtung; };
    const CVektor o(0, 0, 0), ex(1, 0, 0), ey(0, 1, 0), ez(0, 0, 1);
    const Fall faelle[] = {
        // direction = other normal x this normal
        {"z = 0 with x = 2 (line along y, fixes y)", CEbene(o, ex, ey),
         CEbene(CVektor(2, 0, 0), CVektor(2, 0, 1), CVektor(2, 1, 0)), CVektor(0, 1, 0)},
        {"z = 3 with y = 1 (line along x, fixes x)", CEbene(CVektor(0, 0, 3), CVektor(1, 0, 3), CVektor(0, 1, 3)),
         CEbene(CVektor(0, 1, 0), CVektor(0, 1, 1), CVektor(1, 1, 0)), CVektor(1, 0, 0)},
        {"x = 4 with y = -2 (line along z, fixes z)", CEbene(CVektor(4, 0, 0), CVektor(4, 1, 0), CVektor(4, 0, 1)),
         CEbene(CVektor(0, -2, 0), CVektor(1, -2, 0), CVektor(0, -2, 1)), CVektor(0, 0, 1)},
        {"oblique planes", CEbene(CVektor(3, 0, 0), CVektor(0, 3, 0), CVektor(0, 0, 3)),
         CEbene(CVektor(1, 0, 0), CVektor(0, 0, 1), CVektor(0, 1, 1)), CVektor()},
    };
    for (const auto& f : faelle) {
        CVektor p, r;
        // p and r mean something only after a 1, so a failure must end the test here.
        ASSERT_EQ(f.a.SchneideEbene(f.b, p, r), 1) << f.name;
        EXPECT_NEAR(Abstand(f.a, p), 0.0, 1e-9) << f.name;
        EXPECT_NEAR(Abstand(f.b, p), 0.0, 1e-9) << f.name;
        // A second point five steps along r, together with p, shows that the whole line lies in
        // the plane and not just its base point.
        EXPECT_NEAR(Abstand(f.a, p + r * 5.0), 0.0, 1e-9) << f.name;
        EXPECT_NEAR(Abstand(f.b, p + r * 5.0), 0.0, 1e-9) << f.name;
        // A default vector as expected direction means that it is not compared, as for the oblique
        // planes; the checks above still cover that line.
        if (f.richtung != CVektor()) {
            EXPECT_EQ(r.Normiere(), f.richtung) << f.name;
        }
    }
}

TEST(Ebene, ParallelPlanesDoNotIntersect)
{
    const CEbene a(CVektor(0, 0, 0), CVektor(1, 0, 0), CVektor(0, 1, 0));
    const CEbene b(CVektor(0, 0, 4), CVektor(0, 1, 4), CVektor(1, 0, 4)); // opposite normal
    CVektor p(1, 2, 3), r;
    EXPECT_EQ(a.SchneideEbene(b, p, r), 0);
    // A plane met with itself also gives 0: the shared points form no single line.
    EXPECT_EQ(a.SchneideEbene(a, p, r), 0);
    EXPECT_EQ(p, CVektor(1, 2, 3));
}

TEST(Viereck, LineAcrossTheOutline)
{
    struct Fall { const char* name; CVektor punkt; CVektor richtung; int anzahl; CVektor p1; CVektor p2; };
    // The points come in the order in which edges 1-2, 2-3, 3-4 and 4-1 are met. Through the
    // middle, edge 2-3 gives (10, 5, 0) before edge 4-1 gives (0, 5, 0). Touching one corner still
    // returns 2, with both points equal, so a caller who needs a real chord must check its length.
    const Fall faelle[] = {
        {"through the middle", {5, 5, 0}, {1, 0, 0}, 2, {10, 5, 0}, {0, 5, 0}},
        {"diagonal through two corners", {0, 0, 0}, {1, 1, 0}, 2, {0, 0, 0}, {10, 10, 0}},
        {"only touching corner 1", {0, 0, 0}, {1, -1, 0}, 2, {0, 0, 0}, {0, 0, 0}},
        // Corner 2 is met by edges 1-2 and 2-3; the second point must come from edge 3-4.
        {"through corner 2 and edge 3-4", {10, 0, 0}, {-1, 2, 0}, 2, {10, 0, 0}, {5, 10, 0}},
        {"along edge 1-2", {3, 0, 0}, {1, 0, 0}, 2, {10, 0, 0}, {0, 0, 0}},
        {"missing", {0, 12, 0}, {1, 0, 0}, 0, {-1, -1, -1}, {-1, -1, -1}},
    };
    for (const auto& f : faelle) {
        // No expected hit has these coordinates, so the "missing" case proves that both outputs
        // stay untouched.
        CVektor p1(-1, -1, -1), p2(-1, -1, -1);
        EXPECT_EQ(Boden().SchneideGerade(f.punkt, f.richtung, p1, p2), f.anzahl) << f.name;
        EXPECT_EQ(p1, f.p1) << f.name;
        EXPECT_EQ(p2, f.p2) << f.name;
    }
}

TEST(Viereck, SegmentSharedWithACrossingQuadrilateral)
{
    struct Fall { const char* name; CViereck anderes; int ergebnis; CVektor start; CVektor ende; };
    // The result is the overlap of the two chords on the planes' common line. The square's chord
    // at x = 5 covers y 0 to 10; another from -5 to 4 leaves 0 to 4, and one from 20 to 30 leaves
    // nothing.
    const Fall faelle[] = {
        {"other inside", QuerBeiX5(2, 8), 1, {5, 2, 0}, {5, 8, 0}},
        {"other reversed inside", QuerBeiX5(8, 2), 1, {5, 2, 0}, {5, 8, 0}},
        {"other longer on both sides", QuerBeiX5(-5, 15), 1, {5, 0, 0}, {5, 10, 0}},
        {"overlap at the start", QuerBeiX5(-5, 4), 1, {5, 0, 0}, {5, 4, 0}},
        {"overlap at the end", QuerBeiX5(6, 15), 1, {5, 6, 0}, {5, 10, 0}},
        {"other beyond the end", QuerBeiX5(20, 30), 0, {}, {}},
        {"other before the start", QuerBeiX5(-30, -20), 0, {}, {}},
        {"other not reaching the plane", CViereck({5, 2, 1}, {5, 8, 1}, {5, 8, 3}, {5, 2, 3}), 0, {}, {}},
        // The line x = y runs from corner to corner of the square.
        {"line through two corners, overlap at the end",
         CViereck({2, 2, -1}, {20, 20, -1}, {20, 20, 1}, {2, 2, 1}), 1, {2, 2, 0}, {10, 10, 0}},
        {"line through two corners, other longer",
         CViereck({-3, -3, -1}, {20, 20, -1}, {20, 20, 1}, {-3, -3, 1}), 1, {0, 0, 0}, {10, 10, 0}},
        // The line x + y = 0 only touches the corner at the origin: the square's chord has
        // length 0, a point contact and no shared segment.
        {"line touching a corner",
         CViereck({-5, 5, -1}, {5, -5, -1}, {5, -5, 1}, {-5, 5, 1}), 0, {}, {}},
        {"parallel planes", CViereck({0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}), 0, {}, {}},
    };
    for (const auto& f : faelle) {
        CVektor s(-7, -7, -7), e(-7, -7, -7);
        ASSERT_EQ(Boden().SchneideViereck(f.anderes, s, e), f.ergebnis) << f.name;
        // Without a shared segment the contents of s and e are not checked.
        if (f.ergebnis == 0)
            continue;
        // The chord's direction follows the planes' line; compare as an unordered pair.
        const bool gleich = (s == f.start && e == f.ende) || (s == f.ende && e == f.start);
        EXPECT_TRUE(gleich) << f.name << ": " << testing::PrintToString(s) << " "
                            << testing::PrintToString(e);
    }
}

TEST(Viereck, CornerExtremes)
{
    // Each corner supplies at least one of the extremes, such as corner 2 the smallest x and
    // corner 4 the largest y, so skipping any corner makes a check fail.
    const CViereck q(CVektor(1, -2, 3), CVektor(-4, 5, 3), CVektor(7, 0, -6), CVektor(2, 8, 0));
    EXPECT_EQ(q.GibMinX(), -4.0);
    EXPECT_EQ(q.GibMaxX(), 7.0);
    EXPECT_EQ(q.GibMinY(), -2.0);
    EXPECT_EQ(q.GibMaxY(), 8.0);
    EXPECT_EQ(q.GibMinZ(), -6.0);
    EXPECT_EQ(q.GibMaxZ(), 3.0);
}
