/*
 * Waits in poll on an eventfd counter and, when given, on a port descriptor, so that Wecke can end
 * the wait from another thread by adding 1 to the counter. The counter lives as long as the
 * object. If creating it failed, m_fd is negative: Wecke does nothing and poll skips that entry.
 */
#include "plattform/WeckbaresWarten.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace plattform {

CWeckbaresWarten::CWeckbaresWarten() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CWeckbaresWarten::~CWeckbaresWarten()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CWeckbaresWarten::Wecke()
{
    if (m_fd >= 0) {
        const std::uint64_t eins = 1;
        [[maybe_unused]] const auto r = ::write(m_fd, &eins, sizeof eins);
    }
}

CWeckbaresWarten::EErgebnis CWeckbaresWarten::Warte(int nPortFd, int nMs)
{
    pollfd p[2] = {{m_fd, POLLIN, 0}, {nPortFd, POLLIN, 0}};
    const int n = ::poll(p, nPortFd >= 0 ? 2 : 1, nMs);
    bool bGeweckt = false;
    // One read sets the counter back to zero, so three calls of Wecke before a wait end one wait,
    // not three.
    if (n > 0 && (p[0].revents & POLLIN)) {
        std::uint64_t w;
        [[maybe_unused]] const auto r = ::read(m_fd, &w, sizeof w);
        bGeweckt = true;
    }
    if (nPortFd >= 0 && (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)))
        return EErgebnis::PortGestoert;
    if (nPortFd >= 0 && (p[1].revents & POLLIN))
        return EErgebnis::Lesbar;
    return bGeweckt ? EErgebnis::Geweckt : EErgebnis::Abgelaufen;
}

} // namespace plattform
