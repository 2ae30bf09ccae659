#include "kern/spannboecke/SpannbockPositionierung.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"

#include <algorithm>
#include <cmath>

CSpannbockPositionierung::CSpannbockPositionierung(CSpannbockVerwaltung& verwaltung,
                                                   const CSpannbockUmgebung& umgebung)
    : m_pVerwaltung(&verwaltung), m_pUmgebung(&umgebung)
{
}

short CSpannbockPositionierung::Fehler(int nOrt, short nNr)
{
    m_FehlerInfo.m_Daten.m_nFehlerort = nOrt;
    m_FehlerInfo.m_Daten.m_nFehlerNr = nNr;
    return 1;
}

const CBgDaten& CSpannbockPositionierung::Bg() const { return *m_pPlatz->m_apBgDaten[0]; }

bool CSpannbockPositionierung::NcKollision(int c, const CBasisEintrag& e) const
{
    return m_pUmgebung->pNc != nullptr && m_pUmgebung->pNc->PruefeSpannbockKollision(e, c, Bg().m_aP) != 0;
}

bool CSpannbockPositionierung::NcKollision(int c) const
{
    const auto& elemente = m_pPlatz->m_aElementGruppe[static_cast<std::size_t>(m_nGruppe)];
    return std::any_of(elemente.begin(), elemente.end(),
                       [&](const CBasisEintrag* e) { return NcKollision(c, *e); });
}

void CSpannbockPositionierung::GrenzeErreicht() const
{
    if (m_pUmgebung->pSchritte != nullptr)
        ++m_pUmgebung->pSchritte->nGrenzen;
}

bool CSpannbockPositionierung::IstHindernis(const CBasisEintrag& e, bool bEinzel) const
{
    return !e.m_bKeineSpannbockpruefung &&
           (bEinzel || !m_bGruppenbildung ||
            e.m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH);
}

bool CSpannbockPositionierung::Koerpertest(int c, const CBasisEintrag& e) const
{
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    return e.m_Bearbeitungsbereich[2] <= d.m_dZNull - d.m_dReduktionZ;
}

bool CSpannbockPositionierung::Kollision(int c, double p, const CBasisEintrag& e) const
{
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    const double xs = off + e.m_Bearbeitungsbereich[0], xe = off + e.m_Bearbeitungsbereich[3];
    if (Koerpertest(c, e))
        return xe >= p - cl && xs <= p + d.m_dBreiteX + cl;
    return xe >= p + d.m_dOffsetLinks - cl && xs <= p + d.m_dOffsetLinks + d.m_dNutzbreiteX + cl;
}

double CSpannbockPositionierung::RechtsVon(int c, const CBasisEintrag& e) const
{
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    const double xe = m_pPlatz->m_dPosition + e.m_Bearbeitungsbereich[3];
    const double cl = m_pUmgebung->Abstand();
    return Koerpertest(c, e) ? xe + cl : xe - d.m_dOffsetLinks + cl;
}

double CSpannbockPositionierung::LinksVon(int c, const CBasisEintrag& e) const
{
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    const double xs = m_pPlatz->m_dPosition + e.m_Bearbeitungsbereich[0];
    const double cl = m_pUmgebung->Abstand();
    return Koerpertest(c, e) ? xs - d.m_dBreiteX - cl
                             : xs - d.m_dNutzbreiteX - d.m_dOffsetLinks - cl;
}

double CSpannbockPositionierung::NachLinkenNachbarn(int k, double lo, bool bZwischenLinks) const
{
    const auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    const double cl = m_pUmgebung->Abstand();
    for (int c = 0; c < k; ++c) {
        const CSpannbock& s = liste[static_cast<std::size_t>(c)];
        double q = s.m_dPosition;
        if (bZwischenLinks && c > m_nLinks)
            q = s.m_dMinPosition;
        else if (s.m_dPosition == KEIN_WERT)
            q = s.m_dMaxPosition;
        lo = std::max(lo, q + Breite(c) + 2.0 * cl);
    }
    return lo;
}

bool CSpannbockPositionierung::LinksFreiraeumen(int k)
{
    auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    const double X0 = m_pPlatz->m_dBearbeitungVon, cl = m_pUmgebung->Abstand();
    const double W = m_pUmgebung->Parkbreite();
    for (int c = 0; c < k; ++c) {
        CSpannbock& s = liste[static_cast<std::size_t>(c)];
        if (c >= m_nErsterNutzbar && s.m_dMaxPosition > X0 - Breite(c) - cl) {
            s.m_dMaxPosition = X0 - Breite(c) - cl;
            s.m_nPlatzMax = m_nPlatz;
            s.m_strBgMax = Bg().m_Kopfdaten.m_strBgName;
        }
        const int j = k - c;
        const double t = X0 - (2 * j - 1) * cl - j * W;
        if (s.m_dPosition > t) {
            if (s.m_bZugeordnet || t < s.m_dMinPosition)
                return false;
            s.m_dPosition = t;
            m_adPosition[static_cast<std::size_t>(c)] = t;
        }
    }
    return true;
}

bool CSpannbockPositionierung::RechtsFreiraeumen(int k)
{
    auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    const double X1 = m_pPlatz->m_dBearbeitungBis, cl = m_pUmgebung->Abstand();
    const double W = m_pUmgebung->Parkbreite();
    for (int c = m_nAnzahl - 1; c > k; --c) {
        CSpannbock& s = liste[static_cast<std::size_t>(c)];
        if (c <= m_nLetzterNutzbar && s.m_dMinPosition < X1 + cl) {
            s.m_dMinPosition = X1 + cl;
            s.m_nPlatzMin = m_nPlatz;
            s.m_strBgMin = Bg().m_Kopfdaten.m_strBgName;
        }
        const int j = c - k;
        const double t = X1 + cl + (j - 1) * (2.0 * cl + W);
        if (s.m_dPosition < t) {
            if (s.m_bZugeordnet || t > s.m_dMaxPosition)
                return false;
            s.m_dPosition = t;
            m_adPosition[static_cast<std::size_t>(c)] = t;
        }
    }
    return true;
}

