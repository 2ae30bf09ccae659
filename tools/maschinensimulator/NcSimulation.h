#pragma once
// The NC at the far end of the line: answers AS512 jobs (receive, clear, select, directory and
// fetch of programs) and keeps its programs as files in a directory of its own.

#include "As512Auftrag.h"
#include "Fehlerplan.h"
#include "Spur.h"

#include <filesystem>
#include <optional>
#include <string>

namespace maschinensimulator {

// NC error numbers of the simulated NC; their meaning is the NC's own.
inline constexpr std::uint16_t NCF_UNGUELTIGER_NAME = 2;
inline constexpr std::uint16_t NCF_PROGRAMM_FEHLT = 3;
inline constexpr std::uint16_t NCF_KOPFZEILE = 6;
inline constexpr std::uint16_t NCF_FOLGE = 10;
inline constexpr std::uint16_t NCF_SPEICHER = 26;
inline constexpr std::uint16_t NCF_FRAGMENT = 29;

class CNcSimulation {
public:
    CNcSimulation(std::filesystem::path verzeichnis, CSpur* pSpur, CFehlerplan* pFehler);

    // One job of the PC; the answer job, or nullopt where the NC answers with the reaction only.
    std::optional<CAs512Auftrag> Bearbeite(const CAs512Auftrag& auftrag);

    // "MPF0004" for ('M', "0004"): exactly four digits, else nullopt. Program names come from
    // the line and become file names, and the fetched text gives every name in 7 characters.
    static std::optional<std::string> Programmname(char cArt, std::string_view strNummer);
    static bool IstProgrammname(std::string_view strName);

    bool ProgrammVorhanden(const std::string& strName) const;
    void WaehleAn(const std::string& strName) { m_strAngewaehlt = strName; }
    const std::string& Angewaehlt() const { return m_strAngewaehlt; }
    const std::filesystem::path& Verzeichnis() const { return m_verzeichnis; }

private:
    struct SAusgabe {
        std::string strName; // job name of the fragments
        Bytes abText;
        std::size_t nGesendet = 0;
    };
    struct SEingang {
        char cArt = 'M';
        std::string strProgramm;
        Bytes abText;
        bool bErstes = true;
    };

    CAs512Auftrag Fehler(const std::string& strName, std::uint16_t nNummer);
    CAs512Auftrag NaechstesFragment(SAusgabe& ausgabe, std::optional<SAusgabe>& halter);
    std::optional<CAs512Auftrag> Fragment(const CAs512Auftrag& a, char cArt);
    Bytes Verzeichnisliste() const;
    void Notiz(const std::string& s)
    {
        if (m_pSpur)
            m_pSpur->Notiz(s);
    }

    std::filesystem::path m_verzeichnis;
    CSpur* m_pSpur;
    CFehlerplan* m_pFehler;
    std::string m_strAngewaehlt;
    std::optional<SEingang> m_eingang;
    std::optional<SAusgabe> m_holen;
    std::optional<SAusgabe> m_inhalt;
};

} // namespace maschinensimulator
