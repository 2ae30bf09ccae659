// The operation and clamp bodies drawn into the GL recorder: each body's matrix set-up, the
// shapes by form and axis, unset angles, the clamp's placement in the profile's frame.
#include "KoerperFixture.h"

#include "kern/nc/BearbeitungsGeometrie.h"
#include "kern/nc/KoerperSzene.h"
#include "kern/nc/SpannbockGeometrie.h"

#include "plattform/GlSenke.h"
#include "testhilfe/GlFlaechen.h"

#include <gtest/gtest.h>

#include <vector>

using plattform::CGlRekorder;
using Befehl = plattform::CGlRekorder::CBefehl;

namespace {

// The commands of each body: from its model-view reset up to its first primitive group.
std::vector<std::vector<Befehl>> Einrichtungen(const CGlRekorder& gl)
{
    std::vector<std::vector<Befehl>> a;
    bool bOffen = false;
    for (const Befehl& b : gl.m_aBefehle) {
        if (b.art == Befehl::EINHEITSMATRIX) {
            a.emplace_back();
            bOffen = true;
        }
        if (b.art == Befehl::BEGINNE)
            bOffen = false;
        if (bOffen)
            a.back().push_back(b);
    }
    return a;
}

Befehl Schiebe(float x, float y, float z)
{
    return {Befehl::VERSCHIEBE, {}, {}, {x, y, z, 0.0f}};
}

Befehl Drehe(float w, float x, float y, float z)
{
    return {Befehl::DREHE, {}, {}, {w, x, y, z}};
}

void ErwarteBefehle(const std::vector<Befehl>& ist, const std::vector<Befehl>& soll)
{
    ASSERT_EQ(ist.size(), soll.size());
    for (std::size_t i = 0; i < ist.size(); ++i) {
        EXPECT_EQ(ist[i].art, soll[i].art) << i;
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(ist[i].w[static_cast<std::size_t>(j)], soll[i].w[static_cast<std::size_t>(j)], 1e-4)
                << i << " " << j;
    }
}

class KoerperZeichnen : public ::testing::Test {
protected:
    KoerperZeichnen()
    {
        // Profile 100 wide whose lowest point is at 10; clamp record 0 zero at Y 5.
        f.m_Bg.m_ProfilDaten.m_dKollMin = {0.0, 0.0, 10.0};
        f.m_Spannbockdaten[0].m_dYNull = 5.0;
        szene.pBgDaten = &f.m_Bg;
        szene.adBlickwinkel = {10.0, 20.0, 30.0};
        szene.adMitte = {7.0, 8.0, 9.0};
        szene.adFahrpunkt = {1.0, 2.0, 3.0};
    }

    CKoerperFixture f;
    CKoerperSzene szene;
    CGlRekorder gl;
};

} // namespace

TEST_F(KoerperZeichnen, ToolCylinderAfterTheViewBodyAndCentreTranslations)
{
    CWzDaten& wz = f.Bohrer(1);
    wz.m_dRadius1 = 10.0; // 20 across, 120 - holder 50 = 70 long
    CBasisEintrag& e = f.Element(1, 1, 0.0);
    szene.pElement = &e;
    CBearbeitungsGeometrie g(f.m_Umgebung);
    g.Zeichne(szene, 4.0f, 5.0f, 6.0f, gl);
    ASSERT_FALSE(gl.m_bFehler);

    // The bodies as the drawing built them, to read the tool's reference point.
    CBearbeitungsGeometrie b(f.m_Umgebung);
    b.ErzeugeKoerper(e);
    b.DreheUndPositioniere(0, 0, 0);
    const CQuader& werkzeug = b.m_aKoerper.back();
    const CVektor& r = werkzeug.m_vBezugspunkt;
    const auto einr = Einrichtungen(gl);
    int nSichtbar = 0;
    for (const CQuader& q : b.m_aKoerper)
        nSichtbar += q.m_bSichtbar;
    ASSERT_EQ(static_cast<int>(einr.size()), nSichtbar);
    // o = (0, 100 - 5 - 0, -0 - 10).
    ErwarteBefehle(einr.back(), {{Befehl::EINHEITSMATRIX, {}, {}, {}},
                                 Drehe(10, 1, 0, 0),
                                 Drehe(20, 0, 1, 0),
                                 Drehe(30, 0, 0, 1),
                                 Schiebe(1 - 4, 2 + 5, 3 + 6),
                                 Schiebe(-7, -8, -9),
                                 Schiebe(static_cast<float>(-(r.y - 95)), static_cast<float>(r.z + 10),
                                         static_cast<float>(-r.x)),
                                 Drehe(0, 0, 1, 0),
                                 Schiebe(0, 35, 0)});
    // ZeichneZylinder(0, -35, 0, 10, 70, 0.25): 15 chords, pairs from the top at -X.
    const auto& wand = gl.Gruppen()[gl.Gruppen().size() - 3];
    ASSERT_EQ(wand.ecken.size(), 2u * 17u);
    EXPECT_FLOAT_EQ(wand.ecken[0].punkt.x, -10.0f);
    EXPECT_FLOAT_EQ(wand.ecken[0].punkt.y, 35.0f);
    EXPECT_FLOAT_EQ(wand.ecken[1].punkt.y, -35.0f);
    EXPECT_FLOAT_EQ(wand.ecken[0].farbe[0], 1.0f); // red tool
    const auto o = kervtest::GlOberflaeche(gl);
    EXPECT_GT(o.dVolumen, 0.0);
    EXPECT_EQ(o.nVerdreht, 0);
}

