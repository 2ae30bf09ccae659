// The solid primitives into the GL recorder: chord counts, what each body emits, the closed
// outward surface of every body over random sizes, and the palette rules.
#include "kern/grafik/GlKoerper.h"

#include "plattform/GlSenke.h"
#include "testhilfe/GlFlaechen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using plattform::CGlRekorder;
using plattform::EGlForm;
using Befehl = plattform::CGlRekorder::CBefehl;

namespace {

struct SSehnenFall {
    const char* name;
    double r, t, bogen;
    int n;
};

const SSehnenFall kSehnen[] = {
    {"r5_t0125_voll", 5, 0.125, GL_VOLLKREIS, 15},
    {"r5_t0125_halb", 5, 0.125, GL_HALBKREIS, 8},
    {"r5_t0125_viertel", 5, 0.125, GL_VIERTELKREIS, 4},
    {"r10_voll", 10, 0.125, GL_VOLLKREIS, 20},
    {"r10_halb", 10, 0.125, GL_HALBKREIS, 10},
    {"r10_viertel", 10, 0.125, GL_VIERTELKREIS, 5},
    {"r5_t1_voll", 5, 1, GL_VOLLKREIS, 5},
    {"r5_t1_halb", 5, 1, GL_HALBKREIS, 3},
    {"r5_t1_viertel", 5, 1, GL_VIERTELKREIS, 2},
    {"radius0", 0, 0.125, GL_VOLLKREIS, 0},
    {"toleranz0", 5, 0, GL_VOLLKREIS, 0},
    {"toleranz_durchmesser", 5, 10, GL_VOLLKREIS, 0},
    {"toleranz_ueber_durchmesser", 5, 11, GL_VOLLKREIS, 0},
    {"beides0", 0, 0, GL_VOLLKREIS, 0},
    {"negativer_radius", -5, 0.125, GL_VOLLKREIS, 0},
    {"unendlich_fein", 5, 1e-300, GL_VOLLKREIS, 0},
};

// The pairs of the first strip, top point first.
std::vector<std::pair<CGlRekorder::CEcke, CGlRekorder::CEcke>> StreifenPaare(const CGlRekorder& gl)
{
    std::vector<std::pair<CGlRekorder::CEcke, CGlRekorder::CEcke>> a;
    for (const auto& g : gl.Gruppen())
        if (g.form == EGlForm::QUAD_STRIP) {
            for (std::size_t i = 0; i + 1 < g.ecken.size(); i += 2)
                a.push_back({g.ecken[i], g.ecken[i + 1]});
            break;
        }
    return a;
}

std::vector<Befehl> Matrixbefehle(const CGlRekorder& gl)
{
    std::vector<Befehl> a;
    for (const Befehl& b : gl.m_aBefehle)
        if (b.art == Befehl::VERSCHIEBE || b.art == Befehl::DREHE || b.art == Befehl::EINHEITSMATRIX)
            a.push_back(b);
    return a;
}

} // namespace

TEST(GlKoerper, ChordCountFromTolerance)
{
    for (const auto& f : kSehnen)
        EXPECT_EQ(Sehnenanzahl(f.r, f.t, f.bogen), f.n) << f.name;
    // A tolerance proportional to the radius gives the same count at every size.
    for (double r : {0.3, 1.0, 7.0, 55.0, 1234.5}) {
        EXPECT_EQ(Sehnenanzahl(r, r / 40, GL_VOLLKREIS), 15) << r;
        EXPECT_EQ(Sehnenanzahl(r, r / 40, GL_HALBKREIS), 8) << r;
        EXPECT_EQ(Sehnenanzahl(r, r / 40, GL_VIERTELKREIS), 4) << r;
        EXPECT_EQ(Sehnenanzahl(r, r / 20, GL_VOLLKREIS), 10) << r;
        EXPECT_EQ(Sehnenanzahl(r, r / 20, GL_HALBKREIS), 5) << r;
        EXPECT_EQ(Sehnenanzahl(r, r / 20, GL_VIERTELKREIS), 3) << r;
    }
}

