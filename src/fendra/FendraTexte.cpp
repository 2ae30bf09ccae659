/*
 * Finds a text by linear search in a fixed table of number-text pairs.
 */
#include "fendra/FendraTexte.h"

#include <array>
#include <utility>

std::string FendraText(int nr)
{
    // The size must match the entries: a spare pair would hold 0 and a null pointer, and
    // FendraText(0) would build a string from it.
    static constexpr std::array<std::pair<int, const char*>, 9> kTexte = {{
        {IDS_FENDRA_KOPIEREN_FEHLER, "Unable to copy file %1."},
        {IDS_FENDRA_NAME, "Name"},
        {IDS_FENDRA_VERZEICHNIS_GEWAEHLT, "Selecting directories prohibited"},
        {IDS_FENDRA_NICHTS_GEWAEHLT, "no files selected"},
        {IDS_FENDRA_DATEIEN_KOPIEREN, "Copy files"},
        {IDS_FENDRA_GROESSE, "Size"},
        {IDS_FENDRA_DATUM, "Date"},
        {IDS_FENDRA_UEBERSCHREIBEN, "Are you sure you want to overwrite file %1?"},
        {IDS_FENDRA_KOPIEREN_FERTIG, "Copying finished!"},
    }};
    for (const auto& [n, t] : kTexte)
        if (n == nr)
            return t;
    return {};
}
