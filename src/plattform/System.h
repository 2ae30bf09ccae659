#pragma once
// Services of the operating system that the core needs: whether a file can be opened, the
// user's home, running a program. The core calls these and never the system itself, so that a
// port replaces this file and nothing above it.

#include <filesystem>
#include <string>
#include <vector>

namespace plattform {

// True when the file can be opened for reading now (rights included).
bool IstLesbar(const std::filesystem::path& pfad);

// The user's home directory: $HOME, else the user database's entry, else "/".
std::string HeimVerzeichnis();

// Runs the program (an absolute path; no search path, no shell, so no argument is ever read as
// a command) with the arguments, argv[0] first, and waits for its end. True when it ran and
// ended with status 0.
bool FuehreAus(const std::filesystem::path& programm, const std::vector<std::string>& argumente);

// Renames a file within its file system but never over an existing entry (on this system two
// names that differ only in case are two files). False with errno in fehlerNummer (EEXIST when
// the new name is taken) when nothing was renamed.
bool BenenneUmOhneErsetzen(const std::filesystem::path& alt, const std::filesystem::path& neu,
                           int* fehlerNummer = nullptr);

// Removes a file; true when it is gone afterwards (also when it was not there). False with
// errno in fehlerNummer when it is still there.
bool EntferneDatei(const std::filesystem::path& pfad, int* fehlerNummer = nullptr);

} // namespace plattform
