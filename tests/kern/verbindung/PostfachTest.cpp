// The mailboxes and the communication thread's mailbox rules, pass by pass, over a line that
// stays silent: the trace bytes of a record, two threads passing records through the slots, and
// what the thread answers to each request.
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/verbindung/PtpKommuThread.h"
#include "testhilfe/Frist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

CPostfachSatz Anfrage(std::int32_t nArt, const char* nr = "0004", std::uint8_t nDatei = 0)
{
    CPostfachSatz s;
    s.m_cAbsender = ABSENDER_RUESTENTHREAD;
    s.m_nAuftrag = nArt;
    s.m_cDateiKennung = nDatei;
    std::snprintf(s.m_szProgrammNr, sizeof s.m_szProgrammNr, "%s", nr);
    return s;
}

TEST(Postfach, BytesDesSatzes)
{
    CPostfachSatz s;
    s.m_cAbsender = ABSENDER_PTP_KOMMUNIKATION;
    s.m_nAuftrag = ANTWORT_AUSGEFUEHRT;
    s.m_cKennung = 'a';
    s.m_nAuswertung = -2;
    s.m_abFuellung1[0] = 0x55; // padding never reaches the trace
    s.m_abFuellung2[1] = 0x66;
    std::snprintf(s.m_szProgrammNr, sizeof s.m_szProgrammNr, "0012");
    const auto b = PostfachBytes(s);
    const std::array<std::uint8_t, 16> kopf{14, 0, 0, 0, 0x80, 0, 0, 0, 'a', 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(kopf.begin(), kopf.end(), b.begin()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[16])), "0012");
}

// One writer and one reader pass 10^5 numbered records: none lost, none doubled, in order.
TEST(Postfach, ZweiThreadsVerlierenNichts)
{
    CPostfaecher p;
    constexpr int N = 100000;
    std::atomic<bool> bLaeuft{true};
    // The reader wakes on every record put in, as the communication thread does. Two slots make
    // each pair of records a round of thread switches, slow on a loaded machine: the bound only
    // ends a run that lost a record.
    kervtest::CWecker wecker;
    p.g_aAuftragPostfach.m_beiEinlage = [&] { wecker.Wecke(); };
    std::thread schreiber([&] {
        for (int i = 1; i <= N; ++i) {
            CPostfachSatz s;
            s.m_cAbsender = ABSENDER_RUESTENTHREAD;
            s.m_nAuftrag = i;
            ASSERT_TRUE(p.g_aAuftragPostfach.Lege(s, [&] { return bLaeuft.load(); }));
        }
    });
    std::vector<int> erhalten;
    erhalten.reserve(N);
    kervtest::WarteBis(
        [&] {
            while (auto s = p.g_aAuftragPostfach.Nimm())
                erhalten.push_back(s->m_nAuftrag);
            return erhalten.size() >= N;
        },
        300s, &wecker);
    bLaeuft = false;
    p.g_aAuftragPostfach.Wecke();
    schreiber.join();
    ASSERT_EQ(erhalten.size(), static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i)
        ASSERT_EQ(erhalten[static_cast<std::size_t>(i)], i + 1);
}

// A writer facing two used slots gives up once the threads stop, without anyone taking a slot.
TEST(Postfach, WartenderSchreiberEndetBeimStopp)
{
    CPostfaecher p;
    std::atomic<bool> bLaeuft{true};
    auto immer = [] { return true; };
    ASSERT_TRUE(p.g_aAntwortPostfach.Lege(Anfrage(1), immer));
    ASSERT_TRUE(p.g_aAntwortPostfach.Lege(Anfrage(2), immer));
    std::atomic<bool> bFertig{false};
    std::atomic<int> nGefragt{0};
    bool bGelegt = true;
    std::thread t([&] {
        bGelegt = p.g_aAntwortPostfach.Lege(Anfrage(3), [&] {
            ++nGefragt;
            return bLaeuft.load();
        });
        bFertig = true;
    });
    // The writer asks whether to go on only while its slot is used: it is waiting.
    EXPECT_TRUE(kervtest::WarteBis([&] { return nGefragt >= 1; }, 20s));
    EXPECT_FALSE(bFertig);
    bLaeuft = false;
    p.g_aAntwortPostfach.Wecke();
    t.join();
    EXPECT_FALSE(bGelegt);
    // The slot a reader took is free again, its text empty.
    auto s = p.g_aAntwortPostfach.Nimm();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->m_nAuftrag, 1);
}

// A line on which the partner never answers: every job fails at its first telegram.
class CStummeLeitung final : public INcLeitung {
public:
    int Lese(unsigned, unsigned) override { return 0; }
    int Schreibe(unsigned, const std::uint8_t*, bool) override { return 1; }
    const std::uint8_t* Empfangspuffer() const override { return m_ab; }
    std::uint8_t m_ab[4]{};
};

