#pragma once
// The operator at the keyboard for the screen tests: steps that wait until a dialog is there,
// and keys sent where the operator's keys would go.

#include "oberflaeche/rahmen/MainFrame.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>

// One step of the operator: waits until bereit() holds, then acts.
struct SSchritt {
    std::function<bool()> bereit;
    std::function<void()> tu;
};

inline QWidget* Modal() { return QApplication::activeModalWidget(); }

template <class T> std::function<bool()> IstModal()
{
    return [] { return qobject_cast<T*>(Modal()) != nullptr; };
}

// Where the operator's keys go: the focus of the active dialog or menu, else of the window.
inline QWidget* Ziel()
{
    if (auto* p = QApplication::activePopupWidget())
        return p;
    if (QWidget* m = Modal()) {
        if (!m->isActiveWindow())
            QApplication::setActiveWindow(m);
        QWidget* f = m->focusWidget();
        return f && f->window() == m ? f : m;
    }
    if (QWidget* f = QApplication::focusWidget())
        return f;
    if (QWidget* a = QApplication::activeWindow())
        return a;
    // After a dialog the offscreen platform may leave no window active: the main window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<CMainFrame*>(w); r && r->isVisible()) {
            QApplication::setActiveWindow(r);
            return r;
        }
    return nullptr;
}

inline void Taste(int nTaste, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTest::keyClick(Ziel(), static_cast<Qt::Key>(nTaste), mod);
}

inline void Tippe(const QString& text) { QTest::keyClicks(Ziel(), text); }
