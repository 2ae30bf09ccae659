/*
 * Paints one alarm text on the colour of its class. SetzeAlarm stores both values and repaints at
 * once; paintEvent has AlarmZeile split the text and then draws the date on the right and the
 * remaining part on the left.
 */
#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"

#include "kern/rahmen/AlarmZeile.h"

#include <QPainter>

CDiagnoseAlarmZeile::CDiagnoseAlarmZeile(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("33505"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CDiagnoseAlarmZeile::SetzeAlarm(const QString& text, int nKlasse)
{
    m_strText = text;
    m_nKlasse = nKlasse;
    repaint();
}

QSize CDiagnoseAlarmZeile::sizeHint() const
{
    return {200, fontMetrics().height() + 6};
}

QColor CDiagnoseAlarmZeile::Hintergrund(int nKlasse)
{
    // Any class other than 0 and 1, including a negative one, is shown red.
    return nKlasse == 0 ? QColor(0, 224, 0) : nKlasse == 1 ? QColor(224, 224, 0) : QColor(240, 0, 0);
}

QColor CDiagnoseAlarmZeile::Schrift(int nKlasse)
{
    return nKlasse == 0 || nKlasse == 1 ? QColor(0, 0, 0) : QColor(224, 224, 224);
}

void CDiagnoseAlarmZeile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect().adjusted(1, 1, -1, -1);
    // The colour is filled before the empty-text return, so the line shows its class even without
    // text. At a width of 200 the fill takes 198 pixels and the text 190.
    p.fillRect(r, Hintergrund(m_nKlasse));
    r.adjust(4, 0, -4, 0);
    if (m_strText.isEmpty())
        return;
    const QFontMetrics fm(font());
    // The split is measured with the widget's own font, the one the painter uses, so the widths
    // match what is drawn.
    const auto z = AlarmZeile(m_strText.toStdString(), r.width(), [&fm](std::string_view s) {
        return fm.horizontalAdvance(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    });
    p.setPen(Schrift(m_nKlasse));
    const QString datum = QString::fromStdString(z.strDatum);
    p.drawText(r, Qt::AlignRight | Qt::AlignTop, datum);
    if (z.nLinksBreite > 0)
        p.drawText(QRect(r.left(), r.top(), z.nLinksBreite, r.height()), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(z.strLinks));
}
