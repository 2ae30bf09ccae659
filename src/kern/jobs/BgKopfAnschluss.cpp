/*
 * Pairs pass names with the index of the clamping place holding them, read afresh from the
 * configuration pointers on each call.
 */
#include "kern/jobs/BgKopfAnschluss.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"

std::vector<std::pair<std::string, int>> CRuestBelegungAnschluss::GeruestetePaesse() const
{
    std::vector<std::pair<std::string, int>> belegung;
    const CAufspannplatzVerwaltung* v = m_zeiger.g_pAufspannplatzVerwaltung;
    if (v == nullptr)
        return belegung;
    for (std::size_t i = 0; i < v->m_aAufspannplaetze.size(); ++i) {
        const CAufspannplatz& p = v->m_aAufspannplaetze[i];
        if (p.m_nStatus == 0)
            continue;
        // A place can hold several passes; each gives its own pair with the same index, and empty
        // slots are skipped.
        for (const auto& bg : p.m_apBgDaten)
            if (bg != nullptr)
                belegung.emplace_back(bg->m_Kopfdaten.m_strBgName, static_cast<int>(i));
    }
    return belegung;
}
