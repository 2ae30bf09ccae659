// The drawing model: ownership of the tagged element, deep copies, clearing.
#include "DxfTestHilfe.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Z values and the colour keep the record's defaults. The layer is only a name here and need not
// exist as a layer of the drawing.
CDxfLinie Linie(double x1, double y1, double x2, double y2, const char* layer = "L")
{
    CDxfLinie l;
    l.m_dStartX = x1;
    l.m_dStartY = y1;
    l.m_dEndeX = x2;
    l.m_dEndeY = y2;
    l.m_strLayer = layer;
    return l;
}

// A drawing with a layer, a block that inserts another block, a polyline and a lightweight one.
std::unique_ptr<CDxfZeichnung> Verschachtelt()
{
    auto z = std::make_unique<CDxfZeichnung>();
    CDxfBlock innen;
    innen.m_strName = "INNEN";
    CDxfPolylinie p;
    // A bulge of 0.5 over a chord of 1 lifts the arc 0.5 * 0.5 = 0.25 off the chord, so the two
    // arcs between these three vertices reach down to y -0.25. The extents test relies on that.
    for (double x : {0.0, 1.0, 2.0}) {
        CDxfVertex v;
        v.m_dX = x;
        v.m_dBulge = 0.5;
        p.m_aVertices.push_back(v);
    }
    innen.m_aElemente.emplace_back(p);
    CDxfBlock aussen;
    aussen.m_strName = "AUSSEN";
    CDxfEinfuegung e;
    e.m_strBlock = "INNEN";
    e.m_dX = 5.0;
    aussen.m_aElemente.emplace_back(e);
    z->m_aBloecke.push_back(innen);
    z->m_aBloecke.push_back(aussen);
    CDxfLayer l;
    l.m_strName = "L";
    l.m_bSichtbar = 1;
    l.m_aElemente.emplace_back(Linie(0, 0, 10, 0));
    CDxfLwPolylinie lw;
    lw.m_aPunkte = {CVektor(1, 2, 0), CVektor(3, 4, 0)};
    l.m_aElemente.emplace_back(lw);
    // The record is used again for the second insertion. The element stored in AUSSEN must hold
    // its own copy, or it would now name AUSSEN and insert itself.
    e.m_strBlock = "AUSSEN";
    e.m_dX = 0.0;
    l.m_aElemente.emplace_back(e);
    z->m_aLayer.push_back(l);
    z->m_aPunkte.emplace_back(7, 8, 9);
    // Comes last, because the boxes follow from the layers and, through the insertions, from the
    // blocks filled in above.
    z->BerechneAusdehnung();
    return z;
}

TEST(DxfElement, ZuweisungErsetztDenRecordDerArt)
{
    CDxfElement e{Linie(1, 2, 3, 4)};
    CDxfBogen b;
    b.m_dRadius = 5.0;
    e = CDxfElement(b);
    EXPECT_EQ(e.m_nArt, CDxfElement::BOGEN);
    EXPECT_FALSE(e.m_pLinie);
    ASSERT_TRUE(e.m_pBogen);
    EXPECT_EQ(e.m_pBogen->m_dRadius, 5.0);

    const CDxfElement kopie = e;
    e.m_pBogen->m_dRadius = 9.0;
    EXPECT_EQ(kopie.m_pBogen->m_dRadius, 5.0);

    // An assignment that dropped its own record before copying would lose the radius 9 here.
    const CDxfElement& selbst = e;
    e = selbst; // self-assignment leaves the element as it is
    EXPECT_EQ(e.m_pBogen->m_dRadius, 9.0);
}

TEST(DxfElement, CodesOhneArtWerdenLeerKopiert)
{
    for (int art : {0, 1, 4, 8, 12, 99}) {
        CDxfElement e;
        e.m_nArt = art;
        // The target starts as a line so that a record left over from before would show. The code
        // itself must be copied even though no record comes with it.
        CDxfElement ziel{Linie(0, 0, 1, 1)};
        ziel = e;
        EXPECT_EQ(ziel.m_nArt, art);
        EXPECT_FALSE(ziel.m_pLinie) << art;
    }
}

