#include "kern/bildschirme/BgMakroTabelleModell.h"

#include "kern/datenmodell/MakroKonvertierung.h"
#include "kern/eingaben/CustomDDX.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Utf8.h"
#include "plattform/Format.h"
#include "plattform/TextNummern.h"
#include "plattform/Zahlen.h"

#include <algorithm>

#include <cerrno>
#include <cmath>
#include <limits>

namespace fs = std::filesystem;

namespace {

bool g_bUebernimmt = false;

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

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A table file is UTF-8 when its bytes are, and either carry the byte order mark or hold a
// byte beyond ASCII; otherwise it is in the code page (the two agree on ASCII).
bool IstUtf8Datei(std::string_view bytes)
{
    const bool bBom = bytes.starts_with(kBom);
    if (bBom)
        bytes.remove_prefix(kBom.size());
    return plattform::IstGueltigesUtf8(bytes) &&
           (bBom || std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
}

// The file's lines as they stand (line end and a byte order mark included) and as text, split
// and trimmed as the evaluation's reader does it.
std::vector<CBgMakroTabelleModell::SRohZeile> Zerlege(std::string_view bytes, bool bUtf8)
{
    std::vector<CBgMakroTabelleModell::SRohZeile> a;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t lf = bytes.find('\n', i);
        const std::size_t ende = lf == std::string_view::npos ? bytes.size() : lf + 1;
        const std::string_view roh = bytes.substr(i, ende - i);
        std::string_view text = roh;
        if (i == 0 && text.starts_with(kBom))
            text.remove_prefix(kBom.size());
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        for (int k = 0; k < 2 && text.ends_with('\r'); ++k)
            text.remove_suffix(1);
        a.push_back({std::string(roh), bUtf8 ? std::string(text) : plattform::ZuUtf8(text)});
        i = ende;
    }
    return a;
}

// The first character of the text that the code page cannot hold (UTF-8 holds them all).
std::optional<std::string> FremdesZeichen(std::string_view text, bool bUtf8)
{
    if (bUtf8)
        return std::nullopt;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t anfang = pos;
        plattform::Utf8Naechstes(text, pos);
        const std::string_view zeichen = text.substr(anfang, pos - anfang);
        if (plattform::ZuUtf8(plattform::AusUtf8(zeichen)) != zeichen)
            return std::string(zeichen);
    }
    return std::nullopt;
}

// The lines of the file to be written: lines kept from the old file as their bytes stood,
// new ones in the file's encoding ended by CR LF. A line that cannot be encoded is left out
// and its first foreign character kept, so that nothing is written.
class CTabellenZeilen {
public:
    explicit CTabellenZeilen(bool bUtf8) : m_bUtf8(bUtf8) {}
    void Roh(std::string_view roh)
    {
        Beende();
        // The byte order mark belongs at the head of the file only.
        if (!m_bytes.empty() && roh.starts_with(kBom))
            roh.remove_prefix(kBom.size());
        m_bytes += roh;
        m_bOffen = !roh.ends_with('\n');
    }
    void Text(std::string_view text)
    {
        if (const auto z = FremdesZeichen(text, m_bUtf8)) {
            if (!m_fremd)
                m_fremd = z;
            return;
        }
        Beende();
        m_bytes += m_bUtf8 ? std::string(text) : plattform::AusUtf8(text);
        m_bytes += "\r\n";
    }
    const std::string& Bytes() const { return m_bytes; }
    const std::optional<std::string>& Fremd() const { return m_fremd; }

private:
    // A kept last line of the old file had no line end; another line follows it now. A CR
    // it ends with becomes part of the end, as the reader took it.
    void Beende()
    {
        if (m_bOffen)
            m_bytes += m_bytes.ends_with('\r') ? "\n" : "\r\n";
        m_bOffen = false;
    }
    bool m_bUtf8;
    bool m_bOffen = false;
    std::string m_bytes;
    std::optional<std::string> m_fremd;
};

// 1.2 * 10 is 11.999...: a value that is a whole number of tenths up to rounding keeps it.
double GanzeZehntel(double d)
{
    const double t = d * 10.0;
    const double r = std::round(t);
    return std::fabs(t - r) < 1e-6 ? r : std::trunc(t);
}

} // namespace

