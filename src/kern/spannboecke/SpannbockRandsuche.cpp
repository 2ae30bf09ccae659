// States 2, 3 and 5 of the clamp search: the set's left clamp, its right clamp and the single
// clamp, each with its free-interval scan.

#include "kern/spannboecke/SpannbockPositionierung.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"

#include <algorithm>
#include <cmath>

// The interval right of the last obstacle is weighed like every other one: otherwise a target
// behind the last machining would be answered with the end of an earlier interval, farther
// from it.
bool CSpannbockPositionierung::SucheFreiVonLinks(int k, double lo, double t, bool bEinzel,
                                                 double& dBest) const
{
    const auto& elemente = m_pPlatz->m_aElementGruppe[static_cast<std::size_t>(m_nGruppe)];
    const auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    const SSuchwerte w = Suchwerte(k);
    const CSpannbockDaten& d = w.d;
    const double off = w.off, cl = w.cl;
    // A quarter of Lmax bounds the distance from the pass start: begrenze keeps position + cl -
    // off at or below it. With Lmax 800, cl 5 and off 0 the position may reach 195.
    const double dViertel = w.Lmax / 4.0;
    const double dRechts = w.s.m_dMaxPosition;
    // At this position the body plus its clearance ends E before the pass end. With off 0, L 1000,
    // E 10, width 100 and cl 5 it is 885, since 885 + 100 + 5 = 990.
    const double dEinzelGrenze = off + w.L - w.E - d.m_dBreiteX - cl;

    double lo2 = lo, hi = lo, best = KEIN_WERT;
    bool bBeschraenkt = false, bLuecke = false;
    // Dropping lo2 here matters at the end of the method: without a best value, a constrained walk
    // whose lo2 is KEIN_WERT fails instead of returning a position outside the limits.
    auto halt = [&] {
        bBeschraenkt = true;
        lo2 = KEIN_WERT;
        return false;
    };
    // Steps 3 to 5: the interval [lo2, hi] within the clamp's limit, the reach from the pass
    // start and the clamps to the right; false when nothing is left (the walk stops).
    auto begrenze = [&]() -> bool {
        if (lo2 > dRechts)
            return halt();
        if (bEinzel && lo2 > dEinzelGrenze)
            return halt();
        hi = std::min(hi, dRechts);
        if (bEinzel)
            hi = std::min(hi, dEinzelGrenze);
        // When even the left end is too far from the pass start, positions further right are too,
        // so the walk can stop; if only hi is too far, the interval is just shortened.
        if (lo2 + cl - off > dViertel)
            return halt();
        if (hi + cl - off > dViertel)
            hi = off + dViertel - cl;
        // Right neighbours without a position, or up to m_nLetzterNutzbar, count at their right
        // limit, the others where they stand. Each pair needs two clearances: with q 500, width
        // 100 and cl 5, hi drops to 390.
        for (int c = k + 1; c < m_nAnzahl; ++c) {
            const CSpannbock& s = liste[static_cast<std::size_t>(c)];
            const double q =
                s.m_dPosition == KEIN_WERT || c <= m_nLetzterNutzbar ? s.m_dMaxPosition : s.m_dPosition;
            if (q - cl < hi + d.m_dBreiteX + cl)
                hi = q - cl - d.m_dBreiteX - cl;
        }
        // An interval of one point, hi == lo2, still counts as room.
        if (hi < lo2)
            return halt();
        return true;
    };
    // Step 6's weighing; true when best can no longer improve.
    auto waege = [&]() -> bool {
        if (lo2 <= t && t <= hi) {
            best = t;
            return true;
        }
        // The first interval has to supply a value, so the end nearer to t is taken even if it is
        // far away; on a tie the left end wins.
        if (best == KEIN_WERT) {
            best = std::fabs(lo2 - t) <= std::fabs(hi - t) ? lo2 : hi;
            return false;
        }
        // The walk goes from left to right, so once both ends are farther from t than best, later
        // intervals are farther still. With t 300 and best 280, the interval 350 to 400 ends the
        // search. This relies on the elements being in x order.
        if (std::fabs(best - t) < std::fabs(lo2 - t) && std::fabs(best - t) < std::fabs(hi - t))
            return true;
        if (std::fabs(lo2 - t) < std::fabs(best - t))
            best = lo2;
        if (std::fabs(hi - t) < std::fabs(best - t))
            best = hi;
        return false;
    };

    bool bGestoppt = false;
    bool bHindernis = false;
    for (std::size_t i = 0; i < elemente.size() && !bGestoppt; ++i) {
        const CBasisEintrag& e = *elemente[i];
        if (!IstHindernis(e, bEinzel))
            continue;
        bHindernis = true;
        // Koerpertest decides which part of the clamp counts against this element: the whole body
        // width, or only the usable width that starts m_dOffsetLinks into the body. The gap test
        // and the step behind the obstacle must use the same choice.
        const bool bKoerper = Koerpertest(k, e);
        const double xs = off + e.m_Bearbeitungsbereich[0], xe = off + e.m_Bearbeitungsbereich[3];
        if (Kollision(k, lo2, e)) {
            lo2 = KEIN_WERT;
        } else {
            // The position lo2 is free of this obstacle. A gap exists only if the obstacle starts
            // beyond the clamp's right end plus clearance; taking the maximum with lo2 keeps the
            // interval from turning inside out.
            const double dEnde = bKoerper ? lo2 + d.m_dBreiteX + cl
                                           : lo2 + d.m_dOffsetLinks + d.m_dNutzbreiteX + cl;
            bLuecke = xs > dEnde;
            hi = std::max(LinksVon(k, e), lo2);
        }
        // The old start collided, so a new one is built from the elements seen so far, not just
        // the current one, because an earlier long element can reach further right than a later
        // short one. With group forming on, only Leerbereich elements push the start, unless a
        // single clamp is sought.
        if (lo2 == KEIN_WERT) {
            bBeschraenkt = true;
            for (std::size_t j = 0; j <= i; ++j) {
                const CBasisEintrag& ej = *elemente[j];
                if (bEinzel || !m_bGruppenbildung ||
                    ej.m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH)
                    lo2 = std::max(lo2, RechtsVon(k, ej));
            }
            // The new start has no right end yet. The interval is therefore not weighed now;
            // begrenze only checks that the point itself is allowed, and a later obstacle or the
            // last interval supplies the end.
            bLuecke = false;
            hi = lo2;
        }
        if (!begrenze()) {
            bGestoppt = true;
            break;
        }
        if (bLuecke) {
            if (waege()) {
                bGestoppt = true;
                break;
            }
            // Start the next interval behind the obstacle, unless lo2 is already past it. With xe
            // 400 and cl 5 a body test gives 405; a usable width offset by 20 gives 385, so that
            // it begins at 405 as well.
            if (bKoerper ? lo2 - cl < xe : lo2 + d.m_dOffsetLinks - cl < xe)
                lo2 = bKoerper ? xe + cl : xe - d.m_dOffsetLinks + cl;
            bLuecke = false;
            if (lo2 > dRechts) {
                halt();
                bGestoppt = true;
            }
        }
    }
    if (bHindernis && !bGestoppt) {
        // A failing begrenze runs through halt, which overwrites both values, so they are kept for
        // the else branch.
        const double lo2Vorher = lo2;
        const bool bBeschraenktVorher = bBeschraenkt;
        hi = dRechts;
        if (begrenze()) {
            waege();
        } else {
            // No room behind the last obstacle: the walk's own answer stands.
            lo2 = lo2Vorher;
            bBeschraenkt = bBeschraenktVorher;
        }
    }

    // Without an obstacle nothing was weighed and the target itself is the answer, so callers
    // bring t between lo and the clamp's right limit first. If the walk was constrained, a
    // remaining lo2 is used. dBest is written only on success.
    if (best == KEIN_WERT) {
        if (!bBeschraenkt)
            best = t;
        else if (lo2 != KEIN_WERT)
            best = lo2;
        else
            return false;
    }
    dBest = best;
    return true;
}

