// The file of a machining pass: one statement per line, a keyword padded with blanks to 30
// characters, ':' and the value without a blank, code page 1252, CR LF.

#include "kern/datenmodell/AuswertungsAuftrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/datenmodell/MakroDateiPuffer.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr std::size_t SCHLUESSEL_BREITE = 30;
// "Profillänge" of version 2.0 on; older files wrote the DOS byte 0x84 for 'ä', which the
// code page decodes to U+201E.
constexpr const char* LAENGE_NEU = "Profill\u00e4nge";
constexpr const char* LAENGE_ALT = "Profill\u201enge";

// Indexed by the side as written in the file, 1 to 6. The order must agree with the numbers in
// LeseMakroKopf, or a saved call comes back on another side.
constexpr const char* SEITEN_WORT[7] = {"", "oben", "rechts", "unten", "links", "anfang", "ende"};
constexpr const char* DREH_TEXT[4] = {"0", "90", "180", "270"};

// A call mirrored about Z, which no corner code of the job line can carry.
constexpr int FEHLERORT_Z_SPIEGELUNG = 7010;

// substr stops at the end of the line, so a line shorter than the word simply compares unequal.
bool Beginnt(std::string_view zeile, std::string_view wort)
{
    return zeile.substr(0, wort.size()) == wort;
}

// One keyword line in code page bytes; the padding counts characters, not UTF-8 bytes.
void SchreibeZeile(std::string& bytes, std::string_view schluessel, std::string_view wert)
{
    // Converted before padding, because each character is then one byte: "Profillänge" has 12
    // bytes in UTF-8 but 11 here and gets 19 blanks. A keyword of more than 30 characters would be
    // cut.
    std::string s = plattform::AusUtf8(schluessel);
    s.resize(SCHLUESSEL_BREITE, ' ');
    bytes += s;
    bytes += ':';
    bytes += plattform::AusUtf8(wert);
    bytes += "\r\n";
}

// A profile type names the profile file and the drawing: six digits, '.', two digits.
bool IstProfilName(std::string_view s)
{
    // The length is tested first, so that s[6] exists. "123456.01" passes; "12345.01" has only
    // eight characters and fails.
    if (s.size() != 9 || s[6] != '.' || !plattform::IstZulaessigerNamensteil(s))
        return false;
    for (std::size_t i = 0; i < 9; ++i)
        if (i != 6 && (s[i] < '0' || s[i] > '9'))
            return false;
    return true;
}

// "%3d" with blanks in the first two places made '0', as the head has always stored counts.
std::string Anzahl(std::string_view wert)
{
    // The result has at least three characters, so both places exist: 5 gives "005", 42 gives
    // "042", and 1234 stays "1234".
    std::string s = plattform::Formatiere("%3d", plattform::LeseInt(wert));
    for (std::size_t i = 0; i < 2; ++i)
        if (s[i] == ' ')
            s[i] = '0';
    return s;
}

} // namespace

// Null means that errors are only recorded: there is no environment, or it holds no sink just now.
// Callers fill the record first and show it only when they get a sink.
IFehlerSenke* CBgDaten::Sofort() const
{
    return m_pUmgebung != nullptr ? m_pUmgebung->pFehlerSofort : nullptr;
}

