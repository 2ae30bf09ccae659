#pragma once
// The QApplication of the controls' tests (made by their main, offscreen platform), and a place
// for the screenshots they leave for a look by eye.

#include <QApplication>
#include <QDir>
#include <QString>

inline QApplication& TestApp() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

inline QString BildVerzeichnis()
{
    const QString pfad = QDir::tempPath() + QStringLiteral("/kerv_steuerelemente");
    QDir().mkpath(pfad);
    return pfad;
}

// Shows a widget as the active window, so that focus and selection look as for the operator.
inline void ZeigeAktiv(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
}

// First base of a fixture whose members are widgets: the application exists before them.
struct CMitTestApp {
    CMitTestApp() { TestApp(); }
};
