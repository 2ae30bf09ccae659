#pragma once
// The program's end of the NC link for the tests: a pseudo-terminal whose other side is the
// port of COM4 (through the port table of a scratch configuration directory), the line
// procedure over it, and a clock that a helper thread moves on, so the procedure's time limits
// pass in a fraction of their real time. The far end is either the machine simulator or the
// test itself, writing raw bytes on the pty's master side.

#include "Pty.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/verbindung/Prozedur3964R.h"
#include "kern/verbindung/SeriellNcDaten.h"
#include "kern/verbindung/TraceRing3964R.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Stringtabelle.h"
#include "plattform/Uhr.h"
#include "testhilfe/Frist.h"
#include "testhilfe/Uhrtreiber.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace linktest {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

using kervtest::CUhrTreiber;
using kervtest::SchlafenAlle;

// Keeps every record; safe from any thread.
class CSichererSammler final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten& d) override
    {
        std::lock_guard lock(m_mutex);
        m_aFehler.push_back(d);
    }
    std::vector<CFehlerDaten> Fehler() const
    {
        std::lock_guard lock(m_mutex);
        return m_aFehler;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<CFehlerDaten> m_aFehler;
};

inline std::filesystem::path NeuesVerzeichnis(const char* name)
{
    std::random_device r;
    auto p = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(r()));
    std::filesystem::create_directories(p);
    return p;
}

inline plattform::CStringtabelle Texte()
{
    return *plattform::CStringtabelle::AusText("33159\tInitialisierung serielle Schnittstelle %1 fehlgeschlagen!\n");
}

// The far end written and read byte by byte, with real-time bounds. A read's default bound only
// ends a hung run; a test that expects silence names its own short one.
class CGegenstelle {
public:
    explicit CGegenstelle(int fd) : m_fd(fd) {}

    // A full line takes more once the program has read from it.
    void Schreibe(const Bytes& b) const
    {
        std::size_t n = 0;
        kervtest::WarteBis(
            [&] {
                const ssize_t r = ::write(m_fd, b.data() + n, b.size() - n);
                if (r > 0)
                    n += static_cast<std::size_t>(r);
                return n == b.size();
            },
            10s);
    }
    void Schreibe(std::uint8_t b) const { Schreibe(Bytes{b}); }

    std::optional<std::uint8_t> Lese(int nMs = 20000) const
    {
        std::uint8_t b = 0;
        if (kervtest::WarteBis([&] { return ::read(m_fd, &b, 1) == 1; }, std::chrono::milliseconds(nMs)))
            return b;
        return std::nullopt;
    }
    Bytes LeseN(std::size_t n, int nMs = 20000) const
    {
        Bytes b;
        while (b.size() < n) {
            const auto c = Lese(nMs);
            if (!c)
                break;
            b.push_back(*c);
        }
        return b;
    }

    // Data with every 0x10 doubled, DLE ETX, and the XOR of all of those.
    static Bytes Rahmen(const Bytes& daten)
    {
        Bytes r;
        for (std::uint8_t b : daten) {
            r.push_back(b);
            if (b == 0x10)
                r.push_back(b);
        }
        r.push_back(0x10);
        r.push_back(0x03);
        std::uint8_t bcc = 0;
        for (std::uint8_t b : r)
            bcc ^= b;
        r.push_back(bcc);
        return r;
    }

    // Takes the program's block as the machine would: STX, our DLE, the frame, our DLE.
    // The frame's bytes as they came, or nullopt.
    std::optional<Bytes> NimmBlock() const
    {
        if (Lese() != 0x02)
            return std::nullopt;
        Schreibe(0x10);
        Bytes r;
        for (;;) {
            const auto c = Lese();
            if (!c)
                return std::nullopt;
            r.push_back(*c);
            const std::size_t n = r.size();
            // DLE ETX ends the frame unless that DLE is the second of a pair.
            if (n >= 2 && r[n - 1] == 0x03 && r[n - 2] == 0x10) {
                std::size_t dles = 0;
                for (std::size_t i = n - 1; i-- > 0 && r[i] == 0x10;)
                    ++dles;
                if (dles % 2 == 1)
                    break;
            }
        }
        const auto bcc = Lese();
        if (!bcc)
            return std::nullopt;
        r.push_back(*bcc);
        Schreibe(0x10);
        return r;
    }

