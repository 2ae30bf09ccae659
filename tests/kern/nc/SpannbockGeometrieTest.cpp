// The fifteen bodies of a clamp: the parts that follow the profile (hold-downs, cross unit),
// placement by the clamp's own record and reference vector, and what an invalid index builds.

#include "KoerperFixture.h"

#include "kern/nc/SpannbockGeometrie.h"

#include <gtest/gtest.h>

#include <string>

namespace spannbockgeometrietest {

namespace {

constexpr double TOL = 1e-9;

// Z extent of body i.
std::pair<double, double> Z(const CSpannbockGeometrie& g, std::size_t i)
{
    CVektor vMin, vMax;
    g.m_aKoerper[i].ErmittleGrenzen(vMin, vMax);
    return {vMin.z, vMax.z};
}

// The cross unit column (body 10) stands on Z -140; its height b - 60 + 140 stops at 240.
TEST(SpannbockGeometrie, SaeuleDerQuereinheit)
{
    struct SFall {
        double b;
        double dOben;
    };
    for (const SFall& fall : {SFall{40, -20}, SFall{100, 40}, SFall{160, 100}, SFall{300, 100}}) {
        CKoerperFixture f;
        CSpannbockGeometrie g(f.m_Umgebung);
        ASSERT_EQ(g.ErzeugeKoerper(100, fall.b, 0, 0), 1);
        const auto [dUnten, dOben] = Z(g, 10);
        EXPECT_NEAR(dUnten, -140, TOL) << "b " << fall.b;
        EXPECT_NEAR(dOben, fall.dOben, TOL) << "b " << fall.b;
    }
}

// The hold-down block (middle b - 40, 80 high) stops where clamp record 0 lets the hold-down
// reach: Z max 200 - Z zero 0 + offset 120 = 320 = H/2 + b at b 310. Clamp 3's own record
// reaches higher and is ignored for the height; its Y and Z zero place the whole clamp.
TEST(SpannbockGeometrie, NiederhalterBegrenztDurchDatensatzNull)
{
    struct SFall {
        double b;
        int n;
        double dMitte; // middle of the block in the clamp's frame
    };
    const SFall faelle[] = {
        {100, 0, 60}, {310, 0, 270}, {400, 0, 270}, {100, 3, 60}, {400, 3, 270},
    };
    for (const SFall& fall : faelle) {
        CKoerperFixture f;
        CSpannbockDaten& eigener = f.m_Spannbockdaten[3];
        eigener.m_dZMax = 1000.0;
        eigener.m_dNiederhalterZOffset = 500.0;
        eigener.m_dYNull = 11.0;
        eigener.m_dZNull = 7.0;
        const double dY = fall.n == 3 ? 11.0 + 25.0 : 25.0; // reference vector 1: Y 25
        const double dZ = fall.n == 3 ? 7.0 : 0.0;
        CSpannbockGeometrie g(f.m_Umgebung);
        ASSERT_EQ(g.ErzeugeKoerper(100, fall.b, 1, fall.n), 1);
        const std::string was = "b " + std::to_string(fall.b) + " clamp " + std::to_string(fall.n);
        for (std::size_t i : {6u, 8u}) {
            const CQuader& block = g.m_aKoerper[i];
            EXPECT_NEAR(block.m_vBezugspunkt.z, fall.dMitte + dZ, TOL) << was;
            EXPECT_NEAR(block.m_vBezugspunkt.y, 85.0 + dY, TOL) << was;
            EXPECT_NEAR(Z(g, i).second, fall.dMitte + 40 + dZ, TOL) << was;
        }
        // The fingers lie on the blocks: Z from the block's top up by H.
        EXPECT_NEAR(Z(g, 7).first, fall.dMitte + 40 + dZ, TOL) << was;
        EXPECT_NEAR(Z(g, 7).second, fall.dMitte + 60 + dZ, TOL) << was;
    }
}

// The cross cylinders reach from Y -400 - a to -a of the clamp frame: up to the profile's far
// side.
TEST(SpannbockGeometrie, QuerzylinderBisZumProfil)
{
    for (double a : {0.0, 120.0}) {
        CKoerperFixture f;
        CSpannbockGeometrie g(f.m_Umgebung);
        ASSERT_EQ(g.ErzeugeKoerper(a, 100, 0, 0), 1);
        for (std::size_t i : {12u, 13u}) {
            CVektor vMin, vMax;
            g.m_aKoerper[i].ErmittleGrenzen(vMin, vMax);
            EXPECT_NEAR(vMax.y, -a, TOL) << "a " << a;
            EXPECT_NEAR(vMin.y, -400 - a, TOL) << "a " << a;
        }
    }
}

// A rebuild overwrites everything: the same clamp built again after another one gives the
// same bodies.
TEST(SpannbockGeometrie, ZweimalGebautGleich)
{
    CKoerperFixture f;
    f.m_Spannbockdaten[2].m_dYNull = 30.0;
    f.m_Spannbockdaten[2].m_dZNull = -5.0;
    CSpannbockGeometrie g(f.m_Umgebung);
    ASSERT_EQ(g.ErzeugeKoerper(80, 150, 1, 2), 1);
    const std::vector<CQuader> erster = g.m_aKoerper;
    ASSERT_EQ(g.ErzeugeKoerper(10, 20, 0, 0), 1);
    g.Verschiebe(CVektor(100, 100, 100));
    ASSERT_EQ(g.ErzeugeKoerper(80, 150, 1, 2), 1);
    ASSERT_EQ(g.m_aKoerper.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(g.m_aKoerper[i].m_vBezugspunkt, erster[i].m_vBezugspunkt) << "body " << i;
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_EQ(g.m_aKoerper[i].m_aEcken[k], erster[i].m_aEcken[k]) << "body " << i;
    }
}

// Extents of the clamp for a 100 x 100 profile: X 0..240 (base plate), Y -500 (cross
// cylinders) to 130 (jaw back, hold-downs), Z -140 (column foot) to 170 (cap). Where the clamp
// stands does not change its size.
TEST(SpannbockGeometrie, Abmessungen)
{
    CKoerperFixture f;
    f.m_Spannbockdaten[1].m_dYNull = 40.0;
    f.m_Spannbockdaten[1].m_dZNull = 12.0;
    CProfilDaten profil;
    profil.m_dKollMax = {0.0, 100.0, 100.0};
    for (int n : {0, 1}) {
        CSpannbockGeometrie g(f.m_Umgebung);
        CVektor v;
        EXPECT_EQ(g.BerechneAbmessungen(profil, v, n), 1);
        EXPECT_NEAR(v.x, 240, TOL);
        EXPECT_NEAR(v.y, 630, TOL);
        EXPECT_NEAR(v.z, 310, TOL);
    }
}

// A clamp or reference vector that does not exist builds nothing (no visible body, nothing
// left of an earlier build) and says so.
TEST(SpannbockGeometrie, UngueltigerIndex)
{
    struct SFall {
        const char* name;
        int k, n;
    };
    const SFall faelle[] = {
        {"clamp -1", 0, -1}, {"clamp beyond the records", 0, 4}, {"reference vector -1", -1, 0},
        {"reference vector beyond the list", 2, 0},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CKoerperFixture f;
        CSpannbockGeometrie g(f.m_Umgebung);
        ASSERT_EQ(g.ErzeugeKoerper(100, 100, 0, 0), 1);
        EXPECT_EQ(g.ErzeugeKoerper(100, 100, fall.k, fall.n), 0);
        ASSERT_EQ(g.m_aKoerper.size(), 15u);
        for (const CQuader& q : g.m_aKoerper) {
            EXPECT_EQ(q.m_bSichtbar, 0);
            EXPECT_EQ(q.m_aEcken[6], CVektor());
        }
    }
    CKoerperFixture f;
    CSpannbockGeometrie g(f.m_Umgebung);
    CProfilDaten profil;
    CVektor v(1, 1, 1);
    EXPECT_EQ(g.BerechneAbmessungen(profil, v, 4), 0);
    EXPECT_EQ(v, CVektor());
}

} // namespace

} // namespace spannbockgeometrietest
