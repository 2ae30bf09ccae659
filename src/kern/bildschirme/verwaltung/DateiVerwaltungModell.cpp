/*
 * Drives the file list of one chosen kind: a command picks the kind, Fuelle reads its directory
 * into rows, and deleting, copying or lifting write protection then acts on files in that
 * directory. OnBefehl is the entry point for commands and ZeigeArt makes a kind current; the kind,
 * directory and pattern stay in members that the later file commands rely on. Every file command
 * ends by reading the directory again, so the rows follow the disk and not the outcome a command
 * expected. Deleting and copying also go through BaueListeNeu, which brings the program's own
 * lists of passes, profiles or macros, or an open job screen, up to date.
 */
#include "kern/bildschirme/verwaltung/DateiVerwaltungModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Fortschritt.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "plattform/TextNummern.h"
#include "plattform/DateiZeit.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

using M = CDateiVerwaltungModell;




// Depends on the command numbers: whatever lies from ID_PROFILDATEIEN to ID_STATUSDATEIEN counts
// as a file kind, both ends included. ID_JOB is tested by itself, and a new command numbered
// inside the range would get the file keys in Tasten.
bool IstDateiArt(unsigned n) { return n == ID_JOB || (n >= ID_PROFILDATEIEN && n <= ID_STATUSDATEIEN); }

// %1 (and %2) of a text of the string table.
std::string Ersetze(std::string text, const std::string& strWert, const std::string& strWert2 = {})
{
    // Only the first "%1" and the first "%2" are replaced. A text without the placeholder stays as
    // it is, so callers with one value can leave out the second.
    if (const auto p = text.find("%1"); p != std::string::npos)
        text.replace(p, 2, strWert);
    if (const auto p = text.find("%2"); p != std::string::npos)
        text.replace(p, 2, strWert2);
    return text;
}

} // namespace

const std::vector<M::SArtTabelle>& M::Arten()
{
    using V = CVerzeichnisse;
    // The directory is held as a pointer to a member and not as a path, so the table can be static
    // while Fuelle reads the current path from the program's directories. Macros and both table
    // kinds share one directory and differ by pattern. A key of -1 keeps a kind out of the
    // selection set.
    static const std::vector<SArtTabelle> a = {
        {ID_PROFILDATEIEN, 1, 33456, "*.*", &V::g_strProfilVerzeichnis, 33480},
        {ID_DXF_DATEIEN, 2, 33457, "*.dxf", &V::g_strDxfSymbolVerzeichnis, 33481},
        {ID_MAKROS, 3, 33458, "M*.*", &V::g_strMakroVerzeichnis, 33482},
        {ID_TABELLEN, 4, 33476, "T*.*", &V::g_strMakroVerzeichnis, 33476},
        {ID_EIGENE_TABELLEN, -1, 0, "T*.*", &V::g_strMakroVerzeichnis, 33773},
        {ID_BG_DATEIEN, 5, 33459, "B*.*", &V::g_strAuftragVerzeichnis, 33483},
        {ID_STATUSDATEIEN, -1, 0, "ST*.*", &V::g_strStatusVerzeichnis, 33926},
        {ID_JOB, 6, 33208, "*.qex", &V::g_strJobVerzeichnis, 33484},
    };
    return a;
}

const M::SArtTabelle* M::Art(unsigned nBefehl)
{
    // The pointer returned leads into the static table, so it stays valid for the whole run; null
    // means that the command is no file kind.
    for (const auto& a : Arten())
        if (a.nBefehl == nBefehl)
            return &a;
    return nullptr;
}

const std::vector<SMenuePunkt>& M::Menue()
{
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_PROFILDATEIEN), MenuePunkt(ID_DXF_DATEIEN), MenuePunkt(ID_MAKROS), MenuePunkt(ID_TABELLEN),
        MenuePunkt(ID_BG_DATEIEN),    MenuePunkt(ID_STATUSDATEIEN), MenuePunkt(ID_JOB),
    };
    return m;
}

