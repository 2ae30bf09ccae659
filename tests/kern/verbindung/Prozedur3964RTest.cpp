// The line procedure against the machine simulator and against a far end that the test writes
// byte by byte, both on a real pseudo-terminal.
#include "SimulatorUmgebung.h"
#include "testhilfe/Frist.h"

#include <future>

using namespace linktest;

namespace {

// A PLC data telegram as the machine sends it: DB 100, DW 0, 2 words.
const Bytes KURZES_TELEGRAMM{0x00, 0x00, 0x41, 0x44, 0x64, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04};

using Eintraege = std::vector<std::pair<int, int>>;

Eintraege Mal(int n, std::pair<int, int> e)
{
    return Eintraege(static_cast<std::size_t>(n), e);
}

Eintraege operator+(Eintraege a, const Eintraege& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr int S = CTraceRing3964R::RICHTUNG_SENDEN;
constexpr int E = CTraceRing3964R::RICHTUNG_EMPFANGEN;

} // namespace

TEST(Prozedur3964R, LineFaultsOfTheSimulator)
{
    struct SFall {
        const char* fehler;
        bool bSenden;          // else: the simulator sends a PLC telegram and we receive it
        std::int32_t nErwartet;
        Eintraege ring;        // the first entries of the ring
        const char* spur;      // what the simulator must have seen, or nullptr
        int nSimVorstellenMs;  // moves the simulator's clock on after our call
        std::int32_t nEmpfangen;
        // A block long enough that the partner's NAK meets it under way (a pty takes our
        // characters without the line's pace); the simulator's clock runs too, so it gets over
        // the rest of the block it refused.
        bool bLang = false;
        int nMindestensMs = 0; // the waits the call must have spent on the clock
    };
    const SFall faelle[] = {
        // Six unanswered STX, 2000 ms each, then one NAK.
        {"kein_dle immer", true, 20, Mal(6, {S, 21}) + Mal(2, {S, 20}), "Zeichen ausserhalb eines Blocks", 0, 0, false,
         6 * 2000},
        // NAK in the middle of our block, then a new attempt. A pty takes our characters faster
        // than the simulator reads them, so whether the NAK meets the block still under way is
        // left to the far-end test below; how many attempts the partner needs to skip the rest
        // of the refused block too.
        {"nak_im_block 10", true, 19, {}, "NAK nach 10 Zeichen", 0, 0, true},
        {"keine_quittung immer", true, 22, Mal(6, {S, 21}) + Mal(2, {S, 22}), nullptr, 0, 0, false, 6 * 2000},
        // Both start at once: we keep the line and send when the partner gives way.
        {"startkonflikt", true, 19, {{S, 0}, {0, 0}}, "Startkonflikt", 0, 0},
        // A wrong BCC is refused, the repetition taken.
        {"falsche_bcc", false, 18, {{E, 25}, {E, 0}, {0, 0}}, "Block mit NAK abgewiesen", 0, 74},
        // A pause of 300 ms inside the block outlasts the 250 ms character delay.
        {"zeichenpause 300 10", false, 21, {{E, 21}, {E, 21}, {0, 0}}, "Block mit NAK abgewiesen", 300, 0, false,
         250 + 4000},
        {"ueberlang 1025", false, 18, {{E, 24}, {E, 0}}, "Block mit NAK abgewiesen", 0, 74},
        {"ueberlang 1024", false, 18, {{E, 0}, {0, 0}}, nullptr, 0, 1024},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fehler);
        CSimulatorLink l;
        ASSERT_TRUE(l.m_pc->m_pSeriell->VerbindungOffen())
            << (l.m_pc->m_fehler.Fehler().empty() ? "" : l.m_pc->m_fehler.Fehler()[0].m_strZeilentext + l.m_pc->m_fehler.Fehler()[0].m_strInfo);
        l.Fehler(f.fehler);
        const auto start = l.m_pc->m_uhr.Jetzt();
        std::int32_t r = 0;
        std::int32_t n = 0;
        Bytes puffer(1024);
        if (f.bSenden) {
            Bytes daten = KURZES_TELEGRAMM;
            if (f.bLang)
                daten.resize(1024, 0x20);
            std::optional<CUhrTreiber> simUhr;
            if (f.bLang)
                simUhr.emplace(l.m_uhrSim, 5ms, l.BeideWarten());
            n = static_cast<std::int32_t>(daten.size());
            r = l.m_pc->m_pProzedur->prozedur_3964r(MODUS_3964R_SENDEN, daten.data(), &n);
        } else {
            l.m_sim->SendePlcDaten();
            n = 1024;
            r = l.Empfange(puffer, n);
        }
        EXPECT_EQ(r, f.nErwartet);
        EXPECT_GE(l.m_pc->m_uhr.Jetzt() - start, std::chrono::milliseconds(f.nMindestensMs));
        EXPECT_EQ(l.m_pc->Ring(f.ring.size()), f.ring);
        if (f.nEmpfangen) {
            EXPECT_EQ(n, f.nEmpfangen);
        }
        if (f.nSimVorstellenMs)
            l.m_uhrSim.Vorstellen(std::chrono::milliseconds(f.nSimVorstellenMs));
        if (f.spur) {
            EXPECT_TRUE(l.SpurZeigt(f.spur));
        }
        EXPECT_TRUE(l.m_pc->m_fehler.Fehler().empty());
    }
}

