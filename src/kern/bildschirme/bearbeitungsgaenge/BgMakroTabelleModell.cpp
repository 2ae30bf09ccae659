#include "kern/bildschirme/bearbeitungsgaenge/BgMakroTabelleModell.h"

#include "kern/datenmodell/MakroKonvertierung.h"
#include "kern/eingaben/CustomDDX.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Utf8.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

namespace fs = std::filesystem;

namespace {

bool g_bUebernimmt = false;

constexpr std::string_view kAnzahl = "Anzahl Eintraege";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A line without its end: the LF and up to two CRs before it, as the converter's line decoder
// takes them off.
std::string_view Inhalt(std::string_view roh)
{
    if (roh.ends_with('\n'))
        roh.remove_suffix(1);
    for (int k = 0; k < 2 && roh.ends_with('\r'); ++k)
        roh.remove_suffix(1);
    return roh;
}

std::string_view Ende(std::string_view roh) { return roh.substr(Inhalt(roh).size()); }

// The first character of the text that the file's encoding cannot hold (UTF-8 holds them all).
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

// The bytes of the file to be written. Lines kept from the old file go in as they stood, edited
// and new ones in the file's encoding. A text the encoding cannot hold is left out and its first
// foreign character kept, so that nothing is written.
class CAusgabe {
public:
    CAusgabe(bool bBom, bool bUtf8) : m_bUtf8(bUtf8)
    {
        if (bBom)
            m_bytes = kBom;
    }
    void Roh(std::string_view roh)
    {
        Beende();
        Kopf(roh);
        m_bytes += roh;
        m_bOffen = !roh.ends_with('\n');
    }
    // Ended as the line it replaces was, a new line by CR LF.
    void Text(std::string_view text, std::string_view ende = "\r\n")
    {
        if (const auto z = FremdesZeichen(text, m_bUtf8)) {
            if (!m_fremd)
                m_fremd = z;
            return;
        }
        Beende();
        const std::string bytes = m_bUtf8 ? std::string(text) : plattform::AusUtf8(text);
        Kopf(bytes);
        m_bytes += bytes;
        m_bytes += ende;
        m_bOffen = !ende.ends_with('\n');
    }
    const std::string& Bytes() const { return m_bytes; }
    const std::optional<std::string>& Fremd() const { return m_fremd; }

private:
    // The old file's last line had no line end and another line follows it now; a CR it ends
    // with belongs to the end, as the reader took it.
    void Beende()
    {
        if (m_bOffen)
            m_bytes += m_bytes.ends_with('\r') ? "\n" : "\r\n";
        m_bOffen = false;
    }
    // A line that begins with the bytes of a byte order mark cannot stand first without one:
    // the reader would take them for the mark and lose them.
    void Kopf(std::string_view zeile)
    {
        if (m_bytes.empty() && zeile.starts_with(kBom))
            m_bytes = kBom;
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
    std::string strName = "T";
    if (!strMakroDatei.empty())
        strName.append(strMakroDatei, 1);
    return strName + "." + strIndex;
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

CBgMakroTabelleModell::SDatei CBgMakroTabelleModell::Zerlege(std::string_view bytes)
{
    SDatei d;
    d.bytes = bytes;
    d.bBom = bytes.starts_with(kBom);
    if (d.bBom)
        bytes.remove_prefix(kBom.size());
    std::vector<std::string_view> roh;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t lf = bytes.find('\n', i);
        const std::size_t ende = lf == std::string_view::npos ? bytes.size() : lf + 1;
        roh.push_back(bytes.substr(i, ende - i));
        i = ende;
    }
    // The structure lies in ASCII, which both encodings share: the lines are found on the
    // bytes, and the encoding is decided over those a save keeps, so that the file it writes
    // reads back as the same text.
    std::size_t nAnzahl = 0;
    while (nAnzahl < roh.size() && !Inhalt(roh[nAnzahl]).starts_with(kAnzahl))
        ++nAnzahl;
    // The comment run ends before the two lines the reader takes as info lines: an empty info
    // line would otherwise join the run and the file grow by a line at each save.
    const std::size_t nEnde = nAnzahl < roh.size() ? (nAnzahl >= 2 ? nAnzahl - 2 : 0) : roh.size();
    for (std::size_t i = 0; i < nEnde && (Inhalt(roh[i]).empty() || Inhalt(roh[i]).starts_with("/*")); ++i)
        d.kommentar.emplace_back(roh[i]);
    // Info lines the file does not have stay empty rather than show another table's.
    for (std::size_t k = 0; k < 2; ++k)
        if (nAnzahl + k >= 2)
            d.info[k] = std::string(roh[nAnzahl + k - 2]);
    std::vector<std::string_view> texte; // the rows' texts
    if (nAnzahl < roh.size()) {
        const std::string_view z = Inhalt(roh[nAnzahl]);
        const std::size_t p = z.find(':');
        const int n = p == std::string_view::npos ? -1 : plattform::LeseInt(z.substr(p + 1));
        int c = 1;
        for (std::size_t i = nAnzahl + 1; p != std::string_view::npos && i < roh.size() && c <= n; ++i) {
            const std::string_view r = Inhalt(roh[i]);
            // Empty lines between rows are skipped, as the evaluation skips them.
            if (r.empty())
                continue;
            std::size_t nZiffern = 0;
            const int k = r.size() > 1 && r[0] == 'N' ? plattform::LeseInt(r.substr(1), &nZiffern) : -1;
            const std::size_t p1 = r.find(':');
            const std::size_t p2 = p1 == std::string_view::npos ? p1 : r.find(':', p1 + 1);
            if (nZiffern == 0 || k != c || p2 == std::string_view::npos)
                break;
            const int nWert = plattform::LeseInt(r.substr(p1 + 1));
            d.zeilen.push_back({c, plattform::Formatiere("%7.1f", nWert / 10.0), std::string()});
            d.roh.emplace_back(roh[i]);
            texte.push_back(r.substr(p2 + 1));
            ++c;
        }
        // The count line goes back as it stood only while it counts the rows shown.
        if (n == c - 1)
            d.anzahl = std::string(roh[nAnzahl]);
    }
    std::vector<std::string_view> bleibt(d.kommentar.begin(), d.kommentar.end());
    for (const auto& i : d.info)
        if (i)
            bleibt.push_back(*i);
    if (d.anzahl)
        bleibt.push_back(*d.anzahl);
    bleibt.insert(bleibt.end(), d.roh.begin(), d.roh.end());
    // UTF-8 when those lines are and either the byte order mark or a byte beyond ASCII says
    // so; otherwise the code page of the format (the two agree on ASCII).
    d.bUtf8 = std::all_of(bleibt.begin(), bleibt.end(), [](std::string_view z) { return plattform::IstGueltigesUtf8(z); }) &&
              (d.bBom || std::any_of(bleibt.begin(), bleibt.end(), [](std::string_view z) {
                   return std::any_of(z.begin(), z.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
               }));
    const auto text = [&](std::string_view b) { return d.bUtf8 ? std::string(b) : plattform::ZuUtf8(b); };
    for (std::size_t k = 0; k < 2; ++k)
        if (d.info[k])
            d.infoText[k] = text(Inhalt(*d.info[k]));
    for (std::size_t i = 0; i < d.zeilen.size(); ++i)
        d.zeilen[i].strText = text(texte[i]);
    return d;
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
    m_gelesen = SDatei();
    if (!CMakroKonvertierung::IstZulaessigerDateiname(m_strName))
        return;
    int nErrno = 0;
    const auto bytes = plattform::LeseDateiBytes(Pfad(), &nErrno);
    if (!bytes) {
        // Only a missing file is an empty table (written new, in the code page); one that
        // exists and could not be read holds rows this pane does not know.
        m_bUnvollstaendig = nErrno != ENOENT;
        if (!m_bUnvollstaendig)
            m_gelesen.strName = m_strName;
        return;
    }
    m_gelesen = Zerlege(*bytes);
    m_gelesen.strName = m_strName;
    m_strInfo1 = m_gelesen.infoText[0];
    m_strInfo2 = m_gelesen.infoText[1];
    m_aZeilen = m_gelesen.zeilen;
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
    // What the user did not edit goes back as its bytes stood, provided the file is still the
    // one read; an old file keeps its encoding, a new one is in the code page.
    const bool bWieGelesen = altBytes && m_gelesen.strName == m_strName && m_gelesen.bytes == *altBytes;
    const SDatei alt = altBytes && !bWieGelesen ? Zerlege(*altBytes) : SDatei();
    const SDatei* g = bWieGelesen ? &m_gelesen : nullptr;
    const SDatei& f = bWieGelesen ? m_gelesen : alt;
    CAusgabe w(f.bBom, f.bUtf8);
    if (altBytes) {
        for (const std::string& z : f.kommentar)
            w.Roh(z);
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
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string& info = k == 0 ? m_strInfo1 : m_strInfo2;
        if (g && g->info[k] && g->infoText[k] == info)
            w.Roh(*g->info[k]);
        else
            w.Text(info, g && g->info[k] ? Ende(*g->info[k]) : "\r\n");
    }
    if (g && g->anzahl && m_aZeilen.size() == g->zeilen.size())
        w.Roh(*g->anzahl);
    else
        w.Text(plattform::Formatiere("Anzahl Eintraege:%zu", m_aZeilen.size()));
    for (std::size_t i = 0; i < m_aZeilen.size(); ++i) {
        const SZeile& z = m_aZeilen[i];
        const bool bAlt = g && i < g->zeilen.size();
        if (bAlt && z.strWert == g->zeilen[i].strWert && z.strText == g->zeilen[i].strText) {
            w.Roh(g->roh[i]);
            continue;
        }
        std::string key = plattform::Formatiere("N%zu", i + 1);
        if (key.size() < 3)
            key += ' ';
        double d = 0.0;
        if (!LeseFliesskomma(z.strWert, d))
            d = 0.0;
        w.Text(key + ":" + plattform::Formatiere("%5ld", Zehntel(d)) + ":" + z.strText,
               bAlt ? Ende(g->roh[i]) : "\r\n");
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
    CUebernahmeSperre sperre(g_bUebernimmt);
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
    // A table whose file was not read is written new, in the code page.
    const auto z = FremdesZeichen(strText, m_gelesen.strName == m_strName && m_gelesen.bUtf8);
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
