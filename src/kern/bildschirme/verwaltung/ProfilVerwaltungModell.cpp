/*
 * Keeps the state behind the profile screen and carries out its commands, while drawing and asking
 * go through the surface interface m_ui. Selecting an entry copies the array element into
 * m_ProfilKopie and m_felder; edits come back through DatenUebernehmen, which checks ranges,
 * compares with the stored element and, when asked to, passes on to AenderungenSpeichern for the
 * file, the array and the list. List entry, array element and file are tied together by file name,
 * since positions shift with each insertion. Starte must run first, because it fills the list and
 * the fixture names that showing a profile relies on.
 */
#include "kern/bildschirme/verwaltung/ProfilVerwaltungModell.h"
#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/verwaltung/ProfilVerwaltungPfade.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/eingaben/CustomDDX.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/TextNummern.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;
using M = CProfilVerwaltungModell;
using profilverwaltung::GleichesVerzeichnis;

namespace {

// The order must match PositionsEndungen, because SpeichernUnter preselects a filter by the index
// in that table plus one. There is no .04 in either.
constexpr const char* kFilterSpeichern =
    ".00 (*.00)|.01 (*.01)|.02 (*.02)|.03 (*.03)|.05 (*.05)|.06 (*.06)|.07 (*.07)|.08 (*.08)";

// Takes off blanks only, not tabs or line ends. Text that is empty or all blanks gives an empty
// string, which callers read as "no name".
std::string Trimme(std::string_view s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const auto b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// The file name of a list entry: its first nine characters, blanks trimmed.
std::string EintragsName(std::string_view eintrag) { return Trimme(eintrag.substr(0, 9)); }

// "/%d" or "%d" of a record's display value.
std::string DarstellungsText(const CProfilDaten& p)
{
    // 90 gives "90", or "/90" when mirrored. The result has to match the texts of Darstellungen
    // letter for letter, or DarstellungsIndex will not find it.
    return plattform::Formatiere(p.m_bBearbGespiegelt ? "/%d" : "%d", p.m_nBearbDarstellung);
}

// The reverse of DarstellungsText for the angle: both "/270" and "270" give 270. The mirroring is
// lost here and is asked for separately with Gespiegelt.
int WinkelAus(std::string_view s)
{
    const auto p = s.find('/');
    return plattform::LeseInt(p == std::string_view::npos ? s : s.substr(p + 1));
}

bool Gespiegelt(std::string_view s) { return s.find('/') != std::string_view::npos; }

} // namespace

// ---------------------------------------------------------------------------- tables

std::array<SFunktionstaste, 12> M::Tasten(bool bEditieren)
{
    // Two keys depend on editing: key 6 changes its text, and key 8 gets its command only while
    // editing, in step with the m_bEditieren test in BehandeltBefehl.
    return Tastenleiste({
        {1, ID_PROFIL_LADEN, 33179},
        {2, ID_SPEICHERN, 33200},
        {3, ID_PROFIL_LOESCHEN, 33152},
        {4, ID_PROFIL_KOPIEREN, 33201},
        {5, ID_PROFIL_NEU, 33202},
        {6, ID_PROFIL_EDITIEREN, bEditieren ? 33140 : 33139},
        {7, ID_PROFIL_SICHERN, 33184},
        {8, bEditieren ? ID_SPEICHERN_UNTER : ID_TASTE_INAKTIV, 33136},
    });
}

// The static vector is built at the first call and then shared, so an entry that depends on the
// current state cannot be put here; Tasten and ToolBar are built anew on each call for that
// reason.
const std::vector<SMenuePunkt>& M::Menue()
{
    // "Löschen" takes the table's "&Löschen": the number of its command holds another text.
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT),
        MenuePunkt(ID_PROFIL_LADEN),
        MenuePunkt(ID_SPEICHERN),
        MenuePunkt(ID_PROFIL_LOESCHEN, 32834),
        MenuePunkt(ID_PROFIL_KOPIEREN),
        MenuePunkt(ID_PROFIL_NEU),
        MenuePunkt(ID_PROFIL_EDITIEREN),
        MenuePunkt(ID_PROFIL_SICHERN),
        MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
        FensterMenue(),
    };
    return m;
}

// The checked state follows m_bZoomModus and m_nFangModus at the time of the call. A snap mode
// without a button here, such as ID_LOTPUNKT, leaves both snap buttons unchecked.
std::vector<KNOPFEINTRAG> M::ToolBar() const
{
    auto stil = [](bool b) { return b ? TBBS_CHECKED : TBBS_BUTTON; };
    return {{0, TBBS_BUTTON, 3},
            {ID_VOLLBILD, TBBS_BUTTON, 5},
            {ID_PROFIL_ZOOM, stil(m_bZoomModus), 6},
            {ID_VERGROESSERN, TBBS_BUTTON, 7},
            {ID_VERKLEINERN, TBBS_BUTTON, 8},
            {ID_ENDPUNKT, stil(m_nFangModus == ID_ENDPUNKT), 9},
            {ID_LINIENMITTE, stil(m_nFangModus == ID_LINIENMITTE), 10}};
}

// Ties each numeric control to its member in SProfilFelder and its permitted range.
// DatenUebernehmen walks this table, so a new numeric field is checked only if it has a row here;
// it also needs its lines in FelderAus, FelderNach and the comparison in DatenUebernehmen.
const std::vector<M::SFeld>& M::Felder()
{
    // The envelope ranges are those of CProfilDaten::Pruefen, so that the form never takes a
    // value the profile reader refuses; the clamp distance likewise.
    using F = SProfilFelder;
    static const std::vector<SFeld> f = {
        {IDC_SPANNABSTAND, &F::dSpannabstand, 1.0, 7000.0},
        {IDC_KOLL_HOEHE_MIN, &F::dKollHoeheMin, -20.0, 250.0},
        {IDC_KOLL_HOEHE_MAX, &F::dKollHoeheMax, -20.0, 250.0},
        {IDC_KOLL_BREITE_MIN, &F::dKollBreiteMin, -20.0, 250.0},
        {IDC_KOLL_BREITE_MAX, &F::dKollBreiteMax, -20.0, 250.0},
        {IDC_HUELL_HOEHE_MIN, &F::dHuellHoeheMin, -20.0, 250.0},
        {IDC_HUELL_HOEHE_MAX, &F::dHuellHoeheMax, -20.0, 250.0},
        {IDC_HUELL_BREITE_MIN, &F::dHuellBreiteMin, -20.0, 250.0},
        {IDC_HUELL_BREITE_MAX, &F::dHuellBreiteMax, -20.0, 250.0},
        {IDC_OFFSET_Y, &F::dOffsetY, -200.0, 30.0},
        {IDC_OFFSET_Z, &F::dOffsetZ, -30.0, 200.0},
        {IDC_PROFIL_Y, &F::dProfilY, -1.0e9, 1.0e9},
        {IDC_PROFIL_Z, &F::dProfilZ, -1.0e9, 1.0e9},
        {IDC_ANLAGE_Y, &F::dAnlageY, -1.0e9, 1.0e9},
        {IDC_ANLAGE_Z, &F::dAnlageZ, -1.0e9, 1.0e9},
    };
    return f;
}

