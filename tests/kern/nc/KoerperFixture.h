#pragma once
// What a body test starts from: a tool table, four clamp records, machine data with two
// reference vectors, and a pass whose profile is 100 wide and 100 high.
//
//   CKoerperFixture f;
//   CWzDaten& wz = f.Wz(1, WZ_TYP_BOHRER);   // place 1 holds a drill: set its dimensions
//   CBasisEintrag& e = f.Element(1, 1, 90);   // tool place 1, side 1, head angle 90
//   CBearbeitungsGeometrie g(f.m_Umgebung);
//
// Clamp record 0 lets the hold-down reach Z 320 (Z max 200, Z zero 0, hold-down offset 120);
// the hold-downs overhang 20 (H). With the 100 x 100 profile the clamp, in its own frame and
// stretched along X, covers among others: the fingers Y -20..130, Z 100..120; the jaw Y 0..40,
// Z -90..160; the guide bars Y -320..0, Z -30..0; the cross cylinders Y -500..-100.

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <memory>
#include <vector>

class CKoerperFixture {
public:
    CKoerperFixture()
    {
        m_Wz.SetSize(10);
        m_Spannbockdaten.resize(4);
        CSpannbockDaten& erster = m_Spannbockdaten[0];
        erster.m_dZMax = 200.0;
        erster.m_dZNull = 0.0;
        erster.m_dNiederhalterZOffset = 120.0;
        m_Maschinendaten.m_dNiederhalterMaxZUeberstand = 20.0;
        m_Maschinendaten.m_aBezugsvektoren = {CVektor(0, 0, 0), CVektor(0, 25, 0)};
        m_Bg.m_ProfilDaten.m_dKollMax = {0.0, 100.0, 100.0};
        m_Umgebung.pWzDaten = &m_Wz;
        m_Umgebung.pSpannbockDaten = &m_Spannbockdaten;
        m_Umgebung.pMaschinendaten = &m_Maschinendaten;
    }

    CWzDaten& Wz(int nPlatz, WZ_TYP nTyp)
    {
        CWzDaten& wz = m_Wz[nPlatz];
        wz.m_nTyp = nTyp;
        return wz;
    }

    // A drill with holder A1 50 (radius AR1), no second holder, L1 120, radius 5.
    CWzDaten& Bohrer(int nPlatz, double dAR1 = 20.0)
    {
        CWzDaten& wz = Wz(nPlatz, WZ_TYP_BOHRER);
        wz.m_dAufnahmeLaenge1 = 50.0;
        wz.m_dAufnahmeRadius1 = dAR1;
        wz.m_dLaenge1 = 120.0;
        wz.m_dRadius1 = 5.0;
        return wz;
    }

    CBasisEintrag& Element(int nWzPlatz, short nSeite, double dWinkelZ)
    {
        m_aElemente.push_back(std::make_unique<CBasisEintrag>());
        CBasisEintrag& e = *m_aElemente.back();
        e.m_WzAnforderung.m_nWzPlatz = nWzPlatz;
        e.m_nSeite = nSeite;
        e.m_dWinkel3 = dWinkelZ;
        e.m_pBgDaten = &m_Bg;
        return e;
    }

    CWzDatenArray m_Wz;
    std::vector<CSpannbockDaten> m_Spannbockdaten;
    CZedivorevDaten m_Maschinendaten;
    CBgDaten m_Bg;
    CNcUmgebung m_Umgebung;
    std::vector<std::unique_ptr<CBasisEintrag>> m_aElemente;
};
