#pragma once
// LINE: a straight segment from a start to an end point.

#include "kern/grafik/DxfPunkt.h"

#include <string>

class CDxfLayer;
class CDxfZeichnung;
namespace plattform {
class CGeraetekontext;
}

class CDxfLinie {
public:
    // Turns the line's end points into horizontal lines of length dLaenge in the target layer
    // (one per height not yet there, and only where the source drawing is free).
    void UebernehmeInLayer(CDxfLayer& ziel, const CDxfZeichnung& quelle, const CDxfPunkt& versatz,
                           double dLaenge, double dPosition) const;
    // 1 when the point (view coordinates of the source drawing) is free of this line, 0 when the
    // line lies wholly to its right within the line's height.
    int PruefePunktFrei(const CDxfPunkt& punkt, const CDxfZeichnung& quelle,
                        const CDxfPunkt& versatz) const;

    // Draws, collects the end points or extrudes the entity by the mode of the pass (see
    // CDxfZeichnung::Zeichne); the scale applies to the model point before the offset.
    void Zeichne(plattform::CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                 const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus) const;

    double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0; // 10, 20
    double m_dEndeX = 0.0, m_dEndeY = 0.0, m_dEndeZ = 0.0;    // 11, 21
    double m_dExtra = 1.0;                                    // 42
    int m_nFarbe = -1;                                        // 62
    std::string m_strLayer;                                   // 8
};