// Builds the whole file in memory and writes it in one step at the end. The order of the head
// lines matters to LeseKopfdaten: the version decides how the length is read, and a profile type
// without a length before it is refused. Returns 0, or 1 when the write failed.
int CBgDaten::SchreibeDatei(const std::filesystem::path& pfad)
{
    m_Fehler.m_Daten = CFehlerDaten();
    m_Fehler.m_Daten.m_strDatei = pfad.string();
    m_nZeilenzaehler = 0;

    const CBgKopfdaten& k = m_Kopfdaten;
    std::string b;
    SchreibeZeile(b, "Bg-Datei-Version", "6.0");
    SchreibeZeile(b, "Bearbeitungsgang", k.m_strBgName);
    b += "\r\n";
    SchreibeZeile(b, "Auftragsnummer", k.m_strAuftragsnummer);
    SchreibeZeile(b, "Positionsnummer", k.m_strPositionsnummer);
    SchreibeZeile(b, "Lage im Element", k.m_strLageImElement);
    SchreibeZeile(b, "Info-Daten", k.m_strInfoDaten);
    SchreibeZeile(b, LAENGE_NEU, k.m_strProfillaenge);
    SchreibeZeile(b, "Profiltyp", k.m_strProfiltyp);
    SchreibeZeile(b, "Schnittlage Endseiten", k.m_strSchnittlageEndseiten);
    SchreibeZeile(b, "Soll-Anzahl", k.m_strSollAnzahl);
    SchreibeZeile(b, "Ist-Anzahl", k.m_strIstAnzahl);
    // The spelling of this keyword belongs to the file format. LeseKopfdaten looks for the same
    // word, and a change here alone would make it skip the line.
    SchreibeZeile(b, "Einseiteiger Nullpunkt", k.m_nEinseitigerNullpunkt != 0 ? "1" : "0");
    SchreibeZeile(b, "Festanschlag", k.m_nFestanschlag != 0 ? "1" : "0");
    SchreibeZeile(b, "Spannen im Leerbereich", k.m_nSpannenImLeerbereich != 0 ? "1" : "0");
    SchreibeZeile(b, "Spannvorgaben benutzen", k.m_nVorgabenBenutzen != 0 ? "1" : "0");
    // The first group decides whether presets are written at all. Then all three groups go out,
    // directly after "Spannvorgaben benutzen", because LeseSpannbockvorgaben looks for them only
    // there and uses them only when there are exactly three. Groups two and three must not hold
    // more values than group one.
    if (!k.m_adSpannbockvorgaben[0].empty()) {
        for (int g = 0; g < 3; ++g) {
            SchreibeZeile(b, "Vorgaben fuer Gruppe", plattform::Formatiere("%d", g + 1));
            for (double d : k.m_adSpannbockvorgaben[static_cast<std::size_t>(g)])
                SchreibeZeile(b, "Spannbockvorgabe", plattform::Formatiere("%8.2f", d));
            SchreibeZeile(b, "Ende Vorgaben fuer Gruppe", "");
        }
    }
    // The lines of a call have a fixed order, which LeseMakroKopf demands; only the blank line in
    // front is optional, as LeseDatei passes over it.
    for (const auto& pm : m_aMakroEintraege) {
        const CMakroAufrufDaten& a = pm->m_AufrufDaten;
        b += "\r\n";
        // File id and table index are joined without a separator, and LeseMakroKopf cuts them
        // apart after seven characters: "ABCDEFG" and "12" are stored as "ABCDEFG12". A shorter id
        // would take characters of the index with it.
        SchreibeZeile(b, "Macro-Aufruf",
                      a.m_strMakroName + ':' + a.m_strMakroDateiId + a.m_strTabellenIndex);
        // The side as read is written, not the mapped m_nSeite, which the next load would map
        // through the side table a second time.
        const int nSeite = a.m_nSeiteGelesen;
        const int nDreh = a.m_nDrehCode >= 0 && a.m_nDrehCode <= 3 ? a.m_nDrehCode : 0;
        SchreibeZeile(b, "Bearbeitungsseite",
                      std::string(nSeite >= 1 && nSeite <= 6 ? SEITEN_WORT[nSeite] : "") + ':' +
                          DREH_TEXT[nDreh]);
        std::string spiegel;
        const char* achsen[3] = {"X-Achse", "Y-Achse", "Z-Achse"};
        // Bit i stands for achsen[i], so the value 5 is written as "X-Achse,Z-Achse" and 0 as an
        // empty value.
        for (int i = 0; i < 3; ++i)
            if ((a.m_nSpiegelBits & (1 << i)) != 0) {
                if (!spiegel.empty())
                    spiegel += ',';
                spiegel += achsen[i];
            }
        SchreibeZeile(b, "Spiegelachsen", spiegel);
        const CParameterArray& u = pm->m_aT;
        // The count has to equal the number of assignments below it: on reading, one too many ends
        // in error 7020 and one too few in 7022.
        SchreibeZeile(b, "Anzahl Macro-Parameter", plattform::Formatiere("%zu", u.size()));
        for (std::size_t j = 0; j < u.size(); ++j)
            SchreibeZeile(b, "Parameter Zuweisung",
                          u[j].m_strName + ':' + CParameterEintrag::AchsSchluessel(u[j].m_nAchsCode) +
                              ':' + plattform::Formatiere("%d", u[j].m_nArt) + ':' +
                              plattform::Formatiere("U%zu=%.3f", j, u[j].m_dWert));
    }

    // Replaced as a whole or not at all: a full disk must not cost the old pass.
    std::string strGrund;
    if (!plattform::SchreibeDateiAtomar(pfad, b, &strGrund)) {
        m_Fehler.m_Daten.Setze(3001, 1);
        m_Fehler.m_Daten.m_nZeile = 0;
        m_Fehler.m_Daten.m_strInfo = strGrund;
        if (IFehlerSenke* s = Sofort())
            m_Fehler.ZeigeFehler(*s);
        return 1;
    }
    // Only a head whose file now exists is listed: a failed write leaves the list as it was.
    if (m_pUmgebung != nullptr && m_pUmgebung->pBgKopfListe != nullptr)
        m_pUmgebung->pBgKopfListe->AktualisiereBgKopfListe(0, &m_Kopfdaten);
    return 0;
}

// Fills the shared error record with the current line count and shows it when there is a sink. The
// constant 1 lets a reading method leave with "return Fehler(...)". Where no line of a file
// belongs to the error, the caller sets m_nZeilenzaehler to 0 first.
int CBgDaten::Fehler(int nOrt, short nNr, const std::string& zeile, const std::string& info)
{
    m_Fehler.m_Daten.Setze(nOrt, nNr);
    m_Fehler.m_Daten.m_nZeile = m_nZeilenzaehler;
    m_Fehler.m_Daten.m_strZeilentext = zeile;
    m_Fehler.m_Daten.m_strInfo = info;
    if (IFehlerSenke* s = Sofort())
        m_Fehler.ZeigeFehler(*s);
    return 1;
}

