/*
 * Provides the common ground of the machine screens and draws their symbols. The document opens
 * only if the program has PLC data; the frame creates the menu, passes changes of window
 * activation on to Aktiviert and, once StarteTimer was called, runs Aktualisiere at each tick
 * until closing stops the timer. Texts and messages go through the main frame's environment. The
 * drawing half needs none of that state: MaschinenBild maps a picture number to a drawing function
 * and SetzeBild puts the result into a label.
 */
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include "kern/anwendung/StartPorts.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

bool CMaschinenDoc::OnNewDocument()
{
    // Plc() dereferences this pointer, so it may be used only after OnNewDocument returned true.
    m_pPlc = umgebung::Plc(m_umgebung.Programm());
    return m_pPlc != nullptr;
}

CMaschinenFrame::CMaschinenFrame(CMainFrame& rahmen, CMaschinenDoc& dokument, int nVorlage, int nTitel,
                                 const std::vector<SMenuePunkt>& menue)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument), m_nTitel(nTitel)
{
    setObjectName(QString::number(nVorlage));
    m_apOben = LegeMenueAn(menue);
    m_aktivierung = connect(this, &QMdiSubWindow::windowStateChanged, this,
                            [this](Qt::WindowStates alt, Qt::WindowStates neu) {
                                // The exclusive or leaves the bits that changed: going from active
                                // to active and maximised keeps the active bit equal, so Aktiviert
                                // is not called.
                                if ((alt ^ neu) & Qt::WindowActive)
                                    Aktiviert(neu & Qt::WindowActive);
                            });
    BaueTexteNeu();
}

CMaschinenFrame::~CMaschinenFrame()
{
    // The sub-window's own destructor reports its state change no more to this object.
    disconnect(m_aktivierung);
    // Aktualisiere is pure virtual here, so no tick may come once the derived frame is gone.
    m_timer.stop();
}

void CMaschinenFrame::StarteTimer(int nMs)
{
    // Meant to be called once per frame: each call adds a connection, and two would run
    // Aktualisiere twice per tick.
    connect(&m_timer, &QTimer::timeout, this, [this] { Aktualisiere(); });
    m_timer.start(nMs);
}

QString CMaschinenFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

void CMaschinenFrame::BaueTexteNeu()
{
    setWindowTitle(QText(m_nTitel));
    SetzeMenueTexte(m_apOben);
}


void CMaschinenFrame::ZeigeTasten(std::span<const SFunktionstaste> tasten)
{
    auto& r = Hauptrahmen();
    // A command that switched to another screen leaves that screen's keys alone.
    if (r.AktiverBildschirm() != this)
        return;
    r.ToolBar().RichteEin(150, {{0, TBBS_BUTTON, 3}}, CKervToolBarModell::KEINE);
    // Qualified, because this class has a method of the same name that would call itself.
    CBildschirmFrame::ZeigeTasten(tasten);
}

void CMaschinenFrame::Schliesse()
{
    // Stopped before the base closes the window, so no refresh runs on a screen being closed.
    m_timer.stop();
    CBildschirmFrame::Schliesse();
}

void CMaschinenFrame::Meldung(const std::string& s)
{
    Hauptrahmen().Umgebung().Meldungen().Meldung(s, IMeldungen::ESymbol::Ausrufezeichen);
}

std::string CMaschinenFrame::Text(int nr) const { return Hauptrahmen().Umgebung().Text(nr); }

// ---------------------------------------------------------------------------- pictures

namespace {

using namespace maschine;

const QColor kGrau(192, 192, 192);
const QColor kCyan(0, 255, 255);

QPixmap Leer(int cx, int cy, const QColor& grund)
{
    QPixmap p(cx, cy);
    p.fill(grund);
    return p;
}

void Rahmen(QPainter& g, int cx, int cy)
{
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the given size, so 31 spans pixels 0 to 31 of a
    // 32-pixel picture.
    g.drawRect(0, 0, cx - 1, cy - 1);
}

QPixmap Buchstabe(const QString& s, bool bHell)
{
    QPixmap p = Leer(32, 32, bHell ? kCyan : kGrau);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(s.size() > 1 ? 14 : 20);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::black);
    g.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, s);
    Rahmen(g, 32, 32);
    return p;
}

QPixmap Welle(bool bDicht, bool bHell)
{
    QPixmap p = Leer(32, 32, bHell ? kCyan : kGrau);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 2));
    QPainterPath w;
    const double dPerioden = bDicht ? 4.0 : 1.5;
    for (int x = 3; x <= 29; ++x) {
        // x runs over 26 steps and y swings between 12 and 24. At x = 16, half way, the dense wave
        // has done two full periods and is at 18, the wide one three quarters of a period and is
        // at 12.
        const double y = 18 + 6 * std::sin((x - 3) / 26.0 * dPerioden * 2 * M_PI);
        if (x == 3)
            w.moveTo(x, y);
        else
            w.lineTo(x, y);
    }
    g.drawPath(w);
    if (bDicht) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(9);
        g.setFont(f);
        g.drawText(QRect(2, 1, 10, 10), Qt::AlignCenter, QStringLiteral("1"));
    }
    Rahmen(g, 32, 32);
    return p;
}

