/*
 * Holds the logic of the tool dialogs: copying a tool to another place, checking the cooling
 * interval, listing angle heads and holders, thread parameters and the tool dialog itself. The
 * tool dialog edits a working copy of the tool beside a map of field values, in which radii appear
 * as diameters. VerlasseFeld and the choice methods update these and redraw the preview where the
 * shape may have changed, and OnOK writes the copy back to the tool once its checks pass. The
 * thread dialog's values come in through OnGewinde.
 */
#include "kern/bildschirme/verwaltung/WzDialogeModell.h"

#include "kern/eingaben/TextFunktionen.h"
#include "kern/werkzeuge/XmlGewindedaten.h"

#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace fs = std::filesystem;

namespace {

constexpr int kFehlerortVerzeichnis = 90001;
constexpr short kFehlerVerzeichnis = 114;

void MeldeVerzeichnis(const fs::path& dir, IFehlerSenke& senke)
{
    CFehlerDaten f;
    f.m_strDatei = dir.string();
    f.Setze(kFehlerortVerzeichnis, kFehlerVerzeichnis,
            plattform::Formatiere("Failure in Directory %s", dir.string().c_str()));
    senke.ZeigeFehler(f);
}

// Titles of the files matching the pattern; false when the directory cannot be read.
bool Titel(const fs::path& dir, const char* muster, std::vector<std::string>& aTitel)
{
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return false;
    for (const std::string& name : plattform::SucheDateien(dir, muster))
        aTitel.push_back(fs::path(name).stem().string());
    return true;
}

std::string ZahlText(double d)
{
    return EntferneEndnullen(plattform::Formatiere("%.3f", d));
}

// Leading decimal number of a text ("  7   " -> 7), or 0 without one.
int FuehrendeZahl(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    long n = 0;
    bool bZiffer = false;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        bZiffer = true;
        // Capping inside the loop keeps long digit strings from overflowing: "12345678" stays at
        // 1000000 from the seventh digit on.
        n = std::min(n * 10 + (s[i] - '0'), 1000000L);
    }
    // -1 marks a text that has no digit after its leading blanks, which keeps it apart from a
    // typed 0.
    return bZiffer ? static_cast<int>(n) : -1;
}

} // namespace

// ---------------------------------------------------------------------------- copy

CWzKopierenModell::CWzKopierenModell(const CWzVerwaltungDoc& doc, int nQuelle, std::string strManuell)
    : m_doc(doc), m_nQuelle(nQuelle), m_strManuell(std::move(strManuell))
{
    // The document is held by reference and must outlive the model. Numbered targets are padded,
    // place 7 as "   7   ", and FuehrendeZahl skips the leading blanks when such a text is read
    // back.
    m_strQuelle = doc.IstManuellerPlatz(nQuelle) ? m_strManuell : plattform::Formatiere("%2d", nQuelle);
    for (int p : doc.KopierZiele(nQuelle))
        m_aZiele.push_back({doc.IstManuellerPlatz(p) ? m_strManuell : plattform::Formatiere("  %2d   ", p), p});
}

// The target stays 0 on an empty text and on each refusal, so callers must treat 0 as no copy even
// when the result is true.
bool CWzKopierenModell::OnOK(const std::string& strText, int nAuswahl, IWzDialogMelder& melder)
{
    m_nZiel = 0;
    if (strText.empty())
        return true;
    int nZiel = 0;
    // The index counts only while the text still equals the entry's; after typing over a selection
    // the text decides.
    if (nAuswahl >= 0 && nAuswahl < static_cast<int>(m_aZiele.size()) && m_aZiele[nAuswahl].strText == strText) {
        // Each "manuell" entry stands for its own place.
        nZiel = m_aZiele[nAuswahl].nPlatz;
    } else {
        const int n = FuehrendeZahl(strText);
        // Text without a number becomes the place just past the magazine: with 40 magazine places
        // it is 41. The checks below still apply to it.
        nZiel = n >= 0 ? n : m_doc.Einstellungen().nMagazinPlaetze + 1;
    }
    const CWzDatenArray& a = m_doc.m_arrWzDaten;
    const bool bImBereich = nZiel >= 1 && nZiel < a.GetSize();
    // Place 0 is neither a valid target nor a valid source. The range tests stand before the
    // subscript because || stops at the first true part and so protects the access to
    // a[m_nQuelle].
    if (!bImBereich || m_nQuelle < 1 || m_nQuelle >= a.GetSize() ||
        !a[m_nQuelle].IstFuerPlatzZulaessig(nZiel, m_doc.Einstellungen().nMagazinPlaetze)) {
        melder.Meldung(IDS_NICHT_GEEIGNET, {std::to_string(m_nQuelle), std::to_string(nZiel)});
        return false;
    }
    if ((a[nZiel].m_nStatus & WZ_STATUS_BELEGT) && !melder.Frage(IDS_UEBERSCHREIBEN, {std::to_string(nZiel)}))
        return false;
    m_nZiel = nZiel;
    return true;
}