short CSpannbockPositionierung::NaechsterLinker()
{
    const int k = m_nLinks;
    if (m_nGruppe > 0)
        return POS_VARIANTE;
    // A failed variant leaves no trace: back to the administration's state.
    ZurueckAufVerwaltung();
    // A new left clamp makes new pairs, so right candidates that failed with the old one are open
    // again. The old left clamp is closed, which keeps the search from returning to it.
    m_abRechtsOffen = m_abRechtsKandidat;
    if (k >= 0 && k < m_nAnzahl)
        m_abLinksOffen[static_cast<std::size_t>(k)] = 0;
    // The nearest open candidate at or below k first, then above it.
    int nNeu = -1;
    for (int c = k; c >= m_nErsterNutzbar && nNeu < 0; --c)
        if (Offen(m_abLinksOffen, c))
            nNeu = c;
    for (int c = k; c <= m_nLetzterLinks && nNeu < 0; ++c)
        if (Offen(m_abLinksOffen, c))
            nNeu = c;
    // Single clamping is tried only from group 0 and only while group forming has not begun;
    // otherwise the next variant decides.
    if (nNeu < 0) {
        if (m_nGruppe == 0 && !m_bGruppenbildungBegonnen) {
            AufEinzelspannungUmstellen();
            return POS_EINZEL;
        }
        return POS_VARIANTE;
    }
    m_nLinks = static_cast<short>(nNeu);
    m_bLinksWeiter = 0;
    m_bRechtsWeiter = 0;
    m_nRechts = m_nErsterRechts;
    // The set must span at least m_nMindestanzahl clamps, as far as the usable ones reach. With
    // left clamp 2 and a minimum of 3, the right one becomes 4, or m_nLetzterNutzbar if that is
    // lower.
    if (m_nRechts - m_nLinks + 1 < m_nMindestanzahl)
        m_nRechts = static_cast<short>(std::min<int>(m_nLetzterNutzbar, m_nLinks + m_nMindestanzahl - 1));
    if (m_nRechts <= m_nLinks) {
        m_bLinksWeiter = 1;
        return POS_LINKS;
    }
    return 0;
}

