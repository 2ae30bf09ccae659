/*
 * Prepares the search for clamp positions on one clamping place and supplies the geometry and
 * bookkeeping its states share. Initialisieren checks the data, copies the administration's clamp
 * lists, rebuilds the element groups, narrows the clamps to a usable run and picks the first
 * state. The helpers work on the clamp list and element group that m_nGruppe selects, so it has to
 * be right before they are called. The place and its first pass must be set too, because the
 * geometry is read from them without a further test. A clamp position is the clamp's left edge in
 * machine X.
 */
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

// The constant result 1 is the failure code of the steps, so a caller can record the reason and
// leave with a single return statement.
short CSpannbockPositionierung::Fehler(int nOrt, short nNr)
{
    m_FehlerInfo.m_Daten.Setze(nOrt, nNr);
    return 1;
}

const CBgDaten& CSpannbockPositionierung::Bg() const { return *m_pPlatz->m_apBgDaten[0]; }

bool CSpannbockPositionierung::NcKollision(int c, const CBasisEintrag& e) const
{
    // Without an NC checker the answer is no collision, so the search then rests on the geometric
    // rules alone.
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
    // The element's exemption flag outranks bEinzel and group forming. Under group forming
    // machinings do not block, because those lying under a clamp can be moved to the next group.
    return !e.m_bKeineSpannbockpruefung &&
           (bEinzel || !m_bGruppenbildung ||
            e.m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH);
}

bool CSpannbockPositionierung::Koerpertest(int c, const CBasisEintrag& e) const
{
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    return e.m_Bearbeitungsbereich[2] <= d.m_dZNull - d.m_dReduktionZ;
}

// Tests two closed intervals for overlap after widening by the clearance. Equality counts, so an
// element exactly one clearance away still meets the clamp.
bool CSpannbockPositionierung::Kollision(int c, double p, const CBasisEintrag& e) const
{
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    const double xs = off + e.m_Bearbeitungsbereich[0], xe = off + e.m_Bearbeitungsbereich[3];
    if (Koerpertest(c, e))
        return xe >= p - cl && xs <= p + d.m_dBreiteX + cl;
    // The head starts m_dOffsetLinks right of the clamp's edge. With p = 1000, offset 30, head
    // width 100 and clearance 10 it meets elements that touch 1020 to 1140.
    return xe >= p + d.m_dOffsetLinks - cl && xs <= p + d.m_dOffsetLinks + d.m_dNutzbreiteX + cl;
}

double CSpannbockPositionierung::RechtsVon(int c, const CBasisEintrag& e) const
{
    const CSpannbockDaten& d = m_pUmgebung->Daten(c);
    const double xe = m_pPlatz->m_dPosition + e.m_Bearbeitungsbereich[3];
    const double cl = m_pUmgebung->Abstand();
    // Solves the overlap test of Kollision for p. With the element ending at 500, clearance 10 and
    // offset 30, the body gives 510 and the head 480, since the head may stand clear while the
    // body reaches under the element.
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
        // The clamps between the left clamp and k are not placed yet when the right clamp is
        // sought. Their left limits reserve the least room they need, and any position still in
        // the list is ignored.
        if (bZwischenLinks && c > m_nLinks)
            q = s.m_dMinPosition;
        else if (s.m_dPosition == KEIN_WERT)
            q = s.m_dMaxPosition;
        // Two clearances separate neighbours: a left neighbour at 1000 with width 200 and
        // clearance 10 raises lo to 1220. Taking the maximum means a neighbour can raise lo but
        // not lower it.
        lo = std::max(lo, q + Breite(c) + 2.0 * cl);
    }
    return lo;
}

// Limits are only tightened here. The place and pass are recorded together with a changed limit,
// so a limit that was already strict enough keeps its earlier origin.
bool CSpannbockPositionierung::AusserhalbBegrenzen(int c, ESeite seite)
{
    CSpannbock& s = m_aListen[static_cast<std::size_t>(m_nGruppe)][static_cast<std::size_t>(c)];
    const double cl = m_pUmgebung->Abstand();
    if (seite == ESeite::LINKS) {
        // The limit applies to the left edge, so the clamp's width comes off as well: a zone from
        // 1000, width 200 and clearance 10 give 790. On the right side the left edge itself faces
        // the zone and no width enters.
        const double dGrenze = m_pPlatz->m_dBearbeitungVon - Breite(c) - cl;
        if (!(s.m_dMaxPosition > dGrenze))
            return false;
        s.m_dMaxPosition = dGrenze;
        s.m_nPlatzMax = m_nPlatz;
        s.m_strBgMax = Bg().m_Kopfdaten.m_strBgName;
    } else {
        const double dGrenze = m_pPlatz->m_dBearbeitungBis + cl;
        if (!(s.m_dMinPosition < dGrenze))
            return false;
        s.m_dMinPosition = dGrenze;
        s.m_nPlatzMin = m_nPlatz;
        s.m_strBgMin = Bg().m_Kopfdaten.m_strBgName;
    }
    return true;
}

