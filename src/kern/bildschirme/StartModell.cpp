/*
 * Keeps the start screen's keys in one constant table and answers from it which key belongs to a
 * command and whether that key is enabled. What is open at the moment comes from the caller with
 * each question, so nothing is stored here.
 */
#include "kern/bildschirme/StartModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"

namespace {

using A = CStartModell::EAktion;

// A row with A::Fenster needs a target frame, because IstFreigegeben asks for exactly that frame;
// the other rows carry null, which it does not read.
constexpr CStartModell::STaste kTasten[] = {
    {0, ID_HILFE, 33088, nullptr, A::Hilfe},
    {1, ID_JOB, 33208, kRahmenJob, A::Fenster},
    {2, ID_BEARBEITUNG, 33395, kRahmenBearbeitung, A::Fenster},
    {3, ID_SERVICE, 33213, kRahmenService, A::Fenster},
    {4, ID_KONFIGURATION, 33209, kRahmenKonfiguration, A::Fenster},
    {5, ID_DATEIVERWALTUNG, 33210, kRahmenDateiVerwaltung, A::Fenster},
    {6, ID_WZ_VERWALTUNG, 33211, kRahmenWzVerwaltung, A::Fenster},
    {7, ID_BG_PROGRAMMIERUNG, 33212, kRahmenBgCreate, A::Fenster},
    {8, ID_REFERENZPUNKTFAHRT, 33328, nullptr, A::Referenzpunktfahrt},
    {9, ID_DIAGNOSE, 33090, kRahmenDiagnose, A::Fenster},
    {10, ID_SIMULATION, 33214, kRahmenBgDebug, A::Fenster},
    {11, ID_BEENDEN, 33146, nullptr, A::Beenden},
};

} // namespace

std::span<const CStartModell::STaste> CStartModell::Tasten() { return kTasten; }

const CStartModell::STaste* CStartModell::Taste(unsigned nBefehl)
{
    for (const auto& t : kTasten) {
        if (t.nBefehl == nBefehl)
            return &t;
    }
    return nullptr;
}

// An unknown command counts as disabled, while a key without a screen condition falls to the
// default and stays enabled.
bool CStartModell::IstFreigegeben(unsigned nBefehl, const IBildschirmLage& lage)
{
    const STaste* t = Taste(nBefehl);
    if (!t)
        return false;
    switch (t->eAktion) {
    case EAktion::Fenster:
        return lage.IstOffen(t->strZiel);
    case EAktion::Referenzpunktfahrt:
        return lage.IstOffen(REFERENZ_RAHMEN) || lage.HatVorlage(REFERENZ_DOKUMENT);
    default:
        return true;
    }
}
