/*
 * Sorts errno values into the cause numbers of the error records and gives the texts for them.
 * Only a missing file needs a look at the disk; the rest follows from the number alone.
 */
#include "plattform/DateiFehler.h"

#include <cerrno>
#include <system_error>

namespace plattform {

DateiFehlerUrsache UrsacheAusErrno(int err, const std::filesystem::path& pfad)
{
    switch (err) {
    case 0:
        return keinFehler;
    case ENOENT: {
        std::error_code ec;
        const auto verzeichnis = pfad.parent_path();
        // A bare file name has no parent and stays fileNotFound. With ec, is_directory returns
        // false instead of throwing, so a directory that cannot be examined gives badPath.
        if (!verzeichnis.empty() && !std::filesystem::is_directory(verzeichnis, ec))
            return badPath;
        return fileNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EINVAL:
    case EBADF:
        return invalidFile;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    default:
        return allgemein;
    }
}

std::string UrsachenText(DateiFehlerUrsache ursache)
{
    switch (ursache) {
    case fileNotFound: return "fileNotFound";
    case badPath: return "badPath";
    case invalidFile: return "invalidFile";
    default: return "Error not defined";
    }
}

} // namespace plattform