// The interval right of the last obstacle is weighed like every other one: otherwise a target
// behind the last machining would be answered with the end of an earlier interval, farther
// from it.
bool CSpannbockPositionierung::SucheFreiVonLinks(int k, double lo, double t, bool bEinzel,
                                                 double& dBest) const
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    const auto& elemente = m_pPlatz->m_aElementGruppe[g];
    const auto& liste = m_aListen[g];
    const CSpannbockDaten& d = m_pUmgebung->Daten(k);
    const CBgDaten& bg = Bg();
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    const double dViertel = bg.m_ProfilDaten.m_dMaxSpannbockabstand / 4.0;
    const double dRechts = liste[static_cast<std::size_t>(k)].m_dMaxPosition;
    const double dEinzelGrenze = off + bg.m_dLaenge - m_pUmgebung->Randabstand() - d.m_dBreiteX - cl;

    double lo2 = lo, hi = lo, best = KEIN_WERT;
    bool bBeschraenkt = false, bLuecke = false;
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
        if (lo2 + cl - off > dViertel)
            return halt();
        if (hi + cl - off > dViertel)
            hi = off + dViertel - cl;
        for (int c = k + 1; c < m_nAnzahl; ++c) {
            const CSpannbock& s = liste[static_cast<std::size_t>(c)];
            const double q =
                s.m_dPosition == KEIN_WERT || c <= m_nLetzterNutzbar ? s.m_dMaxPosition : s.m_dPosition;
            if (q - cl < hi + d.m_dBreiteX + cl)
                hi = q - cl - d.m_dBreiteX - cl;
        }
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
        if (best == KEIN_WERT) {
            best = std::fabs(lo2 - t) <= std::fabs(hi - t) ? lo2 : hi;
            return false;
        }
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
        const bool bKoerper = Koerpertest(k, e);
        const double xs = off + e.m_Bearbeitungsbereich[0], xe = off + e.m_Bearbeitungsbereich[3];
        if (Kollision(k, lo2, e)) {
            lo2 = KEIN_WERT;
        } else {
            const double dEnde = bKoerper ? lo2 + d.m_dBreiteX + cl
                                           : lo2 + d.m_dOffsetLinks + d.m_dNutzbreiteX + cl;
            bLuecke = xs > dEnde;
            hi = std::max(LinksVon(k, e), lo2);
        }
        if (lo2 == KEIN_WERT) {
            bBeschraenkt = true;
            for (std::size_t j = 0; j <= i; ++j) {
                const CBasisEintrag& ej = *elemente[j];
                if (bEinzel || !m_bGruppenbildung ||
                    ej.m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH)
                    lo2 = std::max(lo2, RechtsVon(k, ej));
            }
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

double CSpannbockPositionierung::Halte(int k, double t) const
{
    const double p =
        m_aListen[static_cast<std::size_t>(m_nGruppe)][static_cast<std::size_t>(k)].m_dPosition;
    return p != KEIN_WERT && std::fabs(t - p) < m_pUmgebung->dHaltetoleranz ? p : t;
}

short CSpannbockPositionierung::LinkenSpannbockSuchen()
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    auto offen = [](const std::vector<unsigned char>& a, int c) {
        return c >= 0 && static_cast<std::size_t>(c) < a.size() && a[static_cast<std::size_t>(c)];
    };
    int k = m_nLinks;
    if (!m_bLinksWeiter && !offen(m_abLinksOffen, k))
        m_bLinksWeiter = 1;
    if (m_bLinksWeiter) {
        if (m_nGruppe > 0)
            return POS_VARIANTE;
        // A failed variant leaves no trace: back to the administration's state.
        m_pPlatz->m_nSpannbockMaske = 0;
        m_aListen = m_pVerwaltung->m_aSpannbockListen;
        for (int c = 0; c < m_nAnzahl; ++c)
            m_adPosition[static_cast<std::size_t>(c)] =
                m_aListen[g][static_cast<std::size_t>(c)].m_dPosition;
        m_abRechtsOffen = m_abRechtsKandidat;
        if (k >= 0 && k < m_nAnzahl)
            m_abLinksOffen[static_cast<std::size_t>(k)] = 0;
        int nNeu = -1;
        for (int c = k; c >= m_nErsterNutzbar && nNeu < 0; --c)
            if (offen(m_abLinksOffen, c))
                nNeu = c;
        for (int c = k; c <= m_nLetzterLinks && nNeu < 0; ++c)
            if (offen(m_abLinksOffen, c))
                nNeu = c;
        if (nNeu < 0) {
            if (m_nGruppe == 0 && !m_bGruppenbildungBegonnen) {
                m_nLetzterLinks = std::max(m_nLetzterNutzbar, m_nErsterNutzbar);
                m_abLinksOffen = m_abLinksKandidat;
                for (int c = m_nErsterNutzbar; c <= m_nLetzterLinks; ++c)
                    if (m_abRechtsKandidat[static_cast<std::size_t>(c)])
                        m_abLinksOffen[static_cast<std::size_t>(c)] = 1;
                m_nLinks = m_nErsterNutzbar;
                m_bLinksWeiter = 0;
                return POS_EINZEL;
            }
            return POS_VARIANTE;
        }
        m_nLinks = static_cast<short>(nNeu);
        m_bLinksWeiter = 0;
        k = nNeu;
        m_bRechtsWeiter = 0;
        m_nRechts = m_nErsterRechts;
        if (m_nRechts - m_nLinks + 1 < m_nMindestanzahl)
            m_nRechts = static_cast<short>(std::min<int>(m_nLetzterNutzbar, m_nLinks + m_nMindestanzahl - 1));
        if (m_nRechts <= m_nLinks) {
            m_bLinksWeiter = 1;
            return POS_LINKS;
        }
    }

    if (!LinksFreiraeumen(k)) {
        m_bLinksWeiter = 1;
        return POS_LINKS;
    }
    const CSpannbockUmgebung& u = *m_pUmgebung;
    const CSpannbockDaten& d = u.Daten(k);
    const CBgDaten& bg = Bg();
    const double off = m_pPlatz->m_dPosition, cl = u.Abstand(), E = u.Randabstand();
    const double L = bg.m_dLaenge, dViertel = bg.m_ProfilDaten.m_dMaxSpannbockabstand / 4.0;
    const CSpannbock& s = m_aListen[g][static_cast<std::size_t>(k)];
    double lo = std::max(s.m_dMinPosition, off + E - d.m_dOffsetLinks + cl);
    lo = NachLinkenNachbarn(k, lo);
    if (lo > s.m_dMaxPosition) {
        m_bLinksWeiter = 1;
        return POS_LINKS;
    }

    double t = 0.0;
    if (m_nGruppe == 0) {
        t = off + m_dRandabstand;
    } else if (m_nGruppe == 1) {
        t = lo;
    } else {
        t = m_aListen[0][static_cast<std::size_t>(k)].m_dPosition + d.m_dBreiteX + 240.0;
        double dSumme = 2.0 * cl;
        for (int c = k; c <= m_nRechts && c < m_nAnzahl; ++c)
            dSumme += Breite(c) + cl;
        if (off + L - E < t + dSumme)
            t = off + L - E - dSumme;
    }
    t = Halte(k, t);
    // Room for the next clamp to the right before the pass end.
    if (k + 1 < m_nAnzahl) {
        const CSpannbockDaten& n1 = u.Daten(k + 1);
        const double dPlatz = 3.0 * cl + d.m_dBreiteX + n1.m_dBreiteX - n1.m_dOffsetRechts;
        if (off + L - E < dPlatz + t)
            t = off + L - E - dPlatz;
    }
    if (t + cl - off > dViertel)
        t = off + dViertel - cl;
    t = std::min(t, s.m_dMaxPosition);
    t = std::max(t, lo);

    double dBest = 0.0;
    if (NcKollision(k) || !SucheFreiVonLinks(k, lo, t, false, dBest)) {
        m_bLinksWeiter = 1;
        return POS_LINKS;
    }
    m_adPosition[static_cast<std::size_t>(k)] = dBest;
    m_aListen[g][static_cast<std::size_t>(k)].m_dPosition = dBest;
    return POS_RECHTS;
}

