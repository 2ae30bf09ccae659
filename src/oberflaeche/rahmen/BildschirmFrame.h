#pragma once
// Base of every screen's frame: a sub-window of the main frame that sets the screen toolbar
// and the function keys when it becomes active and receives the commands of both. It is the
// screen's navigation port, answered from the screen management for every screen alike.

#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"

#include <QMdiSubWindow>

#include <span>
#include <vector>

class CBildschirmDoc;
class CMainFrame;
class QAction;
class QMenu;
class QMenuBar;

class CBildschirmFrame : public QMdiSubWindow, public virtual IBildschirmNavigation {
    Q_OBJECT
public:
    CBildschirmFrame(CMainFrame& rahmen, CBildschirmDoc& dokument);
    ~CBildschirmFrame() override;

    CMainFrame& Hauptrahmen() const { return m_rahmen; }
    CBildschirmDoc& Dokument() const { return m_dokument; }

    // The screen became the active one: toolbar and function keys.
    virtual void OnSetFocus() {}
    // The main frame activated the screen: OnSetFocus, then the keyboard focus goes to the
    // screen's view unless OnSetFocus placed it in the screen itself. Down in a list of the
    // screen that has no selection selects the list's first row, so that a list screen is
    // worked by keys from the moment it shows.
    void Aktiviert();
    // A command of a function key, the toolbar or the keyboard; false when not handled.
    virtual bool OnBefehl(unsigned nBefehl);
    // Whether the screen can act on the command now; a key without is shown disabled.
    virtual bool BehandeltBefehl(unsigned nBefehl) const;
    // Asked before the program closes.
    virtual bool KannSchliessen();
    // After a language switch: the screen's own texts anew.
    virtual void BaueTexteNeu() {}
    // The screen's menu in the main window's menu bar while it is the active screen: by default
    // the items LegeMenueAn made, their texts set by BaueTexteNeu.
    virtual void BaueMenue(QMenuBar& leiste);
    // WM_MENUE_AKTUALISIEREN: a popup of the menu bar at this index is about to open.
    virtual void OnMenueAktualisieren(QMenu& /*popup*/, int /*nIndex*/) {}

    // The function-key bar shows the model's keys, enabled as BehandeltBefehl says.
    void ZeigeTasten(std::span<const SFunktionstaste> tasten);
    // The menu bar's items from the model's table, in its order, after those made before: an
    // item hands its command to OnBefehl, "Überlappend" arranges the screens, an item the table
    // marks inactive stays disabled. Returns the new top items; their texts come with
    // SetzeMenueTexte.
    std::vector<QAction*> LegeMenueAn(const std::vector<SMenuePunkt>& menue);
    // An item of the bar the frame makes itself, in the bar's order.
    void FuegeMenueHinzu(QAction* a) { m_apMenue.push_back(a); }
    // The texts of these items and of their popups' items from the string table.
    void SetzeMenueTexte(const std::vector<QAction*>& aOben) const;

    // IBildschirmNavigation
    bool IstOffen(std::string_view strRahmenKlasse) const override;
    bool HatVorlage(std::string_view strDokumentKlasse) const override;
    bool AktiviereFenster(const char* strRahmenKlasse) override;
    bool NaechstesFenster() override;
    // Gone once the command that closes it has returned.
    void Schliesse() override;
    void Hilfe(const std::string& strThema) override;

protected:
    // A screen shown only while it is in front: once it has been the active screen, another
    // screen coming to the front leaves it (Verlassen).
    void NurImVordergrund();
    // Left for another screen while shown only in front; by default it closes.
    virtual void Verlassen() { deleteLater(); }
    // The view that takes the focus: the screen's widget when it is a list, else its first
    // visible list; none leaves the focus where the sub-window put it.
    virtual QWidget* Ansicht() const;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QAction* MenueAktion(const SMenuePunkt& p, QMenu* popup);

    CMainFrame& m_rahmen;
    CBildschirmDoc& m_dokument;
    std::vector<QAction*> m_apMenue;
    QMetaObject::Connection m_vordergrund;
    bool m_bWarAktiv = false;
};
