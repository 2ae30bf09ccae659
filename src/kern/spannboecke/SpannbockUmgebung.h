#pragma once
// What the clamp administration and the clamp positioning read of the program around them:
// machine data, clamp data, tool table and where errors are shown. The caller builds one; the
// administration never reaches for program-wide objects.

#include "kern/datenmodell/ParameterEintrag.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"

#include <array>
#include <cstddef>
#include <vector>

class CBasisEintrag;
class CWzDatenArray;
class CSpannbockVerwaltung;

// The test display's part in the clamp search: it is shown each intermediate state (the
// administration's lists hold the working lists for the call) and decides itself whether to
// refresh and whether to wait for the operator; a wait must also end when the program quits.
class ISpannbockTestanzeige {
public:
    virtual ~ISpannbockTestanzeige() = default;
    // nZustand 7: a variant is used up; 8: a set was accepted.
    virtual void Zwischenstand(int nZustand, const CSpannbockVerwaltung& verwaltung) = 0;
};

// The NC program generation's view of the elements of a pass on a clamping place.
class ISpannbockNc {
public:
    virtual ~ISpannbockNc() = default;
    // Its own check of a clamp against a machining, beyond the machining ranges the search
    // compares; non-zero = they collide.
    virtual int PruefeSpannbockKollision(const CBasisEintrag& element, int nSpannbock,
                                         const CParameterArray& aP) = 0;
    // The set-up's two: the element's machining range (relative to the pass origin), widened
    // in X by the clamp clearance; and whether the element can be machined on the clamping
    // place its index names (0 yes; any message is the checker's own). Without an NC side
    // (the search's own tests) the range stays as given and every element is machinable.
    virtual int BerechneBearbeitungsbereich(CBasisEintrag&) { return 0; }
    virtual int PruefeBearbeitbarkeit(const CBasisEintrag&) { return 0; }
};

// What one search did, for measurements: steps run per state (index = state number) and how
// often a scan, walk or the driver stopped at its cap (a normal search never does).
struct CSpannbockSchritte {
    std::array<long, 14> anZustand{};
    long nGrenzen = 0;
};

struct CSpannbockUmgebung {
    const CZedivorevDaten* pMaschinendaten = nullptr;
    const std::vector<CSpannbockDaten>* pSpannbockDaten = nullptr;
    const CWzDatenArray* pWzDaten = nullptr;
    IFehlerSenke* pFehlerSenke = nullptr;
    // A clamp closer than this to its target stays where it is, mm. No record names the
    // machine-data field it comes from, so the program context sets it.
    double dHaltetoleranz = 0.0;
    // None: the search runs through without showing or waiting.
    ISpannbockTestanzeige* pTestanzeige = nullptr;
    // None: no clamp collides beyond the machining ranges.
    ISpannbockNc* pNc = nullptr;
    // None: nothing is counted. Added to, never reset, by each search.
    CSpannbockSchritte* pSchritte = nullptr;

    // The machine data's values under the names the clamp search uses, one accessor each so
    // that the field behind a name is chosen in one place.

    // Clearance between a clamp and a machining (once) or between neighbouring clamps (twice).
    double Abstand() const { return pMaschinendaten->m_dSpannbockAbstand; }
    // Margin kept between the clamp heads and the ends of a pass. No record names its field;
    // the clamps' "ideal overhang" is the room the profile keeps beyond its outer clamps.
    double Randabstand() const { return pMaschinendaten->m_dSpannbockIdealueberstand; }
    // Spacing of clamps pushed out of a machined zone: the largest clamp width, which the
    // configuration derives from the clamp data after every load. With it the first parked
    // clamp stands exactly at the right limit the clearing sets (X0 - cl - w).
    double Parkbreite() const { return pMaschinendaten->m_dSpannbockMaxBreiteX; }
    double XMin() const { return pMaschinendaten->m_dXMin; }
    double XMax() const { return pMaschinendaten->m_dXMax; }
    int AnzahlSpannboecke() const
    {
        return pSpannbockDaten != nullptr ? static_cast<int>(pSpannbockDaten->size()) : 0;
    }
    const CSpannbockDaten& Daten(int c) const { return (*pSpannbockDaten)[static_cast<std::size_t>(c)]; }

    // Shift of the X range of an empty-area element. No record names its field; it is the
    // double that only the clamp positioning reads.
    double LeerbereichVersatzX() const { return pMaschinendaten->m_dSpannbockWert16; }
    // The Y offset of the per-side record nIndex; 0 for an index outside the list.
    double SeitenversatzY(int nIndex) const
    {
        const auto& a = pMaschinendaten->m_aBezugsvektoren;
        return nIndex >= 0 && static_cast<std::size_t>(nIndex) < a.size()
                   ? a[static_cast<std::size_t>(nIndex)].y
                   : 0.0;
    }
    // Y zero of clamp 0, the reference of the clamps' top; 0 without clamp data.
    double SpannbockNullY() const
    {
        return pSpannbockDaten != nullptr && !pSpannbockDaten->empty()
                   ? (*pSpannbockDaten)[0].m_dYNull
                   : 0.0;
    }
};