// These are the same eight controls that UebernehmeKoordinate can fill from a point; a change to
// one list belongs in the other.
bool M::IstHuellkurvenFeld(int nId)
{
    switch (nId) {
    case IDC_KOLL_HOEHE_MIN:
    case IDC_KOLL_HOEHE_MAX:
    case IDC_KOLL_BREITE_MIN:
    case IDC_KOLL_BREITE_MAX:
    case IDC_HUELL_HOEHE_MIN:
    case IDC_HUELL_HOEHE_MAX:
    case IDC_HUELL_BREITE_MIN:
    case IDC_HUELL_BREITE_MAX:
        return true;
    default:
        return false;
    }
}

std::string M::BereichsText(double dMin, double dMax)
{
    return "Bitte geben Sie eine Zahl zwischen " + FormatiereGenau(dMin, 1) + " und " + FormatiereGenau(dMax, 1) +
           " ein.";
}

// The order carries meaning: index 0 to 3 are quarter turns, 4 to 7 the same turns mirrored.
// Positionstabelle calculates with these indices, so entries must not be moved.
const std::array<const char*, 8>& M::Darstellungen()
{
    static const std::array<const char*, 8> d = {"0", "90", "180", "270", "/0", "/90", "/180", "/270"};
    return d;
}

// The index is the colour number stored in m_nAnlagenFarbe. Reordering the texts would therefore
// change the colour of existing profiles.
const std::array<int, 16>& M::FarbTexte()
{
    static const std::array<int, 16> f = {33445, 33442, 33440, 33441, 33446, 33451, 33452, 33447,
                                          33448, 33449, 33450, 33453, 33438, 33443, 33439, 33444};
    return f;
}

// Each ending has exactly three characters; three blanks mean "no ending" and are what FelderAus
// supplies when the designation has none.
const std::array<const char*, 9>& M::AnlagenEndungen()
{
    static const std::array<const char*, 9> e = {"   ", ".00", ".01", ".02", ".03", ".05", ".06", ".07", ".08"};
    return e;
}

// The index is the row in Positionstabelle. As 04 is left out, index and number part ways from
// there on: index 4 is "05" and index 7 is "08".
const std::array<const char*, 8>& M::PositionsEndungen()
{
    static const std::array<const char*, 8> e = {"00", "01", "02", "03", "05", "06", "07", "08"};
    return e;
}

// Returns -1 for a text outside the table, for example "45". Both callers turn that into 0 with
// std::max before they use it as a table index.
int M::DarstellungsIndex(std::string_view s)
{
    const auto& d = Darstellungen();
    for (std::size_t i = 0; i < d.size(); ++i)
        if (s == d[i])
            return static_cast<int>(i);
    return -1;
}

// Unlike DarstellungsIndex, an unknown ending counts as index 0, that is "00", so the result can
// be used as a row without a test.
int M::PositionsIndex(std::string_view e)
{
    const auto& p = PositionsEndungen();
    for (std::size_t i = 0; i < p.size(); ++i)
        if (e == p[i])
            return static_cast<int>(i);
    return 0;
}

