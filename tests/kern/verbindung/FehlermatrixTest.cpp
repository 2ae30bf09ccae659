// A program of four fragments sent by the real communication thread over the paced line emulator
// (9600 baud, 8E1) to the machine simulator, with one fault of the simulator's fault plan armed
// when the third fragment is due (the fourth for faults of the last one). Whatever the fault,
// a result comes; 128 only with the simulator's file equal to the sent program byte for byte; a
// failure with its diagnosis and never a partial or duplicated file; the next job goes through;
// the threads stop within 5 s. The rows run side by side, each on a line of its own, on clocks
// that run in real time and jump where a row waits for a supervision limit of 15 s or 45 s: on
// the link thread, the moment the NC channel starts that wait for the faulty fragment. Both
// clocks stand still while a thread of the exchange is kept from its processor, so that on a
// loaded machine a time limit runs out because the other side kept quiet, never because it
// was not let run (a row at the repetition limit has no try to spare).
#include "KommuLink.h"
#include "Leitungsemulator.h"
#include "testhilfe/Frist.h"

#include <fcntl.h>
#include <termios.h>

using namespace linktest;

namespace {

// Moved on by a driver as real time passes, plus a jump the test can add.
class CSprungUhr final : public plattform::IUhr {
public:
    Zeitpunkt Jetzt() const override { return m_start + std::chrono::nanoseconds(m_ns.load()); }
    void Vorstellen(std::chrono::nanoseconds d) { m_ns += d.count(); }

private:
    const Zeitpunkt m_start = std::chrono::steady_clock::now();
    std::atomic<std::int64_t> m_ns{0};
};

// True once the condition holds; false when the clock passed the span first (real time bounds
// only a clock that stopped moving).
bool BisUhr(const plattform::IUhr& uhr, const std::function<bool()>& bedingung, std::chrono::seconds spanne)
{
    const auto ende = uhr.Jetzt() + spanne;
    bool bErfuellt = false;
    kervtest::WarteBis(
        [&] {
            bErfuellt = bedingung();
            return bErfuellt || uhr.Jetzt() >= ende;
        },
        10min);
    return bErfuellt;
}

int OeffneRoh(const std::string& pfad)
{
    const int fd = ::open(pfad.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

// 1700 bytes: 491 + 500 + 500 after the 9-byte header line, the fourth fragment ends it.
std::string Programm()
{
    std::string text(1700, 'N');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = i % 41 == 40 ? '\x1E' : i % 97 == 96 ? '\x10' : static_cast<char>('A' + i % 23);
    return text;
}

struct SZeile {
    const char* fehler;       // script words after "fehler"
    int nDiagnose;            // 0: sent (128); -1: failed without a diagnosis number
    int nVorFragment = 3;     // armed when the PC has answered the NC's request for this fragment
    // The PC's clock jumps when the NC channel first starts this wait after the fault was armed
    // (0: no jump). While one channel waits for a reaction the other sends nothing, so no
    // reaction is on its way then.
    int nWarten = 0;
    std::chrono::seconds sprung{};
    const char* simZeigt = nullptr; // the simulator's trace shows the fault struck
    int nPlcTaktMs = 0;             // the simulator's PLC inputs come on this period (0: never)
};

struct SErgebnis {
    std::pair<int, int> antwort{};
    bool bDiagnose = false;
    std::optional<std::string> datei;
    std::pair<int, int> naechster{};
    std::optional<std::string> naechsteDatei;
    std::chrono::milliseconds stopp{};
    bool bBeendet = false;
    bool bSimZeigte = false;
    std::string strFehler; // set-up failure of the row
};

class CMatrixZeile {
public:
    explicit CMatrixZeile(const SZeile& z)
        : m_z(z), m_konfig(NeuesVerzeichnis("kerv_matrix_konfig")), m_nc(NeuesVerzeichnis("kerv_matrix_nc")),
          m_inst(NeuesVerzeichnis("kerv_matrix_inst")), m_simDir(NeuesVerzeichnis("kerv_matrix_sim")),
          m_texte(Texte())
    {
    }
    ~CMatrixZeile()
    {
        m_kommu.reset();
        if (m_sim)
            m_sim->Stoppe();
        m_leitung.Stoppe();
        m_bUhrenStopp = true;
        if (m_uhren.joinable())
            m_uhren.join();
        if (m_fdSim >= 0)
            ::close(m_fdSim);
        for (const auto& d : {m_konfig, m_nc, m_inst, m_simDir})
            std::filesystem::remove_all(d);
    }

    SErgebnis Lauf()
    {
        SErgebnis e;
        if (!m_leitung.Oeffne(&e.strFehler))
            return e;
        m_leitung.Starte();
        plattform::SchreibeDateiAtomar(m_konfig / "Schnittstellen.txt", "COM4=" + m_leitung.GeraetA() + "\r\n");
        plattform::SchreibeDateiAtomar(m_nc / "MPF0004", Programm());
        m_typ.m_nNcComPort = 4;
        m_fdSim = OeffneRoh(m_leitung.GeraetB());
        maschinensimulator::SOptionen o;
        o.ncVerzeichnis = m_simDir;
        o.nPlcTaktMs = m_z.nPlcTaktMs;
        m_sim = std::make_unique<maschinensimulator::CMaschinensimulator>(
            m_fdSim, m_uhrSim, o, [this](const std::string& zeile) { Spur(zeile); });
        m_sim->Starte();
        if (!kervtest::WarteBis([&] { return m_sim->ThreadId() > 0 && m_leitung.ThreadId() > 0; }, 60s)) {
            e.strFehler = "simulator or line did not start";
            return e;
        }
        m_uhren = std::thread([this] { TreibeUhren(m_sim->ThreadId(), m_leitung.ThreadId()); });
        m_kommu = std::make_unique<CPtp_Kommu>(SPtpKommuStart{
            SSeriellNcUmgebung{false, m_typ, m_konfig, m_texte, m_uhr, m_fehler}, m_abbild, m_meldungen, m_bOffen,
            m_bPoll, m_nFortschritt, m_nc, m_inst, [] { return false; },
            [this](int nKanal, int nZustand) { WartenBeginnt(nKanal, nZustand); }});
        if (!m_bOffen) {
            e.strFehler = "link not open";
            return e;
        }

        e.antwort = Senden();
        e.bDiagnose = m_z.nDiagnose > 0 && m_meldungen.Hat(m_z.nDiagnose);
        e.datei = Datei();

        m_bScharf = false;
        m_sim->FehlerLoeschen();
        // The next job once the far end has said what it still had to say about the last one.
        BisUhr(m_uhrSim, [&] { return m_sim->Leerlauf(); }, 30s);
        std::filesystem::remove(m_simDir / "MPF0004");
        e.naechster = Senden();
        e.naechsteDatei = Datei();

        const auto t0 = std::chrono::steady_clock::now();
        m_kommu->StoppeThreads();
        e.stopp = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
        e.bBeendet = m_kommu->BeideBeendet();
        e.bSimZeigte = m_bSimZeigte;
        return e;
    }

private:
    // Moves both clocks on together by the real time that passes, but only while the
    // simulator's thread, the line's and (once known) the link thread all wait: the two sides
    // keep the pace they would have in real time, and neither's limit runs on while a thread of
    // the exchange is kept from its processor. A step is at most 2 ms, so a driver kept from
    // its processor holds the clocks back rather than jumping them.
    void TreibeUhren(pid_t nSim, pid_t nLeitung)
    {
        auto vorher = std::chrono::steady_clock::now();
        while (!m_bUhrenStopp) {
            std::this_thread::sleep_for(1ms);
            const auto jetzt = std::chrono::steady_clock::now();
            const auto schritt = std::min<std::chrono::nanoseconds>(jetzt - vorher, 2ms);
            vorher = jetzt;
            const pid_t nPc = m_nPcThread;
            if (nPc > 0 ? SchlafenAlle({nSim, nLeitung, nPc}) : SchlafenAlle({nSim, nLeitung})) {
                m_uhr.Vorstellen(schritt);
                m_uhrSim.Vorstellen(schritt);
            }
        }
    }

    // Runs on the simulator's thread: arms the fault at its moment.
    void Spur(const std::string& zeile)
    {
        // The PC's reaction to the NC's n-th request ("TNMPF "): the next block is fragment n.
        if (zeile.find("Reaktion 00 00 00 00") != std::string::npos && m_bScharf &&
            ++m_nReaktionen == m_z.nVorFragment) {
            SimulatorFehler(*m_sim, m_z.fehler);
            m_bGeschaerft = true;
        }
        if (m_z.simZeigt && zeile.find(m_z.simZeigt) != std::string::npos)
            m_bSimZeigte = true;
    }

    // Runs on the link thread as a channel starts waiting: the simulator has taken the fragment
    // after the fault was armed, so this wait is the faulty one; the clock jumps once, past its limit.
    void WartenBeginnt(int nKanal, int nZustand)
    {
        m_nPcThread = ::gettid();
        if (m_z.nWarten != 0 && nZustand == m_z.nWarten && nKanal == AUFTRAG_SENDEN_NC && m_bGeschaerft &&
            !m_bGesprungen.exchange(true))
            m_uhr.Vorstellen(m_z.sprung);
    }

    std::optional<std::string> Datei() const
    {
        if (!std::filesystem::exists(m_simDir / "MPF0004"))
            return std::nullopt;
        return Lies(m_simDir / "MPF0004");
    }

    CPostfachSatz Anfrage(std::int32_t nArt) const
    {
        CPostfachSatz s;
        s.m_cAbsender = ABSENDER_RUESTENTHREAD;
        s.m_nAuftrag = nArt;
        std::snprintf(s.m_szProgrammNr, sizeof s.m_szProgrammNr, "0004");
        return s;
    }

    std::pair<int, int> Frage(std::int32_t nArt)
    {
        auto& post = m_kommu->Postfaecher();
        if (!post.g_aAuftragPostfach.Lege(Anfrage(nArt), [] { return true; }))
            return {0, 0};
        // The thread answers between the steps of a job; a send that retries takes ~20 s.
        std::pair<int, int> r{0, 0};
        BisUhr(
            m_uhr,
            [&] {
                const auto a = post.g_aAntwortPostfach.Nimm();
                if (a)
                    r = {a->m_nAuftrag, a->m_cKennung};
                return a.has_value();
            },
            30s);
        return r;
    }

    // The send job, then poll resets until its result is collected (bounded on the PC's clock,
    // the 45 s of a jump included).
    std::pair<int, int> Senden()
    {
        // A request in the pass that frees the channel finds it still busy; the set-up thread's
        // caller asks again, and so does this.
        std::pair<int, int> a;
        BisUhr(
            m_uhr,
            [&] {
                a = Frage(AUFTRAGSART_PROGRAMM_SENDEN);
                return a != std::make_pair(ANTWORT_ABGELEHNT, int(GRUND_ANDERER_AUFTRAG_AKTIV));
            },
            30s);
        if (a.first != ANTWORT_AUSGEFUEHRT)
            return a;
        std::pair<int, int> r{0, 0};
        const bool bErgebnis = BisUhr(
            m_uhr,
            [&] {
                r = Frage(AUFTRAGSART_POLL_RUECKSETZEN);
                return r != std::make_pair(ANTWORT_ABGELEHNT, int(GRUND_POLLBYTE_NICHT_GESETZT));
            },
            150s);
        return bErgebnis ? r : std::make_pair(0, 0);
    }

    const SZeile m_z;
    std::filesystem::path m_konfig, m_nc, m_inst, m_simDir;
    plattform::CStringtabelle m_texte;
    leitungsemulator::CLeitungsemulator m_leitung;
    int m_fdSim = -1;
    CZedivorevDatenTyp m_typ;
    CSprungUhr m_uhr;
    CSprungUhr m_uhrSim;
    CSichererSammler m_fehler;
    CSichereMeldungen m_meldungen;
    CPlcAbbild m_abbild;
    std::atomic<bool> m_bOffen{false}, m_bPoll{false};
    std::atomic<int> m_nFortschritt{0};
    std::atomic<bool> m_bScharf{true};
    std::atomic<bool> m_bGeschaerft{false}; // the fault is armed
    std::atomic<bool> m_bGesprungen{false}; // one jump a row
    std::atomic<bool> m_bSimZeigte{false};
    std::atomic<pid_t> m_nPcThread{0};      // the link thread, once it started a wait
    std::atomic<bool> m_bUhrenStopp{false};
    std::thread m_uhren;                    // moves m_uhr and m_uhrSim
    int m_nReaktionen = 0;                  // simulator thread only
    std::unique_ptr<maschinensimulator::CMaschinensimulator> m_sim;
    std::unique_ptr<CPtp_Kommu> m_kommu;
};

TEST(Fehlermatrix, VierFragmenteUnterJedemFehler)
{
    const SZeile zeilen[] = {
        // A block refused five times goes through the sixth time; refused six times (and more)
        // the send fails after the sixth. The refusal comes after 100 characters, past any PLC
        // telegram or reaction, so that only the fragment and its repetitions meet it; and so
        // again while the simulator's PLC inputs come every 200 ms and meet the repetitions.
        {"nak_im_block 100 mal 5", 0},
        {"nak_im_block 100 mal 6", 1105},
        {"nak_im_block 100 mal 7", 1105},
        {"nak_im_block 100 mal 5", 0, 3, 0, 0s, nullptr, 200},
        {"nak_im_block 100 mal 6", 1105, 3, 0, 0s, nullptr, 200},
        {"nak_im_block 100 mal 7", 1105, 3, 0, 0s, nullptr, 200},
        {"zeichenpause 400 5", 0},                                   // the PC refuses, the NC repeats
        // At the limit each pause must be one on the PC's side too, however late the characters
        // before it arrive on a loaded machine: far longer than the PC's 250 ms character delay.
        {"zeichenpause 1000 5 mal 5", 0},
        // The reaction never comes; the PC's own 15 s run out, as the simulator gives up first.
        {"zeichenpause 1000 5 mal 6", 1118, 3, 0, 0s, "Telegramm aufgegeben"},
        {"zeichenpause 1000 5 mal 7", 1118, 3, 0, 0s, "Telegramm aufgegeben"},
        {"falsche_bcc", 0},
        {"startkonflikt 300", 0},
        {"keine_quittung", 0},                                        // lost: the repetition is the first copy
        {"spaete_quittung 2500", 1105},                               // the NC holds it: no second copy
        {"spaete_quittung 4500", 1117},                               // past the wait: the copy shows upstream
        {"auflegen 3000 60", 0},
        {"auflegen 20000 60", 1105},
        {"reaktion 1 0 0 0", 1109},
        {"reaktion 0 1 0 0", 1110},
        {"reaktion 0 0 1 0", 1111},
        {"reaktion 0 0 0 10", 1112},
        {"reaktion 0 0 0 50", 1113},
        {"reaktion 0 0 0 52", 1114},
        {"reaktion 0 0 0 54", 1115},
        {"reaktion 0 0 0 118", 1118},
        {"reaktion 0 0 0 99", -1},
        {"keine_reaktion", 1118, 3, KANAL_WARTE_REAKTION, 16s, "keine Reaktion"},
        {"keine_antwort", 1119, 3, KANAL_WARTE_RUECKMELDUNG, 46s, "bleibt aus"},
        {"nc_fehler RNMPF 29", 1127},
        {"falsche_antwort REMPF", 1117},    // end of transfer before the last fragment
        {"falsche_antwort TNMPF", 1117, 4}, // a further request after the last fragment
    };
    const std::string gesendet = [] {
        std::string s = Programm();
        std::replace(s.begin(), s.end(), '\x1E', '\n');
        return s;
    }();

    std::vector<SErgebnis> ergebnisse(std::size(zeilen));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(zeilen); ++i)
        threads.emplace_back([&, i] {
            CMatrixZeile zeile(zeilen[i]);
            ergebnisse[i] = zeile.Lauf();
        });
    for (auto& t : threads)
        t.join();

    for (std::size_t i = 0; i < std::size(zeilen); ++i) {
        const SZeile& z = zeilen[i];
        const SErgebnis& e = ergebnisse[i];
        SCOPED_TRACE(std::string(z.fehler) + (z.nPlcTaktMs ? " (PLC inputs every " + std::to_string(z.nPlcTaktMs) + " ms)" : ""));
        ASSERT_EQ(e.strFehler, "");
        if (z.nDiagnose == 0) {
            EXPECT_EQ(e.antwort, std::make_pair(128, 0));
        } else {
            EXPECT_EQ(e.antwort, std::make_pair(129, z.nDiagnose > 0 ? z.nDiagnose - 1000 : 0));
            EXPECT_TRUE(z.nDiagnose < 0 || e.bDiagnose);
        }
        // Reported as sent only with the exact program; never a part or a doubled part of it.
        auto groesse = [](const std::optional<std::string>& d) { return d ? std::to_string(d->size()) : "no"; };
        if (e.antwort.first == 128) {
            EXPECT_TRUE(e.datei == gesendet) << groesse(e.datei) << " bytes for " << gesendet.size();
        } else {
            EXPECT_TRUE(!e.datei || *e.datei == gesendet) << groesse(e.datei) << " bytes for " << gesendet.size();
        }
        EXPECT_EQ(e.naechster, std::make_pair(128, 0));
        EXPECT_TRUE(e.naechsteDatei == gesendet) << groesse(e.naechsteDatei) << " bytes for " << gesendet.size();
        EXPECT_LT(e.stopp, 5s);
        EXPECT_TRUE(e.bBeendet);
        EXPECT_TRUE(!z.simZeigt || e.bSimZeigte) << z.simZeigt;
    }
}

} // namespace
