/*
 * Keeps the switched-on faults in a list behind one mutex, in the order they were set. Nimm and
 * NimmNcFehler both go through NimmWenn, which returns the first match and uses up one occurrence;
 * Sieh and Aktiv look without consuming.
 */
#include "Fehlerplan.h"

namespace maschinensimulator {

void CFehlerplan::Setze(SFehler fehler)
{
    std::lock_guard lock(m_mutex);
    if (fehler.nAnzahl != 0)
        m_aFehler.push_back(std::move(fehler));
}

void CFehlerplan::Loesche()
{
    std::lock_guard lock(m_mutex);
    m_aFehler.clear();
}

std::optional<SFehler> CFehlerplan::NimmWenn(EFehler eArt, const std::string* pAuftrag)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_aFehler.begin(); it != m_aFehler.end(); ++it) {
        if (it->eArt != eArt)
            continue;
        // strText is a prefix: "PRMPF" matches the job "PRMPF ", and an empty one matches every
        // job.
        if (pAuftrag && pAuftrag->compare(0, it->strText.size(), it->strText) != 0)
            continue;
        SFehler f = *it;
        // A count of 2 becomes 1 and stays, 1 becomes 0 and the entry goes; a negative count is
        // left alone and never runs out.
        if (it->nAnzahl > 0 && --it->nAnzahl == 0)
            m_aFehler.erase(it);
        return f;
    }
    return std::nullopt;
}

std::optional<SFehler> CFehlerplan::Nimm(EFehler eArt)
{
    return NimmWenn(eArt, nullptr);
}

std::optional<SFehler> CFehlerplan::NimmNcFehler(const std::string& strAuftrag)
{
    return NimmWenn(EFehler::NcFehler, &strAuftrag);
}

std::optional<SFehler> CFehlerplan::Sieh(EFehler eArt) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& f : m_aFehler)
        if (f.eArt == eArt)
            return f;
    return std::nullopt;
}

bool CFehlerplan::Aktiv(EFehler eArt) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& f : m_aFehler)
        if (f.eArt == eArt)
            return true;
    return false;
}

} // namespace maschinensimulator
