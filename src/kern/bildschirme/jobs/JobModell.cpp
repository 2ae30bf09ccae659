/*
 * Keeps the rows of the job directory's .qex files and runs the screen's commands on them. Fuelle
 * reads the directory into m_aZeilen; the view hands row indices back with each command, and Namen
 * or a bounds check turns them into file names. Every action fetches its surroundings through
 * m_umgebung() at its start, so changed directories or settings take effect with the next command.
 * Copying, deleting and renaming finish with NeuZeigen, which rebuilds the rows, so indices taken
 * before such a command no longer hold after it. Questions, messages and dialogs go through m_ui,
 * which is held by reference and must outlive the model.
 */
#include "kern/bildschirme/jobs/JobModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/DateiFehler.h"
#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "plattform/Befehle.h"
#include "plattform/Namenspruefung.h"
#include "plattform/TextDatei.h"
#include "plattform/TextNummern.h"
#include "plattform/DateiZeit.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <system_error>

namespace fs = std::filesystem;

namespace {


bool EndetOhneGross(std::string_view s, std::string_view ende)
{
    // The length is tested first because the unsigned subtraction below would wrap for a text
    // shorter than the ending.
    if (s.size() < ende.size())
        return false;
    const std::string_view t = s.substr(s.size() - ende.size());
    return std::equal(t.begin(), t.end(), ende.begin(), ende.end(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, and a plain char above 127 can
        // be negative, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Strips blanks only, not tabs: "  12.qex" gives "12.qex", and a text of blanks alone gives an
// empty string.
std::string OhneFuehrendeLeerzeichen(const std::string& s)
{
    const auto n = s.find_first_not_of(' ');
    return n == std::string::npos ? std::string() : s.substr(n);
}

} // namespace

// ------------------------------------------------------------------------------ tables

const std::array<SFunktionstaste, 12>& CJobModell::Tasten()
{
    // Only keys 1 to 8 are assigned, although the array has twelve places. It is static because
    // the caller receives a reference.
    static constexpr auto t = Tastenleiste({
        {1, ID_DATEI_LADEN, 33179},
        {2, ID_DATEIEN_KOPIEREN, 33180},
        {3, ID_JOB_LOESCHEN, 33152},
        {4, ID_WANDELN, 33195},
        {5, ID_ANZEIGEN, 33196},
        {6, ID_UMBENENNEN, 33885},
        {7, ID_BARCODE_DRUCKEN, 33197},
        {8, ID_AKTUALISIEREN, 33887},
    });
    return t;
}

const std::vector<SMenuePunkt>& CJobModell::Menue()
{
    // Built on the first call and then shared. Help, label layout and diagnosis are reachable here
    // but have no function key in Tasten().
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT),
        MenuePunkt(ID_DATEI_LADEN),
        MenuePunkt(ID_DATEIEN_KOPIEREN),
        MenuePunkt(ID_JOB_LOESCHEN),
        MenuePunkt(ID_WANDELN),
        MenuePunkt(ID_ANZEIGEN),
        MenuePunkt(ID_UMBENENNEN),
        MenuePunkt(ID_BARCODE_DRUCKEN),
        MenuePunkt(ID_ETIKETTEN_LAYOUT),
        MenuePunkt(ID_AKTUALISIEREN),
        MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
    };
    return m;
}

std::array<int, 4> CJobModell::SpaltenBreiten(const std::function<int(int)>& kopfBreite, int nVerfuegbar)
{
    std::array<int, 4> b{};
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(i)] = std::max(kopfBreite(i) + 20, MINDESTBREITE[static_cast<std::size_t>(i)]);
    // With header widths 60, 50, 50, 50 the columns start at 120, 80, 80, 80. For 600 available
    // pixels column 1 grows to 600 - 280 = 320; for 300 it would get 20, so it stays at 80 and the
    // table is wider than the view.
    b[1] = std::max(b[1], nVerfuegbar - b[0] - b[2] - b[3]);
    return b;
}

// ------------------------------------------------------------------------------ rules

bool CJobModell::IstJobdatei(std::string_view s)
{
    // The size test rejects a bare ".qex". The length is counted in characters, not bytes, so a
    // name with umlauts may take more than 15 bytes before its extension.
    return EndetOhneGross(s, ".qex") && s.size() > 4 && plattform::Utf8Laenge(s.substr(0, s.size() - 4)) <= MAX_NAME &&
           plattform::PasstMuster(s, kFilter) && plattform::IstZulaessigerNamensteil(s);
}