TEST(GlKoerper, CylinderWallCapsAndColours)
{
    CGlRekorder gl;
    ZeichneZylinder(gl, 2.0, 1.0, 3.0, 5.0, 10.0, 0.125, 1.0f, 0.5f, 0.0f);
    ASSERT_FALSE(gl.m_bFehler);
    ASSERT_EQ(gl.Gruppen().size(), 3u);
    const auto paare = StreifenPaare(gl);
    ASSERT_EQ(paare.size(), 17u); // 15 chords, the start and the exact start again
    for (const auto* p : {&paare.front(), &paare.back()}) {
        EXPECT_FLOAT_EQ(p->first.punkt.x, -3.0f);
        EXPECT_FLOAT_EQ(p->first.punkt.z, 3.0f);
        EXPECT_FLOAT_EQ(p->first.punkt.y, 11.0f); // top first
        EXPECT_FLOAT_EQ(p->second.punkt.y, 1.0f);
    }
    // The walk ends close to where it started and every wall point lies on the circle.
    EXPECT_NEAR(paare[15].first.punkt.x, -3.0, 1e-4);
    for (const auto& p : paare)
        EXPECT_NEAR(std::hypot(p.first.punkt.x - 2.0, p.first.punkt.z - 3.0), 5.0, 1e-4);
    // First walked chord goes from -X towards +Z, and its normal is outward.
    EXPECT_GT(paare[1].first.punkt.z, 3.0f);
    EXPECT_LT(paare[1].first.normale.x, 0.0f);
    // Wall in full colour, caps at 75 %, top facing up and bottom down.
    EXPECT_FLOAT_EQ(paare[3].first.farbe[1], 0.5f);
    const auto& oben = gl.Gruppen()[1];
    const auto& unten = gl.Gruppen()[2];
    EXPECT_EQ(oben.ecken.size(), 17u);
    EXPECT_EQ(unten.ecken.size(), 17u);
    EXPECT_FLOAT_EQ(oben.ecken[0].farbe[0], 0.75f);
    EXPECT_FLOAT_EQ(oben.ecken[0].farbe[1], 0.375f);
    EXPECT_FLOAT_EQ(oben.ecken[0].normale.y, 1.0f);
    EXPECT_FLOAT_EQ(unten.ecken[0].normale.y, -1.0f);
    // Material: ambient, diffuse, specular, each (r, g, b, 1).
    std::vector<plattform::EGlMaterial> arten;
    for (const Befehl& b : gl.m_aBefehle)
        if (b.art == Befehl::MATERIAL && arten.size() < 3) {
            arten.push_back(b.material);
            EXPECT_EQ(b.w, (std::array<float, 4>{1.0f, 0.5f, 0.0f, 1.0f}));
        }
    EXPECT_EQ(arten, (std::vector<plattform::EGlMaterial>{plattform::EGlMaterial::AMBIENT,
                                                         plattform::EGlMaterial::DIFFUSE,
                                                         plattform::EGlMaterial::SPECULAR}));
}

TEST(GlKoerper, ConeWithOneRadiusZeroKeepsThatEndOnTheAxis)
{
    CGlRekorder gl;
    ZeichneKegelstumpf(gl, 0.0, 0.0, 0.0, 0.0, 5.0, 8.0, 0.125, 1.0f, 1.0f, 1.0f);
    const auto paare = StreifenPaare(gl);
    ASSERT_EQ(paare.size(), 17u); // the count comes from the top radius
    for (const auto& p : paare) {
        EXPECT_FLOAT_EQ(p.second.punkt.x, 0.0f);
        EXPECT_FLOAT_EQ(p.second.punkt.z, 0.0f);
        EXPECT_NEAR(std::hypot(p.first.punkt.x, p.first.punkt.z), 5.0, 1e-4);
    }
    EXPECT_TRUE(kervtest::GlAllesEndlich(gl));
}

TEST(GlKoerper, BlockIsEnlargedByATenth)
{
    CGlRekorder gl;
    ZeichneQuader(gl, 0.0, 0.0, 0.0, 10.0, 5.0, 4.0, 1.0f, 1.0f, 1.0f);
    const auto b = kervtest::GlBox(gl);
    EXPECT_NEAR(b.min.x, -5.1, 1e-6);
    EXPECT_NEAR(b.max.x, 5.1, 1e-6);
    EXPECT_NEAR(b.min.y, -2.1, 1e-6);
    EXPECT_NEAR(b.max.y, 2.1, 1e-6);
    EXPECT_NEAR(b.min.z, -5.1, 1e-6);
    EXPECT_NEAR(b.max.z, 0.1, 1e-6);
}

