// The telegram steps over the line procedure: the PLC data telegram and its reaction, the
// evaluation of received telegrams, against a far end the test writes and against the machine
// simulator.
#include "kern/plc/PlcTestUmgebung.h"
#include "SimulatorUmgebung.h"
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/verbindung/PtpTelegramme.h"
#include "testhilfe/Frist.h"

using namespace linktest;

namespace {

// The numbers are kept in arrival order and the tests compare whole vectors, so a surplus or
// repeated message fails a check just as a missing one does. Job messages are discarded and cannot
// influence a result.
class CMeldungen final : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int n) override { m_aMaschComTest.push_back(n); }
    void DiagnoseMeldung(int n) override { m_aDiagnose.push_back(n); }
    void AuftragMeldung(int, EZielFenster) override {}
    std::vector<int> m_aMaschComTest;
    std::vector<int> m_aDiagnose;
};

// ptp_test stores its text whatever m_bAn says. With the switch off, an empty m_aZeilen therefore
// shows that the caller asked Aktiv() before it wrote.
class CSpur final : public IPtpSpur {
public:
    bool Aktiv() const override { return m_bAn; }
    void ptp_test(const std::string& text) override { m_aZeilen.push_back(text); }
    bool m_bAn = true;
    std::vector<std::string> m_aZeilen;
};

// The telegram layer over a program side and the PLC data object whose image it exchanges.
struct CTelegrammSeite {
    // The line procedure and the clock both come from pc, so the telegram steps measure time on
    // the same clock as the program side. The image comes from this object's own m_plc.
    explicit CTelegrammSeite(CProgrammSeite& pc)
        : m_telegramme(*pc.m_pProzedur, m_plc.plc.Abbild(), m_meldungen, m_spur, pc.m_uhr)
    {
    }
    // The image as the next PLC cycle takes it in.
    std::array<std::uint8_t, 512> Abbild()
    {
        // HoleEingaenge() runs before the copy, because received bytes count here only once they
        // have been taken in as inputs. The array is returned by value, so a snapshot taken before
        // a telegram can be compared with one taken after it.
        auto& a = m_plc.plc.Abbild();
        a.HoleEingaenge();
        std::array<std::uint8_t, 512> b;
        std::copy_n(a.Bytes(), 512, b.begin());
        return b;
    }
    // Output bytes as the PLC cycle publishes them.
    void SetzeAusgaenge(std::size_t nAb, const Bytes& b)
    {
        // nAb counts from the start of the whole 512-byte image, not from its output half.
        // std::copy checks no bounds, so nAb plus the length of b must stay within 512. Publishing
        // comes last, or the new bytes would not be part of what is published.
        auto& a = m_plc.plc.Abbild();
        std::copy(b.begin(), b.end(), a.Bytes() + nAb);
        a.VeroeffentlicheAusgaenge();
    }
    // Members are built in the order of their declaration, and m_telegramme is constructed from
    // the other three. It has to stay last: moved up, its constructor would be handed an image,
    // message sink and trace that do not exist yet.
    CPlcTestUmgebung m_plc;
    CMeldungen m_meldungen;
    CSpur m_spur;
    CPtpTelegramme m_telegramme;
};

// The word count is written as given and is not derived from daten. That lets a case announce 21
// words while carrying 40 bytes, which is how the length errors are produced.
Bytes Telegramm(std::uint8_t db, std::uint8_t dw, std::uint16_t nWorte, std::uint8_t km1, std::uint8_t km2,
                const Bytes& daten)
{
    // The header is ten bytes long, with the word count high byte first: 257 words become 01 01,
    // 128 words become 00 80. The data therefore starts at index 10, which the image comparison
    // below relies on.
    Bytes t{0x00, 0x00, 'A', 'D', db, dw, static_cast<std::uint8_t>(nWorte >> 8),
            static_cast<std::uint8_t>(nWorte & 0xFF), km1, km2};
    t.insert(t.end(), daten.begin(), daten.end());
    return t;
}

