// One frame of the 3D collision view's bodies: an operation of twelve bodies (head, motor,
// two holders, shank, neck, cone and tip of an angled form cutter) and eight clamps, built
// and emitted into the GL recorder; and the same frame into the fixed-function backend of a
// real 800 x 600 view (run under xvfb-run -a on Mesa's llvmpipe; goal below 16 ms a frame).

#include "KoerperFixture.h"

#include "kern/nc/BearbeitungsGeometrie.h"
#include "kern/nc/KoerperSzene.h"
#include "kern/nc/SpannbockGeometrie.h"
#include "oberflaeche/grafik/GlFenster.h"
#include "oberflaeche/grafik/OpenGLBasis.h"

#include <QApplication>
#include <QOpenGLContext>

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>

namespace {

class CBild {
public:
    CBild()
    {
        CWzDaten& wz = f.Wz(1, WZ_TYP_FORMFRAESER_AK);
        wz.m_dLaenge1 = 150;
        wz.m_dLaenge2 = 10;
        wz.m_dLaenge3 = 15;
        wz.m_dRadius1 = 10;
        wz.m_dRadius2 = 6;
        wz.m_dRadius3 = 4;
        wz.m_dSchneidenlaenge = 30;
        wz.m_dAufnahmeLaenge1 = 50;
        wz.m_dAufnahmeRadius1 = 20;
        wz.m_dAufnahmeLaenge2 = 80;
        wz.m_dAufnahmeRadius2 = 15;
        wz.m_dWinkel = 10;
        f.m_Spannbockdaten.resize(8, f.m_Spannbockdaten[0]);
        CBasisEintrag& e = f.Element(1, 1, 30.0);
        e.m_dWinkel1 = e.m_dWinkel2 = 0.0;
        szene.pBgDaten = &f.m_Bg;
        szene.pElement = &e;
        szene.adBlickwinkel = {30.0, -35.0, 0.0};
        szene.adMitte = {0.0, 100.0, -1500.0};
    }

    // One frame: the operation, then eight clamps 400 apart.
    void Zeichne(plattform::IGlSenke& gl) const
    {
        CBearbeitungsGeometrie(f.m_Umgebung).Zeichne(szene, 0.0f, 0.0f, 0.0f, gl);
        CSpannbockGeometrie spannbock(f.m_Umgebung);
        for (int n = 0; n < 8; ++n)
            spannbock.Zeichne(szene, 0, n, 0.0f, 0.0f, static_cast<float>(-400 * n), gl);
    }

    CKoerperFixture f;
    CKoerperSzene szene;
};

void BM_BildInDenRekorder(benchmark::State& state)
{
    const CBild bild;
    std::size_t nEcken = 0;
    for (auto _ : state) {
        plattform::CGlRekorder gl;
        bild.Zeichne(gl);
        nEcken = gl.m_aBefehle.size();
        benchmark::DoNotOptimize(nEcken);
    }
    state.counters["befehle"] = static_cast<double>(nEcken);
}
BENCHMARK(BM_BildInDenRekorder)->Unit(benchmark::kMicrosecond);

void BM_BildInDieAnsicht800x600(benchmark::State& state)
{
    const CBild bild;
    COpenGL_Basis ansicht;
    ansicht.resize(800, 600);
    ansicht.show();
    // The view makes its context when it is first shown.
    for (int i = 0; i < 100 && ansicht.context() == nullptr; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (ansicht.context() == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    ansicht.makeCurrent();
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2400, 2400, -1800, 1800, -20000, 20000);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    CFestGlSenke senke;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        bild.Zeichne(senke);
        glFinish();
    }
    ansicht.doneCurrent();
}
BENCHMARK(BM_BildInDieAnsicht800x600)->Unit(benchmark::kMillisecond);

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
