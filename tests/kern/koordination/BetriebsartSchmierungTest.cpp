// Machine-mode requests, the mode pane and the reference prompt; the lubrication monitor on the
// settable clock together with the PLC cycle's half of the handshake.
#include "KoordinationTestUmgebung.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Each row runs against a fresh environment and makes one call of Betriebsart(). The requests held
// before the call usually contradict the expected ones, so a row also shows that competing
// requests are cleared: {0, 1, 1} must become {1, 0, 0}, not {1, 1, 1}. Two rows expect {1, 1, 0}
// to come back untouched.
TEST(Betriebsart, ModeRequestTable)
{
    struct SFall {
        const char* pszName;
        bool bBereit, bRefAuto, bAlleReferenziert, bBildschirm;
        bool bHand, bRef, bAuto, bAchsAnforderung; // modes active, an axis reference pending
        std::array<std::uint8_t, 3> vorher;        // requests reference, manual, automatic
        std::array<std::uint8_t, 3> danach;
    };
    // A ready PLC still counts as not referenced if either the reference state or one axis is
    // missing; both conditions have their own row. The open manual screen outranks both reference
    // and automatic mode. A mode that is already active is not requested again, so the expected
    // requests there are all 0, except in automatic, where they are left as they were.
    const SFall faelle[] = {
        {"PLC not ready", false, true, true, false, false, false, false, false, {1, 1, 1}, {0, 0, 0}},
        {"not referenced: reference mode", true, false, false, false, false, false, false, false,
         {0, 1, 1}, {1, 0, 0}},
        {"not referenced, already in reference mode", true, false, false, false, false, true, false,
         false, {0, 1, 1}, {0, 0, 0}},
        {"reference state without every axis", true, true, false, false, false, false, false,
         false, {0, 0, 0}, {1, 0, 0}},
        {"not referenced, manual screen open", true, false, false, true, false, false, false, false,
         {1, 0, 1}, {0, 1, 0}},
        {"manual screen open, already manual", true, false, false, true, true, false, false, false,
         {1, 0, 1}, {0, 0, 0}},
        {"referenced, screen open: manual, not automatic", true, true, true, true, false, false,
         false, false, {0, 0, 1}, {0, 1, 0}},
        {"referenced, no screen: automatic", true, true, true, false, false, false, false, false,
         {1, 1, 0}, {0, 0, 1}},
        {"referenced, already automatic: unchanged", true, true, true, false, false, false, true,
         false, {1, 1, 0}, {1, 1, 0}},
        {"referenced, an axis request pending: unchanged", true, true, true, false, false, false,
         false, true, {1, 1, 0}, {1, 1, 0}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pszName);
        CKoordinationsTestUmgebung u;
        CKoordination k(u.Umgebung());
        CPlcDaten& p = u.plc;
        p.m_bPlcBereit = f.bBereit;
        p.m_bReferenzfahrtAuto = f.bRefAuto;
        // Four axes are always referenced and only the fifth follows the row, so a single missing
        // axis has to be enough to prevent automatic mode.
        p.m_abReferenzErreicht = {1, 1, 1, 1, static_cast<std::uint8_t>(f.bAlleReferenziert)};
        p.m_bIbViewOffen = f.bBildschirm;
        p.m_bHandbetrieb = f.bHand;
        p.m_bReferenzbetrieb = f.bRef;
        p.m_bAutomatik = f.bAuto;
        p.m_abReferenzAnforderung[3] = f.bAchsAnforderung;
        p.m_bAnfReferenzbetrieb = f.vorher[0];
        p.m_bAnfHandbetrieb = f.vorher[1];
        p.m_bAnfAutomatik = f.vorher[2];
        // Preset to 1 so that the row with the PLC not ready proves an active clearing; with 0
        // here the check below would pass even if nothing were written.
        p.m_bNcBedienfeldFrei = 1;
        p.m_bNcProgrammLaeuft = 1;
        k.Betriebsart();
        EXPECT_EQ((std::array<std::uint8_t, 3>{p.m_bAnfReferenzbetrieb, p.m_bAnfHandbetrieb,
                                               p.m_bAnfAutomatik}),
                  f.danach);
        EXPECT_EQ(p.m_bNcBedienfeldFrei, f.bBereit ? 1 : 0);
        EXPECT_EQ(u.bildschirme.m_nEingeschaltet, f.bBereit ? 1 : 0);
        // Expected in every row, so this call must not depend on the PLC being ready.
        EXPECT_EQ(u.bildschirme.m_nInBetrieb, 1);
    }
}