// Reads statements up to the first "Macro-Aufruf" or the end of the file and returns a new head,
// or null once an error is recorded. Lines with an unknown keyword are skipped. With bSchliessen
// false, m_Datei stays open at the call line, where LeseDatei reads on.
std::unique_ptr<CBgKopfdaten> CBgDaten::LeseKopfdaten(const std::filesystem::path& pfad,
                                                      bool bSchliessen)
{
    // A file without a version line keeps 0.0 and is read by the rules for versions below 2.0.
    m_dDateiVersion = 0.0;
    m_Fehler.m_Daten = CFehlerDaten();
    m_Fehler.m_Daten.m_strDatei = pfad.string();
    m_nZeilenzaehler = 0;
    m_Datei = plattform::CTextLeser();
    // The head ends at the first call: a reader that closes the file reads no further (the
    // head list reads every pass at start-up).
    if (!m_Datei.Oeffne(pfad, plattform::Codepage::Cp1252, bSchliessen ? "Macro-Aufruf" : "")) {
        Fehler(3001, 1, {});
        return nullptr;
    }
    std::string zeile;
    // Only a file without a first line is an error; later the end of the file just ends the head.
    if (!m_Datei.LeseZeile(zeile)) {
        Fehler(3003, 2, {});
        m_Datei = plattform::CTextLeser();
        return nullptr;
    }
    auto kopf = std::make_unique<CBgKopfdaten>();
    kopf->m_nKopfGueltig = 1;
    ++m_nZeilenzaehler;
    // The name always comes from the file name, whatever "Bearbeitungsgang" says.
    {
        const std::string s = pfad.string();
        const std::size_t p = s.find_last_of("/\\");
        kopf->m_strBgName = p == std::string::npos ? s : s.substr(p + 1);
    }

    bool bLaengeGelesen = false;
    // Stays 0 when the first line is already a call, since that line was not read through
    // NaechsteKopfzeile; the hand-over then goes back to the start.
    std::size_t nMerker = 0;
    // Also closes the reader, so that a faulty head does not leave the file open; the nullptr
    // becomes the empty result of the method.
    auto fehler = [&](int nOrt, short nNr, const std::string& info = {}) {
        kopf->m_nKopfGueltig = 0;
        Fehler(nOrt, nNr, zeile, info);
        m_Datei = plattform::CTextLeser();
        return nullptr;
    };
    auto naechste = [&]() { return NaechsteKopfzeile(zeile, nMerker); };

    for (;;) {
        const std::size_t nDoppelpunkt = zeile.find(':');
        const std::string wert =
            nDoppelpunkt == std::string::npos ? std::string() : zeile.substr(nDoppelpunkt + 1);
        const bool bHatWert = nDoppelpunkt != std::string::npos;
        // Chosen anew for each line, because the version may have been read just before. In a file
        // of version 2.0 or later, a version line standing after the length would come too late
        // for it.
        const char* laenge = m_dDateiVersion >= 2.0 ? LAENGE_NEU : LAENGE_ALT;
        bool bVorgaben = false;

        if (Beginnt(zeile, "Macro-Aufruf")) {
            break;
        } else if (Beginnt(zeile, "Bg-Datei-Version") || Beginnt(zeile, "Lage im Element") ||
                   Beginnt(zeile, "Info-Daten") || Beginnt(zeile, "Schnittlage Endseiten") ||
                   Beginnt(zeile, "Positionsnummer") || Beginnt(zeile, "Auftragsnummer") ||
                   Beginnt(zeile, "Soll-Anzahl") || Beginnt(zeile, "Ist-Anzahl") ||
                   Beginnt(zeile, laenge) || Beginnt(zeile, "Einseiteiger Nullpunkt") ||
                   Beginnt(zeile, "Spannvorgaben benutzen") || Beginnt(zeile, "Festanschlag") ||
                   Beginnt(zeile, "Spannen im Leerbereich")) {
            // A missing ':' is a fault, an empty value after it is not: a text field then simply
            // becomes empty.
            if (!bHatWert)
                return fehler(3005, 2);
            if (Beginnt(zeile, "Bg-Datei-Version"))
                m_dDateiVersion = plattform::LeseDouble(wert);
            else if (Beginnt(zeile, "Lage im Element"))
                kopf->m_strLageImElement = wert;
            else if (Beginnt(zeile, "Info-Daten"))
                kopf->m_strInfoDaten = wert;
            else if (Beginnt(zeile, "Schnittlage Endseiten"))
                kopf->m_strSchnittlageEndseiten = wert;
            else if (Beginnt(zeile, "Positionsnummer"))
                kopf->m_strPositionsnummer = wert;
            else if (Beginnt(zeile, "Auftragsnummer"))
                kopf->m_strAuftragsnummer = wert;
            else if (Beginnt(zeile, "Soll-Anzahl") || Beginnt(zeile, "Ist-Anzahl")) {
                // A negative count would come out as "0-5".
                if (plattform::LeseInt(wert) < 0)
                    return fehler(3005, 2);
                (Beginnt(zeile, "Soll-Anzahl") ? kopf->m_strSollAnzahl : kopf->m_strIstAnzahl) =
                    Anzahl(wert);
            } else if (Beginnt(zeile, laenge)) {
                // Old files give the length in thousandths, so 6500000 becomes "6500.0". One
                // decimal is kept: 1234.56 is stored as "1234.6", and LeseDatei later calculates
                // with that text.
                double d = plattform::LeseDouble(wert);
                if (m_dDateiVersion < 2.0)
                    d /= 1000.0;
                kopf->m_strProfillaenge = plattform::Formatiere("%6.1f", d);
                bLaengeGelesen = true;
            } else if (Beginnt(zeile, "Einseiteiger Nullpunkt"))
                kopf->m_nEinseitigerNullpunkt = plattform::LeseInt(wert) != 0 ? 1 : 0;
            else if (Beginnt(zeile, "Festanschlag"))
                kopf->m_nFestanschlag = plattform::LeseInt(wert) != 0 ? 1 : 0;
            else if (Beginnt(zeile, "Spannen im Leerbereich"))
                kopf->m_nSpannenImLeerbereich = plattform::LeseInt(wert) != 0 ? 1 : 0;
            else {
                // "Spannvorgaben benutzen" is the one keyword of the condition above without a
                // branch of its own. A keyword added there needs its own branch, or its value ends
                // up here.
                kopf->m_nVorgabenBenutzen = plattform::LeseInt(wert) != 0 ? 1 : 0;
                kopf->m_nVorgabenGelesen = 1;
                bVorgaben = true;
            }
        } else if (Beginnt(zeile, "Profiltyp")) {
            if (!bLaengeGelesen)
                return fehler(3006, 2);
            if (!bHatWert)
                return fehler(3007, 2);
            // Only the rough form is checked here: at most ten bytes and a point somewhere.
            // LeseDatei demands the exact form, so a head can be read from a file that LeseDatei
            // refuses.
            if (wert.size() > 10)
                return fehler(3008, 32, wert);
            kopf->m_strProfiltyp = wert;
            if (wert.find('.') == std::string::npos)
                return fehler(3007, 2);
        }

        if (bVorgaben) {
            bool bDateiende = false;
            std::string strInfo;
            if (!LeseSpannbockvorgaben(*kopf, zeile, nMerker, bDateiende, strInfo))
                return fehler(3005, 2, strInfo);
            if (bDateiende)
                break;
            // The line after the block is tested against the keywords like any other.
            continue;
        }
        if (!naechste())
            break;
    }

    // Hand over at the start of the "Macro-Aufruf" line (or at the end of the file).
    m_Datei.SetzePosition(nMerker);
    --m_nZeilenzaehler;
    if (bSchliessen)
        m_Datei = plattform::CTextLeser();
    return kopf;
}

