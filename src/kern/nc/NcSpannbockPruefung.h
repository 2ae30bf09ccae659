#pragma once
// The NC side of a set-up: machining ranges and the machinability check of the elements of a
// pass copied onto a clamping place, from one NC program object over the program's data.

#include "kern/nc/NcProgramm.h"
#include "kern/spannboecke/AufspannplatzUmgebung.h"

class CNcSpannbockPruefung final : public ISpannbockNc {
public:
    // The environment must outlive the adapter.
    explicit CNcSpannbockPruefung(const CNcUmgebung& umgebung) : m_Nc(umgebung) {}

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
