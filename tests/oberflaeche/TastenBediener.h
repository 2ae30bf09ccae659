#pragma once
// The operator at the keyboard for the screen tests: steps that wait until a dialog is there,
// and keys sent where the operator's keys would go.

#include "LaufFrist.h"

#include "oberflaeche/rahmen/MainFrame.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// Runs start() (which may open a modal dialog and wait in it) and then each step once its
// condition holds. A step that never becomes ready must not leave the test waiting in a
// dialog's event loop: after DIALOG_FRIST_MS every dialog still open is closed and the test fails.
inline void Ablauf(const std::function<void()>& start, std::vector<SSchritt> schritte)
{
    // Shared with the queued step, which may outlive this call when the deadline struck.
    struct SZustand {
        std::size_t n = 0;         // steps queued
        std::size_t nBegonnen = 0; // steps begun
        bool bLaeuft = false;
        bool bVorbei = false;
    };
    const auto z = std::make_shared<SZustand>();
    std::vector<std::string> aGeschlossen;
    QDeadlineTimer frist(DIALOG_FRIST_MS);
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (frist.hasExpired()) {
            // Innermost first: the next tick closes the dialog beneath it.
            if (QWidget* m = Modal()) {
                aGeschlossen.push_back(m->metaObject()->className());
                if (auto* d = qobject_cast<QDialog*>(m))
                    d->done(QDialog::Rejected);
                else
                    m->close();
            }
            return;
        }
        if (!z->bLaeuft && z->n < schritte.size() && schritte[z->n].bereit()) {
            z->bLaeuft = true;
            QTimer::singleShot(0, [z, tu = schritte[z->n++].tu] {
                // Cleared first: a step may open the next dialog and wait in it.
                z->bLaeuft = false;
                if (z->bVorbei)
                    return;
                ++z->nBegonnen;
                tu();
            });
        }
    });
    t.start(5);
    start();
    while (z->nBegonnen < schritte.size() && !frist.hasExpired()) {
        QApplication::processEvents();
        QTest::qWait(5);
    }
    // After the deadline the timer closes what a step left open.
    for (int i = 0; i < 200 && Modal() != nullptr && frist.hasExpired(); ++i)
        QTest::qWait(5);
    z->bVorbei = true;
    EXPECT_EQ(z->nBegonnen, schritte.size()) << "step " << z->nBegonnen << " did not happen within " << DIALOG_FRIST_MS << " ms";
    EXPECT_TRUE(aGeschlossen.empty()) << "left open and closed after the deadline: "
                                      << ::testing::PrintToString(aGeschlossen);
}
