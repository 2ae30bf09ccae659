// The clamp search of one set-up, which runs inside the 100 ms machine pass: a 3000 mm pass
// with 500 drillings over 8 clamps. "ohne Gruppen": windows are left where the clamps stand,
// so the first set-up pass finds a set with every machining an obstacle. "mit Gruppen": the
// drillings leave no room anywhere, so the second set-up pass forms machining groups.
// The counters give the steps run per state (Z2 .. Z13) of one search.
#include "AchtSpannboecke.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct CAufbau {
    explicit CAufbau(bool bFenster)
    {
        AchtSpannboecke(maschine, daten, verwaltung, 6000.0);
        umgebung = {&maschine, &daten, nullptr, nullptr, 0.5};
        umgebung.pSchritte = &schritte;
        CBgDaten& bg = PlatzMitEinemBg(platz);

        std::vector<std::pair<double, double>> fenster;
        if (bFenster)
            fenster = {{250, 450}, {1000, 1200}, {1780, 1980}, {2550, 2750}};
        double dFrei = 3000.0;
        for (const auto& [von, bis] : fenster)
            dFrei -= bis - von;
        double x = 0.0;
        for (int i = 0; i < 500; ++i) {
            for (const auto& [von, bis] : fenster)
                if (x + 1.0 > von && x < bis)
                    x = bis + 1.0;
            auto e = std::make_unique<CBasisEintrag>();
            e->m_Bearbeitungsbereich = {x, 0, 0, x + 1.0, 0, 0};
            bg.m_aBasisEintraege.push_back(std::move(e));
            x += dFrei / 500.0;
        }
        leer = verwaltung;
    }

    CZedivorevDaten maschine;
    std::vector<CSpannbockDaten> daten;
    CSpannbockVerwaltung verwaltung;
    CSpannbockVerwaltung leer;
    CSpannbockUmgebung umgebung;
    CSpannbockSchritte schritte;
    CAufspannplatz platz;
};

void Positionieren(benchmark::State& state, bool bFenster)
{
    CAufbau a(bFenster);
    const bool bZweiter = !bFenster;
    long nSuchen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        a.verwaltung = a.leer;
        state.ResumeTiming();
        const short n = a.verwaltung.SpannboeckePositionieren(a.platz, 0, bZweiter, a.umgebung);
        benchmark::DoNotOptimize(n);
        if (n != 0) {
            state.SkipWithError("search failed");
            break;
        }
        ++nSuchen;
    }
    if (nSuchen == 0)
        return;
    for (int z = 2; z <= 13; ++z)
        if (a.schritte.anZustand[static_cast<std::size_t>(z)] != 0)
            state.counters["Z" + std::to_string(z)] =
                static_cast<double>(a.schritte.anZustand[static_cast<std::size_t>(z)]) / static_cast<double>(nSuchen);
    state.counters["Grenzen"] = static_cast<double>(a.schritte.nGrenzen);
    state.counters["Gruppen"] = static_cast<double>(
        !a.platz.m_aElementGruppe[0].empty() + !a.platz.m_aElementGruppe[1].empty() +
        !a.platz.m_aElementGruppe[2].empty());
}

void BM_SpannboeckePositionieren_ohneGruppen(benchmark::State& state) { Positionieren(state, true); }
void BM_SpannboeckePositionieren_mitGruppen(benchmark::State& state) { Positionieren(state, false); }

BENCHMARK(BM_SpannboeckePositionieren_ohneGruppen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpannboeckePositionieren_mitGruppen)->Unit(benchmark::kMillisecond);

} // namespace
