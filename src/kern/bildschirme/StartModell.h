#pragma once
// The start screen without a window: its function keys, which of them are enabled, its toolbar
// and what each key does. The Qt frame only shows this and carries the actions out.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "plattform/Befehle.h"
#include "kern/bildschirme/BildschirmLage.h"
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
        Fenster,            // bring the key's screen to the front (STaste::strZiel)
        Referenzpunktfahrt, // bring up or open the reference-point run
        Beenden,            // the exit dialog
    };

    struct STaste {
        short nTaste;        // position on the function-key bar, 0..11
        unsigned nBefehl;
        int nText;           // caption (string table)
        const char* strZiel; // the frame class the key brings up, or null
        EAktion eAktion;
    };

    static std::span<const STaste> Tasten();
    // The key of a command, or null when it is none of this screen's.
    static const STaste* Taste(unsigned nBefehl);

    // A key that leads to a screen is enabled only while that screen is open (they all open at
    // start-up), so that the keys of screens an installation lacks show disabled; the
    // reference-point run also when its screen can be opened; help and exit always.
    static bool IstFreigegeben(unsigned nBefehl, const IBildschirmLage& lage);

    static std::vector<KNOPFEINTRAG> ToolBar() { return {{0, TBBS_BUTTON, 3}}; }
    static constexpr int TOOLBAR_MODUS = CKervToolBarModell::KEINE;
};
