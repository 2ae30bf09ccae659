#pragma once
// One named, typed parameter of the definition, macro and machining-pass languages, with the
// parser of the assignment and definition lines and the expression evaluator.

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/QEXFehlerInfo.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class CParameterTabelle;

// What an assignment line says before any table is looked at: where its name and its text
// stand, its axis code and kind, its target and its operator. A definition file splits each
// of its assignment lines once, so that its evaluations, one for every element, only look the
// target up and compute.
struct SZuweisungsTeile {
    std::size_t nNameAnfang = 0, nNameLaenge = 0;
    std::size_t nTextAnfang = 0, nTextLaenge = 0;
    short nAchse = 0;
    short nArt = 0;
    short nSlot = 0;
    bool bBasisIndex = false; // "?": the table's base index
    long nIndex = 0;
    // The operator's position (npos: none) and length; it is checked only once the target is
    // known.
    std::size_t nOp = 0, nOpLaenge = 0;
};

class CParameterEintrag {
public:
    // Kinds of a parameter. Kind 4 is neutral: it fits every other kind.
    static constexpr short ART_WINKEL = 3;
    static constexpr short ART_LAENGE = 2;
    static constexpr short ART_NEUTRAL = 4;
    // Axis codes: direction = code % 10, family = code / 10 (0 relative, 1 incremental
    // relative, 2 absolute machine axis); 30 means no axis.
    static constexpr short ACHSE_KEINE = 30;

    // All five operations return 0 on success and 1 on error. An error fills the caller's error
    // record (location, number, the whole line as line text, info and value) and is shown at
    // once through pSofort when the caller passes a sink, that is while errors are to be shown
    // immediately. Success leaves the record untouched.

    // Executes one "Parameter Zuweisung" line. This record supplies the name and text that "="
    // copies into the target; with bTexteBehalten it first takes them from the line. Without
    // bAuswerten the line only declares the target's kind and axis code.
    int LeseParameterZuweisung(const std::string& zeile, const CParameterTabelle& tabelle,
                               int nDrehung, CQEXFehlerInfo& fehler, bool bAuswerten,
                               bool bTexteBehalten, IFehlerSenke* pSofort);
    // The same for a line split before; without the parts (nullptr) it splits the line itself.
    int LeseParameterZuweisung(const SZuweisungsTeile* pTeile, const std::string& zeile,
                               const CParameterTabelle& tabelle, int nDrehung,
                               CQEXFehlerInfo& fehler, bool bAuswerten, bool bTexteBehalten,
                               IFehlerSenke* pSofort);
    // Splits an assignment line. A fault of the line itself is reported as
    // LeseParameterZuweisung reports it; pTexte, when given, takes the name and the text as
    // far as the line was read.
    static int ZerlegeZuweisung(const std::string& zeile, SZuweisungsTeile& teile,
                                CQEXFehlerInfo& fehler, IFehlerSenke* pSofort,
                                CParameterEintrag* pTexte);

    // Evaluates one expression from the front of text into ergebnis (value and kind; its kind
    // on entry is the kind the caller expects) and moves text behind the expression. Callers
    // start at level 0; zeile is the whole line for the error record. Brackets and functions
    // nested deeper than 100 give error location 9036, number 2.
    static int BerechneAusdruck(std::string_view& text, CParameterEintrag& ergebnis,
                                const CParameterTabelle& tabelle, int nDrehung, int nEbene,
                                const std::string& zeile, CQEXFehlerInfo& fehler,
                                IFehlerSenke* pSofort);

    // Reads one operand (a parameter reference or a number) from the front of text.
    static int LeseOperand(std::string_view& text, CParameterEintrag& ergebnis,
                           const CParameterTabelle& tabelle, const std::string& zeile,
                           CQEXFehlerInfo& fehler, IFehlerSenke* pSofort);

    // Checks this record against a "Parameter Definition" line on machining side nSeite (0..6)
    // and sets its source index (and, with mode 'A', makes its value positive).
    int PruefeParameterDefinition(const std::string& zeile, int nSeite, CQEXFehlerInfo& fehler,
                                  IFehlerSenke* pSofort);

    // Fills this record from a "Parameter Definition" line (declarations in macro heads).
    int LeseParameterDefinition(const std::string& zeile, CQEXFehlerInfo& fehler,
                                IFehlerSenke* pSofort);

    // The axis code of the keyword that begins text, or -1. No blank may precede the keyword.
    static int ErkenneAchsSchluessel(std::string_view text);
    // The keyword of an axis code, or "" for a code without one.
    static const char* AchsSchluessel(int nAchsCode);

    double m_dWert = 0.0;
    short m_nArt = ART_NEUTRAL;
    short m_nAchsCode = ACHSE_KEINE;
    // Source index of a definition line; for NC parameters the R parameter number (below 1000)
    // or a function code (1000..1022).
    short m_nQuellIndex = 0;
    std::string m_strName;
    // Target and expression of the assignment that last gave the value (kept on request).
    std::string m_strText;

private:
    int FuehreZuweisungAus(const SZuweisungsTeile& teile, const std::string& zeile,
                           const CParameterTabelle& tabelle, int nDrehung, CQEXFehlerInfo& fehler,
                           bool bAuswerten, IFehlerSenke* pSofort);
    static int BerechneAusdruck(std::string_view& text, CParameterEintrag& ergebnis,
                                const CParameterTabelle& tabelle, int nDrehung, int nEbene,
                                const std::string& zeile, CQEXFehlerInfo& fehler,
                                IFehlerSenke* pSofort, int nTiefe);
};

// The class library's typed array of parameter records: each array owns its records.
using CParameterArray = std::vector<CParameterEintrag>;

void PrintTo(const CParameterEintrag& p, std::ostream* os);