std::vector<SFunktionstaste> M::Tasten(unsigned nTastenArt)
{
    const auto s = StandardTasten();
    std::vector<SFunktionstaste> t(s.begin(), s.end());
    const bool bTabellen = nTastenArt == ID_TABELLEN || nTastenArt == ID_EIGENE_TABELLEN;
    if (IstDateiArt(nTastenArt) || bTabellen) {
        t.insert(t.end(), {{1, ID_DATEI_LADEN, 33179},
                           {2, ID_DATEIEN_KOPIEREN, 33180},
                           {3, ID_DATEIEN_LOESCHEN, 33470},
                           {6, ID_SCHREIBSCHUTZ, 33479},
                           {7, ID_ALLES_MARKIEREN, 33472},
                           {8, ID_MARKIERUNG_LOESCHEN, 33192}});
        // Key 4 switches between the two table kinds: each set offers the other one, which is how
        // the own tables are reached although neither the menu nor the selection set holds them.
        if (nTastenArt == ID_TABELLEN)
            t.push_back({4, ID_EIGENE_TABELLEN, 33486});
        else if (nTastenArt == ID_EIGENE_TABELLEN)
            t.push_back({4, ID_TABELLEN, 33476});
    } else {
        // With no kind shown, the keys offer the kinds themselves, on keys 1 to 6 of the table.
        for (const auto& a : Arten())
            if (a.nTaste >= 0)
                t.push_back({a.nTaste, a.nBefehl, a.nTastenText});
    }
    // The standard keys were put in first, so the set is brought into key order here. std::sort
    // leaves the order of equal numbers open; a key added above should not reuse a number.
    std::sort(t.begin(), t.end(), [](const SFunktionstaste& a, const SFunktionstaste& b) { return a.nTaste < b.nTaste; });
    return t;
}

CDateiVerwaltungProgramm DateiVerwaltungProgramm(CProgrammKontext* k)
{
    CDateiVerwaltungProgramm p;
    // Without a context the record keeps its null pointers, and the methods that use it test each
    // pointer they need.
    if (!k)
        return p;
    p.pVerzeichnisse = &k->m_Verzeichnisse;
    p.pPlaetze = k->m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    p.pEinstellungen = k->m_KonfigurationZeiger.g_pProgrammeinstellungen;
    // The record only borrows these objects. They can be replaced while the program runs, so it is
    // meant to be fetched for each command and not stored.
    p.pStatus = k->g_StatusDatei.get();
    p.pBgKopfListe = k->g_aBgKopfdaten.get();
    p.pProfile = k->g_aProfilDaten.get();
    p.pMakros = k->g_aMakroListenElemente.get();
    p.pFehlerAnzeigen = &k->g_bFehlerAnzeigen;
    return p;
}

M::CDateiVerwaltungModell(CDateiVerwaltungUmgebung umgebung, IDateiVerwaltungOberflaeche& ui)
    : m_u(umgebung), m_ui(ui)
{
}

std::string M::Titel() const
{
    const SArtTabelle* a = Art(m_nDateiArt);
    return a ? m_ui.Text(a->nTitel) : std::string();
}

bool M::BehandeltBefehl(unsigned nBefehl) const
{
    // Choosing a kind is possible at any time, even while another kind is shown; the file commands
    // below need a kind to work on.
    if (Art(nBefehl))
        return true;
    switch (nBefehl) {
    case ID_DATEI_LADEN:
    case ID_DATEIEN_KOPIEREN:
    case ID_DATEIEN_LOESCHEN:
    case ID_SCHREIBSCHUTZ:
    case ID_ALLES_MARKIEREN:
    case ID_MARKIERUNG_LOESCHEN:
        return m_nDateiArt != 0;
    default: return StandardTasteAktiv(nBefehl, m_ui).value_or(false);
    }
}

