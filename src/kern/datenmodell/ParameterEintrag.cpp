/*
 * Reads and evaluates the parameter lines of macros, whose fields are separated by ':'. An
 * assignment is first split into positions and codes by ZerlegeZuweisung and then applied to an
 * entry of the parameter table by FuehreZuweisungAus, so a split can be kept and applied again.
 * The right side runs through BerechneAusdruck, which calls itself for brackets, function
 * arguments and right operands and LeseOperand for numbers and table references. Definition lines
 * are either read into an entry or checked against the values the entry already holds. Errors are
 * recorded through Melde, whose result 1 is handed up through the callers.
 */
#include "kern/datenmodell/ParameterEintrag.h"

#include "kern/datenmodell/FeldZeiger.h"
#include "kern/datenmodell/ParameterTabelle.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <cmath>
#include <limits>
#include <ostream>

// The language's trigonometry takes pi as 3.1416. Stored definitions were written and checked
// against these values (sin 90 is slightly below 1, ars -0.5 gives 330.00007), so they must
// not become the exact constants.
namespace {

constexpr double GRAD_ZU_BOGEN = 0.017453333333333335; // 3.1416 / 180
constexpr double BOGEN_ZU_GRAD = 57.29564553093965;    // 180 / 3.1416

// Brackets and function arguments nest by recursion; a hostile or broken line must end in an
// error, not in a stack overflow.
constexpr int MAX_TIEFE = 100;

// The code's tens group the kinds of axis: 0 relative, 1 incremental, 2 absolute, 3 none. In the
// units, half the digit is the direction and an odd digit is the minus form, so 13 is Y, minus,
// incremental. Richtung, IstAbsolut and the axis check of a definition calculate with this layout,
// so new codes must fit it.
struct SAchsSchluessel {
    std::string_view schluessel;
    short nCode;
};

// Recognition compares in this order, each over the keyword's own length.
constexpr SAchsSchluessel ACHS_SCHLUESSEL[] = {
    {"X-Relativ", 0},
    {"X-Minus-Relativ", 1},
    {"Y-Relativ", 2},
    {"Y-Minus-Relativ", 3},
    {"Z-Relativ", 4},
    {"Z-Minus-Relativ", 5},
    {"X-Inkremental-Relativ", 10},
    {"X-Minus-Inkremental-Relativ", 11},
    {"Y-Inkremental-Relativ", 12},
    {"Y-Minus-Inkremental-Relativ", 13},
    {"Z-Inkremental-Relativ", 14},
    {"Z-Minus-Inkremental-Relativ", 15},
    {"X-Absolut", 20},
    {"Y-Absolut", 22},
    {"Z-Absolut", 24},
    {"keine Achszuordnung", 30},
};

// The order carries meaning: tests such as "<= TAN" and "ARS to ART" pick out the trigonometric
// functions and their inverses. FUNKTIONEN must list the names in the same order, each three
// characters long, because the parser removes exactly three.
enum Funktion { SIN, COS, TAN, ARS, ARC, ART, SRT, SQR, FRA, INT, ABS, ANZAHL_FUNKTIONEN };
constexpr std::string_view FUNKTIONEN[ANZAHL_FUNKTIONEN] = {
    "sin", "cos", "tan", "ars", "arc", "art", "srt", "sqr", "fra", "int", "abs"};

// Returns 1 in every case, so a caller can record the error and leave in one statement. With
// pSofort null the error is only stored in fehler and nothing is shown.
int Melde(CQEXFehlerInfo& fehler, int nOrt, short nNr, const std::string& zeile,
          std::string info, std::string wert, IFehlerSenke* pSofort)
{
    fehler.m_Daten.Setze(nOrt, nNr, zeile, std::move(info), std::nullopt, std::move(wert));
    if (pSofort != nullptr)
        fehler.ZeigeFehler(*pSofort);
    return 1;
}

int Melde(CQEXFehlerInfo& fehler, int nOrt, short nNr, const std::string& zeile,
          IFehlerSenke* pSofort)
{
    return Melde(fehler, nOrt, nNr, zeile, {}, {}, pSofort);
}

std::string Zahl(long n) { return plattform::Formatiere("%ld", n); }

// A definition line starts with its name and a non-empty axis field; the cursor is left on
// the axis field. 0, or 1 after the report.
int NameUndAchsfeld(CFeldZeiger& f, std::string& strName, const std::string& zeile,
                    CQEXFehlerInfo& fehler, IFehlerSenke* pSofort)
{
    if (!f.Weiter())
        return Melde(fehler, 18000, 2, zeile, pSofort);
    strName = f.Feld();
    if (!f.Weiter())
        return Melde(fehler, 18001, 2, zeile, pSofort);
    if (f.Leer())
        return Melde(fehler, 18002, 2, zeile, pSofort);
    return 0;
}

// The first position from pos on of a character of the set, or npos. The library's
// find_first_of looks each character of the text up in the set with a call of its own; the
// scans of an expression run for every line evaluated.
class CZeichenmenge {
public:
    constexpr explicit CZeichenmenge(std::string_view menge)
    {
        // The cast is needed where char is signed: a byte of a UTF-8 sequence would otherwise be a
        // negative index.
        for (const char c : menge)
            m_abDrin[static_cast<unsigned char>(c)] = true;
    }
    std::size_t SucheIn(std::string_view text, std::size_t pos = 0) const
    {
        for (; pos < text.size(); ++pos)
            if (m_abDrin[static_cast<unsigned char>(text[pos])])
                return pos;
        return std::string_view::npos;
    }
    // No set built below contains '\0', so callers can pass it for "end of text" and get false.
    bool Enthaelt(char c) const { return m_abDrin[static_cast<unsigned char>(c)]; }

private:
    bool m_abDrin[256] = {};
};

constexpr CZeichenmenge ZUWEISUNGS_OPERATOR("+-/*=");
constexpr CZeichenmenge OPERAND_BUCHSTABE("BEGOPSTUVW");
constexpr CZeichenmenge ZIEL_BUCHSTABE("GPSTUV");
// The scan also stops at a ',': a decimal comma must be reported, not read as the integer
// before it.
constexpr CZeichenmenge OPERAND_ENDE("+-/*<>!=?:(),");

bool GueltigeArt(int nArt) { return nArt >= 1 && nArt <= 5; }

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

void UeberspringeLeer(std::string_view& text)
{
    // Only the blank is skipped. A tab stays in the text and is then reported as a wrong operand
    // or operator.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

// The first character (a whole UTF-8 sequence) of a text.
std::string ErstesZeichen(std::string_view text)
{
    if (text.empty())
        return {};
    std::size_t n = 0;
    plattform::Utf8Naechstes(text, n);
    return std::string(text.substr(0, n));
}

// A letter and the digits after it, as error texts name a wrong parameter reference.
std::string ZeichenUndZiffern(std::string_view text)
{
    // Starting with a whole UTF-8 sequence keeps the error text valid when the wrong character is
    // not ASCII. For "T12+3" the result is "T12".
    std::size_t n = ErstesZeichen(text).size();
    while (n < text.size() && IstZiffer(text[n]))
        ++n;
    return std::string(text.substr(0, n));
}

// Direction of an axis code as 0 (X), 1 (Y), 2 (Z), or -1 for a code without a direction.
int Richtung(int nAchsCode)
{
    // ACHSE_KEINE has to be sorted out before the units digit is taken, because that digit alone
    // would look like a direction.
    if (nAchsCode < 0 || nAchsCode == CParameterEintrag::ACHSE_KEINE)
        return -1;
    // For code 13 the digit is 3 and 3 / 2 gives 1, Y; for 24 it is 4 and gives 2, Z.
    const int r = nAchsCode % 10;
    return r <= 5 ? r / 2 : -1;
}

bool IstAbsolut(int nAchsCode) { return nAchsCode / 10 == 2; }
bool IstRelativOderInkremental(int nAchsCode) { return nAchsCode >= 0 && nAchsCode < 20; }

// Source letter by machining side (1..6) and direction X, Y, Z.
constexpr char QUELLE_BSW[7][3] = {
    {0, 0, 0},       {'W', 'S', 'B'}, {'S', 'W', 'B'}, {'W', 'S', 'B'},
    {'S', 'W', 'B'}, {'S', 'W', 'B'}, {'S', 'W', 'B'},
};
// Row 0 only lets the side be used directly as index; callers check for 1 to 6 first. The 0 in the
// third column says that these letters have no Z source, which the definition check reports as
// 18020.
constexpr char QUELLE_HL[7][3] = {
    {0, 0, 0},     {'H', 'L', 0}, {'L', 'H', 0}, {'H', 'L', 0},
    {'L', 'H', 0}, {'H', 'L', 0}, {'H', 'L', 0},
};

} // namespace

// Gives -1 when no keyword matches. The text may go on after the keyword, so callers pass the rest
// of the line: "Y-Absolut:1" gives 22.
int CParameterEintrag::ErkenneAchsSchluessel(std::string_view text)
{
    if (text.empty())
        return -1;
    for (const auto& a : ACHS_SCHLUESSEL)
        if (text.front() == a.schluessel.front() && text.substr(0, a.schluessel.size()) == a.schluessel)
            return a.nCode;
    return -1;
}

const char* CParameterEintrag::AchsSchluessel(int nAchsCode)
{
    for (const auto& a : ACHS_SCHLUESSEL)
        if (a.nCode == nAchsCode)
            return a.schluessel.data();
    return "";
}

// Splits an assignment without looking at the table. The parts hold offsets into the line, not
// text, so they may only be applied to a line of the same content. When an error is returned, t is
// filled only up to the faulty field and must not be used.
int CParameterEintrag::ZerlegeZuweisung(const std::string& zeile, SZuweisungsTeile& t,
                                        CQEXFehlerInfo& fehler, IFehlerSenke* pSofort,
                                        CParameterEintrag* pTexte)
{
    const std::string_view z(zeile);
    CFeldZeiger f(z);

    if (!f.Weiter())
        return Melde(fehler, 9001, 2, zeile, pSofort);
    t.nNameAnfang = f.Anfang();
    t.nNameLaenge = f.Feld().size();
    if (pTexte != nullptr)
        pTexte->m_strName = f.Feld();

    if (!f.Weiter())
        return Melde(fehler, 9002, 2, zeile, pSofort);
    // Only a second ':' right after it counts as empty here: the end of the line is the axis
    // key's own fault (9004).
    if (f.Leer() && f.Anfang() < z.size())
        return Melde(fehler, 9003, 2, zeile, pSofort);
    const int nAchse = ErkenneAchsSchluessel(f.Rest());
    if (nAchse < 0)
        return Melde(fehler, 9004, 23, zeile, std::string(f.Feld()), {}, pSofort);
    t.nAchse = static_cast<short>(nAchse);

    if (!f.Weiter())
        return Melde(fehler, 9005, 2, zeile, pSofort);
    if (f.Leer())
        return Melde(fehler, 9006, 2, zeile, pSofort);
    const int nArt = plattform::LeseInt(f.Rest());
    if (!GueltigeArt(nArt))
        return Melde(fehler, 9007, 6, zeile, Zahl(nArt), {}, pSofort);
    t.nArt = static_cast<short>(nArt);

    if (!f.Weiter())
        return Melde(fehler, 9008, 2, zeile, pSofort);
    if (f.Leer())
        return Melde(fehler, 9009, 2, zeile, pSofort);
    t.nTextAnfang = f.Anfang();
    t.nTextLaenge = f.Feld().size();
    if (pTexte != nullptr)
        pTexte->m_strText = f.Feld();

    std::size_t nPos = f.Anfang();
    while (nPos < z.size() && z[nPos] == ' ')
        ++nPos;
    // A line that ends before the target gives '\0' here and is reported as 9010 like any wrong
    // letter.
    const char cZiel = nPos < z.size() ? z[nPos] : '\0';
    if (!ZIEL_BUCHSTABE.Enthaelt(cZiel))
        return Melde(fehler, 9010, 8, zeile, ZeichenUndZiffern(z.substr(nPos)), {}, pSofort);
    t.nSlot = static_cast<short>(CParameterTabelle::SlotVonBuchstabe(cZiel));
    // A '?' in place of the index stands for the table's base index. It is only marked here and
    // looked up when the assignment is carried out, so stored parts follow a base index that
    // changes in between.
    t.bBasisIndex = nPos + 1 < z.size() && z[nPos + 1] == '?';
    t.nIndex = t.bBasisIndex ? 0 : plattform::LeseLong(z.substr(nPos + 1));

    // The operator is judged only once the target is known (9011 comes first).
    t.nOp = ZUWEISUNGS_OPERATOR.SucheIn(z, nPos + 1);
    // In "T5 += 2" the search stops at '+' and the '=' behind it makes the length 2; in "T5 = -3"
    // it stops at '=' with length 1. "T5 == 2" also gets length 2 and is refused later as 9014, as
    // is a lone '+'.
    const bool bGleich =
        t.nOp != std::string_view::npos && t.nOp + 1 < z.size() && z[t.nOp + 1] == '=';
    t.nOpLaenge = bGleich ? 2 : 1;
    return 0;
}

int CParameterEintrag::LeseParameterZuweisung(const std::string& zeile,
                                              const CParameterTabelle& tabelle, int nDrehung,
                                              CQEXFehlerInfo& fehler, bool bAuswerten,
                                              bool bTexteBehalten, IFehlerSenke* pSofort)
{
    SZuweisungsTeile t;
    // When the texts are kept, name and text go into this entry, not into the target; a plain '='
    // copies them on from here.
    if (ZerlegeZuweisung(zeile, t, fehler, pSofort, bTexteBehalten ? this : nullptr) != 0)
        return 1;
    return FuehreZuweisungAus(t, zeile, tabelle, nDrehung, fehler, bAuswerten, pSofort);
}

int CParameterEintrag::LeseParameterZuweisung(const SZuweisungsTeile* pTeile,
                                              const std::string& zeile,
                                              const CParameterTabelle& tabelle, int nDrehung,
                                              CQEXFehlerInfo& fehler, bool bAuswerten,
                                              bool bTexteBehalten, IFehlerSenke* pSofort)
{
    // Without stored parts the line is split now; with them the splitting and its checks are
    // skipped, which saves work when one line is evaluated repeatedly.
    if (pTeile == nullptr)
        return LeseParameterZuweisung(zeile, tabelle, nDrehung, fehler, bAuswerten,
                                      bTexteBehalten, pSofort);
    if (bTexteBehalten) {
        m_strName = zeile.substr(pTeile->nNameAnfang, pTeile->nNameLaenge);
        m_strText = zeile.substr(pTeile->nTextAnfang, pTeile->nTextLaenge);
    }
    return FuehreZuweisungAus(*pTeile, zeile, tabelle, nDrehung, fehler, bAuswerten, pSofort);
}

// Applies a split assignment to its target. The table is passed as const, but Element hands out a
// writable entry, so the changes below act on the table's data at once and are not undone if a
// later step fails.
int CParameterEintrag::FuehreZuweisungAus(const SZuweisungsTeile& t, const std::string& zeile,
                                          const CParameterTabelle& tabelle, int nDrehung,
                                          CQEXFehlerInfo& fehler, bool bAuswerten,
                                          IFehlerSenke* pSofort)
{
    const std::string_view z(zeile);
    const int nAchse = t.nAchse;
    const int nArt = t.nArt;
    const long nIndex = t.bBasisIndex ? tabelle.m_nBasisIndex : t.nIndex;
    const auto slot = static_cast<CParameterTabelle::Slot>(t.nSlot);
    CParameterEintrag* pZiel = tabelle.Element(slot, nIndex);
    if (pZiel == nullptr)
        return Melde(fehler, 9011, 9, zeile, Zahl(nIndex), {}, pSofort);

    // Without evaluation the target only learns its kind and axis. Its value stays, and neither
    // operator nor expression is checked, so a line accepted here can still fail when it is
    // evaluated.
    if (!bAuswerten) {
        pZiel->m_nArt = static_cast<short>(nArt);
        pZiel->m_nAchsCode = static_cast<short>(nAchse);
        return 0;
    }

    if (t.nOp == std::string_view::npos)
        return Melde(fehler, 9012, 2, zeile, pSofort);
    const std::size_t pOp = t.nOp;
    const std::size_t nOpLaenge = t.nOpLaenge;
    const std::string_view op = z.substr(pOp, nOpLaenge);
    // "=" alone, or an arithmetic sign before its '='.
    const bool bZuweisung = nOpLaenge == 2 ? op[0] != '=' : op[0] == '=';
    if (!bZuweisung)
        return Melde(fehler, 9014, 58, zeile, std::string(op), {}, pSofort);

    // The kind set here is input to BerechneAusdruck: it tells the functions in the expression
    // which kind the result is expected to have.
    CParameterEintrag wert;
    wert.m_nArt = static_cast<short>(nArt);
    wert.m_nAchsCode = static_cast<short>(nAchse);
    if (op[0] == '=') {
        // A plain '=' sets kind and axis before the right side is evaluated. In "T1 = T1 + 2" the
        // operand T1 is therefore read with its new kind and its old value, and if the expression
        // fails the new kind stays.
        pZiel->m_nArt = static_cast<short>(nArt);
        pZiel->m_nAchsCode = static_cast<short>(nAchse);
    } else if (pZiel->m_nArt != nArt) {
        // "+=", "-=", "*=" and "/=" work on an existing value, so the line must name the kind the
        // target already has. The axis code of the line is not taken over in that case.
        return Melde(fehler, 9013, 3, zeile, Zahl(nArt), Zahl(pZiel->m_nArt), pSofort);
    }

    std::string_view ausdruck = z.substr(pOp + nOpLaenge);
    if (BerechneAusdruck(ausdruck, wert, tabelle, nDrehung, 0, zeile, fehler, pSofort) != 0)
        return 1;

    // A neutral result, such as a bare number, takes the kind of the target, and a neutral target
    // accepts a result of whatever kind. Only two different kinds that are both not neutral reach
    // the error 9016.
    if (wert.m_nArt == ART_NEUTRAL)
        wert.m_nArt = pZiel->m_nArt;
    if (pZiel->m_nArt == ART_NEUTRAL)
        wert.m_nArt = ART_NEUTRAL;
    if (wert.m_nArt != pZiel->m_nArt)
        return Melde(fehler, 9016, 3, zeile, Zahl(pZiel->m_nArt), Zahl(wert.m_nArt), pSofort);
    if (!GueltigeArt(pZiel->m_nArt))
        return Melde(fehler, 9019, 6, zeile, Zahl(pZiel->m_nArt), {}, pSofort);

    const double x = wert.m_dWert;
    switch (op[0]) {
    case '=':
        pZiel->m_dWert = x;
        // Name and text belong to the line that gives the value; the arithmetic forms leave those
        // of the earlier '=' in place.
        pZiel->m_strName = m_strName;
        pZiel->m_strText = m_strText;
        break;
    case '+':
        pZiel->m_dWert += x;
        break;
    case '-':
        pZiel->m_dWert -= x;
        break;
    case '*':
        pZiel->m_dWert *= x;
        break;
    case '/':
        // The check comes before the division, so with "/=" and a zero the target keeps its value.
        if (x == 0.0)
            return Melde(fehler, 9017, 17, zeile, pSofort);
        pZiel->m_dWert /= x;
        break;
    }

    // A quarter turn of the element swaps its relative X and Y.
    if (pZiel->m_nAchsCode < 10 && (nDrehung == 1 || nDrehung == 3)) {
        // The second test must be an else branch, or a code just changed from 0 to 2 would be
        // turned back at once. The minus codes 1 and 3 and the Z codes stay as they are.
        if (pZiel->m_nAchsCode == 0)
            pZiel->m_nAchsCode = 2;
        else if (pZiel->m_nAchsCode == 2)
            pZiel->m_nAchsCode = 0;
    }
    return 0;
}

int CParameterEintrag::BerechneAusdruck(std::string_view& text, CParameterEintrag& ergebnis,
                                        const CParameterTabelle& tabelle, int nDrehung,
                                        int nEbene, const std::string& zeile,
                                        CQEXFehlerInfo& fehler, IFehlerSenke* pSofort)
{
    // Starts the nesting count at 0. The recursive calls use the overload with nTiefe, since a
    // call through this one would reset the limit.
    return BerechneAusdruck(text, ergebnis, tabelle, nDrehung, nEbene, zeile, fehler, pSofort, 0);
}

namespace {

// Binding strength of a two-operand operator; 0 for anything that is none.
int Rang(std::string_view op)
{
    // The numbers are compared with the level passed to BerechneAusdruck, so they must stay
    // between 1 and 4, below the levels 5 and 6 for function arguments and brackets.
    if (op == "?" || op == ":")
        return 1;
    if (op == "<" || op == ">" || op == "<=" || op == ">=" || op == "==" || op == "!=")
        return 2;
    if (op == "+" || op == "-")
        return 3;
    if (op == "*" || op == "/")
        return 4;
    return 0;
}

// A function's value of its argument x (in links), with the kind it gives: trigonometric
// functions take degrees and keep the expected kind, their inverses give angles in 0..360.
int WendeFunktionAn(int nFunktion, short nErwartet, CParameterEintrag& links,
                    const std::string& zeile, CQEXFehlerInfo& fehler, IFehlerSenke* pSofort)
{
    const double x = links.m_dWert;
    // The expected kind comes from the surroundings of the function, not from its argument. An
    // angle cannot be the result of sin, cos or tan, and the inverse functions are accepted only
    // where an angle is wanted. So "sin ars 0.5" passes, while "sin sin 30" ends in 9021.
    if (nFunktion <= TAN && nErwartet == CParameterEintrag::ART_WINKEL)
        return Melde(fehler, 9021, 6, zeile, Zahl(nErwartet), {}, pSofort);
    if (nFunktion >= ARS && nFunktion <= ART && nErwartet != CParameterEintrag::ART_WINKEL)
        return Melde(fehler, 9022, 6, zeile, Zahl(nErwartet), {}, pSofort);
    // Outside -1 to 1 the library functions would give NaN, which would then spread through the
    // rest of the calculation. The test for srt below has the same reason.
    if ((nFunktion == ARS || nFunktion == ARC) && (x > 1.0 || x < -1.0))
        return Melde(fehler, 9023, 101, zeile, pSofort);
    if (nFunktion == SRT && x < 0.0)
        return Melde(fehler, 9024, 101, zeile, pSofort);
    switch (nFunktion) {
    case SIN: links.m_dWert = std::sin(x * GRAD_ZU_BOGEN); break;
    case COS: links.m_dWert = std::cos(x * GRAD_ZU_BOGEN); break;
    case TAN: links.m_dWert = std::tan(x * GRAD_ZU_BOGEN); break;
    case ARS: links.m_dWert = std::asin(x) * BOGEN_ZU_GRAD; break;
    case ARC: links.m_dWert = std::acos(x) * BOGEN_ZU_GRAD; break;
    case ART: links.m_dWert = std::atan(x) * BOGEN_ZU_GRAD; break;
    case SRT: links.m_dWert = std::sqrt(x); break;
    case SQR: links.m_dWert = x * x; break;
    // Both fra and int cut towards zero, so for -2.75 fra gives -0.75 and int gives -2.
    case FRA: links.m_dWert = x - std::trunc(x); break;
    case INT: links.m_dWert = std::trunc(x); break;
    case ABS: links.m_dWert = std::fabs(x); break;
    }
    if (nFunktion <= TAN) {
        links.m_nArt = nErwartet;
    } else if (nFunktion <= ART) {
        // Only ars and art can be negative here, as acos gives 0 to 180 degrees. "art -1" gives
        // about -45 and becomes about 315.
        if (links.m_dWert < 0.0)
            links.m_dWert += 360.0;
        links.m_nArt = CParameterEintrag::ART_WINKEL;
    }
    // The remaining functions, srt to abs, leave the kind of their argument unchanged.
    return 0;
}

// A comparison operator (<, >, <=, >=, ==, !=) applied to l and r.
bool Vergleiche(std::string_view op, double l, double r)
{
    if (op == "<")
        return l < r;
    if (op == ">")
        return l > r;
    if (op == "<=")
        return l <= r;
    if (op == ">=")
        return l >= r;
    if (op == "==")
        return l == r;
    // Reached only for "!=", because callers pass nothing but operators of rank 2. Equality is
    // exact, without a tolerance for rounding.
    return l != r;
}

} // namespace

// Precedence climbing. Level 0 is a whole expression, 1 to 4 the right operand of an operator
// of that precedence, 5 a function argument (it ends at any operator) and 6 the inside of a
// bracket, which only its ')' ends.
int CParameterEintrag::BerechneAusdruck(std::string_view& text, CParameterEintrag& ergebnis,
                                        const CParameterTabelle& tabelle, int nDrehung,
                                        int nEbene, const std::string& zeile,
                                        CQEXFehlerInfo& fehler, IFehlerSenke* pSofort,
                                        int nTiefe)
{
    // Right operands count as a level too, but a chain does not add up: in "1+1+1" each operand
    // returns before the next is read, so both are at depth 1. Only real nesting comes near the
    // limit.
    if (nTiefe > MAX_TIEFE)
        return Melde(fehler, 9036, 2, zeile, Zahl(MAX_TIEFE), {}, pSofort);

    // On entry ergebnis carries the expected kind, on success the result. It is written only at
    // the very end, so an error leaves it as it was.
    const short nErwartet = ergebnis.m_nArt;
    CParameterEintrag links;
    links.m_nArt = nErwartet;

    UeberspringeLeer(text);
    if (text.empty())
        return Melde(fehler, 9020, 2, zeile, pSofort);
    // The sign binds to the first operand, function or bracket alone: "-(2+3)*2" is -5 times 2.
    // Exactly one sign is taken and no blank is skipped after it, so "--2" and "- 2" are both
    // reported as 9034.
    bool bNegativ = false;
    if (text.front() == '-') {
        bNegativ = true;
        text.remove_prefix(1);
    } else if (text.front() == '+') {
        text.remove_prefix(1);
    }

    int nFunktion = -1;
    for (int i = 0; i < ANZAHL_FUNKTIONEN; ++i)
        if (!text.empty() && text.front() == FUNKTIONEN[i].front() &&
            text.substr(0, 3) == FUNKTIONEN[i]) {
            nFunktion = i;
            break;
        }

    if (nFunktion >= 0) {
        text.remove_prefix(3);
        // Tells functions nested in the argument what is expected of them: an angle inside sin,
        // cos and tan, a neutral number inside the inverse functions. The others pass on the
        // expectation from outside. A plain operand overwrites this kind with its own.
        if (nFunktion <= TAN)
            links.m_nArt = ART_WINKEL;
        else if (nFunktion <= ART)
            links.m_nArt = ART_NEUTRAL;
        // At level 5 the argument ends before the next operator, so "sqr 3*2" is 9 times 2, 18. A
        // longer argument needs brackets.
        if (BerechneAusdruck(text, links, tabelle, nDrehung, 5, zeile, fehler, pSofort,
                             nTiefe + 1) != 0)
            return 1;
        if (WendeFunktionAn(nFunktion, nErwartet, links, zeile, fehler, pSofort) != 0)
            return 1;
    } else if (!text.empty() && text.front() == '(') {
        text.remove_prefix(1);
        if (BerechneAusdruck(text, links, tabelle, nDrehung, 6, zeile, fehler, pSofort,
                             nTiefe + 1) != 0)
            return 1;
    } else if (LeseOperand(text, links, tabelle, zeile, fehler, pSofort) != 0) {
        return 1;
    }

    // Catches a table entry whose kind lies outside 1 to 5, before its value enters the
    // calculation.
    if (!GueltigeArt(links.m_nArt))
        return Melde(fehler, 9025, 6, zeile, Zahl(links.m_nArt), {}, pSofort);
    if (bNegativ)
        links.m_dWert = -links.m_dWert;

    for (;;) {
        UeberspringeLeer(text);
        if (text.empty()) {
            // The end of the line closes all levels except a bracket still waiting for its ')'.
            if (nEbene == 6)
                return Melde(fehler, 9026, 2, zeile, pSofort);
            break;
        }
        const std::size_t nOpLaenge = text.size() > 1 && text[1] == '=' ? 2 : 1;
        const std::string_view op = text.substr(0, nOpLaenge);
        if (op == ")") {
            if (nEbene == 0)
                return Melde(fehler, 9027, 58, zeile, ")", {}, pSofort);
            // Only the bracket's own level takes the ')' away. Levels 1 to 5 leave it in the text
            // and return, so in "(2+3)" the right operand stops at it and the bracket consumes it.
            // At level 0 there is no bracket to close, hence the error above.
            if (nEbene == 6)
                text.remove_prefix(1);
            break;
        }
        const int nRang = Rang(op);
        if (nRang == 0) {
            const std::string info = nOpLaenge == 2 ? std::string(op) : ErstesZeichen(text);
            return Melde(fehler, 9027, 58, zeile, info, {}, pSofort);
        }
        // Stopping at an equal rank groups from the left: in "8-3-2" the right operand reads 3,
        // meets another '-' of rank 3 and returns, giving 5 and then 3. In "2+3*4" the '*' has
        // rank 4, above level 3, so the operand becomes 12 and the result 14. Level 6 is excepted
        // because it is above all ranks but must read the whole bracket.
        if (nEbene != 6 && nEbene >= nRang)
            break;
        // Only the conditional consumes a ':'; one met here has no '?' before it.
        if (op == ":")
            return Melde(fehler, 9033, 18, zeile, ":", {}, pSofort);

        text.remove_prefix(nOpLaenge);
        UeberspringeLeer(text);
        CParameterEintrag rechts;
        rechts.m_nArt = nErwartet;
        if (BerechneAusdruck(text, rechts, tabelle, nDrehung, nRang, zeile, fehler, pSofort,
                             nTiefe + 1) != 0)
            return 1;
        if (!GueltigeArt(rechts.m_nArt))
            return Melde(fehler, 9028, 6, zeile, Zahl(rechts.m_nArt), {}, pSofort);

        // A neutral side takes the kind of the other, so a number can be combined with a value of
        // whatever kind. Two different kinds are an error except at '?', where condition and
        // result need not agree.
        if (links.m_nArt == ART_NEUTRAL)
            links.m_nArt = rechts.m_nArt;
        if (rechts.m_nArt == ART_NEUTRAL)
            rechts.m_nArt = links.m_nArt;
        if (links.m_nArt != rechts.m_nArt && op != "?")
            return Melde(fehler, 9030, 3, zeile, Zahl(links.m_nArt), Zahl(rechts.m_nArt),
                         pSofort);

        const double l = links.m_dWert;
        const double r = rechts.m_dWert;
        if (op == "+") {
            links.m_dWert = l + r;
        } else if (op == "-") {
            links.m_dWert = l - r;
        } else if (op == "*") {
            links.m_dWert = l * r;
        } else if (op == "/") {
            if (r == 0.0)
                return Melde(fehler, 9031, 17, zeile, pSofort);
            links.m_dWert = l / r;
        } else if (op == "?") {
            // Both branches are evaluated whichever is chosen, because the text has to be read
            // past them. An error in the branch not taken therefore still fails the line: "1 ? 2 :
            // 3/0" ends in 9031.
            const bool bBedingung = l != 0.0;
            if (bBedingung) {
                links.m_dWert = r;
                links.m_nArt = rechts.m_nArt;
            }
            UeberspringeLeer(text);
            if (text.empty() || text.front() != ':')
                return Melde(fehler, 9032, 18, zeile, ErstesZeichen(text), {}, pSofort);
            text.remove_prefix(1);
            CParameterEintrag sonst;
            sonst.m_nArt = nErwartet;
            // Level 1 ends this branch before a further '?', so conditionals group from the left:
            // "1 ? 2 : 0 ? 3 : 4" first gives 2, which is then the condition for 3. A conditional
            // inside a branch needs its own brackets.
            if (BerechneAusdruck(text, sonst, tabelle, nDrehung, 1, zeile, fehler, pSofort,
                                 nTiefe + 1) != 0)
                return 1;
            if (!bBedingung) {
                links.m_dWert = sonst.m_dWert;
                links.m_nArt = sonst.m_nArt;
            }
        } else {
            links.m_dWert = Vergleiche(op, l, r) ? 1.0 : 0.0;
            // The result of a comparison is a neutral 1 or 0 whatever was compared, so it can be
            // multiplied with a value of another kind.
            links.m_nArt = ART_NEUTRAL;
        }
    }

    ergebnis.m_dWert = links.m_dWert;
    ergebnis.m_nArt = links.m_nArt;
    return 0;
}

int CParameterEintrag::LeseOperand(std::string_view& text, CParameterEintrag& ergebnis,
                                   const CParameterTabelle& tabelle, const std::string& zeile,
                                   CQEXFehlerInfo& fehler, IFehlerSenke* pSofort)
{
    const char c = text.empty() ? '\0' : text.front();
    if (OPERAND_BUCHSTABE.Enthaelt(c)) {
        long nIndex = plattform::LeseLong(text.substr(1));
        CParameterTabelle::Slot slot = CParameterTabelle::T;
        // 'B' addresses the T entries relative to the base index: with a base index of 10, "B3"
        // reads T13. The other letters select their own array and take the index as written.
        if (c == 'B') {
            // A huge index saturates (and stays outside the array) instead of overflowing.
            if (__builtin_add_overflow(nIndex, tabelle.m_nBasisIndex, &nIndex))
                nIndex = tabelle.m_nBasisIndex > 0 ? std::numeric_limits<long>::max()
                                                   : std::numeric_limits<long>::min();
        } else {
            slot = static_cast<CParameterTabelle::Slot>(CParameterTabelle::SlotVonBuchstabe(c));
        }
        const CParameterEintrag* pParameter = tabelle.Element(slot, nIndex);
        if (pParameter == nullptr)
            return Melde(fehler, 9035, 9, zeile, Zahl(nIndex), {}, pSofort);
        // Only value and kind are taken over; axis and texts of the entry play no part in an
        // expression.
        ergebnis.m_dWert = pParameter->m_dWert;
        ergebnis.m_nArt = pParameter->m_nArt;
    } else if (IstZiffer(c)) {
        // At most 40 characters are looked at. A '.' among them makes the number a
        // floating-point one; without it the integer rules apply, so "1e-3" is 1 and the scan
        // goes on at its '-'. ASCII, nearly every number, is a character a byte.
        std::size_t nEnde = 0;
        bool bPunkt = false;
        // The window is not cut at the end of the number, so the '.' in "2+1.5" also counts for
        // the 2. Non-ASCII characters are passed as whole sequences, so the cut never falls inside
        // one.
        for (int n = 0; n < 40 && nEnde < text.size(); ++n) {
            bPunkt = bPunkt || text[nEnde] == '.';
            if (static_cast<unsigned char>(text[nEnde]) < 0x80)
                ++nEnde;
            else
                plattform::Utf8Naechstes(text, nEnde);
        }
        const std::string_view zahl = text.substr(0, nEnde);
        if (bPunkt)
            ergebnis.m_dWert = plattform::LeseDouble(zahl);
        else
            ergebnis.m_dWert = plattform::LeseInt(zahl);
        ergebnis.m_nArt = ART_NEUTRAL;
    } else {
        return Melde(fehler, 9034, 8, zeile, ZeichenUndZiffern(text), {}, pSofort);
    }

    // Goes on at the next operator, bracket or comma and drops what stands between, such as the
    // digits just read and blanks. "3,5" thus reads 3, stops at the ',' and is reported as 9027 by
    // the loop in BerechneAusdruck.
    const std::size_t nWeiter = OPERAND_ENDE.SucheIn(text);
    text.remove_prefix(nWeiter == std::string_view::npos ? text.size() : nWeiter);
    return 0;
}

// Expects value, kind and axis code to be set already and compares them with the definition line.
// It is not a pure check: it also takes over the name, sets the source index and may drop the sign
// of the value.
int CParameterEintrag::PruefeParameterDefinition(const std::string& zeile, int nSeite,
                                                 CQEXFehlerInfo& fehler, IFehlerSenke* pSofort)
{
    CFeldZeiger f(zeile);
    if (NameUndAchsfeld(f, m_strName, zeile, fehler, pSofort))
        return 1;
    const int m = ErkenneAchsSchluessel(f.Rest());
    if (m < 0)
        return Melde(fehler, 18003, 86, zeile, std::string(f.Feld()), {}, pSofort);
    const int r = m_nAchsCode;
    if (m != ACHSE_KEINE && r != ACHSE_KEINE) {
        // If either side has no axis assignment, both axis checks are skipped. Otherwise an
        // absolute code only fits an absolute one, while relative and incremental may be mixed.
        if ((IstRelativOderInkremental(m) && IstAbsolut(r)) || (IstAbsolut(m) && !IstAbsolut(r)))
            return Melde(fehler, 18004, 40, zeile, Zahl(m), Zahl(r), pSofort);
        // The units digit holds direction and minus form: 0 and 10 fit together, 0 and 1 do not.
        if (m % 10 != r % 10)
            return Melde(fehler, 18005, 21, zeile, Zahl(m), Zahl(r), pSofort);
    }

    if (!f.Weiter())
        return Melde(fehler, 18006, 2, zeile, pSofort);
    if (f.Leer())
        return Melde(fehler, 18007, 2, zeile, pSofort);
    if (plattform::LeseInt(f.Rest()) != m_nArt)
        return Melde(fehler, 18008, 3, zeile, std::string(f.Feld()), Zahl(m_nArt), pSofort);

    if (!f.Weiter())
        return Melde(fehler, 18009, 2, zeile, pSofort);
    const std::string_view minimum = f.Feld();
    // An empty field means no limit. A value equal to the limit passes: with a minimum of 5, 5 is
    // accepted and 4.9 gives 18010. The maximum works the same way.
    if (!minimum.empty()) {
        if (!GueltigeArt(m_nArt))
            return Melde(fehler, 18011, 6, zeile, Zahl(m_nArt), {}, pSofort);
        if (plattform::LeseDouble(minimum) > m_dWert)
            return Melde(fehler, 18010, 4, zeile, std::string(minimum),
                         plattform::Formatiere("%5.3f", m_dWert), pSofort);
    }

    if (!f.Weiter())
        return Melde(fehler, 18012, 2, zeile, pSofort);
    const std::string_view maximum = f.Feld();
    if (!maximum.empty()) {
        if (!GueltigeArt(m_nArt))
            return Melde(fehler, 18014, 6, zeile, Zahl(m_nArt), {}, pSofort);
        if (plattform::LeseDouble(maximum) < m_dWert)
            return Melde(fehler, 18013, 5, zeile, std::string(maximum),
                         plattform::Formatiere("%5.3f", m_dWert), pSofort);
    }

    // Steps over the field from which LeseParameterDefinition takes the value; the source follows
    // in the next one.
    if (!f.Weiter())
        return Melde(fehler, 18015, 7, zeile, pSofort);
    if (!f.Weiter())
        return Melde(fehler, 18016, 16, zeile, pSofort);

    // The source field stays in the info field, also on success.
    const std::string_view quelle = f.Rest();
    const std::string strQuelle(quelle);
    fehler.m_Daten.m_strInfo = strQuelle;
    // An empty source is allowed and leaves the source index as it was.
    if (quelle.empty())
        return 0;
    const int nRichtung = Richtung(m_nAchsCode);
    const bool bSeiteGueltig = nSeite >= 1 && nSeite <= 6;

    // The switch only settles which letter to look for and which numbers report a missing letter
    // or number; the search and the reading of mode and index are shared below.
    char cBuchstabe = 0;
    int nOhneBuchstabe = 18020; // letter missing
    int nOhneZahl = 18021;      // letter without a number
    switch (quelle.front()) {
    case 'B':
    case 'S':
    case 'W':
    case 'H':
    case 'L': {
        if (!bSeiteGueltig)
            return Melde(fehler, 18018, 45, zeile, strQuelle, {}, pSofort);
        if (nRichtung < 0)
            return Melde(fehler, 18019, 46, zeile, strQuelle, Zahl(m_nAchsCode), pSofort);
        const bool bBsw = quelle.front() != 'H' && quelle.front() != 'L';
        // The letter looked for depends on side and direction, not on the one that starts the
        // field. For "WA1SV2" on side 1 with a Y axis it is 'S', found at position 3, which gives
        // mode 'V' and index 2. On side 2 the same field gives 'W', mode 'A' and index 1 for Y.
        cBuchstabe = bBsw ? QUELLE_BSW[nSeite][nRichtung] : QUELLE_HL[nSeite][nRichtung];
        if (cBuchstabe == 0)
            return Melde(fehler, 18020, 16, zeile, strQuelle, {}, pSofort);
        break;
    }
    case 'X':
    case 'Y':
    case 'Z':
        if (nRichtung < 0)
            return Melde(fehler, 18022, 46, zeile, strQuelle, Zahl(m_nAchsCode), pSofort);
        // Relies on X, Y and Z being consecutive characters: direction 1 gives 'Y'. The letter
        // that starts the field may be another of the three.
        cBuchstabe = static_cast<char>('X' + nRichtung);
        nOhneBuchstabe = 18023;
        nOhneZahl = 18024;
        break;
    case 'R':
        cBuchstabe = 'R';
        // A missing letter cannot occur here, since the field starts with 'R'; only the number for
        // a missing index is set.
        nOhneZahl = 18017;
        break;
    default:
        return Melde(fehler, 18025, 16, zeile, strQuelle, {}, pSofort);
    }

    const std::size_t nBuchstabe = quelle.find(cBuchstabe);
    if (nBuchstabe == std::string_view::npos)
        return Melde(fehler, nOhneBuchstabe, 16, zeile, strQuelle, {}, pSofort);
    // A mode letter and at least one character after it must follow. Testing this first keeps the
    // two accesses below inside the field.
    if (nBuchstabe + 2 >= quelle.size())
        return Melde(fehler, nOhneZahl, 45, zeile, strQuelle, {}, pSofort);
    const char cModus = quelle[nBuchstabe + 1];
    if (cModus != 'A' && cModus != 'V')
        return Melde(fehler, 18026, 45, zeile, strQuelle, {}, pSofort);
    m_nQuellIndex = static_cast<short>(plattform::LeseInt(quelle.substr(nBuchstabe + 2)));
    // The value loses its sign only after the limits were tested, so minimum and maximum apply to
    // the signed value. Kind 5 keeps its sign in mode 'A' too.
    if (cModus == 'A' && m_nArt >= 1 && m_nArt <= 4)
        m_dWert = std::fabs(m_dWert);
    return 0;
}

int CParameterEintrag::LeseParameterDefinition(const std::string& zeile, CQEXFehlerInfo& fehler,
                                               IFehlerSenke* pSofort)
{
    CFeldZeiger f(zeile);
    if (NameUndAchsfeld(f, m_strName, zeile, fehler, pSofort))
        return 1;
    // Cleared first, so an unknown axis key does not leave the code of an earlier line in the
    // entry.
    m_nAchsCode = -1;
    const int nAchse = ErkenneAchsSchluessel(f.Rest());
    if (nAchse < 0)
        return Melde(fehler, 18003, 86, zeile, std::string(f.Feld()), {}, pSofort);
    m_nAchsCode = static_cast<short>(nAchse);

    if (!f.Weiter())
        return Melde(fehler, 18006, 2, zeile, pSofort);
    if (f.Leer())
        return Melde(fehler, 18007, 2, zeile, pSofort);
    m_nArt = static_cast<short>(plattform::LeseInt(f.Rest()));

    // Minimum and maximum must be present as fields but are not read here;
    // PruefeParameterDefinition applies them later. An error leaves name, axis and kind as far as
    // they were read.
    if (!f.Weiter())
        return Melde(fehler, 18009, 2, zeile, pSofort);
    if (!f.Weiter())
        return Melde(fehler, 18012, 2, zeile, pSofort);
    if (!f.Weiter())
        return Melde(fehler, 18015, 7, zeile, pSofort);
    m_dWert = plattform::LeseDouble(f.Rest());
    return 0;
}

// Seventeen significant digits are enough to tell any two different doubles apart, so values that
// differ only by rounding also print differently.
void PrintTo(const CParameterEintrag& p, std::ostream* os)
{
    *os << "{Wert " << plattform::Formatiere("%.17g", p.m_dWert) << ", Art " << p.m_nArt
        << ", Achse " << p.m_nAchsCode << ", Quelle " << p.m_nQuellIndex << ", Name \""
        << p.m_strName << "\", Text \"" << p.m_strText << "\"}";
}
