/*
 * Orders elements through small key records: Schluessel reads an element once, and Vergleiche
 * decides on the first key that differs. VergleicheElemente builds two such records and calls the
 * same code, so both forms of the call operator give the same order. The table of places is held
 * by pointer and must outlive the comparison object.
 */
#include "kern/nc/ElementVergleich.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/spannboecke/Aufspannplatz.h"

CElementVergleich::CElementVergleich(int nWzSortierung, int nGeladenesWerkzeug,
                                     const std::vector<CAufspannplatz>& aPlaetze)
    : m_nWzSortierung(nWzSortierung), m_nGeladenesWerkzeug(nGeladenesWerkzeug),
      m_pPlaetze(&aPlaetze)
{
}

double CElementVergleich::PlatzX(const CBasisEintrag& e) const
{
    if (e.m_nAufspannplatz < 0 ||
        static_cast<std::size_t>(e.m_nAufspannplatz) >= m_pPlaetze->size())
        return 0.0;
    return (*m_pPlaetze)[static_cast<std::size_t>(e.m_nAufspannplatz)].m_dPosition;
}

namespace {
int VergleicheZahl(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
} // namespace

CElementVergleich::SSchluessel CElementVergleich::Schluessel(const CBasisEintrag& e) const
{
    return {e.m_WzAnforderung.GetWzPlatz(), e.m_nSeite, e.m_nReferenzIndex, PlatzX(e) + e.m_dStartX, &e};
}

int CElementVergleich::VergleicheElemente(const CBasisEintrag& a, const CBasisEintrag& b) const
{
    return Vergleiche(Schluessel(a), Schluessel(b));
}

int CElementVergleich::Vergleiche(const SSchluessel& a, const SSchluessel& b) const
{
    if (m_nGeladenesWerkzeug != -1) {
        // No tool change for whatever the spindle already holds.
        const bool bA = a.nWz == m_nGeladenesWerkzeug;
        const bool bB = b.nWz == m_nGeladenesWerkzeug;
        // When both or neither use the loaded tool, this rule decides nothing and the tool places
        // are compared.
        if (bA != bB)
            return bA ? -1 : 1;
    }
    // With places 3 and 5, a non-zero m_nWzSortierung gives -1 (3 first), 0 gives 1 (5 first).
    if (a.nWz != b.nWz)
        return (m_nWzSortierung != 0) == (a.nWz < b.nWz) ? -1 : 1;
    if (a.nSeite != b.nSeite)
        return a.nSeite < b.nSeite ? -1 : 1;
    if (a.nReferenzIndex != b.nReferenzIndex)
        return a.nReferenzIndex < b.nReferenzIndex ? -1 : 1;
    // From the largest absolute X down.
    return VergleicheZahl(b.dX, a.dX);
}
