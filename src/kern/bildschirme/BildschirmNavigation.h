#pragma once
// How a screen's model moves between screens. The frame base answers it once for every screen
// from the screen management; a model's own window interface derives from it (virtually, so that
// the frame's one implementation serves them all) and adds only what that screen shows.

#include "kern/bildschirme/BildschirmLage.h"

#include <optional>
#include <string>

class IBildschirmNavigation : public IBildschirmLage {
public:
    // Brings the open frame of that class to the front; false when none is open.
    virtual bool AktiviereFenster(const char* strRahmenKlasse) = 0;
    // "Menü zurück": the screen shown before comes to the front; false when there is none.
    virtual bool NaechstesFenster() = 0;
    // Closes this screen once the running command has returned.
    virtual void Schliesse() = 0;
    // The help window on a topic of the manual.
    virtual void Hilfe(const std::string& strThema) = 0;

    // Leaves this screen for another: closes it only when the other came to the front, so that
    // a screen whose target is missing stays where it is.
    bool WechsleZu(const char* strRahmenKlasse)
    {
        if (!AktiviereFenster(strRahmenKlasse))
            return false;
        Schliesse();
        return true;
    }
};

// The four keys every bar ends with, where a screen gives them no rule of its own: help always
// acts, diagnosis and main menu while their screen is open, "Menü zurück" goes to the screen shown
// before, or where a bar names strZurueck (the main menu, the screen it was opened from) to that
// screen while it is open. nullopt for any other command.
std::optional<bool> StandardTasteAktiv(unsigned nBefehl, const IBildschirmLage& lage,
                                       const char* strZurueck = nullptr);
// Carries one of them out. false for any other command.
bool StandardTaste(unsigned nBefehl, IBildschirmNavigation& navigation, const std::string& strHilfeThema,
                   const char* strZurueck = nullptr);
// The keys that leave a screen which closes as it is left (the machine screens): diagnosis, back
// to strZurueck and main menu to strHauptmenue each bring their screen up and close this one
// when it came. false for any other command.
bool VerlasseUeberTaste(unsigned nBefehl, IBildschirmNavigation& navigation, const char* strZurueck,
                        const char* strHauptmenue);
