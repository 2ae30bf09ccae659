/*
 * A push button that paints itself completely: fill, bevel, text and focus rectangle, running from
 * paintEvent through DrawItem and Zeichne to ZeichneRahmen. The sign of the depth decides whether
 * it looks raised or sunken. Anbinden lets it take the place of an existing widget found by its
 * number.
 */
#include "oberflaeche/steuerelemente/ColorButton.h"

#include <QLayout>
#include <QPainter>

#include <cstdlib>

namespace {

// One-pixel line from (x1, y1) up to, not including, (x2, y2); only horizontal or vertical.
void Linie(QPainter& p, int x1, int y1, int x2, int y2)
{
    // From x 3 to 10 this paints pixels 3 to 9. Empty or reversed spans paint nothing, as happens
    // when the bevel is deeper than the button.
    if (y1 == y2 && x2 > x1)
        p.drawLine(x1, y1, x2 - 1, y1);
    else if (x1 == x2 && y2 > y1)
        p.drawLine(x1, y1, x1, y2 - 1);
}

// A focus rectangle as a dotted line.
void Fokusrahmen(QPainter& p, const QRect& r)
{
    QPen stift(Qt::black);
    stift.setStyle(Qt::DotLine);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {}

// Returns true if this button already holds the number, false without a parent or a match.
bool CColorButton::Anbinden(unsigned nID, QWidget* parent)
{
    QWidget* alt = parent ? parent->findChild<QWidget*>(QString::number(nID)) : nullptr;
    if (!alt || alt == this)
        return alt == this;
    QWidget* eltern = alt->parentWidget();
    setParent(eltern);
    setObjectName(alt->objectName());
    setGeometry(alt->geometry());
    if (auto* knopf = qobject_cast<QAbstractButton*>(alt))
        setText(knopf->text());
    // replaceWidget returns the old layout item, which the caller must delete; the widget itself
    // goes below.
    if (eltern && eltern->layout())
        delete eltern->layout()->replaceWidget(alt, this);
    // setParent has hidden this button. isVisibleTo also holds while the parent is not yet shown,
    // and must be read before alt is hidden.
    setVisible(alt->isVisibleTo(eltern));
    alt->hide();
    // alt lives on until the event loop deletes it; without its name, a search finds only this
    // button.
    alt->setObjectName(QString());
    alt->deleteLater();
    return true;
}

void CColorButton::ZeichneRahmen(QPainter& p, QRect& r, int d)
{
    const int n = std::abs(d);
    // Edges in the rectangle's exclusive coordinates, as the bevel was designed.
    int links = r.left(), oben = r.top(), rechts = r.right() + 1, unten = r.bottom() + 1;
    for (int i = 0; i < n; ++i) {
        QColor dunkel, hell;
        if (n == 1) {
            dunkel = QColor(128, 128, 128);
            hell = QColor(255, 255, 255);
        } else {
            // The contrast fades inwards: for depth 2 the outer ring has 127 and 255, the inner
            // one 85 and 223.
            const int dg = 255 / (i + 2);
            const int hg = 192 + 63 / (i + 1);
            dunkel = QColor(dg, dg, dg);
            hell = QColor(hg, hg, hg);
        }
        const QColor obenLinks = d > 0 ? hell : dunkel;
        QColor untenRechts = d > 0 ? dunkel : hell;
        // Sunken bevels of two or more rings end in a nearly black inner edge at the bottom right.
        if (d < -1 && i == n - 1)
            untenRechts = QColor(1, 1, 1);
        p.setPen(obenLinks);
        Linie(p, links, oben, rechts, oben);
        Linie(p, links, oben, links, unten);
        p.setPen(untenRechts);
        Linie(p, links + 1, unten - 1, rechts, unten - 1);
        Linie(p, rechts - 1, oben + 1, rechts - 1, unten);
        ++links;
        ++oben;
        --rechts;
        --unten;
    }
    // Hands the caller the area inside the bevel: 100 x 30 at depth 2 becomes 96 x 26.
    r = QRect(QPoint(links, oben), QPoint(rechts - 1, unten - 1));
}

void CColorButton::Zeichne(QPainter& p, int nTiefe)
{
    QRect r = rect();
    p.fillRect(r, m_clrFuellung);
    ZeichneRahmen(p, r, nTiefe);
    // Centred horizontally; without single-line drawing the text stands at the top.
    p.setPen(m_clrSchrift);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, text());
}

void CColorButton::DrawItem(QPainter& p)
{
    const QRect fokus = rect().adjusted(4, 4, -4, -4);
    Zeichne(p, m_nTiefe);
    if (hasFocus()) {
        Fokusrahmen(p, fokus);
        if (isDown()) {
            // Fills over everything drawn so far, so the focus rectangle has to be drawn again.
            Zeichne(p, -1);
            Fokusrahmen(p, fokus);
        }
    }
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    DrawItem(p);
}
