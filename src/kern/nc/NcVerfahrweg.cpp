// The rapid-traverse points from the end of one machining element to the start of the next.
//
// Leaving, the head moves along the tool axis out to the approach plane (or up to the safe
// height from the top), sideways to the approach point when it worked from the right or left
// behind the plane, then up. Arriving, it comes down over the approach point or plane and
// moves along the tool axis into the start point. A tool working from below moves sideways
// under the profile in the plane below it. Without the safe height (two elements on one side
// with one tool) the head goes from plane to plane, the outer of the two planes.

#include "kern/nc/NcProgramm.h"

#include "kern/datenmodell/BasisEintrag.h"

#include <algorithm>

namespace {

bool IstSeite(int s) { return s >= 1 && s <= 6; }

// The outward one of two plane coordinates: sides 1, 4 and 6 face the positive axis.
double Aussen(int nSeite, double a, double b)
{
    return nSeite == 1 || nSeite == 4 || nSeite == 6 ? std::max(a, b) : std::min(a, b);
}

bool GleicheWinkel(const CNcOrientierung& a, const CNcOrientierung& b)
{
    return a.m_dWinkel1 == b.m_dWinkel1 && a.m_dWinkel2 == b.m_dWinkel2 &&
           a.m_dWinkel3 == b.m_dWinkel3;
}

} // namespace

bool CNcProgramm::HaengePunktAn(double x, double y, double z)
{
    if (m_nAnzahlPunkte < 0 || m_nAnzahlPunkte >= MAX_PUNKTE)
        return false;
    m_aPunkte[static_cast<std::size_t>(m_nAnzahlPunkte)] = {x, y, z};
    ++m_nAnzahlPunkte;
    return true;
}

