#pragma once
// The loading phases of the start-up: the graphic- and base-element definition files, the
// macro heads, the profiles and the heads of the machining passes, each into the loader the
// program context holds (a null loader skips its phase). The program runs them behind its
// progress window; headless tools run the same phases with a silent window.

#include "kern/anwendung/Fortschritt.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "plattform/Stringtabelle.h"

// false when the system directory is missing (nothing is loaded then).
bool LadeStartDaten(CProgrammKontext& kontext, IStartAnzeige& anzeige,
                    const plattform::CStringtabelle& texte);

// A progress window nobody sees.
class CStilleStartAnzeige final : public IStartAnzeige {
public:
    void Zeige() override {}
    void SetzeText(const std::string&) override {}
    void SetzeBereich(int, int) override {}
    void SetzePosition(int) override {}
    void Schliesse() override {}
};
