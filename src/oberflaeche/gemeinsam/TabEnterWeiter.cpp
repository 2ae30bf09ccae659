/*
 * Filters the key presses of a dialog's controls and moves the focus itself. The filter goes onto
 * the children that exist at construction, so it has to be created after the dialog is filled. It
 * belongs to the dialog and is deleted with it.
 */
#include "oberflaeche/gemeinsam/TabEnterWeiter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// The next control of the tab order that can take the focus; wraps round the dialog.
QWidget* NaechstesSteuerelement(QWidget* von)
{
    QWidget* fenster = von->window();
    // The focus chain is a ring, so the walk ends back at the start; null means no other control
    // can take the focus.
    for (QWidget* w = von->nextInFocusChain(); w && w != von; w = w->nextInFocusChain()) {
        if (w->window() == fenster && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled())
            return w;
    }
    return nullptr;
}

} // namespace

CTabEnterWeiter::CTabEnterWeiter(QDialog& dialog, bool bEnterSchliesstNie)
    : QObject(&dialog), m_dialog(dialog), m_bEnterSchliesstNie(bEnterSchliesstNie)
{
    for (auto* w : dialog.findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool CTabEnterWeiter::eventFilter(QObject* ziel, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(ereignis);
    const bool bEnter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Shift+Tab is not taken here and goes back through the dialog as usual.
    const bool bTab = k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier;
    if (!bEnter && !bTab)
        return false;
    auto* w = qobject_cast<QWidget*>(ziel);
    if (!w || w->window() != &m_dialog)
        return false;
    // A button that has the focus takes Enter itself.
    if (bEnter && qobject_cast<QPushButton*>(w) && !m_bEnterSchliesstNie)
        return false;
    QWidget* neu = NaechstesSteuerelement(w);
    if (neu)
        neu->setFocus(Qt::TabFocusReason);
    if (bEnter && m_bEnterSchliesstNie)
        return true;
    // Enter in the edit before OK focuses OK and clicks it with the same key press. Without a next
    // control the cast gives null and the key is merely consumed.
    if (auto* knopf = qobject_cast<QPushButton*>(neu)) {
        if (bEnter)
            knopf->click();
        return true;
    }
    return true;
}