long CJobModell::JobNummer(std::string_view s)
{
    long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        const int d = c - '0';
        // The limit is tested before multiplying, because signed overflow is undefined. With a
        // 32-bit long, 214748364 followed by 7 still gives 2147483647, while a following 8
        // saturates; further digits then leave the value at LONG_MAX.
        n = n > (LONG_MAX - d) / 10 ? LONG_MAX : n * 10 + d;
    }
    return n;
}

std::string CJobModell::Basis(std::string_view s)
{
    // A name without the extension comes back whole; "12.QEX" and "12" both give "12".
    return std::string(EndetOhneGross(s, ".qex") ? s.substr(0, s.size() - 4) : s);
}

bool CJobModell::IstBegleitdatei(std::string_view datei, std::string_view basis)
{
    // The length test guarantees at least one byte between base and extension, so the subtraction
    // below cannot wrap. The base is compared exactly, only the extension ignores case.
    if (datei.size() <= basis.size() + 4 || datei.substr(0, basis.size()) != basis || !EndetOhneGross(datei, ".dat"))
        return false;
    // For base "12", "12_1.dat" leaves "_1" and matches, while "12_10.dat" leaves three characters
    // and does not. The fixed count keeps the files of a job with a longer name from being taken
    // along too easily.
    return plattform::Utf8Laenge(datei.substr(basis.size(), datei.size() - basis.size() - 4)) == 2;
}

std::optional<std::string> CJobModell::ErsteZeile(const fs::path& pfad, bool& bHatZeile)
{
    // An empty result alone is ambiguous: with true it is a blank first line, with false the file
    // has no line at all. BenenneUm relies on the difference.
    bHatZeile = false;
    plattform::CZeilenQuelle q(4096);
    if (!q.Oeffne(pfad))
        return std::nullopt;
    std::string_view z;
    if (!q.LeseZeile(z))
        return std::string();
    bHatZeile = true;
    // Copied into a string because a view does not own its text and the line source ends with this
    // method.
    return std::string(z);
}

// ------------------------------------------------------------------------------ model

CJobModell::CJobModell(std::function<CJobUmgebung()> umgebung, IJobOberflaeche& ui)
    : m_umgebung(std::move(umgebung)), m_ui(ui)
{
}

std::string CJobModell::AktuellerJob() const
{
    const CJobUmgebung u = m_umgebung();
    // Without a status object no job counts as current, so deleting and renaming then protect
    // none.
    return u.datei.pStatus ? u.datei.pStatus->m_strAktuellerJob : std::string();
}

bool CJobModell::BehandeltBefehl(unsigned nBefehl, const std::vector<int>& aAuswahl) const
{
    switch (nBefehl) {
    case ID_DATEI_LADEN:
    case ID_DATEIEN_KOPIEREN:
    case ID_AKTUALISIEREN: return true;
    case ID_JOB_LOESCHEN:
    case ID_WANDELN:
    case ID_ANZEIGEN:
    case ID_UMBENENNEN: return !aAuswahl.empty();
    // Only the presence of the label interface counts here, not bBarCodeAktiv; with the switch off
    // the command must stay enabled so that DruckeEtiketten can answer with its message.
    case ID_BARCODE_DRUCKEN: return !aAuswahl.empty() && m_umgebung().pEtiketten != nullptr;
    case ID_ETIKETTEN_LAYOUT: return m_umgebung().pEtiketten != nullptr;
    default: return StandardTasteAktiv(nBefehl, m_ui, kRahmenStart).value_or(false);
    }
}

// The screen's own commands return true even when the action was cancelled or found nothing to do;
// the result says who handled the command, not whether it succeeded.
bool CJobModell::OnBefehl(unsigned nBefehl, const std::vector<int>& aAuswahl, int nFokus)
{
    switch (nBefehl) {
    case ID_DATEI_LADEN: Kopiere(true); return true;
    case ID_DATEIEN_KOPIEREN: Kopiere(false); return true;
    case ID_JOB_LOESCHEN: Loesche(aAuswahl); return true;
    case ID_WANDELN: Wandle(nFokus); return true;
    case ID_ANZEIGEN: Zeige(aAuswahl); return true;
    case ID_UMBENENNEN: BenenneUm(aAuswahl); return true;
    case ID_BARCODE_DRUCKEN: DruckeEtiketten(nFokus); return true;
    case ID_ETIKETTEN_LAYOUT: EtikettenLayout(); return true;
    case ID_AKTUALISIEREN: NeuZeigen(); return true;
    default: return StandardTaste(nBefehl, m_ui, kHilfeThema, kRahmenStart);
    }
}

