// The editor's 2D drawing at 1280 x 1024: layout and paint of a pass of 200 elements into the
// QImage device context (the goal is under 16 ms), one blink step over the cached picture of a
// call's 20 selected elements, and one cross-hair move of the model (under 1 ms). The test
// display: its plan of the machine table with 10 places of 300 elements each at 1280 x 200
// (under 16 ms), and the ordering of 1,000 collected elements that form one chain of
// predecessors in reverse order.
#include "kern/bildschirme/bearbeitungsgaenge/BgDatenGraphikModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugGraphikModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

#include <initializer_list>
#include <memory>

namespace {

// The passes are built in memory and drawn into a QImage, so neither files nor a window are
// needed. SPass supplies the pass and the selected call for the drawing and blinking benchmarks,
// while STisch fills a whole machine table for the test display and borrows SPass::Aufruf for its
// graphic elements. Data is set up before each timed loop, which then repeats only the step to be
// measured. The program has its own main, because a Qt application must exist before the
// benchmarks run.
const plattform::CRect CLIENT{0, 0, 1280, 1024};

struct SPass {
    CBgDaten bg;
    // Holds indices into bg.m_aBasisEintraege, not pointers, so it is only meaningful together
    // with that pass and its element order.
    CMakroEintrag aufruf;

    SPass()
    {
        auto& p = bg.m_ProfilDaten;
        p.m_dKollMin = {0.0, 0.0, 0.0};
        p.m_dKollMax = {6000.0, 80.0, 60.0};
        p.m_dHuellMin = {10.0, 5.0, 2.0};
        p.m_dHuellMax = {5990.0, 75.0, 58.0};
        p.m_dMaxSpannbockabstand = 1000.0;
        const short seiten[3] = {1, 2, 4};
        // Sides repeat after three elements and types after five, so all 15 combinations occur
        // within the first 15 elements. x runs from 25 to 5796, which keeps every element inside
        // the hull from 10 to 5990.
        for (int i = 0; i < 200; ++i) {
            auto e = std::make_unique<CBasisEintrag>();
            e->m_nSeite = seiten[i % 3];
            e->m_nStatus = 0;
            e->m_aPParameter.resize(13);
            // Entries 3 to 5 repeat the upper collision corner set above, 6000 x 80 x 60. Both
            // places must be changed together.
            e->m_aPParameter[3].m_dWert = 6000.0;
            e->m_aPParameter[4].m_dWert = 80.0;
            e->m_aPParameter[5].m_dWert = 60.0;
            const double x = 25.0 + i * 29.0;
            const int typ = 1 + i % 5; // slot, circle, rectangle, notch, path
            Aufruf(*e, typ, {x, 20.0, -5.0, 20.0, 8.0, 0.0, 2.0});
            bg.m_aBasisEintraege.push_back(std::move(e));
            // Picks the elements 0, 10, ... 190, which makes 20. As these indices are also
            // multiples of five, each selected element is of type 1.
            if (i % 10 == 0)
                aufruf.m_aBasisIndizes.push_back(static_cast<std::uint16_t>(i));
        }
    }
    // The order of the values is the order of the parameters, so callers must keep to it. The
    // function is static because STisch uses it without an SPass.
    static void Aufruf(CBasisEintrag& e, int typ, std::initializer_list<double> werte)
    {
        CGraphikelementAufruf a;
        a.m_nTyp = typ;
        for (double w : werte) {
            CParameterEintrag p;
            p.m_dWert = w;
            a.m_aParameter.push_back(p);
        }
        e.m_aGraphikelementAufrufe.push_back(a);
    }
};

// Only the client area gives an answer. The other calls do nothing, so the cross-hair benchmark
// measures the model and not a window system.
class CFenster : public IBgGraphikOberflaeche {
public:
    plattform::CRect Client() const override { return CLIENT; }
    void SetzeCursorPosition(plattform::CPoint) override {}
    void SetzePfeilcursor(bool) override {}
    void Statuszeile(int) override {}
    void Neuzeichnen() override {}
};

void BM_AufteilenUndZeichnen(benchmark::State& state)
{
    SPass pass;
    CBgDatenGraphikModell m(4000.0, 400.0, 3000000.0);
    QImage bild(1280, 1024, QImage::Format_RGB32);
    for (auto _ : state) {
        // The layout is part of each iteration, as the aim covers layout and paint together.
        m.Aufteilen(pass.bg, CLIENT);
        bild.fill(Qt::black);
        // The context lives for one iteration only and is gone before the next fill touches the
        // image.
        CQtGeraetekontext dc(bild);
        m.Zeichne(dc, CLIENT, {&pass.bg, &pass.aufruf, nullptr, nullptr});
    }
    benchmark::DoNotOptimize(bild.constBits());
}
BENCHMARK(BM_AufteilenUndZeichnen)->Unit(benchmark::kMillisecond);

void BM_Blinkschritt(benchmark::State& state)
{
    SPass pass;
    CBgDatenGraphikModell m(4000.0, 400.0, 3000000.0);
    // The layout is done once before the loop, and the context also outlives all steps, so only
    // the blinking itself is timed.
    m.Aufteilen(pass.bg, CLIENT);
    QImage bild(1280, 1024, QImage::Format_RGB32);
    bild.fill(Qt::black);
    CQtGeraetekontext dc(bild);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Blinke(dc, CLIENT, {&pass.bg, &pass.aufruf, nullptr, nullptr}));
}
BENCHMARK(BM_Blinkschritt)->Unit(benchmark::kMicrosecond);

