// The 3D drawing of geometry calls into the GL recorder: placement on the sides, the bodies of
// every type, the tool-centre points, and what draws nothing.
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include "plattform/GlSenke.h"
#include "testhilfe/GlFlaechen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

using plattform::CGlRekorder;
using Befehl = plattform::CGlRekorder::CBefehl;

namespace {

// An element on a profile of collision envelope 500 x 80 x 50 (P10, P11, P12) whose tool
// place 1 holds a tool of radius rT and cutting length hT.
class CElement3D {
public:
    explicit CElement3D(short nSeite, double rT = 4.0, double hT = 25.0)
    {
        m_Wz.SetSize(3);
        m_Wz[1].m_dRadius1 = rT;
        m_Wz[1].m_dSchneidenlaenge = hT;
        m_Element.m_nSeite = nSeite;
        m_Element.m_WzAnforderung.m_nWzPlatz = 1;
        m_Element.m_aPParameter.resize(13);
        m_Element.m_aPParameter[10].m_dWert = 500.0;
        m_Element.m_aPParameter[11].m_dWert = 80.0;
        m_Element.m_aPParameter[12].m_dWert = 50.0;
    }

    static CGraphikelementAufruf Aufruf(int nTyp, std::initializer_list<double> werte)
    {
        CGraphikelementAufruf a;
        a.m_nTyp = nTyp;
        for (double w : werte) {
            CParameterEintrag p;
            p.m_dWert = w;
            a.m_aParameter.push_back(p);
        }
        return a;
    }

    // Draws (bZeichnen set) into m_Gl and returns the points.
    std::vector<CVektor> Zeichne(const CGraphikelementAufruf& a, int bZeichnen = 1, double wa = 0, double wb = 0,
                                 double wc = 0)
    {
        CBasisEintrag::C3DPunkte p;
        int n = -1;
        m_Element.Zeichne3D(p, n, wa, wb, wc, bZeichnen, 1.0f, 1.0f, 1.0f, a, &m_Wz, &m_Gl);
        return {p.begin(), p.begin() + n};
    }

    std::vector<Befehl> Verschiebungen() const
    {
        std::vector<Befehl> v;
        for (const Befehl& b : m_Gl.m_aBefehle)
            if (b.art == Befehl::VERSCHIEBE)
                v.push_back(b);
        return v;
    }

    CBasisEintrag m_Element;
    CWzDatenArray m_Wz;
    CGlRekorder m_Gl;
};

std::size_t StreifenPaare(const CGlRekorder& gl)
{
    for (const auto& g : gl.Gruppen())
        if (g.form == plattform::EGlForm::QUAD_STRIP)
            return g.ecken.size() / 2;
    return 0;
}

void ErwartePunkte(const std::vector<CVektor>& ist, const std::vector<CVektor>& soll, const std::string& fall)
{
    ASSERT_EQ(ist.size(), soll.size()) << fall;
    for (std::size_t i = 0; i < ist.size(); ++i)
        EXPECT_EQ(ist[i], soll[i]) << fall << " point " << i;
}

} // namespace

TEST(Zeichne3D, CircleGivesItsCentreForALargeToolAndFourRimPointsOtherwise)
{
    // Top side at (100, 20, 0): S = (L 100, W 20, H 50), OpenGL (-20, 50, -100); depth 12.
    CElement3D gross(1, 3.0);
    ErwartePunkte(gross.Zeichne(CElement3D::Aufruf(2, {100, 20, 0, 3, 12})),
                  {CVektor(-20, 50, -100), CVektor(-20, 38, -100)}, "tool = circle");

    CElement3D klein(1, 4.0);
    const auto p = klein.Zeichne(CElement3D::Aufruf(2, {100, 20, 0, 10, 12}));
    ASSERT_EQ(p.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(std::hypot(p[i].x + 20, p[i].z + 100), 6.0, 1e-9) << i;
        EXPECT_NEAR(p[i].y, i < 4 ? 50.0 : 38.0, 1e-9) << i;
    }
    // The cylinder: radius 10 with tolerance R / 20 (10 chords), 12.2 high from 12.1 down.
    EXPECT_EQ(StreifenPaare(klein.m_Gl), 12u);
    const auto box = kervtest::GlBox(klein.m_Gl);
    EXPECT_NEAR(box.min.y, 50 - 12.1, 1e-4);
    EXPECT_NEAR(box.max.y, 50.1, 1e-4);
}