CPruefErgebnis CWzKuehlmittelWerte::PruefeIntervall(int n)
{
    if (n < 0 || n > kMaxIntervall)
        return CPruefErgebnis::Fehler(kMeldungGanzzahlZwischen, {"0", std::to_string(kMaxIntervall)});
    return CPruefErgebnis::Ok();
}

std::vector<std::string> WinkelkopfListe(const fs::path& dir, const std::string& strKein, IFehlerSenke& senke)
{
    std::vector<std::string> a{strKein};
    if (!Titel(dir, "*.wk", a))
        MeldeVerzeichnis(dir, senke);
    return a;
}

std::vector<std::string> AufnahmeListe(const fs::path& dir, const std::string& strFreieAufnahme, IFehlerSenke& senke)
{
    std::vector<std::string> a;
    if (!Titel(dir, "A*.dxf", a))
        MeldeVerzeichnis(dir, senke);
    // The free holder has to stay last: AufnahmeIndex and the fallback in Oeffne take the last
    // entry for it.
    a.push_back(strFreieAufnahme);
    return a;
}

// ---------------------------------------------------------------------------- thread parameters

const std::array<const char*, 6>& CWzBohrparameterModell::Groessen()
{
    // The order pairs by index with the diameter lists in OnOK and in the tool dialog's Oeffne and
    // OnGewinde. A size added here must be added to each of them, or their loops read past the
    // end.
    static const std::array<const char*, 6> g = {"M3", "M4", "M5", "M6", "M8", "M10"};
    return g;
}

// Without a readable file the dialog goes on with no presets loaded from it, and OnOK then accepts
// the values without saving them.
void CWzBohrparameterModell::Oeffne(const fs::path& konfigurationVerzeichnis, IWzDialogMelder& melder)
{
    m_pfad = CXmlGewindedaten::DateiPfad(konfigurationVerzeichnis);
    m_bDokument = CXmlGewindedaten::LadeDokument(m_pfad, m_dok);
    if (!m_bDokument) {
        melder.Meldung(IDS_NICHT_GELADEN, {m_pfad.string()});
        return;
    }
    CXmlGewindedaten x;
    x.Lese(m_dok.document_element(), true);
    m_aVorgaben = std::move(x.m_aVorgaben);
}

// The stored factor is a fraction and the dialog shows percent, so 0.95 becomes 95. Without a
// match for kind, material and chosen size nothing changes, the material included.
bool CWzBohrparameterModell::SetzeVorgabe(int nArt, int nMaterial)
{
    for (const CGewindevorgabe& v : m_aVorgaben) {
        if (v.m_nArt == nArt && v.m_strMaterial == MaterialName(nMaterial) && v.m_strGewindegroesse == m_w.strGroesse) {
            m_w.dKorrektur = v.m_dKorrekturfaktor * 100.0;
            m_w.dDrehzahl = v.m_dDrehzahl;
            m_w.dSteigung = v.m_dSteigung;
            m_w.dKernbohrung = v.m_dKernbohrung;
            m_w.nMaterial = nMaterial;
            return true;
        }
    }
    return false;
}

void CWzBohrparameterModell::WaehleGroesse(const std::string& strGroesse)
{
    // Choosing the same size again keeps the entered values; a different one clears them and goes
    // back to material 1.
    if (strGroesse == m_w.strGroesse)
        return;
    m_w.nMaterial = 1;
    m_w.dDrehzahl = m_w.dKernbohrung = m_w.dKorrektur = m_w.dSteigung = 0.0;
    m_w.strGroesse = strGroesse;
}

