// States 9 to 13 of the clamp search: the clamp positions stored with the pass.

#include "kern/spannboecke/SpannbockPositionierung.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"

#include <algorithm>
#include <cmath>

// The stored positions of the current group, counted from the place position. The reference
// follows m_nGruppe, so it has to be fetched again after the group changes.
const std::vector<double>& CSpannbockPositionierung::Gespeichert() const
{
    return Bg().m_Kopfdaten.m_adSpannbockvorgaben[static_cast<std::size_t>(m_nGruppe)];
}

// Only the first group decides here. A later group without positions is rejected when its left
// clamp is checked.
bool CSpannbockPositionierung::HatGespeichertePositionen() const
{
    const CBgKopfdaten& kopf = Bg().m_Kopfdaten;
    return kopf.m_nVorgabenGelesen != 0 && kopf.m_nVorgabenBenutzen != 0 &&
           !kopf.m_adSpannbockvorgaben[0].empty();
}

// An empty area is an obstacle only when the pass does not permit clamping in it.
bool CSpannbockPositionierung::IstGespeichertesHindernis(const CBasisEintrag& e) const
{
    return !e.m_bKeineSpannbockpruefung &&
           (e.m_nElementart != CBasisEintrag::BASISEINTRAG_LEERBEREICH ||
            Bg().m_Kopfdaten.m_nSpannenImLeerbereich == 0);
}

// Tests for overlap in X between the element and the clamp with its clearance. The span is
// shortened by 0.02 at both ends, so that a stored position may just touch. With p = 500, width
// 100 and clearance 5 it covers 495.02 to 604.98. Koerpertest chooses between the whole body and
// the usable part, which starts at the left offset.
bool CSpannbockPositionierung::KollisionStreng(int c, double p, const CBasisEintrag& e) const
{
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    const double xs = off + e.m_Bearbeitungsbereich[0], xe = off + e.m_Bearbeitungsbereich[3];
    if (Koerpertest(c, e))
        return p + 0.02 - cl < xe && xs < p - 0.02 + d.m_dBreiteX + cl;
    return p + 0.02 + d.m_dOffsetLinks - cl < xe && xs < p - 0.02 + d.m_dOffsetLinks + d.m_dNutzbreiteX + cl;
}

// Checks p against all clamps on one side, not only the next one. Both clamps bring their own
// clearance: with 5 each and a left neighbour at 300 of width 100, p must be at least 409.98.
bool CSpannbockPositionierung::NachbarnFrei(int k, double p, ESeite seite) const
{
    const auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    const double cl = m_pUmgebung->Abstand();
    const bool bLinks = seite == ESeite::LINKS;
    for (int c = bLinks ? 0 : k + 1; bLinks ? c < k : c < m_nAnzahl; ++c) {
        const CSpannbock& s = liste[static_cast<std::size_t>(c)];
        // A neighbour without a position is taken at its limit nearest to k, which is the worst
        // case for the gap.
        const double q = s.m_dPosition != KEIN_WERT ? s.m_dPosition
                                                    : (bLinks ? s.m_dMaxPosition : s.m_dMinPosition);
        // The allowance always goes to the stored position p.
        const bool bZuNah = bLinks ? p + 0.02 - cl < q + Breite(c) + cl
                                   : q - cl < p - 0.02 + Breite(k) + cl;
        if (bZuNah)
            return false;
    }
    return true;
}

// Besides limits and neighbours, the clamp's usable part must begin at least the edge distance
// plus the clearance inside the pass's left end.
bool CSpannbockPositionierung::LinksGespeichertPasst(int k, double p) const
{
    const CSpannbockUmgebung& u = *m_pUmgebung;
    const double off = m_pPlatz->m_dPosition;
    return InGrenzen(k, p) && !(off + u.Randabstand() - u.Daten(k).m_dOffsetLinks + u.Abstand() > p + 0.02) &&
           NachbarnFrei(k, p, ESeite::LINKS);
}

bool CSpannbockPositionierung::InGrenzen(int k, double p) const
{
    const CSpannbock& s = m_aListen[static_cast<std::size_t>(m_nGruppe)][static_cast<std::size_t>(k)];
    return !(s.m_dMaxPosition < p - 0.02 || p + 0.02 < s.m_dMinPosition);
}

