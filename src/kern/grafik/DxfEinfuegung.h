#pragma once
// INSERT: a placed reference to a block by name (rotation and arrays are not kept).

#include "kern/grafik/DxfPunkt.h"

#include <cstddef>
#include <string>
#include <vector>

class CDxfBlock;
class CDxfLayer;
class CDxfZeichnung;
namespace plattform {
class CGeraetekontext;
}

// The blocks being walked by a nested take-over or point test, to refuse a block that inserts
// itself directly or through others. Blocks that insert others many times over several levels
// multiply the work (and a take-over runs a point test for every end point it reaches); a walk
// from one insertion enters at most kMaxBlockEintritte blocks, so a hostile file cannot hang
// the program. Real profile drawings stay far below it.
struct CDxfBlockKette {
    static constexpr std::size_t kMaxBlockEintritte = 1000;
    std::vector<const CDxfBlock*> m_aBloecke;
    std::size_t m_nEintritte = 0;
};

class CDxfEinfuegung {
public:
    // Hands every block of that name to its take-over, placed at the insertion point.
    void UebernehmeInLayer(CDxfLayer& ziel, const CDxfZeichnung& quelle, const CDxfPunkt& versatz,
                           double dLaenge, double dPosition, CDxfBlockKette* pKette = nullptr) const;
    // The point test of the first block of that name; 1 when there is none.
    int PruefePunktFrei(const CDxfPunkt& punkt, const CDxfZeichnung& quelle, const CDxfPunkt& versatz,
                        CDxfBlockKette* pKette = nullptr) const;
    // Draws every block of that name placed at the insertion point with the insertion's scale.
    void Zeichne(plattform::CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                 int bEinStift, int bRelativ, int nModus) const;
    // The same inside a block drawn with skalierung: the scales compose, the model is not
    // changed; pKette bounds the walk through blocks that insert themselves.
    void Zeichne(plattform::CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                 const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus,
                 CDxfBlockKette* pKette) const;
    // Where the block's point (0, 0) lands: the insertion point minus the block's base point,
    // as DXF places a block.
    CDxfPunkt Versatz(const CDxfBlock& block, const CDxfPunkt& versatz) const;

    std::string m_strBlock;                                             // 2
    double m_dX = 0.0, m_dY = 0.0, m_dZ = 0.0;                          // 10, 20
    double m_dSkalierungX = 1.0, m_dSkalierungY = 1.0, m_dSkalierungZ = 1.0; // 41, 42, 43
    int m_nFarbe = -1;                                                  // 62
    std::string m_strLayer;                                             // 8
};
