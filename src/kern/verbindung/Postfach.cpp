/*
 * Passes records between two threads through two slots under a shared lock, with the sender byte
 * as the used mark: 0 means free. Lege blocks while its slot is used; Nimm never waits, and its
 * notification lets a blocked Lege go on.
 */
#include "kern/verbindung/Postfach.h"

#include <chrono>
#include <cstring>

namespace {

void Lege32(std::uint8_t* p, std::int32_t n)
{
    const auto u = static_cast<std::uint32_t>(n);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

} // namespace

std::array<std::uint8_t, 32> PostfachBytes(const CPostfachSatz& s)
{
    // Starting from zeros keeps bytes 2, 3, 10 and 11, the padding, at 0.
    std::array<std::uint8_t, 32> b{};
    b[0] = static_cast<std::uint8_t>(s.m_cAbsender);
    b[1] = s.m_cReserve;
    Lege32(&b[4], s.m_nAuftrag);
    b[8] = s.m_cKennung;
    b[9] = s.m_cDateiKennung;
    Lege32(&b[12], s.m_nAuswertung);
    std::memcpy(&b[16], s.m_szProgrammNr, 16);
    return b;
}

void LoescheSatz(CPostfachSatz& s)
{
    s.m_cAbsender = 0;
    s.m_cReserve = 0;
    s.m_nAuftrag = 0;
    s.m_cKennung = 0;
    s.m_cDateiKennung = 0;
    s.m_nAuswertung = 0;
    s.m_szProgrammNr[0] = 0;
}

bool CPostfach::Lege(const CPostfachSatz& satz, const std::function<bool()>& bWeiter)
{
    {
        std::unique_lock lock(m_csPostfach);
        // The slots are used in turn, writer and reader each keeping their own index: a writer
        // that took whichever slot was free could starve a record in the other one.
        while (m_aSlot[static_cast<std::size_t>(m_nSchreibIndex)].m_cAbsender != 0) {
            if (!bWeiter())
                return false;
            // The time limit makes bWeiter() run again about every 50 ms even if nobody notifies.
            // It runs with the lock held, so it must not use a mailbox on the same mutex.
            m_frei.wait_for(lock, std::chrono::milliseconds(50));
        }
        if (!bWeiter())
            return false;
        m_aSlot[static_cast<std::size_t>(m_nSchreibIndex)] = satz;
        m_nSchreibIndex ^= 1;
    }
    if (m_beiEinlage)
        m_beiEinlage();
    return true;
}

std::optional<CPostfachSatz> CPostfach::Nimm()
{
    std::optional<CPostfachSatz> r;
    {
        std::lock_guard lock(m_csPostfach);
        // Two passes cover both slots: with the index at 0 and only slot 1 used, the second pass
        // takes it. When both are free, the index flips twice and ends where it was.
        for (int i = 0; i < 2 && !r; ++i) {
            auto& slot = m_aSlot[static_cast<std::size_t>(m_nLeseIndex)];
            if (slot.m_cAbsender != 0) {
                r = slot;
                LoescheSatz(slot);
            }
            m_nLeseIndex ^= 1;
        }
    }
    if (r)
        m_frei.notify_all();
    return r;
}

void CPostfach::Leere()
{
    std::lock_guard lock(m_csPostfach);
    // Both indices stay as they are, and no waiting writer is woken; it sees the free slot after
    // its timeout.
    for (auto& s : m_aSlot)
        LoescheSatz(s);
}
