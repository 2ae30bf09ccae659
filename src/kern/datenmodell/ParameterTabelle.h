#pragma once
// The parameter table of an owner of parameters (machining pass, macro call, base entry): a
// base index and nine parameter arrays addressed by the letters W, O, S, T, E, V, G, P, U.

#include "kern/datenmodell/ParameterEintrag.h"

#include <array>

class CParameterTabelle {
public:
    // The most entries a count line of a file may give an array; a larger count is reported
    // like a count the file's lines do not meet, before anything is allocated.
    static constexpr int MAX_ANZAHL = 1000;

    enum Slot { W, O, S, T, E, V, G, P, U, ANZAHL_SLOTS };

    // The slot of a table letter, or -1. "B" is no slot of its own: it reads T from the base
    // index on.
    static int SlotVonBuchstabe(char cBuchstabe);

    CParameterArray* Array(Slot slot) const { return m_apArrays[slot]; }
    void SetzeArray(Slot slot, CParameterArray* pArray) { m_apArrays[slot] = pArray; }

    // The element at nIndex of the slot's array, or nullptr when the slot holds no array or
    // the index lies outside it.
    CParameterEintrag* Element(Slot slot, long nIndex) const
    {
        CParameterArray* pArray = m_apArrays[slot];
        if (pArray == nullptr || nIndex < 0 || static_cast<unsigned long>(nIndex) >= pArray->size())
            return nullptr;
        return &(*pArray)[static_cast<std::size_t>(nIndex)];
    }

    // "?" as an assignment index and "B" in expressions count from here.
    int m_nBasisIndex = 0;
    // The owner keeps the arrays; a slot may be empty (nullptr).
    std::array<CParameterArray*, ANZAHL_SLOTS> m_apArrays{};
};
