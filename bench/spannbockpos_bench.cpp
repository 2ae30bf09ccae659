// The clamp positioning screen's two heavy steps. "Ziehschritt": one mouse move of a dragged
// clamp, its check against a 3000 mm pass of 500 drillings (each with its geometry call) and the
// full redraw (outlines, rectangles, geometry, scale strip) of the 1000 x 150 view into a QImage
// (goal: under 16 ms, one frame). "Ablegen": the drop of a clamp with group forming over four
// set-up places of 300 drillings each, with the checks, the carrying over into groups 2 and 3
// and the search of group 2 on the screen's copies.
#include "AchtSpannboecke.h"

#include "kern/bildschirme/produktion/SpannbockPosAnsicht.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class CStill : public ISpannbockPosOberflaeche {
public:
    void Meldung(int, const std::string&) override {}
    EBgAntwort Frage(int, EBgKnoepfe, bool) override { return EBgAntwort::Nein; }
    void Statuszeile(int) override {}
    void Aktualisiere(int) override {}
};

// n drillings 2 mm wide, evenly over the pass, on the front side, each drawn as a circle.
void Bohrungen(CBgDaten& bg, int n)
{
    for (int i = 0; i < n; ++i) {
        auto e = std::make_unique<CBasisEintrag>();
        e->NeueKennung();
        e->m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
        e->m_nStatus = 0;
        e->m_nSeite = 2;
        const double x = 10.0 + (bg.m_dLaenge - 20.0) * i / n;
        e->m_Bearbeitungsbereich = {x, 0, 10, x + 2, 0, 30};
        e->m_Verfahrbereich = e->m_Bearbeitungsbereich;
        CGraphikelementAufruf kreis;
        kreis.m_nTyp = 2;
        kreis.m_aParameter.resize(4);
        kreis.m_aParameter[0].m_dWert = x + 1.0;
        kreis.m_aParameter[1].m_dWert = 20.0;
        kreis.m_aParameter[3].m_dWert = 1.0;
        e->m_aGraphikelementAufrufe.push_back(kreis);
        bg.m_aBasisEintraege.push_back(std::move(e));
    }
}

struct CAufbau {
    CAufbau()
    {
        AchtSpannboecke(maschine, daten, verwaltung, 7000.0);
        maschine.m_dMinProfilueberstand = 20.0;
        for (CSpannbockDaten& d : daten)
            d.m_dMaxPosition = 7000.0;
        ruest.spannbock = {&maschine, &daten, nullptr, nullptr, 0.5};
        ruest.pSpannbockVerwaltung = &verwaltung;
    }
    CZedivorevDaten maschine;
    std::vector<CSpannbockDaten> daten;
    CSpannbockVerwaltung verwaltung;
    CAufspannplatzUmgebung ruest;
    CAufspannplatzVerwaltung plaetze;
    CStill ui;
};

void BM_Ziehschritt(benchmark::State& state)
{
    CAufbau a;
    a.plaetze.m_aAufspannplaetze.resize(1);
    a.plaetze.m_aAufspannplaetze[0].m_dPosition = 1000.0;
    CBgDaten bg;
    bg.m_dLaenge = 3000.0;
    bg.m_ProfilDaten.m_dMaxSpannbockabstand = 1800.0;
    bg.m_ProfilDaten.m_dKollMax = {3000, 100, 80};
    bg.m_ProfilDaten.m_dHuellMax = {3000, 95, 75};
    Bohrungen(bg, 500);
    CSpannbockPosModell m({&a.ruest, &a.plaetze, {}, nullptr, nullptr, WzTypNamenVorgabe()}, a.ui);
    if (!m.Oeffne(&bg)) {
        state.SkipWithError("not opened");
        return;
    }
    CSpannbockPosAnsicht ansicht(m);
    ansicht.Initialisiere(1000, 150);
    QImage bild(1000, 150, QImage::Format_RGB32);
    m.Aufnehmen(3);
    const double p0 = m.m_aMarken[0][3].m_dPosition;
    int i = 0;
    for (auto _ : state) {
        m.Ziehen(p0 + (++i % 2 == 0 ? 5.0 : -5.0));
        bild.fill(Qt::black);
        CQtGeraetekontext dc(bild);
        ansicht.Zeichne(dc);
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(BM_Ziehschritt)->Unit(benchmark::kMillisecond);

void BM_AblegenMitGruppenbildung(benchmark::State& state)
{
    CAufbau a;
    a.plaetze.m_aAufspannplaetze.resize(4);
    for (int i = 0; i < 4; ++i) {
        CAufspannplatz& p = a.plaetze.m_aAufspannplaetze[static_cast<std::size_t>(i)];
        p.m_dPosition = 200.0 + 1700.0 * i;
        p.m_nStatus = 1;
        p.m_nAnzahlBg = 1;
        p.m_abGruppeOk = {1, 1, 1};
        p.m_apBgDaten[0] = std::make_unique<CBgDaten>();
        CBgDaten& bg = *p.m_apBgDaten[0];
        bg.m_dLaenge = 1500.0;
        bg.m_ProfilDaten.m_dMaxSpannbockabstand = 1800.0;
        bg.m_Kopfdaten.m_strBgName = "BG00000" + std::to_string(i + 1) + ".01";
        Bohrungen(bg, 300);
        for (const auto& e : bg.m_aBasisEintraege)
            p.m_aElementGruppe[0].push_back(e.get());
        p.m_dBearbeitungVon = p.m_dPosition - 20.0;
        p.m_dBearbeitungBis = p.m_dPosition + 1520.0;
    }
    for (auto _ : state) {
        state.PauseTiming();
        CSpannbockPosModell m({&a.ruest, &a.plaetze, {}, nullptr, nullptr, WzTypNamenVorgabe()}, a.ui);
        m.Oeffne(nullptr);
        m.Gruppenbildung();
        m.Aufnehmen(3);
        m.Ziehen(m.m_aMarken[0][3].m_dPosition + 20.0);
        state.ResumeTiming();
        m.Ablegen();
        benchmark::DoNotOptimize(m.m_abGruppeOk);
    }
}
BENCHMARK(BM_AblegenMitGruppenbildung)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The scale bar's and the place numbers' text needs the fonts of a GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
