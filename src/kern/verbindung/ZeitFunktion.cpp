/*
 * Takes second and millisecond from separate clock readings, so a pair can straddle a change of
 * second.
 */
#include "kern/verbindung/ZeitFunktion.h"

#include "plattform/Wanduhr.h"

#include <chrono>

int CZeitFunktion::Sekunde() const
{
    return plattform::CSystemWanduhr().Jetzt().nSekunde;
}

int CZeitFunktion::Millisekunde() const
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return static_cast<int>(ms.count() % 1000);
}
