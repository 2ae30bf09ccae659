// One PLC cycle as the 100 ms tick runs it, with ten message words held by the PLC (ten
// diagnosis numbers per cycle) and every request member busy. The coordination cycle shares
// the tick, so one PLC cycle should stay far below 0.1 ms.
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/maschine/PlcDaten.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "plattform/Uhr.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

namespace {

// Counts the numbers as a queued report would, without a user interface behind it.
class CZaehlendeMeldungen final : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int nDiagnoseNr) override { m_nSumme += nDiagnoseNr; }
    void AuftragMeldung(int, EZielFenster) override {}
    long m_nSumme = 0;
};

void BM_PlcZyklus(benchmark::State& state)
{
    plattform::CStellbareUhr uhr;
    CZaehlendeMeldungen meldungen;
    CZedivorevDatenTyp typ;
    CKonfigurationZeiger zeiger{.g_pZedivorevDatenTyp = &typ};
    CPlcDaten plc({uhr, meldungen, zeiger, [] { return true; }});
    plc.m_bVerbindungOffen = true;

    std::array<std::uint8_t, CPlcAbbild::kEingaenge> ein{};
    for (int i = 0; i < 10; ++i)
        ein[41 + 2 * i] = static_cast<std::uint8_t>(100 + i);
    ein[5] = 0x10;
    ein[6] = 0x10;
    plc.m_abReferenzAnforderung = {0, 1, 1, 1, 1, 1};
    plc.m_nSpruehIntervall = 12;
    plc.m_bSpindelWaagerecht = 1;

    for (auto _ : state) {
        plc.Abbild().UebernimmPlcDaten(0, ein); // the link's telegram between two ticks
        plc.Zyklus();
        uhr.Vorstellen(std::chrono::milliseconds(100));
    }
    benchmark::DoNotOptimize(meldungen.m_nSumme);
}
BENCHMARK(BM_PlcZyklus);

} // namespace