TEST(GlKoerper, SlantedBlockMeetsTheTopEdgeAndItsFaceLooksOutward)
{
    // Q0 and Q1 are the strip's first two pairs; the slanted face is the strip's last quad.
    auto schraege = [](double w1, double w2) {
        CGlRekorder gl;
        ZeichneQuaderMitSchraege(gl, 0.0, 0.0, 0.0, 8.0, 6.0, w1, w2, 45.0, 1.0f, 1.0f, 1.0f);
        return gl;
    };
    const CGlRekorder gl = schraege(10.0, 4.0);
    const auto paare = StreifenPaare(gl);
    ASSERT_EQ(paare.size(), 6u);
    EXPECT_FLOAT_EQ(paare[0].first.punkt.y, paare[1].first.punkt.y);
    EXPECT_NEAR(paare[1].first.punkt.z - paare[0].first.punkt.z, 0.2, 1e-6); // t = 0
    EXPECT_NEAR(paare[0].first.punkt.z, -0.1, 1e-6);
    // Narrower at the bottom: the face hangs over and looks down and out (+Y).
    const auto nUnter = paare.back().first.normale;
    EXPECT_GT(nUnter.y, 0.0f);
    EXPECT_LT(nUnter.z, 0.0f);
    // Wider at the bottom: it looks up.
    const auto nAuf = StreifenPaare(schraege(4.0, 10.0)).back().first.normale;
    EXPECT_GT(nAuf.z, 0.0f);
    EXPECT_GT(nAuf.y, 0.0f);
    for (const auto* g : {&gl}) {
        const auto o = kervtest::GlOberflaeche(*g);
        EXPECT_EQ(o.nVerdreht, 0);
        EXPECT_GT(o.dVolumen, 0.0);
    }
}

TEST(GlKoerper, RoundedBlockOutlines)
{
    struct SFall {
        const char* name;
        double r, a, b;
        std::size_t nPunkte; // outline points = strip pairs
    };
    // n = 4 per corner with r 5 / t 0.125.
    const SFall faelle[] = {
        {"gerade_kanten", 5.0, 30.0, 20.0, 1 + 4 * 4 + 4},
        // r limited to a/2 = 5: the top and bottom edges vanish.
        {"radius_ueber_halber_breite", 8.0, 10.0, 20.0, 1 + 4 * 4 + 2},
        // r = a/2 = b/2: no straight edge, the end of corner 4 is the start.
        {"kreis", 5.0, 10.0, 10.0, 1 + 4 * 4},
        // Radius 0: the rectangle with each corner twice.
        {"radius0", 0.0, 10.0, 6.0, 9},
    };
    for (const auto& f : faelle) {
        CGlRekorder gl;
        ZeichneAbgerundetenQuader(gl, 1.0, 0.0, 2.0, f.r, f.a, f.b, 3.0, f.r > 0 ? 0.125 : 0.0, 1.0f, 1.0f, 1.0f);
        const auto paare = StreifenPaare(gl);
        EXPECT_EQ(paare.size(), f.nPunkte) << f.name;
        EXPECT_TRUE(kervtest::GlAllesEndlich(gl)) << f.name;
        const auto box = kervtest::GlBox(gl);
        EXPECT_NEAR(box.min.x, 1.0 - f.a / 2, 1e-5) << f.name;
        EXPECT_NEAR(box.max.z, 2.0 + f.b / 2, 1e-5) << f.name;
        EXPECT_EQ(kervtest::GlOberflaeche(gl).nVerdreht, 0) << f.name;
    }
    // The rectangle's corners take their edges' outward normals.
    CGlRekorder gl;
    ZeichneAbgerundetenQuader(gl, 0.0, 0.0, 0.0, 0.0, 10.0, 6.0, 3.0, 0.0, 1.0f, 1.0f, 1.0f);
    const auto paare = StreifenPaare(gl);
    EXPECT_NEAR(paare[1].first.normale.z, 1.0, 1e-5);  // end of corner 1: the +Z edge
    EXPECT_NEAR(paare[3].first.normale.x, 1.0, 1e-5);  // end of corner 2: the +X edge
    EXPECT_NEAR(paare[5].first.normale.z, -1.0, 1e-5); // corner 3: -Z
    EXPECT_NEAR(paare[7].first.normale.x, -1.0, 1e-5); // corner 4: -X
}

