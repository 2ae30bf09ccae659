/*
 * Reads and rewrites the head of a macro file, loads the macro's value table, and keeps the
 * entry's parameter arrays bound to its lookup table. LeseKopf puts table index, side and rotation
 * into the call data; LeseTabelle uses that index to find the table and fill m_aO, and
 * SchreibeParameterVorgaben writes the same data back in the same line layout. Both head methods
 * check the file id and convert the file if needed before they read its lines. Head errors go to
 * m_FehlerInfo and table errors to m_TabellenFehlerInfo, so one kind does not overwrite the other.
 */
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/datenmodell/MakroDateiPuffer.h"

#include "kern/datenmodell/MakroKonvertierung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr int MAX_MAKRO_PARAMETER = 20;

// "T<id without its first character>.<index>", the name of a macro's table. Built by
// appending: "T" + a temporary trips gcc 12's -Wrestrict in release builds.
std::string TabellenName(std::string_view id, std::string_view index)
{
    // An empty id is passed through, because substr(1) on an empty view would throw. "M123456"
    // with index "07" gives "T123456.07".
    std::string name = "T";
    name += id.empty() ? id : id.substr(1);
    name += '.';
    name += index;
    return name;
}

bool BeginntMit(std::string_view zeile, std::string_view wort)
{
    // substr stops at the end of the line, so a line shorter than the word compares unequal
    // instead of failing.
    return zeile.substr(0, wort.size()) == wort;
}

// The text after pos up to the next ':' or the end.
std::string FeldAb(const std::string& z, std::size_t pos)
{
    // pos may be the length of z, when the ':' was its last character; the field is then empty.
    const std::size_t ende = z.find(':', pos);
    return z.substr(pos, ende == npos ? npos : ende - pos);
}

// The words stand at the side numbers that LeseKopf assigns, so both lists must change together. A
// number outside 1 to 6 gives an empty word, which LeseKopf reads back as side 0.
const char* SeitenWort(int nSeite)
{
    static constexpr const char* WORTE[] = {"", "oben", "rechts", "unten", "links", "anfang", "ende"};
    return (nSeite >= 1 && nSeite <= 6) ? WORTE[nSeite] : "";
}

// A file id comes from machining-pass files and callers; it must name a macro file and
// nothing else before it becomes part of a path.
bool IstMakroDateiId(const std::string& id)
{
    return plattform::PasstMuster(id, "M??????") && CMakroKonvertierung::IstZulaessigerDateiname(id);
}

bool IstSchreibgeschuetzt(const std::filesystem::path& pfad)
{
    using std::filesystem::perms;
    std::error_code ec;
    const auto status = std::filesystem::status(pfad, ec);
    // A file whose status cannot be read counts as write-protected, so nothing is written to it.
    if (ec)
        return true;
    // Protected means that owner, group and others all lack the write bit. One set bit is enough
    // to count as writable, whether or not it applies to this process.
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) ==
           perms::none;
}

} // namespace

// Slot E starts with nine values, the same size that SetzeSeite gives to the array it binds there
// for a base element.
CMakroEintrag::CMakroEintrag() : m_aE(9)
{
    VerbindeTabelle();
}

// The members are default-built and then assigned, which leaves the binding of the table in one
// place for both kinds of copying.
CMakroEintrag::CMakroEintrag(const CMakroEintrag& andere) { *this = andere; }

