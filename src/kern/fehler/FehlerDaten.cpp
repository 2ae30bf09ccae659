/*
 * Fills, compares and prints the error record.
 */
#include "kern/fehler/FehlerDaten.h"

#include <ostream>
#include <utility>

void CFehlerDaten::Setze(int nOrt, short nNr, std::string strZeilentext, std::string strInfo,
                         std::optional<int> nZeile, std::optional<std::string> strWert)
{
    m_nFehlerort = nOrt;
    m_nFehlerNr = nNr;
    m_strZeilentext = std::move(strZeilentext);
    m_strInfo = std::move(strInfo);
    // A line number or value not given keeps what the record held before, even from an earlier
    // failure, unless Loesche ran in between.
    if (nZeile)
        m_nZeile = *nZeile;
    if (strWert)
        m_strWert = std::move(*strWert);
}

bool operator==(const CFehlerDaten& a, const CFehlerDaten& b)
{
    // Compares field by field, so a new member must be added here, or records differing only in it
    // count as equal; PrintTo needs it too to show the difference.
    return a.m_nFehlerort == b.m_nFehlerort && a.m_nFehlerNr == b.m_nFehlerNr &&
           a.m_strDatei == b.m_strDatei && a.m_nZeile == b.m_nZeile && a.m_strInfo == b.m_strInfo &&
           a.m_strWert == b.m_strWert && a.m_strZeilentext == b.m_strZeilentext;
}

void PrintTo(const CFehlerDaten& d, std::ostream* os)
{
    *os << "{Fehlerort " << d.m_nFehlerort << ", Fehler-Nr. " << d.m_nFehlerNr << ", Datei \""
        << d.m_strDatei << "\", Zeile " << d.m_nZeile << ", Info \"" << d.m_strInfo << "\", Wert \""
        << d.m_strWert << "\", Zeilentext \"" << d.m_strZeilentext << "\"}";
}
