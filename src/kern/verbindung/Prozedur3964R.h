#pragma once
// The 3964R line procedure over the NC link: delivers one block to the partner or takes one
// block the partner has started. The program is always the station with the higher priority:
// it never yields its own connection request. Every attempt is recorded in the trace ring.

#include "kern/verbindung/NcLeitung.h"
#include "kern/verbindung/TraceRing3964R.h"
#include "plattform/Uhr.h"

#include <cstdint>
#include <functional>

inline constexpr std::uint8_t STX = 0x02;
inline constexpr std::uint8_t ETX = 0x03;
inline constexpr std::uint8_t DLE = 0x10;
inline constexpr std::uint8_t NAK = 0x15;

// Results of prozedur_3964r, also the error codes of the trace entries.
inline constexpr int ERG_3964R_NICHTS_GETAN = 0;
inline constexpr int ERG_3964R_NICHTS_DA = 17;
inline constexpr int ERG_3964R_EMPFANGEN = 18;
inline constexpr int ERG_3964R_GESENDET = 19;
inline constexpr int ERG_3964R_KEINE_VERBINDUNG = 20;
inline constexpr int ERG_3964R_ZEITUEBERSCHREITUNG = 21;
inline constexpr int ERG_3964R_BLOCKFEHLER = 22;
inline constexpr int ERG_3964R_FALSCHES_ZEICHEN = 23;
inline constexpr int ERG_3964R_UEBERLANG = 24;
inline constexpr int ERG_3964R_BCC_ODER_KAPAZITAET = 25;

inline constexpr std::uint8_t MODUS_3964R_EMPFANGEN = 0;
inline constexpr std::uint8_t MODUS_3964R_SENDEN = 1;

class CProzedur3964R {
public:
    static constexpr unsigned QUITTUNGSZEIT_MS = 2000;    // DLE after our STX, after our BCC
    static constexpr unsigned KONFLIKTZEIT_MS = 2000;     // partner giving way after a conflict
    static constexpr unsigned ERSTES_ZEICHEN_MS = 4000;   // first data character after our DLE
    static constexpr unsigned ZEICHENVERZUG_MS = 250;     // every further character
    static constexpr unsigned WIEDERHOLUNG_MS = 4000;     // partner's repetition of a refused block
    // After a block whose acknowledgement did not come: listen this long before the new
    // connection build-up. A DLE in it is the partner's late acknowledgement.
    static constexpr unsigned AUFBAUWARTEZEIT_MS = 2000;
    static constexpr int VERSUCHE = 6;                    // connection attempts and blocks
    static constexpr std::int32_t MAX_BLOCKDATEN = 1024;

    // Milliseconds of the system time for the ring's time stamps.
    using Zeitstempel = std::function<std::int64_t()>;

    // uhr: the clock of the port's waits (the system's steady clock when none is given).
    CProzedur3964R(INcLeitung& leitung, CTraceRing3964R& ring, Zeitstempel zeit = {},
                   const plattform::IUhr* pUhr = nullptr);

    // nModus 1: sends *pLaenge bytes of pPuffer (19, 20, 22). nModus 0: *pLaenge is the
    // capacity of pPuffer; takes one block into it and sets *pLaenge to its count (17, 18,
    // 21, 22, 23). Any other mode does nothing (0).
    std::int32_t prozedur_3964r(std::uint8_t nModus, std::uint8_t* pPuffer, std::int32_t* pLaenge);
    // Sends one block after the partner's DLE: 0 when acknowledged, 22 otherwise.
    std::int32_t block_senden_3964r(const std::int32_t* pLaenge, const std::uint8_t* pDaten);
    // Takes one block after the partner's STX: 0, 21 (nothing after our DLE) or 22 (refused).
    std::int32_t block_empfangen_3964r(std::int32_t* pLaenge, std::uint8_t* pPuffer);

private:
    std::int32_t Senden(const std::uint8_t* pPuffer, const std::int32_t* pLaenge);
    std::int32_t Empfangen(std::uint8_t* pPuffer, std::int32_t* pLaenge);
    // Every transmission starts by throwing away what was not read; the characters of a block
    // after the first keep the input, where the partner's NAK may already wait.
    void Sende(std::uint8_t c) { m_leitung.Schreibe(1, &c, true); }
    void SendeWeiter(std::uint8_t c) { m_leitung.Schreibe(1, &c, false); }
    // One character within the wait, -1 for none.
    int Zeichen(unsigned nWarteMs);
    void Fehler(std::int32_t nCode);
    // Reads away what arrives within the set-up wait; true when a DLE was among it.
    bool SpaeteQuittung();

    INcLeitung& m_leitung;
    CTraceRing3964R& m_ring;
    Zeitstempel m_zeit;
    const plattform::IUhr& m_uhr;
    // The last block went out whole and its answer was neither DLE nor NAK (none, or another
    // character): whether the partner took it is open.
    bool m_bQuittungOffen = false;
};
