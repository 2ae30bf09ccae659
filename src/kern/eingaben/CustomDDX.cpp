#include "kern/eingaben/CustomDDX.h"

#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <ostream>

namespace {

// Checks at fixed positions work on characters, so a multi-byte character never shifts a
// position and a short text simply lacks the position (never read past its end).
std::u32string Zeichen(std::string_view text)
{
    std::u32string z;
    std::size_t pos = 0;
    while (pos < text.size())
        z.push_back(plattform::Utf8Naechstes(text, pos));
    return z;
}

bool IstZiffer(char32_t c) { return c >= U'0' && c <= U'9'; }

// True when positions [von, von + n) exist and are all digits.
bool SindZiffern(const std::u32string& z, std::size_t von, std::size_t n)
{
    if (von + n > z.size())
        return false;
    return std::all_of(z.begin() + von, z.begin() + von + n, IstZiffer);
}

bool GleichOhneGross(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto klein = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return klein(x) == klein(y);
           });
}

std::string Zwei(double d) { return plattform::Formatiere("%.2f", d); }

CPruefErgebnis Zwischen(double unten, double oben)
{
    return CPruefErgebnis::Fehler(kMeldungZahlZwischen, {Zwei(unten), Zwei(oben)});
}

} // namespace

void PrintTo(const CPruefErgebnis& e, std::ostream* os)
{
    *os << (e.m_bAkzeptiert ? "accepted" : "refused") << " msg " << e.m_nMeldung;
    for (const auto& a : e.m_aArgumente)
        *os << " '" << a << "'";
}

std::string EntferneEndnullen(std::string text)
{
    const auto punkt = text.find('.');
    if (punkt == std::string::npos)
        return text;
    std::size_t ende = text.size();
    while (ende > punkt + 2 && text[ende - 1] == '0')
        --ende;
    text.resize(ende);
    return text;
}

std::string FormatiereGenau(double x, int nStellen)
{
    std::string text = EntferneEndnullen(plattform::Formatiere("%.*f", nStellen, x));
    // A tiny negative value formats as "-0.0"; shown like that, the field could not be saved
    // back unchanged (a zero must start with "0"), so its sign is dropped.
    if (!text.empty() && text[0] == '-'
        && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

bool LeseFliesskomma(std::string_view text, double& wert)
{
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos)
        return false;
    const std::string_view rest = text.substr(pos);
    // The platform reader also skips other white space; that is not a number's start here.
    if (rest[0] == '\n' || rest[0] == '\r' || rest[0] == '\v' || rest[0] == '\f')
        return false;
    std::size_t verbraucht = 0;
    const double d = plattform::LeseDouble(rest, &verbraucht);
    if (verbraucht == 0)
        return false;
    if (rest.substr(verbraucht).find_first_not_of(" \t") != std::string_view::npos)
        return false;
    if (d == 0.0 && rest[0] != '0')
        return false;
    wert = d;
    return true;
}

CPruefErgebnis PruefeTextGenau(std::string_view text, double& wert)
{
    return LeseFliesskomma(text, wert) ? CPruefErgebnis::Ok()
                                       : CPruefErgebnis::Fehler(kMeldungZahlErwartet);
}

CPruefErgebnis PruefeBgKennung(std::string_view text)
{
    const std::u32string z = Zeichen(text);
    if (z.size() >= 12)
        return CPruefErgebnis::Fehler(kMeldungMaxZeichen, {"11"});
    if (z.compare(0, 3, U"BGS") != 0 && z.compare(0, 3, U"BGE") != 0)
        return CPruefErgebnis::Fehler(kMeldungBgKennung);
    if (!SindZiffern(z, 3, 5))
        return CPruefErgebnis::Fehler(kMeldungBgNummer, {std::string(text)});
    // Exactly the accepted form: a longer or shorter text has no extension at positions 9-11.
    if (z.size() != 11 || z[8] != U'.' || !SindZiffern(z, 9, 2))
        return CPruefErgebnis::Fehler(kMeldungBgErweiterung);
    return CPruefErgebnis::Ok();
}

CPruefErgebnis PruefeTabellenindex(std::string_view text)
{
    const std::u32string z = Zeichen(text);
    if (z.size() >= 3)
        return CPruefErgebnis::Fehler(kMeldungMaxZeichen, {"2"});
    if (!SindZiffern(z, 0, z.size()))
        return CPruefErgebnis::Fehler(kMeldungTabellenindexUngueltig);
    int wert = 0;
    for (char32_t c : z)
        wert = wert * 10 + int(c - U'0');
    if (wert < 50)
        return CPruefErgebnis::Fehler(kMeldungTabellenindexKlein, {"50"});
    return CPruefErgebnis::Ok();
}

CPruefErgebnis PruefeProfilnummer(std::string_view text)
{
    const std::u32string z = Zeichen(text);
    if (z.size() >= 10)
        return CPruefErgebnis::Fehler(kMeldungMaxZeichen, {"9"});
    if (!SindZiffern(z, 0, 6))
        return CPruefErgebnis::Fehler(kMeldungProfilNummer);
    // The name becomes a file name of the form "??????.??": the ninth character is a digit
    // like the eighth, or "123456.0/" would pass.
    if (z.size() != 9 || z[6] != U'.' || !SindZiffern(z, 7, 2))
        return CPruefErgebnis::Fehler(kMeldungProfilErweiterung);
    return CPruefErgebnis::Ok();
}

CPruefErgebnis PruefeJobname(std::string_view text)
{
    if (plattform::Utf8Laenge(text) >= 16)
        return CPruefErgebnis::Fehler(kMeldungJobnameLaenge, {"15"});
    // The characters a file name may not hold; control characters are among them.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || std::string_view("\\:*?<>|/\"").find(char(c))
                                         != std::string_view::npos)
            return CPruefErgebnis::Fehler(kMeldungJobnameZeichen);
    }
    return CPruefErgebnis::Ok();
}

