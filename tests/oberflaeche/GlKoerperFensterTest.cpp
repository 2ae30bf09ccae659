// The OpenGL views' base in real windows under a virtual X server (xvfb-run -a) with Mesa's
// software renderer: the format, a solid that lights its pixels, two views with a context
// each, and the gallery of every primitive and every machining type on a profile with tool
// and clamps at 800 x 600 (gl_galerie_*.png in the working directory, the build tree).
#include "KoerperFixture.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/grafik/GlKoerper.h"
#include "kern/nc/BearbeitungsGeometrie.h"
#include "kern/nc/KoerperSzene.h"
#include "kern/nc/SpannbockGeometrie.h"
#include "oberflaeche/grafik/GlFenster.h"
#include "oberflaeche/grafik/OpenGLBasis.h"
#include "testhilfe/ProzessTemp.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QTest>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include <dlfcn.h>

namespace {

// An orthographic box of half height r around the origin at the window's aspect, one light
// from the upper front, the material lit on both faces.
void Buehne(double r, int nBreite, int nHoehe)
{
    // The max keeps a view of height 0 from dividing by zero. At 800 x 600, s is 1.333, so r = 60
    // shows x from -80 to 80 and y from -60 to 60.
    const double s = static_cast<double>(nBreite) / std::max(1, nHoehe);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-r * s, r * s, -r, r, -10.0 * r, 10.0 * r);
    // Modelview stays the current matrix from here on, so the turns and shifts that a scene makes
    // after Buehne do not touch the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    // The fourth value 0 makes this a direction, not a place. OpenGL transforms it by the
    // modelview matrix of the moment, still the identity here, so the light stays fixed to the
    // viewer. Set after a turn, it would turn with the scene.
    const GLfloat licht[4] = {0.3f, 0.6f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, licht);
    const GLfloat umgebung[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, umgebung);
}

QRgb Mitte(const QImage& bild)
{
    return bild.pixel(bild.width() / 2, bild.height() / 2) | 0xFF000000u;
}

// Counts every pixel that is not pure black, so it measures the drawn area only on a black
// background. The alpha is forced to 255 because qRgb has it; otherwise black with another alpha
// would count as lit.
int Beleuchtet(const QImage& bild)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += (bild.pixel(x, y) | 0xFF000000u) != qRgb(0, 0, 0) ? 1 : 0;
    return n;
}

// A cylinder standing in the middle of the view, seen slightly from above.
std::function<void(plattform::IGlSenke&)> Zylinder(COpenGL_Basis& v, float r, float g, float b)
{
    // The view is held by reference and must outlive the returned function; its size is read at
    // each drawing, so a resize is followed.
    return [&v, r, g, b](plattform::IGlSenke& gl) {
        Buehne(10.0, v.width(), v.height());
        // The turn must come after Buehne, which loads the identity and would wipe it out.
        gl.Drehe(20.0f, 1.0f, 0.0f, 0.0f);
        ZeichneZylinder(gl, 0.0, -5.0, 0.0, 6.0, 10.0, 0.125, r, g, b);
    };
}

} // namespace

