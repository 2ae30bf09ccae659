#pragma once
// Error numbers (keys of the error texts) of the coordination's own reports.

inline constexpr short FEHLERNR_DATEI = 1;                          // a file cannot be opened
inline constexpr short FEHLERNR_PROGRAMM_ABGEBROCHEN = 117;         // stopped before its end
inline constexpr short FEHLERNR_KEINE_PLC = 118;                    // no exchange with the PLC
inline constexpr short FEHLERNR_POSITIONEN_NICHT_UEBERNOMMEN = 119; // clamp positions not taken over
