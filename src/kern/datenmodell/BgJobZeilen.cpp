// The lines a machining pass contributes to a job file, so that the job can be carried to another
// installation and turned back into pass files there. Fixed columns, counted from 0:
//
//   'S' line, 69 characters:
//     0 'S' | 1-6 order number | 7-11 position number | 12-15 pass number (characters 5-8 of
//     the 11-character pass name) | 16 'P' | 17-25 profile type (9) | 26-29 end cuts (4) |
//     30-33 position in element | 34 'W' | 35-37 target count "%3ld" | 38 'L' | 39-43 length
//     in tenths "%5ld" | 44 'E' | 45-48 "0000" | 49-68 info text; texts cut and blank-filled,
//     blanks of the numbers made '0'.
//   'B' line, one per macro call:
//     "BS" | macro file id without its letter, then the table suffix | parameter count "%2d" |
//     side letter | corner code | per parameter 'M' and the value in tenths, "%5ld" or "-%4ld".
//
// The job reader trusts these columns, so a field that does not fit refuses the whole pass:
// its lines are collected first and reach the job file only when all of them were built.

#include "kern/datenmodell/BgDaten.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <cmath>

namespace {

constexpr std::size_t S_LAENGE = 69;

// Where a field of the 'S' line did not fit (info: the field's keyword), where a parameter
// value did not fit its five characters, and a call mirrored about Z, which no corner code
// can carry.
constexpr int FEHLERORT_S_ZEILE = 7023;
constexpr int FEHLERORT_B_WERT = 7024;
constexpr int FEHLERORT_Z_SPIEGELUNG = 7010;

bool Beginnt(std::string_view zeile, std::string_view wort)
{
    return zeile.substr(0, wort.size()) == wort;
}

// The first n characters, blank-filled to n.
std::string Feld(std::string_view text, std::size_t n)
{
    std::string s = plattform::Utf8Links(text, n);
    s.append(n - plattform::Utf8Laenge(s), ' ');
    return s;
}

std::string Nullen(std::string s)
{
    for (char& c : s)
        if (c == ' ')
            c = '0';
    return s;
}

// Corner codes by side (1..6) and the X (1) and Y (2) mirror bits.
constexpr const char* ECKE[7][4] = {
    {"", "", "", ""},
    {"AR", "ER", "AL", "EL"}, // oben
    {"AU", "EU", "AO", "EO"}, // rechts
    {"AL", "EL", "AR", "ER"}, // unten
    {"AO", "EO", "AU", "EU"}, // links
    {"UR", "OR", "UL", "OL"}, // anfang
    {"OR", "UR", "OL", "UL"}, // ende
};
constexpr char SEITEN_BUCHSTABE[7] = {' ', 'O', 'R', 'U', 'L', 'A', 'E'};

} // namespace

