/*
 * Converts a job file into machining-pass files, loads a job into records and prints its labels.
 * In a conversion Wandle lets Baue walk the lines: WandleBgZeile opens a pass file in memory for
 * each job line, and LeseMakroAufruf appends macro calls to the newest one. Schreibe touches the
 * order directory once Baue has accepted the whole job; the head list and, where no entries exist
 * yet, the status file follow. LeseJob and DruckeEtiketten read the job separately and write no
 * pass files. The steps share m_nZeile and m_FehlerInfo and return 1 on failure, which callers
 * pass up unchanged.
 */
#include "kern/jobs/JobDatei.h"

#include "kern/datenmodell/MakroKonvertierung.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/jobs/Etiketten.h"
#include "kern/jobs/EtikettenLayout.h"
#include "kern/jobs/StatusDatei.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/Stringtabelle.h"
#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kBgMuster = "BGS?????.??";
// Counted in characters of the file's code page. The last column read is 68, the end of the
// 20-character info text that starts at column 49.
constexpr std::size_t kJobZeilenLaenge = 69;

// Pads the label to 29 characters so that the colons line up at column 29. ErhoeheIstAnzahl in the
// status code finds the counts again by such a label and its colon, so changing a label here
// changes what it can read.
std::string Kopfzeile(const char* wort, const std::string& wert)
{
    return plattform::Formatiere("%-29s:", wort) + wert;
}

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }
bool IstAlnum(char c) { return IstZiffer(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool BeginntMit(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Columns of a line in the file's code page, one byte a character; fields go back to UTF-8.
std::string Spalten(const std::string& cp, std::size_t von, std::size_t n)
{
    // substr throws when the start lies beyond the end, so the start is held at the length. A
    // field cut off by the line end comes back shorter or empty; LeseJob, which accepts lines of
    // 17 characters, relies on that for the profile type.
    return plattform::ZuUtf8(std::string_view(cp).substr(std::min(von, cp.size()), n));
}

struct SOrientierung {
    bool bSpiegelX = false;
    bool bSpiegelY = false;
    bool bDrehung180 = false;
};

struct SSeite {
    char cBuchstabe;
    const char* name;
    // The pairs for: no mirror, Y mirrored, X mirrored, both (rotation or, below, both axes).
    std::array<const char*, 4> paare;
};

// The position of a pair in its row carries the meaning, see Orientierung, so the order within a
// row must stay. No row holds a pair together with its reversal, which is why either letter order
// can be accepted without ambiguity.
constexpr std::array<SSeite, 6> kSeiten = {{
    {'O', "oben", {"AR", "AL", "ER", "EL"}},
    {'R', "rechts", {"AU", "AO", "EU", "EO"}},
    {'U', "unten", {"AL", "AR", "EL", "ER"}},
    {'L', "links", {"AO", "AU", "EO", "EU"}},
    {'A', "anfang", {"UR", "UL", "OR", "OL"}},
    {'E', "ende", {"OR", "OL", "UR", "UL"}},
}};

// Side name and orientation of a side letter and a pair in either letter order.
bool Orientierung(char cSeite, std::string_view paar, const char*& seitenname, SOrientierung& o)
{
    // Looks up the row of the side, then the pair as written or with its letters swapped. For side
    // 'O' and "LA" the second entry "AL" matches, giving "oben" with Y mirrored. The two outputs
    // are written on a match alone; an unknown side or pair returns false and leaves them as they
    // were.
    for (const SSeite& s : kSeiten) {
        if (s.cBuchstabe != cSeite)
            continue;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string_view p = s.paare[i];
            if (paar != p && !(paar.size() == 2 && paar[0] == p[1] && paar[1] == p[0]))
                continue;
            seitenname = s.name;
            // Starts from no mirroring, so that index 0 needs no case of its own and nothing is
            // left from the caller's value.
            o = {};
            o.bSpiegelY = i == 1;
            o.bSpiegelX = i == 2;
            if (i == 3) {
                // "unten" keeps both axes; every other side turns them into the half turn.
                if (cSeite == 'U')
                    o.bSpiegelX = o.bSpiegelY = true;
                else
                    o.bDrehung180 = true;
            }
            return true;
        }
    }
    return false;
}

} // namespace

int CJobDatei::Fehler(short nNr, const std::string& strZeilentext, const std::string& strInfo)
{
    // Fills the shared error record and shows it if there is a sink; without one the record is
    // still there to be read. The file name is not set here, so callers put it into m_strDatei
    // beforehand. The fixed result 1 lets a step fail with a plain "return Fehler(...)".
    m_FehlerInfo.m_Daten.Setze(JOB_FEHLERORT, nNr);
    m_FehlerInfo.m_Daten.m_nZeile = m_nZeile;
    m_FehlerInfo.m_Daten.m_strZeilentext = strZeilentext;
    m_FehlerInfo.m_Daten.m_strInfo = strInfo;
    if (m_u.pSenke)
        m_FehlerInfo.ZeigeFehler(*m_u.pSenke);
    return 1;
}

void CJobDatei::Text(int nNr)
{
    if (m_u.pAnzeige) {
        m_u.pAnzeige->SetzeText(nNr);
        m_u.pAnzeige->SetzePosition(0);
    }
}

// Checks the fixed columns one after another and collects them in a head, then derives the pass
// file's header lines from that head. Head and file are stored together at the very end, so a
// refused line adds neither and both lists keep the same length.
int CJobDatei::WandleBgZeile(const std::string& strZeile)
{
    // The columns are defined in the code page, where an umlaut is one byte; in UTF-8 it would
    // shift the columns behind it. After the length check the fixed indexes below are all in
    // range.
    const std::string z = plattform::AusUtf8(strZeile);
    if (z.size() != kJobZeilenLaenge)
        return Fehler(2, strZeile);
    // The pass number becomes part of a file name: exactly four digits.
    if (!std::all_of(z.begin() + 12, z.begin() + 16, IstZiffer))
        return Fehler(JOB_FEHLER_BG_NUMMER, strZeile);
    const std::string basis = "BGS0" + z.substr(12, 4);
    // Job lines with the same pass number are told apart by the extension, counted in the order of
    // the job. With number 0123 the first line becomes "BGS00123.01" and the second "BGS00123.02".
    // The first eight characters are "BGS0" and the four digits.
    const auto nGleiche = std::count_if(m_aBgKopfdaten.begin(), m_aBgKopfdaten.end(),
                                        [&](const CBgKopfdaten& k) { return k.m_strBgName.substr(0, 8) == basis; });
    CBgKopfdaten kopf;
    kopf.m_strBgName = plattform::Formatiere("%s.%.2d", basis.c_str(), static_cast<int>(nGleiche) + 1);

    // A job that already has a status file continues with the counts kept there, so converting it
    // again does not lose finished parts. The entry is found by the pass name, which is why the
    // order of equal pass numbers matters. A job line without an entry is refused.
    if (m_u.pStatus && !m_u.pStatus->m_aEintraege.empty()) {
        const auto& e = m_u.pStatus->m_aEintraege;
        auto it = std::find_if(e.begin(), e.end(),
                               [&](const CStatusEintrag& s) { return s.m_strBgName == kopf.m_strBgName; });
        if (it == e.end())
            return Fehler(JOB_FEHLER_NICHT_IM_STATUS, strZeile);
        kopf.m_strSollAnzahl = it->m_strSollAnzahl;
        kopf.m_strIstAnzahl = it->m_strIstAnzahl;
    } else {
        // Without status entries the target count comes from the three columns behind the 'W' and
        // the finished count starts at zero. The 'W' is checked in this branch alone, because the
        // other one does not read these columns.
        if (z[34] != 'W')
            return Fehler(2, strZeile);
        kopf.m_strSollAnzahl = Spalten(z, 35, 3);
        kopf.m_strIstAnzahl = "000";
    }
    kopf.m_strLageImElement = Spalten(z, 30, 4);
    kopf.m_strAuftragsnummer = Spalten(z, 1, 6);
    kopf.m_strPositionsnummer = Spalten(z, 7, 5);
    kopf.m_strInfoDaten = Spalten(z, 49, 20);
    if (z[38] != 'L' || !IstZiffer(z[39]))
        return Fehler(2, strZeile);
    // The job gives the length in tenths in five columns: "12345" becomes "1234.5", and "00500"
    // becomes "  50.0", padded to six characters.
    kopf.m_strProfillaenge =
        plattform::Formatiere("%6.1f", static_cast<double>(plattform::LeseLong(z.substr(39, 5))) / 10.0);
    if (z[16] != 'P')
        return Fehler(2, strZeile);
    // The profile type names the profile file: six characters, '.', two characters.
    const std::string typ = z.substr(17, 9);
    // The dot must stand at the seventh character, and blanks are refused in addition to the
    // general name check, so a type shorter than its columns does not pass.
    if (typ[6] != '.' || !plattform::IstZulaessigerNamensteil(typ) || typ.find(' ') != std::string::npos)
        return Fehler(2, strZeile);
    kopf.m_strProfiltyp = Spalten(z, 17, 9);
    kopf.m_strSchnittlageEndseiten = Spalten(z, 26, 4);

    CJobBgDatei datei;
    datei.strName = kopf.m_strBgName;
    datei.aZeilen = {Kopfzeile("Bg-Datei-Version", "6.0"),
                     Kopfzeile("Bearbeitungsgang", kopf.m_strBgName),
                     "",
                     Kopfzeile("Auftragsnummer", kopf.m_strAuftragsnummer),
                     Kopfzeile("Positionsnummer", kopf.m_strPositionsnummer),
                     Kopfzeile("Lage im Element", kopf.m_strLageImElement),
                     Kopfzeile("Info-Daten", kopf.m_strInfoDaten),
                     Kopfzeile("Profillänge", kopf.m_strProfillaenge),
                     Kopfzeile("Profiltyp", kopf.m_strProfiltyp),
                     Kopfzeile("Schnittlage Endseiten", kopf.m_strSchnittlageEndseiten),
                     Kopfzeile("Soll-Anzahl", kopf.m_strSollAnzahl),
                     Kopfzeile("Ist-Anzahl", kopf.m_strIstAnzahl),
                     Kopfzeile("Einseiteiger Nullpunkt", "0")};
    // The two lists match by index only until Wandle sorts the heads by name. The new file is now
    // the last one, and that is where the macro calls of this block are appended.
    m_aBgKopfdaten.push_back(kopf);
    m_aDateien.push_back(std::move(datei));
    return 0;
}

// Joins one definition line of the macro with one six-character field of the call. strFeld is the
// rest of the call line from that field on; characters after the sixth are ignored here and belong
// to the next field.
int CJobDatei::SchreibeParameterZuweisung(const std::string& strDefinition, const std::string& strFeld, int nIndex)
{
    // Finds the first four colons. In "Parameter Definition:a:b:3:c" they enclose a, b and 3; the
    // part ":a:b:3:" is carried over to the output, and what follows the fourth colon is dropped.
    // With fewer than four colons the definition is refused.
    std::array<std::size_t, 4> p{};
    std::size_t von = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        p[i] = strDefinition.find(':', von);
        if (p[i] == std::string::npos)
            return Fehler(2, strFeld, strDefinition);
        von = p[i] + 1;
    }
    // The number behind the third colon is the kind of the parameter; kinds 2 to 4 can be assigned
    // a value, others end the job with error 3.
    const int nArt = plattform::LeseInt(std::string_view(strDefinition).substr(p[2] + 1));
    if (nArt < 2 || nArt > 4)
        return Fehler(3, strFeld, strDefinition);
    // A field is 'M', then a digit or a minus sign, then four digits. The size is tested first
    // because the indexes after it need six characters.
    if (strFeld.size() < 6 || strFeld[0] != 'M' || !(IstZiffer(strFeld[1]) || strFeld[1] == '-') ||
        !std::all_of(strFeld.begin() + 2, strFeld.begin() + 6, IstZiffer))
        return Fehler(2, strFeld, strDefinition);
    // Values are in tenths: "M00125" gives 12.5 and "M-0125" gives -12.5. With index 0 the written
    // line ends in "U0=12.5".
    const double dWert = static_cast<double>(plattform::LeseLong(std::string_view(strFeld).substr(1, 5))) / 10.0;
    m_aDateien.back().aZeilen.push_back(
        plattform::Formatiere("%-29s%sU%d=%.1f", "Parameter Zuweisung",
                              strDefinition.substr(p[0], p[3] - p[0] + 1).c_str(), nIndex, dWert));
    return 0;
}

