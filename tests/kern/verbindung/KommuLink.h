#pragma once
// The program's communication owner on COM4 = a pseudo-terminal, the machine simulator at its
// master side, both on clocks that helper threads move; requests placed in the mailbox as the
// set-up thread places them.
#include "LinkUmgebung.h"
#include "Maschinensimulator.h"
#include "SimulatorSpur.h"
#include "Skript.h"
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/verbindung/PtpKommu.h"
#include "testhilfe/Frist.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace linktest {

class CSichereMeldungen final : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int n) override
    {
        std::lock_guard lock(m_mutex);
        m_aDiagnose.push_back(n);
    }
    void AuftragMeldung(int n, EZielFenster ziel) override
    {
        std::lock_guard lock(m_mutex);
        if (ziel == EZielFenster::MaschComTest)
            m_aStatus.push_back(n);
    }
    void VerbindungMeldung(bool bOffen) override
    {
        std::lock_guard lock(m_mutex);
        m_abVerbindung.push_back(bOffen);
    }
    std::vector<bool> Verbindung() const
    {
        std::lock_guard lock(m_mutex);
        return m_abVerbindung;
    }
    std::vector<int> Status() const
    {
        std::lock_guard lock(m_mutex);
        return m_aStatus;
    }
    bool Hat(int n) const
    {
        std::lock_guard lock(m_mutex);
        return std::find(m_aDiagnose.begin(), m_aDiagnose.end(), n) != m_aDiagnose.end();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_aDiagnose;
    std::vector<int> m_aStatus;
    std::vector<bool> m_abVerbindung;
};

