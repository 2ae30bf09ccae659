// What a machining pass derives from its profile: the system parameters P0..P12 that the
// definition language reads, the side values of a face, and a substitute contour where the
// profile has no drawing.

#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/Seitentransformation.h"
#include "kern/grafik/DxfLayer.h"
#include "kern/grafik/DxfLinie.h"

int CBgDaten::BerechneSystemParameter()
{
    const CProfilDaten& p = m_ProfilDaten;
    const auto& hMin = p.m_dHuellMin;
    const auto& hMax = p.m_dHuellMax;
    const auto& kMin = p.m_dKollMin;
    const auto& kMax = p.m_dKollMax;
    // The support surface of the clamps is the height every Z of the profile starts from.
    const double z0 = m_pUmgebung != nullptr && m_pUmgebung->pMaschinenversatz != nullptr
                          ? m_pUmgebung->pMaschinenversatz->GibSpannbockZNullposition()
                          : 0.0;
    enum { X = CProfilDaten::X, Y = CProfilDaten::Y, Z = CProfilDaten::Z };
    const struct {
        double d;
        short nAchse;
    } werte[13] = {
        {hMin[X] - kMin[X], 20}, {-hMax[Y], 22},          {z0 + hMin[Z], 24},
        {hMax[X] - hMin[X], 20}, {hMax[Y] - hMin[Y], 22}, {hMax[Z] - hMin[Z], 24},
        {0.0, 30},               {0.0, 20},               {-kMax[Y], 22},
        {z0 + kMin[Z], 24},      {kMax[X] - kMin[X], 20}, {kMax[Y] - kMin[Y], 22},
        {kMax[Z] - kMin[Z], 24},
    };
    // The NC writer and the clamp positioning read the piece's length and collision box from
    // the pass itself; without them every safe height and end position would take a piece of
    // length 0 lying flat on the clamps.
    m_dLaenge = p.m_dProfillaenge;
    m_adKollisionMin = kMin;
    m_adKollisionMax = kMax;
    if (m_aP.size() < 13)
        m_aP.resize(13);
    for (std::size_t i = 0; i < 13; ++i) {
        m_aP[i].m_dWert = werte[i].d;
        m_aP[i].m_nArt = CParameterEintrag::ART_LAENGE;
        m_aP[i].m_nAchsCode = werte[i].nAchse;
    }
    return 0;
}

int CBgDaten::BerechneSeitenParameter(const CParameterTabelle& tabelle, int nSeite, int nDrehung,
                                      bool bTausch)
{
    return ::BerechneSeitenParameter(tabelle, nSeite, nDrehung, bTausch);
}

void CBgDaten::ErzeugeErsatzKontur(CDxfZeichnung& zeichnung, double dHoehe, double dBreite)
{
    CDxfLayer layer;
    layer.m_strName = "PROFIL";
    layer.m_bSichtbar = 1;
    layer.m_nFarbe = 0;
    const double strecken[4][4] = {{0, 0, dBreite, 0},
                                   {dBreite, 0, dBreite, dHoehe},
                                   {0, 0, 0, dHoehe},
                                   {0, dHoehe, dBreite, dHoehe}};
    for (const auto& s : strecken) {
        CDxfLinie linie;
        linie.m_dStartX = s[0];
        linie.m_dStartY = s[1];
        linie.m_dEndeX = s[2];
        linie.m_dEndeY = s[3];
        linie.m_dExtra = 1.0;
        linie.m_nFarbe = 1;
        linie.m_strLayer = "PROFIL";
        layer.m_aElemente.emplace_back(std::move(linie));
    }
    layer.m_Grenzen.m_dMinX = 0.0;
    layer.m_Grenzen.m_dMaxX = dBreite;
    layer.m_Grenzen.m_dMinY = 0.0;
    layer.m_Grenzen.m_dMaxY = dHoehe;
    zeichnung.m_aLayer.push_back(std::move(layer));
    zeichnung.BerechneAusdehnung();
    zeichnung.m_bGeladen = 1;
}
