#pragma once
// The Y offsets of the machine and clamp data that enter a base element's absolute position.

class IMaschinenversatz {
public:
    virtual ~IMaschinenversatz() = default;

    // The Y offset of the first clamp data record.
    virtual double GibSpannbockOffsetY() const = 0;
    // The Y offset of the machine data's variant record nIndex; 0 for an index outside the list.
    virtual double GibVarianteOffsetY(int nIndex) const = 0;
};