// Takes the position before reading, so that nMerker is the start of the line now in zeile. Unlike
// LeseZeile it counts a failed read as well, which the single decrement in LeseKopfdaten relies
// on.
bool CBgDaten::NaechsteKopfzeile(std::string& zeile, std::size_t& nMerker)
{
    nMerker = m_Datei.Zeilennummer();
    ++m_nZeilenzaehler;
    return m_Datei.LeseZeile(zeile);
}

// The clamp presets after "Spannvorgaben benutzen": one block per group, the first giving the
// count. They are used only when all three groups are stored. false on a faulty block, with
// the text for the error record in strInfo.
bool CBgDaten::LeseSpannbockvorgaben(CBgKopfdaten& kopf, std::string& zeile,
                                     std::size_t& nMerker, bool& bDateiende,
                                     std::string& strInfo)
{
    int nGruppen = 0;
    bDateiende = !NaechsteKopfzeile(zeile, nMerker);
    while (!bDateiende && Beginnt(zeile, "Vorgaben fuer Gruppe")) {
        ++nGruppen;
        // The groups must be numbered 1, 2, 3 in this order; a gap, a repeated number or a missing
        // ':' makes the block faulty.
        const std::size_t p = zeile.find(':');
        if (p == std::string::npos || plattform::LeseInt(zeile.substr(p + 1)) != nGruppen)
            return false;
        auto& vorgaben = kopf.m_adSpannbockvorgaben;
        // Groups two and three start with as many zeros as group one has values: if group one has
        // three and group two gives only two, the third stays 0.0.
        if (nGruppen == 2 || nGruppen == 3)
            vorgaben[static_cast<std::size_t>(nGruppen - 1)].assign(vorgaben[0].size(), 0.0);
        std::size_t nAnzahl = 0;
        for (;;) {
            if (!NaechsteKopfzeile(zeile, nMerker)) {
                // The end of the file inside a block is not treated as a fault; the group begun
                // counts like a finished one.
                bDateiende = true;
                break;
            }
            if (Beginnt(zeile, "Spannbockvorgabe")) {
                const std::size_t q = zeile.find(':');
                if (q == std::string::npos)
                    return false;
                const double d = plattform::LeseDouble(zeile.substr(q + 1));
                // Group one sets the count by its own length; a later group may give fewer values
                // but not more. Values of a fourth group are read over without being stored, and
                // the test at the end then switches the presets off.
                if (nGruppen == 1)
                    vorgaben[0].push_back(d);
                else if (nAnzahl >= vorgaben[0].size())
                    return false;
                else if (nGruppen <= 3)
                    vorgaben[static_cast<std::size_t>(nGruppen - 1)][nAnzahl] = d;
                ++nAnzahl;
            } else if (Beginnt(zeile, "Ende Vorgaben fuer Gruppe")) {
                bDateiende = !NaechsteKopfzeile(zeile, nMerker);
                break;
            } else {
                strInfo = "Ende Vorgaben fuer Gruppe";
                return false;
            }
        }
    }
    // Any number of groups other than three clears both flags, though values already read stay in
    // the head. The exception is a file that says 0 and has no groups: there m_nVorgabenGelesen
    // remains 1, as the statement itself was read.
    if (nGruppen != 3 && (nGruppen > 0 || kopf.m_nVorgabenBenutzen != 0)) {
        kopf.m_nVorgabenBenutzen = 0;
        kopf.m_nVorgabenGelesen = 0;
    }
    return true;
}

