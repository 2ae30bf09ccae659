#pragma once
// The three diagnosis screens without a window: the active-alarm list (template 319), a daily
// protocol (131) and an alarm's help text (130). Their keys, menus and commands, how a list row
// is cut from an alarm's text or a protocol line, which help file a row opens, and the popup of
// protocol files with its pages. The Qt frames show this and carry the actions out.

#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "plattform/TextNummern.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the diagnosis screens ask of their window beside switching screens.
class IDiagnoseOberflaeche : public virtual IBildschirmNavigation {
public:
    // The selected row's help text.
    virtual void Einzeln() = 0;
    virtual void Ueberlappend() = 0;
};

// The active-alarm list's own commands.
class IDiagnoseListenOberflaeche : public IDiagnoseOberflaeche {
public:
    // The delete request for the selected alarm.
    virtual void Loeschen() = 0;
    // The protocol popup under its menu item.
    virtual void Protokolldateien() = 0;
    // Opens the protocol file of a popup item.
    virtual void OeffneProtokoll(unsigned nBefehl) = 0;
    // The popup's page back or on.
    virtual void Blaettern(bool bVor) = 0;
};

class CDiagnoseModell {
public:
    static constexpr int POPUP_PROTOKOLLDATEIEN = 3;
    static constexpr int SEITE = 10; // items of a popup page
    static constexpr unsigned TOOLBAR_STREIFEN = 150;
    static constexpr int TOOLBAR_MODUS = CKervToolBarModell::KEINE;
    static constexpr const char* HILFE_SEITE = "\\Handbuch.chm::/software.html#Diagnose";
    static constexpr const char* RAHMEN = kRahmenDiagnose;
    static constexpr const char* START_RAHMEN = kRahmenStart;
    static constexpr const char* FEHLER_DOKUMENT = kDokumentDiagnoseFehler;
    static constexpr const char* PROTOKOLL_DOKUMENT = kDokumentDiagnoseProtokoll;

    enum class EAktion {
        Keine,           // not this screen's
        Hilfe,           // help topic HILFE_SEITE
        Loeschen,        // delete request for the selected alarm
        Einzeln,         // the selected row's help text
        Protokolldateien,// the protocol popup under its menu item
        Diagnose,        // bring the diagnosis screen to the front
        MenueZurueck,    // the next screen
        HauptMenue,      // the start screen
        Protokoll,       // open a file of the popup
        Vorherige,       // popup page back
        Nachfolgende,    // popup page on
        Ueberlappend,    // cascade the windows
    };
    enum class EBildschirm { Liste, Protokoll, Hilfetext };

    static std::span<const SFunktionstaste> Tasten(EBildschirm b);
    static EAktion Aktion(unsigned nBefehl, EBildschirm b);
    // Carries a command of a protocol or help-text screen out; false when it is none of its.
    static bool OnBefehl(unsigned nBefehl, EBildschirm b, IDiagnoseOberflaeche& ui);
    // The same for the alarm list.
    static bool OnBefehl(unsigned nBefehl, IDiagnoseListenOberflaeche& ui);
    static std::vector<KNOPFEINTRAG> ToolBar() { return {{0, TBBS_BUTTON, 3}}; }

    // Menu 319, 131 or 130.
    static const std::vector<SMenuePunkt>& Menue(EBildschirm b);

    // The Delete key acts on its first key-down only: holding it deletes one alarm.
    static bool LoeschtTaste(bool bWiederholung) { return !bWiederholung; }

    // The alarm number of a list row's column 1 (key or number): trimmed, its class digit
    // dropped when longer than one character, the leading digits; 0 when none.
    static int HilfeNummer(std::string_view strSpalte1);
    // The help file that row opens in the error-text directory, none for number 0.
    static std::optional<std::filesystem::path> HilfeDatei(const std::filesystem::path& verzeichnis,
                                                           std::string_view strSpalte1);

    // One list row: class, number, description, date, time; the state image of a protocol
    // row (1 coming, 2 going, 3 other).
    struct SZeile {
        std::string strKlasse, strNummer, strBeschreibung, strDatum, strZeit;
        int nBild = 3;
        bool operator==(const SZeile&) const = default;
    };
    // An active alarm's text (class 0-3, key 5-9, description from 11, date, time).
    static SZeile ZerlegeEintrag(std::string_view strText);
    // A protocol line (marker 0-1, class 3-6, number 8-12, description from 14, date, time);
    // a line with fewer than two blanks is all description.
    static SZeile ZerlegeProtokollZeile(std::string_view strZeile);
    // The list's row after an update: the one at the remembered index, else the last.
    static int Auswahl(int nVorher, int nZeilen);

    // The protocol files in the popup's order: the newest day first (from the name
    // PT_dd_mm_yy), names of another form after them by name.
    static std::vector<std::string> Reihenfolge(std::vector<std::string> astrNamen);

    struct SPopupPunkt {
        unsigned nBefehl;
        int nText;           // a paging item's text, 0 for a file
        std::string strDatei; // a file's name
        bool operator==(const SPopupPunkt&) const = default;
    };
    // WM_MENUE_AKTUALISIEREN for the protocol popup: the files found, the first page.
    std::vector<SPopupPunkt> OnMenueAktualisieren(std::vector<std::string> astrDateien);
    std::vector<SPopupPunkt> OnVorherige();
    std::vector<SPopupPunkt> OnNachfolgende();
    // The file of a popup command (OnCommand), none for another command or index.
    std::optional<std::string> Datei(unsigned nBefehl) const;
    int ErsteDatei() const { return m_nErsteDatei; }

private:
    SPopupPunkt DateiPunkt(int k) const;

    int m_nErsteDatei = 0;
    std::vector<std::string> m_astrProtokolldateien;
};
