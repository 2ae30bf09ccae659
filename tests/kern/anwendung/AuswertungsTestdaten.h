#pragma once
// What the evaluation tests and the evaluation benchmark set up alike: pass-file lines, the
// machine they evaluate on, and the context's configuration pointers. No test framework, so
// that the benchmark can include it.

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <string>
#include <vector>

// A pass-file line: keyword padded to 30 characters, ':', value.
inline std::string K(std::string wort, const std::string& wert)
{
    wort.resize(30 + (wort.find("\u00e4") != std::string::npos ? 1 : 0), ' ');
    return wort + ':' + wert;
}

inline std::string Zuweisung(const std::string& name, const std::string& achse, const std::string& wert)
{
    return "Parameter Zuweisung:" + name + ":" + achse + ":2:" + wert;
}

// X -1000..10000, Y 0..2000, Z -500..1000; clamps 150 high with hold-downs 30 above them
// (15 over), safety offset 50, interference-free offset 20.
inline void NcTestmaschine(CZedivorevDaten& m)
{
    m.m_dXMin = -1000.0, m.m_dXMax = 10000.0;
    m.m_dYMin = 0.0, m.m_dYMax = 2000.0;
    m.m_dZMin = -500.0, m.m_dZMax = 1000.0;
    m.m_dSpannbockMaxZ = 150.0;
    m.m_dNiederhalterMaxZOffset = 30.0;
    m.m_dNiederhalterMaxZUeberstand = 15.0;
    m.m_dOffsetSicherheitsebene = 50.0;
    m.m_dOffsetStoerfreieEbene = 20.0;
}

inline void ZeigeKonfiguration(CProgrammKontext& k, CZedivorevDaten& maschine, std::vector<CSpannbockDaten>& spannboecke,
                               CAufspannplatzVerwaltung& plaetze, CSpannbockVerwaltung& verwaltung)
{
    auto& z = k.m_KonfigurationZeiger;
    z.g_pZedivorevDaten = &maschine;
    z.g_pSpannbockDatenArray = &spannboecke;
    z.g_pAufspannplatzVerwaltung = &plaetze;
    z.pSpannbockVerwaltung = &verwaltung;
}