// Loads a pass in a fixed order: head, profile file, outline, system parameters, calls. A failure
// in the head or the profile returns 1 and no call is read. A faulty call still gives 0 and shows
// only in m_nStatus, so a caller has to look at both.
int CBgDaten::LeseDatei(const std::filesystem::path& pfad, int nAuftrag)
{
    m_dDateiVersion = 0.0;
    m_aMakroEintraege.clear();
    m_aBasisEintraege.clear();
    m_ProfilDaten.m_dMaxSpannbockabstand = 2147483647.0;
    m_nStatus = 0;
    m_nZeilenzaehler = 0;

    std::unique_ptr<CBgKopfdaten> kopf = LeseKopfdaten(pfad, false);
    if (kopf == nullptr) {
        m_nStatus = STATUS_FEHLER;
        m_Datei = plattform::CTextLeser();
        return 1;
    }
    m_Kopfdaten = *kopf;
    kopf.reset();

    CProfilDaten& p = m_ProfilDaten;
    // Hull and collision range both run in X from 0 to the length given in the head; "6500.0"
    // gives 0 to 6500.
    const double dLaenge = plattform::LeseDouble(m_Kopfdaten.m_strProfillaenge);
    p.m_dHuellMin[CProfilDaten::X] = p.m_dKollMin[CProfilDaten::X] = 0.0;
    p.m_dHuellMax[CProfilDaten::X] = p.m_dKollMax[CProfilDaten::X] = dLaenge;
    p.m_dProfillaenge = dLaenge;

    // The type names the profile file and the drawing: only a bare profile name may do that.
    const std::string& typ = m_Kopfdaten.m_strProfiltyp;
    // An empty type is refused here as well, since LeseKopfdaten checks the type only when it
    // meets a "Profiltyp" line.
    if (!IstProfilName(typ)) {
        m_nStatus = STATUS_FEHLER;
        Fehler(3008, 32, typ, typ);
        m_Datei = plattform::CTextLeser();
        return 1;
    }
    if (m_pUmgebung != nullptr && !m_pUmgebung->profilVerzeichnis.empty())
        p.m_strProfilVerzeichnis = m_pUmgebung->profilVerzeichnis;
    const SProfilAusrichtung ausrichtung = ProfilAusrichtung();
    if (p.LeseDatei(typ, &ausrichtung, Sofort()) != 0) {
        if (const CQEXFehlerInfo* f = p.GetFehler())
            m_Fehler = *f;
        m_nStatus = STATUS_FEHLER;
        m_Datei = plattform::CTextLeser();
        return 1;
    }
    p.m_nProfilNummer = static_cast<int>(plattform::LeseLong(typ));
    LadeKontur();
    // The point is certain to be there after IstProfilName. For "123456.02" the part behind it
    // gives 2.
    p.m_nAufspannlage = static_cast<short>(plattform::LeseInt(typ.substr(typ.find('.') + 1)));
    BerechneSystemParameter();

    // The calls of one macro read its file and its table once.
    CMakroDateiPuffer puffer;
    // The buffer lives only as long as this method. The guard is declared after it and so
    // destroyed before it, and clears the pointer on every way out, an exception included.
    struct SPufferZeit {
        CBgDaten& bg;
        ~SPufferZeit() { bg.m_pMakroPuffer = nullptr; }
    } pufferZeit{*this};
    m_pMakroPuffer = &puffer;

    std::string zeile;
    bool bHatZeile = LeseZeile(zeile);
    while (bHatZeile) {
        if (Beginnt(zeile, "Macro-Aufruf")) {
            // On success zeile is the line after the block, which may start the next one.
            if (LeseMakroAufruf(zeile, nAuftrag) == 0)
                continue;
            // A faulty call is marked; the later calls are still read.
            m_nStatus = STATUS_FEHLER;
            m_Fehler.m_Daten.m_nZeile = m_nZeilenzaehler;
        }
        // The remaining lines of a faulty block are passed over one by one here, because they do
        // not begin with "Macro-Aufruf".
        bHatZeile = LeseZeile(zeile);
    }
    m_Datei = plattform::CTextLeser();
    return 0;
}

// Counts only lines really read, so at the end of the file the counter stays on the last line and
// errors reported there name it.
bool CBgDaten::LeseZeile(std::string& zeile)
{
    if (!m_Datei.LeseZeile(zeile))
        return false;
    ++m_nZeilenzaehler;
    return true;
}

// Enters with the "Macro-Aufruf" line in zeile and, on success, leaves with the line after the
// block. The call joins the list before anything is read, so a faulty one keeps its place in file
// order. Returns 1 when reading or evaluation failed.
int CBgDaten::LeseMakroAufruf(std::string& zeile, int nAuftrag)
{
    m_aMakroEintraege.push_back(std::make_unique<CMakroEintrag>());
    CMakroEintrag& m = *m_aMakroEintraege.back();
    m.m_nEinlesenKomplett = 1;
    m.m_nStatus = 0;
    m.m_pBesitzer = this;
    CMakroAufrufDaten& a = m.m_AufrufDaten;

    // The call stays listed with its error record; the later calls are still read.
    auto markiere = [&] {
        // All calls share m_Fehler and the next error overwrites it, so the call keeps a copy.
        m.m_FehlerInfo = m_Fehler;
        m.m_nEinlesenKomplett = 0;
        m.m_nStatus = STATUS_FEHLER;
        m.m_nEigenerStatus = STATUS_FEHLER;
        return 1;
    };
    auto fehler = [&](int nOrt, short nNr, const std::string& text, const std::string& info = {}) {
        Fehler(nOrt, nNr, text, info);
        return markiere();
    };

    if (LeseMakroKopf(zeile, a, false) != 0)
        return markiere();
    // Comes before the assignments: it has the side's parameters worked out with
    // m_ParameterTabelle, the table the assignments are then read against.
    BildeSeite(a);

    std::size_t j = 0;
    bool bDa = LeseZeile(zeile);
    // LeseDatei goes on with zeile after a success; emptied, it starts no call, and the next read
    // ends the loop.
    if (!bDa)
        zeile.clear();
    for (; bDa && Beginnt(zeile, "Parameter Zuweisung"); ++j) {
        // m_aU was sized from the stated count, so this test also keeps the access to m_aU[j]
        // within its bounds.
        if (j >= m_aU.size())
            return fehler(7020, 13, zeile, plattform::Formatiere("%zu", m_aU.size()));
        std::string z = zeile;
        if (m_dDateiVersion < 2.0) {
            // Old files hold lengths in thousandths of a millimetre.
            const std::size_t d1 = z.find(':');
            // A miss is passed on instead of searched from: npos + 1 is 0, and the search would
            // begin again at the first ':' of the line.
            const std::size_t d2 = d1 == std::string::npos ? d1 : z.find(':', d1 + 1);
            const std::size_t d3 = d2 == std::string::npos ? d2 : z.find(':', d2 + 1);
            if (d3 == std::string::npos)
                return fehler(7017, 2, zeile);
            const std::size_t d4 = z.find(':', d3 + 1);
            if (d4 == std::string::npos)
                return fehler(7017, 2, zeile);
            const std::size_t gl = z.find('=', d4 + 1);
            if (gl == std::string::npos)
                return fehler(7017, 2, zeile);
            if (plattform::LeseInt(std::string_view(z).substr(d3 + 1)) == 1) {
                const double d = plattform::LeseDouble(std::string_view(z).substr(gl + 1)) / 1000.0;
                // Kind 1 is rewritten as kind 2 with the value divided by 1000: ":1:U0=12500"
                // becomes ":2:U0=  12.500". Other kinds keep their text unchanged.
                z = z.substr(0, d3 + 1) + "2" + z.substr(d4, gl + 1 - d4) +
                    plattform::Formatiere("%8.3f", d);
            }
        }
        CParameterEintrag& u = m_aU[j];
        if (u.LeseParameterZuweisung(z, m_ParameterTabelle, 0, m_Fehler, true, true, Sofort()) != 0) {
            // The split has already been given m_Fehler to record in, so only the line number is
            // added; a call of Fehler would replace that record.
            m_Fehler.m_Daten.m_nZeile = m_nZeilenzaehler;
            return markiere();
        }
        // Codes 0/1, 2/3 and 4/5 share the offsets 0, 1 and 2. An even code adds the offset; an
        // odd one measures back from it and becomes the even code below. With code 3, offset 100
        // and value 30 the result is 70 with code 2. Other codes leave the value alone.
        switch (u.m_nAchsCode) {
        case 0: case 2: case 4:
            u.m_dWert += m_adVersatz[static_cast<std::size_t>(u.m_nAchsCode / 2)];
            break;
        case 1: case 3: case 5:
            u.m_dWert = m_adVersatz[static_cast<std::size_t>(u.m_nAchsCode / 2)] - u.m_dWert;
            u.m_nAchsCode = static_cast<short>(u.m_nAchsCode - 1);
            break;
        default: break;
        }
        bDa = LeseZeile(zeile);
        if (!bDa)
            zeile.clear();
    }
    if (j < m_aU.size())
        return fehler(7022, 13, {}, plattform::Formatiere("%zu", m_aU.size()));

    // Kept with the call even when its evaluation fails, so a save loses no value.
    m.m_aT = m_aU;
    const int n = m.Auswerten(m_ParameterTabelle, nAuftrag);
    // Closed before the result is looked at, so that a failed evaluation is closed too.
    // m_nEinlesenKomplett is not cleared for such a failure here, because all lines of the call
    // were read.
    m.Schliesse();
    if (n != 0) {
        m.m_nStatus = STATUS_FEHLER;
        return 1;
    }
    return 0;
}

