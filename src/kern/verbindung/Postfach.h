#pragma once
// The two mailboxes between the set-up thread and the communication thread. Each has one writer
// and one reader; a record is copied in and out whole under the one lock g_csPostfach, and the
// slot kind is only ever read under that lock too.

#include "kern/verbindung/PostfachSatz.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

inline constexpr std::int8_t ABSENDER_RUESTENTHREAD = 12;
inline constexpr std::int8_t ABSENDER_PTP_KOMMUNIKATION = 14;

inline constexpr std::int32_t AUFTRAGSART_PROGRAMM_SENDEN = 1;
inline constexpr std::int32_t AUFTRAGSART_PROGRAMM_LOESCHEN = 2;
inline constexpr std::int32_t AUFTRAGSART_PROGRAMM_ANWAEHLEN = 3;
inline constexpr std::int32_t AUFTRAGSART_INHALTSVERZEICHNIS = 4;
inline constexpr std::int32_t AUFTRAGSART_PROGRAMM_HOLEN = 5;
inline constexpr std::int32_t AUFTRAGSART_POLL_RUECKSETZEN = 15;

inline constexpr std::int32_t ANTWORT_AUSGEFUEHRT = 128;
inline constexpr std::int32_t ANTWORT_ABGELEHNT = 129;

inline constexpr std::uint8_t GRUND_ANDERER_AUFTRAG_AKTIV = 'a';
inline constexpr std::uint8_t GRUND_POLLBYTE_NICHT_GESETZT = 'b';
inline constexpr std::uint8_t GRUND_UNBEKANNTER_AUFTRAG = 'c';

// The record's 32 bytes as the trace shows them: little-endian fields, padding as 0.
std::array<std::uint8_t, 32> PostfachBytes(const CPostfachSatz& s);

// Clears what the readers look at; the rest of the program text may keep its bytes.
void LoescheSatz(CPostfachSatz& s);

class CPostfach {
public:
    explicit CPostfach(std::mutex& csPostfach) : m_csPostfach(csPostfach) {}

    // The writer: puts the record into the slot at its own index, waiting while that slot is
    // used, then moves its index on. Gives up (false) as soon as bWeiter() says the threads stop.
    bool Lege(const CPostfachSatz& satz, const std::function<bool()>& bWeiter);
    // The reader: the first used slot from its own index on, taken out and cleared; the index
    // moves past the slot it took, so records come out in the order they went in.
    std::optional<CPostfachSatz> Nimm();
    // Wakes a writer waiting for a slot (the threads are stopping).
    void Wecke() { m_frei.notify_all(); }
    // Called after every record put in, outside the lock.
    std::function<void()> m_beiEinlage;

    void Leere();

private:
    std::mutex& m_csPostfach;
    std::condition_variable m_frei;
    std::array<CPostfachSatz, 2> m_aSlot{};
    int m_nSchreibIndex = 0; // the writer's own
    int m_nLeseIndex = 0;    // the reader's own
};

// g_csPostfach with g_aAuftragPostfach and g_aAntwortPostfach.
struct CPostfaecher {
    std::mutex g_csPostfach;
    CPostfach g_aAuftragPostfach{g_csPostfach};
    CPostfach g_aAntwortPostfach{g_csPostfach};
};
