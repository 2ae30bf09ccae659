#include "oberflaeche/rahmen/TastaturFilter.h"

#include "kern/rahmen/FunktionstastenBelegung.h"
#include "kern/rahmen/TastaturHook.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

CTastaturFilter::CTastaturFilter(CMainFrame& rahmen) : QObject(&rahmen), m_rahmen(rahmen) {}

bool CTastaturFilter::eventFilter(QObject* ziel, QEvent* ereignis)
{
    const auto typ = ereignis->type();
    if (typ != QEvent::KeyPress && typ != QEvent::KeyRelease && typ != QEvent::ShortcutOverride)
        return false;
    auto* k = static_cast<QKeyEvent*>(ereignis);
    STastendruck t;
    if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12)
        t.nFTaste = k->key() - Qt::Key_F1;
    t.bTab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    t.bStrg = (k->modifiers() & Qt::ControlModifier) != 0;
    t.bAlt = (k->modifiers() & Qt::AltModifier) != 0;
    t.bWiederholung = k->isAutoRepeat();
    t.bLoslassen = typ == QEvent::KeyRelease;
    if (t.nFTaste < 0 && !(t.bTab && t.bStrg))
        return false;

    // The keys belong to the main window only while neither a dialog nor a message box is
    // active; those are windows of their own and get the keys themselves.
    auto* w = qobject_cast<QWidget*>(ziel);
    const bool bHaupt = w && w->window() == &m_rahmen && !QApplication::activeModalWidget();
    const auto aktion = TastaturHookAktion(t, bHaupt);
    if (typ == QEvent::ShortcutOverride) {
        // Keep shortcuts from taking keys that the filter decides on at the key press.
        if (aktion != ETastenAktion::Weiter)
            ereignis->accept();
        return false;
    }
    switch (aktion) {
    case ETastenAktion::Weiter:
        return false;
    case ETastenAktion::Schlucken:
        return true;
    case ETastenAktion::HauptfensterSchliessen:
        QTimer::singleShot(0, &m_rahmen, [r = &m_rahmen] { r->close(); });
        return true;
    case ETastenAktion::Funktionstaste:
        m_rahmen.Funktionstasten().OnFunktionstaste(CFunktionstastenBelegung::VK_F1 + t.nFTaste,
                                                    t.bWiederholung, t.bLoslassen);
        return true;
    }
    return false;
}