CBgMakroTabelleModell::CBgMakroTabelleModell(CBgDatenDokument& dok, IBgScheibenFragen& ui,
                                             const plattform::IWanduhr& uhr)
    : m_dok(dok), m_ui(ui), m_uhr(uhr)
{
}

std::string CBgMakroTabelleModell::TabellenName(const std::string& strMakroDatei, const std::string& strIndex)
{
    return "T" + (strMakroDatei.empty() ? std::string() : strMakroDatei.substr(1)) + "." + strIndex;
}

long CBgMakroTabelleModell::Zehntel(double d) { return static_cast<long>(GanzeZehntel(d)); }

bool CBgMakroTabelleModell::ZehntelPassen(double d)
{
    const double z = GanzeZehntel(d);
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
    if (plattform::LeseInt(d.m_strTabellenIndex) < ERSTER_EIGENER_TABELLENINDEX)
        m_bEditModus = false;
    m_aZeilen.clear();
    m_strName = TabellenName(d.m_strMakroDateiId, d.m_strTabellenIndex);
    m_bUnvollstaendig = false;
    m_gelesen = SGelesen();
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
    SGelesen& g = m_gelesen;
    g.strName = m_strName;
    g.bUtf8 = IstUtf8Datei(*bytes);
    const std::vector<SRohZeile> zeilen = Zerlege(*bytes, g.bUtf8);
    // Info lines the file does not have stay empty rather than show another table's.
    m_strInfo1.clear();
    m_strInfo2.clear();
    std::size_t i = 0;
    for (; i < zeilen.size() && !Beginnt(zeilen[i].text, kAnzahl); ++i) {
        g.info[0] = g.info[1];
        g.info[1] = zeilen[i];
    }
    m_strInfo1 = g.info[0] ? g.info[0]->text : std::string();
    m_strInfo2 = g.info[1] ? g.info[1]->text : std::string();
    if (i >= zeilen.size())
        return;
    const std::size_t p = zeilen[i].text.find(':');
    if (p == std::string::npos)
        return;
    const int n = plattform::LeseInt(std::string_view(zeilen[i].text).substr(p + 1));
    g.anzahl = zeilen[i];
    int c = 1;
    for (++i; i < zeilen.size() && c <= n; ++i) {
        const std::string& z = zeilen[i].text;
        // Empty lines between rows are skipped, as the evaluation skips them.
        if (z.empty())
            continue;
        std::size_t nZiffern = 0;
        const int k = z.size() > 1 && z[0] == 'N' ? plattform::LeseInt(std::string_view(z).substr(1), &nZiffern) : -1;
        const std::size_t p1 = z.find(':');
        const std::size_t p2 = p1 == std::string::npos ? p1 : z.find(':', p1 + 1);
        if (nZiffern == 0 || k != c || p2 == std::string::npos)
            break;
        const int nWert = plattform::LeseInt(std::string_view(z).substr(p1 + 1));
        m_aZeilen.push_back({c, plattform::Formatiere("%7.1f", nWert / 10.0), z.substr(p2 + 1)});
        g.roh.push_back(zeilen[i].roh);
        ++c;
    }
    g.zeilen = m_aZeilen;
    // The count line goes back as it stood only while it counts the rows shown.
    if (static_cast<int>(m_aZeilen.size()) != n)
        g.anzahl.reset();
}

