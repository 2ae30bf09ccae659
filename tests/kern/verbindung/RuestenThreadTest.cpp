// The set-up thread on its own: the test plays the communication thread, taking requests from
// the request mailbox and answering in the reply mailbox, on a clock that only it moves.
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/verbindung/RuestenThread.h"
#include "testhilfe/Frist.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

class CStatusSammler final : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int) override {}
    void AuftragMeldung(int n, EZielFenster ziel) override
    {
        std::lock_guard l(m_mutex);
        m_aStatus.push_back(n);
        m_bZielRichtig = m_bZielRichtig && ziel == EZielFenster::MaschComTest;
    }
    std::vector<int> Status() const
    {
        std::lock_guard l(m_mutex);
        return m_aStatus;
    }
    bool ZielRichtig() const
    {
        std::lock_guard l(m_mutex);
        return m_bZielRichtig;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_aStatus;
    bool m_bZielRichtig = true;
};

class CKeineSpur final : public IPtpSpur {
public:
    bool Aktiv() const override { return false; }
    void ptp_test(const std::string&) override {}
};

class CRuesten {
public:
    CRuesten()
    {
        m_thread = std::thread([this] { m_ruesten.Run(); });
    }
    ~CRuesten() { Stoppe(); }
    void Stoppe()
    {
        m_bPtp = false;
        m_bLaeuft = false;
        m_ruesten.Wecke();
        m_post.g_aAuftragPostfach.Wecke();
        if (m_thread.joinable())
            m_thread.join();
    }

    // The next request the thread placed (bounded); kind 0 when none came.
    CPostfachSatz Anfrage(std::chrono::milliseconds grenze = 20s)
    {
        CPostfachSatz s;
        kervtest::WarteBis([&] {
            if (auto a = m_post.g_aAuftragPostfach.Nimm()) {
                s = *a;
                return true;
            }
            return false;
        },
            grenze);
        return s;
    }
    void Antworte(std::int32_t nCode, std::uint8_t nGrund = 0)
    {
        CPostfachSatz s;
        s.m_cAbsender = ABSENDER_PTP_KOMMUNIKATION;
        s.m_nAuftrag = nCode;
        s.m_cKennung = nGrund;
        ASSERT_TRUE(m_post.g_aAntwortPostfach.Lege(s, [] { return true; }));
    }
    bool ZustandWird(int n) { return kervtest::WarteBis([&] { return m_ruesten.Zustand() == n; }, 20s); }
    int Uebertrage(int nNr) { return m_ruesten.UebertrageProgramm(nNr, &m_nLaeuft); }

    // A transfer of nNr from the request to the accepted reply.
    void Angenommen(int nNr)
    {
        ASSERT_EQ(Uebertrage(nNr), 0);
        ASSERT_EQ(Anfrage().m_nAuftrag, AUFTRAGSART_PROGRAMM_SENDEN);
        Antworte(ANTWORT_AUSGEFUEHRT);
        ASSERT_TRUE(ZustandWird(RUESTEN_WARTEN));
    }
    // The NC job has ended: the poll reset comes once 1 s has passed, answered with nCode.
    void Abgeschlossen(std::int32_t nCode)
    {
        m_bPoll = true;
        m_uhr.Vorstellen(1100ms);
        const CPostfachSatz p = Anfrage();
        ASSERT_EQ(p.m_nAuftrag, AUFTRAGSART_POLL_RUECKSETZEN);
        ASSERT_EQ(p.m_cAbsender, ABSENDER_RUESTENTHREAD);
        m_bPoll = false;
        Antworte(nCode);
        ASSERT_TRUE(ZustandWird(RUESTEN_FERTIG));
    }

    CPostfaecher m_post;
    plattform::CStellbareUhr m_uhr;
    CStatusSammler m_meldungen;
    CKeineSpur m_spur;
    std::atomic<bool> m_bLaeuft{true}, m_bPtp{true}, m_bOffen{true}, m_bPoll{false};
    std::atomic<int> m_nFortschritt{0};
    CRuestenThread m_ruesten{
        SRuestenUmgebung{m_post, m_meldungen, m_spur, m_uhr, m_bLaeuft, m_bPtp, m_bOffen, m_bPoll, m_nFortschritt}};
    int m_nLaeuft = 0;
    std::thread m_thread;
};