void BM_Fadenkreuz(benchmark::State& state)
{
    CBgDatenGraphikModell m(4000.0, 400.0, 3000000.0);
    CFenster f;
    int x = 0;
    for (auto _ : state) {
        m.MouseMove({x, 300}, f);
        // 7 and 1280 have no common divisor, so x visits all 1280 columns before it repeats. At
        // the right edge 1274 becomes 1281 % 1280 = 1, and the point never leaves the client area.
        x = (x + 7) % 1280;
    }
    benchmark::DoNotOptimize(m.m_ptFadenkreuz);
}
BENCHMARK(BM_Fadenkreuz)->Unit(benchmark::kMicrosecond);

class CStilleAnzeige : public IBgDebugOberflaeche {
public:
    // Returns at once, without looking at the flag, so nothing in the test display can hold up the
    // benchmark.
    void Warte(const bool&) override {}
    void Aktualisiere() override {}
};

// Ten places along a 12 m table, each with a 1 m pass of 300 elements in group 1 on the top
// and both long sides, each with a slot; 12 clamps.
struct STisch {
    CZedivorevDaten maschine;
    std::vector<CSpannbockDaten> daten;
    CSpannbockVerwaltung spannboecke;
    CAufspannplatzVerwaltung plaetze;
    // Members are initialised in the order of their declaration. zeiger and dok take addresses of
    // or references to members above them, so they must stay below these, and an STisch must not
    // be copied.
    CAufspannplatzVerwaltung* pPlaetze = &plaetze;
    CKonfigurationZeiger zeiger{&plaetze, &spannboecke, &daten, &maschine};
    CWzDatenArray* pWz = nullptr;
    CStilleAnzeige anzeige;
    CBgDebugModell dok{anzeige, pPlaetze};

