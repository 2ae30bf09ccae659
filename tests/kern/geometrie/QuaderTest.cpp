#include "kern/geometrie/Quader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A box laid out as the body builders do: corners at centre +- extent/2 in the fixed sign
// pattern, collision mark cleared.
CQuader Koerper(const CVektor& mitte, const CVektor& abmessung)
{
    static const int vorzeichen[8][3] = {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1},
                                         {1, -1, -1},  {1, 1, -1},  {1, 1, 1},  {1, -1, 1}};
    CQuader q;
    q.m_vMitte = mitte;
    q.m_vAbmessung = abmessung;
    for (int k = 0; k < 8; ++k)
        q.m_aEcken[k] = CVektor(mitte.x + vorzeichen[k][0] * abmessung.x / 2,
                                mitte.y + vorzeichen[k][1] * abmessung.y / 2,
                                mitte.z + vorzeichen[k][2] * abmessung.z / 2);
    q.m_bKollision = 0;
    return q;
}

// The collision pass's preparation: move both so that the other's minimum is the origin.
int Kollision(CQuader r, CQuader s)
{
    CVektor vMin, vMax;
    s.ErmittleGrenzen(vMin, vMax);
    r.Verschiebe(vMin * -1.0);
    s.Verschiebe(vMin * -1.0);
    return r.PruefeKollision(s);
}

const CVektor kMax(10, 10, 10);

} // namespace

TEST(Quader, NewBodyDefaults)
{
    const CQuader q;
    EXPECT_EQ(q.m_bSichtbar, 0);
    EXPECT_EQ(q.m_bKollision, 1);
    EXPECT_EQ(q.m_bDrehtUmX + q.m_bDrehtUmY + q.m_bDrehtUmZ, 0);
    EXPECT_EQ(q.m_bFolgtX + q.m_bFolgtY + q.m_bFolgtZ, 3);
    EXPECT_EQ(q.m_nBezug, -1);
    EXPECT_EQ(q.m_nForm, 0);
    EXPECT_EQ(q.m_nErzeugerKennung, 0);
    EXPECT_EQ(q.m_aEcken.size(), 8u);
    for (const CVektor& e : q.m_aEcken)
        EXPECT_EQ(e, CVektor());
}

// Bodies live by value in arrays that copy them as they grow and when a model is copied; a
// truncated cone must keep its second radius through both, or it is drawn as a cylinder.
TEST(Quader, ConesKeepTheirSecondRadiusInCopiedArrays)
{
    std::vector<CQuader> koerper;
    for (int i = 0; i < 3; ++i) {
        CQuader kegel = Koerper(CVektor(0, 0, 5.0 * i), CVektor(4, 4, 10));
        kegel.m_nForm = 3;
        kegel.m_dRadius2 = 0.25 * (i + 1);
        koerper.push_back(kegel); // grows: earlier elements are copied or moved
    }
    std::vector<CQuader> kopie;
    kopie = koerper;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(koerper[i].m_dRadius2, 0.25 * (i + 1)) << i;
        EXPECT_EQ(kopie[i].m_dRadius2, 0.25 * (i + 1)) << i;
        EXPECT_EQ(kopie[i].m_nForm, 3) << i;
    }
}

