#pragma once
// The communication thread's work: it answers the request mailbox, supervises the link's time
// limits, chooses which of its three channels may use the line next and runs one step of the
// active channel at a time. The passes are driven by the port and the mailbox: a pass follows
// at once while a step goes on or a chosen channel is ready, otherwise the thread waits on the
// port and its wake-up descriptor, at most 100 ms, which stays the period of the supervision,
// the channel trace and the PLC send schedule.

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/verbindung/NcDateiEmpfang.h"
#include "kern/verbindung/Postfach.h"
#include "kern/verbindung/Prozedur3964R.h"
#include "kern/verbindung/PtpSpur.h"
#include "kern/verbindung/PtpTelegramme.h"
#include "kern/verbindung/SeriellNcDaten.h"
#include "plattform/Uhr.h"
#include "plattform/WeckbaresWarten.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

inline constexpr int AKTIV_AUSWAEHLEN = 1;
inline constexpr int AKTIV_BEARBEITEN = 2;
inline constexpr int AKTIV_FERTIG = 4;

// Positions of the NC channel's job steps that every job shares.
inline constexpr std::uint8_t POSITION_KEINE_ANTWORT = 18; // the job ends with the reaction
inline constexpr std::uint8_t POSITION_REAKTION = 19;

struct SPtpKommuUmgebung {
    INcLeitung& leitung;
    int nPortFd = -1; // for the wait; -1: the thread only waits on its wake-up descriptor
    CTraceRing3964R& ring;
    CPlcAbbild& abbild;
    IThreadMeldungen& meldungen;
    IPtpSpur& spur;
    const plattform::IUhr& uhr;
    CPostfaecher& postfaecher;
    std::atomic<bool>& bLaeuft;              // g_bPtpThreadLaeuft
    std::atomic<bool>& bVerbindungOffen;     // CPlcDaten::m_bVerbindungOffen
    std::atomic<bool>& bPollGesetzt;         // CPlcDaten::m_bPollGesetzt
    std::atomic<int>& nNcSendeFortschritt;   // CPlcDaten::m_nNcSendeFortschritt
    std::filesystem::path ncPfad;            // g_strNcPfad
    // The owner's port: the thread closes it when it fails and opens it again every
    // WIEDER_OEFFNEN until the device is back. Null: the line is not the thread's to watch.
    CSeriellNcDaten* pPort = nullptr;
    std::function<void(int nKanal, int nZustand)> wartenBeginnt{}; // see CPtpTelegramme::m_wartenBeginnt
};

class CPtp_KommuThread {
public:
    static constexpr std::size_t AS512_MAX_DATEN = 500;
    // Pause between two attempts to open a port that failed.
    static constexpr std::chrono::seconds WIEDER_OEFFNEN{3};

    explicit CPtp_KommuThread(const SPtpKommuUmgebung& u);
    ~CPtp_KommuThread();
    CPtp_KommuThread(const CPtp_KommuThread&) = delete;
    CPtp_KommuThread& operator=(const CPtp_KommuThread&) = delete;

    // The loop, while the run flag is set.
    void Run();
    // The start of the loop: indexes, positions, channels and buffers.
    void Initialisiere();
    // One pass. bTakt: the 100 ms period is due (channel trace, PLC send schedule). True when
    // the next pass should follow at once.
    bool Durchlauf(bool bTakt);
    // Ends a wait of the loop (a mailbox record, the stop).
    void Wecke();
    // With a port of its own: closes a port that failed (the link is down, reported once)
    // and opens it again when the pause is over (the link is back, reported once).
    void UeberwacheVerbindung();

    int WaehleAuftrag();
    int auftraege_senden_nc();
    int programm_senden_nc();
    int programm_loeschen_nc();
    int programm_anwaehlen_nc();
    int inhaltsverzeichnis_holen_nc();
    int programm_holen_nc();
    static int nc_fehler_kennung(int n);

    CPtpTelegramme& Telegramme() { return m_tel; }
    AUFTRAGSKANAL& Kanal(int n) { return m_tel.g_aAuftragsKanal[static_cast<std::size_t>(n)]; }

    std::int8_t g_nAktivAuftrag = 0;
    int g_nAktivAuftragZustand = AKTIV_AUSWAEHLEN;
    int g_nRundlauf = 1;

    CPostfachSatz m_Auftrag;
    CPostfachSatz m_Antwort;
    std::filesystem::path m_strDateiname;
    std::string m_strProgrammNr;
    std::uint8_t m_bHauptprogramm = 1;
    std::uint8_t m_nPositionSendenNc = 7;
    std::uint8_t m_nFolgePositionSendenNc = 0;
    std::uint8_t m_nAnwahlNummer[2]{};
    std::uint8_t g_bErstesFragment = 0;
    std::uint8_t m_bLetztesFragment = 0; // a fetched fragment that failed to be written had 'E'
    std::uint8_t m_bEndeGesendet = 0;    // the fragment last sent carried 'E'
    std::uint8_t m_bHolenBegonnen = 0;   // a fetch's request was answered: "TN..F", not "PT..F"
    plattform::IUhr::Zeitpunkt m_tRueckmeldungStart{};
    plattform::IUhr::Zeitpunkt m_tLetzteRueckmeldungsPruefung{};

    // Test hook: the program file fails to read after this many bytes (-1: never).
    long m_nTestLesefehlerNach = -1;
    // The directory listing and fetched programs (its test hook fails the creation of files;
    // set it before the thread runs).
    CNcDateiEmpfang& Empfang() { return m_empfang; }

private:
    void Spur(const std::string& text);
    void SpurSatz(const char* titel, const CPostfachSatz& s);
    long Sekunden() const;
    void Postfach();
    void Beantworte(std::int32_t nCode, std::uint8_t nGrund = 0);
    bool Warte();

    // AS512 job steps.
    int SendeAuftrag(const char* name, const std::uint8_t* pDaten, std::size_t nDaten, std::uint8_t nFolge,
                     bool bEnde = false);
    int ReaktionAuswertung();
    // 0: the answer may be evaluated; otherwise the step's result (-1).
    int PruefeAntwort(const char* textFalsch);
    bool AntwortIst(const char* name) const;
    int NcFehler(const std::string& textMitZahl);
    int FalschesTelegramm(const char* text);
    int Scheitere(int nDiagnose);
    // Posts the failure and its reason byte; the job goes on to its abort telegram.
    void MeldeFehler(int nDiagnose);
    void SchliesseDateien();
    std::string Name(const char* mpf, const char* spf) const { return m_bHauptprogramm ? mpf : spf; }

    const SPtpKommuUmgebung m_u;
    CProzedur3964R m_prozedur;
    CPtpTelegramme m_tel;
    CPostfach& m_auftraege;
    CPostfach& m_antworten;
    plattform::CWeckbaresWarten m_warten; // mailbox and stop end the wait at once
    bool m_bPortGestoert = false; // hang-up or error seen on the port
    plattform::IUhr::Zeitpunkt m_tNaechstesOeffnen{};
    bool m_bAusgefallen = false; // the link is down and that has been reported

    bool m_bErsterPollDurchlauf = true;
    plattform::IUhr::Zeitpunkt m_tPollStart{};
    plattform::IUhr::Zeitpunkt m_tPlcSendenStart{};
    std::FILE* m_DateiSenden = nullptr;
    std::uint8_t m_bDateiSendenOffen = 0;
    long m_nGelesen = 0;
    CNcDateiEmpfang m_empfang;
};