// Written out because m_Tabelle refers to this object's arrays: a memberwise copy would leave it
// pointing into the source. A new member has to be added here as well. The macro file m_Datei is
// not carried over, and the copy names the same owner and the same entries of its list.
CMakroEintrag& CMakroEintrag::operator=(const CMakroEintrag& andere)
{
    if (this == &andere)
        return *this;
    m_nStatus = andere.m_nStatus;
    m_nEigenerStatus = andere.m_nEigenerStatus;
    m_bTestausgabe = andere.m_bTestausgabe;
    m_nAuswertungBegonnen = andere.m_nAuswertungBegonnen;
    m_nEinlesenKomplett = andere.m_nEinlesenKomplett;
    m_nZeile = andere.m_nZeile;
    m_AufrufDaten = andere.m_AufrufDaten;
    m_aSeiten = andere.m_aSeiten;
    m_adNullpunkt = andere.m_adNullpunkt;
    m_aE = andere.m_aE;
    m_aU = andere.m_aU;
    m_aV = andere.m_aV;
    m_aO = andere.m_aO;
    m_aS = andere.m_aS;
    m_aT = andere.m_aT;
    // The table starts afresh and takes over the base index alone; VerbindeTabelle then binds six
    // slots to this object's arrays. Slots P and G are not among them.
    m_Tabelle = CParameterTabelle();
    m_Tabelle.m_nBasisIndex = andere.m_Tabelle.m_nBasisIndex;
    VerbindeTabelle();
    m_FehlerInfo = andere.m_FehlerInfo;
    m_TabellenFehlerInfo = andere.m_TabellenFehlerInfo;
    m_pBesitzer = andere.m_pBesitzer;
    m_aBasisIndizes = andere.m_aBasisIndizes;
    return *this;
}

// Has to run again whenever m_Tabelle is replaced. A base-element call rebinds slot E to the entry
// it builds, and this puts m_aE back.
void CMakroEintrag::VerbindeTabelle()
{
    m_Tabelle.SetzeArray(CParameterTabelle::O, &m_aO);
    m_Tabelle.SetzeArray(CParameterTabelle::S, &m_aS);
    m_Tabelle.SetzeArray(CParameterTabelle::T, &m_aT);
    m_Tabelle.SetzeArray(CParameterTabelle::E, &m_aE);
    m_Tabelle.SetzeArray(CParameterTabelle::V, &m_aV);
    m_Tabelle.SetzeArray(CParameterTabelle::U, &m_aU);
}

std::filesystem::path CMakroEintrag::MakroPfad() const
{
    return m_AufrufDaten.m_strMakroVerzeichnis / m_AufrufDaten.m_strMakroDateiId;
}

std::filesystem::path CMakroEintrag::TabellenPfad(const std::string& strIndex) const
{
    return m_AufrufDaten.m_strMakroVerzeichnis / TabellenName(m_AufrufDaten.m_strMakroDateiId, strIndex);
}

// Returns 1 so that callers can leave with "return Fehler(...)". m_nZeile goes into the record and
// must be up to date before the call. With a null pSofort the error is recorded but not shown.
int CMakroEintrag::Fehler(int nOrt, short nNr, const std::string& zeilentext,
                          IFehlerSenke* pSofort, const std::string& info, const std::string& wert)
{
    m_FehlerInfo.m_Daten.Setze(nOrt, nNr, zeilentext, info, m_nZeile, wert);
    m_nStatus = m_nEigenerStatus = 2;
    if (pSofort)
        m_FehlerInfo.ZeigeFehler(*pSofort);
    return 1;
}

// Unlike Fehler this leaves the macro's status alone: LeseTabelle sets it in its own wrapper,
// while the search in GibSystemTabellenAnzahl does not mark the macro by itself.
int CMakroEintrag::TabellenFehler(int nOrt, short nNr, const std::string& zeilentext,
                                  IFehlerSenke* pSofort, const std::string& info)
{
    m_TabellenFehlerInfo.m_Daten.Setze(nOrt, nNr, zeilentext, info);
    if (pSofort)
        m_TabellenFehlerInfo.ZeigeFehler(*pSofort);
    return 1;
}

// Returns 0 when the file needs no conversion or was converted, and 1 when converting failed; the
// converter's record then replaces the macro's. Directory and id go to the converter as they are,
// so callers check the id first.
int CMakroEintrag::KonvertiereWennNoetig(IFehlerSenke& senke, CMakroDateiPuffer* pPuffer)
{
    CMakroKonvertierung konvertierung(senke);
    konvertierung.m_strVerzeichnis = m_AufrufDaten.m_strMakroVerzeichnis;
    konvertierung.m_strDateiname = m_AufrufDaten.m_strMakroDateiId;
    konvertierung.m_pPuffer = pPuffer;
    if (konvertierung.MussKonvertieren() == 0)
        return 0;
    // Converting writes the macro file (or leaves it as it was): it is read afresh.
    const int nKonvertiert = konvertierung.Konvertiere();
    if (pPuffer != nullptr)
        pPuffer->Vergiss();
    if (nKonvertiert == 0)
        return 0;
    // The converter has shown its record already.
    m_FehlerInfo = konvertierung.m_FehlerInfo;
    m_nStatus = m_nEigenerStatus = 2;
    return 1;
}