    // Delivers a block to the program: STX, its DLE, the frame, its DLE.
    bool GibBlock(const Bytes& daten) const
    {
        Schreibe(0x02);
        if (Lese() != 0x10)
            return false;
        Schreibe(Rahmen(daten));
        return Lese() == 0x10;
    }

private:
    int m_fd;
};

// Program side: the port of COM4 opened on the pty, the procedure and its ring.
class CProgrammSeite {
public:
    explicit CProgrammSeite(const std::string& strGeraet)
        : m_dir(NeuesVerzeichnis("kerv_link")), m_texte(Texte())
    {
        plattform::SchreibeDateiAtomar(m_dir / "Schnittstellen.txt", "COM4=" + strGeraet + "\r\n");
        m_typ.m_nNcComPort = 4;
        m_pSeriell = std::make_unique<CSeriellNcDaten>(
            SSeriellNcUmgebung{false, m_typ, m_dir, m_texte, m_uhr, m_fehler});
        m_pProzedur = std::make_unique<CProzedur3964R>(*m_pSeriell, m_ring, CProzedur3964R::Zeitstempel{}, &m_uhr);
    }
    ~CProgrammSeite() { std::filesystem::remove_all(m_dir); }

    // Codes of the first n ring entries, as {direction, code}.
    std::vector<std::pair<int, int>> Ring(std::size_t n) const
    {
        std::vector<std::pair<int, int>> v;
        for (std::size_t i = 0; i < n; ++i) {
            const auto e = m_ring.Eintrag(i);
            v.emplace_back(e.nRichtung, e.nFehler);
        }
        return v;
    }

    std::filesystem::path m_dir;
    plattform::CStringtabelle m_texte;
    CZedivorevDatenTyp m_typ;
    plattform::CStellbareUhr m_uhr;
    CSichererSammler m_fehler;
    std::unique_ptr<CSeriellNcDaten> m_pSeriell;
    CTraceRing3964R m_ring;
    std::unique_ptr<CProzedur3964R> m_pProzedur;
};

} // namespace linktest

namespace linktest {

// The program's port on a pty whose master side the test writes and reads itself; a script of
// the far end runs on a thread of its own while the program's call runs on the test's. The
// program's clock moves on only while the test's thread and a running script's both wait, so
// that a limit of the program runs out because the script kept quiet, not because a loaded
// machine kept the script from its processor.
class CRohLink {
public:
    CRohLink()
    {
        if (!m_pty.Oeffne())
            throw std::runtime_error("no pseudo-terminal");
        m_gegen = CGegenstelle(m_pty.Master());
        m_pc = std::make_unique<CProgrammSeite>(m_pty.Gegenseite());
        m_treiber = std::make_unique<CUhrTreiber>(m_pc->m_uhr, 5ms, [this] {
            const pid_t nSkript = m_nSkriptThread;
            return nSkript < 0 ? SchlafenAlle({m_nProgrammThread}) : SchlafenAlle({m_nProgrammThread, nSkript});
        });
    }

    // Runs the far end's script beside the call and returns the call's result once both ended;
    // m_bAufrufFertig tells the script that the call has returned.
    template <class Gegenseite, class Aufruf>
    auto Mit(Gegenseite gegen, Aufruf aufruf)
    {
        m_bAufrufFertig = false;
        m_nSkriptThread = 0; // until the script's thread has named itself, it counts as running
        std::thread t([&] {
            m_nSkriptThread = ::gettid();
            gegen(m_gegen);
        });
        auto r = aufruf();
        m_bAufrufFertig = true;
        t.join();
        m_nSkriptThread = -1;
        return r;
    }

    // Repeats a receiving call while the line is still empty (bounded in real time).
    template <class F>
    auto BisEtwasKommt(F schritt)
    {
        const std::int32_t nIndex = m_pc->m_ring.Index();
        decltype(schritt()) r{};
        kervtest::WarteBis(
            [&] {
                r = schritt();
                return m_pc->m_ring.Index() != nIndex;
            },
            20s);
        return r;
    }

    maschinensimulator::CPty m_pty;
    const pid_t m_nProgrammThread = ::gettid();
    // The far end's script thread: -1 while no script runs.
    std::atomic<pid_t> m_nSkriptThread{-1};
    std::unique_ptr<CProgrammSeite> m_pc;
    CGegenstelle m_gegen{-1};
    std::unique_ptr<CUhrTreiber> m_treiber;
    std::atomic<bool> m_bAufrufFertig{false};
};

} // namespace linktest
