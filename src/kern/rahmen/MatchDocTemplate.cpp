/*
 * Keeps a screen template's class names and a list of its open documents, in the order they were
 * added.
 */
#include "kern/rahmen/MatchDocTemplate.h"

CMatchDocTemplate::CMatchDocTemplate(unsigned nIdResource, std::string strDokument,
                                     std::string strRahmen, std::string strAnsicht)
    : m_nIdResource(nIdResource), m_strDokument(std::move(strDokument)),
      m_strRahmen(std::move(strRahmen)), m_strAnsicht(std::move(strAnsicht))
{
}

bool CMatchDocTemplate::PasstDokumentKlasse(std::string_view strKlasse) const
{
    return m_strDokument == strKlasse;
}

std::optional<int> CMatchDocTemplate::SucheDokument(const std::optional<std::string>& pfad) const
{
    for (const auto& d : m_aDokumente) {
        // Without a path the first entry wins, so the oldest document still listed is returned; an
        // empty path instead matches only documents without a file.
        if (!pfad || d.strPfad == *pfad)
            return d.nId;
    }
    return std::nullopt;
}

void CMatchDocTemplate::FuegeDokumentHinzu(int nId, std::string strPfad)
{
    m_aDokumente.push_back({nId, std::move(strPfad)});
}

bool CMatchDocTemplate::EntferneDokument(int nId)
{
    for (auto it = m_aDokumente.begin(); it != m_aDokumente.end(); ++it) {
        if (it->nId == nId) {
            m_aDokumente.erase(it);
            // Returning at once matters, as erase invalidates the iterator; one call removes one
            // entry.
            return true;
        }
    }
    return false;
}
