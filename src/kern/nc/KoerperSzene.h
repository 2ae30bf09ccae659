#pragma once
// What the 3D collision view tells the drawing of the operation and clamp bodies about its
// scene: how it looks at it, where the scene's centre and the current travel point are, and
// which machining pass and element it shows.

#include <array>

class CBasisEintrag;
class CBgDaten;

struct CKoerperSzene {
    // Degrees, turned about OpenGL x, y and z in that order.
    std::array<double, 3> adBlickwinkel{};
    // The scene centre C, moved to the origin.
    std::array<double, 3> adMitte{};
    // The current travel point P in the view's own order, used as it stands. A view without
    // travel points leaves it at 0: the operation then stands at the scene's origin.
    std::array<double, 3> adFahrpunkt{};
    // The machining pass whose profile places the bodies, and the element being stepped
    // through (nullptr: no operation is drawn).
    const CBgDaten* pBgDaten = nullptr;
    const CBasisEintrag* pElement = nullptr;
};