// Reads the four fixed lines of a call: zeile enters with "Macro-Aufruf" and leaves with the
// parameter count. Afterwards m_aU has one empty entry for each announced value. On an error a may
// be partly filled. bFuerJob also refuses quarter turns and a mirror about Z.
int CBgDaten::LeseMakroKopf(std::string& zeile, CMakroAufrufDaten& a, bool bFuerJob)
{
    const std::size_t p1 = zeile.find(':');
    if (p1 == std::string::npos)
        return Fehler(7000, 2, zeile);
    const std::size_t p2 = zeile.find(':', p1 + 1);
    if (p2 == std::string::npos)
        return Fehler(7001, 2, zeile);
    a.m_strMakroName = zeile.substr(p1 + 1, p2 - p1 - 1);
    const std::string id = zeile.substr(p2 + 1);
    // Seven characters of file id and up to two of table index; with seven or fewer the index
    // stays empty.
    if (id.size() > 9)
        return Fehler(7002, 14, zeile, id);
    a.m_strMakroDateiId = id.substr(0, 7);
    a.m_strTabellenIndex = id.size() > 7 ? id.substr(7) : std::string();
    if (m_pUmgebung != nullptr)
        a.m_strMakroVerzeichnis = m_pUmgebung->makroVerzeichnis;

    if (!LeseZeile(zeile))
        return Fehler(3003, 2, {});
    if (!Beginnt(zeile, "Bearbeitungsseite"))
        return Fehler(7005, 2, zeile);
    const std::size_t s1 = zeile.find(':');
    if (s1 == std::string::npos)
        return Fehler(7006, 2, zeile);
    const std::string_view nachSeite = std::string_view(zeile).substr(s1 + 1);
    int nSeite = 0;
    // None of these words is the beginning of another, so the order of the pairs does not matter
    // and at most one matches.
    for (const auto& [wort, n] : {std::pair{"oben", 1}, {"unten", 3}, {"links", 4}, {"rechts", 2},
                                  {"anfang", 5}, {"ende", 6}})
        if (Beginnt(nachSeite, wort))
            nSeite = n;
    if (nSeite == 0)
        return Fehler(7007, 19, zeile, std::string(nachSeite.substr(0, nachSeite.find(':'))));
    const std::size_t s2 = zeile.find(':', s1 + 1);
    if (s2 == std::string::npos)
        return Fehler(7008, 2, zeile);
    const std::string_view drehText = std::string_view(zeile).substr(s2 + 1);
    int nDreh = -1;
    // The turn may stand as a code or in degrees: 3 and 270 both give 3. Any other number leaves
    // -1 and is refused below.
    switch (plattform::LeseInt(drehText)) {
    case 0: nDreh = 0; break;
    case 1: case 90: nDreh = 1; break;
    case 2: case 180: nDreh = 2; break;
    case 3: case 270: nDreh = 3; break;
    default: break;
    }
    // The job line's corner code carries no quarter turn.
    if (nDreh < 0 || (bFuerJob && nDreh % 2 == 1))
        return Fehler(7009, 25, zeile, std::string(drehText.substr(0, drehText.find(':'))));
    a.m_nDrehCode = nDreh;

    if (!LeseZeile(zeile))
        return Fehler(3003, 2, {});
    if (!Beginnt(zeile, "Spiegelachsen"))
        return Fehler(7012, 2, zeile);
    const std::size_t sp = zeile.find(':');
    if (sp == std::string::npos)
        return Fehler(7013, 2, zeile);
    const std::string_view achsen = std::string_view(zeile).substr(sp + 1);
    const bool bZ = achsen.find("Z-Achse") != std::string_view::npos;
    // Nor a mirror about Z.
    if (bFuerJob && bZ)
        return Fehler(FEHLERORT_Z_SPIEGELUNG, 2, zeile, "Z-Achse");
    // The names are looked for anywhere in the value, so their order and separators do not matter,
    // and an empty value gives 0.
    a.m_nSpiegelBits = (achsen.find("X-Achse") != std::string_view::npos ? 1 : 0) |
                       (achsen.find("Y-Achse") != std::string_view::npos ? 2 : 0) | (bZ ? 4 : 0);

    if (!LeseZeile(zeile))
        return Fehler(3003, 2, {});
    if (!Beginnt(zeile, "Anzahl Macro-Parameter"))
        return Fehler(7016, 2, zeile);
    const std::size_t ap = zeile.find(':');
    if (ap == std::string::npos)
        return Fehler(7017, 2, zeile);
    // Refused before anything is allocated: a count no macro can have, or a negative one.
    const int nAnzahl = plattform::LeseInt(std::string_view(zeile).substr(ap + 1));
    if (nAnzahl < 0 || nAnzahl > static_cast<int>(CParameterTabelle::MAX_ANZAHL))
        return Fehler(7017, 2, zeile, plattform::Formatiere("%d", nAnzahl));
    // m_aU is shared by all calls; assign also removes the values of the call read before.
    m_aU.assign(static_cast<std::size_t>(nAnzahl), CParameterEintrag());

    // The side as written is kept: a re-evaluation maps it through the table again.
    a.m_nSeiteGelesen = nSeite;
    return 0;
}

