#pragma once
// The library's own string table (50000-50008), in English.

#include "fendra/FendraExport.h"

#include <string>

inline constexpr int IDS_FENDRA_KOPIEREN_FEHLER = 50000;     // "Unable to copy file %1."
inline constexpr int IDS_FENDRA_NAME = 50001;                // column "Name"
inline constexpr int IDS_FENDRA_VERZEICHNIS_GEWAEHLT = 50002;
inline constexpr int IDS_FENDRA_NICHTS_GEWAEHLT = 50003;
inline constexpr int IDS_FENDRA_DATEIEN_KOPIEREN = 50004;    // "Copy files"
inline constexpr int IDS_FENDRA_GROESSE = 50005;             // column "Size"
inline constexpr int IDS_FENDRA_DATUM = 50006;               // column "Date"
inline constexpr int IDS_FENDRA_UEBERSCHREIBEN = 50007;      // "... overwrite file %1?"
inline constexpr int IDS_FENDRA_KOPIEREN_FERTIG = 50008;

// Text nr of the library (UTF-8); empty for a number it does not hold.
FENDRA_EXPORT std::string FendraText(int nr);

