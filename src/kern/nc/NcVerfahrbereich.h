#pragma once
// The travel-range statement "Verfahrbereich" of base-element files, executed with the NC
// writer's safe heights and travel paths. The program context builds one over the writer's
// context and hands it to the base entries' environment.

#include "kern/datenmodell/VerfahrbereichRechner.h"

struct CNcUmgebung;

class CNcVerfahrbereich : public IVerfahrbereichRechner {
public:
    explicit CNcVerfahrbereich(const CNcUmgebung& umgebung) : m_Umgebung(umgebung) {}

    int LeseVerfahrbereich(CBasisEintrag& eintrag, CBasisFileLeser& leser, int nAuftrag,
                           std::string& zeile) override;

private:
    const CNcUmgebung& m_Umgebung;
};
