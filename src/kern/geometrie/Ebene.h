#pragma once
// A plane in normal form A*x + B*y + C*z + D = 0 with a unit normal.

#include "kern/geometrie/Vektor.h"

class CEbene {
public:
    CEbene() = default;
    CEbene(const CVektor& P1, const CVektor& P2, const CVektor& P3);
    CEbene(const CEbene&) = default;
    CEbene& operator=(const CEbene&) = default;
    ~CEbene() = default;

    // Plane through three points; normal (P1 - P2) x (P1 - P3). Three points on one line give
    // the zero normal (and D = 0), which every intersection treats as "no plane".
    void Setze(const CVektor& P1, const CVektor& P2, const CVektor& P3);

    // Intersection line with another plane: vRichtung = other normal x this normal, vPunkt a
    // point of the line with one coordinate 0. Returns 1, or 0 for parallel planes (vPunkt
    // then unchanged).
    int SchneideEbene(const CEbene& andere, CVektor& vPunkt, CVektor& vRichtung) const;

    double A = 0.0;
    double B = 0.0;
    double C = 0.0;
    double D = 0.0;
    CVektor normal;
};
