#pragma once
// What the data model reads of the machine and clamp data: the Y offsets that enter a base
// element's absolute position, the tool-place counts and the heights the tool search and the
// machining passes need.

class IMaschinenversatz {
public:
    virtual ~IMaschinenversatz() = default;

    // The Y offset of the first clamp data record.
    virtual double GibSpannbockOffsetY() const = 0;
    // The Y offset of the machine data's variant record nIndex; 0 for an index outside the list.
    virtual double GibVarianteOffsetY(int nIndex) const = 0;
    // The number of variant records (machine variants tried for every base element).
    virtual int GibAnzahlVarianten() const = 0;
    // The number of tool places; places above the magazine count are manual places.
    virtual int GibAnzahlWerkzeugplaetze() const = 0;
    virtual int GibAnzahlMagazinplaetze() const = 0;
    // "Z-Max-Position Maschine".
    virtual double GibZMaxPosition() const = 0;
    // "Z-Nullposition" of the first clamp data record: the height of the support surface.
    virtual double GibSpannbockZNullposition() const = 0;
};