// Takes the head lines in whatever order they come, until the parameter count and its definitions
// end the reading. A file without a count line is read to its end and also gives 0, with array
// untouched. After an error the fields read before it keep their new values. bFehlerAnzeigen
// governs the errors found here; the converter gets senke in either case.
int CMakroEintrag::LeseKopf(CParameterArray& array, IFehlerSenke& senke, bool bFehlerAnzeigen)
{
    IFehlerSenke* pSofort = bFehlerAnzeigen ? &senke : nullptr;
    m_nZeile = 0;
    if (m_pBesitzer == nullptr)
        return Fehler(6000, 8, {}, pSofort);
    // The path goes into the record before the id is checked, so that a refused id is reported
    // with it. The file itself is opened after the check.
    m_FehlerInfo.m_Daten.m_strDatei = MakroPfad().string();
    if (!IstMakroDateiId(m_AufrufDaten.m_strMakroDateiId))
        return Fehler(6001, 1, {}, pSofort);
    if (KonvertiereWennNoetig(senke) != 0)
        return 1;

    m_FehlerInfo.m_Daten.m_strDatei = MakroPfad().string();
    std::vector<std::string> zeilen;
    if (!CMakroKonvertierung::LeseZeilen(MakroPfad(), zeilen))
        return Fehler(6001, 1, {}, pSofort);
    if (zeilen.empty())
        return Fehler(6002, 2, {}, pSofort);

    CMakroAufrufDaten& a = m_AufrufDaten;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        m_nZeile = static_cast<int>(i + 1);
        const std::string& z = zeilen[i];
        if (BeginntMit(z, "Macro-Name")) {
            const std::size_t p1 = z.find(':');
            // The table index is everything behind the second ':', so "Macro-Name:A:07" gives
            // "07".
            const std::size_t p2 = p1 == npos ? npos : z.find(':', p1 + 1);
            if (p2 == npos)
                return Fehler(6003, 2, z, pSofort);
            a.m_strTabellenIndex = z.substr(p2 + 1);
        } else if (BeginntMit(z, "Bearbeitungsseite")) {
            const std::size_t p1 = z.find(':');
            if (p1 == npos)
                return Fehler(6010, 2, z, pSofort);
            const std::size_t p2 = z.find(':', p1 + 1);
            if (p2 == npos)
                return Fehler(6003, 2, z, pSofort);
            // These values hold when the line has no third ':': side 1, no rotation, no mirroring.
            a.m_nSeite = 1;
            a.m_nArbeitsDrehung = 0;
            a.m_nSpiegelBits = 0;
            const std::size_t p3 = z.find(':', p2 + 1);
            if (p3 == npos)
                continue;
            // Once the field exists it must name the side, and an unknown or empty word leaves 0.
            // The word is compared by its beginning, because wort still contains the field behind
            // it, as in "links:3".
            a.m_nSeite = 0;
            const std::string_view wort = std::string_view(z).substr(p3 + 1);
            static constexpr std::pair<const char*, int> SEITEN[] = {
                {"oben", 1}, {"unten", 3}, {"links", 4}, {"rechts", 2}, {"anfang", 5}, {"ende", 6}};
            for (const auto& [pWort, nSeite] : SEITEN)
                if (BeginntMit(wort, pWort))
                    a.m_nSeite = nSeite;
            const std::size_t p4 = z.find(':', p3 + 1);
            if (p4 == npos)
                continue;
            // One number holds rotation and mirroring: 2 sets the rotation to 2, while 1 and 3 set
            // mirror bits 1 and 2 without rotation. A number outside 0 to 3 keeps the values set
            // above. SchreibeParameterVorgaben writes the reverse, so the two must change
            // together.
            switch (plattform::LeseInt(std::string_view(z).substr(p4 + 1))) {
            case 0:
                a.m_nArbeitsDrehung = a.m_nDrehCode = 0;
                a.m_nSpiegelBits = 0;
                break;
            case 1:
                a.m_nArbeitsDrehung = a.m_nDrehCode = 0;
                a.m_nSpiegelBits = 1;
                break;
            case 2:
                a.m_nArbeitsDrehung = a.m_nDrehCode = 2;
                a.m_nSpiegelBits = 0;
                break;
            case 3:
                a.m_nArbeitsDrehung = a.m_nDrehCode = 0;
                a.m_nSpiegelBits = 2;
                break;
            default:
                break;
            }
        } else if (BeginntMit(z, "Anzahl Macro-Parameter")) {
            const std::size_t p1 = z.find(':');
            if (p1 == npos)
                return Fehler(6021, 2, z, pSofort);
            // The count is checked before the array is sized: a wild number in the file must
            // not decide how much memory is taken.
            const int n = plattform::LeseInt(std::string_view(z).substr(p1 + 1));
            if (n > MAX_MAKRO_PARAMETER || n < 0)
                return Fehler(6022, 11, z, pSofort, FeldAb(z, p1 + 1));
            array.resize(static_cast<std::size_t>(n));
            const std::string wert = plattform::Formatiere("%d", n);
            std::size_t k = 0;
            // The inner loop moves the i of the outer one, and k counts the definitions. With a
            // count of 3, a fourth definition arrives with k = 3 and gives 6023, while two
            // definitions end with k = 2 and give 6024 below.
            for (++i; i < zeilen.size() && BeginntMit(zeilen[i], "Parameter Definition"); ++i, ++k) {
                m_nZeile = static_cast<int>(i + 1);
                if (k >= array.size())
                    return Fehler(6023, 12, zeilen[i], pSofort, {}, wert);
                if (array[k].LeseParameterDefinition(zeilen[i], m_FehlerInfo, nullptr) != 0) {
                    // Shown here rather than by the parameter language, so that the record
                    // carries the line number.
                    m_FehlerInfo.m_Daten.m_nZeile = m_nZeile;
                    m_nStatus = m_nEigenerStatus = 2;
                    if (pSofort)
                        m_FehlerInfo.ZeigeFehler(*pSofort);
                    return 1;
                }
            }
            // Moves the number to the line that ended the definitions, which is the one reported
            // when some are missing. At the end of the file it stays where it was.
            if (i < zeilen.size())
                m_nZeile = static_cast<int>(i + 1);
            if (k < array.size())
                return Fehler(6024, 12, i < zeilen.size() ? zeilen[i] : std::string(), pSofort, {},
                              wert);
            // Lines behind the definitions are not part of the head and are not examined.
            return 0;
        }
    }
    return 0;
}