TEST_F(KoerperZeichnen, UnsetAnglesDrawTheOperationUnturned)
{
    f.Bohrer(1);
    CBasisEintrag& ungesetzt = f.Element(1, 2, CBasisEintrag::RICHTUNG_NICHT_GESETZT);
    CBasisEintrag& null = f.Element(1, 2, 0.0);
    null.m_dWinkel1 = null.m_dWinkel2 = 0.0;
    szene.pElement = &ungesetzt;
    CBearbeitungsGeometrie(f.m_Umgebung).Zeichne(szene, 0, 0, 0, gl);
    CGlRekorder gl0;
    szene.pElement = &null;
    CBearbeitungsGeometrie(f.m_Umgebung).Zeichne(szene, 0, 0, 0, gl0);
    ASSERT_FALSE(gl.Leer());
    ASSERT_EQ(gl.m_aBefehle.size(), gl0.m_aBefehle.size());
    for (std::size_t i = 0; i < gl.m_aBefehle.size(); ++i)
        ASSERT_EQ(gl.m_aBefehle[i].w, gl0.m_aBefehle[i].w) << i;
    // The element keeps its unset angles.
    EXPECT_EQ(ungesetzt.m_dWinkel3, CBasisEintrag::RICHTUNG_NICHT_GESETZT);
}

// A view that sets the travel point to a place less the tip's offset gets the tool tip
// drawn exactly there: the translations before the tool's own turns add up to that place,
// whatever the side and head angle (the head's origin is not the tip).
TEST_F(KoerperZeichnen, TheTipOffsetPutsTheToolTipOnThePlace)
{
    f.Bohrer(1);
    szene.adBlickwinkel = {};
    szene.adMitte = {};
    struct Fall {
        short nSeite;
        double dWinkelZ;
    };
    for (const Fall fall : {Fall{1, 0.0}, Fall{1, 90.0}, Fall{1, CBasisEintrag::RICHTUNG_NICHT_GESETZT}, Fall{2, 30.0},
                            Fall{5, 180.0}}) {
        const CBasisEintrag& e = f.Element(1, fall.nSeite, fall.dWinkelZ);
        szene.pElement = &e;
        CVektor spitze;
        ASSERT_TRUE(CBearbeitungsGeometrie(f.m_Umgebung).Werkzeugspitze(szene, spitze)) << fall.nSeite;
        const CVektor ort(-40.0, 25.0, -300.0);
        szene.adFahrpunkt = {ort.x - spitze.x, ort.y - spitze.y, ort.z - spitze.z};
        CGlRekorder rek;
        CBearbeitungsGeometrie(f.m_Umgebung).Zeichne(szene, 0, 0, 0, rek);
        const auto einr = Einrichtungen(rek);
        ASSERT_FALSE(einr.empty());
        // Identity, the three view turns, then the travel point, the centre and the tip's place.
        CVektor summe;
        for (std::size_t i = 4; i < 7; ++i) {
            ASSERT_EQ(einr.back()[i].art, Befehl::VERSCHIEBE);
            summe = summe + CVektor(einr.back()[i].w[0], einr.back()[i].w[1], einr.back()[i].w[2]);
        }
        EXPECT_NEAR(summe.x, ort.x, 1e-3) << fall.nSeite << " " << fall.dWinkelZ;
        EXPECT_NEAR(summe.y, ort.y, 1e-3) << fall.nSeite << " " << fall.dWinkelZ;
        EXPECT_NEAR(summe.z, ort.z, 1e-3) << fall.nSeite << " " << fall.dWinkelZ;
    }
    // Side 3 has no spindle, so no tip.
    szene.pElement = &f.Element(1, 3, 0.0);
    CVektor spitze;
    EXPECT_FALSE(CBearbeitungsGeometrie(f.m_Umgebung).Werkzeugspitze(szene, spitze));
}

