/*
 * Converts a job between its fields and the bytes of a block with a 12-byte header. Kodiere and
 * Dekodiere share one layout, big-endian numbers included, so a change to one needs the same
 * change in the other.
 */
#include "As512Auftrag.h"

namespace maschinensimulator {

Bytes CAs512Auftrag::Kodiere(std::optional<std::uint16_t> nLaengeFalsch) const
{
    // The length leaves out its own two bytes: 3 data bytes give 13, while 16 bytes are sent with
    // header and pad.
    const std::uint16_t nLaenge = nLaengeFalsch.value_or(static_cast<std::uint16_t>(10 + m_abDaten.size()));
    Bytes b{static_cast<std::uint8_t>(nLaenge >> 8), static_cast<std::uint8_t>(nLaenge & 0xFF)};
    std::string name = m_strName;
    // Fills short names with blanks and cuts longer ones.
    name.resize(6, ' ');
    b.insert(b.end(), name.begin(), name.end());
    b.push_back(m_bEnde ? 'E' : ' ');
    b.push_back(' ');
    b.push_back(static_cast<std::uint8_t>(m_nFehler >> 8));
    b.push_back(static_cast<std::uint8_t>(m_nFehler & 0xFF));
    b.insert(b.end(), m_abDaten.begin(), m_abDaten.end());
    if (m_abDaten.size() % 2)
        b.push_back(AS_FUELLBYTE);
    return b;
}

std::optional<CAs512Auftrag> CAs512Auftrag::Dekodiere(std::span<const std::uint8_t> block)
{
    if (block.size() < AS_KOPFLAENGE)
        return std::nullopt;
    const std::size_t nLaenge = (static_cast<std::size_t>(block[0]) << 8) | block[1];
    if (nLaenge < 10)
        return std::nullopt;
    const std::size_t nDaten = nLaenge - 10;
    const std::size_t nDa = block.size() - AS_KOPFLAENGE;
    // With length 13, 3 or 4 bytes may follow the header; a fourth is dropped as padding.
    if (nDaten > nDa || nDa - nDaten > 1)
        return std::nullopt;
    CAs512Auftrag a;
    a.m_strName.assign(block.begin() + 2, block.begin() + 8);
    a.m_bEnde = block[8] == 'E';
    a.m_nFehler = static_cast<std::uint16_t>((block[10] << 8) | block[11]);
    a.m_abDaten.assign(block.begin() + AS_KOPFLAENGE, block.begin() + static_cast<std::ptrdiff_t>(AS_KOPFLAENGE + nDaten));
    return a;
}

} // namespace maschinensimulator
