// The clamp move and the main-program run against the machine simulator on a pty, through the
// program's own link, communication and set-up threads, ticked every 100 ms. All run on a clock
// that stands while any of their threads runs; the bounds below are spans of that clock.
#include "ProduktionsLauf.h"

#include "kern/plc/MaschinenMeldungen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using produktionslauf::CProduktionsLauf;
using namespace std::chrono_literals;

// v holds the states of erwartet in this order (others may lie between).
bool InFolge(const std::vector<short>& v, const std::vector<short>& erwartet)
{
    auto it = v.begin();
    for (short n : erwartet) {
        it = std::find(it, v.end(), n);
        if (it == v.end())
            return false;
        ++it;
    }
    return true;
}

std::string Lies(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(KoordinationLauf, ClampMoveThenMainProgramOnTheSimulatedMachine)
{
    CProduktionsLauf l(std::filesystem::path(KERV_TESTDATEN) / "koordination");
    CKoordination& k = l.Koordination();
    ASSERT_TRUE(l.Bereit()) << "link or withdrawal of the NC's programs did not come up";

    // Clamp move: MPF0003 selected, transferred and started by the operator; MPF0001 selected
    // and transferred while the clamps move; positions taken over at the end.
    ASSERT_TRUE(l.SpannboeckeVerfahren()) << "set-up states: " << ::testing::PrintToString(l.m_aRuestZustaende);
    EXPECT_TRUE(InFolge(l.m_aRuestZustaende, {0, 9, 11, 10, 12, 18, 19, 13, 14, 0}))
        << ::testing::PrintToString(l.m_aRuestZustaende);
    EXPECT_TRUE(l.SpurZeigt("MPF0003 angewaehlt"));
    EXPECT_TRUE(l.SpurZeigt("NC-Start: MPF0003 laeuft"));
    EXPECT_TRUE(l.SpurZeigt("MPF0001 angewaehlt"));
    EXPECT_TRUE(l.SpurZeigt("Programmende MPF0003"));
    EXPECT_TRUE(std::filesystem::exists(l.m_simDir / "MPF0003"));
    EXPECT_TRUE(std::filesystem::exists(l.m_simDir / "MPF0001"));
    EXPECT_EQ(l.m_oberflaeche.m_anUebernahmen, std::vector<int>{3});
    EXPECT_EQ(k.m_nZustandMpf0001 & (PROGRAMM_UEBERTRAGEN | PROGRAMM_STARTBEREIT | PROGRAMM_ANGEWAEHLT),
              PROGRAMM_UEBERTRAGEN | PROGRAMM_STARTBEREIT | PROGRAMM_ANGEWAEHLT);
    EXPECT_EQ(l.m_spannbockDaten[1].m_dPosition, 1500.0);
    const std::string protokoll = Lies(l.m_inst / "PROTO.TXT");
    EXPECT_NE(protokoll.find("Wait for selecting Mpf0003\r\n"), std::string::npos);
    EXPECT_NE(protokoll.find("Detect  NC-Prog running\r\nSet FRGSTANC to 0\r\n"), std::string::npos);
    EXPECT_NE(protokoll.find("Detect Vice-Move-Program is finished\r\nGoto State No Program active\r\n"),
              std::string::npos);

    // NC start: already selected and transferred, so straight to the operator's start; the run
    // ends and one part is counted for the place.
    ASSERT_TRUE(l.NcStart()) << "program-run states: " << ::testing::PrintToString(l.m_aLaufZustaende);
    EXPECT_TRUE(InFolge(l.m_aLaufZustaende, {0, 16, 17, 20, 21, 22, 0}))
        << ::testing::PrintToString(l.m_aLaufZustaende);
    EXPECT_EQ(std::count(l.m_aLaufZustaende.begin(), l.m_aLaufZustaende.end(), 19), 0);
    EXPECT_TRUE(l.SpurZeigt("NC-Start: MPF0001 laeuft"));
    EXPECT_TRUE(l.SpurZeigt("Programmende MPF0001"));
    EXPECT_EQ(l.m_oberflaeche.m_anGezaehlt,
              std::vector<std::uint16_t>{PLATZ_GERUESTET | PLATZ_FERTIG_MPF0001});
    EXPECT_EQ(l.m_oberflaeche.m_anUebernahmen, (std::vector<int>{3, 1}));
    EXPECT_NE(std::find(l.m_oberflaeche.m_astrStatus.begin(), l.m_oberflaeche.m_astrStatus.end(), "#33250"),
              l.m_oberflaeche.m_astrStatus.end());

    EXPECT_TRUE(l.m_berichte.Fehler().empty());
    for (int n : l.m_berichte.Diagnosen())
        EXPECT_FALSE(n >= DIAG_NC_PROGRAMM_ERZEUGEN && n <= DIAG_HAUPTPROGRAMM_ABGEBROCHEN) << n;
    EXPECT_TRUE(l.m_oberflaeche.m_astrMeldungen.empty());
}

// The link goes down while MPF0003 is being transferred: the set-up ends with its transfer
// failure at once instead of waiting for an answer that cannot come.
TEST(KoordinationLauf, LinkClosingDuringTheClampMoveTransferEndsTheSetUp)
{
    CProduktionsLauf l(std::filesystem::path(KERV_TESTDATEN) / "koordination");
    CKoordination& k = l.Koordination();
    ASSERT_TRUE(l.Bereit());
    l.m_plc.Abbild()[272] = 0x03;
    k.m_nAnforderung |= ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    ASSERT_TRUE(l.TickeBis([&] { return k.m_nRuestZustand == 10; }, 10s));
    l.m_kommu->StoppeThreads();
    ASSERT_TRUE(l.TickeBis([&] { return k.m_nRuestZustand == 0; }, 3s));
    const auto fehler = l.m_berichte.Fehler();
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].m_nFehlerort, 1029);
    EXPECT_EQ(fehler[0].m_nFehlerNr, 64);
    const auto diagnosen = l.m_berichte.Diagnosen();
    EXPECT_NE(std::find(diagnosen.begin(), diagnosen.end(), DIAG_NC_PROGRAMM_UEBERTRAGEN), diagnosen.end());
    EXPECT_EQ(k.m_nZustandMpf0003, PROGRAMM_UNGUELTIG);
}

