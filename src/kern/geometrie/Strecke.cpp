/*
 * Compares, moves and prints a segment by passing each operation on to its start and end points.
 */
#include "kern/geometrie/Strecke.h"

#include <ostream>

bool CStrecke::operator==(const CStrecke& s) const
{
    return m_vStart == s.m_vStart && m_vEnde == s.m_vEnde;
}

void CStrecke::Verschiebe(const CVektor& v)
{
    m_vStart += v;
    m_vEnde += v;
}

void PrintTo(const CStrecke& s, std::ostream* os)
{
    PrintTo(s.m_vStart, os);
    *os << " -> ";
    PrintTo(s.m_vEnde, os);
}