bool CSpannbockPositionierung::SucheFreiVonRechts(int k, double hi, double t, double& dBest) const
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    const auto& elemente = m_pPlatz->m_aElementGruppe[g];
    const auto& liste = m_aListen[g];
    const CSpannbockDaten& d = m_pUmgebung->Daten(k);
    const CBgDaten& bg = Bg();
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    const double L = bg.m_dLaenge, Lmax = bg.m_ProfilDaten.m_dMaxSpannbockabstand;
    const int j = m_nLinks;
    const double dLinks = liste[static_cast<std::size_t>(k)].m_dMinPosition;
    const double dPosLinks = m_adPosition[static_cast<std::size_t>(j)];
    // How far the clamp's head leaves the pass end unsupported.
    auto ueberstand = [&](double p) { return (off + L) - (p - cl + d.m_dNutzbreiteX + d.m_dOffsetLinks); };

    double best = KEIN_WERT;
    // Every round that does not finish moves hi left of one more obstacle, so the walk needs
    // at most one round per element and one more; the cap only guards against a fault.
    const std::size_t nRunden = elemente.size() + 2;
    for (std::size_t r = 0; r < nRunden; ++r) {
        double lo = 0.0;
        for (std::size_t i = elemente.size(); i-- > 0;) {
            const CBasisEintrag& e = *elemente[i];
            if (!IstHindernis(e))
                continue;
            if (Kollision(k, hi, e)) {
                hi = LinksVon(k, e);
                if (hi < dLinks || (hi + cl - (dPosLinks - cl)) / (k - j) > Lmax ||
                    Lmax / 4.0 < ueberstand(hi)) {
                    if (best == KEIN_WERT)
                        return false;
                    dBest = best;
                    return true;
                }
                lo = 0.0;
            } else if (LinksVon(k, e) < hi && lo < RechtsVon(k, e)) {
                lo = RechtsVon(k, e);
            }
        }
        for (int c = 0; c < k; ++c) {
            const CSpannbock& s = liste[static_cast<std::size_t>(c)];
            double q = s.m_dPosition;
            if (c > j)
                q = s.m_dMinPosition;
            else if (s.m_dPosition == KEIN_WERT)
                q = s.m_dMaxPosition;
            lo = std::max(lo, q + Breite(c) + 2.0 * cl);
        }
        lo = std::max(lo, dLinks);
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

short CSpannbockPositionierung::RechtenSpannbockSuchen()
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    auto offen = [this](int c) {
        return c >= 0 && c < m_nAnzahl && m_abRechtsOffen[static_cast<std::size_t>(c)];
    };
    const int j = m_nLinks;
    int k = m_nRechts;
    if (!m_bRechtsWeiter && !offen(k))
        m_bRechtsWeiter = 1;
    if (m_bRechtsWeiter) {
        if (m_nGruppe > 0)
            return POS_VARIANTE;
        // The clamps right of the left clamp go back to the administration's state.
        m_pPlatz->m_nSpannbockMaske = 0;
        const auto& verw = m_pVerwaltung->m_aSpannbockListen;
        for (int c = j + 1; c < m_nAnzahl; ++c) {
            const std::size_t cc = static_cast<std::size_t>(c);
            if (!verw[0][cc].m_bZugeordnet)
                for (auto& l : m_aListen)
                    l[cc] = verw[0][cc];
            m_adPosition[cc] = verw[g][cc].m_dPosition;
        }
        if (k >= 0 && k < m_nAnzahl)
            m_abRechtsOffen[static_cast<std::size_t>(k)] = 0;
        int nNeu = -1;
        if (k - j > 1)
            for (int c = k; c >= m_nErsterRechts && c > j && nNeu < 0; --c)
                if (offen(c))
                    nNeu = c;
        for (int c = std::max(k, j + 1); c <= m_nLetzterNutzbar && nNeu < 0; ++c)
            if (offen(c))
                nNeu = c;
        if (nNeu < 0) {
            m_bLinksWeiter = 1;
            m_bRechtsWeiter = 1;
            return POS_LINKS;
        }
        m_nRechts = static_cast<short>(nNeu);
        if (m_nRechts - j + 1 < m_nMindestanzahl)
            for (int c = j + m_nMindestanzahl - 1; c <= m_nLetzterNutzbar; ++c)
                if (offen(c)) {
                    m_nRechts = static_cast<short>(c);
                    break;
                }
        m_bRechtsWeiter = 0;
        k = m_nRechts;
    }
    if (k <= j || k >= m_nAnzahl) {
        m_bRechtsWeiter = 1;
        return POS_RECHTS;
    }

    if (!RechtsFreiraeumen(k)) {
        m_bRechtsWeiter = 1;
        return POS_RECHTS;
    }
    const CSpannbockUmgebung& u = *m_pUmgebung;
    const CSpannbockDaten& d = u.Daten(k);
    const CBgDaten& bg = Bg();
    const double off = m_pPlatz->m_dPosition, cl = u.Abstand(), E = u.Randabstand();
    const double L = bg.m_dLaenge, Lmax = bg.m_ProfilDaten.m_dMaxSpannbockabstand;
    const auto& liste = m_aListen[g];
    const CSpannbock& s = liste[static_cast<std::size_t>(k)];

    double hi = s.m_dMaxPosition;
    if (off + L - d.m_dBreiteX + d.m_dOffsetRechts - E < hi + cl)
        hi = off + L - d.m_dBreiteX + d.m_dOffsetRechts - cl - E;
    const double dPosLinks = m_adPosition[static_cast<std::size_t>(j)];
    if ((hi + cl - (dPosLinks - cl)) / (k - j) > Lmax)
        hi = (k - j) * Lmax + dPosLinks - 2.0 * cl;
    for (int c = k + 1; c < m_nAnzahl; ++c) {
        const CSpannbock& r = liste[static_cast<std::size_t>(c)];
        const double q = r.m_dPosition == KEIN_WERT ? r.m_dMinPosition : r.m_dPosition;
        if (q - cl < hi + d.m_dBreiteX + cl)
            hi = q - d.m_dBreiteX - 2.0 * cl;
    }
    if (hi < s.m_dMinPosition) {
        m_bRechtsWeiter = 1;
        return POS_RECHTS;
    }

    double t = 0.0;
    if (m_nGruppe == 0)
        t = off + L - d.m_dBreiteX - m_dRandabstand;
    else if (m_nGruppe == 1)
        t = m_aListen[0][static_cast<std::size_t>(k)].m_dPosition - d.m_dBreiteX - 240.0;
    else
        t = hi;
    t = Halte(k, t);
    t = std::max(t, s.m_dMinPosition);
    t = std::min(t, hi);

    double dBest = 0.0;
    if (NcKollision(k) || !SucheFreiVonRechts(k, hi, t, dBest)) {
        m_bRechtsWeiter = 1;
        return POS_RECHTS;
    }
    m_adPosition[static_cast<std::size_t>(k)] = dBest;
    m_aListen[g][static_cast<std::size_t>(k)].m_dPosition = dBest;
    return POS_ZWISCHEN;
}

