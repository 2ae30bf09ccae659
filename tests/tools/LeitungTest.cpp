// The simulator on a pseudo-terminal, driven from the PC's end byte by byte. The simulator runs
// on a settable clock: its time limits pass only when a test moves the clock on.
#include "As512Auftrag.h"
#include "Maschinensimulator.h"
#include "PcSeite.h"
#include "Pty.h"
#include "Rk512Telegramm.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"
#include "testhilfe/Frist.h"
#include "testhilfe/Uhrtreiber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

namespace leitungtest {

namespace fs = std::filesystem;
using namespace maschinensimulator;
using namespace std::chrono_literals;

namespace {

Bytes NcTelegramm(const CAs512Auftrag& a)
{
    CRk512Telegramm t;
    t.m_nDb = DB_NC;
    t.m_nDw = DW_NC;
    t.m_nKmByte = KM_NC_BYTE;
    t.m_nKmBit = KM_NC_BIT;
    t.m_abDaten = a.Kodiere();
    return t.Kodiere();
}

CAs512Auftrag Job(const std::string& name, std::string_view daten = {}, bool bEnde = false)
{
    CAs512Auftrag a;
    a.m_strName = name;
    a.m_abDaten.assign(daten.begin(), daten.end());
    a.m_bEnde = bEnde;
    return a;
}

// The PC's 20 output bytes to DB 100 (all clear but the life sign).
Bytes PlcAusgaben()
{
    CRk512Telegramm t;
    t.m_nDb = DB_PLC;
    t.m_abDaten.assign(20, 0x00);
    t.m_abDaten[0] = 0x04;
    return t.Kodiere();
}

const Bytes REAKTION_OK{0, 0, 0, 0};

class LeitungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device r;
        m_dir = fs::temp_directory_path() / ("kerv_sim_" + std::to_string(r()));
        fs::create_directories(m_dir);
        ASSERT_TRUE(m_pty.Oeffne());
        m_pc = std::make_unique<CPcSeite>(m_pty.Gegenseite());
        ASSERT_TRUE(m_pc->Offen());
        SOptionen o;
        o.ncVerzeichnis = m_dir;
        o.nPlcTaktMs = 0;
        m_sim = std::make_unique<CMaschinensimulator>(m_pty.Master(), m_uhr, o, [this](const std::string& z) {
            {
                std::lock_guard lock(m_mutex);
                m_spur.push_back(z);
            }
            m_neueZeile.Wecke();
        });
        m_sim->Starte();
    }
    void TearDown() override
    {
        m_sim->Stoppe();
        fs::remove_all(m_dir);
    }

    // Moves the simulator's clock on in steps until a byte arrives at the PC. A step follows
    // 20 ms without one, so a simulator kept from its processor sees its clock overshoot its
    // limit, never fall short of it; real time only ends a hung run.
    std::optional<std::uint8_t> LeseMitUhr(int nSchrittMs, std::int64_t* pVorgestellt = nullptr)
    {
        std::int64_t n = 0;
        std::optional<std::uint8_t> c;
        WarteBis([&] {
            c = m_pc->Lese(20);
            if (!c) {
                m_uhr.Vorstellen(std::chrono::milliseconds(nSchrittMs));
                n += nSchrittMs;
            }
            return c.has_value();
        });
        if (c && pVorgestellt)
            *pVorgestellt = n;
        return c;
    }

