#pragma once
// Modal dialog that edits the first nine colours of a colour record with colour buttons.

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class CBgFarbParameter;
class CColorButton;

class CBgFarbauswahlDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 243;
    // Button ids in the order of colours 0 to 8.
    static constexpr std::array<unsigned, 9> kKnopfIds = {1701, 1703, 1708, 1712, 1714, 1716, 1717, 1721, 1731};

    CBgFarbauswahlDlg(CBgFarbParameter* pFarben, QWidget* parent = nullptr);

    // The platform's colour selection; tests put their own choice here. Empty: cancelled.
    std::function<std::optional<QColor>()> m_Farbwahl;

    CColorButton* Knopf(int nFarbe) const { return m_apKnoepfe[static_cast<std::size_t>(nFarbe)]; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnInitDialog();
    void OnFarbknopf(int nFarbe);
    void OnZuruecksetzen();
    void OnOK();

    CBgFarbParameter* m_pFarben;
    std::array<CColorButton*, 9> m_apKnoepfe{};
};

