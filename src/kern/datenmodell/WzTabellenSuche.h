#pragma once
// The tool requirement statement ("Werkzeugparameter") over the published tool table: reads
// the block's bounds into the entry's requirement, searches the table for a registered,
// unlocked tool that meets them, picks one by the rules of its type and hands its data to the
// definition language as W0..W19.

#include "kern/datenmodell/AuswertungsAuftrag.h"
#include "kern/datenmodell/WerkzeugSuche.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/Stringtabelle.h"

#include <string>

class CWzTabellenSuche final : public IWerkzeugSuche {
public:
    // ppTabelle is the program's tool-table pointer, null while no table is open; the search
    // reads it anew every time. texte is the string table of the current language. Both must
    // outlive the search.
    CWzTabellenSuche(CWzDatenArray* const* ppTabelle, const plattform::CStringtabelle& texte)
        : m_ppTabelle(ppTabelle), m_Texte(texte)
    {
    }

    // The block's lines come from quelle; AUFTRAG_NUR_GRAFIK and AUFTRAG_GRAFIK only read the
    // bounds. 0 when a tool was chosen (or none was to be searched); 1 with the entry's error
    // object filled: status 1 when no tool fits (location 1070), status 2 for every other error.
    int LeseWerkzeugparameter(CBasisEintrag& eintrag, IZeilenquelle& quelle, int nAuftrag,
                              std::string& zeile) override;
    int GibWzTyp(int nPlatz) const override;
    std::size_t GibWzAnzahl() const override;

    // The search alone, on the bounds already in the entry's requirement. strBlockzeile is
    // the "WZ-Typ" line, kept as the error's line text when no message row applies; strZeile
    // the current line, for errors of the scan.
    int SucheWerkzeug(CBasisEintrag& eintrag, int nTyp, const std::string& strBlockzeile,
                      const std::string& strZeile);

private:
    const CWzDatenArray* Tabelle() const { return m_ppTabelle != nullptr ? *m_ppTabelle : nullptr; }

    CWzDatenArray* const* m_ppTabelle;
    const plattform::CStringtabelle& m_Texte;
};