    // One NC job from the PC: the job, the NC's reaction, then its answer (acknowledged with a
    // reaction of the PC). nullopt when no answer comes within nAntwortMs.
    std::optional<CAs512Auftrag> NcAuftrag(const CAs512Auftrag& job, bool bAntwort = true,
                                           int nAntwortMs = CPcSeite::FRIST_MS)
    {
        EXPECT_TRUE(m_pc->SendeBlock(NcTelegramm(job))) << job.m_strName;
        EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK) << job.m_strName;
        if (!bAntwort)
            return std::nullopt;
        const auto t = m_pc->EmpfangeBlock(nAntwortMs);
        if (!t)
            return std::nullopt;
        EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));
        CRk512Telegramm rk;
        EXPECT_EQ(rk.Dekodiere(*t), RK_OK);
        return CAs512Auftrag::Dekodiere(rk.m_abDaten);
    }

    // Waits until the condition holds, checking it after each line of the trace: the simulator
    // writes a line with every change of its counters.
    bool WarteBis(const std::function<bool()>& bedingung, std::chrono::milliseconds grenze = std::chrono::seconds(20))
    {
        return kervtest::WarteBis(bedingung, grenze, &m_neueZeile);
    }
    std::size_t SpurZaehlt(const std::string& s)
    {
        std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(std::count_if(m_spur.begin(), m_spur.end(), [&](const std::string& z) {
            return z.find(s) != std::string::npos;
        }));
    }

    bool SpurEnthaelt(const std::string& s)
    {
        std::lock_guard lock(m_mutex);
        for (const auto& z : m_spur)
            if (z.find(s) != std::string::npos)
                return true;
        return false;
    }

    fs::path m_dir;
    plattform::CStellbareUhr m_uhr;
    std::mutex m_mutex;
    kervtest::CWecker m_neueZeile;
    std::vector<std::string> m_spur;
    CPty m_pty;
    std::unique_ptr<CPcSeite> m_pc;
    std::unique_ptr<CMaschinensimulator> m_sim; // last: goes first, before what its trace writes to
};

} // namespace

TEST_F(LeitungTest, SelectTelegramGetsAcknowledgementsReactionAndAnswer)
{
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir / "MPF0004", "N1\n"));
    m_pc->Schreibe(STX);
    EXPECT_EQ(m_pc->Lese(), DLE);
    // Select program 4, framed by hand: DB 4, DW 5, 7 words, flag 6/5, "CNANW " 00 04, BCC 6E.
    m_pc->Schreibe({0x00, 0x00, 0x41, 0x44, 0x04, 0x05, 0x00, 0x07, 0x06, 0x05, 0x00, 0x0C, 'C', 'N', 'A', 'N',
                    'W', ' ', ' ', ' ', 0x00, 0x00, 0x00, 0x04, 0x10, 0x03, 0x6E});
    EXPECT_EQ(m_pc->Lese(), DLE);

    EXPECT_EQ(m_pc->Lese(), STX);
    m_pc->Schreibe(DLE);
    EXPECT_EQ(m_pc->LeseN(7), (Bytes{0x00, 0x00, 0x00, 0x00, 0x10, 0x03, 0x13})) << "reaction: accepted";
    m_pc->Schreibe(DLE);

    EXPECT_EQ(m_pc->Lese(), STX);
    m_pc->Schreibe(DLE);
    EXPECT_EQ(m_pc->LeseN(25), (Bytes{0x00, 0x00, 0x41, 0x44, 0x04, 0x05, 0x00, 0x06, 0x06, 0x05, 0x00, 0x0A, 'Q',
                                      'N', 'A', 'N', 'W', ' ', ' ', ' ', 0x00, 0x00, 0x10, 0x03, 0x7F}))
        << "answer QNANW";
    m_pc->Schreibe(DLE);
    EXPECT_TRUE(m_pc->Still(50));
    EXPECT_EQ(m_sim->Angewaehlt(), "MPF0004");

    EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));
    EXPECT_TRUE(WarteBis([&] { return m_sim->Zaehler().nReaktionen > 0; }));
    EXPECT_EQ(m_sim->Zaehler().nReaktionen, 1);

    // The trace shows the bytes both ways and what they meant.
    EXPECT_TRUE(SpurEnthaelt("<- 02 STX"));
    EXPECT_TRUE(SpurEnthaelt("-> 10 DLE"));
    EXPECT_TRUE(SpurEnthaelt("-> 00 00 00 00 10 03 13"));
    EXPECT_TRUE(SpurEnthaelt("NC-Auftrag \"CNANW \""));
}

