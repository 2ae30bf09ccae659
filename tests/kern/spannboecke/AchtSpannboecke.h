#pragma once
// The clamps of the clamp tests and benchmarks: a machine X 0..dXMax with clearance 3, end
// margin 20 and parking width 150; 8 clamps 100 wide (offsets 10/10, usable 80, top Z 50) at
// 100 + 700c, free in every list between 0 and dXMax; and the place the clamp search runs on.
// No test framework, so that the benchmarks can build on it too.

#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <memory>
#include <vector>

inline void AchtSpannboecke(CZedivorevDaten& maschine, std::vector<CSpannbockDaten>& daten,
                            CSpannbockVerwaltung& verwaltung, double dXMax)
{
    maschine.m_dXMin = 0.0;
    maschine.m_dXMax = dXMax;
    maschine.m_dSpannbockAbstand = 3.0;
    maschine.m_dSpannbockIdealueberstand = 20.0;
    maschine.m_dSpannbockMaxBreiteX = 150.0; // parking width (the largest-width field, set apart)
    maschine.m_nAnzahlSpannboecke = 8;
    daten.resize(8);
    for (auto& l : verwaltung.m_aSpannbockListen)
        l.resize(8);
    for (int c = 0; c < 8; ++c) {
        CSpannbockDaten& d = daten[static_cast<std::size_t>(c)];
        d.m_dBreiteX = 100.0;
        d.m_dOffsetLinks = d.m_dOffsetRechts = 10.0;
        d.m_dNutzbreiteX = 80.0;
        d.m_dZNull = 50.0;
        d.m_dPosition = 100.0 + 700.0 * c;
        for (auto& l : verwaltung.m_aSpannbockListen) {
            CSpannbock& s = l[static_cast<std::size_t>(c)];
            s.m_dPosition = d.m_dPosition;
            s.m_dMinPosition = 0.0;
            s.m_dMaxPosition = dXMax;
        }
    }
}

// The place the clamp search runs on: at 1000, machined zone 980..4020, holding one pass
// 3000 long with Lmax 1800.
inline CBgDaten& PlatzMitEinemBg(CAufspannplatz& platz)
{
    platz.m_dPosition = 1000.0;
    platz.m_dBearbeitungVon = 980.0;
    platz.m_dBearbeitungBis = 4020.0;
    platz.m_nAnzahlBg = 1;
    platz.m_apBgDaten[0] = std::make_unique<CBgDaten>();
    CBgDaten& bg = *platz.m_apBgDaten[0];
    bg.m_dLaenge = 3000.0;
    bg.m_ProfilDaten.m_dMaxSpannbockabstand = 1800.0;
    bg.m_Kopfdaten.m_strBgName = "BG000001.01";
    return bg;
}
