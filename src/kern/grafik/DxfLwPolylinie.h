#pragma once
// LWPOLYLINE: a list of points joined by straight segments (bulges are not kept).

#include "kern/geometrie/Vektor.h"
#include "kern/grafik/DxfGrenzen.h"
#include "kern/grafik/DxfPunkt.h"

#include <string>
#include <vector>

class CDxfLayer;
class CDxfZeichnung;
namespace plattform {
class CGeraetekontext;
}

class CDxfLwPolylinie {
public:
    // Recomputes m_Grenzen from the points; returns the number of points.
    int BerechneGeometrie();

    void UebernehmeInLayer(CDxfLayer&, const CDxfZeichnung&, const CDxfPunkt&, double, double) const {}
    int PruefePunktFrei(const CDxfPunkt&, const CDxfZeichnung&, const CDxfPunkt&) const { return 1; }

    // Draws, collects the end points or extrudes the entity by the mode of the pass (see
    // CDxfZeichnung::Zeichne); the scale applies to the model point before the offset.
    void Zeichne(plattform::CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                 const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus) const;

    bool IstGeschlossen() const { return (m_nFlags & 1) != 0; }

    std::vector<CVektor> m_aPunkte; // 10, 20 pairs; z 0
    double m_dStartbreite = 1.0;   // 40
    double m_dEndbreite = 1.0;     // 41
    int m_nFlags = 0;              // 70; 1 = closed
    int m_nFarbe = -1;             // 62
    std::string m_strLayer;        // 8
    CDxfGrenzen m_Grenzen;         // computed
};
