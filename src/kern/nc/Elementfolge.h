#pragma once
// Orders the machining elements of one pass: sorted by the element comparison, every element
// after the element it references, same-tool runs walked so that the head travels least.
//
// The list is ordered in batches. Each batch is sorted (stably: the collection order breaks
// ties, so a program is reproducible) and walked in runs of one tool and one side. An element
// whose reference stands later with the same tool takes the reference in front of it; with
// another tool the element is deferred to the next batch, which starts without a loaded tool.
// A run is reversed when its far end lies nearer to where the previous run ended.

#include "kern/nc/ElementVergleich.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CBasisEintrag;

class CElementfolge {
public:
    using Liste = std::vector<const CBasisEintrag*>;
    // Whether the reference of the element lies in an earlier machining group of the program.
    using FruehereGruppe = std::function<bool(const CBasisEintrag& element)>;

    struct SFehler {
        int nOrt = 0;
        short nNr = 0;
        const CBasisEintrag* pElement = nullptr;
        bool operator==(const SFehler&) const = default;
    };

    CElementfolge(CElementVergleich vergleich, FruehereGruppe fruehereGruppe);

    // Orders the list in place; the error found, if any (the list is then left part-ordered).
    std::optional<SFehler> Ordne(Liste& liste);

private:
    // Index of the element's reference in the list, -1 when it is not there.
    long Referenzindex(const Liste& liste, const CBasisEintrag& e) const;
    const CBasisEintrag* Referenz(const CBasisEintrag& e) const;
    // Whether following references from pStart leads back to pZiel.
    bool FuehrtZu(const CBasisEintrag* pStart, const CBasisEintrag* pZiel) const;
    bool InFruehererGruppe(const CBasisEintrag& e);
    // Sorts the list from nStart on, stably.
    void Sortiere(Liste& liste, std::size_t nStart) const;
    std::size_t RunEnde(const Liste& liste, std::size_t nStart, std::size_t nEnde) const;
    std::optional<SFehler> PruefeErgebnis(const Liste& liste);

    CElementVergleich m_Vergleich;
    FruehereGruppe m_FruehereGruppe;
    // Elements of the list by machining pass and identity: references never leave their pass,
    // and two places may hold copies of one pass whose elements share identities.
    struct SSchluessel {
        const void* pBg;
        unsigned long long nKennung;
        bool operator==(const SSchluessel&) const = default;
    };
    struct SSchluesselHash {
        std::size_t operator()(const SSchluessel& s) const
        {
            return std::hash<const void*>()(s.pBg) ^ (std::hash<unsigned long long>()(s.nKennung) * 31u);
        }
    };
    std::unordered_map<SSchluessel, const CBasisEintrag*, SSchluesselHash> m_Elemente;
    // Elements whose reference was found in an earlier group: a run is walked again after
    // every move, the groups are searched once.
    std::unordered_set<const CBasisEintrag*> m_aFrueher;
};
