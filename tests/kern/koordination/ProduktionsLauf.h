#pragma once
// A clamp move and a main-program run as on the machine, headless: the program's PLC data,
// coordination and communication owner (communication and set-up threads), the machine
// simulator at the far end of a pty, its operator pressing NC start whenever the program
// enables it. Fixture NC programs with CR LF stand in for the NC writer; the clamp take-over and
// the part counter are recorded. The caller drives the 100 ms tick. With a paced line the
// simulator sits behind the line emulator (9600 baud, 8E1) instead of a bare pty.
// Used by the real-run test and by the tick and road benchmarks; needs no test framework.
//
// All of them share one clock. The benchmarks, which time the run, take the real clock. The
// tests take a clock that moves on with real time only while every other thread of the process
// sleeps: the line procedure's limits (an acknowledgement within 2 s, the next character within
// 250 ms) then run out because the far end kept quiet, never because a loaded machine kept a
// thread from its processor; the tick and the tests' bounds run on that clock too.

#include "Leitungsemulator.h"
#include "Maschinensimulator.h"
#include "Pty.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/koordination/Koordination.h"
#include "kern/koordination/KoordinationsPorts.h"
#include "kern/plc/PlcDaten.h"
#include "kern/verbindung/PtpKommu.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Stringtabelle.h"
#include "plattform/Uhr.h"
#include "testhilfe/Uhrtreiber.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace produktionslauf {

using namespace std::chrono_literals;

// Everything the threads may report, kept under a lock.
class CSichereBerichte final : public IThreadMeldungen, public IFehlerSenke {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int n) override
    {
        std::lock_guard lock(m_mutex);
        m_anDiagnose.push_back(n);
    }
    void AuftragMeldung(int, EZielFenster) override {}
    void ZeigeFehler(const CFehlerDaten& d) override
    {
        std::lock_guard lock(m_mutex);
        m_aFehler.push_back(d);
    }
    std::vector<int> Diagnosen() const
    {
        std::lock_guard lock(m_mutex);
        return m_anDiagnose;
    }
    std::vector<CFehlerDaten> Fehler() const
    {
        std::lock_guard lock(m_mutex);
        return m_aFehler;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_anDiagnose;
    std::vector<CFehlerDaten> m_aFehler;
};

// The user-interface side of the coordination: texts as "#n", status and boxes recorded;
// the NC writer copies the fixture programs into the NC-program directory; the clamp take-over
// of the clamp move copies the machine list's positions of the moved clamps into their records.
class COberflaeche final : public IKoordinationsAnzeige,
                           public IMaschinenBildschirme,
                           public IProduktionsDienste,
                           public IProgrammlaufDienste,
                           public IKonfigurationSpeicher {
public:
    COberflaeche(std::filesystem::path vorlagen, std::filesystem::path ncPfad, CAufspannplatzVerwaltung& plaetze,
                 std::vector<CSpannbockDaten>& daten)
        : m_vorlagen(std::move(vorlagen)), m_ncPfad(std::move(ncPfad)), m_plaetze(plaetze), m_daten(daten)
    {
    }
    std::string Text(int nNr) const override { return "#" + std::to_string(nNr); }
    void StatusText(int nFeld, const std::string& text) override
    {
        if (nFeld == STATUS_FELD_MELDUNG)
            m_astrStatus.push_back(text);
    }
    void Meldung(const std::string& text) override { m_astrMeldungen.push_back(text); }
    void BelegungNeuZeichnen() override {}
    void SerienRuestenAktivieren() override {}
    void SetzeMaschineEingeschaltet(bool) override {}
    void SetzeMaschineInBetrieb(bool) override {}
    bool HoleSchmierimpuls() override { return false; }
    bool KonfigurationOffen() const override { return false; }
    bool SpeichereKonfiguration() override { return true; }
    int Abruesten(std::size_t n) override
    {
        m_plaetze.m_aAufspannplaetze.at(n).m_nStatus = 0;
        ++m_nAbgeruestet;
        return 0;
    }
    std::vector<std::string> BgNamen(std::size_t) const override { return {}; }
    int IstBgRuestenUnzulaessig(const std::string&) override { return 1; }
    int ErzeugeHauptprogramm(int nProgramm, int) override { return Kopiere("MPF000" + std::to_string(nProgramm)); }
    int ErzeugeSpannbockVerfahrprogramm() override { return Kopiere("MPF0003"); }
    int PositionenUebernehmen(CSpannbockVerwaltung& v, int nTyp) override
    {
        m_anUebernahmen.push_back(nTyp);
        if (nTyp == 3) {
            auto& liste = v.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE];
            for (std::size_t c = 0; c < liste.size() && c < m_daten.size(); ++c) {
                if (liste[c].m_bVerfahren) {
                    liste[c].m_bVerfahren = 0;
                    m_daten[c].m_dPosition = liste[c].m_dPosition;
                }
            }
        }
        return 0;
    }
    int ErhoeheIstAnzahl(CAufspannplatz& platz) override
    {
        m_anGezaehlt.push_back(platz.m_nStatus);
        return 0;
    }

    std::vector<std::string> m_astrStatus;
    std::vector<std::string> m_astrMeldungen;
    std::vector<int> m_anUebernahmen;
    std::vector<std::uint16_t> m_anGezaehlt;
    int m_nAbgeruestet = 0;

