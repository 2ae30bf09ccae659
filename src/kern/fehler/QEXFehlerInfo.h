#pragma once
// The error holder that readers, writers and checkers embed: one record that callers fill
// field by field, shown at once or left for the owner of the structure to show later.

#include "kern/fehler/FehlerDaten.h"
#include "kern/fehler/FehlerSenke.h"

class CQEXFehlerInfo {
public:
    CQEXFehlerInfo() = default;
    CQEXFehlerInfo(const CQEXFehlerInfo&) = default;
    CQEXFehlerInfo& operator=(const CQEXFehlerInfo&) = default;

    // Shows the record in the error dialog (through the sink); the record stays as it is.
    void ZeigeFehler(IFehlerSenke& senke) const { senke.ZeigeFehler(m_Daten); }

    CFehlerDaten m_Daten;
};
