#pragma once
// The tool search and the tool data of the tool table as the base-element interpreter sees
// them. The tool requirement statement implements it; tests answer from a recorded table.

#include <cstddef>
#include <string>

class CBasisEintrag;
class IZeilenquelle;

class IWerkzeugSuche {
public:
    virtual ~IWerkzeugSuche() = default;

    // Executes a "Werkzeugparameter" block whose statement line the caller has read: reads the
    // block's lines from quelle (a definition or a macro file) (counting them in the entry's line counter), fills the entry's
    // tool requirement and the W parameters of its table. On return zeile holds the line that
    // ended the block, or is empty when the file ended. 0, or 1 with the entry's error object
    // filled.
    virtual int LeseWerkzeugparameter(CBasisEintrag& eintrag, IZeilenquelle& quelle,
                                      int nAuftrag, std::string& zeile) = 0;

    // The tool type on a place of the tool table: 0 for an empty place, a place outside the
    // table and while no tool table is open.
    virtual int GibWzTyp(int nPlatz) const = 0;

    // The number of elements of the tool table (places and the empty element 0); 0 while no
    // tool table is open.
    virtual std::size_t GibWzAnzahl() const = 0;
};
