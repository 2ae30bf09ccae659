#pragma once
// A segment from a start point to an end point.

#include "kern/geometrie/Vektor.h"

#include <iosfwd>

class CStrecke {
public:
    CStrecke() = default;
    CStrecke(const CVektor& vStart, const CVektor& vEnde) : m_vStart(vStart), m_vEnde(vEnde) {}
    CStrecke(const CStrecke&) = default;
    CStrecke& operator=(const CStrecke&) = default;
    ~CStrecke() = default;

    // Both points equal within the tolerance of CVektor.
    bool operator==(const CStrecke& s) const;

    // Moves start and end point by v.
    void Verschiebe(const CVektor& v);

    CVektor m_vStart;
    CVektor m_vEnde;
};

void PrintTo(const CStrecke& s, std::ostream* os);
