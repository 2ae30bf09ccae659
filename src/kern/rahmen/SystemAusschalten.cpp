#include "kern/rahmen/SystemAusschalten.h"

#include "plattform/System.h"

bool CSystemAusschalten::Ausschalten()
{
    // Absolute path: the search path of the environment decides nothing here.
    return plattform::FuehreAus("/usr/bin/systemctl", {"systemctl", "poweroff"});
}
