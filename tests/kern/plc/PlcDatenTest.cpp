// The PLC data cycle: life sign on the settable clock, message words, input decoding, output
// composition, and the PCs on which the cycle must do nothing.
#include "kern/plc/PlcTestUmgebung.h"

#include "kern/plc/MaschinenMeldungen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

using namespace std::chrono_literals;

namespace {

// Runs the PLC data cycle step by step: a test fills the input bytes, hands them over with Sende,
// calls Zyklus, and then reads the decoded members, the posted messages or the output bytes
// through Gesendet. Time moves on through Warte, mostly in steps of kTakt, so a tick number times
// 100 ms is the time since the start. Inputs, outputs and timers carry over from one cycle to the
// next. Table rows therefore build a fresh CPlcTestUmgebung, while tests of a sequence keep one
// for the whole run.
constexpr auto kTakt = 100ms;

// ---------------------------------------------------------------------------------------------
// Life sign

enum class EPlc {
    Echo,              // mirrors 256.0 into 0.0 and 256.1 into 0.1 in every cycle
    Stumm,             // never sends
    // The telegram is all zeros, so its 0.0 equals the 256.0 that is still 0 at the first check,
    // and that check passes.
    EinmalDannStumm,   // one telegram at 1 s, then silent
    // The bit sticks at 1, so it agrees with 256.0 whenever that is 1 again: checks 2 and 4 pass,
    // check 3 fails.
    EchoBleibtHaengen, // keeps sending, but 0.0 sticks after its first change
};

struct SLebenszeichenFall {
    const char* pszName;
    EPlc plc;
    // m_bPlcAustauschOk after the checks at 21.1 s, 37.1 s, 53.1 s and 69.1 s; a failed check
    // must also raise m_bLebenszeichenFehler.
    std::array<bool, 4> abOk;
};

// A check compares input 0.0 with output 256.0, asks whether a telegram has arrived since the last
// check, and then flips 256.0, even after a failure. The first check falls on tick 211 (5.1 s
// delay + 16 s) and the others follow 160 ticks apart, at 371, 531 and 691, so 700 ticks hold
// exactly four.
TEST(PlcLebenszeichen, ChecksEvery16sOnlyWhatThePlcSentSinceTheLastCheck)
{
    const SLebenszeichenFall faelle[] = {
        {"echoing PLC", EPlc::Echo, {true, true, true, true}},
        {"silent PLC", EPlc::Stumm, {false, false, false, false}},
        // Its stale 0 matches 256.0 again at 53.1 s: only the arrival count fails it.
        {"one telegram, then silent", EPlc::EinmalDannStumm, {true, false, false, false}},
        {"echo stuck after one change", EPlc::EchoBleibtHaengen, {true, true, false, true}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pszName);
        CPlcTestUmgebung u;
        CPlcTestUmgebung::Eingaenge ein{};
        bool bHaengt = false;
        int nPruefung = 0;
        for (int nTick = 0; nTick <= 700; ++nTick) {
            // Read before Zyklus, so the simulated PLC answers what the previous cycle sent, one
            // tick late like a real partner.
            const std::uint8_t nAus = u.Gesendet(256);
            bool bSenden = false;
            switch (f.plc) {
            case EPlc::Echo:
                ein[0] = nAus & 0x03;
                bSenden = true;
                break;
            case EPlc::Stumm:
                break;
            case EPlc::EinmalDannStumm:
                bSenden = nTick == 10;
                break;
            case EPlc::EchoBleibtHaengen:
                // The copy comes before bHaengt is updated: the first 1 seen in 256.0 still gets
                // into ein[0], and only then does the value freeze. In the opposite order 0.0
                // would stick at 0 and check 2 would fail.
                if (!bHaengt)
                    ein[0] = nAus & 0x01;
                bHaengt = bHaengt || (nAus & 0x01);
                bSenden = true;
                break;
            }
            if (bSenden)
                u.Sende(ein);
            u.plc.Zyklus();
            // 211, 371, 531 and 691 all leave 51 when divided by 160. Tick 51 does too but is only
            // the end of the 5.1 s start delay, so it is excluded.
            if (nTick % 160 == 51 && nTick > 51) {
                ASSERT_TRUE(u.plc.m_bLebenszeichenPruefen) << nTick;
                EXPECT_EQ(u.plc.m_bPlcAustauschOk, f.abOk[nPruefung]) << "check " << nPruefung;
                EXPECT_EQ(u.plc.m_bLebenszeichenFehler, !f.abOk[nPruefung])
                    << "check " << nPruefung;
                // Must be cleared here, because the else branch requires 0 in the ticks up to the
                // next check.
                u.plc.m_bLebenszeichenFehler = 0; // the diagnosis screen takes it
                ++nPruefung;
            } else {
                // The check flag may be up only in the cycle that checks; one that stayed set, or
                // a check a tick early or late, stops the test here.
                ASSERT_FALSE(u.plc.m_bLebenszeichenPruefen) << nTick;
                ASSERT_EQ(u.plc.m_bLebenszeichenFehler, 0) << nTick;
            }
            u.Warte(kTakt);
        }
        EXPECT_EQ(nPruefung, 4);
    }
}

// Since the PLC mirrors 256.1 and the cycle sends the inverse of what it receives, the bit changes
// in every cycle once released: sent 0, received 0, sent 1, received 1, sent 0. During the first 5
// s it must stay 0 whatever comes in.
TEST(PlcLebenszeichen, ToggleBitHeldFor5sThenInverseOfTheInput)
{
    CPlcTestUmgebung u;
    CPlcTestUmgebung::Eingaenge ein{};
    // -1 means no good exchange seen yet; the test for < 0 further down keeps the first tick and
    // ignores later ones.
    int nErstesOk = -1;
    for (int nTick = 0; nTick <= 300; ++nTick) {
        const std::uint8_t nAus = u.Gesendet(256);
        ein[0] = nAus & 0x03; // the PLC mirrors both bits
        u.Sende(ein);
        u.plc.Zyklus();
        const bool bToggle = u.Gesendet(256) & 0x02;
        // Tick 50 is exactly 5.0 s and still belongs to the hold; tick 51 is the first with the
        // inverted bit.
        if (nTick <= 50) {
            ASSERT_FALSE(bToggle) << "held at " << nTick * 100 << " ms";
        } else {
            ASSERT_EQ(bToggle, !(ein[0] & 0x02)) << nTick * 100 << " ms";
        }
        EXPECT_TRUE(u.Gesendet(256) & 0x04); // the start bit never falls
        if (u.plc.m_bPlcAustauschOk && nErstesOk < 0)
            nErstesOk = nTick;
        u.Warte(kTakt);
    }
    EXPECT_EQ(nErstesOk, 211); // 5.1 s delay + 16 s
}

// The time between checks must come from the clock, not from counting cycles. One cycle after 70 s
// has to run the overdue check once, report the full 70 s, fail because no telegram came in, and
// still flip 256.0.
TEST(PlcLebenszeichen, ALateCycleCountsItsRealGap)
{
    // Behind a modal dialog the next cycle may come a minute late: 70 s are 70 s, not 10.
    CPlcTestUmgebung u;
    CPlcTestUmgebung::Eingaenge ein{};
    for (int nTick = 0; nTick <= 211; ++nTick) { // up to the first check
        // Waiting before the cycle instead of after it leaves the clock exactly at the first
        // check, 21.1 s, when the loop ends. With the wait at the end, the gap measured below
        // would be 70.1 s.
        if (nTick > 0)
            u.Warte(kTakt);
        ein[0] = u.Gesendet(256) & 0x03;
        u.Sende(ein);
        u.plc.Zyklus();
    }
    ASSERT_TRUE(u.plc.m_bPlcAustauschOk);
    // Taken after the first check has already flipped 256.0, so the comparison at the end sees
    // only the flip made by the late cycle.
    const bool bVorher = u.Gesendet(256) & 0x01;
    u.Warte(70s);
    u.plc.Zyklus(); // the PLC sent nothing during the gap
    EXPECT_TRUE(u.plc.m_bLebenszeichenPruefen);
    EXPECT_EQ(u.plc.m_nPruefDauer, 70s);
    EXPECT_FALSE(u.plc.m_bPlcAustauschOk);
    EXPECT_NE(static_cast<bool>(u.Gesendet(256) & 0x01), bVorher);
}

// ---------------------------------------------------------------------------------------------
// Message words

TEST(PlcMeldungen, WordsBecomeDiagnosisNumbersExceptTheNoMessageValues)
{
    // A word becomes its value plus 2000. The rows sit on the edges: 1 and 7999 are the lowest and
    // highest that post here, while 0, 2, 8000 and 65535 must post nothing.
    struct SFall {
        int nWort;
        std::vector<int> anErwartet;
    };
    const SFall faelle[] = {
        {0, {}}, {1, {2001}}, {2, {}}, {7999, {9999}}, {8000, {}}, {65535, {}},
    };
    for (std::size_t nIndex : {0u, 9u}) { // first and last of the ten words
        for (const auto& f : faelle) {
            SCOPED_TRACE("word " + std::to_string(nIndex) + " = " + std::to_string(f.nWort));
            CPlcTestUmgebung u;
            CPlcTestUmgebung::Eingaenge ein{};
            // Words start at input byte 40, high byte first: 7999 is 0x1F3F, so word 9 puts 0x1F
            // into byte 58 and 0x3F into byte 59.
            ein[40 + 2 * nIndex] = static_cast<std::uint8_t>(f.nWort >> 8);
            ein[41 + 2 * nIndex] = static_cast<std::uint8_t>(f.nWort & 0xFF);
            u.Sende(ein);
            u.plc.Zyklus();
            EXPECT_EQ(u.meldungen.m_anDiagnose, f.anErwartet);
        }
    }
}

// Ten different values show that no word is skipped, swapped or posted twice. Word 4 also uses its
// high byte, so reading only the low byte would give 2014 instead of 2270.
TEST(PlcMeldungen, AllTenWordsInOrder)
{
    CPlcTestUmgebung u;
    CPlcTestUmgebung::Eingaenge ein{};
    for (int i = 0; i < 10; ++i)
        ein[41 + 2 * i] = static_cast<std::uint8_t>(10 + i);
    ein[40 + 2 * 4] = 0x01; // word 4 = 256 + 14
    u.Sende(ein);
    u.plc.Zyklus();
    EXPECT_EQ(u.meldungen.m_anDiagnose,
              (std::vector<int>{2010, 2011, 2012, 2013, 2270, 2015, 2016, 2017, 2018, 2019}));
}

// The telegram is sent once, and the cycle keeps reading the word from its image. The 100 cycles
// give 100 postings, yet the alarm store holds number 2005 only once: after one more alarm its
// count is 2, so repeated postings cannot fill it up.
TEST(PlcMeldungen, AHeldWordIsPostedEveryCycleAndLeavesTheAlarmStoreRoom)
{
    CPlcTestUmgebung u;
    CPlcTestUmgebung::Eingaenge ein{};
    ein[41] = 5;
    u.Sende(ein);
    for (int i = 0; i < 100; ++i) { // 10 s
        u.plc.Zyklus();
        u.Warte(kTakt);
    }
    EXPECT_EQ(u.meldungen.m_anDiagnose, std::vector<int>(100, 2005));
    EXPECT_TRUE(u.meldungen.m_alarme.TrageEin(DIAG_NC_PROGRAMM_UEBERTRAGEN));
    EXPECT_EQ(u.meldungen.m_alarme.Anzahl(), 2);
}

// ---------------------------------------------------------------------------------------------
// Input decoding

TEST(PlcEingaenge, DecodingTable)
{
    using E = CPlcTestUmgebung::Eingaenge;
    // setze writes the input bytes of one telegram, pruefe looks at the members after a single
    // cycle. All other inputs are 0, so a row must set every bit its expectation depends on.
    struct SFall {
        std::string strName;
        std::function<void(E&)> setze;
        std::function<void(const CPlcDaten&)> pruefe;
    };
    std::vector<SFall> faelle;
    for (int nAchse = 0; nAchse <= 7; ++nAchse) {
        // The axis is a number in the low three bits of byte 7, not one bit per axis. 0xF8 sets
        // the other five bits to show that they do not disturb it. Values 6 and 7 have no entry
        // among the six and must leave all of them 0.
        faelle.push_back({"axis field " + std::to_string(nAchse),
                          [nAchse](E& e) { e[7] = static_cast<std::uint8_t>(0xF8 | nAchse); },
                          [nAchse](const CPlcDaten& p) {
                              for (int i = 0; i < 6; ++i)
                                  EXPECT_EQ(p.m_anAchsAuswahlIst[i], i == nAchse ? 1 : 0) << i;
                          }});
    }
    // 0x60 sets bits 5 and 6 together. Feed (1) wins over rapid (2), so a contradictory input
    // gives the feed value.
    faelle.push_back({"feed and rapid both: feed", [](E& e) { e[7] = 0x60; },
                      [](const CPlcDaten& p) { EXPECT_EQ(p.m_nVerfahrartIst, 1); }});
    faelle.push_back({"rapid", [](E& e) { e[7] = 0x40; },
                      [](const CPlcDaten& p) { EXPECT_EQ(p.m_nVerfahrartIst, 2); }});
    // 0x9F is every bit of byte 7 except 5 and 6, so no other bit may count as a traverse mode.
    faelle.push_back({"neither", [](E& e) { e[7] = 0x9F; },
                      [](const CPlcDaten& p) { EXPECT_EQ(p.m_nVerfahrartIst, 0); }});
    // Four bytes per axis from byte 16 on, with the first axis in index 1. 0xFFFFFF9C is -100 and
    // 0x000186A0 is 100000; the two extreme values catch a lost sign or a swapped byte order.
    faelle.push_back({"positions signed big-endian",
                      [](E& e) {
                          const std::uint8_t b[20] = {0xFF, 0xFF, 0xFF, 0x9C, 0x00, 0x01, 0x86,
                                                      0xA0, 0x80, 0x00, 0x00, 0x00, 0x7F, 0xFF,
                                                      0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
                          std::copy(std::begin(b), std::end(b), e.begin() + 16);
                      },
                      [](const CPlcDaten& p) {
                          EXPECT_EQ(p.m_anAchsPosition[1], -100);
                          EXPECT_EQ(p.m_anAchsPosition[2], 100000);
                          EXPECT_EQ(p.m_anAchsPosition[3], INT32_MIN);
                          EXPECT_EQ(p.m_anAchsPosition[4], INT32_MAX);
                          EXPECT_EQ(p.m_anAchsPosition[5], 0);
                      }});
    // 200 is above 127, so reading the byte as signed would give -56.
    faelle.push_back({"tool in spindle unsigned", [](E& e) { e[36] = 200; },
                      [](const CPlcDaten& p) { EXPECT_EQ(p.m_nWerkzeugInSpindel, 200); }});
    faelle.push_back({"alarm event and code",
                      [](E& e) {
                          // 0x85 sets bits 0, 2 and 7 and leaves bit 1 clear, so three of the four
                          // flags must come out 1 while m_bNcAlarmGeht stays 0.
                          e[1] = 0x12, e[2] = 0x34, e[3] = 0x56;
                          e[4] = 0x85;
                      },
                      [](const CPlcDaten& p) {
                          EXPECT_EQ(p.m_abNcAlarmCode, (std::array<std::uint8_t, 3>{0x12, 0x34, 0x56}));
                          EXPECT_EQ(p.m_bNcAlarmKommt, 1);
                          EXPECT_EQ(p.m_bNcAlarmGeht, 0);
                          EXPECT_EQ(p.m_bNcAlarmeAlleGehen, 1);
                          EXPECT_EQ(p.m_bAlarmNummerQuittiert, 1);
                      }});
    faelle.push_back({"referenced axes",
                      [](E& e) {
                          // Index 0 gets no bit and must stay 0, which shows that the axes are
                          // decoded one by one from three different bytes.
                          e[8] = 0x40; // Y
                          e[9] = 0x44; // Z, C
                          e[10] = 0x04; // tool changer
                      },
                      [](const CPlcDaten& p) {
                          EXPECT_EQ(p.m_abReferenzErreicht,
                                    (std::array<std::uint8_t, 5>{0, 1, 1, 1, 1}));
                      }});
    faelle.push_back({"mode bits and acknowledgements",
                      [](E& e) {
                          e[5] = 0xF0;
                          e[6] = 0x0F;
                          e[9] = 0x80;
                          e[10] = 0x10;
                          e[11] = 0xE0;
                      },
                      [](const CPlcDaten& p) {
                          EXPECT_EQ(p.m_bPlcBereit, 1);
                          EXPECT_EQ(p.m_bReferenzbetrieb, 1);
                          EXPECT_EQ(p.m_bAnfReferenzbetriebQuittung, 1);
                          EXPECT_EQ(p.m_bReferenzfahrtAuto, 1);
                          EXPECT_EQ(p.m_bHandbetrieb, 1);
                          EXPECT_EQ(p.m_bAnfHandbetriebQuittung, 1);
                          EXPECT_EQ(p.m_bAutomatik, 1);
                          EXPECT_EQ(p.m_bAnfAutomatikQuittung, 1);
                          EXPECT_EQ(p.m_bCGeklemmt, 1);
                          EXPECT_EQ(p.m_bSchmierungFertig, 1);
                          EXPECT_EQ(p.m_bSpindelWaagerechtIst, 1);
                          EXPECT_EQ(p.m_bSpindelSenkrechtIst, 1);
                          EXPECT_EQ(p.m_bSpindelQuittung, 1);
                          // With all mode bits set, reference mode decides the machine mode, as in
                          // the 0x30 row of the next test.
                          EXPECT_EQ(p.m_nBetriebsart, 3);
                      }});
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.strName);
        CPlcTestUmgebung u;
        E ein{};
        f.setze(ein);
        u.Sende(ein);
        u.plc.Zyklus();
        f.pruefe(u.plc);
    }
}

