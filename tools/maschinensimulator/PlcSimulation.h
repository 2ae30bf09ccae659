#pragma once
// The PLC at the far end of the line: takes the PC's output bytes, answers every request bit
// with its acknowledgement, echoes the life sign, runs the NC programs that the operator starts
// and closes the clamps of the groups the PC has masked.

#include "NcSimulation.h"
#include "Spur.h"
#include "Steuerzeichen.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace maschinensimulator {

struct SPlcZeiten {
    int nLaufzeitMs = 3000;         // run time of a program; 0 = until the operator ends it
    bool bAutoStart = false;        // the operator presses NC start whenever the PC enables it
    int nStartVerzoegerungMs = 500; // ... after this long
    int nSpannzeitMs = 500;         // clamps of a newly masked group close after this long
    int nUmspannzeitMs = 3000;      // clamps of a finished part stay open this long
    int nSchmierzeitMs = 2000;
    int nReferenzfahrtMs = 2000;
    bool bMaschineEin = true;
    bool bReferenziert = true;
};

class CPlcSimulation {
public:
    CPlcSimulation(const SPlcZeiten& zeiten, CSpur* pSpur);

    // Output bytes from the PC, nAb counted from the first output byte (image byte 256).
    void Ausgaenge(std::size_t nAb, std::span<const std::uint8_t> daten);
    // Runs the PLC logic at time nJetztMs; the NC supplies the selected program.
    void Takt(std::int64_t nJetztMs, CNcSimulation& nc);

    Bytes Eingaenge(std::size_t n) const;
    // Whole image as the PC numbers it: 0-255 inputs, 256-511 outputs.
    std::uint8_t Byte(std::size_t i) const { return m_ab[i]; }
    const std::string& LaufendesProgramm() const { return m_strLaeuft; }

    // The operator at the machine; taken up in the next Takt.
    void NcStart() { m_bStartGedrueckt = true; }
    void ProgrammEnde() { m_bEndeGedrueckt = true; }
    void NcResetTaste() { m_bResetGedrueckt = true; }
    void Halt() { m_bHaltGedrueckt = true; }
    void MaschineEin(bool bEin);
    // nullopt: clamps follow the masks; a value: input byte 13 held at it.
    void Spanner(std::optional<std::uint8_t> nFest) { m_nSpannerFest = nFest; }
    void SetzeEingang(std::size_t nByte, std::uint8_t nWert);
    void Lebenszeichen(bool bEcho) { m_bLebenszeichen = bEcho; }

private:
    bool A(int nByte, int nBit) const { return (m_ab[nByte] >> nBit) & 1; }
    bool E(int nByte, int nBit) const { return (m_ab[nByte] >> nBit) & 1; }
    bool Steigend(int nByte, int nBit) const { return A(nByte, nBit) && !((m_abVorher[nByte] >> nBit) & 1); }
    void Setze(int nByte, int nBit, bool b);
    void Starte(std::int64_t nJetzt, CNcSimulation& nc);
    void Ende(std::int64_t nJetzt);
    void Stoppe();
    void Spannen(std::int64_t nJetzt);
    void Notiz(const std::string& s)
    {
        if (m_pSpur)
            m_pSpur->Notiz(s);
    }

    SPlcZeiten m_zeiten;
    CSpur* m_pSpur;
    std::array<std::uint8_t, 512> m_ab{};
    std::array<std::uint8_t, 512> m_abVorher{};
    bool m_bLebenszeichen = true;
    std::optional<std::uint8_t> m_nSpannerFest;
    std::array<std::int64_t, 8> m_anSpannAb{-1, -1, -1, -1, -1, -1, -1, -1};

    bool m_bStartGedrueckt = false;
    bool m_bEndeGedrueckt = false;
    bool m_bResetGedrueckt = false;
    bool m_bHaltGedrueckt = false;

    std::string m_strLaeuft;
    bool m_bAngehalten = false;
    std::int64_t m_nLaufEnde = 0; // 0: runs until the operator ends it
    std::int64_t m_nRestMs = 0;   // run time left while halted
    std::int64_t m_nAutoStartAb = -1;
    std::int64_t m_nReferenzEnde = -1;
    std::int64_t m_nSchmierEnde = -1;
};

} // namespace maschinensimulator
