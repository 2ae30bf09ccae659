/*
 * Converts between the fields of a SEND telegram and its bytes on the line. Kodiere writes the ten
 * header bytes and the padded data. Dekodiere tests length, kind, word count and destination in
 * that order and fills the fields only after the last test, so a refused telegram leaves the
 * previous contents untouched. The number it returns fits Reaktion.
 */
#include "Rk512Telegramm.h"

#include <algorithm>

namespace maschinensimulator {

Bytes CRk512Telegramm::Kodiere(int nWortzahlFehler) const
{
    // Rounds up to whole words: 3 data bytes give 2 words and a telegram of 14 bytes, the last one
    // the 0x00 from the initial fill.
    const std::size_t nWoerter = (m_abDaten.size() + 1) / 2;
    const int nAngesagt = static_cast<int>(nWoerter) + nWortzahlFehler;
    Bytes t(RK_KOPFLAENGE + 2 * nWoerter, 0x00);
    t[2] = 'A';
    t[3] = 'D';
    t[4] = m_nDb;
    t[5] = m_nDw;
    t[6] = static_cast<std::uint8_t>((nAngesagt >> 8) & 0xFF);
    t[7] = static_cast<std::uint8_t>(nAngesagt & 0xFF);
    t[8] = m_nKmByte;
    t[9] = m_nKmBit;
    std::copy(m_abDaten.begin(), m_abDaten.end(), t.begin() + RK_KOPFLAENGE);
    return t;
}

std::uint8_t CRk512Telegramm::Dekodiere(std::span<const std::uint8_t> t)
{
    if (t.size() < RK_KOPFLAENGE)
        return RK_TELEGRAMMLAENGE;
    // Tested ahead of the general header check, which would otherwise answer a follow telegram
    // with 10 instead of 54.
    if (t[0] == 0xFF)
        return RK_TELEGRAMMSEQUENZ;
    if (t[0] != 0x00 || t[1] != 0x00 || t[2] != 'A' || t[3] != 'D')
        return RK_KOPF_UNZULAESSIG;
    // High byte first: 0x01 0x02 means 258 words, so exactly 516 data bytes must follow. An odd
    // number of data bytes can never match.
    const std::size_t nWoerter = (static_cast<std::size_t>(t[6]) << 8) | t[7];
    if (2 * nWoerter != t.size() - RK_KOPFLAENGE)
        return RK_TELEGRAMMLAENGE;
    const std::uint8_t db = t[4], dw = t[5];
    if (db == DB_NC) {
        if (dw != DW_NC)
            return RK_KOPF_UNZULAESSIG;
        if (t[8] != KM_NC_BYTE || t[9] != KM_NC_BIT)
            return RK_TELEGRAMMSEQUENZ;
    } else if (db == DB_PLC) {
        // The PLC's output area is 256 bytes from data word 0.
        if (t[8] != KM_KEINER || t[9] != KM_KEINER || 2 * (dw + nWoerter) > 256)
            return RK_KOPF_UNZULAESSIG;
    } else {
        return RK_KOPF_UNZULAESSIG;
    }
    m_nDb = db;
    m_nDw = dw;
    m_nKmByte = t[8];
    m_nKmBit = t[9];
    m_abDaten.assign(t.begin() + RK_KOPFLAENGE, t.end());
    return RK_OK;
}

} // namespace maschinensimulator