bool CWzBohrparameterModell::OnOK(IWzDialogMelder& melder, int* pFehlerFeld)
{
    const short nMat = static_cast<short>(m_w.nMaterial);
    // The size has no number, so 0.0 fills its slot; the check gets the size as text in every
    // call. The first field that fails ends the run and is handed back if the caller passed a
    // pointer for it.
    const std::pair<int, double> felder[] = {{kIdGewindegroesse, 0.0},
                                             {kIdDrehzahl, m_w.dDrehzahl},
                                             {kIdKernloch, m_w.dKernbohrung},
                                             {kIdKorrekturfaktor, m_w.dKorrektur},
                                             {kIdSteigung, m_w.dSteigung}};
    for (const auto& [nId, dWert] : felder) {
        const CPruefErgebnis e = PruefeGewindeparameter(nId, dWert, nMat, m_w.strGroesse);
        if (!e.m_bAkzeptiert) {
            melder.Meldung(e.m_nMeldung, e.m_aArgumente);
            if (pFehlerFeld)
                *pFehlerFeld = nId;
            return false;
        }
    }
    if (!m_bDokument)
        return true;
    CGewindevorgabe r;
    r.m_nArt = CGewindevorgabe::kKunde;
    r.m_strMaterial = MaterialName(m_w.nMaterial);
    r.m_strGewindegroesse = m_w.strGroesse;
    const auto& g = Groessen();
    constexpr double kDurchmesser[] = {3, 4, 5, 6, 8, 10};
    for (std::size_t i = 0; i < g.size(); ++i)
        if (m_w.strGroesse == g[i])
            r.m_dDurchmesser = kDurchmesser[i];
    r.m_dKorrekturfaktor = m_w.dKorrektur / 100.0;
    r.m_dDrehzahl = m_w.dDrehzahl;
    r.m_dSteigung = m_w.dSteigung;
    r.m_dKernbohrung = m_w.dKernbohrung;
    // The file only changes where it has the size: a size without customer values would be
    // lost silently, so it is reported.
    const bool bVorhanden = std::any_of(m_aVorgaben.begin(), m_aVorgaben.end(), [&](const CGewindevorgabe& v) {
        return v.m_nArt == CGewindevorgabe::kKunde && v.m_strMaterial == r.m_strMaterial &&
               v.m_strGewindegroesse == r.m_strGewindegroesse;
    });
    if (!bVorhanden) {
        melder.Meldung(IDS_KEINE_KUNDENWERTE, {m_pfad.string(), r.m_strGewindegroesse + " " + r.m_strMaterial});
        // Still a success: the values remain accepted for the dialog, they are just not stored as
        // a preset.
        return true;
    }
    CXmlGewindedaten x;
    x.m_aVorgaben = {r};
    x.Schreibe(m_dok.document_element());
    std::string fehler;
    // A failed save is reported too, but does not turn the result to false.
    if (!CXmlGewindedaten::SpeichereDokument(m_dok, m_pfad, &fehler))
        melder.Meldung(IDS_DATEI_NICHT_GESPEICHERT, {m_pfad.string(), fehler});
    return true;
}

// ---------------------------------------------------------------------------- tool dialog

const std::array<SWzDialogZeile, 19>& CWzDialogModell::ZeilenIds()
{
    // The row index is shared with kTabelle in Art and with the array from Zeilen, so rows must be
    // moved in both tables together.
    static const std::array<SWzDialogZeile, 19> z = {{
        {1277, 1237, 0},    {1239, 1010, 1038}, {1241, 1024, 1039}, {1231, 1025, 1040}, {1120, 1026, 1041},
        {1124, 1029, 1062}, {1121, 1032, 1042}, {1122, 1033, 1043}, {1123, 1034, 1045}, {1131, 1035, 1047},
        {1132, 1086, 1063}, {1128, 1051, 1901}, {1129, 1052, 1836}, {1135, 1044, 1055}, {1138, 1046, 1057},
        {1869, 1867, 1059}, {1870, 1868, 1061}, {1130, 1084, 0},    {1957, 1956, 0},
    }};
    return z;
}

CWzDialogModell::EArt CWzDialogModell::Art(int nTyp, int nZeile)
{
    // One string per row, one letter per type 1..7: E editable, R read-only, F editable with
    // the generic holder only, - hidden.
    static const char* const kTabelle[19] = {
        "----R--", "EEEEEEE", "-EEE-E-", "EEEE-EE", "-EEE-EE", "-----E-", "EEE----", "-E-E-EE", "EEEEREE",
        "-E-E-EE", "-----E-", "----R--", "----R--", "FFFFFFF", "FFFFFFF", "FFFEFFF", "FFFEFFF", "----R--",
        "EEEEEEE",
    };
    // Type 0, which Typ gives for an unknown name, hides all rows this way.
    if (nTyp < 1 || nTyp > 7 || nZeile < 0 || nZeile > 18)
        return EArt::Versteckt;
    // Type 5 in row 0 picks character 4 of "----R--" and gets read-only; the other six types hide
    // that row.
    switch (kTabelle[nZeile][nTyp - 1]) {
    case 'E': return EArt::Editierbar;
    case 'R': return EArt::NurLesen;
    case 'F': return EArt::Frei;
    default: return EArt::Versteckt;
    }
}

