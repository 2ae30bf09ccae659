// The editor's 2D drawing in the real program on a copy of the demo installation: F8 from the
// start screen, F2 on a demo pass, and the bottom pane draws the pass (green elements inside
// the panels); a dragged band zooms, the cross-hair leaves no trace in the picture, a resize
// shows the whole drawing again; the readout reaches status pane 1. Screenshots at 800 x 600
// and the pane's picture into the build directory.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"
#include "kern/bildschirme/BgDemoProgramm.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgGraphikView.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Counts the pixels of exactly one colour in bereich. The mask drops the alpha byte, so a stored
// 0xFF00FF00 matches qRgb(0, 255, 0) by its colour alone. The rectangle must lie inside the
// picture, which is why callers cut it to bild.rect() first.
int Pixel(const QImage& bild, QRgb farbe, const QRect& bereich)
{
    int n = 0;
    // QRect's bottom() and right() are the last pixels inside, hence <=. QRect(0, y, w, 1) has top
    // and bottom both at y and scans just that row; an empty rectangle runs no loop and gives 0.
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if ((bild.pixel(x, y) & 0xFFFFFFu) == (farbe & 0xFFFFFFu))
                ++n;
    return n;
}

class BgGraphik : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_p.Gestartet());
        // A fatal failure inside the helper would only leave the helper. The macro passes it on to
        // SetUp, and gtest then skips the test body, so no test runs on a half-opened frame.
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBgCreateDoc"}));
    }
    // The frame goes while m_u and m_p, which it was opened with, still exist.
    void TearDown() override { m_pFrame.reset(); }

    void Speichere(const QImage& bild, const char* name)
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(bild.save(dir + QStringLiteral("/bg_zeichnung_%1.png").arg(QLatin1String(name)))) << name;
    }

    // The order of these members matters: m_u is built on m_p's program and the frame is opened
    // with m_u, so each stands after what it needs and is destroyed before it.
    CBgDemoProgramm m_p;
    CUmgebungUeber m_u{m_p.m_programm};
    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(BgGraphik, DerEditorZeichnetDenDurchgangUndZoomt)
{
    // F8 is pressed as the start screen's key, so that screen has to be active, and its activation
    // processed, before the key is sent.
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    Taste(Qt::Key_F8);
    QApplication::processEvents();
    auto* uebersicht = qobject_cast<CBgCreateFrame*>(m_pFrame->AktiverBildschirm());
    ASSERT_NE(uebersicht, nullptr);
    Taste(Qt::Key_Down);
    // End goes to the end of the list, so the test draws whichever pass stands last there and not
    // one chosen by name.
    Taste(Qt::Key_End);
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    auto* e = qobject_cast<CBgDatenFrame*>(m_pFrame->Bildschirme().SucheFenster("CBgDatenFrame"));
    ASSERT_NE(e, nullptr);
    auto* v = e->findChild<CBgDatenGraphikView*>(QStringLiteral("CBgDatenGraphikView"));
    ASSERT_NE(v, nullptr);
    QApplication::processEvents();
    // repaint() paints at once instead of queueing like update(), so the view has painted before
    // its model and picture are read.
    v->repaint();
    // A reference, so the checks further down see the model as the mouse and the resize change it.
    const CBgDatenGraphikModell& m = v->Modell();
    ASSERT_TRUE(m.m_bAufgeteilt) << "the demo pass's profile lays out";
    Speichere(m_pFrame->grab().toImage(), "editor");

    // The elements of the pass are drawn green (white when selected) inside side 1's panel;
    // the collision envelope red.
    QImage bild = v->Bild();
    Speichere(bild, "pane");
    const auto& seite1 = m.m_aSeiten[1];
    plattform::CGeraetekontext dc;
    // A bare device context gets the same mapping as the view at its present size; it serves only
    // to turn the panel's logical corners into pixels.
    m.BereiteVor(dc, {0, 0, v->width(), v->height()});
    const auto a = dc.LPtoDP(plattform::CPoint{seite1.m_rcBereich.left, seite1.m_rcBereich.bottom});
    const auto b = dc.LPtoDP(plattform::CPoint{seite1.m_rcBereich.right, seite1.m_rcBereich.top});
    // The corners may come out swapped, depending on which way the logical axes run. normalized()
    // puts them in order, and the cut with the picture keeps Pixel inside its bounds.
    const QRect panel = QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized().intersected(bild.rect());
    ASSERT_FALSE(panel.isEmpty());
    const auto& dok = e->Modell().Dokument();
    // Elements with a status below 2, on side 1 and with at least one figure are counted first.
    // Without any, the colour check below would fail for lack of data and not because of the
    // drawing.
    int nGezeichnet = 0;
    for (const auto& p : dok.bg.m_aBasisEintraege)
        if (p->m_nStatus < 2 && p->m_nSeite == 1 && !p->m_aGraphikelementAufrufe.empty())
            ++nGezeichnet;
    ASSERT_GT(nGezeichnet, 0) << "the demo pass has elements on the top side";
    EXPECT_GT(Pixel(bild, qRgb(0, 255, 0), panel) + Pixel(bild, qRgb(255, 255, 255), panel), 0);
    EXPECT_GT(Pixel(bild, qRgb(250, 0, 0), bild.rect()), 0);

    // The cross-hair follows the mouse over the picture and leaves no trace in it; the
    // readout goes to status pane 1.
    const QPoint mitte((a.x + b.x) / 2, (a.y + b.y) / 2);
    QTest::mouseMove(v, mitte);
    QApplication::processEvents();
    EXPECT_TRUE(m.m_bFadenkreuz);
    EXPECT_TRUE(m_pFrame->PaneText(1).startsWith(QStringLiteral("X:"))) << m_pFrame->PaneText(1).toStdString();
    // The labels with nothing between them are the readout without coordinates, so the prefix
    // alone would not prove that a position was shown.
    EXPECT_NE(m_pFrame->PaneText(1), QStringLiteral("X:  Y:"));
    // grab() renders the widget as the operator sees it, cross-hair included, while Bild() is
    // checked separately below. The count covers one pixel row: a horizontal line through it makes
    // more than half the width white.
    const auto weiss = [&](int y) {
        const QImage g = v->grab().toImage();
        return Pixel(g, qRgb(255, 255, 255), QRect(0, y, g.width(), 1));
    };
    EXPECT_GT(weiss(mitte.y()), v->width() / 2) << "the cross-hair's line";
    // The shift changes both coordinates, so the old row is now crossed by the vertical line alone
    // and its white count must fall below half the width.
    QTest::mouseMove(v, mitte + QPoint(7, 37));
    QApplication::processEvents();
    EXPECT_LT(weiss(mitte.y()), v->width() / 2) << "no trace of the old line";
    // The first picture was kept as a value and still shows the state before the mouse moved. A
    // line drawn into the stored picture could cover red pixels and change their number.
    EXPECT_EQ(Pixel(v->Bild(), qRgb(250, 0, 0), bild.rect()), Pixel(bild, qRgb(250, 0, 0), bild.rect()));

    // A dragged band zooms in: the window shrinks.
    const auto vorher = m.m_sizeFenster;
    QTest::mousePress(v, Qt::LeftButton, {}, QPoint(100, 40));
    // The move is built by hand so that it reports the left button as held. Moves carry NoButton
    // as their own button; the held one stands in the second argument. The band is 200 by 80
    // pixels, and the release is at the same point as this move.
    QMouseEvent zug(QEvent::MouseMove, QPointF(300, 120), v->mapToGlobal(QPointF(300, 120)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &zug);
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(300, 120));
    QApplication::processEvents();
    EXPECT_LT(m.m_sizeFenster.cx, vorher.cx);
    EXPECT_LT(m.m_sizeFenster.cy, vorher.cy);
    v->repaint();
    Speichere(v->Bild(), "zoom");
    EXPECT_NE(v->Bild(), bild);

    // A resize shows the whole drawing again.
    m_pFrame->resize(820, 620);
    QApplication::processEvents();
    v->repaint();
    EXPECT_EQ(m.m_ptFensterUrsprung, m.m_ptVollUrsprung);
    EXPECT_EQ(m.m_sizeFenster, m.m_sizeVoll);
}

} // namespace

