// Entity geometry: arc and polyline boxes, bulges, take-over and point test, nested blocks.
#include "DxfTestHilfe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dxfgeometrietest {

namespace {

struct SBogenFall {
    const char* name;
    double start, ende, radius;
    double minX, maxX, minY, maxY;
};

TEST(DxfBogen, GrenzenUeber0Und180Grad)
{
    const double s10 = 10.0 * std::sin(10.0 * M_PI / 180.0);
    const double c10 = 10.0 * std::cos(10.0 * M_PI / 180.0);
    const SBogenFall faelle[] = {
        {"Viertel", 0, 90, 10, 0, 10, 0, 10},
        {"ueber 0 Grad", 350, 10, 10, c10, 10, -s10, s10},
        {"ueber 180 Grad mit exaktem Radius", 170, 190, 10.7, -10.7, -10.7 * std::cos(10.0 * M_PI / 180.0),
         -10.7 * std::sin(10.0 * M_PI / 180.0), 10.7 * std::sin(10.0 * M_PI / 180.0)},
        {"Halbkreis oben", 0, 180, 10, -10, 10, 0, 10},
        {"Dreiviertel ab 90", 90, 0, 10, -10, 10, -10, 10},
        {"von 10 bis 300", 10, 300, 10, -10, c10, -10, 10},
        {"negativer Start", -90, 0, 10, 0, 10, -10, 0},
        {"Ende ueber 360", 350, 370, 10, c10, 10, -s10, s10},
        {"0 bis 360 ist ein Vollkreis", 0, 360, 10, -10, 10, -10, 10},
        {"gleiche Winkel", 45, 45, 10, 10 * M_SQRT1_2, 10 * M_SQRT1_2, 10 * M_SQRT1_2, 10 * M_SQRT1_2},
    };
    for (const SBogenFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CDxfBogen b;
        b.m_dMitteX = 100.0;
        b.m_dMitteY = -50.0;
        b.m_dRadius = f.radius;
        b.m_dStartwinkel = f.start;
        b.m_dEndwinkel = f.ende;
        b.BerechneGeometrie();
        EXPECT_NEAR(b.m_Grenzen.m_dMinX, 100.0 + f.minX, 1e-9);
        EXPECT_NEAR(b.m_Grenzen.m_dMaxX, 100.0 + f.maxX, 1e-9);
        EXPECT_NEAR(b.m_Grenzen.m_dMinY, -50.0 + f.minY, 1e-9);
        EXPECT_NEAR(b.m_Grenzen.m_dMaxY, -50.0 + f.maxY, 1e-9);
        EXPECT_EQ(b.m_Grenzen.m_dMinZ, 1.0e7); // z keeps its reset value
    }
}

TEST(DxfPolylinie, BulgeZuBogen)
{
    struct {
        double bulge, mx, my, r;
    } const faelle[] = {{1.0, 1.0, 0.0, 1.0}, {-1.0, 1.0, 0.0, -1.0}, {std::tan(M_PI / 8.0), 1.0, 1.0, M_SQRT2}};
    for (const auto& f : faelle) {
        double mx = 0, my = 0, r = 0;
        ASSERT_TRUE(BulgeZuBogen(0, 0, 2, 0, f.bulge, mx, my, r)) << f.bulge;
        EXPECT_NEAR(mx, f.mx, 1e-12) << f.bulge;
        EXPECT_NEAR(my, f.my, 1e-12) << f.bulge;
        EXPECT_NEAR(r, f.r, 1e-12) << f.bulge;
    }
    double mx = 0, my = 0, r = 0;
    EXPECT_FALSE(BulgeZuBogen(1, 1, 1, 1, 1.0, mx, my, r));
}

CDxfPolylinie Polylinie(std::initializer_list<std::array<double, 4>> vertices)
{
    CDxfPolylinie p;
    for (const auto& a : vertices) {
        CDxfVertex v;
        v.m_dX = a[0];
        v.m_dY = a[1];
        v.m_dZ = a[2];
        v.m_dBulge = a[3];
        p.m_aVertices.push_back(v);
    }
    p.BerechneGeometrie();
    return p;
}

TEST(DxfPolylinie, GrenzenMitBulges)
{
    // Counter-clockwise half circle from (0,0) to (2,0) runs below, clockwise above.
    CDxfPolylinie p = Polylinie({{0, 0, 0, 1.0}, {2, 0, 0, 0}});
    EXPECT_NEAR(p.m_Grenzen.m_dMinY, -1.0, 1e-12);
    EXPECT_NEAR(p.m_Grenzen.m_dMaxY, 0.0, 1e-12);
    EXPECT_NEAR(p.m_Grenzen.m_dMaxX, 2.0, 1e-12);
    p = Polylinie({{0, 0, 0, -1.0}, {2, 0, 0, 0}});
    EXPECT_NEAR(p.m_Grenzen.m_dMaxY, 1.0, 1e-12);
    EXPECT_NEAR(p.m_Grenzen.m_dMinY, 0.0, 1e-12);

    // A bulged segment whose vertices coincide adds nothing; one that differs only in z has no
    // chord and adds its end points, never NaN.
    p = Polylinie({{3, 3, 0, 1.0}, {3, 3, 0, 0}});
    EXPECT_TRUE(p.m_Grenzen.IstLeer());
    p = Polylinie({{3, 3, 0, 1.0}, {3, 3, 5, 0}});
    EXPECT_EQ(p.m_Grenzen.m_dMinX, 3.0);
    EXPECT_EQ(p.m_Grenzen.m_dMaxY, 3.0);

    // A single vertex has no segment.
    p = Polylinie({{3, 3, 0, 0}});
    EXPECT_TRUE(p.m_Grenzen.IstLeer());
}

TEST(DxfLwPolylinie, OhnePunkteBleibtDieBoxZurueckgesetzt)
{
    CDxfLwPolylinie p;
    EXPECT_EQ(p.BerechneGeometrie(), 0);
    EXPECT_EQ(p.m_Grenzen.m_dMinX, 1.0e7);
    EXPECT_EQ(p.m_Grenzen.m_dMaxY, -1.0e7);
    p.m_aPunkte = {CVektor(1, 5, 0), CVektor(-2, 3, 0)};
    EXPECT_EQ(p.BerechneGeometrie(), 2);
    EXPECT_EQ(p.m_Grenzen.m_dMinX, -2.0);
    EXPECT_EQ(p.m_Grenzen.m_dMaxY, 5.0);
}

CDxfLinie Linie(double x1, double y1, double x2, double y2)
{
    CDxfLinie l;
    l.m_dStartX = x1;
    l.m_dStartY = y1;
    l.m_dEndeX = x2;
    l.m_dEndeY = y2;
    l.m_strLayer = "Q";
    return l;
}

CDxfEinfuegung Einfuegung(const char* block, double x, double y)
{
    CDxfEinfuegung e;
    e.m_strBlock = block;
    e.m_dX = x;
    e.m_dY = y;
    e.m_strLayer = "Q";
    return e;
}

// Source drawing: one layer with a vertical line at x 10 from y 0 to 20 and a box corner at
// (0, 0), so that view coordinates equal model coordinates.
class DxfPunkttest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDxfLayer l;
        l.m_strName = "Q";
        l.m_bSichtbar = 1;
        l.m_aElemente.emplace_back(Linie(10, 0, 10, 20));
        l.m_aElemente.emplace_back(Linie(0, 0, 0, 0));
        m_quelle.m_aLayer.push_back(l);
        m_quelle.BerechneAusdehnung();
    }
    int Frei(double x, double y) const
    {
        const CDxfPunkt p(x, y, 0);
        return m_quelle.PruefePunktFrei(&p);
    }
    CDxfZeichnung m_quelle;
};

