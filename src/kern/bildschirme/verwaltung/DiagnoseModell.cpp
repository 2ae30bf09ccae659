/*
 * Decides what a command number means on each of three screens, cuts text lines into table rows
 * and pages through a list of file names. A command first passes through Aktion, and the OnBefehl
 * overloads then turn the resulting action into a call on the surface; the list overload handles
 * its own actions and hands the rest to the general one. The popup methods share the stored file
 * list and the index of the page's first file. OnMenueAktualisieren must fill both before paging,
 * and Datei resolves a command against the page built last.
 */
#include "kern/bildschirme/verwaltung/DiagnoseModell.h"

#include "plattform/Codepage.h"
#include "plattform/TextNummern.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

using A = CDiagnoseModell::EAktion;
using B = CDiagnoseModell::EBildschirm;
constexpr auto kListe = Tastenleiste({
    {1, ID_DIAGNOSE_LOESCHEN, 33152},
    {2, ID_EINZELN, 33164},
    {3, ID_PROTOKOLLDATEIEN, 33154},
});
constexpr auto kProtokoll = Tastenleiste({{1, ID_EINZELN, 33164}});
constexpr auto kHilfetext = StandardTasten();


// Characters von .. von + n - 1 of UTF-8 text (to its end for npos).
std::string Teil(std::string_view s, std::size_t von, std::size_t n = std::string_view::npos)
{
    // Positions count characters, not bytes, so an umlaut earlier in the line does not shift the
    // columns behind it. A start beyond the end gives an empty string.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < von && pos < s.size(); ++i)
        plattform::Utf8Naechstes(s, pos);
    if (pos >= s.size())
        return {};
    std::size_t ende = pos;
    for (std::size_t i = 0; i < n && ende < s.size(); ++i)
        plattform::Utf8Naechstes(s, ende);
    // The min keeps the length inside the text should the last step have moved ende past its end.
    return std::string(s.substr(pos, std::min(ende, s.size()) - pos));
}

std::string_view OhneBlankRechts(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Splits off the last two blank-separated words (time, then date); false when the text has
// fewer than two blanks to split at.
bool TrenneDatumZeit(std::string_view s, std::string_view& rest, std::string& datum, std::string& zeit)
{
    // Works from the right because the description may itself contain blanks. "A 1 Text 03.05.24
    // 10:15" gives the time "10:15", the date "03.05.24" and the rest "A 1 Text ", still with its
    // last blank.
    std::string_view r = OhneBlankRechts(s);
    const std::size_t b1 = r.rfind(' ');
    if (b1 == std::string_view::npos)
        return false;
    const std::string_view z = r.substr(b1 + 1);
    r = OhneBlankRechts(r.substr(0, b1));
    const std::size_t b2 = r.rfind(' ');
    if (b2 == std::string_view::npos)
        return false;
    // The outputs are written only after both blanks were found, so a false result leaves them as
    // they were. rest points into the caller's text and must not outlive it.
    zeit = z;
    datum = r.substr(b2 + 1);
    rest = r.substr(0, b2 + 1);
    return true;
}

} // namespace

// The spans refer to constant tables of this file and so stay valid; a value outside the enum
// gives an empty one.
std::span<const SFunktionstaste> CDiagnoseModell::Tasten(EBildschirm b)
{
    switch (b) {
    case B::Liste: return kListe;
    case B::Protokoll: return kProtokoll;
    case B::Hilfetext: return kHilfetext;
    }
    return {};
}

