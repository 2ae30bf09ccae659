// The coordination cycle: step order and re-entry, operator prompts, the withdrawal
// handshake, take-off of finished places with series repetition.
#include "KoordinationTestUmgebung.h"

#include "kern/plc/MaschinenMeldungen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records each step and then runs it.
class CProtokollKoordination : public CKoordination {
public:
    using CKoordination::CKoordination;
    // Each override logs its name before calling the base step, so the log gives the order in
    // which the steps begin while the cycle keeps its full effect.
    void Bedieneraufforderungen() override { Log("Aufforderungen"); CKoordination::Bedieneraufforderungen(); }
    void Betriebsart() override { Log("Betriebsart"); CKoordination::Betriebsart(); }
    void Schmierung() override { Log("Schmierung"); CKoordination::Schmierung(); }
    void FertigePlaetzeAbruesten() override { Log("Abruesten"); CKoordination::FertigePlaetzeAbruesten(); }
    void ProgrammeZuruecknehmen() override { Log("Zuruecknehmen"); CKoordination::ProgrammeZuruecknehmen(); }
    void Ruesten() override { Log("Ruesten"); CKoordination::Ruesten(); }
    void Programmlauf() override { Log("Programmlauf"); CKoordination::Programmlauf(); }

    // Entries pile up over the cycles until a test clears them.
    std::vector<std::string> m_astrSchritte;

private:
    void Log(const char* psz) { m_astrSchritte.emplace_back(psz); }
};

TEST(Koordination, CycleRunsItsStepsInOrderAndIgnoresAReentry)
{
    CKoordinationsTestUmgebung u;
    CProtokollKoordination k(u.Umgebung());
    // The whole vector is compared, so a step that is missing, doubled or out of place fails the
    // test.
    const std::vector<std::string> einZyklus = {"Aufforderungen", "Betriebsart", "Schmierung",
                                                "Abruesten", "Zuruecknehmen", "Ruesten",
                                                "Programmlauf"};
    k.Zyklus();
    EXPECT_EQ(k.m_astrSchritte, einZyklus);

    // The reference prompt is a modal box: its event loop ticks again, which must not run.
    k.m_astrSchritte.clear();
    // With mode 2 the cycle raises one message. The log was emptied first, so it holds this cycle
    // alone.
    u.plc.m_nBetriebsart = 2;
    // The callback runs inside Meldung, while the outer Zyklus is still under way. Had the inner
    // call run its steps, their names would stand among the outer ones and the comparison with a
    // single cycle would fail.
    u.anzeige.m_beiMeldung = [&k] { k.Zyklus(); };
    k.Zyklus();
    EXPECT_EQ(u.anzeige.m_astrMeldungen.size(), 1u);
    EXPECT_EQ(k.m_astrSchritte, einZyklus);
    // The log is not cleared before this call, so a second full pass makes 7 + 7 = 14 entries; a
    // flag left set would keep it at 7.
    k.Zyklus(); // and the flag fell again
    EXPECT_EQ(k.m_astrSchritte.size(), 2 * einZyklus.size());
}

// All three program words start out invalid, which sets the withdrawal handshake going from the
// first cycle on; the handshake tests below build on that.
TEST(Koordination, StartValues)
{
    CKoordinationsTestUmgebung u;
    CKoordination k(u.Umgebung());
    EXPECT_EQ(k.m_nZustandMpf0001, PROGRAMM_UNGUELTIG);
    EXPECT_EQ(k.m_nZustandMpf0002, PROGRAMM_UNGUELTIG);
    EXPECT_EQ(k.m_nZustandMpf0003, PROGRAMM_UNGUELTIG);
    EXPECT_EQ(k.m_nAnforderung, 0);
    EXPECT_FALSE(k.m_bSerienbearbeitung);
}