// m_daten refers to the caller's tool, which must outlive the model; m_kopie takes the edits until
// OnOK.
CWzDialogModell::CWzDialogModell(CWzDaten& daten, std::array<std::string, 8> typNamen, CWzZeichnungsUmgebung umgebung,
                                 CWzDatenGrenzen grenzen, IWzDialogOberflaeche& ui)
    : m_daten(daten), m_kopie(daten), m_typNamen(std::move(typNamen)), m_umgebung(std::move(umgebung)),
      m_grenzen(grenzen), m_ui(ui)
{
    // Numeric fields get their entry up front, since Text and VerlasseFeld take a missing entry to
    // mean that the id holds no number. The three fields left out are kept in strings of their
    // own.
    for (const SWzDialogZeile& z : ZeilenIds())
        if (z.nEdit != IDC_GEWINDE && z.nEdit != IDC_MATERIAL && z.nEdit != IDC_NAME)
            m_d[z.nEdit] = 0.0;
}

int CWzDialogModell::Typ() const
{
    for (int i = 1; i <= 7; ++i)
        if (m_typNamen[i] == m_strTyp)
            return i;
    return 0;
}

// Fields show diameters while the tool stores radii: a radius of 6 fills the field with 12, and
// VerlasseFeld halves it on the way back.
void CWzDialogModell::LadeAus(const CWzDaten& d)
{
    m_d[IDC_L1] = d.m_dLaenge1;
    m_d[IDC_L2] = d.m_dLaenge2;
    m_d[IDC_D1] = 2.0 * d.m_dRadius1;
    m_d[IDC_D2] = 2.0 * d.m_dRadius2;
    m_d[IDC_D3] = 2.0 * d.m_dRadius3;
    m_d[IDC_VB] = d.m_dVorschubBohren;
    m_d[IDC_VF] = d.m_dVorschubFraesen;
    m_d[IDC_N] = d.m_dDrehzahl;
    m_d[IDC_SL] = d.m_dSchneidenlaenge;
    m_d[IDC_W] = d.m_dWinkel;
    m_d[IDC_K] = d.m_dKernbohrung;
    m_d[IDC_P] = d.m_dSteigung;
    m_d[IDC_AL1] = d.m_dAufnahmeLaenge1;
    m_d[IDC_AD1] = 2.0 * d.m_dAufnahmeRadius1;
    m_d[IDC_AL2] = d.m_dAufnahmeLaenge2;
    m_d[IDC_AD2] = 2.0 * d.m_dAufnahmeRadius2;
    m_strAufnahme = d.m_strAufnahme;
    m_strName = d.m_strName;
    m_kuehlung = {d.m_nSpruehintervall, d.m_bSpruehduese1, d.m_bSpruehduese2};
    m_dKorrekturfaktor = d.m_dKorrekturfaktor;
    m_dLaenge3 = d.m_dLaenge3;
    m_gewinde.nMaterial = d.m_nMaterial == 2 ? 2 : 1;
}

void CWzDialogModell::Oeffne()
{
    LadeAus(m_daten);
    // The name list has eight entries, 0 to 7; a higher type number would read past it and gives
    // an empty name instead.
    m_strTyp = m_daten.m_nTyp <= 7 ? m_typNamen[m_daten.m_nTyp] : std::string();
    m_bWinkelkopf = m_daten.m_bWinkelkopf;
    m_nWinkelkopfRichtung = m_daten.m_nWinkelkopfRichtung;
    m_adWinkelkopf = m_daten.m_adWinkelkopf;
    m_strWinkelkopf = m_daten.m_strWinkelkopf;
    m_bNeu = !m_daten.HatWerkzeug();
    if (!m_bNeu) {
        const auto& g = CWzBohrparameterModell::Groessen();
        constexpr double kD[] = {3, 4, 5, 6, 8, 10};
        // The size is derived from the diameter by exact comparison, so 5 gives "M5" and 5.5
        // leaves the size as it was.
        for (std::size_t i = 0; i < g.size(); ++i)
            if (m_d[IDC_D1] == kD[i])
                m_gewinde.strGroesse = g[i];
        m_aTypliste = {m_strTyp};
    } else {
        m_bWinkelkopf = 0;
        m_nWinkelkopfRichtung = 0;
        m_adWinkelkopf = {};
        m_aTypliste.clear();
        for (int t : {1, 2, 4, 5, 6, 7})
            m_aTypliste.push_back(m_typNamen[t]);
        // The first type becomes the preset. It has to be set before OrdneFelderAn below, which
        // asks Typ for the number behind this name.
        m_strTyp = m_aTypliste.front();
    }
    OrdneFelderAn(m_bNeu);
    if (Typ() == WZ_TYP_GEWINDEBOHRER)
        m_strMaterial = CWzBohrparameterModell::MaterialName(m_gewinde.nMaterial);

    m_aAufnahmen = AufnahmeListe(m_umgebung.dxfVerzeichnis, m_umgebung.strFreieAufnahme, m_ui);
    // A holder whose drawing is not in the list falls back to the free holder at the end; the list
    // has at least that entry, so back() is valid.
    if (!IstFreieAufnahme() && std::find(m_aAufnahmen.begin(), m_aAufnahmen.end(), m_strAufnahme) == m_aAufnahmen.end())
        m_strAufnahme = m_aAufnahmen.back();

    if (m_daten.m_nTyp == WZ_TYP_SCHEIBENFRAESER && m_strAufnahme == "ascheibenf_370") {
        // This holder needs a hub of at least 47 mm and 120 mm diameter behind the disc.
        if (m_d[IDC_L2] < 47.0) {
            m_d[IDC_L2] = 47.0;
            m_kopie.m_dLaenge2 = 47.0;
        }
        if (m_kopie.m_dRadius2 < 60.0) {
            m_kopie.m_dRadius2 = 60.0;
            m_d[IDC_D2] = 120.0;
        }
    }
    if (m_bNeu && IstFreieAufnahme())
        OrdneFelderAn(false);
    ErzeugeZeichnung();
}