TEST(Prozedur3964R, NakFromThePartnerAbandonsTheBlockAtOnce)
{
    CRohLink l;
    Bytes gesehen;
    Bytes daten{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
    std::int32_t n = static_cast<std::int32_t>(daten.size());
    const auto r = l.Mit(
        [&](CGegenstelle& g) {
            ASSERT_EQ(g.Lese(), STX);
            g.Schreibe({DLE, NAK}); // the NAK is there before the first data character leaves
            for (auto c = g.Lese(); c && *c != STX; c = g.Lese())
                gesehen.push_back(*c);
            g.Schreibe(DLE);
            const auto block = g.LeseN(daten.size() + 3);
            g.Schreibe(DLE);
            EXPECT_EQ(block, CGegenstelle::Rahmen(daten));
        },
        [&] { return l.m_pc->m_pProzedur->prozedur_3964r(MODUS_3964R_SENDEN, daten.data(), &n); });
    EXPECT_EQ(r, ERG_3964R_GESENDET);
    EXPECT_EQ(gesehen, Bytes{0x41}) << "one character out, then the NAK was seen";
    EXPECT_EQ(l.m_pc->Ring(3), (Eintraege{{S, 22}, {S, 0}, {0, 0}}));
}

// A block acknowledged after our 2000 ms. A DLE within the set-up wait that follows is the late
// acknowledgement: the partner holds the block, so it is not sent again and the send fails. A
// DLE after our next STX cannot be told from the answer to it: the block goes out a second time,
// which only the telegrams above the line can show.
TEST(Prozedur3964R, LateAcknowledgement)
{
    struct SFall {
        int nSpaetMs;          // on the program's clock, after our BCC
        std::int32_t nErwartet;
        int nKopien;           // copies of the block the partner received
        Eintraege ring;
    };
    const SFall faelle[] = {
        {3000, 22, 1, {{S, 21}, {S, 22}, {S, 22}, {0, 0}}},
        {5000, 19, 2, {{S, 21}, {S, 0}, {0, 0}}},
    };
    Bytes daten{0x41, DLE, 0x42};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.nSpaetMs);
        CRohLink l;
        int nKopien = 0;
        Bytes danach;
        std::int32_t n = static_cast<std::int32_t>(daten.size());
        const auto r = l.Mit(
            [&](CGegenstelle& g) {
                const Bytes rahmen = CGegenstelle::Rahmen(daten);
                ASSERT_EQ(g.Lese(), STX);
                g.Schreibe(DLE);
                ASSERT_EQ(g.LeseN(rahmen.size()), rahmen);
                ++nKopien;
                const auto quittung = l.m_pc->m_uhr.Jetzt() + std::chrono::milliseconds(f.nSpaetMs);
                while (l.m_pc->m_uhr.Jetzt() < quittung) {
                    if (const auto c = g.Lese(1))
                        danach.push_back(*c);
                }
                g.Schreibe(DLE);
                // A second copy, if the DLE was taken as the answer to a new STX; otherwise
                // what the program sent before its call ended. The end is read before the line,
                // so that nothing the program wrote is still to come.
                Bytes rest;
                kervtest::WarteBis(
                    [&] {
                        const bool bEnde = l.m_bAufrufFertig;
                        while (rest.size() < rahmen.size()) {
                            const auto c = g.Lese(0);
                            if (!c)
                                break;
                            rest.push_back(*c);
                        }
                        return rest.size() == rahmen.size() || bEnde;
                    },
                    20s);
                if (rest == rahmen) {
                    ++nKopien;
                    g.Schreibe(DLE);
                } else {
                    danach.insert(danach.end(), rest.begin(), rest.end());
                }
            },
            [&] { return l.m_pc->m_pProzedur->prozedur_3964r(MODUS_3964R_SENDEN, daten.data(), &n); });
        EXPECT_EQ(r, f.nErwartet);
        EXPECT_EQ(nKopien, f.nKopien);
        EXPECT_EQ(l.m_pc->Ring(f.ring.size()), f.ring);
        if (f.nErwartet == ERG_3964R_BLOCKFEHLER) {
            EXPECT_EQ(danach, Bytes{NAK}) << "no new build-up, only the closing NAK";
        } else {
            EXPECT_EQ(danach, Bytes{STX}) << "the new build-up came before the late DLE";
        }
    }
}