TEST_F(DxfPunkttest, LinieRechtsVomPunktBelegtIhn)
{
    EXPECT_EQ(Frei(5, 10), 0);  // left of the line within its height
    EXPECT_EQ(Frei(15, 10), 1); // right of it
    EXPECT_EQ(Frei(5, 25), 1);  // above its span
    EXPECT_EQ(Frei(5, -1), 1);  // below it
    EXPECT_EQ(Frei(10, 10), 1); // on the line
}

TEST_F(DxfPunkttest, UnsichtbareLayerZaehlenMit)
{
    m_quelle.m_aLayer[0].m_bSichtbar = 0;
    EXPECT_EQ(Frei(5, 10), 0);
}

TEST_F(DxfPunkttest, AnsichtMitVorzeichenUndVerschiebung)
{
    // Mirrored in x and moved by 30: the line now lies at U = 20; the point test truncates.
    m_quelle.m_dVorzeichenX = -1.0;
    m_quelle.m_dVerschiebungX = 30.0;
    EXPECT_EQ(Frei(19.9, 10), 0);
    EXPECT_EQ(Frei(20.5, 10), 1);
}

TEST_F(DxfPunkttest, EinfuegungPrueftIhrenBlockAmBasispunkt)
{
    CDxfBlock b;
    b.m_strName = "B";
    b.m_dBasisX = 100.0; // lands on the insertion point
    b.m_aElemente.emplace_back(Linie(105, 50, 105, 60));
    m_quelle.m_aBloecke.push_back(b);
    m_quelle.m_aLayer[0].m_aElemente.emplace_back(Einfuegung("B", 20, 0));
    m_quelle.m_aLayer[0].m_aElemente.emplace_back(Einfuegung("FEHLT", 0, 0));
    m_quelle.BerechneAusdehnung();
    // The block's line is at x 25 from y 50 to 60.
    EXPECT_EQ(Frei(24, 55), 0);
    EXPECT_EQ(Frei(26, 55), 1);
    EXPECT_EQ(m_quelle.m_Grenzen.m_dMaxX, 25.0);
    EXPECT_EQ(m_quelle.m_Grenzen.m_dMaxY, 60.0);
}

