#pragma once
// Descriptions of error numbers from the error-text file, and what the error dialog shows of a
// record. Kept apart from the dialog so that the lookup rules are tested headless.

#include "kern/fehler/FehlerDaten.h"

#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* kFehlertextDatei = "Fehlermeldungen KERV.txt";

// The description of nr among the lines of an error-text file: a line counts when it starts
// with a decimal digit, its leading digits equal nr and it holds a tab; the text after its last
// tab is the description, and the last such line wins. Empty when none matches.
std::string SucheFehlerbeschreibung(const std::vector<std::string>& zeilen, short nr);

// The same, read from "Fehlermeldungen KERV.txt" in the error-text directory (code page 1252).
// A missing file gives an empty description, without message.
std::string LeseFehlerbeschreibung(const std::filesystem::path& fehlertextVerzeichnis, short nr);

// Contents of the error dialog's fields.
struct CFehlerDialogInhalt {
    long m_nFehlerort = 0;
    int m_nFehlerNr = 0;
    std::string m_strBeschreibung;
    std::string m_strDatei;
    std::string m_strZeilentext;
    int m_nZeile = 0;
    // The line number means something only for an error in a file: shown empty otherwise.
    bool m_bZeileAnzeigen = false;
    std::string m_strInfoText;
};

// Fills the dialog's fields from a record; a null record leaves them empty. textInfo and
// textWert are the labels "Info" and "Wert" in the current language.
CFehlerDialogInhalt ErstelleFehlerDialogInhalt(const CFehlerDaten* daten,
                                               const std::filesystem::path& fehlertextVerzeichnis,
                                               const std::string& textInfo,
                                               const std::string& textWert);