// Builds the complete new text in memory and writes it at the end, so an error found in a line
// leaves the file without the new defaults. The values in array become the defaults, and the head
// lines take the current call data. A conversion beforehand may already have rewritten the file.
int CMakroEintrag::SchreibeParameterVorgaben(const CParameterArray& array, IFehlerSenke& senke,
                                             bool bFehlerAnzeigen)
{
    // A macro already marked faulty is not written, so a return of 0 does not prove that the file
    // was saved.
    if (m_nStatus > 1)
        return 0;
    IFehlerSenke* pSofort = bFehlerAnzeigen ? &senke : nullptr;
    m_nZeile = 0;
    if (m_pBesitzer == nullptr)
        return Fehler(6000, 8, {}, pSofort);
    const std::filesystem::path pfad = MakroPfad();
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    if (!IstMakroDateiId(m_AufrufDaten.m_strMakroDateiId))
        return Fehler(6001, 1, {}, pSofort);
    if (KonvertiereWennNoetig(senke) != 0)
        return 1;

    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    std::vector<std::string> zeilen;
    // Write protection is tested before the text is built and is reported with the same error as a
    // file that cannot be read.
    if (!CMakroKonvertierung::LeseZeilen(pfad, zeilen) || IstSchreibgeschuetzt(pfad))
        return Fehler(6001, 1, {}, pSofort);

    const CMakroAufrufDaten& a = m_AufrufDaten;
    plattform::CTextSchreiber neu(plattform::Codepage::Cp1252);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        m_nZeile = static_cast<int>(i + 1);
        const std::string& z = zeilen[i];
        if (BeginntMit(z, "Macro-Name")) {
            const std::size_t p1 = z.find(':');
            const std::size_t p2 = p1 == npos ? npos : z.find(':', p1 + 1);
            if (p2 == npos)
                return Fehler(6003, 2, z, pSofort);
            // The line is kept through its second ':', and what follows is replaced by the current
            // index.
            neu.Zeile(z.substr(0, p2 + 1) + a.m_strTabellenIndex);
        } else if (BeginntMit(z, "Bearbeitungsseite")) {
            const std::size_t p1 = z.find(':');
            if (p1 == npos)
                return Fehler(6010, 2, z, pSofort);
            const std::size_t p2 = z.find(':', p1 + 1);
            if (p2 == npos)
                return Fehler(6003, 2, z, pSofort);
            const std::size_t p3 = z.find(':', p2 + 1);
            // Everything behind the third ':' is replaced, and a line that has no third ':' gets
            // one first. With side 1 and neither rotation nor mirroring, "Bearbeitungsseite:a:b"
            // becomes "Bearbeitungsseite:a:b:oben:0".
            std::string aus = p3 == npos ? z + ":" : z.substr(0, p3 + 1);
            // Rotation 2 takes precedence over the mirror bits, and bit 1 over bit 2, because the
            // field holds a single digit. What LeseKopf made of the codes 0 to 3 comes out as the
            // same code.
            const char* code = a.m_nArbeitsDrehung == 2      ? "2"
                               : (a.m_nSpiegelBits & 1) != 0 ? "1"
                               : (a.m_nSpiegelBits & 2) != 0 ? "3"
                                                             : "0";
            aus += SeitenWort(a.m_nSeite);
            aus += ':';
            aus += code;
            neu.Zeile(aus);
        } else if (BeginntMit(z, "Anzahl Macro-Parameter")) {
            const std::size_t p1 = z.find(':');
            if (p1 == npos)
                return Fehler(6021, 2, z, pSofort);
            const int n = plattform::LeseInt(std::string_view(z).substr(p1 + 1));
            // The file's count must equal the size of array: defaults are replaced, but
            // definitions are neither added nor removed, so the count line goes out unchanged.
            if (n < 0 || static_cast<std::size_t>(n) != array.size())
                return Fehler(6022, 11, z, pSofort, FeldAb(z, p1 + 1));
            neu.Zeile(z);
            const std::string wert = plattform::Formatiere("%d", n);
            std::size_t k = 0;
            // The loop leaves i on the line that ended the definitions. The outer loop then steps
            // past that line, so it is written separately below and would otherwise be lost.
            for (++i; i < zeilen.size() && BeginntMit(zeilen[i], "Parameter Definition"); ++i, ++k) {
                m_nZeile = static_cast<int>(i + 1);
                const std::string& d = zeilen[i];
                if (k >= array.size())
                    return Fehler(6023, 12, d, pSofort, {}, wert);
                // Cut behind the maximum (the sixth ':'), then the new default.
                std::size_t p = npos;
                // The first search starts at 0, the later ones behind the ':' found last. With the
                // value 2.5, "Parameter Definition:a:b:c:d:e:1:q" is cut behind "e:" and becomes
                // "Parameter Definition:a:b:c:d:e:2.500:q".
                for (int c = 0; c < 6; ++c) {
                    p = d.find(':', p == npos ? 0 : p + 1);
                    if (p == npos)
                        return Fehler(6023, 2, d, pSofort);
                }
                // A definition without a source field still gets the ':' behind the default, with
                // nothing after it.
                const std::size_t pQuelle = d.find(':', p + 1);
                // The source field behind the default is kept: it decides where the value of
                // the parameter comes from, and dropping it would change the macro.
                const std::string quelle = pQuelle == npos ? std::string() : d.substr(pQuelle + 1);
                neu.Zeile(d.substr(0, p + 1) + plattform::Formatiere("%.3f", array[k].m_dWert) + ":" +
                          quelle);
            }
            if (i < zeilen.size())
                m_nZeile = static_cast<int>(i + 1);
            if (k < array.size())
                return Fehler(6024, 12, i < zeilen.size() ? zeilen[i] : std::string(), pSofort, {},
                              wert);
            // The line that ended the definitions goes out unexamined.
            if (i < zeilen.size())
                neu.Zeile(zeilen[i]);
        } else {
            // Other lines pass through unchanged and in their place.
            neu.Zeile(z);
        }
    }

    // The chain stops at the first step that fails, and its error text goes into the record.
    // Abschliessen comes last, once the complete text has been written.
    plattform::CAtomareDatei datei;
    if (!datei.Oeffne(pfad) || !datei.Schreibe(neu.Bytes()) || !datei.Abschliessen())
        return Fehler(6001, 1, {}, pSofort, datei.Fehlertext());
    return 0;
}

