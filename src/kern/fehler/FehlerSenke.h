#pragma once
// Where an error record is shown at once. The user interface shows it in the error dialog;
// tests record it.

#include "kern/fehler/FehlerDaten.h"

#include <vector>

class IFehlerSenke {
public:
    virtual ~IFehlerSenke() = default;
    virtual void ZeigeFehler(const CFehlerDaten& daten) = 0;
};

// Keeps every record it is given, in order.
class CFehlerSammler final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten& daten) override { m_aFehler.push_back(daten); }
    std::vector<CFehlerDaten> m_aFehler;
};
