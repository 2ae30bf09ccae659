/*
 * Keeps the piece counts of a job in a status file of seven header lines and one line per pass,
 * with the same entries in memory, and a marker file that names the current job. LeseDatei and
 * SchreibeDatei both drop the current job first and set it again as their last step, so a failure
 * leaves no job current. ErhoeheIstAnzahl counts a finished piece in the pass file and the head;
 * AktualisiereBg carries a head's counts into the status file. Searches by name rely on a sorted
 * head list.
 */
#include "kern/jobs/StatusDatei.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfdaten.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/jobs/BgKopfZugriff.h"
#include "kern/jobs/Fortschrittsanzeige.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/Stringtabelle.h"
#include "plattform/TextDatei.h"
#include "plattform/Wanduhr.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <new>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Contains an umlaut, so it can be compared with lines already converted to UTF-8 but not with raw
// file bytes.
constexpr const char* kLabelAnzahlBg = "Anzahl Bearbeitungsgänge";
// Plain ASCII and therefore the same bytes in the code page and in UTF-8; AktualisiereBg relies on
// this when it compares the label with raw file bytes.
constexpr const char* kLabelBearbeitet = "Anzahl bearbeitete Teile";

bool BeginntMit(std::string_view s, std::string_view praefix)
{
    return s.substr(0, praefix.size()) == praefix;
}

bool IstJobBg(const std::string& name) { return BeginntMit(name, "BGS"); }

// The order and position numbers come blank-padded from the job conversion; the reader splits
// at blanks, so trailing ones must not reach the file.
std::string OhneEndLeerzeichen(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Order and position number lose their padding, the info text does not: it is the last field of
// the line, so its blanks cannot be mistaken for separators.
CStatusEintrag EintragAus(const CBgKopfdaten& k)
{
    CStatusEintrag e;
    e.m_strBgName = k.m_strBgName;
    e.m_strIstAnzahl = k.m_strIstAnzahl;
    e.m_strSollAnzahl = k.m_strSollAnzahl;
    e.m_strAuftragsnummer = OhneEndLeerzeichen(k.m_strAuftragsnummer);
    e.m_strPositionsnummer = OhneEndLeerzeichen(k.m_strPositionsnummer);
    e.m_strInfoDaten = k.m_strInfoDaten;
    return e;
}

std::string Kopfzeile(const char* label, const std::string& wert)
{
    // Widths count characters: "ä" in a label takes one column in the file's code page.
    return plattform::Formatiere("%-30.30s:", label) + wert;
}

// Byte offsets of the characters of a UTF-8 text, plus its end.
std::vector<std::size_t> Zeichenanfaenge(std::string_view s)
{
    std::vector<std::size_t> a;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            a.push_back(i);
    a.push_back(s.size());
    return a;
}

// Splits an entry line by column: name 0-10, Ist 12-14, Soll 16-18 with single blanks between
// and after them; then the order number and the position number each up to the next blank and
// the info text as the whole rest. nullopt when a blank is misplaced.
std::optional<CStatusEintrag> ZerlegeEintrag(std::string_view z)
{
    const std::vector<std::size_t> a = Zeichenanfaenge(z);
    const std::size_t nZeichen = a.size() - 1;
    // Twenty characters reach through the blank at column 19. With exactly twenty, a[20] is the
    // end offset, and the three free fields come out empty.
    if (nZeichen < 20)
        return std::nullopt;
    auto zeichen = [&](std::size_t i) { return z.substr(a[i], a[i + 1] - a[i]); };
    for (std::size_t i = 0; i < 20; ++i) {
        const bool bLeer = zeichen(i) == " ";
        // Blanks must stand at exactly these three places. A count padded with blanks, such as "
        // 2", is therefore refused, which is why counts are written with leading zeros.
        if (bLeer != (i == 11 || i == 15 || i == 19))
            return std::nullopt;
    }
    CStatusEintrag e;
    e.m_strBgName = std::string(z.substr(0, a[11]));
    e.m_strIstAnzahl = std::string(z.substr(a[12], a[15] - a[12]));
    e.m_strSollAnzahl = std::string(z.substr(a[16], a[19] - a[16]));
    std::string_view rest = z.substr(a[20]);
    // Takes the text up to the next blank and moves rest behind it. Two blanks in a row give an
    // empty field, so an empty order number keeps its place; without a further blank the rest
    // becomes empty.
    auto feld = [&rest]() {
        const std::size_t p = rest.find(' ');
        std::string f(rest.substr(0, p));
        rest = p == std::string_view::npos ? std::string_view() : rest.substr(p + 1);
        return f;
    };
    e.m_strAuftragsnummer = feld();
    e.m_strPositionsnummer = feld();
    e.m_strInfoDaten = std::string(rest);
    return e;
}

// A file's lines as byte ranges: begin and end of the text without CR LF or LF.
struct SZeilenbereich {
    std::size_t nAnfang;
    std::size_t nEnde;
};

// Works on raw bytes, so that callers can replace part of a file and leave the remaining bytes,
// line ends included, untouched. "a\r\nb" gives the ranges 0 to 1 and 3 to 4. A final line end
// does not produce an extra empty line.
std::vector<SZeilenbereich> Zeilenbereiche(const std::string& bytes)
{
    std::vector<SZeilenbereich> v;
    std::size_t p = 0;
    while (p < bytes.size()) {
        std::size_t nl = bytes.find('\n', p);
        const std::size_t naechste = nl == std::string::npos ? bytes.size() : nl + 1;
        std::size_t ende = nl == std::string::npos ? bytes.size() : nl;
        // The test against p keeps an empty line from looking at a byte that belongs to the line
        // before.
        if (ende > p && bytes[ende - 1] == '\r')
            --ende;
        v.push_back({p, ende});
        p = naechste;
    }
    return v;
}

} // namespace