CDiagnoseModell::EAktion CDiagnoseModell::Aktion(unsigned nBefehl, EBildschirm b)
{
    // These commands are decided first because they do not belong to the list alone. Two depend on
    // the screen: the list does not cascade, and the help text cannot open a help text again.
    switch (nBefehl) {
    case ID_HILFE: return A::Hilfe;
    case ID_DIAGNOSE: return A::Diagnose;
    case ID_MENUE_ZURUECK: return A::MenueZurueck;
    case ID_HAUPTMENUE: return A::HauptMenue;
    case ID_FENSTER_UEBERLAPPEND: return b == B::Liste ? A::Keine : A::Ueberlappend;
    case ID_EINZELN: return b == B::Hilfetext ? A::Keine : A::Einzeln;
    default: break;
    }
    if (b != B::Liste)
        return A::Keine;
    switch (nBefehl) {
    case ID_DIAGNOSE_LOESCHEN: return A::Loeschen;
    case ID_PROTOKOLLDATEIEN: return A::Protokolldateien;
    case ID_VORHERIGE: return A::Vorherige;
    case ID_NACHFOLGENDE: return A::Nachfolgende;
    case ID_PROTOKOLL_ZEHNTE: return A::Protokoll;
    default: break;
    }
    // File commands lie two apart, as DateiPunkt assigns them, so an odd distance from the first
    // is no file. The tenth file has a number of its own and is matched above.
    if (nBefehl >= ID_PROTOKOLL_ERSTE && nBefehl <= ID_PROTOKOLL_SEITENENDE && (nBefehl - ID_PROTOKOLL_ERSTE) % 2 == 0)
        return A::Protokoll;
    return A::Keine;
}

bool CDiagnoseModell::OnBefehl(unsigned nBefehl, EBildschirm b, IDiagnoseOberflaeche& ui)
{
    switch (Aktion(nBefehl, b)) {
    case A::Keine: return false;
    case A::Einzeln: ui.Einzeln(); return true;
    case A::Ueberlappend: ui.Ueberlappend(); return true;
    // Help, diagnosis, back and main menu: the standard keys, enabled here whatever is open.
    default: return StandardTaste(nBefehl, ui, HILFE_SEITE);
    }
}

bool CDiagnoseModell::OnBefehl(unsigned nBefehl, IDiagnoseListenOberflaeche& ui)
{
    // Only the list's own actions are handled here; the default passes on the rest, including
    // commands that mean nothing, for which the other overload returns false.
    switch (Aktion(nBefehl, B::Liste)) {
    case A::Loeschen: ui.Loeschen(); return true;
    case A::Protokolldateien: ui.Protokolldateien(); return true;
    case A::Protokoll: ui.OeffneProtokoll(nBefehl); return true;
    case A::Vorherige:
    case A::Nachfolgende: ui.Blaettern(Aktion(nBefehl, B::Liste) == A::Nachfolgende); return true;
    default: return OnBefehl(nBefehl, B::Liste, ui);
    }
}

const std::vector<SMenuePunkt>& CDiagnoseModell::Menue(EBildschirm b)
{
    // The menus are built on the first call and kept, so the returned reference stays valid. The
    // popup sits at index 3, the value of POPUP_PROTOKOLLDATEIEN; an item inserted before it would
    // break that match.
    static const std::vector<SMenuePunkt> liste = {
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT),
        MenuePunkt(ID_DIAGNOSE_LOESCHEN),
        MenuePunkt(ID_EINZELN),
        MenuePopup(IDS_PROTOKOLLDATEIEN, {}), // filled when it opens
    };
    static const std::vector<SMenuePunkt> protokoll = {MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT),
                                                       MenuePunkt(ID_EINZELN), FensterMenue()};
    static const std::vector<SMenuePunkt> hilfetext = {MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT), FensterMenue()};
    switch (b) {
    case B::Protokoll: return protokoll;
    case B::Hilfetext: return hilfetext;
    case B::Liste: break;
    }
    return liste;
}

// ---------------------------------------------------------------------------- rows

