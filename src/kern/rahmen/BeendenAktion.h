#pragma once
// What the start screen does with the exit dialog's answer.

inline constexpr int IDC_BEENDEN_JA = 6;
inline constexpr int IDC_BEENDEN_NEIN = 7;
inline constexpr int IDC_BEENDEN_SHUTDOWN = 8;

enum class EBeendenAktion {
    Nichts,
    BeendenMitHinweis, // "Die Software wird beendet. Bitte warten." while the program closes
    Beenden,           // close the program, no text
    BeendenUndAusschalten,
};

// nSoftwareTyp: ID_TYP_MASCHINE or ID_TYP_BUERO; only a machine PC is switched off.
EBeendenAktion BeendenAktion(int nErgebnis, int nSoftwareTyp);