// Maps side and turn as read through one row of the side table: column 0 holds the new side,
// columns 1 to 4 the new turn for codes 0 to 3. A side out of range counts as 1, a turn out of
// range as 0. The fields read from the file are left alone, so the mapping can be repeated.
void CBgDaten::BildeSeite(CMakroAufrufDaten& a)
{
    const int nSeite = a.m_nSeiteGelesen >= 1 && a.m_nSeiteGelesen <= 6 ? a.m_nSeiteGelesen : 1;
    const int nDreh = a.m_nDrehCode >= 0 && a.m_nDrehCode <= 3 ? a.m_nDrehCode : 0;
    const auto& zeileTab = m_anSeitentabelle[static_cast<std::size_t>(nSeite)];
    a.m_nSeite = zeileTab[0];
    a.m_nAbgebildeteDrehung = zeileTab[static_cast<std::size_t>(1 + nDreh)];
    BerechneSeitenParameter(m_ParameterTabelle, a.m_nSeite, a.m_nAbgebildeteDrehung, false);
    // Mapped sides 1, 4 and 6 keep the turn; on the others it runs the other way, so 1 becomes 3
    // and 3 becomes 1. The remainder turns the 4 that comes from 0 back into 0.
    a.m_nArbeitsDrehung = (a.m_nSeite == 1 || a.m_nSeite == 4 || a.m_nSeite == 6)
                              ? a.m_nAbgebildeteDrehung
                              : (4 - a.m_nAbgebildeteDrehung) % 4;
}

void CBgDaten::LadeKontur()
{
    const CProfilDaten& p = m_ProfilDaten;
    const std::string& name = p.m_strDateiname;
    const std::size_t punkt = name.rfind('.');
    // Only the part after the last point is replaced, so "123456.01" and "123456.02" both use
    // "123456.dxf".
    const std::string dxf = (punkt == std::string::npos ? name : name.substr(0, punkt + 1)) + "dxf";
    m_Kontur = CDxfZeichnung();
    const std::filesystem::path verzeichnis =
        m_pUmgebung != nullptr ? m_pUmgebung->dxfSymbolVerzeichnis : std::filesystem::path();
    // A drawing that cannot be read is no error: the outline of the collision section stands in.
    if (verzeichnis.empty() || !plattform::IstZulaessigerNamensteil(dxf) ||
        m_Kontur.LeseDatei(verzeichnis / dxf) != 0) {
        // Emptied again, as a failed read may have left part of a drawing. The substitute takes
        // its size from the collision range in Z and Y, so the profile has to be loaded before.
        m_Kontur = CDxfZeichnung();
        ErzeugeErsatzKontur(m_Kontur, p.m_dKollMax[CProfilDaten::Z] - p.m_dKollMin[CProfilDaten::Z],
                            p.m_dKollMax[CProfilDaten::Y] - p.m_dKollMin[CProfilDaten::Y]);
    }
}

