#pragma once
// The demo installation's configuration archives, tool table and password file, copied into a
// test's installation so that the start-up loads them without asking; beside them fresh
// maintenance intervals (the demo's own has one due, whose alarm would take the alarm line).

#include "kern/service/WartungDaten.h"
#include "plattform/Archiv.h"

#include <filesystem>
#include <string>

inline void KopiereDemoKonfiguration(const std::filesystem::path& konfigurationVerzeichnis)
{
    namespace fs = std::filesystem;
    const fs::path quelle = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/_konfiguration";
    fs::create_directories(konfigurationVerzeichnis);
    for (const char* n : {"Konfiguration_5", "MaschineData_1", "ProgrammEinstellungen_1",
                          "WzVerwaltung_10", "Passwort.hash"})
        fs::copy_file(quelle / n, konfigurationVerzeichnis / n, fs::copy_options::overwrite_existing);
    fs::permissions(konfigurationVerzeichnis / "Passwort.hash", fs::perms::owner_read | fs::perms::owner_write);
    plattform::CArchiv wartung;
    CWartungDaten{}.Serialize(wartung);
    wartung.SpeichereDatei(konfigurationVerzeichnis / "Wartung_1");
}

// The demo's help texts of the alarms in the German error-text directory that an installation
// without a directory file uses, so that the alarm engine starts without reporting them missing.
inline void KopiereDemoHilfstexte(const std::filesystem::path& installation)
{
    namespace fs = std::filesystem;
    const fs::path quelle = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/Zedivorev/_fehlertexte_d";
    const fs::path ziel = installation / "Zedivorev/_fehlertexteQex_d";
    fs::create_directories(ziel);
    fs::copy_file(quelle / "Fehlerhilfstexte.txt", ziel / "Fehlerhilfstexte.txt", fs::copy_options::overwrite_existing);
}