TEST(GlKoerper, SlotLiesAlongItsSegmentAndLeavesTheMatrixChanged)
{
    CGlRekorder gl;
    ZeichneStreckenNut(gl, CVektor(0, 0, 0), CVektor(20, 0, 0), 10.0, 4.0, 3.0, 0.125, 1.0f, 1.0f, 1.0f);
    const auto m = Matrixbefehle(gl);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].art, Befehl::VERSCHIEBE);
    EXPECT_EQ(m[0].w, (std::array<float, 4>{0.0f, -3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(m[1].art, Befehl::DREHE);
    EXPECT_EQ(m[1].w, (std::array<float, 4>{0.0f, 0.0f, 1.0f, 0.0f}));
    // In the local frame (the points as sent).
    float xmin = 1e9f, xmax = -1e9f, zmin = 1e9f, zmax = -1e9f;
    for (const auto& g : gl.Gruppen())
        for (const auto& e : g.ecken) {
            xmin = std::min(xmin, e.punkt.x);
            xmax = std::max(xmax, e.punkt.x);
            zmin = std::min(zmin, e.punkt.z);
            zmax = std::max(zmax, e.punkt.z);
        }
    EXPECT_NEAR(xmin, -15.0, 1e-3);
    EXPECT_NEAR(xmax, 15.0, 1e-3);
    EXPECT_NEAR(zmin, -5.0, 1e-5);
    EXPECT_NEAR(zmax, 5.0, 1e-5);

    // Exchanged end points give the same body; a slanted segment turns it.
    auto welt = [](const CVektor& p1, const CVektor& p2) {
        CGlRekorder g;
        ZeichneStreckenNut(g, p1, p2, 10.0, 4.0, 0.0, 0.125, 1.0f, 1.0f, 1.0f);
        return kervtest::GlBox(g);
    };
    const auto vor = welt(CVektor(-5, 1, -5), CVektor(5, -1, 5));
    const auto rueck = welt(CVektor(5, -1, 5), CVektor(-5, 1, -5));
    EXPECT_NEAR(vor.min.x, rueck.min.x, 1e-5);
    EXPECT_NEAR(vor.max.z, rueck.max.z, 1e-5);
    EXPECT_NEAR(vor.min.y, rueck.min.y, 1e-5);
    EXPECT_NEAR(vor.max.x, 5.0 + 5.0, 1e-3);
}

TEST(GlKoerper, SlotWithoutHorizontalLengthIsTheCylinderOfItsWidth)
{
    for (const auto& p2 : {CVektor(0, 0, 0), CVektor(0, 6, 0)}) {
        CGlRekorder gl;
        ZeichneStreckenNut(gl, CVektor(0, 0, 0), p2, 10.0, 4.0, 1.0, 0.125, 1.0f, 1.0f, 1.0f);
        EXPECT_TRUE(kervtest::GlAllesEndlich(gl));
        const auto b = kervtest::GlBox(gl);
        EXPECT_NEAR(b.min.x, -5.0, 1e-5);
        EXPECT_NEAR(b.max.x, 5.0, 0.125); // within one sagitta
        EXPECT_NEAR(b.min.y, -1.0 - p2.y / 2, 1e-5);
        EXPECT_NEAR(b.max.y, -1.0 + p2.y / 2 + 4.0, 1e-5);
        const auto o = kervtest::GlOberflaeche(gl);
        EXPECT_GT(o.dVolumen, 0.0);
        EXPECT_EQ(o.nVerdreht, 0);
    }
}

TEST(GlKoerper, ParallelepipedFacesLookOutwardWhateverTheHandedness)
{
    const CVektor e1(30, 0, 0), e2(0, 20, 0), e3(0, 0, 25);
    for (const auto& kanten : {std::array<CVektor, 3>{e1, e2, e3}, std::array<CVektor, 3>{e2, e1, e3},
                               std::array<CVektor, 3>{e1, e2, CVektor(3, -4, -25)}}) {
        CGlRekorder gl;
        ZeichnePrisma(gl, kanten[0], kanten[1], kanten[2], 1.0f, 1.0f, 1.0f);
        ASSERT_EQ(gl.Gruppen().size(), 6u);
        const auto o = kervtest::GlOberflaeche(gl);
        EXPECT_NEAR(o.dVolumen, 30.0 * 20.0 * 25.0, 1e-2);
        EXPECT_EQ(o.nVerdreht, 0);
        EXPECT_LT(o.dOffen, 1e-3);
    }
}

// Every primitive over random sizes: a closed surface of positive volume whose faces run
// counter-clockwise around their outward normals, with nothing but finite values sent.
TEST(GlKoerper, EveryPrimitiveIsAClosedOutwardSurface)
{
    std::mt19937 zufall(4711);
    auto z = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); };
    using FKoerper = std::function<void(CGlRekorder&)>;
    for (int i = 0; i < 200; ++i) {
        const double r = z(0.5, 40.0), h = z(0.5, 80.0), a = z(1.0, 90.0), b = z(1.0, 90.0);
        const double t = r * z(0.002, 0.5);
        const double x = z(-50, 50), y = z(-50, 50), zz = z(-50, 50);
        const CVektor p1(z(-40, 40), z(-10, 10), z(-40, 40)), p2(z(-40, 40), z(-10, 10), z(-40, 40));
        const CVektor e1(z(-30, 30), z(-30, 30), z(-30, 30)), e2(z(-30, 30), z(-30, 30), z(-30, 30)),
            e3(z(-30, 30), z(-30, 30), z(-30, 30));
        const std::pair<const char*, FKoerper> koerper[] = {
            {"zylinder", [&](CGlRekorder& gl) { ZeichneZylinder(gl, x, y, zz, r, h, t, 1, 1, 1); }},
            {"kegel", [&](CGlRekorder& gl) { ZeichneKegelstumpf(gl, x, y, zz, r, r * z(0, 2), h, t, 1, 1, 1); }},
            {"abgerundet",
             [&](CGlRekorder& gl) { ZeichneAbgerundetenQuader(gl, x, y, zz, r, a, b, h, t, 1, 1, 1); }},
            {"nut", [&](CGlRekorder& gl) { ZeichneStreckenNut(gl, p1, p2, 2 * r, h, z(0, 20), t, 1, 1, 1); }},
            {"quader", [&](CGlRekorder& gl) { ZeichneQuader(gl, x, y, zz, a, h, b, 1, 1, 1); }},
            // A slant that meets the +Y side between the top and the bottom (0 <= t <= d).
            {"schraege",
             [&](CGlRekorder& gl) {
                 const double w2 = z(0.5, 90);
                 const double beta = z(0, 1) * std::atan(h / std::fabs(b - w2)) * 180.0 / 3.141592653589793;
                 ZeichneQuaderMitSchraege(gl, x, y, zz, a, h, b, w2, beta, 1, 1, 1);
             }},
            {"prisma", [&](CGlRekorder& gl) { ZeichnePrisma(gl, e1, e2, e3, 1, 1, 1); }},
        };
        for (const auto& [name, zeichne] : koerper) {
            CGlRekorder gl;
            zeichne(gl);
            const auto o = kervtest::GlOberflaeche(gl);
            const std::string fall = std::string(name) + " #" + std::to_string(i);
            ASSERT_FALSE(gl.m_bFehler) << fall;
            ASSERT_TRUE(kervtest::GlAllesEndlich(gl)) << fall;
            EXPECT_GT(o.dVolumen, 0.0) << fall;
            EXPECT_LT(o.dOffen, 1e-4 * o.dFlaeche) << fall;
            EXPECT_EQ(o.nVerdreht, 0) << fall;
        }
    }
}