TEST(GlKoerperFenster, FormatAndALitCylinder)
{
    COpenGL_Basis v;
    v.resize(200, 200);
    // Stays null if the scene never runs, and the comparison with the view's context, by then
    // known not to be null, fails.
    QOpenGLContext* pImZeichnen = nullptr;
    auto szene = Zylinder(v, 1.0f, 0.0f, 0.0f);
    v.m_Szene = [&](plattform::IGlSenke& gl) {
        pImZeichnen = QOpenGLContext::currentContext();
        szene(gl);
    };
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const QImage bild = v.grabFramebuffer();
    ASSERT_NE(v.context(), nullptr);
    EXPECT_EQ(pImZeichnen, v.context());
    const QSurfaceFormat f = v.context()->format();
    EXPECT_GE(f.depthBufferSize(), 24);
    EXPECT_GE(f.stencilBufferSize(), 8);
    EXPECT_EQ(f.profile(), QSurfaceFormat::CompatibilityProfile);
    EXPECT_FALSE(v.SetzePixelformat()); // too late once the context exists
    EXPECT_TRUE(v.Palette().empty());   // true colour
    // A second drawing of the same view, so that the count below shows the set-up is not repeated
    // per frame.
    v.grabFramebuffer();
    EXPECT_EQ(v.Initialisierungen(), 1);

    const QRgb m = Mitte(bild);
    EXPECT_GT(qRed(m), 60);
    EXPECT_LT(qGreen(m), qRed(m) / 2);
    // A corner outside the cylinder is black, which is what Beleuchtet relies on.
    EXPECT_EQ(bild.pixel(2, 2) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_GT(Beleuchtet(bild), bild.width() * bild.height() / 10);
}

TEST(GlKoerperFenster, TwoViewsDrawWithTheirOwnContexts)
{
    // The first view is on the heap so that it can be destroyed in the middle of the test while b
    // lives on.
    auto a = std::make_unique<COpenGL_Basis>();
    COpenGL_Basis b;
    for (COpenGL_Basis* v : {a.get(), &b})
        v->resize(160, 160);
    a->m_Szene = Zylinder(*a, 1.0f, 0.0f, 0.0f);
    QOpenGLContext* pB = nullptr;
    auto gruen = Zylinder(b, 0.0f, 1.0f, 0.0f);
    b.m_Szene = [&](plattform::IGlSenke& gl) {
        pB = QOpenGLContext::currentContext();
        gruen(gl);
    };
    a->show();
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    // Grabbing one view straight after the other makes the drawing change contexts; a scene drawn
    // into the wrong one would show the wrong colour.
    const QRgb ma = Mitte(a->grabFramebuffer());
    const QRgb mb = Mitte(b.grabFramebuffer());
    EXPECT_GT(qRed(ma), qGreen(ma) + 40);
    EXPECT_GT(qGreen(mb), qRed(mb) + 40);
    EXPECT_NE(a->context(), b.context());
    EXPECT_EQ(pB, b.context());

    // Closing one view leaves the other drawing, now blue.
    a->close();
    a.reset();
    QApplication::processEvents();
    b.m_Szene = Zylinder(b, 0.0f, 0.0f, 1.0f);
    b.update();
    const QRgb blau = Mitte(b.grabFramebuffer());
    EXPECT_GT(qBlue(blau), qGreen(blau) + 40);
    // Still one: b kept its context when the other view went and did not have to set it up again.
    EXPECT_EQ(b.Initialisierungen(), 1);
}

TEST(GlKoerperFenster, GalleryOfThePrimitives)
{
    COpenGL_Basis v;
    v.resize(800, 600);
    v.m_Szene = [&](plattform::IGlSenke& gl) {
        Buehne(60.0, v.width(), v.height());
        gl.Drehe(25.0f, 1.0f, 0.0f, 0.0f);
        gl.Drehe(-30.0f, 0.0f, 1.0f, 0.0f);
        // Starts from the identity each time, so no body inherits the shift of the one before. The
        // shift comes last in the code and so acts first on the points: x and z lie in the turned
        // floor plane. For (55, -25) the screen x is 55 * 0.866 + 25 * 0.5 = 60.1, inside the 80
        // of the stage.
        auto an = [&](float x, float z) {
            gl.Einheitsmatrix();
            gl.Drehe(25.0f, 1.0f, 0.0f, 0.0f);
            gl.Drehe(-30.0f, 0.0f, 1.0f, 0.0f);
            gl.Verschiebe(x, 0.0f, z);
        };
        an(-50, -25);
        ZeichneZylinder(gl, 0, -10, 0, 10, 25, 0.125, 1.0f, 0.2f, 0.2f);
        an(-15, -25);
        ZeichneKegelstumpf(gl, 0, -10, 0, 12, 4, 25, 0.3, 1.0f, 0.7f, 0.1f);
        an(20, -25);
        ZeichneAbgerundetenQuader(gl, 0, -10, 0, 5, 25, 18, 20, 0.125, 0.9f, 0.9f, 0.2f);
        an(55, -25);
        ZeichneStreckenNut(gl, CVektor(-12, -4, -6), CVektor(12, 4, 6), 10, 12, 0, 0.125, 0.2f, 0.9f, 0.2f);
        an(-45, 25);
        ZeichneQuader(gl, 0, 0, 10, 25, 20, 15, 0.2f, 0.8f, 0.9f);
        an(-5, 25);
        ZeichneQuaderMitSchraege(gl, 0, 0, 10, 25, 20, 20, 8, 30, 0.3f, 0.4f, 1.0f);
        an(35, 25);
        ZeichnePrisma(gl, CVektor(25, 0, 0), CVektor(8, 0, -20), CVektor(3, 22, 0), 0.8f, 0.3f, 1.0f);
    };
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const QImage bild = v.grabFramebuffer();
    ASSERT_EQ(bild.width(), 800);
    ASSERT_EQ(bild.height(), 600);
    // Saved before the check on the lit area, so the picture is there to look at when that fails.
    bild.save("gl_galerie_koerper.png");
    EXPECT_GT(Beleuchtet(bild), 800 * 600 / 20);
}

// A box profile 600 long, 80 wide and 50 high with one call of every machining type, the
// head with its tool over the first element and two clamps under the profile.
TEST(GlKoerperFenster, GalleryOfTheMachiningsOnAProfile)
{
    CKoerperFixture f;
    CWzDaten& wz = f.Bohrer(1);
    wz.m_dRadius1 = 4.0;
    wz.m_dSchneidenlaenge = 25.0;
    // The same 600, 80 and 50 return as parameters 10 to 12 of each element and as the box drawn
    // in the scene; change them together.
    f.m_Bg.m_ProfilDaten.m_dKollMax = {600.0, 80.0, 50.0};
    // One row is the side, the type and the call's values in order. The list g does not own its
    // numbers: they live as long as the array rufe, so a copy of a row must not outlast it.
    struct SRuf {
        short nSeite;
        int nTyp;
        std::initializer_list<double> g;
    };
    // The row number ties four lists together: row i here, aufrufe[i], adDrehung[i] and the
    // fixture's m_aElemente[i]. A new row needs its turn in the same place; row 9 (side 2) has 90
    // degrees and row 10 (side 3) 180.
    const SRuf rufe[] = {
        {1, 1, {40, 40, 0, 40, 12, 8}},
        {1, 2, {90, 40, 0, 10, 12}},
        {1, 3, {140, 40, 0, 36, 30, 10, 6}},
        {1, 4, {180, 50, 0, 30, 30, 0}},
        {1, 5, {230, 20, 0, 280, 60, 0, 0, 5}},
        {1, 9, {310, 50, 0, 30, 0, 0, 0, 30, -10, 0, 0}},
        {1, 10, {360, 50, 0, 30, 0, 0, 0, 30, -10, 0, 0, 360, 50, 0, 390, 50, 0}},
        {1, 11, {430, -20, 0, 30, 12, 20, 6, 12}},
        {1, 12, {480, -20, 0, 30, 12, 0, 0, 12}},
        {2, 2, {540, 25, 0, 10, 15}},
        {3, 13, {560, 40, 0, 0, 0, 0, 0, 0, 0, 40, 30, 10, 5}},
    };
    std::vector<CGraphikelementAufruf> aufrufe;
    for (const SRuf& r : rufe) {
        CBasisEintrag& e = f.Element(1, r.nSeite, 0.0);
        e.m_dWinkel1 = e.m_dWinkel2 = 0.0;
        // Indices 10 to 12 are written next, so the list needs 13 entries first.
        e.m_aPParameter.resize(13);
        e.m_aPParameter[10].m_dWert = 600.0;
        e.m_aPParameter[11].m_dWert = 80.0;
        e.m_aPParameter[12].m_dWert = 50.0;
        CGraphikelementAufruf a;
        a.m_nTyp = r.nTyp;
        for (double w : r.g) {
            CParameterEintrag p;
            p.m_dWert = w;
            a.m_aParameter.push_back(p);
        }
        aufrufe.push_back(a);
    }
    // The side 2 circle is turned onto its side.
    const double adDrehung[][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
                                   {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {90, 0, 0}, {180, 0, 0}};

    CKoerperSzene szene;
    szene.pBgDaten = &f.m_Bg;
    // The second row, the circle at 90, 40. The scene holds plain pointers into the fixture, which
    // has to outlive it.
    szene.pElement = f.m_aElemente[1].get();
    szene.adBlickwinkel = {25.0, -50.0, 0.0};
    // The point shown in the middle of the picture: half the width and half the length of the
    // profile, but 100 above its top, which leaves room for the head.
    szene.adMitte = {-40.0, 150.0, -300.0};
    // The travel point puts the tool's tip on the circle's centre (OpenGL (-40, 50, -90)):
    // the bodies stand at P plus their place in the profile's frame, o = (0, 80, 0) here.
    CBearbeitungsGeometrie kopf(f.m_Umgebung);
    // The bodies are built, then placed, and only then is the last one's reference point read as
    // the tip.
    kopf.ErzeugeKoerper(*szene.pElement);
    kopf.DreheUndPositioniere(0.0, 0.0, 0.0);
    const CVektor spitze = kopf.m_aKoerper.back().m_vBezugspunkt;
    // Profile x, y, z become OpenGL -z, -x, y, hence the swapped axes and signs. A tip at (10,
    // 100, 30) gives (-20, 20, -80).
    szene.adFahrpunkt = {-40.0 + (spitze.y - 80.0), 50.0 - spitze.z, -90.0 + spitze.x};

    COpenGL_Basis v;
    v.resize(800, 600);
    int nPunkte = 0;
    v.m_Szene = [&](plattform::IGlSenke& gl) {
        Buehne(380.0, v.width(), v.height());
        auto blick = [&] {
            gl.Einheitsmatrix();
            gl.Drehe(static_cast<float>(szene.adBlickwinkel[0]), 1, 0, 0);
            gl.Drehe(static_cast<float>(szene.adBlickwinkel[1]), 0, 1, 0);
            gl.Drehe(static_cast<float>(szene.adBlickwinkel[2]), 0, 0, 1);
            gl.Verschiebe(static_cast<float>(-szene.adMitte[0]), static_cast<float>(-szene.adMitte[1]),
                          static_cast<float>(-szene.adMitte[2]));
        };
        blick();
        ZeichneAbgerundetenQuader(gl, -40.0, 0.0, -300.0, 0.0, 80.0, 600.0, 50.0, 0.0, 0.6f, 0.6f, 0.65f);
        // The scene can be drawn more than once, on exposure and for the grab; without the reset
        // the points would add up over the drawings.
        nPunkte = 0;
        for (std::size_t i = 0; i < aufrufe.size(); ++i) {
            blick();
            CBasisEintrag::C3DPunkte p;
            int n = 0;
            f.m_aElemente[i]->Zeichne3D(p, n, adDrehung[i][0], adDrehung[i][1], adDrehung[i][2], 1, 0.0f, 1.0f,
                                        0.0f, aufrufe[i], &f.m_Wz, &gl);
            nPunkte += n;
        }
        CBearbeitungsGeometrie(f.m_Umgebung).Zeichne(szene, 0.0f, 0.0f, 0.0f, gl);
        CSpannbockGeometrie spannbock(f.m_Umgebung);
        // Clamp number and distance along the profile, at a quarter and three quarters of 600; the
        // distance is passed negated because the profile runs towards negative z.
        for (const auto& [n, x] : {std::pair{0, 150.0f}, std::pair{1, 450.0f}})
            spannbock.Zeichne(szene, 0, n, 0.0f, 0.0f, -x, gl);
    };
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const QImage bild = v.grabFramebuffer();
    bild.save("gl_galerie_bearbeitungen.png");
    EXPECT_GT(nPunkte, 50);
    EXPECT_GT(Beleuchtet(bild), 800 * 600 / 10);
}

int main(int argc, char** argv)
{
    // Has a name so that it lives until main returns; an unnamed object would be gone at the end
    // of this line.
    const kervtest::CProzessTemp temp(argv[0]);
    // As in GlTest.cpp: keep Mesa's driver loaded for the leak check's stacks.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    // Qt picks its platform when the QApplication is constructed, so this has to be set before.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Contexts take the default format when they are created, so it is set before any view exists.
    QSurfaceFormat::setDefaultFormat(CGlFenster::Format());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