    STisch()
    {
        maschine.m_dXMax = 12000.0;
        maschine.m_aBezugsvektoren = {CVektor{0.0, 20.0, 0.0}};
        daten.resize(12);
        spannboecke.m_aSpannbockListen[0].resize(12);
        for (std::size_t j = 0; j < 12; ++j) {
            daten[j].m_dBreiteX = 60.0;
            daten[j].m_dOffsetLinks = 20.0;
            daten[j].m_dOffsetRechts = 15.0;
            spannboecke.m_aSpannbockListen[0][j].m_dPosition = 100.0 + 1000.0 * static_cast<double>(j);
        }
        plaetze.m_aAufspannplaetze.resize(10);
        const short seiten[3] = {1, 2, 4};
        for (std::size_t n = 0; n < 10; ++n) {
            auto& platz = plaetze.m_aAufspannplaetze[n];
            platz.m_nStatus = 1;
            // Places start at 100, 1300 and so on to 10900. With a pass length of 1000 this leaves
            // gaps of 200, and the last pass ends at 11900, before the table end at 12000.
            platz.m_dPosition = 100.0 + 1200.0 * static_cast<double>(n);
            platz.m_apBgDaten[0] = std::make_unique<CBgDaten>();
            // The pass lives on the heap and belongs to the place, so the address that its
            // elements keep in m_pBgDaten stays valid.
            CBgDaten& bg = *platz.m_apBgDaten[0];
            bg.m_ProfilDaten.m_dKollMax = {1000.0, 80.0, 60.0};
            bg.m_ProfilDaten.m_dHuellMin = {10.0, 5.0, 2.0};
            bg.m_ProfilDaten.m_dHuellMax = {990.0, 75.0, 58.0};
            for (int i = 0; i < 300; ++i) {
                auto e = std::make_unique<CBasisEintrag>();
                e->m_nSeite = seiten[i % 3];
                e->m_nStatus = 0;
                e->m_pBgDaten = &bg;
                // Elements are 3.0 wide every 3.2, which leaves 0.2 between them. The last one
                // begins at 961.8 and ends at 964.8, still within the pass.
                const double x = 5.0 + i * 3.2;
                e->m_adAusdehnungMin = {x, 20.0, 10.0};
                e->m_adAusdehnungMax = {x + 3.0, 40.0, 30.0};
                SPass::Aufruf(*e, 1, {x, 20.0, -5.0, 3.0, 8.0, 0.0, 2.0});
                // The group gets the bare pointer before the move, because e is empty afterwards.
                // The element itself does not move, so the pointer stays valid as long as the pass
                // owns it.
                platz.m_aElementGruppe[0].push_back(e.get());
                bg.m_aBasisEintraege.push_back(std::move(e));
            }
        }
        // Comes last, because the elements can only be collected once all places are filled.
        dok.ElementeSammeln();
    }
};

void BM_TestanzeigePlan(benchmark::State& state)
{
    STisch tisch;
    CBgDebugGraphikModell plan(tisch.zeiger, tisch.pWz, tisch.dok, 4000.0, 400.0, 3000000.0);
    // Scale and zoom are set once for the same 1280 x 200 area that the image and the draw call
    // use.
    plan.Skaliere(1280);
    plan.ZoomZuruecksetzen(1280, 200);
    QImage bild(1280, 200, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::black);
        CQtGeraetekontext dc(bild);
        plan.Zeichne(dc, {0, 0, 1280, 200});
    }
    benchmark::DoNotOptimize(bild.constBits());
}
BENCHMARK(BM_TestanzeigePlan)->Unit(benchmark::kMillisecond);

void BM_TestanzeigeOrdnungUmgekehrteKette(benchmark::State& state)
{
    // Element i needs element i + 1 before it: every predecessor stands after its element.
    CBgDaten bg;
    // Bare pointers only; bg owns the elements and must live as long as this list.
    std::vector<CBasisEintrag*> gesammelt;
    for (int i = 0; i < 1000; ++i) {
        bg.m_aBasisEintraege.push_back(std::make_unique<CBasisEintrag>());
        bg.m_aBasisEintraege.back()->m_pBgDaten = &bg;
        gesammelt.push_back(bg.m_aBasisEintraege.back().get());
    }
    // A second loop, since an element can only name the next one once that exists. The last
    // element has no successor and keeps its default predecessor.
    for (std::size_t i = 0; i + 1 < gesammelt.size(); ++i)
        gesammelt[i]->m_nVorgaenger = gesammelt[i + 1]->GibKennung();
    for (auto _ : state) {
        // Ordering changes the vector, so each iteration needs a fresh copy. Otherwise, from the
        // second iteration on, it would get a chain already in order.
        std::vector<CBasisEintrag*> a = gesammelt;
        CBgDebugModell::Ordne(a);
        benchmark::DoNotOptimize(a.data());
    }
}
BENCHMARK(BM_TestanzeigeOrdnungUmgekehrteKette)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The scale bar's labels need the fonts of a GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt chooses its platform when this object is built, so the variable must be set before. The
    // final 0 of setenv keeps a platform that the caller has already chosen.
    QGuiApplication app(argc, argv);
    // Runs after Qt has taken its own options from the command line, and then removes the
    // benchmark options from the same argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
