#pragma once
// The owner of the machine communication on a machine PC: the mailboxes, the 3964R trace ring,
// the NC port, the communication thread and the set-up thread, which it starts in this order
// and, at the end, stops and joins in the same order.

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/verbindung/Postfach.h"
#include "kern/verbindung/PtpKommuThread.h"
#include "kern/verbindung/PtpSpur.h"
#include "kern/verbindung/RuestenThread.h"
#include "kern/verbindung/SeriellNcDaten.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

inline constexpr int FEHLERORT_PTP_SPUR = 36000;
inline constexpr int FEHLERORT_RUESTEN_SPUR = 26000;

// The trace file below the installation directory. A file that cannot be written is reported
// once and ends the trace for this run: the thread must not stall on a full disk.
class CPtpSpurDatei final : public IPtpSpur {
public:
    CPtpSpurDatei(std::filesystem::path datei, std::function<bool()> schalter, IFehlerSenke& fehler, int nFehlerort)
        : m_datei(std::move(datei)), m_schalter(std::move(schalter)), m_fehler(fehler), m_nFehlerort(nFehlerort)
    {
    }
    bool Aktiv() const override { return !m_bAus && m_schalter && m_schalter(); }
    void ptp_test(const std::string& text) override;

private:
    std::filesystem::path m_datei;
    std::function<bool()> m_schalter;
    IFehlerSenke& m_fehler;
    int m_nFehlerort;
    std::atomic<bool> m_bAus{false};
};

struct SPtpKommuStart {
    SSeriellNcUmgebung port;
    CPlcAbbild& abbild;
    IThreadMeldungen& meldungen;
    std::atomic<bool>& bVerbindungOffen;
    std::atomic<bool>& bPollGesetzt;
    std::atomic<int>& nNcSendeFortschritt;
    std::filesystem::path ncPfad;
    std::filesystem::path installationsVerzeichnis;
    std::function<bool()> spurSchalter; // the machine type's trace switch
    std::function<void(int nKanal, int nZustand)> wartenBeginnt{}; // see CPtpTelegramme::m_wartenBeginnt
};

class CPtp_Kommu {
public:
    explicit CPtp_Kommu(const SPtpKommuStart& start);
    ~CPtp_Kommu();
    CPtp_Kommu(const CPtp_Kommu&) = delete;
    CPtp_Kommu& operator=(const CPtp_Kommu&) = delete;

    // Clears the run flags, wakes whatever waits and joins the threads.
    void StoppeThreads();
    bool BeideBeendet() const { return g_bPtpThreadBeendet && g_bRuestenThreadBeendet; }

    CPostfaecher& Postfaecher() { return m_postfaecher; }
    // The set-up thread's requests (transfer, test jobs). Always there; without a port or after
    // the stop its transfer requests fail at once.
    CRuestenThread& RuestenThread() { return *m_pRuestenThreadObjekt; }
    const CTraceRing3964R& TraceRing() const { return *g_pTraceRing3964R; }
    // For tests: null without a port to use.
    CPtp_KommuThread* ThreadObjekt() { return m_pThreadObjekt.get(); }
    // For measurements (the thread's CPU clock); only while it runs.
    std::thread::native_handle_type PtpThreadHandle() { return m_pPtpThread.native_handle(); }

    std::atomic<bool> g_bPtpThreadLaeuft{false};
    std::atomic<bool> g_bRuestenThreadLaeuft{false};
    std::atomic<bool> g_bPtpThreadBeendet{true};
    std::atomic<bool> g_bRuestenThreadBeendet{true};

private:
    CPostfaecher m_postfaecher;
    std::unique_ptr<CTraceRing3964R> g_pTraceRing3964R;
    std::unique_ptr<CPtpSpurDatei> m_spur;
    std::unique_ptr<CSeriellNcDaten> m_pSeriell;
    std::unique_ptr<CPtpSpurDatei> m_ruestenSpur;
    std::unique_ptr<CPtp_KommuThread> m_pThreadObjekt;
    std::unique_ptr<CRuestenThread> m_pRuestenThreadObjekt;
    std::thread m_pPtpThread;
    std::thread m_pRuestenThread;
};
