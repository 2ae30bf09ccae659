#pragma once
// What the machine screens (manual mode, reference-point run, commissioning, coupling area)
// share: the window operations their models ask for and the numbers of their pictures.

#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"

#include <string>

class IMaschinenOberflaeche : public virtual IBildschirmNavigation {
public:
    virtual ~IMaschinenOberflaeche() = default;
    // A modal message box with an exclamation icon and OK.
    virtual void Meldung(const std::string& strText) = 0;
    virtual std::string Text(int nr) const = 0;
};

namespace maschine {

inline constexpr const char* kHilfeThema = "\\Handbuch.chm::/titel.html";

// The pictures; "lit" is the symbol on cyan, plain the same on grey.
enum EBild : int {
    BILD_KEINES = 0,
    BILD_SPINDEL_WAAGERECHT = 285,
    BILD_SPINDEL_SENKRECHT = 286,
    BILD_KLAMMER = 287,
    BILD_X = 288, // lit: + 1
    BILD_Y = 290,
    BILD_Z = 292,
    BILD_C = 294,
    BILD_VORSCHUB = 296,
    BILD_EILGANG = 298,
    BILD_C_GELOEST = 300,
    BILD_C_GEKLEMMT = 301,
    BILD_WZW = 302,
    BILD_KLAMMER_IB = 304,
    BILD_MASCHINE_REFERENZ = 311,
    BILD_MASCHINE = 326,
};
// The lit picture of a symbol.
inline constexpr int Hell(int nBild) { return nBild + 1; }

} // namespace maschine
