#pragma once
// The machine simulator at the far end of the program's port. It runs on a clock of its own
// that only a test moves, so its time limits never run out by themselves. The program's calls
// come from the test's thread; their clock moves on only while that thread and the simulator's
// both wait, so a limit runs out because the other end kept quiet, not because the machine was
// too busy to let it answer.

#include "LinkUmgebung.h"
#include "Maschinensimulator.h"
#include "SimulatorSpur.h"
#include "Skript.h"
#include "testhilfe/Frist.h"

namespace linktest {

class CSimulatorLink {
public:
    CSimulatorLink()
    {
        if (!m_pty.Oeffne())
            throw std::runtime_error("no pseudo-terminal");
        m_pc = std::make_unique<CProgrammSeite>(m_pty.Gegenseite());
        m_simDir = NeuesVerzeichnis("kerv_link_nc");
        maschinensimulator::SOptionen o;
        o.ncVerzeichnis = m_simDir;
        o.nPlcTaktMs = 0; // the PLC sends its inputs only when a test asks
        m_sim = std::make_unique<maschinensimulator::CMaschinensimulator>(
            m_pty.Master(), m_uhrSim, o, [this](const std::string& z) {
                std::lock_guard lock(m_mutex);
                m_spur.push_back(z);
            });
        m_sim->Starte();
        m_treiber = std::make_unique<CUhrTreiber>(m_pc->m_uhr, 5ms, BeideWarten());
    }
    ~CSimulatorLink()
    {
        m_treiber.reset();
        m_sim->Stoppe();
        std::filesystem::remove_all(m_simDir);
    }

    void Fehler(const std::string& zeile) { SimulatorFehler(*m_sim, zeile); }

    // The condition for a clock driver: the program's thread and the simulator's both wait.
    std::function<bool()> BeideWarten() const
    {
        return [this] { return SchlafenAlle({m_nProgrammThread, m_sim->ThreadId()}); };
    }

    // Waits (real time; the bound only ends a hung run) for a line of the simulator's trace that
    // contains s.
    bool SpurZeigt(const std::string& s, int nMs = 20000) { return SpurEnthaelt(m_mutex, m_spur, s, nMs); }

    // Calls a receiving step until it has seen more than an empty line (bounded in real time).
    template <class F>
    auto BisEtwasKommt(F schritt)
    {
        const std::int32_t nIndex = m_pc->m_ring.Index();
        decltype(schritt()) r{};
        kervtest::WarteBis(
            [&] {
                r = schritt();
                return r != ERG_3964R_NICHTS_DA && m_pc->m_ring.Index() != nIndex;
            },
            20s);
        return r;
    }

    std::int32_t Empfange(Bytes& puffer, std::int32_t& n)
    {
        const std::int32_t nKapazitaet = n;
        return BisEtwasKommt([&] {
            n = nKapazitaet;
            return m_pc->m_pProzedur->prozedur_3964r(MODUS_3964R_EMPFANGEN, puffer.data(), &n);
        });
    }

    maschinensimulator::CPty m_pty;
    const pid_t m_nProgrammThread = ::gettid();
    std::unique_ptr<CProgrammSeite> m_pc;
    plattform::CStellbareUhr m_uhrSim;
    std::filesystem::path m_simDir;
    std::mutex m_mutex;
    std::vector<std::string> m_spur;
    std::unique_ptr<maschinensimulator::CMaschinensimulator> m_sim;
    std::unique_ptr<CUhrTreiber> m_treiber;
};

} // namespace linktest
