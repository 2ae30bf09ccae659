// Copies turned in space, and the lengthwise edges of a section with their closing line.
#include "DxfTestHilfe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dxfzeichnunggedrehttest {

namespace {

CDxfLinie Linie(double x1, double y1, double x2, double y2, double z = 0.0)
{
    CDxfLinie l;
    l.m_dStartX = x1;
    l.m_dStartY = y1;
    l.m_dStartZ = z;
    l.m_dEndeX = x2;
    l.m_dEndeY = y2;
    l.m_dEndeZ = z;
    return l;
}

CDxfLayer Layer(const std::string& strName, int nFarbe = 7)
{
    CDxfLayer l;
    l.m_strName = strName;
    l.m_bSichtbar = 1;
    l.m_nFarbe = nFarbe;
    return l;
}

// A rectangular section of w x h on layer "PROFIL".
CDxfZeichnung Rechteck(double w, double h)
{
    CDxfZeichnung z;
    CDxfLayer l = Layer("PROFIL", 3);
    l.m_aElemente.emplace_back(Linie(0, 0, w, 0));
    l.m_aElemente.emplace_back(Linie(w, 0, w, h));
    l.m_aElemente.emplace_back(Linie(w, h, 0, h));
    l.m_aElemente.emplace_back(Linie(0, h, 0, 0));
    z.m_aLayer.push_back(l);
    z.BerechneAusdehnung();
    return z;
}

std::vector<CDxfLinie> Linien(const CDxfLayer& l)
{
    std::vector<CDxfLinie> a;
    for (const CDxfElement& e : l.m_aElemente)
        if (e.m_nArt == CDxfElement::LINIE)
            a.push_back(*e.m_pLinie);
    return a;
}

void ErwarteLinie(const CDxfLinie& l, double x1, double y1, double z1, double x2, double y2, double z2)
{
    EXPECT_NEAR(l.m_dStartX, x1, 1e-9);
    EXPECT_NEAR(l.m_dStartY, y1, 1e-9);
    EXPECT_NEAR(l.m_dStartZ, z1, 1e-9);
    EXPECT_NEAR(l.m_dEndeX, x2, 1e-9);
    EXPECT_NEAR(l.m_dEndeY, y2, 1e-9);
    EXPECT_NEAR(l.m_dEndeZ, z2, 1e-9);
}

} // namespace

TEST(FuegeZeichnungGedrehtEin, OhneWinkelVerschiebtUmMinusMitteUndVersatzUndLaesstBoegenWeg)
{
    CDxfZeichnung quelle;
    CDxfLayer l = Layer("W");
    l.m_aElemente.emplace_back(Linie(1, 2, 4, 6, 3));
    CDxfBogen b;
    b.m_dRadius = 1.0;
    b.m_dEndwinkel = 90.0;
    l.m_aElemente.emplace_back(b);
    CDxfKreis k;
    k.m_dRadius = 2.0;
    l.m_aElemente.emplace_back(k);
    CDxfLwPolylinie p;
    p.m_aPunkte = {CVektor(10, 20, 0), CVektor(30, 40, 0)};
    l.m_aElemente.emplace_back(p);
    quelle.m_aLayer.push_back(l);
    quelle.BerechneAusdehnung();

    CDxfZeichnung ziel;
    const CDxfPunkt versatz(100.0, 200.0, 0.0);
    EXPECT_EQ(ziel.FuegeZeichnungGedrehtEin(nullptr, CDxfZeichenParameter(), quelle, &versatz, CVektor(10, 20, 30), 0,
                                            0, 0),
              0);
    ASSERT_EQ(ziel.m_aLayer.size(), 1u);
    const auto& e = ziel.m_aLayer[0].m_aElemente;
    ASSERT_EQ(e.size(), 2u) << "arc and circle are not copied";
    ASSERT_EQ(e[0].m_nArt, CDxfElement::LINIE);
    // p - c + displacement; z keeps p.z - c.z.
    ErwarteLinie(*e[0].m_pLinie, 1 - 10 + 100, 2 - 20 + 200, 3 - 30, 4 - 10 + 100, 6 - 20 + 200, 3 - 30);
    ASSERT_EQ(e[1].m_nArt, CDxfElement::LWPOLYLINIE);
    EXPECT_NEAR(e[1].m_pLwPolylinie->m_aPunkte[1].x, 30 - 10 + 100, 1e-9);
    EXPECT_NEAR(e[1].m_pLwPolylinie->m_aPunkte[1].y, 40 - 20 + 200, 1e-9);
    EXPECT_EQ(ziel.IstGeladen(), 1);
    EXPECT_EQ(ziel.m_nKopienzaehler, 1);
}

