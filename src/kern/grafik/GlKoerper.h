#pragma once
// The solid primitives of the 3D views, emitted into a GL sink in immediate mode: cylinder,
// truncated cone, block with rounded vertical edges, straight slot, block, block with one
// slanted face, parallelepiped, and the material colour they all set. Every face runs
// counter-clockwise around its outward normal; the functions keep no state. Lengths are
// millimetres in the current model-view frame; colours are red, green, blue 0..1.
//
//   plattform::CGlRekorder gl;
//   ZeichneZylinder(gl, 0, 0, 0, 5, 10, 0.125, 1.0f, 1.0f, 1.0f);
//
// Also the palette rules of the views' pixel format (FarbanteilAusIndex, PaletteEintraege).

#include "kern/geometrie/Vektor.h"
#include "plattform/GlSenke.h"

#include <array>
#include <cstdint>
#include <vector>

// The arcs of the primitives, a full, half and quarter circle with the six-decimal pi.
inline constexpr double GL_VOLLKREIS = 6.283184;
inline constexpr double GL_HALBKREIS = 3.141592;
inline constexpr double GL_VIERTELKREIS = 1.570796;

// Number of chords on arc dBogen of radius r whose sagitta stays within the chord tolerance t;
// 0 when that is no finite number (radius 0, tolerance 0 or at least 2r) or beyond int.
int Sehnenanzahl(double r, double t, double dBogen);

// Ambient, diffuse and specular material of both faces: (red, green, blue, 1).
void SetzeMaterialFarbe(plattform::IGlSenke& gl, float rot, float gruen, float blau);

// Axis along +Y through (x, z), bottom at y, top at y + h.
void ZeichneZylinder(plattform::IGlSenke& gl, double x, double y, double z, double r, double h, double t,
                     float rot, float gruen, float blau);
// As the cylinder, radius r1 at the bottom and r2 at the top.
void ZeichneKegelstumpf(plattform::IGlSenke& gl, double x, double y, double z, double r1, double r2, double h,
                        double t, float rot, float gruen, float blau);
// Vertical prism from y to y + h over the rectangle x +- a/2, z +- b/2 with corner radius r
// (limited to half the smaller side).
void ZeichneAbgerundetenQuader(plattform::IGlSenke& gl, double x, double y, double z, double r, double a,
                               double b, double h, double t, float rot, float gruen, float blau);
// A slot of width w and height b along the segment p1-p2, centred at the current origin. The
// model-view matrix is left translated by (0, -c, 0) and turned about Y onto the segment.
void ZeichneStreckenNut(plattform::IGlSenke& gl, const CVektor& p1, const CVektor& p2, double w, double b,
                        double c, double t, float rot, float gruen, float blau);
// Box x +- a/2, y +- w/2, z - d .. z, enlarged by 0.1 on every side.
void ZeichneQuader(plattform::IGlSenke& gl, double x, double y, double z, double a, double d, double w,
                   float rot, float gruen, float blau);
// The box with a pentagonal cross-section: w1 wide at the top, w2 at the bottom, the +Y side
// joined to the bottom by a face slanted at dWinkel degrees.
void ZeichneQuaderMitSchraege(plattform::IGlSenke& gl, double x, double y, double z, double a, double d,
                              double w1, double w2, double dWinkel, float rot, float gruen, float blau);
// The solid spanned by e1, e2, e3 from the current origin.
void ZeichnePrisma(plattform::IGlSenke& gl, const CVektor& e1, const CVektor& e2, const CVektor& e3, float rot,
                   float gruen, float blau);

// One colour component of palette entry nIndex for a component of nBits bits at nShift:
// 1 to 3 bits spread over 0..255; any other bit count 0.
std::uint8_t FarbanteilAusIndex(int nIndex, int nBits, int nShift);

// The colour layout of a palette-based pixel format.
struct SPaletteFormat {
    int nFarbbits = 8;
    int nRotBits = 3, nRotShift = 0;
    int nGruenBits = 3, nGruenShift = 3;
    int nBlauBits = 2, nBlauShift = 6;
};
// The 2^nFarbbits entries (red, green, blue) of the logical palette: the ramps, and in the
// 8-bit 3-3-2 layout the twelve fixed system colours. Empty beyond 8 colour bits, where no
// display uses a palette.
std::vector<std::array<std::uint8_t, 3>> PaletteEintraege(const SPaletteFormat& f);