TEST_F(LeitungTest, ProgramSentAndFetchedBackOverTheLine)
{
    const std::string text = std::string(600, 'G') + "\n";
    const std::string daten = "%MPF0007\n" + text;
    auto a = NcAuftrag(Job("PRMPF ", "0007"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_strName, "TNMPF ");
    a = NcAuftrag(Job("RNMPF ", daten.substr(0, 500)));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_strName, "TNMPF ");
    a = NcAuftrag(Job("RNMPF ", daten.substr(500), true));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_strName, "REMPF ");
    EXPECT_EQ(plattform::LeseDateiBytes(m_dir / "MPF0007"), text);

    std::string geholt;
    a = NcAuftrag(Job("PTMPF ", "0007"));
    for (int i = 0; i < 4 && a && a->m_strName == "RNMPF "; ++i) {
        geholt.append(a->m_abDaten.begin(), a->m_abDaten.end());
        if (a->m_bEnde)
            break;
        a = NcAuftrag(Job("TNMPF "));
    }
    EXPECT_EQ(geholt, daten);
    EXPECT_FALSE(NcAuftrag(Job("REMPF "), false));
    EXPECT_TRUE(m_pc->Still(50)) << "no answer to the end of a fetch";
}

TEST_F(LeitungTest, ReceiverRefusesBadBlocksWithNak)
{
    // Wrong BCC.
    Bytes r = CPcSeite::Rahmen(PlcAusgaben());
    r.back() ^= 0x01;
    m_pc->Schreibe(STX);
    ASSERT_EQ(m_pc->Lese(), DLE);
    m_pc->Schreibe(r);
    EXPECT_EQ(m_pc->Lese(), NAK) << "wrong BCC";

    // 1025 data bytes are one too many.
    m_pc->Schreibe(STX);
    ASSERT_EQ(m_pc->Lese(), DLE);
    m_pc->Schreibe(CPcSeite::Rahmen(Bytes(1025, 0x20)));
    EXPECT_EQ(m_pc->Lese(), NAK) << "oversize block";

    // A pause of more than 250 ms between two characters.
    r = CPcSeite::Rahmen(PlcAusgaben());
    m_pc->Schreibe(STX);
    ASSERT_EQ(m_pc->Lese(), DLE);
    m_pc->Schreibe(Bytes(r.begin(), r.begin() + 5));
    std::int64_t nVorgestellt = 0;
    EXPECT_EQ(LeseMitUhr(50, &nVorgestellt), NAK) << "character delay";
    EXPECT_GE(nVorgestellt, 250);

    EXPECT_EQ(m_sim->Zaehler().nTelegramme, 0);
    EXPECT_TRUE(m_pc->SendeBlock(PlcAusgaben())) << "a good block after all that";
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);
}

TEST_F(LeitungTest, GivesWayInAStartConflict)
{
    m_sim->SendePlcDaten();
    ASSERT_EQ(m_pc->Lese(), STX);
    m_pc->Schreibe(STX); // the PC starts at the same moment and has the higher priority
    EXPECT_EQ(m_pc->Lese(), DLE);
    m_pc->Schreibe(CPcSeite::Rahmen(PlcAusgaben()));
    EXPECT_EQ(m_pc->Lese(), DLE);
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK) << "our telegram's reaction comes first";
    const auto plc = m_pc->EmpfangeBlock();
    ASSERT_TRUE(plc) << "then the PLC telegram that gave way";
    EXPECT_EQ((*plc)[4], DB_PLC);
    EXPECT_EQ(plc->size(), 10u + 64u);
    EXPECT_EQ(m_sim->Abbild()[256], 0x04) << "outputs taken over";
}

