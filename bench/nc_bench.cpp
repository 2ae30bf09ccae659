// Ordering the elements of one pass: 2,000 elements on ten places, half of them referencing
// another element of their pass (no cycles), over ten tools and five sides.

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/nc/Elementfolge.h"
#include "kern/spannboecke/Aufspannplatz.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

struct SPass {
    std::vector<CAufspannplatz> aPlaetze;
    std::vector<std::unique_ptr<CBasisEintrag>> aElemente;
    CElementfolge::Liste aListe;
};

SPass BauePass(int nElemente)
{
    SPass p;
    p.aPlaetze.resize(10);
    for (std::size_t i = 0; i < p.aPlaetze.size(); ++i)
        p.aPlaetze[i].m_dPosition = 1200.0 * static_cast<double>(i);
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<int> wz(1, 10), seite(1, 5), platz(0, 9);
    std::uniform_real_distribution<double> x(0.0, 1100.0);
    std::vector<std::vector<CBasisEintrag*>> aProPlatz(10);
    // One pass per place: its elements share the place's pass pointer.
    for (int i = 0; i < nElemente; ++i) {
        auto e = std::make_unique<CBasisEintrag>();
        const int nPlatz = platz(zufall);
        e->m_nAufspannplatz = static_cast<short>(nPlatz);
        e->m_pBgDaten = reinterpret_cast<CBgDaten*>(&p.aPlaetze[static_cast<std::size_t>(nPlatz)]);
        e->m_WzAnforderung.m_nWzPlatz = wz(zufall);
        short s = static_cast<short>(seite(zufall));
        e->m_nSeite = s == 3 ? 6 : s;
        e->m_dStartX = x(zufall);
        e->m_dEndeX = e->m_dStartX + 20.0;
        auto& frueher = aProPlatz[static_cast<std::size_t>(nPlatz)];
        // Every other element waits for one made before it on its place: never a cycle.
        if (i % 2 == 1 && !frueher.empty())
            e->m_nVorgaenger =
                frueher[std::uniform_int_distribution<std::size_t>(0, frueher.size() - 1)(zufall)]
                    ->GibKennung();
        frueher.push_back(e.get());
        p.aListe.push_back(e.get());
        p.aElemente.push_back(std::move(e));
    }
    return p;
}

void BM_Elementfolge(benchmark::State& state)
{
    const SPass pass = BauePass(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CElementfolge::Liste aListe = pass.aListe;
        CElementfolge folge(CElementVergleich(1, 3, pass.aPlaetze),
                            [](const CBasisEintrag&) { return false; });
        if (folge.Ordne(aListe))
            state.SkipWithError("order failed");
        benchmark::DoNotOptimize(aListe.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Elementfolge)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