bool M::OnBefehl(unsigned nBefehl, const std::vector<int>& aAuswahl)
{
    if (Art(nBefehl)) {
        if (nBefehl == ID_BG_DATEIEN) {
            // As long as the count is not zero, the pass files are not opened. The command still
            // counts as handled, and the kind shown before stays with its rows.
            if (ZaehleGeruesteteBg(m_u.programm().pPlaetze, std::string(), 2) != 0) {
                m_ui.Meldung(m_ui.Text(IDS_PROFILE_ABRUESTEN));
                return true;
            }
        }
        ZeigeArt(nBefehl);
        return true;
    }
    switch (nBefehl) {
    case ID_HILFE:
        m_ui.Hilfe(kHilfeThema);
        return true;
    case ID_DATEIEN_LOESCHEN:
        Loesche(aAuswahl);
        return true;
    case ID_SCHREIBSCHUTZ:
        HebeSchreibschutzAuf(aAuswahl);
        return true;
    case ID_ALLES_MARKIEREN:
    case ID_MARKIERUNG_LOESCHEN:
        m_ui.MarkiereAlle(nBefehl == ID_ALLES_MARKIEREN);
        return true;
    case ID_DATEIEN_KOPIEREN:
    case ID_DATEI_LADEN:
        Kopiere(nBefehl == ID_DATEI_LADEN);
        return true;
    case ID_DIAGNOSE:
        m_ui.AktiviereFenster(kRahmenDiagnose);
        return true;
    case ID_MENUE_ZURUECK:
        m_nDateiArt = 0;
        // Zero is no kind, so Fuelle only empties the rows; the directory and pattern of the last
        // kind remain in their members.
        Fuelle(0);
        m_ui.AktualisiereListe();
        // Going back takes two steps. From a kind's list the first call returns to the selection
        // set and takes the focus so that the keys change; with the selection set already showing,
        // the next call leaves for the next window.
        if (m_nTastenArt != 0) {
            m_nTastenArt = 0;
            m_ui.NimmFokus();
        } else {
            m_ui.NaechstesFenster();
        }
        return true;
    case ID_HAUPTMENUE:
        m_nDateiArt = m_nTastenArt = 0;
        Fuelle(0);
        m_ui.AktualisiereListe();
        m_ui.AktiviereFenster(kRahmenStart);
        return true;
    default:
        return false;
    }
}

bool M::EntfTaste(bool bWiederholung, const std::vector<int>& aAuswahl)
{
    // A repeat is reported as not handled, so holding the key down cannot raise a second question
    // for the rows that moved up.
    if (bWiederholung)
        return false;
    return OnBefehl(ID_DATEIEN_LOESCHEN, aAuswahl);
}

void M::ZeigeArt(unsigned nArt)
{
    // Both values are set before the surface is called, because its list, title and keys are read
    // back from the model.
    m_nDateiArt = m_nTastenArt = nArt;
    Fuelle(nArt);
    m_ui.AktualisiereListe();
    m_ui.NimmFokus();
}

std::string M::GroessenText(std::uintmax_t nBytes)
{
    // Units are decimal and kilobytes are rounded up: 0 bytes give 0 KB, 1 byte gives 1 KB and
    // 1500 bytes give 2 KB. 999999 bytes still read 1000 KB, while 1000000 bytes read 1.000 MB.
    if (nBytes > 999999)
        return plattform::Formatiere("%8.3f MB", static_cast<double>(nBytes) / 1000000.0);
    return plattform::Formatiere("%4ld KB", static_cast<long>((nBytes + 999) / 1000));
}

std::string M::DatumText(const fs::path& pfad)
{
    const auto t = plattform::DateiOrtszeit(pfad);
    if (!t)
        return {};
    const plattform::SOrtszeit& z = *t;
    return plattform::Formatiere("%02d.%02d.%02d %02d:%02d", z.nTag, z.nMonat, z.nJahr % 100, z.nStunde,
                                 z.nMinute);
}

std::string M::AttributText(const fs::path& pfad)
{
    // The file systems here know neither the archive nor the system attribute: "R" when the
    // owner may not write, "H" for a name beginning with a '.'.
    std::string s;
    std::error_code ec;
    // The status follows a symbolic link, so "R" describes the target. When the status cannot be
    // read, no "R" is set.
    const fs::perms p = fs::status(pfad, ec).permissions();
    if (!ec && (p & fs::perms::owner_write) == fs::perms::none)
        s += 'R';
    if (pfad.filename().string().starts_with('.'))
        s += 'H';
    return s;
}

