#pragma once
// The fields of the configuration screen's pages and dialogs, and how each moves its values
// between the records and the fields. Values are held as doubles in the order of the field
// table, which is also the order of the exchange and of its checks.

#include "kern/bildschirme/Feld.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/spannboecke/Aufspannplatz.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// "allgemeine Daten" (1542): machine data without lock; its last three fields stay disabled.
namespace seiteallgemein {
const std::vector<SFeld>& Felder();
std::vector<double> Lade(const CZedivorevDaten& d);
void Schreibe(const std::vector<double>& w, CZedivorevDaten& d);
} // namespace seiteallgemein

// "Zedivorevdaten" (147): axis limits and planes, locked until the password is given.
namespace seitezedivorev {
const std::vector<SFeld>& Felder();
std::vector<double> Lade(const CZedivorevDaten& d);
void Schreibe(const std::vector<double>& w, CZedivorevDaten& d);
} // namespace seitezedivorev

// "Systemkonfiguration" (1541): the counts, locked until the password is given.
namespace seitesystem {
const std::vector<SFeld>& Felder();
std::vector<double> Lade(const CZedivorevDaten& d);
void Schreibe(const std::vector<double>& w, CZedivorevDaten& d);
} // namespace seitesystem

// "Zedivorevdaten QEX" (1549): the machine type. The speed is not a field: the two radio
// buttons set it, and a value that is neither stays as it is.
namespace seitetyp {
inline constexpr int IDC_DREHZAHL_18000 = 1676;
inline constexpr int IDC_DREHZAHL_24000 = 1677;
inline constexpr int IDC_PROTOKOLL = 1416;
// Editable before the password: spray interval, both ports and both port switches.
inline constexpr std::array<int, 5> kVorFreigabe = {1582, 1657, 1655, 1658, 1656};
const std::vector<SFeld>& Felder();
std::vector<double> Lade(const CZedivorevDatenTyp& d);
// SchreibeDaten: every field and the speed back into the record, the trace flag included.
void Schreibe(const std::vector<double>& w, std::int32_t lMaxDrehzahl, CZedivorevDatenTyp& d);
} // namespace seitetyp

// "Spannbockdaten" (146): one clamp record, or the data shared by all clamps.
namespace spannbockdaten {
inline constexpr int IDC_MIN_VERSCHIEB = 1087;
inline constexpr int IDC_MAX_VERSCHIEB = 1063;
const std::vector<SFeld>& Felder();
std::vector<double> Lade(const CSpannbockDaten& d);
void Schreibe(const std::vector<double>& w, CSpannbockDaten& d);
// The general data written to every clamp; each keeps its own shift limits and position.
void SchreibeAllgemein(const CSpannbockDaten& allgemein, std::vector<CSpannbockDaten>& alle);
} // namespace spannbockdaten

// "Spannbockpositionen" (154): the positions of clamps 1 to 12 as the operator sees them
// (position plus marking offset). Clamps 9 to 12 are never shown.
namespace spannbockposition {
inline constexpr int kAnzahl = 12;
inline constexpr int kSichtbar = 8;
const std::vector<SFeld>& Felder();
std::vector<double> Lade(const std::vector<CSpannbockDaten>& d);
struct SFehler {
    int nSpannbock = 0; // 1-based
    std::string strMin; // "%4.2f" of the limits as shown
    std::string strMax;
};
// The first clamp whose shown value lies outside its travel limits; nullopt when none.
std::optional<SFehler> Pruefe(const std::vector<CSpannbockDaten>& d, const std::vector<double>& w);
void Schreibe(const std::vector<double>& w, std::vector<CSpannbockDaten>& d);
} // namespace spannbockposition

// "Positionen Aufspannplätze" (155): X positions of places 1 to 12; 11 and 12 never shown.
namespace aufspannposition {
inline constexpr int kAnzahl = 12;
inline constexpr int kSichtbar = 10;
const std::vector<SFeld>& Felder();
std::vector<double> Lade(const std::vector<CAufspannplatz>& p);
void Schreibe(const std::vector<double>& w, std::vector<CAufspannplatz>& p);
} // namespace aufspannposition

// "Aufspannposition vorwählen" (328): radio 1666..1675 gives position 1..10; any other id
// leaves the choice as it was.
namespace aufspannposvorwaehlen {
inline constexpr int kErsterKnopf = 1666;
inline constexpr int kAnzahl = 10;
int Position(int nGewaehlterKnopf, int nBisher);
} // namespace aufspannposvorwaehlen