int CBgDaten::SchreibeJobEintrag(const std::filesystem::path& pfad, plattform::CTextSchreiber& job)
{
    std::unique_ptr<CBgKopfdaten> kopf = LeseKopfdaten(pfad, false);
    if (kopf == nullptr) {
        m_Datei = plattform::CTextLeser();
        return 1;
    }
    const CBgKopfdaten& k = *kopf;
    auto feldFehler = [&](const char* feld, const std::string& wert) {
        m_nZeilenzaehler = 0;
        Fehler(FEHLERORT_S_ZEILE, 2, wert, feld);
        m_Datei = plattform::CTextLeser();
        return 1;
    };

    std::string s = "S";
    s += Feld(k.m_strAuftragsnummer, 6);
    s += Feld(k.m_strPositionsnummer, 5);
    if (plattform::Utf8Laenge(k.m_strBgName) != 11)
        return feldFehler("Bearbeitungsgang", k.m_strBgName);
    {
        // Characters 5 to 8 of the name: the four before the '.' of "BGS?????.??".
        const std::string acht = plattform::Utf8Links(k.m_strBgName, 8);
        const std::string vier = plattform::Utf8Links(k.m_strBgName, 4);
        s += acht.substr(vier.size());
    }
    if (plattform::Utf8Laenge(k.m_strProfiltyp) != 9)
        return feldFehler("Profiltyp", k.m_strProfiltyp);
    s += 'P';
    s += k.m_strProfiltyp;
    if (plattform::Utf8Laenge(k.m_strSchnittlageEndseiten) != 4)
        return feldFehler("Schnittlage Endseiten", k.m_strSchnittlageEndseiten);
    s += k.m_strSchnittlageEndseiten;
    s += Feld(k.m_strLageImElement, 4);
    const std::string soll = Nullen(plattform::Formatiere("%3ld", plattform::LeseLong(k.m_strSollAnzahl)));
    if (soll.size() != 3)
        return feldFehler("Soll-Anzahl", k.m_strSollAnzahl);
    s += 'W';
    s += soll;
    // Tenths of a millimetre, truncated; anything that does not give five characters (10000 mm
    // and more) would shift every later column.
    const double dZehntel = std::trunc(plattform::LeseDouble(k.m_strProfillaenge) * 10.0);
    std::string laenge;
    if (std::isfinite(dZehntel) && std::fabs(dZehntel) < 1e9)
        laenge = Nullen(plattform::Formatiere("%5ld", static_cast<long>(dZehntel)));
    if (laenge.size() != 5)
        return feldFehler("Profill\u00e4nge", k.m_strProfillaenge);
    s += 'L';
    s += laenge;
    s += "E0000";
    s += Feld(k.m_strInfoDaten, 20);

    std::vector<std::string> zeilen{s};
    std::string zeile;
    bool bHatZeile = LeseZeile(zeile);
    while (bHatZeile) {
        if (Beginnt(zeile, "Macro-Aufruf")) {
            if (SchreibeJobMakroZeile(zeile, zeilen) != 0) {
                m_Datei = plattform::CTextLeser();
                return 1;
            }
            // The line after the block may begin the next call.
            continue;
        }
        bHatZeile = LeseZeile(zeile);
    }
    m_Datei = plattform::CTextLeser();
    for (const std::string& z : zeilen)
        job.Zeile(z);
    return 0;
}

