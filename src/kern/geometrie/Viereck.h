#pragma once
// A planar quadrilateral; corners 1 to 4 in order around the outline, its plane the one
// through corners 1, 2 and 3.

#include "kern/geometrie/Ebene.h"

class CViereck : public CEbene {
public:
    CViereck() = default;
    CViereck(const CVektor& v1, const CVektor& v2, const CVektor& v3, const CVektor& v4);
    CViereck(const CViereck&) = default;
    CViereck& operator=(const CViereck&) = default;
    ~CViereck() = default;

    // Sets the corners and the plane.
    void Setze(const CVektor& v1, const CVektor& v2, const CVektor& v3, const CVektor& v4);

    // Chord of a line (point, direction, lying in this plane) across the outline. Returns 2
    // with both points set (equal when the line only touches a corner), or 0 when the line
    // misses the outline (points then unchanged).
    int SchneideGerade(const CVektor& vPunkt, const CVektor& vRichtung, CVektor& vPunkt1,
                       CVektor& vPunkt2) const;

    // Segment that this quadrilateral shares with another one in a crossing plane. Returns 1
    // with vStart, vEnde set, or 0 (parallel planes, no overlap).
    int SchneideViereck(const CViereck& anderes, CVektor& vStart, CVektor& vEnde) const;

    double GibMinX() const;
    double GibMinY() const;
    double GibMinZ() const;
    double GibMaxX() const;
    double GibMaxY() const;
    double GibMaxZ() const;

    CVektor m_vEcke1;
    CVektor m_vEcke2;
    CVektor m_vEcke3;
    CVektor m_vEcke4;
};