bool CJobModell::EntfTaste(bool bWiederholung, const std::vector<int>& aAuswahl)
{
    // Deleting rebuilds the rows, so a repeat from a key held down could hit whichever job has
    // moved into the selection.
    if (bWiederholung || aAuswahl.empty())
        return false;
    Loesche(aAuswahl);
    return true;
}

void CJobModell::Fuelle()
{
    // Cleared before the directory is tested, so a missing job directory shows an empty list
    // instead of the old rows.
    m_aZeilen.clear();
    const CJobUmgebung u = m_umgebung();
    if (!u.datei.pJobVerzeichnis || u.datei.pJobVerzeichnis->empty())
        return;
    const fs::path verzeichnis = *u.datei.pJobVerzeichnis;
    for (const std::string& name : plattform::SucheDateien(verzeichnis, kFilter)) {
        if (!IstJobdatei(name))
            continue;
        const fs::path pfad = verzeichnis / name;
        SJobZeile z;
        z.strName = name;
        z.nNummer = JobNummer(name);
        bool bHatZeile = false;
        // A file that cannot be read still gets its row, with an empty info text, so that it
        // remains visible and can be selected.
        z.strInfo = ErsteZeile(pfad, bHatZeile).value_or(std::string());
        // If the time cannot be determined, date and time stay empty. The year is cut to two
        // digits: 2031 becomes "31".
        if (const auto t = plattform::DateiOrtszeit(pfad)) {
            const plattform::SOrtszeit& o = *t;
            z.strDatum = plattform::Formatiere("%02d.%02d.%02d", o.nTag, o.nMonat, o.nJahr % 100);
            z.strUhrzeit = plattform::Formatiere("%02d:%02d:%02d", o.nStunde, o.nMinute, o.nSekunde);
        }
        m_aZeilen.push_back(std::move(z));
    }
    // By job number; equal numbers keep the order of their names.
    std::stable_sort(m_aZeilen.begin(), m_aZeilen.end(),
                     [](const SJobZeile& a, const SJobZeile& b) { return a.nNummer < b.nNummer; });
}

void CJobModell::NeuZeigen()
{
    Fuelle();
    m_ui.AktualisiereListe();
}

// Indices outside the rows are dropped, so the result can be shorter than the selection, or empty.
// Callers therefore test the returned names and not aAuswahl before using front().
std::vector<std::string> CJobModell::Namen(const std::vector<int>& aAuswahl) const
{
    std::vector<std::string> n;
    for (int i : aAuswahl)
        if (i >= 0 && static_cast<std::size_t>(i) < m_aZeilen.size())
            n.push_back(OhneFuehrendeLeerzeichen(m_aZeilen[static_cast<std::size_t>(i)].strName));
    return n;
}

// Loading and copying are the same dialog with source and target exchanged: loading goes from the
// standard read directory into the job directory, copying from the job directory to the standard
// write directory.
void CJobModell::Kopiere(bool bLaden)
{
    const CJobUmgebung u = m_umgebung();
    const std::string job = u.datei.pJobVerzeichnis ? *u.datei.pJobVerzeichnis : std::string();
    if (bLaden)
        m_ui.KopierDialog(u.strStandardLesen, job, kFilter);
    else
        m_ui.KopierDialog(job, u.strStandardSchreiben, kFilter);
    // The dialog returns no result, so the directory is read again in any case.
    NeuZeigen();
}