bool M::IstEigeneTabelle(std::string_view name)
{
    // The first '.' counts. "T1.50" gives 50 and belongs to the own tables, "T1.049" gives 49 and
    // does not, and "T1.5a" stops at the letter with 5.
    const auto punkt = name.find('.');
    if (punkt == std::string_view::npos || punkt + 1 == name.size())
        return false;
    long n = 0;
    for (char c : name.substr(punkt + 1)) {
        if (c < '0' || c > '9')
            break;
        // The cap keeps a long row of digits from overflowing; a capped value is still far above
        // 50.
        n = std::min(n * 10 + (c - '0'), 1000000L);
    }
    return n >= 50;
}

void M::Fuelle(unsigned nArt)
{
    // The rows are emptied before any check, so an unknown kind, a missing program or an
    // unreadable directory leaves an empty list and not the rows of the kind before.
    m_aZeilen.clear();
    const SArtTabelle* a = Art(nArt);
    const CVerzeichnisse* v = m_u.programm().pVerzeichnisse;
    if (!a || !v)
        return;
    // Kept beyond this call: deleting and lifting write protection build their paths from the
    // directory, and the copy dialog gets both values.
    m_strMuster = a->strMuster;
    m_strVerzeichnis = v->*(a->pVerzeichnis);
    std::error_code ec;
    fs::directory_iterator it(m_strVerzeichnis, ec);
    if (ec || m_strVerzeichnis.empty())
        return;
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        std::error_code ecArt;
        // If the entry's type cannot be determined, is_directory returns false and the entry is
        // still listed when its name fits.
        if (e.is_directory(ecArt) || !plattform::PasstDateifilter(name, m_strMuster))
            continue;
        if (nArt == ID_EIGENE_TABELLEN && !IstEigeneTabelle(name))
            continue;
        CDateiZeile z;
        z.m_strName = name;
        std::error_code ecGroesse;
        const std::uintmax_t n = e.file_size(ecGroesse);
        // A file whose size cannot be read stays in the list with 0 KB.
        z.m_strGroesse = GroessenText(ecGroesse ? 0 : n);
        z.m_strDatum = DatumText(e.path());
        z.m_strAttribute = AttributText(e.path());
        m_aZeilen.push_back(std::move(z));
    }
    // Directory iteration has no defined order, hence the sort. It compares plain character codes,
    // so capitals come before small letters.
    std::sort(m_aZeilen.begin(), m_aZeilen.end(),
              [](const CDateiZeile& x, const CDateiZeile& y) { return x.m_strName < y.m_strName; });
}

void M::SortiereSpalte(int nSpalte)
{
    if (nSpalte < 0 || nSpalte >= 4)
        return;
    int& r = m_abSortierung[static_cast<std::size_t>(nSpalte)];
    // 0 means not yet clicked, 1 ascending and 2 descending: clicks on a column give 1, 2, 1 and
    // so on. Each column keeps its own value, and Fuelle does not reset it.
    r = r == 1 ? 2 : 1;
    auto text = [nSpalte](const CDateiZeile& z) -> const std::string& {
        switch (nSpalte) {
        case 0: return z.m_strName;
        case 1: return z.m_strGroesse;
        case 2: return z.m_strDatum;
        default: return z.m_strAttribute;
        }
    };
    const bool bAuf = r == 1;
    // Rows with equal text keep their order, so sorting by name and then by size leaves the names
    // ordered within one size. Descending swaps the operands instead of negating the result, which
    // would break the strict ordering the sort requires.
    std::stable_sort(m_aZeilen.begin(), m_aZeilen.end(), [&](const CDateiZeile& x, const CDateiZeile& y) {
        return bAuf ? text(x) < text(y) : text(y) < text(x);
    });
}

