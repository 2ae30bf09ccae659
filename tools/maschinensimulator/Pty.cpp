/*
 * Provides the line's descriptor, either the master of a new pseudo-terminal or an existing serial
 * device. Both are put into raw mode and end up non-blocking. The pty master belongs to the
 * object, which closes it.
 */
#include "Pty.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace maschinensimulator {

namespace {

bool Roh(int fd)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    // CLOCAL ignores the modem control lines, and CREAD enables reception.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

} // namespace

CPty::~CPty()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CPty::Oeffne(std::string* pFehler)
{
    auto fehler = [&](const char* schritt) {
        // The error text is built before close, which may change errno. Resetting m_fd keeps the
        // destructor from closing the descriptor again.
        if (pFehler)
            *pFehler = std::string(schritt) + ": " + std::strerror(errno);
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return false;
    };
    m_fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_fd < 0)
        return fehler("posix_openpt");
    if (::grantpt(m_fd) != 0)
        return fehler("grantpt");
    if (::unlockpt(m_fd) != 0)
        return fehler("unlockpt");
    char name[128];
    if (::ptsname_r(m_fd, name, sizeof name) != 0)
        return fehler("ptsname");
    m_strGegenseite = name;
    if (!Roh(m_fd))
        return fehler("tcsetattr");
    // Opening and closing the other side once puts the master into the hang-up state until
    // the PC opens it, so nothing we send before that piles up in the pty.
    const int s = ::open(name, O_RDWR | O_NOCTTY);
    if (s >= 0)
        ::close(s);
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    return true;
}

int CPty::OeffneSeriell(const std::string& strPfad)
{
    // O_NONBLOCK also keeps open from waiting for a carrier.
    const int fd = ::open(strPfad.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (!Roh(fd)) {
        ::close(fd);
        return -1;
    }
    ::tcflush(fd, TCIOFLUSH);
    // The caller owns this descriptor and must close it; m_fd is not touched.
    return fd;
}

} // namespace maschinensimulator
