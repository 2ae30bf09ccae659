// The production screen's parts list over 5,000 heads: the full fill with its sort, and the
// update of one pass by hint 1, which runs inside the machine tick when a part is counted.
// Goal: well under 50 ms each.
#include "kern/bildschirme/produktion/BearbeitungListeModell.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/BgRuestPruefung.h"
#include "plattform/Format.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kKoepfe = 5000;

struct SListe {
    SListe()
    {
        plaetze.m_aAufspannplaetze.resize(10);
        for (int i = 0; i < kKoepfe; ++i) {
            CBgKopfdaten k;
            // Every fifth pass has a second variant.
            k.m_strBgName = plattform::Formatiere("BG%06d.%02d", i % 5 == 4 ? i - 1 : i, i % 5 == 4 ? 2 : 1);
            k.m_strSollAnzahl = plattform::Formatiere("%03d", 1 + i % 7);
            k.m_strIstAnzahl = "000";
            k.m_strProfiltyp = "100200.01";
            k.m_strProfillaenge = "1500.0";
            k.m_strInfoDaten = "Info";
            liste.AktualisiereBgKopfListe(0, &k);
        }
    }
    CBgKopfListe liste;
    CAufspannplatzVerwaltung plaetze;
};

SListe& Daten()
{
    static SListe s;
    return s;
}

void BM_FuelleUndSortiere(benchmark::State& state)
{
    SListe& s = Daten();
    CBearbeitungListeModell m(s.liste, [&s](const std::string& n) { return IstBgRuestenUnzulaessig(s.liste, &s.plaetze, n); });
    m.KlickeSpalte(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        m.FuelleListe();
        benchmark::DoNotOptimize(m.Zeilen().data());
    }
    state.counters["Zeilen"] = static_cast<double>(m.Zeilen().size());
}
BENCHMARK(BM_FuelleUndSortiere)->Arg(0)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_Hinweis1(benchmark::State& state)
{
    SListe& s = Daten();
    CBearbeitungListeModell m(s.liste, [&s](const std::string& n) { return IstBgRuestenUnzulaessig(s.liste, &s.plaetze, n); });
    m.FuelleListe();
    const std::string name = s.liste[s.liste.Anzahl() / 2].m_strBgName;
    for (auto _ : state) {
        m.FuelleListe(name, 0);
        benchmark::DoNotOptimize(m.Zeilen().data());
    }
}
BENCHMARK(BM_Hinweis1)->Unit(benchmark::kMillisecond);

} // namespace