TEST(Zeichne3D, PocketsArePlacedOnTheirSide)
{
    struct SFall {
        const char* name;
        short nSeite;
        CVektor s; // expected placement, OpenGL
    };
    // G0 100, G1 20, G2 0 on each side of the 500 x 80 x 50 envelope.
    const SFall faelle[] = {
        {"oben", 1, CVektor(-20, 50, -100)},  {"rechts", 2, CVektor(0, 20, -100)},
        {"links", 4, CVektor(-80, 30, -100)}, {"anfang", 5, CVektor(-20, 100, 0)},
        {"ende", 6, CVektor(-20, -50, -500)},
    };
    for (const auto& f : faelle) {
        CElement3D e(f.nSeite, 5.0);
        const auto p = e.Zeichne(CElement3D::Aufruf(3, {100, 20, 0, 40, 30, 10, 5}));
        ASSERT_EQ(p.size(), 8u) << f.name;
        const auto v = e.Verschiebungen();
        ASSERT_GE(v.size(), 1u) << f.name;
        EXPECT_EQ(v[0].w, (std::array<float, 4>{static_cast<float>(f.s.x), static_cast<float>(f.s.y),
                                                static_cast<float>(f.s.z), 0.0f}))
            << f.name;
    }
}

TEST(Zeichne3D, SlotAndRectanglesAsRoundedBlocks)
{
    // Slot 40 x 10: corner radius 5, 10 wide (local X) and 40 long (local Z), tolerance
    // 0.125 = 4 chords a corner; the X edges vanish: 1 + 16 + 2 outline points.
    CElement3D e(1, 2.0);
    const auto p = e.Zeichne(CElement3D::Aufruf(1, {100, 20, 0, 40, 10, 8}));
    EXPECT_EQ(StreifenPaare(e.m_Gl), 19u);
    float xmin = 1e9f, xmax = -1e9f, zmin = 1e9f, zmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
    for (const auto& g : e.m_Gl.Gruppen())
        for (const auto& k : g.ecken) {
            xmin = std::min(xmin, k.punkt.x);
            xmax = std::max(xmax, k.punkt.x);
            ymin = std::min(ymin, k.punkt.y);
            ymax = std::max(ymax, k.punkt.y);
            zmin = std::min(zmin, k.punkt.z);
            zmax = std::max(zmax, k.punkt.z);
        }
    EXPECT_FLOAT_EQ(xmin, -5.0f);
    EXPECT_FLOAT_EQ(xmax, 5.0f);
    EXPECT_FLOAT_EQ(zmin, -20.0f);
    EXPECT_FLOAT_EQ(zmax, 20.0f);
    EXPECT_FLOAT_EQ(ymin, -8.1f);
    EXPECT_FLOAT_EQ(ymax, 0.1f);
    // Tool-centre corners: L 100 +- 18, W 20 +- 3, on the surface and 8 down.
    ErwartePunkte(p,
                  {CVektor(-17, 50, -82), CVektor(-23, 50, -82), CVektor(-17, 50, -118), CVektor(-23, 50, -118),
                   CVektor(-17, 42, -82), CVektor(-23, 42, -82), CVektor(-17, 42, -118), CVektor(-23, 42, -118)},
                  "slot");

    // A rectangle of corner radius 0 is the plain box: its corners twice and the start again.
    CElement3D r(1, 2.0);
    EXPECT_EQ(r.Zeichne(CElement3D::Aufruf(3, {100, 20, 0, 40, 30, 10, 0})).size(), 8u);
    EXPECT_EQ(StreifenPaare(r.m_Gl), 9u);
    EXPECT_TRUE(kervtest::GlAllesEndlich(r.m_Gl));

    // The rectangle with direction takes G9 .. G12 and alone is drawn on the bottom side.
    CElement3D u(3, 2.0);
    const auto pu = u.Zeichne(CElement3D::Aufruf(13, {100, 20, 0, 0, 0, 0, 0, 0, 0, 40, 30, 10, 5}));
    ASSERT_EQ(pu.size(), 8u);
    EXPECT_EQ(u.Verschiebungen()[0].w, (std::array<float, 4>{-60.0f, 0.0f, -100.0f, 0.0f}));
    for (int nTyp : {1, 2, 3, 4, 5, 9, 10}) {
        CElement3D unten(3, 2.0);
        EXPECT_TRUE(unten.Zeichne(CElement3D::Aufruf(nTyp, {100, 20, 0, 40, 30, 10, 5, 1, 1, 1, 1, 1, 1, 1})).empty())
            << nTyp;
        EXPECT_TRUE(unten.m_Gl.Leer()) << nTyp;
    }
}

