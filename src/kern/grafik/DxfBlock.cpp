/*
 * Walks a block's entities for a take-over into a layer and for a point test, and passes both on
 * to lines and insertions. Insertions call back into the block they name, so the walk is
 * recursive, with pKette handed down to bound it.
 */
#include "kern/grafik/DxfBlock.h"

#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfZeichnung.h"

void CDxfBlock::UebernehmeInLayer(CDxfLayer& ziel, const CDxfZeichnung& quelle, const CDxfPunkt& versatz,
                                  double dLaenge, double dPosition, CDxfBlockKette* pKette) const
{
    // Only x and y of the offset are passed down; z becomes 0.
    const CDxfPunkt v(versatz.x, versatz.y, 0.0);
    for (const CDxfElement& e : m_aElemente) {
        if (e.m_nArt == CDxfElement::LINIE && e.m_pLinie)
            e.m_pLinie->UebernehmeInLayer(ziel, quelle, v, dLaenge, dPosition);
        else if (e.m_nArt == CDxfElement::EINFUEGUNG && e.m_pEinfuegung)
            e.m_pEinfuegung->UebernehmeInLayer(ziel, quelle, v, dLaenge, dPosition, pKette);
    }
}

int CDxfBlock::PruefePunktFrei(const CDxfPunkt& punkt, const CDxfZeichnung& quelle,
                               const CDxfPunkt& versatz, CDxfBlockKette* pKette) const
{
    const CDxfPunkt v(versatz.x, versatz.y, 0.0);
    for (const CDxfElement& e : m_aElemente) {
        // Kinds not tested below, and elements whose record is missing, count as free.
        int frei = 1;
        if (e.m_nArt == CDxfElement::LINIE && e.m_pLinie)
            frei = e.m_pLinie->PruefePunktFrei(punkt, quelle, v);
        else if (e.m_nArt == CDxfElement::EINFUEGUNG && e.m_pEinfuegung)
            frei = e.m_pEinfuegung->PruefePunktFrei(punkt, quelle, v, pKette);
        if (!frei)
            return 0;
    }
    return 1;
}
