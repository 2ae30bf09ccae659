/*
 * Reads, edits and saves the table file that belongs to the document's selected macro call.
 * LeseTabelle fills the info lines and rows from the file, the setters change them in memory, and
 * TabelleSichern writes them, evaluates the calls that use the table again and reads the file
 * back. Neu goes the same way after pointing the call to a new index. The file name follows from
 * the call, so the call's index must be set before saving or reading.
 */
#include "kern/bildschirme/BgMakroTabelleModell.h"

#include "kern/datenmodell/BasisFile.h"
#include "kern/datenmodell/MakroKonvertierung.h"
#include "kern/eingaben/CustomDDX.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"
#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

#include <cerrno>
#include <cmath>
#include <limits>

namespace fs = std::filesystem;

namespace {

// One flag for all instances: while one DatenUebernehmen runs, perhaps waiting for an answer, a
// nested call returns false instead of asking again.
bool g_bUebernimmt = false;

// Holds the flag for a scope and clears it on every way out. It sets false rather than the former
// value, so the flag must be tested before a lock is made. Copying is ruled out because the copy's
// destructor would release early.
class CSperre {
public:
    explicit CSperre(bool& b) : m_b(b) { m_b = true; }
    ~CSperre() { m_b = false; }
    CSperre(const CSperre&) = delete;
    CSperre& operator=(const CSperre&) = delete;

private:
    bool& m_b;
};

bool Beginnt(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }

constexpr std::string_view kAnzahl = "Anzahl Eintraege";

// 1.2 * 10 is 11.999...: a value that is a whole number of tenths up to rounding keeps it.
double GanzeZehntel(double d)
{
    const double t = d * 10.0;
    const double r = std::round(t);
    // What is not a whole number of tenths is cut towards zero: 1.25 gives 12, -1.25 gives -12.
    return std::fabs(t - r) < 1e-6 ? r : std::trunc(t);
}

} // namespace

CBgMakroTabelleModell::CBgMakroTabelleModell(CBgDatenDokument& dok, IBgScheibenFragen& ui,
                                             const plattform::IWanduhr& uhr)
    : m_dok(dok), m_ui(ui), m_uhr(uhr)
{
}

// The id goes in without its first character: "M12" with index "205" gives "T12.205". The test for
// an empty id is needed because append throws when the start position lies behind the end.
std::string CBgMakroTabelleModell::TabellenName(const std::string& strMakroDatei, const std::string& strIndex)
{
    std::string strName = "T";
    if (!strMakroDatei.empty())
        strName.append(strMakroDatei, 1);
    return strName + "." + strIndex;
}

long CBgMakroTabelleModell::Zehntel(double d) { return static_cast<long>(GanzeZehntel(d)); }

bool CBgMakroTabelleModell::ZehntelPassen(double d)
{
    const double z = GanzeZehntel(d);
    // The bounds are those of int, as LeseTabelle reads the tenths back as int.
    return std::isfinite(z) && z >= std::numeric_limits<int>::min() && z <= std::numeric_limits<int>::max();
}

fs::path CBgMakroTabelleModell::Pfad() const
{
    return m_dok.pAufruf ? m_dok.pAufruf->m_AufrufDaten.m_strMakroVerzeichnis / m_strName : fs::path();
}

void CBgMakroTabelleModell::LeseTabelle()
{
    CMakroEintrag* a = m_dok.pAufruf;
    if (a == nullptr)
        return;
    const CMakroAufrufDaten& d = a->m_AufrufDaten;
    // Tables below the first own index are never editable, whatever mode the caller set before.
    if (plattform::LeseInt(d.m_strTabellenIndex) < ERSTER_EIGENER_TABELLENINDEX)
        m_bEditModus = false;
    m_aZeilen.clear();
    m_strName = TabellenName(d.m_strMakroDateiId, d.m_strTabellenIndex);
    m_bUnvollstaendig = false;
    if (!CMakroKonvertierung::IstZulaessigerDateiname(m_strName))
        return;
    int nErrno = 0;
    const auto bytes = plattform::LeseDateiBytes(Pfad(), &nErrno);
    if (!bytes) {
        // Only a missing file is an empty table; one that exists and could not be read holds
        // rows this pane does not know.
        m_bUnvollstaendig = nErrno != ENOENT;
        return;
    }
    const std::vector<std::string> zeilen = CBasisFile::DekodiereZeilen(*bytes);
    // Info lines the file does not have stay empty rather than show another table's.
    m_strInfo1.clear();
    m_strInfo2.clear();
    std::size_t i = 0;
    for (; i < zeilen.size() && !Beginnt(zeilen[i], kAnzahl); ++i) {
        // The two strings move along like a window, so the two lines directly before the count
        // line remain as info lines.
        m_strInfo1 = m_strInfo2;
        m_strInfo2 = zeilen[i];
    }
    if (i >= zeilen.size())
        return;
    const std::size_t p = zeilen[i].find(':');
    if (p == std::string::npos)
        return;
    const int n = plattform::LeseInt(std::string_view(zeilen[i]).substr(p + 1));
    int c = 1;
    for (++i; i < zeilen.size() && c <= n; ++i) {
        const std::string& z = zeilen[i];
        // Empty lines between rows are skipped, as the evaluation skips them.
        if (z.empty())
            continue;
        std::size_t nZiffern = 0;
        const int k = z.size() > 1 && z[0] == 'N' ? plattform::LeseInt(std::string_view(z).substr(1), &nZiffern) : -1;
        const std::size_t p1 = z.find(':');
        const std::size_t p2 = p1 == std::string::npos ? p1 : z.find(':', p1 + 1);
        // Rows must be numbered 1, 2, 3 without a gap; the first that breaks the sequence or lacks
        // its second colon ends the reading.
        if (nZiffern == 0 || k != c || p2 == std::string::npos)
            break;
        const int nWert = plattform::LeseInt(std::string_view(z).substr(p1 + 1));
        // "N1 :   12:Rand" becomes the value 1.2 and the text "Rand". Only the first two colons
        // separate, so the text may contain more.
        m_aZeilen.push_back({c, plattform::Formatiere("%7.1f", nWert / 10.0), z.substr(p2 + 1)});
        ++c;
    }
}

