#pragma once
// The clamp search's test fixture: machine X 0..6000, clearance 3, parking width 150, keep
// tolerance 0.5, end margin 20; 8 clamps 100 wide (offsets 10/10, top Z 50) at 100 + 700c,
// limits 0..6000; place 0 at 1000, machined zone 980..4020; pass 3000 long, Lmax 1800.

#include "AchtSpannboecke.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "kern/spannboecke/SpannbockPositionierung.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>


class PositionierungStart : public ::testing::Test {
protected:
    PositionierungStart()
    {
        AchtSpannboecke(m_Maschine, m_Daten, m_Verwaltung, 6000.0);
        m_Umgebung = {&m_Maschine, &m_Daten, nullptr, nullptr, 0.5};
        PlatzMitEinemBg(m_Platz);
    }

    // Clamp c held by another place at position p in every list.
    void AndererPlatz(int c, double p)
    {
        for (auto& l : m_Verwaltung.m_aSpannbockListen) {
            CSpannbock& s = l[static_cast<std::size_t>(c)];
            s.m_bZugeordnet = 1;
            s.m_dPosition = p;
            s.m_nPlatzPosition = 3;
        }
    }

    // Tool place 1 a drill of radius 5 (wz must outlive the search); the piece X 0..3000,
    // Z 0..100 in the profile values, as the empty areas of cut-outs need them.
    void BohrerUndStueck(CWzDatenArray& wz)
    {
        wz.SetSize(2);
        wz[1].m_nTyp = WZ_TYP_BOHRER;
        wz[1].m_dRadius1 = 5.0;
        m_Umgebung.pWzDaten = &wz;
        m_Maschine.m_aBezugsvektoren = {CVektor(0, 0, 0)};
        CParameterArray& aP = m_Platz.m_apBgDaten[0]->m_aP;
        aP.resize(14);
        aP[10].m_dWert = 3000.0;
        aP[12].m_dWert = 100.0;
    }

    CBasisEintrag& Element(double xs)
    {
        auto& a = m_Platz.m_apBgDaten[0]->m_aBasisEintraege;
        a.push_back(std::make_unique<CBasisEintrag>());
        a.back()->m_Bearbeitungsbereich = {xs, 0, 0, xs + 10, 0, 0};
        return *a.back();
    }

    std::unique_ptr<CSpannbockPositionierung> Suche()
    {
        auto p = std::make_unique<CSpannbockPositionierung>(m_Verwaltung, m_Umgebung);
        p->m_pPlatz = &m_Platz;
        p->m_nPlatz = 0;
        return p;
    }

    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_Daten;
    CSpannbockUmgebung m_Umgebung;
    CSpannbockVerwaltung m_Verwaltung;
    CAufspannplatz m_Platz;
};

// Records what the test display is shown at each intermediate state.
class Testanzeige : public ISpannbockTestanzeige {
public:
    void Zwischenstand(int nZustand, const CSpannbockVerwaltung& v) override
    {
        m_aZustaende.push_back(nZustand);
        m_bZwischenstand = v.m_bZwischenstand;
        m_dLinks = v.m_aSpannbockListen[0][0].m_dPosition;
    }
    std::vector<int> m_aZustaende;
    int m_bZwischenstand = 0;
    double m_dLinks = 0.0;
};