void CJobModell::Loesche(const std::vector<int>& aAuswahl)
{
    // The names are copied before the question and the deletions, so the loop below does not
    // depend on row indices.
    const std::vector<std::string> namen = Namen(aAuswahl);
    if (namen.empty())
        return;
    // A single file is asked for by name, several by their number, for example "3".
    const bool bJa = namen.size() == 1 ? m_ui.Frage(IDS_BG_LOESCHEN_FRAGE, namen.front())
                                       : m_ui.Frage(IDS_DATEIEN_LOESCHEN_FRAGE, std::to_string(namen.size()));
    if (!bJa)
        return;
    const CJobUmgebung u = m_umgebung();
    const fs::path verzeichnis = u.datei.pJobVerzeichnis ? *u.datei.pJobVerzeichnis : std::string();
    const fs::path status = u.pStatusVerzeichnis ? *u.pStatusVerzeichnis : std::string();
    // Determined after the question was answered, so a job that became current while it was open
    // is still spared.
    const std::string aktuell = AktuellerJob();
    // A file the system refuses is reported by name; the others still go.
    auto entferne = [this](const fs::path& pfad) {
        std::error_code ec;
        // remove also returns false when the file does not exist, but then without an error code.
        // A file already gone therefore counts as removed, and its status file and companions are
        // still cleared.
        if (!fs::remove(pfad, ec) && ec) {
            m_ui.Meldung(IDS_NICHT_GELOESCHT, {pfad.filename().string(), ec.message()});
            return false;
        }
        return true;
    };
    for (const std::string& name : namen) {
        if (name == aktuell) {
            m_ui.Meldung(IDS_JOB_AKTIV, {name});
            continue;
        }
        // The job file must go first: if it cannot be removed, the job keeps its status file and
        // companions and stays complete. The name is checked before it is joined to the directory.
        if (!plattform::IstZulaessigerNamensteil(name) || !entferne(verzeichnis / name))
            continue;
        // The base is the name without ".qex", so "a.b.qex" leaves the status file and the
        // companions of job "a" alone.
        const std::string basis = Basis(name);
        const std::string st = "ST_" + basis;
        std::error_code ec;
        if (plattform::IstZulaessigerNamensteil(st) && fs::exists(status / st, ec))
            entferne(status / st);
        // For job "12.qex" this removes files such as "12_1.dat"; one that cannot be deleted is
        // reported and the search goes on.
        for (const std::string& datei : plattform::SucheDateien(verzeichnis, "*"))
            if (IstBegleitdatei(datei, basis))
                entferne(verzeichnis / datei);
    }
    NeuZeigen();
}

void CJobModell::Wandle(int nFokus)
{
    // nFokus is -1 when no row is both selected and focused; the command is enabled by the
    // selection alone, so this case does occur.
    if (nFokus < 0 || static_cast<std::size_t>(nFokus) >= m_aZeilen.size())
        return;
    const std::string name = OhneFuehrendeLeerzeichen(m_aZeilen[static_cast<std::size_t>(nFokus)].strName);
    CJobUmgebung u = m_umgebung();
    // Set only in this call's copy of the surroundings. The pointer may be null, and the
    // conversion runs without a status dialog then.
    u.datei.pAnzeige = m_ui.WandlungBeginnt(name);
    int nErgebnis = 1;
    {
        // The inner block ends the job object before WandlungEndet, so nothing in it can still
        // reach the status dialog through pAnzeige once that is closed.
        CJobDatei job(u.datei);
        nErgebnis = job.Wandle(name);
    }
    m_ui.WandlungEndet();
    // Only 0 means converted; every other result gives the same status text.
    m_ui.Statuszeile(nErgebnis == 0 ? IDS_JOB_GEWANDELT : IDS_JOB_NICHT_GEWANDELT);
    // Whatever the result, the screen that continues the work comes to the front.
    m_ui.AktiviereFenster(u.bBuero ? kRahmenBgCreate : kRahmenBearbeitung);
}

void CJobModell::Zeige(const std::vector<int>& aAuswahl)
{
    const std::vector<std::string> namen = Namen(aAuswahl);
    // Only the first selected job is opened, however many rows are marked.
    if (namen.empty() || !plattform::IstZulaessigerNamensteil(namen.front()))
        return;
    const CJobUmgebung u = m_umgebung();
    const fs::path verzeichnis = u.datei.pJobVerzeichnis ? *u.datei.pJobVerzeichnis : std::string();
    const std::string pfad = (verzeichnis / namen.front()).string();
    // The comparison needs exactly the same path, so the same string goes into both calls. A job
    // already on display is not opened a second time.
    if (m_ui.IstJobAngezeigt(pfad))
        return;
    if (!m_ui.ZeigeJob(pfad))
        m_ui.Meldung(IDS_DATEI_NICHT_GELADEN);
}

