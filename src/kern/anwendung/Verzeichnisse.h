#pragma once
// The data directories of an installation, read from the directory file next to the program.

#include "kern/fehler/FehlerSenke.h"

#include <filesystem>
#include <string>

inline constexpr const char* kVerzeichnisDateiVersion = "4.1";

// The program-wide directory strings, empty until the start-up reads them.
struct CVerzeichnisse {
    std::string g_strInstallationsVerzeichnis;          // line 2
    std::string g_strFehlerprotokollVerzeichnis;        // line 3
    std::string g_strFehlertextVerzeichnis;             // line 4, language suffix added later
    std::string g_strNcDateiVerzeichnis;                // line 5
    std::string g_strJobVerzeichnis;                    // line 6
    std::string g_strStatusVerzeichnis;                 // line 7
    std::string g_strAuftragVerzeichnis;                // line 8
    std::string g_strProfilVerzeichnis;                 // line 9
    std::string g_strDxfSymbolVerzeichnis;              // line 10
    std::string g_strMakroBlattVerzeichnis;             // line 11
    std::string g_strKonfigurationVerzeichnis;          // line 12
    std::string g_strSystemVerzeichnis;                 // line 13
    std::string g_strMakroVerzeichnis;                  // line 14
    std::string g_strNcPfad;                            // line 15
    std::string g_strListLabelVerzeichnis;              // line 16, from version 2.0
    std::string g_strWerkzeugDxfVerzeichnis;            // line 17, from version 3.2
    std::string g_strKonfigurationSicherungVerzeichnis; // line 18, from version 4.0
    std::string g_strDxfAnlagenVerzeichnis;             // line 19, from version 4.1
    std::string g_strHilfeVerzeichnis;                  // not in the file

    // The string of a file line 2..19 (nullptr for any other line).
    std::string* Zeile(int nZeile);
    const std::string* Zeile(int nZeile) const;
};

// The Linux counterpart of "c:\BELVAR_VAMO": ~/BELVAR_VAMO.
std::string StandardInstallationsVerzeichnis();

// "DirectoryQex.txt" and the former "Directory.txt" in the program's directory.
std::filesystem::path VerzeichnisDateiPfad(const std::filesystem::path& programmVerzeichnis);
std::filesystem::path AlteVerzeichnisDateiPfad(const std::filesystem::path& programmVerzeichnis);

// The default of a line 2..19, built on the given installation and configuration directories.
std::string VerzeichnisVorgabe(int nZeile, const std::string& installation,
                               const std::string& konfiguration);

struct CVerzeichnisDateiErgebnis {
    bool bStartFortsetzen = true;   // false: the start-up ends (old file could not be moved)
    double dVersion = 0.0;          // as read; 0 for a missing file
    bool bNeuGeschrieben = false;   // the file was rewritten in the current version
};

// Reads the directory file of the program's directory into v, moving a former "Directory.txt"
// to the current name first. A missing file gives every default below installation; a file
// older than 4.1, or with a line missing or empty, is rewritten. Failures are shown through
// the sink.
CVerzeichnisDateiErgebnis LeseVerzeichnisDatei(const std::filesystem::path& programmVerzeichnis,
                                               const std::string& installation,
                                               CVerzeichnisse& v, IFehlerSenke& senke);

// Writes the file in version 4.1, the error-text directory without its language suffix. A
// failure is shown (location 102, number 1) and returned; the values in memory stay.
bool SchreibeVerzeichnisDatei(const std::filesystem::path& pfad, const CVerzeichnisse& v,
                              IFehlerSenke& senke);