TEST(Zeichne3D, OrientationTurnsTheLocalVectorsAndTheBody)
{
    // A rectangle on the right side, turned -90 degrees about L: its depth points into +W.
    CElement3D e(2, 2.0);
    const auto p = e.Zeichne(CElement3D::Aufruf(3, {100, 20, 0, 40, 30, 10, 5}), 1, -90, 0, 0);
    ASSERT_EQ(p.size(), 8u);
    // S = (L 100, W 0, H 20); D = (0, 0, -10) turned -90 about L = (0, -10, 0)... in OpenGL +X.
    EXPECT_NEAR(p[4].x - p[0].x, 10.0, 1e-6);
    EXPECT_NEAR(p[4].y - p[0].y, 0.0, 1e-6);
    std::vector<Befehl> drehungen;
    for (const Befehl& b : e.m_Gl.m_aBefehle)
        if (b.art == Befehl::DREHE)
            drehungen.push_back(b);
    ASSERT_EQ(drehungen.size(), 3u);
    EXPECT_EQ(drehungen[0].w, (std::array<float, 4>{0.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(drehungen[1].w, (std::array<float, 4>{0.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(drehungen[2].w, (std::array<float, 4>{90.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(Zeichne3D, StraightPathNeedsATool)
{
    const auto aufruf = CElement3D::Aufruf(5, {10, 20, 0, 50, 20, 0, 0, 6});
    CElement3D e(1, 4.0, 20.0);
    const auto p = e.Zeichne(aufruf);
    // Midpoint (30, 20), half path (20, 0, 0); depth 6.
    ErwartePunkte(p, {CVektor(-20, 50, -10), CVektor(-20, 50, -50), CVektor(-20, 44, -10), CVektor(-20, 44, -50)},
                  "path");
    const auto box = kervtest::GlBox(e.m_Gl);
    EXPECT_NEAR(box.min.z, -30 - 20 - 4, 1e-3);
    EXPECT_NEAR(box.max.z, -30 + 20 + 4, 1e-3);
    EXPECT_NEAR(box.min.y, 50 - 6, 1e-4);
    EXPECT_NEAR(box.max.y, 50 - 6 + 20, 1e-4);

    CElement3D ohne(1, 4.0);
    ohne.m_Element.m_WzAnforderung.m_nWzPlatz = 0;
    EXPECT_TRUE(ohne.Zeichne(aufruf).empty());
    EXPECT_TRUE(ohne.m_Gl.Leer());
    ohne.m_Element.m_WzAnforderung.m_nWzPlatz = 3; // beyond the table
    EXPECT_TRUE(ohne.Zeichne(aufruf).empty());
    EXPECT_TRUE(ohne.m_Gl.Leer());
}

TEST(Zeichne3D, NotchIsAParallelepipedAlongTheSideNormal)
{
    // Notch 30 x 20 on top at (100, 20, 0), tool radius 5, cutting length 25:
    // E1 (30, 0, 0), E2 (0, 20, 0), E3 (0, 0, 25); body 31 x 21 moved back 0.5 on both edges.
    const auto aufruf = CElement3D::Aufruf(4, {100, 20, 0, 30, 20, 0});
    CElement3D e(1, 5.0, 25.0);
    const auto p = e.Zeichne(aufruf);
    ErwartePunkte(p,
                  {CVektor(-15, 50, -125), CVektor(-20, 50, -125), CVektor(-40, 50, -125), CVektor(-45, 50, -125)},
                  "notch");
    const auto box = kervtest::GlBox(e.m_Gl);
    EXPECT_NEAR(box.max.x, -20 + 0.5, 1e-5);
    EXPECT_NEAR(box.min.x, -20 + 0.5 - 21, 1e-5);
    EXPECT_NEAR(box.max.z, -100 + 0.5, 1e-5);
    EXPECT_NEAR(box.min.z, -100 + 0.5 - 31, 1e-5);
    EXPECT_NEAR(box.min.y, 50, 1e-5);
    EXPECT_NEAR(box.max.y, 75, 1e-5);
    const auto o = kervtest::GlOberflaeche(e.m_Gl);
    EXPECT_NEAR(o.dVolumen, 31.0 * 21.0 * 25.0, 0.1);
    EXPECT_EQ(o.nVerdreht, 0);

    // Rotation 1, not mirrored: the edges change places (and so does the tool line).
    CElement3D d(1, 5.0, 25.0);
    d.m_Element.m_nDrehung = 1;
    ErwartePunkte(d.Zeichne(aufruf),
                  {CVektor(-35, 50, -95), CVektor(-35, 50, -100), CVektor(-35, 50, -130), CVektor(-35, 50, -135)},
                  "turned");
    // Rotation 1 and mirrored, or G5 set and rotation 1: exchanged twice.
    CElement3D s(1, 5.0, 25.0);
    s.m_Element.m_nDrehung = 1;
    s.m_Element.m_bGespiegelt = 1;
    EXPECT_EQ(s.Zeichne(aufruf), p);
    CElement3D g(1, 5.0, 25.0);
    g.m_Element.m_nDrehung = 1;
    EXPECT_EQ(g.Zeichne(CElement3D::Aufruf(4, {100, 20, 0, 30, 20, 1})), p);
}

TEST(Zeichne3D, SlantedCutsWithoutAFaceAcrossTheSideDrawNothing)
{
    struct SFall {
        const char* name;
        int nTyp;
        std::initializer_list<double> g;
        std::size_t nPunkte;
    };
    const SFall faelle[] = {
        {"schraeg", 9, {100, 20, 0, 30, 0, 0, 0, 20, -10, 0, 0}, 4},
        {"schraeg_parallelogramm", 9, {100, 20, 0, 30, 0, 0, 0, 20, -10, 0, 1}, 4},
        // The face stands upright on the top side: its normal lies in the surface.
        {"normale_in_der_flaeche", 9, {100, 20, 0, 10, 0, 0, 0, 0, 10, 0, 0}, 0},
        {"kanten_parallel", 9, {100, 20, 0, 10, 0, 0, 20, 0, 0, 0, 0}, 0},
        {"kante_null", 9, {100, 20, 0, 0, 0, 0, 0, 20, 0, 0, 0}, 0},
        {"klink_kante_null", 4, {100, 20, 0, 0, 20, 0}, 0},
    };
    for (const auto& f : faelle) {
        CElement3D e(1, 5.0, 25.0);
        const auto p = e.Zeichne(CElement3D::Aufruf(f.nTyp, f.g));
        EXPECT_EQ(p.size(), f.nPunkte) << f.name;
        EXPECT_EQ(e.m_Gl.Gruppen().empty(), f.nPunkte == 0) << f.name;
        EXPECT_TRUE(kervtest::GlAllesEndlich(e.m_Gl)) << f.name;
        if (f.nPunkte > 0)
            EXPECT_EQ(kervtest::GlOberflaeche(e.m_Gl).nVerdreht, 0) << f.name;
    }
}

TEST(Zeichne3D, PathAroundTheContourHoldsAtMostTwentyPoints)
{
    auto aufruf = [](int nParameter) {
        CGraphikelementAufruf a = CElement3D::Aufruf(10, {100, 20, 0, 30, 0, 0, 0, 20, 0});
        a.m_aParameter.resize(static_cast<std::size_t>(nParameter));
        for (int k = 11; k < nParameter; ++k)
            a.m_aParameter[static_cast<std::size_t>(k)].m_dWert = k;
        return a;
    };
    CElement3D e(1, 5.0, 25.0);
    ErwartePunkte(e.Zeichne(aufruf(14)), {CVektor(-12, 50 + 13, -11)}, "one triple");
    EXPECT_FALSE(e.m_Gl.Gruppen().empty());
    EXPECT_TRUE(CElement3D(1, 5.0).Zeichne(aufruf(11)).empty());
    const auto p = CElement3D(1, 5.0).Zeichne(aufruf(80));
    ASSERT_EQ(p.size(), 20u);
    EXPECT_EQ(p[19], CVektor(-(11 + 19 * 3 + 1), 50 + 11 + 19 * 3 + 2, -(11 + 19 * 3)));
    // Without a face to extrude the path stays, the body is not drawn.
    CGraphikelementAufruf stehend = aufruf(14);
    stehend.m_aParameter[7].m_dWert = 0;
    stehend.m_aParameter[8].m_dWert = 10;
    CElement3D s(1, 5.0, 25.0);
    EXPECT_EQ(s.Zeichne(stehend).size(), 1u);
    EXPECT_TRUE(s.m_Gl.Gruppen().empty());
}

TEST(Zeichne3D, AngleHeadAndFormCutterNotches)
{
    // Type 11 on top, rotation 0: block with slanted face at W = G1 + P11/2, H = P12 + G2/2.
    // G3 30 long, G4 12 deep, G5 20 degrees, G6 4 wide at the bottom, G7 10 at the top.
    const auto ak = CElement3D::Aufruf(11, {100, 20, 0, 30, 12, 20, 4, 10});
    CElement3D e(1, 5.0, 25.0);
    const auto p = e.Zeichne(ak);
    // X = -60, Y = 50, Z = -100; z0 = 5 - 12 = -7, Az = 12. Order U', U, V, V'.
    ErwartePunkte(p, {CVektor(-45, 45, -95), CVektor(-45, 45, -107), CVektor(-75, 45, -107), CVektor(-75, 45, -95)},
                  "rotation 0");
    EXPECT_EQ(e.Verschiebungen()[0].w, (std::array<float, 4>{-60.0f, 50.0f, -100.0f, 0.0f}));
    EXPECT_EQ(kervtest::GlOberflaeche(e.m_Gl).nVerdreht, 0);

    // Rotation 2: W = G1 - P11/2, c + 180, depth the other way, order V', V, U, U'.
    CElement3D d(1, 5.0, 25.0);
    d.m_Element.m_nDrehung = 2;
    ErwartePunkte(d.Zeichne(ak),
                  {CVektor(-(-20) - 15, 45, -100 + 7 - 12), CVektor(5, 45, -93), CVektor(35, 45, -93),
                   CVektor(35, 45, -105)},
                  "rotation 2");
    std::vector<float> winkel;
    for (const Befehl& b : d.m_Gl.m_aBefehle)
        if (b.art == Befehl::DREHE)
            winkel.push_back(b.w[0]);
    EXPECT_EQ(winkel, (std::vector<float>{180.0f, 0.0f, 0.0f}));

    // The form cutter's plain block.
    CElement3D f(2, 5.0, 25.0);
    EXPECT_EQ(f.Zeichne(CElement3D::Aufruf(12, {100, 20, 10, 30, 12, 0, 0, 10})).size(), 4u);
    EXPECT_EQ(kervtest::GlOberflaeche(f.m_Gl).nVerdreht, 0);

    // No placement on the bottom and the end faces; none without a tool.
    for (short nSeite : {3, 5, 6, 0, 7})
        for (int nTyp : {11, 12}) {
            CElement3D x(nSeite, 5.0);
            EXPECT_TRUE(x.Zeichne(CElement3D::Aufruf(nTyp, {100, 20, 0, 30, 12, 20, 4, 10})).empty());
            EXPECT_TRUE(x.m_Gl.Leer());
        }
    CElement3D ohne(1, 5.0);
    ohne.m_Element.m_WzAnforderung.m_nWzPlatz = 0;
    EXPECT_TRUE(ohne.Zeichne(ak).empty());
}

TEST(Zeichne3D, WithoutTheDrawFlagNothingReachesTheSink)
{
    struct SFall {
        int nTyp;
        std::initializer_list<double> g;
        std::size_t nPunkte;
    };
    const SFall faelle[] = {
        {1, {100, 20, 0, 40, 10, 8}, 8},
        {2, {100, 20, 0, 10, 12}, 8},
        {3, {100, 20, 0, 40, 30, 10, 5}, 8},
        {4, {100, 20, 0, 30, 20, 0}, 4},
        {5, {10, 20, 0, 50, 20, 0, 0, 6}, 4},
        {9, {100, 20, 0, 30, 0, 0, 0, 20, -10, 0, 0}, 4},
        {10, {100, 20, 0, 30, 0, 0, 0, 20, -10, 0, 0, 1, 2, 3}, 1},
        {11, {100, 20, 0, 30, 12, 20, 4, 10}, 4},
        {12, {100, 20, 0, 30, 12, 20, 4, 10}, 4},
        {13, {100, 20, 0, 0, 0, 0, 0, 0, 0, 40, 30, 10, 5}, 8},
        {6, {100, 20, 0, 10, 5}, 0},
        {7, {100, 20, 0, 10, 5}, 0},
        {8, {100, 20, 0, 10, 5}, 0},
        {14, {100, 20, 0, 10, 5}, 0},
    };
    for (const auto& f : faelle) {
        CElement3D ohne(1, 4.0);
        const auto a = CElement3D::Aufruf(f.nTyp, f.g);
        const auto p = ohne.Zeichne(a, 0);
        EXPECT_EQ(p.size(), f.nPunkte) << f.nTyp;
        EXPECT_TRUE(ohne.m_Gl.Leer()) << f.nTyp;
        // Drawing gives the same points.
        CElement3D mit(1, 4.0);
        EXPECT_EQ(mit.Zeichne(a, 1), p) << f.nTyp;
        EXPECT_EQ(mit.m_Gl.Leer(), f.nPunkte == 0) << f.nTyp;
        EXPECT_FALSE(mit.m_Gl.m_bFehler) << f.nTyp;
    }
}
