#pragma once
// From machining passes to the NC programs on the production's road without its screen: the
// passes are read and evaluated, each is set up on the clamping places by the set-up with its
// clamp search (CAufspannplatzVerwaltung::Ruesten in the production services' environment),
// and the production services write main program 1 or 2 and the clamp-move program "MPF0003"
// as the coordination has them written after a set-up. The passes come off the table again.

#include "KopfloseInstallation.h"

#include "kern/fehler/FehlerDaten.h"

#include <filesystem>
#include <string>
#include <vector>

inline constexpr int FEHLERORT_BG_NAME = 3010;

struct CNcLaufErgebnis {
    bool bOk = false;
    std::vector<std::filesystem::path> aProgramme; // written, in order
    std::vector<int> anPlatz;                       // each pass's clamping place, from 1
    std::string strWo;                              // what failed: a pass name or a program
    CFehlerDaten Fehler;
};

// Writes "MPF000<nProgramm>" and "MPF0003" for the named passes. A pass is named by its file
// name in the pass directory ("BG??????.??"), never by a path: any other name is refused
// (error 14). A failure leaves every program that was not written as it was.
CNcLaufErgebnis SchreibeNcProgramme(CKopfloseInstallation& inst,
                                    const std::vector<std::string>& aBgNamen, int nProgramm);
