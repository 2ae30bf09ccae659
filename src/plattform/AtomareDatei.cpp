#include "plattform/AtomareDatei.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plattform {

namespace {
thread_local std::optional<std::size_t> t_fehlerNach;
}

void CAtomareDatei::SimuliereFehlerNachBytes(std::optional<std::size_t> n) { t_fehlerNach = n; }

CAtomareDatei::~CAtomareDatei() { Verwerfen(); }

bool CAtomareDatei::Fehler(int err, const char* schritt)
{
    if (m_nErrno == 0) {
        m_nErrno = err;
        m_strFehler = std::string(schritt) + " " + m_ziel.string() + ": " + std::strerror(err);
    }
    Verwerfen();
    return false;
}

bool CAtomareDatei::Oeffne(const std::filesystem::path& ziel)
{
    Verwerfen();
    m_ziel = ziel;
    m_nErrno = 0;
    m_strFehler.clear();
    m_nGeschrieben = 0;
    m_fehlerNach = t_fehlerNach;
    t_fehlerNach.reset();
    // mkstemp needs a writable template ending in XXXXXX beside the target.
    std::string name(".");
    name += ziel.filename().string();
    name += ".XXXXXX";
    std::string muster = (ziel.parent_path() / name).string();
    m_fd = ::mkostemp(muster.data(), O_CLOEXEC);
    if (m_fd < 0)
        return Fehler(errno, "Cannot create a temporary file for");
    m_temp = muster;
    // Keep the permissions of the file being replaced; new files get the usual 0666 & ~umask.
    struct stat alt {};
    if (::stat(ziel.c_str(), &alt) == 0) {
        ::fchmod(m_fd, alt.st_mode & 07777);
    } else {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        ::fchmod(m_fd, 0666 & ~maske);
    }
    return true;
}

bool CAtomareDatei::SetzeRechte(unsigned nModus)
{
    if (m_fd < 0)
        return m_nErrno ? false : Fehler(EBADF, "Cannot set the permissions of");
    if (::fchmod(m_fd, static_cast<mode_t>(nModus & 07777)) != 0)
        return Fehler(errno, "Cannot set the permissions of");
    return true;
}

bool CAtomareDatei::Schreibe(std::string_view bytes)
{
    if (m_fd < 0)
        return m_nErrno ? false : Fehler(EBADF, "Cannot write");
    while (!bytes.empty()) {
        std::size_t stueck = bytes.size();
        if (m_fehlerNach) {
            if (m_nGeschrieben >= *m_fehlerNach)
                return Fehler(ENOSPC, "Cannot write");
            stueck = std::min(stueck, *m_fehlerNach - m_nGeschrieben);
        }
        const ssize_t n = ::write(m_fd, bytes.data(), stueck);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fehler(errno, "Cannot write");
        }
        m_nGeschrieben += static_cast<std::size_t>(n);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool CAtomareDatei::Abschliessen()
{
    if (m_fd < 0)
        return m_nErrno ? false : Fehler(EBADF, "Cannot write");
    if (::fsync(m_fd) != 0)
        return Fehler(errno, "Cannot sync");
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return Fehler(errno, "Cannot close");
    if (::rename(m_temp.c_str(), m_ziel.c_str()) != 0)
        return Fehler(errno, "Cannot replace");
    m_temp.clear();
    const auto verzeichnis = m_ziel.parent_path().empty() ? std::filesystem::path(".")
                                                          : m_ziel.parent_path();
    const int dfd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void CAtomareDatei::Verwerfen()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool SchreibeDateiAtomar(const std::filesystem::path& ziel, std::string_view bytes,
                         std::string* fehler, int* fehlerNummer)
{
    CAtomareDatei datei;
    const bool ok = datei.Oeffne(ziel) && datei.Schreibe(bytes) && datei.Abschliessen();
    if (!ok) {
        if (fehler)
            *fehler = datei.Fehlertext();
        if (fehlerNummer)
            *fehlerNummer = datei.FehlerNummer();
    }
    return ok;
}

std::optional<std::string> LeseDateiBytes(const std::filesystem::path& pfad, int* fehlerNummer)
{
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (fehlerNummer)
            *fehlerNummer = errno;
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (fehlerNummer)
            *fehlerNummer = EISDIR;
        return std::nullopt;
    }
    std::string inhalt;
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (fehlerNummer)
                *fehlerNummer = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return inhalt;
}

} // namespace plattform