short CSpannbockPositionierung::EinzelspannbockSuchen()
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    auto offen = [this](int c) {
        return c >= 0 && c < m_nAnzahl && m_abLinksOffen[static_cast<std::size_t>(c)];
    };
    const CSpannbockUmgebung& u = *m_pUmgebung;
    int k = m_nLinks;
    if (!m_bLinksWeiter && !offen(k))
        m_bLinksWeiter = 1;
    if (!m_bLinksWeiter && !u.Daten(k).m_bEinzelspannung) {
        m_abLinksOffen[static_cast<std::size_t>(k)] = 0;
        m_bLinksWeiter = 1;
        return POS_EINZEL;
    }
    if (m_bLinksWeiter) {
        m_aListen = m_pVerwaltung->m_aSpannbockListen;
        for (int c = 0; c < m_nAnzahl; ++c)
            m_adPosition[static_cast<std::size_t>(c)] = m_aListen[g][static_cast<std::size_t>(c)].m_dPosition;
        if (k >= 0 && k < m_nAnzahl)
            m_abLinksOffen[static_cast<std::size_t>(k)] = 0;
        int nNeu = -1;
        for (int c = m_nErsterNutzbar; c <= m_nLetzterLinks && c < m_nAnzahl && nNeu < 0; ++c) {
            if (!offen(c))
                continue;
            if (u.Daten(c).m_bEinzelspannung)
                nNeu = c;
            else
                m_abLinksOffen[static_cast<std::size_t>(c)] = 0;
        }
        m_bLinksWeiter = 0;
        if (nNeu < 0)
            return POS_VARIANTE;
        m_nLinks = static_cast<short>(nNeu);
        k = nNeu;
    }
    m_nRechts = static_cast<short>(k);
    CSpannbockPositionierung vorschau = *this;

    // Clamps the clearing does not move stay at their list positions.
    for (int c = 0; c < m_nAnzahl; ++c)
        if (c != k)
            m_adPosition[static_cast<std::size_t>(c)] = m_aListen[g][static_cast<std::size_t>(c)].m_dPosition;
    if (!LinksFreiraeumen(k) || !RechtsFreiraeumen(k)) {
        m_bLinksWeiter = 1;
        return POS_EINZEL;
    }
    const CSpannbockDaten& d = u.Daten(k);
    const CBgDaten& bg = Bg();
    const double off = m_pPlatz->m_dPosition, cl = u.Abstand(), E = u.Randabstand();
    const double L = bg.m_dLaenge, Lmax = bg.m_ProfilDaten.m_dMaxSpannbockabstand;
    const CSpannbock& s = m_aListen[g][static_cast<std::size_t>(k)];
    double t = Halte(k, off + (L - d.m_dBreiteX) / 2.0);
    t = std::min(t, s.m_dMaxPosition);
    double lo = std::max({s.m_dMinPosition, off + E - d.m_dOffsetLinks + cl,
                          off + L - Lmax / 4.0 - d.m_dBreiteX + cl});
    lo = NachLinkenNachbarn(k, lo);
    if (lo > s.m_dMaxPosition) {
        m_bLinksWeiter = 1;
        return POS_EINZEL;
    }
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
        m_bLinksWeiter = 1;
        return POS_EINZEL;
    }
    m_adPosition[static_cast<std::size_t>(m_nLinks)] = dBest;
    m_aListen[g][static_cast<std::size_t>(m_nLinks)].m_dPosition = dBest;
    m_pPlatz->m_abGruppeOk[g] = 1;
    return POS_FERTIG;
}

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
        double lo = KEIN_WERT;
        bool bGehoben = false;
        for (std::size_t m = 0; m < r; ++m) {
            const CBasisEintrag& em = *elemente[m];
            if (!IstHindernis(em) || (m == i && !linksDavon(em, hi)))
                continue;
            lo = std::max(lo, RechtsVon(c, em));
            bGehoben = true;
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

void CSpannbockPositionierung::ElementgruppenNeuBilden()
{
    m_pPlatz->LoescheLeerbereiche();
    auto& gruppe0 = m_pPlatz->m_aElementGruppe[0];
    const int nBg = std::clamp<int>(m_pPlatz->m_nAnzahlBg, 1, static_cast<int>(m_pPlatz->m_apBgDaten.size()));
    for (int b = 0; b < nBg; ++b)
        if (const CBgDaten* pBg = m_pPlatz->m_apBgDaten[static_cast<std::size_t>(b)].get())
            for (const auto& e : pBg->m_aBasisEintraege)
                gruppe0.push_back(e.get());
    // Stable: elements starting at the same X keep the pass's order, so the search is
    // deterministic.
    std::stable_sort(gruppe0.begin(), gruppe0.end(), [](const CBasisEintrag* a, const CBasisEintrag* b) {
        return VergleicheElementX(a, b) < 0;
    });
    m_nGruppe = 0;
    m_pPlatz->m_nSpannbockMaske = 0;
    m_pPlatz->m_abGruppeOk = {};
}

void CSpannbockPositionierung::Propagieren(int nListe, bool bSatz)
{
    auto& ziel = m_aListen[static_cast<std::size_t>(nListe)];
    const auto& quelle = m_aListen[static_cast<std::size_t>(nListe - 1)];
    for (int c = 0; c < m_nAnzahl; ++c) {
        const std::size_t cc = static_cast<std::size_t>(c);
        const bool bImSatz = bSatz && c >= m_nLinks && c <= m_nRechts;
        if (bImSatz || (!ziel[cc].m_bZugeordnet && !ziel[cc].m_bVerfahren))
            ziel[cc] = quelle[cc];
    }
}

short CSpannbockPositionierung::NaechsteVariante()
{
    if (!m_bGruppenbildung) {
        if (!m_bZweiterDurchlauf)
            return Fehler(11009, 38);
        m_bGruppenbildung = 1;
        if (!m_bGruppenbildungBegonnen && m_nGruppe == 0) {
            m_bGruppenbildungBegonnen = 1;
            ElementgruppenNeuBilden();
            m_aListen = m_pVerwaltung->m_aSpannbockListen;
            for (int c = 0; c < m_nAnzahl; ++c)
                m_adPosition[static_cast<std::size_t>(c)] = m_aListen[0][static_cast<std::size_t>(c)].m_dPosition;
            m_nLinks = m_nErsterNutzbar;
            m_nRechts = m_nErsterRechts;
            if (m_nErsterRechts - m_nErsterNutzbar + 1 < m_nMindestanzahl)
                m_nRechts = static_cast<short>(m_nLetzterNutzbar < m_nErsterNutzbar + m_nMindestanzahl - 1
                                                   ? m_nLetzterNutzbar
                                                   : m_nErsterNutzbar + m_nMindestanzahl - 1);
            if (m_nRechts <= m_nLinks)
                return Fehler(11015, 38);
            m_abLinksOffen = m_abLinksKandidat;
            m_abRechtsOffen = m_abRechtsKandidat;
            m_bLinksWeiter = m_bRechtsWeiter = 0;
            return POS_LINKS;
        }
        if (m_nGruppe == 1) {
            m_pPlatz->m_abGruppeOk[1] = 0;
            for (int l = 1; l < SPANNBOCKLISTEN_ANZAHL; ++l)
                for (int c = m_nLinks; c <= m_nRechts; ++c)
                    m_aListen[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)] =
                        m_aListen[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>(c)];
            m_bLinksWeiter = m_bRechtsWeiter = 0;
            return POS_LINKS;
        }
        ElementgruppenNeuBilden();
        m_bLinksWeiter = 0;
        m_bRechtsWeiter = 1;
        m_adPosition[static_cast<std::size_t>(m_nLinks)] = m_aListen[0][static_cast<std::size_t>(m_nLinks)].m_dPosition;
        return POS_RECHTS;
    }
    if (m_nGruppe == 0)
        return Fehler(11008, 38);
    ElementgruppenNeuBilden();
    m_bRechtsWeiter = 1;
    if (!m_bLinksWeiter) {
        m_adPosition[static_cast<std::size_t>(m_nLinks)] = m_aListen[0][static_cast<std::size_t>(m_nLinks)].m_dPosition;
        return POS_RECHTS;
    }
    return POS_LINKS;
}

bool CSpannbockPositionierung::MitKetteVerschieben(std::size_t i, bool& bNeuAnfangen)
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    auto& gruppe = m_pPlatz->m_aElementGruppe[g];
    auto& naechste = m_pPlatz->m_aElementGruppe[g + 1];
    CBasisEintrag* e = gruppe[i];
    gruppe.erase(gruppe.begin() + static_cast<std::ptrdiff_t>(i));
    naechste.push_back(e);
    // The linked chain is machined together: it moves as a whole. Each step either moves a
    // member or passes one already moved, so the chain ends within the two groups' length.
    CBasisEintrag* pGlied = e;
    const std::size_t nGlieder = gruppe.size() + naechste.size() + 1;
    std::size_t n = 0;
    for (; n < nGlieder && pGlied->m_nVerkettung != CBasisEintrag::KEIN_EINTRAG; ++n) {
        const auto nKennung = pGlied->m_nVerkettung;
        if (CBasisEintrag* pIn = CBasisEintrag::Finde(gruppe, nKennung)) {
            gruppe.erase(std::find(gruppe.begin(), gruppe.end(), pIn));
            naechste.push_back(pIn);
            bNeuAnfangen = true;
            pGlied = pIn;
        } else if (CBasisEintrag* pWeiter = CBasisEintrag::Finde(naechste, nKennung)) {
            if (pWeiter == e)
                break; // a closed chain is back at its start
            pGlied = pWeiter;
        } else {
            Fehler(11012, 56);
            return false;
        }
    }
    if (n == nGlieder)
        GrenzeErreicht();
    return true;
}

