#include "kern/geometrie/Ebene.h"

#include "kern/geometrie/Gleichungssystem.h"

#include <cmath>

CEbene::CEbene(const CVektor& P1, const CVektor& P2, const CVektor& P3)
{
    Setze(P1, P2, P3);
}

void CEbene::Setze(const CVektor& P1, const CVektor& P2, const CVektor& P3)
{
    normal = P1 - P2;
    normal.Kreuzprodukt(P1 - P3);
    normal.Normiere();
    A = normal.x;
    B = normal.y;
    C = normal.z;
    D = -normal.Skalarprodukt(P1);
}

int CEbene::SchneideEbene(const CEbene& andere, CVektor& vPunkt, CVektor& vRichtung) const
{
    vRichtung = andere.normal;
    vRichtung.Kreuzprodukt(normal);

    // A line that is not parallel to z = 0 crosses it, so fix z = 0 and solve the two plane
    // equations for x and y; otherwise fall back to y = 0, then to x = 0.
    CZeilenMatrix mat;
    int nFrei;
    if (std::fabs(vRichtung.z) > GEO_TOLERANZ) {
        mat = {{A, B, -D}, {andere.A, andere.B, -andere.D}};
        nFrei = 2;
    } else if (std::fabs(vRichtung.y) > GEO_TOLERANZ) {
        mat = {{A, C, -D}, {andere.A, andere.C, -andere.D}};
        nFrei = 1;
    } else if (std::fabs(vRichtung.x) > GEO_TOLERANZ) {
        mat = {{B, C, -D}, {andere.B, andere.C, -andere.D}};
        nFrei = 0;
    } else {
        return 0;
    }

    std::vector<double> x(2);
    if (!LoeseGleichungssystem(2, mat, x))
        return 0;
    switch (nFrei) {
    case 2: vPunkt.Setze(x[0], x[1], 0.0); break;
    case 1: vPunkt.Setze(x[0], 0.0, x[1]); break;
    default: vPunkt.Setze(0.0, x[0], x[1]); break;
    }
    return 1;
}