// The counterpart of ZerlegeEintrag. The line can be read back if the name has eleven characters,
// both counts have three, and order and position number contain no blanks inside, as nothing here
// pads or checks them.
std::string CStatusEintrag::Zeile() const
{
    return m_strBgName + ' ' + m_strIstAnzahl + ' ' + m_strSollAnzahl + ' ' +
           OhneEndLeerzeichen(m_strAuftragsnummer) + ' ' + OhneEndLeerzeichen(m_strPositionsnummer) +
           ' ' + m_strInfoDaten;
}

// Binary search for the first head not less than the name; the list must be sorted ascending by
// plain string comparison. Returns the index, or -1 if the name is missing or the list is empty.
long SucheBgKopf(const IBgKopfZugriff& liste, const std::string& strBgName)
{
    std::size_t lo = 0;
    std::size_t hi = liste.Anzahl();
    while (lo < hi) {
        const std::size_t mitte = lo + (hi - lo) / 2;
        const std::string& n = liste.Kopf(mitte).m_strBgName;
        if (n < strBgName)
            lo = mitte + 1;
        else
            hi = mitte;
    }
    if (lo < liste.Anzahl() && liste.Kopf(lo).m_strBgName == strBgName)
        return static_cast<long>(lo);
    return -1;
}

std::string CStatusDatei::Verzeichnis() const
{
    return m_u.pStatusVerzeichnis ? *m_u.pStatusVerzeichnis : std::string();
}

// "4711.job" leads to "ST_4711", and "a.b.job" to "ST_a.b", since the last extension alone is cut.
// Jobs that differ only in their extension share one status file.
fs::path CStatusDatei::StatusPfad(const std::string& strJob) const
{
    // Only the job name loses its extension: the directory may contain a '.' itself.
    std::string name = strJob;
    const std::size_t punkt = name.rfind('.');
    if (punkt != std::string::npos)
        name.erase(punkt);
    return fs::path(Verzeichnis()) / ("ST_" + name);
}

fs::path CStatusDatei::MarkerPfad() const { return fs::path(Verzeichnis()) / kAktuelleJobDatei; }

std::string CStatusDatei::Text(int nNr) const
{
    return m_u.pTexte ? m_u.pTexte->Text(nNr) : std::string();
}

int CStatusDatei::Fehler(int nOrt, short nNr)
{
    // Line number, place and error number are set here; file name, line text and info must already
    // be in the record. Returns 1 so that callers can return it directly.
    m_FehlerInfo.m_Daten.Setze(nOrt, nNr);
    m_FehlerInfo.m_Daten.m_nZeile = m_nZeile;
    if (m_u.pSenke)
        m_FehlerInfo.ZeigeFehler(*m_u.pSenke);
    return 1;
}