TEST_F(DxfPunkttest, UebernahmeBautWaagerechteLinien)
{
    CDxfLayer ziel;
    ziel.m_strName = "ZIEL";
    ziel.m_nFarbe = 4;
    ziel.m_Grenzen.Zuruecksetzen();
    const CDxfLinie& senkrecht = *m_quelle.m_aLayer[0].m_aElemente[0].m_pLinie;
    senkrecht.UebernehmeInLayer(ziel, m_quelle, CDxfPunkt(), 500.0, 0.0);
    // End (10, 20) is free; start (10, 0) is occupied by the line at x 0 only when it lies to
    // the right: it does not, so both heights are taken.
    ASSERT_EQ(ziel.m_aElemente.size(), 2u);
    const CDxfLinie& l = *ziel.m_aElemente[0].m_pLinie;
    EXPECT_EQ(l.m_dStartX, 0.0);
    EXPECT_EQ(l.m_dStartY, 0.0);
    EXPECT_EQ(l.m_dEndeX, 500.0);
    EXPECT_EQ(l.m_dEndeY, 0.0);
    EXPECT_EQ(l.m_strLayer, "ZIEL");
    EXPECT_EQ(l.m_nFarbe, 4);
    EXPECT_EQ(ziel.m_aElemente[1].m_pLinie->m_dStartY, 20.0);
    EXPECT_EQ(ziel.m_Grenzen.m_dMaxX, 500.0);
    EXPECT_EQ(ziel.m_Grenzen.m_dMaxY, 20.0);

    // Heights already there add nothing.
    senkrecht.UebernehmeInLayer(ziel, m_quelle, CDxfPunkt(), 500.0, 0.0);
    EXPECT_EQ(ziel.m_aElemente.size(), 2u);

    // A point that another line covers to its right is not taken.
    const CDxfLinie links = Linie(2, 5, 2, 5);
    links.UebernehmeInLayer(ziel, m_quelle, CDxfPunkt(), 500.0, 0.0);
    EXPECT_EQ(ziel.m_aElemente.size(), 2u);

    // An INSERT of a block that does not exist adds nothing.
    Einfuegung("FEHLT", 0, 0).UebernehmeInLayer(ziel, m_quelle, CDxfPunkt(), 500.0, 0.0);
    EXPECT_EQ(ziel.m_aElemente.size(), 2u);
}

