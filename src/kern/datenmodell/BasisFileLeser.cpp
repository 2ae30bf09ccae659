/*
 * Steps through a definition file with two indexes of its own, the next line and the line read
 * last. LeseZeile moves both; Anfang and SetzePosition move only the next one, so after a jump
 * Zuweisung still answers for the line read last.
 */
#include "kern/datenmodell/BasisFileLeser.h"

CBasisFileLeser::CBasisFileLeser(CBasisFile& datei)
    : m_pDatei(&datei), m_Position(CSprungzielTabelle::KEINE_POSITION)
{
    Anfang();
}

bool CBasisFileLeser::Anfang()
{
    const bool bLeer = m_pDatei->Zeilen().empty();
    m_Position = bLeer ? CSprungzielTabelle::KEINE_POSITION : 0;
    return bLeer;
}

int CBasisFileLeser::LeseZeile(std::string& zeile)
{
    if (m_Position == CSprungzielTabelle::KEINE_POSITION)
        return -1;
    const auto& zeilen = m_pDatei->Zeilen();
    const std::size_t i = m_Position;
    m_nGelesen = i;
    zeile = zeilen[i];
    ++m_Position;
    if (m_Position >= zeilen.size())
        m_Position = CSprungzielTabelle::KEINE_POSITION;
    return m_pDatei->Laenge(i);
}

void CBasisFileLeser::SetzePosition(std::size_t position)
{
    m_Position = position < m_pDatei->Zeilen().size() ? position
                                                      : CSprungzielTabelle::KEINE_POSITION;
}

const SZuweisungsTeile* CBasisFileLeser::Zuweisung(const std::string& zeile) const
{
    if (m_nGelesen >= m_pDatei->Zeilen().size())
        return nullptr;
    const SZuweisungsTeile* pTeile = m_pDatei->Zuweisung(m_nGelesen);
    // The stored split holds only for the unaltered line, so a text the caller has changed gets
    // nullptr.
    return pTeile != nullptr && zeile == m_pDatei->Zeilen()[m_nGelesen] ? pTeile : nullptr;
}
