// Setting a 500-element pass up on ten clamping places: the first place that leaves room
// refuses the pass (its elements cannot be machined there), and the next one can only be
// clamped by forming machining groups, which the set-up tries in its second pass over the
// places. The whole set-up runs on the user-interface thread between two machine ticks.
#include "AchtSpannboecke.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class CNcOhnePlatz0 final : public ISpannbockNc {
public:
    int PruefeSpannbockKollision(const CBasisEintrag&, int, const CParameterArray&) override { return 0; }
    int BerechneBearbeitungsbereich(CBasisEintrag&) override { return 0; }
    int PruefeBearbeitbarkeit(const CBasisEintrag& e) override { return e.m_nAufspannplatz == 0 ? 1 : 0; }
};

struct CTisch {
    CTisch()
    {
        AchtSpannboecke(maschine, daten, spannboecke, 12000.0);
        maschine.m_dMinProfilueberstand = 20.0;
        for (CSpannbockDaten& d : daten)
            d.m_dMaxPosition = 12000.0;
        plaetze.m_aAufspannplaetze.resize(10);
        for (std::size_t i = 0; i < 10; ++i)
            plaetze.m_aAufspannplaetze[i].m_dPosition = 1000.0 * static_cast<double>(i + 1);
        wz.SetSize(2);
        wz[1].m_nTyp = WZ_TYP_BOHRER;
        wz[1].m_dRadius1 = 1.0;
        umgebung.spannbock = {&maschine, &daten, &wz, nullptr, 0.5};
        umgebung.pSpannbockVerwaltung = &spannboecke;
        umgebung.spannbock.pNc = &nc;

        // 500 drillings 2 mm wide every 6 mm over the 3000 mm pass: no clamp head finds room
        // between them, so the clamps must push the ones they stand on into a later group.
        bg.m_dLaenge = 3000.0;
        bg.m_ProfilDaten.m_dMaxSpannbockabstand = 1800.0;
        bg.m_Kopfdaten.m_strBgName = "BG000001.01";
        bg.m_aP.resize(CBgDaten::ANZAHL_P);
        bg.m_aP[10].m_dWert = 3000.0; // piece X 0..3000, Z 0..100
        bg.m_aP[12].m_dWert = 100.0;
        for (int i = 0; i < 500; ++i) {
            auto e = std::make_unique<CBasisEintrag>();
            const double x = 1.0 + 6.0 * i;
            e->m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
            e->m_Bearbeitungsbereich = {x, 0, 0, x + 2.0, 0, 0};
            e->m_Verfahrbereich = e->m_Bearbeitungsbereich;
            e->m_Schnitthuelle = {x, 0, 0, x + 2.0, 10, 10};
            e->m_nSeite = 2;
            // The pass references its left end; a set-up refuses an element without an end.
            e->m_bSpiegelachsenCode = 1;
            e->m_WzAnforderung.m_nWzPlatz = 1;
            e->m_pBgDaten = &bg;
            bg.m_aBasisEintraege.push_back(std::move(e));
        }
    }

    CZedivorevDaten maschine;
    std::vector<CSpannbockDaten> daten;
    CSpannbockVerwaltung spannboecke;
    CAufspannplatzVerwaltung plaetze;
    CWzDatenArray wz;
    CNcOhnePlatz0 nc;
    CAufspannplatzUmgebung umgebung;
    CBgDaten bg;
};

void BM_RuestenMitGruppenbildung(benchmark::State& state)
{
    CTisch tisch;
    const auto listen = tisch.spannboecke.m_aSpannbockListen;
    std::vector<char> abVersuche;
    int nGruppen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tisch.spannboecke.m_aSpannbockListen = listen;
        abVersuche.assign(10, 1);
        state.ResumeTiming();
        const short p = tisch.plaetze.Ruesten(tisch.bg, abVersuche, false, false, tisch.umgebung);
        state.PauseTiming();
        if (p != 1) {
            state.SkipWithError("the pass did not go to place 1");
            break;
        }
        nGruppen = 0;
        for (const auto& gruppe : tisch.plaetze.m_aAufspannplaetze[1].m_aElementGruppe)
            nGruppen += gruppe.empty() ? 0 : 1;
        tisch.plaetze.Abruesten(1, ABRUESTEN_ERZWUNGEN, false, tisch.umgebung);
        state.ResumeTiming();
    }
    state.counters["Gruppen"] = nGruppen;
}
BENCHMARK(BM_RuestenMitGruppenbildung)->Unit(benchmark::kMillisecond);

} // namespace
