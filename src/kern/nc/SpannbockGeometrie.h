#pragma once
// One clamp of the machine table as fifteen bodies (base, jaw, guide bars, two hold-downs, the
// cross unit reaching in Y up to the profile), for the machining range and the 3D view.

#include "kern/geometrie/Quader.h"
#include "kern/geometrie/Vektor.h"

#include <vector>

class CProfilDaten;
struct CKoerperSzene;
struct CNcUmgebung;
namespace plattform {
class IGlSenke;
}

class CSpannbockGeometrie {
public:
    static constexpr int ANZAHL_KOERPER = 15;

    // Reads the clamp data and the machine data of umgebung, which must outlive the object.
    explicit CSpannbockGeometrie(const CNcUmgebung& umgebung);

    // Builds the bodies for a profile whose collision curve is a wide ("max. Breite") and b
    // high ("max. Höhe"), placed by clamp record n and reference vector k of the machine data;
    // the clamp stands at X 0. Every build starts from fifteen default bodies, so an object
    // may be built again for another clamp. 1 built; 0 when n is no clamp record or k no
    // reference vector (or the data are missing): the bodies then stay defaults (none visible).
    int ErzeugeKoerper(double a, double b, int k, int n);

    // Moves every body (reference point and corners) by v.
    int Verschiebe(const CVektor& v);

    // Size of the bounding box of clamp n's visible bodies for the profile, built with
    // reference vector 0. 1 built; 0 not built, with zero extents.
    int BerechneAbmessungen(const CProfilDaten& profil, CVektor& abmessung, int n);

    // Builds clamp n with reference vector k for the scene's profile, places it in the
    // profile's frame and draws every visible body into gl: the view's angles, then
    // (-x, y, z) (the clamp's X folded into z), the scene's centre and the body. No body turns.
    void Zeichne(const CKoerperSzene& szene, int k, int n, float x, float y, float z, plattform::IGlSenke& gl);

    std::vector<CQuader> m_aKoerper;

private:
    const CNcUmgebung& m_Umgebung;
};
