#include "Leitung.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace maschinensimulator {

namespace {
// Real-time slice of one poll; the clock decides when a wait is over.
constexpr int SCHEIBE_MS = 5;
constexpr int SENDEGRENZE_MS = 1000;
} // namespace

CLeitung::CLeitung(int fd, const plattform::IUhr& uhr, CSpur* pSpur, const std::atomic<bool>* pStopp)
    : m_fd(fd), m_uhr(uhr), m_pSpur(pSpur), m_pStopp(pStopp)
{
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
}

bool CLeitung::Sende(std::span<const std::uint8_t> bytes)
{
    if (m_pSpur)
        m_pSpur->Gesendet(bytes);
    std::size_t n = 0;
    int nGewartet = 0;
    while (n < bytes.size()) {
        const ssize_t r = ::write(m_fd, bytes.data() + n, bytes.size() - n);
        if (r > 0) {
            n += static_cast<std::size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            // A pty whose other side is closed refuses writes: nobody listens, nothing is lost.
            m_bGetrennt = true;
            return false;
        }
        if (nGewartet >= SENDEGRENZE_MS || (m_pStopp && m_pStopp->load()))
            return false;
        pollfd p{m_fd, POLLOUT, 0};
        ::poll(&p, 1, SCHEIBE_MS);
        nGewartet += SCHEIBE_MS;
    }
    return true;
}

// Polls the descriptor for up to nRealMs real milliseconds and moves what arrived into the buffer.
bool CLeitung::Abfragen(int nRealMs)
{
    pollfd p{m_fd, POLLIN, 0};
    const int r = ::poll(&p, 1, nRealMs);
    if (r > 0 && (p.revents & POLLIN)) {
        std::uint8_t buf[256];
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n > 0) {
            // A character came, so someone holds the other side again: a hang-up seen before
            // the port was opened must not outlive it, or the next answer is thrown away.
            m_bGetrennt = false;
            m_puffer.insert(m_puffer.end(), buf, buf + n);
            return true;
        }
    }
    m_bGetrennt = r > 0 && (p.revents & (POLLHUP | POLLERR));
    if (m_bGetrennt) {
        // Hang-up is reported at once and for as long as nobody holds the other side:
        // sleep out the slice instead of spinning.
        if (nRealMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(nRealMs));
    }
    return false;
}

std::optional<std::uint8_t> CLeitung::Lese(int nWarteMs)
{
    const std::int64_t nEnde = m_uhr.Millisekunden() + nWarteMs;
    for (;;) {
        if (!m_puffer.empty()) {
            return Nimm();
        }
        if (m_pStopp && m_pStopp->load())
            return std::nullopt;
        const std::int64_t nRest = nEnde - m_uhr.Millisekunden();
        if (nWarteMs <= 0 || nRest <= 0) {
            if (!Abfragen(0)) {
                if (m_pSpur && nWarteMs > 0)
                    m_pSpur->Abschliessen();
                return std::nullopt;
            }
            continue;
        }
        if (!Abfragen(static_cast<int>(std::min<std::int64_t>(nRest, SCHEIBE_MS))) && m_bGetrennt) {
            // Nobody holds the other end: no character can come.
            if (m_pSpur)
                m_pSpur->Abschliessen();
            return std::nullopt;
        }
    }
}

std::optional<std::uint8_t> CLeitung::Lausche(int nRealMs)
{
    if (m_puffer.empty())
        Abfragen(nRealMs);
    if (m_puffer.empty())
        return std::nullopt;
    return Nimm();
}

std::uint8_t CLeitung::Nimm()
{
    const std::uint8_t b = m_puffer.front();
    m_puffer.pop_front();
    // A character put back was in the trace already.
    if (m_bZurueckgelegt)
        m_bZurueckgelegt = false;
    else if (m_pSpur)
        m_pSpur->Empfangen(b);
    return b;
}

void CLeitung::Zurueck(std::uint8_t byte)
{
    m_puffer.push_front(byte);
    m_bZurueckgelegt = true;
}

void CLeitung::Warte(int nMs)
{
    const std::int64_t nEnde = m_uhr.Millisekunden() + nMs;
    while (m_uhr.Millisekunden() < nEnde && !(m_pStopp && m_pStopp->load()))
        Abfragen(SCHEIBE_MS);
}

void CLeitung::Verwerfe()
{
    while (Abfragen(0)) {
    }
    for (std::uint8_t b : m_puffer)
        if (m_pSpur && !std::exchange(m_bZurueckgelegt, false))
            m_pSpur->Empfangen(b);
    m_puffer.clear();
    m_bZurueckgelegt = false;
    if (m_pSpur)
        m_pSpur->Abschliessen();
}

} // namespace maschinensimulator