// The clamps are walked from the outermost toward k, so that a refusal leaves the same
// clamps limited and moved on either side.
bool CSpannbockPositionierung::Freiraeumen(int k, ESeite seite)
{
    auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    const bool bLinks = seite == ESeite::LINKS;
    const double X0 = m_pPlatz->m_dBearbeitungVon, X1 = m_pPlatz->m_dBearbeitungBis;
    const double cl = m_pUmgebung->Abstand(), W = m_pUmgebung->Parkbreite();
    const int nSchritt = bLinks ? 1 : -1;
    for (int c = bLinks ? 0 : m_nAnzahl - 1; bLinks ? c < k : c > k; c += nSchritt) {
        CSpannbock& s = liste[static_cast<std::size_t>(c)];
        // Clamps beyond the usable run keep their limits, but they are still pushed out below when
        // they stand in the way.
        if (bLinks ? c >= m_nErsterNutzbar : c <= m_nLetzterNutzbar)
            AusserhalbBegrenzen(c, seite);
        // Parking place j counted outward from the zone's edge.
        const int j = bLinks ? k - c : c - k;
        // With X0 = 1000, clearance 10 and parking width 200, the left places are 790 and 570;
        // with X1 = 2000 the right ones are 2010 and 2230. Neighbouring places thus keep two
        // clearances between them, as NachLinkenNachbarn demands.
        const double t = bLinks ? X0 - (2 * j - 1) * cl - j * W : X1 + cl + (j - 1) * (2.0 * cl + W);
        if (bLinks ? s.m_dPosition > t : s.m_dPosition < t) {
            // A held clamp causes a refusal only if it would have to move; one already standing
            // far enough out is passed over. Nothing is rolled back on refusal, so clamps handled
            // earlier in the walk stay changed.
            if (s.m_bZugeordnet || (bLinks ? t < s.m_dMinPosition : t > s.m_dMaxPosition))
                return false;
            s.m_dPosition = t;
            m_adPosition[static_cast<std::size_t>(c)] = t;
        }
    }
    return true;
}

void CSpannbockPositionierung::ListenZuruecksetzen()
{
    // Discards everything the search changed in its working lists. The working positions are then
    // read from list m_nGruppe, so the group index must be set before this call.
    m_aListen = m_pVerwaltung->m_aSpannbockListen;
    const auto& liste = m_aListen[static_cast<std::size_t>(m_nGruppe)];
    for (int c = 0; c < m_nAnzahl; ++c)
        m_adPosition[static_cast<std::size_t>(c)] = liste[static_cast<std::size_t>(c)].m_dPosition;
}

void CSpannbockPositionierung::ZurueckAufVerwaltung()
{
    m_pPlatz->m_nSpannbockMaske = 0;
    ListenZuruecksetzen();
}

bool CSpannbockPositionierung::Offen(const std::vector<unsigned char>& abOffen, int c)
{
    // The bounds test lets callers pass -1, the value of a clamp index not chosen yet, and get
    // "closed".
    return c >= 0 && static_cast<std::size_t>(c) < abOffen.size() && abOffen[static_cast<std::size_t>(c)];
}

short CSpannbockPositionierung::Kandidat(ESeite seite)
{
    const bool bLinks = seite == ESeite::LINKS;
    // A reference to the member: the request to advance set below outlives this call and is seen
    // by the step that picks the next candidate.
    int& bWeiter = bLinks ? m_bLinksWeiter : m_bRechtsWeiter;
    if (!bWeiter && !Offen(bLinks ? m_abLinksOffen : m_abRechtsOffen, bLinks ? m_nLinks : m_nRechts))
        bWeiter = 1;
    if (!bWeiter)
        return 0;
    return bLinks ? NaechsterLinker() : NaechsterRechter();
}

void CSpannbockPositionierung::Setze(int k, double p)
{
    // The working position and the list record are written together, because neighbour checks read
    // the list while SatzZuordnen takes the working position.
    m_adPosition[static_cast<std::size_t>(k)] = p;
    m_aListen[static_cast<std::size_t>(m_nGruppe)][static_cast<std::size_t>(k)].m_dPosition = p;
}

