#pragma once
// A job file: free text, then blocks of one fixed-column job line ('S') and its macro-call
// lines ('B'). The conversion turns it into machining-pass files "BGS0nnnn.NN" in the order
// directory; it builds every file in memory first and touches the directory only when the
// whole job is good.

#include "kern/datenmodell/BgKopfdaten.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/profile/ProfilDaten.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CStatusDatei;
struct CEtikettenDruck;
class IBgKopfZugriff;
class IFehlerSenke;

// Error location of every job-file error, and the numbers beyond those of the pass reader.
enum : int { JOB_FEHLERORT = 3003 };
enum : short {
    JOB_FEHLER_NAME = 14,
    JOB_FEHLER_BG_VORHANDEN = 27,
    JOB_FEHLER_BG_NUMMER = 28,
    JOB_FEHLER_SEITE = 20,
    JOB_FEHLER_MAKRO_UNVOLLSTAENDIG = 30,
    JOB_FEHLER_KEIN_PARAMETER = 31,
    JOB_FEHLER_NICHT_IM_STATUS = 37,
    // A pass of the job being replaced is set up on a clamping place.
    JOB_FEHLER_BG_GERUESTET = 38,
};

// Where the steps of a conversion are shown; the job screen shows a dialog, tests record.
class IJobWandlungAnzeige {
public:
    virtual ~IJobWandlungAnzeige() = default;
    virtual void SetzeText(int nTextNr) = 0;
    virtual void SetzeBereich(int nVon, int nBis) = 0;
    virtual void SetzePosition(int nPosition) = 0;
};

// The passes set up on the clamping places: pass name and place index.
class IRuestBelegung {
public:
    virtual ~IRuestBelegung() = default;
    virtual std::vector<std::pair<std::string, int>> GeruestetePaesse() const = 0;
};

// The program-wide head list as the conversion replaces it.
class IBgKopfErsetzen {
public:
    virtual ~IBgKopfErsetzen() = default;
    // Replaces every "BGS" head by copies of the given ones (sorted by name).
    virtual void ErsetzeJobKoepfe(const std::vector<CBgKopfdaten>& koepfe) = 0;
    // Reloads the heads of every "BGS" file of the order directory.
    virtual void LadeJobKoepfe() = 0;
};

struct CJobDateiUmgebung {
    const std::string* pJobVerzeichnis = nullptr;
    const std::string* pAuftragVerzeichnis = nullptr;
    const std::string* pMakroVerzeichnis = nullptr;
    IFehlerSenke* pSenke = nullptr;
    CStatusDatei* pStatus = nullptr;
    IBgKopfErsetzen* pKoepfe = nullptr;
    const IRuestBelegung* pBelegung = nullptr;
    IJobWandlungAnzeige* pAnzeige = nullptr;
    // Only for loading a job.
    const std::string* pProfilVerzeichnis = nullptr;
    const std::string* pDxfSymbolVerzeichnis = nullptr;
};

// One profile of a loaded job with its section drawing.
class CJobProfil {
public:
    std::string m_strProfilNummer; // the profile type without its extension
    CDxfZeichnung m_Zeichnung;
};

// One job line of a loaded job with its macro-call lines and its profile.
class CJobBgEintrag {
public:
    std::string m_strZeile;
    std::vector<std::string> m_astrMakroAufrufe;
    std::string m_strProfilNummer;
    CProfilDaten m_ProfilDaten;
};

// One pass file being built: its name and its lines (UTF-8, without line ends).
struct CJobBgDatei {
    std::string strName;
    std::vector<std::string> aZeilen;
};

class CJobDatei {
public:
    explicit CJobDatei(const CJobDateiUmgebung& u) : m_u(u) {}

    // Converts the job (name with extension, in the job directory); 0, or 1 after the error
    // was shown.
    int Wandle(const std::string& strJob);
    // Turns one job line into a new pass file in memory; the block's macro calls follow.
    int WandleBgZeile(const std::string& strZeile);
    // Appends the block of one macro call to the pass file in hand.
    int LeseMakroAufruf(const std::string& strZeile);
    // One "Parameter Zuweisung" line from a macro's definition line and a parameter field.
    int SchreibeParameterZuweisung(const std::string& strDefinition, const std::string& strFeld, int nIndex);
    // Loads a job (full path) into the profile and job-line records; a missing profile or
    // drawing does not stop it.
    int LeseJob(const std::filesystem::path& pfad);
    // Prints a label per piece of every job line of the job (full path); 0, or 1 after the
    // error was shown (job-file errors through the error record, printing through the
    // printer's messages) or when there was nothing to print.
    int DruckeEtiketten(const std::filesystem::path& pfad, const CEtikettenDruck& druck);

    std::vector<std::unique_ptr<CJobProfil>> m_aProfile;
    std::vector<std::unique_ptr<CJobBgEintrag>> m_aBgEintraege;

    std::vector<CBgKopfdaten> m_aBgKopfdaten;
    std::vector<CJobBgDatei> m_aDateien;
    CQEXFehlerInfo m_FehlerInfo;
    int m_nZeile = 0;

private:
    int Fehler(short nNr, const std::string& strZeilentext, const std::string& strInfo = {});
    int Baue(const std::vector<std::string>& zeilen);
    int Schreibe();
    void Text(int nNr);

    CJobDateiUmgebung m_u;
    std::string m_strMakroZeile; // the macro-call line in hand, for error records
};