void CJobModell::DruckeEtiketten(int nFokus)
{
    const CJobUmgebung u = m_umgebung();
    if (!u.pEtiketten)
        return;
    // Tested before the row, so the message about the inactive feature also appears when no row
    // has the focus.
    if (!u.bBarCodeAktiv) {
        m_ui.Meldung(IDS_BARCODE_NICHT_AKTIV);
        return;
    }
    if (nFokus < 0 || static_cast<std::size_t>(nFokus) >= m_aZeilen.size())
        return;
    const std::string name = OhneFuehrendeLeerzeichen(m_aZeilen[static_cast<std::size_t>(nFokus)].strName);
    if (!plattform::IstZulaessigerNamensteil(name))
        return;
    const fs::path verzeichnis = u.datei.pJobVerzeichnis ? *u.datei.pJobVerzeichnis : std::string();
    m_ui.Statuszeile(u.pEtiketten->DruckeEtiketten(verzeichnis / name) ? IDS_ETIKETTEN_GEDRUCKT
                                                                        : IDS_ETIKETTEN_NICHT_GEDRUCKT);
}

void CJobModell::EtikettenLayout()
{
    const CJobUmgebung u = m_umgebung();
    // Needs no row, since the layout does not belong to a single job; otherwise the same two
    // conditions as for printing apply.
    if (!u.pEtiketten)
        return;
    if (!u.bBarCodeAktiv) {
        m_ui.Meldung(IDS_BARCODE_NICHT_AKTIV);
        return;
    }
    u.pEtiketten->EtikettenLayout();
}

// Renames the first selected job and replaces its first line. Everything up to the overwrite
// questions leaves the disk untouched; then come the job file, its first line, the companions and
// the status file. The companions follow only once the job file has its new name and text.
void CJobModell::BenenneUm(const std::vector<int>& aAuswahl)
{
    const std::vector<std::string> namen = Namen(aAuswahl);
    if (namen.empty() || !plattform::IstZulaessigerNamensteil(namen.front()))
        return;
    const CJobUmgebung u = m_umgebung();
    const fs::path verzeichnis = u.datei.pJobVerzeichnis ? *u.datei.pJobVerzeichnis : std::string();
    const fs::path status = u.pStatusVerzeichnis ? *u.pStatusVerzeichnis : std::string();
    const std::string alt = namen.front();
    const fs::path altPfad = verzeichnis / alt;

    bool bHatZeile = false;
    const std::optional<std::string> erste = ErsteZeile(altPfad, bHatZeile);
    // A file that opens but has no line is left alone, as there is no first line to replace. One
    // that cannot be opened goes on to the dialog with an empty info text.
    if (erste && !bHatZeile)
        return;
    std::string strInfo = erste.value_or(std::string());
    // The dialog gets the name without extension and returns it in the same variable; ".qex" is
    // appended afterwards.
    std::string strNeu = Basis(alt);
    if (!m_ui.JobNameDialog(strNeu, strInfo))
        return;
    const std::string neu = strNeu + ".qex";
    // The current job keeps its name, and no job is renamed onto it.
    const std::string aktuell = AktuellerJob();
    if (alt == aktuell || (!aktuell.empty() && neu == aktuell)) {
        m_ui.Meldung(IDS_AKTUELLER_JOB);
        return;
    }
    if (!plattform::IstZulaessigerNamensteil(neu))
        return;
    const fs::path neuPfad = verzeichnis / neu;
    std::error_code ec;
    if (fs::exists(neuPfad, ec)) {
        // Both questions must be answered with OK; the second appears only after the first was
        // accepted.
        if (!m_ui.OkAbbrechen(IDS_DATEI_EXISTIERT, neuPfad.string()) ||
            !m_ui.OkAbbrechen(IDS_DATEI_UEBERSCHREIBEN, neuPfad.string()))
            return;
    }
    // With an unchanged name only the first line is edited, and there is nothing to move.
    if (neuPfad != altPfad) {
        // The rename replaces an existing target in one step.
        fs::rename(altPfad, neuPfad, ec);
        if (ec) {
            m_ui.Meldung(IDS_NICHT_UMBENANNT, {alt, ec.message()});
            NeuZeigen();
            return;
        }
    }
    // The error has already been shown inside the call. The list is still read again because the
    // file may carry its new name by now.
    if (!ErsetzeErsteZeile(u, neuPfad, strInfo, alt)) {
        NeuZeigen();
        return;
    }

    const std::string altBasis = Basis(alt);
    if (altBasis != strNeu) {
        // The companions stay in the job directory, where deleting the job looks for them.
        for (const std::string& datei : plattform::SucheDateien(verzeichnis, "*")) {
            if (!IstBegleitdatei(datei, altBasis))
                continue;
            // Only the base is exchanged: from "12" to "34", "12_1.dat" becomes "34_1.dat". A
            // failure is reported and the remaining companions are still tried.
            const std::string ziel = strNeu + datei.substr(altBasis.size());
            fs::rename(verzeichnis / datei, verzeichnis / ziel, ec);
            if (ec)
                m_ui.Meldung(IDS_NICHT_UMBENANNT, {datei, ec.message()});
        }
        const fs::path altStatus = status / ("ST_" + altBasis);
        // A job need not have a status file, so a missing one is passed over without a message.
        if (fs::exists(altStatus, ec)) {
            fs::rename(altStatus, status / ("ST_" + strNeu), ec);
            if (ec)
                m_ui.Meldung(IDS_NICHT_UMBENANNT, {altStatus.filename().string(), ec.message()});
        }
    }
    NeuZeigen();
}

