#pragma once
// The 512-byte process image shared with the PLC. Bytes 0-255 are what the PLC last sent,
// bytes 256-511 what the program sends; bytes 256-275 travel to the PLC. Multi-byte values are
// big-endian.
//
// The user-interface thread works on its own copy (Bytes()): the PLC cycle takes the newest
// input half into it at its start and publishes output bytes 256-275 at its end. The
// communication thread only ever touches the exchange copy, through UebernimmPlcDaten and
// Ausgaenge. Each exchange is one short critical section, so a telegram always carries the
// outputs of one whole cycle.

#include "kern/plc/PlcBelegung.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

class CPlcAbbild {
public:
    static constexpr std::size_t kGroesse = plc::kGroesse;
    static constexpr std::size_t kEingaenge = plc::kEingaenge;
    static constexpr std::size_t kAusgangAnfang = plc::kAusgangAnfang;
    static constexpr std::size_t kGesendeteAusgaenge = plc::kGesendeteAusgaenge;
    using Ausgangsblock = std::array<std::uint8_t, kGesendeteAusgaenge>;

    // Cleared, except output 256 bit 2, which tells the PLC the program has started.
    CPlcAbbild();
    CPlcAbbild(const CPlcAbbild&) = delete;
    CPlcAbbild& operator=(const CPlcAbbild&) = delete;

    // --- User-interface thread: its working image (the program's g_pPlcAbbild).
    std::uint8_t* Bytes() { return m_abArbeit.data(); }
    const std::uint8_t* Bytes() const { return m_abArbeit.data(); }
    std::uint8_t& operator[](std::size_t n) { return m_abArbeit[n]; }
    std::uint8_t operator[](std::size_t n) const { return m_abArbeit[n]; }
    bool Bit(std::size_t nByte, int nBit) const { return (m_abArbeit[nByte] >> nBit) & 1; }
    bool Bit(SPlcBit b) const { return Bit(b.nByte, b.nBit); }
    void SetzeBit(std::size_t nByte, int nBit, bool bWert);
    void SetzeBit(SPlcBit b, bool bWert) { SetzeBit(b.nByte, b.nBit, bWert); }

    // Copies the newest input half into the working image.
    void HoleEingaenge();
    // Hands output bytes 256-275 of the working image to the communication thread.
    void VeroeffentlicheAusgaenge();
    // The program's own writes into the input half (the PLC simulation, a reset acknowledged
    // in simulation mode): into both copies, so that a telegram taken in later overwrites
    // them as the PLC would.
    void SetzeEingangsBit(std::size_t nByte, int nBit, bool bWert);
    void SetzeEingangsBit(SPlcBit b, bool bWert) { SetzeEingangsBit(b.nByte, b.nBit, bWert); }
    // PLC data telegrams that had arrived when the input half was last taken in.
    std::uint64_t EmpfangeneTelegramme() const { return m_nEmpfangenGeholt; }

    // --- Communication thread (any thread).
    // Takes a PLC data telegram into the input half from byte nAb on and counts it; false,
    // with nothing written or counted, when it does not fit in bytes 0-255.
    bool UebernimmPlcDaten(std::size_t nAb, std::span<const std::uint8_t> daten);
    // Output bytes 256-275 as the last cycle published them.
    Ausgangsblock Ausgaenge() const;

private:
    std::array<std::uint8_t, kGroesse> m_abArbeit{};
    std::uint64_t m_nEmpfangenGeholt = 0;

    mutable std::mutex m_mutex; // guards the exchange copy below
    std::array<std::uint8_t, kEingaenge> m_abEingang{};
    Ausgangsblock m_abAusgang{};
    std::uint64_t m_nEmpfangen = 0;
};