// Row is the position of an ending, column a base orientation, and the entry is the index in
// Darstellungen that results from both. Each row and each column holds 0 to 7 exactly once, so
// SpeichernUnter can search it backwards and gets a single hit.
M::CTabelle M::Positionstabelle()
{
    CTabelle t{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            // Two plain turns add up, and a mirrored row subtracts the column's turn: t[1][2] = 3,
            // t[5][2] = 4 + (1 - 2 mod 4) = 7. The repeated "+ 4) % 4" is needed because % keeps
            // the sign in C++, so -1 % 4 is -1 and not 3.
            int v;
            if (i < 4 && j < 4)
                v = (i + j) % 4;
            else if (i >= 4 && j < 4)
                v = 4 + ((i - 4 - j) % 4 + 4) % 4;
            else if (i < 4)
                v = 4 + (i + j - 4) % 4;
            else
                v = (((i - 4) - (j - 4)) % 4 + 4) % 4;
            t[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = v;
        }
    return t;
}

// Turns the Koll and Huell rectangles of f by quarter turns about the point (dCy, dCz). Negative
// angles wrap round, -90 becoming three quarter turns, and a remainder below 90 degrees is
// dropped. The centre is passed by value, so callers may compute it from the very fields that are
// changed here.
void M::DreheHuellkurven(SProfilFelder& f, int nWinkel, double dCy, double dCz)
{
    // Quarter turns are exact: cos and sin of 90 degrees in floating point would leave
    // remainders in the fields.
    const int q = ((nWinkel / 90) % 4 + 4) % 4;
    // Turns all four corners and takes the new minima and maxima, because after a turn another
    // corner is the lowest. With width 0 to 100, height 0 to 40 and centre (50, 20), one quarter
    // turn gives width 30 to 70 and height -30 to 70.
    auto drehe = [&](double& bMin, double& bMax, double& hMin, double& hMax) {
        double yMin = 1e300, yMax = -1e300, zMin = 1e300, zMax = -1e300;
        for (double b : {bMin, bMax})
            for (double h : {hMin, hMax}) {
                double y = b - dCy, z = h - dCz;
                for (int i = 0; i < q; ++i) {
                    // One quarter turn maps (y, z) to (-z, y). The old y has to be kept, since it
                    // is overwritten before z needs it.
                    const double t = y;
                    y = -z;
                    z = t;
                }
                y += dCy;
                z += dCz;
                yMin = std::min(yMin, y);
                yMax = std::max(yMax, y);
                zMin = std::min(zMin, z);
                zMax = std::max(zMax, z);
            }
        bMin = yMin;
        bMax = yMax;
        hMin = zMin;
        hMax = zMax;
    };
    drehe(f.dKollBreiteMin, f.dKollBreiteMax, f.dKollHoeheMin, f.dKollHoeheMax);
    drehe(f.dHuellBreiteMin, f.dHuellBreiteMax, f.dHuellHoeheMin, f.dHuellHoeheMax);
    // If one of the two rectangles starts below zero, both move by the same amount, so that Koll
    // starts at 0 and their relative position is kept. A Koll height of -30 to 70 becomes 0 to
    // 100.
    const double dY = std::min(f.dKollBreiteMin, f.dHuellBreiteMin) < 0.0 ? -f.dKollBreiteMin : 0.0;
    const double dZ = std::min(f.dKollHoeheMin, f.dHuellHoeheMin) < 0.0 ? -f.dKollHoeheMin : 0.0;
    for (double* y : {&f.dKollBreiteMin, &f.dKollBreiteMax, &f.dHuellBreiteMin, &f.dHuellBreiteMax})
        *y += dY;
    for (double* z : {&f.dKollHoeheMin, &f.dKollHoeheMax, &f.dHuellHoeheMin, &f.dHuellHoeheMax})
        *z += dZ;
}

// ---------------------------------------------------------------------------- model

CProfilVerwaltungUmgebung ProfilVerwaltungUmgebung(const CProgrammKontext* k)
{
    CProfilVerwaltungUmgebung u;
    if (!k)
        return u;
    // The pointers are borrowed from the context, and one that is not set stays null; the model
    // therefore tests them before use.
    u.pProfile = k->g_aProfilDaten ? k->g_aProfilDaten->Liste() : nullptr;
    u.profilVerzeichnis = k->m_Verzeichnisse.g_strProfilVerzeichnis;
    u.symbolVerzeichnis = k->m_Verzeichnisse.g_strDxfSymbolVerzeichnis;
    u.anlagenVerzeichnis = k->m_Verzeichnisse.g_strDxfAnlagenVerzeichnis;
    u.pPlaetze = k->m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    u.pEinstellungen = k->m_KonfigurationZeiger.g_pProgrammeinstellungen;
    return u;
}

// Takes a function instead of a finished environment, so each access sees the current directories
// and pointers. The surface and the error sink belong to the caller and must outlive the model.
M::CProfilVerwaltungModell(std::function<CProfilVerwaltungUmgebung()> umgebung, IProfilVerwaltungOberflaeche& ui,
                           IFehlerSenke& fehler)
    : m_umgebung(std::move(umgebung)), m_ui(ui), m_fehler(fehler)
{
}

std::vector<CProfilDaten>* M::Profile() const { return m_umgebung().pProfile; }

fs::path M::ProfilVerzeichnis() const { return m_umgebung().profilVerzeichnis; }
fs::path M::SymbolVerzeichnis() const { return m_umgebung().symbolVerzeichnis; }

// Compares the file name exactly, case included. The pointer leads into the vector and becomes
// invalid with the next push_back or erase; it is null when the name or the whole array is
// missing.
CProfilDaten* M::SucheProfil(const std::string& strName) const
{
    if (auto* a = Profile())
        for (CProfilDaten& p : *a)
            if (p.m_strDateiname == strName)
                return &p;
    return nullptr;
}

// The name must come first and may have at most nine characters, as 123456.01 has, because
// EintragsName cuts it back out of the first nine. The three blanks keep the type text out of a
// name that is one to three characters shorter.
std::string M::Eintrag(const CProfilDaten& p) const { return p.m_strDateiname + "   " + p.m_strProfiltyp; }

// upper_bound needs m_aListe to be sorted. The insertion may shift the selected entry, and
// m_nAuswahl is not adjusted here, so callers select again by name.
void M::FuegeEintragEin(const std::string& e)
{
    m_aListe.insert(std::upper_bound(m_aListe.begin(), m_aListe.end(), e), e);
}

// Looks for the name and not the whole entry, so the entry is also found after its type text has
// changed. A name that is not in the list is no error.
void M::EntferneEintrag(const std::string& strName)
{
    auto it = std::find_if(m_aListe.begin(), m_aListe.end(),
                           [&](const std::string& e) { return EintragsName(e) == strName; });
    if (it != m_aListe.end())
        m_aListe.erase(it);
}

std::string M::AusgewaehlterName() const
{
    if (m_nAuswahl < 0 || m_nAuswahl >= static_cast<int>(m_aListe.size()))
        return {};
    return EintragsName(m_aListe[static_cast<std::size_t>(m_nAuswahl)]);
}

// Replaces the first "%1" and nothing else; a text without the placeholder is returned unchanged.
std::string M::MitName(int nText, const std::string& strName) const
{
    std::string t = m_ui.Text(nText);
    const auto p = t.find("%1");
    if (p != std::string::npos)
        t.replace(p, 2, strName);
    return t;
}

// A number outside 0 to 15 gets the text of colour 0. When such a profile is taken over from the
// form, FelderNach finds that text at index 0 and stores 0.
std::string M::FarbName(int nIndex) const
{
    const auto& f = FarbTexte();
    return m_ui.Text(nIndex >= 0 && nIndex < 16 ? f[static_cast<std::size_t>(nIndex)] : f[0]);
}

void M::Starte()
{
    m_aListe.clear();
    if (auto* a = Profile())
        for (const CProfilDaten& p : *a)
            m_aListe.push_back(Eintrag(p));
    std::sort(m_aListe.begin(), m_aListe.end());
    // Has to come before the first profile is shown, because ZeigeAusgewaehltesProfil looks for
    // its fixture in m_aAnlagen and reports one that is missing.
    LeseAnlagen();
    m_nAuswahl = m_aListe.empty() ? -1 : 0;
    m_ui.ZeigeListe();
    if (m_nAuswahl >= 0)
        ZeigeAusgewaehltesProfil();
    else
        m_ui.ZeigeFelder();
}

void M::LeseAnlagen()
{
    // The fixture drawings' titles; the directory is searched, the process stays where it is.
    m_aAnlagen = {"0"};
    for (const std::string& n : plattform::SucheDateien(m_umgebung().anlagenVerzeichnis, "*.dxf"))
        m_aAnlagen.push_back(fs::path(n).stem().string());
    // Sorting starts behind the first element so that "0", the choice for no fixture, stays on
    // top.
    std::sort(m_aAnlagen.begin() + 1, m_aAnlagen.end());
}

// ---------------------------------------------------------------------------- commands

bool M::BehandeltBefehl(unsigned n) const
{
    switch (n) {
    case ID_HILFE:
    case ID_PROFIL_LADEN:
    case ID_SPEICHERN:
    case ID_PROFIL_LOESCHEN:
    case ID_PROFIL_KOPIEREN:
    case ID_PROFIL_NEU:
    case ID_PROFIL_EDITIEREN:
    case ID_PROFIL_SICHERN:
    case ID_VOLLBILD:
    case ID_PROFIL_ZOOM:
    case ID_VERGROESSERN:
    case ID_VERKLEINERN:
    case ID_ENDPUNKT:
    case ID_LOTPUNKT:
    case ID_SCHNITTPUNKT:
    case ID_LINIENMITTE:
    case ID_KREISZENTRUM:
        return true;
    case ID_SPEICHERN_UNTER:
        return m_bEditieren;
    default:
        return StandardTasteAktiv(n, m_ui, kRahmenStart).value_or(false);
    }
}

bool M::OnBefehl(unsigned n)
{
    switch (n) {
    case ID_HILFE: m_ui.Hilfe(kHilfeThema); return true;
    case ID_PROFIL_LADEN: Laden(); return true;
    case ID_SPEICHERN: Speichern(); return true;
    case ID_PROFIL_LOESCHEN: Loeschen(); return true;
    case ID_PROFIL_KOPIEREN: Kopieren(); return true;
    case ID_PROFIL_NEU: Neu(); return true;
    case ID_PROFIL_EDITIEREN: OnEditieren(); return true;
    case ID_PROFIL_SICHERN: Sichern(); return true;
    case ID_SPEICHERN_UNTER:
        // Outside editing the command is swallowed: true tells the caller that nobody else needs
        // to handle it.
        if (m_bEditieren)
            SpeichernUnter();
        return true;
    case ID_VOLLBILD: m_ui.AktualisiereSkizze(HINWEIS_EINPASSEN); return true;
    case ID_PROFIL_ZOOM: m_bZoomModus = !m_bZoomModus; return true;
    case ID_VERGROESSERN: m_ui.AktualisiereSkizze(HINWEIS_VERGROESSERN); return true;
    case ID_VERKLEINERN: m_ui.AktualisiereSkizze(HINWEIS_VERKLEINERN); return true;
    case ID_ENDPUNKT:
    case ID_LOTPUNKT:
    case ID_SCHNITTPUNKT:
    case ID_LINIENMITTE:
    case ID_KREISZENTRUM: m_nFangModus = n; return true;
    case ID_DIAGNOSE: m_ui.AktiviereFenster(kRahmenDiagnose); return true;
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE:
        // Yes leads through SpeichernUnter. Any other answer on the way back reloads the stored
        // profile and so drops the edits.
        if (m_bEditieren) {
            const auto a = m_ui.Frage(m_ui.Text(33141), false, false);
            if (a == EProfilAntwort::Ja)
                SpeichernUnter();
            else if (n == ID_MENUE_ZURUECK)
                ZeigeAusgewaehltesProfil();
            // SpeichernUnter can return with editing still on, for example when its dialog was
            // cancelled, so it is ended here before the screen changes.
            if (m_bEditieren)
                UmschaltenEditieren();
        }
        if (n == ID_MENUE_ZURUECK)
            m_ui.NaechstesFenster();
        else
            m_ui.AktiviereFenster(kRahmenStart);
        return true;
    default:
        return false;
    }
}

// Used means that an occupied place has the profile in its first pass, or that an editor has it
// open. strName is the file name; the header's m_strProfiltyp is compared with it, although in
// CProfilDaten a member of that name holds the free type text.
bool M::ProfilWirdBenutzt(const std::string& strName) const
{
    // A place with a status but without a pass makes no profile used.
    if (const CAufspannplatzVerwaltung* v = m_umgebung().pPlaetze)
        for (const CAufspannplatz& p : v->m_aAufspannplaetze)
            if (p.m_nStatus != 0 && p.m_apBgDaten[0] && p.m_apBgDaten[0]->m_Kopfdaten.m_strProfiltyp == strName)
                return true;
    const auto im = m_ui.ProfileImEditor();
    return std::find(im.begin(), im.end(), strName) != im.end();
}

// Works as a switch. While editing, the second press reloads the stored profile, which discards
// the edits and clears m_bEditieren; a profile in use is refused before either happens.
void M::OnEditieren()
{
    const std::string name = AusgewaehlterName();
    if (name.empty())
        return;
    if (ProfilWirdBenutzt(name)) {
        m_ui.Meldung(MitName(33008, name));
        return;
    }
    if (m_bEditieren)
        ZeigeAusgewaehltesProfil();
    else
        UmschaltenEditieren();
    m_ui.ZeigeTasten();
}

// ---------------------------------------------------------------------------- view

bool M::WaehleEintrag(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_aListe.size()))
        return false;
    const int alt = m_nAuswahl;
    const std::string ziel = EintragsName(m_aListe[static_cast<std::size_t>(nIndex)]);
    // False comes not only from a cancelled question but also from a value out of range or a
    // failed write. m_nAuswahl has not been changed by then, so redrawing the list shows the old
    // selection again.
    if (alt >= 0 && alt != nIndex && !DatenUebernehmen(true)) {
        // Cancel keeps the profile shown and its edits.
        m_ui.ZeigeListe();
        return false;
    }
    // A save may have moved the entries: the profile is found by its name.
    return WaehleProfil(ziel);
}