int CWzDialogModell::AufnahmeIndex() const
{
    if (IstFreieAufnahme())
        return static_cast<int>(m_aAufnahmen.size()) - 1;
    const auto it = std::find(m_aAufnahmen.begin(), m_aAufnahmen.end(), m_strAufnahme);
    return it == m_aAufnahmen.end() ? -1 : static_cast<int>(it - m_aAufnahmen.begin());
}

std::array<CWzDialogModell::SZeile, 19> CWzDialogModell::Zeilen() const
{
    std::array<SZeile, 19> z{};
    const int t = Typ();
    int k = 0;
    for (int i = 0; i < 19; ++i) {
        const EArt a = Art(t, i);
        if (a == EArt::Versteckt)
            continue;
        z[i].bSichtbar = true;
        // Rows marked F depend on the holder, so the rows have to be asked for again after a
        // holder change.
        z[i].bEditierbar = a == EArt::Editierbar || (a == EArt::Frei && IstFreieAufnahme());
        // Positions count just the shown rows, so hidden ones leave no gap: type 1 puts row 1 at
        // position 0 and row 3 at position 1.
        z[i].nPosition = k++;
    }
    return z;
}

void CWzDialogModell::OrdneFelderAn(bool bVorgaben)
{
    const int t = Typ();
    if (bVorgaben && t != 0) {
        // Presets go into the working copy first and LadeAus then refills the fields from it, so
        // earlier field entries are replaced.
        m_kopie.SetzeTypVorgaben(t, m_umgebung.strFreieAufnahme);
        LadeAus(m_kopie);
        if (t == WZ_TYP_GEWINDEBOHRER) {
            m_gewinde.strGroesse = "M5";
            m_dKorrekturfaktor = 0.0;
        }
    }
    if (t != WZ_TYP_GEWINDEBOHRER) {
        m_d[IDC_K] = 0.0;
        m_d[IDC_P] = 0.0;
    }
}

std::string CWzDialogModell::Text(int nId) const
{
    switch (nId) {
    case IDC_PLATZ: return plattform::Formatiere("%2d", m_daten.m_nPlatz);
    case IDC_TYP: return m_strTyp;
    case IDC_AUFNAHME: return m_strAufnahme;
    case IDC_GEWINDE: return m_gewinde.strGroesse;
    case IDC_MATERIAL: return m_strMaterial;
    case IDC_NAME: return m_strName;
    default: {
        const auto it = m_d.find(nId);
        return it == m_d.end() ? std::string() : ZahlText(it->second);
    }
    }
}

double CWzDialogModell::Wert(int nId) const
{
    const auto it = m_d.find(nId);
    return it == m_d.end() ? 0.0 : it->second;
}