// Evaluates a call again from the values kept in m_aT, without reading the pass file. Its old
// elements are deleted, the new ones built at the same place, and the indexes of the other calls
// moved to match. Returns 1 for a failed deletion, an unknown turn or a failed evaluation.
int CBgDaten::WerteMakroAufrufAus(CMakroEintrag& m, int nAuftrag)
{
    // The call's elements go back where a fresh load of the file puts them: in place of its
    // old ones, or after the elements of every earlier call when it has none.
    std::size_t nPos = 0;
    // If the earlier calls own elements 0 to 4, a call without elements gets place 5.
    if (!m.m_aBasisIndizes.empty()) {
        nPos = *std::min_element(m.m_aBasisIndizes.begin(), m.m_aBasisIndizes.end());
    } else {
        for (const auto& pm : m_aMakroEintraege) {
            if (pm.get() == &m)
                break;
            for (std::uint16_t i : pm->m_aBasisIndizes)
                nPos = std::max<std::size_t>(nPos, i + 1u);
        }
    }
    while (!m.m_aBasisIndizes.empty())
        if (LoescheBasisEintrag(m.m_aBasisIndizes.front()) != 0)
            return 1;
    // Keeps begin() + nPos below inside the vector, whatever the indexes gave.
    nPos = std::min(nPos, m_aBasisEintraege.size());
    m.m_nStatus = 0;
    m.m_nEinlesenKomplett = 1;
    CMakroAufrufDaten& a = m.m_AufrufDaten;
    // Degrees become codes before BildeSeite runs, because it would take 90 for a value out of
    // range and use no turn.
    switch (a.m_nDrehCode) {
    case 0: break;
    case 1: case 90: a.m_nDrehCode = 1; break;
    case 2: case 180: a.m_nDrehCode = 2; break;
    case 3: case 270: a.m_nDrehCode = 3; break;
    default:
        m_nZeilenzaehler = 0;
        Fehler(7009, 25, {}, plattform::Formatiere("%d", a.m_nDrehCode));
        m.m_FehlerInfo = m_Fehler;
        m.m_nStatus = m.m_nEigenerStatus = STATUS_FEHLER;
        m.m_nEinlesenKomplett = 0;
        return 1;
    }
    BildeSeite(a);
    m_aU = m.m_aT;

    // The elements after the place stand aside while the call is evaluated, so that its new
    // elements are appended at the place and "Vorgänger bearbeitet" links each first one to
    // the element before it in file order, as when the file is read.
    std::vector<std::unique_ptr<CBasisEintrag>> rest(
        std::make_move_iterator(m_aBasisEintraege.begin() + static_cast<std::ptrdiff_t>(nPos)),
        std::make_move_iterator(m_aBasisEintraege.end()));
    // The places moved from hold only null pointers; once they are cut off, new elements follow
    // directly after nPos - 1.
    m_aBasisEintraege.resize(nPos);
    const bool bVerknuepfen = nAuftrag == AUFTRAG_VOLL;
    // The element before the place must not go on naming a follower that has been deleted or
    // stands aside.
    if (bVerknuepfen && nPos > 0)
        m_aBasisEintraege.back()->m_nNachfolger = CBasisEintrag::KEIN_EINTRAG;

    const int n = m.Auswerten(m_ParameterTabelle, nAuftrag);
    // A failure is only returned at the very end: the elements set aside have to go back, and the
    // other calls' indexes have to be moved, in either case.
    m.Schliesse();

    // Counted before the others return, as the size would then include them.
    const std::size_t nNeu = m_aBasisEintraege.size() - nPos;
    // The first element set aside may be linked to one that was deleted. It is tied to the element
    // now before it, or to none when it has become the first.
    if (bVerknuepfen && !rest.empty() && rest.front()->m_bVorgaengerBearbeitet != 0) {
        CBasisEintrag& erster = *rest.front();
        erster.m_nVorgaenger = CBasisEintrag::KEIN_EINTRAG;
        if (!m_aBasisEintraege.empty()) {
            erster.m_nVorgaenger = m_aBasisEintraege.back()->GibKennung();
            m_aBasisEintraege.back()->m_nNachfolger = erster.GibKennung();
        }
    }
    for (auto& p : rest)
        m_aBasisEintraege.push_back(std::move(p));
    // With nPos 3 and two new elements, index 3 becomes 5 and index 2 stays. The call itself is
    // left out, since its elements were appended at their final places.
    for (const auto& pm : m_aMakroEintraege)
        if (pm.get() != &m)
            for (std::uint16_t& i : pm->m_aBasisIndizes)
                if (i >= nPos)
                    i = static_cast<std::uint16_t>(i + nNeu);

    if (n != 0) {
        m.m_nStatus = STATUS_FEHLER;
        return 1;
    }
    return 0;
}

// Derives everything again from the profile and head data in memory, in the same order as
// LeseDatei. A failed check returns 1 before any element is removed. A failed call still gives 0
// and shows only in m_nStatus.
int CBgDaten::AktualisiereProfil(int nAuftrag)
{
    m_nStatus = 0;
    CProfilDaten& p = m_ProfilDaten;
    // Pruefen gives 0 for a failed check, the reverse of the reading methods here, where 0 is
    // success.
    if (p.Pruefen() == 0) {
        m_nStatus = STATUS_FEHLER;
        return 1;
    }
    LadeKontur();
    const double dLaenge = plattform::LeseDouble(m_Kopfdaten.m_strProfillaenge);
    p.m_dHuellMin[CProfilDaten::X] = p.m_dKollMin[CProfilDaten::X] = 0.0;
    p.m_dHuellMax[CProfilDaten::X] = p.m_dKollMax[CProfilDaten::X] = dLaenge;
    p.m_dProfillaenge = dLaenge;
    p.m_nProfilNummer = static_cast<int>(plattform::LeseLong(p.m_strDateiname));
    const std::size_t punkt = p.m_strDateiname.find('.');
    if (punkt == std::string::npos) {
        m_nStatus = STATUS_FEHLER;
        m_nZeilenzaehler = 0;
        Fehler(3007, 2, p.m_strDateiname);
        return 1;
    }
    p.m_nAufspannlage = static_cast<short>(plattform::LeseInt(p.m_strDateiname.substr(punkt + 1)));
    BerechneSystemParameter();
    if (m_Kopfdaten.Pruefen() == 0) {
        m_nStatus = STATUS_FEHLER;
        return 1;
    }
    // All entries go first, so the calls rebuild them in file order as a fresh load would.
    m_aBasisEintraege.clear();
    // The indexes must go together with the elements, or WerteMakroAufrufAus would try to delete
    // elements that no longer exist. With empty lists each call finds its place behind those
    // evaluated before it.
    for (auto& pm : m_aMakroEintraege)
        pm->m_aBasisIndizes.clear();
    for (auto& pm : m_aMakroEintraege)
        if (WerteMakroAufrufAus(*pm, nAuftrag) != 0)
            m_nStatus = STATUS_FEHLER;
    return 0;
}