TEST(GlKoerper, PaletteComponentsAndThe332Palette)
{
    struct SFall {
        int i, bits, shift;
        int wert;
    };
    const SFall faelle[] = {
        {1, 1, 0, 255}, {2, 1, 0, 0},   {2, 1, 1, 255}, {2, 2, 0, 170}, {0xC0, 2, 6, 255},
        {5, 3, 0, 182}, {7, 3, 0, 255}, {0x38, 3, 3, 255}, {7, 0, 0, 0}, {7, 4, 0, 0}, {255, 8, 0, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FarbanteilAusIndex(f.i, f.bits, f.shift), f.wert) << f.i << " " << f.bits << " " << f.shift;

    const auto p = PaletteEintraege(SPaletteFormat{});
    ASSERT_EQ(p.size(), 256u);
    using F = std::array<std::uint8_t, 3>;
    EXPECT_EQ(p[3], (F{128, 0, 0}));
    EXPECT_EQ(p[91], (F{128, 128, 128}));
    EXPECT_EQ(p[247], (F{255, 251, 240}));
    EXPECT_EQ(p[0], (F{0, 0, 0}));
    EXPECT_EQ(p[255], (F{255, 255, 255}));
    // Another 8-bit layout keeps the ramps only: entry 3 as red 3 bits at 0 gives 109.
    SPaletteFormat anders;
    anders.nBlauBits = 2;
    anders.nBlauShift = 5;
    const auto q = PaletteEintraege(anders);
    ASSERT_EQ(q.size(), 256u);
    EXPECT_EQ(q[3], (F{109, 0, 0}));
    EXPECT_TRUE(PaletteEintraege(SPaletteFormat{24, 8, 0, 8, 8, 8, 16}).empty());
}
