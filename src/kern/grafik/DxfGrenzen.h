#pragma once
// Axis-parallel bounds of drawing entities: minimum and maximum x, y and z.

class CDxfGrenzen {
public:
    static constexpr double LEER_MIN = 1.0e7;
    static constexpr double LEER_MAX = -1.0e7;

    // Minima 1.0e7 and maxima -1.0e7, so that the first value taken replaces both.
    void Zuruecksetzen();
    // Widens x and y by a point; z keeps its value.
    void Erweitere(double dX, double dY);
    // Widens x and y by another box.
    void ErweitereXY(const CDxfGrenzen& g);
    // Widens every axis by another box (the union of layer boxes).
    void Vereinige(const CDxfGrenzen& g);
    // No point has widened x or y since the reset.
    bool IstLeer() const { return m_dMinX > m_dMaxX || m_dMinY > m_dMaxY; }

    double m_dMinX = 0.0;
    double m_dMinY = 0.0;
    double m_dMinZ = 0.0;
    double m_dMaxX = 0.0;
    double m_dMaxY = 0.0;
    double m_dMaxZ = 0.0;
};

bool operator==(const CDxfGrenzen& a, const CDxfGrenzen& b);
