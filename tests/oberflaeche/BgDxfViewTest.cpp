// The 3D collision view in real windows under a virtual X server (xvfb-run -a) with Mesa's
// software renderer: its toolbar beside the screen toolbar, the keys, the 3D drags and zoom band
// on the toolbar state, the 2D band zoom, and grabbed frames of the scene.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/DeutscheTexte.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/profile/ProfilDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDebugFrame.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDxfView.h"
#include "oberflaeche/grafik/GlFenster.h"
#include "testhilfe/ProzessTemp.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>

#include <dlfcn.h>

namespace {

constexpr int BEREICH = 3000000;

void Maus(QWidget& w, QEvent::Type art, QPoint p, Qt::MouseButtons knoepfe)
{
    const Qt::MouseButton knopf = art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(art, p, w.mapToGlobal(p), knopf, knoepfe, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void Ziehe(QWidget& w, QPoint von, QPoint bis)
{
    Maus(w, QEvent::MouseButtonPress, von, Qt::LeftButton);
    Maus(w, QEvent::MouseMove, (von + bis) / 2, Qt::LeftButton);
    Maus(w, QEvent::MouseMove, bis, Qt::LeftButton);
    Maus(w, QEvent::MouseButtonRelease, bis, Qt::NoButton);
}

// Whether the view takes the key press (accepted) or hands it on.
bool Druecke(QWidget& w, int nTaste, bool bWiederholung, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, nTaste, mod, QString(), bWiederholung);
    e.ignore();
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

QAction* Knopf(QToolBar& l, unsigned n)
{
    for (QAction* a : l.actions())
        if (a->data().toUInt() == n)
            return a;
    return nullptr;
}

// A main window with a screen toolbar and the view as its central widget, 800 x 600.
class CHauptfenster : public QMainWindow {
public:
    explicit CHauptfenster(CBg3dZustand* pZustand = nullptr, CBgDxfUmgebung umgebung = {})
    {
        auto* bildschirm = new QToolBar(this);
        bildschirm->setObjectName(QStringLiteral("59392"));
        bildschirm->addAction(QStringLiteral("F1"));
        addToolBar(Qt::TopToolBarArea, bildschirm);
        m_pView = new CBgDxfView(pZustand, BEREICH, this, std::move(umgebung));
        m_pView->m_Text = [this](int n) { return QString::fromStdString(m_texte.Text(n)); };
        m_pView->m_Statuszeile = [this](int, const QString& t) { statusBar()->showMessage(t); };
        setCentralWidget(m_pView);
        resize(800, 600);
    }
    plattform::CStringtabelle m_texte = DeutscheTexte();
    CBgDxfView* m_pView;
};

} // namespace

TEST(BgDxfView, ToolbarBesideTheScreenToolbarWithTheStatesButtons)
{
    CHauptfenster f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CBgDxfView& v = *f.m_pView;
    QToolBar* l = v.Werkzeugleiste();
    ASSERT_NE(l, nullptr) << "made when the view is first shown";
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Test"));
    EXPECT_EQ(f.toolBarArea(l), Qt::TopToolBarArea);
    auto* bildschirm = f.findChild<QToolBar*>(QStringLiteral("59392"));
    EXPECT_EQ(l->y(), bildschirm->y()) << "on the screen toolbar's row";
    EXPECT_GE(l->x(), bildschirm->x() + bildschirm->width());
    ASSERT_EQ(l->actions().size(), 5);
    EXPECT_EQ(Knopf(*l, 33110)->toolTip(), QStringLiteral("3D-Ansicht"));
    EXPECT_EQ(Knopf(*l, 33110)->statusTip(), QStringLiteral("schaltet zwischen 3D-Ansicht und Vektor-2D-Ansicht um"));
    EXPECT_EQ(Knopf(*l, 33135)->toolTip(), QStringLiteral("Bearbeitung als Volumenkörper"));

    // 2D: only 3D and volumes can be pressed; 3D turns rotate on.
    EXPECT_FALSE(Knopf(*l, 33111)->isEnabled());
    EXPECT_EQ(v.cursor().shape(), Qt::CrossCursor);
    Knopf(*l, 33110)->trigger();
    EXPECT_TRUE(v.Zustand().b3d);
    EXPECT_TRUE(Knopf(*l, 33110)->isChecked());
    EXPECT_TRUE(Knopf(*l, 33111)->isChecked());
    EXPECT_TRUE(Knopf(*l, 33113)->isEnabled());
    EXPECT_EQ(v.cursor().shape(), Qt::ArrowCursor);

    // Rotate pressed again resets the angles; section keeps its own check.
    v.Zustand().adWinkel = {10.0, 20.0, 0.0};
    Knopf(*l, 33111)->trigger();
    EXPECT_EQ(v.Zustand().adWinkel, (std::array<double, 3>{0.0, 0.0, 0.0}));
    Knopf(*l, 33113)->trigger();
    EXPECT_TRUE(Knopf(*l, 33113)->isChecked());
    EXPECT_FALSE(Knopf(*l, 33111)->isChecked());

    // The toolbar goes with the view.
    QPointer<QToolBar> weg = l;
    delete f.m_pView;
    EXPECT_TRUE(weg.isNull());
}

TEST(BgDxfView, KeysTakeTheFirstPressOfZeroOneTwoOnly)
{
    CHauptfenster f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CBgDxfView& v = *f.m_pView;
    EXPECT_TRUE(Druecke(v, Qt::Key_1, false));
    EXPECT_EQ(v.Modell().Tastenmodus(), 1);
    EXPECT_FALSE(Druecke(v, Qt::Key_1, true)) << "a repeat goes on";
    EXPECT_TRUE(Druecke(v, Qt::Key_2, false, Qt::KeypadModifier));
    EXPECT_EQ(v.Modell().Tastenmodus(), 2);
    EXPECT_FALSE(Druecke(v, Qt::Key_3, false));
    EXPECT_FALSE(Druecke(v, Qt::Key_Right, false));
    EXPECT_EQ(v.Modell().Tastenmodus(), 2);
}

TEST(BgDxfView, DragsTurnAndCutAndTheZoomBandTakesTheAspect)
{
    CHauptfenster f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CBgDxfView& v = *f.m_pView;
    v.Befehl(ID_3D);
    CBgDxfFrustum& fr = v.Frustum();
    fr.dNah = 1000.0;
    fr.dFern = 1300.0;
    fr.dHalbeBreite = 200.0;
    fr.dHalbeHoehe = 200.0 * v.height() / v.width();

    // 36 pixels down: +10 degrees about X.
    Ziehe(v, {100, 100}, {100, 136});
    EXPECT_NEAR(v.Zustand().adWinkel[0], 10.0, 1e-9);
    EXPECT_NEAR(v.Zustand().adWinkel[1], 0.0, 1e-9);

    // Section: upwards deepens the cut, never beyond far - near nor below 0.
    v.Befehl(ID_VERSCHIEBEN);
    Ziehe(v, {100, 500}, {100, 0});
    Ziehe(v, {100, 500}, {100, 0});
    EXPECT_EQ(v.Zustand().dVerschiebung, 300.0);
    Ziehe(v, {100, 0}, {100, 500});
    Ziehe(v, {100, 0}, {100, 500});
    EXPECT_EQ(v.Zustand().dVerschiebung, 0.0);

    // A band twice the drawing area's aspect keeps its width; the view turns again.
    v.Befehl(ID_3D_ZOOM);
    const plattform::CRect c = CBgDxf2dModell::Flaeche({0, 0, v.width(), v.height()});
    const double a = static_cast<double>(c.Width()) / c.Height();
    const int h = 100;
    const int w = static_cast<int>(2.0 * a * h);
    const double s = 2.0 * fr.dHalbeBreite / c.Width();
    Ziehe(v, {50, 50}, {50 + w, 50 + h});
    EXPECT_NEAR(fr.dHalbeBreite, w * s / 2.0, 1e-9);
    EXPECT_NEAR(fr.dHalbeHoehe, w * s / a / 2.0, 1e-9);
    EXPECT_TRUE(v.Zustand().bDrehen);
    EXPECT_FALSE(v.Zustand().bZoom);
    EXPECT_TRUE(Knopf(*v.Werkzeugleiste(), 33111)->isChecked());
    EXPECT_FALSE(Knopf(*v.Werkzeugleiste(), 33114)->isChecked());
}

TEST(BgDxfView, TwoDimensionalBandZoomsAndItsLimitIsReported)
{
    CHauptfenster f;
    int nZeichnungen = 0;
    f.m_pView->m_Zeichne2d = [&](plattform::CGeraetekontext& dc) {
        ++nZeichnungen;
        dc.SelectObject(plattform::CStift{plattform::PS_SOLID, 0, plattform::RGB(0, 255, 0)});
        // The reset mapping puts the origin at the upper left, y upwards.
        dc.Rectangle(plattform::CRect{BEREICH / 4, -BEREICH / 4, 3 * BEREICH / 4, -3 * BEREICH / 4});
    };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    CBgDxfView& v = *f.m_pView;
    QImage bild = v.grabFramebuffer();
    EXPECT_GT(nZeichnungen, 0);
    const auto gruen = [](const QImage& b) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += (b.pixel(x, y) & 0xFFFFFFu) == 0x00FF00u ? 1 : 0;
        return n;
    };
    const int nVorher = gruen(bild);
    EXPECT_GT(nVorher, 0);

    // The cross-hair follows the mouse over the picture, not in it.
    Maus(v, QEvent::MouseMove, {200, 150}, Qt::NoButton);
    Maus(v, QEvent::MouseMove, {210, 160}, Qt::NoButton);
    EXPECT_TRUE(v.Modell2d().m_bFadenkreuz);
    bild = v.grabFramebuffer();
    EXPECT_EQ(bild.pixel(600, 160) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(v.Bild2d().pixel(600, 160) & 0xFFFFFFu, 0u);

    // A band over the middle zooms in: the square grows.
    const plattform::CSize vorher = v.Modell2d().m_sizeFenster;
    Ziehe(v, {v.width() / 2 - 100, v.height() / 2 - 60}, {v.width() / 2 + 100, v.height() / 2 + 60});
    EXPECT_LT(v.Modell2d().m_sizeFenster.cx, vorher.cx);
    bild = v.grabFramebuffer();
    EXPECT_NE(gruen(bild), nVorher);

    // A band of one pixel would show less than 0.2 units per pixel: refused with 33226.
    v.Modell2d().SetzeAbbildung({0, 100}, {100, 100});
    Ziehe(v, {300, 300}, {302, 301});
    EXPECT_EQ(f.statusBar()->currentMessage(), QStringLiteral("maximale ZOOM-Tiefe erreicht"));
    EXPECT_EQ(v.Modell2d().m_sizeFenster.cx, 100);
}

// --------------------------------------------------------------------------- the scene

namespace {

bool IstGruen(QRgb p) { return qGreen(p) > 100 && qRed(p) < qGreen(p) / 2 && qBlue(p) < qGreen(p) / 2; }
bool IstHell(QRgb p) { return qRed(p) > 60 && qGreen(p) > 60 && qBlue(p) > 60; }

int Pixel(const QImage& b, bool (*art)(QRgb), QRect r = {})
{
    r = r.isNull() ? b.rect() : r.intersected(b.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += art(b.pixel(x, y)) ? 1 : 0;
    return n;
}

class CDokument : public IBgDxfDokument {
public:
    EBgDxfDokument Art() const override { return EBgDxfDokument::Editor; }
    CBgDaten* Bearbeitung() const override { return pBg; }
    const CBasisEintrag* AusgewaehltesElement() const override { return pAuswahl; }

    CBgDaten* pBg = nullptr;
    const CBasisEintrag* pAuswahl = nullptr;
};

// A box profile 100 wide, 50 high and 1000 long with one bore of radius 10 through its top at
// x 400 (tool place 3: radius 5, length 150), in a view of 800 x 600 in 3D.
class BgDxfSzene : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Wz.SetSize(10);
        m_Wz[3].m_dRadius1 = 5.0;
        m_Wz[3].m_dSchneidenlaenge = 30.0;
        m_Wz[3].m_dLaenge1 = 150.0;
        m_Maschine.m_aBezugsvektoren = {CVektor()};
        m_Nc.pMaschinendaten = &m_Maschine;
        m_Nc.pSpannbockDaten = &m_SpannbockDaten;
        m_Nc.pWzDaten = &m_Wz;

        CBgDaten::ErzeugeErsatzKontur(m_Bg.m_Kontur, 50.0, 100.0);
        m_Bg.m_Kontur.m_bGeladen = 1;
        m_Bg.m_Kontur.BerechneAusdehnung();
        CProfilDaten& p = m_Bg.m_ProfilDaten;
        p.m_strDateiname = "000001.01";
        p.m_dKollMax[CProfilDaten::Y] = 100.0;
        p.m_dKollMax[CProfilDaten::Z] = 50.0;
        p.m_dProfillaenge = 1000.0;
        m_Bg.m_dLaenge = 1000.0;

        auto e = std::make_unique<CBasisEintrag>();
        e->m_nSeite = 1;
        e->m_nStatus = 0;
        e->m_WzAnforderung.m_nWzPlatz = 3;
        e->m_dRichtungZ = -1.0;
        e->m_dXMin = 390.0;
        e->m_dXMax = 410.0;
        e->m_aPParameter.resize(13);
        e->m_aPParameter[10].m_dWert = 1000.0;
        e->m_aPParameter[11].m_dWert = 100.0;
        e->m_aPParameter[12].m_dWert = 50.0;
        CGraphikelementAufruf a;
        a.m_nTyp = 2;
        for (double w : {400.0, 50.0, 0.0, 10.0, 60.0}) {
            CParameterEintrag par;
            par.m_dWert = w;
            a.m_aParameter.push_back(par);
        }
        e->m_aGraphikelementAufrufe.push_back(a);
        m_pElement = e.get();
        m_Bg.m_aBasisEintraege.push_back(std::move(e));

        m_pFenster = std::make_unique<CHauptfenster>(nullptr, CBgDxfUmgebung{&m_Nc, {}});
        auto dok = std::make_unique<CDokument>();
        dok->pBg = &m_Bg;
        dok->pAuswahl = m_pElement;
        m_pDok = dok.get();
        View().SetzeDokument(std::move(dok));
        m_pFenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFenster.get()));
        View().Befehl(ID_3D);
    }

