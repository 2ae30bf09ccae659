/*
 * Writes a head orientation and an NC position as one line of text in braces, through the PrintTo
 * signature that GoogleTest looks for when it prints values.
 */
#include "kern/nc/NcPosition.h"

#include <ostream>

void PrintTo(const CNcOrientierung& o, std::ostream* os)
{
    *os << "{Winkelkopf " << o.m_bWinkelkopf << ", Seite " << o.m_nSeite << ", Winkel "
        << o.m_dWinkel1 << '/' << o.m_dWinkel2 << '/' << o.m_dWinkel3 << '}';
}

void PrintTo(const CNcPosition& p, std::ostream* os)
{
    *os << "{SicherheitsZ " << p.m_dSicherheitsZ << ", Fahrfall " << p.m_nFahrfall
        << ", Bezugsende " << int(p.m_cBezugsende) << ", Platz " << p.m_nAufspannplatz
        << ", Rueckzug " << p.m_dRueckzugsebene << ", Anfahrebene " << p.m_dAnfahrebene
        << ", Anfahrpunkt " << p.m_dAnfahrX << '/' << p.m_dAnfahrY << '/' << p.m_dAnfahrZ
        << ", Orientierung ";
    // Reuses the overload above, so the orientation appears as a nested pair of braces.
    PrintTo(p.m_Orientierung, os);
    *os << '}';
}