// Leaves no job current. A marker that does not exist or cannot be removed is not reported. The
// error record is cleared as well, so callers must fill in their file name after this call, not
// before.
int CStatusDatei::SetzeAktuellenJob()
{
    m_FehlerInfo.m_Daten.Loesche();
    std::error_code ec;
    fs::remove(MarkerPfad(), ec);
    m_strAktuellerJob.clear();
    return 0;
}

// Makes a job current, on disk first and in memory after that. If the marker cannot be written,
// m_strAktuellerJob keeps its value, which is empty when LeseDatei or SchreibeDatei call this.
int CStatusDatei::SetzeAktuellenJob(const std::string& strJob)
{
    m_FehlerInfo.m_Daten.Loesche();
    m_nZeile = 0;
    const fs::path pfad = MarkerPfad();
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    // The marker holds the name and nothing else: no line end.
    if (!plattform::SchreibeDateiAtomar(pfad, plattform::AusUtf8(strJob))) {
        m_FehlerInfo.m_Daten.m_strZeilentext = pfad.string();
        return Fehler(STATUS_FEHLERORT_ZAEHLEN, 1);
    }
    m_strAktuellerJob = strJob;
    return 0;
}

// Returns 0 in two cases: the file was read and its job is now current, or there is no status
// file, and then the list is empty and no job is current. Callers tell them apart by m_aEintraege,
// as Wandle does. After an error the list is empty, too.
int CStatusDatei::LeseDatei(const std::string& strJobName, IFortschrittsanzeige* pFortschritt)
{
    // A copy: the caller may pass m_strAktuellerJob, which the next step empties.
    const std::string strJob = strJobName;
    SetzeAktuellenJob();
    m_aEintraege.clear();
    const int r = LeseDateiIntern(strJob, pFortschritt);
    if (r != 0)
        m_aEintraege.clear();
    return r;
}

int CStatusDatei::LeseDateiIntern(const std::string& strJob, IFortschrittsanzeige* pFortschritt)
{
    const fs::path pfad = StatusPfad(strJob);
    std::error_code ec;
    // A missing file is the normal state of a job that has not been converted yet.
    if (!fs::exists(pfad, ec))
        return 0;
    m_nZeile = 0;
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    plattform::CTextLeser leser;
    if (!leser.Oeffne(pfad)) {
        m_FehlerInfo.m_Daten.m_strZeilentext = pfad.string();
        return Fehler(STATUS_FEHLERORT_LESEN, 1);
    }
    if (pFortschritt) {
        const auto n = fs::file_size(pfad, ec);
        pFortschritt->SetzeBereich(0, ec ? 0 : static_cast<int>(std::min<std::uintmax_t>(n, 0x7FFFFFFF)));
    }

    // Without the label in line 3 the expected count is unknown and the file is refused.
    long nErwartet = -1;
    std::string zeile;
    // The header is exactly seven lines, the last of them blank when written by SchreibeDatei. A
    // file that ends earlier is refused.
    for (int i = 1; i <= 7; ++i) {
        if (!leser.LeseZeile(zeile))
            return Fehler(STATUS_FEHLERORT_LESEN, 2);
        ++m_nZeile;
        if (i == 3 && BeginntMit(zeile, kLabelAnzahlBg)) {
            const std::size_t p = zeile.find(':');
            if (p == std::string::npos)
                return Fehler(STATUS_FEHLERORT_ZEILE3, 2);
            std::size_t nGelesen = 0;
            const long n = plattform::LeseLong(std::string_view(zeile).substr(p + 1), &nGelesen);
            // If no digits could be read, the expected count stays -1 and the comparison after the
            // loop refuses the file.
            if (nGelesen > 0)
                nErwartet = n;
        }
    }

    try {
        const std::vector<std::string>& zeilen = leser.Zeilen();
        // Estimates the position in the file from the text: the length in the code page plus two
        // bytes for each line end. The first entry thus starts the bar behind the header rather
        // than at zero.
        std::size_t nByte = 0;
        for (std::size_t i = 0; i < 7 && i < zeilen.size(); ++i)
            nByte += plattform::AusUtf8(zeilen[i]).size() + 2;
        while (leser.LeseZeile(zeile)) {
            if (pFortschritt)
                pFortschritt->SetzePosition(static_cast<int>(std::min<std::size_t>(nByte, 0x7FFFFFFF)));
            nByte += plattform::AusUtf8(zeile).size() + 2;
            std::optional<CStatusEintrag> e = ZerlegeEintrag(zeile);
            if (!e)
                return Fehler(STATUS_FEHLERORT_EINTRAG, 2);
            m_aEintraege.push_back(std::move(*e));
        }
    } catch (const std::bad_alloc&) {
        m_aEintraege.clear();
        return Fehler(STATUS_FEHLERORT_SPEICHER, 15);
    }
    // Catches a file that was cut off or had entries added, even where each remaining line is well
    // formed on its own.
    if (nErwartet < 0 || static_cast<std::size_t>(nErwartet) != m_aEintraege.size())
        return Fehler(STATUS_FEHLERORT_ANZAHL, 2);

    // The order of the lines in the file is not relied on; in memory the entries are sorted by
    // name either way.
    std::stable_sort(m_aEintraege.begin(), m_aEintraege.end(),
                     [](const CStatusEintrag& a, const CStatusEintrag& b) {
                         return a.m_strBgName < b.m_strBgName;
                     });
    // Comes last, so the marker names a job only after its file was read completely.
    return SetzeAktuellenJob(strJob);
}

