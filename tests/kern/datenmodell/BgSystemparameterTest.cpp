// What a pass derives from its profile: system parameters, side values, substitute contour.

#include "BasisEintragFixture.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/grafik/DxfLayer.h"
#include "kern/grafik/DxfLinie.h"

#include <gtest/gtest.h>

namespace {

// Gives a pass a profile with two boxes, the envelope and the collision box, and compares the
// parameters P0..P12 worked out from them by value, axis code and kind. The side values are read
// from that same table, so BerechneSystemParameter has to succeed before they are asked for. The
// rectangle contour is checked on its own and needs no pass.
TEST(BgSystemparameter, FromEnvelopeCollisionCurveAndClampHeight)
{
    CFakeMaschinenversatz maschine;
    maschine.m_dZNull = 850.0;
    CBasisUmgebung umgebung;
    umgebung.pMaschinenversatz = &maschine;
    CBgDaten bg;
    bg.m_pUmgebung = &umgebung;
    CProfilDaten& p = bg.m_ProfilDaten;
    p.m_dHuellMin = {0, -40, 0};
    p.m_dHuellMax = {3000, 40, 60};
    p.m_dKollMin = {0, -35, 2};
    p.m_dKollMax = {3000, 30, 55};
    ASSERT_EQ(bg.BerechneSystemParameter(), 0);
    // P0..P5 come from the envelope and P7..P12 from the collision box, each time three starts and
    // then three extents. The Z starts have the machine's 850 added, so 2 becomes 852. Y starts at
    // the negated maximum: the collision box from -35 to 30 gives -30, with the extent 30 + 35 =
    // 65.
    const std::vector<std::pair<double, short>> erwartet = {
        {0, 20},   {-40, 22},  {850, 24}, {3000, 20}, {80, 22}, {60, 24},  {0, 30},
        {0, 20},   {-30, 22},  {852, 24}, {3000, 20}, {65, 22}, {53, 24}};
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(bg.m_aP[i].m_dWert, erwartet[i].first);
        EXPECT_EQ(bg.m_aP[i].m_nAchsCode, erwartet[i].second);
        EXPECT_EQ(bg.m_aP[i].m_nArt, CParameterEintrag::ART_LAENGE);
    }

    // The side values of the top face through the pass's own table.
    ASSERT_EQ(CBgDaten::BerechneSeitenParameter(bg.m_ParameterTabelle, 1, 0, false), 0);
    EXPECT_EQ(bg.m_aE[2].m_dWert, 60.0);
    EXPECT_EQ(bg.m_aE[3].m_dWert, 3000.0);
    EXPECT_EQ(bg.m_aE[4].m_dWert, 80.0);
}

TEST(BgSystemparameter, SubstituteContourIsFourLinesOnOneLayer)
{
    CDxfZeichnung z;
    CBgDaten::ErzeugeErsatzKontur(z, 60.0, 80.0);
    EXPECT_EQ(z.IstGeladen(), 1);
    ASSERT_EQ(z.m_aLayer.size(), 1u);
    const CDxfLayer& l = z.m_aLayer[0];
    EXPECT_EQ(l.m_strName, "PROFIL");
    EXPECT_EQ(l.m_bSichtbar, 1);
    ASSERT_EQ(l.m_aElemente.size(), 4u);
    // Start X, Y and end X, Y of the bottom, right, left and top line, for height 60 and width 80.
    const double erwartet[4][4] = {{0, 0, 80, 0}, {80, 0, 80, 60}, {0, 0, 0, 60}, {0, 60, 80, 60}};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(l.m_aElemente[i].m_nArt, CDxfElement::LINIE);
        const CDxfLinie& g = *l.m_aElemente[i].m_pLinie;
        EXPECT_EQ((std::array<double, 4>{g.m_dStartX, g.m_dStartY, g.m_dEndeX, g.m_dEndeY}),
                  (std::array<double, 4>{erwartet[i][0], erwartet[i][1], erwartet[i][2], erwartet[i][3]}));
        EXPECT_EQ(g.m_nFarbe, 1);
        EXPECT_EQ(g.m_strLayer, "PROFIL");
    }
    EXPECT_EQ(l.m_Grenzen.m_dMaxX, 80.0);
    EXPECT_EQ(l.m_Grenzen.m_dMaxY, 60.0);
}

} // namespace