int CBgMakroTabelleModell::SchreibeTabelle()
{
    // Rows shown from a table that could not be read, written to any file, would replace its
    // rows by none.
    if (m_dok.pAufruf == nullptr || !CMakroKonvertierung::IstZulaessigerDateiname(m_strName) || m_bUnvollstaendig)
        return 1;
    int nErrno = 0;
    const auto altBytes = plattform::LeseDateiBytes(Pfad(), &nErrno);
    // An old file that is there but cannot be read now keeps its comment run only if it stays.
    if (!altBytes && nErrno != ENOENT)
        return 1;
    // An old file keeps its encoding; a new one is in the code page.
    const bool bUtf8 = altBytes && IstUtf8Datei(*altBytes);
    // What the user did not edit goes back to the file it was read from as its bytes stood.
    const SGelesen* g = m_gelesen.strName == m_strName && m_gelesen.bUtf8 == bUtf8 ? &m_gelesen : nullptr;
    CTabellenZeilen w(bUtf8);
    if (altBytes) {
        const std::vector<SRohZeile> alt = Zerlege(*altBytes, bUtf8);
        // The comment run ends before the two lines the reader takes as info lines: an empty
        // info line would otherwise join the run and the file grow by a line at each save.
        std::size_t nAnzahl = 0;
        while (nAnzahl < alt.size() && !Beginnt(alt[nAnzahl].text, kAnzahl))
            ++nAnzahl;
        const std::size_t nEnde = nAnzahl < alt.size() ? (nAnzahl >= 2 ? nAnzahl - 2 : 0) : alt.size();
        for (std::size_t i = 0; i < nEnde && (alt[i].text.empty() || Beginnt(alt[i].text, "/*")); ++i)
            w.Roh(alt[i].roh);
    } else {
        const plattform::SOrtszeit t = m_uhr.Jetzt();
        w.Text("/*Tabelle : " + m_strName);
        w.Text("/*Version : 1");
        w.Text("/*");
        w.Text(plattform::Formatiere("/*Datum : %02d_%02d_%02d", t.nTag, t.nMonat, t.nJahr % 100));
        w.Text("/*");
        w.Text("/*Änderung auf Version x am xx.xx.xx von xyz :");
        w.Text("/*");
        w.Text("");
    }
    for (int k = 0; k < 2; ++k) {
        const std::string& info = k == 0 ? m_strInfo1 : m_strInfo2;
        if (g && g->info[k] && g->info[k]->text == info)
            w.Roh(g->info[k]->roh);
        else
            w.Text(info);
    }
    if (g && g->anzahl)
        w.Roh(g->anzahl->roh);
    else
        w.Text(plattform::Formatiere("Anzahl Eintraege:%zu", m_aZeilen.size()));
    for (std::size_t i = 0; i < m_aZeilen.size(); ++i) {
        const SZeile& z = m_aZeilen[i];
        if (g && i < g->zeilen.size() && z.strWert == g->zeilen[i].strWert && z.strText == g->zeilen[i].strText) {
            w.Roh(g->roh[i]);
            continue;
        }
        std::string key = plattform::Formatiere("N%zu", i + 1);
        if (key.size() < 3)
            key += ' ';
        double d = 0.0;
        if (!LeseFliesskomma(z.strWert, d))
            d = 0.0;
        w.Text(key + ":" + plattform::Formatiere("%5ld", Zehntel(d)) + ":" + z.strText);
    }
    if (w.Fremd()) {
        m_ui.Meldung(IDS_ZEICHEN_NICHT_SPEICHERBAR, {*w.Fremd(), m_strName});
        return 1;
    }
    return plattform::SchreibeDateiAtomar(Pfad(), w.Bytes()) ? 0 : 1;
}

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
    if (fs::exists(a->m_AufrufDaten.m_strMakroVerzeichnis / name, ec)) {
        m_ui.Meldung(IDS_DATEI_EXISTIERT, {name});
        return false;
    }
    const std::string strAltName = m_strName, strAltIndex = a->m_AufrufDaten.m_strTabellenIndex;
    m_bGeaendert = true;
    m_strName = name;
    a->m_AufrufDaten.m_strTabellenIndex = strIndex;
    if (TabelleSichern(false) != GESICHERT) {
        // Not written: the call keeps the table it had.
        a->m_AufrufDaten.m_strTabellenIndex = strAltIndex;
        m_strName = strAltName;
        return true;
    }
    m_bEditModus = true;
    LeseTabelle();
    return true;
}

bool CBgMakroTabelleModell::Speicherbar(const std::string& strText)
{
    // A table not read from its file is written new, in the code page.
    const bool bUtf8 = m_gelesen.strName == m_strName && m_gelesen.bUtf8;
    const auto z = FremdesZeichen(strText, bUtf8);
    if (z)
        m_ui.Meldung(IDS_ZEICHEN_NICHT_SPEICHERBAR, {*z, m_strName});
    return !z;
}

bool CBgMakroTabelleModell::SetzeInfo(int nZeile, const std::string& strText)
{
    std::string& s = nZeile == 1 ? m_strInfo1 : m_strInfo2;
    if (s == strText)
        return true;
    if (!Speicherbar(strText))
        return false;
    s = strText;
    m_bGeaendert = true;
    return true;
}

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
        z.strWert = strText;
    } else if (nSpalte == 2) {
        if (strText == z.strText)
            return true;
        if (!Speicherbar(strText))
            return false;
        m_bListeGeaendert = true;
        z.strText = strText;
    }
    return true;
}