// The values run from 0x30 to 0x6F and start again after 64 bytes. None of them equals DLE (0x10)
// or the prefill values 0xAA and 0xEE used below, so a byte that was taken over can be told from
// one that was left alone.
Bytes Muster(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(0x30 + i % 64);
    return b;
}

} // namespace

// One PLC send takes three steps: daten_senden_plc() puts the telegram on the line and returns -2,
// the evaluation takes in the reaction, and a second daten_senden_plc() returns the final result.
TEST(PtpTelegramme, PlcOutputTelegramOnTheLine)
{
    struct SFall {
        const char* name;
        int nSpruehIntervall; // -1: the image as constructed, no cycle run
        Bytes zeile;          // the frame after our STX was answered, by hand
    };
    // 0x64 is DB 100, followed by DW 0, the word count 00 0A and the flag FF FF. The 04 at index
    // 10 is already the first data byte.
    Bytes neu{0x00, 0x00, 0x41, 0x44, 0x64, 0x00, 0x00, 0x0A, 0xFF, 0xFF, 0x04};
    // Ten header bytes and ten words of data make 30 bytes; the outputs not named above are zero.
    neu.resize(30, 0x00);
    Bytes spruehen = neu;
    // Index 22 is data byte 12, and the data starts at output 256, hence 268. The interval 4
    // shifted left by two bits is 0x10, the same value as DLE, so this case also exercises the
    // doubling.
    spruehen[22] = 0x10; // output 268: spray interval 4 in bits 2-5
    Bytes zeileNeu = neu;
    // DLE ETX closes the block, and the BCC is the XOR over the block including these two:
    // 41^44^64^0A^FF^FF^04 gives 6F, then ^10^03 gives 7C.
    zeileNeu.insert(zeileNeu.end(), {0x10, 0x03, 0x7C});
    // The doubled DLE goes into the BCC twice, so the BCC stays 7C.
    Bytes zeileSpruehen(spruehen.begin(), spruehen.begin() + 23);
    // The copy above ends with index 22, the data byte 0x10 itself. This adds its twin, and the
    // rest follows from index 23, so the frame is one character longer than the first case's.
    zeileSpruehen.push_back(0x10);
    zeileSpruehen.insert(zeileSpruehen.end(), spruehen.begin() + 23, spruehen.end());
    zeileSpruehen.insert(zeileSpruehen.end(), {0x10, 0x03, 0x7C});
    const SFall faelle[] = {
        {"after construction", -1, zeileNeu},
        {"spray interval 4", 4, zeileSpruehen},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CRohLink l;
        CTelegrammSeite t(*l.m_pc);
        if (f.nSpruehIntervall >= 0) {
            t.m_plc.plc.m_nSpruehIntervall = f.nSpruehIntervall;
            t.m_plc.plc.Zyklus();
        }
        Bytes zeile;
        // The far end answers STX with DLE, collects as many characters as the expected frame has,
        // and then confirms the block. The ASSERT in its lambda leaves just that lambda; the
        // checks below still run.
        const int r = l.Mit(
            [&](CGegenstelle& g) {
                ASSERT_EQ(g.Lese(), STX);
                g.Schreibe(DLE);
                zeile = g.LeseN(f.zeile.size());
                g.Schreibe(DLE);
            },
            [&] { return t.m_telegramme.daten_senden_plc(); });
        EXPECT_EQ(r, -2) << "sent; waiting for the reaction";
        EXPECT_EQ(zeile, f.zeile);
        EXPECT_EQ(t.m_telegramme.g_aAuftragsKanal[AUFTRAG_SENDEN_PLC].m_nZustand, KANAL_WARTE_REAKTION);
        EXPECT_EQ(t.m_telegramme.g_nPositionSendenPlc, 1);
        // ASSERT rather than EXPECT, since the next two lines index into the vector.
        ASSERT_GE(t.m_spur.m_aZeilen.size(), 2u);
        EXPECT_EQ(t.m_spur.m_aZeilen[0], "daten_senden_plc: Ersttelegramm:");
        // Three characters per byte, so 33 characters cover the ten header bytes and the first
        // data byte.
        EXPECT_EQ(t.m_spur.m_aZeilen[1].substr(0, 33), "00 00 41 44 64 00 00 0A FF FF 04 ");

        // The reaction 00 00 00 00 comes back and is accepted.
        const int rEmpfang = l.Mit([&](CGegenstelle& g) { EXPECT_TRUE(g.GibBlock({0, 0, 0, 0})); },
                                   [&] { return l.BisEtwasKommt([&] { return t.m_telegramme.telegramm_auswertung_daten_von_plc_nc(); }); });
        EXPECT_EQ(rEmpfang, 1);
        EXPECT_EQ(t.m_telegramme.g_aAuftragsKanal[AUFTRAG_SENDEN_PLC].m_nZustand, KANAL_AUFTRAG_LIEGT_VOR);
        // No far end is playing at this point. The call finishes the job from the reaction already
        // stored and returns 1.
        EXPECT_EQ(t.m_telegramme.daten_senden_plc(), 1);
        EXPECT_TRUE(t.m_meldungen.m_aMaschComTest.empty());
        EXPECT_TRUE(t.m_meldungen.m_aDiagnose.empty());
    }
}

