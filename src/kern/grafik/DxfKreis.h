#pragma once
// CIRCLE: centre and radius.

#include "kern/grafik/DxfPunkt.h"

#include <string>

class CDxfLayer;
class CDxfZeichnung;
namespace plattform {
class CGeraetekontext;
}

class CDxfKreis {
public:
    void UebernehmeInLayer(CDxfLayer&, const CDxfZeichnung&, const CDxfPunkt&, double, double) const {}
    int PruefePunktFrei(const CDxfPunkt&, const CDxfZeichnung&, const CDxfPunkt&) const { return 1; }

    // Drawn at its size whatever the scale of an enclosing insertion (see CDxfZeichnung::Zeichne).
    void Zeichne(plattform::CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                 int bEinStift, int bRelativ, int nModus) const;

    double m_dMitteX = 0.0, m_dMitteY = 0.0, m_dMitteZ = 0.0; // 10, 20
    double m_dRadius = 0.0;                                   // 40
    int m_nFarbe = -1;                                        // 62
    std::string m_strLayer;                                   // 8
};