TEST_F(LeitungTest, LineFaultsOfTheReceivingSide)
{
    // No DLE: the STX goes unanswered; the repetition is answered.
    m_sim->Fehler({.eArt = EFehler::KeinDle});
    m_pc->Schreibe(STX);
    EXPECT_TRUE(m_pc->Still(100));
    EXPECT_TRUE(m_pc->SendeBlock(PlcAusgaben()));
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);

    // Late DLE: only after 1500 ms on the simulator's clock.
    m_sim->Fehler({.eArt = EFehler::SpaetesDle, .nWert = 1500});
    m_pc->Schreibe(STX);
    std::int64_t nVorgestellt = 0;
    EXPECT_EQ(LeseMitUhr(100, &nVorgestellt), DLE);
    EXPECT_GE(nVorgestellt, 1500);
    m_pc->Schreibe(CPcSeite::Rahmen(PlcAusgaben()));
    EXPECT_EQ(m_pc->Lese(), DLE);
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);

    // The block goes unacknowledged, or is acknowledged only after 1500 ms.
    m_sim->Fehler({.eArt = EFehler::KeineQuittung});
    m_pc->Schreibe(STX);
    ASSERT_EQ(m_pc->Lese(), DLE);
    m_pc->Schreibe(CPcSeite::Rahmen(PlcAusgaben()));
    EXPECT_TRUE(m_pc->Still(100));
    m_sim->Fehler({.eArt = EFehler::SpaeteQuittung, .nWert = 1500});
    m_pc->Schreibe(STX);
    ASSERT_EQ(m_pc->Lese(), DLE);
    m_pc->Schreibe(CPcSeite::Rahmen(PlcAusgaben()));
    nVorgestellt = 0;
    EXPECT_EQ(LeseMitUhr(100, &nVorgestellt), DLE);
    EXPECT_GE(nVorgestellt, 1500);
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);

    // NAK in the middle of the block, then the repetition is taken.
    m_sim->Fehler({.eArt = EFehler::NakImBlock, .nWert = 3});
    m_pc->Schreibe(STX);
    ASSERT_EQ(m_pc->Lese(), DLE);
    const Bytes rahmen = CPcSeite::Rahmen(PlcAusgaben());
    m_pc->Schreibe(rahmen);
    EXPECT_EQ(m_pc->Lese(), NAK);
    // The simulator reads the rest of the aborted block away, up to its check character.
    EXPECT_TRUE(WarteBis([&] {
        return SpurZaehlt(plattform::Formatiere("Rest des abgewiesenen Blocks: %zu Zeichen verworfen",
                                                rahmen.size() - 3)) == 1;
    }));
    EXPECT_TRUE(m_pc->SendeBlock(PlcAusgaben()));
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);

    // Start conflict: STX answered with STX, then DLE.
    m_sim->Fehler({.eArt = EFehler::Startkonflikt});
    m_pc->Schreibe(STX);
    EXPECT_EQ(m_pc->LeseN(2), (Bytes{STX, DLE}));
    m_pc->Schreibe(CPcSeite::Rahmen(PlcAusgaben()));
    EXPECT_EQ(m_pc->Lese(), DLE);
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);

    // ... and with the DLE only 2500 ms after the STX.
    m_sim->Fehler({.eArt = EFehler::Startkonflikt, .nWert = 2500});
    m_pc->Schreibe(STX);
    EXPECT_EQ(m_pc->Lese(), STX);
    nVorgestellt = 0;
    EXPECT_EQ(LeseMitUhr(100, &nVorgestellt), DLE);
    EXPECT_GE(nVorgestellt, 2500);
    m_pc->Schreibe(CPcSeite::Rahmen(PlcAusgaben()));
    EXPECT_EQ(m_pc->Lese(), DLE);
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);
    EXPECT_EQ(m_sim->Zaehler().nTelegramme, 6);
}

