// One 3D frame of the collision view: a 500-segment profile with ten machining bodies cut out
// through the stencil buffer, the operation and eight clamps, rendered by the scene into the
// GL recorder and, under xvfb-run -a on Mesa's llvmpipe, into a real 800 x 600 view (goal
// below 16 ms a frame).

#include "BgDxfBenchSzene.h"

#include "oberflaeche/grafik/GlFenster.h"
#include "oberflaeche/grafik/OpenGLBasis.h"

#include <QApplication>
#include <QOpenGLContext>

#include <benchmark/benchmark.h>

#include <GL/gl.h>

namespace {

using namespace bgdxfbench;

// The test display's scene of the one element with ten bores, at its own scale in 3D.
class CBild {
public:
    CBild() : s(500, true)
    {
        s.m_Dok.eArt = EBgDxfDokument::Testanzeige;
        s.m_Dok.pAuswahl = s.m_Bg.m_aBasisEintraege[0].get();
        z.b3d = z.bDrehen = z.bVolumen = true;
        z.adWinkel = {30.0, -35.0, 0.0};
        s.m_pModell->OnUpdate(s.m_Dok, CBgDxfModell::HINWEIS_EIGENER_MASSSTAB, 800, 600, z);
    }
    CSzene s;
    CBg3dZustand z;
};

void BM_3dBildInDenRekorder(benchmark::State& state)
{
    CBild bild;
    std::size_t n = 0;
    for (auto _ : state) {
        plattform::CGlRekorder gl;
        bild.s.m_pModell->ZeichneSzene(bild.s.m_Dok, bild.z, gl);
        n = gl.m_aBefehle.size() + gl.m_aVierecke.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["aufrufe"] = static_cast<double>(n);
}
BENCHMARK(BM_3dBildInDenRekorder)->Unit(benchmark::kMillisecond);

void BM_3dBildInDieAnsicht800x600(benchmark::State& state)
{
    CBild bild;
    COpenGL_Basis ansicht;
    ansicht.resize(800, 600);
    ansicht.show();
    for (int i = 0; i < 100 && ansicht.context() == nullptr; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (ansicht.context() == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    ansicht.makeCurrent();
    glViewport(0, 0, 800, 600);
    CFestGlSenke senke;
    bild.s.m_pModell->SetzeProjektion(bild.z, senke);
    for (auto _ : state)
        bild.s.m_pModell->ZeichneSzene(bild.s.m_Dok, bild.z, senke);
    ansicht.doneCurrent();
}
BENCHMARK(BM_3dBildInDieAnsicht800x600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QSurfaceFormat::setDefaultFormat(CGlFenster::Format());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
