/*
 * Draws one 16 by 15 toolbar image, chosen by its number, on a transparent pixmap without loading
 * an image file. The strip number matters only for image 5; a number without a drawing of its own
 * gets a grey box with that number written in it.
 */
#include "oberflaeche/rahmen/Bildleiste.h"

#include <QPainter>

QPixmap BildleistenBild(unsigned nStreifen, int nBild)
{
    QPixmap bild(16, 15);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (nBild) {
    case 3: // the program's sign: a profile section
        p.setPen(QColor(0, 0, 160));
        p.setBrush(QColor(170, 190, 230));
        p.drawPolygon(QPolygon({QPoint(2, 2), QPoint(13, 2), QPoint(13, 12), QPoint(9, 12),
                                QPoint(9, 6), QPoint(6, 6), QPoint(6, 12), QPoint(2, 12)}));
        break;
    case 4: // a free machining group
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        // With the one-pixel pen a rectangle 11 wide from x = 2 has its right edge at x = 13.
        p.drawRect(2, 2, 11, 10);
        break;
    case 5: // an occupied machining group
        p.setPen(Qt::black);
        p.setBrush(nStreifen == 232 ? QColor(0, 140, 0) : QColor(0, 0, 160));
        p.drawRect(2, 2, 11, 10);
        break;
    default:
        p.setPen(Qt::darkGray);
        p.setBrush(Qt::lightGray);
        p.drawRect(3, 3, 9, 8);
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 6));
        p.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QString::number(nBild));
        break;
    }
    return bild;
}
