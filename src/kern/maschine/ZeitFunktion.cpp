/*
 * Reads the system clock afresh on each call for the local second or the millisecond within it.
 */
#include "kern/maschine/ZeitFunktion.h"

#include <chrono>
#include <ctime>

int CZeitFunktion::Sekunde() const
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm lokal{};
    localtime_r(&t, &lokal);
    return lokal.tm_sec;
}

int CZeitFunktion::Millisekunde() const
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // The remainder drops whole seconds: 12345 ms gives 345.
    return static_cast<int>(ms.count() % 1000);
}