// Loads the profile from the array again, even if it is already shown, so unsaved values in the
// form are lost. If the name is not found, selection and form stay as they are.
bool M::WaehleProfil(const std::string& strName)
{
    for (std::size_t i = 0; i < m_aListe.size(); ++i)
        if (EintragsName(m_aListe[i]) == strName) {
            m_nAuswahl = static_cast<int>(i);
            m_ui.ZeigeListe();
            ZeigeAusgewaehltesProfil();
            m_ui.ZeigeTasten();
            return true;
        }
    return false;
}

// Rebuilds the list after the array has changed, and finds the shown profile again by name. The
// form and the working copy are not reloaded; if the profile is gone, nothing is selected.
void M::ListeNeu()
{
    const std::string gezeigt = m_strProfilName;
    m_aListe.clear();
    if (auto* a = Profile())
        for (const CProfilDaten& p : *a)
            m_aListe.push_back(Eintrag(p));
    std::sort(m_aListe.begin(), m_aListe.end());
    m_nAuswahl = -1;
    for (std::size_t i = 0; i < m_aListe.size(); ++i)
        if (EintragsName(m_aListe[i]) == gezeigt)
            m_nAuswahl = static_cast<int>(i);
    m_ui.ZeigeListe();
}

// Heights come from Z and widths from Y. FelderNach is the way back and must stay its mirror
// image, or a profile would change merely by being taken over.
SProfilFelder M::FelderAus(const CProfilDaten& p) const
{
    using P = CProfilDaten;
    SProfilFelder f;
    f.dSpannabstand = p.m_dMaxSpannbockabstand;
    f.strInfo = p.m_strProfiltyp;
    f.dKollHoeheMin = p.m_dKollMin[P::Z];
    f.dKollHoeheMax = p.m_dKollMax[P::Z];
    f.dKollBreiteMin = p.m_dKollMin[P::Y];
    f.dKollBreiteMax = p.m_dKollMax[P::Y];
    f.dHuellHoeheMin = p.m_dHuellMin[P::Z];
    f.dHuellHoeheMax = p.m_dHuellMax[P::Z];
    f.dHuellBreiteMin = p.m_dHuellMin[P::Y];
    f.dHuellBreiteMax = p.m_dHuellMax[P::Y];
    f.dOffsetY = p.m_dMesstasterOffsetY;
    f.dOffsetZ = p.m_dMesstasterOffsetZ;
    f.dProfilY = p.m_dProfilNullY;
    f.dProfilZ = p.m_dProfilNullZ;
    f.dAnlageY = p.m_dAnlageNullY;
    f.dAnlageZ = p.m_dAnlageNullZ;
    f.bNiederhalter = p.m_bNiederhalterUnten;
    // "4711.02" is split into "4711" and ".02", while "4711" alone gets the blank ending.
    const std::string& a = p.m_szAnlage;
    f.strAnlage = a.substr(0, a.find('.'));
    // A file without designation has no fixture, as "0" says.
    if (f.strAnlage.empty())
        f.strAnlage = "0";
    // The search starts at index 1, so a leading dot does not count as the start of an ending. The
    // length test keeps a.size() - 3 from wrapping below zero.
    const auto punkt = a.find('.', 1);
    f.strAnlagenEndung = punkt != std::string::npos && a.size() >= 3 ? a.substr(a.size() - 3) : "   ";
    f.strDarstellung = DarstellungsText(p);
    f.strFarbe = FarbName(p.m_nAnlagenFarbe);
    return f;
}