// Reads the call's fixed columns, then walks the macro file once: its name line produces the four
// call lines, its count line starts the parameter assignments and ends the search. A failure
// midway leaves a partly built block in memory, which does no harm on disk because Baue then fails
// and Schreibe is not reached.
int CJobDatei::LeseMakroAufruf(const std::string& strZeile)
{
    const std::string& z = strZeile;
    // A macro call needs a pass file to append to, and 15 characters cover the columns up to the
    // orientation pair at 13 and 14.
    if (m_aDateien.empty() || z.size() < 15)
        return Fehler(2, strZeile);
    // Macro number and suffix become a file name and a call reference.
    if (!std::all_of(z.begin() + 2, z.begin() + 8, IstAlnum) || !IstZiffer(z[8]) || !IstZiffer(z[9]) ||
        !IstZiffer(z[10]) || !IstZiffer(z[11]))
        return Fehler(2, strZeile);
    // Six characters name the macro file; the two digits behind them go into the call reference
    // but not into the file name. "ABC12301" in columns 2 to 9 reads the file "MABC123" and writes
    // the reference "MABC12301".
    const std::string strMakro = "M" + z.substr(2, 6);
    const int nAnzahl = plattform::LeseInt(z.substr(10, 2));
    // A call without parameters may end after column 14. Otherwise the first field must start at
    // column 15 with its 'M'.
    if (nAnzahl != 0 && (z.size() < 16 || z[15] != 'M'))
        return Fehler(JOB_FEHLER_KEIN_PARAMETER, strZeile);
    const char* seitenname = nullptr;
    SOrientierung o;
    if (!Orientierung(z[12], std::string_view(z).substr(13, 2), seitenname, o))
        return Fehler(JOB_FEHLER_SEITE, strZeile);

    // The reference stays valid through this method because nothing is added to m_aDateien
    // meanwhile. SchreibeParameterZuweisung appends to the same vector through back(), so its
    // lines land behind the ones written here.
    std::vector<std::string>& aus = m_aDateien.back().aZeilen;
    aus.push_back("");

    const fs::path verzeichnis = m_u.pMakroVerzeichnis ? *m_u.pMakroVerzeichnis : std::string();
    const fs::path pfad = verzeichnis / strMakro;
    std::error_code ec;
    // The converter needs a sink to report to, so without one the macro is read as it stands. A
    // missing file skips the conversion, too, and is reported by the read below with its path.
    if (m_u.pSenke && fs::exists(pfad, ec)) {
        CMakroKonvertierung konv(*m_u.pSenke);
        konv.m_strVerzeichnis = verzeichnis;
        konv.m_strDateiname = strMakro;
        if (konv.MussKonvertieren() && konv.Konvertiere() != 0)
            return 1; // the converter has shown why
    }
    std::vector<std::string> makro;
    if (!CMakroKonvertierung::LeseZeilen(pfad, makro))
        return Fehler(1, strZeile, pfad.string());
    if (makro.empty())
        return Fehler(2, strZeile, pfad.string());

    // The name line must come exactly once and before the count line. The flag catches a second
    // name as well as a count that arrives with no name written yet.
    bool bName = false;
    for (std::size_t i = 0; i < makro.size(); ++i) {
        const std::string& m = makro[i];
        if (BeginntMit(m, "Macro-Name")) {
            if (bName)
                return Fehler(2, strZeile, m);
            bName = true;
            // The name stands between the first and the next ':'.
            const std::size_t a = m.find(':');
            std::string name;
            if (a != std::string::npos) {
                const std::size_t b = m.find(':', a + 1);
                name = m.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
            }
            // Both mirrors give "X-Achse,Y-Achse", none gives an empty value. The half turn is not
            // listed as axes but appears as "180" behind the side name.
            std::string achsen;
            if (o.bSpiegelX)
                achsen = "X-Achse";
            if (o.bSpiegelY)
                achsen += achsen.empty() ? "Y-Achse" : ",Y-Achse";
            aus.push_back(Kopfzeile("Macro-Aufruf", name + ":M" + z.substr(2, 8)));
            aus.push_back(Kopfzeile("Bearbeitungsseite", std::string(seitenname) + ":" + (o.bDrehung180 ? "180" : "0")));
            aus.push_back(Kopfzeile("Spiegelachsen", achsen));
            aus.push_back(Kopfzeile("Anzahl Macro-Parameter", std::to_string(nAnzahl)));
            continue;
        }
        if (!BeginntMit(m, "Anzahl Macro-Parameter"))
            continue;
        const std::size_t d = m.find(':');
        if (!bName || d == std::string::npos)
            return Fehler(2, strZeile, m);
        // Call and macro must agree on the number of parameters; otherwise the fields would be
        // assigned to the wrong definitions.
        if (plattform::LeseInt(std::string_view(m).substr(d + 1)) != nAnzahl)
            return Fehler(11, strZeile, m);
        // Fields of six characters from column 15 on.
        int nGeschrieben = 0;
        // The definitions must follow the count line without a gap, since the first other line
        // ends the loop. Field k starts at column 15 + 6k: with two parameters they stand at 15
        // and 21, and the call line needs 27 characters.
        std::size_t nFeld = 15;
        for (std::size_t j = i + 1; nAnzahl > 0 && j < makro.size(); ++j) {
            if (!BeginntMit(makro[j], "Parameter Definition") || nFeld >= z.size())
                break;
            if (nGeschrieben >= nAnzahl)
                return Fehler(12, strZeile, makro[j]);
            if (SchreibeParameterZuweisung(makro[j], z.substr(nFeld), nGeschrieben) != 0)
                return 1;
            ++nGeschrieben;
            nFeld += 6;
        }
        // Reached when the definitions or the fields ran out early. The check keeps a call from
        // being written with fewer assignments than its announced count.
        if (nGeschrieben < nAnzahl)
            return Fehler(12, strZeile, m);
        return 0;
    }
    return Fehler(JOB_FEHLER_MAKRO_UNVOLLSTAENDIG, strZeile, pfad.string());
}