// Builds the entries anew from the head list and does not use the former ones. Heads without the
// "BGS" prefix are left out of the entries and the totals. If the file cannot be saved, the list
// is emptied and no job is current.
int CStatusDatei::SchreibeDatei(const std::string& strJobName, IFortschrittsanzeige* pFortschritt)
{
    // A copy: the caller may pass m_strAktuellerJob, which the next step empties.
    const std::string strJob = strJobName;
    SetzeAktuellenJob();
    m_aEintraege.clear();
    const fs::path pfad = StatusPfad(strJob);
    m_nZeile = 0;
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();

    long nTeile = 0;
    long nBearbeitet = 0;
    plattform::CTextSchreiber schreiber;
    try {
        const std::size_t nKoepfe = m_u.pKoepfe ? m_u.pKoepfe->Anzahl() : 0;
        if (pFortschritt)
            pFortschritt->SetzeBereich(0, static_cast<int>(nKoepfe));
        for (std::size_t i = 0; i < nKoepfe; ++i) {
            const CBgKopfdaten& k = m_u.pKoepfe->Kopf(i);
            if (!IstJobBg(k.m_strBgName))
                continue;
            m_aEintraege.push_back(EintragAus(k));
            nTeile += plattform::LeseLong(k.m_strSollAnzahl);
            nBearbeitet += plattform::LeseLong(k.m_strIstAnzahl);
        }
        std::stable_sort(m_aEintraege.begin(), m_aEintraege.end(),
                         [](const CStatusEintrag& a, const CStatusEintrag& b) {
                             return a.m_strBgName < b.m_strBgName;
                         });

        // A given clock takes precedence over the system clock, which makes the written date
        // predictable.
        const plattform::SOrtszeit t = m_u.pUhr ? m_u.pUhr->Jetzt() : plattform::CSystemWanduhr().Jetzt();
        schreiber.Zeile(Kopfzeile("Job-Datei", strJob));
        schreiber.Zeile(Kopfzeile("Bearbeitungsstatus", "in Bearbeitung   "));
        // Must stay the third header line with this label, because LeseDateiIntern takes the
        // expected number of entries from there.
        schreiber.Zeile(Kopfzeile(kLabelAnzahlBg, plattform::Formatiere("%5d", static_cast<int>(m_aEintraege.size()))));
        schreiber.Zeile(Kopfzeile("Anzahl Teile", plattform::Formatiere("%6ld", nTeile)));
        // Must stay the fifth header line. AktualisiereBg overwrites its value in place with the
        // same width of six.
        schreiber.Zeile(Kopfzeile(kLabelBearbeitet, plattform::Formatiere("%6ld", nBearbeitet)));
        // Day, month and two-digit year, then the time: the year 2031 is written as "31".
        schreiber.Zeile(Kopfzeile("Wandlungsdatum",
                                  plattform::Formatiere("%.2d.%.2d.%.2d %.2d:%.2d:%.2d", t.nTag,
                                                        t.nMonat, t.nJahr % 100, t.nStunde, t.nMinute,
                                                        t.nSekunde)));
        // The blank seventh line completes the header, so entries start on line eight, where both
        // LeseDateiIntern and AktualisiereBg expect them.
        schreiber.Zeile("");
        for (std::size_t i = 0; i < m_aEintraege.size(); ++i) {
            if (pFortschritt)
                pFortschritt->SetzePosition(static_cast<int>(i));
            schreiber.Zeile(m_aEintraege[i].Zeile());
        }
    } catch (const std::bad_alloc&) {
        m_aEintraege.clear();
        return Fehler(STATUS_FEHLERORT_SPEICHER, 15);
    }
    if (!schreiber.Speichere(pfad)) {
        m_aEintraege.clear();
        m_FehlerInfo.m_Daten.m_strZeilentext = pfad.string();
        return Fehler(STATUS_FEHLERORT_ZAEHLEN, 1);
    }
    const int r = SetzeAktuellenJob(strJob);
    if (r != 0)
        m_aEintraege.clear();
    return r;
}