short CNcProgramm::BerechneVerfahrweg(int bPlatzversatz, const CBasisEintrag* pVon,
                                      const CBasisEintrag* pNach, int bUeberSicherheitshoehe)
{
    m_nAnzahlPunkte = 0;
    m_nNullpunktAbPunkt = 0;
    const bool bUeber = bUeberSicherheitshoehe != 0;
    const double xV = bPlatzversatz != 0 && pVon != nullptr ? PlatzX(*pVon) : 0.0;
    const double xN = bPlatzversatz != 0 && pNach != nullptr ? PlatzX(*pNach) : 0.0;
    const CNcPosition& Q = m_PosVon;
    const CNcPosition& P = m_PosNach;
    const auto Vorher = [this] { return m_aPunkte[static_cast<std::size_t>(m_nAnzahlPunkte - 1)]; };
    // The list never outgrows its ten slots; the paths below need at most eight.
    bool bVoll = false;
    const auto Punkt = [&](double x, double y, double z) {
        if (!HaengePunktAn(x, y, z))
            bVoll = true;
    };
    const auto Ueberlauf = [&] { return Fehler(16012, FEHLER_DATEN_FEHLEN); };

    if (pVon != nullptr) {
        const double ex = xV + pVon->m_dEndeX, ey = pVon->m_dEndeY, ez = pVon->m_dEndeZ;
        double a = Q.m_dAnfahrebene;
        double zs = Q.m_dSicherheitsZ;
        if (pNach != nullptr && P.m_Orientierung.m_nSeite == Q.m_Orientierung.m_nSeite &&
            GleicheWinkel(P.m_Orientierung, Q.m_Orientierung))
            zs = std::max(zs, P.m_dSicherheitsZ);
        if (pNach != nullptr && !bUeber) {
            if (P.m_nFahrfall != Q.m_nFahrfall)
                return Fehler(16005, 19);
            if (!IstSeite(Q.m_nFahrfall))
                return Fehler(16004, 19);
            a = Aussen(Q.m_nFahrfall, a, P.m_dAnfahrebene);
        }
        const double ax = xV + Q.m_dAnfahrX;
        switch (Q.m_nFahrfall) {
        case 1:
            Punkt(ex, ey, bUeber ? zs : a);
            m_nNullpunktAbPunkt = static_cast<short>(m_nAnzahlPunkte - 1);
            break;
        case 2:
            Punkt(ex, ey, ez);
            if (ey > a) {
                Punkt(ax, Q.m_dAnfahrY, Q.m_dAnfahrZ);
                if (Q.m_dAnfahrY > a)
                    Punkt(ax, a, Q.m_dAnfahrZ);
            }
            break;
        case 3: Punkt(ex, ey, std::min(a, ez)); break;
        case 4:
            Punkt(ex, ey, ez);
            if (a > ey) {
                Punkt(ax, Q.m_dAnfahrY, Q.m_dAnfahrZ);
                if (a > Q.m_dAnfahrY)
                    Punkt(ax, a, Q.m_dAnfahrZ);
            }
            break;
        case 5: Punkt(std::min(a, ex), ey, ez); break;
        case 6: Punkt(std::max(a, ex), ey, ez); break;
        default: return Fehler(16006, 19);
        }
        if (bUeber) {
            if (Q.m_nFahrfall == 3) {
                const double R = Q.m_dRueckzugsebene;
                const auto v = Vorher();
                switch (Q.m_Orientierung.m_nSeite) {
                case 2: Punkt(v[0], std::min(ey, R), v[2]); break;
                case 4: Punkt(v[0], std::max(ey, R), v[2]); break;
                case 5: Punkt(std::min(ex, R), v[1], v[2]); break;
                case 6: Punkt(std::max(ex, R), v[1], v[2]); break;
                default: return Fehler(16006, 19);
                }
            }
            if (Q.m_nFahrfall != 1) {
                const auto v = Vorher();
                Punkt(v[0], v[1], zs);
                m_nNullpunktAbPunkt = static_cast<short>(m_nAnzahlPunkte - 1);
            }
        }
        if (bVoll)
            return Ueberlauf();
    }

    if (pNach == nullptr)
        return 0;

    const double sx = xN + pNach->m_dStartX, sy = pNach->m_dStartY, sz = pNach->m_dStartZ;
    double b = P.m_dAnfahrebene;
    double zs2 = P.m_dSicherheitsZ;
    if (pVon != nullptr && P.m_Orientierung.m_nSeite == Q.m_Orientierung.m_nSeite)
        zs2 = std::max(zs2, Q.m_dSicherheitsZ);
    if (pVon != nullptr && !bUeber) {
        if (P.m_nFahrfall != Q.m_nFahrfall)
            return Fehler(16008, 19);
        if (!IstSeite(P.m_nFahrfall))
            return Fehler(16007, 19);
        b = Aussen(P.m_nFahrfall, b, Q.m_dAnfahrebene);
    }
    if (bUeber && P.m_nFahrfall == 3) {
        const double R = P.m_dRueckzugsebene;
        switch (P.m_Orientierung.m_nSeite) {
        case 2: Punkt(sx, std::min(sy, R), zs2); break;
        case 4: Punkt(sx, std::max(sy, R), zs2); break;
        case 5: Punkt(std::min(sx, R), sy, zs2); break;
        case 6: Punkt(std::max(sx, R), sy, zs2); break;
        default: return Fehler(16009, 19);
        }
        const auto v = Vorher();
        Punkt(v[0], v[1], std::min(sz, b));
    }
    switch (P.m_nFahrfall) {
    case 1: Punkt(sx, sy, bUeber ? zs2 : std::max(b, sz)); break;
    case 2:
    case 4: {
        const bool bVorEbene = P.m_nFahrfall == 2 ? b < sy : b > sy;
        const double x2 = bVorEbene ? xN + P.m_dAnfahrX : sx;
        const double y2 = !bVorEbene ? sy
                          : P.m_nFahrfall == 2 ? std::min(b, P.m_dAnfahrY)
                                               : std::max(b, P.m_dAnfahrY);
        if (bUeber)
            Punkt(x2, y2, zs2);
        Punkt(x2, y2, sz);
        break;
    }
    case 3: Punkt(sx, sy, std::min(b, sz)); break;
    case 5:
    case 6: {
        const double x2 = P.m_nFahrfall == 5 ? std::min(b, sx) : std::max(b, sx);
        if (bUeber)
            Punkt(x2, sy, zs2);
        Punkt(x2, sy, sz);
        break;
    }
    default: return Fehler(16009, 19);
    }
    Punkt(sx, sy, sz);
    if (bVoll)
        return Ueberlauf();
    return 0;
}
