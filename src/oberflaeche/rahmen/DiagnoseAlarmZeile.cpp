#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"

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
    update();
}

QSize CDiagnoseAlarmZeile::sizeHint() const
{
    return {200, fontMetrics().height() + 6};
}

void CDiagnoseAlarmZeile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_strText.isEmpty())
        return;
    // Machine faults in red, warnings in dark yellow, the rest in the text colour.
    QColor farbe = palette().color(QPalette::WindowText);
    if (m_nKlasse >= 30000)
        farbe = QColor(200, 0, 0);
    else if (m_nKlasse >= 10000)
        farbe = QColor(150, 110, 0);
    p.setPen(farbe);
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, m_strText);
}
