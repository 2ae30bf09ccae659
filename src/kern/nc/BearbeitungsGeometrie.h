#pragma once
// The machining head, tool holder and tool that carry out one machining element, as a chain of
// up to twelve bodies built from the element's tool record; from them the element's machining
// range against the clamps, the extents of the operation and its 3D drawing.
//
// A short-lived worker: build one per element and use it once.
//   CBearbeitungsGeometrie g(umgebung);
//   g.BerechneBearbeitungsbereich(element);   // writes range and clamp-free flag

#include "kern/geometrie/Quader.h"
#include "kern/geometrie/Vektor.h"
#include "kern/nc/SpannbockGeometrie.h"

#include <vector>

class CBasisEintrag;
struct CKoerperSzene;
struct CNcUmgebung;
namespace plattform {
class IGlSenke;
}

class CBearbeitungsGeometrie {
public:
    // Results of BerechneBearbeitungsbereich.
    static constexpr int BEREICH_BERECHNET = 1;
    // No tool place or no spindle side: the range is the position range, the flag 0.
    static constexpr int BEREICH_OHNE_WERKZEUG = 0;
    // No clamp could be built (no pass, or clamp 0 or the reference vector missing): the
    // range is the tool's sweep, the flag 0 since nothing could be tested.
    static constexpr int BEREICH_OHNE_SPANNBOCK = -1;

    // Reads the tool table, clamp data and machine data of umgebung, which must outlive the
    // object.
    explicit CBearbeitungsGeometrie(const CNcUmgebung& umgebung);

    // Builds the bodies of the element's operation, each relative to its parent. 1 built; 0
    // when the tool place is outside the tool table (no body) or the side has no spindle
    // (side 3 or no side: only the five head bodies, without corners).
    int ErzeugeKoerper(const CBasisEintrag& element);
    // Turns the bodies that turn with the head, then chains the reference points into
    // absolute positions (a child turns about its parent's reference point).
    int DreheUndPositioniere(double dWinkelX, double dWinkelY, double dWinkelZ);
    // Moves every body along the axes it follows.
    int Verschiebe(const CVektor& v);
    // Size of the bounding box of the visible bodies, built and placed with the element's
    // angles as they stand. 1 built; 0 nothing built, with zero extents.
    int BerechneAbmessungen(const CBasisEintrag& element, CVektor& abmessung);

    // Marks every unmarked body that runs into one of the clamp bodies.
    void MarkiereSpannbockKollisionen();
    // Writes the element's machining range and clamp-free flag; see the BEREICH_ results.
    int BerechneBearbeitungsbereich(CBasisEintrag& element);

    // Builds the operation of the scene's element, with unset angles taken as 0, and draws
    // every visible body into gl, each with its own model-view matrix: the view's angles,
    // the travel point less (x, -y, -z), the scene's centre, the body in the profile's frame.
    void Zeichne(const CKoerperSzene& szene, float x, float y, float z, plattform::IGlSenke& gl);
    // Where Zeichne puts the cutting tool's tip relative to the travel point, in OpenGL order
    // (x = -Y, y = Z, z = -X). The head's own origin is not the tip, and the profile offset
    // moves it further: a view that knows where the tip belongs subtracts this from that
    // point to get the travel point. False when the element builds no tool. Builds the
    // bodies: call it on a fresh object.
    bool Werkzeugspitze(const CKoerperSzene& szene, CVektor& spitze);

    double m_dWinkelY = 0.0;
    double m_dWinkelZ = 0.0;
    std::vector<CQuader> m_aKoerper;
    CSpannbockGeometrie m_Spannbock;
    int m_nAnzahlKoerper = 0;

private:
    const CNcUmgebung& m_Umgebung;
};