CSpannbockPositionierung::SSuchwerte CSpannbockPositionierung::Suchwerte(int k) const
{
    const CBgDaten& bg = Bg();
    // The first two members are references, so the record shows later changes to list g, and the
    // result must not be kept across a reset of the lists.
    return {m_pUmgebung->Daten(k),
            m_aListen[static_cast<std::size_t>(m_nGruppe)][static_cast<std::size_t>(k)],
            m_pPlatz->m_dPosition,
            m_pUmgebung->Abstand(),
            m_pUmgebung->Randabstand(),
            bg.m_dLaenge,
            bg.m_ProfilDaten.m_dMaxSpannbockabstand};
}

double CSpannbockPositionierung::Halte(int k, double t) const
{
    const double p =
        m_aListen[static_cast<std::size_t>(m_nGruppe)][static_cast<std::size_t>(k)].m_dPosition;
    // Keeps a clamp from being moved for a negligible gain: with a tolerance of 5 and a target of
    // 1000, a clamp at 1003 stays, while one at 1005 goes to 1000.
    return p != KEIN_WERT && std::fabs(t - p) < m_pUmgebung->dHaltetoleranz ? p : t;
}

void CSpannbockPositionierung::NachXSortieren(std::vector<CBasisEintrag*>& elemente)
{
    // Stable: elements starting at the same X keep the pass's order, so the search is
    // deterministic.
    std::stable_sort(elemente.begin(), elemente.end(), [](const CBasisEintrag* a, const CBasisEintrag* b) {
        return VergleicheElementX(a, b) < 0;
    });
}

void CSpannbockPositionierung::ElementgruppenNeuBilden()
{
    // The loop below appends to group 0, so this call must leave that group empty; otherwise
    // elements would be listed twice.
    m_pPlatz->LoescheLeerbereiche();
    auto& gruppe0 = m_pPlatz->m_aElementGruppe[0];
    // The pass count is forced into 1 up to the array size, which keeps the index valid for any
    // stored count. Empty pass slots are skipped.
    const int nBg = std::clamp<int>(m_pPlatz->m_nAnzahlBg, 1, static_cast<int>(m_pPlatz->m_apBgDaten.size()));
    for (int b = 0; b < nBg; ++b)
        if (const CBgDaten* pBg = m_pPlatz->m_apBgDaten[static_cast<std::size_t>(b)].get())
            for (const auto& e : pBg->m_aBasisEintraege)
                gruppe0.push_back(e.get());
    NachXSortieren(gruppe0);
    m_nGruppe = 0;
    m_pPlatz->m_nSpannbockMaske = 0;
    m_pPlatz->m_abGruppeOk = {};
}

// Needs nListe of at least 1, since the source is the list before it. To carry a set through
// several lists, call it in ascending order.
void CSpannbockPositionierung::Propagieren(int nListe, bool bSatz)
{
    auto& ziel = m_aListen[static_cast<std::size_t>(nListe)];
    const auto& quelle = m_aListen[static_cast<std::size_t>(nListe - 1)];
    for (int c = 0; c < m_nAnzahl; ++c) {
        const std::size_t cc = static_cast<std::size_t>(c);
        // Clamps of the set are overwritten even when the target list has them assigned or marked
        // to move; for the others such a mark protects the record.
        const bool bImSatz = bSatz && c >= m_nLinks && c <= m_nRechts;
        if (bImSatz || (!ziel[cc].m_bZugeordnet && !ziel[cc].m_bVerfahren))
            ziel[cc] = quelle[cc];
    }
}

bool CSpannbockPositionierung::MitKetteVerschieben(std::size_t& i)
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    auto& gruppe = m_pPlatz->m_aElementGruppe[g];
    auto& naechste = m_pPlatz->m_aElementGruppe[g + 1];
    CBasisEintrag* e = gruppe[i];
    // After the erase, index i already names the following element, so the caller must not advance
    // it. The group after g must exist.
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
            i = 0; // a member came out of group g: its walk starts again
            pGlied = pIn;
        } else if (CBasisEintrag* pWeiter = CBasisEintrag::Finde(naechste, nKennung)) {
            // Example: a links to b and b back to a. Moving a pulls b along, then a is found in
            // the next group and the walk ends. A loop that does not lead back to e runs into the
            // cap instead and still counts as success.
            if (pWeiter == e)
                break; // a closed chain is back at its start
            pGlied = pWeiter;
        } else {
            // Elements moved up to this point stay in the next group; the failure does not restore
            // the groups.
            Fehler(11012, 56);
            return false;
        }
    }
    if (n == nGlieder)
        GrenzeErreicht();
    return true;
}