class CMeldungen final : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int n) override { m_aDiagnose.push_back(n); }
    void AuftragMeldung(int, EZielFenster) override {}
    std::vector<int> m_aDiagnose;
};

class CSpur final : public IPtpSpur {
public:
    bool Aktiv() const override { return true; }
    void ptp_test(const std::string& t) override { m_aZeilen.push_back(t); }
    std::vector<std::string> m_aZeilen;
};

struct CDurchlaeufe : ::testing::Test {
    CStummeLeitung leitung;
    CTraceRing3964R ring;
    CPlcAbbild abbild;
    CMeldungen meldungen;
    CSpur spur;
    plattform::CStellbareUhr uhr;
    CPostfaecher post;
    std::atomic<bool> bLaeuft{true}, bOffen{true}, bPoll{false};
    std::atomic<int> nFortschritt{0};
    CPtp_KommuThread t{SPtpKommuUmgebung{leitung, -1, ring, abbild, meldungen, spur, uhr, post, bLaeuft, bOffen,
                                         bPoll, nFortschritt, "/nirgends"}};

    // Puts a request in, runs one pass, and returns the reply as {code, reason}.
    std::pair<int, int> Frage(const CPostfachSatz& s)
    {
        EXPECT_TRUE(post.g_aAuftragPostfach.Lege(s, [] { return true; }));
        t.Durchlauf(true);
        auto a = post.g_aAntwortPostfach.Nimm();
        if (!a)
            return {0, 0};
        EXPECT_EQ(a->m_cAbsender, ABSENDER_PTP_KOMMUNIKATION);
        return {a->m_nAuftrag, a->m_cKennung};
    }
    void Durchlaeufe(int n)
    {
        for (int i = 0; i < n; ++i)
            t.Durchlauf(true);
    }
};

TEST_F(CDurchlaeufe, PostfachRegeln)
{
    // Job accepted; the second before the first's result is collected is refused.
    EXPECT_EQ(Frage(Anfrage(AUFTRAGSART_PROGRAMM_ANWAEHLEN)), std::make_pair(128, 0));
    EXPECT_EQ(Frage(Anfrage(AUFTRAGSART_PROGRAMM_LOESCHEN)), std::make_pair(129, int('a')));
    EXPECT_EQ(Frage(Anfrage(6)), std::make_pair(129, int('c')));
    Durchlaeufe(6); // the select fails on the silent line
    ASSERT_EQ(t.Kanal(AUFTRAG_SENDEN_NC).m_nZustand, KANAL_POLL_GESETZT);
    EXPECT_TRUE(bPoll);
    EXPECT_EQ(std::count(meldungen.m_aDiagnose.begin(), meldungen.m_aDiagnose.end(), DIAG_BEFEHL_SENDEN), 1);
    // Poll reset collects the failure with its reason; the channel is free one pass later.
    EXPECT_EQ(Frage(Anfrage(AUFTRAGSART_POLL_RUECKSETZEN)), std::make_pair(129, 105));
    EXPECT_FALSE(bPoll);
    EXPECT_EQ(Frage(Anfrage(AUFTRAGSART_POLL_RUECKSETZEN)), std::make_pair(129, int('b')));
    // A reply 128 sets only its code: the reason byte of the refusal before stays.
    EXPECT_EQ(Frage(Anfrage(AUFTRAGSART_PROGRAMM_ANWAEHLEN)), std::make_pair(128, int('b')));
    // An uncollected result is dropped after 10 s; a poll reset then finds nothing.
    Durchlaeufe(6);
    ASSERT_EQ(t.Kanal(AUFTRAG_SENDEN_NC).m_nZustand, KANAL_POLL_GESETZT);
    uhr.Vorstellen(10s);
    Durchlaeufe(1);
    EXPECT_EQ(t.Kanal(AUFTRAG_SENDEN_NC).m_nZustand, KANAL_POLL_GESETZT);
    uhr.Vorstellen(1s);
    Durchlaeufe(1);
    EXPECT_EQ(Frage(Anfrage(AUFTRAGSART_POLL_RUECKSETZEN)), std::make_pair(129, int('b')));
    // Without an open link every job is refused at once.
    bOffen = false;
    EXPECT_EQ(Frage(Anfrage(AUFTRAGSART_PROGRAMM_SENDEN)), std::make_pair(129, int('a')));
    EXPECT_EQ(t.Kanal(AUFTRAG_SENDEN_NC).m_nZustand, 0);
}