QPixmap Spindel(bool bWaagerecht)
{
    QPixmap p = Leer(32, 32, kGrau);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(QColor(128, 128, 128));
    if (bWaagerecht) {
        g.drawRect(4, 11, 16, 10);
        g.setBrush(Qt::black);
        g.drawRect(20, 14, 9, 4);
    } else {
        g.drawRect(11, 3, 10, 16);
        g.setBrush(Qt::black);
        g.drawRect(14, 19, 4, 9);
    }
    Rahmen(g, 32, 32);
    return p;
}

QPixmap Klemmung(bool bGeklemmt)
{
    QPixmap p = Leer(32, 32, kGrau);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 2));
    g.drawLine(16, 4, 16, 28);
    auto pfeil = [&g](int x0, int x1) {
        g.drawLine(x0, 16, x1, 16);
        // The barbs point back from the tip: pfeil(3, 13) draws them from (13, 16) to (9, 12) and
        // (9, 20).
        const int d = x1 > x0 ? -4 : 4;
        g.drawLine(x1, 16, x1 + d, 12);
        g.drawLine(x1, 16, x1 + d, 20);
    };
    if (bGeklemmt) { // arrows towards the axis
        pfeil(3, 13);
        pfeil(29, 19);
    } else {
        pfeil(13, 3);
        pfeil(19, 29);
    }
    Rahmen(g, 32, 32);
    return p;
}

QPixmap Klammer(int nHoehe)
{
    QPixmap p(12, nHoehe);
    // Transparent, so the form shows through around the bracket.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 2));
    g.drawLine(10, 2, 4, 2);
    g.drawLine(4, 2, 4, nHoehe - 3);
    g.drawLine(4, nHoehe - 3, 10, nHoehe - 3);
    g.drawLine(0, nHoehe / 2, 4, nHoehe / 2);
    return p;
}

QPixmap Maschine()
{
    QPixmap p = Leer(200, 150, Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 2));
    g.setBrush(QColor(210, 210, 210));
    g.drawRect(10, 110, 180, 20);      // bed
    g.drawRect(70, 20, 40, 70);        // carriage
    g.setBrush(QColor(150, 150, 150));
    g.drawRect(82, 90, 16, 18);        // spindle
    g.setPen(QPen(Qt::blue, 2));
    auto pfeil = [&g](QPointF a, QPointF b, const QString& s) {
        g.drawLine(a, b);
        // d is the unit vector along the arrow and n is perpendicular to it; a and b must differ,
        // or the length to divide by is zero. For X, d is (1, 0) and n is (0, 1), the barbs end at
        // (169, 64) and (169, 56), and the letter is centred at (187, 60).
        const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF n(-d.y(), d.x());
        g.drawLine(b, b - 6 * d + 4 * n);
        g.drawLine(b, b - 6 * d - 4 * n);
        g.drawText(QRectF(b.x() - 10 + 12 * d.x(), b.y() - 10 + 12 * d.y(), 20, 20), Qt::AlignCenter, s);
    };
    pfeil({120, 60}, {175, 60}, QStringLiteral("X"));
    pfeil({40, 90}, {20, 70}, QStringLiteral("Y"));
    pfeil({90, 15}, {90, 2}, QStringLiteral("Z"));
    // Qt counts arc angles in sixteenths of a degree: this starts at 30 degrees and runs 240
    // degrees counter-clockwise.
    g.drawArc(QRectF(118, 90, 30, 30), 30 * 16, 240 * 16);
    g.drawText(QRectF(150, 92, 20, 20), Qt::AlignCenter, QStringLiteral("C"));
    return p;
}

} // namespace

QPixmap MaschinenBild(int n)
{
    switch (n) {
    case BILD_SPINDEL_WAAGERECHT: return Spindel(true);
    case BILD_SPINDEL_SENKRECHT: return Spindel(false);
    case BILD_KLAMMER: return Klammer(170);
    case BILD_KLAMMER_IB: return Klammer(255);
    // The letter and wave symbols have two numbers each: the base is drawn on grey, the next one
    // on cyan.
    case BILD_X: case BILD_X + 1: return Buchstabe(QStringLiteral("X"), n != BILD_X);
    case BILD_Y: case BILD_Y + 1: return Buchstabe(QStringLiteral("Y"), n != BILD_Y);
    case BILD_Z: case BILD_Z + 1: return Buchstabe(QStringLiteral("Z"), n != BILD_Z);
    case BILD_C: case BILD_C + 1: return Buchstabe(QStringLiteral("C"), n != BILD_C);
    case BILD_WZW: case BILD_WZW + 1: return Buchstabe(QStringLiteral("WW"), n != BILD_WZW);
    case BILD_VORSCHUB: case BILD_VORSCHUB + 1: return Welle(true, n != BILD_VORSCHUB);
    case BILD_EILGANG: case BILD_EILGANG + 1: return Welle(false, n != BILD_EILGANG);
    case BILD_C_GELOEST: return Klemmung(false);
    case BILD_C_GEKLEMMT: return Klemmung(true);
    case BILD_MASCHINE_REFERENZ:
    case BILD_MASCHINE: return Maschine();
    // An unknown number gives a null pixmap, which leaves the label in SetzeBild without a
    // picture.
    default: return {};
    }
}

void SetzeBild(QLabel& label, int nBild)
{
    label.setPixmap(MaschinenBild(nBild));
    // The label keeps the number too, since a pixmap does not tell which picture it shows.
    label.setProperty("bild", nBild);
}
