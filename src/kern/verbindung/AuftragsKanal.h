#pragma once
// The three job channels of the communication thread and the bits of their state words.

#include "kern/verbindung/PostfachSatz.h"

#include <array>
#include <cstdint>

inline constexpr int AUFTRAG_VON_PLC_NC = 0; // telegrams sent by the PLC or the NC
inline constexpr int AUFTRAG_SENDEN_PLC = 1; // the PLC outputs of the image
inline constexpr int AUFTRAG_SENDEN_NC = 2;  // AS512 jobs to the NC

inline constexpr int KANAL_AUFTRAG_LIEGT_VOR = 0x01;
inline constexpr int KANAL_AKTIV = 0x02;
inline constexpr int KANAL_POLL_GESETZT = 0x04;
inline constexpr int KANAL_WARTE_REAKTION = 0x08;
inline constexpr int KANAL_WARTE_RUECKMELDUNG = 0x10;
inline constexpr int KANAL_RUECKSETZEN = 0x20;

struct AUFTRAGSKANAL {
    std::int32_t m_nZustand = 0;
    CPostfachSatz m_Auftrag;
    CPostfachSatz m_Antwort; // m_nAuftrag 128 done or 129 failed, m_cKennung the error byte
};
static_assert(sizeof(AUFTRAGSKANAL) == 68);

// Indexed by the channel numbers above; the fourth entry is not used.
using AuftragsKanaele = std::array<AUFTRAGSKANAL, 4>;
