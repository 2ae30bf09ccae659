/*
 * Plays the device end of a serial line through a pseudo-terminal. Oeffne has to succeed first,
 * because sending and reading both use the descriptor it stores. Sende decides how a scan is cut
 * up and paced and passes the pieces to Schreibe; LeseAntwort gathers the reply bytes, which Hex
 * and Name turn into text.
 */
#include "ScannerSimulator.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace scannersimulator {

CScannerSimulator::~CScannerSimulator()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CScannerSimulator::Oeffne(std::string* pGrund)
{
    // Non-blocking, so a full buffer gives EAGAIN, which Schreibe waits out with poll.
    m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    char name[128] = {};
    // The other side can be opened only after grantpt and unlockpt. On failure the descriptor
    // stays in m_fd for the destructor to close.
    if (m_fd < 0 || ::grantpt(m_fd) != 0 || ::unlockpt(m_fd) != 0 || ::ptsname_r(m_fd, name, sizeof name) != 0) {
        if (pGrund)
            *pGrund = std::string("pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    m_strGeraet = name;
    return true;
}

bool CScannerSimulator::Schreibe(const std::string& s)
{
    std::size_t n = 0;
    while (n < s.size()) {
        const ssize_t r = ::write(m_fd, s.data() + n, s.size() - n);
        if (r > 0) {
            n += static_cast<std::size_t>(r);
            continue;
        }
        // EAGAIN and EINTR lead to a wait and a retry from the same offset.
        if (r < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd p{m_fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
    }
    return true;
}

bool CScannerSimulator::Sende(const std::string& strCode, const SSendeart& art,
                              const std::function<void()>& nachErstemTeil)
{
    const std::string scan = strCode + art.strEnde;
    if (art.nTeilungMs >= 0) {
        // Rounds down: "12345" with two end bytes is 7 bytes, so 3 go before the pause and 4
        // after.
        const std::size_t h = scan.size() / 2;
        if (!Schreibe(scan.substr(0, h)))
            return false;
        if (nachErstemTeil)
            nachErstemTeil();
        std::this_thread::sleep_for(std::chrono::milliseconds(art.nTeilungMs)); // the scanner's pace
        return Schreibe(scan.substr(h));
    }
    if (art.nTaktMs > 0) {
        for (char c : scan) {
            if (!Schreibe(std::string(1, c)))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(art.nTaktMs));
        }
        return true;
    }
    return Schreibe(scan);
}

std::string CScannerSimulator::LeseAntwort(std::size_t nBytes, int nWarteMs)
{
    std::string s;
    while (s.size() < nBytes) {
        pollfd p{m_fd, POLLIN, 0};
        // The wait starts afresh for each piece; on timeout the bytes gathered so far are
        // returned.
        if (::poll(&p, 1, nWarteMs) <= 0)
            break;
        char b[64];
        // Capped at the missing bytes, so a following reply stays queued for the next call.
        const ssize_t r = ::read(m_fd, b, std::min(sizeof b, nBytes - s.size()));
        if (r <= 0)
            break;
        s.append(b, static_cast<std::size_t>(r));
    }
    return s;
}

std::string CScannerSimulator::Hex(const std::string& bytes)
{
    static const char* z = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : bytes) {
        if (!s.empty())
            s += ' ';
        // Unsigned, so 0xE6 indexes 14 and 6, giving "E6".
        s += z[c >> 4];
        s += z[c & 15];
    }
    return s;
}

const char* CScannerSimulator::Name(const std::string& antwort)
{
    if (antwort == std::string("\x02\x06\x03\x02\xE6\x01", 6))
        return "gut";
    if (antwort == std::string("\x02\x06\x03\x02\xE6\x0F", 6))
        return "schlecht";
    return "unbekannt";
}

} // namespace scannersimulator
