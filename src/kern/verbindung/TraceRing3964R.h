#pragma once
// The line procedure's record of its last 100 attempts, in the memory layout its owner keeps:
// a 32-bit write index, then 100 entries of 280 bytes (direction, 271 zero bytes, error code,
// time stamp; 32-bit values in the machine's byte order).

#include <array>
#include <cstddef>
#include <cstdint>

class CTraceRing3964R {
public:
    static constexpr std::size_t EINTRAEGE = 100;
    static constexpr std::size_t EINTRAGSGROESSE = 280;
    static constexpr std::size_t GROESSE = 4 + EINTRAEGE * EINTRAGSGROESSE; // 28004

    static constexpr std::uint8_t RICHTUNG_SENDEN = 1;
    static constexpr std::uint8_t RICHTUNG_EMPFANGEN = 2;

    struct SEintrag {
        std::uint8_t nRichtung = 0;
        std::int32_t nFehler = 0;
        std::int32_t nZeit = 0;
    };

    // Stores the code and the time stamp in the current entry; a later code replaces it.
    void SchreibeFehler(std::int32_t nFehler, std::int32_t nZeit);
    // Marks the current entry with its direction and makes the next one, cleared, current.
    void Schliesse(std::uint8_t nRichtung);

    std::int32_t Index() const;
    SEintrag Eintrag(std::size_t i) const;
    const std::array<std::uint8_t, GROESSE>& Bytes() const { return m_abRing; }

private:
    std::size_t Anfang(std::size_t i) const { return 4 + i * EINTRAGSGROESSE; }

    std::array<std::uint8_t, GROESSE> m_abRing{};
};
