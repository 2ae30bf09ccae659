#include "kern/grafik/DxfEinfuegung.h"

#include "kern/grafik/DxfBlock.h"
#include "kern/grafik/DxfZeichnung.h"

#include <algorithm>

namespace {

// Whether the walk may enter the block: not when it is already on the way down, nor once the
// walk has entered as many blocks as it may.
bool DarfEintreten(CDxfBlockKette& kette, const CDxfBlock* pBlock)
{
    if (std::find(kette.m_aBloecke.begin(), kette.m_aBloecke.end(), pBlock) != kette.m_aBloecke.end())
        return false;
    return ++kette.m_nEintritte <= CDxfBlockKette::kMaxBlockEintritte;
}

} // namespace

CDxfPunkt CDxfEinfuegung::Versatz(const CDxfBlock& block, const CDxfPunkt& versatz) const
{
    return CDxfPunkt(m_dX + versatz.x - block.m_dBasisX, m_dY + versatz.y - block.m_dBasisY, 0.0);
}

void CDxfEinfuegung::UebernehmeInLayer(CDxfLayer& ziel, const CDxfZeichnung& quelle,
                                       const CDxfPunkt& versatz, double dLaenge, double dPosition,
                                       CDxfBlockKette* pKette) const
{
    CDxfBlockKette eigene;
    CDxfBlockKette& kette = pKette ? *pKette : eigene;
    for (const CDxfBlock& b : quelle.m_aBloecke) {
        // A block that inserts itself, directly or through others, is not entered again.
        if (b.m_strName != m_strBlock || !DarfEintreten(kette, &b))
            continue;
        kette.m_aBloecke.push_back(&b);
        b.UebernehmeInLayer(ziel, quelle, Versatz(b, versatz), dLaenge, dPosition, &kette);
        kette.m_aBloecke.pop_back();
    }
}

int CDxfEinfuegung::PruefePunktFrei(const CDxfPunkt& punkt, const CDxfZeichnung& quelle,
                                    const CDxfPunkt& versatz, CDxfBlockKette* pKette) const
{
    const CDxfBlock* pBlock = quelle.FindeBlock(m_strBlock);
    if (!pBlock)
        return 1;
    CDxfBlockKette eigene;
    CDxfBlockKette& kette = pKette ? *pKette : eigene;
    if (!DarfEintreten(kette, pBlock))
        return 1;
    kette.m_aBloecke.push_back(pBlock);
    const int frei = pBlock->PruefePunktFrei(punkt, quelle, Versatz(*pBlock, versatz), &kette);
    kette.m_aBloecke.pop_back();
    return frei;
}
