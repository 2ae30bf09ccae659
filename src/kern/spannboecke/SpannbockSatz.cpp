// States 7 and 8 of the clamp search: the next variant and taking a set over.

#include "kern/spannboecke/SpannbockPositionierung.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"

#include <algorithm>
#include <cmath>

short CSpannbockPositionierung::NaechsteVariante()
{
    // Group forming is the way out when a set cannot be found, and it is open only in the second
    // run; in the first one the search ends with an error.
    if (!m_bGruppenbildung) {
        if (!m_bZweiterDurchlauf)
            return Fehler(11009, 38);
        m_bGruppenbildung = 1;
        // The first switch in group 0 starts the search over: new element groups, reset lists, all
        // candidates open and a starting pair of at least the minimum size where possible.
        if (!m_bGruppenbildungBegonnen && m_nGruppe == 0) {
            m_bGruppenbildungBegonnen = 1;
            ElementgruppenNeuBilden();
            ListenZuruecksetzen();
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
            // The ascending order matters: each list copies from the one just overwritten, so the
            // entries of list 0 reach every later list.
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
        // The left clamp stays and only the right one is advanced, so its working position has to
        // be restored from list 0 first.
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

short CSpannbockPositionierung::SatzUebernehmen()
{
    const int j = m_nLinks, k = m_nRechts;
    if (j < 0 || k >= m_nAnzahl || j > k)
        return Fehler(11017, 9);
    const std::size_t g = static_cast<std::size_t>(m_nGruppe);
    SatzZuordnen();
    // Group 2 takes no hit elements out and opens no further group; the set is passed on and the
    // search is finished.
    if (m_nGruppe == 2) {
        Propagieren(3, true);
        m_pPlatz->m_abGruppeOk[2] = 1;
        return POS_FERTIG;
    }

    auto& gruppe = m_pPlatz->m_aElementGruppe[g];
    const double off = m_pPlatz->m_dPosition, cl = m_pUmgebung->Abstand();
    bool bGetroffen = false;
    for (int c = k; c >= j; --c) {
        const CSpannbockDaten& d = m_pUmgebung->Daten(c);
        const double p = m_adPosition[static_cast<std::size_t>(c)];
        // Each move takes an element out of group g, so the walk ends.
        for (std::size_t i = 0; i < gruppe.size();) {
            CBasisEintrag* e = gruppe[i];
            // An NC collision is not cured by moving the element to another group, so it ends the
            // search in either run.
            if (NcKollision(c, *e))
                return Fehler(11018, 53);
            const bool bLeer = e->m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH;
            const double xs = off + e->m_Bearbeitungsbereich[0], xe = off + e->m_Bearbeitungsbereich[3];
            // Touching at the clearance is no hit.
            const bool bUeberlappt = Koerpertest(c, *e)
                                         ? xe > p - cl && xs < p + d.m_dBreiteX + cl
                                         : xe > p + d.m_dOffsetLinks - cl &&
                                               xs < p + d.m_dOffsetLinks + d.m_dNutzbreiteX + cl;
            // Leerbereich entries are moved even without an overlap. Other elements stay if they
            // are exempt from the check or clear of the clamp: at position 500 with width 100 and
            // cl 5, a body test hits only what reaches between 495 and 605.
            if (!bLeer && (e->m_bKeineSpannbockpruefung || !bUeberlappt)) {
                ++i;
                continue;
            }
            if (!m_bZweiterDurchlauf)
                return Fehler(11018, 38);
            if (!bLeer)
                bGetroffen = true;
            if (!MitKetteVerschieben(i))
                return 1;
        }
    }
    // Moved Leerbereich entries alone do not call for another group, so the set then holds for all
    // later lists.
    if (!bGetroffen) {
        for (int l = m_nGruppe + 1; l < SPANNBOCKLISTEN_ANZAHL; ++l)
            Propagieren(l, true);
        m_pPlatz->m_abGruppeOk[g] = 1;
        return POS_FERTIG;
    }
    if (LeerbereicheFuerNaechsteGruppe(11023) != 0)
        return 1;
    m_pPlatz->m_abGruppeOk[g] = 1;
    ++m_nGruppe;
    for (int l = m_nGruppe; l < SPANNBOCKLISTEN_ANZAHL; ++l)
        Propagieren(l, true);
    auto& neu = m_pPlatz->m_aElementGruppe[static_cast<std::size_t>(m_nGruppe)];
    if (neu.empty()) {
        m_pPlatz->m_abGruppeOk[static_cast<std::size_t>(m_nGruppe)] = 1;
        return POS_FERTIG;
    }
    // SucheFreiVonLinks walks the elements in list order and needs them sorted by x.
    NachXSortieren(neu);
    // The new group begins without group forming, so NaechsteVariante can switch it on again if
    // this group fails.
    m_bGruppenbildung = 0;
    return POS_LINKS;
}