int CDiagnoseModell::HilfeNummer(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    // The first character goes whatever it is, but a single one is kept: "20123" gives 123, and
    // "7" gives 7.
    if (s.size() > 1)
        s.remove_prefix(1);
    int n = 0;
    // The bound is tested before each multiplication, so n ends at 999999 at most and a long digit
    // string cannot overflow.
    for (std::size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 100000; ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

std::optional<std::filesystem::path> CDiagnoseModell::HilfeDatei(const std::filesystem::path& verzeichnis,
                                                                 std::string_view strSpalte1)
{
    const int n = HilfeNummer(strSpalte1);
    // Numbers above 9999 are refused as well, since the name has four digits: 123 becomes
    // "FT0123.txt".
    if (n <= 0 || n > 9999)
        return std::nullopt;
    char name[16];
    std::snprintf(name, sizeof name, "FT%04d.txt", n);
    return verzeichnis / name;
}

CDiagnoseModell::SZeile CDiagnoseModell::ZerlegeEintrag(std::string_view strText)
{
    SZeile z;
    std::string_view rest;
    // Without a date and time the columns cannot be relied on, so the whole text becomes the
    // description and the other fields stay empty.
    if (!TrenneDatumZeit(strText, rest, z.strDatum, z.strZeit)) {
        z.strBeschreibung = strText;
        return z;
    }
    // The blank before the date is no part of the description's own trailing blanks.
    if (!rest.empty())
        rest.remove_suffix(1);
    // Characters 4 and 10 are separators and are dropped. "0001 20123 Text 03.05.24 10:15" gives
    // class "0001", number "20123" and description "Text".
    z.strKlasse = Teil(rest, 0, 4);
    z.strNummer = Teil(rest, 5, 5);
    z.strBeschreibung = Teil(rest, 11);
    return z;
}

CDiagnoseModell::SZeile CDiagnoseModell::ZerlegeProtokollZeile(std::string_view strZeile)
{
    SZeile z;
    // Set before the split, so a line without date and time still gets its image.
    z.nBild = strZeile.starts_with("=>") ? 1 : strZeile.starts_with("##") ? 2 : 3;
    std::string_view rest;
    if (!TrenneDatumZeit(strZeile, rest, z.strDatum, z.strZeit)) {
        z.strBeschreibung = strZeile;
        return z;
    }
    if (!rest.empty())
        rest.remove_suffix(1);
    // The same columns as in ZerlegeEintrag, moved right by three for the marker and the character
    // after it.
    z.strKlasse = Teil(rest, 3, 4);
    z.strNummer = Teil(rest, 8, 5);
    z.strBeschreibung = Teil(rest, 14);
    return z;
}

int CDiagnoseModell::Auswahl(int nVorher, int nZeilen)
{
    if (nZeilen <= 0)
        return -1;
    // With 3 rows, a remembered index of 5 or -1 gives row 2, while 1 stays 1.
    return nVorher < 0 || nVorher >= nZeilen ? nZeilen - 1 : nVorher;
}

// ---------------------------------------------------------------------------- popup

std::vector<std::string> CDiagnoseModell::Reihenfolge(std::vector<std::string> astrNamen)
{
    // (0, -date) for PT_dd_mm_yy.prt, (1, 0) for others: days newest first, then the rest.
    auto schluessel = [](const std::string& n) {
        int t = 0, m = 0, j = 0;
        char rest[8] = {};
        // "PT_05_03_24.prt" has 15 characters and yields the key -240305, so a later day sorts
        // first. All four conversions must succeed, otherwise the name goes to the second group.
        if (n.size() == 15 && std::sscanf(n.c_str(), "PT_%2d_%2d_%2d.%3s", &t, &m, &j, rest) == 4)
            return std::make_tuple(0, -(j * 10000 + m * 100 + t));
        return std::make_tuple(1, 0);
    };
    std::stable_sort(astrNamen.begin(), astrNamen.end(), [&](const std::string& a, const std::string& b) {
        const auto ka = schluessel(a), kb = schluessel(b);
        // Equal keys fall back to the name, which orders the whole second group.
        return ka != kb ? ka < kb : a < b;
    });
    return astrNamen;
}

CDiagnoseModell::SPopupPunkt CDiagnoseModell::DateiPunkt(int k) const
{
    // k counts from the page's first file, and m_nErsteDatei + k must be a valid index. Datei
    // reverses the command number, so both must keep the step of two.
    return {ID_PROTOKOLL_ERSTE + 2 * static_cast<unsigned>(k), 0,
            m_astrProtokolldateien[static_cast<std::size_t>(m_nErsteDatei + k)]};
}

std::vector<CDiagnoseModell::SPopupPunkt> CDiagnoseModell::OnMenueAktualisieren(std::vector<std::string> astrDateien)
{
    // The list is stored in the order given and not sorted here. Paging restarts at the front
    // because an old index may not fit the new list.
    m_astrProtokolldateien = std::move(astrDateien);
    m_nErsteDatei = 0;
    const int n = static_cast<int>(m_astrProtokolldateien.size());
    std::vector<SPopupPunkt> a;
    for (int i = 0; i < SEITE && i < n; ++i) {
        // The tenth place depends on the total: with 10 files it shows the last one, with 11 it
        // becomes the item for the next page.
        if (i < 9)
            a.push_back(DateiPunkt(i));
        else if (n <= SEITE)
            a.push_back({ID_PROTOKOLL_ZEHNTE, 0, m_astrProtokolldateien[9]});
        else
            a.push_back({ID_NACHFOLGENDE, IDS_NACHFOLGENDE, {}});
    }
    return a;
}

std::vector<CDiagnoseModell::SPopupPunkt> CDiagnoseModell::OnVorherige()
{
    const int n = static_cast<int>(m_astrProtokolldateien.size());
    // Clamped at the front, so going back from index 3 leads to 0 and not to a negative index.
    m_nErsteDatei = std::max(0, m_nErsteDatei - 9);
    std::vector<SPopupPunkt> a;
    if (m_nErsteDatei == 0) {
        for (int i = 0; i < 9 && i < n; ++i)
            a.push_back(DateiPunkt(i));
        if (n > 9)
            a.push_back({ID_NACHFOLGENDE, IDS_NACHFOLGENDE, {}});
        return a;
    }
    a.push_back({ID_VORHERIGE, IDS_VORHERIGE, {}});
    for (int i = 1; i < 9 && m_nErsteDatei + i - 1 < n; ++i)
        a.push_back(DateiPunkt(i - 1));
    if (m_nErsteDatei + 8 < n)
        a.push_back({ID_NACHFOLGENDE, IDS_NACHFOLGENDE, {}});
    return a;
}

std::vector<CDiagnoseModell::SPopupPunkt> CDiagnoseModell::OnNachfolgende()
{
    const int n = static_cast<int>(m_astrProtokolldateien.size());
    m_nErsteDatei += 9;
    // Moves the start back so that the last page is full. With 12 files, going on from 0 gives 9,
    // which is corrected to 3; the page then shows files 3 to 10 and, in its last place, 11.
    if (n < m_nErsteDatei + 9)
        m_nErsteDatei = std::max(0, n - 9);
    std::vector<SPopupPunkt> a{{ID_VORHERIGE, IDS_VORHERIGE, {}}};
    for (int i = 1; i < 9 && m_nErsteDatei + i - 1 < n; ++i)
        a.push_back(DateiPunkt(i - 1));
    // When exactly one file is left after the eight, it takes the last place itself instead of a
    // paging item.
    if (m_nErsteDatei + 9 < n)
        a.push_back({ID_NACHFOLGENDE, IDS_NACHFOLGENDE, {}});
    else if (m_nErsteDatei + 8 < n)
        a.push_back({ID_PROTOKOLL_SEITENENDE, 0, m_astrProtokolldateien[static_cast<std::size_t>(m_nErsteDatei + 8)]});
    return a;
}

std::optional<std::string> CDiagnoseModell::Datei(unsigned nBefehl) const
{
    int k = -1;
    if (nBefehl == ID_PROTOKOLL_ZEHNTE)
        k = 9;
    else if (nBefehl >= ID_PROTOKOLL_ERSTE && nBefehl <= ID_PROTOKOLL_SEITENENDE &&
             (nBefehl - ID_PROTOKOLL_ERSTE) % 2 == 0)
        k = static_cast<int>(nBefehl - ID_PROTOKOLL_ERSTE) / 2;
    const int i = m_nErsteDatei + k;
    // A negative k marks a command that is no file. The upper bound catches a number whose place
    // is not filled on the current page.
    if (k < 0 || i >= static_cast<int>(m_astrProtokolldateien.size()))
        return std::nullopt;
    return m_astrProtokolldateien[static_cast<std::size_t>(i)];
}
