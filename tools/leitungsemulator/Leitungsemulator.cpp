/*
 * Relays bytes between the master sides of two pseudo-terminals and delays each one as a serial
 * line would. Oeffne must succeed before Starte, which runs Lauf on its own thread until Stoppe
 * sets the stop flag and joins it. Lauf reads from one side, gives each character a due time in
 * that direction's queue, and writes it to the other side once that time has come. The queues
 * belong to the thread alone; the counters, the stop flag and the thread id are atomics shared
 * with the caller.
 */
#include "Leitungsemulator.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace leitungsemulator {

namespace {

using Uhr = std::chrono::steady_clock;

// Raw mode lets every byte through unchanged, without echo, line editing or newline conversion.
// CLOCAL ignores the modem control lines and CREAD enables receiving.
bool Roh(int fd)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

// One direction of the line: characters wait until their last bit has been sent.
struct SRichtung {
    struct SZeichen {
        std::uint8_t b;
        Uhr::time_point faellig;
    };
    std::deque<SZeichen> warteschlange;
    // The time at which the last queued character has left the line; the next one cannot start
    // earlier.
    Uhr::time_point frei{};
};

} // namespace

CLeitungsemulator::CLeitungsemulator(SLeitung leitung) : m_leitung(leitung) {}

CLeitungsemulator::~CLeitungsemulator()
{
    // The thread must have ended before the descriptors it polls and writes are closed.
    Stoppe();
    for (auto& s : m_seite) {
        if (s.fdHalter >= 0)
            ::close(s.fdHalter);
        if (s.fdMaster >= 0)
            ::close(s.fdMaster);
    }
}

bool CLeitungsemulator::Oeffne(std::string* pFehler)
{
    for (auto& s : m_seite) {
        s.fdMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        char name[128] = {};
        if (s.fdMaster < 0 || ::grantpt(s.fdMaster) != 0 || ::unlockpt(s.fdMaster) != 0 ||
            ::ptsname_r(s.fdMaster, name, sizeof name) != 0 || !Roh(s.fdMaster)) {
            if (pFehler)
                *pFehler = std::string("pty: ") + std::strerror(errno);
            // Descriptors opened so far stay in m_seite, and the destructor closes them.
            return false;
        }
        s.strGeraet = name;
        s.fdHalter = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (s.fdHalter < 0 || !Roh(s.fdHalter)) {
            if (pFehler)
                *pFehler = s.strGeraet + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

void CLeitungsemulator::Starte()
{
    // A second call while the thread exists does nothing. After Stoppe the thread can be started
    // again, which is why the flag is reset.
    if (m_thread.joinable())
        return;
    m_bStopp = false;
    m_thread = std::thread([this] { Lauf(); });
}

void CLeitungsemulator::Stoppe()
{
    m_bStopp = true;
    if (m_thread.joinable())
        m_thread.join();
}

void CLeitungsemulator::Lauf()
{
    m_nThreadId = ::gettid();
    const auto zeichenzeit = std::chrono::duration_cast<Uhr::duration>(m_leitung.Zeichenzeit());
    SRichtung richtung[2];
    while (!m_bStopp) {
        const auto jetzt = Uhr::now();
        // Deliver what has fully crossed the line.
        Uhr::time_point naechste = jetzt + std::chrono::milliseconds(5);
        for (int r = 0; r < 2; ++r) {
            auto& q = richtung[r].warteschlange;
            while (!q.empty() && q.front().faellig <= jetzt) {
                // Counted before the write: once written, the far end may read the character
                // and ask for the count before this thread runs again.
                ++m_nZeichen[r];
                // What was read from side r goes to the master of side 1 - r.
                if (::write(m_seite[1 - r].fdMaster, &q.front().b, 1) != 1) {
                    --m_nZeichen[r];
                    break; // the far side is full: try again in the next round
                }
                q.pop_front();
            }
            // Shortens the wait to the earliest due character of both directions; without one the
            // loop wakes after 5 ms and looks at the stop flag.
            if (!q.empty() && q.front().faellig < naechste)
                naechste = q.front().faellig;
        }
        pollfd p[2] = {{m_seite[0].fdMaster, POLLIN, 0}, {m_seite[1].fdMaster, POLLIN, 0}};
        const auto warte = std::chrono::duration_cast<std::chrono::nanoseconds>(naechste - jetzt);
        // The wait is at most 5 ms, so it fits the nanosecond field alone. An overdue character
        // that the far side did not take makes it negative, and it becomes 0.
        timespec ts{0, std::max<long>(0, static_cast<long>(warte.count()))};
        if (::ppoll(p, 2, &ts, nullptr) <= 0)
            continue;
        for (int r = 0; r < 2; ++r) {
            if (!(p[r].revents & POLLIN))
                continue;
            std::uint8_t buf[256];
            const ssize_t n = ::read(m_seite[r].fdMaster, buf, sizeof buf);
            const auto an = Uhr::now();
            for (ssize_t i = 0; i < n; ++i) {
                auto& rt = richtung[r];
                // Characters read together are spaced out one after another. At 9600 baud and 11
                // bits one takes about 1.146 ms, so three read at once fall due after about 1.146,
                // 2.292 and 3.438 ms. After a pause, counting starts at the arrival time.
                rt.frei = std::max(rt.frei, an) + zeichenzeit;
                rt.warteschlange.push_back({buf[i], rt.frei});
            }
        }
    }
}

} // namespace leitungsemulator
