#include "kern/datenmodell/ParameterTabelle.h"

int CParameterTabelle::SlotVonBuchstabe(char cBuchstabe)
{
    static constexpr char buchstaben[ANZAHL_SLOTS + 1] = "WOSTEVGPU";
    for (int i = 0; i < ANZAHL_SLOTS; ++i)
        if (buchstaben[i] == cBuchstabe)
            return i;
    return -1;
}

CParameterEintrag* CParameterTabelle::Element(Slot slot, long nIndex) const
{
    CParameterArray* pArray = m_apArrays[slot];
    if (pArray == nullptr || nIndex < 0 || static_cast<unsigned long>(nIndex) >= pArray->size())
        return nullptr;
    return &(*pArray)[static_cast<std::size_t>(nIndex)];
}
