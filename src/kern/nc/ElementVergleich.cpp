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
int Vergleiche(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
} // namespace

int CElementVergleich::VergleicheElemente(const CBasisEintrag& a, const CBasisEintrag& b) const
{
    const int nWzA = a.m_WzAnforderung.GetWzPlatz();
    const int nWzB = b.m_WzAnforderung.GetWzPlatz();
    if (m_nGeladenesWerkzeug != -1) {
        // No tool change for whatever the spindle already holds.
        const bool bA = nWzA == m_nGeladenesWerkzeug;
        const bool bB = nWzB == m_nGeladenesWerkzeug;
        if (bA != bB)
            return bA ? -1 : 1;
    }
    if (nWzA != nWzB)
        return (m_nWzSortierung != 0) == (nWzA < nWzB) ? -1 : 1;
    if (a.m_nSeite != b.m_nSeite)
        return a.m_nSeite < b.m_nSeite ? -1 : 1;
    if (a.m_nReferenzIndex != b.m_nReferenzIndex)
        return a.m_nReferenzIndex < b.m_nReferenzIndex ? -1 : 1;
    // From the largest absolute X down.
    return Vergleiche(PlatzX(b) + b.m_dStartX, PlatzX(a) + a.m_dStartX);
}
