/*
 * Wraps a few system calls behind plain results, a bool or a string. Where a function offers
 * fehlerNummer, it is written only on failure. The functions keep no state of their own and need
 * no order of calls.
 */
#include "plattform/System.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plattform {

bool IstLesbar(const std::filesystem::path& pfad)
{
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string HeimVerzeichnis()
{
    // An empty HOME counts as unset.
    const char* heim = std::getenv("HOME");
    if (heim && *heim)
        return heim;
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : "/";
}

bool FuehreAus(const std::filesystem::path& programm, const std::vector<std::string>& argumente)
{
    if (!programm.is_absolute() || argumente.empty())
        return false;
    std::vector<std::string> kopie = argumente; // posix_spawn takes non-const strings
    std::vector<char*> argv;
    for (std::string& a : kopie)
        argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, programm.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR waits again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    // A child ended by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool BenenneUmOhneErsetzen(const std::filesystem::path& alt, const std::filesystem::path& neu,
                           int* fehlerNummer)
{
    auto fehler = [&](int e) {
        if (fehlerNummer)
            *fehlerNummer = e;
        return false;
    };
    if (::renameat2(AT_FDCWD, alt.c_str(), AT_FDCWD, neu.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Other errors, such as EEXIST for a taken name, are final and must not reach the fallback.
    if (errno != EINVAL && errno != ENOSYS)
        return fehler(errno);
    // A file system without the flag: a second link fails on a taken name just the same.
    if (::link(alt.c_str(), neu.c_str()) != 0)
        return fehler(errno);
    // If the old name cannot be removed, the new link is taken back so that the file does not keep
    // both names. errno is saved first because the second unlink may overwrite it.
    if (::unlink(alt.c_str()) != 0) {
        const int e = errno;
        ::unlink(neu.c_str());
        return fehler(e);
    }
    return true;
}

bool EntferneDatei(const std::filesystem::path& pfad, int* fehlerNummer)
{
    if (::unlink(pfad.c_str()) == 0 || errno == ENOENT)
        return true;
    if (fehlerNummer)
        *fehlerNummer = errno;
    return false;
}

} // namespace plattform
