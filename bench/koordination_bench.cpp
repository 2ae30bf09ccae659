// The worst tick (PLC cycle and coordination cycle together) of a whole clamp move and
// main-program run against the machine simulator on a pty, with the communication and set-up
// threads running beside it, reported against the 100 ms tick period. Counters: worst and mean
// tick in milliseconds, the worst tick's share of the period, the number of ticks.
// The road's timeline without a display, the simulator behind the line emulator at 9600 baud,
// 8E1: seconds from the clamp move request to the part counted, the transfer of main program 1
// (its payload and the line's characters against the framing bound of 9600/11 characters a
// second), the worst tick.
#include "ProduktionsLauf.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

namespace {

void SchlechtesterTick(benchmark::State& state)
{
    using ms = std::chrono::duration<double, std::milli>;
    double dSchlechtester = 0.0, dSumme = 0.0;
    long nTicks = 0;
    for (auto _ : state) {
        produktionslauf::CProduktionsLauf l(std::filesystem::path(KERV_TESTDATEN) / "koordination", false, 1500,
                                            produktionslauf::EUhr::Echt);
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

void Strasse(benchmark::State& state)
{
    using s = std::chrono::duration<double>;
    using namespace std::chrono_literals;
    constexpr double dGrenze = 9600.0 / 11.0;
    const auto vorlagen = std::filesystem::path(KERV_TESTDATEN) / "koordination";
    for (auto _ : state) {
        produktionslauf::CProduktionsLauf l(vorlagen, true, 1500, produktionslauf::EUhr::Echt);
        if (!l.Bereit()) {
            state.SkipWithError("the link did not come up");
            return;
        }
        CKoordination& k = l.Koordination();
        auto zeichen = [&l] { return l.m_pLeitung->ZeichenAB() + l.m_pLeitung->ZeichenBA(); };
        const auto t0 = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point tAnfang{}, tEnde{};
        std::uint64_t nZeichenAnfang = 0, nZeichenEnde = 0;
        // The clamp move of the set-up place, watched for the transfer of main program 1.
        l.m_plc.Abbild()[272] = 0x03;
        k.m_nAnforderung |= ANFORDERUNG_SPANNBOECKE_VERFAHREN;
        const bool bVerfahren = l.TickeBis(
            [&] {
                const std::uint16_t z = k.m_nZustandMpf0001;
                if (tAnfang == std::chrono::steady_clock::time_point{} && (z & PROGRAMM_UEBERTRAGUNG)) {
                    tAnfang = std::chrono::steady_clock::now();
                    nZeichenAnfang = zeichen();
                }
                if (tEnde == std::chrono::steady_clock::time_point{} && (z & PROGRAMM_UEBERTRAGEN)) {
                    tEnde = std::chrono::steady_clock::now();
                    nZeichenEnde = zeichen();
                }
                return k.m_nRuestZustand == 0 && (z & PROGRAMM_STARTBEREIT);
            },
            60s);
        const auto tVerfahren = std::chrono::steady_clock::now();
        if (!bVerfahren || !l.NcStart()) {
            state.SkipWithError("the road did not complete");
            return;
        }
        const auto tGezaehlt = std::chrono::steady_clock::now();
        std::ifstream f(vorlagen / "MPF0001", std::ios::binary | std::ios::ate);
        const double dNutzlast = static_cast<double>(f.tellg());
        const double dUebertragung = s(tEnde - tAnfang).count();
        state.counters["verfahren_s"] = s(tVerfahren - t0).count();
        state.counters["bis_gezaehlt_s"] = s(tGezaehlt - t0).count();
        state.counters["uebertragung_s"] = dUebertragung;
        state.counters["nutzlast_anteil"] = dUebertragung > 0 ? dNutzlast / (dUebertragung * dGrenze) : 0.0;
        state.counters["zeichen_anteil"] =
            dUebertragung > 0 ? static_cast<double>(nZeichenEnde - nZeichenAnfang) / (dUebertragung * dGrenze) : 0.0;
        state.counters["schlechtester_tick_ms"] = std::chrono::duration<double, std::milli>(l.m_schlechtesterTick).count();
    }
}
BENCHMARK(Strasse)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
