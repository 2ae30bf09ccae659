#pragma once
// The error dialog (135): one error record with the description from the error-text file.

#include "kern/fehler/FehlerDaten.h"
#include "kern/fehler/FehlerText.h"

#include <QDialog>

#include <filesystem>
#include <string>

class CQEXFehlerDialog : public QDialog {
    Q_OBJECT
public:
    // daten may be null: the dialog then shows empty fields. textInfo and textWert are the
    // labels of the info box in the current language.
    CQEXFehlerDialog(QWidget* parent, const CFehlerDaten* daten,
                     const std::filesystem::path& fehlertextVerzeichnis,
                     const std::string& textInfo, const std::string& textWert);

    const CFehlerDialogInhalt& Inhalt() const { return m_inhalt; }

private:
    const CFehlerDaten* m_pDaten;
    CFehlerDialogInhalt m_inhalt;
};
