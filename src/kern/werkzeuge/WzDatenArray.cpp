/*
 * Passes the table through each record's own Serialize; a loaded table is built separately and
 * moved in last.
 */
#include "kern/werkzeuge/WzDatenArray.h"

bool CWzDatenArray::Serialize(plattform::CArchiv& ar)
{
    if (ar.IstSpeichernd()) {
        ar.SchreibeCount(static_cast<std::uint32_t>(m_aDaten.size()));
        for (CWzDaten& d : m_aDaten)
            d.Serialize(ar);
        return true;
    }

    const std::uint32_t nAnzahl = ar.LeseCount();
    // With 1000 bytes left, at most 1000 / 125 = 8 records are believed.
    if (!ar.IstFehlerfrei() || nAnzahl > ar.Verbleibend() / CWzDaten::kMinDateiBytes)
        return false;
    std::vector<CWzDaten> neu(nAnzahl);
    for (CWzDaten& d : neu) {
        d.Serialize(ar);
        if (!ar.IstFehlerfrei())
            return false;
    }
    m_aDaten = std::move(neu);
    return true;
}