TEST(FuegeZeichnungGedrehtEin, DrehtErstUmZDannYDannXUndBloeckeAnOrt)
{
    // A tool standing along y, turned a quarter about Z and then a quarter about X: Z takes
    // (0, 1, 0) to (-1, 0, 0), which X leaves; (0, 0, 1) stays under Z and goes to (0, -1, 0)
    // under X. In the other order the first point would end at (0, 0, 1).
    CDxfZeichnung quelle;
    CDxfLayer l = Layer("W");
    CDxfLinie a = Linie(0, 0, 0, 1);
    a.m_dEndeZ = 0.0;
    l.m_aElemente.emplace_back(a);
    CDxfLinie c = Linie(0, 0, 0, 0);
    c.m_dEndeZ = 1.0;
    l.m_aElemente.emplace_back(c);
    CDxfEinfuegung ein;
    ein.m_strBlock = "K";
    ein.m_dX = 0.0;
    ein.m_dY = 2.0;
    l.m_aElemente.emplace_back(ein);
    quelle.m_aLayer.push_back(l);
    CDxfBlock blk;
    blk.m_strName = "K";
    blk.m_aElemente.emplace_back(Linie(0, 1, 0, 1));
    CDxfPolylinie pl;
    CDxfVertex v;
    v.m_dY = 1.0;
    v.m_dBulge = 0.5;
    pl.m_aVertices = {v, v};
    blk.m_aElemente.emplace_back(pl);
    quelle.m_aBloecke.push_back(blk);
    quelle.BerechneAusdehnung();

    CDxfZeichnung ziel;
    const CDxfPunkt null(0, 0, 0);
    // Mirrored: polyline bulges change sign.
    CDxfZeichenParameter par;
    par.m_bGespiegelt = 1;
    par.m_nWinkel = 0;
    ziel.FuegeZeichnungGedrehtEin(nullptr, par, quelle, &null, CVektor(0, 0, 0), 90, 0, 90);
    const auto lin = Linien(ziel.m_aLayer[0]);
    ASSERT_EQ(lin.size(), 2u);
    const double vx = quelle.m_dVerschiebungX, vy = quelle.m_dVerschiebungY;
    ErwarteLinie(lin[0], vx, vy, 0, -1 + vx, vy, 0);
    ErwarteLinie(lin[1], vx, vy, 0, vx, -1 + vy, 0);
    // The INSERT refers to this call's block copy; its point turned and moved like the rest.
    const CDxfEinfuegung& kopie = *ziel.m_aLayer[0].m_aElemente[2].m_pEinfuegung;
    EXPECT_EQ(kopie.m_strBlock, "K_1");
    EXPECT_NEAR(kopie.m_dX, -2 + vx, 1e-9);
    EXPECT_NEAR(kopie.m_dY, vy, 1e-9);
    // Block points turn in place, without the displacement.
    ASSERT_EQ(ziel.m_aBloecke.size(), 1u);
    const auto& be = ziel.m_aBloecke[0].m_aElemente;
    ASSERT_EQ(be.size(), 2u);
    ErwarteLinie(*be[0].m_pLinie, -1, 0, 0, -1, 0, 0);
    EXPECT_NEAR(be[1].m_pPolylinie->m_aVertices[0].m_dX, -1.0, 1e-9);
    EXPECT_EQ(be[1].m_pPolylinie->m_aVertices[0].m_dBulge, -0.5);
}

