#pragma once
// The program's main window: the sub-window area of the screens, the screen toolbar, the
// function-key bar, the alarm line and the status bar with its clock; the 100 ms machine tick;
// help; closing, which asks the screens and stops the machine side.

#include "kern/anwendung/KoordinationsTakt.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <string>

class CBildschirmFrame;
class CBildschirmVerwaltung;
class CDiagnoseAlarmZeile;
class CFehlerDaten;
class CFunktionstasten;
class CHilfeFenster;
class CKervToolBar;
class CTastaturFilter;
class QLabel;
class QMdiArea;
class QMenuBar;
class QStatusBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(IRahmenUmgebung& umgebung, QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* MdiBereich() const { return m_pMdi; }
    // The active screen's menu.
    QMenuBar* MenueLeiste() const { return m_pMenueLeiste; }
    CKervToolBar& ToolBar() const { return *m_wndToolBar; }
    CFunktionstasten& Funktionstasten() const { return *m_pFunktionstasten; }
    CDiagnoseAlarmZeile& AlarmZeile() const { return *m_wndAlarmZeile; }
    QStatusBar& StatusBar() const;
    CBildschirmVerwaltung& Bildschirme() const { return *m_pBildschirme; }
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }
    CHilfeFenster* HilfeFenster() const { return m_pHilfe; }

    // The 100 ms tick runs once the configuration is published (the configuration screen
    // has loaded); the clock runs from the start.
    void StarteKoordinationstakt();
    bool KoordinationstaktLaeuft() const { return m_timerKoordination.isActive(); }
    bool UhrLaeuft() const { return m_timerUhr.isActive(); }
    const CKoordinationsTakt& Takt() const { return m_takt; }

    // Status-bar panes 0..3 (3 is the clock).
    void SetzePaneText(int nPane, const QString& text);
    QString PaneText(int nPane) const;

    // Help: nCmd 243 opens the topic dwData, nCmd 1 the title page; a missing page falls
    // back to the title page, then to message 33085.
    void WinHelp(const std::string& dwData, unsigned nCmd);
    // WM_FEHLER_ANZEIGEN: shows a copy of the record in the error dialog.
    void OnFehlerAnzeigen(const CFehlerDaten& daten);
    // A command of the keys or the toolbar, for the active screen.
    void OnBefehl(unsigned nBefehl);
    CBildschirmFrame* AktiverBildschirm() const;
    // "Menü zurück": brings the screen just behind the active one in the stacking order to the
    // front, which is the screen shown before it, and puts the active one behind all others, so
    // that going back again goes further back instead of toggling between two screens. False
    // when no other screen is open.
    bool NaechsterBildschirm();

    // Closing stopped the machine side (the communication, then both timers); a vetoed close
    // leaves them running.
    bool MaschinenseiteGestoppt() const { return m_bGestoppt; }

    // After a language switch: title and bars in the new texts.
    void BaueTexteNeu();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void KoordinationTimerProc();
    void UhrTimerProc();
    void StoppeMaschinenseite();
    void BildschirmAktiviert();
    void BaueMenue(CBildschirmFrame* b);
    QString Titel() const;

    IRahmenUmgebung& m_umgebung;
    CKervToolBar* m_wndToolBar = nullptr;
    CFunktionstasten* m_pFunktionstasten = nullptr;
    CDiagnoseAlarmZeile* m_wndAlarmZeile = nullptr;
    QLabel* m_apPanes[4] = {};
    QMdiArea* m_pMdi = nullptr;
    QMenuBar* m_pMenueLeiste = nullptr;
    CHilfeFenster* m_pHilfe = nullptr;
    QTimer m_timerKoordination;
    // The alarm engine's part of the tick on a timer of its own (see CKoordinationsTakt).
    QTimer m_timerAlarm;
    QTimer m_timerUhr;
    CKoordinationsTakt m_takt;
    bool m_bGestoppt = false;
    std::unique_ptr<CBildschirmVerwaltung> m_pBildschirme;
};