    CBgDxfView& View() { return *m_pFenster->m_pView; }

    // The view's frame at the given angles, saved for a look.
    QImage Bild(const char* name, std::array<double, 3> adWinkel)
    {
        View().Zustand().adWinkel = adWinkel;
        const QImage b = View().grabFramebuffer();
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        b.save(dir + QStringLiteral("/bgdxf_szene_%1.png").arg(QLatin1String(name)));
        return b;
    }

    CWzDatenArray m_Wz;
    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_SpannbockDaten;
    CNcUmgebung m_Nc;
    CBgDaten m_Bg;
    CBasisEintrag* m_pElement = nullptr;
    CDokument* m_pDok = nullptr;
    std::unique_ptr<CHauptfenster> m_pFenster;
};

} // namespace

// Seen from below (from above the head standing over it hides it), the through bore is a hole
// in the middle of the view, where the same frame without the element shows the intact bottom
// face; with the volumes on it is green inside the cut, and only then. (Frames
// bgdxf_szene_*.png for a look.)
TEST_F(BgDxfSzene, TheBoreIsCutWhereTheIntactFaceWouldBe)
{
    const std::array<double, 3> unten{-90.0, 0.0, 0.0};
    const QImage geschnitten = Bild("bohrung", unten);
    const QRect mitte(geschnitten.width() / 2 - 1, geschnitten.height() / 2 - 1, 3, 3);
    EXPECT_GT(Pixel(geschnitten, IstHell), 1000) << "the profile";
    EXPECT_EQ(Pixel(geschnitten, IstHell, mitte), 0) << "the hole";
    EXPECT_EQ(Pixel(geschnitten, IstGruen), 0);
    // The body's end faces lie at the bar's middle too, not beside it.
    View().Zustand().bVolumen = true;
    const QImage volumen = Bild("bohrung_volumen", unten);
    EXPECT_EQ(Pixel(volumen, IstGruen, mitte), 9) << "the bore's volume inside the cut";
    EXPECT_EQ(Pixel(volumen, IstGruen), Pixel(volumen, IstGruen, mitte.adjusted(-12, -12, 12, 12)));
    m_pDok->pAuswahl = nullptr;
    View().Aktualisiere(CBgDxfModell::HINWEIS_NORMAL);
    const QImage ganz = Bild("ganz", unten);
    EXPECT_EQ(Pixel(ganz, IstHell, mitte), 9) << "the intact face";
    EXPECT_EQ(Pixel(ganz, IstGruen), 0);
}