// Returns 0 when the file was written, else 1. The comment lines of an existing file are carried
// over, so it has to be read before it is replaced.
int CBgMakroTabelleModell::SchreibeTabelle()
{
    // Rows shown from a table that could not be read, written to any file, would replace its
    // rows by none.
    if (m_dok.pAufruf == nullptr || !CMakroKonvertierung::IstZulaessigerDateiname(m_strName) || m_bUnvollstaendig)
        return 1;
    plattform::CTextSchreiber w(plattform::Codepage::Cp1252);
    int nErrno = 0;
    const auto altBytes = plattform::LeseDateiBytes(Pfad(), &nErrno);
    // An old file that is there but cannot be read now keeps its comment run only if it stays.
    if (!altBytes && nErrno != ENOENT)
        return 1;
    if (altBytes) {
        const std::vector<std::string> alt = CBasisFile::DekodiereZeilen(*altBytes);
        // The comment run ends before the two lines the reader takes as info lines: an empty
        // info line would otherwise join the run and the file grow by a line at each save.
        std::size_t nAnzahl = 0;
        while (nAnzahl < alt.size() && !Beginnt(alt[nAnzahl], kAnzahl))
            ++nAnzahl;
        const std::size_t nEnde = nAnzahl < alt.size() ? (nAnzahl >= 2 ? nAnzahl - 2 : 0) : alt.size();
        for (std::size_t i = 0; i < nEnde && (alt[i].empty() || Beginnt(alt[i], "/*")); ++i)
            w.Zeile(alt[i]);
    } else {
        const plattform::SOrtszeit t = m_uhr.Jetzt();
        w.Zeile("/*Tabelle : " + m_strName);
        w.Zeile("/*Version : 1");
        w.Zeile("/*");
        w.Zeile(plattform::Formatiere("/*Datum : %02d_%02d_%02d", t.nTag, t.nMonat, t.nJahr % 100));
        w.Zeile("/*");
        w.Zeile("/*Änderung auf Version x am xx.xx.xx von xyz :");
        w.Zeile("/*");
        w.Zeile("");
    }
    w.Zeile(m_strInfo1);
    w.Zeile(m_strInfo2);
    w.Zeile(plattform::Formatiere("Anzahl Eintraege:%zu", m_aZeilen.size()));
    for (std::size_t i = 0; i < m_aZeilen.size(); ++i) {
        // Pads to three characters, so that the colons of N1 to N99 stand in one column.
        std::string key = plattform::Formatiere("N%zu", i + 1);
        if (key.size() < 3)
            key += ' ';
        double d = 0.0;
        if (!LeseFliesskomma(m_aZeilen[i].strWert, d))
            d = 0.0;
        w.Zeile(key + ":" + plattform::Formatiere("%5ld", Zehntel(d)) + ":" + m_aZeilen[i].strText);
    }
    return w.Speichere(Pfad()) ? 0 : 1;
}

// Unchanged data counts as GESICHERT without touching the file. Without bFragen the answer is
// taken as yes. After a cancel or a write error the edit mode and the entries stay, so the user
// can try again.
int CBgMakroTabelleModell::TabelleSichern(bool bFragen)
{
    if (!Geaendert())
        return GESICHERT;
    const EBgAntwort a =
        bFragen ? m_ui.Frage(IDS_AENDERUNGEN_SICHERN, m_strName, EBgKnoepfe::JaNeinAbbrechen) : EBgAntwort::Ja;
    if (a == EBgAntwort::Nein) {
        m_bEditModus = m_bGeaendert = false;
        LeseTabelle();
        return VERWORFEN;
    }
    if (a != EBgAntwort::Ja)
        return ABGEBROCHEN;
    if (SchreibeTabelle() != 0) {
        m_ui.Meldung(IDS_SPEICHERFEHLER, {m_strName});
        return SCHREIBFEHLER;
    }
    m_dok.bGeaendert = true;
    CBgDaten& bg = m_dok.bg;
    // Goes through all calls of the pass, not just the selected one, since several can use this
    // table. A call that fails marks itself and the pass with status 2, and the loop goes on.
    for (auto& pm : bg.m_aMakroEintraege) {
        const CMakroAufrufDaten& d = pm->m_AufrufDaten;
        if (TabellenName(d.m_strMakroDateiId, d.m_strTabellenIndex) != m_strName)
            continue;
        // In place: the call keeps its index and its elements their place in the pass.
        if (bg.WerteMakroAufrufAus(*pm, 8) != 0) {
            pm->m_nStatus = 2;
            bg.m_nStatus = 2;
        }
    }
    m_dok.pElement = nullptr;
    m_bEditModus = m_bGeaendert = false;
    LeseTabelle();
    m_ui.AktualisiereAnsichten(true);
    return GESICHERT;
}