// With bEinzelspannung set this is more than a query: open clamps that cannot clamp alone are
// closed on the way and will not be offered again.
int CSpannbockPositionierung::ErsterOffenerLinker(bool bEinzelspannung)
{
    for (int c = std::max<int>(m_nErsterNutzbar, 0); c <= m_nLetzterLinks && c < m_nAnzahl; ++c) {
        if (!m_abLinksOffen[static_cast<std::size_t>(c)])
            continue;
        if (!bEinzelspannung || m_pUmgebung->Daten(c).m_bEinzelspannung)
            return c;
        m_abLinksOffen[static_cast<std::size_t>(c)] = 0;
    }
    return -1;
}

// Goes back to the administration's state before choosing, so that nothing of the failed run
// remains. When no clamp is open, m_nLinks keeps its old value and -1 is returned.
int CSpannbockPositionierung::NaechsterGespeicherterLinker(bool bEinzelspannung)
{
    ZurueckAufVerwaltung();
    const int k = ErsterOffenerLinker(bEinzelspannung);
    m_bLinksWeiter = 0;
    if (k >= 0)
        m_nLinks = static_cast<short>(k);
    return k;
}

// The checks from here on return the next state of the search. A step that fails sets
// m_bLinksWeiter, and this method then advances to the next left clamp; with the flag clear it
// tests the current one.
short CSpannbockPositionierung::GespeichertenLinkenPruefen()
{
    if (m_bLinksWeiter) {
        m_bRechtsWeiter = 1;
        if (m_nGruppe > 0) {
            // A later group did not fit this run: group 1 again, with the next left clamp.
            ElementgruppenNeuBilden();
            return POS_GESP_LINKS;
        }
        // A new left clamp may pair with any right candidate again, including those closed under
        // the previous one.
        m_abRechtsOffen = m_abRechtsKandidat;
        if (NaechsterGespeicherterLinker() < 0) {
            if (Gespeichert().size() > 1)
                return Fehler(11016, 38);
            // One stored position: tried as a single clamp on every usable clamp.
            AufEinzelspannungUmstellen();
            m_bRechtsWeiter = 0;
            return POS_GESP_EINZEL;
        }
    }
    const int k = m_nLinks;
    // Closes the clamp and returns to the same state, where the set flag leads to the next one.
    auto scheitern = [this, k]() -> short {
        m_abLinksOffen[static_cast<std::size_t>(k)] = 0;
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
    Setze(k, p);
    // Closed although it fits: if a later step rejects the run, the search must not come back to
    // this clamp.
    m_abLinksOffen[static_cast<std::size_t>(k)] = 0;
    return POS_GESP_RECHTS;
}

// The number of stored positions fixes the right clamp. With four positions m is 3, so left clamp
// 2 requires right clamp 5, with 3 and 4 between them. Fewer than two positions cannot form a run.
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
        // A new run starts with an empty clamp mask.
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
        // This may be reached with an index beyond the last clamp, so the flag is written only
        // within range.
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
    // The mirrored edge test. With the place at 1000, length 800, width 100, right offset 0, edge
    // distance 10 and clearance 5, p may be at most 1685.02.
    if (!InGrenzen(k, p) || p - 0.02 + cl > off + Bg().m_dLaenge - d.m_dBreiteX + d.m_dOffsetRechts - u.Randabstand() ||
        !NachbarnFrei(k, p, ESeite::RECHTS))
        return scheitern();
    Setze(k, p);
    m_abRechtsOffen[kk] = 0;
    return POS_GESP_ZWISCHEN;
}