CPruefErgebnis PruefeMaxZeichen40(std::string_view text)
{
    if (plattform::Utf8Laenge(text) > 40)
        return CPruefErgebnis::Fehler(kMeldungNameMax40, {"40"});
    return CPruefErgebnis::Ok();
}

CPruefErgebnis PruefeGewindeparameter(int nSteuerelement, double dWert, short nMaterial,
                                      std::string_view strGewinde)
{
    const bool stahlM3 = nMaterial == kMaterialStahl && GleichOhneGross(strGewinde, "M3");
    switch (nSteuerelement) {
    case kIdGewindegroesse: {
        static constexpr std::string_view zugelassen[] = {"M3", "M4", "M5", "M6", "M8", "M10"};
        if (std::find(std::begin(zugelassen), std::end(zugelassen), strGewinde)
                == std::end(zugelassen)
            || stahlM3)
            return CPruefErgebnis::Fehler(kMeldungGewindegroesse);
        return CPruefErgebnis::Ok();
    }
    case kIdDrehzahl:
        // 18000 is the top of the range the message names; it is not checked.
        if (nMaterial == kMaterialAluminium && dWert < 300)
            return Zwischen(300, 18000);
        if (nMaterial == kMaterialStahl) {
            if (stahlM3)
                return CPruefErgebnis::Fehler(kMeldungGewindegroesse);
            if (dWert < 600)
                return Zwischen(600, 18000);
        }
        return CPruefErgebnis::Ok();
    case kIdKernloch:
    case kIdSteigung:
    case kIdKorrekturfaktor:
        if (dWert <= 0)
            return CPruefErgebnis::Fehler(kMeldungZahlErwartet);
        return CPruefErgebnis::Ok();
    default:
        return CPruefErgebnis::Ok();
    }
}

CPruefErgebnis PruefeWzDaten(int nSteuerelement, double dWert, const CWzDatenGrenzen& g)
{
    const bool sonderplatz = g.m_nPlatz == kSonderplatz;
    const bool handplatz = !sonderplatz && g.m_nPlatz > g.m_nMagazinPlaetze;
    switch (nSteuerelement) {
    case 1010:
    case 1024:
    case 1036: // lengths 1 and 2
        return dWert > 170.9 ? Zwischen(0, 170.9) : CPruefErgebnis::Ok();
    case 1035: // cutting length
        return dWert > 100.9 ? Zwischen(0, 100.9) : CPruefErgebnis::Ok();
    case 1025:
    case 1026:
    case 1037: // diameters 1 and 2
        if (sonderplatz)
            return dWert > 250.9 ? Zwischen(0, 250.9) : CPruefErgebnis::Ok();
        if (handplatz)
            return dWert > 370.9 ? Zwischen(0, 370.9) : CPruefErgebnis::Ok();
        // On a magazine place a tap may be wider than other tools; the message names the
        // bound that applies to this tool.
        if (g.m_nWzTyp == kWzTypGewindebohrer)
            return dWert >= 105 ? Zwischen(0, 105) : CPruefErgebnis::Ok();
        return dWert > 60 ? Zwischen(0, 60) : CPruefErgebnis::Ok();
    case kIdDrehzahl:
        if (sonderplatz || handplatz)
            return dWert > 6000 ? Zwischen(0, 6000) : CPruefErgebnis::Ok();
        if (dWert > g.m_nMaxDrehzahl)
            return CPruefErgebnis::Fehler(
                kMeldungZahlZwischen, {Zwei(0), plattform::Formatiere("%d", g.m_nMaxDrehzahl)});
        return CPruefErgebnis::Ok();
    default:
        return CPruefErgebnis::Ok();
    }
}
