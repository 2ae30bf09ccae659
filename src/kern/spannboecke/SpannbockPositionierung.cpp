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
    if (!SucheFreiVonLinks(k, lo, t, false, dBest)) {
        m_bLinksWeiter = 1;
        return POS_LINKS;
    }
    m_adPosition[static_cast<std::size_t>(k)] = dBest;
    m_aListen[g][static_cast<std::size_t>(k)].m_dPosition = dBest;
    return POS_RECHTS;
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
