#pragma once
// What an NC writer test starts from: machine data, ten clamping places, the clamp lists, a
// tool table, a fresh NC directory and an error sink that records what would be shown.
//
//   CNcFixture f;                        // places 0..9 at X = 1000 * index, all free
//   CNcProgramm nc(f.m_Umgebung);
//   nc.ErzeugeBearbeitung(element);      // blocks land in nc.Programmtext()
//   f.m_Fehler.m_aFehler                 // every error shown, in order

#include "kern/fehler/FehlerSenke.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/NcProgramm.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/TextDatei.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh temporary directory, removed afterwards.
class CNcVerzeichnis {
public:
    CNcVerzeichnis()
    {
        std::string muster = (std::filesystem::temp_directory_path() / "kerv_nc_XXXXXX").string();
        if (::mkdtemp(muster.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp";
        m_pfad = muster;
    }
    ~CNcVerzeichnis() { std::filesystem::remove_all(m_pfad); }
    CNcVerzeichnis(const CNcVerzeichnis&) = delete;
    CNcVerzeichnis& operator=(const CNcVerzeichnis&) = delete;
    const std::filesystem::path& Pfad() const { return m_pfad; }

    // The names in the directory, sorted.
    std::vector<std::string> Dateien() const
    {
        std::vector<std::string> a;
        for (const auto& e : std::filesystem::directory_iterator(m_pfad))
            a.push_back(e.path().filename().string());
        std::sort(a.begin(), a.end());
        return a;
    }

private:
    std::filesystem::path m_pfad;
};

class CNcFixture {
public:
    CNcFixture()
    {
        m_Maschinendaten.m_nAnzahlAufspannplaetze = 10;
        m_Maschinendaten.m_nAnzahlSpannboecke = 8;
        m_Maschinendaten.m_dZSicherheitsebene = 400.0;
        m_Maschinendaten.m_dAufspannversatzX = 12.5;
        m_Plaetze.m_aAufspannplaetze.resize(10);
        for (std::size_t i = 0; i < 10; ++i)
            m_Plaetze.m_aAufspannplaetze[i].m_dPosition = 1000.0 * static_cast<double>(i);
        for (auto& liste : m_Spannboecke.m_aSpannbockListen)
            liste.resize(8);
        m_Wz.SetSize(14);
        for (int r = 0; r < 14; ++r)
            m_Wz[r].m_nPlatz = static_cast<std::uint16_t>(r);

        m_Umgebung.pMaschinendaten = &m_Maschinendaten;
        m_Umgebung.pAufspannplaetze = &m_Plaetze;
        m_Umgebung.pSpannbockVerwaltung = &m_Spannboecke;
        m_Umgebung.pWzDaten = &m_Wz;
        m_Umgebung.ncPfad = m_Verzeichnis.Pfad();
        m_Umgebung.pFehlerSenke = &m_Fehler;
    }

    // Lines of a program text, without their CR LF (which every line must have).
    static std::vector<std::string> Zeilen(const std::string& text)
    {
        std::vector<std::string> a;
        std::size_t nStart = 0;
        while (nStart < text.size()) {
            const std::size_t nEnde = text.find("\r\n", nStart);
            if (nEnde == std::string::npos) {
                ADD_FAILURE() << "line without CR LF: " << text.substr(nStart);
                break;
            }
            a.push_back(text.substr(nStart, nEnde - nStart));
            nStart = nEnde + 2;
        }
        return a;
    }

    // The recorded errors as location/number pairs.
    std::vector<std::pair<int, int>> Fehler() const
    {
        std::vector<std::pair<int, int>> a;
        for (const auto& d : m_Fehler.m_aFehler)
            a.emplace_back(d.m_nFehlerort, d.m_nFehlerNr);
        return a;
    }

    CNcVerzeichnis m_Verzeichnis;
    CZedivorevDaten m_Maschinendaten;
    CAufspannplatzVerwaltung m_Plaetze;
    CSpannbockVerwaltung m_Spannboecke;
    CWzDatenArray m_Wz;
    CFehlerSammler m_Fehler;
    CNcUmgebung m_Umgebung;
};
