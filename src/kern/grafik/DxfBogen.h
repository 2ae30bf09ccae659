#pragma once
// ARC: counter-clockwise from the start to the end angle (degrees) about a centre.

#include "kern/grafik/DxfGrenzen.h"
#include "kern/grafik/DxfPunkt.h"

#include <string>

class CDxfLayer;
class CDxfZeichnung;
namespace plattform {
class CGeraetekontext;
}

class CDxfBogen {
public:
    // Recomputes m_Grenzen (x and y) from centre, radius and angles.
    void BerechneGeometrie();

    void UebernehmeInLayer(CDxfLayer&, const CDxfZeichnung&, const CDxfPunkt&, double, double) const {}
    int PruefePunktFrei(const CDxfPunkt&, const CDxfZeichnung&, const CDxfPunkt&) const { return 1; }

    // Drawn at its size whatever the scale of an enclosing insertion (see CDxfZeichnung::Zeichne).
    void Zeichne(plattform::CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                 int bEinStift, int bRelativ, int nModus) const;

    double m_dMitteX = 0.0, m_dMitteY = 0.0, m_dMitteZ = 0.0; // 10, 20
    CDxfGrenzen m_Grenzen;                                    // computed
    double m_dRadius = 0.0;                                   // 40
    double m_dStartwinkel = 0.0;                              // 50
    double m_dEndwinkel = 0.0;                                // 51
    int m_nFarbe = -1;                                        // 62
    std::string m_strLayer;                                   // 8
};

// Widens the box by the points where an arc about (dMitteX, dMitteY) running counter-clockwise
// from dStart to dEnde (degrees) reaches its leftmost, rightmost, top or bottom point.
void ErweitereUmBogenExtrema(CDxfGrenzen& g, double dMitteX, double dMitteY, double dRadius,
                             double dStart, double dEnde);
