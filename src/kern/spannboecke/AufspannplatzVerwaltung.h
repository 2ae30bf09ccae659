#pragma once
// The clamping places of the machine, in index order of increasing position.

#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "plattform/Archiv.h"

#include <vector>

class CAufspannplatzVerwaltung {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CAufspannplatzVerwaltung", 5, true};

    CAufspannplatzVerwaltung() = default;

    // The place count, then each place (class record and position); no class record of the
    // administration itself. Loading changes the array only when the whole list was read:
    // it then takes the file's count (new places are free, surplus places dropped from the
    // end) and the positions; the remaining places keep everything else.
    void Serialize(plattform::CArchiv& ar);

    std::vector<CAufspannplatz> m_aAufspannplaetze;
    CQEXFehlerInfo m_FehlerInfo;
};