// Writes the form values into p but leaves file name and directories alone, so the working copy
// keeps its identity until AenderungenSpeichern gives it another name.
void M::FelderNach(const SProfilFelder& f, CProfilDaten& p) const
{
    using P = CProfilDaten;
    p.m_dKollMin[P::Z] = f.dKollHoeheMin;
    p.m_dKollMax[P::Z] = f.dKollHoeheMax;
    p.m_dKollMin[P::Y] = f.dKollBreiteMin;
    p.m_dKollMax[P::Y] = f.dKollBreiteMax;
    p.m_dHuellMin[P::Z] = f.dHuellHoeheMin;
    p.m_dHuellMax[P::Z] = f.dHuellHoeheMax;
    p.m_dHuellMin[P::Y] = f.dHuellBreiteMin;
    p.m_dHuellMax[P::Y] = f.dHuellBreiteMax;
    p.m_strProfiltyp = f.strInfo;
    p.m_bNiederhalterUnten = f.bNiederhalter;
    p.m_dMaxSpannbockabstand = f.dSpannabstand;
    p.m_dProfilNullY = f.dProfilY;
    p.m_dProfilNullZ = f.dProfilZ;
    p.m_dAnlageNullY = f.dAnlageY;
    p.m_dAnlageNullZ = f.dAnlageZ;
    p.m_dMesstasterOffsetY = f.dOffsetY;
    p.m_dMesstasterOffsetZ = f.dOffsetZ;
    // At most six characters plus a three-character ending: "4711" and ".02" become "4711.02".
    p.m_szAnlage = f.strAnlage.substr(0, 6) + f.strAnlagenEndung.substr(0, 3);
    p.m_bBearbGespiegelt = Gespiegelt(f.strDarstellung) ? 1 : 0;
    p.m_nBearbDarstellung = WinkelAus(f.strDarstellung);
    // The form holds the colour as text, so the number is found by comparing the translated names.
    // A text that matches none leaves 0.
    p.m_nAnlagenFarbe = 0;
    for (int i = 0; i < 16; ++i)
        if (FarbName(i) == f.strFarbe) {
            p.m_nAnlagenFarbe = i;
            break;
        }
}