TEST(DxfZeichnung, KopieTeiltNichtsMitDerQuelle)
{
    auto quelle = Verschachtelt();
    quelle->m_aFarbtabelle[3] = 0x123456;
    quelle->m_bGeladen = 1;
    quelle->m_nKopienzaehler = 4;
    quelle->m_dVorzeichenX = -1.0;
    // The text leaves out the counter, the sign and the colour table, which is why these are
    // compared one by one below.
    const std::string vorher = dxftest::Text(*quelle);

    CDxfZeichnung kopie;
    kopie.m_aFarbtabelle[3] = 0xABCDEF;
    kopie = *quelle;
    CDxfZeichnung konstruiert(*quelle);
    // With the source gone, a record still shared with one of the copies would be read after its
    // release.
    quelle.reset();

    for (const CDxfZeichnung* z : {&kopie, &konstruiert}) {
        EXPECT_EQ(dxftest::Text(*z), vorher);
        EXPECT_EQ(z->m_nKopienzaehler, 4);
        EXPECT_EQ(z->m_dVorzeichenX, -1.0);
        ASSERT_EQ(z->m_aPunkte.size(), 1u);
        EXPECT_EQ(z->m_aBloecke[0].m_aElemente[0].m_pPolylinie->m_aVertices.size(), 3u);
    }
    // The target keeps its own colour table; a copy-constructed drawing gets a new one.
    EXPECT_EQ(kopie.m_aFarbtabelle[3], 0xABCDEFu);
    EXPECT_EQ(konstruiert.m_aFarbtabelle, CDxfZeichnung().m_aFarbtabelle);
}

TEST(DxfZeichnung, LoescheInhaltBehaeltPunkteUndZaehler)
{
    auto z = Verschachtelt();
    z->m_bGeladen = 1;
    z->m_nKopienzaehler = 2;
    z->LoescheInhalt();
    EXPECT_TRUE(z->m_aLayer.empty());
    EXPECT_TRUE(z->m_aBloecke.empty());
    EXPECT_EQ(z->IstGeladen(), 0);
    EXPECT_EQ(z->m_aPunkte.size(), 1u);
    EXPECT_EQ(z->m_nKopienzaehler, 2);
    EXPECT_EQ(z->m_aFarbtabelle.size(), 16u);
}

TEST(DxfZeichnung, BerechneAusdehnungUeberSichtbareLayer)
{
    auto z = Verschachtelt();
    // Layer L: line 0..10 at y 0, points (1,2), (3,4); INSERT of AUSSEN at 0 -> INNEN at 5:
    // the bulged polyline from x 5 to 7 with arcs below y 0.
    const CDxfGrenzen& g = z->m_aLayer[0].m_Grenzen;
    EXPECT_EQ(g.m_dMinX, 0.0);
    EXPECT_EQ(g.m_dMaxX, 10.0);
    EXPECT_EQ(g.m_dMaxY, 4.0);
    EXPECT_LT(g.m_dMinY, 0.0);
    EXPECT_EQ(z->m_Grenzen, g);

    // g refers into m_aLayer and is not read from here on, since the push_back below may move the
    // layers.
    CDxfLayer weit;
    weit.m_strName = "WEIT";
    weit.m_aElemente.emplace_back(Linie(-100, -100, 100, 100, "WEIT"));
    z->m_aLayer.push_back(weit); // not visible: no part of the drawing's box
    z->BerechneAusdehnung();
    EXPECT_EQ(z->m_Grenzen.m_dMaxX, 10.0);
    z->m_aLayer[1].m_bSichtbar = 1;
    z->BerechneAusdehnung();
    EXPECT_EQ(z->m_Grenzen.m_dMaxX, 100.0);
    // The box now runs from -100 to 100 on both axes, so the larger side is 200 and the scale
    // 15000.
    EXPECT_DOUBLE_EQ(z->m_dMassstab, 3000000.0 / 200.0);
}

TEST(DxfZeichnung, BerechneAusdehnungOhneSichtbarenLayerLaesstDieBox)
{
    CDxfZeichnung z;
    CDxfLayer l;
    l.m_aElemente.emplace_back(Linie(0, 0, 5, 5));
    z.m_aLayer.push_back(l);
    // The layer was left at its default, not visible. The box set here by hand must survive, while
    // the layer's own box is still computed.
    z.m_Grenzen.Erweitere(1, 1);
    z.BerechneAusdehnung();
    EXPECT_EQ(z.m_Grenzen.m_dMaxX, 1.0);
    EXPECT_EQ(z.m_aLayer[0].m_Grenzen.m_dMaxX, 5.0);
}

} // namespace