short CSpannbockPositionierung::SatzUebernehmen()
{
    const int j = m_nLinks, k = m_nRechts;
    if (j < 0 || k >= m_nAnzahl || j > k)
        return Fehler(11017, 9);
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    const CBgDaten& bg = Bg();
    for (int c = j; c <= k; ++c) {
        CSpannbock& s = m_aListen[g][static_cast<std::size_t>(c)];
        s.m_dPosition = m_adPosition[static_cast<std::size_t>(c)];
        s.m_nPlatzPosition = m_nPlatz;
        s.m_strBgPosition = bg.m_Kopfdaten.m_strBgName;
        s.m_bZugeordnet = 1;
        m_pPlatz->m_nSpannbockMaske = static_cast<std::int16_t>(m_pPlatz->m_nSpannbockMaske | (1 << c));
    }
    if (m_nGruppe == 2) {
        Propagieren(3, true);
        m_pPlatz->m_abGruppeOk[2] = 1;
        return POS_FERTIG;
    }

    auto& gruppe = m_pPlatz->m_aElementGruppe[g];
    auto& naechste = m_pPlatz->m_aElementGruppe[g + 1];
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    bool bGetroffen = false;
    for (int c = k; c >= j; --c) {
        const CSpannbockDaten& d = m_pUmgebung->Daten(c);
        const double p = m_adPosition[static_cast<std::size_t>(c)];
        // Each move takes an element out of group g, so the walk ends.
        for (std::size_t i = 0; i < gruppe.size();) {
            CBasisEintrag* e = gruppe[i];
            if (NcKollision(c, *e))
                return Fehler(11018, 53);
            const bool bLeer = e->m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH;
            const double xs = off + e->m_Bearbeitungsbereich[0], xe = off + e->m_Bearbeitungsbereich[3];
            // Touching at the clearance is no hit.
            const bool bUeberlappt = Koerpertest(c, *e)
                                         ? xe > p - cl && xs < p + d.m_dBreiteX + cl
                                         : xe > p + d.m_dOffsetLinks - cl &&
                                               xs < p + d.m_dOffsetLinks + d.m_dNutzbreiteX + cl;
            if (!bLeer && (e->m_bKeineSpannbockpruefung || !bUeberlappt)) {
                ++i;
                continue;
            }
            if (!m_bZweiterDurchlauf)
                return Fehler(11018, 38);
            if (!bLeer)
                bGetroffen = true;
            bool bNeuAnfangen = false;
            if (!MitKetteVerschieben(i, bNeuAnfangen))
                return 1;
            if (bNeuAnfangen)
                i = 0;
        }
    }
    if (!bGetroffen) {
        for (int l = m_nGruppe + 1; l < SPANNBOCKLISTEN_ANZAHL; ++l)
            Propagieren(l, true);
        m_pPlatz->m_abGruppeOk[g] = 1;
        return POS_FERTIG;
    }
    for (std::size_t i = 0; i < gruppe.size(); ++i) {
        const CBasisEintrag& e = *gruppe[i];
        if (e.m_nElementart != CBasisEintrag::BASISEINTRAG_AUSSCHNITT)
            continue;
        std::unique_ptr<CBasisEintrag> pLeer;
        if (m_pVerwaltung->LeerbereichErmitteln(pLeer, e, bg.m_aP, *m_pUmgebung) != 0)
            return Fehler(11023, 53);
        // The place owns empty areas from here on.
        if (pLeer)
            naechste.push_back(pLeer.release());
    }
    m_pPlatz->m_abGruppeOk[g] = 1;
    ++m_nGruppe;
    for (int l = m_nGruppe; l < SPANNBOCKLISTEN_ANZAHL; ++l)
        Propagieren(l, true);
    auto& neu = m_pPlatz->m_aElementGruppe[static_cast<std::size_t>(m_nGruppe)];
    if (neu.empty()) {
        m_pPlatz->m_abGruppeOk[static_cast<std::size_t>(m_nGruppe)] = 1;
        return POS_FERTIG;
    }
    std::stable_sort(neu.begin(), neu.end(), [](const CBasisEintrag* a, const CBasisEintrag* b) {
        return VergleicheElementX(a, b) < 0;
    });
    m_bGruppenbildung = 0;
    return POS_LINKS;
}

// --- Stored positions ---

const std::vector<double>& CSpannbockPositionierung::Gespeichert() const
{
    return Bg().m_Kopfdaten.m_adSpannbockvorgaben[static_cast<std::size_t>(m_nGruppe)];
}

bool CSpannbockPositionierung::HatGespeichertePositionen() const
{
    const CBgKopfdaten& kopf = Bg().m_Kopfdaten;
    return kopf.m_nVorgabenGelesen != 0 && kopf.m_nVorgabenBenutzen != 0 &&
           !kopf.m_adSpannbockvorgaben[0].empty();
}

bool CSpannbockPositionierung::IstGespeichertesHindernis(const CBasisEintrag& e) const
{
    return !e.m_bKeineSpannbockpruefung &&
           (e.m_nElementart != CBasisEintrag::BASISEINTRAG_LEERBEREICH ||
            Bg().m_Kopfdaten.m_nSpannenImLeerbereich == 0);
}

bool CSpannbockPositionierung::KollisionStreng(int c, double p, const CBasisEintrag& e) const
{
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    const double xs = off + e.m_Bearbeitungsbereich[0], xe = off + e.m_Bearbeitungsbereich[3];
    if (Koerpertest(c, e))
        return p + 0.02 - cl < xe && xs < p - 0.02 + d.m_dBreiteX + cl;
    return p + 0.02 + d.m_dOffsetLinks - cl < xe && xs < p - 0.02 + d.m_dOffsetLinks + d.m_dNutzbreiteX + cl;
}

bool CSpannbockPositionierung::LinksFrei(int k, double p) const
{
    const auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    const double cl = m_pUmgebung->Abstand();
    for (int c = 0; c < k; ++c) {
        const CSpannbock& s = liste[static_cast<std::size_t>(c)];
        const double q = s.m_dPosition == KEIN_WERT ? s.m_dMaxPosition : s.m_dPosition;
        if (p + 0.02 - cl < q + Breite(c) + cl)
            return false;
    }
    return true;
}

bool CSpannbockPositionierung::RechtsFrei(int k, double p) const
{
    const auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    const double cl = m_pUmgebung->Abstand();
    for (int c = k + 1; c < m_nAnzahl; ++c) {
        const CSpannbock& s = liste[static_cast<std::size_t>(c)];
        const double q = s.m_dPosition == KEIN_WERT ? s.m_dMinPosition : s.m_dPosition;
        if (q - cl < p - 0.02 + Breite(k) + cl)
            return false;
    }
    return true;
}

bool CSpannbockPositionierung::LinksGespeichertPasst(int k, double p) const
{
    const CSpannbockUmgebung& u = *m_pUmgebung;
    const double off = m_pPlatz->m_dPosition;
    return InGrenzen(k, p) && !(off + u.Randabstand() - u.Daten(k).m_dOffsetLinks + u.Abstand() > p + 0.02) &&
           LinksFrei(k, p);
}

bool CSpannbockPositionierung::InGrenzen(int k, double p) const
{
    const CSpannbock& s = m_aListen[static_cast<std::size_t>(m_nGruppe)][static_cast<std::size_t>(k)];
    return !(s.m_dMaxPosition < p - 0.02 || p + 0.02 < s.m_dMinPosition);
}

int CSpannbockPositionierung::ErsterOffenerLinker() const
{
    for (int c = std::max<int>(m_nErsterNutzbar, 0); c <= m_nLetzterLinks && c < m_nAnzahl; ++c)
        if (m_abLinksOffen[static_cast<std::size_t>(c)])
            return c;
    return -1;
}

void CSpannbockPositionierung::ZurueckAufVerwaltung()
{
    m_pPlatz->m_nSpannbockMaske = 0;
    m_aListen = m_pVerwaltung->m_aSpannbockListen;
    const auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    for (int c = 0; c < m_nAnzahl; ++c)
        m_adPosition[static_cast<std::size_t>(c)] = liste[static_cast<std::size_t>(c)].m_dPosition;
}

short CSpannbockPositionierung::GespeichertenLinkenPruefen()
{
    if (m_bLinksWeiter) {
        m_bRechtsWeiter = 1;
        if (m_nGruppe > 0) {
            // A later group did not fit this run: group 1 again, with the next left clamp.
            ElementgruppenNeuBilden();
            return POS_GESP_LINKS;
        }
        ZurueckAufVerwaltung();
        m_abRechtsOffen = m_abRechtsKandidat;
        const int k = ErsterOffenerLinker();
        m_bLinksWeiter = 0;
        if (k < 0) {
            if (Gespeichert().size() > 1)
                return Fehler(11016, 38);
            // One stored position: tried as a single clamp on every usable clamp.
            m_nLetzterLinks = static_cast<short>(std::max(m_nLetzterNutzbar, m_nErsterNutzbar));
            m_abLinksOffen = m_abLinksKandidat;
            for (int c = m_nErsterNutzbar; c <= m_nLetzterLinks; ++c)
                if (m_abRechtsKandidat[static_cast<std::size_t>(c)])
                    m_abLinksOffen[static_cast<std::size_t>(c)] = 1;
            m_bLinksWeiter = m_bRechtsWeiter = 0;
            m_nLinks = m_nErsterNutzbar;
            return POS_GESP_EINZEL;
        }
        m_nLinks = static_cast<short>(k);
    }
    const int k = m_nLinks;
    const std::size_t kk = static_cast<std::size_t>(k);
    auto scheitern = [&]() -> short {
        m_abLinksOffen[kk] = 0;
        m_bLinksWeiter = 1;
        return POS_GESP_LINKS;
    };
    // A group that stores no position cannot be taken by this run.
    const auto& S = Gespeichert();
    if (S.empty())
        return scheitern();
    const double p = m_pPlatz->m_dPosition + S[0];
    if (!LinksFreiraeumen(k))
        return scheitern();
    if (!LinksGespeichertPasst(k, p))
        return scheitern();
    m_adPosition[kk] = p;
    m_aListen[static_cast<std::size_t>(m_nGruppe)][kk].m_dPosition = p;
    m_abLinksOffen[kk] = 0;
    return POS_GESP_RECHTS;
}

