// The program-run state machine: the normal and the short start, the start checks, the clamp
// wait across ticks, the transfer's outcomes, stops, resets, the end with its part count.
#include "KoordinationTestUmgebung.h"
#include "kern/koordination/KoordinationFehler.h"

#include "kern/plc/MaschinenMeldungen.h"
// The NC writer's fixture, for the clamp moves of the other main program.
#include "../nc/NcFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr std::uint16_t kBereit = PROGRAMM_ERZEUGT | PROGRAMM_STARTBEREIT;
// As the set-up machine leaves the main program after the clamp move.
constexpr std::uint16_t kBereitAngewaehlt =
    PROGRAMM_ERZEUGT | PROGRAMM_UEBERTRAGEN | PROGRAMM_STARTBEREIT | PROGRAMM_ANGEWAEHLT;

struct CLaufFixture {
    CKoordinationsTestUmgebung u;
    CKoordination k{u.Umgebung()};

    explicit CLaufFixture(bool bSimulation = false)
    {
        u.bSimulation = bSimulation ? 1 : 0;
        u.plc.m_bPlcAustauschOk = true;
        u.Spannboecke(2);
        u.anzeige.m_texte[33029] = "Spannbock %1 befindet sich nicht an der richtigen Position.";
        u.anzeige.m_texte[33030] = "Spannbock %1 ist nicht gespannt.";
        k.m_nZustandMpf0001 = kBereit;
        k.m_nZustandMpf0002 = k.m_nZustandMpf0003 = PROGRAMM_LEER;
        // One pass queued for MPF0001 on place 1, held by clamps 1 and 2, both closed.
        u.Platz(0, PLATZ_GERUESTET | PLATZ_FUER_MPF0001, 1, 0x03);
        E(13, 0, true);
        E(13, 1, true);
        E(12, 7, true); // the PLC takes the start request at once
        E(14, 4, true);
        E(14, 5, true);
        u.uebertragung.m_skript[1] = {{1, false}};
        u.uebertragung.m_skript[2] = {{1, false}};
    }
    CPlcAbbild& A() { return u.plc.Abbild(); }
    void E(std::size_t nByte, int nBit, bool b) { A().SetzeBit(nByte, nBit, b); }
    short Tick()
    {
        k.Zyklus();
        return k.m_nProgrammZustand;
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // Ticks until state 0, with an NC that runs the program as soon as it is asked to, and
    // ends it in the next cycle; the states after each tick.
    std::vector<short> LaufBisEnde(int nHoechstens = 20)
    {
        std::vector<short> v;
        do {
            v.push_back(Tick());
            if (v.back() == 20)
                E(6, 4, true);
            if (v.back() == 21)
                E(6, 6, true); // end comes with the running bit still set
            if (v.back() == 22)
                E(6, 4, false), E(6, 6, false);
        } while (v.back() != 0 && static_cast<int>(v.size()) < nHoechstens);
        return v;
    }
    std::string LetzterStatus() const
    {
        return u.anzeige.m_aStatus.empty() ? "" : u.anzeige.m_aStatus.back().second;
    }
    const CFehlerDaten* Fehler() const
    {
        return u.fehler.m_aFehler.size() == 1 ? &u.fehler.m_aFehler[0] : nullptr;
    }
};

TEST(Programmlauf, NormalRunSelectsTransfersStartsAndCountsOnePart)
{
    CLaufFixture f;
    f.k.m_nAnforderung = ANFORDERUNG_NC_START;
    EXPECT_EQ(f.Tick(), 16);
    EXPECT_TRUE(f.A().Bit(268, 7));
    EXPECT_EQ(f.LaufBisEnde(), (std::vector<short>{17, 18, 19, 20, 21, 22, 0}));

    EXPECT_EQ(f.u.uebertragung.m_anAnfragen, std::vector<int>{1});
    EXPECT_EQ(f.u.programmlauf.m_anUebernahmen, std::vector<int>{1});
    EXPECT_EQ(f.u.programmlauf.m_anGezaehlt,
              std::vector<std::uint16_t>{PLATZ_GERUESTET | PLATZ_FERTIG_MPF0001});
    EXPECT_EQ(f.u.verwaltung.m_aAufspannplaetze[0].m_nStatus, PLATZ_GERUESTET | PLATZ_FERTIG_MPF0001);
    EXPECT_EQ(f.k.m_nZustandMpf0001, PROGRAMM_UNGUELTIG); // outside series: withdrawn next
    EXPECT_EQ(f.LetzterStatus(), "#33250");
    EXPECT_EQ(f.k.m_nAnforderung, 0);
    EXPECT_TRUE(f.u.fehler.m_aFehler.empty());
    EXPECT_TRUE(f.u.meldungen.m_anDiagnose.empty());
    EXPECT_EQ(f.A()[269], 0);
    EXPECT_FALSE(f.A().Bit(266, 7));
    EXPECT_FALSE(f.A().Bit(262, 6));
    f.Tick(); // the idle step lets go of the started program
    EXPECT_FALSE(f.k.g_bHauptprogramm1Aktiv);
    EXPECT_EQ(f.k.m_nStartHauptprogramm, 0);
}

TEST(Programmlauf, WhatTheStartHandsToThePlc)
{
    CLaufFixture f;
    f.k.m_nZustandMpf0001 = kBereitAngewaehlt;
    f.k.m_nAnforderung = ANFORDERUNG_NC_START;
    f.Tick();
    f.Tick();
    EXPECT_EQ(f.Tick(), 20); // already selected and transferred: no selection, no transfer
    EXPECT_EQ(f.A()[269], 0x03);
    EXPECT_TRUE(f.A().Bit(266, 7));
    EXPECT_TRUE(f.k.g_bHauptprogramm1Aktiv);
    EXPECT_EQ(f.k.m_nStartHauptprogramm, 1);
    EXPECT_EQ(f.u.verwaltung.m_aAufspannplaetze[0].m_nStatus, PLATZ_GERUESTET | PLATZ_IN_MPF0001);
    EXPECT_EQ(f.k.m_nZustandMpf0001 & (PROGRAMM_AKTIV | PROGRAMM_STARTBEREIT), PROGRAMM_AKTIV);
    EXPECT_EQ(f.Tick(), 20);
    EXPECT_EQ(f.LetzterStatus(), "#33245");
    EXPECT_EQ(f.LaufBisEnde(), (std::vector<short>{20, 21, 22, 0}));
    EXPECT_TRUE(f.u.uebertragung.m_anAnfragen.empty());
    EXPECT_FALSE(f.A().Bit(270, 4));
}

TEST(Programmlauf, MainProgramOneBeforeTwo)
{
    CLaufFixture f;
    f.k.m_nZustandMpf0002 = kBereit;
    f.u.Platz(1, PLATZ_GERUESTET | PLATZ_FUER_MPF0002, 2, 0x0C);
    f.k.m_nAnforderung = ANFORDERUNG_NC_START;
    f.Ticks(3);
    EXPECT_EQ(f.k.m_nProgrammZustand, 18);
    EXPECT_TRUE(f.k.g_bHauptprogramm1Aktiv);
    EXPECT_FALSE(f.k.g_bHauptprogramm2Aktiv);
    EXPECT_EQ(f.u.verwaltung.m_aAufspannplaetze[1].m_nStatus, PLATZ_GERUESTET | PLATZ_FUER_MPF0002);
    EXPECT_EQ(f.A()[269], 0x03);

    // MPF0002 alone: its own bits, selection output and transfer.
    CLaufFixture g;
    g.k.m_nZustandMpf0001 = PROGRAMM_LEER;
    g.k.m_nZustandMpf0002 = kBereit;
    g.u.Platz(0, PLATZ_GERUESTET | PLATZ_FUER_MPF0002, 1, 0x03);
    g.k.m_nAnforderung = ANFORDERUNG_NC_START;
    g.Tick();
    EXPECT_EQ(g.LaufBisEnde(), (std::vector<short>{17, 18, 19, 20, 21, 22, 0}));
    EXPECT_EQ(g.u.uebertragung.m_anAnfragen, std::vector<int>{2});
    EXPECT_EQ(g.u.programmlauf.m_anUebernahmen, std::vector<int>{2});
    EXPECT_EQ(g.u.verwaltung.m_aAufspannplaetze[0].m_nStatus, PLATZ_GERUESTET | PLATZ_FERTIG_MPF0002);
}

// The start checks of state 17, each on its own: what is shown and where the machine goes.
TEST(Programmlauf, StartCheckTable)
{
    struct SFall {
        const char* name;
        std::function<void(CLaufFixture&)> vorher;
        int nOrt, nNr; // 0: no error record
        std::string strText;
        std::vector<int> anDiagnose;
        short nZustand;
    };
    const std::vector<SFall> faelle = {
        {"clamp 2 is 1.2 mm off", [](CLaufFixture& f) { f.u.spannbockDaten[1].m_dPosition += 1.2; }, 1052, 39,
         "Spannbock 2 befindet sich nicht an der richtigen Position.", {}, 0},
        {"clamp 1 is 1.2 mm short", [](CLaufFixture& f) { f.u.spannbockDaten[0].m_dPosition -= 1.2; }, 1052, 39,
         "Spannbock 1 befindet sich nicht an der richtigen Position.", {}, 0},
        {"1.0 mm passes", [](CLaufFixture& f) { f.u.spannbockDaten[1].m_dPosition += 1.0; }, 0, 0, "", {}, 18},
        {"MPF0002 clamp off",
         [](CLaufFixture& f) {
             f.k.m_nZustandMpf0001 = PROGRAMM_LEER;
             f.k.m_nZustandMpf0002 = kBereit;
             f.u.spannbockDaten[1].m_dPosition += 1.2;
         },
         1055, 39, "Spannbock 2 befindet sich nicht an der richtigen Position.", {}, 0},
        {"MPF0003 active", [](CLaufFixture& f) { f.k.m_nZustandMpf0003 = PROGRAMM_ERZEUGT | PROGRAMM_AKTIV; },
         1050, 68, "Program already active", {DIAG_PROGRAMM_BEREITS_AKTIV}, 0},
        {"NC reports a program running", [](CLaufFixture& f) { f.E(6, 4, true); }, 1050, 68,
         "Program already active", {DIAG_PROGRAMM_BEREITS_AKTIV}, 0},
        {"no program", [](CLaufFixture& f) { f.k.m_nZustandMpf0001 = PROGRAMM_LEER; }, 1051, 74,
         "No NC-Program present", {}, 0},
        {"none ready", [](CLaufFixture& f) { f.k.m_nZustandMpf0001 = PROGRAMM_ERZEUGT; }, 1051, 105,
         "No NC-Program ready to start", {}, 0},
        {"place already in",
         [](CLaufFixture& f) { f.u.Platz(1, PLATZ_GERUESTET | PLATZ_IN_MPF0001, 2, 0x0C); }, 1053, 73,
         "Incorrect state at profil No. 2 for MPF0001", {}, 0},
        {"place already finished by MPF0002",
         [](CLaufFixture& f) {
             f.k.m_nZustandMpf0001 = PROGRAMM_LEER;
             f.k.m_nZustandMpf0002 = kBereit;
             // Its clamps still closed, so the take-off leaves it.
             f.u.Platz(2, PLATZ_GERUESTET | PLATZ_FERTIG_MPF0002, 2, 0x0C);
             f.E(13, 2, true);
             f.E(13, 3, true);
         },
         1056, 73, "Incorrect state at profil No. 3 for MPF0002", {}, 0},
    };
    for (const SFall& c : faelle) {
        SCOPED_TRACE(c.name);
        CLaufFixture f;
        c.vorher(f);
        f.k.m_nAnforderung = ANFORDERUNG_NC_START;
        f.Tick();
        f.Tick();
        EXPECT_EQ(f.Tick(), c.nZustand);
        if (c.nOrt) {
            ASSERT_NE(f.Fehler(), nullptr);
            EXPECT_EQ(f.Fehler()->m_nFehlerort, c.nOrt);
            EXPECT_EQ(f.Fehler()->m_nFehlerNr, c.nNr);
            EXPECT_EQ(f.Fehler()->m_strZeilentext, c.strText);
            EXPECT_EQ(f.k.m_nAnforderung, 0);
        } else {
            EXPECT_TRUE(f.u.fehler.m_aFehler.empty());
        }
        EXPECT_EQ(f.u.meldungen.m_anDiagnose, c.anDiagnose);
    }
}

// An open clamp of a queued place is waited for across ticks, each of which returns at once.
TEST(Programmlauf, ClampWaitAcrossTicks)
{
    struct SFall {
        const char* name;
        bool bSimulation;
        bool bVerbindungOffen;
        std::chrono::milliseconds schliesstNach; // 0: never
        short nZustand;
        bool bMeldung;
    };
    const SFall faelle[] = {
        {"closes within 3 s", false, false, 3000ms, 18, false},
        {"still open after 4 s", false, false, 0ms, 0, true},
        {"simulation without link skips the check", true, false, 0ms, 20, false},
        {"simulation with the link open checks", true, true, 0ms, 0, true},
    };
    for (const SFall& c : faelle) {
        SCOPED_TRACE(c.name);
        CLaufFixture f(c.bSimulation);
        f.u.plc.m_bVerbindungOffen = c.bVerbindungOffen;
        f.E(13, 1, false);
        f.k.m_nAnforderung = ANFORDERUNG_NC_START;
        f.Tick();
        f.Tick();
        std::chrono::milliseconds t{0};
        short n = f.Tick();
        while (n == 17 && t < 6s) {
            f.u.Warte(100ms);
            t += 100ms;
            if (c.schliesstNach.count() && t >= c.schliesstNach)
                f.E(13, 1, true);
            n = f.Tick();
        }
        if (c.bSimulation && !c.bVerbindungOffen) {
            EXPECT_EQ(t, 0ms); // no wait at all
            // In simulation the run goes on through selection and transfer in its own cycles.
            for (int i = 0; i < 5 && n != 20 && n != 0; ++i)
                n = f.Tick();
        }
        EXPECT_EQ(n, c.nZustand);
        if (c.bMeldung) {
            EXPECT_EQ(t, 4000ms);
            EXPECT_EQ(f.u.anzeige.m_astrMeldungen, std::vector<std::string>{"Spannbock 2 ist nicht gespannt."});
            EXPECT_EQ(f.k.m_nAnforderung, 0);
            EXPECT_EQ(f.u.verwaltung.m_aAufspannplaetze[0].m_nStatus, PLATZ_GERUESTET | PLATZ_FUER_MPF0001);
        } else {
            EXPECT_TRUE(f.u.anzeige.m_astrMeldungen.empty());
        }
        EXPECT_FALSE(f.k.m_bWarteUhr && n != 17);
    }
}

// The transfer's outcome in state 19. With the transfer done the steps overwrite one another in
// their order: idle, then 20 for an active program, 21 for one that ran, then the start.
TEST(Programmlauf, TransferOutcomeTable)
{
    struct SFall {
        const char* name;
        CUebertragungFake::SAntwort antwort;
        std::uint16_t nWort;
        short nZustand;
        std::uint16_t nWortDanach;
        std::vector<int> anDiagnose;
    };
    const std::uint16_t w = PROGRAMM_ERZEUGT | PROGRAMM_UEBERTRAGUNG | PROGRAMM_ANGEWAEHLT;
    const std::uint16_t nach = PROGRAMM_ERZEUGT | PROGRAMM_UEBERTRAGEN | PROGRAMM_ANGEWAEHLT;
    const SFall faelle[] = {
        {"done: started", {1, false}, w | PROGRAMM_STARTBEREIT, 20, nach | PROGRAMM_AKTIV, {}},
        {"done, already active", {1, false}, w | PROGRAMM_AKTIV, 20, nach | PROGRAMM_AKTIV, {}},
        {"done, already running", {1, false}, w | PROGRAMM_AKTIV | PROGRAMM_GELAUFEN, 21,
         nach | PROGRAMM_AKTIV | PROGRAMM_GELAUFEN, {}},
        {"done, invalidated meanwhile", {1, false}, w | PROGRAMM_UNGUELTIG, 0, nach | PROGRAMM_UNGUELTIG, {}},
        {"running without progress", {0, false}, w, 19, w, {}},
        {"running with progress: started", {0, true}, w, 20, w | PROGRAMM_AKTIV, {}},
        {"running while active", {0, false}, w | PROGRAMM_AKTIV, 20, w | PROGRAMM_AKTIV, {}},
        {"failed", {-1, false}, w, 23, (w & ~PROGRAMM_UEBERTRAGUNG) | PROGRAMM_UNGUELTIG,
         {DIAG_NC_PROGRAMM_UEBERTRAGEN}},
    };
    for (const SFall& c : faelle) {
        SCOPED_TRACE(c.name);
        CLaufFixture f;
        f.k.m_nProgrammZustand = 19;
        f.k.g_bHauptprogramm1Aktiv = true;
        f.k.m_nStartHauptprogramm = 1;
        f.k.m_bUebertragungLaeuft = true;
        f.k.m_nZustandMpf0001 = c.nWort;
        f.u.uebertragung.m_skript[1] = {c.antwort};
        f.k.Programmlauf();
        EXPECT_EQ(f.k.m_nProgrammZustand, c.nZustand);
        EXPECT_EQ(f.k.m_nZustandMpf0001, c.nWortDanach);
        EXPECT_EQ(f.k.m_bUebertragungLaeuft, c.antwort.nErgebnis == 0);
        EXPECT_EQ(f.u.meldungen.m_anDiagnose, c.anDiagnose);
        if (c.nZustand == 23) {
            EXPECT_TRUE(f.A().Bit(262, 7));
        }
    }
}

// A stop that comes back is forgotten; one that lasts 4 s aborts: places queued again and
// marked aborted, no clamp marked that the program does not move, 1142 once because it ran.
TEST(Programmlauf, StopOfThreeSecondsComesBackAndALaterOneAborts)
{
    CLaufFixture f;
    f.k.m_nZustandMpf0001 = kBereitAngewaehlt;
    f.k.m_nAnforderung = ANFORDERUNG_NC_START;
    f.Ticks(3);
    f.E(6, 4, true);
    ASSERT_EQ(f.Tick(), 21);

    f.E(6, 4, false);
    f.Tick();
    f.u.Warte(3s);
    EXPECT_EQ(f.Tick(), 21);
    f.E(6, 4, true);
    f.Tick();
    f.u.Warte(10s);
    f.Tick();
    f.E(6, 4, false);
    f.Tick(); // the second stop starts the timer afresh
    f.u.Warte(3900ms);
    EXPECT_EQ(f.Tick(), 21);
    EXPECT_TRUE(f.u.fehler.m_aFehler.empty());
    f.u.Warte(100ms);
    EXPECT_EQ(f.Tick(), 0);

    ASSERT_NE(f.Fehler(), nullptr);
    EXPECT_EQ(f.Fehler()->m_nFehlerort, 1059);
    EXPECT_EQ(f.Fehler()->m_nFehlerNr, FEHLERNR_PROGRAMM_ABGEBROCHEN);
    EXPECT_EQ(f.Fehler()->m_strZeilentext, "Program MPF0001 aborded");
    EXPECT_EQ(f.u.meldungen.m_anDiagnose, std::vector<int>{DIAG_NC_PROGRAMM_ABGEBROCHEN});
    EXPECT_EQ(f.u.verwaltung.m_aAufspannplaetze[0].m_nStatus,
              PLATZ_GERUESTET | PLATZ_FUER_MPF0001 | PLATZ_ABBRUCH_MPF0001);
    for (const CSpannbock& s : f.u.spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_ENDE])
        EXPECT_EQ(s.m_nVerfahrAuftrag, 0);
    EXPECT_EQ(f.k.m_nZustandMpf0001, PROGRAMM_UNGUELTIG);
    EXPECT_EQ(f.LetzterStatus(), "#33258");
    EXPECT_EQ(f.A()[269], 0);
    EXPECT_EQ(f.k.m_nAnforderung, 0);
}