// Puts the model back into plain viewing of the selected profile; pending edits, a pending new
// name and another target directory are all forgotten.
void M::ZeigeAusgewaehltesProfil()
{
    const std::string name = AusgewaehlterName();
    if (name.empty())
        return;
    m_bEditieren = false;
    m_bGeaendert = false;
    m_bAnderesVerzeichnis = false;
    // Equal names mean that no renaming is pending; DatenUebernehmen recognises one by the
    // difference between the two.
    m_strProfilName = m_strNeuerName = name;
    if (const CProfilDaten* p = SucheProfil(name)) {
        // Edits work on this copy, and the array element stays untouched until
        // AenderungenSpeichern, which makes it the yardstick for what has changed.
        m_ProfilKopie = *p;
        m_felder = FelderAus(*p);
        // SpeichernUnter needs the orientation as loaded to work out the ending for a turned
        // profile. An unknown one counts as index 0.
        m_nDarstellungBeimLaden = std::max(0, DarstellungsIndex(m_felder.strDarstellung));
        // A missing drawing is reported, yet the profile is still shown. "0" is put into
        // m_aAnlagen by LeseAnlagen and so raises no report.
        if (std::find(m_aAnlagen.begin(), m_aAnlagen.end(), m_felder.strAnlage) == m_aAnlagen.end()) {
            CFehlerDaten d;
            d.Setze(19101, 1, plattform::Formatiere("Failure in Directory %s",
                                                    m_umgebung().anlagenVerzeichnis.string().c_str()),
                    m_ui.Text(33491));
            d.m_strDatei = m_felder.strAnlage;
            m_fehler.ZeigeFehler(d);
        }
    }
    m_ui.ZeigeFelder();
    m_ui.AktualisiereSkizze(HINWEIS_EINPASSEN);
}

void M::TastenZurueck() { m_ui.ZeigeTasten(); }

void M::UmschaltenEditieren()
{
    if (!m_bEditieren) {
        m_bEditieren = true;
        m_ui.ZeigeTasten();
        m_ui.ZeigeFelder();
        m_ui.Meldung(m_ui.Text(32918));
        return;
    }
    m_bEditieren = false;
    m_ui.ZeigeTasten();
    if (DatenUebernehmen(false)) {
        m_ui.ZeigeFelder();
        m_ui.FokusAufListe();
    }
}

void M::FelderNeuFuellen()
{
    m_felder = FelderAus(m_ProfilKopie);
    m_ui.ZeigeFelder();
    m_ui.AktualisiereSkizze(HINWEIS_EINPASSEN);
}

// Takes the form into the working copy and, with bFragen, offers to save. True means that the
// caller may move on; false means that the form has to stay as it is, be it for a wrong value, a
// cancelled question or a failed write.
bool M::DatenUebernehmen(bool bFragen)
{
    // Messages and questions shown below can lead back into this method, for instance through a
    // change of focus; the nested call is turned away. SFreigabe clears the flag on each way out,
    // early returns included.
    if (m_bUebernahmeLaeuft)
        return false;
    m_bUebernahmeLaeuft = true;
    struct SFreigabe {
        bool& b;
        ~SFreigabe() { b = false; }
    } freigabe{m_bUebernahmeLaeuft};
    if (!m_bEditieren)
        return true;

    // Reading goes into a local copy, so an unreadable or out-of-range input leaves m_felder
    // untouched.
    SProfilFelder f = m_felder;
    if (!m_ui.HoleFelder(f))
        return false;
    for (const SFeld& d : Felder()) {
        const double v = f.*d.pWert;
        if (v < d.dMin || v > d.dMax) {
            m_ui.FeldFehler(d.nId, BereichsText(d.dMin, d.dMax));
            return false;
        }
    }
    m_felder = f;
    const CProfilDaten vorher = m_ProfilKopie;
    FelderNach(f, m_ProfilKopie);
    const CProfilDaten* gespeichert = SucheProfil(m_ProfilKopie.m_strDateiname);
    if (!gespeichert)
        return false;
    // The stored record goes through the same conversion as the form, so exact comparison is
    // enough even for the doubles. The flag is set here but not cleared: typing the old value back
    // after an accepted change still counts as changed.
    const SProfilFelder g = FelderAus(*gespeichert);
    // The record's fixture designation as the form composes it.
    auto anlage = [](const SProfilFelder& x) { return x.strAnlage.substr(0, 6) + x.strAnlagenEndung.substr(0, 3); };
    if (!(f.dSpannabstand == g.dSpannabstand && f.strInfo == g.strInfo &&
                       f.dKollHoeheMin == g.dKollHoeheMin && f.dKollHoeheMax == g.dKollHoeheMax &&
                       f.dKollBreiteMin == g.dKollBreiteMin && f.dKollBreiteMax == g.dKollBreiteMax &&
                       f.dHuellHoeheMin == g.dHuellHoeheMin && f.dHuellHoeheMax == g.dHuellHoeheMax &&
                       f.dHuellBreiteMin == g.dHuellBreiteMin && f.dHuellBreiteMax == g.dHuellBreiteMax &&
                       f.dOffsetY == g.dOffsetY && f.dOffsetZ == g.dOffsetZ && f.dProfilY == g.dProfilY &&
                       f.dProfilZ == g.dProfilZ && f.dAnlageY == g.dAnlageY && f.dAnlageZ == g.dAnlageZ &&
                       f.bNiederhalter == g.bNiederhalter && anlage(f) == anlage(g) &&
                       f.strDarstellung == g.strDarstellung && f.strFarbe == g.strFarbe))
        m_bGeaendert = true;
    if (m_bGeaendert)
        m_ui.AktualisiereSkizze(HINWEIS_WERTE);
    else if (m_strNeuerName != m_strProfilName)
        m_ui.AktualisiereSkizze(HINWEIS_ZEIGEN);
    // A new name counts as a change even if every value is the same, so that saving under another
    // name writes a file.
    if (m_strNeuerName != m_strProfilName) {
        if (!m_strNeuerName.empty())
            m_strProfilName = m_strNeuerName;
        m_bGeaendert = true;
    }
    // Without the question the edits rest in m_ProfilKopie, and m_bGeaendert reminds the next call
    // with bFragen to ask.
    if (!m_bGeaendert || !bFragen)
        return true;
    switch (AenderungenSpeichern(true)) {
    // A failed write arrives here as well. The working copy goes back to its state before this
    // call, not to the stored profile, so changes accepted earlier survive.
    case EProfilAntwort::Abbrechen:
        m_ProfilKopie = vorher;
        m_strProfilName = m_strNeuerName = vorher.m_strDateiname;
        m_bAnderesVerzeichnis = false;
        FelderNeuFuellen();
        return false;
    case EProfilAntwort::Nein:
        if (const CProfilDaten* s = SucheProfil(vorher.m_strDateiname))
            m_ProfilKopie = *s;
        m_strProfilName = m_strNeuerName = m_ProfilKopie.m_strDateiname;
        FelderNeuFuellen();
        return true;
    case EProfilAntwort::Ja:
    default:
        return true;
    }
}

