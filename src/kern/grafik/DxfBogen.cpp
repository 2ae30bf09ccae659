#include "kern/grafik/DxfBogen.h"

#include <cmath>

namespace {

constexpr double PI = 3.141592653589793;

// The angle taken into [0, 360).
double Normiert(double dWinkel)
{
    double w = std::fmod(dWinkel, 360.0);
    if (w < 0.0)
        w += 360.0;
    return w;
}

} // namespace

void ErweitereUmBogenExtrema(CDxfGrenzen& g, double dMitteX, double dMitteY, double dRadius,
                             double dStart, double dEnde)
{
    // An axis direction lies on the arc when it is reached from the start angle before the end
    // angle, counting counter-clockwise. (A test by half-planes of the two end angles answers
    // wrongly for arcs that cross 0 degrees within the right half, e.g. 350 to 10 degrees, which
    // would get the full circle's height.)
    if (!std::isfinite(dStart) || !std::isfinite(dEnde))
        return;
    const double s = Normiert(dStart);
    double laenge = Normiert(Normiert(dEnde) - s);
    // Different angles that name the same direction (0 and 360) make a full circle; equal ones
    // make an arc of no length.
    if (laenge == 0.0 && dEnde != dStart)
        laenge = 360.0;
    const double r = std::fabs(dRadius);
    const double richtung[4][2] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    for (int i = 0; i < 4; ++i) {
        if (Normiert(90.0 * i - s) <= laenge)
            g.Erweitere(dMitteX + r * richtung[i][0], dMitteY + r * richtung[i][1]);
    }
}

void CDxfBogen::BerechneGeometrie()
{
    m_Grenzen.Zuruecksetzen();
    const double a1 = m_dStartwinkel * PI / 180.0;
    const double a2 = m_dEndwinkel * PI / 180.0;
    m_Grenzen.Erweitere(m_dMitteX + m_dRadius * std::cos(a1), m_dMitteY + m_dRadius * std::sin(a1));
    m_Grenzen.Erweitere(m_dMitteX + m_dRadius * std::cos(a2), m_dMitteY + m_dRadius * std::sin(a2));
    ErweitereUmBogenExtrema(m_Grenzen, m_dMitteX, m_dMitteY, m_dRadius, m_dStartwinkel, m_dEndwinkel);
}
