#pragma once
// How often a machining pass is set up on the clamping places, whether it may be set up once
// more, and deleting a pass file unless it is set up. Over the program's head list and the
// clamping places; user-interface thread only.

#include "plattform/TextNummern.h"

#include <filesystem>
#include <string>

class CAufspannplatzVerwaltung;
class CBgKopfListe;
class IFehlerSenke;

// What deleting a pass file shows and closes; the user interface implements it.
class IBgLoeschAnzeige {
public:
    virtual ~IBgLoeschAnzeige() = default;
    // Closes every open editor document of that path without asking.
    virtual void SchliesseEditoren(const std::filesystem::path& pfad) = 0;
    // Message nText of the string table with %1 = strEinfuegung, exclamation icon.
    virtual void Meldung(int nText, const std::string& strEinfuegung) = 0;
};

struct CBgLoeschUmgebung {
    const std::string* pAuftragVerzeichnis = nullptr;
    const CAufspannplatzVerwaltung* pPlaetze = nullptr; // null: no place is set up
    CBgKopfListe* pListe = nullptr;
    IBgLoeschAnzeige* pAnzeige = nullptr;
    IFehlerSenke* pFehler = nullptr;
};

// "%1 is noch gerüstet und kann nicht gelöscht werden. "
// A name that is no pass file name (number 2) or a file that stayed (number 1).
constexpr int FEHLERORT_BG_LOESCHEN = 3014;

// Kind 1: passes of that name on places that are set up and not finished (neither 0x40 nor
// 0x80); kind 2: places that are not free, whatever is on them; other kinds 0.
int ZaehleGeruesteteBg(const CAufspannplatzVerwaltung* pPlaetze, const std::string& strBgName,
                       int nArt);

// 1 when the pass may not be set up once more: the count produced and set up has reached the
// target, or an earlier variant of the pass has not yet produced more parts than this one.
int IstBgRuestenUnzulaessig(const CBgKopfListe& liste, const CAufspannplatzVerwaltung* pPlaetze,
                            const std::string& strBgName);

// Deletes the pass file of the order directory unless it is set up; 1 when it is gone and its
// head left the list, 0 when refused (message) or not removed (error record).
int LoescheBgDatei(const std::string& strBgName, const CBgLoeschUmgebung& u);
