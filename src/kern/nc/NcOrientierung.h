#pragma once
// Orientation of the machining head: machining side, angle head and the element's angles.

#include <iosfwd>

class CNcOrientierung {
public:
    static constexpr double WINKEL_NICHT_GESETZT = 9999.9;

    bool operator==(const CNcOrientierung&) const = default;

    int m_bWinkelkopf = 0;
    short m_nSeite = -1; // 1 oben, 2 rechts, 3 unten, 4 links, 5 anfang, 6 ende; -1 none
    double m_dWinkel1 = WINKEL_NICHT_GESETZT;
    double m_dWinkel2 = WINKEL_NICHT_GESETZT;
    double m_dWinkel3 = WINKEL_NICHT_GESETZT;
};

void PrintTo(const CNcOrientierung& o, std::ostream* os);
