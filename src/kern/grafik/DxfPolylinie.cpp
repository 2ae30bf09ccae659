/*
 * Turns bulged polyline segments into circular arcs and builds the x-y box of a vertex chain from
 * them. BerechneGeometrie walks neighbouring vertices, widens the box by both ends and, where the
 * first vertex has a bulge, asks BulgeZuBogen for centre and radius to add the arc's extreme
 * points. Fewer than two vertices leave the box reset.
 */
#include "kern/grafik/DxfPolylinie.h"

#include "kern/geometrie/Vektor.h"
#include "kern/grafik/DxfBogen.h"

#include <cmath>

namespace {
constexpr double PI = 3.141592653589793;
constexpr double RAD_ZU_GRAD = 57.29577951308232;
} // namespace

bool BulgeZuBogen(double dPX, double dPY, double dVX, double dVY, double dBulge, double& dMitteX,
                  double& dMitteY, double& dRadius)
{
    const double theta = 4.0 * std::atan(dBulge);
    const double dx = dVX - dPX;
    const double dy = dVY - dPY;
    const double c = std::sqrt(dy * dy + dx * dx);
    // Points that differ only in z have no chord; the formulas below would divide 0 by 0.
    if (!(c > 0.0) || !std::isfinite(c) || theta == 0.0)
        return false;
    // The radius takes the sign of the bulge, which puts the centre left of the chord for a
    // counter-clockwise arc and right of it for a clockwise one. P (0,0), V (2,0), bulge 0.4142:
    // theta 90 degrees, r 1.414, alpha 45 degrees, centre (1,1).
    const double r = c / (2.0 * std::sin(theta / 2.0));
    const double ux = r * dx / c;
    const double uy = r * dy / c;
    const double alpha = (PI - theta) / 2.0;
    dMitteX = dPX + std::cos(alpha) * ux - std::sin(alpha) * uy;
    dMitteY = dPY + std::sin(alpha) * ux + std::cos(alpha) * uy;
    dRadius = r;
    return std::isfinite(dMitteX) && std::isfinite(dMitteY) && std::isfinite(dRadius);
}

void CDxfPolylinie::BerechneGeometrie()
{
    m_Grenzen.Zuruecksetzen();
    for (std::size_t i = 1; i < m_aVertices.size(); ++i) {
        const CDxfVertex& p = m_aVertices[i - 1];
        const CDxfVertex& v = m_aVertices[i];
        if (p.m_dBulge == 0.0) {
            m_Grenzen.Erweitere(p.m_dX, p.m_dY);
            m_Grenzen.Erweitere(v.m_dX, v.m_dY);
            continue;
        }
        if (p.m_dX == v.m_dX && p.m_dY == v.m_dY && p.m_dZ == v.m_dZ)
            continue;
        m_Grenzen.Erweitere(p.m_dX, p.m_dY);
        m_Grenzen.Erweitere(v.m_dX, v.m_dY);
        double mx = 0.0, my = 0.0, r = 0.0;
        if (!BulgeZuBogen(p.m_dX, p.m_dY, v.m_dX, v.m_dY, p.m_dBulge, mx, my, r))
            continue; // no arc to add beyond the end points
        CVektor richtung(p.m_dX - mx, p.m_dY - my, 0.0);
        richtung.Normiere();
        // Rounding can push the component just past 1, where acos gives NaN, hence the clamp.
        double start = std::acos(std::fmax(-1.0, std::fmin(1.0, richtung.x))) * RAD_ZU_GRAD;
        if (richtung.y < 0.0)
            start = 360.0 - start;
        const double theta = 4.0 * std::atan(p.m_dBulge) * RAD_ZU_GRAD;
        double s = start;
        double e = start + theta;
        // A clockwise arc is passed as the counter-clockwise one from V to P: start 90, theta -90
        // gives s 360, e 90.
        if (theta < 0.0) {
            s = start + 360.0 + theta;
            e = start;
        }
        ErweitereUmBogenExtrema(m_Grenzen, mx, my, r, s, e);
    }
}