bool M::Geschrieben(CProfilDaten& p, const std::string& strName)
{
    if (p.SchreibeDatei() == 0)
        return true;
    m_ui.Meldung(MitName(32908, strName));
    if (const CQEXFehlerInfo* f = p.GetFehler())
        f->ZeigeFehler(m_fehler);
    return false;
}

// Saves the working copy either into the profile directory, with array and list, or as a file in
// another directory. When nothing has changed it answers Ja without writing; pGeschrieben tells
// the two apart.
EProfilAntwort M::AenderungenSpeichern(bool bFragen, bool* pGeschrieben)
{
    // Returned as "cancel" with *pGeschrieben false when a write failed.
    if (pGeschrieben)
        *pGeschrieben = false;
    if (!m_bGeaendert)
        return EProfilAntwort::Ja;
    const EProfilAntwort a =
        bFragen ? m_ui.Frage(MitName(32915, m_strProfilName), true, false) : EProfilAntwort::Ja;
    if (a == EProfilAntwort::Abbrechen)
        return a;
    if (a == EProfilAntwort::Nein) {
        m_bGeaendert = false;
        m_bEditieren = false;
        m_ui.ZeigeTasten();
        return a;
    }
    // The check runs on a copy, so m_ProfilKopie keeps the entered values whatever Pruefen does to
    // its object.
    CProfilDaten pruef = m_ProfilKopie;
    if (!pruef.Pruefen()) {
        const auto b = m_ui.Frage(MitName(33027, m_strProfilName), true, false);
        if (b == EProfilAntwort::Abbrechen)
            return b;
        if (b == EProfilAntwort::Nein) {
            m_bGeaendert = false;
            return b;
        }
        // The form keeps every maximum within what the reader takes, so a faulty profile
        // saved anyway can still be read and mended at the next start.
        using P = CProfilDaten;
        const auto& k = m_ProfilKopie;
        if (k.m_dHuellMax[P::Y] > 250.0 || k.m_dKollMax[P::Y] > 250.0 || k.m_dHuellMax[P::Z] > 250.0 ||
            k.m_dKollMax[P::Z] > 250.0) {
            m_ui.Meldung(MitName(32908, m_strProfilName));
            return EProfilAntwort::Abbrechen;
        }
    }
    const std::string alterName = m_ProfilKopie.m_strDateiname;
    if (!m_bAnderesVerzeichnis) {
        auto* a2 = Profile();
        if (!a2)
            return EProfilAntwort::Abbrechen;
        // An element of that name is overwritten in place, and its old content is put back if the
        // write fails, so that the array keeps matching the disk. Under a new name the record is
        // added and the original profile remains.
        if (CProfilDaten* e = SucheProfil(m_strProfilName)) {
            const CProfilDaten sicher = *e;
            m_ProfilKopie.m_strDateiname = m_strProfilName;
            *e = m_ProfilKopie;
            if (!Geschrieben(*e, m_strProfilName)) {
                *e = sicher;
                m_ProfilKopie.m_strDateiname = alterName;
                return EProfilAntwort::Abbrechen;
            }
        } else {
            CProfilDaten neu = m_ProfilKopie;
            neu.m_strDateiname = m_strProfilName;
            neu.m_strProfilVerzeichnis = ProfilVerzeichnis();
            // Only a written profile joins the array.
            if (!Geschrieben(neu, m_strProfilName))
                return EProfilAntwort::Abbrechen;
            m_ProfilKopie.m_strDateiname = m_strProfilName;
            a2->push_back(neu);
        }
        if (pGeschrieben)
            *pGeschrieben = true;
        // Entry and position depend on the type text, so the entry is taken out and sorted in
        // again; for a new name there is nothing to take out. SucheProfil finds the element,
        // because both branches above left one with this name.
        EntferneEintrag(m_strProfilName);
        FuegeEintragEin(Eintrag(*SucheProfil(m_strProfilName)));
        m_bGeaendert = false;
        WaehleProfil(m_strProfilName);
        return EProfilAntwort::Ja;
    }
    // For another directory just this copy is renamed and redirected; array, list and
    // m_ProfilKopie keep the stored name.
    CProfilDaten kopie = m_ProfilKopie;
    kopie.m_strDateiname = m_strProfilName;
    kopie.m_strZielVerzeichnis = m_strVerzeichnis;
    kopie.m_bZielVerzeichnis = 1;
    if (!Geschrieben(kopie, m_strProfilName))
        return EProfilAntwort::Abbrechen;
    if (pGeschrieben)
        *pGeschrieben = true;
    // The profile directory keeps its profile: the view shows the stored one again.
    m_bGeaendert = false;
    m_bAnderesVerzeichnis = false;
    m_strProfilName = m_strNeuerName = alterName;
    m_ui.ZeigeTasten();
    return EProfilAntwort::Ja;
}

void M::UebernehmenUndBeenden()
{
    if (DatenUebernehmen(true)) {
        m_bEditieren = false;
        m_ui.ZeigeFelder();
        m_ui.FokusAufListe();
    }
    m_ui.ZeigeTasten();
}

void M::Sichern()
{
    UebernehmenUndBeenden();
    m_ui.AktualisiereSkizze(HINWEIS_EINPASSEN);
}

// The form is redrawn before DatenUebernehmen, since that method reads the controls back through
// HoleFelder and would otherwise pick up the old choice.
void M::OnAuswahl(int nId, const std::string& strText)
{
    switch (nId) {
    case IDC_FARBE: m_felder.strFarbe = strText; break;
    case IDC_ANLAGE: m_felder.strAnlage = strText; break;
    case IDC_ANLAGEN_ENDUNG: m_felder.strAnlagenEndung = strText; break;
    default: return;
    }
    m_ui.ZeigeFelder();
    DatenUebernehmen(false);
}