bool CJobModell::ErsetzeErsteZeile(const CJobUmgebung& u, const fs::path& pfad, const std::string& strInfo,
                                   const std::string& strAlterName)
{
    // Always returns false, so that each failing step can report and leave in one statement. The
    // record carries the job's old name but the path it has now; without an error sink only the
    // return value tells of the failure.
    auto fehler = [&](int nOrt, const std::string& strWert) {
        CFehlerDaten d;
        d.Setze(nOrt, 1, strAlterName, {}, std::nullopt, strWert);
        d.m_strDatei = pfad.string();
        if (u.datei.pSenke)
            u.datei.pSenke->ZeigeFehler(d);
        return false;
    };
    int nErrno = 0;
    const std::optional<std::string> bytes = plattform::LeseDateiBytes(pfad, &nErrno);
    if (!bytes)
        return fehler(FEHLERORT_LESEN, {});
    // Everything after the first line stays byte for byte.
    const std::size_t n = bytes->find('\n');
    // For "Alt\r\n10\n" the rest is "10\n", and with the info "Neu" the file becomes
    // "Neu\r\n10\n". The old line's carriage return goes with it. Without any line feed the rest
    // is empty.
    const std::string rest = n == std::string::npos ? std::string() : bytes->substr(n + 1);
    // Only the new line is converted from UTF-8. The rest was read as raw bytes and must not go
    // through a conversion.
    const std::string neu = plattform::AusUtf8(strInfo) + "\r\n" + rest;
    plattform::CAtomareDatei datei;
    if (!datei.Oeffne(pfad))
        return fehler(FEHLERORT_TEMP, {});
    // Abschliessen runs only after the whole text was written; the error number of whichever step
    // failed supplies the cause shown.
    if (!datei.Schreibe(neu) || !datei.Abschliessen())
        return fehler(FEHLERORT_SCHREIBEN,
                      plattform::UrsachenText(plattform::UrsacheAusErrno(datei.FehlerNummer(), pfad)));
    return true;
}

// ------------------------------------------------------------------------------ program

CJobUmgebung JobUmgebung(CProgramm& programm)
{
    CProgrammKontext& k = programm.Kontext();
    CJobUmgebung u;
    u.datei = programm.JobDateiUmgebung();
    // A pointer to the program's own string, not a copy, so the result must not be used after the
    // program has ended.
    u.pStatusVerzeichnis = &k.m_Verzeichnisse.g_strStatusVerzeichnis;
    // Without loaded program settings both standard directories stay empty.
    if (const auto* e = k.m_KonfigurationZeiger.g_pProgrammeinstellungen) {
        u.strStandardLesen = e->m_strStandardverzeichnisLesen;
        u.strStandardSchreiben = e->m_strStandardverzeichnisSchreiben;
    }
    u.bBuero = k.m_Konfiguration.g_nSoftwareTyp == ID_TYP_BUERO;
    u.bBarCodeAktiv = k.g_bBarCodeAktiv;
    // pEtiketten is left null here, which keeps the label commands disabled until the caller
    // supplies an implementation.
    return u;
}