// The order of precedence matters because several mode bits may be set at once. Without 5.4 the
// result is 1. After that 5.5 gives 3, then 6.0 gives 5, then 6.2 gives 4, and with none of them
// it is 2. The row 0x10/0x05 shows 6.0 winning over 6.2.
TEST(PlcEingaenge, MachineModeFromTheModeBits)
{
    struct SFall {
        std::uint8_t n5, n6;
        int nBetriebsart;
    };
    const SFall faelle[] = {
        {0x00, 0x05, 1}, // PLC not ready: off, whatever else
        {0x10, 0x00, 2}, {0x30, 0x05, 3}, {0x10, 0x05, 5}, {0x10, 0x04, 4},
    };
    for (const auto& f : faelle) {
        CPlcTestUmgebung u;
        CPlcTestUmgebung::Eingaenge ein{};
        ein[5] = f.n5;
        ein[6] = f.n6;
        u.Sende(ein);
        u.plc.Zyklus();
        EXPECT_EQ(u.plc.m_nBetriebsart, f.nBetriebsart) << int(f.n5) << "/" << int(f.n6);
    }
}

TEST(PlcEingaenge, ProgramRunningIsHeld10sAfterTheBitDrops)
{
    // Input 6 bit 4 over time (in 100 ms ticks) and the member after each tick.
    struct SAbschnitt {
        // Stretches of a row follow each other on the same object and clock, so a hold begun in
        // one runs on into the next.
        int nTicks;
        bool bBit;
        int nLetzterTickMitEins; // within the stretch; -1 = all 1
    };
    struct SFall {
        const char* pszName;
        std::vector<SAbschnitt> abschnitte;
    };
    // In the last row a hold that was not restarted would run out 102 cycles after the first drop,
    // in tick 11 of the final stretch (90 + 1 + 11). With the restart, the 100 ticks of that
    // stretch end before the new hold does.
    const SFall faelle[] = {
        {"off for 3 s between two programs", {{10, true, -1}, {30, false, -1}, {10, true, -1}}},
        // The hold starts with the first cycle without the bit; 10.0 s later is not more than
        // 10 s, so the member drops in the 102nd such cycle.
        {"off for 11 s", {{10, true, -1}, {110, false, 101}}},
        {"a second pulse restarts the hold",
         {{10, true, -1}, {90, false, -1}, {1, true, -1}, {100, false, -1}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pszName);
        CPlcTestUmgebung u;
        CPlcTestUmgebung::Eingaenge ein{};
        for (const auto& a : f.abschnitte) {
            ein[6] = a.bBit ? 0x10 : 0x00;
            u.Sende(ein);
            for (int i = 1; i <= a.nTicks; ++i) {
                u.Warte(kTakt);
                u.plc.Zyklus();
                // For 101 the member must be 1 in ticks 1 to 101 and 0 from tick 102 on; a
                // negative value expects 1 throughout.
                const bool bErwartet = a.nLetzterTickMitEins < 0 || i < a.nLetzterTickMitEins + 1;
                ASSERT_EQ(u.plc.m_bNcProgrammLaeuft, bErwartet) << "tick " << i;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Output composition

struct SAusBit {
    std::size_t nByte;
    int nBit;
    bool bWert;
};

// An empty setze or pruefe is allowed and skipped. A bit with bWert 0 is worth listing because
// each row also runs on outputs filled with 0xFF, where it must really be cleared.
struct SAusgabeFall {
    std::string strName;
    std::function<void(CPlcDaten&, CPlcTestUmgebung::Eingaenge&)> setze;
    std::vector<SAusBit> bits; // bits the row changes; every other output bit stays as baseline
    std::function<void(const CPlcDaten&)> pruefe;
};

// The bits every cycle writes whatever the members say, from bytes 257-275 filled with nFuell
// and a silent, not ready PLC: everything else must come through untouched.
std::array<std::uint8_t, 20> Grundstellung(std::uint8_t nFuell)
{
    std::array<std::uint8_t, 20> a;
    // Fills index 0 too, which the next line overwrites. Index i stands for output byte 256 + i.
    a.fill(nFuell);
    a[0] = 0x04; // 256 is the life sign's, not filled: start bit only
    a[1] = a[2] = a[3] = 0;                                   // 257-259 alarm number
    a[4] &= 0x7E;                                             // 260.0, 260.7
    a[6] &= 0xFE;                                             // 262.0 NC panel
    a[8] &= static_cast<std::uint8_t>(~0x44);                 // 264.2, 264.6
    a[9] &= static_cast<std::uint8_t>(~0x44);                 // 265.2, 265.6
    a[10] &= static_cast<std::uint8_t>(~0x04);                // 266.2
    // 0xC2 keeps bits 1, 6 and 7 and clears bit 0 and bits 2 to 5, so with a fill of 0xFF the byte
    // is expected as 0xC2.
    a[12] &= 0xC2;                                            // 268 spray, probe
    return a;
}

// Compares all 20 bytes, not only the listed bits, so a cycle that overwrites a neighbouring bit
// fails too. The fill 0x00 exposes bits set by mistake, the fill 0xFF bits cleared by mistake.
void PruefeAusgabe(const SAusgabeFall& f, std::uint8_t nFuell)
{
    SCOPED_TRACE(f.strName + (nFuell ? " on 0xFF" : " on 0x00"));
    CPlcTestUmgebung u;
    // Fills the cycle's own image before setze runs; the cycle then works on these bytes and
    // publishes them, which is when Gesendet shows them.
    for (std::size_t n = 257; n < 276; ++n)
        u.plc.Abbild()[n] = nFuell;
    CPlcTestUmgebung::Eingaenge ein{};
    if (f.setze)
        f.setze(u.plc, ein);
    u.Sende(ein);
    u.plc.Zyklus();

    auto erwartet = Grundstellung(nFuell);
    for (const SAusBit& b : f.bits) {
        auto& n = erwartet[b.nByte - 256];
        // Example: {262, 1, 1} works on index 6 and ORs in 0x02; with the value 0 it would AND
        // with the complement instead. The result is an int, hence the cast back to a byte.
        n = static_cast<std::uint8_t>(b.bWert ? n | (1u << b.nBit) : n & ~(1u << b.nBit));
    }
    for (std::size_t n = 256; n < 276; ++n) {
        char text[64];
        std::snprintf(text, sizeof text, "byte %zu: 0x%02X, expected 0x%02X", n, u.Gesendet(n),
                      erwartet[n - 256]);
        EXPECT_EQ(u.Gesendet(n), erwartet[n - 256]) << text;
    }
    if (f.pruefe)
        f.pruefe(u.plc);
}

TEST(PlcAusgaenge, CompositionTable)
{
    using E = CPlcTestUmgebung::Eingaenge;
    // Request rows follow one pattern: the member sets its output bit, and the acknowledgement
    // input clears both the bit and the member in the same cycle. A member that is 0 does not
    // clear the bit by itself, so on 0xFF such bits stay set.
    const std::vector<SAusgabeFall> faelle = {
        {"nothing requested", nullptr, {}, nullptr},
        {"alarm number and NC alarm hand-over",
         [](CPlcDaten& p, E&) {
             p.m_abAlarmNummer = {0x01, 0x02, 0x03};
             p.m_bNcAlarmUebernommen = 1;
             p.m_bAlarmNummerAnstehend = 1;
         },
         {{257, 0, 1}, {258, 1, 1}, {259, 0, 1}, {259, 1, 1}, {260, 0, 1}, {260, 7, 1}},
         nullptr},
        {"reference run start needs the PLC ready",
         [](CPlcDaten& p, E& e) {
             p.m_bReferenzfahrtStart = 1;
             e[5] = 0x10;
         },
         {{261, 7, 1}}, nullptr},
        // The three request/acknowledgement pairs.
        {"reference mode requested",
         [](CPlcDaten& p, E&) { p.m_bAnfReferenzbetrieb = 1; }, {{261, 6, 1}},
         [](const CPlcDaten& p) { EXPECT_EQ(p.m_bAnfReferenzbetrieb, 1); }},
        {"reference mode acknowledged",
         [](CPlcDaten& p, E& e) {
             p.m_bAnfReferenzbetrieb = 1;
             e[5] = 0x40;
         },
         {{261, 6, 0}}, [](const CPlcDaten& p) { EXPECT_EQ(p.m_bAnfReferenzbetrieb, 0); }},
        {"manual mode requested", [](CPlcDaten& p, E&) { p.m_bAnfHandbetrieb = 1; },
         {{262, 1, 1}}, nullptr},
        {"manual mode acknowledged",
         [](CPlcDaten& p, E& e) {
             p.m_bAnfHandbetrieb = 1;
             e[6] = 0x02;
         },
         {{262, 1, 0}}, [](const CPlcDaten& p) { EXPECT_EQ(p.m_bAnfHandbetrieb, 0); }},
        {"automatic requested", [](CPlcDaten& p, E&) { p.m_bAnfAutomatik = 1; }, {{262, 3, 1}},
         nullptr},
        {"automatic acknowledged without a request clears the bit",
         [](CPlcDaten&, E& e) { e[6] = 0x08; }, {{262, 3, 0}}, nullptr},
        {"axis: the first chosen one",
         [](CPlcDaten& p, E&) {
             // Indexes 3 and 5 are both chosen and the lower one wins whatever the order of
             // writing. The output carries the index as a number in bits 0 to 2, so 3 becomes 1,
             // 1, 0 from bit 0 up.
             p.m_anAchsAuswahl[5] = 1;
             p.m_anAchsAuswahl[3] = 1;
         },
         {{263, 0, 1}, {263, 1, 1}, {263, 2, 0}}, nullptr},
        {"traverse mode feed", [](CPlcDaten& p, E&) { p.m_nVerfahrart = 1; },
         {{263, 5, 1}, {263, 6, 0}}, nullptr},
        {"traverse mode rapid", [](CPlcDaten& p, E&) { p.m_nVerfahrart = 2; },
         {{263, 5, 0}, {263, 6, 1}}, nullptr},
        {"traverse mode acknowledged",
         [](CPlcDaten& p, E& e) {
             p.m_nVerfahrart = 2;
             e[7] = 0x80;
         },
         {{263, 5, 0}, {263, 6, 0}}, [](const CPlcDaten& p) { EXPECT_EQ(p.m_nVerfahrart, 0); }},
        {"C clamping requested", [](CPlcDaten& p, E&) { p.m_bKlemmungC = 1; }, {{265, 7, 1}},
         nullptr},
        {"C clamping done",
         [](CPlcDaten& p, E& e) {
             p.m_bKlemmungC = 1;
             e[9] = 0x08;
         },
         {{265, 7, 0}}, [](const CPlcDaten& p) { EXPECT_EQ(p.m_bKlemmungC, 0); }},
        {"reference request for an unreferenced axis",
         [](CPlcDaten& p, E& e) {
             // Requests are numbered one higher than m_abReferenzErreicht: Y is index 2 here but 1
             // there, the tool changer 5 here but 4 there.
             p.m_abReferenzAnforderung[2] = 1; // Y
             e[5] = 0x10;
         },
         {{264, 6, 1}},
         [](const CPlcDaten& p) {
             EXPECT_EQ(p.m_abReferenzAnforderung[2], 1);
             EXPECT_EQ(p.m_bAnfReferenzbetrieb, 1); // reaches 261.6 next cycle
         }},
        {"reference request for an axis already referenced: set and cleared at once",
         [](CPlcDaten& p, E& e) {
             // Byte 10 bit 2 already reports the axis as referenced, so 266.2 must not go out and
             // the request does not linger.
             p.m_abReferenzAnforderung[5] = 1; // tool changer
             e[10] = 0x04;
         },
         {}, [](const CPlcDaten& p) { EXPECT_EQ(p.m_abReferenzAnforderung[5], 0); }},
        {"spindle horizontal", [](CPlcDaten& p, E&) { p.m_bSpindelWaagerecht = 1; },
         {{267, 5, 1}, {267, 6, 0}}, nullptr},
        {"spindle vertical", [](CPlcDaten& p, E&) { p.m_bSpindelSenkrecht = 1; },
         {{267, 5, 0}, {267, 6, 1}}, nullptr},
        {"spindle acknowledged",
         [](CPlcDaten& p, E& e) {
             p.m_bSpindelSenkrecht = 1;
             e[11] = 0x80;
         },
         {{267, 5, 0}, {267, 6, 0}},
         [](const CPlcDaten& p) { EXPECT_EQ(p.m_bSpindelSenkrecht, 0); }},
        {"lubrication impulse", [](CPlcDaten& p, E&) { p.m_bSchmierimpuls = 1; }, {{266, 4, 1}},
         nullptr},
        {"lubrication due, PLC allows it",
         [](CPlcDaten& p, E& e) {
             // State 1 means due, 2 running. Only input 7.4 lets the cycle move from 1 to 2 and
             // raise the impulse; the row after next shows it waiting in 1.
             p.g_nSchmierZustand = 1;
             e[7] = 0x10;
         },
         {{266, 4, 1}}, [](const CPlcDaten& p) { EXPECT_EQ(p.g_nSchmierZustand, 2); }},
        {"lubrication due, PLC does not allow it yet",
         [](CPlcDaten& p, E&) { p.g_nSchmierZustand = 1; }, {},
         [](const CPlcDaten& p) { EXPECT_EQ(p.g_nSchmierZustand, 1); }},
        {"lubrication running and done",
         [](CPlcDaten& p, E& e) {
             p.g_nSchmierZustand = 2;
             p.m_bSchmierimpuls = 1;
             // Input 10.4 reports the lubrication done: the impulse member and its output bit fall
             // together and the acknowledgement becomes 3.
             e[10] = 0x10;
         },
         {{266, 4, 0}},
         [](const CPlcDaten& p) {
             EXPECT_EQ(p.g_nSchmierQuittung, 3);
             EXPECT_EQ(p.m_bSchmierimpuls, 0);
         }},
        {"spray interval 12", [](CPlcDaten& p, E&) { p.m_nSpruehIntervall = 12; },
         {{268, 2, 0}, {268, 3, 0}, {268, 4, 1}, {268, 5, 1}}, nullptr},
        {"spray interval: only the low four bits", [](CPlcDaten& p, E&) { p.m_nSpruehIntervall = 0x13; },
         {{268, 2, 1}, {268, 3, 1}, {268, 4, 0}, {268, 5, 0}}, nullptr},
        {"NC operator panel released (262.0)", [](CPlcDaten& p, E&) { p.m_bNcBedienfeldFrei = 1; },
         {{262, 0, 1}}, nullptr},
        {"probe forward (268.0)", [](CPlcDaten& p, E&) { p.m_bMesstasterVor = 1; },
         {{268, 0, 1}}, nullptr},
    };
    for (const auto& f : faelle) {
        PruefeAusgabe(f, 0x00);
        PruefeAusgabe(f, 0xFF);
    }
}

// Withdrawing the request is not enough to take the output back, otherwise the PLC could miss a
// short request. The second cycle runs with the member at 0 and must leave 262.1 set; only input
// 6.1 clears it.
TEST(PlcAusgaenge, RequestBitStaysUntilTheAcknowledgement)
{
    CPlcTestUmgebung u;
    CPlcTestUmgebung::Eingaenge ein{};
    u.plc.m_bAnfHandbetrieb = 1;
    u.Sende(ein);
    u.plc.Zyklus();
    u.plc.m_bAnfHandbetrieb = 0; // withdrawn by the coordination before the PLC answered
    u.plc.Zyklus();
    EXPECT_TRUE(u.Gesendet(262) & 0x02);
    ein[6] = 0x02;
    u.Sende(ein);
    u.plc.Zyklus();
    EXPECT_FALSE(u.Gesendet(262) & 0x02);
}

// The start is withdrawn when input 7.3 falls, not whenever it is 0. In the first step the run has
// not begun yet, and a cycle that cleared the start there would fail the check in the second step.
TEST(PlcAusgaenge, ReferenceRunStartIsTakenBackWhenTheRunEnds)
{
    CPlcTestUmgebung u;
    CPlcTestUmgebung::Eingaenge ein{};
    ein[5] = 0x10;
    u.plc.m_bReferenzfahrtStart = 1;
    const std::uint8_t aktiv[] = {0, 0x08, 0x08, 0};
    for (std::uint8_t n7 : aktiv) {
        ein[7] = n7;
        u.Sende(ein);
        u.plc.Zyklus();
        if (n7) {
            EXPECT_TRUE(u.Gesendet(261) & 0x80);
        }
    }
    EXPECT_FALSE(u.Gesendet(261) & 0x80);
    EXPECT_EQ(u.plc.m_bReferenzfahrtStart, 0);
}

// ---------------------------------------------------------------------------------------------
// PCs on which the cycle does nothing

void FuelleAllesMitArbeit(CPlcTestUmgebung& u)
{
    CPlcTestUmgebung::Eingaenge ein{};
    ein[41] = 5; // a message word
    ein[5] = 0x10;
    u.Sende(ein);
    u.plc.m_bAnfHandbetrieb = 1;
    u.plc.m_nSpruehIntervall = 12;
    u.plc.m_abAlarmNummer = {1, 2, 3};
}

TEST(PlcOhneAustausch, OfficePcPostsNothingAndChangesNoOutput)
{
    CPlcTestUmgebung u;
    u.bMaschinenPc = false;
    FuelleAllesMitArbeit(u);
    // 30 s cover both the 5 s hold of the toggle bit and the first check at 21.1 s, so a life sign
    // running on this PC would change byte 256.
    for (int i = 0; i < 300; ++i) {
        u.plc.Zyklus();
        u.Warte(kTakt);
    }
    EXPECT_TRUE(u.meldungen.m_anDiagnose.empty());
    for (std::size_t n = 256; n < 512; ++n)
        EXPECT_EQ(u.plc.Abbild()[n], n == 256 ? 0x04 : 0) << n;
    EXPECT_EQ(u.Gesendet(256), 0x04);
}

// The first cycle alone must start the simulation, on a machine PC and an office PC alike. Input
// 5.4 is then set in the image, but m_bPlcBereit stays 0 over the following 30 s because the
// inputs are not decoded, and the spray interval does not reach byte 268.
TEST(PlcOhneAustausch, NeitherLinkNorNcPortStartsTheSimulationOnly)
{
    for (bool bMaschinenPc : {true, false}) {
        CPlcTestUmgebung u;
        u.bMaschinenPc = bMaschinenPc;
        u.typ.m_bNcSchnittstelleAktiv = 0;
        u.plc.m_nSpruehIntervall = 12;
        u.plc.Zyklus();
        EXPECT_TRUE(u.plc.Abbild().Bit(5, 4));
        EXPECT_TRUE(u.plc.m_pSimulation->m_bGestartet);
        for (int i = 0; i < 300; ++i) {
            u.plc.Zyklus();
            u.Warte(kTakt);
        }
        EXPECT_EQ(u.plc.m_bPlcBereit, 0);
        EXPECT_EQ(u.plc.m_nBetriebsart, 0);
        for (std::size_t n = 256; n < 512; ++n)
            EXPECT_EQ(u.plc.Abbild()[n], n == 256 ? 0x04 : 0) << n;
        EXPECT_TRUE(u.meldungen.m_anDiagnose.empty());
    }
}

// The open link takes precedence over the switched-off NC port: the same port setting that starts
// the simulation above must now run the normal exchange, and one cycle posts the message once.
TEST(PlcOhneAustausch, AnOpenLinkRunsTheExchangeEvenWithTheNcPortOff)
{
    CPlcTestUmgebung u;
    u.typ.m_bNcSchnittstelleAktiv = 0;
    u.plc.m_bVerbindungOffen = true;
    FuelleAllesMitArbeit(u);
    u.plc.Zyklus();
    EXPECT_FALSE(u.plc.m_pSimulation->m_bGestartet);
    EXPECT_EQ(u.meldungen.m_anDiagnose, std::vector<int>{2005});
    EXPECT_FALSE(u.plc.OhneNcVerbindung());
}

TEST(PlcOhneAustausch, NothingBeforeTheMachineTypeIsPublished)
{
    CPlcTestUmgebung u;
    u.zeiger.g_pZedivorevDatenTyp = nullptr;
    // Set although the pointer is null: a cycle that went by the port setting anyway would start
    // the simulation, which the checks below rule out.
    u.typ.m_bNcSchnittstelleAktiv = 0;
    FuelleAllesMitArbeit(u);
    for (int i = 0; i < 300; ++i) {
        u.plc.Zyklus();
        u.Warte(kTakt);
    }
    EXPECT_TRUE(u.meldungen.m_anDiagnose.empty());
    EXPECT_FALSE(u.plc.m_pSimulation->m_bGestartet);
    // The telegram sent above has 5.4 set, so finding it clear shows that the cycle returned
    // before fetching the inputs.
    EXPECT_FALSE(u.plc.Abbild().Bit(5, 4)); // not even taken in
    EXPECT_EQ(u.Gesendet(256), 0x04);
    EXPECT_EQ(u.plc.m_bPlcBereit, 0);
}

TEST(PlcDaten, StartValues)
{
    CPlcTestUmgebung u;
    EXPECT_EQ(u.plc.m_adNcArbeitswerte, (std::array<double, 6>{175.0, 45.0, 45.0, 0, 0, 0}));
    EXPECT_TRUE(u.plc.OhneNcVerbindung());
    EXPECT_FALSE(u.plc.m_pSimulation->m_bGestartet);
    // The filter returns 0 for a value that means no message and the value itself otherwise, which
    // is why word 2 posts nothing in the message table.
    EXPECT_EQ(CPlcDaten::MeldungFiltern(2), 0);
    EXPECT_EQ(CPlcDaten::MeldungFiltern(3), 3);
}

} // namespace