// Reads the job as blocks with one line of look-ahead: z holds a line that has been fetched but
// not yet handled. An empty line ends the job successfully, '*' lines are skipped, and anything
// else outside a block must be a job line.
int CJobDatei::Baue(const std::vector<std::string>& zeilen)
{
    std::size_t i = 0;
    auto naechste = [&](std::string& z) {
        if (i >= zeilen.size())
            return false;
        z = zeilen[i++];
        ++m_nZeile;
        return true;
    };
    std::string z;
    // The first line is free text and is dropped; the second is the first one examined. m_nZeile
    // is then 2, matching the line number in the file. A job with fewer than two lines is refused.
    if (!naechste(z) || !naechste(z))
        return Fehler(2, "");
    for (;;) {
        if (z.empty())
            return 0;
        if (z[0] == '*') {
            if (!naechste(z))
                return 0;
            continue;
        }
        if (z[0] != 'S')
            return Fehler(2, z);
        if (WandleBgZeile(z) != 0)
            return 1;
        bool bWeiter = false;
        // Takes the macro calls and '*' lines of this block. The line that ends the loop stays in
        // z for the outer loop to judge, so it must not be fetched again. When the lines run out,
        // z is stale and bWeiter tells so.
        while ((bWeiter = naechste(z))) {
            if (z.empty() || (z[0] != '*' && z[0] != 'B'))
                break;
            if (z[0] == 'B' && LeseMakroAufruf(z) != 0)
                return 1;
        }
        if (!bWeiter)
            return 0;
    }
}

