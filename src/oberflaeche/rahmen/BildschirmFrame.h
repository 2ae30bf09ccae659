#pragma once
// Base of every screen's frame: a sub-window of the main frame that sets the screen toolbar
// and the function keys when it becomes active and receives the commands of both.

#include <QMdiSubWindow>

class CBildschirmDoc;
class CMainFrame;
class QMenu;
class QMenuBar;

class CBildschirmFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CBildschirmFrame(CMainFrame& rahmen, CBildschirmDoc& dokument);

    CMainFrame& Hauptrahmen() const { return m_rahmen; }
    CBildschirmDoc& Dokument() const { return m_dokument; }

    // The screen became the active one: toolbar and function keys.
    virtual void OnSetFocus() {}
    // A command of a function key, the toolbar or the keyboard; false when not handled.
    virtual bool OnBefehl(unsigned nBefehl);
    // Whether the screen can act on the command now; a key without is shown disabled.
    virtual bool BehandeltBefehl(unsigned nBefehl) const;
    // Asked before the program closes.
    virtual bool KannSchliessen();
    // After a language switch: the screen's own texts anew.
    virtual void BaueTexteNeu() {}
    // The screen's menu in the main window's menu bar while it is the active screen.
    virtual void BaueMenue(QMenuBar& /*leiste*/) {}
    // WM_MENUE_AKTUALISIEREN: a popup of the menu bar at this index is about to open.
    virtual void OnMenueAktualisieren(QMenu& /*popup*/, int /*nIndex*/) {}

private:
    CMainFrame& m_rahmen;
    CBildschirmDoc& m_dokument;
};