TEST_F(KoerperZeichnen, NothingWithoutElementOrPass)
{
    f.Bohrer(1);
    CBearbeitungsGeometrie(f.m_Umgebung).Zeichne(szene, 0, 0, 0, gl);
    EXPECT_TRUE(gl.Leer());
    szene.pElement = &f.Element(1, 1, 0.0);
    szene.pBgDaten = nullptr;
    CBearbeitungsGeometrie(f.m_Umgebung).Zeichne(szene, 0, 0, 0, gl);
    CSpannbockGeometrie(f.m_Umgebung).Zeichne(szene, 0, 0, 0, 0, 0, gl);
    EXPECT_TRUE(gl.Leer());
    // A clamp that is no record draws nothing either.
    szene.pBgDaten = &f.m_Bg;
    CSpannbockGeometrie(f.m_Umgebung).Zeichne(szene, 0, 9, 0, 0, 0, gl);
    EXPECT_TRUE(gl.Leer());
}

TEST_F(KoerperZeichnen, ClampStandsInTheProfilesFrameAndNoBodyTurns)
{
    // Clamp 1 with its own zero: the placement takes it out again.
    f.m_Spannbockdaten[1].m_dYNull = 30.0;
    f.m_Spannbockdaten[1].m_dZNull = -4.0;
    f.m_Maschinendaten.m_dNiederhalterMaxZUeberstand = 0.0;
    CSpannbockGeometrie g(f.m_Umgebung);
    g.Zeichne(szene, 1, 1, 4.0f, 5.0f, 6.0f, gl);
    ASSERT_FALSE(gl.m_bFehler);
    const auto einr = Einrichtungen(gl);
    ASSERT_EQ(einr.size(), 15u);
    for (std::size_t i = 0; i < einr.size(); ++i) {
        const CQuader& q = g.m_aKoerper[i];
        std::vector<Befehl> drehungen;
        for (const Befehl& b : einr[i])
            if (b.art == Befehl::DREHE)
                drehungen.push_back(b);
        // The view's three turns, and the quarter turn of a body lying along X or Y.
        ASSERT_EQ(drehungen.size(), q.m_nAchse == 3 ? 3u : 4u) << i;
        if (drehungen.size() == 4)
            EXPECT_EQ(drehungen[3].w[0], 90.0f) << i;
        EXPECT_EQ(einr[i][4].w, Schiebe(-4, 5, 6).w) << i;
    }
    // The jaw (body 2) at the profile's Y 100 + 20 and Z -10 + 35 (Y = "max. Breite" +
    // model Y, Z = -"min. Höhe" + model Z), X 120.
    ErwarteBefehle({einr[2][6]}, {Schiebe(-120, 25, -120)});
    // The hold-down fingers (bodies 7 and 9) of height 0 are blocks of height 0.
    for (std::size_t nKoerper : {7u, 9u})
        for (std::size_t gruppe = 3 * nKoerper; gruppe < 3 * nKoerper + 3; ++gruppe)
            for (const auto& k : gl.Gruppen()[gruppe].ecken)
                EXPECT_EQ(k.punkt.y, 0.0f) << nKoerper;
    EXPECT_TRUE(kervtest::GlAllesEndlich(gl));
}
