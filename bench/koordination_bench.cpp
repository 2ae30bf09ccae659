// The worst tick (PLC cycle and coordination cycle together) of a whole clamp move and
// main-program run against the machine simulator on a pty, with the communication and set-up
// threads running beside it, reported against the 100 ms tick period. Counters: worst and mean
// tick in milliseconds, the worst tick's share of the period, the number of ticks.
#include "ProduktionsLauf.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void SchlechtesterTick(benchmark::State& state)
{
    using ms = std::chrono::duration<double, std::milli>;
    double dSchlechtester = 0.0, dSumme = 0.0;
    long nTicks = 0;
    for (auto _ : state) {
        produktionslauf::CProduktionsLauf l(std::filesystem::path(KERV_TESTDATEN) / "koordination");
        if (!l.Bereit() || !l.SpannboeckeVerfahren() || !l.NcStart()) {
            state.SkipWithError("the run did not complete");
            return;
        }
        dSchlechtester = std::max(dSchlechtester, ms(l.m_schlechtesterTick).count());
        dSumme += ms(l.m_summeTicks).count();
        nTicks += l.m_nTicks;
    }
    state.counters["schlechtester_tick_ms"] = dSchlechtester;
    state.counters["mittlerer_tick_ms"] = nTicks ? dSumme / static_cast<double>(nTicks) : 0.0;
    state.counters["anteil_am_takt"] = dSchlechtester / 100.0;
    state.counters["ticks"] = static_cast<double>(nTicks);
}
BENCHMARK(SchlechtesterTick)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