TEST_F(LeitungTest, LineFaultsOfTheSendingSide)
{
    // Wrong BCC: the PC refuses, the block comes again with the right one.
    m_sim->Fehler({.eArt = EFehler::FalscheBcc});
    m_sim->SendePlcDaten();
    ASSERT_EQ(m_pc->Lese(), STX);
    m_pc->Schreibe(DLE);
    auto r = m_pc->LeseRahmen();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->bBccOk);
    m_pc->Schreibe(NAK);
    ASSERT_TRUE(m_pc->EmpfangeBlock()) << "repetition with a good BCC";
    EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));

    // A pause of 300 ms after 5 characters of the block.
    m_sim->Fehler({.eArt = EFehler::Zeichenpause, .nWert = 300, .nNach = 5});
    m_sim->SendePlcDaten();
    ASSERT_EQ(m_pc->Lese(), STX);
    m_pc->Schreibe(DLE);
    EXPECT_EQ(m_pc->LeseN(5).size(), 5u);
    EXPECT_TRUE(m_pc->Still(60));
    std::int64_t nVorgestellt = 0;
    EXPECT_TRUE(LeseMitUhr(50, &nVorgestellt));
    EXPECT_GE(nVorgestellt, 300);
    EXPECT_TRUE(m_pc->LeseRahmen()) << "the rest of the block, up to its check character";
    m_pc->Schreibe(NAK); // the PC's character delay ran out
    ASSERT_TRUE(m_pc->EmpfangeBlock());
    EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));

    // Oversize block and a word count that does not fit the data.
    m_sim->Fehler({.eArt = EFehler::UeberlangerBlock, .nWert = 1025});
    m_sim->SendePlcDaten();
    ASSERT_EQ(m_pc->Lese(), STX);
    m_pc->Schreibe(DLE);
    r = m_pc->LeseRahmen();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->daten.size(), 1025u);
    m_pc->Schreibe(NAK);
    ASSERT_TRUE(m_pc->EmpfangeBlock());
    EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));

    m_sim->Fehler({.eArt = EFehler::Rk512Wortzahl, .nWert = 1});
    m_sim->SendePlcDaten();
    auto t = m_pc->EmpfangeBlock();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), 10u + 64u);
    EXPECT_EQ((*t)[7], 33) << "64 data bytes announced as 33 words";
    EXPECT_TRUE(m_pc->SendeBlock({0, 0, 0, RK_TELEGRAMMLAENGE}));
    EXPECT_TRUE(WarteBis([&] { return m_sim->Zaehler().nReaktionsfehler > 0; }));
    EXPECT_EQ(m_sim->Zaehler().letzteReaktion, (std::array<std::uint8_t, 4>{0, 0, 0, 52}));
}

TEST_F(LeitungTest, ReactionAndAnswerFaults)
{
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir / "MPF0004", "N1\n"));
    const CAs512Auftrag anwahl = Job("CNANW ", std::string("\x00\x04", 2));

    m_sim->Fehler({.eArt = EFehler::Reaktionsfehler, .abBytes = {0, 0, 0, 50}});
    EXPECT_TRUE(m_pc->SendeBlock(PlcAusgaben()));
    EXPECT_EQ(m_pc->EmpfangeBlock(), (Bytes{0, 0, 0, 50}));

    m_sim->Fehler({.eArt = EFehler::KeineReaktion});
    EXPECT_TRUE(m_pc->SendeBlock(NcTelegramm(anwahl)));
    EXPECT_TRUE(m_pc->Still(150)) << "neither reaction nor answer";

    m_sim->Fehler({.eArt = EFehler::KeineAntwort});
    EXPECT_FALSE(NcAuftrag(anwahl, true, 500)) << "reaction but no answer";

    struct SFall {
        SFehler fehler;
        const char* name;
        std::uint16_t nr;
    };
    const SFall faelle[] = {
        {{.eArt = EFehler::NcFehler, .nWert = 3104, .strText = "CNANW"}, "CNANWF", 3104},
        {{.eArt = EFehler::FalscheAntwort, .strText = "QNCLF "}, "QNCLF ", 0},
    };
    for (const auto& f : faelle) {
        m_sim->Fehler(f.fehler);
        const auto a = NcAuftrag(anwahl);
        ASSERT_TRUE(a) << f.name;
        EXPECT_EQ(a->m_strName, f.name);
        EXPECT_EQ(a->m_nFehler, f.nr);
    }

    // A length field of 600 in the answer: the PC sees a job block it cannot trust.
    m_sim->Fehler({.eArt = EFehler::As512Laenge, .nWert = 600});
    EXPECT_TRUE(m_pc->SendeBlock(NcTelegramm(anwahl)));
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);
    const auto t = m_pc->EmpfangeBlock();
    ASSERT_TRUE(t);
    EXPECT_EQ((*t)[10], 0x02);
    EXPECT_EQ((*t)[11], 0x58);
    EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));

    // Every fault used up: a plain select works again.
    const auto a = NcAuftrag(anwahl);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_strName, "QNANW ");
}