// Fills m_aO so that row k of the table is m_aO[k], with a zero length in front at index 0. A
// failure returns 1 with the macro at status 2; m_aO may then hold just the rows read before the
// error and is no complete table.
int CMakroEintrag::LeseTabelle(IFehlerSenke* pSofort, CMakroDateiPuffer* pPuffer)
{
    auto& d = m_TabellenFehlerInfo.m_Daten;
    const std::filesystem::path pfad = TabellenPfad(m_AufrufDaten.m_strTabellenIndex);
    d.m_strDatei = pfad.string();
    d.m_nZeile = 0;
    d.Setze(d.m_nFehlerort, 0);
    // Cleared before the checks, so that a failure does not leave the values of a table read
    // earlier.
    m_aO.clear();
    // An unusable table stops the evaluation, so the wrapper takes back m_nAuswertungBegonnen and
    // raises m_nStatus. m_nEigenerStatus stays as it is, unlike in Fehler.
    auto fehler = [&](int nOrt, short nNr, const std::string& zeilentext,
                      const std::string& info = {}) {
        m_nAuswertungBegonnen = 0;
        m_nStatus = 2;
        return TabellenFehler(nOrt, nNr, zeilentext, pSofort, info);
    };

    // The table index comes from the macro head or the machining-pass file: it may only pick
    // a table of this macro.
    const std::string name = TabellenName(m_AufrufDaten.m_strMakroDateiId, m_AufrufDaten.m_strTabellenIndex);
    std::vector<std::string> zeilen;
    // The order of the conditions matters: the id and the table name are checked before LeseZeilen
    // gets the path.
    if (!IstMakroDateiId(m_AufrufDaten.m_strMakroDateiId) ||
        !CMakroKonvertierung::IstZulaessigerDateiname(name) ||
        !CMakroKonvertierung::LeseZeilen(pfad, zeilen, pPuffer))
        return fehler(6047, 1, {});
    if (zeilen.empty())
        return fehler(6048, 2, {});
    d.m_nZeile = 1;

    // The search starts at the second line, so the first is never taken for the count line.
    std::size_t i = 1;
    while (i < zeilen.size() && !BeginntMit(zeilen[i], "Anzahl Eintraege"))
        ++i;
    // Without a match i ends at the number of lines, and the cap keeps the record on the last
    // line: for 8 lines it says 8, not 9.
    d.m_nZeile = static_cast<int>(std::min(i + 1, zeilen.size()));
    if (i >= zeilen.size())
        return fehler(6049, 2, {});
    const std::string& anzahlZeile = zeilen[i];
    const std::size_t pAnzahl = anzahlZeile.find(':');
    if (pAnzahl == npos)
        return fehler(6050, 2, anzahlZeile);
    const int n = plattform::LeseInt(std::string_view(anzahlZeile).substr(pAnzahl + 1));
    // A negative count can match no rows at all.
    if (n < 0)
        return fehler(6054, 2, anzahlZeile);

    CParameterEintrag o0;
    o0.m_dWert = 0.0;
    o0.m_nArt = CParameterEintrag::ART_LAENGE;
    o0.m_nAchsCode = CParameterEintrag::ACHSE_KEINE;
    m_aO.push_back(o0);

    // A table with an index above 49 must have as many rows as the first table found among 01 to
    // 49. When none is found the result is -1, which cannot equal n because negative counts were
    // refused above, so the table is refused too.
    if (plattform::LeseInt(m_AufrufDaten.m_strTabellenIndex) > 49) {
        // GibSystemTabellenAnzahl writes the path, line and error of the tables it looks at into
        // the same record, so the record of this table is put back afterwards.
        const CQEXFehlerInfo gesichert = m_TabellenFehlerInfo;
        const int nSystem = GibSystemTabellenAnzahl(pSofort);
        m_TabellenFehlerInfo = gesichert;
        if (nSystem != n)
            return fehler(6052, 11, {}, plattform::Formatiere(TEXT_TABELLENANZAHL, pfad.string().c_str()));
    }

    // The rows are appended as they are read, so that the count in the file decides nothing
    // about memory before the rows are there. The count may be as large as an int holds: the
    // row number is compared with it, never the count moved by one.
    long long nZeilenNr = 0;
    for (++i; i < zeilen.size(); ++i) {
        d.m_nZeile = static_cast<int>(i + 1);
        const std::string& z = zeilen[i];
        // Empty lines take no row number but still count for the line number in the record.
        if (z.empty())
            continue;
        ++nZeilenNr;
        // With a count of 2, a third non-empty line ends here, so nothing but empty lines may
        // follow the rows.
        if (nZeilenNr > n)
            return fehler(6054, 2, z);
        if (z[0] != 'N')
            return fehler(6051, 2, z);
        // Rows must be numbered 1, 2, 3 without gaps, which keeps the row number equal to the
        // index in m_aO.
        if (plattform::LeseInt(std::string_view(z).substr(1)) != nZeilenNr)
            return fehler(6052, 2, z);
        const std::size_t p = z.find(':');
        if (p == npos)
            return fehler(6053, 2, z);
        CParameterEintrag o = o0;
        // The file holds tenths: "N1:125" gives 12.5, and the divisor 10.0 keeps the fraction.
        // Kind and axis code come from the copied o0.
        o.m_dWert = plattform::LeseInt(std::string_view(z).substr(p + 1)) / 10.0;
        m_aO.push_back(o);
    }
    // The loop notices surplus rows; rows missing at the end show here.
    if (nZeilenNr < n)
        return fehler(6054, 2, {});
    return 0;
}

