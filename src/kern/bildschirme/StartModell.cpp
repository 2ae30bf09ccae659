#include "kern/bildschirme/StartModell.h"

namespace {

using A = CStartModell::EAktion;

constexpr CStartModell::STaste kTasten[] = {
    {0, ID_HILFE, 33088, nullptr, A::Hilfe},
    {1, ID_JOB, 33208, "CJobFrame", A::Fenster},
    {2, ID_BEARBEITUNG, 33395, "CBearbeitungFrame", A::Fenster},
    {3, ID_SERVICE, 33213, "CServiceFrame", A::Fenster},
    {4, ID_KONFIGURATION, 33209, "CKonfigurationFrame", A::Fenster},
    {5, ID_DATEIVERWALTUNG, 33210, "CDateiVerwaltungFrame", A::Fenster},
    {6, ID_WZ_VERWALTUNG, 33211, "CWzVerwaltungFrame", A::Fenster},
    {7, ID_BG_PROGRAMMIERUNG, 33212, "CBgCreateFrame", A::Fenster},
    {8, ID_REFERENZPUNKTFAHRT, 33328, nullptr, A::Referenzpunktfahrt},
    {9, ID_DIAGNOSE, 33090, "CDiagnoseMainFrame", A::Fenster},
    {10, ID_SIMULATION, 33214, "CBgDebugFrame", A::Fenster},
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