TEST(Koordination, OperatorPromptFlags)
{
    struct SFall {
        bool bOk;
        std::uint8_t n11, n36;
        bool bEntnehmen, bEinwechseln, bAbfall;
    };
    // Bit 0x10 of byte 11 asks for a tool change, and byte 36 decides which prompt it gives:
    // non-zero means take out, zero means put in. Bit 0x08 raises the waste prompt on its own, so
    // 0x18 with byte 36 at 7 gives both take out and waste. Byte 36 alone prompts nothing, and
    // without a good PLC exchange all three flags stay down whatever the bytes hold.
    const SFall faelle[] = {
        {true, 0x10, 3, true, false, false},  {true, 0x10, 0, false, true, false},
        {true, 0x08, 0, false, false, true},  {true, 0x18, 7, true, false, true},
        {true, 0x00, 7, false, false, false}, {false, 0x18, 7, false, false, false},
        {false, 0x10, 0, false, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.bOk << " " << int(f.n11) << " " << int(f.n36));
        // A fresh environment and coordination for each case, so no flag carries over from the
        // case before.
        CKoordinationsTestUmgebung u;
        CKoordination k(u.Umgebung());
        u.plc.m_bPlcAustauschOk = f.bOk;
        u.plc.Abbild()[11] = f.n11;
        u.plc.Abbild()[36] = f.n36;
        k.Zyklus();
        EXPECT_EQ(k.m_bWerkzeugEntnehmen, f.bEntnehmen);
        EXPECT_EQ(k.m_bWerkzeugEinwechseln, f.bEinwechseln);
        EXPECT_EQ(k.m_bAbfallPruefen, f.bAbfall);
    }
}

// ---------------------------------------------------------------------------------------------
// Withdrawal handshake

struct SRuecknahmeSchritt {
    std::uint8_t n14;  // input byte 14 before the cycle
    short nZustand;    // handshake state after it
    std::uint8_t n270; // output byte 270 after it
    // Expected program words of MPF0001, MPF0002 and MPF0003 after the cycle.
    std::uint16_t w1, w2, w3;
};

// Plays the rows as consecutive cycles on one coordination: each row starts from the state the row
// before it left, so rows cannot be reordered or dropped on their own. Byte 14 is the PLC's side
// and is written here; byte 270 is the program's side and is only checked.
void Durchlaufe(CKoordinationsTestUmgebung& u, CKoordination& k,
                const std::vector<SRuecknahmeSchritt>& schritte)
{
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        const auto& s = schritte[i];
        SCOPED_TRACE("cycle " + std::to_string(i + 1));
        u.plc.Abbild()[14] = s.n14;
        k.Zyklus();
        EXPECT_EQ(k.m_nRuecknahmeZustand, s.nZustand);
        EXPECT_EQ(u.plc.Abbild()[270], s.n270);
        EXPECT_EQ(k.m_nZustandMpf0001, s.w1);
        EXPECT_EQ(k.m_nZustandMpf0002, s.w2);
        EXPECT_EQ(k.m_nZustandMpf0003, s.w3);
    }
}

constexpr std::uint16_t U = PROGRAMM_UNGUELTIG;
constexpr std::uint16_t L = PROGRAMM_LEER;

// States 1, 3 and 5 hold the request bit (0x01, 0x02, 0x04) in byte 270 until the PLC sets the
// same bit in byte 14. States 2, 4 and 6 have dropped the request and wait for that bit to fall;
// only then does the word become empty. The state passes through 0 after each program, so the next
// request goes out one cycle later and two requests never overlap in this sequence.
TEST(ProgrammeZuruecknehmen, AfterStartTheThreeProgramsAreWithdrawnInTurn)
{
    CKoordinationsTestUmgebung u;
    CKoordination k(u.Umgebung());
    Durchlaufe(u, k,
               {
                   {0x00, 1, 0x01, U, U, U}, // select withdrawal of MPF0001
                   {0x00, 1, 0x01, U, U, U}, // PLC not yet answered
                   {0x01, 2, 0x00, U, U, U}, // acknowledged: request taken back
                   {0x01, 2, 0x00, U, U, U},
                   {0x00, 0, 0x00, L, U, U}, // acknowledgement gone: empty
                   {0x00, 3, 0x02, L, U, U}, // MPF0002
                   {0x02, 4, 0x00, L, U, U},
                   {0x00, 0, 0x00, L, L, U},
                   {0x00, 5, 0x04, L, L, U}, // MPF0003
                   {0x04, 6, 0x00, L, L, U},
                   {0x00, 0, 0x00, L, L, L},
                   {0x00, 0, 0x00, L, L, L}, // nothing more to do
               });
    EXPECT_TRUE(u.produktion.m_aErzeugt.empty()); // no series: nothing regenerated
}

