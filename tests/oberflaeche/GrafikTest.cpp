// The device context on a QImage (pixels), a drawing with a filled fixture, and the colour
// dialog.
#include "kern/grafik/BgFarbParameter.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/grafik/GrafikKontext.h"
#include "kern/profile/ProfilDaten.h"
#include "oberflaeche/grafik/BgFarbauswahlDlg.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"
#include "oberflaeche/steuerelemente/ColorButton.h"

#include "plattform/AtomareDatei.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPushButton>

#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

using namespace plattform;

namespace {

const QRgb kWeiss = qRgb(255, 255, 255);

QImage WeissesBild(int w, int h)
{
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(kWeiss);
    return bild;
}

// Logical y grows upwards from device row yUnten; one logical unit is one pixel.
void YNachOben(CGeraetekontext& dc, int x0, int yUnten)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(1, -1);
    dc.SetViewportOrg(x0, yUnten);
}

int Zaehle(const QImage& bild, const std::function<bool(int x, int y, QRgb)>& bedingung)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += bedingung(x, y, bild.pixel(x, y) & 0xFFFFFFu) ? 1 : 0;
    return n;
}

} // namespace

TEST(QtGeraetekontext, BulgeOneArcLightsPixelsOnlyBelowTheChord)
{
    QImage bild = WeissesBild(220, 240);
    {
        CQtGeraetekontext dc(bild);
        YNachOben(dc, 10, 120);
        CDxfZeichnung z;
        z.m_dMassstab = 100.0; // (0,0)..(2,0) becomes 0..200 logical units
        CDxfPolylinie p;
        CDxfVertex a, b;
        a.m_dBulge = 1.0;
        b.m_dX = 2.0;
        p.m_aVertices = {a, b};
        dc.SelectObject(CStift{PS_SOLID, 0, RGB(0, 0, 0)});
        p.Zeichne(&dc, z, CDxfPunkt(), CDxfPunkt(1, 1, 1), 0, 0, DXF_MODUS_ZEICHNEN);
    }
    bild.save("bogen.png");
    // The chord lies on row 120; the half circle reaches down to about row 220.
    EXPECT_EQ(Zaehle(bild, [](int, int y, QRgb c) { return c != (kWeiss & 0xFFFFFFu) && y < 120; }), 0);
    EXPECT_GT(Zaehle(bild, [](int, int y, QRgb c) { return c != (kWeiss & 0xFFFFFFu) && y > 215; }), 0);
}

// Lines that leave the image, some by far: the pixels inside are those of the line, up to the
// edge pixels, and none outside is written (the image is cut to the line's part once, not
// checked pixel by pixel).
TEST(QtGeraetekontext, LinienAmUndUeberDenBildrand)
{
    constexpr int w = 60, h = 40;
    struct SFall {
        const char* name;
        CPoint von, bis;
        std::function<bool(int x, int y)> soll;
    };
    const SFall faelle[] = {
        {"across a row", {-1000, 5}, {w + 1000, 5}, [](int, int y) { return y == 5; }},
        {"down a column from far away", {7, -2000000000}, {7, 2000000000}, [](int x, int) { return x == 7; }},
        {"diagonal through a corner", {-10, -10}, {h + 10, h + 10}, [](int x, int y) { return x == y; }},
        {"up to the last pixel", {w - 1, 0}, {w - 1, h - 1}, [](int x, int) { return x == w - 1; }},
        {"along the bottom edge, both ends out", {w + 5, h - 1}, {-5, h - 1}, [](int, int y) { return y == h - 1; }},
        {"wholly outside", {-50, -1}, {w + 50, -1}, [](int, int) { return false; }},
        {"past a corner", {w - 3, -5}, {w + 5, 3}, [](int, int) { return false; }},
    };
    for (const SFall& f : faelle) {
        QImage bild = WeissesBild(w, h);
        {
            CQtGeraetekontext dc(bild);
            dc.SelectObject(CStift{PS_SOLID, 0, RGB(0, 0, 0)});
            dc.MoveTo(f.von.x, f.von.y);
            dc.LineTo(f.bis.x, f.bis.y);
        }
        EXPECT_EQ(Zaehle(bild, [&](int x, int y, QRgb c) { return (c == 0u) != f.soll(x, y); }), 0) << f.name;
    }
}

