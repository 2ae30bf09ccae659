#pragma once
// What a base entry uses of the program around it: the definition-file store, the machine
// data, the tool search, the NC writer's checks (travel range, tool reach), the test-output
// box and the immediate error display. The program context builds one; tests fill it with
// fakes.

#include "kern/fehler/FehlerSenke.h"
#include "kern/datenmodell/BasisDateiListe.h"
#include "kern/datenmodell/Maschinenversatz.h"
#include "kern/datenmodell/Richtungspruefung.h"
#include "kern/datenmodell/Testausgabe.h"
#include "kern/datenmodell/VerfahrbereichRechner.h"
#include "kern/datenmodell/WerkzeugReichweite.h"
#include "kern/datenmodell/WerkzeugSuche.h"

#include <filesystem>

class CBgKopfListe;

struct CBasisUmgebung {
    CBasisDateiListe* pBasisDateien = nullptr;
    IMaschinenversatz* pMaschinenversatz = nullptr;
    IWerkzeugSuche* pWerkzeugSuche = nullptr;
    IWerkzeugReichweite* pWerkzeugReichweite = nullptr;
    IVerfahrbereichRechner* pVerfahrbereich = nullptr;
    IRichtungspruefung* pRichtungspruefung = nullptr;
    ITestausgabe* pTestausgabe = nullptr;
    // Set while errors are shown at once; otherwise they are only recorded.
    IFehlerSenke* pFehlerSofort = nullptr;
    // Where a machining pass finds its macro files, profile files and profile drawings.
    std::filesystem::path makroVerzeichnis;
    std::filesystem::path profilVerzeichnis;
    std::filesystem::path dxfSymbolVerzeichnis;
    // The program's head list, which a pass file written successfully updates; null in tests
    // that keep no list.
    CBgKopfListe* pBgKopfListe = nullptr;

    bool IstVollstaendig() const
    {
        return pBasisDateien != nullptr && pMaschinenversatz != nullptr &&
               pWerkzeugSuche != nullptr && pWerkzeugReichweite != nullptr &&
               pVerfahrbereich != nullptr &&
               pRichtungspruefung != nullptr && pTestausgabe != nullptr;
    }
};
