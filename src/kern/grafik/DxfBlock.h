#pragma once
// BLOCK: a named group of entities that INSERTs place; its base point lands on the insertion point.

#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfElement.h"
#include "kern/grafik/DxfGrenzen.h"
#include "kern/grafik/DxfPunkt.h"

#include <string>
#include <vector>

class CDxfLayer;
class CDxfZeichnung;
namespace plattform {
class CGeraetekontext;
}

class CDxfBlock {
public:
    // Every LINE and INSERT of the block with the given offset.
    void UebernehmeInLayer(CDxfLayer& ziel, const CDxfZeichnung& quelle, const CDxfPunkt& versatz,
                           double dLaenge, double dPosition, CDxfBlockKette* pKette = nullptr) const;
    // 0 as soon as one entity of the block answers 0, else 1.
    int PruefePunktFrei(const CDxfPunkt& punkt, const CDxfZeichnung& quelle, const CDxfPunkt& versatz,
                        CDxfBlockKette* pKette = nullptr) const;

    // Draws the entities with each model point p at p * skalierung + versatz (versatz: where
    // the block's point (0, 0) lands); arcs and circles keep their size.
    void Zeichne(plattform::CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                 const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus,
                 CDxfBlockKette* pKette = nullptr) const;

    int m_nFlags = 0;                                                   // 70
    std::string m_strName;                                              // 2
    double m_dBasisX = 0.0, m_dBasisY = 0.0, m_dBasisZ = 0.0;           // 10, 20
    double m_dSkalierungX = 1.0, m_dSkalierungY = 1.0, m_dSkalierungZ = 1.0;
    std::vector<CDxfElement> m_aElemente;
    CDxfGrenzen m_Grenzen;
    int m_nFarbe = -1;                                                  // 62
    std::string m_strLayer;                                             // 8
};
