#include "plattform/Wanduhr.h"

#include <chrono>
#include <ctime>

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

SOrtszeit OrtszeitVon(std::filesystem::file_time_type t)
{
    const auto sys = std::chrono::file_clock::to_sys(t);
    return Ortszeit(std::chrono::system_clock::to_time_t(sys));
}

} // namespace plattform
