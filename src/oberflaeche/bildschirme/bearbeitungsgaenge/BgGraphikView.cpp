/*
 * Turns Qt's mouse, paint and resize events into calls on a drawing model and shows the result.
 * The base class hands itself to the model as the surface, so during a mouse call the model can
 * move the cursor, write a status text or ask for a redraw. Neuzeichnen only marks the picture as
 * stale; the next paint renders it through the derived class's ZeichneInhalt and then lays the
 * band and cross-hair over it. The derived views own their model, fit it to the window on a resize
 * and handle the double click that selects something.
 */
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgGraphikView.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace {
plattform::CPoint Punkt(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
}
} // namespace

// The derived classes pass their own m_Modell, which is constructed only after this base. The
// constructor may bind the reference but must not call the model.
CBgGraphikView::CBgGraphikView(CBgGraphikModell& modell, QWidget* parent) : QWidget(parent), m_Basis(modell)
{
    // Without tracking, Qt reports moves only while a button is held, and the cross-hair would
    // stand still.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Qt need not clear the background, because paintEvent covers the whole window with the
    // picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(50, 50);
}

plattform::CRect CBgGraphikView::Client() const { return {0, 0, width(), height()}; }

void CBgGraphikView::SetzeCursorPosition(plattform::CPoint p) { QCursor::setPos(mapToGlobal(QPoint(p.x, p.y))); }

void CBgGraphikView::SetzePfeilcursor(bool bPfeil) { setCursor(bPfeil ? Qt::ArrowCursor : Qt::CrossCursor); }

void CBgGraphikView::Statuszeile(int nText)
{
    // Without m_Text the bare text number is shown.
    if (m_Statuszeile)
        m_Statuszeile(0, m_Text ? m_Text(nText) : QString::number(nText));
}

void CBgGraphikView::Neuzeichnen()
{
    m_bBildAlt = true;
    update();
}

void CBgGraphikView::BildAktualisieren()
{
    // The size comparison also catches a resize after which nobody called Neuzeichnen.
    if (!m_bBildAlt && m_Bild.size() == size())
        return;
    // At least 1x1, since Qt cannot paint on an empty image.
    QImage bild(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bild.fill(Qt::black);
    {
        // The inner scope ends the device context before the picture it draws on is moved.
        CQtGeraetekontext dc(bild);
        ZeichneInhalt(dc);
    }
    m_Bild = std::move(bild);
    m_bBildAlt = false;
}

void CBgGraphikView::paintEvent(QPaintEvent*)
{
    BildAktualisieren();
    QPainter p(this);
    p.drawImage(0, 0, m_Bild);
    const QColor farbe = ZuQColor(m_Basis.m_crFadenkreuz);
    p.setPen(QPen(farbe, 0));
    p.setBrush(Qt::NoBrush);
    const plattform::CRect band = m_Basis.Gummiband();
    // Qt draws the right and bottom edges at left + width and top + height, so a band from 10 to
    // 30 has its lines exactly at 10 and 30.
    if (band.Width() > 0 && band.Height() > 0)
        p.drawRect(band.left, band.top, band.Width(), band.Height());
    if (m_Basis.m_bFadenkreuz) {
        const auto k = m_Basis.m_ptFadenkreuz;
        p.drawLine(0, k.y, width(), k.y);
        p.drawLine(k.x, 0, k.x, height());
    }
}

void CBgGraphikView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // A plain update repaints only the overlay over the cached picture; if the content changes,
    // the model can call Neuzeichnen through the surface.
    m_Basis.LButtonDown(Punkt(e), *this);
    update();
}

void CBgGraphikView::mouseMoveEvent(QMouseEvent* e)
{
    m_Basis.MouseMove(Punkt(e), *this);
    update();
}

void CBgGraphikView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_Basis.LButtonUp(Punkt(e), *this);
    update();
}

void CBgGraphikView::leaveEvent(QEvent*)
{
    m_Basis.Verlassen();
    update();
}

// ------------------------------------------------------------------------------ editor's pane

CBgDatenGraphikView::CBgDatenGraphikView(CBgDatenDokument& dok, const CWzDatenArray* pWzDaten,
                                         double dEinheitenProPixel, double dEinheitenProMm,
                                         double dLogischerBereich, QWidget* parent)
    : CBgGraphikView(m_Modell, parent), m_Dok(dok), m_pWzDaten(pWzDaten),
      m_Modell(dEinheitenProPixel, dEinheitenProMm, dLogischerBereich)
{
    setObjectName(QStringLiteral("CBgDatenGraphikView"));
    m_Blinker.setInterval(500);
    connect(&m_Blinker, &QTimer::timeout, this, [this] { BlinkSchritt(); });
    m_Blinker.start();
}

SBgZeichenStand CBgDatenGraphikView::Stand() const
{
    // Gathered anew for each drawing, so a changed selection in the document shows without being
    // copied here.
    return {&m_Dok.bg, m_Dok.pAufruf, m_Dok.pElement, m_pWzDaten};
}

