#include "kern/plc/SimulationPlc.h"

#include "kern/plc/PlcAbbild.h"

void CSimulationPlc::Starte()
{
    m_abbild.SetzeEingangsBit(5, 4, true);
    m_bGestartet = true;
}