// Counts one more finished piece for each pass on the clamping place. The passes are handled one
// after another, and each is complete before the next begins; if one is refused, the method stops
// and the passes before it stay counted.
int CStatusDatei::ErhoeheIstAnzahl(CAufspannplatz& platz)
{
    m_FehlerInfo.m_Daten.Loesche();
    // The count is held within the array, so a negative or too large value cannot lead to an index
    // outside it. Empty slots are skipped in the loop.
    const int nBg = std::clamp<int>(platz.m_nAnzahlBg, 0, static_cast<int>(platz.m_apBgDaten.size()));
    for (int b = 0; b < nBg; ++b) {
        CBgDaten* pBg = platz.m_apBgDaten[static_cast<std::size_t>(b)].get();
        if (!pBg)
            continue;
        m_FehlerInfo.m_Daten.Loesche();
        const std::string name = pBg->m_Kopfdaten.m_strBgName;
        m_nZeile = 0;
        const long nIndex = m_u.pKoepfe ? SucheBgKopf(*m_u.pKoepfe, name) : -1;
        if (nIndex < 0) {
            m_FehlerInfo.m_Daten.m_strInfo = name;
            return Fehler(STATUS_FEHLERORT_ZAEHLEN, 14);
        }
        // The new count goes into a copy, which reaches the head list after the pass file has been
        // written.
        CBgKopfdaten kopie = m_u.pKoepfe->Kopf(static_cast<std::size_t>(nIndex));
        const int nSoll = plattform::LeseInt(kopie.m_strSollAnzahl);
        const int nNeu = plattform::LeseInt(kopie.m_strIstAnzahl) + 1;
        auto infoWert = [&](int nInfoText, int nInfo, int nWertText, int nWert) {
            m_FehlerInfo.m_Daten.m_strInfo = plattform::Formatiere("%s = %d", Text(nInfoText).c_str(), nInfo);
            m_FehlerInfo.m_Daten.m_strWert = plattform::Formatiere("%s = %d", Text(nWertText).c_str(), nWert);
        };
        // The finished count may reach the target but not pass it: with a target of 10, a head at
        // 9 goes to 10, and a head at 10 is refused.
        if (nNeu > nSoll) {
            infoWert(TEXT_IST_ANZAHL, nNeu, TEXT_SOLL_ANZAHL, nSoll);
            return Fehler(STATUS_FEHLERORT_ZAEHLEN, 14);
        }

        // The pass file is checked before anything is counted, so that a refused count leaves
        // head list, status file and pass file as they were.
        const fs::path pfad =
            fs::path(m_u.pAuftragVerzeichnis ? *m_u.pAuftragVerzeichnis : std::string()) / name;
        m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
        const std::optional<std::string> bytes = plattform::LeseDateiBytes(pfad);
        if (!bytes) {
            m_FehlerInfo.m_Daten.m_strZeilentext = pfad.string();
            return Fehler(STATUS_FEHLERORT_ZAEHLEN, 1);
        }
        std::optional<int> nDateiSoll;
        std::optional<int> nDateiIst;
        SZeilenbereich istZeile{0, 0};
        // Looks for the target and the finished count and stops at the first "Ist-Anzahl" line, so
        // "Soll-Anzahl" has to stand before it, as WandleBgZeile writes them. The range of the
        // finished-count line is kept for the replacement below.
        for (const SZeilenbereich& z : Zeilenbereiche(*bytes)) {
            ++m_nZeile;
            const std::string_view text(bytes->data() + z.nAnfang, z.nEnde - z.nAnfang);
            const bool bIst = BeginntMit(text, "Ist-Anzahl");
            if (!bIst && !BeginntMit(text, "Soll-Anzahl"))
                continue;
            const std::size_t p = text.find(':');
            if (p == std::string_view::npos) {
                m_FehlerInfo.m_Daten.m_strZeilentext = plattform::ZuUtf8(text);
                return Fehler(bIst ? STATUS_FEHLERORT_ZEILE : STATUS_FEHLERORT_ZAEHLEN, 2);
            }
            const int n = plattform::LeseInt(text.substr(p + 1));
            if (!bIst) {
                nDateiSoll = n;
                continue;
            }
            nDateiIst = n;
            istZeile = z;
            break;
        }
        if (!nDateiSoll || !nDateiIst)
            return Fehler(STATUS_FEHLERORT_ZAEHLEN, 2);
        // From here the file is compared with the head. For a head of 4 out of 10 the file must
        // say target 10 and finished 4. Any difference refuses the count and puts both numbers
        // into the error record.
        if (nNeu > *nDateiSoll) {
            infoWert(TEXT_IST_ANZAHL, nNeu, TEXT_SOLL_ANZAHL_DATEI, *nDateiSoll);
            return Fehler(STATUS_FEHLERORT_ZAEHLEN, 2);
        }
        if (nSoll != *nDateiSoll) {
            infoWert(TEXT_SOLL_ANZAHL, nSoll, TEXT_SOLL_ANZAHL_DATEI, *nDateiSoll);
            return Fehler(STATUS_FEHLERORT_ZAEHLEN, 2);
        }
        if (*nDateiIst + 1 != nNeu) {
            infoWert(TEXT_IST_ANZAHL, nNeu, TEXT_IST_ANZAHL_DATEI, *nDateiIst);
            return Fehler(STATUS_FEHLERORT_ZAEHLEN, 2);
        }

        // Three digits, zero-padded.
        std::string strNeu = plattform::Formatiere("%3d", nNeu);
        for (std::size_t i = 0; i < 2 && i < strNeu.size(); ++i)
            if (strNeu[i] == ' ')
                strNeu[i] = '0';

        // The count replaces the last three characters of the line; a line with fewer than three
        // after its ':' gets the count in place of all of them. Every other byte stays.
        const std::size_t nDoppelpunkt = bytes->find(':', istZeile.nAnfang);
        // For a line ending in ":004" the three digits are replaced and the length stays the same.
        // For one ending in ":7" the start would fall on or before the colon, so it moves behind
        // it and "7" becomes "008".
        std::size_t nVon = istZeile.nEnde >= 3 ? istZeile.nEnde - 3 : istZeile.nAnfang;
        if (nVon <= nDoppelpunkt)
            nVon = nDoppelpunkt + 1;
        std::string neu = *bytes;
        neu.replace(nVon, istZeile.nEnde - nVon, strNeu);
        if (!plattform::SchreibeDateiAtomar(pfad, neu)) {
            m_FehlerInfo.m_Daten.m_strZeilentext = pfad.string();
            return Fehler(STATUS_FEHLERORT_ZAEHLEN, 1);
        }

        // Memory follows the file: after a failed write, neither the head on the place nor the one
        // in the list has changed.
        kopie.m_strIstAnzahl = strNeu;
        pBg->m_Kopfdaten.m_strIstAnzahl = strNeu;
        m_u.pKoepfe->AktualisiereKopf(kopie);
    }
    return 0;
}

