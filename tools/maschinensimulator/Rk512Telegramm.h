#pragma once
// RK512 first telegrams ("SEND" into a data block) and the 4-byte reaction telegrams, built and
// checked as the communication processor of the PLC does it.

#include "Steuerzeichen.h"

#include <array>
#include <cstdint>
#include <span>

namespace maschinensimulator {

// Error numbers of a reaction telegram.
inline constexpr std::uint8_t RK_OK = 0;
inline constexpr std::uint8_t RK_KOPF_UNZULAESSIG = 10;
inline constexpr std::uint8_t RK_TELEGRAMMLAENGE = 52;
inline constexpr std::uint8_t RK_TELEGRAMMSEQUENZ = 54;

inline constexpr std::uint8_t DB_PLC = 100;
inline constexpr std::uint8_t DB_NC = 4;
inline constexpr std::uint8_t DW_NC = 5;
inline constexpr std::uint8_t KM_NC_BYTE = 6;
inline constexpr std::uint8_t KM_NC_BIT = 5;
inline constexpr std::uint8_t KM_KEINER = 0xFF;
inline constexpr std::size_t RK_KOPFLAENGE = 10;

class CRk512Telegramm {
public:
    std::uint8_t m_nDb = 0;
    std::uint8_t m_nDw = 0;
    std::uint8_t m_nKmByte = KM_KEINER;
    std::uint8_t m_nKmBit = KM_KEINER;
    Bytes m_abDaten; // an odd count is sent with one more byte 0x00

    // Header (kind 0, 'A', 'D', DB, DW, word count big-endian, coordination flag) and data.
    // nWortzahlFehler shifts the announced word count (fault injection).
    Bytes Kodiere(int nWortzahlFehler = 0) const;

    // Checks a received telegram of more than 4 bytes; fills this object when the result is
    // RK_OK. A follow telegram (kind 0xFF) is never expected: we send first telegrams only and
    // so does the PC.
    std::uint8_t Dekodiere(std::span<const std::uint8_t> telegramm);

    static std::array<std::uint8_t, 4> Reaktion(std::uint8_t nFehler) { return {0, 0, 0, nFehler}; }
};

} // namespace maschinensimulator
