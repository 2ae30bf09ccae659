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

// Where a field of the 'S' line did not fit (info: the field's keyword), and where a parameter
// value did not fit its five characters.
constexpr int FEHLERORT_S_ZEILE = 7023;
constexpr int FEHLERORT_B_WERT = 7024;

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
    CMakroAufrufDaten a;
    if (LeseMakroKopf(zeile, a, true) != 0)
        return 1;
    std::string b = "BS";
    const std::string id = a.m_strMakroDateiId + a.m_strTabellenIndex;
    if (!id.empty()) {
        // Without the macro file's letter (one character, whatever its bytes).
        std::size_t nNach = 0;
        plattform::Utf8Naechstes(id, nNach);
        b += id.substr(nNach);
    }
    const int nSeite = a.m_nSeiteGelesen;
    // A half turn is mirroring about both axes; mirroring an axis twice undoes it, so a half
    // turn and an X mirror leave the Y mirror.
    const int nSpiegel = (a.m_nDrehCode == 2 ? 3 : 0) ^ (a.m_nSpiegelBits & 3);
    b += Nullen(plattform::Formatiere("%2d", static_cast<int>(m_aU.size())));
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