void CSpannbockPositionierung::AufEinzelspannungUmstellen()
{
    m_nLetzterLinks = std::max(m_nLetzterNutzbar, m_nErsterNutzbar);
    // A clamp standing alone can come from either side, so the right candidates are opened as left
    // ones too, and the range now runs to the last usable clamp.
    m_abLinksOffen = m_abLinksKandidat;
    for (int c = m_nErsterNutzbar; c <= m_nLetzterLinks; ++c)
        if (m_abRechtsKandidat[static_cast<std::size_t>(c)])
            m_abLinksOffen[static_cast<std::size_t>(c)] = 1;
    m_nLinks = m_nErsterNutzbar;
    m_bLinksWeiter = 0;
}

short CSpannbockPositionierung::LinkenSpannbockSuchen()
{
    if (const short nZustand = Kandidat(ESeite::LINKS); nZustand != 0)
        return nZustand;

    const int k = m_nLinks;
    auto weiter = [this]() -> short {
        m_bLinksWeiter = 1;
        return POS_LINKS;
    };
    if (!Freiraeumen(k, ESeite::LINKS))
        return weiter();
    const SSuchwerte w = Suchwerte(k);
    const CSpannbockDaten& d = w.d;
    const double off = w.off, cl = w.cl, E = w.E, L = w.L, dViertel = w.Lmax / 4.0;
    const double dMax = w.s.m_dMaxPosition;
    // The usable width may start no earlier than E plus clearance behind the pass start. With off
    // 0, E 10, cl 5 and an offset of 20, lo is -5 and the usable width starts at 15.
    double lo = std::max(w.s.m_dMinPosition, off + E - d.m_dOffsetLinks + cl);
    lo = NachLinkenNachbarn(k, lo);
    if (lo > dMax)
        return weiter();

    double t = 0.0;
    if (m_nGruppe == 0) {
        t = off + m_dRandabstand;
    } else if (m_nGruppe == 1) {
        t = lo;
    } else {
        t = m_aListen[0][static_cast<std::size_t>(k)].m_dPosition + d.m_dBreiteX + 240.0;
        // In later groups the whole set from k to the right clamp has to fit before the pass end.
        // Two clamps of width 100 with cl 5 need 10 + 105 + 105 = 220, so with L 1000 and E 10 the
        // target is at most 770.
        double dSumme = 2.0 * cl;
        for (int c = k; c <= m_nRechts && c < m_nAnzahl; ++c)
            dSumme += Breite(c) + cl;
        if (off + L - E < t + dSumme)
            t = off + L - E - dSumme;
    }
    t = Halte(k, t);
    // Room for the next clamp to the right before the pass end.
    if (k + 1 < m_nAnzahl) {
        const CSpannbockDaten& n1 = m_pUmgebung->Daten(k + 1);
        const double dPlatz = 3.0 * cl + d.m_dBreiteX + n1.m_dBreiteX - n1.m_dOffsetRechts;
        if (off + L - E < dPlatz + t)
            t = off + L - E - dPlatz;
    }
    if (t + cl - off > dViertel)
        t = off + dViertel - cl;
    t = std::min(t, dMax);
    // The lower limit is applied last and wins; as lo <= dMax was checked above, t ends up inside
    // both limits.
    t = std::max(t, lo);

    double dBest = 0.0;
    if (NcKollision(k) || !SucheFreiVonLinks(k, lo, t, false, dBest))
        return weiter();
    Setze(k, dBest);
    return POS_RECHTS;
}