// A rejected text changes neither the field value nor the working copy. Ids that hold no number
// are accepted unread, apart from the name.
CPruefErgebnis CWzDialogModell::VerlasseFeld(int nId, const std::string& strText)
{
    if (nId == IDC_NAME) {
        const CPruefErgebnis e = PruefeMaxZeichen40(strText);
        if (!e.m_bAkzeptiert)
            return e;
        m_strName = strText;
        if (m_kopie.m_strName != strText)
            m_kopie.m_strName = strText;
        return e;
    }
    if (m_d.find(nId) == m_d.end() || nId == IDC_GEWINDE)
        return CPruefErgebnis::Ok();
    double d = 0.0;
    if (!LeseFliesskomma(strText, d))
        return CPruefErgebnis::Fehler(kMeldungZahlErwartet);
    // These three must be numbers, but they are not held against the tool limits.
    if (nId != IDC_VB && nId != IDC_K && nId != IDC_P) {
        // The limits depend on the type, which may have changed since they were passed in, so a
        // copy gets the current one.
        CWzDatenGrenzen g = m_grenzen;
        g.m_nWzTyp = Typ();
        const CPruefErgebnis e = PruefeWzDaten(nId, d, g);
        if (!e.m_bAkzeptiert)
            return e;
    }
    m_d[nId] = d;
    // The snapshot spares a redraw when the field is left without a change to the tool.
    const CWzDaten vorher = m_kopie;
    switch (nId) {
    case IDC_L1: m_kopie.m_dLaenge1 = d; break;
    case IDC_L2: m_kopie.m_dLaenge2 = d; break;
    case IDC_SL: m_kopie.m_dSchneidenlaenge = d; break;
    case IDC_D1: m_kopie.m_dRadius1 = d / 2.0; break;
    case IDC_D2: m_kopie.m_dRadius2 = d / 2.0; break;
    case IDC_D3:
        m_kopie.m_dRadius3 = d / 2.0;
        // Relies on the new D3 already being in the map.
        SetzeLaenge3();
        break;
    case IDC_VB: m_kopie.m_dVorschubBohren = d; break;
    case IDC_VF: m_kopie.m_dVorschubFraesen = d; break;
    case IDC_N: m_kopie.m_dDrehzahl = d; break;
    case IDC_AL1: m_kopie.m_dAufnahmeLaenge1 = d; break;
    case IDC_AD1: m_kopie.m_dAufnahmeRadius1 = d / 2.0; break;
    case IDC_AL2: m_kopie.m_dAufnahmeLaenge2 = d; break;
    case IDC_AD2: m_kopie.m_dAufnahmeRadius2 = d / 2.0; break;
    case IDC_W: m_kopie.m_dWinkel = d; break;
    case IDC_K: m_kopie.m_dKernbohrung = d; break;
    case IDC_P: m_kopie.m_dSteigung = d; break;
    default: break;
    }
    if (!(m_kopie == vorher))
        ErzeugeZeichnung();
    return CPruefErgebnis::Ok();
}

void CWzDialogModell::SetzeLaenge3()
{
    // The third length is 5 where D3 differs from D2, limited by the length left between cutting
    // edge and holder. With L1 100, a longer holder length of 60 and SL 38, 2 remains and is
    // taken; with SL 30 there would be 10, so it stays 5.
    double l3 = m_d[IDC_D3] != m_d[IDC_D2] ? 5.0 : 0.0;
    l3 = std::min(l3, m_d[IDC_L1] - m_d[IDC_SL] - std::max(m_d[IDC_AL1], m_d[IDC_AL2]));
    m_dLaenge3 = l3;
    m_kopie.m_dLaenge3 = l3;
}

void CWzDialogModell::WaehleTyp(const std::string& strTyp)
{
    if (strTyp.empty() || strTyp == m_strTyp)
        return;
    m_strTyp = strTyp;
    OrdneFelderAn(true);
    if (IstFreieAufnahme())
        OrdneFelderAn(false);
    m_kopie.m_nTyp = static_cast<std::uint16_t>(Typ());
    m_kopie.m_strAufnahme = m_strAufnahme;
    // A tap goes straight on to the thread dialog, and OnGewinde redraws on its own, even after a
    // cancel.
    if (Typ() == WZ_TYP_GEWINDEBOHRER)
        OnGewinde();
    else
        ErzeugeZeichnung();
}

void CWzDialogModell::WaehleAufnahme(const std::string& strAufnahme)
{
    if (strAufnahme.empty())
        return;
    m_strAufnahme = strAufnahme;
    m_kopie.m_strAufnahme = strAufnahme;
    ErzeugeZeichnung();
}

void CWzDialogModell::OnGewinde()
{
    // The dialog works on a copy filled with the current fields, the factor as percent; a cancel
    // drops it.
    SGewindeWerte w = m_gewinde;
    w.dDrehzahl = m_d[IDC_N];
    w.dKernbohrung = m_d[IDC_K];
    w.dSteigung = m_d[IDC_P];
    w.dKorrektur = m_dKorrekturfaktor * 100.0;
    if (m_ui.Gewindeparameter(w)) {
        m_gewinde.strGroesse = w.strGroesse;
        const auto& g = CWzBohrparameterModell::Groessen();
        constexpr double kD[] = {3, 4, 5, 6, 8, 10};
        for (std::size_t i = 0; i < g.size(); ++i)
            if (w.strGroesse == g[i]) {
                m_kopie.m_dGewindegroesse = kD[i];
                m_d[IDC_D1] = kD[i];
                m_kopie.m_dRadius1 = kD[i] / 2.0;
            }
        m_gewinde.nMaterial = w.nMaterial;
        m_kopie.m_nMaterial = static_cast<std::uint16_t>(w.nMaterial);
        m_kopie.m_dDrehzahl = m_d[IDC_N] = w.dDrehzahl;
        m_kopie.m_dKernbohrung = m_d[IDC_K] = w.dKernbohrung;
        // For a tap the second diameter carries the core hole and the second length the pitch, so
        // the preview and the pair checks in OnOK work with them.
        m_d[IDC_D2] = w.dKernbohrung;
        m_kopie.m_dRadius2 = Runden(w.dKernbohrung / 2.0, 2, 5);
        m_kopie.m_dSteigung = m_d[IDC_P] = w.dSteigung;
        m_kopie.m_dLaenge2 = m_d[IDC_L2] = w.dSteigung;
        m_kopie.m_dKorrekturfaktor = m_dKorrekturfaktor = w.dKorrektur / 100.0;
        // Feed is speed times pitch times factor over 1000, for example 500 * 0.8 * 0.95 / 1000 =
        // 0.38. It must follow the assignments above, whose results it reads.
        m_kopie.m_dVorschubBohren = m_kopie.m_dDrehzahl * m_kopie.m_dSteigung * m_kopie.m_dKorrekturfaktor / 1000.0;
        m_d[IDC_VB] = m_kopie.m_dVorschubBohren;
        m_kopie.m_nGewindeart = 1;
        m_strMaterial = CWzBohrparameterModell::MaterialName(w.nMaterial);
    }
    ErzeugeZeichnung();
}