// After an aborted MPF0001 the end list's marks stay as the writers set them: clamp 2, which
// MPF0001 moves, keeps its mark for the next take-over of MPF0001's positions; clamp 6, which
// MPF0002's place needs moved, is not claimed for MPF0001, so MPF0002 still writes its move;
// clamp 3, which neither moves, keeps its record when MPF0001's positions are taken over.
TEST(Programmlauf, AbortLeavesTheClampMarksOfTheWriters)
{
    CLaufFixture f;
    f.u.Spannboecke(6);
    for (CSpannbockDaten& d : f.u.spannbockDaten)
        d.m_dBreiteX = 100.0;
    auto& ende = f.u.spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_ENDE];
    ende[1].m_nVerfahrAuftrag = 0x01;
    ende[1].m_dPosition = 1700.0;
    ende[2].m_dPosition = 2600.0; // an end position nobody asked for
    ende[5].m_nVerfahrAuftrag = 0x02;
    f.k.m_nZustandMpf0001 = kBereitAngewaehlt;
    f.k.m_nAnforderung = ANFORDERUNG_NC_START;
    f.Ticks(3);
    f.E(6, 4, true);
    ASSERT_EQ(f.Tick(), 21);
    f.E(6, 4, false);
    f.Tick();
    f.u.Warte(4s);
    ASSERT_EQ(f.Tick(), 0);
    EXPECT_EQ(f.u.meldungen.m_anDiagnose, std::vector<int>{DIAG_NC_PROGRAMM_ABGEBROCHEN});
    std::vector<int> aMarken;
    for (const CSpannbock& s : ende)
        aMarken.push_back(s.m_nVerfahrAuftrag);
    EXPECT_EQ(aMarken, (std::vector<int>{0, 0x01, 0, 0, 0, 0x02}));

    // MPF0002's moves between its groups: clamp 6 from 5500 to 5600.
    CNcFixture nc;
    nc.m_Maschinendaten.m_nAnzahlSpannboecke = 6;
    nc.m_SpannbockDaten = f.u.spannbockDaten;
    nc.m_Spannboecke = f.u.spannboecke;
    CSpannbock& sb6 = nc.m_Spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_GRUPPE_2][5];
    sb6.m_dPosition = 5600.0;
    sb6.m_bVerfahren = 1;
    sb6.m_bZugeordnet = 1;
    CNcProgramm mpf2(nc.m_Umgebung);
    mpf2.m_nProgrammNr = 2;
    mpf2.m_nGruppe = 1;
    ASSERT_EQ(mpf2.ErzeugeSpannbockVerfahrsaetze(), 0);
    EXPECT_NE(mpf2.Programmtext().find(" M53"), std::string::npos) << mpf2.Programmtext();

    // The next take-over of MPF0001's positions moves clamp 2's record only.
    ASSERT_EQ(f.u.spannboecke.PositionenUebernehmen(1, false, f.u.spannbockDaten, nullptr), 0);
    EXPECT_EQ(f.u.spannbockDaten[1].m_dPosition, 1700.0);
    EXPECT_EQ(f.u.spannbockDaten[2].m_dPosition, 2500.0);
}

