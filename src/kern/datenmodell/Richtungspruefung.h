#pragma once
// The NC program generation's direction check of a base entry.

class CBasisEintrag;

class IRichtungspruefung {
public:
    virtual ~IRichtungspruefung() = default;

    // Sets the entry's first two direction values to 9999.9 and the third to the angle of the
    // direction vector's X and Y components; non-zero when the direction vector fits the
    // entry's machining side, 0 when it does not.
    virtual int PruefeRichtungsvektor(CBasisEintrag& eintrag) = 0;
};
