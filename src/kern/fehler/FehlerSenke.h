#pragma once
// Where an error record is shown at once. The user interface shows it in the error dialog;
// tests record it.

#include "kern/fehler/FehlerDaten.h"

class IFehlerSenke {
public:
    virtual ~IFehlerSenke() = default;
    virtual void ZeigeFehler(const CFehlerDaten& daten) = 0;
};
