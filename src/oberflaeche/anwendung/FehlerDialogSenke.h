#pragma once
// The user interface's error sink: every record shown at once goes into the error dialog.

#include "kern/fehler/FehlerSenke.h"

#include <filesystem>
#include <functional>
#include <string>

class QWidget;

class CFehlerDialogSenke final : public IFehlerSenke {
public:
    struct CUmgebung {
        QWidget* pEltern = nullptr;            // the main window once it exists
        std::filesystem::path fehlertexte;     // the error-text directory of the language
        std::string strInfo;                   // "Info" in the current language
        std::string strWert;                   // "Wert" in the current language
    };
    explicit CFehlerDialogSenke(std::function<CUmgebung()> umgebung)
        : m_umgebung(std::move(umgebung)) {}

    void ZeigeFehler(const CFehlerDaten& daten) override;

private:
    std::function<CUmgebung()> m_umgebung;
};
