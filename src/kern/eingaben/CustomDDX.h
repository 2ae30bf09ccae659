#pragma once
// The rules of the dialogs' own data exchange and validation routines, without a window: each
// check returns whether the input is accepted and, if not, the number of the message to show
// and its arguments (%1, %2). The dialog side shows the message and puts the focus back.

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Messages by number. The first three are the generic prompts for numbers and text lengths.
inline constexpr int kMeldungGanzzahlErwartet = 61712;   // asks for a whole number
inline constexpr int kMeldungZahlErwartet = 61713;       // asks for a number
inline constexpr int kMeldungGanzzahlZwischen = 61714;   // a whole number between %1 and %2
inline constexpr int kMeldungZahlZwischen = 61715;       // a number between %1 and %2
inline constexpr int kMeldungMaxZeichen = 61716;         // no more than %1 characters
inline constexpr int kMeldungBgKennung = 32904;
inline constexpr int kMeldungBgNummer = 32905;
inline constexpr int kMeldungBgErweiterung = 32906;
inline constexpr int kMeldungTabellenindexUngueltig = 32919;
inline constexpr int kMeldungTabellenindexKlein = 32920;
inline constexpr int kMeldungProfilNummer = 32928;
inline constexpr int kMeldungProfilErweiterung = 32929;
inline constexpr int kMeldungJobnameLaenge = 33038;
inline constexpr int kMeldungJobnameZeichen = 33039;     // forbidden character in a job name
inline constexpr int kMeldungNameMax40 = 33841;
inline constexpr int kMeldungGewindegroesse = 33854;

// Longest text each name check accepts; the dialog limits its edit field to it.
inline constexpr int kMaxZeichenBgKennung = 11;
inline constexpr int kMaxZeichenTabellenindex = 2;
inline constexpr int kMaxZeichenProfilnummer = 9;
inline constexpr int kMaxZeichenJobname = 15;
inline constexpr int kMaxZeichen40 = 40;

// Controls of the thread-parameter dialog and of the tool dialog that carry a rule.
inline constexpr int kIdGewindegroesse = 1237;
inline constexpr int kIdDrehzahl = 1034;
inline constexpr int kIdKernloch = 1051;
inline constexpr int kIdSteigung = 1052;
inline constexpr int kIdKorrekturfaktor = 1710;
inline constexpr int kMaterialAluminium = 1;
inline constexpr int kMaterialStahl = 2;
inline constexpr int kWzTypGewindebohrer = 5;
inline constexpr int kSonderplatz = 11;

struct CPruefErgebnis {
    bool m_bAkzeptiert = true;
    int m_nMeldung = 0;
    std::vector<std::string> m_aArgumente;

    static CPruefErgebnis Ok() { return {}; }
    static CPruefErgebnis Fehler(int nMeldung, std::vector<std::string> argumente = {})
    {
        return {false, nMeldung, std::move(argumente)};
    }
    bool operator==(const CPruefErgebnis&) const = default;
};

// Readable test failures.
void PrintTo(const CPruefErgebnis& e, std::ostream* os);

// Drops trailing zeros after the decimal point, always keeping one digit after it
// ("12.500" -> "12.5", "12.000" -> "12.0"). A text without a point is returned as it is.
std::string EntferneEndnullen(std::string text);

// Text that a decimal field shows for x with nStellen decimals (load direction).
std::string FormatiereGenau(double x, int nStellen);

// Parses the text of a decimal field (save direction): blanks and tabs around one decimal
// number. Valid when nothing else follows and the number is not 0, or the text proper starts
// with "0" (so ".0" and "-0" are refused, " 0 " is 0).
bool LeseFliesskomma(std::string_view text, double& wert);
CPruefErgebnis PruefeTextGenau(std::string_view text, double& wert);

// Name checks of the save direction, in the order the dialogs apply them. Lengths count
// characters of the UTF-8 text.
CPruefErgebnis PruefeBgKennung(std::string_view text);     // "BGS"/"BGE", 5 digits, ".", 2 digits
CPruefErgebnis PruefeTabellenindex(std::string_view text); // 2 digits, at least 50
CPruefErgebnis PruefeProfilnummer(std::string_view text);  // 6 digits, ".", 2 digits
CPruefErgebnis PruefeJobname(std::string_view text);       // at most 15, no file-name specials
CPruefErgebnis PruefeMaxZeichen40(std::string_view text);

// Fields of the thread-parameter dialog. strGewinde is the thread size ("M6"), nMaterial
// 1 aluminium or 2 steel. Controls without a rule are accepted.
CPruefErgebnis PruefeGewindeparameter(int nSteuerelement, double dWert, short nMaterial,
                                      std::string_view strGewinde);

// What the tool dialog's limits depend on: the edited tool record and the machine data.
struct CWzDatenGrenzen {
    int m_nPlatz = 0;           // place number of the edited tool
    int m_nWzTyp = 0;           // tool type (5 = tap)
    int m_nMagazinPlaetze = 0;  // places of the magazine; higher places are manual places
    int m_nMaxDrehzahl = 0;     // the machine type's highest spindle speed
};

// Fields of the tool dialog. Controls without a rule are accepted.
CPruefErgebnis PruefeWzDaten(int nSteuerelement, double dWert, const CWzDatenGrenzen& grenzen);
