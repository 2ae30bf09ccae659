#pragma once
// State of the machining head for one machining element: safe height, approach side and
// planes, the zero offset's reference end, the clamping place and the orientation.

#include "kern/nc/NcOrientierung.h"

#include <iosfwd>

class CNcPosition {
public:
    // Copies every field, the orientation included; the travel-range statement and the
    // writer rely on a copy that leaves nothing of the target behind.
    CNcPosition() = default;
    CNcPosition(const CNcPosition&) = default;
    CNcPosition& operator=(const CNcPosition&) = default;
    bool operator==(const CNcPosition&) const = default;

    double m_dSicherheitsZ = 0.0;
    short m_nFahrfall = -1;   // approach side 1..6; 0 none; -1 not yet set in this pass
    char m_cBezugsende = 0;   // 1 profile start, 2 profile end
    short m_nAufspannplatz = -1;
    double m_dRueckzugsebene = 0.0;
    double m_dAnfahrebene = 0.0;
    double m_dAnfahrX = 0.0;
    double m_dAnfahrY = 0.0;
    double m_dAnfahrZ = 0.0;
    CNcOrientierung m_Orientierung;
};

void PrintTo(const CNcPosition& p, std::ostream* os);
