/*
 * Turns a running file counter into steps of the start-up bar.
 */
#include "kern/anwendung/Fortschritt.h"

void CFortschritt::Beginne(const std::string& text)
{
    m_nSchritt = 0;
    m_nPosition = 0;
    m_anzeige.SetzePosition(0);
    m_anzeige.SetzeText(text);
}

void CFortschritt::Vorbereiten(std::size_t n)
{
    if (n == 0)
        return;
    m_anzeige.SetzeBereich(0, static_cast<int>(n));
    // For 45 files the step is 2; counting 1 to 45 leaves the bar at 44.
    m_nSchritt = n / 20;
}

void CFortschritt::Teste(std::size_t nZaehler)
{
    if (m_nSchritt == 0 || nZaehler % m_nSchritt != 0)
        return;
    m_nPosition += static_cast<int>(m_nSchritt);
    m_anzeige.SetzePosition(m_nPosition);
}