TEST(Quader, RegionCodeBitsAndFacesCountInside)
{
    struct Fall { CVektor p; int code; };
    const Fall faelle[] = {
        {{5, 5, 5}, 0},   {{0, 0, 0}, 0},     {{10, 10, 10}, 0}, {{10, 5, 0}, 0},
        {{-1, 5, 5}, 1},  {{11, 5, 5}, 2},    {{5, -1, 5}, 4},   {{5, 11, 5}, 8},
        {{5, 5, -1}, 16}, {{5, 5, 11}, 32},   {{-1, 11, 11}, 1 | 8 | 32},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(CQuader::Bereichscode(kMax, f.p), f.code) << testing::PrintToString(f.p);
}

TEST(Quader, SegmentAgainstBox)
{
    struct Fall { const char* name; CVektor a; CVektor b; int ergebnis; };
    const Fall faelle[] = {
        {"crossing straight through", {-5, 5, 5}, {15, 5, 5}, 1},
        {"crossing diagonally", {-5, -5, -5}, {15, 12, 20}, 1},
        {"crossing, found after several halvings", {-1, 5, 5}, {30, 5, 5}, 1},
        {"start point inside", {5, 5, 5}, {50, 50, 50}, 1},
        {"end point inside", {-50, 5, 5}, {1, 1, 1}, 1},
        {"end point on a face", {-5, 5, 5}, {0, 5, 5}, 1},
        {"touching a face along it", {-5, 5, 10}, {15, 5, 10}, 1},
        {"both ends beyond the same face", {-5, -1, 5}, {15, -1, 5}, 0},
        {"passing a vertical edge outside", {-5, 8, 5}, {8, 21, 5}, 0},
        {"passing a corner outside", {-5, 5, 20}, {5, 20, 5}, 0},
        {"zero length outside", {12, 5, 5}, {12, 5, 5}, 0},
        {"zero length inside", {2, 5, 5}, {2, 5, 5}, 1},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(CQuader::SchneidetStrecke(kMax, f.a, f.b), f.ergebnis) << f.name;
        EXPECT_EQ(CQuader::SchneidetStrecke(kMax, f.b, f.a), f.ergebnis) << f.name << " reversed";
    }
}

TEST(Quader, CollisionIsOneSidedEdgesAgainstBounds)
{
    const CQuader gross = Koerper(CVektor(0, 0, 0), CVektor(100, 100, 100));
    const CQuader klein = Koerper(CVektor(0, 0, 0), CVektor(10, 10, 10));
    // Every edge of the large box passes around the small one; the small one's edges lie
    // inside the large one. The collision pass therefore asks both ways.
    EXPECT_EQ(Kollision(gross, klein), 0);
    EXPECT_EQ(Kollision(klein, gross), 1);

    const CQuader daneben = Koerper(CVektor(30, 0, 0), CVektor(10, 10, 10));
    EXPECT_EQ(Kollision(klein, daneben), 0);
    EXPECT_EQ(Kollision(daneben, klein), 0);

    const CQuader ueberlappend = Koerper(CVektor(8, 3, -2), CVektor(10, 10, 10));
    EXPECT_EQ(Kollision(klein, ueberlappend), 1);
    EXPECT_EQ(Kollision(ueberlappend, klein), 1);

    // A bar crossing the box without a corner inside: only its long edges pass through.
    const CQuader stab = Koerper(CVektor(0, 0, 0), CVektor(200, 2, 2));
    EXPECT_EQ(Kollision(stab, gross), 1);

    // Only the long edge through corners 1 and 5 (y = -4, z = 4) runs through the small box.
    const CQuader eineKante = Koerper(CVektor(0, -9, 9), CVektor(200, 10, 10));
    EXPECT_EQ(Kollision(eineKante, klein), 1);

    const CQuader beruehrend = Koerper(CVektor(10, 0, 0), CVektor(10, 10, 10));
    EXPECT_EQ(Kollision(beruehrend, klein), 1); // a shared face counts
}

TEST(Quader, BoundsStartFrom99999)
{
    const CQuader q = Koerper(CVektor(1, 2, 3), CVektor(2, 4, 6));
    CVektor vMin(-1, -1, -1), vMax(1, 1, 1);
    q.ErmittleGrenzen(vMin, vMax);
    EXPECT_EQ(vMin, CVektor(0, 0, 0));
    EXPECT_EQ(vMax, CVektor(2, 4, 6));

    const CQuader fern = Koerper(CVektor(200000, 0, 0), CVektor(2, 2, 2));
    fern.ErmittleGrenzen(vMin, vMax);
    EXPECT_EQ(vMin.x, 99999.0); // every corner beyond: the start value stays
    EXPECT_EQ(vMax.x, 200001.0);

    CVektor wMin(0.5, 10, -10), wMax(1.5, 20, 10);
    q.ErweitereGrenzen(wMin, wMax);
    EXPECT_EQ(wMin, CVektor(0, 0, -10));
    EXPECT_EQ(wMax, CVektor(2, 20, 10));
}

TEST(Quader, MovingAndTurning)
{
    CQuader q = Koerper(CVektor(1, 0, 0), CVektor(2, 2, 2));
    q.m_vBezugspunkt = CVektor(5, 0, 0);
    // Relative corners become absolute: the new reference point is added, not v.
    q.VerschiebeBezugspunkt(CVektor(1, 2, 0));
    EXPECT_EQ(q.m_vBezugspunkt, CVektor(6, 2, 0));
    EXPECT_EQ(q.m_aEcken[0], CVektor(6, 1, -1));

    q.Verschiebe(CVektor(0, 0, 10));
    EXPECT_EQ(q.m_vBezugspunkt, CVektor(6, 2, 10));
    EXPECT_EQ(q.m_aEcken[0], CVektor(6, 1, 9));

    q.DreheUmZ(90.0);
    EXPECT_EQ(q.m_vBezugspunkt, CVektor(-2, 6, 10));
    EXPECT_EQ(q.m_aEcken[0], CVektor(-1, 6, 9));
    q.DreheUmX(180.0);
    EXPECT_EQ(q.m_vBezugspunkt, CVektor(-2, -6, -10));
    q.DreheUmY(-90.0);
    EXPECT_EQ(q.m_vBezugspunkt, CVektor(10, -6, -2));
}