// A bore through the bottom wall only, seen from below: the hole shows the inside of the top
// wall, drawn from its back faces where the cut has the profile behind it.
TEST_F(BgDxfSzene, ThroughAHoleInTheNearWallTheFarWallsInsideShows)
{
    // From 20 below the top face, 40 deep: through the bottom wall, short of the top one.
    auto& par = m_pElement->m_aGraphikelementAufrufe[0].m_aParameter;
    par[2].m_dWert = -20.0;
    par[4].m_dWert = 40.0;
    View().Modell().Vergiss(false);
    View().Aktualisiere(CBgDxfModell::HINWEIS_NORMAL);
    const QImage b = Bild("bohrung_boden", {-90.0, 0.0, 0.0});
    // The hole is some 8 pixels wide; the tool's tip in it covers 12, its shank behind the
    // top wall (seen where the wall's inside is missing) more than 40.
    const QRect mitte(b.width() / 2 - 7, b.height() / 2 - 7, 15, 15);
    EXPECT_GE(Pixel(b, IstHell, mitte), 15 * 15 - 16) << "the top wall's inside but for the tool's tip";
    EXPECT_EQ(Pixel(b, IstGruen), 0);
}

// The machining head stands over the bore, not beside the bar: seen from the bar's end, the
// red tool stands at the bore's x (the middle of the view) with the head angle unset and as
// the direction check sets it for a vertical bore (90); the unturned head's yellow housing
// is centred over it too (turned by 90 it swings aside, as the head does).
TEST_F(BgDxfSzene, TheHeadStandsOverTheBore)
{
    auto gelb = [](QRgb p) { return qRed(p) > 60 && qGreen(p) > 60 && qBlue(p) < std::min(qRed(p), qGreen(p)) / 3; };
    auto rot = [](QRgb p) { return qRed(p) > 60 && qGreen(p) < qRed(p) / 8 && qBlue(p) < qRed(p) / 8; };
    auto mitteX = [](const QImage& b, bool (*art)(QRgb)) {
        long nSumme = 0, n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (art(b.pixel(x, y))) {
                    nSumme += x;
                    ++n;
                }
        return n > 0 ? static_cast<double>(nSumme) / static_cast<double>(n) : -1.0;
    };
    for (const double dWinkel : {CBasisEintrag::RICHTUNG_NICHT_GESETZT, 90.0}) {
        m_pElement->m_dWinkel3 = dWinkel;
        View().Aktualisiere(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB);
        const bool bUngedreht = dWinkel != 90.0;
        const QImage b = Bild(bUngedreht ? "kopf_ungedreht" : "kopf_90", {0.0, 0.0, 0.0});
        const double dBohrung = b.width() / 2.0;
        ASSERT_GT(Pixel(b, rot), 20) << dWinkel << ": the tool";
        EXPECT_NEAR(mitteX(b, rot), dBohrung, 4.0) << dWinkel;
        if (bUngedreht) {
            ASSERT_GT(Pixel(b, gelb), 1000) << "the housing";
            EXPECT_NEAR(mitteX(b, gelb), dBohrung, 8.0);
        }
    }
}

