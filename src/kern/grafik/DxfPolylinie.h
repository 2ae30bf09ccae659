#pragma once
// POLYLINE with its vertices; a closed one carries a copy of its first vertex at the end.

#include "kern/grafik/DxfGrenzen.h"
#include "kern/grafik/DxfPunkt.h"
#include "kern/grafik/DxfVertex.h"

#include <string>
#include <vector>

class CDxfLayer;
class CDxfZeichnung;
namespace plattform {
class CGeraetekontext;
}

class CDxfPolylinie {
public:
    // Recomputes m_Grenzen (x and y) from the vertices, arcs of bulged segments included.
    void BerechneGeometrie();

    void UebernehmeInLayer(CDxfLayer&, const CDxfZeichnung&, const CDxfPunkt&, double, double) const {}
    int PruefePunktFrei(const CDxfPunkt&, const CDxfZeichnung&, const CDxfPunkt&) const { return 1; }

    // Draws, collects the end points or extrudes the entity by the mode of the pass (see
    // CDxfZeichnung::Zeichne); the scale applies to the model point before the offset.
    void Zeichne(plattform::CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                 const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus) const;

    bool IstGeschlossen() const { return (m_nFlags & 1) != 0; }

    std::vector<CDxfVertex> m_aVertices;
    double m_dX = 0.0, m_dY = 0.0, m_dZ = 0.0; // 10, 20, 30
    double m_dStartbreite = 1.0;              // 40
    double m_dEndbreite = 1.0;                // 41
    int m_bVertexFolgen = 0;                  // 66
    int m_nFlags = 0;                         // 70; 1 = closed
    int m_nFarbe = -1;                        // 62
    std::string m_strLayer;                   // 8
    CDxfGrenzen m_Grenzen;                    // computed
};

// The arc of a polyline segment from P to V with bulge b (b != 0): centre and signed radius;
// false when the segment has no length or the arc cannot be represented.
bool BulgeZuBogen(double dPX, double dPY, double dVX, double dVY, double dBulge, double& dMitteX,
                  double& dMitteY, double& dRadius);
