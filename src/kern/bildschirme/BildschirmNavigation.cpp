#include "kern/bildschirme/BildschirmNavigation.h"

#include "kern/bildschirme/BildschirmTabelle.h"

namespace {

// The standard key of a command, null when it is none of them.
const SFunktionstaste* Standard(unsigned nBefehl)
{
    static constexpr auto kTasten = StandardTasten();
    for (const auto& t : kTasten)
        if (t.nBefehl == nBefehl)
            return &t;
    return nullptr;
}

// Where the key leads: diagnosis and main menu to their screens, "Menü zurück" to the bar's
// screen or, without one, to the screen shown before (null); help nowhere.
const char* Ziel(const SFunktionstaste& t, const char* strZurueck)
{
    switch (t.nBefehl) {
    case ID_DIAGNOSE: return kRahmenDiagnose;
    case ID_HAUPTMENUE: return kRahmenStart;
    case ID_MENUE_ZURUECK: return strZurueck;
    default: return nullptr;
    }
}

} // namespace

std::optional<bool> StandardTasteAktiv(unsigned nBefehl, const IBildschirmLage& lage, const char* strZurueck)
{
    const SFunktionstaste* t = Standard(nBefehl);
    if (!t)
        return std::nullopt;
    const char* ziel = Ziel(*t, strZurueck);
    return !ziel || lage.IstOffen(ziel);
}

bool StandardTaste(unsigned nBefehl, IBildschirmNavigation& navigation, const std::string& strHilfeThema,
                   const char* strZurueck)
{
    const SFunktionstaste* t = Standard(nBefehl);
    if (!t)
        return false;
    if (const char* ziel = Ziel(*t, strZurueck))
        navigation.AktiviereFenster(ziel);
    else if (nBefehl == ID_HILFE)
        navigation.Hilfe(strHilfeThema);
    else
        navigation.NaechstesFenster();
    return true;
}

bool VerlasseUeberTaste(unsigned nBefehl, IBildschirmNavigation& navigation, const char* strZurueck,
                        const char* strHauptmenue)
{
    switch (nBefehl) {
    case ID_DIAGNOSE: navigation.WechsleZu(kRahmenDiagnose); return true;
    case ID_MENUE_ZURUECK: navigation.WechsleZu(strZurueck); return true;
    case ID_HAUPTMENUE: navigation.WechsleZu(strHauptmenue); return true;
    default: return false;
    }
}
