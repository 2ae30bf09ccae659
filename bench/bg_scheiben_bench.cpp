// The pass editor's input panes on the demo: a parameter commit of a call whose macro makes five
// base elements (written as presets and evaluated in place; the goal is well under 100 ms, as
// the program's tick shares the thread), and saving an own value table that 50 calls of the
// pass use, each of them evaluated again.
#include "BgScheibenTestHilfe.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgMakroElementModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroTabelleModell.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

struct SDemo {
    SDemo()
    {
        dok.bg.m_pUmgebung = &p.m_programm.Auswertung().Basis();
        bOk = p.Gestartet() && dok.Oeffne(p.Auftrag() / "BG000001.01");
        dok.bEditierbar = true;
    }
    CBgDemoProgramm p;
    CBgDatenDokument dok;
    CScheibenFragen ui;
    bool bOk = false;
};

void BM_ParameterUebernehmen(benchmark::State& state)
{
    SDemo d;
    if (!d.bOk) {
        state.SkipWithError("demo does not load");
        return;
    }
    CMakroEintrag& a = *d.dok.pAufruf;
    a.m_aT[3].m_dWert = 5.0; // "Anzahl": five holes, five base elements
    d.dok.bg.WerteMakroAufrufAus(a, 8);
    CBgMakroElementModell m(d.dok, d.ui, d.p.m_fehler, false);
    m.SetzeEingabe(true);
    m.Fuelle();
    int i = 0;
    for (auto _ : state) {
        m.aZeilen[0].strWert = ++i % 2 ? "101.0" : "100.0";
        if (!m.DatenUebernehmen(true) || a.m_aBasisIndizes.size() != 5)
            state.SkipWithError("commit");
    }
}
BENCHMARK(BM_ParameterUebernehmen)->Unit(benchmark::kMillisecond);

void BM_TabelleSichern50Aufrufe(benchmark::State& state)
{
    SDemo d;
    if (!d.bOk) {
        state.SkipWithError("demo does not load");
        return;
    }
    CBgDaten& bg = d.dok.bg;
    CMakroEintrag& erster = *d.dok.pAufruf;
    erster.m_AufrufDaten.m_strTabellenIndex = "50";
    for (int i = 1; i < 50; ++i) {
        auto c = std::make_unique<CMakroEintrag>(erster);
        c->m_pBesitzer = &bg;
        c->m_aBasisIndizes.clear();
        bg.m_aMakroEintraege.push_back(std::move(c));
        bg.WerteMakroAufrufAus(*bg.m_aMakroEintraege.back(), 8);
    }
    bg.WerteMakroAufrufAus(erster, 8);
    CBgMakroTabelleModell t(d.dok, d.ui, d.p.m_programm.Wanduhr());
    int i = 0;
    for (auto _ : state) {
        t.Editieren();
        t.SetzeZelle(1, 1, ++i % 2 ? "13.0" : "12.0");
        if (!t.DatenUebernehmen(true))
            state.SkipWithError("save");
        d.ui.log.clear();
    }
    state.counters["aufrufe_der_tabelle"] = static_cast<double>(
        std::count_if(bg.m_aMakroEintraege.begin(), bg.m_aMakroEintraege.end(),
                      [](const auto& c) { return c->m_AufrufDaten.m_strTabellenIndex == "50"; }));
}
BENCHMARK(BM_TabelleSichern50Aufrufe)->Unit(benchmark::kMillisecond);

} // namespace
