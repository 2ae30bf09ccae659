#include "kern/rahmen/SystemAusschalten.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

bool CSystemAusschalten::Ausschalten()
{
    // Absolute path: the search path of the environment decides nothing here.
    static const char kProgramm[] = "/usr/bin/systemctl";
    char arg0[] = "systemctl";
    char arg1[] = "poweroff";
    char* argv[] = {arg0, arg1, nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, kProgramm, nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
