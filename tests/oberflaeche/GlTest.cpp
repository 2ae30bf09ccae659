// The fixed-function OpenGL backend in a real window: run under a virtual X server with Mesa's
// software renderer (xvfb-run -a); the offscreen platform has no OpenGL.
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/profile/ProfilDaten.h"
#include "oberflaeche/grafik/GlFenster.h"
#include "testhilfe/ProzessTemp.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QTest>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>

#include <dlfcn.h>

namespace {

// A square 0..10 extruded 10 deep, as a 3D view draws a profile section.
CDxfZeichnung Quadrat()
{
    CDxfZeichnung z;
    CDxfLayer layer;
    layer.m_bSichtbar = 1;
    // The first corner is repeated at the end, so line i runs from p[i] to p[i + 1] without a
    // wrap-around: for i = 3 it goes from (0, 10) back to (0, 0) and closes the square.
    const double p[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        CDxfLinie l;
        l.m_dStartX = p[i][0];
        l.m_dStartY = p[i][1];
        l.m_dEndeX = p[i + 1][0];
        l.m_dEndeY = p[i + 1][1];
        layer.m_aElemente.emplace_back(l);
    }
    z.m_aLayer.push_back(layer);
    z.BerechneAusdehnung();
    return z;
}

} // namespace

// Draws the square through a counting sink placed between the drawing and the window's own sink,
// then checks three things: the format of the context actually obtained, the number of quads sent,
// and the pixels of the grabbed frame.
TEST(GlFenster, CompatibilityContextDrawsTheExtrudedSquare)
{
    CDxfZeichnung z = Quadrat();
    CProfilDaten profil;
    // The extrusion depth has to agree with the view box set below, whose z range runs from -10 to
    // 0.
    profil.m_dProfillaenge = 10.0;

    CGlFenster fenster;
    fenster.resize(200, 200);
    fenster.m_dMinX = 0.0;
    fenster.m_dMaxX = 10.0;
    fenster.m_dMinY = 0.0;
    fenster.m_dMaxY = 10.0;
    fenster.m_dMinZ = -10.0;
    fenster.m_dMaxZ = 0.0;
    fenster.m_dDrehungX = 30.0;
    fenster.m_dDrehungY = 40.0;
    // Counts what reaches the window's sink on its way through.
    struct CZaehler : plattform::IGlSenke {
        // Borrowed, not owned. It is null until the scene callback sets it, so no method here may
        // be called before that.
        plattform::IGlSenke* pZiel = nullptr;
        int nVierecke = 0;
        void Normale(const plattform::CGlPunkt& n) override { pZiel->Normale(n); }
        void Viereck(const plattform::CGlPunkt& a, const plattform::CGlPunkt& b, const plattform::CGlPunkt& c,
                     const plattform::CGlPunkt& d) override
        {
            // Only quads handed over whole are counted; vertices sent one by one between Beginne
            // and Ende pass through uncounted.
            ++nVierecke;
            pZiel->Viereck(a, b, c, d);
        }
        void Beginne(plattform::EGlForm f) override { pZiel->Beginne(f); }
        void Ende() override { pZiel->Ende(); }
        void Punkt(const plattform::CGlPunktF& p) override { pZiel->Punkt(p); }
        void Normale(const plattform::CGlPunktF& n) override { pZiel->Normale(n); }
        void Material(plattform::EGlMaterial m, const std::array<float, 4>& f) override { pZiel->Material(m, f); }
        void Verschiebe(float x, float y, float z) override { pZiel->Verschiebe(x, y, z); }
        void Drehe(float w, float x, float y, float z) override { pZiel->Drehe(w, x, y, z); }
        void Einheitsmatrix() override { pZiel->Einheitsmatrix(); }
        void MatrixSichern() override { pZiel->MatrixSichern(); }
        void MatrixZurueck() override { pZiel->MatrixZurueck(); }
        void Schalte(plattform::EGlFaehigkeit f, bool b) override { pZiel->Schalte(f, b); }
        void Loesche(unsigned n) override { pZiel->Loesche(n); }
        void Loeschfarbe(float r, float g, float b, float a) override { pZiel->Loeschfarbe(r, g, b, a); }
        void Loeschtiefe(double d) override { pZiel->Loeschtiefe(d); }
        void Farbmaske(bool b) override { pZiel->Farbmaske(b); }
        void Tiefenmaske(bool b) override { pZiel->Tiefenmaske(b); }
        void Tiefenfunktion(plattform::EGlVergleich f) override { pZiel->Tiefenfunktion(f); }
        void Stencilfunktion(plattform::EGlVergleich f, int r, unsigned m) override { pZiel->Stencilfunktion(f, r, m); }
        void Stencilfunktion(plattform::EGlSeite s, plattform::EGlVergleich f, int r, unsigned m) override
        {
            pZiel->Stencilfunktion(s, f, r, m);
        }
        void Stencilaktion(plattform::EGlStencil a, plattform::EGlStencil b, plattform::EGlStencil c) override
        {
            pZiel->Stencilaktion(a, b, c);
        }
        void Aussondern(plattform::EGlSeite s) override { pZiel->Aussondern(s); }
        void Licht0(plattform::EGlLicht l, const std::array<float, 4>& w) override { pZiel->Licht0(l, w); }
        void ZweiseitigesLicht(bool b) override { pZiel->ZweiseitigesLicht(b); }
        void Flaechenfuellung() override { pZiel->Flaechenfuellung(); }
        void Glanz(float f) override { pZiel->Glanz(f); }
        void Matrixmodus(plattform::EGlMatrix m) override { pZiel->Matrixmodus(m); }
        void Frustum(double l, double r, double u, double o, double n, double f) override
        {
            pZiel->Frustum(l, r, u, o, n, f);
        }
        void Fertig() override { pZiel->Fertig(); }
    } zaehler;
    // The callback holds references to locals of this test, so it is usable only while they exist.
    fenster.m_Szene = [&](plattform::IGlSenke& senke) {
        zaehler.pZiel = &senke;
        // Starting at zero on every pass keeps the count that of the last pass alone. Two paints
        // of the scene would otherwise add up to 8 instead of 4.
        zaehler.nVierecke = 0;
        z.m_pGlSenke = &zaehler;
        CDxfZeichenParameter par;
        par.m_pProfil = &profil;
        // No device context is passed: in this 3D call the quads arrive through the sink set
        // above.
        z.Zeichne(nullptr, par, 0, DXF_MODUS_3D);
        // The sink is only lent for this pass, so the drawing must not keep the pointer to the
        // counter.
        z.m_pGlSenke = nullptr;
    };
    fenster.show();
    // An assertion, not an expectation: without an exposed window there is no picture or context
    // worth checking further down.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    const QImage bild = fenster.grabFramebuffer();
    bild.save("gl_quadrat.png");

    ASSERT_NE(fenster.context(), nullptr);
    const QSurfaceFormat f = fenster.context()->format();
    // glGetString answers only for a context that is current on this thread, hence the pair of
    // makeCurrent and doneCurrent around the output.
    fenster.makeCurrent();
    std::printf("GL %d.%d profile %d: %s / %s\n", f.majorVersion(), f.minorVersion(), static_cast<int>(f.profile()),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    fenster.doneCurrent();
    // Lower bounds, because a driver may grant more bits than were requested.
    EXPECT_GE(f.depthBufferSize(), 24);
    EXPECT_GE(f.stencilBufferSize(), 8);
    // The fixed-function calls, such as the matrix stack and glBegin, are absent from a core
    // profile.
    EXPECT_EQ(f.profile(), QSurfaceFormat::CompatibilityProfile);
    // One wall for each of the four lines.
    EXPECT_EQ(zaehler.nVierecke, 4);

    // The walls cover the middle of the frame; the corners stay background.
    const QRgb schwarz = qRgb(0, 0, 0);
    // Alpha is forced to opaque before each comparison, because qRgb gives 0xFF there and the
    // frame's own alpha must not decide.
    int nBeleuchtet = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            nBeleuchtet += (bild.pixel(x, y) | 0xFF000000u) != schwarz ? 1 : 0;
    // More than a tenth of the frame must be lit: for 200 x 200 pixels, over 4000.
    EXPECT_GT(nBeleuchtet, bild.width() * bild.height() / 10);
    EXPECT_NE(bild.pixel(bild.width() / 2 + 30, bild.height() / 2) | 0xFF000000u, schwarz);
    EXPECT_EQ(bild.pixel(1, 1) | 0xFF000000u, schwarz);
    EXPECT_EQ(bild.pixel(bild.width() - 2, bild.height() - 2) | 0xFF000000u, schwarz);
}

int main(int argc, char** argv)
{
    const kervtest::CProzessTemp temp(argv[0]);
    // Mesa unloads its driver at exit; kept loaded, the leak check can name the driver's own
    // allocations (suppressed as a system library's) instead of reporting unknown frames.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    // Must be set before the QApplication exists, since its constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Windows and contexts created later take over this default, so it comes before both.
    QSurfaceFormat::setDefaultFormat(CGlFenster::Format());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
