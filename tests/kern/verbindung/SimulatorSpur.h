#pragma once
// What the link tests ask of the machine simulator at the far end: a fault it is to make, and
// its trace, which the simulator's thread fills while the test's thread searches it.
#include "LinkUmgebung.h"
#include "Maschinensimulator.h"
#include "Skript.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linktest {

// As the script line "fehler <zeile>".
inline void SimulatorFehler(maschinensimulator::CMaschinensimulator& sim, const std::string& zeile)
{
    const auto e = maschinensimulator::CSkript::Fuehre(sim, "fehler " + zeile);
    ASSERT_TRUE(e.bOk) << e.strFehler;
}

// Waits (real time, bounded by nMs, looking every takt) for a trace line that contains s.
inline bool SpurEnthaelt(std::mutex& mutex, const std::vector<std::string>& spur, const std::string& s, int nMs,
                         std::chrono::milliseconds takt)
{
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
    do {
        {
            std::lock_guard lock(mutex);
            for (const auto& z : spur)
                if (z.find(s) != std::string::npos)
                    return true;
        }
        std::this_thread::sleep_for(takt);
    } while (std::chrono::steady_clock::now() < ende);
    return false;
}

} // namespace linktest
