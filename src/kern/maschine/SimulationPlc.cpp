/*
 * Starts the simulated PLC, raising one input bit before marking it started.
 */
#include "kern/maschine/SimulationPlc.h"

#include "kern/maschine/PlcAbbild.h"

void CSimulationPlc::Starte()
{
    m_abbild.SetzeEingangsBit(5, 4, true);
    m_bGestartet = true;
}
