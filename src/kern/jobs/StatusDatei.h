#pragma once
// The status file of the current job: target and actual count of every machining pass the
// job's conversion produced ("BGS" passes), so that production can be followed and resumed
// after a restart. Also keeps the marker of the current job and counts finished parts.

#include "kern/datenmodell/StatusDateiSchnittstelle.h"
#include "kern/fehler/QEXFehlerInfo.h"

#include <filesystem>
#include <string>
#include <vector>

class CAufspannplatz;
class CBgKopfdaten;
class IBgKopfZugriff;
class IFehlerSenke;
class IFortschrittsanzeige;

namespace plattform {
class CStringtabelle;
class IWanduhr;
} // namespace plattform

// Error locations of the status file.
enum : int {
    STATUS_FEHLERORT_LESEN = 3003,
    STATUS_FEHLERORT_ZEILE3 = 3004,
    STATUS_FEHLERORT_SPEICHER = 3005,
    STATUS_FEHLERORT_ANZAHL = 3006,
    STATUS_FEHLERORT_EINTRAG = 3007,
    STATUS_FEHLERORT_ZAEHLEN = 3010,
    STATUS_FEHLERORT_ZEILE = 3011,
};

// Texts of the error records.
enum : int {
    TEXT_IST_ANZAHL = 33270,
    TEXT_SOLL_ANZAHL = 33271,
    TEXT_SOLL_ANZAHL_DATEI = 33272,
    TEXT_IST_ANZAHL_DATEI = 33273,
    TEXT_KEIN_AKTUELLER_JOB = 33436,
};

inline constexpr const char* kAktuelleJobDatei = "AktuelleJobDatei.TXT";

// One machining pass of the status file.
class CStatusEintrag {
public:
    std::string m_strBgName;      // "BGS", five digits, '.', two digits
    std::string m_strIstAnzahl;   // three digits
    std::string m_strSollAnzahl;  // three digits
    std::string m_strAuftragsnummer;
    std::string m_strPositionsnummer;
    std::string m_strInfoDaten;

    // The line of the file, without its line end.
    std::string Zeile() const;
    bool operator==(const CStatusEintrag&) const = default;
};

// What the status file works with; the pointers must outlive it. The directories are read
// through pointers because the start-up reads them after the object is built.
struct CStatusDateiUmgebung {
    const std::string* pStatusVerzeichnis = nullptr;
    const std::string* pAuftragVerzeichnis = nullptr;
    IFehlerSenke* pSenke = nullptr;
    const plattform::IWanduhr* pUhr = nullptr;
    IBgKopfZugriff* pKoepfe = nullptr;
    const plattform::CStringtabelle* pTexte = nullptr;
};

class CStatusDatei final : public IStatusDatei {
public:
    explicit CStatusDatei(const CStatusDateiUmgebung& umgebung) : m_u(umgebung) {}

    // Every operation returns 0 on success and 1 on failure, which has then been shown.

    // Makes the job current by reading its status file; a job without one is not current
    // and has no entries, which is no failure.
    int LeseDatei(const std::string& strJob, IFortschrittsanzeige* pFortschritt = nullptr);
    // Writes the status file of the job from the "BGS" heads and makes the job current.
    int SchreibeDatei(const std::string& strJob, IFortschrittsanzeige* pFortschritt = nullptr);
    // Counts one finished part for every pass set up on the place.
    int ErhoeheIstAnzahl(CAufspannplatz& platz);
    // Brings the entry and the status line of one pass up to date.
    int AktualisiereBg(const CBgKopfdaten& kopf) override;
    // Writes the marker and makes the job current.
    int SetzeAktuellenJob(const std::string& strJob);
    // Ends the current job: the marker is removed. Always succeeds.
    int SetzeAktuellenJob();
    // Reads the marker and then that job's status file: 0 when a marker was read.
    int LeseAktuellenJob() override;
    std::string AktuellerJob() const override { return m_strAktuellerJob; }

    // "ST_" and the job name without its extension, in the status directory.
    std::filesystem::path StatusPfad(const std::string& strJob) const;
    std::filesystem::path MarkerPfad() const;

    std::string m_strAktuellerJob;
    std::vector<CStatusEintrag> m_aEintraege; // ascending by pass name
    int m_nZeile = 0;                         // lines read by the last reader
    CQEXFehlerInfo m_FehlerInfo;

private:
    int Fehler(int nOrt, short nNr);
    int LeseDateiIntern(const std::string& strJob, IFortschrittsanzeige* pFortschritt);
    std::string Text(int nNr) const;
    std::string Verzeichnis() const;

    CStatusDateiUmgebung m_u;
};
