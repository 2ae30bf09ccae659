#pragma once
// Files dated before 1901. The test's own folder may lie on a file system that clamps such a
// time (ext4 with 32-bit times keeps nothing before 13.12.1901); a memory file system keeps it.

#include "testhilfe/TempVerzeichnis.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>

namespace kervtest {

// 1 March 1833, 12:00 UTC, in seconds since 1970.
inline constexpr std::int64_t k1833 = -4318142400;

// A temporary directory in the memory file system, or in the usual place where there is none.
inline std::unique_ptr<CTempVerzeichnis> SpeicherVerzeichnis(const std::string& praefix)
{
    std::error_code ec;
    // An absolute prefix names the directory it lies in.
    if (std::filesystem::is_directory("/dev/shm", ec))
        return std::make_unique<CTempVerzeichnis>("/dev/shm/" + praefix);
    return std::make_unique<CTempVerzeichnis>(praefix);
}

// Sets the file's last write to the seconds since 1970; false when the file system did not
// store exactly that time.
inline bool SetzeDateiZeit(const std::filesystem::path& p, std::int64_t s)
{
    const timespec t[2] = {{static_cast<std::time_t>(s), 0}, {static_cast<std::time_t>(s), 0}};
    struct stat st {};
    return ::utimensat(AT_FDCWD, p.c_str(), t, 0) == 0 && ::stat(p.c_str(), &st) == 0 && st.st_mtim.tv_sec == s;
}

} // namespace kervtest
