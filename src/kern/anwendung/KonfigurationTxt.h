#pragma once
// "Konfiguration.txt" in the configuration directory: the user-interface language and the
// installation type of the workstation.

#include "kern/fehler/FehlerSenke.h"
#include "plattform/Befehle.h"

#include <filesystem>
#include <string>

inline constexpr const char* kKonfigurationTxt = "Konfiguration.txt";
inline constexpr const char* kKonfigurationTxtVersion = "1.3";

// The values the file gives, under their program-wide names.
struct CKonfigurationWerte {
    double m_dKonfigurationVersion = 0.0;
    std::string g_strSprache;     // the language line, or after the start-up the language name
    std::string g_strSoftwareTyp; // the type line, or its value in lower case once read
    int g_nSoftwareTyp = 0;       // ID_TYP_MASCHINE or ID_TYP_BUERO; 0 until known
};

std::filesystem::path KonfigurationTxtPfad(const std::filesystem::path& konfigurationVerzeichnis);

// Writes the seven lines of the current version with the language of g_strSprache ("Deutsch"
// when empty) and the type of g_nSoftwareTyp; g_strSprache and g_strSoftwareTyp then hold the
// lines written. A failure is shown (location 101, number 112) and returned.
bool SchreibeKonfigurationTxt(const std::filesystem::path& pfad, CKonfigurationWerte& w,
                              IFehlerSenke& senke);

// Reads version, language line and type line, skipping comment lines. A file that cannot be
// read is shown (101/112) and gives German and "maschine".
void LeseKonfigurationTxt(const std::filesystem::path& pfad, CKonfigurationWerte& w,
                          IFehlerSenke& senke);

// The start-up's reading: an older file is read and rewritten in the current version with the
// language and type it holds; a missing file is written with German and "maschine", and the
// installation type it names holds for this run as well.
void LeseKonfigurationBeimStart(const std::filesystem::path& pfad, CKonfigurationWerte& w,
                                IFehlerSenke& senke);
