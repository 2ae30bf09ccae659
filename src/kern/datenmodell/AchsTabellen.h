#pragma once
// The axis tables of the machining sides: by side (0..6), rotation (0..3) and the direction of a
// relative axis code (X, X-Minus, Y, Y-Minus, Z, Z-Minus) the absolute machine axis (20 X,
// 22 Y, 24 Z) and the sign with which the relative value enters it. Side 0 maps to nothing.

#include <array>

using AchsTabelle = std::array<std::array<std::array<short, 6>, 4>, 7>;

inline constexpr AchsTabelle g_anAchsZuordnungAbsolut = {{
    {{{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
    {{{20, 20, 22, 22, 24, 24}, {22, 22, 20, 20, 24, 24},
      {20, 20, 22, 22, 24, 24}, {22, 22, 20, 20, 24, 24}}},
    {{{20, 20, 24, 24, 22, 22}, {24, 24, 20, 20, 22, 22},
      {20, 20, 24, 24, 22, 22}, {24, 24, 20, 20, 22, 22}}},
    {{{20, 20, 22, 22, 24, 24}, {22, 22, 20, 20, 24, 24},
      {20, 20, 22, 22, 24, 24}, {22, 22, 20, 20, 24, 24}}},
    {{{20, 20, 24, 24, 22, 22}, {24, 24, 20, 20, 22, 22},
      {20, 20, 24, 24, 22, 22}, {24, 24, 20, 20, 22, 22}}},
    {{{24, 24, 22, 22, 20, 20}, {22, 22, 24, 24, 20, 20},
      {24, 24, 22, 22, 20, 20}, {22, 22, 24, 24, 20, 20}}},
    {{{24, 24, 22, 22, 20, 20}, {22, 22, 24, 24, 20, 20},
      {24, 24, 22, 22, 20, 20}, {22, 22, 24, 24, 20, 20}}},
}};

inline constexpr AchsTabelle g_anVorzeichenAbsolut = {{
    {{{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
    {{{1, -1, 1, -1, 1, -1}, {1, -1, -1, 1, 1, -1},
      {-1, 1, -1, 1, 1, -1}, {-1, 1, 1, -1, 1, -1}}},
    {{{1, -1, 1, -1, -1, 1}, {1, -1, -1, 1, -1, 1},
      {-1, 1, -1, 1, -1, 1}, {-1, 1, 1, -1, -1, 1}}},
    {{{1, -1, -1, 1, -1, 1}, {-1, 1, -1, 1, -1, 1},
      {-1, 1, 1, -1, -1, 1}, {1, -1, 1, -1, -1, 1}}},
    {{{1, -1, -1, 1, 1, -1}, {-1, 1, -1, 1, 1, -1},
      {-1, 1, 1, -1, 1, -1}, {1, -1, 1, -1, 1, -1}}},
    {{{1, -1, 1, -1, -1, 1}, {1, -1, -1, 1, -1, 1},
      {-1, 1, -1, 1, -1, 1}, {-1, 1, 1, -1, -1, 1}}},
    {{{-1, 1, 1, -1, 1, -1}, {1, -1, 1, -1, 1, -1},
      {1, -1, -1, 1, 1, -1}, {-1, 1, -1, 1, 1, -1}}},
}};

// The mirror-axis code (also the reference end) by side and rotation; 0 is no code.
inline constexpr std::array<std::array<unsigned char, 4>, 7> g_abSpiegelachsenCode = {{
    {{0, 0, 0, 0}},
    {{1, 2, 2, 1}},
    {{1, 2, 2, 1}},
    {{1, 2, 2, 1}},
    {{1, 2, 2, 1}},
    {{1, 1, 1, 1}},
    {{2, 2, 2, 2}},
}};

// Table lookups that give 0 for a side, rotation or direction outside the tables.
inline constexpr short AchseAbsolut(int nSeite, int nDrehung, int nRichtung)
{
    if (nSeite < 0 || nSeite > 6 || nDrehung < 0 || nDrehung > 3 || nRichtung < 0 || nRichtung > 5)
        return 0;
    return g_anAchsZuordnungAbsolut[nSeite][nDrehung][nRichtung];
}

inline constexpr short VorzeichenAbsolut(int nSeite, int nDrehung, int nRichtung)
{
    if (nSeite < 0 || nSeite > 6 || nDrehung < 0 || nDrehung > 3 || nRichtung < 0 || nRichtung > 5)
        return 0;
    return g_anVorzeichenAbsolut[nSeite][nDrehung][nRichtung];
}

inline constexpr unsigned char SpiegelachsenCode(int nSeite, int nDrehung)
{
    if (nSeite < 0 || nSeite > 6 || nDrehung < 0 || nDrehung > 3)
        return 0;
    return g_abSpiegelachsenCode[nSeite][nDrehung];
}
