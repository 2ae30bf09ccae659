/*
 * Guards against a second running copy with a non-blocking exclusive flock. Sperren opens the
 * file, tries for the lock and keeps the descriptor in m_fd only on success; Freigeben gives up
 * both, and -1 means that nothing is held.
 */
#include "plattform/EinzelInstanz.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plattform {

CEinzelInstanz::Ergebnis CEinzelInstanz::Sperren(const std::filesystem::path& sperrDatei)
{
    // flock belongs to the open file, not to the process: a second open of the same path would be
    // refused by our own earlier lock.
    Freigeben();
    m_nErrno = 0;
    const int fd = ::open(sperrDatei.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_nErrno = errno;
        return Ergebnis::Fehler;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved before close, which may overwrite errno.
        m_nErrno = errno;
        ::close(fd);
        return m_nErrno == EWOULDBLOCK ? Ergebnis::LaeuftBereits : Ergebnis::Fehler;
    }
    m_fd = fd;
    return Ergebnis::Gesperrt;
}

void CEinzelInstanz::Freigeben()
{
    if (m_fd < 0)
        return;
    // The file stays: removing it would let a third copy lock a fresh file while a second
    // one still holds the old, unlinked one.
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

std::filesystem::path SperrDateiPfad(const std::filesystem::path& programmVerzeichnis, std::string_view name)
{
    const std::string datei = std::string(name) + ".sperre";
    if (::access(programmVerzeichnis.c_str(), W_OK) == 0)
        return programmVerzeichnis / datei;
    const char* laufzeit = std::getenv("XDG_RUNTIME_DIR");
    if (laufzeit && *laufzeit)
        return std::filesystem::path(laufzeit) / datei;
    return std::filesystem::temp_directory_path() /
           (std::string(name) + "-" + std::to_string(::getuid()) + ".sperre");
}

} // namespace plattform