short CSpannbockPositionierung::GespeichertenRechtenPruefen()
{
    const auto& S = Gespeichert();
    const int m = static_cast<int>(S.size()) - 1;
    if (m < 1) {
        m_bLinksWeiter = m_bRechtsWeiter = 1;
        return POS_GESP_LINKS;
    }
    if (m_bRechtsWeiter) {
        if (m_nGruppe > 0)
            return POS_GESP_LINKS;
        m_pPlatz->m_nSpannbockMaske = 0;
        const int c = m_nLinks + m;
        if (c > m_nLetzterNutzbar || c >= m_nAnzahl || !m_abRechtsOffen[static_cast<std::size_t>(c)]) {
            m_bLinksWeiter = m_bRechtsWeiter = 1;
            return POS_GESP_LINKS;
        }
        m_nRechts = static_cast<short>(c);
        m_bRechtsWeiter = 0;
    }
    const int k = m_nRechts;
    const std::size_t kk = static_cast<std::size_t>(k);
    auto scheitern = [&]() -> short {
        if (k >= 0 && k < m_nAnzahl)
            m_abRechtsOffen[kk] = 0;
        m_bLinksWeiter = m_bRechtsWeiter = 1;
        return POS_GESP_LINKS;
    };
    // A later group storing another count than the run has clamps does not fit it.
    if (k - m_nLinks != m || k >= m_nAnzahl)
        return scheitern();
    if (!RechtsFreiraeumen(k))
        return scheitern();
    const CSpannbockUmgebung& u = *m_pUmgebung;
    const CSpannbockDaten& d = u.Daten(k);
    const double off = m_pPlatz->m_dPosition, cl = u.Abstand();
    const double p = off + S[static_cast<std::size_t>(m)];
    if (!InGrenzen(k, p) || p - 0.02 + cl > off + Bg().m_dLaenge - d.m_dBreiteX + d.m_dOffsetRechts - u.Randabstand() ||
        !RechtsFrei(k, p))
        return scheitern();
    m_adPosition[kk] = p;
    m_aListen[static_cast<std::size_t>(m_nGruppe)][kk].m_dPosition = p;
    m_abRechtsOffen[kk] = 0;
    return POS_GESP_ZWISCHEN;
}

short CSpannbockPositionierung::GespeicherteZwischenPruefen()
{
    const auto& S = Gespeichert();
    auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    const int n = m_nRechts - m_nLinks - 1;
    for (int i = 1; i <= n; ++i) {
        const int c = m_nLinks + i;
        const std::size_t cc = static_cast<std::size_t>(c);
        if (static_cast<std::size_t>(i) >= S.size()) {
            m_bLinksWeiter = m_bRechtsWeiter = 1;
            return POS_GESP_LINKS;
        }
        const double p = off + S[static_cast<std::size_t>(i)];
        m_adPosition[cc] = p;
        liste[cc].m_dPosition = p;
        const CSpannbock& links = liste[cc - 1];
        const double q = links.m_dPosition == KEIN_WERT ? links.m_dMaxPosition : links.m_dPosition;
        bool bPasst = InGrenzen(c, p) && !(p + 0.02 - cl < q + Breite(c - 1) + cl);
        if (i == n)
            bPasst = bPasst && !(liste[cc + 1].m_dPosition - cl < p - 0.02 + Breite(c) + cl);
        if (!bPasst) {
            m_bLinksWeiter = m_bRechtsWeiter = 1;
            return POS_GESP_LINKS;
        }
    }
    return POS_GESP_SATZ;
}

short CSpannbockPositionierung::GespeichertenEinzelPruefen()
{
    if (m_bLinksWeiter) {
        if (m_nGruppe > 0) {
            ElementgruppenNeuBilden();
            return POS_GESP_EINZEL;
        }
        ZurueckAufVerwaltung();
        const int k = ErsterOffenerLinker();
        m_bLinksWeiter = 0;
        if (k < 0)
            return POS_VARIANTE;
        m_nLinks = static_cast<short>(k);
    }
    const int k = m_nLinks;
    const std::size_t kk = static_cast<std::size_t>(k);
    auto scheitern = [&]() -> short {
        m_abLinksOffen[kk] = 0;
        m_bLinksWeiter = 1;
        return POS_GESP_EINZEL;
    };
    const auto& S = Gespeichert();
    if (S.empty() || !LinksFreiraeumen(k) || !RechtsFreiraeumen(k))
        return scheitern();
    const double p = m_pPlatz->m_dPosition + S[0];
    if (!LinksGespeichertPasst(k, p) || !RechtsFrei(k, p))
        return scheitern();
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    m_adPosition[kk] = p;
    m_aListen[g][kk].m_dPosition = p;
    m_abLinksOffen[kk] = 0;
    m_nRechts = static_cast<short>(k);
    m_abRechtsOffen[kk] = 0;
    for (const CBasisEintrag* e : m_pPlatz->m_aElementGruppe[g]) {
        if (NcKollision(k, *e))
            return Fehler(11068, 53);
        if (IstGespeichertesHindernis(*e) && KollisionStreng(k, p, *e))
            return Fehler(11006, 38);
    }
    m_pPlatz->m_abGruppeOk[g] = 1;
    return POS_FERTIG;
}

short CSpannbockPositionierung::GespeichertenSatzUebernehmen()
{
    const int j = m_nLinks, k = m_nRechts;
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    const CBgDaten& bg = Bg();
    for (int c = j; c <= k; ++c) {
        CSpannbock& s = m_aListen[g][static_cast<std::size_t>(c)];
        s.m_dPosition = m_adPosition[static_cast<std::size_t>(c)];
        s.m_nPlatzPosition = m_nPlatz;
        s.m_strBgPosition = bg.m_Kopfdaten.m_strBgName;
        s.m_bZugeordnet = 1;
        m_pPlatz->m_nSpannbockMaske = static_cast<std::int16_t>(m_pPlatz->m_nSpannbockMaske | (1 << c));
    }
    auto& gruppe = m_pPlatz->m_aElementGruppe[g];
    bool bGetroffen = false;
    for (int c = j; c <= k; ++c) {
        const double p = m_adPosition[static_cast<std::size_t>(c)];
        // Each move takes an element out of group g, so the walk ends.
        for (std::size_t i = 0; i < gruppe.size();) {
            const CBasisEintrag& e = *gruppe[i];
            if (NcKollision(c, e))
                return Fehler(11068, 53);
            if (!IstGespeichertesHindernis(e) || !KollisionStreng(c, p, e)) {
                ++i;
                continue;
            }
            if (m_nGruppe >= 2 || e.m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH) {
                // No later group to move it to, or an empty area: the run does not fit.
                m_pPlatz->m_abGruppeOk[g] = 0;
                m_bLinksWeiter = m_bRechtsWeiter = 1;
                return POS_GESP_LINKS;
            }
            bGetroffen = true;
            bool bNeuAnfangen = false;
            if (!MitKetteVerschieben(i, bNeuAnfangen))
                return 1;
            if (bNeuAnfangen)
                i = 0;
        }
    }
    m_pPlatz->m_abGruppeOk[g] = 1;
    for (int l = m_nGruppe + 1; l < SPANNBOCKLISTEN_ANZAHL; ++l)
        Propagieren(l, true);
    if (!bGetroffen)
        return POS_FERTIG;
    auto& naechste = m_pPlatz->m_aElementGruppe[g + 1];
    for (std::size_t i = 0; i < gruppe.size(); ++i) {
        const CBasisEintrag& e = *gruppe[i];
        if (e.m_nElementart != CBasisEintrag::BASISEINTRAG_AUSSCHNITT)
            continue;
        std::unique_ptr<CBasisEintrag> pLeer;
        if (m_pVerwaltung->LeerbereichErmitteln(pLeer, e, bg.m_aP, *m_pUmgebung) != 0)
            return Fehler(11083, 53);
        // The place owns empty areas from here on.
        if (pLeer)
            naechste.push_back(pLeer.release());
    }
    std::stable_sort(naechste.begin(), naechste.end(), [](const CBasisEintrag* a, const CBasisEintrag* b) {
        return VergleicheElementX(a, b) < 0;
    });
    ++m_nGruppe;
    return m_nGruppe < 3 ? POS_GESP_LINKS : POS_FERTIG;
}

