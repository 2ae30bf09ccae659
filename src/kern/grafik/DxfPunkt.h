#pragma once
// A point of three reals that carries offsets and scales through the drawing operations.

class CDxfPunkt {
public:
    CDxfPunkt() = default;
    CDxfPunkt(double dX, double dY, double dZ) : x(dX), y(dY), z(dZ) {}

    void Setze(double dX, double dY, double dZ)
    {
        x = dX;
        y = dY;
        z = dZ;
    }
    void Setze(double d) { Setze(d, d, d); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
