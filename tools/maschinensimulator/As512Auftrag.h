#pragma once
// One AS512 job block: length, six-character job name, end mark, NC error number and data.

#include "Steuerzeichen.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace maschinensimulator {

inline constexpr std::size_t AS_KOPFLAENGE = 12;
inline constexpr std::size_t AS_MAX_DATEN = 500;
inline constexpr std::uint8_t AS_FUELLBYTE = 0xEE;

class CAs512Auftrag {
public:
    std::string m_strName; // six characters, e.g. "PRMPF " or "CNANWF"
    bool m_bEnde = false;  // 'E' in byte 8: last fragment of a transfer
    std::uint16_t m_nFehler = 0;
    Bytes m_abDaten;

    // Length 10 + data count (the pad byte is not counted), odd data padded with 0xEE.
    // nLaengeFalsch replaces the length field (fault injection).
    Bytes Kodiere(std::optional<std::uint16_t> nLaengeFalsch = std::nullopt) const;

    // nullopt when the length field does not fit the bytes that came: shorter than the header,
    // more data than arrived, or more than one byte of padding.
    static std::optional<CAs512Auftrag> Dekodiere(std::span<const std::uint8_t> block);
};

} // namespace maschinensimulator