namespace {

// These tests need the application object but no program and no frame: the model draws straight
// into an image.
class BgGalerie : public CMitTestApp, public ::testing::Test {};

// Appends one figure call to the element and keeps those already there. The values become
// parameters in the order given, so a value's place in the list is its parameter index.
void Aufruf(CBasisEintrag& e, int typ, std::initializer_list<double> werte)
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

// Every figure on the sides it is drawn on, turned and mirrored, rendered at 800 x 600: the
// picture is kept for the eye; the test checks that every panel got element pixels.
TEST_F(BgGalerie, AlleFigurenAufAllenSeiten)
{
    CBgDaten bg;
    auto& p = bg.m_ProfilDaten;
    // The outer box measures 1000 by 80 by 60. The inner one lies 5 inside it at both ends of the
    // first axis and 2 inside on the other two.
    p.m_dKollMin = {0.0, 0.0, 0.0};
    p.m_dKollMax = {1000.0, 80.0, 60.0};
    p.m_dHuellMin = {5.0, 2.0, 2.0};
    p.m_dHuellMax = {995.0, 78.0, 58.0};
    p.m_dMaxSpannbockabstand = 1000.0;
    CWzDatenArray wz;
    // Two entries make index 1 valid, the place every element below asks for; its radius is 5.
    wz.SetSize(2);
    wz[1].m_dRadius1 = 5.0;
    const short seiten[5] = {1, 2, 4, 5, 6};
    int n = 0;
    for (short s : seiten) {
        const bool bStirn = s == 5 || s == 6;
        for (int typ = 1; typ <= 13; ++typ) {
            auto e = std::make_unique<CBasisEintrag>();
            e->m_nSeite = s;
            e->m_nStatus = 0;
            // The turn cycles through 0 to 3 and every seventh element is mirrored, starting at n
            // = 3. The mirrored ones at n = 3, 10, 17 and 24 have turns 3, 2, 1 and 0, so
            // mirroring meets each turn.
            e->m_nDrehung = static_cast<short>(n % 4);
            e->m_bGespiegelt = (n % 7 == 3) ? 1 : 0;
            e->m_WzAnforderung.m_nWzPlatz = 1;
            e->m_aPParameter.resize(13);
            e->m_aPParameter[3].m_dWert = 1000.0;
            e->m_aPParameter[4].m_dWert = 80.0;
            e->m_aPParameter[5].m_dWert = 60.0;
            e->m_aPParameter[11].m_dWert = 80.0;
            e->m_aPParameter[12].m_dWert = 60.0;
            e->m_aSeitenmasse.resize(9);
            // Entries 3 and 4 are the side's two extents and 7 the remaining one: 1000 by 80 with
            // 60 on side 1, 60 by 80 with 1000 on sides 5 and 6, 1000 by 60 with 80 on sides 2 and
            // 4.
            e->m_aSeitenmasse[3].m_dWert = bStirn ? 60.0 : 1000.0;
            e->m_aSeitenmasse[4].m_dWert = s == 1 || bStirn ? 80.0 : 60.0;
            e->m_aSeitenmasse[7].m_dWert = bStirn ? 1000.0 : (s == 1 ? 60.0 : 80.0);
            // On the long sides the figures stand in a row, x from 90 for type 1 to 930 for type
            // 13. The small end faces use a grid four wide: type 5 lands at 22, 25 and type 13 at
            // 22, 55.
            const double x = bStirn ? 10.0 + (typ % 4) * 12.0 : 20.0 + typ * 70.0;
            const double y = bStirn ? 10.0 + (typ / 4) * 15.0 : 25.0;
            // Each type gets a list of its own length, from 4 values up to 13. Type 8 has no case
            // and takes the default.
            switch (typ) {
            case 1: Aufruf(*e, 1, {x, y, 0, 40, 12}); break;
            case 2: Aufruf(*e, 2, {x, y, 0, 8}); break;
            case 3: Aufruf(*e, 3, {x, y, 0, 40, 20, 0, 4}); break;
            case 4: Aufruf(*e, 4, {x, 0, -10, 30, 20, 0}); break;
            case 5: Aufruf(*e, 5, {x, y - 10, 0, x + 30, y + 10, 0, 4}); break;
            case 6: Aufruf(*e, 6, {x, y, 0, 15, 4, 30, 120}); break;
            case 7: Aufruf(*e, 7, {x, 0, -5, 30, 80, 10, 10, 5}); break;
            case 9: Aufruf(*e, 9, {x, 0, 0, 0, 80, 0, 20, 0, -10}); break;
            case 10: Aufruf(*e, 10, {x, 0, 0, 0, 80, 0, 20, 0, -10}); break;
            case 11: Aufruf(*e, 11, {x, y, -5, 0, 20, 30, 5, 8}); break;
            case 12: Aufruf(*e, 12, {x, y, -5, 0, 20, 0, 0, 8}); break;
            case 13: Aufruf(*e, 13, {x, y, 0, 0, 0, 0, 1, 1, 0, 40, 15, 0, 3}); break;
            default: Aufruf(*e, typ, {x, y, 0, 10}); break;
            }
            e->m_adLokalMax = {x + 40.0, y + 20.0};
            bg.m_aBasisEintraege.push_back(std::move(e));
            ++n;
        }
    }
    CMakroEintrag aufruf; // a mirrored call: its reference symbol from the far corner
    aufruf.m_nStatus = 0;
    aufruf.m_AufrufDaten.m_nSeite = 1;
    aufruf.m_AufrufDaten.m_nSpiegelBits = 1;
    aufruf.m_AufrufDaten.m_dPositionX = 100.0;
    aufruf.m_AufrufDaten.m_dPositionY = 20.0;
    // Indices into bg.m_aBasisEintraege. The first three elements were made for side 1, the side
    // of this call.
    aufruf.m_aBasisIndizes = {0, 1, 2};

    CBgDatenGraphikModell m(4000.0, 400.0, 3000000.0);
    const plattform::CRect client{0, 0, 800, 600};
    // The layout comes first: the drawing and the later BereiteVor use the panels it sets, with
    // the same client rectangle.
    m.Aufteilen(bg, client);
    ASSERT_TRUE(m.m_bAufgeteilt);
    QImage bild(800, 600, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Black is neither of the two colours counted below, so
    // the background cannot pass for an element.
    bild.fill(Qt::black);
    {
        // The inner scope ends the device context before the picture is saved and its pixels are
        // read.
        CQtGeraetekontext dc(bild);
        m.Zeichne(dc, client, {&bg, &aufruf, nullptr, &wz});
    }
    const QString dir = QStringLiteral(KERV_BILDER);
    QDir().mkpath(dir);
    EXPECT_TRUE(bild.save(dir + QStringLiteral("/bg_zeichnung_galerie.png")));
    plattform::CGeraetekontext dc;
    m.BereiteVor(dc, client);
    for (short s : seiten) {
        const auto& r = m.m_aSeiten[static_cast<std::size_t>(s)].m_rcBereich;
        const auto a = dc.LPtoDP(plattform::CPoint{r.left, r.bottom});
        const auto b = dc.LPtoDP(plattform::CPoint{r.right, r.top});
        const QRect feld = QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized().intersected(bild.rect());
        EXPECT_GT(Pixel(bild, qRgb(0, 255, 0), feld) + Pixel(bild, qRgb(255, 255, 255), feld), 0) << "side " << s;
    }
}

} // namespace