TEST(UebernehmeLayer, KantenEinesRechtecksUndDieSchliessendeQuerlinie)
{
    struct SFall {
        const char* szName;
        double dLaenge;
    };
    for (const SFall& f : {SFall{"forward", 400.0}, SFall{"backward", -400.0}}) {
        SCOPED_TRACE(f.szName);
        CDxfZeichnung schnitt = Rechteck(100.0, 50.0);
        CDxfZeichnung seite;
        EXPECT_EQ(seite.UebernehmeLayer(nullptr, CDxfZeichenParameter(), schnitt, nullptr, f.dLaenge, 0.0), 0);
        ASSERT_EQ(seite.m_aLayer.size(), 1u);
        const CDxfLayer& l = seite.m_aLayer[0];
        EXPECT_EQ(l.m_strName, "PROFIL");
        // One edge per height of the section's corners, then the cross line at x 0.
        const auto lin = Linien(l);
        ASSERT_EQ(lin.size(), 3u);
        ErwarteLinie(lin[0], 0, 0, 0, f.dLaenge, 0, 0);
        ErwarteLinie(lin[1], 0, 50, 0, f.dLaenge, 50, 0);
        ErwarteLinie(lin[2], 0, 0, 0, 0, 50, 0);
        EXPECT_EQ(lin[2].m_strLayer, "PROFIL");
        EXPECT_EQ(lin[2].m_nFarbe, 3);
        EXPECT_EQ(lin[2].m_dExtra, 1.0);
    }
}

TEST(UebernehmeLayer, KeineQuerlinieAusserhalbDesAnfangsOderOhneKanten)
{
    // Away from the section's own end (|position| >= 0.1): edges, no cross line.
    CDxfZeichnung schnitt = Rechteck(100.0, 50.0);
    CDxfZeichnung seite;
    seite.UebernehmeLayer(nullptr, CDxfZeichenParameter(), schnitt, nullptr, 400.0, 5.0);
    EXPECT_EQ(Linien(seite.m_aLayer[0]).size(), 2u);

    // At position 0 but with nothing that makes an edge: nothing at all.
    CDxfZeichnung bogen;
    CDxfLayer l = Layer("B");
    CDxfKreis k;
    k.m_dRadius = 5.0;
    l.m_aElemente.emplace_back(k);
    bogen.m_aLayer.push_back(l);
    bogen.BerechneAusdehnung();
    CDxfZeichnung leer;
    leer.UebernehmeLayer(nullptr, CDxfZeichenParameter(), bogen, nullptr, 400.0, 0.0);
    ASSERT_EQ(leer.m_aLayer.size(), 1u);
    EXPECT_TRUE(leer.m_aLayer[0].m_aElemente.empty());
}

TEST(UebernehmeLayer, AlleQuelllayerInDenLayerDesErsten)
{
    CDxfZeichnung quelle;
    CDxfLayer a = Layer("A", 1);
    a.m_aElemente.emplace_back(Linie(0, 0, 10, 0));
    CDxfLayer b = Layer("B", 2);
    b.m_aElemente.emplace_back(Linie(0, 30, 10, 30));
    quelle.m_aLayer = {a, b};
    quelle.BerechneAusdehnung();

    CDxfZeichnung ziel;
    ziel.UebernehmeLayer(nullptr, CDxfZeichenParameter(), quelle, nullptr, 100.0, 2.0);
    ASSERT_EQ(ziel.m_aLayer.size(), 1u);
    EXPECT_EQ(ziel.m_aLayer[0].m_strName, "A");
    EXPECT_EQ(ziel.m_aLayer[0].m_nFarbe, 1);
    EXPECT_EQ(Linien(ziel.m_aLayer[0]).size(), 2u);

    // A target that already has a layer "A" receives the edges there; a given layer wins.
    CDxfZeichnung vorhanden;
    vorhanden.m_aLayer = {Layer("X"), Layer("A")};
    vorhanden.UebernehmeLayer(nullptr, CDxfZeichenParameter(), quelle, nullptr, 100.0, 2.0);
    ASSERT_EQ(vorhanden.m_aLayer.size(), 2u);
    EXPECT_EQ(Linien(vorhanden.m_aLayer[1]).size(), 2u);
    CDxfLayer gegeben = Layer("G");
    vorhanden.UebernehmeLayer(&gegeben, CDxfZeichenParameter(), quelle, nullptr, 100.0, 2.0);
    EXPECT_EQ(Linien(gegeben).size(), 2u);
}

} // namespace dxfzeichnunggedrehttest
