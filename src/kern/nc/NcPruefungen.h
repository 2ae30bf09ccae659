#pragma once
// The NC generation's answers to the base-element language: the direction check and the tool
// reach, offered through the data model's ports. The program context builds one over the
// writer's context and hands it to the base entries' environment.

#include "kern/datenmodell/Richtungspruefung.h"
#include "kern/datenmodell/WerkzeugReichweite.h"
#include "kern/nc/NcProgramm.h"

class CBasisEintrag;
struct CNcUmgebung;

// Sets the entry's first two direction values to "not set" and the third to the angle of the
// direction vector in the X-Y plane (degrees, 0 <= angle < 360); 1 when the vector is
// parallel to the tool axis of the entry's side, 0 when not, for side none or a zero vector.
int PruefeRichtungsvektor(CBasisEintrag& e);

class CNcPruefungen : public IRichtungspruefung, public IWerkzeugReichweite {
public:
    explicit CNcPruefungen(const CNcUmgebung& umgebung) : m_Umgebung(umgebung) {}

    int PruefeRichtungsvektor(CBasisEintrag& eintrag) override
    {
        return ::PruefeRichtungsvektor(eintrag);
    }
    int PruefeWerkzeugReichweite(const CBasisEintrag& eintrag, double* pdErgebnis,
                                 double dSchneidenlaenge, int nPlatz) override
    {
        return CNcProgramm(m_Umgebung).PruefeWerkzeugReichweite(eintrag, pdErgebnis,
                                                               dSchneidenlaenge, nPlatz);
    }

private:
    const CNcUmgebung& m_Umgebung;
};
