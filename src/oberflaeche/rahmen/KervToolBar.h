#pragma once
// The screen toolbar at the top of the main window: every screen rebuilds its buttons from
// its table and a mode for extra fields (active job, machining groups, title).

#include "kern/rahmen/KervToolBarModell.h"

#include <QPointer>
#include <QToolBar>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;

class CKervToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CKervToolBar(std::function<std::string(int)> texte, QWidget* parent = nullptr);

    bool RichteEin(unsigned nIdStreifen, const std::vector<KNOPFEINTRAG>& tabelle, int nModus);
    bool SetzeAktivenJob(const std::string& strJob);
    bool SetzeTitel(const std::string& strText);
    bool SetzeGruppen(int nAktiv, const std::vector<unsigned char>& abBelegt);

    const CKervToolBarModell& Modell() const { return m_modell; }
    // The widget or button of slot i (for tests).
    QWidget* SlotWidget(int nSlot) const;
    QAction* SlotAktion(int nSlot) const;

signals:
    void Befehl(unsigned nBefehl);

private:
    void Baue();
    QWidget* Feld(CKervToolBarModell::EFeld feld, int nExtra);

    std::function<std::string(int)> m_texte;
    CKervToolBarModell m_modell;
    unsigned m_nStreifen = 150;
    std::vector<QAction*> m_aSlots;
};
