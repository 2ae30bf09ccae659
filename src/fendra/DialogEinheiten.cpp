/*
 * Measures the dialog's font once, then scales dialog units by its average letter width and its
 * height, rounding to whole pixels.
 */
#include "fendra/DialogEinheiten.h"

#include <QFontMetricsF>

#include <cmath>

CDialogEinheiten::CDialogEinheiten(const QFont& schrift)
{
    const QFontMetricsF fm(schrift);
    // The average width over the 52 Latin letters, as the dialog manager measures it.
    m_dBasisX = fm.horizontalAdvance(
                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    m_dBasisY = fm.height();
}

// With an average width of 6 pixels, 50 units give 50 * 6 / 4 = 75 pixels.
int CDialogEinheiten::X(int nDlu) const { return static_cast<int>(std::lround(nDlu * m_dBasisX / 4.0)); }
int CDialogEinheiten::Y(int nDlu) const { return static_cast<int>(std::lround(nDlu * m_dBasisY / 8.0)); }

QRect CDialogEinheiten::Rechteck(int x, int y, int cx, int cy) const
{
    return QRect(X(x), Y(y), X(cx), Y(cy));
}

QSize CDialogEinheiten::Groesse(int cx, int cy) const { return QSize(X(cx), Y(cy)); }
