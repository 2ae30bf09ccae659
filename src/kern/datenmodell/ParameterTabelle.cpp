/*
 * Finds a letter's slot as its position in a string that must keep the Slot enum's order.
 */
#include "kern/datenmodell/ParameterTabelle.h"

int CParameterTabelle::SlotVonBuchstabe(char cBuchstabe)
{
    static constexpr char buchstaben[ANZAHL_SLOTS + 1] = "WOSTEVGPU";
    for (int i = 0; i < ANZAHL_SLOTS; ++i)
        if (buchstaben[i] == cBuchstabe)
            return i;
    return -1;
}
