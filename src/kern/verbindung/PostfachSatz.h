#pragma once
// One record of the mailboxes between the set-up thread and the communication thread. It is
// copied as a whole and written byte by byte into the communication trace, so its 32-byte
// layout is fixed.

#include <cstddef>
#include <cstdint>

struct CPostfachSatz {
    std::int8_t m_cAbsender = 0;   // 0 free, 12 request of the set-up thread, 14 reply
    std::uint8_t m_cReserve = 0;
    std::uint8_t m_abFuellung1[2]{};
    std::int32_t m_nAuftrag = 0;   // job code of a request, reply code of a reply
    std::uint8_t m_cKennung = 0;   // reason of a refusal, error byte of a finished NC job
    std::uint8_t m_cDateiKennung = 0; // 0 main program, other subprogram
    std::uint8_t m_abFuellung2[2]{};
    std::int32_t m_nAuswertung = 0;
    char m_szProgrammNr[16]{};
};
static_assert(sizeof(CPostfachSatz) == 32);
static_assert(offsetof(CPostfachSatz, m_nAuftrag) == 4);
static_assert(offsetof(CPostfachSatz, m_cKennung) == 8);
static_assert(offsetof(CPostfachSatz, m_nAuswertung) == 12);
static_assert(offsetof(CPostfachSatz, m_szProgrammNr) == 16);