// The line breaks while the clamps move: first for a moment in a PLC telegram, then in a block
// of the main program's transfer for longer than the repetitions last. The transfer fails while
// MPF0003 still runs, and MPF0001 must not be taken for ready when the clamp move ends; the
// operator's next set-up starts over and brings the program to the NC whole.
TEST(KoordinationLauf, LineBreakInTheMainProgramTransferLeavesItNotReady)
{
    CProduktionsLauf l(std::filesystem::path(KERV_TESTDATEN) / "koordination", false, 0);
    CKoordination& k = l.Koordination();
    ASSERT_TRUE(l.Bereit());
    l.m_plc.Abbild()[272] = 0x03;
    k.m_nAnforderung |= ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    // MPF0003 is on the NC and about to start; only PLC telegrams are under way now. A PLC
    // telegram is shorter than 100 characters, a block of the transfer longer.
    ASSERT_TRUE(l.TickeBis([&] { return k.m_nRuestZustand == 12; }, 20s));
    l.m_sim->Fehler({.eArt = maschinensimulator::EFehler::Auflegen, .nWert = 3000, .nNach = 5});
    l.m_sim->Fehler({.eArt = maschinensimulator::EFehler::Auflegen, .nWert = 20000, .nNach = 100});
    ASSERT_TRUE(l.TickeBis([&] { return !l.m_berichte.Fehler().empty(); }, 60s));
    EXPECT_TRUE(l.SpurZeigt("Leitung nach 5 Zeichen fuer 3000 ms unterbrochen"));
    EXPECT_EQ(k.m_nRuestZustand, 13) << "the clamp move goes on";
    // The tick that reports the failure marks the program invalid, to be withdrawn from the NC.
    EXPECT_EQ(k.m_nZustandMpf0001 & (PROGRAMM_STARTBEREIT | PROGRAMM_UNGUELTIG), PROGRAMM_UNGUELTIG);
    l.m_sim->ProgrammEnde();
    ASSERT_TRUE(l.TickeBis([&] { return k.m_nRuestZustand == 0; }, 30s))
        << ::testing::PrintToString(l.m_aRuestZustaende);
    EXPECT_TRUE(InFolge(l.m_aRuestZustaende, {12, 19, 13, 14, 0})) << ::testing::PrintToString(l.m_aRuestZustaende);

    const auto fehler = l.m_berichte.Fehler();
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].m_nFehlerort, 1029);
    EXPECT_EQ(fehler[0].m_nFehlerNr, 64);
    EXPECT_EQ(fehler[0].m_strZeilentext, "Failure during Programm Mpf0001 transmission");
    // Not ready: still invalid, or already withdrawn from the NC, which leaves the word empty.
    // Which of the two depends on whether the PLC's answers to the withdrawal came before those
    // that end the clamp move; both wait for the line to come back.
    EXPECT_TRUE(k.m_nZustandMpf0001 == PROGRAMM_LEER ||
                (k.m_nZustandMpf0001 & (PROGRAMM_STARTBEREIT | PROGRAMM_UNGUELTIG)) == PROGRAMM_UNGUELTIG)
        << k.m_nZustandMpf0001;
    EXPECT_EQ(l.m_oberflaeche.m_anUebernahmen, std::vector<int>{3}) << "the clamps did reach their places";
    // The broken program comes off the NC.
    ASSERT_TRUE(l.TickeBis([&] { return k.m_nRuecknahmeZustand == 0 && k.m_nZustandMpf0001 == PROGRAMM_LEER; }, 10s))
        << k.m_nRuecknahmeZustand << " " << k.m_nZustandMpf0001;
    EXPECT_EQ(l.m_sim->Angewaehlt(), "");

    // The operator's next set-up, on a sound line, ends with the program ready and the NC
    // holding it.
    l.m_sim->FehlerLoeschen();
    const std::size_t nVorher = l.m_aRuestZustaende.size();
    k.m_nAnforderung |= ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    ASSERT_TRUE(l.TickeBis(
        [&] {
            if (k.m_nRuestZustand == 13 && l.m_sim->LaufendesProgramm() == "MPF0003")
                l.m_sim->ProgrammEnde();
            return k.m_nRuestZustand == 0 && (k.m_nZustandMpf0001 & PROGRAMM_STARTBEREIT);
        },
        60s))
        << ::testing::PrintToString(std::vector<short>(l.m_aRuestZustaende.begin() + nVorher, l.m_aRuestZustaende.end()));
    EXPECT_EQ(k.m_nZustandMpf0001 & (PROGRAMM_UEBERTRAGEN | PROGRAMM_STARTBEREIT | PROGRAMM_UNGUELTIG),
              PROGRAMM_UEBERTRAGEN | PROGRAMM_STARTBEREIT);
    EXPECT_EQ(Lies(l.m_simDir / "MPF0001"), Lies(l.m_nc / "MPF0001"));
    EXPECT_EQ(l.m_berichte.Fehler().size(), 1u);
}

} // namespace