int CSpannbockPositionierung::VergleicheElementX(const CBasisEintrag* a, const CBasisEintrag* b)
{
    const double xa = a->m_Bearbeitungsbereich[0], xb = b->m_Bearbeitungsbereich[0];
    return xa < xb ? -1 : (xa > xb ? 1 : 0);
}

int CSpannbockPositionierung::Mindestanzahl(double L, double Lmax, int n, double X0, double X1,
                                            double Xmin, double Xmax, double& dAbstand)
{
    // The factor is 0.667, not two thirds: stored set-ups were found with it.
    dAbstand = 0.667 * std::min(Lmax, L);
    if (!(dAbstand > 0.0) || !(Xmax > Xmin))
        return -1;
    // More than n clamps is as impossible as n + 1; the cap keeps the count an int.
    const double dGrenze = n + 1.0;
    const double dProLaenge = std::min(std::trunc(L / dAbstand + 0.5), dGrenze);
    const double dDichte = std::min(std::trunc(n * (X1 - X0) / (Xmax - Xmin) + 0.5), dGrenze);
    return static_cast<int>(std::max({2.0, dProLaenge, dDichte}));
}

short CSpannbockPositionierung::Initialisieren()
{
    const CSpannbockUmgebung& u = *m_pUmgebung;
    auto& listen = m_pVerwaltung->m_aSpannbockListen;
    const int n = u.pMaschinendaten != nullptr ? u.pMaschinendaten->m_nAnzahlSpannboecke : 0;
    // Lists or clamp data shorter than the clamp count leave no clamp to search with.
    const bool bDatenVollstaendig =
        m_pPlatz != nullptr && m_pPlatz->m_apBgDaten[0] != nullptr && n > 0 &&
        u.AnzahlSpannboecke() >= n &&
        std::all_of(listen.begin(), listen.end(),
                    [n](const auto& l) { return static_cast<int>(l.size()) >= n; });
    if (!bDatenVollstaendig)
        return Fehler(11004, 38);

    // 1. Clamps nobody holds stand where they really are.
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < n; ++c) {
            CSpannbock& s = listen[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)];
            if (!s.m_bZugeordnet && !s.m_bVerfahren)
                s.m_dPosition = u.Daten(c).m_dPosition;
        }

    // 2. Working state.
    m_bGruppenbildungBegonnen = 0;
    m_nGruppe = 0;
    m_nAnzahl = static_cast<short>(n);
    const std::size_t nn = static_cast<std::size_t>(n);
    m_abLinksKandidat.assign(nn, 0);
    m_abRechtsKandidat.assign(nn, 0);
    m_abLinksOffen.assign(nn, 0);
    m_abRechtsOffen.assign(nn, 0);
    m_adPosition.assign(nn, 0.0);
    m_adMinPosition.assign(nn, 0.0);
    m_pPlatz->m_abGruppeOk = {};
    m_aListen = listen;

    // 3. Element groups: all machinings of the place's passes in group 1, by X.
    m_pPlatz->LoescheLeerbereiche();
    auto& gruppe0 = m_pPlatz->m_aElementGruppe[0];
    const int nBg = std::clamp<int>(m_pPlatz->m_nAnzahlBg, 1, static_cast<int>(m_pPlatz->m_apBgDaten.size()));
    for (int b = 0; b < nBg; ++b)
        if (const CBgDaten* pBg = m_pPlatz->m_apBgDaten[static_cast<std::size_t>(b)].get())
            for (const auto& e : pBg->m_aBasisEintraege)
                gruppe0.push_back(e.get());
    // Stable: elements starting at the same X keep the pass's order, so the search is
    // deterministic.
    std::stable_sort(gruppe0.begin(), gruppe0.end(), [](const CBasisEintrag* a, const CBasisEintrag* b) {
        return VergleicheElementX(a, b) < 0;
    });

    // 4. Usable clamps of working list 0.
    const CBgDaten& bg = Bg();
    const double off = m_pPlatz->m_dPosition;
    const double X0 = m_pPlatz->m_dBearbeitungVon, X1 = m_pPlatz->m_dBearbeitungBis;
    const double L = bg.m_dLaenge, Lmax = bg.m_ProfilDaten.m_dMaxSpannbockabstand;
    const double cl = u.Abstand();
    auto& liste0 = m_aListen[0];
    auto w = [&](int c) { return u.Daten(c).m_dBreiteX; };
    auto sb = [&](int c) -> CSpannbock& { return liste0[static_cast<std::size_t>(c)]; };
    int A = -1, B = -1, C = -1, D = -1;
    const double v = off + cl + u.Randabstand();
    for (int c = 0; c < n; ++c) {
        if (A == -1 && sb(c).m_dMaxPosition + w(c) >= X0)
            A = c;
        if (v > sb(c).m_dMinPosition) {
            C = c;
            continue;
        }
        if (C == -1)
            C = c;
        break;
    }
    for (int c = 0; c < n; ++c) {
        if (off + L - Lmax / 4.0 - w(c) + cl < sb(c).m_dMaxPosition && D == -1 && c - A >= 1)
            D = c;
        if (sb(c).m_dMinPosition <= X1) {
            B = c;
            continue;
        }
        break;
    }
    // 5.
    if (A == -1 || B == -1 || C == -1 || D == -1 || A >= B)
        return Fehler(11004, 38);

    // 6., 7. Clamps of other places at either end narrow the run and are kept clear of the zone.
    const std::string& strBg = bg.m_Kopfdaten.m_strBgName;
    for (int c = A; c <= B && sb(c).m_bZugeordnet; ++c) {
        if (sb(c).m_dPosition + w(c) + cl > X0)
            return Fehler(11005, 39);
        if (X0 - w(c) - cl < sb(c).m_dMaxPosition) {
            sb(c).m_dMaxPosition = X0 - w(c) - cl;
            sb(c).m_nPlatzMax = m_nPlatz;
            sb(c).m_strBgMax = strBg;
        }
        A = c + 1;
    }
    for (int c = B; c >= A && sb(c).m_bZugeordnet; --c) {
        if (sb(c).m_dPosition - cl < X1)
            return Fehler(11005, 39);
        if (X1 + cl > sb(c).m_dMinPosition) {
            sb(c).m_dMinPosition = X1 + cl;
            sb(c).m_nPlatzMin = m_nPlatz;
            sb(c).m_strBgMin = strBg;
        }
        B = c - 1;
    }
    // Every clamp of the run held by other places: none is left to stand under this pass.
    if (A > B)
        return Fehler(11004, 38);

    // 8.
    const int nMindest =
        Mindestanzahl(L, Lmax, n, X0, X1, u.XMin(), u.XMax(), m_dAbstand);
    if (nMindest < 0)
        return Fehler(11004, 38);
    m_nMindestanzahl = static_cast<short>(nMindest);
    m_dRandabstand = m_dAbstand / 4.0;

    // 9.
    if (A < B) {
        if (C >= B)
            C = B - 1;
        if (D <= A)
            D = A + 1;
        if (C < A)
            C = A;
        if (D > B)
            D = B;
        for (int c = A; c <= C; ++c)
            m_abLinksKandidat[static_cast<std::size_t>(c)] = 1;
        for (int c = D; c <= B; ++c)
            m_abRechtsKandidat[static_cast<std::size_t>(c)] = 1;
        m_nLinks = static_cast<short>(A);
        m_nRechts = static_cast<short>(D);
        if (D - A + 1 < nMindest)
            m_nRechts = static_cast<short>(A + nMindest - 1 <= B ? A + nMindest - 1 : B);
        m_nZustand = POS_LINKS;
    } else {
        C = std::max(B, A);
        for (int c = A; c <= C; ++c)
            m_abLinksKandidat[static_cast<std::size_t>(c)] = 1;
        m_nLinks = static_cast<short>(A);
        m_nZustand = POS_EINZEL;
    }
    m_nErsterNutzbar = static_cast<short>(A);
    m_nLetzterNutzbar = static_cast<short>(B);
    m_nLetzterLinks = static_cast<short>(C);
    m_nErsterRechts = static_cast<short>(D);

    // 10.
    m_bLinksWeiter = 0;
    m_bRechtsWeiter = 0;
    m_abLinksOffen = m_abLinksKandidat;
    m_abRechtsOffen = m_abRechtsKandidat;
    m_pPlatz->m_nSpannbockMaske = 0;
    return 0;
}