void CBgDatenGraphikView::Aktualisiere()
{
    // The layout needs an area; without one only the redraw is requested, and resizeEvent lays out
    // later.
    if (width() > 0 && height() > 0)
        m_Modell.Aufteilen(m_Dok.bg, Client());
    Neuzeichnen();
}

void CBgDatenGraphikView::ZeigeAlles()
{
    m_Modell.ZeigeAlles();
    Neuzeichnen();
}

void CBgDatenGraphikView::ZeichneInhalt(plattform::CGeraetekontext& dc)
{
    m_Modell.Zeichne(dc, Client(), Stand());
}

void CBgDatenGraphikView::BlinkSchritt()
{
    // The step draws straight into the cached picture, so that must be laid out, current and of
    // the window's size. Otherwise the step is skipped.
    if (!m_Modell.m_bAufgeteilt || m_bBildAlt || m_Bild.size() != size())
        return;
    bool bGeblinkt = false;
    {
        CQtGeraetekontext dc(m_Bild);
        bGeblinkt = m_Modell.Blinke(dc, Client(), Stand());
    }
    // Not Neuzeichnen: that would render the picture anew and discard the step just drawn.
    if (bGeblinkt)
        update();
}

void CBgDatenGraphikView::resizeEvent(QResizeEvent* e)
{
    CBgGraphikView::resizeEvent(e);
    if (width() <= 0 || height() <= 0)
        return;
    // Lay out first, because m_bAufgeteilt is tested afterwards to decide whether the zoom can be
    // reset.
    m_Modell.Aufteilen(m_Dok.bg, Client());
    // A resize shows the whole drawing again.
    if (m_Modell.m_bAufgeteilt)
        m_Modell.ZoomZuruecksetzen(Client());
    Neuzeichnen();
}

void CBgDatenGraphikView::mousePressEvent(QMouseEvent* e)
{
    if (m_Modell.m_bAufgeteilt)
        CBgGraphikView::mousePressEvent(e);
}

void CBgDatenGraphikView::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_Modell.m_bAufgeteilt)
        CBgGraphikView::mouseReleaseEvent(e);
}

void CBgDatenGraphikView::mouseMoveEvent(QMouseEvent* e)
{
    // The base runs even without a layout, so the cross-hair follows the mouse; only the readout
    // needs the layout.
    CBgGraphikView::mouseMoveEvent(e);
    if (!m_Modell.m_bAufgeteilt || !m_Modell.m_bKoordinatenAnzeige)
        return;
    std::string x, y;
    m_Modell.Position(Punkt(e), Client(), x, y);
    if (m_Position)
        m_Position(x, y);
}

void CBgDatenGraphikView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_Modell.m_bAufgeteilt)
        return;
    if (CBasisEintrag* p = m_Modell.Waehle(Punkt(e), m_Dok.bg, m_Dok.pElement)) {
        // The document gets the new element before the redraw and before m_Gewaehlt, so both see
        // the new selection. A null result changes nothing.
        m_Dok.pElement = p;
        Neuzeichnen();
        if (m_Gewaehlt)
            m_Gewaehlt();
    }
}

// ------------------------------------------------------------------------------ test display's plan

CBgDebugGraphikView::CBgDebugGraphikView(const CKonfigurationZeiger& zeiger, CWzDatenArray* const& ppWzDaten,
                                         CBgDebugModell& dok, double dEinheitenProPixel, double dEinheitenProMm,
                                         double dLogischerBereich, QWidget* parent)
    : CBgGraphikView(m_Modell, parent),
      m_Modell(zeiger, ppWzDaten, dok, dEinheitenProPixel, dEinheitenProMm, dLogischerBereich)
{
    setObjectName(QStringLiteral("CBgDebugGraphikView"));
    // m_Text is looked up at each call, so the owner may set it after construction; until then the
    // texts are empty.
    m_Modell.m_Text = [this](int n) { return m_Text ? m_Text(n).toStdString() : std::string(); };
}

void CBgDebugGraphikView::ZeigeAlles()
{
    m_Modell.ZeigeAlles();
    Neuzeichnen();
}

void CBgDebugGraphikView::ZeichneInhalt(plattform::CGeraetekontext& dc)
{
    m_Modell.Zeichne(dc, Client());
}

void CBgDebugGraphikView::resizeEvent(QResizeEvent* e)
{
    CBgGraphikView::resizeEvent(e);
    if (width() <= 0 || height() <= 0)
        return;
    m_Modell.Skaliere(width());
    m_Modell.ZoomZuruecksetzen(width(), height());
    Neuzeichnen();
}

void CBgDebugGraphikView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The model was given the document at construction, so unlike in the editor's pane the view
    // stores no element itself.
    if (m_Modell.Waehle(Punkt(e))) {
        Neuzeichnen();
        if (m_Gewaehlt)
            m_Gewaehlt();
    }
}