// Each case feeds one telegram to the evaluation and checks everything it could have touched: the
// return value, our reaction on the line, the PLC image, the pending-send flag, the NC answer
// buffer and the NC channel's state.
TEST(PtpTelegramme, ReceivedTelegrams)
{
    struct SFall {
        const char* name;
        Bytes telegramm;
        int nNcZustand;              // channel 2 before
        std::optional<std::uint8_t> reaktion; // our answer's error number; none for a reaction
        int nErgebnis;
        std::size_t nPlcBytes;       // image bytes 0.. replaced by the data; 0: image unchanged
        bool bNcAntwort;             // the AS512 answer buffer took the data
        int nNcZustandDanach;
    };
    // 40 bytes are the 20 words that most cases announce.
    const Bytes plc40 = Muster(40);
    // When several fields are wrong, one error number is reported. Wrong header and length give
    // 52; with a wrong NC flag as well it is 54. The largest PLC telegram accepted here is 128
    // words, 256 bytes, exactly half of the 512-byte image; 129 words would reach into the output
    // half.
    const SFall faelle[] = {
        {"PLC data, 20 words", Telegramm(100, 0, 20, 0xFF, 0xFF, plc40), 0, 0, 1, 40, false, 0},
        {"follow-telegram mark passes", [&] { auto t = Telegramm(100, 0, 20, 0xFF, 0xFF, plc40); t[0] = 0xFF; return t; }(),
         0, 0, 1, 40, false, 0},
        {"DW 1", Telegramm(100, 1, 20, 0xFF, 0xFF, plc40), 0, 10, -1, 0, false, 0},
        {"PLC flag not FF/FF", Telegramm(100, 0, 20, 0xFF, 0x00, plc40), 0, 10, -1, 0, false, 0},
        {"NC flag 6/4", Telegramm(4, 5, 20, 6, 4, plc40), KANAL_WARTE_RUECKMELDUNG, 54, -1, 0, false,
         KANAL_WARTE_RUECKMELDUNG},
        {"header and length wrong", [&] { auto t = Telegramm(100, 0, 21, 0xFF, 0xFF, plc40); t[2] = 'B'; return t; }(),
         0, 52, -1, 0, false, 0},
        {"header, length and NC flag wrong",
         [&] { auto t = Telegramm(4, 5, 21, 6, 4, plc40); t[2] = 'B'; return t; }(), 0, 54, -1, 0, false, 0},
        {"PLC data, 129 words", Telegramm(100, 0, 129, 0xFF, 0xFF, Muster(258)), 0, 52, -1, 0, false, 0},
        {"PLC data, 128 words fill the input half", Telegramm(100, 0, 128, 0xFF, 0xFF, Muster(256)), 0, 0, 1, 256,
         false, 0},
        {"NC data, 257 words", Telegramm(4, 5, 257, 6, 5, Muster(514)), KANAL_WARTE_RUECKMELDUNG, 52, -1, 0, false,
         KANAL_WARTE_RUECKMELDUNG},
        {"NC answer awaited", Telegramm(4, 5, 20, 6, 5, plc40), KANAL_WARTE_RUECKMELDUNG, 0, 1, 0, true,
         KANAL_AUFTRAG_LIEGT_VOR},
        {"NC answer while no job is under way", Telegramm(4, 5, 20, 6, 5, plc40), 0, 0, 1, 0, false, 0},
        {"NC answer after the job ended", Telegramm(4, 5, 20, 6, 5, plc40), KANAL_POLL_GESETZT, 0, 1, 0, false,
         KANAL_POLL_GESETZT},
        {"a block shorter than a header", {0x00, 0x00, 'A'}, 0, 52, -1, 0, false, 0},
        {"a reaction nobody awaits is dropped", {0, 0, 0, 0}, 0, std::nullopt, 1, 0, false, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CRohLink l;
        CTelegrammSeite t(*l.m_pc);
        // A non-zero input byte makes the unchanged case meaningful: a refused telegram has to
        // leave 0xAA in place, an accepted one overwrites it with 0x30.
        t.m_plc.Sende({0xAA});
        auto& k = t.m_telegramme;
        k.g_aAuftragsKanal[AUFTRAG_SENDEN_NC].m_nZustand = f.nNcZustand;
        // Preset to 1 so that clearing it is visible. Accepted PLC data sets it to 0; refused
        // telegrams, NC answers and stray reactions leave it.
        k.g_bPlcSendenAusstehend = 1;
        // 0xEE does not occur in the pattern, so the first byte alone tells whether the answer was
        // stored.
        k.g_abAs512Antwort.fill(0xEE);
        // Taken after the 0xAA was placed and before the telegram arrives; both comparisons below
        // depend on that order.
        const auto abbild = t.Abbild();
        std::optional<Bytes> reaktion;
        const int r = l.Mit(
            [&](CGegenstelle& g) {
                EXPECT_TRUE(g.GibBlock(f.telegramm));
                if (f.reaktion) {
                    reaktion = g.NimmBlock();
                } else {
                    // Silence for 100 ms is the expected outcome. Answering a reaction with
                    // another reaction would fail here.
                    EXPECT_FALSE(g.Lese(100)) << "no answer to a reaction";
                }
            },
            [&] { return l.BisEtwasKommt([&] { return k.telegramm_auswertung_daten_von_plc_nc(); }); });
        EXPECT_EQ(r, f.nErgebnis);
        if (f.reaktion) {
            // Stops before the dereference below if the far end got no block.
            ASSERT_TRUE(reaktion);
            EXPECT_EQ(*reaktion, CGegenstelle::Rahmen({0, 0, 0, *f.reaktion}));
        }
        const auto danach = t.Abbild();
        if (f.nPlcBytes) {
            EXPECT_EQ(Bytes(danach.begin(), danach.begin() + f.nPlcBytes), Bytes(f.telegramm.begin() + 10, f.telegramm.end()));
            // Bytes behind the data must be untouched. For 128 words that is the whole output
            // half, bytes 256 to 511.
            EXPECT_TRUE(std::equal(danach.begin() + f.nPlcBytes, danach.end(), abbild.begin() + f.nPlcBytes));
            EXPECT_EQ(k.g_bPlcSendenAusstehend, 0) << "the next PLC send may follow";
        } else {
            EXPECT_EQ(danach, abbild);
            EXPECT_EQ(abbild[0], 0xAA);
            EXPECT_EQ(k.g_bPlcSendenAusstehend, 1);
        }
        EXPECT_EQ(k.g_abAs512Antwort[0], f.bNcAntwort ? plc40[0] : 0xEE);
        EXPECT_EQ(k.g_aAuftragsKanal[AUFTRAG_SENDEN_NC].m_nZustand, f.nNcZustandDanach);
    }
}

// A reaction goes to the channel that waits for one. One that nobody waits for while the NC job
// waits for its answer answers a telegram the job did not send: the job is out of step.
TEST(PtpTelegramme, ReactionGoesToTheChannelThatWaits)
{
    using R = std::array<std::uint8_t, 4>;
    struct SFall {
        const char* name;
        int nNc, nPlc;               // channel states before
        R nc, plc;                   // reaction buffers after
        int nNcDanach, nPlcDanach;
        bool bAusserTritt;
    };
    // An empty {} stands for four zero bytes, a buffer that took nothing. In the third case the
    // reaction is stored in neither buffer, yet the NC channel still leaves its waiting state and
    // m_bNcAusserTritt is set.
    const SFall faelle[] = {
        {"NC waits", KANAL_WARTE_REAKTION, 0, {0, 0, 0, 50}, {}, KANAL_AUFTRAG_LIEGT_VOR, 0, false},
        {"PLC waits, NC waits for its answer", KANAL_WARTE_RUECKMELDUNG, KANAL_WARTE_REAKTION, {}, {0, 0, 0, 50},
         KANAL_WARTE_RUECKMELDUNG, KANAL_AUFTRAG_LIEGT_VOR, false},
        {"nobody waits, NC waits for its answer", KANAL_WARTE_RUECKMELDUNG, 0, {}, {}, KANAL_AUFTRAG_LIEGT_VOR, 0,
         true},
        {"nobody waits, no NC job", KANAL_POLL_GESETZT, 0, {}, {}, KANAL_POLL_GESETZT, 0, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CRohLink l;
        CTelegrammSeite t(*l.m_pc);
        auto& k = t.m_telegramme;
        k.g_aAuftragsKanal[AUFTRAG_SENDEN_NC].m_nZustand = f.nNc;
        k.g_aAuftragsKanal[AUFTRAG_SENDEN_PLC].m_nZustand = f.nPlc;
        // The reaction carries 50 because the buffers are expected to be zero when nothing was
        // stored. With 0 0 0 0 it would be impossible to see which buffer received it.
        const int r = l.Mit([&](CGegenstelle& g) { EXPECT_TRUE(g.GibBlock({0, 0, 0, 50})); },
                            [&] { return l.BisEtwasKommt([&] { return k.telegramm_auswertung_daten_von_plc_nc(); }); });
        // The result is 1 even for a reaction that was dropped or is out of step, so a caller has
        // to look at the flag and the channel states to tell these cases apart.
        EXPECT_EQ(r, 1);
        EXPECT_EQ(k.g_abNcReaktion, f.nc);
        EXPECT_EQ(k.g_abPlcReaktion, f.plc);
        EXPECT_EQ(k.g_aAuftragsKanal[AUFTRAG_SENDEN_NC].m_nZustand, f.nNcDanach);
        EXPECT_EQ(k.g_aAuftragsKanal[AUFTRAG_SENDEN_PLC].m_nZustand, f.nPlcDanach);
        EXPECT_EQ(k.m_bNcAusserTritt, f.bAusserTritt);
    }
}

// Calls ReaktionAuswerten() directly, without a line. Both channels have to reach the same
// diagnosis number, while their texts may differ in spelling and encoding.
TEST(PtpTelegramme, ReactionEvaluation)
{
    struct SFall {
        std::array<std::uint8_t, 4> reaktion;
        bool bAngenommen;
        int nDiagnose;
        const char* plc; // start of the PLC channel's text
        const char* nc;  // start of the NC channel's text
    };
    // Texts are compared byte for byte. \xFC, \xE4 and \xDC are umlauts in Latin-1, whereas \x9A
    // is a capital U umlaut in code page 850, so converting the texts to another encoding would
    // fail these cases.
    const SFall faelle[] = {
        {{0, 0, 0, 0}, true, 0, "", ""},
        // The order decides: byte 0 before byte 1 before byte 2 before the error number.
        {{1, 1, 1, 10}, false, DIAG_REAKTION_TELEGRAMMTYP, "Falscher Telegrammtyp", "Falscher Telegrammtyp"},
        {{0, 1, 1, 10}, false, DIAG_REAKTION_FUELLBYTE, "Fuellbyte", "F\xFCllbyte"},
        {{0, 0, 1, 10}, false, DIAG_REAKTION_BEFEHL, "Befehl-Fehler", "Befehl-Fehler"},
        {{0, 0, 0, 10}, false, DIAG_REAKTION_KOPF_UNZULAESSIG, "Die Inhalte des Ersttelegrammkopfes sind unzulaessig",
         "Die Inhalte des Ersttelegrammkopfes sind unzul\xE4ssig"},
        {{0, 0, 0, 50}, false, DIAG_REAKTION_EMPFANG_GESPERRT, "Empfang gesperrt", "Empfang gesperrt"},
        {{0, 0, 0, 52}, false, DIAG_REAKTION_TELEGRAMMLAENGE, "Fehler in der Telegramml\xE4nge",
         "Fehler in der Telegramml\xE4nge"},
        {{0, 0, 0, 54}, false, DIAG_REAKTION_TELEGRAMMSEQUENZ, "Fehler in der Telegrammsequenz",
         "Fehler in der Telegrammsequenz"},
        {{0, 0, 0, 118}, false, DIAG_REAKTION_ZEITUEBERSCHREITUNG, "Das Reaktions-Ersttelegramms wurde nicht innerhalb der AS512 \xDC",
         "Das Reaktions-Ersttelegramms wurde nicht innerhalb der AS512 \x9A"},
        {{0, 0, 0, 7}, false, 0, "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.reaktion[3]));
        const auto plc = ReaktionAuswerten(f.reaktion.data(), EReaktionsKanal::Plc);
        const auto nc = ReaktionAuswerten(f.reaktion.data(), EReaktionsKanal::Nc);
        EXPECT_EQ(plc.bAngenommen, f.bAngenommen);
        EXPECT_EQ(plc.nDiagnose, f.nDiagnose);
        EXPECT_EQ(nc.nDiagnose, f.nDiagnose);
        // Just as many bytes are compared as the case gives, so the text may continue after the
        // expected start.
        EXPECT_EQ(plc.strText.substr(0, std::string(f.plc).size()), f.plc);
        EXPECT_EQ(nc.strText.substr(0, std::string(f.nc).size()), f.nc);
    }
    // Code page 850 in the NC channel's text of error 50.
    EXPECT_NE(ReaktionAuswerten(std::array<std::uint8_t, 4>{0, 0, 0, 50}.data(), EReaktionsKanal::Nc)
                  .strText.find("nicht \x81" "bernommen"),
              std::string::npos);
    // For the same error the PLC channel spells the umlaut out as "ue".
    EXPECT_NE(ReaktionAuswerten(std::array<std::uint8_t, 4>{0, 0, 0, 50}.data(), EReaktionsKanal::Plc)
                  .strText.find("nicht uebernommen"),
              std::string::npos);
}

TEST(PtpTelegramme, SimulatorFaults)
{
    struct SFall {
        const char* fehler;
        int nErgebnis;             // of the PLC send's last step
        std::vector<int> maschComTest;
        std::vector<int> diagnose;
        const char* spur;          // a line of our trace, or nullptr
    };
    // Two ways to fail are kept apart: a refusing reaction goes to MaschComTestMeldung, a telegram
    // that could not be sent goes to DiagnoseMeldung. Error number 7 triggers neither, which
    // leaves the return value -1 as the sign of failure.
    const SFall faelle[] = {
        {"reaktion 0 0 0 0", 1, {}, {}, nullptr},
        {"reaktion 0 0 0 50", -1, {DIAG_REAKTION_EMPFANG_GESPERRT}, {},
         "Empfang gesperrt, d. h. die Daten eines zuvor empfangenen Telegramms sind noch nicht uebernommen worden"},
        {"reaktion 0 0 0 7", -1, {}, {}, nullptr},
        {"kein_dle immer", -1, {}, {DIAG_BEFEHL_SENDEN_PLC},
         "Beim Senden des Befehl-Ersttelegramms an die PLC ist ein Fehler aufgetreten"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fehler);
        CSimulatorLink l;
        CTelegrammSeite t(*l.m_pc);
        auto& k = t.m_telegramme;
        // Set before the send, because the simulator answers by itself as soon as the telegram
        // arrives.
        l.Fehler(f.fehler);
        int r = k.daten_senden_plc();
        // -2 means that the telegram is out and its reaction is pending. Any other value is
        // already the final result, and waiting for a reaction then would be pointless.
        if (r == -2) {
            EXPECT_EQ(l.BisEtwasKommt([&] { return k.telegramm_auswertung_daten_von_plc_nc(); }), 1);
            r = k.daten_senden_plc();
        }
        EXPECT_EQ(r, f.nErgebnis);
        EXPECT_EQ(t.m_meldungen.m_aMaschComTest, f.maschComTest);
        EXPECT_EQ(t.m_meldungen.m_aDiagnose, f.diagnose);
        if (f.spur) {
            // back() requires this text to be the last trace line, so further trace output after
            // it would fail the case.
            EXPECT_EQ(t.m_spur.m_aZeilen.back(), f.spur);
        }
    }
}

// The refusal has to show on both sides: the image stays as it was here, and the simulator
// receives error number 52.
TEST(PtpTelegramme, WrongWordCountFromThePlcIsRefused)
{
    CSimulatorLink l;
    CTelegrammSeite t(*l.m_pc);
    const auto abbild = t.Abbild();
    t.m_spur.m_bAn = false; // trace switch off: not a line
    l.Fehler("wortzahl 1");
    l.m_sim->SendePlcDaten();
    EXPECT_EQ(l.BisEtwasKommt([&] { return t.m_telegramme.telegramm_auswertung_daten_von_plc_nc(); }), -1);
    EXPECT_EQ(t.Abbild(), abbild) << "data dropped";
    EXPECT_TRUE(t.m_spur.m_aZeilen.empty());
    // The simulator handles our reaction in its own time, so the counter is polled for up to 20 s
    // before letzteReaktion is read.
    EXPECT_TRUE(kervtest::WarteBis([&] { return l.m_sim->Zaehler().nReaktionen > 0; }, 20s));
    EXPECT_EQ(l.m_sim->Zaehler().letzteReaktion, (std::array<std::uint8_t, 4>{0, 0, 0, 52}));
}

TEST(PtpTelegramme, EveryByteValuePassesBothWays)
{
    // Flow-control characters, CR LF, the parity-mark escape and DLE: none is eaten or changed.
    const Bytes heikel{0x00, 0x10, 0x11, 0x13, 0x0D, 0x0A, 0xFF};
    CSimulatorLink l;
    CTelegrammSeite t(*l.m_pc);
    auto& k = t.m_telegramme;
    // The telegram carries ten words from output 256, that is bytes 256 to 275, so the seven bytes
    // from 260 to 266 all travel with it.
    t.SetzeAusgaenge(260, heikel);
    ASSERT_EQ(k.daten_senden_plc(), -2);
    ASSERT_EQ(l.BisEtwasKommt([&] { return k.telegramm_auswertung_daten_von_plc_nc(); }), 1);
    // The send is completed before the other direction starts, so the evaluation further down
    // meets the PLC data and not a leftover reaction.
    ASSERT_EQ(k.daten_senden_plc(), 1);
    const auto sim = l.m_sim->Abbild();
    EXPECT_EQ(Bytes(sim.begin() + 260, sim.begin() + 267), heikel);

    // The way back uses input bytes 30 to 36, well inside the input half.
    for (std::size_t i = 0; i < heikel.size(); ++i)
        l.m_sim->SetzeEingang(30 + i, heikel[i]);
    l.m_sim->SendePlcDaten();
    ASSERT_EQ(l.BisEtwasKommt([&] { return k.telegramm_auswertung_daten_von_plc_nc(); }), 1);
    const auto abbild = t.Abbild();
    EXPECT_EQ(Bytes(abbild.begin() + 30, abbild.begin() + 37), heikel);
}
