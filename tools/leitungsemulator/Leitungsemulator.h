#pragma once
// A serial line between two programs on one machine: two pseudo-terminal pairs whose master
// sides are relayed into each other, each direction paced at the line's baud rate and frame
// (11 bit times per character for 8 data bits, even parity and one stop bit), counting the
// characters. One program opens GeraetA(), the other GeraetB(), as if each held one end of a
// null-modem cable.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <thread>

namespace leitungsemulator {

struct SLeitung {
    int nBaud = 9600;
    int nBitsJeZeichen = 11;
    std::chrono::nanoseconds Zeichenzeit() const
    {
        return std::chrono::nanoseconds(1000000000LL * nBitsJeZeichen / nBaud);
    }
};

class CLeitungsemulator {
public:
    explicit CLeitungsemulator(SLeitung leitung = {});
    ~CLeitungsemulator();
    CLeitungsemulator(const CLeitungsemulator&) = delete;
    CLeitungsemulator& operator=(const CLeitungsemulator&) = delete;

    // Creates both pairs; false with the reason when the system refuses.
    bool Oeffne(std::string* pFehler = nullptr);
    const std::string& GeraetA() const { return m_seite[0].strGeraet; }
    const std::string& GeraetB() const { return m_seite[1].strGeraet; }

    void Starte();
    void Stoppe();

    // Characters delivered from A to B and from B to A.
    std::uint64_t ZeichenAB() const { return m_nZeichen[0]; }
    std::uint64_t ZeichenBA() const { return m_nZeichen[1]; }
    // The system's id of the relaying thread (0 until it runs), for a test that watches whether
    // it is waiting or running.
    pid_t ThreadId() const { return m_nThreadId; }

private:
    struct SSeite {
        int fdMaster = -1;
        int fdHalter = -1; // our own hold on the other side, so the master never sees a hang-up
        std::string strGeraet;
    };
    void Lauf();

    SLeitung m_leitung;
    SSeite m_seite[2];
    std::atomic<std::uint64_t> m_nZeichen[2]{};
    std::atomic<bool> m_bStopp{false};
    std::atomic<pid_t> m_nThreadId{0};
    std::thread m_thread;
};

} // namespace leitungsemulator