// The set-up thread collects a result and places its next job before the thread looks again:
// both are taken in one pass, and the job finds the channel free.
TEST_F(CDurchlaeufe, AuftragGleichNachDemAbholenImSelbenDurchlauf)
{
    EXPECT_EQ(Frage(Anfrage(AUFTRAGSART_PROGRAMM_ANWAEHLEN)), std::make_pair(128, 0));
    Durchlaeufe(6);
    ASSERT_EQ(t.Kanal(AUFTRAG_SENDEN_NC).m_nZustand, KANAL_POLL_GESETZT);
    ASSERT_TRUE(post.g_aAuftragPostfach.Lege(Anfrage(AUFTRAGSART_POLL_RUECKSETZEN), [] { return true; }));
    ASSERT_TRUE(post.g_aAuftragPostfach.Lege(Anfrage(AUFTRAGSART_PROGRAMM_LOESCHEN), [] { return true; }));
    t.Durchlauf(true);
    const auto abgeholt = post.g_aAntwortPostfach.Nimm();
    const auto naechster = post.g_aAntwortPostfach.Nimm();
    ASSERT_TRUE(abgeholt && naechster);
    EXPECT_EQ(std::make_pair(abgeholt->m_nAuftrag, int(abgeholt->m_cKennung)), std::make_pair(129, 105));
    EXPECT_EQ(naechster->m_nAuftrag, ANTWORT_AUSGEFUEHRT);
    EXPECT_NE(t.Kanal(AUFTRAG_SENDEN_NC).m_nZustand, 0);
}

// The reply's trace shows the code 128 as 80 and three 0 bytes at bytes 4-7.
TEST_F(CDurchlaeufe, SpurDerAntwort)
{
    Frage(Anfrage(AUFTRAGSART_PROGRAMM_ANWAEHLEN));
    std::string zeile;
    for (const auto& z : spur.m_aZeilen)
        if (z.rfind("PTP-Kommunikation Reply   = ", 0) == 0)
            zeile = z;
    EXPECT_EQ(zeile, "PTP-Kommunikation Reply   =   0,  0,  0,  0, 80,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,"
                     "  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,");
}

// An idle receive ends only its own channel: a waiting NC job is neither dropped nor finished.
TEST_F(CDurchlaeufe, LeererEmpfangBeruehrtNurSeinenKanal)
{
    bOffen = true;
    t.Kanal(AUFTRAG_SENDEN_NC).m_nZustand = KANAL_WARTE_RUECKMELDUNG;
    t.Kanal(AUFTRAG_SENDEN_PLC).m_nZustand = KANAL_WARTE_REAKTION;
    uhr.Vorstellen(1s);
    Durchlaeufe(3);
    EXPECT_EQ(t.Kanal(AUFTRAG_SENDEN_NC).m_nZustand, KANAL_WARTE_RUECKMELDUNG);
    EXPECT_EQ(t.Kanal(AUFTRAG_SENDEN_PLC).m_nZustand, KANAL_WARTE_REAKTION);
}

// The choice runs 0, 2, 1; neither sending channel starts while the other waits for its reaction.
TEST_F(CDurchlaeufe, WahlDerKanaele)
{
    struct SFall {
        int nPlc, nNc;
        int erwartet[3]; // chosen channel of each of three choices, -1: none
    };
    const SFall faelle[] = {
        {KANAL_AUFTRAG_LIEGT_VOR, KANAL_AUFTRAG_LIEGT_VOR, {0, 2, 1}},
        {0, 0, {0, -1, -1}},
        {KANAL_WARTE_REAKTION, KANAL_AUFTRAG_LIEGT_VOR, {0, -1, -1}},
        {KANAL_AUFTRAG_LIEGT_VOR, KANAL_WARTE_REAKTION, {0, -1, -1}},
        {KANAL_AUFTRAG_LIEGT_VOR, KANAL_WARTE_RUECKMELDUNG, {0, -1, 1}},
    };
    for (const auto& f : faelle) {
        t.g_nRundlauf = 1;
        t.Kanal(AUFTRAG_SENDEN_PLC).m_nZustand = f.nPlc;
        t.Kanal(AUFTRAG_SENDEN_NC).m_nZustand = f.nNc;
        for (int i = 0; i < 3; ++i) {
            t.g_nAktivAuftrag = -1;
            const int r = t.WaehleAuftrag();
            EXPECT_EQ(r == 1 ? t.g_nAktivAuftrag : -1, f.erwartet[i]) << f.nPlc << "/" << f.nNc << " #" << i;
            if (r == 1) {
                EXPECT_TRUE(t.Kanal(t.g_nAktivAuftrag).m_nZustand & KANAL_AKTIV);
            }
        }
    }
}

TEST(NcFehlerKennung, Tabelle)
{
    const std::pair<int, int> f[] = {{0, 120},    {1, 121},    {2, 122},    {3, 123},    {6, 124},    {10, 125},
                                     {26, 126},   {29, 127},   {30, 128},   {31, 129},   {32, 130},   {33, 131},
                                     {212, 132},  {3101, 133}, {3103, 134}, {3104, 135}, {3111, 136}, {3120, 137},
                                     {3121, 138}, {4, 139},    {3102, 139}, {65535, 139}};
    for (auto [n, k] : f)
        EXPECT_EQ(CPtp_KommuThread::nc_fehler_kennung(n), k) << n;
}

} // namespace