void M::Loesche(const std::vector<int>& aAuswahl)
{
    std::vector<std::string> namen;
    // The names are copied out because the indices hold only until the rows are next filled or
    // sorted. Indices outside the list are dropped.
    for (int i : aAuswahl)
        if (i >= 0 && static_cast<std::size_t>(i) < m_aZeilen.size())
            namen.push_back(m_aZeilen[static_cast<std::size_t>(i)].m_strName);
    if (namen.empty())
        return;
    // A single file is asked about by its name, several by their number.
    const std::string frage = namen.size() == 1
                                  ? Ersetze(m_ui.Text(IDS_BG_LOESCHEN_FRAGE), namen.front())
                                  : Ersetze(m_ui.Text(IDS_DATEIEN_LOESCHEN_FRAGE), std::to_string(namen.size()));
    if (!m_ui.Frage(frage))
        return;
    const IStatusDatei* status = m_u.programm().pStatus;
    const std::string strJob = status ? status->AktuellerJob() : std::string();
    std::error_code ec;
    // If the directory is gone, the loop gets an empty list: nothing is deleted, but the rows are
    // still refreshed below.
    const bool bVerzeichnis = !m_strVerzeichnis.empty() && fs::is_directory(m_strVerzeichnis, ec);
    for (const std::string& name : bVerzeichnis ? namen : std::vector<std::string>{}) {
        // The current job is skipped with a message, and the remaining selected files are still
        // handled.
        if (!strJob.empty() && name == strJob) {
            m_ui.Meldung(m_ui.Text(IDS_AKTUELLER_JOB));
            continue;
        }
        const fs::path pfad = fs::path(m_strVerzeichnis) / name;
        // symlink_status looks at the link itself, so a link whose target is missing can still be
        // deleted.
        if (!fs::exists(fs::symlink_status(pfad, ec)))
            continue;
        if (m_nDateiArt == ID_BG_DATEIEN) {
            // Refuses a pass that is set up and takes the pass out of the program's list.
            CBgLoeschUmgebung u = m_u.bgLoeschen;
            u.pAuftragVerzeichnis = &m_strVerzeichnis;
            // The places and the head list exist once the start-up has loaded them.
            if (!u.pPlaetze)
                u.pPlaetze = m_u.programm().pPlaetze;
            if (!u.pListe)
                u.pListe = BgListe();
            LoescheBgDatei(name, u);
            continue;
        }
        // A file the system refuses is reported by name; the others still go.
        if (!fs::remove(pfad, ec) && ec)
            m_ui.Meldung(Ersetze(m_ui.Text(IDS_NICHT_GELOESCHT), name, ec.message()));
    }
    // The rows are refreshed before the program's lists are rebuilt, and this also happens when
    // some files were refused.
    Fuelle(m_nDateiArt);
    m_ui.AktualisiereListe();
    m_ui.NimmFokus();
    BaueListeNeu();
}