// Accepted, run, collected: the poll reset waits for the poll flag and 1 s; its reply decides.
TEST(RuestenThread, UebertragungBisZumErgebnis)
{
    const std::pair<std::int32_t, int> faelle[] = {{ANTWORT_AUSGEFUEHRT, 1}, {ANTWORT_ABGELEHNT, -1}};
    for (auto [nPollAntwort, nErgebnis] : faelle) {
        CRuesten r;
        ASSERT_EQ(r.Uebertrage(12), 0);
        const CPostfachSatz a = r.Anfrage();
        EXPECT_EQ(a.m_cAbsender, ABSENDER_RUESTENTHREAD);
        EXPECT_EQ(a.m_nAuftrag, AUFTRAGSART_PROGRAMM_SENDEN);
        EXPECT_EQ(a.m_cDateiKennung, 0);
        EXPECT_STREQ(a.m_szProgrammNr, "0012");
        EXPECT_EQ(r.Uebertrage(12), 0); // placed once only
        r.Antworte(ANTWORT_AUSGEFUEHRT);
        ASSERT_TRUE(r.ZustandWird(RUESTEN_WARTEN));

        // Running flag from the NC's second continuation on.
        r.m_nFortschritt = 1;
        EXPECT_EQ(r.Uebertrage(12), 0);
        EXPECT_EQ(r.m_nLaeuft, 0);
        r.m_nFortschritt = 2;
        EXPECT_EQ(r.Uebertrage(12), 0);
        EXPECT_EQ(r.m_nLaeuft, 1);

        // Poll flag set but within 1 s of the request: no poll reset yet.
        r.m_bPoll = true;
        EXPECT_EQ(r.Anfrage(300ms).m_cAbsender, 0);
        r.m_bPoll = false;
        r.Abgeschlossen(nPollAntwort);
        EXPECT_EQ(r.Uebertrage(12), nErgebnis);
        EXPECT_EQ(r.m_ruesten.Zustand(), RUESTEN_FREI);
        EXPECT_EQ(r.m_meldungen.Status(), (std::vector<int>{AUFTRAGSSTATUS_SENDEN, AUFTRAGSSTATUS_ANGENOMMEN}));
        EXPECT_TRUE(r.m_meldungen.ZielRichtig());
        // The next call starts the next transfer.
        EXPECT_EQ(r.Uebertrage(12), 0);
        EXPECT_EQ(r.Anfrage().m_nAuftrag, AUFTRAGSART_PROGRAMM_SENDEN);
    }
}

// A reply later than 8 s fails the transfer without a poll reset; a refusal is repeated.
TEST(RuestenThread, SpaeteUndAbgelehnteAntwort)
{
    {
        CRuesten r;
        ASSERT_EQ(r.Uebertrage(12), 0);
        ASSERT_NE(r.Anfrage().m_cAbsender, 0);
        r.m_uhr.Vorstellen(9s);
        r.Antworte(ANTWORT_AUSGEFUEHRT);
        ASSERT_TRUE(r.ZustandWird(RUESTEN_FERTIG));
        EXPECT_EQ(r.m_meldungen.Status(), (std::vector<int>{AUFTRAGSSTATUS_SENDEN, AUFTRAGSSTATUS_NICHT_GESENDET}));
        EXPECT_EQ(r.m_ruesten.LetzteAntwort().m_nAuswertung, AUSWERTUNG_NICHT_RECHTZEITIG);
        r.m_bPoll = true;
        r.m_uhr.Vorstellen(2s);
        EXPECT_EQ(r.Anfrage(300ms).m_cAbsender, 0);
        EXPECT_EQ(r.Uebertrage(12), -1);
    }
    {
        CRuesten r;
        ASSERT_EQ(r.Uebertrage(12), 0);
        ASSERT_NE(r.Anfrage().m_cAbsender, 0);
        r.Antworte(ANTWORT_ABGELEHNT, GRUND_ANDERER_AUFTRAG_AKTIV);
        ASSERT_TRUE(r.ZustandWird(RUESTEN_FERTIG));
        EXPECT_EQ(r.m_meldungen.Status(), (std::vector<int>{AUFTRAGSSTATUS_SENDEN, AUFTRAGSSTATUS_NICHT_ANGENOMMEN}));
        EXPECT_EQ(r.m_ruesten.Ergebnis(), 0);
        EXPECT_EQ(r.Uebertrage(12), 0); // collects the refusal
        EXPECT_EQ(r.Uebertrage(12), 0); // places again
        const CPostfachSatz a = r.Anfrage();
        EXPECT_EQ(a.m_nAuftrag, AUFTRAGSART_PROGRAMM_SENDEN);
        EXPECT_STREQ(a.m_szProgrammNr, "0012");
    }
}

