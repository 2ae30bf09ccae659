#pragma once
// Base of the configuration pages and dialogs made of a field table: the rows, the values
// they were opened with, reading them back with the checks, and for a locked page the
// "&ändern" button (1320) that unlocks it after the password.

#include "oberflaeche/gemeinsam/FeldFormular.h"

#include <QWidget>

#include <memory>

class IPasswortPruefer;
class QGridLayout;
class QPushButton;

class CFeldSeite : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDC_AENDERN = 1320;

    // pruefer: the password check of a locked page; without, the page has no lock.
    CFeldSeite(int nDialog, const QString& titel, std::vector<SFeld> felder,
               std::vector<double> werte, CFeldFormular::TextSuche texte,
               IPasswortPruefer* pruefer = nullptr, QWidget* parent = nullptr);
    ~CFeldSeite() override;

    // The page's data exchange in the save direction; false leaves the page open.
    virtual bool Uebernehme();
    const std::vector<double>& Werte() const { return m_aWerte; }
    CFeldFormular& Formular() { return *m_pFormular; }
    bool IstGesperrt() const { return m_bGesperrt; }
    QPushButton* Aendern() const { return m_pAendern; }

protected:
    // "&ändern": the password, then every control of the walk writable.
    virtual void OnAendern();
    virtual void Entsperre();
    QGridLayout* Gitter() const { return m_pGitter; }

    std::vector<double> m_aWerte;
    CFeldFormular::TextSuche m_texte;
    IPasswortPruefer* m_pPruefer;

private:
    QGridLayout* m_pGitter;
    std::unique_ptr<CFeldFormular> m_pFormular;
    QPushButton* m_pAendern = nullptr;
    bool m_bGesperrt = false;
};
