// Copying one drawing into another through its view transformation, and the tool cylinder.
#include "DxfTestHilfe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A source with block "B" (an arc from 0 to 90 degrees and an INSERT of "C", which comes
// later), block "C", and layer "L" holding an arc, a bulged polyline and an INSERT of "B" with
// scales (2, 3).
CDxfZeichnung Quelle()
{
    CDxfZeichnung z;
    CDxfBogen bogen;
    bogen.m_dMitteX = 5.0;
    bogen.m_dMitteY = 5.0;
    bogen.m_dRadius = 2.0;
    bogen.m_dStartwinkel = 0.0;
    bogen.m_dEndwinkel = 90.0;
    CDxfBlock b;
    b.m_strName = "B";
    b.m_aElemente.emplace_back(bogen);
    CDxfEinfuegung c;
    c.m_strBlock = "C";
    b.m_aElemente.emplace_back(c);
    CDxfBlock bc;
    bc.m_strName = "C";
    // "B" must stay in front of "C": the first test relies on the INSERT of "C" being met before
    // "C" has been copied.
    z.m_aBloecke = {b, bc};
    CDxfLayer l;
    l.m_strName = "L";
    l.m_bSichtbar = 1;
    l.m_aElemente.emplace_back(bogen);
    CDxfPolylinie p;
    for (double x : {0.0, 10.0}) {
        CDxfVertex v;
        v.m_dX = x;
        v.m_dBulge = 0.5;
        p.m_aVertices.push_back(v);
    }
    l.m_aElemente.emplace_back(p);
    CDxfEinfuegung e;
    e.m_strBlock = "B";
    e.m_dX = 1.0;
    e.m_dY = 2.0;
    e.m_dSkalierungX = 2.0;
    e.m_dSkalierungY = 3.0;
    l.m_aElemente.emplace_back(e);
    z.m_aLayer.push_back(l);
    // The extents have to be up to date before the drawing is used as a source, because layer
    // points are shifted by its minimum.
    z.BerechneAusdehnung();
    return z;
}

CDxfZeichenParameter Lage(int nWinkel, int bGespiegelt)
{
    CDxfZeichenParameter par;
    par.m_nWinkel = nWinkel;
    par.m_bGespiegelt = bGespiegelt;
    par.m_bAnlage = 0;
    return par;
}

// Both calls use the same source. The block copies get a new ending per call, while the layer "L"
// is created once and then reused, so it ends up with 3 + 3 elements.
TEST(FuegeZeichnungEin, JederAufrufKopiertDieBloeckeMitEigenerEndung)
{
    CDxfZeichnung quelle = Quelle();
    CDxfZeichnung ziel;
    const CDxfZeichenParameter par = Lage(0, 0);
    EXPECT_EQ(ziel.FuegeZeichnungEin(nullptr, par, quelle, nullptr), 0);
    EXPECT_EQ(ziel.FuegeZeichnungEin(nullptr, par, quelle, nullptr), 0);
    ASSERT_EQ(ziel.m_aBloecke.size(), 4u);
    EXPECT_EQ(ziel.m_aBloecke[0].m_strName, "B_1");
    EXPECT_EQ(ziel.m_aBloecke[1].m_strName, "C_1");
    EXPECT_EQ(ziel.m_aBloecke[2].m_strName, "B_2");
    // "C" follows "B" in the source, so the INSERT inside "B" finds no copy yet.
    EXPECT_EQ(ziel.m_aBloecke[0].m_aElemente.size(), 1u);
    ASSERT_EQ(ziel.m_aLayer.size(), 1u);
    const auto& el = ziel.m_aLayer[0].m_aElemente;
    ASSERT_EQ(el.size(), 6u);
    // Each INSERT is redirected to the block copy of its own call: index 2 belongs to the first
    // call, index 5 to the second.
    EXPECT_EQ(el[2].m_pEinfuegung->m_strBlock, "B_1");
    EXPECT_EQ(el[5].m_pEinfuegung->m_strBlock, "B_2");
    EXPECT_TRUE(ziel.IstGeladen());
    // Layer points are placed relative to the source's minimum.
    EXPECT_DOUBLE_EQ(el[2].m_pEinfuegung->m_dX, 1.0 - quelle.m_Grenzen.m_dMinX);
}

TEST(FuegeZeichnungEin, LagenDrehenBoegenUndSpiegelnBulges)
{
    struct SFall {
        int nWinkel, bGespiegelt;
        double dStart, dEnde, dBulge, dSkalX, dSkalY;
    };
    // Both cases turn 0..90 into 90..180, but for different reasons. Mirroring maps an angle a to
    // 180 - a and swaps start and end; the quarter turn adds 90 to both. The bulge tells them
    // apart: mirroring reverses the sense of rotation and so its sign, turning does not.
    const SFall faelle[] = {
        {0, 1, 90.0, 180.0, -0.5, 2.0, 3.0},  // orientation 6: mirrored at 0 degrees
        {90, 0, 90.0, 180.0, 0.5, 3.0, 2.0},  // orientation 2: axes exchanged
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.nWinkel);
        CDxfZeichnung quelle = Quelle();
        CDxfZeichnung ziel;
        ziel.FuegeZeichnungEin(nullptr, Lage(f.nWinkel, f.bGespiegelt), quelle, nullptr);
        const auto& el = ziel.m_aLayer.at(0).m_aElemente;
        EXPECT_NEAR(el[0].m_pBogen->m_dStartwinkel, f.dStart, 1e-12);
        EXPECT_NEAR(el[0].m_pBogen->m_dEndwinkel, f.dEnde, 1e-12);
        EXPECT_DOUBLE_EQ(el[1].m_pPolylinie->m_aVertices[0].m_dBulge, f.dBulge);
        EXPECT_DOUBLE_EQ(el[2].m_pEinfuegung->m_dSkalierungX, f.dSkalX);
        EXPECT_DOUBLE_EQ(el[2].m_pEinfuegung->m_dSkalierungY, f.dSkalY);
        // The arc inside the copied block is turned as well. That is why the INSERT exchanges its
        // scales: what lay along x in the block now lies along y.
        const auto& bl = ziel.m_aBloecke.at(0).m_aElemente;
        EXPECT_NEAR(bl[0].m_pBogen->m_dStartwinkel, f.dStart, 1e-12);
    }
}

