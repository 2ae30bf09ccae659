// One 3D frame of the collision view: a 500-segment profile with ten machining bodies cut out
// through the stencil buffer, the operation and eight clamps, rendered by the scene into the
// GL recorder and, under xvfb-run -a on Mesa's llvmpipe, into a real 800 x 600 view; and the
// whole frame as the window shows it: the view's repaint in an 800 x 600 main window, with
// Qt's composition of the view into the window and the buffer swap (goal below 16 ms a frame).

#include "BgDxfBenchSzene.h"

#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDxfView.h"
#include "oberflaeche/grafik/GlFenster.h"
#include "oberflaeche/grafik/OpenGLBasis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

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

// Share of the window's pixels inside r that are not black, read back from the X server: what
// the window shows after Qt composed the view into it, not the view's own frame buffer.
double AnteilNichtSchwarz(QWidget& fenster, const QRect& r)
{
    const QImage bild = QGuiApplication::primaryScreen()->grabWindow(fenster.winId()).toImage();
    const QRect f = r.intersected(bild.rect());
    if (f.isEmpty())
        return 0.0;
    long n = 0;
    for (int y = f.top(); y <= f.bottom(); ++y)
        for (int x = f.left(); x <= f.right(); ++x)
            n += (bild.pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
    return static_cast<double>(n) / (static_cast<double>(f.width()) * f.height());
}

void BM_3dBildImFenster800x600(benchmark::State& state)
{
    CSzene s(500, true);
    s.m_Dok.eArt = EBgDxfDokument::Testanzeige;
    s.m_Dok.pAuswahl = s.m_Bg.m_aBasisEintraege[0].get();
    // The main window as a screen shows the view: the screen toolbar, the view's own toolbar
    // docked beside it on first show, the view filling the rest.
    QMainWindow haupt;
    auto* leiste = new QToolBar(&haupt);
    leiste->setObjectName(QStringLiteral("59392"));
    leiste->addAction(QStringLiteral("F1"));
    haupt.addToolBar(Qt::TopToolBarArea, leiste);
    CBg3dZustand z;
    z.b3d = z.bDrehen = z.bVolumen = true;
    z.adWinkel = {30.0, -35.0, 0.0};
    auto* view = new CBgDxfView(&z, 3000000, &haupt, CBgDxfUmgebung{&s.m_Nc, {}});
    view->SetzeDokument(std::make_unique<CDokument>(s.m_Dok));
    haupt.setCentralWidget(view);
    haupt.resize(800, 600);
    haupt.show();
    for (int i = 0; i < 100 && (view->context() == nullptr || !haupt.windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (view->context() == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    view->Aktualisiere(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB);
    view->repaint();
    QApplication::processEvents();
    const QRect flaeche(view->mapTo(&haupt, QPoint(0, 0)), view->size());
    if (AnteilNichtSchwarz(haupt, flaeche) < 0.01) {
        state.SkipWithError("the window shows a black view");
        return;
    }
    // A repaint only marks a window that Qt composites through a texture dirty for its next
    // update request; the frame is on the window when the view reports its buffers swapped.
    bool bGetauscht = false;
    QObject::connect(view, &QOpenGLWidget::frameSwapped, [&bGetauscht] { bGetauscht = true; });
    // A frame that never comes (the window lost its exposure) ends the run instead of hanging
    // it: the timer wakes the blocking wait below now and then to look at the clock.
    QTimer wecker;
    wecker.start(100);
    for (auto _ : state) {
        bGetauscht = false;
        view->update();
        QElapsedTimer frist;
        frist.start();
        while (!bGetauscht && frist.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!bGetauscht) {
            state.SkipWithError("no frame reached the window within 5 s");
            break;
        }
    }
    // The last timed frame must have reached the window too.
    const double dAnteil = AnteilNichtSchwarz(haupt, flaeche);
    if (dAnteil < 0.01)
        state.SkipWithError("the window shows a black view");
    state.counters["nicht_schwarz"] = dAnteil;
    state.counters["breite"] = view->width();
    state.counters["hoehe"] = view->height();
}
BENCHMARK(BM_3dBildImFenster800x600)->Unit(benchmark::kMillisecond)->UseRealTime();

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