void CWzDialogModell::OnKuehlmittel(const CWzKuehlmittelWerte& w)
{
    m_kuehlung = w;
    m_kopie.m_nSpruehintervall = w.nIntervall;
    m_kopie.m_bSpruehduese1 = w.bDuese1;
    m_kopie.m_bSpruehduese2 = w.bDuese2;
}

void CWzDialogModell::OnWinkelkopf(const std::string& strWahl, const std::string& strKein)
{
    // strKein has to be the text that was given to WinkelkopfListe, or choosing no head would be
    // stored as a head's name.
    if (strWahl != strKein) {
        m_strWinkelkopf = m_kopie.m_strWinkelkopf = strWahl;
        m_bWinkelkopf = m_kopie.m_bWinkelkopf = 1;
    } else {
        m_strWinkelkopf.clear();
        m_kopie.m_strWinkelkopf.clear();
        m_bWinkelkopf = m_kopie.m_bWinkelkopf = 0;
    }
    ErzeugeZeichnung();
}

void CWzDialogModell::Kollisionskurve(bool bAn)
{
    // The setting is remembered because ErzeugeZeichnung builds the preview anew and applies it
    // again.
    m_bKollision = bAn;
    for (CDxfLayer& l : m_vorschau.m_aLayer)
        if (l.m_strName == "KOLL_1")
            l.m_bSichtbar = bAn ? 1 : 0;
}

void CWzDialogModell::ErzeugeZeichnung()
{
    SWzZeichnungsWerte w;
    w.nTyp = Typ();
    w.strAufnahme = m_strAufnahme;
    w.dLaenge1 = m_d[IDC_L1];
    w.dLaenge2 = m_d[IDC_L2];
    w.dLaenge3 = m_dLaenge3;
    w.dRadius1 = m_d[IDC_D1] / 2.0;
    w.dRadius2 = m_d[IDC_D2] / 2.0;
    w.dRadius3 = m_d[IDC_D3] / 2.0;
    w.dSchneidenlaenge = m_d[IDC_SL];
    w.dWinkel = m_d[IDC_W];
    w.dAufnahmeLaenge1 = m_d[IDC_AL1];
    w.dAufnahmeLaenge2 = m_d[IDC_AL2];
    w.dAufnahmeRadius1 = m_d[IDC_AD1] / 2.0;
    w.dAufnahmeRadius2 = m_d[IDC_AD2] / 2.0;
    w.bWinkelkopf = m_bWinkelkopf;
    w.nWinkelkopfRichtung = m_nWinkelkopfRichtung;
    w.adWinkelkopf = m_adWinkelkopf;
    const SWzZeichnungsErgebnis erg = ErzeugeWzZeichnung(m_vorschau, w, EWzZeichnungsArt::Dialog, m_umgebung, nullptr);
    // When the drawing supplies both sizes they replace the typed ones: a width of 63 sets AD1 to
    // 63 and the stored radius to 31.5. One size alone is ignored.
    if (erg.dKollBreite && erg.dKollHoehe) {
        m_d[IDC_AD1] = *erg.dKollBreite;
        m_d[IDC_AL1] = *erg.dKollHoehe;
        m_kopie.m_dAufnahmeRadius1 = *erg.dKollBreite / 2.0;
        m_kopie.m_dAufnahmeLaenge1 = *erg.dKollHoehe;
    }
    // An unreadable drawing empties the preview and says which; it never shows the last tool.
    m_bVorschau = erg.eStatus == SWzZeichnungsErgebnis::EStatus::Fertig ||
                  erg.eStatus == SWzZeichnungsErgebnis::EStatus::KeinWerkzeugBlock;
    m_strHinweis = m_bVorschau ? std::string() : erg.fehlerDatei.filename().string();
    if (m_bVorschau && m_bKollision)
        Kollisionskurve(true);
}

