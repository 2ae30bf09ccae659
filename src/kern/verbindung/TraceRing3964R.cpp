/*
 * Keeps the trace as a ring in one flat byte array whose first four bytes hold the index of the
 * open entry. SchreibeFehler fills that entry and Schliesse completes it and opens the next, so an
 * error must be written before its entry is closed.
 */
#include "kern/verbindung/TraceRing3964R.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t FEHLER_AB = 272;
constexpr std::size_t ZEIT_AB = 276;
} // namespace

std::int32_t CTraceRing3964R::Index() const
{
    std::int32_t n;
    std::memcpy(&n, m_abRing.data(), 4);
    // The ring is only written here, but it is plain memory: never index outside it.
    return (n >= 0 && n < static_cast<std::int32_t>(EINTRAEGE)) ? n : 0;
}

void CTraceRing3964R::SchreibeFehler(std::int32_t nFehler, std::int32_t nZeit)
{
    const std::size_t a = Anfang(static_cast<std::size_t>(Index()));
    std::memcpy(&m_abRing[a + FEHLER_AB], &nFehler, 4);
    std::memcpy(&m_abRing[a + ZEIT_AB], &nZeit, 4);
}

void CTraceRing3964R::Schliesse(std::uint8_t nRichtung)
{
    std::int32_t n = Index();
    m_abRing[Anfang(static_cast<std::size_t>(n))] = nRichtung;
    // After the last entry, EINTRAEGE - 1, the index returns to 0 and the oldest entry is
    // overwritten.
    n = (n + 1) % static_cast<std::int32_t>(EINTRAEGE);
    std::memcpy(m_abRing.data(), &n, 4);
    const std::size_t a = Anfang(static_cast<std::size_t>(n));
    // Clearing the newly opened entry keeps an old error or time from showing up in it.
    std::fill(m_abRing.begin() + static_cast<std::ptrdiff_t>(a),
              m_abRing.begin() + static_cast<std::ptrdiff_t>(a + EINTRAGSGROESSE), 0);
}

CTraceRing3964R::SEintrag CTraceRing3964R::Eintrag(std::size_t i) const
{
    SEintrag e;
    if (i >= EINTRAEGE)
        return e;
    const std::size_t a = Anfang(i);
    e.nRichtung = m_abRing[a];
    std::memcpy(&e.nFehler, &m_abRing[a + FEHLER_AB], 4);
    std::memcpy(&e.nZeit, &m_abRing[a + ZEIT_AB], 4);
    return e;
}
