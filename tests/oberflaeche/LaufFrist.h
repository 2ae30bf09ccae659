#pragma once
// Bounded waits of the GUI tests while an event loop runs.

#include "testhilfe/Frist.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

// How long any screen test waits for a dialog to come up or a step to be taken: generous for
// sanitizer builds on a busy machine, and reached only by a fault.
inline constexpr int DIALOG_FRIST_MS = 20000;

// True once bedingung() holds, with the events (deferred deletes too) handled in between; false
// when it still does not at the limit.
inline bool WarteMitEreignissen(const std::function<bool()>& bedingung, int nFristMs = DIALOG_FRIST_MS)
{
    return kervtest::WarteBis(
        [&] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return bedingung();
        },
        std::chrono::milliseconds(nFristMs));
}

// Runs lauf(), which turns an event loop until something ends it (a dialog, the program), and
// meanwhile asks fertig() every 10 ms until it returns true. Still running at the deadline: the
// test fails and abbrechen() runs on every further tick until lauf() returns, so that a window
// that never shows ends the test instead of leaving it to ctest's limit.
inline void LaufeBis(const std::function<void()>& lauf, const std::function<bool()>& fertig,
                     const std::function<void()>& abbrechen, int nFristMs = DIALOG_FRIST_MS)
{
    QDeadlineTimer frist(nFristMs);
    bool bFertig = false, bImSchritt = false, bAbgebrochen = false;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (frist.hasExpired()) {
            bAbgebrochen = true;
            abbrechen();
            return;
        }
        // A step that waits in a dialog of its own is not asked again meanwhile.
        if (bFertig || bImSchritt)
            return;
        bImSchritt = true;
        bFertig = fertig();
        bImSchritt = false;
    });
    t.start(10);
    lauf();
    t.stop();
    EXPECT_FALSE(bAbgebrochen) << "not done within " << nFristMs << " ms";
}