// A segment there and back in one call sets what its four moves set, whatever line came before
// it (the device leaves out a way back that repeats the line before) and with any pen.
TEST(QtGeraetekontext, StreckeHinUndZurueckWieIhreVierZuege)
{
    struct SFall {
        const char* name;
        CStift stift;
        CPoint vorher[2]; // a line drawn just before
        CPoint von, bis;
    };
    const CStift duenn{PS_SOLID, 0, RGB(0, 0, 0)};
    const SFall faelle[] = {
        {"steep", duenn, {{0, 0}, {0, 0}}, {3, 2}, {17, 37}},
        {"after its own reverse", duenn, {{31, 5}, {2, 16}}, {2, 16}, {31, 5}},
        {"after itself", duenn, {{2, 16}, {31, 5}}, {2, 16}, {31, 5}},
        {"out of the image", duenn, {{0, 0}, {5, 5}}, {-20, 30}, {50, 1}},
        {"dashed", CStift{PS_DASH, 0, RGB(0, 0, 0)}, {{31, 5}, {2, 16}}, {2, 16}, {31, 5}},
    };
    for (const SFall& f : faelle) {
        QImage einzeln = WeissesBild(40, 40), zuege = WeissesBild(40, 40);
        for (QImage* bild : {&einzeln, &zuege}) {
            CQtGeraetekontext dc(*bild);
            dc.SelectObject(f.stift);
            dc.MoveTo(f.vorher[0].x, f.vorher[0].y);
            dc.LineTo(f.vorher[1].x, f.vorher[1].y);
            if (bild == &einzeln) {
                dc.StreckeHinUndZurueck(f.von, f.bis);
            } else {
                dc.MoveTo(f.von.x, f.von.y);
                dc.LineTo(f.bis.x, f.bis.y);
                dc.MoveTo(f.bis.x, f.bis.y);
                dc.LineTo(f.von.x, f.von.y);
            }
            dc.LineTo(f.bis.x, f.bis.y); // from where the segment left the position, back over it
        }
        EXPECT_TRUE(einzeln == zuege) << f.name;
    }
}

// Whole circles at the image's edge, inside it with a pixel to spare, and partly outside: the
// extreme points that fall into the image are set, nothing outside the rectangle is.
TEST(QtGeraetekontext, KreiseAmUndUeberDenBildrand)
{
    constexpr int n = 40;
    struct SFall {
        const char* name;
        CRect rect;
    };
    for (const SFall& f : {SFall{"on the edges", {0, 0, n - 1, n - 1}}, SFall{"one pixel in", {1, 1, n - 2, n - 2}},
                           SFall{"half out to the left", {-30, 5, 30, 35}},
                           SFall{"past the bottom right", {20, 24, n + 20, n + 16}}}) {
        QImage bild = WeissesBild(n, n);
        const CRect& r = f.rect;
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        {
            CQtGeraetekontext dc(bild);
            dc.SelectObject(CStift{PS_SOLID, 0, RGB(0, 0, 0)});
            dc.Arc(r, {r.right, cy}, {r.right, cy});
        }
        for (const CPoint p : {CPoint{r.left, cy}, CPoint{r.right, cy}, CPoint{cx, r.top}, CPoint{cx, r.bottom}}) {
            if (p.x >= 0 && p.x < n && p.y >= 0 && p.y < n)
                EXPECT_EQ(bild.pixel(p.x, p.y) & 0xFFFFFFu, 0u) << f.name << " at " << p.x << "," << p.y;
        }
        EXPECT_EQ(Zaehle(bild,
                         [&](int x, int y, QRgb c) {
                             return c == 0u && (x < r.left || x > r.right || y < r.top || y > r.bottom);
                         }),
                  0)
            << f.name;
    }
}

