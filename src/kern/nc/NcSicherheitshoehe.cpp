// Safe height, approach side and approach planes of one machining element.
//
// The collision box of a pass gives the profile's faces; the machine data give the lowest
// height over the table (clamp tops plus hold-downs) and the clearances. Heights keep the
// safety offset above the higher of profile and clamps, plus the part of the head below the
// spindle axis when it works from the side; planes keep the interference-free offset in front
// of the box. A disc-like tool (disc cutter, form cutters) may have to approach from another
// side than its machining side: the region of its point around the box decides.

#include "kern/nc/NcProgramm.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/geometrie/Vektor.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/NcKopfStoerkontur.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool IstScheibenartig(int nTyp)
{
    return nTyp == WZ_TYP_SCHEIBENFRAESER || nTyp == WZ_TYP_FORMFRAESER_AK ||
           nTyp == WZ_TYP_FORMFRAESER;
}

bool IstSeite(int s) { return s >= 1 && s <= 6; }

// Where a point lies around the box in the plane across the tool axis of one side.
struct SKlassifikation {
    int nAchseA, nAchseB;          // 0 X', 1 Y', 2 Z'
    int nAMin, nAAusdehnung;       // P indices of the box along a
    int nBMin, nBAusdehnung;
    short nAPlus, nBPlus, nAMinus, nBMinus, nInnen;
};

std::optional<SKlassifikation> KlassifikationFuerSeite(int s)
{
    switch (s) {
    case 1: return SKlassifikation{1, 0, 8, 11, 7, 10, 4, 6, 2, 5, 1};
    case 2: return SKlassifikation{2, 0, 9, 12, 7, 10, 1, 6, 3, 5, 2};
    case 4: return SKlassifikation{2, 0, 9, 12, 7, 10, 1, 6, 3, 5, 4};
    case 5: return SKlassifikation{1, 2, 8, 11, 9, 12, 4, 1, 2, 3, 5};
    case 6: return SKlassifikation{1, 2, 8, 11, 9, 12, 4, 1, 2, 3, 6};
    default: return std::nullopt;
    }
}

double Groesser(double r, double t) { return r > t ? r : t; }

} // namespace

const CAufspannplatz* CNcProgramm::PlatzVon(const CBasisEintrag& element) const
{
    if (m_Umgebung.pAufspannplaetze == nullptr || element.m_nAufspannplatz < 0 ||
        static_cast<std::size_t>(element.m_nAufspannplatz) >= Plaetze().size())
        return nullptr;
    return &Plaetze()[static_cast<std::size_t>(element.m_nAufspannplatz)];
}