int CJobDatei::Schreibe()
{
    // Files of the job being replaced go; the new ones replace those of the same name.
    const fs::path verzeichnis = m_u.pAuftragVerzeichnis ? *m_u.pAuftragVerzeichnis : std::string();
    // Collects the names just written, so that the clean-up below can tell them from leftovers.
    // Deleting comes after writing: if a write fails, old files not yet overwritten are still
    // there.
    std::set<std::string> neu;
    for (const CJobBgDatei& d : m_aDateien) {
        plattform::CTextSchreiber s;
        for (const std::string& zeile : d.aZeilen)
            s.Zeile(zeile);
        if (!s.Speichere(verzeichnis / d.strName))
            return Fehler(1, (verzeichnis / d.strName).string());
        neu.insert(d.strName);
    }
    Text(32958);
    for (const std::string& alt : plattform::SucheDateien(verzeichnis, kBgMuster)) {
        if (neu.count(alt))
            continue;
        std::error_code ec;
        // remove also returns false when the file was already gone, which is fine here; a set
        // error code alone counts as failure.
        if (!fs::remove(verzeichnis / alt, ec) && ec)
            return Fehler(1, (verzeichnis / alt).string());
    }
    return 0;
}

// Runs the conversion in an order that keeps the costly steps last: name, set-up passes, status
// file, job file, building in memory, writing, then head list and new status file. Each failure
// returns before the next step, so an error up to Baue leaves the order directory as it was.
int CJobDatei::Wandle(const std::string& strJob)
{
    m_FehlerInfo.m_Daten.Loesche();
    m_aBgKopfdaten.clear();
    m_aDateien.clear();
    // The name is checked before it names the status file, too.
    m_FehlerInfo.m_Daten.m_strDatei = strJob;
    m_nZeile = 0;
    // The length limit of 19 counts characters in the code page, so an umlaut uses one of them.
    if (plattform::AusUtf8(strJob).size() > 19 || !plattform::IstZulaessigerNamensteil(strJob))
        return Fehler(JOB_FEHLER_NAME, strJob);

    // Every "BGS" file is replaced or deleted, so a pass of them set up on a clamping place
    // would lose its file under the running production; checked before the status file is
    // read, which would end the job that production counts against.
    if (m_u.pBelegung) {
        for (const auto& [name, platz] : m_u.pBelegung->GeruestetePaesse()) {
            if (!plattform::PasstMuster(name, kBgMuster))
                continue;
            // The place index counts from zero, while the number put into the message counts from
            // one.
            m_FehlerInfo.m_Daten.m_strWert = std::to_string(platz + 1);
            return Fehler(JOB_FEHLER_BG_GERUESTET, "", name);
        }
    }

    Text(32977);
    // A job without a status file is no error: LeseDatei returns 0 with an empty list, and that
    // empty list later decides that a new status file is written. A failure here has already been
    // reported by the status object.
    if (m_u.pStatus && m_u.pStatus->LeseDatei(strJob) != 0)
        return 1;
    m_FehlerInfo.m_Daten.m_strDatei = strJob;

    Text(32959);
    const fs::path pfad = fs::path(m_u.pJobVerzeichnis ? *m_u.pJobVerzeichnis : std::string()) / strJob;
    const std::optional<std::string> bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes)
        return Fehler(1, pfad.string());
    if (m_u.pAnzeige)
        m_u.pAnzeige->SetzeBereich(0, static_cast<int>(std::min<std::size_t>(bytes->size(), 0x7FFFFFFF)));
    std::vector<std::string> zeilen = plattform::TeileZeilen(*bytes);
    for (std::string& z : zeilen)
        z = plattform::ZuUtf8(z);
    if (Baue(zeilen) != 0)
        return 1;

    if (Schreibe() != 0) {
        // Some files may be replaced already: the list follows the directory.
        if (m_u.pKoepfe)
            m_u.pKoepfe->LadeJobKoepfe();
        return 1;
    }
    // ErsetzeJobKoepfe expects the heads sorted by name. The numbered extensions keep the names
    // apart, so equal elements need no stable order.
    std::sort(m_aBgKopfdaten.begin(), m_aBgKopfdaten.end(),
              [](const CBgKopfdaten& a, const CBgKopfdaten& b) { return a.m_strBgName < b.m_strBgName; });
    Text(32960);
    if (m_u.pKoepfe)
        m_u.pKoepfe->ErsetzeJobKoepfe(m_aBgKopfdaten);
    // Must come after the head list was replaced, because SchreibeDatei builds its entries from
    // the head list it was given and not from m_aBgKopfdaten. Existing entries are kept, as their
    // counts were already taken over in WandleBgZeile.
    if (m_u.pStatus && m_u.pStatus->m_aEintraege.empty()) {
        Text(32978);
        if (m_u.pStatus->SchreibeDatei(strJob) != 0)
            return 1;
    }
    return 0;
}

