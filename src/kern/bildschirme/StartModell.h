#pragma once
// The start screen without a window: its function keys, which of them are enabled, its toolbar
// and what each key does. The Qt frame only shows this and carries the actions out.

#include "kern/bildschirme/BildschirmLage.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "plattform/TextNummern.h"

#include <span>
#include <vector>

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

    static std::vector<KNOPFEINTRAG> ToolBar() { return {{0, TBBS_BUTTON, 3}}; }
    static constexpr int TOOLBAR_MODUS = CKervToolBarModell::KEINE;
};
