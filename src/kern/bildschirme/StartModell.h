#pragma once
// The start screen without a window: its function keys, which of them are enabled, its toolbar
// and what each key does. The Qt frame only shows this and carries the actions out.

#include "kern/rahmen/KervToolBarModell.h"

#include <span>
#include <string_view>
#include <vector>

inline constexpr unsigned ID_HILFE = 243;
inline constexpr unsigned ID_JOB = 32822;
inline constexpr unsigned ID_BEARBEITUNG = 32824;
inline constexpr unsigned ID_SERVICE = 32826;
inline constexpr unsigned ID_KONFIGURATION = 32828;
inline constexpr unsigned ID_DATEIVERWALTUNG = 32840;
inline constexpr unsigned ID_WZ_VERWALTUNG = 32842;
inline constexpr unsigned ID_BG_PROGRAMMIERUNG = 32848;
inline constexpr unsigned ID_REFERENZPUNKTFAHRT = 33172;
inline constexpr unsigned ID_DIAGNOSE = 32846;
inline constexpr unsigned ID_SIMULATION = 32947;
inline constexpr unsigned ID_BEENDEN = 32943;

// What a screen model needs to know of the other screens; the frame answers from its screen
// management, a test from a table.
class IBildschirmLage {
public:
    virtual ~IBildschirmLage() = default;
    virtual bool IstOffen(std::string_view strRahmenKlasse) const = 0;
    virtual bool HatVorlage(std::string_view strDokumentKlasse) const = 0;
};

class CStartModell {
public:
    static constexpr int IDS_HAUPTMENUE = 33233;  // window title
    static constexpr int IDS_BITTE_WARTEN = 33032; // waiting text while the program closes
    static constexpr unsigned TOOLBAR_STREIFEN = 150;
    static constexpr const char* REFERENZ_RAHMEN = "CReferenzFahrtFrame";
    static constexpr const char* REFERENZ_DOKUMENT = "CReferenzFahrtDoc";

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
