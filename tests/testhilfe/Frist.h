#pragma once
// Waiting for what another thread (or the event loop) does, bounded in real time. The bound
// only ends a failing test; a passing one returns as soon as the condition holds, so a loaded
// machine makes it slower, never red. A GUI test processes events inside its condition.
//
//     kervtest::CWecker wecker;                      // optional: the trace callback calls
//     sim.SetzeSpur([&](auto&) { wecker.Wecke(); }); // wecker.Wecke() on every change
//     ASSERT_TRUE(kervtest::WarteBis([&] { return sim.Zaehler().nTelegramme >= 3; }, 5s, &wecker));

#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace kervtest {

// Lets the thread that changes what a test waits for wake the waiting test at once.
class CWecker {
public:
    void Wecke()
    {
        {
            std::lock_guard l(m_mutex);
            ++m_nStand;
        }
        m_cv.notify_all();
    }
    std::uint64_t Stand() const
    {
        std::lock_guard l(m_mutex);
        return m_nStand;
    }
    // Until Wecke was called after Stand() returned nStand, or until the time.
    void WarteNach(std::uint64_t nStand, std::chrono::steady_clock::time_point bis)
    {
        std::unique_lock l(m_mutex);
        m_cv.wait_until(l, bis, [&] { return m_nStand != nStand; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::uint64_t m_nStand = 0;
};

// True once the condition holds, false when it still does not at the limit. The condition runs
// in the caller's thread without any lock held here, so it may take locks of its own. It is
// looked at every few milliseconds, and at once when a given wecker is woken.
inline bool WarteBis(const std::function<bool()>& bedingung, std::chrono::milliseconds grenze,
                     CWecker* wecker = nullptr)
{
    using Uhr = std::chrono::steady_clock;
    const auto ende = Uhr::now() + grenze;
    for (;;) {
        // Read before the condition, so that a change between the two still wakes the wait.
        const std::uint64_t nStand = wecker ? wecker->Stand() : 0;
        if (bedingung())
            return true;
        const auto jetzt = Uhr::now();
        if (jetzt >= ende)
            return false;
        if (wecker)
            wecker->WarteNach(nStand, std::min(ende, jetzt + std::chrono::milliseconds(20)));
        else
            std::this_thread::sleep_for(std::min<Uhr::duration>(ende - jetzt, std::chrono::milliseconds(2)));
    }
}

} // namespace kervtest