// A fresh frustum for the profile alone centres it, also when the pass turns it by 90 degrees.
TEST_F(BgDxfSzene, TheProfileAloneSitsCentred)
{
    m_pDok->pAuswahl = nullptr;
    for (const int nWinkel : {0, 90}) {
        m_Bg.m_nAnsichtswinkel = nWinkel;
        m_Bg.m_ProfilDaten.m_strDateiname = nWinkel == 0 ? "000001.01" : "000001.02";
        // Turned on the machine, the 100 x 50 section is 50 wide and 100 high.
        m_Bg.m_ProfilDaten.m_dKollMax[CProfilDaten::Y] = nWinkel == 0 ? 100.0 : 50.0;
        m_Bg.m_ProfilDaten.m_dKollMax[CProfilDaten::Z] = nWinkel == 0 ? 50.0 : 100.0;
        View().Aktualisiere(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB);
        const QImage b = Bild(nWinkel == 0 ? "null" : "neunzig", {90.0, 0.0, 0.0});
        QRect r;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (IstHell(b.pixel(x, y)))
                    r |= QRect(x, y, 1, 1);
        ASSERT_FALSE(r.isNull()) << nWinkel;
        EXPECT_NEAR(r.center().x(), b.width() / 2, 3) << nWinkel;
        EXPECT_NEAR(r.center().y(), b.height() / 2, 3) << nWinkel;
    }
}