bool CSpannbockPositionierung::SucheFreiVonRechts(int k, double hi, double t, double& dBest) const
{
    const auto& elemente = m_pPlatz->m_aElementGruppe[static_cast<std::size_t>(m_nGruppe)];
    const SSuchwerte w = Suchwerte(k);
    const CSpannbockDaten& d = w.d;
    const double off = w.off, cl = w.cl, L = w.L, Lmax = w.Lmax;
    const int j = m_nLinks;
    const double dLinks = w.s.m_dMinPosition;
    // The left clamp must already have its position here, as the spacing test is measured from it.
    const double dPosLinks = m_adPosition[static_cast<std::size_t>(j)];
    // How far the clamp's head leaves the pass end unsupported.
    auto ueberstand = [&](double p) { return (off + L) - (p - cl + d.m_dNutzbreiteX + d.m_dOffsetLinks); };

    double best = KEIN_WERT;
    // Every round that does not finish moves hi left of one more obstacle, so the walk needs
    // at most one round per element and one more; the cap only guards against a fault.
    const std::size_t nRunden = elemente.size() + 2;
    for (std::size_t r = 0; r < nRunden; ++r) {
        double lo = 0.0;
        // Testing before the decrement lets the unsigned index run down to 0 and copes with an
        // empty list.
        for (std::size_t i = elemente.size(); i-- > 0;) {
            const CBasisEintrag& e = *elemente[i];
            if (!IstHindernis(e))
                continue;
            if (Kollision(k, hi, e)) {
                hi = LinksVon(k, e);
                // The overhang at the pass end grows as hi moves left, so once it is too large no
                // position further left can help. An interval found in an earlier round still
                // counts.
                if (hi < dLinks || (hi + cl - (dPosLinks - cl)) / (k - j) > Lmax ||
                    Lmax / 4.0 < ueberstand(hi)) {
                    if (best == KEIN_WERT)
                        return false;
                    dBest = best;
                    return true;
                }
                // Bounds collected for the old hi may lie right of the new one, so lo is gathered
                // afresh.
                lo = 0.0;
            } else if (LinksVon(k, e) < hi && lo < RechtsVon(k, e)) {
                lo = RechtsVon(k, e);
            }
        }
        // The clamps between the set's left clamp and k count at their left limits.
        lo = NachLinkenNachbarn(k, lo, true);
        lo = std::max(lo, dLinks);
        // This is ueberstand solved for p at the limit. With off 0, L 1000, cl 5, usable width 80,
        // offset 10 and Lmax 800, lo becomes 715, and ueberstand(715) is 200, a quarter of Lmax.
        if (Lmax / 4.0 < ueberstand(lo))
            lo = off + L + cl - d.m_dNutzbreiteX - d.m_dOffsetLinks - Lmax / 4.0;
        if (hi < lo) {
            if (best == KEIN_WERT)
                return false;
            dBest = best;
            return true;
        }
        if (lo <= t && t <= hi) {
            dBest = t;
            return true;
        }
        if (best == KEIN_WERT) {
            best = std::fabs(hi - t) <= std::fabs(lo - t) ? hi : lo;
        } else if (std::fabs(best - t) <= std::fabs(hi - t) && std::fabs(best - t) <= std::fabs(lo - t)) {
            dBest = best;
            return true;
        } else {
            if (std::fabs(hi - t) < std::fabs(best - t))
                best = hi;
            if (std::fabs(lo - t) < std::fabs(best - t))
                best = lo;
        }
        hi = lo;
    }
    GrenzeErreicht();
    return false;
}

