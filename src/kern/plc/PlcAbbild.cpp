/*
 * Keeps a working image of the PLC bytes apart from the exchange blocks. Received bytes wait in
 * the input block until HoleEingaenge copies them into the image; VeroeffentlicheAusgaenge copies
 * the output bytes out for Ausgaenge to return. The mutex guards the exchange blocks, not the
 * working image.
 */
#include "kern/plc/PlcAbbild.h"

#include <algorithm>

CPlcAbbild::CPlcAbbild()
{
    SetzeBit(plc::kAusProgrammGestartet, true);
    m_abAusgang[0] = m_abArbeit[kAusgangAnfang];
}

void CPlcAbbild::SetzeBit(std::size_t nByte, int nBit, bool bWert)
{
    const auto maske = static_cast<std::uint8_t>(1u << nBit);
    if (bWert)
        m_abArbeit[nByte] |= maske;
    else
        m_abArbeit[nByte] &= static_cast<std::uint8_t>(~maske);
}

void CPlcAbbild::HoleEingaenge()
{
    std::lock_guard lock(m_mutex);
    std::copy(m_abEingang.begin(), m_abEingang.end(), m_abArbeit.begin());
    m_nEmpfangenGeholt = m_nEmpfangen;
}

void CPlcAbbild::VeroeffentlicheAusgaenge()
{
    std::lock_guard lock(m_mutex);
    std::copy_n(m_abArbeit.begin() + kAusgangAnfang, kGesendeteAusgaenge, m_abAusgang.begin());
}

void CPlcAbbild::SetzeEingangsBit(std::size_t nByte, int nBit, bool bWert)
{
    if (nByte >= kEingaenge)
        return;
    // Setting the working copy too makes the bit visible there at once, without waiting for
    // HoleEingaenge.
    SetzeBit(nByte, nBit, bWert);
    const auto maske = static_cast<std::uint8_t>(1u << nBit);
    std::lock_guard lock(m_mutex);
    // Only this bit: the other bits of the exchange byte may be newer than the working copy.
    if (bWert)
        m_abEingang[nByte] |= maske;
    else
        m_abEingang[nByte] &= static_cast<std::uint8_t>(~maske);
}

bool CPlcAbbild::UebernimmPlcDaten(std::size_t nAb, std::span<const std::uint8_t> daten)
{
    // Testing nAb first keeps the unsigned subtraction from wrapping. A rejected block changes
    // nothing and is not counted; an empty one within range still counts as received.
    if (nAb > kEingaenge || daten.size() > kEingaenge - nAb)
        return false;
    std::lock_guard lock(m_mutex);
    std::copy(daten.begin(), daten.end(), m_abEingang.begin() + static_cast<std::ptrdiff_t>(nAb));
    ++m_nEmpfangen;
    return true;
}

CPlcAbbild::Ausgangsblock CPlcAbbild::Ausgaenge() const
{
    std::lock_guard lock(m_mutex);
    return m_abAusgang;
}
