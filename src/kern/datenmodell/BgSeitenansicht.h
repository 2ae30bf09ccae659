#pragma once
// One side panel of the unfolded 2D drawing of a machining pass: where the side's frame lies
// in logical units, its panel, the two envelope outlines and the readout at its origin. The
// editor's drawing, the test display and the clamp positioning lay out seven of them, indexed
// by the machining side (entries 0 and 3 stay unused).

#include "plattform/Geraetekontext.h"

#include <array>

struct CBgSeitenansicht {
    plattform::CPoint m_ptUrsprung;                        // (0, 0) of the side's frame
    std::array<plattform::CPoint, 5> m_aptHuellkurve{};     // machining envelope, closed
    std::array<plattform::CPoint, 5> m_aptKollisionskurve{}; // collision envelope, closed
    // The panel, logical y upwards: top holds the lower edge, bottom the upper edge.
    plattform::CRect m_rcBereich;
    std::array<double, 2> m_dUrsprungWert{}; // readout at the origin (horizontal, vertical)
    std::array<double, 2> m_dMax{};          // largest local extent on the side, mm
    std::array<double, 2> m_dMin{};          // smallest local extent on the side, mm
};

using CBgSeitenansichten = std::array<CBgSeitenansicht, 7>;
