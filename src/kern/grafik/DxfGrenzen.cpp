/*
 * Grows boxes by comparison alone, so points and boxes can come in any order. A box still as
 * Zuruecksetzen leaves it changes nothing when merged into another that began with a reset.
 */
#include "kern/grafik/DxfGrenzen.h"

void CDxfGrenzen::Zuruecksetzen()
{
    m_dMinX = m_dMinY = m_dMinZ = LEER_MIN;
    m_dMaxX = m_dMaxY = m_dMaxZ = LEER_MAX;
}

void CDxfGrenzen::Erweitere(double dX, double dY)
{
    if (dX < m_dMinX)
        m_dMinX = dX;
    // Not an else branch: the first point after a reset has to set both sides, x = 5 giving 5..5.
    if (dX > m_dMaxX)
        m_dMaxX = dX;
    if (dY < m_dMinY)
        m_dMinY = dY;
    if (dY > m_dMaxY)
        m_dMaxY = dY;
}

void CDxfGrenzen::ErweitereXY(const CDxfGrenzen& g)
{
    if (g.m_dMinX < m_dMinX)
        m_dMinX = g.m_dMinX;
    if (g.m_dMaxX > m_dMaxX)
        m_dMaxX = g.m_dMaxX;
    if (g.m_dMinY < m_dMinY)
        m_dMinY = g.m_dMinY;
    if (g.m_dMaxY > m_dMaxY)
        m_dMaxY = g.m_dMaxY;
}

void CDxfGrenzen::Vereinige(const CDxfGrenzen& g)
{
    ErweitereXY(g);
    if (g.m_dMinZ < m_dMinZ)
        m_dMinZ = g.m_dMinZ;
    if (g.m_dMaxZ > m_dMaxZ)
        m_dMaxZ = g.m_dMaxZ;
}

bool operator==(const CDxfGrenzen& a, const CDxfGrenzen& b)
{
    return a.m_dMinX == b.m_dMinX && a.m_dMinY == b.m_dMinY && a.m_dMinZ == b.m_dMinZ &&
           a.m_dMaxX == b.m_dMaxX && a.m_dMaxY == b.m_dMaxY && a.m_dMaxZ == b.m_dMaxZ;
}
