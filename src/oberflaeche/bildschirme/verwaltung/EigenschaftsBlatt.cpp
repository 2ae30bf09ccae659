/*
 * Keeps page changes of a modal tab sheet behind the exchange of the page being left.
 * eventFilter() catches presses on the tab bar and the Ctrl keys and hands them to Wechsle(),
 * which first takes over the current page and switches only if that succeeds. accept() takes over
 * all pages before it lets the dialog close.
 */
#include "oberflaeche/bildschirme/verwaltung/EigenschaftsBlatt.h"

#include "oberflaeche/bildschirme/verwaltung/FeldSeite.h"
#include "oberflaeche/gemeinsam/DialogKnoepfe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

CEigenschaftsBlatt::CEigenschaftsBlatt(const QString& titel, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(titel);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    m_pReiter = new QTabWidget(this);
    // Pages change only through Wechsle(), which runs the exchange of the page left.
    m_pReiter->tabBar()->installEventFilter(this);
    lay->addWidget(m_pReiter);
    // Wide enough for the tabs of four pages side by side.
    setMinimumWidth(600);
    lay->addLayout(DialogKnopfZeile(*this));
    // Key events go to the focused control, so the filter sits on the application to see them
    // before that control does.
    qApp->installEventFilter(this);
}

void CEigenschaftsBlatt::FuegeSeiteHinzu(QWidget* seite)
{
    // The tab label is the page's window title at this moment, so the title has to be set before
    // the page is added.
    m_pReiter->addTab(seite, seite->windowTitle());
}

bool CEigenschaftsBlatt::UebernehmeAktuelle()
{
    auto* seite = qobject_cast<CFeldSeite*>(m_pReiter->currentWidget());
    return !seite || seite->Uebernehme();
}

bool CEigenschaftsBlatt::Wechsle(int nNeu)
{
    const int n = m_pReiter->count();
    if (n == 0)
        return false;
    // Wraps in both directions: with 4 pages, 4 becomes 0, and -1 becomes (-1 + 4) % 4 = 3.
    nNeu = (nNeu % n + n) % n;
    if (nNeu == m_pReiter->currentIndex() || !UebernehmeAktuelle())
        return false;
    m_pReiter->setCurrentIndex(nNeu);
    // The first control of the new page takes the focus.
    QWidget* seite = m_pReiter->currentWidget();
    if (QWidget* erstes = seite->nextInFocusChain(); erstes && seite->isAncestorOf(erstes))
        erstes->setFocus(Qt::TabFocusReason);
    return true;
}

void CEigenschaftsBlatt::accept()
{
    // The active page first, then every other page in its order.
    if (!UebernehmeAktuelle())
        return;
    for (int i = 0; i < m_pReiter->count(); ++i) {
        auto* seite = qobject_cast<CFeldSeite*>(m_pReiter->widget(i));
        if (seite && i != m_pReiter->currentIndex() && !seite->Uebernehme()) {
            // Switches directly, not through Wechsle(), because the active page has already been
            // taken over.
            m_pReiter->setCurrentIndex(i);
            return;
        }
    }
    QDialog::accept();
}

bool CEigenschaftsBlatt::eventFilter(QObject* ziel, QEvent* ereignis)
{
    auto* w = qobject_cast<QWidget*>(ziel);
    // An application filter sees the events of every window; those outside the sheet, or arriving
    // while another modal dialog lies on top, pass untouched.
    if (!w || w->window() != this || QApplication::activeModalWidget() != this)
        return false;
    if (ereignis->type() == QEvent::MouseButtonPress && ziel == m_pReiter->tabBar()) {
        const auto* m = static_cast<QMouseEvent*>(ereignis);
        const int nTab = m_pReiter->tabBar()->tabAt(m->position().toPoint());
        if (nTab >= 0)
            Wechsle(nTab);
        return true;
    }
    if (ereignis->type() != QEvent::KeyPress && ereignis->type() != QEvent::ShortcutOverride)
        return false;
    const auto* k = static_cast<QKeyEvent*>(ereignis);
    if (!(k->modifiers() & Qt::ControlModifier))
        return false;
    int nSchritt = 0;
    if (k->key() == Qt::Key_PageDown || (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier)))
        nSchritt = 1;
    else if (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_Backtab ||
             (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier)))
        nSchritt = -1;
    if (nSchritt == 0)
        return false;
    // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of firing a
    // shortcut. The page changes only on that KeyPress, otherwise one stroke would move two pages.
    if (ereignis->type() == QEvent::ShortcutOverride) {
        ereignis->accept();
        return true;
    }
    Wechsle(m_pReiter->currentIndex() + nSchritt);
    return true;
}