bool CBgMakroTabelleModell::DatenUebernehmen(bool)
{
    if (m_bSchluss || g_bUebernimmt)
        return false;
    CSperre sperre(g_bUebernimmt);
    if (!m_bEditModus)
        return true;
    // Noted beforehand, because saving or discarding resets the change mark that the view update
    // below depends on.
    const bool bGeaendert = Geaendert();
    if (bGeaendert) {
        const int a = TabelleSichern(true);
        if (a == ABGEBROCHEN || a == SCHREIBFEHLER)
            return false;
    } else {
        m_bEditModus = false;
        LeseTabelle();
    }
    if (bGeaendert)
        m_ui.AktualisiereAnsichten(false);
    return true;
}

// Reads the table again at the end, so editing starts from the file's content and not from rows
// shown before.
void CBgMakroTabelleModell::Editieren()
{
    if (m_dok.pAufruf == nullptr)
        return;
    if (plattform::LeseInt(m_dok.pAufruf->m_AufrufDaten.m_strTabellenIndex) >= ERSTER_EIGENER_TABELLENINDEX) {
        m_ui.Meldung(IDS_ERST_NACH_SPEICHERN, {});
        m_bEditModus = true;
    } else {
        m_ui.Meldung(IDS_SYSTEMTABELLE, {});
        m_bEditModus = false;
    }
    LeseTabelle();
}

// Saves the rows shown under a new index, as a copy of the current table. False means the index
// was refused or its file exists; a failed write also returns true, with the old table restored.
bool CBgMakroTabelleModell::Neu(const std::string& strIndex)
{
    CMakroEintrag* a = m_dok.pAufruf;
    if (a == nullptr)
        return true;
    // The index names a file only once it passed the dialog's check.
    if (const CPruefErgebnis e = PruefeTabellenindex(strIndex); !e.m_bAkzeptiert) {
        m_ui.Meldung(e.m_nMeldung, e.m_aArgumente);
        return false;
    }
    const std::string name = Praefix() + strIndex;
    std::error_code ec;
    // The error_code form does not throw; a check that fails counts as no such file.
    if (fs::exists(a->m_AufrufDaten.m_strMakroVerzeichnis / name, ec)) {
        m_ui.Meldung(IDS_DATEI_EXISTIERT, {name});
        return false;
    }
    const std::string strAltName = m_strName, strAltIndex = a->m_AufrufDaten.m_strTabellenIndex;
    // Marks the data as changed so that TabelleSichern writes even an untouched table.
    m_bGeaendert = true;
    m_strName = name;
    a->m_AufrufDaten.m_strTabellenIndex = strIndex;
    if (TabelleSichern(false) != GESICHERT) {
        // Not written: the call keeps the table it had.
        a->m_AufrufDaten.m_strTabellenIndex = strAltIndex;
        m_strName = strAltName;
        return true;
    }
    // Saving has ended the edit mode; it is set again so that the new table opens for editing.
    m_bEditModus = true;
    LeseTabelle();
    return true;
}

void CBgMakroTabelleModell::SetzeInfo(int nZeile, const std::string& strText)
{
    std::string& s = nZeile == 1 ? m_strInfo1 : m_strInfo2;
    if (s == strText)
        return;
    s = strText;
    m_bGeaendert = true;
}

// Column 1 is the value, column 2 the text; any other column is accepted without effect. A refused
// value leaves the cell as it was.
bool CBgMakroTabelleModell::SetzeZelle(std::size_t nZeile, int nSpalte, const std::string& strText)
{
    if (!m_bEditModus || nZeile >= m_aZeilen.size())
        return false;
    SZeile& z = m_aZeilen[nZeile];
    if (nSpalte == 1) {
        double d = 0.0;
        if (!LeseFliesskomma(strText, d) || !ZehntelPassen(d)) {
            m_ui.Meldung(kMeldungZahlErwartet, {});
            return false;
        }
        if (strText != z.strWert)
            m_bListeGeaendert = true;
        // Kept as typed; the cut to tenths comes with saving, so "1.25" is written as 12 and reads
        // back as 1.2.
        z.strWert = strText;
    } else if (nSpalte == 2) {
        if (strText != z.strText)
            m_bListeGeaendert = true;
        z.strText = strText;
    }
    return true;
}