// The expected lists hold one entry per change, in order, so both a missing text and a repeated
// one fail the comparison.
TEST(Betriebsart, PaneTextOnlyOnAChangeAndTheReferencePromptOnEachChangeToOn)
{
    using Texte = std::vector<std::pair<int, std::string>>;
    const Texte modusTexte = {{2, "#33327"}, {2, "#33326"}, {2, "#33336"}, {2, "#33326"},
                              {2, "#33345"}, {2, "#33048"}, {2, "#33326"}};
    struct SFall {
        const char* pszName;
        bool bMaschinenPc, bRefAuto, bVerbindung;
        int nAufforderungen;
        Texte texte;
    };
    const SFall faelle[] = {
        {"machine PC, reference state clear", true, false, true, 3, modusTexte},
        {"machine PC, reference state set", true, true, true, 0, modusTexte},
        {"office PC", false, false, false, 0, modusTexte},
        // The PLC's last mode is stale while the link is down: the pane says so, once.
        {"machine PC, link down", true, false, false, 0, {{2, "#34746"}}},
    };
    // The leading 0 yields no text and the repeated 1 and 2 add none, which leaves the changes 1,
    // 2, 3, 2, 4, 5, 2 for the seven texts. Mode 2 is entered three times, hence three prompts on
    // the machine PC while the reference state is clear.
    const int modi[] = {0, 1, 1, 2, 2, 3, 2, 4, 5, 2, 2};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pszName);
        CKoordinationsTestUmgebung u;
        u.bMaschinenPc = f.bMaschinenPc;
        u.plc.m_bVerbindungOffen = f.bVerbindung;
        CKoordination k(u.Umgebung());
        u.plc.m_bReferenzfahrtAuto = f.bRefAuto;
        for (int n : modi) {
            u.plc.m_nBetriebsart = static_cast<std::uint8_t>(n);
            k.Betriebsart();
        }
        EXPECT_EQ(u.anzeige.m_aStatus, f.texte);
        EXPECT_EQ(u.anzeige.m_astrMeldungen,
                  std::vector<std::string>(static_cast<std::size_t>(f.nAufforderungen), "#33418"));
    }
}

// ---------------------------------------------------------------------------------------------
// Lubrication

struct CSchmierTakt {
    // Held by reference: the environment and the coordination must outlive this helper.
    CKoordinationsTestUmgebung& u;
    CKoordination& k;
    CPlcTestUmgebung::Eingaenge ein{};

    // One 100 ms tick with the given inputs 7 and 10.
    void operator()(std::uint8_t n7 = 0, std::uint8_t n10 = 0)
    {
        // Both inputs are written on every tick, so a bit given once is gone again on the next
        // call without arguments.
        ein[7] = n7;
        ein[10] = n10;
        u.Sende(ein);
        // The PLC cycle runs before the coordination, so whatever the coordination sets is first
        // seen by the PLC one tick later. The clock moves only after both have run.
        u.plc.Zyklus();
        k.Zyklus();
        u.Warte(100ms);
    }
    bool Impuls() const { return u.Gesendet(266) & 0x10; }
};

// Both passes run the same handshake; the open configuration screen decides only whether the reset
// counter is saved.
TEST(Schmierung, DueAfterTheIntervalAndDoneThroughThePlcHandshake)
{
    for (bool bKonfigurationOffen : {true, false}) {
        SCOPED_TRACE(bKonfigurationOffen ? "configuration screen open" : "closed");
        CKoordinationsTestUmgebung u;
        u.typ.m_lSchmierimpulsAbstand = 480;
        u.typ.m_lSchmierimpulsZaehler = 470;
        u.bildschirme.m_bKonfigurationOffen = bKonfigurationOffen;
        CKoordination k(u.Umgebung());
        CSchmierTakt takt{u, k};
        takt();
        // 470 plus 10 minutes gives exactly 480, the limit itself; the further minute below makes
        // it 481 and lubrication due. The whole run stays under the 20-minute counter update, so
        // no save from there disturbs the counts.
        u.Warte(10min);
        takt();
        EXPECT_EQ(u.plc.g_nSchmierZustand, 0); // 480 minutes are not more than 480
        u.Warte(1min);
        takt();
        EXPECT_EQ(u.plc.g_nSchmierZustand, 1);
        for (int i = 0; i < 50; ++i) // the PLC does not allow it yet
            takt();
        EXPECT_FALSE(takt.Impuls());
        EXPECT_EQ(u.plc.g_nSchmierZustand, 1);
        takt(0x10); // lubrication may start
        takt();     // the output reaches the link at the end of the next PLC cycle
        EXPECT_TRUE(takt.Impuls());
        EXPECT_EQ(u.plc.g_nSchmierZustand, 2);
        EXPECT_EQ(u.speicher.m_nGespeichert, 0);
        takt(0, 0x10); // done
        EXPECT_FALSE(takt.Impuls());
        EXPECT_EQ(u.plc.g_nSchmierZustand, 0);
        EXPECT_EQ(u.plc.g_nSchmierQuittung, 0);
        EXPECT_EQ(u.typ.m_lSchmierimpulsZaehler, 0);
        EXPECT_EQ(u.speicher.m_nGespeichert, bKonfigurationOffen ? 1 : 0);
        // Further ticks show that completion is handled once: no new request and no second save.
        for (int i = 0; i < 10; ++i)
            takt();
        EXPECT_EQ(u.plc.g_nSchmierZustand, 0);
        EXPECT_EQ(u.speicher.m_nGespeichert, bKonfigurationOffen ? 1 : 0);
    }
}

