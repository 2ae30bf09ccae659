#include "plattform/Wanduhr.h"
#include "plattform/DateiZeit.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <utility>

namespace plattform {

namespace {

SOrtszeit Ortszeit(std::time_t zeit)
{
    std::tm t{};
    localtime_r(&zeit, &t);
    SOrtszeit z;
    z.nTag = t.tm_mday;
    z.nMonat = t.tm_mon + 1;
    z.nJahr = t.tm_year + 1900;
    z.nStunde = t.tm_hour;
    z.nMinute = t.tm_min;
    z.nSekunde = t.tm_sec;
    return z;
}

} // namespace

SOrtszeit CSystemWanduhr::Jetzt() const { return Ortszeit(std::time(nullptr)); }

const IWanduhr& SystemWanduhr()
{
    static const CSystemWanduhr uhr;
    return uhr;
}

SOrtszeit OrtszeitVon(std::filesystem::file_time_type t)
{
    using namespace std::chrono;
    // The file clock's epoch lies in 2174: a time before the system clock's earliest would
    // overflow on conversion and shows as that earliest instead.
    const auto epoche = file_clock::to_sys(file_clock::time_point{}).time_since_epoch();
    if (t.time_since_epoch() < system_clock::duration::min() + epoche)
        return Ortszeit(system_clock::to_time_t(system_clock::time_point::min()));
    if (t.time_since_epoch() > system_clock::duration::max() - epoche)
        return Ortszeit(system_clock::to_time_t(system_clock::time_point::max()));
    return Ortszeit(system_clock::to_time_t(file_clock::to_sys(t)));
}

std::optional<SOrtszeit> DateiOrtszeit(const std::filesystem::path& pfad)
{
    const auto t = DateiGeschrieben(pfad);
    if (!t)
        return std::nullopt;
    return Ortszeit(std::chrono::system_clock::to_time_t(*t));
}

std::optional<std::chrono::system_clock::time_point> DateiGeschrieben(const std::filesystem::path& pfad)
{
    using namespace std::chrono;
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0)
        return std::nullopt;
    // The bounds in seconds since 1970, found without converting a time that might not fit:
    // the file clock's epoch lies inside the system clock's range, its extremes may not.
    static const std::pair<std::int64_t, std::int64_t> bereich = [] {
        const std::int64_t epoche =
            duration_cast<seconds>(file_clock::to_sys(file_clock::time_point{}).time_since_epoch()).count();
        const std::int64_t von = std::max(duration_cast<seconds>(file_clock::duration::min()).count() + epoche,
                                          duration_cast<seconds>(system_clock::duration::min()).count());
        const std::int64_t bis = std::min(duration_cast<seconds>(file_clock::duration::max()).count() + epoche,
                                          duration_cast<seconds>(system_clock::duration::max()).count());
        // One second inside, so that the nanoseconds cannot carry a time over the edge.
        return std::pair{von + 1, bis - 1};
    }();
    const std::int64_t s = st.st_mtim.tv_sec;
    if (s < bereich.first || s > bereich.second)
        return std::nullopt;
    return system_clock::time_point(duration_cast<system_clock::duration>(seconds(s) + nanoseconds(st.st_mtim.tv_nsec)));
}

} // namespace plattform
