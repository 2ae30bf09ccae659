#pragma once
// What the link tests ask of the machine simulator at the far end: a fault it is to make, and
// its trace, which the simulator's thread fills while the test's thread searches it.
#include "LinkUmgebung.h"
#include "Maschinensimulator.h"
#include "Skript.h"
#include "testhilfe/Frist.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace linktest {

// As the script line "fehler <zeile>".
inline void SimulatorFehler(maschinensimulator::CMaschinensimulator& sim, const std::string& zeile)
{
    const auto e = maschinensimulator::CSkript::Fuehre(sim, "fehler " + zeile);
    ASSERT_TRUE(e.bOk) << e.strFehler;
}

// Waits (real time, bounded by nMs) for a trace line that contains s.
inline bool SpurEnthaelt(std::mutex& mutex, const std::vector<std::string>& spur, const std::string& s, int nMs)
{
    return kervtest::WarteBis(
        [&] {
            std::lock_guard lock(mutex);
            return std::any_of(spur.begin(), spur.end(), [&](const std::string& z) { return z.find(s) != std::string::npos; });
        },
        std::chrono::milliseconds(nMs));
}

} // namespace linktest
