#pragma once
// The benchmarks' machining pass for the collision view: a profile section of n segments 1000
// long on place 1, ten bores on the top (as ten elements or as ten calls of one), tool place
// 3, eight clamps under the pass.

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/profile/ProfilDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/Spannbock.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace bgdxfbench {

// A closed polygon of n segments around a 100 x 50 box, on layer "PROFIL".
inline CDxfZeichnung Schnitt(int n)
{
    CDxfZeichnung z;
    CDxfLayer l;
    l.m_strName = "PROFIL";
    l.m_bSichtbar = 1;
    auto punkt = [n](int i) {
        const double a = 2.0 * 3.141592653589793 * i / n;
        return std::array<double, 2>{50.0 + 50.0 * std::cos(a), 25.0 + 25.0 * std::sin(a)};
    };
    for (int i = 0; i < n; ++i) {
        const auto p = punkt(i), q = punkt(i + 1);
        CDxfLinie li;
        li.m_dStartX = p[0];
        li.m_dStartY = p[1];
        li.m_dEndeX = q[0];
        li.m_dEndeY = q[1];
        li.m_strLayer = "PROFIL";
        l.m_aElemente.emplace_back(li);
    }
    z.m_aLayer.push_back(std::move(l));
    z.m_bGeladen = 1;
    z.BerechneAusdehnung();
    return z;
}

class CDokument : public IBgDxfDokument {
public:
    EBgDxfDokument Art() const override { return eArt; }
    CBgDaten* Bearbeitung() const override { return pBg; }
    const CBasisEintrag* AusgewaehltesElement() const override { return pAuswahl; }
    const std::vector<CSpannbock>* SpannbockListe() const override { return pListe; }
    EBgDxfDokument eArt = EBgDxfDokument::Editor;
    CBgDaten* pBg = nullptr;
    const CBasisEintrag* pAuswahl = nullptr;
    const std::vector<CSpannbock>* pListe = nullptr;
};

// A pass of a 500-segment profile 1000 long with ten bores on the top.
class CSzene {
public:
    // bEinElement: the ten bores are ten calls of one element (ten bodies in one frame).
    explicit CSzene(int nSegmente = 500, bool bEinElement = false)
    {
        m_Wz.SetSize(10);
        m_Wz[3].m_dRadius1 = 5.0;
        m_Wz[3].m_dSchneidenlaenge = 30.0;
        m_Wz[3].m_dLaenge1 = 150.0;
        m_Maschine.m_aBezugsvektoren = {CVektor()};
        m_SpannbockDaten.resize(8);
        m_Nc.pMaschinendaten = &m_Maschine;
        m_Nc.pSpannbockDaten = &m_SpannbockDaten;
        m_Nc.pAufspannplaetze = &m_Plaetze;
        m_Nc.pWzDaten = &m_Wz;
        m_Bg.m_Kontur = Schnitt(nSegmente);
        m_Bg.m_ProfilDaten.m_strDateiname = "000001.01";
        m_Bg.m_ProfilDaten.m_dKollMax[CProfilDaten::Y] = 100.0;
        m_Bg.m_ProfilDaten.m_dKollMax[CProfilDaten::Z] = 50.0;
        m_Bg.m_ProfilDaten.m_dProfillaenge = 1000.0;
        m_Bg.m_dLaenge = 1000.0;
        for (int i = 0; i < 10; ++i) {
            if (bEinElement && i > 0) {
                m_Bg.m_aBasisEintraege[0]->m_aGraphikelementAufrufe.push_back(Bohrung(i));
                continue;
            }
            auto e = std::make_unique<CBasisEintrag>();
            e->m_nSeite = 1;
            e->m_nStatus = 0;
            e->m_WzAnforderung.m_nWzPlatz = 3;
            e->m_dRichtungX = 1.0;
            e->m_aPParameter.resize(13);
            e->m_aPParameter[10].m_dWert = 1000.0;
            e->m_aPParameter[11].m_dWert = 100.0;
            e->m_aPParameter[12].m_dWert = 50.0;
            e->m_aGraphikelementAufrufe.push_back(Bohrung(i));
            m_Bg.m_aBasisEintraege.push_back(std::move(e));
        }
        m_Maschine.m_nAnzahlSpannboecke = 8;
        m_aSpannboecke.resize(8);
        for (std::size_t i = 0; i < 8; ++i)
            m_aSpannboecke[i].m_dPosition = 50.0 + 120.0 * static_cast<double>(i);
        m_Dok.pBg = &m_Bg;
        m_Dok.pListe = &m_aSpannboecke;
        m_pModell = std::make_unique<CBgDxfModell>(CBgDxfUmgebung{&m_Nc, {}});
    }

    // A bore of radius 10 and depth 20 at x 100 i + 50 in the middle of the top.
    static CGraphikelementAufruf Bohrung(int i)
    {
        CGraphikelementAufruf a;
        a.m_nTyp = 2;
        for (double w : {100.0 * i + 50.0, 50.0, 0.0, 10.0, 20.0}) {
            CParameterEintrag par;
            par.m_dWert = w;
            a.m_aParameter.push_back(par);
        }
        return a;
    }

    std::vector<CSpannbock> m_aSpannboecke;
    CWzDatenArray m_Wz;
    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_SpannbockDaten;
    CAufspannplatzVerwaltung m_Plaetze;
    CNcUmgebung m_Nc;
    CBgDaten m_Bg;
    CDokument m_Dok;
    std::unique_ptr<CBgDxfModell> m_pModell;
};

} // namespace bgdxfbench
