#pragma once
// An error sink that keeps every record it is given, in order.

#include "kern/fehler/FehlerSenke.h"

#include <vector>

class CFehlerSammler final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten& daten) override { m_aFehler.push_back(daten); }
    std::vector<CFehlerDaten> m_aFehler;
};
