// The machine screens' refreshes: the coupling area over two full signal-name files (4,096
// rows a second on screen; the goal is well under 10 ms a refresh, with only changed rows to
// repaint), and a manual and a commissioning refresh with nothing changed, which must not
// allocate.
#include "MaschinenTestHilfe.h"

#include "kern/bildschirme/maschine/IBModell.h"
#include "kern/bildschirme/maschine/KoppelModell.h"
#include "kern/bildschirme/maschine/ManuellModell.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_nAllokationen{0};
}

// The global allocation functions replaced by counting ones on malloc and free. They stay out of
// line: inlined into a caller, gcc would see free() applied to what operator new returned and
// warn of a mismatch that this pairing rules out.
[[gnu::noinline]] void* operator new(std::size_t n)
{
    ++g_nAllokationen;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::string VolleDatei()
{
    std::string s;
    for (int i = 0; i < 2048; ++i) {
        // Appended piece by piece: gcc 12 warns of an overlap (-Wrestrict) that does not exist
        // in the inlined "E" + std::string.
        s += 'E';
        s += std::to_string(i / 8);
        s += '.';
        s += std::to_string(i % 8);
        s += "    Signal ";
        s += std::to_string(i);
        s += "\r\n";
    }
    return s;
}

// bAendern: every bit of both halves flips between two refreshes, so every row is repainted.
void KoppelAktualisierung(benchmark::State& state, bool bAendern)
{
    kervtest::CTempVerzeichnis dir;
    dir.Lege("Eb.txt", VolleDatei());
    dir.Lege("Ab.txt", VolleDatei());
    CMaschinenSzene s;
    CMaschinenOberflaecheFake ui;
    CFehlerSammler fehler;
    CKoppelModell m(s.plc().Abbild(), ui, fehler);
    if (!m.Baue(dir.Pfad()))
        state.SkipWithError("files not read");
    std::size_t nZeilen = 0;
    std::uint8_t b = 0;
    for (auto _ : state) {
        if (bAendern) {
            b = static_cast<std::uint8_t>(~b);
            std::fill_n(s.plc().Abbild().Bytes(), 512, b);
        }
        m.Aktualisiere();
        nZeilen = m.Geaendert(CKoppelbereich::EINGAENGE).size() + m.Geaendert(CKoppelbereich::AUSGAENGE).size();
        benchmark::DoNotOptimize(nZeilen);
    }
    state.counters["geaenderte_Zeilen"] = static_cast<double>(nZeilen);
}
BENCHMARK_CAPTURE(KoppelAktualisierung, alle_Zeilen_geaendert, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KoppelAktualisierung, nichts_geaendert, false)->Unit(benchmark::kMicrosecond);

void ManuellOhneAenderung(benchmark::State& state)
{
    CMaschinenSzene s;
    CMaschinenOberflaecheFake ui;
    CWzDatenArray wz;
    wz.SetSize(10);
    wz[3].m_nTyp = 2;
    CWzDatenArray* pWz = &wz;
    CManuellModell m(s.plc(), pWz, ui);
    s.ein[plc::kEinWerkzeugInSpindel] = 3;
    s.Setze(plc::kEinSpindelWaagerecht);
    s.Zyklus();
    m.Aktualisiere();
    const long nVorher = g_nAllokationen;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Aktualisiere());
    state.counters["Allokationen"] = static_cast<double>(g_nAllokationen - nVorher);
}
BENCHMARK(ManuellOhneAenderung);

void IBOhneAenderung(benchmark::State& state)
{
    CMaschinenSzene s;
    CMaschinenOberflaecheFake ui;
    CIBModell m(s.plc(), ui);
    s.ein[plc::kEinAchsPositionen + 3] = 5;
    s.Zyklus();
    m.Aktualisiere();
    const long nVorher = g_nAllokationen;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Aktualisiere());
    state.counters["Allokationen"] = static_cast<double>(g_nAllokationen - nVorher);
}
BENCHMARK(IBOhneAenderung);

} // namespace
