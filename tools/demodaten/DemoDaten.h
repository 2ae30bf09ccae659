#pragma once
// The configuration of the demo machine written with the program's own writers: the archives
// Konfiguration_5, MaschineData_1, ProgrammEinstellungen_1, the tool table WzVerwaltung_10, the
// maintenance intervals Wartung_1 (one interval due) and the password file. Files that exist are left alone unless bNeu; the same call always gives
// the same archive bytes. 0 written, 1 failed (the reason on standard error).

#include <filesystem>

int SchreibeDemoKonfiguration(const std::filesystem::path& konfigurationVerzeichnis, bool bNeu);