short CNcProgramm::BerechneSicherheitshoehe(const CBasisEintrag* pVorher,
                                            const CBasisEintrag* pElement, int bZwischenplaetze,
                                            int bAbfahren)
{
    if (pVorher != nullptr && pVorher->m_nAufspannplatz == -1)
        return Fehler(16000, 51);
    if (pElement == nullptr)
        return Fehler(16000, 107);
    const CBasisEintrag& e = *pElement;
    if (m_Umgebung.pMaschinendaten == nullptr || m_Umgebung.pSpannbockDaten == nullptr ||
        m_Umgebung.pSpannbockDaten->empty() || m_Umgebung.pWzDaten == nullptr)
        return Fehler(16012, FEHLER_DATEN_FEHLEN);
    const CZedivorevDaten& md = *m_Umgebung.pMaschinendaten;
    if (e.m_nReferenzIndex < 0 ||
        static_cast<std::size_t>(e.m_nReferenzIndex) >= md.m_aBezugsvektoren.size())
        return Fehler(16012, FEHLER_DATEN_FEHLEN);

    const CSpannbockDaten& sb0 = m_Umgebung.pSpannbockDaten->front();
    const double dY0 =
        sb0.m_dYNull + md.m_aBezugsvektoren[static_cast<std::size_t>(e.m_nReferenzIndex)].y;
    const double dZ0 = sb0.m_dZNull;
    const double dXP = PlatzX(e);
    const double dH0 = md.m_dSpannbockMaxZ + md.m_dNiederhalterMaxZOffset;
    const int nTyp = e.m_WzAnforderung.m_nWzTyp;
    const bool bScheibe = IstScheibenartig(nTyp);
    CNcPosition& pos = m_PosNach;
    const int s = pos.m_Orientierung.m_nSeite;

    if (bAbfahren != 0 && !bScheibe && (s == 1 || s == 5))
        return 0;

    const CAufspannplatz* pPlatz = PlatzVon(e);
    const CBgDaten* pB = pPlatz != nullptr ? Bg(*pPlatz) : e.m_pBgDaten;
    if (pB == nullptr)
        return Fehler(16012, FEHLER_DATEN_FEHLEN);
    const CBgDaten& b = *pB;
    const double dOben = dZ0 + b.m_adKollisionMax[2];
    const double dHOben =
        dOben < dH0 ? std::min(dOben + md.m_dNiederhalterMaxZUeberstand, dH0) : dOben;

    // Radius 1 of the element's tool; a place outside the table is reported, not read.
    const auto Radius = [&](double& r) -> short {
        const int nWz = e.m_WzAnforderung.GetWzPlatz();
        if (nWz < 0 || nWz >= m_Umgebung.pWzDaten->GetSize())
            return Fehler(16012, FEHLER_DATEN_FEHLEN);
        r = (*m_Umgebung.pWzDaten)[nWz].m_dRadius1;
        return 0;
    };

    if (bAbfahren == 0) {
        if (!IstSeite(s) || s == 3)
            return Fehler(16001, 19);
        double r = 0.0;
        if (s != 1 && (bScheibe || (pVorher != nullptr &&
                                    IstScheibenartig(pVorher->m_WzAnforderung.m_nWzTyp))))
            if (Radius(r) != 0)
                return 1;
        pos.m_dSicherheitsZ = dH0 + md.m_dOffsetSicherheitsebene;
        const double m = Groesser(r, g_adKopfStoerkontur[static_cast<std::size_t>(s)][KOPF_MINUS_Z]);
        const auto Hoehe = [&](const CBgDaten& bg) {
            return std::max(dZ0 + bg.m_adKollisionMax[2], dH0) + md.m_dOffsetSicherheitsebene + m;
        };
        if (bZwischenplaetze != 0) {
            pos.m_dSicherheitsZ += m;
            const long nPlaetze = std::min<long>(md.m_nAnzahlAufspannplaetze,
                                                 static_cast<long>(Plaetze().size()));
            long nVon = 0;
            long nBis = nPlaetze - 1;
            if (pVorher != nullptr) {
                nVon = std::max<long>(0, std::min(pVorher->m_nAufspannplatz, e.m_nAufspannplatz));
                nBis = std::min<long>(nBis, std::max(pVorher->m_nAufspannplatz, e.m_nAufspannplatz));
            }
            for (long p = nVon; p <= nBis; ++p) {
                const CAufspannplatz& platz = Plaetze()[static_cast<std::size_t>(p)];
                if (platz.m_nStatus == 0)
                    continue;
                const CBgDaten* pBg = Bg(platz);
                if (pBg == nullptr)
                    return Fehler(16012, FEHLER_DATEN_FEHLEN);
                pos.m_dSicherheitsZ = std::max(pos.m_dSicherheitsZ, Hoehe(*pBg));
            }
        } else {
            pos.m_dSicherheitsZ = std::max(pos.m_dSicherheitsZ, Hoehe(b));
        }
    }

    // The point the head comes to (arrival) or leaves from (departure).
    double dPX = bAbfahren != 0 ? e.m_dEndeX : e.m_dStartX;
    double dPY = bAbfahren != 0 ? e.m_dEndeY : e.m_dStartY;
    double dPZ = bAbfahren != 0 ? e.m_dEndeZ : e.m_dStartZ;

    pos.m_nFahrfall = 0;
    if (!bScheibe) {
        pos.m_nFahrfall = static_cast<short>(s);
    } else if (const auto k = KlassifikationFuerSeite(s)) {
        if (e.m_aPParameter.size() < 13)
            return Fehler(16012, FEHLER_DATEN_FEHLEN);
        const auto P = [&](int i) { return e.m_aPParameter[static_cast<std::size_t>(i)].m_dWert; };
        // The tool radius pulls the point back from the box on the end faces.
        double dR = 0.0;
        if ((s == 5 || s == 6) && Radius(dR) != 0)
            return 1;
        for (int nVersuch = 0; nVersuch < 2; ++nVersuch) {
            const double x = nVersuch == 0 ? dPX : (bAbfahren != 0 ? e.m_dStartX : e.m_dEndeX);
            const double y = nVersuch == 0 ? dPY : (bAbfahren != 0 ? e.m_dStartY : e.m_dEndeY);
            const double z = nVersuch == 0 ? dPZ : (bAbfahren != 0 ? e.m_dStartZ : e.m_dEndeZ);
            // P9 already holds the Z zero position (z0 + box minimum), so Z is compared in
            // machine coordinates; P8 holds no Y zero, so Y is taken relative to it.
            const std::array<double, 3> c = {x, y - dY0, z};
            const double a = c[static_cast<std::size_t>(k->nAchseA)];
            const double bb = c[static_cast<std::size_t>(k->nAchseB)];
            const double aMin = P(k->nAMin), aMax = P(k->nAMin) + P(k->nAAusdehnung);
            const double bMin = P(k->nBMin), bMax = P(k->nBMin) + P(k->nBAusdehnung);
            const int nA = a > aMax ? 1 : (a < aMin ? -1 : 0);
            const int nB = bb > bMax ? 1 : (bb < bMin ? -1 : 0);
            if (nA == 0 && nB == 0) {
                if (nVersuch == 0)
                    continue;
                pos.m_nFahrfall = k->nInnen;
                break;
            }
            const short nSeiteA = nA > 0 ? k->nAPlus : k->nAMinus;
            const short nSeiteB = nB > 0 ? k->nBPlus : k->nBMinus;
            if (nB == 0) {
                pos.m_nFahrfall = nSeiteA;
            } else if (nA == 0) {
                pos.m_nFahrfall = nSeiteB;
            } else {
                const auto Ueberstand = [dR](double v, double vMin, double vMax) {
                    return v > vMax ? (v - dR) - vMax : vMin - (v + dR);
                };
                const double da = Ueberstand(a, aMin, aMax);
                const double db = Ueberstand(bb, bMin, bMax);
                pos.m_nFahrfall = da >= db ? nSeiteA : nSeiteB;
            }
            break;
        }
    }

    double r2 = 0.0;
    if (bScheibe && pos.m_nFahrfall != s && Radius(r2) != 0)
        return 1;

    const double O = md.m_dOffsetStoerfreieEbene;
    const auto& T = g_adKopfStoerkontur;
    const double dBoxMinY = b.m_adKollisionMin[1], dBoxMaxY = b.m_adKollisionMax[1];
    switch (pos.m_nFahrfall) {
    case 1: pos.m_dAnfahrebene = dHOben + O + Groesser(r2, T[1][KOPF_MINUS_Z]); break;
    case 2: pos.m_dAnfahrebene = dY0 - dBoxMaxY - O - Groesser(r2, T[2][KOPF_PLUS_Y]); break;
    case 3:
        pos.m_dAnfahrebene = dZ0 + b.m_adKollisionMin[2] - O - (r2 > 0.0 ? r2 : T[3][KOPF_MINUS_Z]);
        break;
    case 4: pos.m_dAnfahrebene = dY0 - dBoxMinY + O + Groesser(r2, T[4][KOPF_MINUS_Y]); break;
    case 5: pos.m_dAnfahrebene = dXP - O - Groesser(r2, T[5][KOPF_PLUS_X]); break;
    case 6: pos.m_dAnfahrebene = dXP + b.m_dLaenge + O + Groesser(r2, T[6][KOPF_MINUS_X]); break;
    default: return Fehler(16002, 19);
    }
    if (pos.m_nFahrfall == 2 || pos.m_nFahrfall == 4) {
        pos.m_dAnfahrY = pos.m_dAnfahrebene;
        pos.m_dAnfahrZ = dPZ;
        pos.m_dAnfahrX = dPX;
        // Along the element's direction when it is not a multiple of 90 degrees; an angle not
        // set has no direction to follow.
        const double w = pos.m_Orientierung.m_dWinkel3;
        if (w != CNcOrientierung::WINKEL_NICHT_GESETZT) {
            const double d = w - 90.0 * std::floor((w + 45.0) / 90.0);
            if (std::fabs(d) > 0.1)
                pos.m_dAnfahrX = dPX + std::tan(w * GEO_GRAD_ZU_RAD) * (dPY - pos.m_dAnfahrebene);
        }
    }

    if (bAbfahren == 0) {
        switch (s) {
        case 1: pos.m_dRueckzugsebene = dHOben + O + T[1][KOPF_MINUS_Z]; break;
        case 2: pos.m_dRueckzugsebene = dY0 - dBoxMaxY - O - T[2][KOPF_PLUS_Y]; break;
        case 4: pos.m_dRueckzugsebene = dY0 - dBoxMinY + O + T[4][KOPF_MINUS_Y]; break;
        case 5: pos.m_dRueckzugsebene = dXP - O - T[5][KOPF_PLUS_X]; break;
        case 6: pos.m_dRueckzugsebene = dXP + b.m_dLaenge + O + T[6][KOPF_MINUS_X]; break;
        default: break;
        }
    }
    return 0;
}