// Returns the count of the first table that exists among 01 to 49 and tries no later one, even
// when that table is faulty. -1 means that none was found, and 0 can be a real count as well as a
// refused id or an unusable table. It overwrites the table error record, which the caller has to
// save.
int CMakroEintrag::GibSystemTabellenAnzahl(IFehlerSenke* pSofort)
{
    auto& d = m_TabellenFehlerInfo.m_Daten;
    const bool bIdOk = IstMakroDateiId(m_AufrufDaten.m_strMakroDateiId);
    for (int k = 1; k <= 49; ++k) {
        // The index has two digits, so k = 7 looks for "07".
        const std::filesystem::path pfad = TabellenPfad(plattform::Formatiere("%02d", k));
        d.m_strDatei = pfad.string();
        d.m_nZeile = 0;
        d.Setze(d.m_nFehlerort, 0);
        // Tested after the record has got the path of the first table, so that the error names it;
        // the search then ends in its first pass.
        if (!bIdOk) {
            TabellenFehler(6047, 1, {}, pSofort);
            return 0;
        }
        std::error_code ec;
        // exists gives false when it fails, so a path that cannot be examined is passed over like
        // a missing one.
        if (!std::filesystem::exists(pfad, ec))
            continue;
        std::vector<std::string> zeilen;
        if (!CMakroKonvertierung::LeseZeilen(pfad, zeilen)) {
            TabellenFehler(6047, 1, {}, pSofort);
            return 0;
        }
        if (zeilen.empty()) {
            TabellenFehler(6048, 2, {}, pSofort);
            return 0;
        }
        std::size_t i = 1;
        // The same search as in LeseTabelle, again from the second line, so a change to the
        // table's layout has to be made in both.
        while (i < zeilen.size() && !BeginntMit(zeilen[i], "Anzahl Eintraege"))
            ++i;
        d.m_nZeile = static_cast<int>(std::min(i + 1, zeilen.size()));
        if (i >= zeilen.size()) {
            TabellenFehler(6049, 2, {}, pSofort);
            return 0;
        }
        const std::size_t p = zeilen[i].find(':');
        if (p == npos) {
            TabellenFehler(6050, 2, zeilen[i], pSofort);
            return 0;
        }
        // The count is returned as read, without looking at the rows. A negative one cannot match
        // in LeseTabelle, where n is at least 0.
        return plattform::LeseInt(std::string_view(zeilen[i]).substr(p + 1));
    }
    return -1;
}