TEST(ProgrammeZuruecknehmen, APlcThatNeverAcknowledgesKeepsItInState1)
{
    CKoordinationsTestUmgebung u;
    CKoordination k(u.Umgebung());
    // Byte 14 stays 0 throughout. Even after 100 cycles the handshake has not given up: the
    // request bit still stands, and the other two words remain invalid because they are handled
    // only after the first.
    for (int i = 0; i < 100; ++i)
        k.Zyklus();
    EXPECT_EQ(k.m_nRuecknahmeZustand, 1);
    EXPECT_EQ(u.plc.Abbild()[270], 0x01);
    EXPECT_EQ(k.m_nZustandMpf0002, U);
    EXPECT_EQ(k.m_nZustandMpf0003, U);
}

TEST(ProgrammeZuruecknehmen, AWordInTransferWaitsAndHoldsThoseBehindIt)
{
    // Invalid and still in transfer at once: due for withdrawal, but not to be touched until the
    // transfer bit is gone.
    constexpr std::uint16_t UE = PROGRAMM_UNGUELTIG | PROGRAMM_UEBERTRAGUNG;
    for (bool bSimulation : {false, true}) {
        SCOPED_TRACE(bSimulation ? "simulation" : "with PLC");
        CKoordinationsTestUmgebung u;
        u.bSimulation = bSimulation;
        CKoordination k(u.Umgebung());
        // MPF0001 is not invalid, so the handshake passes over it and comes to MPF0002 first.
        k.m_nZustandMpf0001 = PROGRAMM_ERZEUGT;
        k.m_nZustandMpf0002 = UE;
        // Two cycles without any change: state 0, no request in byte 270, and MPF0003 is held back
        // although its own word is plainly invalid.
        Durchlaufe(u, k, {{0, 0, 0, PROGRAMM_ERZEUGT, UE, U}, {0, 0, 0, PROGRAMM_ERZEUGT, UE, U}});
        k.m_nZustandMpf0002 = U; // the transfer ended
        k.Zyklus();
        // With a PLC the next cycle puts out the request for MPF0002 (state 3). In simulation that
        // program is withdrawn within the one cycle, so the state is 0 again.
        EXPECT_EQ(k.m_nRuecknahmeZustand, bSimulation ? 0 : 3);
    }
}

TEST(ProgrammeZuruecknehmen, SimulationWithdrawsWithoutWaiting)
{
    CKoordinationsTestUmgebung u;
    // Byte 14 stays 0 in every row. MPF0001 takes three cycles (states 1, 2, 0) and the other two
    // take one each, five in all.
    u.bSimulation = 1;
    CKoordination k(u.Umgebung());
    Durchlaufe(u, k,
               {
                   {0x00, 1, 0x01, U, U, U}, // MPF0001 still asks the PLC
                   {0x00, 2, 0x00, U, U, U}, // but does not wait for it
                   {0x00, 0, 0x00, L, U, U},
                   {0x00, 0, 0x00, L, L, U}, // MPF0002 and MPF0003 without byte 270
                   {0x00, 0, 0x00, L, L, L},
               });
}

