/*
 * Turns a list of element pointers into a work order by sorting, moving and walking again within
 * the same vector. Ordne first indexes the elements by pass and identity; Referenz follows
 * predecessor links through that index, while Referenzindex searches for the current position,
 * which shifts with the moves. While a batch is walked, the vector holds finished entries, then
 * the rest of the batch up to nBatchEnde, then the deferred entries. PruefeErgebnis goes over the
 * finished list once more.
 */
#include "kern/nc/Elementfolge.h"

#include "kern/datenmodell/BasisEintrag.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr short kNrFolge = 56;

bool GleicherRun(const CBasisEintrag& a, const CBasisEintrag& b)
{
    // The reference index is a sort key but does not split a run, so X may jump back up within one
    // run.
    return a.m_WzAnforderung.GetWzPlatz() == b.m_WzAnforderung.GetWzPlatz() &&
           a.m_nSeite == b.m_nSeite;
}

// Moves the element at von to position nach; the elements between shift by one.
void Verschiebe(CElementfolge::Liste& liste, std::size_t von, std::size_t nach)
{
    // From 4 to 1, a b c d e becomes a e b c d; the others keep their relative order.
    if (von > nach)
        std::rotate(liste.begin() + static_cast<long>(nach), liste.begin() + static_cast<long>(von),
                    liste.begin() + static_cast<long>(von) + 1);
    else if (von < nach)
        std::rotate(liste.begin() + static_cast<long>(von), liste.begin() + static_cast<long>(von) + 1,
                    liste.begin() + static_cast<long>(nach) + 1);
}
} // namespace

CElementfolge::CElementfolge(CElementVergleich vergleich, FruehereGruppe fruehereGruppe)
    : m_Vergleich(vergleich), m_FruehereGruppe(std::move(fruehereGruppe))
{
}

const CBasisEintrag* CElementfolge::Referenz(const CBasisEintrag& e) const
{
    if (e.m_nVorgaenger == CBasisEintrag::KEIN_EINTRAG)
        return nullptr;
    const auto it = m_Elemente.find({e.m_pBgDaten, e.m_nVorgaenger});
    return it == m_Elemente.end() ? nullptr : it->second;
}

long CElementfolge::Referenzindex(const Liste& liste, const CBasisEintrag& e) const
{
    const CBasisEintrag* pRef = Referenz(e);
    if (pRef == nullptr)
        return -1;
    const auto it = std::find(liste.begin(), liste.end(), pRef);
    return it == liste.end() ? -1 : static_cast<long>(it - liste.begin());
}

bool CElementfolge::FuehrtZu(const CBasisEintrag* pStart, const CBasisEintrag* pZiel) const
{
    // Bounded by the number of elements: a cycle not through pZiel ends the walk too.
    const CBasisEintrag* p = pStart;
    for (std::size_t n = 0; p != nullptr && n <= m_Elemente.size(); ++n) {
        if (p == pZiel)
            return true;
        p = Referenz(*p);
    }
    return false;
}

// Remembers only positive answers, since a negative one ends Ordne with an error. Without a
// callback no reference counts as found.
bool CElementfolge::InFruehererGruppe(const CBasisEintrag& e)
{
    if (m_aFrueher.contains(&e))
        return true;
    if (!m_FruehereGruppe || !m_FruehereGruppe(e))
        return false;
    m_aFrueher.insert(&e);
    return true;
}

void CElementfolge::Sortiere(Liste& liste, std::size_t nStart) const
{
    std::vector<CElementVergleich::SSchluessel> aSchluessel;
    aSchluessel.reserve(liste.size() - nStart);
    for (std::size_t i = nStart; i < liste.size(); ++i)
        aSchluessel.push_back(m_Vergleich.Schluessel(*liste[i]));
    std::stable_sort(aSchluessel.begin(), aSchluessel.end(), m_Vergleich);
    // Only the part from nStart on is rewritten; the batches already finished stay where they are.
    for (std::size_t i = 0; i < aSchluessel.size(); ++i)
        liste[nStart + i] = aSchluessel[i].pElement;
}

std::size_t CElementfolge::RunEnde(const Liste& liste, std::size_t nStart,
                                   std::size_t nEnde) const
{
    // Takes the first element unchecked, so nStart must lie below nEnde; the result is at least
    // nStart + 1.
    std::size_t i = nStart + 1;
    while (i < nEnde && GleicherRun(*liste[nStart], *liste[i]))
        ++i;
    return i;
}

