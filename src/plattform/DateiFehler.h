#pragma once
// The cause numbers and texts that the system's error records carry for a file that cannot be
// opened or created, taken from an errno value.

#include <filesystem>
#include <string>

namespace plattform {

enum DateiFehlerUrsache {
    keinFehler = 0,
    allgemein = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    diskFull = 13,
};

// A missing file is fileNotFound when its directory exists and badPath when it does not.
DateiFehlerUrsache UrsacheAusErrno(int err, const std::filesystem::path& pfad);

// "fileNotFound", "badPath", "invalidFile" or "Error not defined": the texts the error records
// of the start-up files carry.
std::string UrsachenText(DateiFehlerUrsache ursache);

} // namespace plattform