TEST(FuegeZeichnungEin, GegebenerLayerNimmtAllesAuf)
{
    CDxfZeichnung quelle = Quelle();
    CDxfLayer zweiter;
    zweiter.m_strName = "M";
    zweiter.m_bSichtbar = 1;
    zweiter.m_aElemente.emplace_back(CDxfLinie{});
    quelle.m_aLayer.push_back(zweiter);
    CDxfZeichnung ziel;
    CDxfLayer a;
    a.m_strName = "A";
    a.m_bSichtbar = 1;
    ziel.m_aLayer.push_back(a);
    // The pointer aims into ziel.m_aLayer. Appending a layer during the call could reallocate that
    // vector and leave the pointer dangling, so with a given layer no other may be added.
    ziel.FuegeZeichnungEin(&ziel.m_aLayer[0], Lage(0, 0), quelle, nullptr);
    ASSERT_EQ(ziel.m_aLayer.size(), 1u);
    // Three elements from "L" and one from "M", all in the layer passed in.
    EXPECT_EQ(ziel.m_aLayer[0].m_aElemente.size(), 4u);
}

TEST(ErzeugeWerkzeugKreis, SechzehnSegmenteBeiRadiusZehn)
{
    std::vector<CDxfElement> liste(2); // the old entries stay in front
    CDxfZeichnung::ErzeugeWerkzeugKreis(50.0, -20.0, 10.0, 5.0, 0.2, liste);
    // 16 lines each for the upper ring, the lower ring and the verticals. With 16 sides the gap
    // between chord and circle is 10 * (1 - cos(11.25 deg)) = 0.192, just under 0.2; 15 sides
    // would leave 0.219.
    ASSERT_EQ(liste.size(), 2u + 48u);
    for (std::size_t i = 2; i < liste.size(); ++i) {
        ASSERT_EQ(liste[i].m_nArt, CDxfElement::LINIE);
        const CDxfLinie& l = *liste[i].m_pLinie;
        EXPECT_EQ(l.m_strLayer, "WERKZEUG");
        EXPECT_EQ(l.m_nFarbe, 5);
        EXPECT_DOUBLE_EQ(l.m_dExtra, 1.0);
        // The circle lies in the x-z plane around (50, 0), with y as the cylinder's axis.
        const double rs = std::hypot(l.m_dStartX - 50.0, l.m_dStartZ);
        EXPECT_NEAR(rs, 10.0, 1e-4);
    }
    // Upper ring first, starting at (x - r, y + h, 0); the ring closes.
    const CDxfLinie& erste = *liste[2].m_pLinie;
    EXPECT_DOUBLE_EQ(erste.m_dStartX, 40.0);
    EXPECT_DOUBLE_EQ(erste.m_dStartY, -15.0);
    const CDxfLinie& letzte = *liste[2 + 15].m_pLinie;
    // The last end point is checked with a tolerance, since it may carry rounding from the angle
    // steps.
    EXPECT_NEAR(letzte.m_dEndeX, 40.0, 1e-4);
    EXPECT_NEAR(letzte.m_dEndeZ, 0.0, 1e-4);
    EXPECT_DOUBLE_EQ(liste[2 + 16].m_pLinie->m_dStartY, -20.0);
    // The verticals follow both rings, at offset 32, and run from the lower ring at y = -20 up to
    // y + h = -15.
    const CDxfLinie& senkrecht = *liste[2 + 32].m_pLinie;
    EXPECT_DOUBLE_EQ(senkrecht.m_dStartY, -20.0);
    EXPECT_DOUBLE_EQ(senkrecht.m_dEndeY, -15.0);
    EXPECT_DOUBLE_EQ(senkrecht.m_dStartX, senkrecht.m_dEndeX);
}

// A radius below the 0.2 passed in, down to 0, must leave the list untouched instead of giving a
// degenerate ring.
TEST(ErzeugeWerkzeugKreis, RadiusUnterDerToleranzGibtNichts)
{
    std::vector<CDxfElement> liste;
    CDxfZeichnung::ErzeugeWerkzeugKreis(0.0, 0.0, 0.05, 5.0, 0.2, liste);
    CDxfZeichnung::ErzeugeWerkzeugKreis(0.0, 0.0, 0.0, 5.0, 0.2, liste);
    EXPECT_TRUE(liste.empty());
}

} // namespace