// Takes the counts of one head into the status file of the current job. Passes without the "BGS"
// prefix belong to no job and are accepted without any action.
int CStatusDatei::AktualisiereBg(const CBgKopfdaten& kopf)
{
    m_FehlerInfo.m_Daten.Loesche();
    if (!IstJobBg(kopf.m_strBgName))
        return 0;
    m_nZeile = 0;
    if (m_strAktuellerJob.empty()) {
        m_FehlerInfo.m_Daten.m_strDatei = Text(TEXT_KEIN_AKTUELLER_JOB);
        return Fehler(STATUS_FEHLERORT_ZAEHLEN, 1);
    }
    auto it = std::find_if(m_aEintraege.begin(), m_aEintraege.end(),
                           [&](const CStatusEintrag& e) { return e.m_strBgName == kopf.m_strBgName; });
    // A pass unknown to the status file leads to a complete rewrite from the head list. Otherwise
    // the entry in memory is updated before the file, because the total further down is summed
    // from the entries.
    if (it == m_aEintraege.end())
        return SchreibeDatei(m_strAktuellerJob);
    *it = EintragAus(kopf);

    // The line is replaced in a copy of the file that then takes the file's place, so a line
    // that changes its length cannot damage the next, and a failed write leaves the old file.
    const fs::path pfad = StatusPfad(m_strAktuellerJob);
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    const std::optional<std::string> bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes) {
        m_FehlerInfo.m_Daten.m_strZeilentext = pfad.string();
        return Fehler(STATUS_FEHLERORT_ZAEHLEN, 1);
    }
    // The name is compared with raw file bytes and therefore has to be in the code page.
    const std::string name = plattform::AusUtf8(kopf.m_strBgName);
    const std::vector<SZeilenbereich> zeilen = Zeilenbereiche(*bytes);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const SZeilenbereich& z = zeilen[i];
        ++m_nZeile;
        // The seven header lines are passed over, so the name is looked for among the entries
        // alone. It also ensures that zeilen[4] exists when the total is replaced below.
        if (i < 7 ||
            std::string_view(bytes->data() + z.nAnfang, z.nEnde - z.nAnfang).substr(0, name.size()) != name)
            continue;
        std::string neu = *bytes;
        neu.replace(z.nAnfang, z.nEnde - z.nAnfang, plattform::AusUtf8(it->Zeile()));
        // The job's total of finished parts (header line 5) follows the counts, at its fixed
        // width. It stands before the entry lines, whose change shifts only what follows them.
        const SZeilenbereich& summe = zeilen[4];
        const std::string_view summenZeile(bytes->data() + summe.nAnfang, summe.nEnde - summe.nAnfang);
        const std::size_t nDoppelpunkt = summenZeile.find(':');
        if (BeginntMit(summenZeile, kLabelBearbeitet) && nDoppelpunkt != std::string_view::npos) {
            // Summed afresh from all entries, including the one just changed, instead of adding
            // one, so it also fits when a count was set to any other value. If line five lacks the
            // label or a colon, it is left alone.
            long nBearbeitet = 0;
            for (const CStatusEintrag& e : m_aEintraege)
                nBearbeitet += plattform::LeseLong(e.m_strIstAnzahl);
            const std::size_t nVon = summe.nAnfang + nDoppelpunkt + 1;
            neu.replace(nVon, summe.nEnde - nVon, plattform::Formatiere("%6ld", nBearbeitet));
        }
        if (!plattform::SchreibeDateiAtomar(pfad, neu)) {
            m_FehlerInfo.m_Daten.m_strZeilentext = pfad.string();
            return Fehler(STATUS_FEHLERORT_ZAEHLEN, 1);
        }
        return 0;
    }
    // The entry exists in memory, but the file has no line for it; nothing was written.
    m_FehlerInfo.m_Daten.m_strInfo = kopf.m_strBgName;
    return Fehler(STATUS_FEHLERORT_ZEILE, 8);
}

