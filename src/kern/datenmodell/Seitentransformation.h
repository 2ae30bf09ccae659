#pragma once
// Where a macro written for the top side lands on the bar: the quarter-turn tables that turn a
// side table, and the side values E0..E8 of a face computed from the pass's P parameters.

#include "kern/datenmodell/ParameterTabelle.h"

#include <array>

// Axis of the quarter turns that carry side a to side b: 1 the bar's long axis, 2 the
// horizontal cross axis, 3 the vertical axis; 0 for a = b.
extern const std::array<std::array<unsigned char, 7>, 7> g_abSeitenDrehachse;

// Per side and number of quarter turns k (1..3): the side reached and the rotation codes that
// the old codes 0..3 become. Index [side][k][0] is the side, [side][k][1 + r] the new code.
using SeitenDrehTabelle = std::array<std::array<std::array<int, 5>, 4>, 7>;
extern const SeitenDrehTabelle g_anSeitenDrehung1;
extern const SeitenDrehTabelle g_anSeitenDrehung2;
extern const SeitenDrehTabelle g_anSeitenDrehung3;

// For each side and rotation the indices of the P parameters that give E0, E1, E2, E3, E4, E7.
extern const std::array<std::array<std::array<short, 6>, 4>, 7> g_anSystemParameterIndex;

// A side table: row s (1..6) = {the bar's side, the codes that rotations 0..3 become}.
struct SSeitenZeile {
    int nSeite = 0;
    std::array<int, 4> anDrehung{0, 1, 2, 3};
    bool operator==(const SSeitenZeile&) const = default;
};
using CSeitenTabelle = std::array<SSeitenZeile, 7>;

// Rows s = {s, 0, 1, 2, 3}.
CSeitenTabelle SeitenTabelleIdentitaet();

// Turns the table so that side a lands on side b, then by n quarter turns about side b.
int TransformiereSeiten(CSeitenTabelle& tabelle, int a, int b, int n);

// Writes E0..E8 of the table's E array from its P array for a side and rotation; with
// bTausch E3/E4 and E5/E6 trade values. Arrays too short are left as they are.
int BerechneSeitenParameter(const CParameterTabelle& tabelle, int nSeite, int nDrehung,
                            bool bTausch);
