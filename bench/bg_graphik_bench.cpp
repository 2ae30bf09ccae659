// The editor's 2D drawing at 1280 x 1024: layout and paint of a pass of 200 elements into the
// QImage device context (the goal is under 16 ms), one blink step over the cached picture of a
// call's 20 selected elements, and one cross-hair move of the model (under 1 ms).
#include "kern/bildschirme/BgDatenGraphikModell.h"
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

const plattform::CRect CLIENT{0, 0, 1280, 1024};

struct SPass {
    CBgDaten bg;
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
        for (int i = 0; i < 200; ++i) {
            auto e = std::make_unique<CBasisEintrag>();
            e->m_nSeite = seiten[i % 3];
            e->m_nStatus = 0;
            e->m_aPParameter.resize(13);
            e->m_aPParameter[3].m_dWert = 6000.0;
            e->m_aPParameter[4].m_dWert = 80.0;
            e->m_aPParameter[5].m_dWert = 60.0;
            const double x = 25.0 + i * 29.0;
            const int typ = 1 + i % 5; // slot, circle, rectangle, notch, path
            Aufruf(*e, typ, {x, 20.0, -5.0, 20.0, 8.0, 0.0, 2.0});
            bg.m_aBasisEintraege.push_back(std::move(e));
            if (i % 10 == 0)
                aufruf.m_aBasisIndizes.push_back(static_cast<std::uint16_t>(i));
        }
    }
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
        m.Aufteilen(pass.bg, CLIENT);
        bild.fill(Qt::black);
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
        x = (x + 7) % 1280;
    }
    benchmark::DoNotOptimize(m.m_ptFadenkreuz);
}
BENCHMARK(BM_Fadenkreuz)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The scale bar's labels need the fonts of a GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
