/*
 * Sets the application font in pixels, so the screen's logical DPI does not scale it.
 */
#include "oberflaeche/gemeinsam/Programmschrift.h"

#include <QApplication>
#include <QFont>

void SetzeProgrammschrift(QApplication& app)
{
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(11);
    app.setFont(schrift);
}