// A block that inserts itself, directly or through another block, is refused instead of being
// entered until the stack overflows.
TEST(DxfBlock, SelbstEinfuegungWirdAbgewiesen)
{
    CDxfZeichnung z;
    CDxfBlock a;
    a.m_strName = "A";
    a.m_aElemente.emplace_back(Linie(0, 0, 1, 1));
    a.m_aElemente.emplace_back(Einfuegung("A", 100, 100));
    a.m_aElemente.emplace_back(Einfuegung("B", 0, 0));
    CDxfBlock b;
    b.m_strName = "B";
    b.m_aElemente.emplace_back(Einfuegung("A", 50, 0));
    b.m_aElemente.emplace_back(Linie(30, -5, 30, 5));
    z.m_aBloecke = {a, b};
    CDxfLayer l;
    l.m_strName = "Q";
    l.m_bSichtbar = 1;
    l.m_aElemente.emplace_back(Einfuegung("A", 0, 0));
    z.m_aLayer.push_back(l);
    z.BerechneAusdehnung();
    EXPECT_EQ(z.m_aBloecke[0].m_Grenzen.m_dMaxX, 1.0); // its own insertion adds nothing
    EXPECT_TRUE(std::isfinite(z.m_dMassstab));

    const CDxfPunkt p(0, 0, 0);
    EXPECT_EQ(z.PruefePunktFrei(&p), 0); // B's line, reached through A
    CDxfLayer ziel;
    ziel.m_strName = "Z";
    z.m_aLayer[0].m_aElemente[0].m_pEinfuegung->UebernehmeInLayer(ziel, z, CDxfPunkt(), 10.0, 0.0);
    EXPECT_FALSE(ziel.m_aElemente.empty());
}

// Blocks that each insert the next one ten times, eight levels deep, would make a walk enter
// 10^8 blocks: the walk stops after a bounded number and the program stays responsive.
TEST(DxfBlock, VerschachtelteEinfuegungenBleibenBegrenzt)
{
    CDxfZeichnung z;
    for (int stufe = 0; stufe < 8; ++stufe) {
        CDxfBlock b;
        b.m_strName = "S" + std::to_string(stufe);
        for (int i = 0; i < 10; ++i)
            b.m_aElemente.emplace_back(Einfuegung(("S" + std::to_string(stufe + 1)).c_str(), i, 0));
        z.m_aBloecke.push_back(b);
    }
    CDxfBlock blatt;
    blatt.m_strName = "S8";
    blatt.m_aElemente.emplace_back(Linie(0, 0, 0, 1));
    z.m_aBloecke.push_back(blatt);
    CDxfLayer l;
    l.m_strName = "Q";
    l.m_bSichtbar = 1;
    l.m_aElemente.emplace_back(Einfuegung("S0", 0, 0));
    z.m_aLayer.push_back(l);

    const CDxfPunkt p(-50, -50, 0);
    EXPECT_EQ(z.PruefePunktFrei(&p), 1);
    CDxfLayer ziel;
    ziel.m_strName = "Z";
    z.m_aLayer[0].m_aElemente[0].m_pEinfuegung->UebernehmeInLayer(ziel, z, CDxfPunkt(), 10.0, 0.0);
    EXPECT_FALSE(ziel.m_aElemente.empty());
}

} // namespace

} // namespace dxfgeometrietest