CWzDialogModell::SOkErgebnis CWzDialogModell::OnOK()
{
    const int t = Typ();
    m_kopie.m_nTyp = static_cast<std::uint16_t>(t);
    // Marks the place as occupied, the state CWzKopierenModell asks about before overwriting. An
    // unknown type does not set it.
    if (t != 0)
        m_kopie.m_nStatus |= WZ_STATUS_BELEGT;
    m_kopie.m_strAufnahme = m_strAufnahme;
    m_kopie.m_strName = m_strName;
    const CWzDaten& k = m_kopie;
    struct SPaar {
        bool bFehler;
        int nFeld;
    };
    const bool bForm = t == WZ_TYP_FORMFRAESER;
    // A length and its radius must be given together: L1 of 100 with D1 at 0 reports D1. A form
    // cutter skips the L2 and D2 pair and needs a name instead. The order decides which field is
    // reported first.
    const SPaar paare[] = {
        {k.m_dRadius1 > 0 && k.m_dLaenge1 <= 0, IDC_L1},
        {k.m_dLaenge1 > 0 && k.m_dRadius1 <= 0, IDC_D1},
        {bForm && k.m_strName.empty(), IDC_NAME},
        {!bForm && k.m_dRadius2 > 0 && k.m_dLaenge2 <= 0, IDC_L2},
        {!bForm && k.m_dLaenge2 > 0 && k.m_dRadius2 <= 0, IDC_D2},
        {k.m_dLaenge3 > 0 && k.m_dRadius3 <= 0, IDC_D3},
        {k.m_dAufnahmeLaenge1 > 0 && k.m_dAufnahmeRadius1 <= 0, IDC_AD1},
        {k.m_dAufnahmeRadius1 > 0 && k.m_dAufnahmeLaenge1 <= 0, IDC_AL1},
        {k.m_dAufnahmeLaenge2 > 0 && k.m_dAufnahmeRadius2 <= 0, IDC_AD2},
        {k.m_dAufnahmeRadius2 > 0 && k.m_dAufnahmeLaenge2 <= 0, IDC_AL2},
    };
    for (const SPaar& p : paare) {
        if (!p.bFehler)
            continue;
        SOkErgebnis e{false, p.nFeld, p.nFeld};
        const auto zeilen = Zeilen();
        for (int i = 0; i < 19; ++i)
            if (ZeilenIds()[i].nEdit == p.nFeld && !zeilen[i].bSichtbar) {
                // A field the type hides cannot take the focus: the tap's values come from the
                // thread dialog, other types start over at their first field.
                e.nFokus = t == WZ_TYP_GEWINDEBOHRER ? IDC_GEWINDE_KNOPF : IDC_L1;
            }
        return e;
    }
    // First write to the caller's tool; a failed check returns before it and leaves the tool as it
    // was.
    m_daten = m_kopie;
    return {true, 0, 0};
}

void CWzDialogModell::ZeichneVorschau(plattform::CGeraetekontext& dc)
{
    using namespace plattform;
    // The device context may still carry the scaling that an earlier call set at its end, so
    // mapping mode and origins are reset before the background is painted.
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.SelectObject(CStift{PS_SOLID, 1, RGB(255, 255, 255)});
    dc.SelectObject(CPinsel::Voll(RGB(255, 255, 255)));
    dc.Rectangle(CRect{0, 0, kVorschauPixel + 1, kVorschauPixel + 1});
    dc.SelectObject(CStift{PS_SOLID, 1, RGB(0, 0, 0)});
    if (!m_bVorschau || m_vorschau.m_aLayer.empty())
        return;
    CDxfZeichenParameter par;
    par.m_bAnlage = 0;
    par.m_bAnlageEinpassen = 0;
    par.m_bEigenerStift = 1;
    par.m_nStiftStil = PS_SOLID;
    par.m_crStift = RGB(0, 0, 0);
    par.m_crHintergrund = RGB(255, 255, 255);
    m_vorschau.BerechneAbbildung(nullptr, par, nullptr);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(ZuKoordinate(m_vorschau.m_dBreite * m_vorschau.m_dMassstab),
                    ZuKoordinate(m_vorschau.m_dHoehe * m_vorschau.m_dMassstab));
    // The negative height turns the y axis upwards, and the origin at 10, 290 keeps the drawing
    // within pixels 10 to 290 both ways, which leaves a margin of 10 at the left and top.
    dc.SetViewportExt(280, -280);
    dc.SetViewportOrg(10, 290);
    m_vorschau.Zeichne(&dc, par, 1, DXF_MODUS_ZEICHNEN);
}
