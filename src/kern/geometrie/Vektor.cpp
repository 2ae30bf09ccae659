/*
 * Provides the vector arithmetic, rotations and tolerant comparison on which the other geometry
 * classes build. The compound operators, the cross product, normalising and the rotations change
 * the vector itself, while the binary operators work on a copy. Code that still needs the old
 * value must therefore copy it before calling one of the former.
 */
#include "kern/geometrie/Vektor.h"

#include <cmath>
#include <ostream>

CVektor& CVektor::Setze(double dX, double dY, double dZ)
{
    x = dX;
    y = dY;
    z = dZ;
    return *this;
}

void CVektor::SetzeKoordinaten(double dX, double dY, double dZ)
{
    Setze(dX, dY, dZ);
}

CVektor& CVektor::operator+=(const CVektor& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

CVektor& CVektor::operator-=(const CVektor& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

CVektor& CVektor::operator*=(double d)
{
    x *= d;
    y *= d;
    z *= d;
    return *this;
}

CVektor& CVektor::operator/=(double d)
{
    x /= d;
    y /= d;
    z /= d;
    return *this;
}

CVektor CVektor::operator+(const CVektor& v) const
{
    return CVektor(*this) += v;
}

CVektor CVektor::operator-(const CVektor& v) const
{
    return CVektor(*this) -= v;
}

CVektor CVektor::operator*(double d) const
{
    return CVektor(*this) *= d;
}

CVektor CVektor::operator/(double d) const
{
    return CVektor(*this) /= d;
}

double CVektor::Skalarprodukt(const CVektor& v) const
{
    return x * v.x + y * v.y + z * v.z;
}

CVektor& CVektor::Kreuzprodukt(const CVektor& v)
{
    // The three components are computed as arguments before Setze stores any, so the old x, y and
    // z are used throughout.
    return Setze(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

double CVektor::Betrag() const
{
    return std::sqrt(x * x + y * y + z * z);
}

CVektor& CVektor::Normiere()
{
    const double dBetrag = Betrag();
    // Compared with exact zero, not the tolerance, so a very short vector is still scaled to
    // length 1.
    if (dBetrag != 0.0)
        *this /= dBetrag;
    return *this;
}

// The angle is reduced with fmod before the conversion, as the stored results were computed.
void CVektor::DreheUmX(double dWinkel)
{
    // fmod keeps the sign of the angle: -450 becomes -90.
    const double dRad = std::fmod(dWinkel, 360.0) * GEO_GRAD_ZU_RAD;
    const double c = std::cos(dRad);
    const double s = std::sin(dRad);
    // Both results are held in locals because each needs the old y and z. A turn by 90 degrees
    // takes (0, 1, 0) to about (0, 0, 1).
    const double dY = c * y - s * z;
    const double dZ = s * y + c * z;
    y = dY;
    z = dZ;
}

void CVektor::DreheUmY(double dWinkel)
{
    const double dRad = std::fmod(dWinkel, 360.0) * GEO_GRAD_ZU_RAD;
    const double c = std::cos(dRad);
    const double s = std::sin(dRad);
    // The signs of s are swapped compared with the other two axes, which keeps the turn
    // right-handed: 90 degrees takes (0, 0, 1) to about (1, 0, 0).
    const double dX = c * x + s * z;
    const double dZ = -s * x + c * z;
    x = dX;
    z = dZ;
}

void CVektor::DreheUmZ(double dWinkel)
{
    const double dRad = std::fmod(dWinkel, 360.0) * GEO_GRAD_ZU_RAD;
    const double c = std::cos(dRad);
    const double s = std::sin(dRad);
    // Counter-clockwise seen from +Z: 90 degrees takes (1, 0, 0) to about (0, 1, 0).
    const double dX = c * x - s * y;
    const double dY = s * x + c * y;
    x = dX;
    y = dY;
}

double CVektor::Winkel(const CVektor& v) const
{
    const double dNenner = Betrag() * v.Betrag();
    if (dNenner == 0.0)
        return 0.0;
    double q = Skalarprodukt(v) / dNenner;
    // Rounding can push the quotient of (anti)parallel vectors just past +-1.
    if (q < -1.0)
        q = -1.0;
    if (q > 1.0)
        q = 1.0;
    return std::fmod(std::acos(q) * GEO_RAD_ZU_GRAD, 360.0);
}

bool CVektor::operator==(const CVektor& v) const
{
    // Equality within a tolerance is not transitive: x values 0, 0.000008 and 0.000016 match
    // pairwise in sequence, but the first and last differ.
    return std::fabs(x - v.x) < GEO_TOLERANZ && std::fabs(y - v.y) < GEO_TOLERANZ
        && std::fabs(z - v.z) < GEO_TOLERANZ;
}

void PrintTo(const CVektor& v, std::ostream* os)
{
    // 17 significant digits identify a double exactly; the stream's former precision is restored
    // afterwards.
    const auto alt = os->precision(17);
    *os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    os->precision(alt);
}