std::optional<CElementfolge::SFehler> CElementfolge::Ordne(Liste& liste)
{
    m_Elemente.clear();
    m_aFrueher.clear();
    for (const CBasisEintrag* p : liste)
        m_Elemente.emplace(SSchluessel{p->m_pBgDaten, p->GibKennung()}, p);

    const std::size_t n = liste.size();
    // Entries before nBatchStart are final. Each round sorts all the rest, including what the
    // round before deferred.
    std::size_t nBatchStart = 0;
    while (nBatchStart < n) {
        std::size_t nBatchEnde = n;
        Sortiere(liste, nBatchStart);

        std::size_t nRunStart = nBatchStart;
        std::size_t nRunEnde = RunEnde(liste, nRunStart, nBatchEnde);
        while (nRunStart < nBatchEnde) {
            std::size_t k = nRunStart;
            while (k < nRunEnde) {
                const CBasisEintrag& e = *liste[k];
                if (e.m_nVorgaenger == CBasisEintrag::KEIN_EINTRAG) {
                    ++k;
                    continue;
                }
                const long nRef = Referenzindex(liste, e);
                // An element that names itself as predecessor could never come after its
                // reference.
                if (nRef == static_cast<long>(k))
                    return SFehler{43016, kNrFolge, &e};
                // A reference outside the list is acceptable only if an earlier group holds it;
                // the element then needs no move.
                if (nRef < 0) {
                    if (!InFruehererGruppe(e))
                        return SFehler{43006, kNrFolge, &e};
                    ++k;
                    continue;
                }
                const auto nR = static_cast<std::size_t>(nRef);
                if (nR < k) {
                    ++k;
                    continue;
                }
                // A reference already deferred fails the first test, so its element is deferred
                // too, even with the same tool.
                if (nR < nBatchEnde && liste[nR]->m_WzAnforderung.GetWzPlatz() ==
                                           e.m_WzAnforderung.GetWzPlatz()) {
                    // Moving a reference that (through its own references) waits for this
                    // element would go round for ever.
                    if (FuehrtZu(liste[nR], &e))
                        return SFehler{43010, kNrFolge, &e};
                    Verschiebe(liste, nR, k);
                    // The reference came from a later run, perhaps of another side, and now
                    // belongs to this one. From inside the run, the length stays the same.
                    if (nR >= nRunEnde)
                        ++nRunEnde;
                } else {
                    // With n = 5 and k = 1 the element goes to index 4 and nBatchEnde drops from 5
                    // to 4, which keeps it out of this batch.
                    Verschiebe(liste, k, n - 1);
                    --nBatchEnde;
                    --nRunEnde;
                }
                // The element pulled forward may itself wait for a later one, so the run is walked
                // again from its start.
                k = nRunStart;
            }

            const std::size_t nNaechsterStart = nRunEnde;
            if (nNaechsterStart >= nBatchEnde)
                break;
            const std::size_t nNaechstesEnde = RunEnde(liste, nNaechsterStart, nBatchEnde);
            // A run whose elements were all deferred is empty; nRunEnde - 1 would then point
            // before it, at index 0 even outside the list.
            if (nRunEnde > nRunStart) {
                const double dEnde = liste[nRunEnde - 1]->m_dEndeX;
                // With the end at 100 and the next run starting at 900 and finishing with an
                // element at 150, 50 is less than 800 and the run is reversed. This happens before
                // its references are walked, so that walk still corrects the order.
                const double dLetzter = std::fabs(liste[nNaechstesEnde - 1]->m_dStartX - dEnde);
                const double dErster = std::fabs(liste[nNaechsterStart]->m_dStartX - dEnde);
                if (dLetzter < dErster)
                    std::reverse(liste.begin() + static_cast<long>(nNaechsterStart),
                                 liste.begin() + static_cast<long>(nNaechstesEnde));
            }
            nRunStart = nNaechsterStart;
            nRunEnde = nNaechstesEnde;
        }

        // Everything was deferred, so the next batch would hold the same elements and the loop
        // would not end.
        if (nBatchEnde == nBatchStart)
            return SFehler{43010, kNrFolge, liste[nBatchStart]};
        nBatchStart = nBatchEnde;
        // The change stays in the object: a further Ordne also starts without a loaded tool.
        m_Vergleich.m_nGeladenesWerkzeug = -1;
    }
    return PruefeErgebnis(liste);
}

std::optional<CElementfolge::SFehler> CElementfolge::PruefeErgebnis(const Liste& liste)
{
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const CBasisEintrag& e = *liste[i];
        if (e.m_nVorgaenger == CBasisEintrag::KEIN_EINTRAG)
            continue;
        const long nRef = Referenzindex(liste, e);
        if (nRef > static_cast<long>(i))
            return SFehler{43011, kNrFolge, &e};
        if (nRef < 0 && !InFruehererGruppe(e))
            return SFehler{43012, kNrFolge, &e};
    }
    return std::nullopt;
}