void CSpannbockPositionierung::SatzZuordnen()
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    const std::string& strBg = Bg().m_Kopfdaten.m_strBgName;
    for (int c = m_nLinks; c <= m_nRechts; ++c) {
        CSpannbock& s = m_aListen[g][static_cast<std::size_t>(c)];
        // The working positions of the whole run must be filled by now, including the clamps in
        // between, as they are taken over without a check.
        s.m_dPosition = m_adPosition[static_cast<std::size_t>(c)];
        s.m_nPlatzPosition = m_nPlatz;
        s.m_strBgPosition = strBg;
        s.m_bZugeordnet = 1;
        // One bit per clamp index, added to those already set: clamps 2 to 4 contribute 4 + 8 + 16
        // = 28.
        m_pPlatz->m_nSpannbockMaske = static_cast<std::int16_t>(m_pPlatz->m_nSpannbockMaske | (1 << c));
    }
}

short CSpannbockPositionierung::LeerbereicheFuerNaechsteGruppe(int nOrt)
{
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    auto& naechste = m_pPlatz->m_aElementGruppe[g + 1];
    for (const CBasisEintrag* e : m_pPlatz->m_aElementGruppe[g]) {
        if (e->m_nElementart != CBasisEintrag::BASISEINTRAG_AUSSCHNITT)
            continue;
        // Determining the area may succeed without yielding one; the pointer then stays null and
        // nothing is added for this cut-out.
        std::unique_ptr<CBasisEintrag> pLeer;
        if (m_pVerwaltung->LeerbereichErmitteln(pLeer, *e, Bg().m_aP, *m_pUmgebung) != 0)
            return Fehler(nOrt, 53);
        // The place owns empty areas from here on.
        if (pLeer)
            naechste.push_back(pLeer.release());
    }
    return 0;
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
    // Written as negated comparisons so that a NaN is rejected as well. It also guards the two
    // divisions below.
    if (!(dAbstand > 0.0) || !(Xmax > Xmin))
        return -1;
    // More than n clamps is as impossible as n + 1; the cap keeps the count an int.
    const double dGrenze = n + 1.0;
    // Adding 0.5 before truncating rounds to the nearest count. For L = 3000 and Lmax = 1500 the
    // spacing is 1000.5, and 3000 / 1000.5 gives 3 clamps.
    const double dProLaenge = std::min(std::trunc(L / dAbstand + 0.5), dGrenze);
    // Six clamps over a machine range of 6000 and a zone of 3000 give 3, so a long zone gets its
    // proportional share of the clamps.
    const double dDichte = std::min(std::trunc(n * (X1 - X0) / (Xmax - Xmin) + 0.5), dGrenze);
    return static_cast<int>(std::max({2.0, dProLaenge, dDichte}));
}

