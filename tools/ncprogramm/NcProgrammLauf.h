#pragma once
// From machining passes to the NC programs without the production screen: the passes are
// read and evaluated, put on clamping places 1, 2, ... by a stand-in for the set-up, and main
// program 1 or 2 and the clamp-move program "MPF0003" are written.
//
// The stand-in set-up: each pass goes to the next place in index order; its elements of state
// 0 form machining group 1 of that place, each with the place index, its machining range
// (CNcProgramm::BerechneBearbeitungsbereich) and the machinability check
// (CNcProgramm::PruefeBearbeitbarkeit); the place notes which ends' zero points its elements
// use; the clamps stay where the configuration holds them (every clamp list takes the stored
// positions), so the clamp-move program moves none. It gives way to the real set-up once the
// production screen sets passes up.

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
