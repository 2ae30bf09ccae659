#pragma once
// Base of the modal dialogs made of a field table: the rows, "OK" and "Abbrechen"; OK runs
// the exchange and then Pruefe() before the dialog closes.

#include "oberflaeche/gemeinsam/FeldFormular.h"

#include <QDialog>

#include <memory>

class QGridLayout;

class CFeldDialog : public QDialog {
    Q_OBJECT
public:
    CFeldDialog(int nDialog, const QString& titel, std::vector<SFeld> felder,
                std::vector<double> werte, CFeldFormular::TextSuche texte, QWidget* parent,
                const QString& strOk = QStringLiteral("OK"),
                const QString& strAbbrechen = QStringLiteral("Abbrechen"));
    ~CFeldDialog() override;

    void accept() override;
    CFeldFormular& Formular() { return *m_pFormular; }
    const std::vector<double>& Werte() const { return m_aWerte; }

protected:
    // After a successful exchange: false keeps the dialog open (the check said why).
    virtual bool Pruefe(const std::vector<double>&) { return true; }
    // The dialog closes with OK: write the records.
    virtual void Schreibe(const std::vector<double>&) {}

    std::vector<double> m_aWerte;
    CFeldFormular::TextSuche m_texte;

private:
    std::unique_ptr<CFeldFormular> m_pFormular;
};
