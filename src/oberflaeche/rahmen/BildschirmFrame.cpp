/*
 * Ties one screen to the main window. On activation the screen sets its keys first and then its
 * view receives the keyboard focus. Menu commands end in OnBefehl, while window switching and help
 * go to the main frame or its screen management. Menu items are made without texts and carry only
 * a text number, so SetzeMenueTexte must run before they are shown; BaueMenue relies on the
 * screen's BaueTexteNeu for that.
 */
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include "kern/rahmen/HilfeThema.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>

namespace {

// A report list: whole rows are chosen. Tables that choose cells keep their own Down.
bool IstListe(const QAbstractItemView& l)
{
    return l.selectionBehavior() == QAbstractItemView::SelectRows &&
           l.selectionMode() != QAbstractItemView::NoSelection;
}

} // namespace

CBildschirmFrame::CBildschirmFrame(CMainFrame& rahmen, CBildschirmDoc& dokument)
    : m_rahmen(rahmen), m_dokument(dokument)
{
    // Screens fill the sub-window area; switching between them is the function keys' job.
    setWindowFlags(Qt::FramelessWindowHint);
    // Closing the sub-window does not destroy the frame. It goes through deleteLater or a delete
    // by the screen management, and its destroyed signal then releases the document.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

CBildschirmFrame::~CBildschirmFrame()
{
    // The area announces the next active screen while this one is being taken apart.
    disconnect(m_vordergrund);
}

// Call this once per frame: m_vordergrund keeps a single connection, and the destructor can cut
// only that one.
void CBildschirmFrame::NurImVordergrund()
{
    m_vordergrund = connect(m_rahmen.MdiBereich(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w == this) {
            m_bWarAktiv = true;
            return;
        }
        // Until the screen has been in front itself, other activations are ignored, or it could be
        // left before it was ever shown. A null window means that no sub-window is active, not
        // that another screen took over. For the sequence this, null, other, Verlassen runs once,
        // at the third signal.
        if (!m_bWarAktiv || !w)
            return;
        m_bWarAktiv = false;
        Verlassen();
    });
}

bool CBildschirmFrame::OnBefehl(unsigned) { return false; }

bool CBildschirmFrame::BehandeltBefehl(unsigned) const { return false; }

bool CBildschirmFrame::KannSchliessen() { return m_dokument.SaveModified(); }

void CBildschirmFrame::Aktiviert()
{
    OnSetFocus();
    // Lists created since the last activation get the filter too; installing again is harmless.
    for (auto* l : findChildren<QAbstractItemView*>())
        if (IstListe(*l))
            l->installEventFilter(this);
    // Asked of the main window, which knows its focus also while another window is active.
    const QWidget* f = window()->focusWidget();
    // Focus on the frame itself does not count as placed, so the view still receives it in that
    // case.
    if (f && f != this && isAncestorOf(f))
        return;
    if (QWidget* a = Ansicht())
        a->setFocus(Qt::OtherFocusReason);
}

QWidget* CBildschirmFrame::Ansicht() const
{
    if (auto* l = qobject_cast<QAbstractItemView*>(widget()); l && IstListe(*l))
        return l;
    // Visibility is tested relative to this frame, so a list also counts while the frame itself is
    // not yet on screen.
    for (auto* l : findChildren<QAbstractItemView*>())
        if (IstListe(*l) && l->isVisibleTo(this) && l->focusPolicy() != Qt::NoFocus)
            return l;
    return nullptr;
}

bool CBildschirmFrame::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        auto* l = qobject_cast<QAbstractItemView*>(o);
        // The key is taken over only while nothing is selected and there is a row to select. The
        // first Down selects row 0; the second finds a selection and goes on to Qt's own handling,
        // as does a Down in an empty list.
        if (l && k->key() == Qt::Key_Down && k->modifiers() == Qt::NoModifier && IstListe(*l) && l->model() &&
            l->selectionModel() && !l->selectionModel()->hasSelection() && l->model()->rowCount(l->rootIndex()) > 0) {
            // Qt would only move the cursor on from the current row, and not at all on the last.
            l->selectionModel()->setCurrentIndex(l->model()->index(0, 0, l->rootIndex()),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
    }
    return QMdiSubWindow::eventFilter(o, e);
}