TEST(Prozedur3964R, ReceivedBlocks)
{
    struct SFall {
        const char* name;
        std::vector<Bytes> rahmen;   // raw frames after our DLE, one per STX of the partner
        std::int32_t nKapazitaet;
        std::int32_t nErwartet;
        Bytes daten;                 // delivered on 18
        Eintraege ring;
        Bytes antworten;             // what we sent back, STX answers included
    };
    auto rahmen = CGegenstelle::Rahmen;
    Bytes falscheBcc = rahmen({0x41});
    falscheBcc.back() ^= 0x55;
    const SFall faelle[] = {
        {"DLE DLE DLE DLE is two bytes 0x10", {rahmen({DLE, DLE})}, 1024, 18, {DLE, DLE}, {{E, 0}, {0, 0}}, {DLE, DLE}},
        {"ETX without DLE is data", {rahmen({ETX, 0x41})}, 1024, 18, {ETX, 0x41}, {{E, 0}}, {DLE, DLE}},
        {"exactly the capacity", {rahmen({1, 2, 3})}, 3, 18, {1, 2, 3}, {{E, 0}}, {DLE, DLE}},
        // Refused: NAK; nobody repeats within 4000 ms.
        {"over the capacity", {rahmen({1, 2, 3, 4})}, 3, 21, {}, {{E, 25}, {E, 21}, {0, 0}}, {DLE, NAK}},
        {"lone DLE before another character", {{0x41, DLE, 0x42, DLE, ETX, 0x41 ^ DLE ^ 0x42 ^ DLE ^ ETX}}, 1024, 21,
         {}, {{E, 25}, {E, 21}}, {DLE, NAK}},
        {"wrong BCC, then the repetition", {falscheBcc, rahmen({0x41})}, 1024, 18, {0x41}, {{E, 25}, {E, 0}, {0, 0}},
         {DLE, NAK, DLE, DLE}},
        {"six wrong BCCs", std::vector<Bytes>(6, falscheBcc), 1024, 22, {},
         Mal(6, {E, 25}) + Eintraege{{E, 22}, {0, 0}}, {DLE, NAK, DLE, NAK, DLE, NAK, DLE, NAK, DLE, NAK, DLE, NAK}},
        // The character delay runs out before the BCC.
        {"no BCC", {{0x41, DLE, ETX}}, 1024, 21, {}, {{E, 21}, {E, 21}}, {DLE, NAK}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CRohLink l;
        Bytes antworten;
        Bytes puffer(1024, 0xEE);
        std::int32_t n = 0;
        const auto r = l.Mit(
            [&](CGegenstelle& g) {
                for (const Bytes& b : f.rahmen) {
                    g.Schreibe(STX);
                    const auto dle = g.Lese();
                    if (!dle)
                        return;
                    antworten.push_back(*dle);
                    g.Schreibe(b);
                    if (const auto c = g.Lese())
                        antworten.push_back(*c);
                }
            },
            [&] {
                return l.BisEtwasKommt([&] {
                    n = f.nKapazitaet;
                    return l.m_pc->m_pProzedur->prozedur_3964r(MODUS_3964R_EMPFANGEN, puffer.data(), &n);
                });
            });
        EXPECT_EQ(r, f.nErwartet);
        EXPECT_EQ(antworten, f.antworten);
        EXPECT_EQ(l.m_pc->Ring(f.ring.size()), f.ring);
        if (r == ERG_3964R_EMPFANGEN) {
            EXPECT_EQ(Bytes(puffer.begin(), puffer.begin() + n), f.daten);
        } else {
            EXPECT_EQ(n, f.nKapazitaet) << "a failed receive leaves the count alone";
        }
    }
}

TEST(Prozedur3964R, QuietLineWrongFirstCharacterAndUnknownMode)
{
    CRohLink l;
    Bytes puffer(16);
    std::int32_t n = 16;
    EXPECT_EQ(l.m_pc->m_pProzedur->prozedur_3964r(MODUS_3964R_EMPFANGEN, puffer.data(), &n), ERG_3964R_NICHTS_DA);
    EXPECT_EQ(l.m_pc->m_pProzedur->prozedur_3964r(2, puffer.data(), &n), ERG_3964R_NICHTS_GETAN);
    EXPECT_FALSE(l.m_gegen.Lese(50)) << "nothing on the line";
    EXPECT_EQ(l.m_pc->m_ring.Bytes(), CTraceRing3964R().Bytes()) << "the ring untouched";

    l.m_gegen.Schreibe(0x41);
    EXPECT_EQ(l.BisEtwasKommt([&] { return l.m_pc->m_pProzedur->prozedur_3964r(MODUS_3964R_EMPFANGEN, puffer.data(), &n); }),
              ERG_3964R_FALSCHES_ZEICHEN);
    EXPECT_EQ(l.m_gegen.Lese(), NAK);
    EXPECT_EQ(l.m_pc->Ring(2), (Eintraege{{E, 23}, {0, 0}}));
    EXPECT_EQ(l.m_pc->m_ring.Index(), 1);
}

TEST(Prozedur3964R, RingWrapsAfterHundredEntries)
{
    CTraceRing3964R ring;
    for (int i = 0; i < 100; ++i) {
        ring.SchreibeFehler(20 + i % 5, 1000 + i);
        ring.Schliesse(CTraceRing3964R::RICHTUNG_SENDEN);
    }
    EXPECT_EQ(ring.Index(), 0);
    EXPECT_EQ(ring.Eintrag(0).nRichtung, 0) << "the entry that became current again is cleared";
    EXPECT_EQ(ring.Eintrag(0).nFehler, 0);
    EXPECT_EQ(ring.Eintrag(99).nFehler, 24);
    EXPECT_EQ(ring.Eintrag(99).nZeit, 1099);
    EXPECT_EQ(ring.Bytes().size(), 28004u);
}
