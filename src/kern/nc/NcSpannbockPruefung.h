#pragma once
// The NC side of the clamp search and the set-up: the clamp collision check, the machining
// ranges and the machinability check of the elements of a pass on a clamping place, from one NC
// program object over the program's data.

#include "kern/nc/NcProgramm.h"
#include "kern/spannboecke/AufspannplatzUmgebung.h"

class CNcSpannbockPruefung final : public ISpannbockNc {
public:
    // The environment must outlive the adapter.
    explicit CNcSpannbockPruefung(const CNcUmgebung& umgebung) : m_Nc(umgebung) {}

    int PruefeSpannbockKollision(const CBasisEintrag& element, int nSpannbock,
                                 const CParameterArray&) override
    {
        return m_Nc.PruefeSpannbockKollision(element, nSpannbock, 0.0);
    }
    int BerechneBearbeitungsbereich(CBasisEintrag& element) override
    {
        return m_Nc.BerechneBearbeitungsbereich(element);
    }
    int PruefeBearbeitbarkeit(const CBasisEintrag& element) override
    {
        return m_Nc.PruefeBearbeitbarkeit(element);
    }

private:
    CNcProgramm m_Nc;
};
