#include "kern/grafik/GlKoerper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

// Arcs are walked chord by chord from their start point, each chord along the tangent at its
// middle angle; where a walk ends at a point known exactly (a corner's end, the start of the
// outline) that point is emitted instead of the walked one, so that rounding never opens the
// outline. Angles of the arcs count from the -X direction towards +Z: a point at angle th on
// a circle around the origin lies at (-r cos th, r sin th) in (X, Z) with the outward normal
// (-cos th, 0, sin th).

using plattform::CGlPunktF;
using plattform::EGlForm;
using plattform::IGlSenke;

namespace {

void Ecke(IGlSenke& gl, double x, double y, double z)
{
    gl.Punkt(CGlPunktF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

void Normale(IGlSenke& gl, double x, double y, double z)
{
    gl.Normale(CGlPunktF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

void Normale(IGlSenke& gl, const CVektor& n)
{
    Normale(gl, n.x, n.y, n.z);
}

// The outward normal of arc angle th (see above).
void BogenNormale(IGlSenke& gl, double th)
{
    Normale(gl, -std::cos(th), 0.0, std::sin(th));
}

void Farbe(IGlSenke& gl, float rot, float gruen, float blau, bool bDreiviertel)
{
    if (bDreiviertel)
        SetzeMaterialFarbe(gl, rot * 0.75f, gruen * 0.75f, blau * 0.75f);
    else
        SetzeMaterialFarbe(gl, rot, gruen, blau);
}

struct SXZ {
    double x = 0.0;
    double z = 0.0;
};

} // namespace

int Sehnenanzahl(double r, double t, double dBogen)
{
    const double s0 = 2.0 * std::sqrt(2.0 * r * t - t * t);
    const double a0 = 2.0 * std::asin(s0 / (2.0 * r));
    const double q = std::ceil(dBogen / a0);
    // NaN and infinity fail both comparisons.
    if (!(q >= 0.0 && q <= static_cast<double>(INT_MAX)))
        return 0;
    return static_cast<int>(q);
}

void SetzeMaterialFarbe(IGlSenke& gl, float rot, float gruen, float blau)
{
    const std::array<float, 4> f{rot, gruen, blau, 1.0f};
    gl.Material(plattform::EGlMaterial::AMBIENT, f);
    gl.Material(plattform::EGlMaterial::DIFFUSE, f);
    gl.Material(plattform::EGlMaterial::SPECULAR, f);
}

namespace {

// Cylinder and cone: both circles walked with the same chord directions, each with its own
// chord length; the count comes from the larger radius.
void Rundkoerper(IGlSenke& gl, double x, double y, double z, double r1, double r2, double h, double t, float rot,
                 float gruen, float blau)
{
    const int n = Sehnenanzahl(std::max(r1, r2), t, GL_VOLLKREIS);
    const double a = n > 0 ? GL_VOLLKREIS / n : 0.0;
    const double s1 = 2.0 * r1 * std::sin(a / 2.0);
    const double s2 = 2.0 * r2 * std::sin(a / 2.0);
    const auto nn = static_cast<std::size_t>(n);
    std::vector<SXZ> unten(nn + 1), oben(nn + 1);
    unten[0] = {x - r1, z};
    oben[0] = {x - r2, z};
    for (std::size_t k = 0; k < nn; ++k) {
        const double th = static_cast<double>(k) * a + a / 2.0;
        unten[k + 1] = {unten[k].x + s1 * std::sin(th), unten[k].z + s1 * std::cos(th)};
        oben[k + 1] = {oben[k].x + s2 * std::sin(th), oben[k].z + s2 * std::cos(th)};
    }
    auto paar = [&](std::size_t i) {
        Ecke(gl, oben[i].x, y + h, oben[i].z);
        Ecke(gl, unten[i].x, y, unten[i].z);
    };

    gl.Beginne(EGlForm::QUAD_STRIP);
    Farbe(gl, rot, gruen, blau, false);
    Normale(gl, -1.0, 0.0, 0.0);
    paar(0);
    for (std::size_t k = 0; k < nn; ++k) {
        BogenNormale(gl, static_cast<double>(k) * a + a / 2.0);
        paar(k + 1);
    }
    // Without chords the closing pair keeps the start's normal.
    BogenNormale(gl, n > 0 ? static_cast<double>(n) * a + a / 2.0 : 0.0);
    paar(0);
    gl.Ende();

    gl.Beginne(EGlForm::POLYGON);
    Farbe(gl, rot, gruen, blau, true);
    Normale(gl, 0.0, 1.0, 0.0);
    for (std::size_t i = 0; i <= nn; ++i)
        Ecke(gl, oben[i].x, y + h, oben[i].z);
    Ecke(gl, oben[0].x, y + h, oben[0].z);
    gl.Ende();

    gl.Beginne(EGlForm::POLYGON);
    Farbe(gl, rot, gruen, blau, true);
    Normale(gl, 0.0, -1.0, 0.0);
    SXZ p = unten[0];
    Ecke(gl, p.x, y, p.z);
    for (std::size_t k = nn; k-- > 0;) {
        const double th = static_cast<double>(k) * a + a / 2.0;
        p = {p.x - s1 * std::sin(th), p.z - s1 * std::cos(th)};
        Ecke(gl, p.x, y, p.z);
    }
    Ecke(gl, unten[0].x, y, unten[0].z);
    gl.Ende();
}

} // namespace

void ZeichneZylinder(IGlSenke& gl, double x, double y, double z, double r, double h, double t, float rot,
                     float gruen, float blau)
{
    Rundkoerper(gl, x, y, z, r, r, h, t, rot, gruen, blau);
}

void ZeichneKegelstumpf(IGlSenke& gl, double x, double y, double z, double r1, double r2, double h, double t,
                        float rot, float gruen, float blau)
{
    Rundkoerper(gl, x, y, z, r1, r2, h, t, rot, gruen, blau);
}

void ZeichneAbgerundetenQuader(IGlSenke& gl, double x, double y, double z, double r, double a, double b, double h,
                               double t, float rot, float gruen, float blau)
{
    if (a / 2.0 < r)
        r = a / 2.0;
    if (b / 2.0 < r)
        r = b / 2.0;
    const int n = Sehnenanzahl(r, t, GL_VIERTELKREIS);
    const double al = n > 0 ? GL_VIERTELKREIS / n : 0.0;
    const double s = 2.0 * r * std::sin(al / 2.0);

    struct SUmriss {
        SXZ p;
        double th; // angle of the vertex normal
    };
    std::vector<SUmriss> u;
    const SXZ start{x - a / 2.0, z + b / 2.0 - r};
    u.push_back({start, 0.0});
    const SXZ enden[4] = {{x - a / 2.0 + r, z + b / 2.0},
                          {x + a / 2.0, z + b / 2.0 - r},
                          {x + a / 2.0 - r, z - b / 2.0},
                          {x - a / 2.0, z - b / 2.0 + r}};
    const SXZ kanten[4] = {{x + a / 2.0 - r, z + b / 2.0}, {x + a / 2.0, z - b / 2.0 + r}, {x - a / 2.0 + r, z - b / 2.0},
                           start};
    const bool bKante[4] = {r < a / 2.0, r < b / 2.0, r < a / 2.0, r < b / 2.0};
    SXZ p = start;
    for (int c = 1; c <= 4; ++c) {
        for (int k = (c - 1) * n; k <= c * n - 2; ++k) {
            const double th = k * al + al / 2.0;
            p = {p.x + s * std::sin(th), p.z + s * std::cos(th)};
            u.push_back({p, (k + 1) * al});
        }
        // A corner of radius 0 has no arc: its end and the following edge point take the
        // edge's outward normal, the angle the arc would have ended at.
        const double thEnde = n > 0 ? c * n * al : c * GL_VIERTELKREIS;
        p = enden[c - 1];
        u.push_back({p, thEnde});
        if (bKante[c - 1]) {
            p = kanten[c - 1];
            u.push_back({p, thEnde});
        }
    }

    gl.Beginne(EGlForm::QUAD_STRIP);
    Farbe(gl, rot, gruen, blau, false);
    for (const SUmriss& e : u) {
        BogenNormale(gl, e.th);
        Ecke(gl, e.p.x, y + h, e.p.z);
        Ecke(gl, e.p.x, y, e.p.z);
    }
    gl.Ende();

    gl.Beginne(EGlForm::POLYGON);
    Farbe(gl, rot, gruen, blau, true);
    Normale(gl, 0.0, 1.0, 0.0);
    for (const SUmriss& e : u)
        Ecke(gl, e.p.x, y + h, e.p.z);
    gl.Ende();

    gl.Beginne(EGlForm::POLYGON);
    Farbe(gl, rot, gruen, blau, true);
    Normale(gl, 0.0, -1.0, 0.0);
    for (auto i = u.rbegin(); i != u.rend(); ++i)
        Ecke(gl, i->p.x, y, i->p.z);
    gl.Ende();
}

void ZeichneStreckenNut(IGlSenke& gl, const CVektor& p1, const CVektor& p2, double w, double b, double c, double t,
                        float rot, float gruen, float blau)
{
    const double r = w / 2.0;
    CVektor v = (p2 - p1) / 2.0;
    if (v.x < 0.0)
        v = v * -1.0;
    const double L = std::sqrt(v.x * v.x + v.z * v.z);
    gl.Verschiebe(0.0f, static_cast<float>(-c), 0.0f);
    if (!(L > 0.0 && std::isfinite(L))) {
        // Coincident points, or a segment along Y: no direction to lay the slot along. The
        // tool then sweeps a cylinder of its width over the height the two ends span.
        gl.Drehe(0.0f, 0.0f, 1.0f, 0.0f);
        const double dy = std::fabs(v.y);
        ZeichneZylinder(gl, 0.0, -dy, 0.0, r, b + 2.0 * dy, t, rot, gruen, blau);
        return;
    }
    const double phi = std::asin(std::clamp(-v.z / L, -1.0, 1.0));
    gl.Drehe(static_cast<float>(phi * 180.0 / GL_HALBKREIS), 0.0f, 1.0f, 0.0f);

    const int n = Sehnenanzahl(r, t, GL_HALBKREIS);
    const double al = n > 0 ? GL_HALBKREIS / n : 0.0;
    const double s = 2.0 * r * std::sin(al / 2.0);
    const double yA = -v.y, yB = v.y; // bottoms of the two ends

    struct SBogen {
        SXZ p;
        double m; // angle of the vertex normal (-sin m, 0, -cos m)
    };
    auto walk = [&](SXZ p, int k0) {
        std::vector<SBogen> a;
        for (int k = k0; k <= k0 + n - 2; ++k) {
            const double th = k * al + al / 2.0;
            p = {p.x - s * std::cos(th), p.z + s * std::sin(th)};
            a.push_back({p, (k + 1) * al});
        }
        return a;
    };
    const std::vector<SBogen> bogenA = walk({-L, -r}, 0);
    const std::vector<SBogen> bogenB = walk({L, r}, n);
    auto nutNormale = [&](double m) { Normale(gl, -std::sin(m), 0.0, -std::cos(m)); };
    auto paar = [&](const SXZ& p, double yUnten) {
        Ecke(gl, p.x, yUnten + b, p.z);
        Ecke(gl, p.x, yUnten, p.z);
    };

    gl.Beginne(EGlForm::QUAD_STRIP);
    Farbe(gl, rot, gruen, blau, false);
    Normale(gl, 0.0, 0.0, -1.0);
    paar({-L, -r}, yA);
    for (const SBogen& e : bogenA) {
        nutNormale(e.m);
        paar(e.p, yA);
    }
    // Without chords the ends of the half circles take the straight sides' normals.
    nutNormale(n > 0 ? n * al : GL_HALBKREIS);
    paar({-L, r}, yA);
    Normale(gl, 0.0, 0.0, 1.0);
    paar({L, r}, yB);
    for (const SBogen& e : bogenB) {
        nutNormale(e.m);
        paar(e.p, yB);
    }
    nutNormale(n > 0 ? 2 * n * al : 2.0 * GL_HALBKREIS);
    paar({L, -r}, yB);
    Normale(gl, 0.0, 0.0, -1.0);
    paar({-L, -r}, yA);
    gl.Ende();

    const double d = std::sqrt(L * L + v.y * v.y);
    // Top: the two half discs and the middle.
    gl.Beginne(EGlForm::POLYGON);
    Farbe(gl, rot, gruen, blau, true);
    Normale(gl, 0.0, 1.0, 0.0);
    Ecke(gl, -L, yA + b, -r);
    for (const SBogen& e : bogenA)
        Ecke(gl, e.p.x, yA + b, e.p.z);
    Ecke(gl, -L, yA + b, r);
    Ecke(gl, -L, yA + b, -r);
    gl.Ende();
    gl.Beginne(EGlForm::POLYGON);
    Ecke(gl, L, yB + b, r);
    for (const SBogen& e : bogenB)
        Ecke(gl, e.p.x, yB + b, e.p.z);
    Ecke(gl, L, yB + b, -r);
    Ecke(gl, L, yB + b, r);
    gl.Ende();
    gl.Beginne(EGlForm::QUADS);
    Normale(gl, -v.y / d, L / d, 0.0);
    Ecke(gl, L, yB + b, r);
    Ecke(gl, L, yB + b, -r);
    Ecke(gl, -L, yA + b, -r);
    Ecke(gl, -L, yA + b, r);
    gl.Ende();

    // Bottom: the same faces walked backwards.
    gl.Beginne(EGlForm::POLYGON);
    Farbe(gl, rot, gruen, blau, false);
    Normale(gl, 0.0, -1.0, 0.0);
    Ecke(gl, -L, yA, r);
    for (auto i = bogenA.rbegin(); i != bogenA.rend(); ++i)
        Ecke(gl, i->p.x, yA, i->p.z);
    Ecke(gl, -L, yA, -r);
    Ecke(gl, -L, yA, r);
    gl.Ende();
    gl.Beginne(EGlForm::POLYGON);
    Ecke(gl, L, yB, -r);
    for (auto i = bogenB.rbegin(); i != bogenB.rend(); ++i)
        Ecke(gl, i->p.x, yB, i->p.z);
    Ecke(gl, L, yB, r);
    Ecke(gl, L, yB, -r);
    gl.Ende();
    gl.Beginne(EGlForm::QUADS);
    Normale(gl, v.y / d, -L / d, 0.0);
    Ecke(gl, -L, yA, r);
    Ecke(gl, -L, yA, -r);
    Ecke(gl, L, yB, -r);
    Ecke(gl, L, yB, r);
    gl.Ende();
}

namespace {

// A corner (Y, Z) of a block's cross-section, and the normal sent before its pair of the wall
// strip (none when the previous one still holds).
struct SQuerschnitt {
    double y, z;
    bool bNormale;
    CVektor n;
};

// The cross-section extruded from x - e to x + e: the wall as one strip of (+X, -X) pairs
// walking the corners and back to the first (w[0] is sent again at the end with the closing
// normal), then the +X end face and the -X end face.
void Extrudiere(IGlSenke& gl, double x, double e, const std::vector<SQuerschnitt>& w, const CVektor& nSchluss,
                float rot, float gruen, float blau)
{
    gl.Beginne(EGlForm::QUAD_STRIP);
    Farbe(gl, rot, gruen, blau, false);
    auto paar = [&](const SQuerschnitt& p) {
        Ecke(gl, x + e, p.y, p.z);
        Ecke(gl, x - e, p.y, p.z);
    };
    for (const SQuerschnitt& p : w) {
        if (p.bNormale)
            Normale(gl, p.n);
        paar(p);
    }
    Normale(gl, nSchluss);
    paar(w.front());
    gl.Ende();

    gl.Beginne(EGlForm::POLYGON);
    Farbe(gl, rot, gruen, blau, false);
    Normale(gl, 1.0, 0.0, 0.0);
    for (const SQuerschnitt& p : w)
        Ecke(gl, x + e, p.y, p.z);
    gl.Ende();
    gl.Beginne(EGlForm::POLYGON);
    Farbe(gl, rot, gruen, blau, false);
    Normale(gl, -1.0, 0.0, 0.0);
    for (auto i = w.rbegin(); i != w.rend(); ++i)
        Ecke(gl, x - e, i->y, i->z);
    gl.Ende();
}

} // namespace

void ZeichneQuader(IGlSenke& gl, double x, double y, double z, double a, double d, double w, float rot, float gruen,
                   float blau)
{
    const double yp = y + w / 2.0 + 0.1, ym = y - w / 2.0 - 0.1;
    const double zo = z + 0.1, zu = z - d - 0.1;
    Extrudiere(gl, x, a / 2.0 + 0.1,
               {{yp, zu, true, {0, 1, 0}}, {yp, zo, false, {}}, {ym, zo, true, {0, 0, 1}}, {ym, zu, true, {0, -1, 0}}},
               {0, 0, -1}, rot, gruen, blau);
}

void ZeichneQuaderMitSchraege(IGlSenke& gl, double x, double y, double z, double a, double d, double w1, double w2,
                              double dWinkel, float rot, float gruen, float blau)
{
    const double t = d - std::fabs(w1 - w2) * std::tan(dWinkel * 3.141592653589793 / 180.0);
    // The slanted face runs from Q4 up to Q0. Its outward normal is (0, dz, -dy) / |(dy, dz)|
    // for the run (dy, dz) = (w1 - w2, d - t) from Q4 to Q0: upwards where the bottom is the
    // wider side, downwards under an overhang. A face without extent (w1 = w2 and no slant)
    // takes the +Y side's normal.
    const double dy = w1 - w2, dz = d - t;
    const double l = std::sqrt(dy * dy + dz * dz);
    const CVektor n = l > 0.0 && std::isfinite(l) ? CVektor(0.0, dz / l, -dy / l) : CVektor(0.0, 1.0, 0.0);
    const double yp = y + w1 / 2.0 + 0.1, ym = y - w1 / 2.0 - 0.1;
    Extrudiere(gl, x, a / 2.0 + 0.1,
               {{yp, z - t - 0.1, true, {0, 1, 0}},
                {yp, z + 0.1, false, {}},
                {ym, z + 0.1, true, {0, 0, 1}},
                {ym, z - d - 0.1, true, {0, -1, 0}},
                {y - w1 / 2.0 + w2 + 0.1, z - d - 0.1, true, {0, 0, -1}}},
               n, rot, gruen, blau);
}

void ZeichnePrisma(IGlSenke& gl, const CVektor& e1, const CVektor& e2, const CVektor& e3, float rot, float gruen,
                   float blau)
{
    const CVektor o;
    const CVektor m = (e1 + e2 + e3) / 2.0;
    auto kreuz = [](CVektor u, const CVektor& w) { return u.Kreuzprodukt(w).Normiere(); };
    // One face at c spanned by u and w, counter-clockwise around its normal n.
    auto flaeche = [&](const CVektor& c, const CVektor& u, const CVektor& w, const CVektor& n) {
        Normale(gl, n);
        CVektor uw = u;
        uw.Kreuzprodukt(w);
        const CVektor p[4] = {c, c + u, c + u + w, c + w};
        if (uw.Skalarprodukt(n) >= 0.0)
            for (int i = 0; i < 4; ++i)
                Ecke(gl, p[i].x, p[i].y, p[i].z);
        else
            for (int i = 3; i >= 0; --i)
                Ecke(gl, p[i].x, p[i].y, p[i].z);
    };
    auto aussen = [](CVektor n, const CVektor& nachInnen) { return n.Skalarprodukt(nachInnen) > 0.0 ? n * -1.0 : n; };

    const CVektor n23 = kreuz(e2, e3), n13 = kreuz(e1, e3), n12 = kreuz(e1, e2);
    gl.Beginne(EGlForm::POLYGON);
    Farbe(gl, rot, gruen, blau, false);
    flaeche(o, e2, e3, aussen(n23, m));
    gl.Ende();
    gl.Beginne(EGlForm::POLYGON);
    flaeche(e2, e1, e3, aussen(n13, m - e2));
    gl.Ende();
    gl.Beginne(EGlForm::POLYGON);
    flaeche(e1, e2, e3, aussen(n23, m - e2 - e1));
    gl.Ende();
    gl.Beginne(EGlForm::POLYGON);
    flaeche(o, e1, e3, aussen(n13, m - e1));
    gl.Ende();

    gl.Beginne(EGlForm::QUADS);
    Farbe(gl, rot, gruen, blau, true);
    flaeche(e3, e1, e2, n12.Skalarprodukt(e3) < 0.0 ? n12 * -1.0 : n12);
    gl.Ende();
    gl.Beginne(EGlForm::QUADS);
    Farbe(gl, rot, gruen, blau, true);
    flaeche(o, e1, e2, n12.Skalarprodukt(e3) > 0.0 ? n12 * -1.0 : n12);
    gl.Ende();
}

std::uint8_t FarbanteilAusIndex(int nIndex, int nBits, int nShift)
{
    static constexpr std::uint8_t k1[2] = {0, 255};
    static constexpr std::uint8_t k2[4] = {0, 85, 170, 255};
    static constexpr std::uint8_t k3[8] = {0, 36, 73, 109, 146, 182, 219, 255};
    // A shift beyond the index's bits leaves nothing of it.
    const unsigned v = nShift >= 0 && nShift < 32 ? static_cast<unsigned>(nIndex) >> nShift : 0u;
    switch (nBits) {
    case 1:
        return k1[v & 1u];
    case 2:
        return k2[v & 3u];
    case 3:
        return k3[v & 7u];
    default:
        return 0;
    }
}

std::vector<std::array<std::uint8_t, 3>> PaletteEintraege(const SPaletteFormat& f)
{
    std::vector<std::array<std::uint8_t, 3>> a;
    if (f.nFarbbits < 0 || f.nFarbbits > 8)
        return a;
    const int n = 1 << f.nFarbbits;
    a.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        a.push_back({FarbanteilAusIndex(i, f.nRotBits, f.nRotShift), FarbanteilAusIndex(i, f.nGruenBits, f.nGruenShift),
                     FarbanteilAusIndex(i, f.nBlauBits, f.nBlauShift)});
    const bool b332 = f.nFarbbits == 8 && f.nRotBits == 3 && f.nRotShift == 0 && f.nGruenBits == 3 &&
                      f.nGruenShift == 3 && f.nBlauBits == 2 && f.nBlauShift == 6;
    if (b332) {
        // The fixed colours of the system palette, so that the 3D views keep the desktop's
        // window and button colours.
        struct SFest {
            int i;
            std::array<std::uint8_t, 3> f;
        };
        static constexpr SFest kFest[12] = {
            {3, {128, 0, 0}},       {24, {0, 128, 0}},      {27, {128, 128, 0}},    {64, {0, 0, 128}},
            {67, {128, 0, 128}},    {88, {0, 128, 128}},    {173, {192, 192, 192}}, {181, {192, 220, 192}},
            {236, {166, 202, 240}}, {247, {255, 251, 240}}, {164, {160, 160, 164}}, {91, {128, 128, 128}}};
        for (const SFest& e : kFest)
            a[static_cast<std::size_t>(e.i)] = e.f;
    }
    return a;
}
