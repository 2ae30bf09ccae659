/*
 * Replaces files so that readers see either the old or the complete new contents, and reads whole
 * files into memory. Writing goes into a temporary file beside the target: Oeffne creates it,
 * Schreibe fills it, Abschliessen syncs it and renames it over the target. A failed step in this
 * path goes through Fehler, which keeps the first error and removes the temporary file. The actual
 * write call goes through an exchangeable IDateiSchreiben.
 */
#include "plattform/AtomareDatei.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plattform {

namespace {

class CSystemSchreiben final : public IDateiSchreiben {
public:
    ssize_t Schreibe(int fd, const void* daten, std::size_t n) override
    {
        return ::write(fd, daten, n);
    }
};

CSystemSchreiben g_systemSchreiben;
std::atomic<IDateiSchreiben*> g_pStandardSchreiben{&g_systemSchreiben};

// The kernel shows the mask in the process status; only where it does not is the mask taken
// the classic way, set and set back, which is safe here because no thread runs yet.
mode_t LeseUmask()
{
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        // The value follows the six characters of the label and is octal: "0022" gives 18 decimal,
        // that is 022. If it cannot be parsed, the loop ends and the fallback below is used.
        if (zeile.rfind("Umask:", 0) == 0) {
            try {
                return static_cast<mode_t>(std::stoul(zeile.substr(6), nullptr, 8)) & 0777;
            } catch (const std::exception&) {
                break;
            }
        }
    }
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return maske;
}

// Fetched once during static initialisation; UmaskBeimStart only hands out this value, so a later
// change of the process mask has no effect on it.
const mode_t g_umaskBeimStart = LeseUmask();

} // namespace

IDateiSchreiben& SystemSchreiben() { return g_systemSchreiben; }

IDateiSchreiben& StandardSchreiben() { return *g_pStandardSchreiben.load(); }

// Swaps the process-wide writer and remembers the previous one for the destructor. Nested
// replacements must therefore end in reverse order, and the replacement must live longer than this
// object because only its address is kept.
CSchreibenErsatz::CSchreibenErsatz(IDateiSchreiben& ersatz)
    : m_pVorher(g_pStandardSchreiben.exchange(&ersatz))
{
}

CSchreibenErsatz::~CSchreibenErsatz() { g_pStandardSchreiben.store(m_pVorher); }

mode_t UmaskBeimStart() { return g_umaskBeimStart; }

// Without a successful Abschliessen the temporary file is deleted here and the target stays as it
// was.
CAtomareDatei::~CAtomareDatei() { Verwerfen(); }

// Returns false so that callers can pass it straight on. The error number arrives as an argument,
// read before the close and unlink in Verwerfen can change errno.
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
    // The object can be used again: an unfinished earlier file is dropped and its error cleared.
    Verwerfen();
    m_ziel = ziel;
    m_nErrno = 0;
    m_strFehler.clear();
    // mkstemp needs a writable template ending in XXXXXX beside the target.
    std::string name(".");
    name += ziel.filename().string();
    name += ".XXXXXX";
    // For "daten.bin" the pattern is ".daten.bin.XXXXXX" in the same directory. rename() works
    // only within one file system, which a general temporary directory would not guarantee.
    std::string muster = (ziel.parent_path() / name).string();
    m_fd = ::mkostemp(muster.data(), O_CLOEXEC);
    if (m_fd < 0)
        return Fehler(errno, "Cannot create a temporary file for");
    // Set only once the file exists, since Verwerfen deletes whatever is named here. mkostemp has
    // put the final name into the pattern.
    m_temp = muster;
    // Keep the permissions of the file being replaced; new files get the usual 0666 & ~umask.
    struct stat alt {};
    // mkostemp creates the file for its owner only (0600), so without this step a replaced file
    // would lose its access for others.
    if (::stat(ziel.c_str(), &alt) == 0) {
        ::fchmod(m_fd, alt.st_mode & 07777);
    } else {
        ::fchmod(m_fd, 0666 & ~UmaskBeimStart());
    }
    return true;
}

bool CAtomareDatei::SetzeRechte(unsigned nModus)
{
    // Without an open file an earlier error stays the reported one; EBADF is recorded only if
    // there was none, for instance when Oeffne was never called.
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
        const ssize_t n = m_schreiben.Schreibe(m_fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fehler(errno, "Cannot write");
        }
        // A write may take only part of the data: if 600 of 1000 bytes were written, the next pass
        // goes on with the remaining 400.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool CAtomareDatei::Abschliessen()
{
    if (m_fd < 0)
        return m_nErrno ? false : Fehler(EBADF, "Cannot write");
    // The contents must be on disk before the rename; otherwise a power failure could leave the
    // target name on an incomplete file.
    if (::fsync(m_fd) != 0)
        return Fehler(errno, "Cannot sync");
    const int fd = m_fd;
    // Cleared before close(), because the descriptor must not be closed a second time by Verwerfen
    // even if close() reports an error. m_temp is still set, so the temporary file is removed in
    // that case.
    m_fd = -1;
    if (::close(fd) != 0)
        return Fehler(errno, "Cannot close");
    if (::rename(m_temp.c_str(), m_ziel.c_str()) != 0)
        return Fehler(errno, "Cannot replace");
    // After the rename the temporary name no longer exists, and Verwerfen has nothing left to
    // delete.
    m_temp.clear();
    const auto verzeichnis = m_ziel.parent_path().empty() ? std::filesystem::path(".")
                                                          : m_ziel.parent_path();
    // Syncing the directory makes the rename itself durable. Its failure is not reported, since
    // the target has already been replaced.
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
    // Stops at the first failing step; the error text and number remain readable after the
    // clean-up.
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
    // open() accepts a directory for reading, so it is sorted out here and reported as EISDIR.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (fehlerNummer)
            *fehlerNummer = EISDIR;
        return std::nullopt;
    }
    // A regular file is read straight into a string of its size, and the read that brought
    // that size ends it (a pass read opens several files, each spared the read that returns
    // nothing); what says no size (a pipe) is read until the end.
    const bool bRegulaer = S_ISREG(st.st_mode) && st.st_size > 0;
    std::string inhalt;
    std::size_t nGelesen = 0;
    inhalt.resize(bRegulaer ? static_cast<std::size_t>(st.st_size) : 65536);
    for (;;) {
        // Reached only when the size was unknown or zero. The buffer starts at 65536 bytes there,
        // so doubling always makes room.
        if (nGelesen == inhalt.size())
            inhalt.resize(2 * inhalt.size());
        const ssize_t n = ::read(fd, inhalt.data() + nGelesen, inhalt.size() - nGelesen);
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
        nGelesen += static_cast<std::size_t>(n);
        if (bRegulaer && nGelesen == static_cast<std::size_t>(st.st_size))
            break;
    }
    ::close(fd);
    // Cuts off the unused part of the buffer, also when a regular file turned out shorter than its
    // reported size.
    inhalt.resize(nGelesen);
    return inhalt;
}

} // namespace plattform