TEST(ProgrammeZuruecknehmen, SeriesProcessingRegeneratesAndReportsAFailure)
{
    CKoordinationsTestUmgebung u;
    u.bSimulation = 1;
    CKoordination k(u.Umgebung());
    k.m_bSerienbearbeitung = true;
    // Already empty, so only MPF0001 and MPF0002 are left to withdraw.
    k.m_nZustandMpf0003 = L;
    // Three cycles are MPF0001's way through states 1, 2 and 0 in simulation. In a series the
    // withdrawn program is generated again at once, so its word ends as generated instead of
    // empty.
    for (int i = 0; i < 3; ++i)
        k.Zyklus();
    EXPECT_EQ(k.m_nZustandMpf0001, PROGRAMM_ERZEUGT);
    // From here on the generator reports failure. MPF0002 is withdrawn and requested in the next
    // single cycle; its word then stays empty, and the failure shows up as a diagnosis.
    u.produktion.m_nErzeugeErgebnis = 1;
    k.Zyklus();
    EXPECT_EQ(k.m_nZustandMpf0002, L);
    EXPECT_EQ(u.produktion.m_aErzeugt, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
    EXPECT_EQ(u.meldungen.m_anDiagnose, std::vector<int>{DIAG_NC_PROGRAMM_ERZEUGEN});
}

// ---------------------------------------------------------------------------------------------
// Take-off of finished places

TEST(FertigePlaetze, TakeOffTable)
{
    constexpr std::uint16_t F1 = PLATZ_FERTIG_MPF0001, F2 = PLATZ_FERTIG_MPF0002;
    constexpr std::uint16_t G = PLATZ_GERUESTET;
    struct SFall {
        const char* pszName;
        std::uint16_t nStatus;
        std::int16_t nGruppe;
        std::uint8_t n13;          // clamps reported closed
        bool bSerie;
        bool bUnzulaessig;         // the pass reached its target count
        // Word of MPF0001 before the cycle. The take-off adds the invalid bit and keeps the
        // others, except that an active or exactly empty word is left as it is.
        std::uint16_t w1Vorher;
        // expected
        std::uint16_t nStatusDanach;
        bool bAbgeruestet;         // Abruesten called
        std::uint8_t n272;         // clamp mask byte of group 1, 0xFF before
        std::uint16_t w1Danach;
        bool bNeuGezeichnet;
    };
    // The place's clamp mask is 0x03. Byte 13 at 0x02 overlaps it and blocks the take-off; 0x04
    // does not, so the place is freed. Byte 272 then goes from 0xFF to 0x00: the whole byte is
    // cleared, not just the two mask bits. In a series a finished place is turned back into a
    // queued one, F1 | F2 becoming the two "for" bits plus set up, unless its pass has reached the
    // target count.
    const SFall faelle[] = {
        {"clamp still closed", F1, 1, 0x02, false, false, PROGRAMM_ERZEUGT,
         F1, false, 0xFF, PROGRAMM_ERZEUGT, false},
        {"clamp of another place closed", F1, 1, 0x04, false, false, PROGRAMM_ERZEUGT,
         0, true, 0x00, PROGRAMM_ERZEUGT | U, true},
        {"not finished: marked set up", PLATZ_FUER_MPF0001, 1, 0, false, false, L,
         PLATZ_FUER_MPF0001 | G, false, 0xFF, L, false},
        {"series, pass may be set up again: queued again", F1 | F2, 1, 0, true, false, L,
         PLATZ_FUER_MPF0001 | PLATZ_FUER_MPF0002 | G, false, 0xFF, L, true},
        {"series, target count reached: taken off", F1, 1, 0, true, true, PROGRAMM_ERZEUGT,
         0, true, 0x00, PROGRAMM_ERZEUGT | U, true},
        {"outside series: taken off", F1, 1, 0, false, false, PROGRAMM_ERZEUGT,
         0, true, 0x00, PROGRAMM_ERZEUGT | U, true},
        {"active program keeps its word", F1, 1, 0, false, false, PROGRAMM_AKTIV,
         0, true, 0x00, PROGRAMM_AKTIV, true},
        {"an exactly empty word stays empty", F1, 1, 0, false, false, L, 0, true, 0x00, L, true},
        {"empty plus a bit is invalidated", F1, 1, 0, false, false, L | PROGRAMM_ERZEUGT,
         0, true, 0x00, L | PROGRAMM_ERZEUGT | U, true},
        {"MPF0002 finished leaves MPF0001's word", F2, 1, 0, false, false, PROGRAMM_ERZEUGT,
         0, true, 0x00, PROGRAMM_ERZEUGT, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pszName);
        CKoordinationsTestUmgebung u;
        u.bSimulation = 1; // keeps the withdrawal handshake away from the words
        CKoordination k(u.Umgebung());
        k.m_nRuecknahmeZustand = 7; // a state the handshake leaves alone
        u.Platz(0, f.nStatus, 1, 0x03);
        u.plc.Abbild()[13] = f.n13;
        u.plc.Abbild()[272] = 0xFF;
        u.plc.Abbild()[273] = 0xEE;
        k.m_bSerienbearbeitung = f.bSerie;
        // The place needs a pass name, because the question whether it may be set up again is
        // asked by name.
        u.produktion.m_bgNamen[0] = {"BGS00001.01"};
        if (f.bUnzulaessig)
            u.produktion.m_astrUnzulaessig.insert("BGS00001.01");
        k.m_nZustandMpf0001 = f.w1Vorher;
        k.m_nZustandMpf0002 = PROGRAMM_ERZEUGT;
        k.Zyklus();
        EXPECT_EQ(u.verwaltung.m_aAufspannplaetze[0].m_nStatus, f.nStatusDanach);
        EXPECT_EQ(!u.produktion.m_anAbruesten.empty(), f.bAbgeruestet);
        EXPECT_EQ(u.plc.Abbild()[272], f.n272);
        EXPECT_EQ(u.plc.Abbild()[273], 0xEE); // another group's clamps stay
        EXPECT_EQ(k.m_nZustandMpf0001, f.w1Danach);
        // The table says whether a redraw was asked for, not how often.
        EXPECT_EQ(u.anzeige.m_nNeuZeichnen > 0, f.bNeuGezeichnet);
        // The size test comes first because the list is empty in the rows without a take-off,
        // where element 0 must not be read.
        const bool bText = !u.anzeige.m_aStatus.empty() &&
                           u.anzeige.m_aStatus[0] == std::make_pair(0, std::string("#33437"));
        EXPECT_EQ(bText, f.bAbgeruestet);
        EXPECT_TRUE(u.fehler.m_aFehler.empty());
    }
}

TEST(FertigePlaetze, SeriesEndsWithTheLastPlaceTakenOff)
{
    CKoordinationsTestUmgebung u;
    CKoordination k(u.Umgebung());
    k.m_bSerienbearbeitung = true;
    u.Platz(0, PLATZ_FERTIG_MPF0001, 1, 0x01);
    u.Platz(1, PLATZ_FERTIG_MPF0002, 2, 0x02);
    u.produktion.m_bgNamen[0] = {"BGS00001.01"};
    u.produktion.m_bgNamen[1] = {"BGS00002.01", "BGS00003.01"};
    // Place 1 carries two names and only one has reached its target; that one is enough for the
    // place to be taken off instead of queued again.
    u.produktion.m_astrUnzulaessig = {"BGS00001.01", "BGS00003.01"}; // one of place 1's two
    u.plc.Abbild()[13] = 0x02; // place 1's clamp still closed
    // Place 0 goes in this cycle. Place 1 has mask 0x02, the same bit as in byte 13, so it stays
    // and keeps the series alive.
    k.Zyklus();
    EXPECT_TRUE(k.m_bSerienbearbeitung); // place 1 is still set up
    EXPECT_EQ(u.anzeige.m_nSerienRuesten, 0);
    u.plc.Abbild()[13] = 0;
    // With the clamp open the last place goes too, and the series flag falls in the same cycle.
    // The take-off list covers both cycles, so {0, 1} also shows that place 0 was not taken off a
    // second time.
    k.Zyklus();
    EXPECT_FALSE(k.m_bSerienbearbeitung);
    EXPECT_EQ(u.produktion.m_anAbruesten, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(u.anzeige.m_nSerienRuesten, 1);
    EXPECT_EQ(u.anzeige.m_aStatus.back(), std::make_pair(0, std::string("#33427")));
}

TEST(FertigePlaetze, AnInvalidClampGroupIsReportedAndTheTakeOffGoesOn)
{
    CKoordinationsTestUmgebung u;
    CKoordination k(u.Umgebung());
    u.Platz(0, PLATZ_FERTIG_MPF0001, 5, 0x01);
    // A pattern in the output bytes, so that a write to one of them shows.
    for (std::size_t n = 256; n < 276; ++n)
        u.plc.Abbild()[n] = 0xAA;
    k.Zyklus();
    ASSERT_EQ(u.fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(u.fehler.m_aFehler[0].m_nFehlerort, 1006);
    EXPECT_EQ(u.fehler.m_aFehler[0].m_nFehlerNr, 81);
    EXPECT_EQ(u.fehler.m_aFehler[0].m_strZeilentext, "#33028");
    EXPECT_EQ(u.produktion.m_anAbruesten, std::vector<std::size_t>{0});
    // The check starts at 271 because the withdrawal handshake runs in the same cycle and puts its
    // request into byte 270.
    for (std::size_t n = 271; n < 276; ++n)
        EXPECT_EQ(u.plc.Abbild()[n], 0xAA) << n; // no byte written for a group that is none
}

// A refused take-off leaves place, clamp-mask byte and group as they were, reports nothing,
// and is tried again next cycle; the program word is invalidated all the same. Once the place
// is free its byte is cleared, and an invalid group is reported then, once.
TEST(FertigePlaetze, ARefusedTakeOffKeepsThePlaceForTheNextCycle)
{
    // Group 1 has a clamp-mask byte (272), group 5 has none; while the take-off is refused both
    // must behave alike.
    for (const std::int16_t nGruppe : {std::int16_t{1}, std::int16_t{5}}) {
        SCOPED_TRACE(nGruppe);
        CKoordinationsTestUmgebung u;
        CKoordination k(u.Umgebung());
        // Keeps the handshake from starting on the word that the first cycle makes invalid.
        k.m_nRuecknahmeZustand = 7;
        u.Platz(0, PLATZ_FERTIG_MPF0001, nGruppe, 0x01);
        u.plc.Abbild()[272] = 0xAA;
        u.produktion.m_bAbruestenVerweigern = true;
        k.m_nZustandMpf0001 = PROGRAMM_ERZEUGT;
        // Two refused cycles give two attempts, hence {0, 0} in the list.
        k.Zyklus();
        k.Zyklus();
        EXPECT_EQ(u.produktion.m_anAbruesten, (std::vector<std::size_t>{0, 0}));
        EXPECT_EQ(u.verwaltung.m_aAufspannplaetze[0].m_nStatus, PLATZ_FERTIG_MPF0001);
        EXPECT_EQ(u.verwaltung.m_aAufspannplaetze[0].m_nSpannbockgruppe, nGruppe);
        EXPECT_EQ(u.plc.Abbild()[272], 0xAA);
        EXPECT_TRUE(u.anzeige.m_aStatus.empty());
        EXPECT_TRUE(u.fehler.m_aFehler.empty());
        EXPECT_EQ(k.m_nZustandMpf0001, PROGRAMM_ERZEUGT | U); // invalid whether or not freed
        u.produktion.m_bAbruestenVerweigern = false;
        // The third attempt frees the place. The fourth cycle finds status 0 and does not ask
        // again, so the count stops at 3 and the invalid group is reported once, not twice.
        k.Zyklus();
        k.Zyklus();
        EXPECT_EQ(u.verwaltung.m_aAufspannplaetze[0].m_nStatus, 0);
        EXPECT_EQ(u.produktion.m_anAbruesten.size(), 3u);
        EXPECT_EQ(u.plc.Abbild()[272], nGruppe == 1 ? 0x00 : 0xAA);
        EXPECT_EQ(u.fehler.m_aFehler.size(), nGruppe == 1 ? 0u : 1u);
    }
}

// A place both main programs finished is taken off once (a second take-off would find no pass
// and report it); both program words are invalidated.
TEST(FertigePlaetze, BothFinishedBitsGiveOneTakeOff)
{
    CKoordinationsTestUmgebung u;
    CKoordination k(u.Umgebung());
    k.m_nRuecknahmeZustand = 7;
    u.Platz(0, PLATZ_FERTIG_MPF0001 | PLATZ_FERTIG_MPF0002, 2, 0x01);
    u.plc.Abbild()[273] = 0xAA;
    k.m_nZustandMpf0001 = PROGRAMM_ERZEUGT;
    // A different word from MPF0001's, to show that each keeps its own bits and only gains the
    // invalid one.
    k.m_nZustandMpf0002 = PROGRAMM_UEBERTRAGEN;
    k.Zyklus();
    EXPECT_EQ(u.produktion.m_anAbruesten, std::vector<std::size_t>{0});
    EXPECT_EQ(u.verwaltung.m_aAufspannplaetze[0].m_nStatus, 0);
    EXPECT_EQ(u.plc.Abbild()[273], 0x00);
    EXPECT_EQ(k.m_nZustandMpf0001, PROGRAMM_ERZEUGT | U);
    EXPECT_EQ(k.m_nZustandMpf0002, PROGRAMM_UEBERTRAGEN | U);
    EXPECT_EQ(u.anzeige.m_aStatus, (std::vector<std::pair<int, std::string>>{{0, "#33437"}}));
    EXPECT_TRUE(u.fehler.m_aFehler.empty());
}

TEST(FertigePlaetze, NothingBeforeTheConfigurationIsLoaded)
{
    CKoordinationsTestUmgebung u;
    // Without these two pointers the coordination has no configuration to work on. The finished
    // place entered below still exists in the environment, but must not be reached.
    u.zeiger.g_pAufspannplatzVerwaltung = nullptr;
    u.zeiger.g_pZedivorevDatenTyp = nullptr;
    CKoordination k(u.Umgebung());
    u.Platz(0, PLATZ_FERTIG_MPF0001, 1, 0x01);
    u.plc.m_bPlcBereit = 1;
    u.plc.m_nBetriebsart = 2;
    k.Zyklus();
    EXPECT_TRUE(u.produktion.m_anAbruesten.empty());
    // -1 is the fake's start value, so this proves the setter was not called at all, rather than
    // called with false.
    EXPECT_EQ(u.bildschirme.m_nEingeschaltet, -1);
    EXPECT_TRUE(u.anzeige.m_aStatus.empty());
    EXPECT_EQ(u.plc.m_nSpruehIntervall, 0);
}

} // namespace
