#pragma once
// What the NC program writer reads and changes of the program around it: the configuration
// (machine data, clamp data, clamping places, clamp lists), the tool table, the NC directory,
// where errors are shown, and the coordination's flags. The caller builds one per job; the
// writer never reaches for program-wide objects.

#include "kern/fehler/FehlerSenke.h"

#include <array>
#include <filesystem>
#include <vector>

class CAufspannplatzVerwaltung;
class CSpannbockDaten;
class CSpannbockVerwaltung;
class CWzDatenArray;
class CZedivorevDaten;

struct CNcUmgebung {
    const CZedivorevDaten* pMaschinendaten = nullptr;
    const std::vector<CSpannbockDaten>* pSpannbockDaten = nullptr;
    // The head writes the program assignment and the zero-offset numbers into the places.
    CAufspannplatzVerwaltung* pAufspannplaetze = nullptr;
    // The main program writes where it leaves the clamps into list 3.
    CSpannbockVerwaltung* pSpannbockVerwaltung = nullptr;
    const CWzDatenArray* pWzDaten = nullptr;
    std::filesystem::path ncPfad;
    // Every failure is shown here at once; nothing waits for the operator.
    IFehlerSenke* pFehlerSenke = nullptr;

    // The coordination's state while the program is written.
    bool bSerienbearbeitung = false;
    bool bHauptprogramm1Aktiv = false;
    bool bHauptprogramm2Aktiv = false;
    // The tool table's sort direction when the job was built: non-zero places ascending.
    int nWzSortierung = 1;

    bool IstVollstaendig() const
    {
        return pMaschinendaten != nullptr && pSpannbockDaten != nullptr &&
               pAufspannplaetze != nullptr &&
               pSpannbockVerwaltung != nullptr && pWzDaten != nullptr &&
               pFehlerSenke != nullptr;
    }
};

// Dimensions of the machining head (mm) that the reach and machinability checks allow for.
inline constexpr std::array<double, 6> kKopfmasse = {175.0, 45.0, 45.0, 0.0, 0.0, 0.0};
