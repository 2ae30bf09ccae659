#pragma once
// The side table of a machining pass: row s (1..6, the machining side as written) holds the
// actual side and the actual rotation for each written rotation 0..3. A plain value type, so
// that the profile record can refer to the table of the pass it belongs to.

#include <array>

using CSeitentabelle = std::array<std::array<int, 5>, 7>;

// Row s = {s, 0, 1, 2, 3}: every side and rotation stays as written.
inline constexpr CSeitentabelle SeitentabelleGrundstellung()
{
    CSeitentabelle t{};
    for (int s = 0; s < 7; ++s)
        t[s] = {s, 0, 1, 2, 3};
    return t;
}
