#pragma once
// The room the machining head needs beyond the tool axis, per machining side and direction:
// the safe height, the approach planes and the reach checks keep clear of it.

#include "kern/nc/NcOrientierung.h"

#include <array>

// Columns of the table: the direction away from the tool axis.
enum EKopfRichtung : int {
    KOPF_MINUS_X = 0,
    KOPF_MINUS_Y = 1,
    KOPF_MINUS_Z = 2,
    KOPF_PLUS_X = 3,
    KOPF_PLUS_Y = 4,
    KOPF_PLUS_Z = 5,
};

// Row = side 1..6 (row 0 unused), mm; the "not set" value 9999.9 means unbounded.
inline constexpr double KOPF_UNBEGRENZT = CNcOrientierung::WINKEL_NICHT_GESETZT;
inline constexpr std::array<std::array<double, 6>, 7> g_adKopfStoerkontur = {{
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {100.0, 100.0, 0.0, 100.0, 100.0, KOPF_UNBEGRENZT},                          // 1 oben
    {100.0, 550.0, 100.0, 100.0, 0.0, KOPF_UNBEGRENZT},                          // 2 rechts
    {KOPF_UNBEGRENZT, KOPF_UNBEGRENZT, KOPF_UNBEGRENZT, KOPF_UNBEGRENZT, KOPF_UNBEGRENZT,
     KOPF_UNBEGRENZT},                                                           // 3 unten
    {100.0, 0.0, 100.0, 100.0, 550.0, KOPF_UNBEGRENZT},                          // 4 links
    {550.0, 100.0, 100.0, 0.0, 100.0, KOPF_UNBEGRENZT},                          // 5 anfang
    {0.0, 100.0, 100.0, 550.0, 100.0, KOPF_UNBEGRENZT},                          // 6 ende
}};
