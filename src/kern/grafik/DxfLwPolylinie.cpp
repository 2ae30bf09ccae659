/*
 * Rebuilds the bounds from nothing, so a polyline without points has an empty box.
 */
#include "kern/grafik/DxfLwPolylinie.h"

int CDxfLwPolylinie::BerechneGeometrie()
{
    m_Grenzen.Zuruecksetzen();
    for (const CVektor& p : m_aPunkte)
        m_Grenzen.Erweitere(p.x, p.y);
    return static_cast<int>(m_aPunkte.size());
}
