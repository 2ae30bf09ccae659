#pragma once
// The modal dialogs of the configuration screen: clamp data, clamp positions, clamping-place
// positions, the choice of a clamping position and the R parameters.

#include "kern/bildschirme/verwaltung/RParameterModell.h"
#include "oberflaeche/bildschirme/verwaltung/FeldDialog.h"

#include <QEvent>

#include <vector>

class CAufspannplatz;
class CSpannbockDaten;
class QComboBox;
class QLabel;
class QLineEdit;

// "Spannbockdaten" (146): one clamp record; for all clamps (bAllgemein) the shift limits are
// hidden and go back as they came.
class CSpannbockdatenDialog : public CFeldDialog {
    Q_OBJECT
public:
    CSpannbockdatenDialog(CSpannbockDaten* pDaten, const QString& titel, QWidget* parent,
                          bool bAllgemein, CFeldFormular::TextSuche texte = {});

protected:
    void Schreibe(const std::vector<double>& w) override;

private:
    CSpannbockDaten* m_pDaten;
};

// "Spannbockpositionen" (154): positions of clamps 1 to 8 as the operator sees them, each
// within its travel limits.
class CSpannbockPositionDialog : public CFeldDialog {
    Q_OBJECT
public:
    CSpannbockPositionDialog(std::vector<CSpannbockDaten>* pDaten, QWidget* parent,
                             CFeldFormular::TextSuche texte = {});

protected:
    bool Pruefe(const std::vector<double>& w) override;
    void Schreibe(const std::vector<double>& w) override;

private:
    std::vector<CSpannbockDaten>* m_pDaten;
};

// "Positionen Aufspannplätze" (155): positions of places 1 to 10.
class CAufspannpositionDialog : public CFeldDialog {
    Q_OBJECT
public:
    CAufspannpositionDialog(std::vector<CAufspannplatz>* pPlaetze, QWidget* parent,
                            CFeldFormular::TextSuche texte = {});

protected:
    void Schreibe(const std::vector<double>& w) override;

private:
    std::vector<CAufspannplatz>* m_pPlaetze;
};

// "Aufspannposition vorwählen" (328): one of ten positions; Enter never confirms.
class CAufspannposVorwaehlen : public QDialog {
    Q_OBJECT
public:
    explicit CAufspannposVorwaehlen(QWidget* parent = nullptr);
    void accept() override;
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;
    int m_nPosition = 0;
};

// WM_RPARAMETER_NEU: the six values the machine side read, posted to the dialog.
class CRParameterNeuEreignis : public QEvent {
public:
    static QEvent::Type Typ();
    explicit CRParameterNeuEreignis(const std::array<double, CRParameterModell::kZeilen>& adWerte)
        : QEvent(Typ()), m_adWerte(adWerte)
    {
    }
    std::array<double, CRParameterModell::kZeilen> m_adWerte;
};

// "R-Parameter" (158): six R parameters in a format per row, and one value to write. While it
// is open, the PLC image's "screen open" value of the dialog (pOffen) is set.
class CRParameterDialog : public QDialog {
    Q_OBJECT
public:
    explicit CRParameterDialog(QWidget* parent = nullptr, bool* pOffen = nullptr);
    ~CRParameterDialog() override;
    bool event(QEvent* e) override;
    CRParameterModell& Modell() { return m_modell; }
    // WM_RPARAMETER_NEU: the values the machine side delivered.
    void OnRParameterNeu(const std::array<double, CRParameterModell::kZeilen>& adWerte);
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    void ZeigeWerte();

    CRParameterModell m_modell;
    bool* m_pOffen;
    std::array<QLineEdit*, CRParameterModell::kZeilen> m_apNummer{};
    std::array<QLabel*, CRParameterModell::kZeilen> m_apWert{};
    std::array<QComboBox*, CRParameterModell::kZeilen> m_apFormat{};
    QLineEdit* m_pSchreibNummer = nullptr;
    QLineEdit* m_pSchreibText = nullptr;
};
