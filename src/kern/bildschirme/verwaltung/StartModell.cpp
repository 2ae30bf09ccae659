/*
 * Decides from a single table what the main menu's keys do. Taste finds the row of a command,
 * Aktion derives the kind of action from it, and both IstFreigegeben and OnBefehl build on Aktion,
 * so enabling and running agree about a key's meaning. No state is kept; whether a screen is open
 * is asked through the interface passed in.
 */
#include "kern/bildschirme/verwaltung/StartModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/rahmen/HilfeThema.h"

namespace {

// The main menu's own bar: help where every bar has it, then the screens it leads to, the
// simulation and exit instead of back and main menu.
constexpr SFunktionstaste kTasten[] = {
    StandardTasten()[0],
    {1, ID_JOB, 33208, kRahmenJob},
    {2, ID_BEARBEITUNG, 33395, kRahmenBearbeitung},
    {3, ID_SERVICE, 33213, kRahmenService},
    {4, ID_KONFIGURATION, 33209, kRahmenKonfiguration},
    {5, ID_DATEIVERWALTUNG, 33210, kRahmenDateiVerwaltung},
    {6, ID_WZ_VERWALTUNG, 33211, kRahmenWzVerwaltung},
    {7, ID_BG_PROGRAMMIERUNG, 33212, kRahmenBgCreate},
    {8, ID_REFERENZPUNKTFAHRT, 33328},
    {9, ID_DIAGNOSE, 33090, kRahmenDiagnose},
    {10, ID_SIMULATION, 33214, kRahmenBgDebug},
    {11, ID_BEENDEN, 33146},
};

} // namespace

std::span<const SFunktionstaste> CStartModell::Tasten() { return kTasten; }

const SFunktionstaste* CStartModell::Taste(unsigned nBefehl)
{
    for (const auto& t : kTasten) {
        if (t.nBefehl == nBefehl)
            return &t;
    }
    return nullptr;
}

CStartModell::EAktion CStartModell::Aktion(unsigned nBefehl)
{
    const SFunktionstaste* t = Taste(nBefehl);
    if (!t)
        return EAktion::Keine;
    switch (nBefehl) {
    case ID_HILFE: return EAktion::Hilfe;
    case ID_REFERENZPUNKTFAHRT: return EAktion::Referenzpunktfahrt;
    case ID_BEENDEN: return EAktion::Beenden;
    // A new screen key needs just a table row with its target; a row with neither a target nor a
    // case above does nothing.
    default: return t->strZiel ? EAktion::Fenster : EAktion::Keine;
    }
}

bool CStartModell::IstFreigegeben(unsigned nBefehl, const IBildschirmLage& lage)
{
    const SFunktionstaste* t = Taste(nBefehl);
    if (!t)
        return false;
    switch (Aktion(nBefehl)) {
    case EAktion::Fenster:
        // strZiel is set here, as Aktion yields Fenster only for a row with a target.
        return lage.IstOffen(t->strZiel);
    case EAktion::Referenzpunktfahrt:
        return lage.IstOffen(REFERENZ_RAHMEN) || lage.HatVorlage(REFERENZ_DOKUMENT);
    default:
        return true;
    }
}

bool CStartModell::OnBefehl(unsigned nBefehl, IStartOberflaeche& ui)
{
    switch (Aktion(nBefehl)) {
    case EAktion::Hilfe: ui.Hilfe(std::string(kHilfeTitel)); return true;
    case EAktion::Fenster: ui.AktiviereFenster(Taste(nBefehl)->strZiel); return true;
    case EAktion::Referenzpunktfahrt: ui.Referenzpunktfahrt(); return true;
    case EAktion::Beenden: ui.Beenden(); return true;
    case EAktion::Keine: break;
    }
    return false;
}
