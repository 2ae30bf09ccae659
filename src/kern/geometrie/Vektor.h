#pragma once
// A point or direction in millimetres, with rotation about the coordinate axes (degrees).

#include <iosfwd>

// The library's own constants. Stored results and NC output were produced with these exact
// values, so they must not be replaced by the full-precision pi.
inline constexpr double GEO_PI = 3.1415926535;                // rotations and angles
inline constexpr double GEO_GRAD_ZU_RAD = GEO_PI / 180.0;     // 0.017453292519444444
inline constexpr double GEO_RAD_ZU_GRAD = 180.0 / GEO_PI;
inline constexpr double GEO_PI_BOGEN = 3.141592;              // arc splitting only
inline constexpr double GEO_TOLERANZ = 0.00001;               // below this a value counts as 0

class CVektor {
public:
    CVektor() = default;
    CVektor(double dX, double dY, double dZ) : x(dX), y(dY), z(dZ) {}
    CVektor(const CVektor&) = default;
    CVektor& operator=(const CVektor&) = default;
    ~CVektor() = default;

    CVektor& Setze(double dX, double dY, double dZ);
    void SetzeKoordinaten(double dX, double dY, double dZ);

    CVektor& operator+=(const CVektor& v);
    CVektor& operator-=(const CVektor& v);
    CVektor& operator*=(double d);
    CVektor& operator/=(double d); // a divisor of 0 is the caller's fault (IEEE result)
    CVektor operator+(const CVektor& v) const;
    CVektor operator-(const CVektor& v) const;
    CVektor operator*(double d) const;
    CVektor operator/(double d) const;

    double Skalarprodukt(const CVektor& v) const;
    // Replaces this vector by this x v.
    CVektor& Kreuzprodukt(const CVektor& v);
    double Betrag() const;
    // A zero vector has no direction and stays (0, 0, 0) instead of turning into NaN.
    CVektor& Normiere();

    void DreheUmX(double dWinkel);
    void DreheUmY(double dWinkel);
    void DreheUmZ(double dWinkel);

    // Angle to v in degrees, 0 to 180; 0 when either vector has length 0.
    double Winkel(const CVektor& v) const;

    // Equal when every component differs by less than GEO_TOLERANZ.
    bool operator==(const CVektor& v) const;
    bool operator!=(const CVektor& v) const { return !(*this == v); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Readable test failures.
void PrintTo(const CVektor& v, std::ostream* os);