void M::HebeSchreibschutzAuf(const std::vector<int>& aAuswahl)
{
    for (int i : aAuswahl) {
        if (i < 0 || static_cast<std::size_t>(i) >= m_aZeilen.size() || m_strVerzeichnis.empty())
            continue;
        const fs::path pfad = fs::path(m_strVerzeichnis) / m_aZeilen[static_cast<std::size_t>(i)].m_strName;
        std::error_code ec;
        const fs::file_status st = fs::status(pfad, ec);
        if (ec || !fs::exists(st))
            continue;
        // Only the owner's write permission is added; the other permissions stay. A failure is not
        // reported here, but the refilled row then still shows "R".
        if ((st.permissions() & fs::perms::owner_write) == fs::perms::none)
            fs::permissions(pfad, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    Fuelle(m_nDateiArt);
    m_ui.AktualisiereListe();
    m_ui.NimmFokus();
}

void M::Kopiere(bool bLaden)
{
    if (m_nDateiArt == 0)
        return;
    const CProgrammeinstellungen* e = m_u.programm().pEinstellungen;
    const std::string strLesen = e ? e->m_strStandardverzeichnisLesen : std::string();
    const std::string strSchreiben = e ? e->m_strStandardverzeichnisSchreiben : std::string();
    const int nModus = m_nDateiArt == ID_EIGENE_TABELLEN ? 1 : 0;
    // Loading copies from the default reading directory into the kind's directory; otherwise the
    // kind's directory is the source and the default writing directory the target. Without
    // settings the default path is empty.
    if (bLaden)
        m_ui.KopierDialog(strLesen, m_strVerzeichnis, m_strMuster, nModus);
    else
        m_ui.KopierDialog(m_strVerzeichnis, strSchreiben, m_strMuster, nModus);
    // The dialog returns no result, so the rows and lists are renewed even if nothing was copied.
    Fuelle(m_nDateiArt);
    m_ui.AktualisiereListe();
    BaueListeNeu();
}

CBgKopfListe* M::BgListe() const
{
    if (m_u.bgLoeschen.pListe)
        return m_u.bgLoeschen.pListe;
    IBgKopfListe* l = m_u.programm().pBgKopfListe;
    return l ? l->Liste() : nullptr;
}

void M::BaueListeNeu()
{
    // Kinds without a case here, such as the DXF files and the tables, need no rebuild.
    switch (m_nDateiArt) {
    case ID_BG_DATEIEN:
        if (CBgKopfListe* l = BgListe())
            l->AktualisiereBgKopfListe(0, nullptr);
        break;
    case ID_JOB:
        m_ui.MeldeDateienGeaendert(kRahmenJob, 0);
        break;
    case ID_PROFILDATEIEN:
        BaueProfileNeu();
        break;
    case ID_MAKROS:
        BaueMakrosNeu();
        break;
    default:
        break;
    }
}

// A rebuild under the progress window: vorher empties the list and names the files, each is
// read with one step of the window, nachher follows before the window closes.
void M::BaueNeu(const std::function<std::vector<std::string>()>& vorher,
                const std::function<void(const std::string&)>& lies, const std::function<void()>& nachher)
{
    // The window is optional: without it the same three steps run, just with no progress shown.
    IStartAnzeige* fenster = m_ui.Fortschrittsfenster();
    std::optional<CFortschritt> f;
    if (fenster) {
        fenster->Zeige();
        f.emplace(*fenster);
        f->Beginne(m_ui.Text(IDS_DATEN_AKTUALISIEREN));
    }
    const std::vector<std::string> namen = vorher();
    if (f)
        f->Vorbereiten(namen.size());
    for (std::size_t i = 0; i < namen.size(); ++i) {
        // Steps count from 1, so three files announced above give steps 1, 2 and 3.
        if (f)
            f->Teste(i + 1);
        lies(namen[i]);
    }
    nachher();
    if (fenster)
        fenster->Schliesse();
}

void M::BaueProfileNeu()
{
    const CDateiVerwaltungProgramm p = m_u.programm();
    std::error_code ec;
    // Checked before the list is emptied: if the directory is missing, the profiles already loaded
    // are kept.
    if (!p.pProfile || !p.pVerzeichnisse || !fs::is_directory(p.pVerzeichnisse->g_strProfilVerzeichnis, ec))
        return;
    const auto anzeigen = [&](bool b) {
        if (p.pFehlerAnzeigen)
            *p.pFehlerAnzeigen = b;
    };
    BaueNeu(
        [&] {
            p.pProfile->Leere();
            anzeigen(true);
            // The search gives names of the pattern's nine characters, safe as file names.
            return plattform::SucheDateien(p.pVerzeichnisse->g_strProfilVerzeichnis, "??????.??");
        },
        [&](const std::string& n) { p.pProfile->LeseProfil(n); },
        [&] {
            // The switch goes off before the profile screen is told, so it is on only while the
            // files are read.
            anzeigen(false);
            m_ui.MeldeDateienGeaendert(kRahmenProfile, PROFIL_HINWEIS_LISTE_NEU);
        });
}

void M::BaueMakrosNeu()
{
    const CDateiVerwaltungProgramm p = m_u.programm();
    std::error_code ec;
    // As with the profiles, a missing directory leaves the macros already loaded untouched.
    if (!p.pMakros || !p.pVerzeichnisse || !fs::is_directory(p.pVerzeichnisse->g_strMakroVerzeichnis, ec))
        return;
    const fs::path verzeichnis = p.pVerzeichnisse->g_strMakroVerzeichnis;
    BaueNeu(
        [&] {
            p.pMakros->Leere();
            return plattform::SucheDateien(verzeichnis, "M??????");
        },
        // A file that fails to read leaves no element, as in the profile rebuild.
        [&](const std::string& n) { p.pMakros->HaengeAn(verzeichnis / n); }, [] {});
}
