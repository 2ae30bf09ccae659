// The pass overview's list and the editor's macro search: the whole list refilled and sorted
// from 10,000 heads, one row refreshed among them, and a name search over 5,000 macros.
#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroListeModell.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "plattform/Format.h"

#include <benchmark/benchmark.h>

namespace {

// Builds lists in memory from the loop index alone, so that each run sees the same data, and times
// the models on them without a window. The two list benchmarks share this head list: one refills
// and sorts everything, the other fills once and then refreshes a single named row. The macro
// benchmark builds its own list.
void FuelleKopfliste(CBgKopfListe& liste, int n)
{
    for (int i = 0; i < n; ++i) {
        CBgKopfdaten k;
        k.m_strBgName = plattform::Formatiere(i % 3 ? "BGE%05d.01" : "BGS%05d.01", i);
        // The factor 37 scatters the lengths: 500.0, 537.0 and so on to 5495.0 at i = 135, then
        // 532.0 at 136.
        k.m_strProfillaenge = plattform::Formatiere("%6.1f", 500.0 + (i * 37) % 5000);
        k.m_strSollAnzahl = "999";
        k.m_strIstAnzahl = "000";
        k.m_strProfiltyp = "100200.01";
        liste.AktualisiereBgKopfListe(0, &k);
    }
}

void BM_ListeFuellenUndSortieren(benchmark::State& state)
{
    CBgKopfListe liste;
    FuelleKopfliste(liste, static_cast<int>(state.range(0)));
    CBgSortierung s;
    s.Klick(4);
    for (auto _ : state) {
        // Starts empty each time, so every iteration is a full fill.
        std::vector<SBgZeile> zeilen;
        CBgCreateModell::Aktualisiere(zeilen, liste, 0, nullptr, s);
        benchmark::DoNotOptimize(zeilen.data());
    }
}
BENCHMARK(BM_ListeFuellenUndSortieren)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EineZeileAktualisieren(benchmark::State& state)
{
    CBgKopfListe liste;
    FuelleKopfliste(liste, static_cast<int>(state.range(0)));
    CBgSortierung s;
    std::vector<SBgZeile> zeilen;
    CBgCreateModell::Aktualisiere(zeilen, liste, 0, nullptr, s);
    // The name must exist: 5000 % 3 is 2, which gives the BGE form, and the list needs more than
    // 5000 heads.
    const std::string name = "BGE05000.01";
    for (auto _ : state) {
        CBgCreateModell::Aktualisiere(zeilen, liste, 1, &name, s);
        benchmark::DoNotOptimize(zeilen.data());
    }
}
BENCHMARK(BM_EineZeileAktualisieren)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MakroNameSuchen(benchmark::State& state)
{
    CMakroListenElementArray liste;
    for (int i = 0; i < state.range(0); ++i) {
        CMakroListenElement e;
        e.m_strDateiname = plattform::Formatiere("M%06d", i);
        // Every fifth macro is a "Nut", 1000 of 5000.
        e.m_strMakroName = plattform::Formatiere("Makro %d %s", i * 7919 % 10007, i % 5 ? "Bohrung" : "Nut");
        liste.push_back(e);
    }
    CMakroEinfuegenModell m(liste);
    for (auto _ : state) {
        m.Fuelle();
        benchmark::DoNotOptimize(m.SucheBezeichnung("Nut"));
    }
}
BENCHMARK(BM_MakroNameSuchen)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
