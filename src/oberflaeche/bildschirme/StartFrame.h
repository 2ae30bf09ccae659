#pragma once
// The start screen: the main menu, whose function keys lead to the main screens, the
// reference-point run, help and the exit dialog.

#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <QLabel>
#include <QPointer>

inline constexpr unsigned ID_HILFE = 243;
inline constexpr unsigned ID_JOB = 32822;
inline constexpr unsigned ID_BEARBEITUNG = 32824;
inline constexpr unsigned ID_SERVICE = 32826;
inline constexpr unsigned ID_KONFIGURATION = 32828;
inline constexpr unsigned ID_DATEIVERWALTUNG = 32840;
inline constexpr unsigned ID_WZ_VERWALTUNG = 32842;
inline constexpr unsigned ID_BG_PROGRAMMIERUNG = 32848;
inline constexpr unsigned ID_REFERENZPUNKTFAHRT = 33172;
inline constexpr unsigned ID_DIAGNOSE = 32846;
inline constexpr unsigned ID_SIMULATION = 32947;
inline constexpr unsigned ID_BEENDEN = 32943;

class CStartFrame : public CBildschirmFrame {
    Q_OBJECT
public:
    CStartFrame(CMainFrame& rahmen, CBildschirmDoc& dokument);

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    void OnReferenzpunktfahrt();
    void OnBeenden();
    // The waiting text shown while the program closes, null when none.
    QLabel* Hinweis() const { return m_pHinweis; }

private:
    QPointer<QLabel> m_pHinweis;
};
