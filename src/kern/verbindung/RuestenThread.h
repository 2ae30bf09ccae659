#pragma once
// The set-up thread: turns single NC jobs of the user-interface side (a program transfer of the
// production coordination, the five test jobs of the communication test screen) into mailbox
// requests for the communication thread and follows each job to its end. One job at a time.
//
// UebertrageProgramm and StarteTestauftrag run on the user-interface thread; everything they
// share with the thread (state, result, pending request) is guarded by one lock, and a result
// belongs to the job that produced it: it is reset when a job starts and carries who asked and
// for which program, so a transfer request never collects a test job's or an older result.

#include "kern/fehler/ThreadMeldungen.h"
#include "kern/verbindung/Postfach.h"
#include "kern/verbindung/ProgrammUebertragung.h"
#include "kern/verbindung/PtpSpur.h"
#include "plattform/Uhr.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

inline constexpr int RUESTEN_ANFORDERUNG = 1; // a request waits to be placed
inline constexpr int RUESTEN_FREI = 2;        // idle
inline constexpr int RUESTEN_WARTEN = 3;      // accepted, waiting for the NC job's end
inline constexpr int RUESTEN_FERTIG = 4;      // ended, result waits to be collected

// Evaluation of the last reply (g_LetzteAntwort.m_nAuswertung).
inline constexpr int AUSWERTUNG_ANGENOMMEN = 0;
inline constexpr int AUSWERTUNG_NICHT_ANGENOMMEN = 1;
inline constexpr int AUSWERTUNG_NICHT_RECHTZEITIG = 2;

struct SRuestenUmgebung {
    CPostfaecher& postfaecher;
    IThreadMeldungen& meldungen;
    IPtpSpur& spur;                        // Zedivorev/Ruestentest.txt
    const plattform::IUhr& uhr;
    std::atomic<bool>& bRuestenLaeuft;     // g_bRuestenThreadLaeuft
    std::atomic<bool>& bPtpLaeuft;         // g_bPtpThreadLaeuft
    std::atomic<bool>& bVerbindungOffen;   // CPlcDaten::m_bVerbindungOffen
    std::atomic<bool>& bPollGesetzt;       // CPlcDaten::m_bPollGesetzt
    std::atomic<int>& nNcSendeFortschritt; // CPlcDaten::m_nNcSendeFortschritt
};

class CRuestenThread final : public IProgrammUebertragung {
public:
    explicit CRuestenThread(const SRuestenUmgebung& u);
    CRuestenThread(const CRuestenThread&) = delete;
    CRuestenThread& operator=(const CRuestenThread&) = delete;

    // User-interface thread. -1 at once while the link is not open or the threads have ended.
    int UebertrageProgramm(int nProgrammNr, int* pLaeuft) override;
    // Test job 1-5 of the communication test screen; ignored unless the thread is idle.
    void StarteTestauftrag(int nTest);
    // One line into the trace file (callers check the trace switch).
    void TestAusgabe(const std::string& text);

    // The thread's loop, while both run flags are set (the owner sets them before it starts).
    void Run();
    // Ends the thread's waits at once (a request, a reply, the stop).
    void Wecke();

    int Zustand() const;
    int Ergebnis() const;
    CPostfachSatz Auftrag() const;       // g_RuestenAuftrag
    CPostfachSatz LetzteAntwort() const; // g_LetzteAntwort

private:
    enum class EAuftraggeber { Keiner, Koordination, Test };

    void Durchlauf();
    bool Weiter() const;
    bool Lege(const CPostfachSatz& satz);
    std::optional<CPostfachSatz> WarteAufAntwort();
    void Spur(const std::string& text);
    void Melde(int nStatus);

    const SRuestenUmgebung m_u;
    CPostfach& m_auftraege;
    CPostfach& m_antworten;

    mutable std::mutex m_mutex; // the state the user-interface thread shares with the thread
    int m_nZustand = RUESTEN_FREI;
    int m_nErgebnis = 0;
    CPostfachSatz g_RuestenAuftrag;
    CPostfachSatz g_LetzteAntwort;
    EAuftraggeber m_auftraggeber = EAuftraggeber::Keiner;
    int m_nAuftragNr = 0;
    plattform::IUhr::Zeitpunkt m_tAnfrage{};

    std::mutex m_weckMutex;
    std::condition_variable m_weck;
    bool m_bGeweckt = false;
};
