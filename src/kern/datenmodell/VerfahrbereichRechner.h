#pragma once
// The travel-range statement ("Verfahrbereich") of a base element, which needs the NC
// program writer's travel paths. The base-element interpreter hands the statement over here.

#include <string>

class CBasisEintrag;
class CBasisFileLeser;

class IVerfahrbereichRechner {
public:
    virtual ~IVerfahrbereichRechner() = default;

    // Executes the statement in zeile and its assignment groups, read from leser; fills the
    // entry's travel ranges and start and end positions. On return zeile holds the first line
    // after the statement, or is empty when the file ended. 0, or 1 with the entry's error
    // object and status set.
    virtual int LeseVerfahrbereich(CBasisEintrag& eintrag, CBasisFileLeser& leser,
                                   int nAuftrag, std::string& zeile) = 0;
};