namespace {

// Empty areas are the place's own elements: deleted with their pointers removed, so nothing
// points to them afterwards.
void LeerbereicheEntfernen(CAufspannplatz& platz)
{
    for (auto& gruppe : platz.m_aElementGruppe)
        gruppe.erase(std::remove_if(gruppe.begin(), gruppe.end(),
                                    [&platz](CBasisEintrag* e) {
                                        if (!platz.IstEigenerLeerbereich(e))
                                            return false;
                                        delete e;
                                        return true;
                                    }),
                     gruppe.end());
}

} // namespace

short CSpannbockVerwaltung::SpannboeckePositionieren(CAufspannplatz& platz, short nPlatz,
                                                    bool bZweiterDurchlauf,
                                                    const CSpannbockUmgebung& umgebung)
{
    m_bZwischenstand = 0;
    CSpannbockPositionierung pos(*this, umgebung);
    pos.m_pPlatz = &platz;
    pos.m_nGruppe = 0;
    pos.m_bGruppenbildung = 0;
    pos.m_bZweiterDurchlauf = bZweiterDurchlauf ? 1 : 0;
    pos.m_nPlatz = nPlatz;
    auto abbruch = [&]() -> short {
        LeerbereicheEntfernen(platz);
        m_FehlerInfo = pos.m_FehlerInfo;
        return 1;
    };
    if (pos.Initialisieren() != 0) {
        m_FehlerInfo = pos.m_FehlerInfo;
        return 1;
    }
    if (pos.HatGespeichertePositionen()) {
        pos.m_bLinksWeiter = pos.m_bRechtsWeiter = 1;
        pos.m_nZustand = CSpannbockPositionierung::POS_GESP_LINKS;
    }
    // The working lists shown to the test display in place of the administration's own.
    auto veroeffentlichen = [&](int nZustand) {
        if (umgebung.pTestanzeige == nullptr)
            return;
        auto gesichert = m_aSpannbockListen;
        m_aSpannbockListen = pos.m_aListen;
        m_bZwischenstand = 1;
        m_bGruppenbildung = pos.m_bGruppenbildung;
        m_nGruppe = pos.m_nGruppe;
        umgebung.pTestanzeige->Zwischenstand(nZustand, *this);
        m_bZwischenstand = 0;
        m_aSpannbockListen = std::move(gesichert);
    };

    // Every step either closes a candidate or moves a clamp past an obstacle, so a search
    // ends long before this; the cap only turns a fault into an error instead of a hang.
    std::size_t nElemente = 0;
    for (const auto& gruppe : platz.m_aElementGruppe)
        nElemente += gruppe.size();
    const long nSchritteMax = 4000L * (pos.m_nAnzahl + 1) * (pos.m_nAnzahl + 1) * static_cast<long>(nElemente + 1);
    long nSchritte = 0;
    while (pos.m_nZustand != CSpannbockPositionierung::POS_FERTIG) {
        if (umgebung.pSchritte != nullptr) {
            const int z = pos.m_nZustand;
            ++umgebung.pSchritte->anZustand[static_cast<std::size_t>(z >= 1 && z <= 13 ? z : 0)];
        }
        if (++nSchritte > nSchritteMax) {
            if (umgebung.pSchritte != nullptr)
                ++umgebung.pSchritte->nGrenzen;
            pos.m_FehlerInfo.m_Daten.m_nFehlerort = 22003;
            pos.m_FehlerInfo.m_Daten.m_nFehlerNr = 38;
            return abbruch();
        }
        switch (pos.m_nZustand) {
        case CSpannbockPositionierung::POS_LINKS:
            pos.m_nZustand = pos.LinkenSpannbockSuchen();
            break;
        case CSpannbockPositionierung::POS_RECHTS:
            pos.m_nZustand = pos.RechtenSpannbockSuchen();
            break;
        case CSpannbockPositionierung::POS_ZWISCHEN:
            pos.m_nZustand = pos.ZwischenspannboeckeSuchen();
            break;
        case CSpannbockPositionierung::POS_EINZEL:
            if (pos.m_bGruppenbildung) {
                pos.m_FehlerInfo.m_Daten.m_nFehlerort = 22002;
                pos.m_FehlerInfo.m_Daten.m_nFehlerNr = 38;
                pos.m_FehlerInfo.m_Daten.m_strZeilentext.clear();
                return abbruch();
            }
            pos.m_nZustand = pos.EinzelspannbockSuchen();
            break;
        case CSpannbockPositionierung::POS_VARIANTE:
            veroeffentlichen(CSpannbockPositionierung::POS_VARIANTE);
            pos.m_nZustand = pos.NaechsteVariante();
            break;
        case CSpannbockPositionierung::POS_SATZ:
            pos.m_nZustand = pos.SatzUebernehmen();
            veroeffentlichen(CSpannbockPositionierung::POS_SATZ);
            break;
        case CSpannbockPositionierung::POS_GESP_LINKS:
            pos.m_nZustand = pos.GespeichertenLinkenPruefen();
            break;
        case CSpannbockPositionierung::POS_GESP_RECHTS:
            pos.m_nZustand = pos.GespeichertenRechtenPruefen();
            break;
        case CSpannbockPositionierung::POS_GESP_ZWISCHEN:
            pos.m_nZustand = pos.GespeicherteZwischenPruefen();
            break;
        case CSpannbockPositionierung::POS_GESP_EINZEL:
            pos.m_nZustand = pos.GespeichertenEinzelPruefen();
            break;
        case CSpannbockPositionierung::POS_GESP_SATZ:
            pos.m_nZustand = pos.GespeichertenSatzUebernehmen();
            break;
        default:
            return abbruch();
        }
    }

    // Finish: the set into list g, later lists take it over, empty groups close up.
    LeerbereicheEntfernen(platz);
    const std::size_t g = static_cast<std::size_t>(pos.m_nGruppe);
    const std::string& strBg = platz.m_apBgDaten[0]->m_Kopfdaten.m_strBgName;
    for (int c = pos.m_nLinks; c <= pos.m_nRechts; ++c) {
        CSpannbock& s = pos.m_aListen[g][static_cast<std::size_t>(c)];
        s.m_dPosition = pos.m_adPosition[static_cast<std::size_t>(c)];
        s.m_nPlatzPosition = nPlatz;
        s.m_strBgPosition = strBg;
        s.m_bZugeordnet = 1;
        platz.m_nSpannbockMaske = static_cast<std::int16_t>(platz.m_nSpannbockMaske | (1 << c));
    }
    auto propagieren = [&] {
        for (int l = std::max<int>(pos.m_nGruppe, 1); l < SPANNBOCKLISTEN_ANZAHL; ++l)
            pos.Propagieren(l, false);
    };
    propagieren();
    for (int n = 0; n < 2; ++n) {
        int b = -1;
        for (int i = 0; i < 2 && b < 0; ++i)
            if (platz.m_aElementGruppe[static_cast<std::size_t>(i)].empty())
                b = i;
        if (b < 0)
            break;
        for (int i = b; i <= 1; ++i) {
            const std::size_t ii = static_cast<std::size_t>(i);
            platz.m_aElementGruppe[ii] = platz.m_aElementGruppe[ii + 1];
            for (int c = pos.m_nLinks; c <= pos.m_nRechts; ++c)
                pos.m_aListen[ii][static_cast<std::size_t>(c)] = pos.m_aListen[ii + 1][static_cast<std::size_t>(c)];
        }
        platz.m_aElementGruppe[2].clear();
    }
    propagieren();
    for (int l = 0; l < SPANNBOCKLISTEN_ANZAHL; ++l)
        for (int c = 0; c < pos.m_nAnzahl; ++c) {
            const std::size_t cc = static_cast<std::size_t>(c);
            CSpannbock& s = pos.m_aListen[static_cast<std::size_t>(l)][cc];
            const double dVorher = l == 0 ? umgebung.Daten(c).m_dPosition
                                          : pos.m_aListen[static_cast<std::size_t>(l - 1)][cc].m_dPosition;
            s.m_bVerfahren = std::fabs(dVorher - s.m_dPosition) > 1.0 ? 1 : 0;
        }
    m_aSpannbockListen = pos.m_aListen;
    return 0;
}
