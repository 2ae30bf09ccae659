#pragma once
// The start screen without a window: its function keys, which of them are enabled, its toolbar
// and what each key does. The Qt frame only shows this and carries the actions out.

#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "plattform/TextNummern.h"

#include <span>
#include <vector>

// What the start screen's keys ask of their window beside the screen switches.
class IStartOberflaeche : public virtual IBildschirmNavigation {
public:
    // Brings up or opens the reference-point run.
    virtual void Referenzpunktfahrt() = 0;
    // The exit dialog and what the operator chose there.
    virtual void Beenden() = 0;
};

class CStartModell {
public:
    static constexpr unsigned TOOLBAR_STREIFEN = 150;
    static constexpr const char* REFERENZ_RAHMEN = kRahmenReferenzFahrt;
    static constexpr const char* REFERENZ_DOKUMENT = kDokumentReferenzFahrt;

    enum class EAktion {
        Keine,              // not a key of this screen
        Hilfe,              // the help window on the manual's title page
        Fenster,            // bring the key's screen to the front (its strZiel)
        Referenzpunktfahrt, // bring up or open the reference-point run
        Beenden,            // the exit dialog
    };

    static std::span<const SFunktionstaste> Tasten();
    // The key of a command, or null when it is none of this screen's.
    static const SFunktionstaste* Taste(unsigned nBefehl);
    static EAktion Aktion(unsigned nBefehl);

    // A key that leads to a screen is enabled only while that screen is open (they all open at
    // start-up), so that the keys of screens an installation lacks show disabled; the
    // reference-point run also when its screen can be opened; help and exit always.
    static bool IstFreigegeben(unsigned nBefehl, const IBildschirmLage& lage);

    // Carries a key out; false when it is none of this screen's.
    static bool OnBefehl(unsigned nBefehl, IStartOberflaeche& ui);

    static std::vector<KNOPFEINTRAG> ToolBar() { return {{0, TBBS_BUTTON, 3}}; }
    static constexpr int TOOLBAR_MODUS = CKervToolBarModell::KEINE;
};
