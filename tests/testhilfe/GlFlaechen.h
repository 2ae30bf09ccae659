#pragma once
// What the core's 3D tests ask of a recorded GL scene: the box around every vertex drawn (in
// the frame of the model-view matrix in force), whether any value sent was not finite, and the
// surface's signed volume, open area and faces whose winding disagrees with their normal.

#include "plattform/GlSenke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kervtest {

struct CGlBox {
    plattform::CGlPunkt min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::max()};
    plattform::CGlPunkt max{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max()};
};

inline CGlBox GlBox(const plattform::CGlRekorder& gl)
{
    CGlBox b;
    for (const auto& g : gl.Gruppen())
        for (const auto& e : g.ecken) {
            b.min = {std::min(b.min.x, e.welt.x), std::min(b.min.y, e.welt.y), std::min(b.min.z, e.welt.z)};
            b.max = {std::max(b.max.x, e.welt.x), std::max(b.max.y, e.welt.y), std::max(b.max.z, e.welt.z)};
        }
    return b;
}

inline bool GlAllesEndlich(const plattform::CGlRekorder& gl)
{
    for (const auto& b : gl.m_aBefehle)
        for (float f : b.w)
            if (!std::isfinite(f))
                return false;
    return true;
}

// Newell's area vector of a face: its normal scaled to its area, pointing the way the corners
// run counter-clockwise around.
inline plattform::CGlPunkt GlFlaechenvektor(const plattform::CGlRekorder::CFlaeche& f)
{
    plattform::CGlPunkt n;
    const auto& e = f.ecken;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const auto& a = e[i].welt;
        const auto& b = e[(i + 1) % e.size()].welt;
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return {n.x / 2.0, n.y / 2.0, n.z / 2.0};
}

struct CGlOberflaeche {
    double dVolumen = 0.0;      // signed: positive when the faces run counter-clockwise outside
    double dFlaeche = 0.0;      // total area
    double dOffen = 0.0;        // length of the sum of the area vectors: 0 for a closed surface
    int nVerdreht = 0;          // faces of real area whose normal points against their winding
};

inline CGlOberflaeche GlOberflaeche(const plattform::CGlRekorder& gl)
{
    CGlOberflaeche o;
    plattform::CGlPunkt summe;
    const auto flaechen = gl.Flaechen();
    double dGesamt = 0.0;
    for (const auto& f : flaechen) {
        const auto a = GlFlaechenvektor(f);
        dGesamt += std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    }
    for (const auto& f : flaechen) {
        const auto a = GlFlaechenvektor(f);
        const double l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        o.dFlaeche += l;
        summe = {summe.x + a.x, summe.y + a.y, summe.z + a.z};
        // Flat shading lights a face with the normal of its last vertex sent (of a strip's
        // quad the pair's second point, corner 2 here).
        const auto& n = f.ecken.size() == 4 ? f.ecken[2].weltNormale : f.ecken.back().weltNormale;
        if (l > 1e-6 * dGesamt && a.x * n.x + a.y * n.y + a.z * n.z <= 0.0)
            ++o.nVerdreht;
        const auto& p0 = f.ecken[0].welt;
        for (std::size_t i = 1; i + 1 < f.ecken.size(); ++i) {
            const auto& p1 = f.ecken[i].welt;
            const auto& p2 = f.ecken[i + 1].welt;
            o.dVolumen += (p0.x * (p1.y * p2.z - p1.z * p2.y) + p0.y * (p1.z * p2.x - p1.x * p2.z) +
                           p0.z * (p1.x * p2.y - p1.y * p2.x)) /
                          6.0;
        }
    }
    o.dOffen = std::sqrt(summe.x * summe.x + summe.y * summe.y + summe.z * summe.z);
    return o;
}

} // namespace kervtest