TEST_F(LeitungTest, PlcTelegramCarriesTheInputsAndEchoesTheLifeSign)
{
    EXPECT_TRUE(m_pc->SendeBlock(PlcAusgaben()));
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);
    m_sim->SendePlcDaten();
    auto t = m_pc->EmpfangeBlock();
    ASSERT_TRUE(t);
    EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));
    EXPECT_EQ((Bytes(t->begin(), t->begin() + 10)), (Bytes{0x00, 0x00, 'A', 'D', DB_PLC, 0x00, 0x00, 32, 0xFF, 0xFF}));
    EXPECT_EQ((*t)[10 + 5] & 0x10, 0x10) << "machine on";

    CRk512Telegramm aus;
    aus.m_nDb = DB_PLC;
    aus.m_abDaten.assign(20, 0x00);
    aus.m_abDaten[0] = 0x07;
    EXPECT_TRUE(m_pc->SendeBlock(aus.Kodiere()));
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);
    m_sim->SendePlcDaten();
    t = m_pc->EmpfangeBlock();
    ASSERT_TRUE(t);
    EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));
    EXPECT_EQ((*t)[10] & 0x03, 0x03) << "life-sign bits echoed";

    m_sim->Fehler({.eArt = EFehler::KeinLebenszeichen});
    aus.m_abDaten[0] = 0x04;
    EXPECT_TRUE(m_pc->SendeBlock(aus.Kodiere()));
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);
    m_sim->SendePlcDaten();
    t = m_pc->EmpfangeBlock();
    ASSERT_TRUE(t);
    EXPECT_EQ((*t)[10] & 0x03, 0x03) << "the echo is frozen";
}

TEST_F(LeitungTest, SurvivesThePcClosingAndReopeningThePort)
{
    EXPECT_TRUE(m_pc->SendeBlock(PlcAusgaben()));
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);
    m_pc->Schliesse();
    m_sim->SendePlcDaten();
    // The telegram is given up after its repetitions or dropped once the hang-up shows; either
    // needs the simulator's time to pass.
    const auto erledigt = [&] {
        return SpurEnthaelt("Leitung getrennt, Wartendes verworfen") ||
               SpurEnthaelt("Telegramm aufgegeben");
    };
    EXPECT_TRUE(WarteBis([&] {
        if (erledigt())
            return true;
        m_uhr.Vorstellen(1000ms);
        return false;
    }));
    m_pc = std::make_unique<CPcSeite>(m_pty.Gegenseite());
    ASSERT_TRUE(m_pc->Offen());
    EXPECT_TRUE(m_pc->Still(50)) << "nothing stale from the time nobody listened";
    EXPECT_TRUE(m_pc->SendeBlock(PlcAusgaben()));
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);
    EXPECT_EQ(m_sim->Zaehler().nTelegramme, 2);
}

TEST(Maschinensimulator, TwoInstancesTalkThroughAPtyPair)
{
    std::random_device r;
    const fs::path dir = fs::temp_directory_path() / ("kerv_sim2_" + std::to_string(r()));
    CPty pty;
    ASSERT_TRUE(pty.Oeffne());
    CPcSeite gegenseite(pty.Gegenseite());
    ASSERT_TRUE(gegenseite.Offen());
    plattform::CStellbareUhr uhr;
    SOptionen a;
    a.ncVerzeichnis = dir / "a";
    a.nPlcTaktMs = 40;
    SOptionen b = a;
    b.ncVerzeichnis = dir / "b";
    b.bHohePrioritaet = true;
    b.nPlcTaktMs = 30;
    b.plc.bReferenziert = false;
    b.plc.bMaschineEin = false;
    {
        // Both keep one clock with their own PLC ticks. It moves on with real time, but only
        // while both sleep, so that neither's acknowledgement or character limit runs out
        // because a loaded machine kept the other from its processor. Each reaction they count
        // comes with a trace line, which wakes the wait below; it ends at 20 s of that clock.
        kervtest::CWecker neu;
        const auto spur = [&](const std::string&) { neu.Wecke(); };
        CMaschinensimulator simA(pty.Master(), uhr, a, spur);
        CMaschinensimulator simB(gegenseite.Fd(), uhr, b, spur);
        simA.Starte();
        simB.Starte();
        ASSERT_TRUE(kervtest::WarteBis([&] { return simA.ThreadId() > 0 && simB.ThreadId() > 0; }, 20s));
        kervtest::CUhrTreiber treiber(uhr, 1ms,
                                      [&] { return kervtest::SchlafenAlle({simA.ThreadId(), simB.ThreadId()}); });
        kervtest::WarteBis(
            [&] {
                return (simA.Zaehler().nReaktionen >= 5 && simB.Zaehler().nReaktionen >= 5) ||
                       treiber.Gefahren() >= 20s;
            },
            10min, &neu);
        simA.Stoppe();
        simB.Stoppe();
        const SZaehler za = simA.Zaehler(), zb = simB.Zaehler();
        EXPECT_GE(za.nReaktionen, 5);
        EXPECT_GE(zb.nReaktionen, 5);
        EXPECT_EQ(za.nReaktionsfehler + zb.nReaktionsfehler + za.nAbgelehnt + zb.nAbgelehnt, 0);
        // Each side's inputs arrived as the other side's outputs.
        EXPECT_EQ(simB.Abbild()[256 + 5], simA.Abbild()[5]);
        EXPECT_EQ(simA.Abbild()[256 + 5], simB.Abbild()[5]);
        EXPECT_NE(simA.Abbild()[5], simB.Abbild()[5]) << "one machine on, one off";
    }
    fs::remove_all(dir);
}

