#include "kern/plc/SimulationPlc.h"

#include "kern/plc/PlcAbbild.h"
#include "kern/plc/PlcBelegung.h"

void CSimulationPlc::Starte()
{
    m_abbild.SetzeEingangsBit(plc::kEinPlcBereit, true);
    m_bGestartet = true;
}