bool CBildschirmFrame::IstOffen(std::string_view k) const
{
    // A string_view need not end in a null character, so it is copied before being passed as a C
    // string.
    return m_rahmen.Bildschirme().SucheFenster(std::string(k).c_str()) != nullptr;
}

bool CBildschirmFrame::HatVorlage(std::string_view d) const { return m_rahmen.Bildschirme().Register().SucheVorlage(d) >= 0; }

bool CBildschirmFrame::AktiviereFenster(const char* k) { return m_rahmen.Bildschirme().AktiviereFenster(k); }

bool CBildschirmFrame::NaechstesFenster() { return m_rahmen.NaechsterBildschirm(); }

void CBildschirmFrame::Schliesse() { deleteLater(); }

void CBildschirmFrame::Hilfe(const std::string& strThema) { m_rahmen.WinHelp(strThema, HILFE_THEMA); }

void CBildschirmFrame::ZeigeTasten(std::span<const SFunktionstaste> tasten)
{
    auto& f = m_rahmen.Funktionstasten();
    // Clearing first matters because entries with command 0 are skipped: their keys stay empty
    // instead of keeping the previous screen's command.
    f.LoescheTasten();
    for (const SFunktionstaste& t : tasten)
        if (t.nBefehl != 0)
            f.SetzeTaste(t.nTaste, t.nBefehl, t.nText);
    f.AktualisiereZustand();
    f.update();
}

// Handles two levels: top items and the items of their popups. Each call returns only its own top
// items but appends them to m_apMenue, so calls yielding 3 and then 2 items leave 5 for the bar.
std::vector<QAction*> CBildschirmFrame::LegeMenueAn(const std::vector<SMenuePunkt>& menue)
{
    std::vector<QAction*> oben;
    for (const SMenuePunkt& p : menue) {
        if (!p.bPopup) {
            oben.push_back(MenueAktion(p, nullptr));
            continue;
        }
        auto* popup = new QMenu(this);
        popup->menuAction()->setProperty("text_nr", p.nText);
        for (const SMenuePunkt& u : p.aUnter)
            MenueAktion(u, popup);
        oben.push_back(popup->menuAction());
    }
    m_apMenue.insert(m_apMenue.end(), oben.begin(), oben.end());
    return oben;
}

void CBildschirmFrame::BaueMenue(QMenuBar& leiste)
{
    if (m_apMenue.empty())
        return;
    // Texts are set each time the menu is built, before the items enter the bar. The bar does not
    // take ownership of the actions, so the same ones can be added again at the next activation.
    BaueTexteNeu();
    for (QAction* a : m_apMenue)
        leiste.addAction(a);
}

QAction* CBildschirmFrame::MenueAktion(const SMenuePunkt& p, QMenu* popup)
{
    auto* a = popup ? popup->addAction(QString()) : new QAction(this);
    a->setProperty("text_nr", p.nText);
    a->setData(p.nBefehl);
    a->setEnabled(p.bAktiv);
    // This command goes straight to the sub-window area and never reaches OnBefehl. For the others
    // the number is captured by value, so the action does not depend on the table entry p still
    // existing when it is triggered.
    if (p.nBefehl == ID_FENSTER_UEBERLAPPEND)
        connect(a, &QAction::triggered, this, [this] { m_rahmen.MdiBereich()->cascadeSubWindows(); });
    else
        connect(a, &QAction::triggered, this, [this, n = p.nBefehl] { OnBefehl(n); });
    return a;
}

void CBildschirmFrame::SetzeMenueTexte(const std::vector<QAction*>& aOben) const
{
    auto setze = [this](QAction* a) {
        const std::string s = m_rahmen.Umgebung().Text(a->property("text_nr").toInt());
        a->setText(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    };
    // Top items are set unconditionally and therefore need a text_nr property. Popup items without
    // one keep their text, so a screen can add items it labels itself.
    for (QAction* a : aOben) {
        setze(a);
        if (QMenu* m = a->menu())
            for (QAction* u : m->actions())
                if (u->property("text_nr").isValid())
                    setze(u);
    }
}
