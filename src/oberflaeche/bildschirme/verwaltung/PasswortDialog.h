#pragma once
// "Passwort" (227): asks for the configuration password before a protected setting changes.
// It holds no expected text: the entry goes to the one password check and is cleared as soon
// as the dialog ends.

#include "plattform/TextNummern.h"

#include <QDialog>

#include <functional>

class IPasswortPruefer;
class QLineEdit;

class CPasswortDialog : public QDialog {
    Q_OBJECT
public:
    using TextSuche = std::function<QString(int)>;
    static constexpr int IDC_PASSWORT = 1322;

    // pruefer null: no entry passes.
    CPasswortDialog(IPasswortPruefer* pruefer, TextSuche texte, QWidget* parent = nullptr);
    ~CPasswortDialog() override;

    void accept() override;
    void done(int r) override;

private:
    IPasswortPruefer* m_pPruefer;
    TextSuche m_texte;
    QLineEdit* m_pEingabe;
};