// Follows the same block structure as Baue but is less strict: a job line needs 17 characters with
// 'P' at column 16, and macro calls are stored without being checked. A bad job line empties both
// lists, so a caller does not see half a job.
int CJobDatei::LeseJob(const fs::path& pfad)
{
    m_FehlerInfo.m_Daten.Loesche();
    m_aProfile.clear();
    m_aBgEintraege.clear();
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    m_nZeile = 0;
    const std::optional<std::string> bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes)
        return Fehler(1, pfad.string());
    std::vector<std::string> zeilen = plattform::TeileZeilen(*bytes);
    std::size_t i = 0;
    auto naechste = [&](std::string& z) {
        if (i >= zeilen.size())
            return false;
        z = plattform::ZuUtf8(zeilen[i++]);
        ++m_nZeile;
        return true;
    };
    std::string z;
    if (!naechste(z) || !naechste(z))
        return Fehler(2, "");
    const std::string profile = m_u.pProfilVerzeichnis ? *m_u.pProfilVerzeichnis : std::string();
    const std::string dxf = m_u.pDxfSymbolVerzeichnis ? *m_u.pDxfSymbolVerzeichnis : std::string();
    for (;;) {
        if (z.empty())
            return 0;
        if (z[0] == '*') {
            if (!naechste(z))
                return 0;
            continue;
        }
        const std::string cp = plattform::AusUtf8(z);
        if (z[0] != 'S' || cp.size() < 17 || cp[16] != 'P') {
            m_aProfile.clear();
            m_aBgEintraege.clear();
            return Fehler(2, z);
        }
        auto e = std::make_unique<CJobBgEintrag>();
        e->m_strZeile = z;
        const std::string typ = Spalten(cp, 17, 9);
        // The number is the type up to its last dot, "ABC123" for "ABC123.45". Without a dot,
        // rfind gives npos and substr keeps the whole text.
        const std::size_t punkt = typ.rfind('.');
        e->m_strProfilNummer = typ.substr(0, punkt);
        // Both names become file names in their directories.
        if (plattform::IstZulaessigerNamensteil(typ)) {
            e->m_ProfilDaten.m_strProfilVerzeichnis = profile;
            e->m_ProfilDaten.LeseDatei(typ);
        }
        // Job lines with the same profile number share one record and one drawing, even if their
        // types differ in the extension. The records keep the order in which the numbers first
        // appear.
        const bool bNeu = std::none_of(m_aProfile.begin(), m_aProfile.end(), [&](const auto& p) {
            return p->m_strProfilNummer == e->m_strProfilNummer;
        });
        if (bNeu) {
            auto p = std::make_unique<CJobProfil>();
            p->m_strProfilNummer = e->m_strProfilNummer;
            p->m_Zeichnung.LoescheInhalt();
            if (plattform::IstZulaessigerNamensteil(p->m_strProfilNummer))
                p->m_Zeichnung.LeseDatei(fs::path(dxf) / (p->m_strProfilNummer + ".dxf"));
            m_aProfile.push_back(std::move(p));
        }
        bool bWeiter = false;
        while ((bWeiter = naechste(z))) {
            if (z.empty() || (z[0] != '*' && z[0] != 'B'))
                break;
            if (z[0] == 'B')
                e->m_astrMakroAufrufe.push_back(z);
        }
        // Stored before the end of the file is tested, so a last block without an empty line
        // behind it is kept.
        m_aBgEintraege.push_back(std::move(e));
        if (!bWeiter)
            return 0;
    }
}