TEST(Programmlauf, PositionsNotTakenOverCountAsAnAbort)
{
    CLaufFixture f;
    f.k.m_nZustandMpf0001 = kBereitAngewaehlt;
    f.u.programmlauf.m_nUebernahmeErgebnis = 1;
    f.k.m_nAnforderung = ANFORDERUNG_NC_START;
    f.Tick();
    EXPECT_EQ(f.LaufBisEnde(), (std::vector<short>{17, 20, 21, 0}));
    ASSERT_NE(f.Fehler(), nullptr);
    EXPECT_EQ(f.Fehler()->m_nFehlerort, 1059);
    EXPECT_TRUE(f.u.programmlauf.m_anGezaehlt.empty());
    EXPECT_EQ(f.u.meldungen.m_anDiagnose, std::vector<int>{DIAG_NC_PROGRAMM_ABGEBROCHEN});
}

// A reset while the program runs: 1143 from the running state and again once the NC reports the
// reset, 1142 once for the program that ran; its place is queued again.
TEST(Programmlauf, NcResetDuringTheRun)
{
    CLaufFixture f;
    f.k.m_nZustandMpf0001 = kBereitAngewaehlt;
    f.k.m_nAnforderung = ANFORDERUNG_NC_START;
    f.Ticks(3);
    f.E(6, 4, true);
    ASSERT_EQ(f.Tick(), 21);
    f.k.m_nAnforderung |= ANFORDERUNG_NC_RESET;
    f.k.Zyklus();
    // The set-up machine, idle, takes the reset request as well and waits for the NC with it.
    EXPECT_EQ(f.k.m_nProgrammZustand, 23);
    EXPECT_TRUE(f.A().Bit(262, 7));
    EXPECT_EQ(f.Tick(), 23);
    f.E(6, 7, true);
    f.E(6, 4, false);
    EXPECT_EQ(f.Tick(), 0);
    EXPECT_EQ(f.u.meldungen.m_anDiagnose,
              (std::vector<int>{DIAG_HAUPTPROGRAMM_ABGEBROCHEN, DIAG_HAUPTPROGRAMM_ABGEBROCHEN,
                                DIAG_NC_PROGRAMM_ABGEBROCHEN}));
    EXPECT_EQ(f.u.verwaltung.m_aAufspannplaetze[0].m_nStatus,
              PLATZ_GERUESTET | PLATZ_FUER_MPF0001 | PLATZ_ABBRUCH_MPF0001);
    EXPECT_EQ(f.k.m_nZustandMpf0001, PROGRAMM_UNGUELTIG);
    EXPECT_FALSE(f.A().Bit(262, 7));
    EXPECT_EQ(f.k.m_nAnforderung, 0);
    bool b33402 = false;
    for (const auto& s : f.u.anzeige.m_aStatus)
        b33402 = b33402 || s.second == "#33402";
    EXPECT_TRUE(b33402);
}