short CSpannbockPositionierung::NaechsterRechter()
{
    const int j = m_nLinks, k = m_nRechts;
    if (m_nGruppe > 0)
        return POS_VARIANTE;
    // The clamps right of the left clamp go back to the administration's state.
    m_pPlatz->m_nSpannbockMaske = 0;
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    const auto& verw = m_pVerwaltung->m_aSpannbockListen;
    // Starting at j + 1 leaves the left clamp's found position intact. Only clamps not assigned in
    // the administration get their list entries back, while the working positions are reset for
    // all clamps right of j.
    for (int c = j + 1; c < m_nAnzahl; ++c) {
        const std::size_t cc = static_cast<std::size_t>(c);
        if (!verw[0][cc].m_bZugeordnet)
            for (auto& l : m_aListen)
                l[cc] = verw[0][cc];
        m_adPosition[cc] = verw[g][cc].m_dPosition;
    }
    if (k >= 0 && k < m_nAnzahl)
        m_abRechtsOffen[static_cast<std::size_t>(k)] = 0;
    // The nearest open candidate at or below k first, then above it; never the left clamp.
    int nNeu = -1;
    // With k directly beside the left clamp there is nothing between them to try.
    if (k - j > 1)
        for (int c = k; c >= m_nErsterRechts && c > j && nNeu < 0; --c)
            if (Offen(m_abRechtsOffen, c))
                nNeu = c;
    for (int c = std::max(k, j + 1); c <= m_nLetzterNutzbar && nNeu < 0; ++c)
        if (Offen(m_abRechtsOffen, c))
            nNeu = c;
    if (nNeu < 0) {
        m_bLinksWeiter = 1;
        m_bRechtsWeiter = 1;
        return POS_LINKS;
    }
    m_nRechts = static_cast<short>(nNeu);
    // Prefer the first open candidate that gives the set its minimum size: with j 1 and a minimum
    // of 4 the search starts at clamp 4. If none is open there, the smaller set stays.
    if (m_nRechts - j + 1 < m_nMindestanzahl)
        for (int c = j + m_nMindestanzahl - 1; c <= m_nLetzterNutzbar; ++c)
            if (Offen(m_abRechtsOffen, c)) {
                m_nRechts = static_cast<short>(c);
                break;
            }
    m_bRechtsWeiter = 0;
    return 0;
}

short CSpannbockPositionierung::RechtenSpannbockSuchen()
{
    if (const short nZustand = Kandidat(ESeite::RECHTS); nZustand != 0)
        return nZustand;

    const int j = m_nLinks, k = m_nRechts;
    auto weiter = [this]() -> short {
        m_bRechtsWeiter = 1;
        return POS_RECHTS;
    };
    // Besides guarding the index, k > j keeps the divisor k - j from being zero, here and in
    // SucheFreiVonRechts.
    if (k <= j || k >= m_nAnzahl || !Freiraeumen(k, ESeite::RECHTS))
        return weiter();
    const SSuchwerte w = Suchwerte(k);
    const CSpannbockDaten& d = w.d;
    const double off = w.off, cl = w.cl, E = w.E, L = w.L, Lmax = w.Lmax;
    const double dMin = w.s.m_dMinPosition;

    // The right end: the clamp's limit, the end margin at the pass end, the spacing from the
    // left clamp and the clamps to the right.
    double hi = w.s.m_dMaxPosition;
    if (off + L - d.m_dBreiteX + d.m_dOffsetRechts - E < hi + cl)
        hi = off + L - d.m_dBreiteX + d.m_dOffsetRechts - cl - E;
    const double dPosLinks = m_adPosition[static_cast<std::size_t>(j)];
    // The mean spacing over k - j gaps may not exceed Lmax. With j 0, k 2, Lmax 800, left position
    // 100 and cl 5, hi is cut to 1690: (1695 - 95) / 2 = 800.
    if ((hi + cl - (dPosLinks - cl)) / (k - j) > Lmax)
        hi = (k - j) * Lmax + dPosLinks - 2.0 * cl;
    const auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    for (int c = k + 1; c < m_nAnzahl; ++c) {
        const CSpannbock& r = liste[static_cast<std::size_t>(c)];
        // Clamps without a position count at their left limit, the tightest case for hi.
        const double q = r.m_dPosition == KEIN_WERT ? r.m_dMinPosition : r.m_dPosition;
        if (q - cl < hi + d.m_dBreiteX + cl)
            hi = q - d.m_dBreiteX - 2.0 * cl;
    }
    if (hi < dMin)
        return weiter();

    double t = 0.0;
    if (m_nGruppe == 0)
        t = off + L - d.m_dBreiteX - m_dRandabstand;
    else if (m_nGruppe == 1)
        t = m_aListen[0][static_cast<std::size_t>(k)].m_dPosition - d.m_dBreiteX - 240.0;
    else
        t = hi;
    t = Halte(k, t);
    t = std::max(t, dMin);
    t = std::min(t, hi);

    double dBest = 0.0;
    if (NcKollision(k) || !SucheFreiVonRechts(k, hi, t, dBest))
        return weiter();
    Setze(k, dBest);
    return POS_ZWISCHEN;
}