void M::OnDarstellungGewaehlt(const std::string& strNeu)
{
    SProfilFelder f = m_felder;
    if (!m_ui.HoleFelder(f))
        return;
    const std::string alt = f.strDarstellung;
    f.strDarstellung = strNeu;
    int nWinkel;
    // With the mirroring unchanged, the difference is enough: from "90" to "270" the envelopes
    // turn by 180, and from "270" to "90" by -180.
    if (Gespiegelt(strNeu) == Gespiegelt(alt)) {
        nWinkel = WinkelAus(strNeu) - m_ProfilKopie.m_nBearbDarstellung;
    } else {
        // When the mirroring changes, the envelopes are first turned back to 0, then Huell is
        // reflected within the width of Koll, then the new angle is applied in full. With a Koll
        // maximum of 100, a Huell of 10 to 70 becomes 30 to 90; bMin keeps the 10 that is
        // overwritten in between.
        DreheHuellkurven(f, -WinkelAus(alt), f.dKollBreiteMax / 2.0, f.dKollHoeheMax / 2.0);
        const double bMin = f.dHuellBreiteMin;
        f.dHuellBreiteMin = f.dKollBreiteMax - f.dHuellBreiteMax;
        f.dHuellBreiteMax = f.dKollBreiteMax - bMin;
        nWinkel = WinkelAus(strNeu);
    }
    DreheHuellkurven(f, nWinkel, f.dKollBreiteMax / 2.0, f.dKollHoeheMax / 2.0);
    m_felder = f;
    m_ui.ZeigeFelder();
    DatenUebernehmen(false);
}

// Puts a picked point into the field that has the focus, Z for heights and Y for widths. With the
// focus elsewhere it returns false and changes nothing.
bool M::UebernehmeKoordinate(double dY, double dZ)
{
    double SProfilFelder::*ziel = nullptr;
    bool bZ = false;
    switch (m_nFokusFeld) {
    case IDC_KOLL_HOEHE_MIN: ziel = &SProfilFelder::dKollHoeheMin; bZ = true; break;
    case IDC_KOLL_HOEHE_MAX: ziel = &SProfilFelder::dKollHoeheMax; bZ = true; break;
    case IDC_KOLL_BREITE_MIN: ziel = &SProfilFelder::dKollBreiteMin; break;
    case IDC_KOLL_BREITE_MAX: ziel = &SProfilFelder::dKollBreiteMax; break;
    case IDC_HUELL_HOEHE_MIN: ziel = &SProfilFelder::dHuellHoeheMin; bZ = true; break;
    case IDC_HUELL_HOEHE_MAX: ziel = &SProfilFelder::dHuellHoeheMax; bZ = true; break;
    case IDC_HUELL_BREITE_MIN: ziel = &SProfilFelder::dHuellBreiteMin; break;
    case IDC_HUELL_BREITE_MAX: ziel = &SProfilFelder::dHuellBreiteMax; break;
    default: return false;
    }
    // Values typed into the other fields are collected first, because ZeigeFelder would overwrite
    // them with the old ones.
    SProfilFelder f = m_felder;
    if (m_ui.HoleFelder(f))
        m_felder = f;
    m_felder.*ziel = bZ ? dZ : dY;
    m_ui.ZeigeFelder();
    DatenUebernehmen(false);
    return true;
}

// Proposes a name whose ending fits the current orientation, lets the user choose, checks the
// choice, and hands over to UebernehmenUndBeenden through m_strNeuerName and m_strVerzeichnis.
void M::SpeichernUnter()
{
    m_bAnderesVerzeichnis = false;
    std::string name = m_ProfilKopie.m_strDateiname;
    const int d = std::max(0, DarstellungsIndex(DarstellungsText(m_ProfilKopie)));
    int nPosition = 0;
    const auto punkt = name.find('.');
    if (punkt != std::string::npos) {
        // Example: 123456.01 was loaded with "90" and now stands at "180". Row 1 holds index 1 in
        // column 0, and column 0 holds index 2 in row 2, so 123456.02 is proposed. With "/90",
        // index 5, row 5 is found and the ending is "06".
        const int r = PositionsIndex(name.size() >= 2 ? std::string_view(name).substr(name.size() - 2) : "");
        const CTabelle t = Positionstabelle();
        int o = -1, z = -1;
        for (int j = 0; j < 8 && o < 0; ++j)
            if (t[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)] == m_nDarstellungBeimLaden)
                o = j;
        for (int i = 0; o >= 0 && i < 8 && z < 0; ++i)
            if (t[static_cast<std::size_t>(i)][static_cast<std::size_t>(o)] == d)
                z = i;
        if (o >= 0 && z >= 0) {
            nPosition = z;
            name = name.substr(0, punkt + 1) + PositionsEndungen()[static_cast<std::size_t>(z)];
        } else {
            m_ui.Meldung("Programmfehler Aufspannlage");
        }
    }
    std::string pfad, endung;
    if (!m_ui.SpeichernDialog(name, ProfilVerzeichnis().string(), kFilterSpeichern, nPosition + 1, pfad, endung))
        return;
    const fs::path gewaehlt = pfad;
    const std::string datei = gewaehlt.filename().string();
    const auto p = datei.find('.');
    if (p != std::string::npos) {
        // A typed ending takes precedence over the one from the dialog and must be in the table,
        // so 123456.04 is refused. Without a dot the dialog's ending is appended below.
        endung = datei.substr(p + 1);
        const auto& e = PositionsEndungen();
        if (std::find(e.begin(), e.end(), endung) == e.end()) {
            m_ui.Meldung(MitName(33142, endung));
            return;
        }
    }
    const std::string neu = datei.substr(0, p) + "." + endung;
    // The name becomes a file name: only a profile number is taken.
    if (!PruefeProfilnummer(neu).m_bAkzeptiert || !plattform::IstZulaessigerNamensteil(neu)) {
        m_ui.Meldung(MitName(33142, endung));
        return;
    }
    m_strNeuerName = neu;
    m_strVerzeichnis = gewaehlt.parent_path().string();
    // Setting m_bGeaendert makes sure that an unchanged profile is written to the other directory
    // too, as AenderungenSpeichern returns early without it.
    if (!GleichesVerzeichnis(gewaehlt.parent_path(), ProfilVerzeichnis())) {
        m_bAnderesVerzeichnis = true;
        m_bGeaendert = true;
    }
    UebernehmenUndBeenden();
}