int CBgDaten::SchreibeJobMakroZeile(std::string& zeile, std::vector<std::string>& zeilen)
{
    std::string b = "BS";

    const std::size_t p1 = zeile.find(':');
    if (p1 == std::string::npos)
        return Fehler(7000, 2, zeile);
    const std::size_t p2 = zeile.find(':', p1 + 1);
    if (p2 == std::string::npos)
        return Fehler(7001, 2, zeile);
    const std::string id = zeile.substr(p2 + 1);
    if (id.size() > 9)
        return Fehler(7002, 14, zeile, id);
    if (!id.empty()) {
        // Without the macro file's letter (one character, whatever its bytes).
        std::size_t nNach = 0;
        plattform::Utf8Naechstes(id, nNach);
        b += id.substr(nNach);
    }

    if (!LeseZeile(zeile))
        return Fehler(3003, 2, {});
    if (!Beginnt(zeile, "Bearbeitungsseite"))
        return Fehler(7005, 2, zeile);
    const std::size_t s1 = zeile.find(':');
    if (s1 == std::string::npos)
        return Fehler(7006, 2, zeile);
    const std::string_view nachSeite = std::string_view(zeile).substr(s1 + 1);
    int nSeite = 0;
    for (const auto& [wort, n] : {std::pair{"oben", 1}, {"unten", 3}, {"links", 4}, {"rechts", 2},
                                  {"anfang", 5}, {"ende", 6}})
        if (Beginnt(nachSeite, wort))
            nSeite = n;
    if (nSeite == 0)
        return Fehler(7007, 19, zeile, std::string(nachSeite.substr(0, nachSeite.find(':'))));
    const std::size_t s2 = zeile.find(':', s1 + 1);
    if (s2 == std::string::npos)
        return Fehler(7008, 2, zeile);
    const std::string_view drehText = std::string_view(zeile).substr(s2 + 1);
    int nSpiegel = 0;
    switch (plattform::LeseInt(drehText)) {
    case 0: break;
    // A half turn is mirroring about both axes.
    case 2: case 180: nSpiegel = 3; break;
    default: return Fehler(7009, 25, zeile, std::string(drehText.substr(0, drehText.find(':'))));
    }

    if (!LeseZeile(zeile))
        return Fehler(3003, 2, {});
    if (!Beginnt(zeile, "Spiegelachsen"))
        return Fehler(7012, 2, zeile);
    const std::size_t sp = zeile.find(':');
    if (sp == std::string::npos)
        return Fehler(7013, 2, zeile);
    const std::string_view achsen = std::string_view(zeile).substr(sp + 1);
    if (achsen.find("Z-Achse") != std::string_view::npos)
        return Fehler(FEHLERORT_Z_SPIEGELUNG, 2, zeile, "Z-Achse");
    // Mirroring an axis twice undoes it: a half turn and an X mirror leave the Y mirror.
    if (achsen.find("X-Achse") != std::string_view::npos)
        nSpiegel ^= 1;
    if (achsen.find("Y-Achse") != std::string_view::npos)
        nSpiegel ^= 2;

    if (!LeseZeile(zeile))
        return Fehler(3003, 2, {});
    if (!Beginnt(zeile, "Anzahl Macro-Parameter"))
        return Fehler(7016, 2, zeile);
    const std::size_t ap = zeile.find(':');
    if (ap == std::string::npos)
        return Fehler(7017, 2, zeile);
    const int nAnzahl = plattform::LeseInt(std::string_view(zeile).substr(ap + 1));
    if (nAnzahl < 0 || nAnzahl > static_cast<int>(CParameterTabelle::MAX_ANZAHL))
        return Fehler(7017, 2, zeile, plattform::Formatiere("%d", nAnzahl));
    m_aU.assign(static_cast<std::size_t>(nAnzahl), CParameterEintrag());
    b += Nullen(plattform::Formatiere("%2d", nAnzahl));
    b += SEITEN_BUCHSTABE[nSeite];
    b += ECKE[nSeite][nSpiegel];

    // Parameter expressions may use the side values.
    BerechneSeitenParameter(m_ParameterTabelle, nSeite, 0, false);

    std::size_t j = 0;
    bool bDa = LeseZeile(zeile);
    if (!bDa)
        zeile.clear();
    for (; bDa && Beginnt(zeile, "Parameter Zuweisung"); ++j) {
        if (j >= m_aU.size())
            return Fehler(7020, 13, zeile, plattform::Formatiere("%zu", m_aU.size()));
        CParameterEintrag& u = m_aU[j];
        if (u.LeseParameterZuweisung(zeile, m_ParameterTabelle, 0, m_Fehler, true, true, Sofort()) != 0) {
            m_Fehler.m_Daten.m_nZeile = m_nZeilenzaehler;
            return 1;
        }
        // Five characters: 0 to 99999 tenths, or '-' and four digits.
        const double dZehntel = std::trunc(u.m_dWert * 10.0);
        if (!(dZehntel >= -9999.0 && dZehntel <= 99999.0))
            return Fehler(FEHLERORT_B_WERT, 2, zeile, plattform::Formatiere("%.3f", u.m_dWert));
        const long nZehntel = static_cast<long>(dZehntel);
        b += 'M';
        b += Nullen(nZehntel >= 0 ? plattform::Formatiere("%5ld", nZehntel)
                                  : plattform::Formatiere("-%4ld", -nZehntel));
        bDa = LeseZeile(zeile);
        if (!bDa)
            zeile.clear();
    }
    if (j < m_aU.size()) {
        m_Fehler.m_Daten.m_strZeilentext.clear();
        return Fehler(7022, 13, {}, plattform::Formatiere("%zu", m_aU.size()));
    }
    zeilen.push_back(b);
    return 0;
}