// Once Beginne has succeeded, each way out calls Ende, including errors, cancelled options and a
// failed print. A new exit has to do the same. Before that point there is nothing to end.
int CJobDatei::DruckeEtiketten(const fs::path& pfad, const CEtikettenDruck& druck)
{
    m_FehlerInfo.m_Daten.Loesche();
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    m_nZeile = 0;
    if (!druck.pDrucker || !druck.pTexte)
        return 1;
    IEtikettenDrucker& drucker = *druck.pDrucker;
    const std::optional<std::string> bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes)
        return Fehler(1, pfad.string());

    CEtikettenLayout layout;
    std::string meldung;
    if (LeseEtikettenLayout(druck.listLabelVerzeichnis, layout, meldung) != 0) {
        drucker.Meldung(meldung);
        return 1;
    }
    if (const int nCode = drucker.Beginne(layout); nCode != 0) {
        drucker.Meldung(plattform::Formatiere("\nFehler %i\n", nCode));
        return 1;
    }
    // Cancelled options print nothing.
    if (!drucker.Optionen()) {
        drucker.Ende();
        return 1;
    }
    std::vector<std::string> zeilen = plattform::TeileZeilen(*bytes);
    if (zeilen.empty()) {
        drucker.Ende();
        return Fehler(2, "");
    }
    // Counts the job lines of the whole file for the percentage, while the printing loop stops at
    // the first empty line. The begin() + 1 is valid because an empty file has been turned away
    // above.
    const auto nJobZeilen = std::count_if(zeilen.begin() + 1, zeilen.end(),
                                          [](const std::string& z) { return !z.empty() && z[0] == 'S'; });
    if (nJobZeilen == 0) {
        drucker.Ende();
        return 1;
    }
    long n = 0;
    for (std::size_t i = 1; i < zeilen.size() && !zeilen[i].empty(); ++i) {
        // Index i counts from zero, error records from one.
        m_nZeile = static_cast<int>(i + 1);
        if (zeilen[i][0] != 'S')
            continue;
        ++n;
        const std::string zeile = plattform::ZuUtf8(zeilen[i]);
        SEtikettWerte werte;
        int nAnzahl = 0;
        if (const short nFehler = EtikettWerte(zeile, *druck.pTexte, werte, nAnzahl); nFehler != 0) {
            drucker.Ende();
            return Fehler(nFehler, zeile);
        }
        // Integer percentage of the job line now starting: the second of three shows 66. The
        // division cannot meet zero because a job without job lines has returned earlier.
        drucker.BoxText(druck.pTexte->Text(33020) + werte[ETIKETT_BGSNR], static_cast<int>(n * 100 / nJobZeilen));
        // One label per piece, with the number set by EtikettWerte; zero prints none and goes on
        // to the next job line. A negative result ends the printing, and labels already sent are
        // not taken back.
        for (int k = 0; k < nAnzahl; ++k)
            if (drucker.Drucke(werte) < 0) {
                drucker.Ende();
                return 1;
            }
    }
    drucker.Ende();
    return 0;
}
