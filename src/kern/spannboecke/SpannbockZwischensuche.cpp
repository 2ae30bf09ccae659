// State 4 of the clamp search: the clamps between the set's outer clamps.

#include "kern/spannboecke/SpannbockPositionierung.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"

#include <algorithm>
#include <cmath>
#include <vector>

short CSpannbockPositionierung::ZwischenVonRechts(int c, double t, bool bOhneZiel, double& dBest) const
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    const auto& elemente = m_pPlatz->m_aElementGruppe[g];
    const auto& liste = m_aListen[g];
    const auto& P = m_adPosition;
    const std::size_t cc = static_cast<std::size_t>(c);
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    const double Lmax = Bg().m_ProfilDaten.m_dMaxSpannbockabstand;
    const double dMin = liste[cc].m_dMinPosition, dMax = liste[cc].m_dMaxPosition;
    const double dRechts = P[cc + 1], dLinks = P[cc - 1] + Breite(c - 1);
    double best = KEIN_WERT;
    double hi = std::min(dRechts - d.m_dBreiteX - 2.0 * cl, dMax);
    dBest = KEIN_WERT;
    if (elemente.empty()) {
        double x = bOhneZiel ? hi : std::min(hi, t);
        if (dRechts + cl - (x - cl) > Lmax)
            x = dRechts + 2.0 * cl - Lmax;
        x = std::max({x, dMin, dLinks + 2.0 * cl});
        if (!bOhneZiel && hi < x)
            return 0;
        dBest = x;
        return 0;
    }
    // The end of e lies at or left of the clamp's clearance edge at p.
    auto linksDavon = [&](const CBasisEintrag& e, double p) {
        const double xe = off + e.m_Bearbeitungsbereich[3];
        return Koerpertest(c, e) ? xe <= p - cl : xe <= p + d.m_dOffsetLinks - cl;
    };
    // The rightmost position right of every obstacle among elements 0..m-1 (KEIN_WERT when
    // there is none), so that a round weighs the elements left of its own in one step instead
    // of rescanning them: the scan would be quadratic in the elements.
    std::vector<double> adRechtsVonVorigen(elemente.size() + 1, KEIN_WERT);
    std::size_t nErstesHindernis = elemente.size();
    for (std::size_t m = 0; m < elemente.size(); ++m) {
        adRechtsVonVorigen[m + 1] = adRechtsVonVorigen[m];
        if (IstHindernis(*elemente[m])) {
            adRechtsVonVorigen[m + 1] = std::max(adRechtsVonVorigen[m], RechtsVon(c, *elemente[m]));
            nErstesHindernis = std::min(nErstesHindernis, m);
        }
    }
    // r = i + 1 for element i; the last round (r = 0) is the free interval below the first
    // element, which is weighed like every other one: otherwise a target left of the lowest
    // machining would be answered with the end of an interval farther from it.
    for (std::size_t r = elemente.size() + 1; r-- > 0;) {
        const std::size_t i = r - 1;
        const CBasisEintrag* pe = r > 0 ? elemente[i] : nullptr;
        const bool bHindernis = pe != nullptr && IstHindernis(*pe);
        if (dRechts + cl - (hi - cl) > Lmax || hi < dMin || hi > dMax || hi - cl < dLinks + cl ||
            dRechts - cl < hi + d.m_dBreiteX + cl)
            break;
        if (bHindernis && Kollision(c, hi, *pe)) {
            // Left of e the clamp touches it at the clearance, which still counts as meeting
            // it: e is weighed from there once instead of being tested again and again.
            hi = LinksVon(c, *pe);
            if (hi < dMin)
                break;
            if (dRechts + cl - (hi - cl) > Lmax || hi > dMax || hi - cl < dLinks + cl)
                break;
        }
        // Every obstacle left of e raises the interval's lower end, e itself only when the
        // clamp stands left of it.
        double lo = KEIN_WERT;
        bool bGehoben = false;
        if (r > 0) {
            lo = adRechtsVonVorigen[i];
            bGehoben = nErstesHindernis < i;
            if (bHindernis && linksDavon(*pe, hi)) {
                lo = std::max(lo, RechtsVon(c, *pe));
                bGehoben = true;
            }
        }
        if (!bGehoben && !bOhneZiel)
            lo = std::min(hi, t);
        if (lo <= hi) {
            if (bGehoben || !bOhneZiel) {
                if (dRechts + cl - (lo - cl) > Lmax)
                    lo = dRechts + 2.0 * cl - Lmax;
                lo = std::max({lo, dMin, dLinks + 2.0 * cl});
                if (hi < lo)
                    return 1;
            }
            double x = hi;
            if (!bOhneZiel) {
                if (c > m_nLinks + 1) {
                    const double q = liste[cc - 1].m_dPosition;
                    if (q != KEIN_WERT && lo - cl < q + Breite(c - 1) + cl && q + Breite(c - 1) + cl < hi - cl)
                        lo = q + Breite(c - 1) + 2.0 * cl;
                }
                x = lo <= t && t <= hi ? t : (std::fabs(t - lo) < std::fabs(t - hi) ? lo : hi);
                if (best != KEIN_WERT && std::fabs(t - best) <= std::fabs(t - x))
                    break;
            }
            best = x;
            hi = x;
            if (bHindernis && linksDavon(*pe, hi)) {
                hi = LinksVon(c, *pe);
                if (hi < dMin)
                    break;
            }
        } else if (bHindernis) {
            const double xs = off + pe->m_Bearbeitungsbereich[0];
            const bool bReicht = Koerpertest(c, *pe) ? xs - d.m_dBreiteX < hi + cl
                                                     : xs - d.m_dNutzbreiteX - d.m_dOffsetLinks < hi + cl;
            if (bReicht) {
                hi = LinksVon(c, *pe);
                if (hi < dMin)
                    break;
            }
        }
    }
    dBest = best;
    return 0;
}

