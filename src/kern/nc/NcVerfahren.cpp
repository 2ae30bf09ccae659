// Travel between elements, the move clear and the clamp moves are not written yet: the
// transitions write nothing and compute no travel points, and the clamp moves answer that no
// clamp has to move, so a main program still comes out whole.

#include "kern/nc/NcProgramm.h"

short CNcProgramm::ErzeugeUebergang(const CBasisEintrag*, const CBasisEintrag&, int)
{
    return 0;
}

short CNcProgramm::ErzeugeSeitenwechsel(const CNcOrientierung&, const CBasisEintrag*,
                                        const CBasisEintrag*)
{
    return 0;
}

short CNcProgramm::ErzeugeSpannbockVerfahrsaetze()
{
    // No location and no message: the caller decides whether this is a failure.
    m_FehlerInfo.m_Daten.m_nFehlerort = 0;
    m_FehlerInfo.m_Daten.m_nFehlerNr = FEHLER_NICHTS_ZU_VERFAHREN;
    return 1;
}

short CNcProgramm::BerechneSicherheitshoehe(const CBasisEintrag*, const CBasisEintrag*, int, int)
{
    return 0;
}

short CNcProgramm::BerechneVerfahrweg(int, const CBasisEintrag*, const CBasisEintrag*, int)
{
    m_nAnzahlPunkte = 0;
    return 0;
}
