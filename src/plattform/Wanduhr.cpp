#include "plattform/Wanduhr.h"

#include <ctime>

namespace plattform {

SOrtszeit CSystemWanduhr::Jetzt() const
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    SOrtszeit z;
    z.nTag = t.tm_mday;
    z.nMonat = t.tm_mon + 1;
    z.nJahr = t.tm_year + 1900;
    z.nStunde = t.tm_hour;
    z.nMinute = t.tm_min;
    z.nSekunde = t.tm_sec;
    return z;
}

} // namespace plattform