// Steps 4 to 7 of the start step: the run A..B of usable clamps, C the last that can stand at
// the pass start, D the first that reaches the pass end.
short CSpannbockPositionierung::NutzbareSpannboecke(int& A, int& B, int& C, int& D, bool bEigeneFrei)
{
    // A, B, C and D must arrive as -1, which marks "not found" in the loops below. Limits are read
    // from and tightened in working list 0, not in the administration.
    const CSpannbockUmgebung& u = *m_pUmgebung;
    const CBgDaten& bg = Bg();
    const int n = m_nAnzahl;
    const double off = m_pPlatz->m_dPosition;
    const double X0 = m_pPlatz->m_dBearbeitungVon, X1 = m_pPlatz->m_dBearbeitungBis;
    const double L = bg.m_dLaenge, Lmax = bg.m_ProfilDaten.m_dMaxSpannbockabstand;
    const double cl = u.Abstand();
    auto& liste0 = m_aListen[0];
    auto w = [&](int c) { return u.Daten(c).m_dBreiteX; };
    auto sb = [&](int c) -> CSpannbock& { return liste0[static_cast<std::size_t>(c)]; };
    // 4. Usable clamps of working list 0.
    const double v = off + cl + u.Randabstand();
    for (int c = 0; c < n; ++c) {
        // The run begins with the first clamp whose right edge, at its right limit, reaches the
        // zone's start.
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
        // The last clamp should come within a quarter of the largest spacing of the pass end. With
        // offset 0, L = 3000, Lmax = 1200, width 200 and clearance 10, the right limit must exceed
        // 2510. This is tested before the break, so D can end up one past B; SatzBereich pulls it
        // back.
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
    auto gehalten = [&](int c) {
        // With bEigeneFrei the place's own clamps count as free, which a repeated search needs in
        // order to place them again.
        return sb(c).m_bZugeordnet && !(bEigeneFrei && sb(c).m_nPlatzPosition == m_nPlatz);
    };
    for (int c = A; c <= B && gehalten(c); ++c) {
        // A held clamp cannot be moved, so it is acceptable only outside the zone with its
        // clearance. The walk stops at the first free clamp; held clamps further inside stay in
        // the run.
        if (sb(c).m_dPosition + w(c) + cl > X0)
            return Fehler(11005, 39);
        AusserhalbBegrenzen(c, ESeite::LINKS);
        A = c + 1;
    }
    for (int c = B; c >= A && gehalten(c); --c) {
        if (sb(c).m_dPosition - cl < X1)
            return Fehler(11005, 39);
        AusserhalbBegrenzen(c, ESeite::RECHTS);
        B = c - 1;
    }
    // Every clamp of the run held by other places: none is left to stand under this pass.
    if (A > B)
        return Fehler(11004, 38);
    return 0;
}

void CSpannbockPositionierung::SatzBereich(int A, int B, int& C, int& D)
{
    // Needs A < B. These first two corrections leave a clamp to the right of each left candidate
    // and one to the left of each right candidate; the next two bring C and D back into the run,
    // which may have shrunk since they were found.
    if (C >= B)
        C = B - 1;
    if (D <= A)
        D = A + 1;
    if (C < A)
        C = A;
    if (D > B)
        D = B;
    m_nLinks = static_cast<short>(A);
    m_nRechts = static_cast<short>(D);
    // With A = 2, B = 6, D = 3 and four clamps required, the right clamp starts at 5 instead of 3.
    // A run that is too short ends at B with fewer. m_nMindestanzahl must be set beforehand.
    if (D - A + 1 < m_nMindestanzahl)
        m_nRechts = static_cast<short>(std::min(A + m_nMindestanzahl - 1, B));
}

short CSpannbockPositionierung::Initialisieren()
{
    const CSpannbockUmgebung& u = *m_pUmgebung;
    // A reference, not a copy: the position update in step 1 changes the administration itself and
    // must come before the working lists are copied.
    auto& listen = m_pVerwaltung->m_aSpannbockListen;
    const int n = u.pMaschinendaten != nullptr ? u.pMaschinendaten->m_nAnzahlSpannboecke : 0;
    // Lists or clamp data shorter than the clamp count leave no clamp to search with.
    const bool bDatenVollstaendig =
        m_pPlatz != nullptr && m_pPlatz->m_apBgDaten[0] != nullptr && n > 0 &&
        u.AnzahlSpannboecke() >= n &&
        std::all_of(listen.begin(), listen.end(),
                    [n](const auto& l) { return static_cast<int>(l.size()) >= n; });
    // Leaves before the administration or the place has been touched.
    if (!bDatenVollstaendig)
        return Fehler(11004, 38);

    // 1. Clamps nobody holds stand where they really are.
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < n; ++c) {
            CSpannbock& s = listen[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)];
            // Clamps that are assigned or marked to move keep their planned position, because the
            // machine's present one says nothing about where they will stand.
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
    ElementgruppenNeuBilden();

    int A = -1, B = -1, C = -1, D = -1;
    if (NutzbareSpannboecke(A, B, C, D) != 0)
        return 1;

    // 8.
    const CBgDaten& bg = Bg();
    const int nMindest = Mindestanzahl(bg.m_dLaenge, bg.m_ProfilDaten.m_dMaxSpannbockabstand, n,
                                       m_pPlatz->m_dBearbeitungVon, m_pPlatz->m_dBearbeitungBis,
                                       u.XMin(), u.XMax(), m_dAbstand);
    if (nMindest < 0)
        return Fehler(11004, 38);
    m_nMindestanzahl = static_cast<short>(nMindest);
    m_dRandabstand = m_dAbstand / 4.0;

    // 9.
    if (A < B) {
        SatzBereich(A, B, C, D);
        // The candidate ranges may overlap: A = 0, B = 5, C = 3 and D = 2 offer clamps 2 and 3 for
        // both sides.
        for (int c = A; c <= C; ++c)
            m_abLinksKandidat[static_cast<std::size_t>(c)] = 1;
        for (int c = D; c <= B; ++c)
            m_abRechtsKandidat[static_cast<std::size_t>(c)] = 1;
        m_nZustand = POS_LINKS;
    } else {
        // Reached when held clamps have narrowed the run to a single one. It becomes the sole left
        // candidate, and the right candidates stay empty.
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
    // The open flags are copies, so closing a candidate during the search leaves the candidate
    // lists intact.
    m_abLinksOffen = m_abLinksKandidat;
    m_abRechtsOffen = m_abRechtsKandidat;
    m_pPlatz->m_nSpannbockMaske = 0;
    return 0;
}
