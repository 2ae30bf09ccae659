#pragma once
// The order of machining elements within one pass of a main program: the tool in the spindle
// first, then by tool place, side, reference vector and from the largest absolute X down.

#include <vector>

class CAufspannplatz;
class CBasisEintrag;

class CElementVergleich {
public:
    // nWzSortierung: non-zero tool places ascending, 0 descending. nGeladenesWerkzeug: the
    // tool place that goes first, -1 none. aPlaetze gives the places' X offsets.
    CElementVergleich(int nWzSortierung, int nGeladenesWerkzeug,
                      const std::vector<CAufspannplatz>& aPlaetze);

    // What the comparison reads of an element. A sort compares each element many times, and
    // these fields lie far apart in it: read once, they are compared from one small record.
    struct SSchluessel {
        int nWz;
        short nSeite;
        short nReferenzIndex;
        double dX; // absolute X of the start point
        const CBasisEintrag* pElement;
    };
    SSchluessel Schluessel(const CBasisEintrag& e) const;

    // Negative when a comes first, positive when b does, 0 when neither.
    int VergleicheElemente(const CBasisEintrag& a, const CBasisEintrag& b) const;
    int Vergleiche(const SSchluessel& a, const SSchluessel& b) const;
    bool operator()(const CBasisEintrag* a, const CBasisEintrag* b) const
    {
        return VergleicheElemente(*a, *b) < 0;
    }
    bool operator()(const SSchluessel& a, const SSchluessel& b) const { return Vergleiche(a, b) < 0; }

    // X offset of the element's clamping place; 0 when it has none.
    double PlatzX(const CBasisEintrag& e) const;

    int m_nWzSortierung;
    int m_nGeladenesWerkzeug;

private:
    const std::vector<CAufspannplatz>* m_pPlaetze;
};