private:
    int Kopiere(const std::string& name)
    {
        std::error_code e;
        std::filesystem::copy_file(m_vorlagen / name, m_ncPfad / name,
                                   std::filesystem::copy_options::overwrite_existing, e);
        return e ? 1 : 0;
    }
    std::filesystem::path m_vorlagen, m_ncPfad;
    CAufspannplatzVerwaltung& m_plaetze;
    std::vector<CSpannbockDaten>& m_daten;
};

inline std::filesystem::path NeuesVerzeichnis(const char* name)
{
    std::random_device r;
    auto p = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(r()));
    std::filesystem::create_directories(p);
    return p;
}

// Which clock the run keeps (see above).
enum class EUhr { Echt, Test };

class CProduktionsLauf {
public:
    // vorlagen: the directory with the fixture programs MPF0001 and MPF0003. nLaufzeitMs: how
    // long a program runs on the simulator (0: until its operator ends it).
    explicit CProduktionsLauf(const std::filesystem::path& vorlagen, bool bGetakteteLeitung = false,
                              int nLaufzeitMs = 1500, EUhr eUhr = EUhr::Test)
        : m_konfig(NeuesVerzeichnis("kerv_lauf_konfig")), m_nc(NeuesVerzeichnis("kerv_lauf_nc")),
          m_inst(NeuesVerzeichnis("kerv_lauf_inst")), m_simDir(NeuesVerzeichnis("kerv_lauf_sim")),
          m_strInst(m_inst.string()),
          m_texte(*plattform::CStringtabelle::AusText("33159\tInitialisierung serielle Schnittstelle %1 fehlgeschlagen!\n")),
          m_uhr(eUhr == EUhr::Echt ? static_cast<const plattform::IUhr&>(m_systemUhr) : m_testUhr),
          m_oberflaeche(vorlagen, m_nc, m_plaetze, m_spannbockDaten)
    {
        std::string strGeraet;
        int fdSim = -1;
        if (bGetakteteLeitung) {
            m_pLeitung = std::make_unique<leitungsemulator::CLeitungsemulator>();
            if (!m_pLeitung->Oeffne())
                throw std::runtime_error("no line emulator");
            m_pLeitung->Starte();
            m_fdLeitung = fdSim = maschinensimulator::CPty::OeffneSeriell(m_pLeitung->GeraetB());
            strGeraet = m_pLeitung->GeraetA();
        } else if (m_pty.Oeffne()) {
            fdSim = m_pty.Master();
            strGeraet = m_pty.Gegenseite();
        }
        if (fdSim < 0)
            throw std::runtime_error("no pseudo-terminal");
        plattform::SchreibeDateiAtomar(m_konfig / "Schnittstellen.txt", "COM4=" + strGeraet + "\r\n");
        m_typ.m_nNcComPort = 4;

        // Two clamps that the clamp move brings from 0 to 500 and 1500; one pass queued for
        // MPF0001 on place 1, held by both, its clamp group's mask already given to the PLC.
        m_spannbockDaten.assign(2, CSpannbockDaten{});
        for (auto& liste : m_spannboecke.m_aSpannbockListen)
            liste.assign(2, CSpannbock{});
        for (std::size_t c = 0; c < 2; ++c) {
            auto& s = m_spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE][c];
            s.m_dPosition = 500.0 + 1000.0 * static_cast<double>(c);
            s.m_bVerfahren = 1;
            m_spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_ENDE][c].m_dPosition = s.m_dPosition;
        }
        m_plaetze.m_aAufspannplaetze.resize(1);
        CAufspannplatz& p = m_plaetze.m_aAufspannplaetze[0];
        p.m_nStatus = PLATZ_GERUESTET | PLATZ_FUER_MPF0001;
        p.m_nSpannbockgruppe = 1;
        p.m_nSpannbockMaske = 0x03;

        if (eUhr == EUhr::Test) {
            // From the moment the run starts, as the real clock would.
            m_testUhr.Stelle(std::chrono::steady_clock::now());
            m_treiber = std::make_unique<kervtest::CUhrTreiber>(m_testUhr, 1ms, kervtest::SchlafenAlleAnderen);
        }

        maschinensimulator::SOptionen o;
        o.ncVerzeichnis = m_simDir;
        o.nPlcTaktMs = 100;
        o.plc.bAutoStart = true;
        o.plc.nStartVerzoegerungMs = 300;
        o.plc.nLaufzeitMs = nLaufzeitMs;
        o.plc.nSpannzeitMs = 300;
        m_sim = std::make_unique<maschinensimulator::CMaschinensimulator>(
            fdSim, m_uhr, o, [this](const std::string& z) {
                std::lock_guard lock(m_spurMutex);
                m_spur.push_back(z);
            });
        m_sim->Starte();

        m_kommu = std::make_unique<CPtp_Kommu>(SPtpKommuStart{
            SSeriellNcUmgebung{false, m_typ, m_konfig, m_texte, m_uhr, m_berichte}, m_plc.Abbild(), m_berichte,
            m_plc.m_bVerbindungOffen, m_plc.m_bPollGesetzt, m_plc.m_nNcSendeFortschritt, m_nc, m_inst,
            [] { return false; }});
        m_koordination = std::make_unique<CKoordination>(CKoordinationsUmgebung{
            m_plc, m_zeiger, m_bSimulation, [] { return true; }, m_uhr, m_berichte, m_berichte, m_oberflaeche,
            m_oberflaeche, m_oberflaeche, m_oberflaeche, m_oberflaeche, m_strInst,
            [this]() -> IProgrammUebertragung* { return &m_kommu->RuestenThread(); }});
    }
    ~CProduktionsLauf()
    {
        m_koordination.reset();
        m_kommu.reset();
        m_sim->Stoppe();
        if (m_fdLeitung >= 0)
            ::close(m_fdLeitung);
        if (m_pLeitung)
            m_pLeitung->Stoppe();
        for (const auto& d : {m_konfig, m_nc, m_inst, m_simDir}) {
            std::error_code e;
            std::filesystem::remove_all(d, e);
        }
        // Last: a thread that ends may still wait out a limit on the clock.
        m_treiber.reset();
    }
    CProduktionsLauf(const CProduktionsLauf&) = delete;
    CProduktionsLauf& operator=(const CProduktionsLauf&) = delete;

    // One tick of the main frame: PLC cycle, then coordination cycle. Returns its duration.
    std::chrono::steady_clock::duration Tick()
    {
        const auto t0 = std::chrono::steady_clock::now();
        m_plc.Zyklus();
        m_koordination->Zyklus();
        const auto d = std::chrono::steady_clock::now() - t0;
        m_schlechtesterTick = std::max(m_schlechtesterTick, d);
        m_summeTicks += d;
        ++m_nTicks;
        Merke(m_aRuestZustaende, m_koordination->m_nRuestZustand);
        Merke(m_aLaufZustaende, m_koordination->m_nProgrammZustand);
        return d;
    }

    // Ticks every 100 ms of the run's clock until bis() holds or the limit passes on that
    // clock; true when it held.
    bool TickeBis(const std::function<bool()>& bis, std::chrono::milliseconds grenze)
    {
        auto naechster = m_uhr.Jetzt();
        const auto ende = naechster + grenze;
        while (m_uhr.Jetzt() < ende) {
            Tick();
            if (bis())
                return true;
            naechster += 100ms;
            if (!SchlafeBis(naechster))
                return false;
        }
        return false;
    }

    // Link open and PLC data flowing; the NC's old programs withdrawn (the state words are
    // invalid at start). The life-sign check first passes 21 s after start; the run takes the
    // exchange as confirmed once the PLC's data arrive, which that check has its own tests for.
    bool Bereit()
    {
        const auto beginn = m_plc.Abbild().EmpfangeneTelegramme();
        if (!TickeBis([&] { return m_plc.m_bVerbindungOffen && m_plc.Abbild().EmpfangeneTelegramme() > beginn + 2; },
                      10s))
            return false;
        m_plc.m_bPlcAustauschOk = true;
        CKoordination& k = *m_koordination;
        return TickeBis(
            [&] {
                return k.m_nZustandMpf0001 == PROGRAMM_LEER && k.m_nZustandMpf0002 == PROGRAMM_LEER &&
                       k.m_nZustandMpf0003 == PROGRAMM_LEER;
            },
            20s);
    }

    // The clamp move up to the main program ready to start.
    bool SpannboeckeVerfahren()
    {
        CKoordination& k = *m_koordination;
        // The set-up of the place gave its clamp mask to the PLC.
        m_plc.Abbild()[272] = 0x03;
        k.m_nAnforderung |= ANFORDERUNG_SPANNBOECKE_VERFAHREN;
        return TickeBis([&] { return k.m_nRuestZustand == 0 && (k.m_nZustandMpf0001 & PROGRAMM_STARTBEREIT); },
                        40s);
    }

    // NC start through the end of the run.
    bool NcStart()
    {
        CKoordination& k = *m_koordination;
        k.m_nAnforderung |= ANFORDERUNG_NC_START;
        return TickeBis([&] { return k.m_nProgrammZustand == 0 && !m_oberflaeche.m_anGezaehlt.empty(); }, 40s);
    }

    bool SpurZeigt(const std::string& s) const
    {
        std::lock_guard lock(m_spurMutex);
        return std::any_of(m_spur.begin(), m_spur.end(),
                           [&s](const std::string& z) { return z.find(s) != std::string::npos; });
    }

    CKoordination& Koordination() { return *m_koordination; }

    maschinensimulator::CPty m_pty;
    std::unique_ptr<leitungsemulator::CLeitungsemulator> m_pLeitung; // the paced line, if asked for
    int m_fdLeitung = -1;                                             // the simulator's end of it
    std::filesystem::path m_konfig, m_nc, m_inst, m_simDir;
    std::string m_strInst;
    plattform::CStringtabelle m_texte;
    plattform::CSystemUhr m_systemUhr;
    plattform::CStellbareUhr m_testUhr;
    const plattform::IUhr& m_uhr;
    std::unique_ptr<kervtest::CUhrTreiber> m_treiber; // moves m_testUhr (the tests' clock)
    CSichereBerichte m_berichte;
    CZedivorevDatenTyp m_typ;
    CAufspannplatzVerwaltung m_plaetze;
    CSpannbockVerwaltung m_spannboecke;
    std::vector<CSpannbockDaten> m_spannbockDaten;
    CKonfigurationZeiger m_zeiger{.g_pAufspannplatzVerwaltung = &m_plaetze,
                                  .pSpannbockVerwaltung = &m_spannboecke,
                                  .g_pSpannbockDatenArray = &m_spannbockDaten,
                                  .g_pZedivorevDatenTyp = &m_typ};
    std::uint8_t m_bSimulation = 0;
    CPlcDaten m_plc{{m_uhr, m_berichte, m_zeiger, [] { return true; }}};
    COberflaeche m_oberflaeche;
    std::unique_ptr<maschinensimulator::CMaschinensimulator> m_sim;
    std::unique_ptr<CPtp_Kommu> m_kommu;
    std::unique_ptr<CKoordination> m_koordination;

    mutable std::mutex m_spurMutex;
    std::vector<std::string> m_spur;

    std::chrono::steady_clock::duration m_schlechtesterTick{};
    std::chrono::steady_clock::duration m_summeTicks{};
    long m_nTicks = 0;
    std::vector<short> m_aRuestZustaende; // each state once per visit, in order
    std::vector<short> m_aLaufZustaende;

private:
    // Sleeps until the run's clock reaches t. That clock never runs ahead of real time, so
    // sleeping what is left of the span in real time never oversleeps it. False when the test
    // clock stood still for 10 real minutes (a thread that never sleeps again: a hung run).
    bool SchlafeBis(plattform::IUhr::Zeitpunkt t) const
    {
        const auto grenze = std::chrono::steady_clock::now() + 10min;
        for (auto jetzt = m_uhr.Jetzt(); jetzt < t; jetzt = m_uhr.Jetzt()) {
            if (std::chrono::steady_clock::now() >= grenze)
                return false;
            std::this_thread::sleep_for(std::max<std::chrono::steady_clock::duration>(t - jetzt, 1ms));
        }
        return true;
    }

    static void Merke(std::vector<short>& v, short n)
    {
        if (v.empty() || v.back() != n)
            v.push_back(n);
    }
};

} // namespace produktionslauf