TEST(Schmierung, CounterBroughtUpToDateEvery20Minutes)
{
    CKoordinationsTestUmgebung u;
    u.typ.m_lSchmierimpulsAbstand = 480;
    u.typ.m_lSchmierimpulsZaehler = 100;
    u.bildschirme.m_bKonfigurationOffen = true;
    // The save counter of the test store counts attempts, so it still rises although each save
    // fails.
    u.speicher.m_bErfolg = false; // a failed save keeps the counter in memory all the same
    CKoordination k(u.Umgebung());
    CSchmierTakt takt{u, k};
    takt();
    // The first tick has already moved the clock by 100 ms, so this wait lands exactly on the
    // boundary. The following tick is at 1200.1 s and adds the 20 minutes: 100 becomes 120.
    u.Warte(20min - 100ms);
    takt(); // exactly 1200 s: not yet
    EXPECT_EQ(u.typ.m_lSchmierimpulsZaehler, 100);
    EXPECT_EQ(u.speicher.m_nGespeichert, 0);
    takt();
    EXPECT_EQ(u.typ.m_lSchmierimpulsZaehler, 120);
    EXPECT_EQ(u.speicher.m_nGespeichert, 1);
    u.Warte(20min);
    takt();
    EXPECT_EQ(u.typ.m_lSchmierimpulsZaehler, 140);
    EXPECT_EQ(u.speicher.m_nGespeichert, 2);
}

// Unlike the interval lubrication, this impulse starts without the PLC's release on input 7, but
// it ends through the same done bit on input 10.
TEST(Schmierung, ServiceImpulseWithNothingDueLeavesTheCounter)
{
    CKoordinationsTestUmgebung u;
    u.typ.m_lSchmierimpulsZaehler = 7;
    CKoordination k(u.Umgebung());
    CSchmierTakt takt{u, k};
    u.bildschirme.m_bSchmierimpuls = true;
    takt(); // the coordination takes the key press
    EXPECT_FALSE(u.bildschirme.m_bSchmierimpuls);
    // The output begins one tick after the key press is taken and must hold until the done bit
    // arrives, not drop after a fixed number of ticks.
    for (int i = 0; i < 20; ++i) {
        takt();
        EXPECT_TRUE(takt.Impuls()) << i;
    }
    takt(0, 0x10);
    EXPECT_FALSE(takt.Impuls());
    // The done bit is off again here; the impulse must not restart, since the key press was
    // already used up.
    takt();
    EXPECT_FALSE(takt.Impuls());
    EXPECT_EQ(u.typ.m_lSchmierimpulsZaehler, 7);
    EXPECT_EQ(u.plc.g_nSchmierQuittung, 0);
    EXPECT_EQ(u.speicher.m_nGespeichert, 0);
}

TEST(Schmierung, SprayIntervalReachesByte268)
{
    CKoordinationsTestUmgebung u;
    u.typ.m_lSpruehimpulsAbstand = 12;
    CKoordination k(u.Umgebung());
    CSchmierTakt takt{u, k};
    // Two ticks are needed: the coordination hands over the value after the first PLC cycle, and
    // the second cycle sends it.
    takt();
    takt();
    // The mask selects bits 2 to 5, so the interval sits shifted left by two: 12 << 2 is 48, or
    // 0x30. The other bits of the byte are not checked.
    EXPECT_EQ(u.Gesendet(268) & 0x3C, 0x30);
}

} // namespace
