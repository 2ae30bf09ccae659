/*
 * Draws the title picture once into a pixmap and shows it centred in a label on a white form. The
 * constructor sets the colours first and then hands the finished picture to the label; a later
 * resize moves the picture but does not scale or redraw it.
 */
#include "oberflaeche/bildschirme/verwaltung/StartView.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The title picture: the program's name in blue on white over a profile section.
QPixmap TitelBild()
{
    QPixmap bild(420, 220);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blau(0, 0, 255);
    p.setPen(QPen(blau, 3));
    p.setBrush(QColor(220, 228, 255));
    // The eight corners form a U open at the bottom, 80 wide and 70 high, with legs 22 wide and a
    // top bar 25 thick.
    p.drawPolygon(QPolygon({QPoint(170, 20), QPoint(250, 20), QPoint(250, 90), QPoint(228, 90),
                            QPoint(228, 45), QPoint(192, 45), QPoint(192, 90), QPoint(170, 90)}));
    QFont gross(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text inside its fixed box at any screen resolution.
    gross.setPixelSize(40);
    gross.setBold(true);
    p.setFont(gross);
    p.setPen(blau);
    p.drawText(QRect(0, 100, 420, 56), Qt::AlignCenter, QStringLiteral("BELVAR VAMO"));
    QFont klein(QStringLiteral("DejaVu Sans"));
    klein.setPixelSize(20);
    p.setFont(klein);
    p.drawText(QRect(0, 160, 420, 40), Qt::AlignCenter,
               QStringLiteral("QEX Bearbeitungszentrum"));
    return bild;
}

} // namespace

CStartView::CStartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("175"));
    // The whole form is white, its texts blue.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(pal);
    // Without this a child widget does not paint its own background, and the white set above would
    // not show.
    setAutoFillBackground(true);

    m_stBild = new QLabel(this);
    m_stBild->setObjectName(QStringLiteral("1576"));
    m_stBild->setPixmap(TitelBild());
    m_stBild->setAlignment(Qt::AlignCenter);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_stBild, 1, Qt::AlignCenter);
}