TEST(RuestenThread, Testauftraege)
{
    struct SFall {
        int nTest;
        std::int32_t nArt;
        const char* text;
    };
    const SFall faelle[] = {
        {1, AUFTRAGSART_PROGRAMM_ANWAEHLEN, "004"}, {2, AUFTRAGSART_PROGRAMM_SENDEN, "0004"},
        {3, AUFTRAGSART_PROGRAMM_LOESCHEN, "0004"}, {4, AUFTRAGSART_INHALTSVERZEICHNIS, "0000"},
        {5, AUFTRAGSART_PROGRAMM_HOLEN, "0002"},
    };
    for (const auto& f : faelle) {
        CRuesten r;
        r.m_ruesten.StarteTestauftrag(f.nTest);
        const CPostfachSatz a = r.Anfrage();
        EXPECT_EQ(a.m_nAuftrag, f.nArt) << f.nTest;
        EXPECT_EQ(a.m_cDateiKennung, 0) << f.nTest;
        EXPECT_STREQ(a.m_szProgrammNr, f.text) << f.nTest;
        r.Antworte(ANTWORT_AUSGEFUEHRT);
        EXPECT_TRUE(r.ZustandWird(RUESTEN_WARTEN)) << f.nTest;
    }
    // No test number 0 or 6; nothing while a transfer is under way.
    CRuesten r;
    r.m_ruesten.StarteTestauftrag(0);
    r.m_ruesten.StarteTestauftrag(6);
    EXPECT_EQ(r.m_ruesten.Zustand(), RUESTEN_FREI);
    ASSERT_EQ(r.Uebertrage(12), 0);
    r.m_ruesten.StarteTestauftrag(5);
    EXPECT_STREQ(r.Anfrage().m_szProgrammNr, "0012");
    r.Antworte(ANTWORT_AUSGEFUEHRT);
    ASSERT_TRUE(r.ZustandWird(RUESTEN_WARTEN));
    r.m_ruesten.StarteTestauftrag(5);
    EXPECT_EQ(r.Anfrage(200ms).m_cAbsender, 0);
}

// A test job's result is no transfer's: MPF0001 counts as transferred only after its own send.
TEST(RuestenThread, ErgebnisGehoertZuSeinemAuftrag)
{
    CRuesten r;
    r.m_ruesten.StarteTestauftrag(2);
    ASSERT_EQ(r.Anfrage().m_nAuftrag, AUFTRAGSART_PROGRAMM_SENDEN);
    r.Antworte(ANTWORT_AUSGEFUEHRT);
    ASSERT_TRUE(r.ZustandWird(RUESTEN_WARTEN));
    EXPECT_EQ(r.Uebertrage(1), 0);
    r.Abgeschlossen(ANTWORT_AUSGEFUEHRT);
    EXPECT_EQ(r.m_ruesten.Ergebnis(), 1);
    EXPECT_EQ(r.Uebertrage(1), 0); // the test job's result is not handed over
    r.Angenommen(1);
    EXPECT_EQ(r.Uebertrage(1), 0);
    r.Abgeschlossen(ANTWORT_AUSGEFUEHRT);
    EXPECT_EQ(r.Uebertrage(1), 1);

    // Another program's result neither.
    r.Angenommen(3);
    r.Abgeschlossen(ANTWORT_AUSGEFUEHRT);
    EXPECT_EQ(r.Uebertrage(1), 0);
    EXPECT_EQ(r.Uebertrage(1), 0);
    EXPECT_STREQ(r.Anfrage().m_szProgrammNr, "0001");
}

// Without the link or after the stop a transfer fails at once; a stop mid-job is bounded.
TEST(RuestenThread, OhneVerbindungUndStopp)
{
    {
        CRuesten r;
        r.m_bOffen = false;
        EXPECT_EQ(r.Uebertrage(12), -1);
        EXPECT_EQ(r.m_ruesten.Zustand(), RUESTEN_FREI);
        r.m_bOffen = true;
        r.Stoppe();
        EXPECT_EQ(r.Uebertrage(12), -1);
    }
    {
        // No reply ever: the thread waits for it until the stop.
        CRuesten r;
        ASSERT_EQ(r.Uebertrage(12), 0);
        ASSERT_NE(r.Anfrage().m_cAbsender, 0);
        const auto t0 = std::chrono::steady_clock::now();
        r.Stoppe();
        EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
    }
    {
        // Both request slots taken by nobody: the thread waits for a free one until the stop.
        CRuesten r;
        CPostfachSatz s;
        s.m_cAbsender = ABSENDER_RUESTENTHREAD;
        s.m_nAuftrag = 6;
        ASSERT_TRUE(r.m_post.g_aAuftragPostfach.Lege(s, [] { return true; }));
        ASSERT_TRUE(r.m_post.g_aAuftragPostfach.Lege(s, [] { return true; }));
        ASSERT_EQ(r.Uebertrage(12), 0);
        ASSERT_TRUE(kervtest::WarteBis([&] { return !r.m_meldungen.Status().empty(); }, 20s));
        const auto t0 = std::chrono::steady_clock::now();
        r.Stoppe();
        EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
    }
}

} // namespace
