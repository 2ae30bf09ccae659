// The set-up state machine: the clamp move in simulation and against a scripted PLC and set-up
// thread, its failures, NC resets in every state that takes them, the stop timer.
#include "KoordinationTestUmgebung.h"

#include "kern/plc/MaschinenMeldungen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Tests raise a request in k.m_nAnforderung, play the PLC's part with E() and the set-up thread's
// with u.uebertragung.m_skript, then step the machine one cycle per Tick() and compare the set-up
// state it is left in. Member order matters: k is built from u, so u has to come first. The
// constructor body runs after k exists, so the simulation flag takes effect only because k sees
// later changes to u.
struct CRuestenFixture {
    CKoordinationsTestUmgebung u;
    CKoordination k{u.Umgebung()};

    explicit CRuestenFixture(bool bSimulation = false)
    {
        u.bSimulation = bSimulation ? 1 : 0;
        u.plc.m_bPlcAustauschOk = true;
        u.Spannboecke(2);
        // Programs withdrawn from the NC, as after start-up.
        k.m_nZustandMpf0001 = k.m_nZustandMpf0002 = k.m_nZustandMpf0003 = PROGRAMM_LEER;
    }
    CPlcAbbild& A() { return u.plc.Abbild(); }
    // Writes straight into the PLC image, as if the PLC had sent the bit. The tests use 14.6 for
    // MPF0003 selected, 14.4 for MPF0001 selected, 6.4 for the clamp move running, 6.6 for its end
    // and 6.7 for the NC's reset done.
    void E(std::size_t nByte, int nBit, bool b) { A().SetzeBit(nByte, nBit, b); }
    short Tick()
    {
        k.Zyklus();
        return k.m_nRuestZustand;
    }
    // Each element is the state after its cycle, so the starting state is not in the list: a clamp
    // move begun from idle gives 9 first, not 0.
    std::vector<short> Ticks(int n)
    {
        std::vector<short> v;
        for (int i = 0; i < n; ++i)
            v.push_back(Tick());
        return v;
    }
    // A PLC and NC that answer at once: MPF0003 and MPF0001 selected, the clamp move running,
    // MPF0003 transferred, the main program's transfer still under way.
    void PlcAntwortet()
    {
        // The bits are there before the machine asks for them, so each waiting state is left in
        // its first cycle: 11 on 14.6, 12 on 6.4 and 18 on 14.4.
        E(14, 6, true);
        E(14, 4, true);
        E(6, 4, true);
        u.uebertragung.m_skript[3] = {{1, false}};
        u.uebertragung.m_skript[1] = {{0, false}};
    }
    std::string Protokoll() const
    {
        // Binary mode keeps the CR LF pairs that the tests compare. A protocol that does not exist
        // reads as an empty string.
        std::ifstream f(u.installation / "PROTO.TXT", std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::string LetzterStatus() const
    {
        return u.anzeige.m_aStatus.empty() ? "" : u.anzeige.m_aStatus.back().second;
    }
};

TEST(Ruesten, SimulationRunsTheClampMoveInConsecutiveCycles)
{
    CRuestenFixture f(true);
    f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    // 9 writes the programs, 11 waits for MPF0003's selection, 10 for its transfer, 12 for the
    // move to run and 18 for the main program's selection; 19 looks after that program's transfer,
    // 13 watches the move and 14 closes it. In simulation nothing outside has to answer, so 19 and
    // 13 come once each and the ninth cycle is back in idle.
    EXPECT_EQ(f.Ticks(9), (std::vector<short>{9, 11, 10, 12, 18, 19, 13, 14, 0}));

    EXPECT_EQ(f.Protokoll(), "Wait for selecting Mpf0003\r\n"
                             "Detect  NC-Prog running\r\n"
                             "Set FRGSTANC to 0\r\n"
                             "Detect Vice-Move-Program is finished\r\n"
                             "Goto State No Program active\r\n");
    EXPECT_EQ(f.u.produktion.m_aErzeugt, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(f.u.programmlauf.m_nSpannbockProgramme, 1);
    EXPECT_EQ(f.u.programmlauf.m_anUebernahmen, std::vector<int>{3});
    // The set-up thread is not asked at all in simulation, yet the word checked below must still
    // end up as transferred.
    EXPECT_TRUE(f.u.uebertragung.m_anAnfragen.empty());
    // Transferred while the clamps moved: ready to start without another transfer.
    EXPECT_EQ(f.k.m_nZustandMpf0001,
              PROGRAMM_ERZEUGT | PROGRAMM_UEBERTRAGEN | PROGRAMM_STARTBEREIT | PROGRAMM_ANGEWAEHLT);
    EXPECT_EQ(f.k.m_nZustandMpf0003, PROGRAMM_UNGUELTIG);
    EXPECT_EQ(f.k.m_nAnforderung, 0);
    EXPECT_EQ(f.LetzterStatus(), "#33256");
    EXPECT_TRUE(f.u.fehler.m_aFehler.empty());
    EXPECT_TRUE(f.u.meldungen.m_anDiagnose.empty());
    EXPECT_EQ(f.u.anzeige.m_nNeuZeichnen, 1);
}

TEST(Ruesten, ClampMoveAgainstThePlcAndTheSetUpThread)
{
    CRuestenFixture f;
    f.PlcAntwortet();
    f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    // The main program's transfer runs on while the clamps move: 19 and 13 take turns.
    EXPECT_EQ(f.Ticks(10), (std::vector<short>{9, 11, 10, 12, 18, 19, 13, 19, 13, 19}));
    // Tick 4 asks for MPF0003 in state 10, ticks 7 and 9 ask for the main program in state 19.
    // Tick 10 has only entered 19, so its question is not in the list yet.
    EXPECT_EQ(f.u.uebertragung.m_anAnfragen, (std::vector<int>{3, 1, 1}));
    EXPECT_TRUE(f.k.m_nZustandMpf0003 & PROGRAMM_GELAUFEN);
    EXPECT_FALSE(f.A().Bit(270, 6));
    EXPECT_FALSE(f.A().Bit(270, 4)); // cleared once the NC answered

    // While the clamps move, the NC's start request (6.5) is passed on as the start enable.
    f.E(6, 5, true);
    // This cycle starts in 19 and the next one, with the request gone, in 13, so the enable has to
    // follow the request whichever of the two has its turn.
    f.Tick();
    EXPECT_TRUE(f.A().Bit(266, 7));
    f.E(6, 5, false);
    f.Tick();
    EXPECT_FALSE(f.A().Bit(266, 7));

    // Transfer reports progress: the program becomes ready while the transfer still runs.
    f.u.uebertragung.m_skript[1] = {{0, true}};
    // Only 19 asks for the transfer, so the machine is brought there first and the next tick is
    // sure to read the new script. As 19 and 13 alternate, one tick is enough; the limit of 3
    // keeps a stuck machine from hanging the test.
    for (int i = 0; i < 3 && f.k.m_nRuestZustand != 19; ++i)
        f.Tick();
    ASSERT_EQ(f.k.m_nRuestZustand, 19);
    f.Tick();
    EXPECT_TRUE(f.k.m_nZustandMpf0001 & PROGRAMM_STARTBEREIT);

    f.u.uebertragung.m_skript[1] = {{1, false}};
    for (int i = 0; i < 3 && f.k.m_nRuestZustand != 19; ++i)
        f.Tick();
    ASSERT_EQ(f.k.m_nRuestZustand, 19);
    EXPECT_EQ(f.Tick(), 13); // transferred, the clamp move still runs
    // The flag is false here after a good transfer and also after a failed one, as the
    // failed-transfer test shows. It does not tell the outcome; the bits in the program word do.
    EXPECT_FALSE(f.k.m_bHauptprogrammUebertragen);
    EXPECT_EQ(f.Tick(), 13);

    f.E(6, 6, true); // end, running bit still set
    // The end bit alone is enough to leave 13. 262.6 answers it and stays set until 6.4 and 6.6
    // have both fallen.
    EXPECT_EQ(f.Tick(), 14);
    EXPECT_TRUE(f.A().Bit(262, 6));
    EXPECT_EQ(f.Tick(), 14); // waits for both bits to fall
    f.E(6, 4, false);
    f.E(6, 6, false);
    EXPECT_EQ(f.Tick(), 0);
    EXPECT_FALSE(f.A().Bit(262, 6));
    EXPECT_EQ(f.u.programmlauf.m_anUebernahmen, std::vector<int>{3});
    // The mask holds the transfer-under-way bit as well, so the comparison also proves that this
    // bit was cleared.
    EXPECT_EQ(f.k.m_nZustandMpf0001 & (PROGRAMM_UEBERTRAGEN | PROGRAMM_STARTBEREIT | PROGRAMM_UEBERTRAGUNG),
              PROGRAMM_UEBERTRAGEN | PROGRAMM_STARTBEREIT);
    EXPECT_TRUE(f.u.fehler.m_aFehler.empty());
    EXPECT_TRUE(f.u.meldungen.m_anDiagnose.empty());
    EXPECT_NE(f.Protokoll().find("Detect Vice-Move-Program is finished\r\nGoto State No Program active\r\n"),
              std::string::npos);
}

TEST(Ruesten, MainProgramTwoIsPreparedWhileOneRuns)
{
    CRuestenFixture f(true);
    // The active bit decides which main program is prepared: with MPF0001 active, program 2 is
    // written and made ready, and MPF0001 keeps its active bit.
    f.k.m_nZustandMpf0001 = PROGRAMM_ERZEUGT | PROGRAMM_UEBERTRAGEN | PROGRAMM_AKTIV | PROGRAMM_GELAUFEN;
    f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    f.Ticks(9);
    EXPECT_EQ(f.k.m_nRuestZustand, 0);
    EXPECT_EQ(f.u.produktion.m_aErzeugt, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_TRUE(f.u.fehler.m_aFehler.empty());
    EXPECT_TRUE(f.k.m_nZustandMpf0002 & PROGRAMM_STARTBEREIT);
    EXPECT_TRUE(f.k.m_nZustandMpf0001 & PROGRAMM_AKTIV);
}

// Each failure: where it shows, what is posted and where the words are left.
TEST(Ruesten, FailureTable)
{
    // vorher prepares a fresh fixture, waehrend plays the PLC between cycles, and nTicks is how
    // many cycles run before the checks. A request refused in idle needs 1, a failure while
    // writing the programs 2, and a failed transfer as many as it takes to reach and ask it.
    struct SFall {
        const char* name;
        std::function<void(CRuestenFixture&)> vorher;
        std::function<void(CRuestenFixture&)> waehrend; // before every tick
        int nTicks;
        // When a program cannot be written, nNr is the writer's own return value passed on, such
        // as 5 for the main program and 7 for MPF0003.
        int nOrt, nNr;
        std::string strText;
        std::vector<int> anDiagnose;
        // Not every failure ends in idle: after a failed main program transfer the clamp move is
        // still watched in 13, and a stopped move ends in 19 while the main program's transfer is
        // still running.
        short nEndZustand;
        std::uint16_t nMpf0003; // 0: not checked
        std::string strStatus;  // last status text, "" not checked
        int nHauptprogramme;    // main programs written
    };
    const auto verfahren = [](CRuestenFixture& f) { f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN; };
    const std::vector<SFall> faelle = {
        {"with NC start",
         [&](CRuestenFixture& f) { f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN | ANFORDERUNG_NC_START; },
         {}, 1, 1002, 68, "#33240", {}, 0, PROGRAMM_LEER, "", 0},
        {"with service",
         [&](CRuestenFixture& f) { f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN | ANFORDERUNG_SERVICE; },
         {}, 1, 1002, 68, "#33240", {}, 0, PROGRAMM_LEER, "", 0},
        {"main program not written",
         [&](CRuestenFixture& f) { verfahren(f); f.u.produktion.m_nErzeugeErgebnis = 5; },
         {}, 2, 1021, 5, "Failure on creating NC-Program MPF0001", {DIAG_NC_PROGRAMM_ERZEUGEN}, 0, 0, "", 1},
        {"MPF0003 not written",
         [&](CRuestenFixture& f) { verfahren(f); f.u.programmlauf.m_nSpannbockErgebnis = 7; },
         {}, 2, 1020, 7, "Failure on creating NC-Program MPF0003", {DIAG_NC_PROGRAMM_ERZEUGEN}, 0, 0, "", 1},
        {"MPF0002 active as well",
         [&](CRuestenFixture& f) {
             // With both words active, no main program is free for the set-up. The error comes
             // after one main program has been written, hence the 1 at the end of the row.
             verfahren(f);
             f.k.m_nZustandMpf0001 = PROGRAMM_ERZEUGT | PROGRAMM_AKTIV;
             f.k.m_nZustandMpf0002 = PROGRAMM_ERZEUGT | PROGRAMM_AKTIV;
         },
         {}, 2, 1020, 72, "Main Programm already aktiv", {DIAG_NC_PROGRAMM_ERZEUGEN}, 0, 0, "", 1},
        {"protocol file cannot be made",
         [&](CRuestenFixture& f) {
             verfahren(f);
             // A directory of the same name makes opening the protocol for writing fail.
             std::filesystem::create_directory(f.u.installation / "PROTO.TXT");
         },
         {}, 2, 1022, 1, "Cant't open Proto-File", {}, 0, PROGRAMM_UNGUELTIG, "", 1},
        {"no PLC exchange",
         [&](CRuestenFixture& f) { verfahren(f); f.u.plc.m_bPlcAustauschOk = false; },
         {}, 2, 1024, 118, "No PLC", {}, 0, PROGRAMM_UNGUELTIG, "", 1},
        {"MPF0003 transfer failed",
         [&](CRuestenFixture& f) {
             // State 10 is entered in tick 3, so the three answers are read in ticks 4, 5 and 6:
             // running, running with progress, failed. That gives the 6 cycles of this row.
             verfahren(f);
             f.E(14, 6, true);
             f.u.uebertragung.m_skript[3] = {{0, false}, {0, true}, {-1, false}};
         },
         {}, 6, 1029, 64, "Failure during Programm Mpf0003 transmission", {DIAG_NC_PROGRAMM_UEBERTRAGEN}, 0,
         PROGRAMM_UNGUELTIG, "#33253", 1},
        {"no set-up thread",
         [&](CRuestenFixture& f) {
             // Without a transfer service the first question in state 10 already fails, in tick 4,
             // and is reported just like a failed transfer.
             verfahren(f);
             f.E(14, 6, true);
             f.u.bMitUebertragung = false;
         },
         {}, 4, 1029, 64, "Failure during Programm Mpf0003 transmission", {DIAG_NC_PROGRAMM_UEBERTRAGEN}, 0,
         PROGRAMM_UNGUELTIG, "#33253", 1},
        {"main program transfer failed",
         [&](CRuestenFixture& f) {
             // Tick 7 reads the first answer in 19, tick 8 goes from 13 back to 19, and tick 9
             // reads the failure and moves on to 13.
             verfahren(f);
             f.PlcAntwortet();
             f.u.uebertragung.m_skript[1] = {{0, false}, {-1, false}};
         },
         {}, 9, 1029, 64, "Failure during Programm Mpf0001 transmission", {DIAG_NC_PROGRAMM_ABGEBROCHEN}, 13,
         0, "", 1},
        {"clamp move stopped for 4 s",
         [&](CRuestenFixture& f) { verfahren(f); f.PlcAntwortet(); },
         [&](CRuestenFixture& f) {
             // Time passes only in 13, which the machine is in before ticks 8, 10, 12 and 14. Four
             // waits of 1 s make up the 4 s limit in tick 14.
             if (f.k.m_nRuestZustand == 13) {
                 f.E(6, 4, false);
                 f.u.Warte(1s);
             }
         },
         14, 1030, 117, "Program MPF0003 aborded", {DIAG_NC_PROGRAMM_ABGEBROCHEN}, 19, PROGRAMM_UNGUELTIG,
         "#33253", 1},
        {"positions not taken over",
         [&](CRuestenFixture& f) {
             verfahren(f);
             f.PlcAntwortet();
             f.u.uebertragung.m_skript[1] = {{1, false}};
             f.u.programmlauf.m_nUebernahmeErgebnis = 1;
         },
         [&](CRuestenFixture& f) {
             // The transfer is finished in tick 7, so the machine stays in 13. Dropping 6.4 and
             // setting 6.6 takes it to 14 in tick 8; dropping 6.6 lets tick 9 take over the
             // positions, which is where this row fails.
             if (f.k.m_nRuestZustand == 13)
                 f.E(6, 4, false), f.E(6, 6, true);
             if (f.k.m_nRuestZustand == 14)
                 f.E(6, 6, false);
         },
         9, 1031, 119, "No pointer 'pSpannbockVerwaltung'or Error on save Vice-Positions",
         {DIAG_NC_PROGRAMM_ABGEBROCHEN}, 0, PROGRAMM_UNGUELTIG, "#33253", 1},
        {"no clamp administration",
         [&](CRuestenFixture& f) {
             verfahren(f);
             f.PlcAntwortet();
             f.u.uebertragung.m_skript[1] = {{1, false}};
             // Taking the pointer away must give the same place, number and text as a refused
             // takeover, because both are caught in the same step.
             f.u.zeiger.pSpannbockVerwaltung = nullptr;
         },
         [&](CRuestenFixture& f) {
             if (f.k.m_nRuestZustand == 13)
                 f.E(6, 4, false), f.E(6, 6, true);
             if (f.k.m_nRuestZustand == 14)
                 f.E(6, 6, false);
         },
         9, 1031, 119, "No pointer 'pSpannbockVerwaltung'or Error on save Vice-Positions",
         {DIAG_NC_PROGRAMM_ABGEBROCHEN}, 0, PROGRAMM_UNGUELTIG, "#33253", 1},
    };
    for (const SFall& c : faelle) {
        SCOPED_TRACE(c.name);
        CRuestenFixture f;
        c.vorher(f);
        for (int i = 0; i < c.nTicks; ++i) {
            // Rows without PLC changes leave this function empty, and calling an empty
            // std::function throws.
            if (c.waehrend)
                c.waehrend(f);
            f.Tick();
        }
        // An ASSERT, because the lines below index element 0. If it fails it leaves the whole
        // test, so the remaining rows are not run.
        ASSERT_EQ(f.u.fehler.m_aFehler.size(), 1u);
        EXPECT_EQ(f.u.fehler.m_aFehler[0].m_nFehlerort, c.nOrt);
        EXPECT_EQ(f.u.fehler.m_aFehler[0].m_nFehlerNr, c.nNr);
        EXPECT_EQ(f.u.fehler.m_aFehler[0].m_strZeilentext, c.strText);
        EXPECT_EQ(f.u.meldungen.m_anDiagnose, c.anDiagnose);
        EXPECT_EQ(f.k.m_nRuestZustand, c.nEndZustand);
        EXPECT_EQ(f.k.m_nAnforderung, 0);
        if (c.nMpf0003) {
            EXPECT_EQ(f.k.m_nZustandMpf0003, c.nMpf0003);
        }
        if (!c.strStatus.empty()) {
            EXPECT_EQ(f.LetzterStatus(), c.strStatus);
        }
        EXPECT_EQ(f.u.produktion.m_aErzeugt.size(), static_cast<std::size_t>(c.nHauptprogramme));
    }
}

TEST(Ruesten, BothMainProgramsActiveStopsAndKeepsTheRunningWord)
{
    CRuestenFixture f;
    const std::uint16_t nLaeuft = PROGRAMM_ERZEUGT | PROGRAMM_UEBERTRAGEN | PROGRAMM_AKTIV | PROGRAMM_GELAUFEN;
    f.k.m_nZustandMpf0001 = nLaeuft;
    f.k.m_nZustandMpf0002 = nLaeuft;
    f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    f.Ticks(2);
    EXPECT_EQ(f.u.programmlauf.m_nSpannbockProgramme, 1);
    // MPF0002 is checked for the running bits only and may gain others, while MPF0001 must come
    // out exactly as it went in.
    EXPECT_EQ(f.k.m_nZustandMpf0002 & nLaeuft, nLaeuft);
    EXPECT_EQ(f.k.m_nZustandMpf0001, nLaeuft);
}

TEST(Ruesten, FailedMainProgramTransferLeavesTheWordInvalid)
{
    CRuestenFixture f;
    f.PlcAntwortet();
    // The first question about the main program, in tick 7, already fails. The state sequence is
    // the same as for a good transfer, so only the program word and the protocol show the failure.
    f.u.uebertragung.m_skript[1] = {{-1, false}};
    f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    EXPECT_EQ(f.Ticks(7), (std::vector<short>{9, 11, 10, 12, 18, 19, 13}));
    EXPECT_EQ(f.k.m_nZustandMpf0001 & (PROGRAMM_UNGUELTIG | PROGRAMM_UEBERTRAGUNG | PROGRAMM_STARTBEREIT),
              PROGRAMM_UNGUELTIG);
    EXPECT_FALSE(f.k.m_bHauptprogrammUebertragen);
    EXPECT_NE(f.Protokoll().find("Failure during Programm Mpf0001 transmission\r\n"), std::string::npos);
    // The clamp move itself goes on to its end, which leaves the failed program invalid, not ready.
    f.E(6, 4, false);
    f.E(6, 6, true);
    EXPECT_EQ(f.Tick(), 14);
    f.E(6, 6, false);
    EXPECT_EQ(f.Tick(), 0);
    EXPECT_EQ(f.k.m_nZustandMpf0001 & (PROGRAMM_UNGUELTIG | PROGRAMM_STARTBEREIT), PROGRAMM_UNGUELTIG);
}

// A stop that comes back is forgotten; a later one aborts four seconds after it began.
TEST(Ruesten, StopTimerRestartsWhenTheClampMoveRunsAgain)
{
    CRuestenFixture f;
    f.PlcAntwortet();
    // With the transfer finished at its first question, the machine no longer goes back to 19 and
    // each later tick looks at the clamp move in 13.
    f.u.uebertragung.m_skript[1] = {{1, false}};
    f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    f.Ticks(7);
    ASSERT_EQ(f.k.m_nRuestZustand, 13);

    f.E(6, 4, false);
    f.Tick();
    f.u.Warte(2s);
    f.Tick();
    f.E(6, 4, true); // back after 2 s
    f.Tick();
    // If the first stop were still being timed, these 10 s would take it far past the limit and
    // the tick below would abort.
    f.u.Warte(10s);
    f.Tick();
    f.E(6, 4, false);
    f.Tick(); // timer starts here
    f.u.Warte(3900ms);
    EXPECT_EQ(f.Tick(), 13);
    EXPECT_TRUE(f.u.fehler.m_aFehler.empty());
    // 3.9 s after the stop the set-up is still in 13; another 0.1 s makes exactly 4.0 s and
    // aborts, so the limit itself counts as too long.
    f.u.Warte(100ms);
    EXPECT_EQ(f.Tick(), 0);
    ASSERT_EQ(f.u.fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(f.u.fehler.m_aFehler[0].m_nFehlerort, 1030);
    EXPECT_NE(f.Protokoll().find("Detect Program must be aborded\r\n"), std::string::npos);
}

// An NC reset in each state that takes it: the reset request goes out, and once the NC reports
// it done the set-up ends with 33257, posting 1142 only when the clamp move had run.
TEST(Ruesten, NcResetInEveryStateThatTakesIt)
{
    struct SFall {
        short nZustand;
        bool bGelaufen;
        short nNachReset; // 19 while the main program's transfer is still due
    };
    // 10 is left out because a reset has to wait there, which the next test covers. From 13 and 14
    // the set-up goes on to 19, as the script keeps the main program's transfer running.
    const SFall faelle[] = {{9, false, 0}, {11, false, 0}, {12, false, 0},
                            {18, true, 0}, {13, true, 19}, {14, true, 19}};
    for (const SFall& c : faelle) {
        SCOPED_TRACE(c.nZustand);
        CRuestenFixture f;
        f.PlcAntwortet();
        // PlcAntwortet() has already set the running bit. Taking it back makes the machine stop in
        // 12, so that state can be a target too.
        f.E(6, 4, false);
        f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN;
        // Walks the machine to the wanted state, giving the PLC's next answer only when the target
        // lies further on. For example, target 14 gets 6.4 in state 12 and 6.6 in state 13. The
        // limit of 20 ends the walk if the target is never reached, and the ASSERT below reports
        // it.
        for (int i = 0; i < 20 && f.k.m_nRuestZustand != c.nZustand; ++i) {
            f.Tick();
            if (f.k.m_nRuestZustand == 12 && c.nZustand != 12)
                f.E(6, 4, true);
            if (f.k.m_nRuestZustand == 18 && c.nZustand != 18)
                f.E(14, 4, true);
            if (f.k.m_nRuestZustand == 13 && c.nZustand == 14)
                f.E(6, 6, true);
            // PlcAntwortet() has set the selection bit; with it cleared, the machine is still
            // waiting in 18 when the reset arrives.
            if (c.nZustand == 18)
                f.E(14, 4, false);
        }
        ASSERT_EQ(f.k.m_nRuestZustand, c.nZustand);
        f.k.m_nAnforderung |= ANFORDERUNG_NC_RESET;
        EXPECT_EQ(f.Tick(), 15);
        EXPECT_TRUE(f.A().Bit(262, 7));
        // The start enable and both selection requests must be withdrawn in the same cycle in
        // which the reset goes out.
        EXPECT_FALSE(f.A().Bit(266, 7));
        EXPECT_FALSE(f.A().Bit(270, 4));
        EXPECT_FALSE(f.A().Bit(270, 6));
        EXPECT_EQ(f.Tick(), 15); // until the NC reports the reset
        f.E(6, 7, true);
        EXPECT_EQ(f.Tick(), c.nNachReset);
        EXPECT_FALSE(f.A().Bit(262, 7));
        EXPECT_EQ(f.LetzterStatus(), "#33257");
        EXPECT_EQ(f.k.m_nZustandMpf0003, PROGRAMM_UNGUELTIG);
        EXPECT_EQ(f.u.meldungen.m_anDiagnose,
                  c.bGelaufen ? std::vector<int>{DIAG_NC_PROGRAMM_ABGEBROCHEN} : std::vector<int>{});
    }
}

TEST(Ruesten, ResetDuringTheTransferWaitsForItsEnd)
{
    CRuestenFixture f;
    f.E(14, 6, true);
    f.u.uebertragung.m_skript[3] = {{0, false}};
    f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    EXPECT_EQ(f.Ticks(4), (std::vector<short>{9, 11, 10, 10}));
    // State 10 does not act on the request but leaves it pending, so 262.7 stays off as long as
    // the transfer runs.
    f.k.m_nAnforderung |= ANFORDERUNG_NC_RESET;
    EXPECT_EQ(f.Ticks(3), (std::vector<short>{10, 10, 10}));
    EXPECT_FALSE(f.A().Bit(262, 7));
    f.u.uebertragung.m_skript[3] = {{1, false}};
    // The finished transfer first leads to 12 as usual; 12 does take a reset, so the request goes
    // out one cycle later.
    EXPECT_EQ(f.Tick(), 12);
    EXPECT_EQ(f.Tick(), 15);
}

TEST(Ruesten, ResetFromIdleTakesTheProgramRunToItsReset)
{
    for (const bool bSimulation : {true, false}) {
        SCOPED_TRACE(bSimulation);
        CRuestenFixture f(bSimulation);
        // A program that was ready to start must not remain so after a reset: both words set here
        // have to end as invalid.
        f.k.m_nZustandMpf0001 = PROGRAMM_ERZEUGT | PROGRAMM_STARTBEREIT;
        f.k.m_nZustandMpf0003 = PROGRAMM_ERZEUGT;
        f.k.m_nAnforderung = ANFORDERUNG_NC_RESET;
        EXPECT_EQ(f.Tick(), 1);
        EXPECT_TRUE(f.A().Bit(262, 7));
        f.Tick();
        // Only the real run has to wait for the NC's answer in 6.7; in simulation the second tick
        // has already finished the reset.
        if (!bSimulation) {
            EXPECT_EQ(f.k.m_nRuestZustand, 1);
            f.E(6, 7, true);
            f.Tick();
        }
        EXPECT_EQ(f.k.m_nRuestZustand, 0);
        EXPECT_EQ(f.k.m_nProgrammZustand, 0); // passed through its reset in the same cycle
        EXPECT_TRUE(f.A().Bit(6, 7));         // in simulation set and left set
        EXPECT_FALSE(f.A().Bit(262, 7));
        // Guards the index n - 2 below, which would wrap around with fewer than two status texts.
        ASSERT_GE(f.u.anzeige.m_aStatus.size(), 2u);
        const auto n = f.u.anzeige.m_aStatus.size();
        EXPECT_EQ(f.u.anzeige.m_aStatus[n - 2].second, "#33398");
        EXPECT_EQ(f.u.anzeige.m_aStatus[n - 1].second, "#33402");
        EXPECT_EQ(f.u.meldungen.m_anDiagnose, std::vector<int>{DIAG_HAUPTPROGRAMM_ABGEBROCHEN});
        EXPECT_EQ(f.k.m_nZustandMpf0001, PROGRAMM_UNGUELTIG);
        EXPECT_EQ(f.k.m_nZustandMpf0003, PROGRAMM_UNGUELTIG);
        EXPECT_EQ(f.k.m_nAnforderung, 0);
    }
}

TEST(Ruesten, ProtocolIsMadeAnewAtEverySetUp)
{
    CRuestenFixture f(true);
    f.u.installation.Lege("PROTO.TXT", "old set-up\r\n");
    f.k.m_nAnforderung = ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    // Three cycles end in 10, when just the first protocol line has been written. Anything more in
    // the file would be left from the old set-up.
    f.Ticks(3);
    EXPECT_EQ(f.Protokoll(), "Wait for selecting Mpf0003\r\n");
}

} // namespace