// --------------------------------------------------------------------------- in the program

namespace {

class BgDxfProgramm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_u.m_bGestartet);
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBgCreateDoc", "CBgDebugDoc"}));
    }
    void TearDown() override { m_pFrame.reset(); }

    void Speichere(const char* name)
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(m_pFrame->grab().save(dir + QStringLiteral("/bgdxf_%1.png").arg(QLatin1String(name)))) << name;
    }

    // F8 from the start screen, F2 on the last demo pass, F5: the editor's collision mode.
    CBgDatenFrame* Stoeransicht()
    {
        m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
        QApplication::processEvents();
        Taste(Qt::Key_F8);
        QApplication::processEvents();
        if (qobject_cast<CBgCreateFrame*>(m_pFrame->AktiverBildschirm()) == nullptr)
            return nullptr;
        Taste(Qt::Key_Down);
        Taste(Qt::Key_End);
        Taste(Qt::Key_F2);
        QApplication::processEvents();
        auto* e = qobject_cast<CBgDatenFrame*>(m_pFrame->AktiverBildschirm());
        if (e == nullptr)
            return nullptr;
        Taste(Qt::Key_F5);
        QApplication::processEvents();
        return e;
    }

    CProgrammUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
};

} // namespace

TEST_F(BgDxfProgramm, F5InTheEditorShowsTheViewWithItsToolbar)
{
    CBgDatenFrame* e = Stoeransicht();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Modell().Modus(), EBgModus::Stoeransicht);
    CBgDxfView* v = e->Stoeransicht();
    ASSERT_NE(v, nullptr) << "the left pane of mode 6";
    EXPECT_EQ(&v->Zustand(), &e->Modell().Ansicht3d()) << "on the editor's toolbar state";
    QToolBar* l = v->Werkzeugleiste();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->parentWidget(), m_pFrame.get());
    EXPECT_EQ(l->y(), m_pFrame->ToolBar().y());
    // The first macro call's element is drawn with its profile, outline and tool.
    v->grabFramebuffer();
    ASSERT_NE(v->Modell().Element(), nullptr);
    EXPECT_TRUE(v->Modell().Anzeige().IstGeladen());
    EXPECT_GT(Pixel(v->Bild2d(), IstHell), 100);
    Speichere("editor_2d");

    // The step message moves the tool to the next contour point.
    ASSERT_GE(v->Modell().KonturPunktAnzahl(), 2);
    EXPECT_EQ(v->Modell().AktuellerSchritt(), 0);
    const QImage vorher = v->Bild2d();
    e->ElementSchritt(+1);
    v->grabFramebuffer();
    EXPECT_EQ(v->Modell().AktuellerSchritt(), 1);
    EXPECT_NE(v->Bild2d(), vorher);

    Knopf(*l, ID_3D)->trigger();
    EXPECT_TRUE(e->Modell().Ansicht3d().b3d);
    Speichere("editor_3d");
    Knopf(*l, ID_VOLUMEN)->trigger();
    EXPECT_TRUE(e->Modell().Ansicht3d().bVolumen);
    Speichere("editor_3d_volumen");

    // Back to the macro list: the view and its toolbar go.
    QPointer<QToolBar> weg = l;
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(e->Modell().Modus(), EBgModus::Stoeransicht);
    EXPECT_TRUE(weg.isNull());
}

TEST_F(BgDxfProgramm, TheTestDisplayDocksTheToolbarWhileItIsActive)
{
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    Taste(Qt::Key_F11);
    QApplication::processEvents();
    auto* f = qobject_cast<CBgDebugFrame*>(m_pFrame->AktiverBildschirm());
    ASSERT_NE(f, nullptr);
    CBgDxfView* v = f->Stoeransicht();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Werkzeugleiste(), nullptr);
    const int nKontexte = v->Initialisierungen();
    Speichere("testanzeige");

    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    EXPECT_EQ(v->Werkzeugleiste(), nullptr) << "removed when another screen comes up";
    Taste(Qt::Key_F11);
    QApplication::processEvents();
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), f);
    EXPECT_NE(v->Werkzeugleiste(), nullptr);
    v->grabFramebuffer();
    EXPECT_EQ(v->Initialisierungen(), nKontexte) << "one context, set up once";
}

int main(int argc, char** argv)
{
    const kervtest::CProzessTemp temp(argv[0]);
    // As in GlTest.cpp: keep Mesa's driver loaded for the leak check's stacks.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QSurfaceFormat::setDefaultFormat(CGlFenster::Format());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
