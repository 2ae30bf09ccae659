#pragma once
// A copy of the demo installation in a fresh temporary root, with the directory file that
// points the program at it. Each test changes only its copy.

#include "testhilfe/TempVerzeichnis.h"

#include <filesystem>
#include <string>
#include <vector>

class CDemoKopie {
public:
    CDemoKopie() : m_Temp("kerv_demo")
    {
        namespace fs = std::filesystem;
        m_Wurzel = m_Temp.Pfad() / "BELVAR_VAMO";
        fs::copy(fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO", m_Wurzel, fs::copy_options::recursive);
        m_Programm = m_Temp.Pfad() / "bin";
        const std::string d = m_Wurzel.string();
        const std::vector<std::string> zeilen = {
            "4.1", d, d + "/Zedivorev/_fehlerprotokolle", d + "/Zedivorev/_fehlertexte",
            d + "/_ncdateien", d + "/_job", d + "/_job", d + "/_auftrag", d + "/_profil_Qex",
            d + "/_profil_Qex/_DxfSymbole", d + "/_makro_bl", d + "/_konfiguration",
            d + "/_system_Qex", d + "/_system_Qex", d + "/BELVAR_VAMO/_ncdateien",
            d + "/List&Label", d + "/_konfiguration/Werkzeuge_dxf", d + "/_konfiguration",
            d + "/_profil_Qex/_DxfAnlagen"};
        std::string text;
        for (const std::string& z : zeilen)
            text += z + "\r\n";
        m_Temp.Lege("bin/DirectoryQex.txt", text);
    }

    std::filesystem::path NcPfad() const { return m_Wurzel / "BELVAR_VAMO/_ncdateien"; }

    kervtest::CTempVerzeichnis m_Temp;
    std::filesystem::path m_Wurzel;
    std::filesystem::path m_Programm;
};