// Series processing keeps the program on the NC for the next round; each place counts a part.
TEST(Programmlauf, SeriesKeepsTheProgramAndCountsEachPlace)
{
    CLaufFixture f;
    f.k.m_bSerienbearbeitung = true;
    f.k.m_nZustandMpf0001 = kBereitAngewaehlt;
    f.u.Platz(1, PLATZ_GERUESTET | PLATZ_FUER_MPF0001, 2, 0x0C);
    f.E(13, 2, true);
    f.E(13, 3, true);
    f.k.m_nAnforderung = ANFORDERUNG_NC_START;
    f.Tick();
    EXPECT_EQ(f.LaufBisEnde(), (std::vector<short>{17, 20, 21, 22, 0}));
    EXPECT_EQ(f.u.programmlauf.m_anGezaehlt.size(), 2u);
    EXPECT_EQ(f.k.m_nZustandMpf0001, PROGRAMM_ERZEUGT | PROGRAMM_UEBERTRAGEN | PROGRAMM_ANGEWAEHLT);
    EXPECT_EQ(f.LetzterStatus(), "#33250");

    // The take-off has queued both places again: the next start makes the word ready in the
    // start check and starts it without another selection or transfer.
    for (auto& p : f.u.verwaltung.m_aAufspannplaetze)
        p.m_nStatus = PLATZ_GERUESTET | PLATZ_FUER_MPF0001;
    f.k.m_nAnforderung = ANFORDERUNG_NC_START;
    f.Tick();
    f.Tick();
    EXPECT_EQ(f.Tick(), 20);
    EXPECT_TRUE(f.u.uebertragung.m_anAnfragen.empty());
    EXPECT_EQ(f.A()[269], 0x0F);
}

} // namespace