// Restores the current job from the marker file. A missing marker gives 1 without a message, as it
// just means that no job is current.
int CStatusDatei::LeseAktuellenJob()
{
    m_FehlerInfo.m_Daten.Loesche();
    m_nZeile = 0;
    const fs::path pfad = MarkerPfad();
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    const std::optional<std::string> bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes) {
        m_strAktuellerJob.clear();
        return 1;
    }
    // The name ends at the first line end; without one, find_first_of gives npos and the whole
    // content is taken.
    const std::string job = plattform::ZuUtf8(std::string_view(*bytes).substr(0, bytes->find_first_of("\r\n")));
    // The name becomes part of a path: a marker naming anything outside the status directory
    // is refused and no job is current.
    if (!plattform::IstZulaessigerNamensteil(job)) {
        m_FehlerInfo.m_Daten.m_strZeilentext = job;
        // The error is shown before the job is dropped, since SetzeAktuellenJob clears the error
        // record. It also removes the refused marker, so it will not be met again.
        Fehler(STATUS_FEHLERORT_ZAEHLEN, 2);
        SetzeAktuellenJob();
        return 1;
    }
    // Reads the entries and sets the job as current again. The result 0 says that the marker held
    // an acceptable name; if the status file is missing or refused, m_strAktuellerJob is empty
    // afterwards.
    LeseDatei(job);
    return 0;
}
