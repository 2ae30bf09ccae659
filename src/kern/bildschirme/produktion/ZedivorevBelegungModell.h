#pragma once
// The machine occupancy without its windows: the graphic's figures (machine bed to scale, metre
// scale, clamps, clamping places and the set-up passes as side and top view), the form's four
// rows and the set-up sheet's clamp table. The Qt views paint and show what is computed here.
//
// Logical units grow upwards from the bottom of the view, as the graphic's mapping sets them;
// U units per millimetre, P units per device pixel.

#include "plattform/Geraetekontext.h"

#include <optional>
#include <string>
#include <vector>

class CAufspannplatzVerwaltung;
class CBgDaten;
class CBgKopfListe;
class CProgramm;
class CSpannbockDaten;
class CSpannbockVerwaltung;
class CZedivorevDaten;

// What both views read of the program; a member that is null leaves its part empty.
struct CBelegungDaten {
    const CZedivorevDaten* pMaschine = nullptr;
    const std::vector<CSpannbockDaten>* pSpannbockDaten = nullptr;
    const CSpannbockVerwaltung* pSpannboecke = nullptr;
    const CAufspannplatzVerwaltung* pPlaetze = nullptr;
    const CBgKopfListe* pListe = nullptr;
    double dLogischerBereich = 0.0; // the program's logical range, the graphic's scale
};

// The occupancy as the program's assembly holds it now (the configuration's machine, clamps and
// places, the head list), taken anew for every drawing; empty without a program (a frame test).
CBelegungDaten BelegungDaten(const CProgramm* pProgramm);

// One figure of the graphic: a line (two points), a closed polygon (outline with the pen,
// inside with the hatch when there is one) or a text centred on its point, top at its y.
struct SBelegungFigur {
    enum class EArt { Linie, Polygon, Text };
    EArt eArt = EArt::Linie;
    std::vector<plattform::CPoint> aPunkte;
    plattform::COLORREF crStift = 0;
    std::optional<plattform::COLORREF> crSchraffur; // backward-diagonal hatch
    std::string strText;
    bool operator==(const SBelegungFigur&) const = default;
};

// The mapping after a resize.
struct SBelegungMassstab {
    double dEinheitenProMm = 0.0;
    double dEinheitenProPixel = 0.0;
    int cx = 0, cy = 0; // window extent
};

// One row of the form: a set-up place with its pass.
struct SBelegungZeile {
    short nPlatz = -1;
    std::string strPlatz, strSoll, strIst, strName, strLaenge, strProfil, strInfo;
    bool bVariante = false;      // further variants of the pass follow
    const CBgDaten* pBg = nullptr;
};

// One line of the set-up sheet's clamp table (empty texts stay blank).
struct SSpannbockTabellenZeile {
    std::string strName, strPosition, strMin, strMax;
};

namespace belegung {

inline constexpr plattform::COLORREF SCHWARZ = plattform::RGB(0, 0, 0);
inline constexpr plattform::COLORREF WEISS = plattform::RGB(255, 255, 255);
inline constexpr plattform::COLORREF ROT_STIFT = plattform::RGB(250, 0, 0);
inline constexpr plattform::COLORREF ROT = plattform::RGB(255, 0, 0);
inline constexpr plattform::COLORREF GRUEN = plattform::RGB(0, 255, 0);
inline constexpr plattform::COLORREF BLAU = plattform::RGB(0, 0, 255);
inline constexpr plattform::COLORREF GELB = plattform::RGB(255, 255, 0);
// The height the drawing spans: the double just above 2035 mm.
inline constexpr double HOEHE_MM = 2035.0000000000002;

// Resize to w x h pixels (both non-zero); dLogischerBereich: the program's logical range.
SBelegungMassstab Massstab(int w, int h, double dLogischerBereich, double dXMax);
// The graphic's figures in drawing order; none without clamp data. The scale is black when
// printing, white on the screen.
std::vector<SBelegungFigur> Figuren(const CBelegungDaten& d, const SBelegungMassstab& m, bool bDrucken);
// The form's rows: the set-up places that hold a pass, in index order, at most four.
std::vector<SBelegungZeile> Zeilen(const CBelegungDaten& d);
// The clamp table of the set-up sheet, positions with the clamp's marking offset.
std::vector<SSpannbockTabellenZeile> SpannbockTabelle(const CBelegungDaten& d);

} // namespace belegung

namespace belegung {
// The profile sketch of a pass against its stop, in pixels: the background yellow with a fixed
// stop (Festanschlag), else white; the stop as two black rectangles; the profile contour fitted
// into the rest. Form rows: 46 x 46; the clamping-place dialog: 140 x 200.
struct SSkizze {
    int w, h;
    plattform::CRect anschlagSenkrecht, anschlagWaagerecht, kontur;
};
inline constexpr SSkizze SKIZZE_FORMULAR{46, 46, {1, 1, 5, 45}, {5, 41, 45, 45}, {5, 1, 45, 41}};
inline constexpr SSkizze SKIZZE_DIALOG{140, 200, {5, 5, 15, 195}, {5, 185, 135, 195}, {15, 5, 135, 185}};
void ZeichneSkizze(plattform::CGeraetekontext& dc, const CBgDaten& bg, const SSkizze& s);
} // namespace belegung