TEST(QtGeraetekontext, FloodFillStopsAtExactlyTheBorderColour)
{
    struct SFall {
        const char* name;
        COLORREF crRahmen;
        bool bLuecke;
        bool bAuslaufen;
    };
    const SFall faelle[] = {
        {"closed black square fills its inside", RGB(0, 0, 0), false, false},
        {"one pixel gone: the fill leaks", RGB(0, 0, 0), true, true},
        {"a near-black square holds nothing", RGB(1, 1, 1), false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QImage bild = WeissesBild(40, 40);
        {
            CQtGeraetekontext dc(bild);
            const CStift alt = dc.SelectObject(CStift{PS_SOLID, 0, f.crRahmen});
            dc.MoveTo(10, 10);
            dc.LineTo(30, 10);
            dc.LineTo(30, 30);
            dc.LineTo(10, 30);
            dc.LineTo(10, 10);
            EXPECT_EQ(dc.SelectObject(alt).cr, f.crRahmen);
        }
        if (f.bLuecke)
            bild.setPixel(20, 10, kWeiss);
        {
            CQtGeraetekontext dc(bild);
            const CPinsel alt = dc.SelectObject(CPinsel::Voll(RGB(255, 0, 0)));
            EXPECT_TRUE(dc.FloodFill(20, 20, RGB(0, 0, 0)));
            dc.SelectObject(alt);
        }
        const QRgb rot = qRgb(255, 0, 0) & 0xFFFFFFu;
        const int innen = Zaehle(bild, [&](int x, int y, QRgb c) { return c == rot && x > 10 && x < 30 && y > 10 && y < 30; });
        const int aussen = Zaehle(bild, [&](int x, int y, QRgb c) { return c == rot && (x < 10 || x > 30 || y < 10 || y > 30); });
        EXPECT_EQ(innen, 19 * 19);
        EXPECT_EQ(aussen > 0, f.bAuslaufen);
    }
    // On the border colour itself, or outside the image: nothing.
    QImage bild = WeissesBild(10, 10);
    bild.setPixel(5, 5, qRgb(0, 0, 0));
    CQtGeraetekontext dc(bild);
    EXPECT_FALSE(dc.FloodFill(5, 5, RGB(0, 0, 0)));
    EXPECT_FALSE(dc.FloodFill(50, 5, RGB(0, 0, 0)));
}

namespace {

// A profile 100 x 50 drawn at two pixels per millimetre above row 280, with a fixture square
// 0..20 of the given fill colour number.
QImage ZeichneMitAnlage(int nFarbe, const std::filesystem::path& verzeichnis)
{
    std::string strVerzeichnis = verzeichnis.string();
    CBgFarbParameter farben;
    const CGrafikKontextAnmeldung anmeldung(&farben, &strVerzeichnis);
    std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
                      "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    const int p[5][2] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        dxf += "0\nLINE\n8\n0\n10\n" + std::to_string(p[i][0]) + "\n20\n" + std::to_string(p[i][1]) + "\n11\n" +
               std::to_string(p[i + 1][0]) + "\n21\n" + std::to_string(p[i + 1][1]) + "\n";
    dxf += "0\nENDSEC\n0\nEOF\n";
    EXPECT_TRUE(SchreibeDateiAtomar(verzeichnis / "123456.dxf", dxf));

    CDxfZeichnung z;
    CDxfLayer layer;
    layer.m_strName = "Kontur";
    layer.m_bSichtbar = 1;
    layer.m_nFarbe = 2;
    const double k[5][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        CDxfLinie l;
        l.m_dStartX = k[i][0];
        l.m_dStartY = k[i][1];
        l.m_dEndeX = k[i + 1][0];
        l.m_dEndeY = k[i + 1][1];
        layer.m_aElemente.emplace_back(l);
    }
    z.m_aLayer.push_back(layer);
    z.BerechneAusdehnung();

    CProfilDaten profil;
    profil.m_szAnlage = "123456.00";
    profil.m_nAnlagenFarbe = nFarbe;
    CDxfZeichenParameter par;
    par.m_pProfil = &profil;
    par.m_bMassstabFest = 1;
    par.m_dMassstab = 2.0;
    par.m_rectZiel = {20, 280, 280, 20}; // the reference line is the bottom row of the drawing
    par.m_crHintergrund = RGB(255, 255, 255);

    QImage bild = WeissesBild(300, 300);
    CQtGeraetekontext dc(bild);
    YNachOben(dc, 20, 280);
    const CStift stift{PS_SOLID, 0, RGB(10, 20, 30)};
    dc.SelectObject(stift);
    z.Zeichne(&dc, par, 0, DXF_MODUS_ZEICHNEN);
    EXPECT_EQ(dc.GetStift(), stift);
    return bild;
}

} // namespace

TEST(QtGeraetekontext, FixtureFilledOnlyInsideAndOnlyForItsColours)
{
    // A directory of its own: test runs of other builds on this machine must not share it.
    const kervtest::CTempVerzeichnis tmp("kerv_grafik_anlage");
    const auto& verzeichnis = tmp.Pfad();
    const QImage gefuellt = ZeichneMitAnlage(2, verzeichnis);
    gefuellt.save("anlage.png");
    const QImage ohne = ZeichneMitAnlage(16, verzeichnis);

    const QRgb gruen = qRgb(0, 255, 0) & 0xFFFFFFu;
    // The fixture covers device x 20..60, rows 240..280; its inside is green, nothing else is.
    const int innen = Zaehle(gefuellt, [&](int x, int y, QRgb c) { return c == gruen && x > 20 && x < 60 && y > 240 && y < 280; });
    const int aussen = Zaehle(gefuellt, [&](int x, int y, QRgb c) { return c == gruen && !(x > 20 && x < 60 && y > 240 && y < 280); });
    EXPECT_EQ(innen, 39 * 39);
    EXPECT_EQ(aussen, 0);
    EXPECT_EQ(Zaehle(ohne, [&](int, int, QRgb c) { return c == gruen; }), 0);
    // The outline is drawn in both.
    EXPECT_EQ(ohne.pixel(40, 240) & 0xFFFFFFu, 0u);
}

TEST(BgFarbauswahlDlg, ResetThenCancelKeepsTheRecordAndOkCopiesNineColours)
{
    CBgFarbParameter farben;
    for (auto& c : farben.m_aFarben)
        c = RGB(10, 20, 30);
    const auto vorher = farben.m_aFarben;
    {
        CBgFarbauswahlDlg dlg(&farben);
        dlg.show();
        QApplication::processEvents();
        dlg.grab().save("farbauswahl.png");
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(dlg.Knopf(k)->GetColor(), QColor(10, 20, 30));
        dlg.findChild<QPushButton*>("1704")->click();
        EXPECT_EQ(dlg.Knopf(1)->GetColor(), QColor(0, 0, 255));
        dlg.findChild<QPushButton*>("2")->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(farben.m_aFarben, vorher);

    {
        CBgFarbauswahlDlg dlg(&farben);
        dlg.m_Farbwahl = [] { return std::optional<QColor>(QColor(1, 2, 3)); };
        dlg.findChild<QPushButton*>("1731")->click(); // colour 8
        dlg.m_Farbwahl = [] { return std::optional<QColor>(); };
        dlg.findChild<QPushButton*>("1701")->click(); // cancelled: colour 0 stays
        dlg.findChild<QPushButton*>("1704")->click();
        dlg.m_Farbwahl = [] { return std::optional<QColor>(QColor(4, 5, 6)); };
        dlg.findChild<QPushButton*>("1731")->click();
        dlg.findChild<QPushButton*>("1")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(farben.m_aFarben[k], CBgFarbParameter::StandardFarbe(k)) << k;
    EXPECT_EQ(farben.m_aFarben[8], RGB(4, 5, 6));
    for (int k = 9; k < CBgFarbParameter::ANZAHL; ++k)
        EXPECT_EQ(farben.m_aFarben[k], RGB(10, 20, 30)) << k;

    // Closed by the frame: cancelled, the record untouched.
    const auto nachOk = farben.m_aFarben;
    {
        CBgFarbauswahlDlg dlg(&farben);
        dlg.show();
        dlg.findChild<QPushButton*>("1704")->click();
        dlg.close();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(farben.m_aFarben, nachOk);
}

TEST(QtGeraetekontext, RundesRechteckUndWelttransformation)
{
    QImage bild = WeissesBild(200, 200);
    {
        CQtGeraetekontext dc(bild);
        YNachOben(dc, 0, 199);
        dc.SelectObject(CStift{PS_SOLID, 0, RGB(0, 0, 0)});
        dc.SelectObject(CPinsel::Null());
        // Corner radius 20: the corner pixel itself stays white, the middle of each side not.
        dc.RoundRect({10, 10, 110, 60}, 40, 40);
        // A 100 x 20 box turned by 90 degrees about (150, 100) stands upright.
        dc.SetGraphicsMode(GM_ADVANCED);
        dc.SetWorldTransform({0.0f, 1.0f, -1.0f, 0.0f, 250.0f, -50.0f});
        dc.Rectangle({100, 90, 200, 110});
        dc.SetWorldTransform(XFORM{});
        dc.SetGraphicsMode(GM_COMPATIBLE);
    }
    const auto schwarz = [&](int x, int ylog) { return (bild.pixel(x, 199 - ylog) & 0xFFFFFFu) == 0u; };
    EXPECT_FALSE(schwarz(10, 10));
    EXPECT_TRUE(schwarz(60, 10));
    EXPECT_TRUE(schwarz(10, 35));
    EXPECT_TRUE(schwarz(140, 70)) << "the turned box's upright side";
    EXPECT_TRUE(schwarz(160, 130));
    EXPECT_FALSE(schwarz(190, 100)) << "no longer lying";
}

TEST(QtGeraetekontext, SchraffurSetztNurDasMusterUndLaesstDieLueckenStehen)
{
    // A rectangle, a polygon and a flood fill with hatch brushes on white: inside, exactly the
    // pattern's pixels take the brush colour, the gaps stay white; the outline is the pen's.
    const QRgb blau = qRgb(0, 0, 255), rot = qRgb(255, 0, 0);
    QImage bild = WeissesBild(120, 40);
    {
        CQtGeraetekontext dc(bild);
        dc.SelectObject(CStift{PS_SOLID, 0, RGB(0, 0, 0)});
        dc.SelectObject(CPinsel::Schraffur(HS_BDIAGONAL, RGB(0, 0, 255)));
        dc.Rectangle({0, 0, 40, 40});
        dc.SelectObject(CPinsel::Schraffur(HS_FDIAGONAL, RGB(255, 0, 0)));
        dc.Polygon({{40, 0}, {79, 0}, {79, 39}, {40, 39}});
        dc.SelectObject(CStift{PS_SOLID, 0, RGB(0, 0, 0)});
        dc.MoveTo(80, 0); dc.LineTo(119, 0); dc.LineTo(119, 39); dc.LineTo(80, 39); dc.LineTo(80, 0);
        dc.SelectObject(CPinsel::Schraffur(HS_BDIAGONAL, RGB(0, 0, 255)));
        EXPECT_TRUE(dc.FloodFill(100, 20, RGB(0, 0, 0)));
    }
    struct SBereich {
        const char* name;
        int x0, x1, nStil;
        QRgb farbe;
    };
    for (const SBereich& b : {SBereich{"Rectangle", 0, 40, HS_BDIAGONAL, blau},
                              SBereich{"Polygon", 40, 80, HS_FDIAGONAL, rot},
                              SBereich{"FloodFill", 80, 120, HS_BDIAGONAL, blau}}) {
        int nFalsch = 0;
        for (int y = 2; y < 38; ++y)
            for (int x = b.x0 + 2; x < b.x1 - 2; ++x) {
                const QRgb soll = SchraffurPixel(b.nStil, x, y) ? b.farbe : kWeiss;
                nFalsch += (bild.pixel(x, y) & 0xFFFFFFu) != (soll & 0xFFFFFFu) ? 1 : 0;
            }
        EXPECT_EQ(nFalsch, 0) << b.name;
    }
    // The rectangle's outline is the pen's, not the hatch's.
    EXPECT_EQ(bild.pixel(0, 20) & 0xFFFFFFu, 0u);
}