inline std::string Lies(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The program's communication on COM4 = the pty, the simulator at the master side.
class CKommuLink {
public:
    // schritt: how far the program's clock moves per real millisecond.
    explicit CKommuLink(bool bStart = true, std::chrono::milliseconds schritt = 1ms)
        : m_konfig(NeuesVerzeichnis("kerv_kommu_konfig")), m_nc(NeuesVerzeichnis("kerv_kommu_nc")),
          m_inst(NeuesVerzeichnis("kerv_kommu_inst")), m_simDir(NeuesVerzeichnis("kerv_kommu_sim")), m_texte(Texte())
    {
        // COM4 is the link path that the simulator makes, as with its --link.
        plattform::SchreibeDateiAtomar(m_konfig / "Schnittstellen.txt", "COM4=" + (m_konfig / "nc").string() + "\r\n");
        m_typ.m_nNcComPort = 4;
        StarteSimulator();
        // The far end's clock runs too: a start character of the simulator that our purge
        // before a transmission threw away is repeated after its acknowledgement time, as a
        // real NC does; on a frozen clock the link would stall.
        m_treiberSim = std::make_unique<CUhrTreiber>(m_uhrSim, 1ms);
        m_treiber = std::make_unique<CUhrTreiber>(m_uhr, schritt);
        if (bStart)
            Starte();
    }
    ~CKommuLink()
    {
        m_kommu.reset();
        m_treiber.reset();
        m_treiberSim.reset();
        if (m_sim)
            m_sim->Stoppe();
        for (const auto& d : {m_konfig, m_nc, m_inst, m_simDir})
            std::filesystem::remove_all(d);
    }

    // A simulator on a new pty behind the link path.
    void StarteSimulator()
    {
        m_pty = std::make_unique<maschinensimulator::CPty>();
        if (!m_pty->Oeffne())
            throw std::runtime_error("no pseudo-terminal");
        std::error_code ec;
        std::filesystem::remove(m_konfig / "nc", ec);
        std::filesystem::create_symlink(m_pty->Gegenseite(), m_konfig / "nc");
        {
            std::lock_guard lock(m_mutex);
            m_spur.clear();
        }
        maschinensimulator::SOptionen o;
        o.ncVerzeichnis = m_simDir;
        o.nPlcTaktMs = 0;
        m_sim = std::make_unique<maschinensimulator::CMaschinensimulator>(
            m_pty->Master(), m_uhrSim, o, [this](const std::string& z) {
                std::lock_guard lock(m_mutex);
                m_spur.push_back(z);
            });
        m_sim->Starte();
    }
    // The simulator ends as its program does: the pty goes and so does the link path.
    void StoppeSimulator()
    {
        m_sim->Stoppe();
        m_sim.reset();
        m_pty.reset();
        std::error_code ec;
        std::filesystem::remove(m_konfig / "nc", ec);
    }

    void Starte()
    {
        m_kommu = std::make_unique<CPtp_Kommu>(SPtpKommuStart{
            SSeriellNcUmgebung{false, m_typ, m_konfig, m_texte, m_uhr, m_fehler}, m_abbild, m_meldungen, m_bOffen,
            m_bPoll, m_nFortschritt, m_nc, m_inst, [this] { return m_bSpur.load(); }, m_wartenBeginnt});
    }

    void Fehler(const std::string& zeile) { SimulatorFehler(*m_sim, zeile); }

    // A line of the simulator's trace that contains s, within a reply's span of the program's
    // clock: what the simulator traces answers what the link sent on that clock.
    bool SpurZeigt(const std::string& s)
    {
        return BisUhr([&] { return SpurEnthaelt(m_mutex, m_spur, s, 0); }, ANTWORT_FRIST);
    }

    // Every byte the simulator received, as hex, in order.
    std::string Empfangen()
    {
        std::lock_guard lock(m_mutex);
        std::string s;
        for (const auto& z : m_spur) {
            const auto p = z.find(" <- ");
            if (p == std::string::npos)
                continue;
            std::string hex = z.substr(p + 4);
            for (const char* n : {" STX", " DLE", " NAK", " ETX"})
                if (hex.size() > 4 && hex.compare(hex.size() - 4, 4, n) == 0)
                    hex.resize(hex.size() - 4);
            s += ' ' + hex;
        }
        return s;
    }

    CPostfachSatz Anfrage(std::int32_t nArt, const char* nr, std::uint8_t nDatei = 0)
    {
        CPostfachSatz s;
        s.m_cAbsender = ABSENDER_RUESTENTHREAD;
        s.m_nAuftrag = nArt;
        s.m_cDateiKennung = nDatei;
        std::snprintf(s.m_szProgrammNr, sizeof s.m_szProgrammNr, "%s", nr);
        return s;
    }

    // The link thread looks into its mailbox between the steps of its work, and a step takes
    // its time on the program's clock: a block that a silent line never answers, 6 x 2 s;
    // receiving a block refused six times, up to 6 x 8 s. A reply is therefore due within a
    // span of that clock, as far as the driver moves it, never of real time: under load the
    // clock runs slower than real time and the link with it.
    static constexpr auto ANTWORT_FRIST = 60s;
    // A whole job within its own limits (15 s for the reaction, 45 s for the answer) after a
    // step of the link thread that was under way.
    static constexpr auto AUFTRAG_FRIST = 120s;

    // True once the condition holds; false when the driver moved the program's clock by frist
    // first.
    template <class F>
    bool BisUhr(F bedingung, std::chrono::milliseconds frist)
    {
        const auto ende = m_treiber->Gefahren() + frist;
        bool bErfuellt = false;
        // Real time bounds only a driver that stopped moving the clock.
        kervtest::WarteBis(
            [&] {
                bErfuellt = bedingung();
                return bErfuellt || m_treiber->Gefahren() >= ende;
            },
            10min);
        return bErfuellt;
    }

    // One request and its reply; {0, 0} when none came within ANTWORT_FRIST.
    std::pair<int, int> Frage(const CPostfachSatz& s)
    {
        auto& post = m_kommu->Postfaecher();
        if (!post.g_aAuftragPostfach.Lege(s, [] { return true; }))
            return {0, 0};
        std::pair<int, int> antwort{0, 0};
        BisUhr(
            [&] {
                const auto a = post.g_aAntwortPostfach.Nimm();
                if (a)
                    antwort = {a->m_nAuftrag, a->m_cKennung};
                return a.has_value();
            },
            ANTWORT_FRIST);
        return antwort;
    }

    // A whole NC job: accepted, then poll resets until its result is collected within
    // AUFTRAG_FRIST; {0, 0} when none came.
    std::pair<int, int> Auftrag(std::int32_t nArt, const char* nr, std::uint8_t nDatei = 0,
                                std::function<void()> waehrend = {})
    {
        const auto a = Frage(Anfrage(nArt, nr, nDatei));
        if (a.first != ANTWORT_AUSGEFUEHRT)
            return a;
        bool bWaehrend = false;
        std::pair<int, int> r{0, 0};
        BisUhr(
            [&] {
                r = Frage(Anfrage(AUFTRAGSART_POLL_RUECKSETZEN, ""));
                if (r != std::make_pair(ANTWORT_ABGELEHNT, int(GRUND_POLLBYTE_NICHT_GESETZT)))
                    return true;
                if (waehrend && !std::exchange(bWaehrend, true))
                    waehrend();
                return false;
            },
            AUFTRAG_FRIST);
        return r == std::make_pair(ANTWORT_ABGELEHNT, int(GRUND_POLLBYTE_NICHT_GESETZT)) ? std::make_pair(0, 0) : r;
    }

    std::filesystem::path m_konfig, m_nc, m_inst, m_simDir;
    plattform::CStringtabelle m_texte;
    CZedivorevDatenTyp m_typ;
    plattform::CStellbareUhr m_uhr;
    // Handed to the link at Starte: called on the link thread when a channel starts a wait.
    std::function<void(int nKanal, int nZustand)> m_wartenBeginnt;
    plattform::CStellbareUhr m_uhrSim;
    CSichererSammler m_fehler;
    CSichereMeldungen m_meldungen;
    CPlcAbbild m_abbild;
    std::atomic<bool> m_bOffen{false}, m_bPoll{false}, m_bSpur{false};
    std::atomic<int> m_nFortschritt{0};
    std::mutex m_mutex;
    std::vector<std::string> m_spur;
    std::unique_ptr<maschinensimulator::CPty> m_pty;
    std::unique_ptr<maschinensimulator::CMaschinensimulator> m_sim;
    std::unique_ptr<CUhrTreiber> m_treiberSim;
    std::unique_ptr<CUhrTreiber> m_treiber;
    std::unique_ptr<CPtp_Kommu> m_kommu;
};

} // namespace linktest
