#include "plattform/SeriellerPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace plattform {

namespace {

// Real time of one poll while a wait runs on the clock.
constexpr int SCHEIBE_MS = 2;

bool Fehler(std::string* pGrund, const char* schritt)
{
    if (pGrund)
        *pGrund = std::string(schritt) + ": " + std::strerror(errno);
    return false;
}

void Schlafe(int nMs)
{
    timespec t{0, static_cast<long>(nMs) * 1000000L};
    ::nanosleep(&t, nullptr);
}

// Waits for the event within one slice; a hung-up or failed device is reported at once and
// for good, so the slice is slept out instead of spinning.
void WarteScheibe(int fd, short ereignis)
{
    pollfd p{fd, ereignis, 0};
    const int r = ::poll(&p, 1, SCHEIBE_MS);
    if (r > 0 && !(p.revents & ereignis))
        Schlafe(SCHEIBE_MS);
}

// The other side of a Unix98 pseudo-terminal (majors 136-143).
bool IstPseudoTerminal(int fd)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned m = major(st.st_rdev);
    return m >= 136 && m <= 143;
}

} // namespace

bool CSeriellerPort::Scheitere(std::string* pGrund, const char* schritt)
{
    m_nFehler = errno;
    return Fehler(pGrund, schritt);
}

bool CSeriellerPort::Oeffne(const std::string& strGeraet, std::string* pGrund)
{
    Schliesse();
    const int fd = ::open(strGeraet.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Scheitere(pGrund, "open");
    // The lock also holds against root, which TIOCEXCL would not stop.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return Scheitere(pGrund, e == EWOULDBLOCK ? "belegt (flock)" : "flock");
    }
    m_fd = fd;
    return true;
}

bool CSeriellerPort::Konfiguriere(const SLeitung& leitung, std::string* pGrund)
{
    if (m_fd < 0) {
        errno = EBADF;
        return Scheitere(pGrund, "tcsetattr");
    }
    termios t{};
    if (::tcgetattr(m_fd, &t) != 0)
        return Scheitere(pGrund, "tcgetattr");
    ::cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(PARMRK | IXON | IXOFF | IXANY);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARODD | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    if (leitung.bGeradeParitaet)
        t.c_cflag |= PARENB;
    else
        t.c_cflag &= ~static_cast<tcflag_t>(PARENB);
    if (leitung.bRtsCts)
        t.c_cflag |= CRTSCTS;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, B9600) != 0 || ::cfsetospeed(&t, B9600) != 0)
        return Scheitere(pGrund, "cfsetspeed");
    if (::tcsetattr(m_fd, TCSANOW, &t) != 0) {
        // A pseudo-terminal carries no parity bit and may refuse to be asked for one; a real
        // line that refuses it would garble every character, so only a pty gets the retry.
        if (errno != EINVAL || !IstPseudoTerminal(m_fd) || !leitung.bGeradeParitaet)
            return Scheitere(pGrund, "tcsetattr");
        t.c_cflag &= ~static_cast<tcflag_t>(PARENB);
        if (::tcsetattr(m_fd, TCSANOW, &t) != 0)
            return Scheitere(pGrund, "tcsetattr");
    }
    // Refused by a pseudo-terminal, which has no modem lines.
    const int heben = (leitung.bRts ? TIOCM_RTS : 0) | (leitung.bDtr ? TIOCM_DTR : 0);
    if (heben != 0)
        ::ioctl(m_fd, TIOCMBIS, &heben);
    return true;
}

void CSeriellerPort::Schliesse()
{
    if (m_fd >= 0)
        ::close(m_fd); // also drops the lock
    m_fd = -1;
}

CSeriellerPort::SLesen CSeriellerPort::Lese(std::uint8_t* pZiel, std::size_t nMax, int nWarteMs,
                                            const IUhr& uhr)
{
    SLesen s;
    if (m_fd < 0 || nMax == 0)
        return s;
    const auto ende = uhr.Jetzt() + std::chrono::milliseconds(nWarteMs);
    for (;;) {
        const ssize_t r = ::read(m_fd, pZiel, nMax);
        if (r > 0) {
            s.eErgebnis = ELesen::Gelesen;
            s.nGelesen = static_cast<std::size_t>(r);
            return s;
        }
        if (r < 0 && errno == EINTR)
            continue;
        // EIO: a pseudo-terminal whose other side is gone; nothing can arrive, like a quiet line.
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EIO) {
            m_nFehler = errno;
            s.eErgebnis = ELesen::Fehler;
            s.strGrund = std::string("read: ") + std::strerror(errno);
            return s;
        }
        if (nWarteMs <= 0 || uhr.Jetzt() >= ende)
            return s;
        WarteScheibe(m_fd, POLLIN);
    }
}

bool CSeriellerPort::Schreibe(const std::uint8_t* pDaten, std::size_t n, bool bVerwerfen, int nGrenzeMs,
                              const IUhr& uhr,
                              std::string* pGrund)
{
    if (m_fd < 0) {
        errno = EBADF;
        return Scheitere(pGrund, "write");
    }
    // Only the input: every write is drained, so no output of ours is left to abort, and on a
    // pseudo-terminal an output flush would take back what the far end has not read yet.
    if (bVerwerfen)
        ::tcflush(m_fd, TCIFLUSH);
    std::size_t nGeschrieben = 0;
    auto ende = uhr.Jetzt() + std::chrono::milliseconds(nGrenzeMs);
    while (nGeschrieben < n) {
        const ssize_t r = ::write(m_fd, pDaten + nGeschrieben, n - nGeschrieben);
        if (r > 0) {
            nGeschrieben += static_cast<std::size_t>(r);
            ende = uhr.Jetzt() + std::chrono::milliseconds(nGrenzeMs);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return Scheitere(pGrund, "write");
        if (uhr.Jetzt() >= ende) {
            errno = ETIMEDOUT;
            return Scheitere(pGrund, "write");
        }
        WarteScheibe(m_fd, POLLOUT);
    }
    if (::tcdrain(m_fd) != 0 && errno != EINTR)
        return Scheitere(pGrund, "tcdrain");
    return true;
}

} // namespace plattform
