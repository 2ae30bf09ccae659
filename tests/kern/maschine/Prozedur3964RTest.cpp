// The line procedure against the machine simulator and against a far end that the test writes
// byte by byte, both on a real pseudo-terminal.
#include "SimulatorUmgebung.h"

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
        bool bLang = false;    // a full 1024-byte block, so the partner's NAK meets it under way
    };
    const SFall faelle[] = {
        // Six unanswered STX, 2000 ms each, then one NAK.
        {"kein_dle immer", true, 20, Mal(6, {S, 21}) + Mal(2, {S, 20}), "Zeichen ausserhalb eines Blocks", 0, 0},
        // NAK in the middle of our block: abandoned at once, a new attempt starts with STX. (The
        // partner still has to skip the rest of the block, so how many attempts that takes is
        // left open.)
        {"nak_im_block 10", true, 19, {{S, 22}}, "NAK nach 10 Zeichen", 0, 0, true},
        {"keine_quittung immer", true, 22, Mal(6, {S, 21}) + Mal(2, {S, 22}), nullptr, 0, 0},
        // Both start at once: we keep the line and send when the partner gives way.
        {"startkonflikt", true, 19, {{S, 0}, {0, 0}}, "Startkonflikt", 0, 0},
        // A wrong BCC is refused, the repetition taken.
        {"falsche_bcc", false, 18, {{E, 25}, {E, 0}, {0, 0}}, "Block mit NAK abgewiesen", 0, 74},
        // A pause of 300 ms inside the block outlasts the 250 ms character delay.
        {"zeichenpause 300 10", false, 21, {{E, 21}, {E, 21}, {0, 0}}, "Block mit NAK abgewiesen", 300, 0},
        {"ueberlang 1025", false, 18, {{E, 24}, {E, 0}}, "Block mit NAK abgewiesen", 0, 74},
        {"ueberlang 1024", false, 18, {{E, 0}, {0, 0}}, nullptr, 0, 1024},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fehler);
        CSimulatorLink l;
        ASSERT_TRUE(l.m_pc->m_pSeriell->VerbindungOffen())
            << (l.m_pc->m_fehler.Fehler().empty() ? "" : l.m_pc->m_fehler.Fehler()[0].m_strZeilentext + l.m_pc->m_fehler.Fehler()[0].m_strInfo);
        l.Fehler(f.fehler);
        std::int32_t r = 0;
        std::int32_t n = 0;
        Bytes puffer(1024);
        if (f.bSenden) {
            Bytes daten = KURZES_TELEGRAMM;
            if (f.bLang)
                daten.resize(1024, 0x20);
            n = static_cast<std::int32_t>(daten.size());
            r = l.m_pc->m_pProzedur->prozedur_3964r(MODUS_3964R_SENDEN, daten.data(), &n);
        } else {
            l.m_sim->SendePlcDaten();
            n = 1024;
            r = l.Empfange(puffer, n);
        }
        EXPECT_EQ(r, f.nErwartet);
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
