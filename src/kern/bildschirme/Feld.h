#pragma once
// One field of a dialog or property page: its control, label, unit, kind and bounds, and the
// exchange of its text with a number as the dialogs do it (refused text or value out of bounds
// gives the generic message with the bounds).

#include "kern/eingaben/CustomDDX.h"

#include <string>
#include <string_view>
#include <vector>


enum class EFeldArt { Zahl, Ganzzahl, Schalter, Text };

struct SFeld {
    int nId = 0;
    std::string strText;    // label
    std::string strEinheit; // unit after the edit, empty when none
    EFeldArt art = EFeldArt::Zahl;
    bool bGrenzen = false;
    double dMin = 0.0;
    double dMax = 0.0;
    bool bGesperrt = false; // shown disabled, never edited
};

// How a number field shows its value: a double with up to 15 significant digits and no
// needless zeros, an integer as it is.
std::string FeldText(const SFeld& feld, double dWert);

// Reads the text of a number field. A text that is not one number, or a value beyond the
// bounds, is refused with the message to show; wert is then unchanged.
CPruefErgebnis LeseFeld(const SFeld& feld, std::string_view text, double& wert);

// The first field of the list (in exchange order) whose text is refused, with its verdict;
// nIndex -1 when all pass, and then werte holds the read values.
struct SFeldFehler {
    int nIndex = -1;
    CPruefErgebnis ergebnis;
};
SFeldFehler LeseFelder(const std::vector<SFeld>& felder, const std::vector<std::string>& texte,
                       std::vector<double>& werte);