// Places the clamps between the two ends from left to right. If the ends are adjacent, n is 0 and
// the run goes straight on to the takeover.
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
        // Entered before the test, because the next clamp measures its gap from this value.
        liste[cc].m_dPosition = p;
        const CSpannbock& links = liste[cc - 1];
        const double q = links.m_dPosition == KEIN_WERT ? links.m_dMaxPosition : links.m_dPosition;
        bool bPasst = InGrenzen(c, p) && !(p + 0.02 - cl < q + Breite(c - 1) + cl);
        // Only the last one also needs checking to the right; the others are covered when their
        // right neighbour checks its left side.
        if (i == n)
            bPasst = bPasst && !(liste[cc + 1].m_dPosition - cl < p - 0.02 + Breite(c) + cl);
        if (!bPasst) {
            m_bLinksWeiter = m_bRechtsWeiter = 1;
            return POS_GESP_LINKS;
        }
    }
    return POS_GESP_SATZ;
}

// Here one clamp holds the pass alone, so it must satisfy the left edge test and be clear of
// neighbours on both sides. When no suitable clamp is left, the search moves on to POS_VARIANTE.
short CSpannbockPositionierung::GespeichertenEinzelPruefen()
{
    // A clamp whose data do not allow single clamping cannot hold the pass alone.
    if (!m_bLinksWeiter && !m_pUmgebung->Daten(m_nLinks).m_bEinzelspannung) {
        m_abLinksOffen[static_cast<std::size_t>(m_nLinks)] = 0;
        m_bLinksWeiter = 1;
        return POS_GESP_EINZEL;
    }
    if (m_bLinksWeiter) {
        if (m_nGruppe > 0) {
            ElementgruppenNeuBilden();
            return POS_GESP_EINZEL;
        }
        if (NaechsterGespeicherterLinker(true) < 0)
            return POS_VARIANTE;
    }
    const int k = m_nLinks;
    const std::size_t kk = static_cast<std::size_t>(k);
    auto scheitern = [this, kk]() -> short {
        m_abLinksOffen[kk] = 0;
        m_bLinksWeiter = 1;
        return POS_GESP_EINZEL;
    };
    const auto& S = Gespeichert();
    if (S.empty() || !LinksFreiraeumen(k) || !RechtsFreiraeumen(k))
        return scheitern();
    const double p = m_pPlatz->m_dPosition + S[0];
    if (!LinksGespeichertPasst(k, p) || !NachbarnFrei(k, p, ESeite::RECHTS))
        return scheitern();
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    Setze(k, p);
    m_abLinksOffen[kk] = 0;
    // Left and right end are the same clamp, so it is closed in both sets of flags.
    m_nRechts = static_cast<short>(k);
    m_abRechtsOffen[kk] = 0;
    // Unlike in a run of several clamps, a colliding element is not moved to a later group; it
    // ends the search with an error.
    for (const CBasisEintrag* e : m_pPlatz->m_aElementGruppe[g]) {
        if (NcKollision(k, *e))
            return Fehler(11068, 53);
        if (IstGespeichertesHindernis(*e) && KollisionStreng(k, p, *e))
            return Fehler(11006, 38);
    }
    m_pPlatz->m_abGruppeOk[g] = 1;
    return POS_FERTIG;
}

// Assigns the run to the group and moves elements the clamps would hit into the next group, where
// the clamps may stand elsewhere. If nothing was hit, the search is finished; otherwise the same
// clamps are tested against the positions stored for the next group.
short CSpannbockPositionierung::GespeichertenSatzUebernehmen()
{
    const int j = m_nLinks, k = m_nRechts;
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    SatzZuordnen();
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
                // The index advances only past an element that stays; after a move the same index
                // is looked at again.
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
            if (!MitKetteVerschieben(i))
                return 1;
        }
    }
    m_pPlatz->m_abGruppeOk[g] = 1;
    // The later lists must know this group's positions before the next group is checked against
    // its own list.
    for (int l = m_nGruppe + 1; l < SPANNBOCKLISTEN_ANZAHL; ++l)
        Propagieren(l, true);
    if (!bGetroffen)
        return POS_FERTIG;
    if (LeerbereicheFuerNaechsteGruppe(11083) != 0)
        return 1;
    // The moved elements are put in X order before the next group becomes the current one.
    NachXSortieren(m_pPlatz->m_aElementGruppe[g + 1]);
    ++m_nGruppe;
    return m_nGruppe < 3 ? POS_GESP_LINKS : POS_FERTIG;
}