short CSpannbockPositionierung::ZwischenspannboeckeSuchen()
{
    const int j = m_nLinks, k = m_nRechts;
    if (k - j < 2)
        return POS_SATZ;
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    const auto& elemente = m_pPlatz->m_aElementGruppe[g];
    const auto& liste = m_aListen[g];
    auto& P = m_adPosition;
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    const double Lmax = Bg().m_ProfilDaten.m_dMaxSpannbockabstand;
    auto scheitern = [this]() -> short {
        if (m_bGruppenbildung)
            return POS_VARIANTE;
        m_bRechtsWeiter = 1;
        return POS_RECHTS;
    };
    auto idx = [](int c) { return static_cast<std::size_t>(c); };
    for (int c = j + 1; c < k; ++c)
        if (NcKollision(c))
            return scheitern();

    // Phase 1: every clamp at its smallest feasible position; proves a set exists.
    for (int c = j + 1; c < k; ++c)
        P[idx(c)] = liste[idx(c)].m_dMinPosition;
    // Positions only grow, so the restarts end; the cap guards against a fault.
    const int nNeustarts = 64 * m_nAnzahl * static_cast<int>(elemente.size() + 1);
    bool bFertig = false;
    for (int r = 0; r < nNeustarts && !bFertig; ++r) {
        bFertig = true;
        for (int c = j + 1; c < k; ++c) {
            const CSpannbockDaten& d = m_pUmgebung->Daten(c);
            const CSpannbock& s = liste[idx(c)];
            double lo = std::max(P[idx(c - 1)] + Breite(c - 1) + 2.0 * cl, P[idx(c)]);
            int w = 0;
            for (; w <= nNeustarts; ++w) {
                for (const CBasisEintrag* pe : elemente) {
                    const CBasisEintrag& e = *pe;
                    if (!IstHindernis(e))
                        continue;
                    const double xs = off + e.m_Bearbeitungsbereich[0], xe = off + e.m_Bearbeitungsbereich[3];
                    if (Koerpertest(c, e)) {
                        if (lo + d.m_dBreiteX + cl <= xs)
                            break;
                        if (lo - cl < xe)
                            lo = xe + cl;
                    } else {
                        if (lo + d.m_dOffsetLinks + d.m_dNutzbreiteX + cl <= xs)
                            break;
                        if (lo + d.m_dOffsetLinks - cl < xe)
                            lo = xe + cl - d.m_dOffsetLinks;
                    }
                }
                if (lo > s.m_dMaxPosition || lo < s.m_dMinPosition || P[idx(k)] - cl < lo + d.m_dBreiteX + cl)
                    return scheitern();
                P[idx(c)] = lo;
                if (P[idx(c + 1)] + cl - (lo - cl) > Lmax) {
                    lo = P[idx(c + 1)] + 2.0 * cl - Lmax;
                    continue;
                }
                break;
            }
            if (w > nNeustarts) {
                GrenzeErreicht();
                return scheitern();
            }
            if (lo + cl - (P[idx(c - 1)] - cl) > Lmax) {
                if (c == j + 1)
                    return scheitern();
                bFertig = false;
                break;
            }
        }
    }
    if (!bFertig) {
        GrenzeErreicht();
        return scheitern();
    }
    m_adMinPosition = P;

    // Phase 2: from the right, each clamp toward its target.
    int cEnde = j;
    for (int c = k - 1; c > j; --c) {
        const CSpannbockDaten& d = m_pUmgebung->Daten(c);
        double t = 0.0;
        if (!m_bGruppenbildung || m_nGruppe == 0)
            t = P[idx(j)] + (c - j) * (P[idx(k)] - P[idx(j)]) / (k - j);
        else if (m_nGruppe == 1)
            t = m_aListen[0][idx(c)].m_dPosition - d.m_dBreiteX - 240.0;
        else if (m_nGruppe == 2)
            t = m_aListen[0][idx(c)].m_dPosition + d.m_dBreiteX + 240.0;
        else
            return Fehler(25000, 38);
        t = Halte(c, t);
        double dBest = KEIN_WERT;
        if (ZwischenVonRechts(c, t, false, dBest) != 0)
            return Fehler(25000, 38);
        if (dBest == KEIN_WERT) {
            cEnde = c;
            break;
        }
        P[idx(c)] = dBest;
    }
    if (P[idx(cEnde + 1)] + cl - (P[idx(cEnde)] - cl) > Lmax)
        ++cEnde;

    if (cEnde > j) {
        // Fallback: from the left-packed positions, each clamp as far right as it may stand.
        P = m_adMinPosition;
        for (int c = k - 1; c > j; --c) {
            double dBest = KEIN_WERT;
            if (ZwischenVonRechts(c, 0.0, true, dBest) != 0)
                return Fehler(25001, 38);
            if (dBest == KEIN_WERT)
                return scheitern();
            P[idx(c)] = dBest;
        }
        if (P[idx(j + 1)] + cl - (P[idx(j)] - cl) > Lmax)
            return scheitern();
    }
    return POS_SATZ;
}
