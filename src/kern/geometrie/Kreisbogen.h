#pragma once
// Splitting of a circular arc into chords.

#include "kern/geometrie/Strecke.h"
#include "kern/geometrie/Vektor.h"

#include <vector>

// Most chords one arc may produce; a finer request is refused rather than filling memory.
inline constexpr int GEO_MAX_SEHNEN = 1000000;

// Appends the chords of the arc around vMitte in the XY plane, counter-clockwise from dStart
// to dEnde (degrees; a full circle is dEnde = dStart + 360), each deviating at most
// dAbweichung from the arc. Returns the number of chords appended: 0 for equal angles, -1
// (nothing appended) when dAbweichung is not within 0 < t <= dRadius, a value is not finite,
// the arc runs backwards by more than a turn, or it would need more than GEO_MAX_SEHNEN chords.
int ZerlegeKreisbogen(std::vector<CStrecke>& aSehnen, const CVektor& vMitte, double dStart,
                      double dEnde, double dRadius, double dAbweichung);
