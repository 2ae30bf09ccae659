#pragma once
// The start screen: the main menu, whose function keys lead to the main screens, the
// reference-point run, help and the exit dialog. Keys, enables and toolbar come from
// CStartModell; this frame shows them and answers what the model asks of it.

#include "kern/bildschirme/verwaltung/StartModell.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <QLabel>
#include <QPointer>

class CStartFrame : public CBildschirmFrame, public IStartOberflaeche {
    Q_OBJECT
public:
    CStartFrame(CMainFrame& rahmen, CBildschirmDoc& dokument);

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    // IStartOberflaeche
    void Referenzpunktfahrt() override;
    void Beenden() override;
    // The waiting text shown while the program closes, null when none.
    QLabel* Hinweis() const { return m_pHinweis; }

private:
    QPointer<QLabel> m_pHinweis;
};
