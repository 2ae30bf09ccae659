#pragma once
// "Spannbockstatus" (223): the clamp group rows of the first four places and the clamp status
// as bit patterns, the new status word as typed and the simulation switch. The opener fills
// the values and takes them back after OK.

#include "kern/bildschirme/verwaltung/ServiceModell.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

class CDialogSpannbockstatus : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_NEUER_WERT = 1372;
    static constexpr int IDC_SIMULATION = 1375;

    CDialogSpannbockstatus(const SSpannbockstatus& werte, QWidget* parent);
    // What the controls hold now.
    SSpannbockstatus Werte() const;

private:
    SSpannbockstatus m_werte;
    std::array<QLabel*, SSpannbockstatus::kGruppen> m_astGruppe{};
    QLabel* m_stStatus = nullptr;
    QLineEdit* m_edNeu = nullptr;
    QCheckBox* m_chkSimulation = nullptr;
};
