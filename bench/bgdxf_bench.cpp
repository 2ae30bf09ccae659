// The 3D collision view's scene building: the rebuild when the operator selects another
// element of a pass (2D: tool, outline, display drawing; 3D: bodies measured, scene sized),
// on a profile section of 500 segments; and the lengthwise edges of a 2,000-segment section.

#include "BgDxfBenchSzene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bgdxfbench;

void BM_NeuesElement(benchmark::State& state)
{
    CSzene s;
    CBg3dZustand z;
    z.b3d = state.range(0) != 0;
    std::size_t i = 0;
    s.m_Dok.pAuswahl = s.m_Bg.m_aBasisEintraege[0].get();
    s.m_pModell->OnUpdate(s.m_Dok, 0, 800, 600, z);
    for (auto _ : state) {
        i = (i + 1) % s.m_Bg.m_aBasisEintraege.size();
        s.m_Dok.pAuswahl = s.m_Bg.m_aBasisEintraege[i].get();
        s.m_pModell->OnUpdate(s.m_Dok, 0, 800, 600, z);
        benchmark::DoNotOptimize(s.m_pModell->Anzeige().m_nKopienzaehler);
    }
}
BENCHMARK(BM_NeuesElement)->ArgName("3d")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UebernehmeLayer2000(benchmark::State& state)
{
    CDxfZeichnung schnitt = Schnitt(2000);
    const CDxfPunkt null(0.0, 0.0, 0.0);
    for (auto _ : state) {
        CDxfZeichnung seite;
        seite.UebernehmeLayer(nullptr, CDxfZeichenParameter(), schnitt, &null, 400.0, 0.0);
        benchmark::DoNotOptimize(seite.m_aLayer[0].m_aElemente.size());
    }
}
BENCHMARK(BM_UebernehmeLayer2000)->Unit(benchmark::kMillisecond);

} // namespace