short CSpannbockPositionierung::NaechsterEinzelner()
{
    const int k = m_nLinks;
    ListenZuruecksetzen();
    if (k >= 0 && k < m_nAnzahl)
        m_abLinksOffen[static_cast<std::size_t>(k)] = 0;
    int nNeu = -1;
    for (int c = m_nErsterNutzbar; c <= m_nLetzterLinks && c < m_nAnzahl && nNeu < 0; ++c) {
        if (!Offen(m_abLinksOffen, c))
            continue;
        // Clamps unfit for single clamping are closed in passing, so later calls skip them.
        if (m_pUmgebung->Daten(c).m_bEinzelspannung)
            nNeu = c;
        else
            m_abLinksOffen[static_cast<std::size_t>(c)] = 0;
    }
    m_bLinksWeiter = 0;
    if (nNeu < 0)
        return POS_VARIANTE;
    m_nLinks = static_cast<short>(nNeu);
    return 0;
}

short CSpannbockPositionierung::EinzelspannbockSuchen()
{
    const CSpannbockUmgebung& u = *m_pUmgebung;
    if (!m_bLinksWeiter && !Offen(m_abLinksOffen, m_nLinks))
        m_bLinksWeiter = 1;
    if (!m_bLinksWeiter && !u.Daten(m_nLinks).m_bEinzelspannung) {
        m_abLinksOffen[static_cast<std::size_t>(m_nLinks)] = 0;
        m_bLinksWeiter = 1;
        return POS_EINZEL;
    }
    if (m_bLinksWeiter)
        if (const short nZustand = NaechsterEinzelner(); nZustand != 0)
            return nZustand;
    const int k = m_nLinks;
    m_nRechts = static_cast<short>(k);
    // The copy must be taken before the clearing below changes lists and positions, so that the
    // look-ahead starts from the untouched state.
    CSpannbockPositionierung vorschau = *this;

    auto weiter = [this]() -> short {
        m_bLinksWeiter = 1;
        return POS_EINZEL;
    };
    // Clamps the clearing does not move stay at their list positions.
    const auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    for (int c = 0; c < m_nAnzahl; ++c)
        if (c != k)
            m_adPosition[static_cast<std::size_t>(c)] = liste[static_cast<std::size_t>(c)].m_dPosition;
    if (!Freiraeumen(k, ESeite::LINKS) || !Freiraeumen(k, ESeite::RECHTS))
        return weiter();
    const SSuchwerte w = Suchwerte(k);
    const CSpannbockDaten& d = w.d;
    const double off = w.off, cl = w.cl, E = w.E, L = w.L, Lmax = w.Lmax;
    const double dMax = w.s.m_dMaxPosition;
    double t = Halte(k, off + (L - d.m_dBreiteX) / 2.0);
    t = std::min(t, dMax);
    // The third limit bounds the overhang at the pass end to a quarter of Lmax; begrenze does the
    // same at the pass start.
    double lo = std::max({w.s.m_dMinPosition, off + E - d.m_dOffsetLinks + cl,
                          off + L - Lmax / 4.0 - d.m_dBreiteX + cl});
    lo = NachLinkenNachbarn(k, lo);
    if (lo > dMax)
        return weiter();
    t = std::max(t, lo);
    double dBest = KEIN_WERT;
    const bool bGefunden = !NcKollision(k) && SucheFreiVonLinks(k, lo, t, true, dBest);

    // Look-ahead through the further candidates; each failed one closes itself, so this ends
    // after at most one round per clamp.
    vorschau.m_bLinksWeiter = 1;
    short nVorschau = POS_EINZEL;
    for (int r = 0; r <= m_nAnzahl && nVorschau == POS_EINZEL; ++r)
        nVorschau = vorschau.EinzelspannbockSuchen();
    if (nVorschau == POS_EINZEL)
        GrenzeErreicht();
    if (nVorschau == POS_FERTIG) {
        const double dVorschau = vorschau.m_adPosition[static_cast<std::size_t>(vorschau.m_nLinks)];
        // Equal distances keep this, the lower clamp.
        if (!bGefunden || std::fabs(t - dVorschau) < std::fabs(t - dBest)) {
            *this = vorschau;
            dBest = dVorschau;
        }
    } else if (!bGefunden) {
        return weiter();
    }
    Setze(m_nLinks, dBest);
    m_pPlatz->m_abGruppeOk[static_cast<std::size_t>(m_nGruppe)] = 1;
    return POS_FERTIG;
}