TEST_F(LeitungTest, PlcSendsItsInputsEveryPeriodAndRunsWhatThePcSelected)
{
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir / "MPF0001", "N1\n"));
    m_sim->Stoppe();
    SOptionen o;
    o.ncVerzeichnis = m_dir;
    o.nPlcTaktMs = 1000;
    m_sim = std::make_unique<CMaschinensimulator>(m_pty.Master(), m_uhr, o, nullptr);
    m_sim->Starte();

    EXPECT_TRUE(m_pc->Still(100)) << "no telegram before the period is over";
    m_uhr.Vorstellen(1000ms);
    auto t = m_pc->EmpfangeBlock();
    ASSERT_TRUE(t);
    EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));
    EXPECT_TRUE(m_pc->Still(100));

    // The PC selects MPF0001 (output 270 bit 4) and enables the start (266 bit 7).
    CRk512Telegramm aus;
    aus.m_nDb = DB_PLC;
    aus.m_abDaten.assign(20, 0x00);
    aus.m_abDaten[270 - 256] = 0x10;
    aus.m_abDaten[266 - 256] = 0x80;
    EXPECT_TRUE(m_pc->SendeBlock(aus.Kodiere()));
    EXPECT_EQ(m_pc->EmpfangeBlock(), REAKTION_OK);
    m_sim->NcStart();
    m_uhr.Vorstellen(1000ms);
    t = m_pc->EmpfangeBlock();
    ASSERT_TRUE(t);
    EXPECT_TRUE(m_pc->SendeBlock(REAKTION_OK));
    EXPECT_EQ((*t)[10 + 14] & 0x10, 0x10) << "MPF0001 selected";
    EXPECT_EQ((*t)[10 + 6] & 0x10, 0x10) << "program running";
    EXPECT_EQ(m_sim->LaufendesProgramm(), "MPF0001");
}

// The simulator starts before the program opens its port: the hang-up it sees then must end with
// the first character that arrives, or the answer to that first request is thrown away as
// meant for nobody.
TEST(Leitung, HangUpEndsWithTheFirstCharacter)
{
    CPty pty;
    ASSERT_TRUE(pty.Oeffne());
    plattform::CStellbareUhr uhr;
    CLeitung leitung(pty.Master(), uhr, nullptr, nullptr);
    EXPECT_FALSE(leitung.Lausche(0));
    EXPECT_TRUE(leitung.Getrennt()) << "nobody holds the other side yet";

    const int fd = CPty::OeffneSeriell(pty.Gegenseite());
    ASSERT_GE(fd, 0);
    const std::uint8_t stx = STX;
    ASSERT_EQ(::write(fd, &stx, 1), 1);
    EXPECT_EQ(leitung.Lausche(5000), std::optional<std::uint8_t>(STX));
    EXPECT_FALSE(leitung.Getrennt());
    ::close(fd);
}

} // namespace leitungtest
