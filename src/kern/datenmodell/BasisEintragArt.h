#pragma once
// The kinds of definition file that run through the one statement loop of CBasisEintrag: the
// base-element file and the graphic-element file. The loop executes the statements both know;
// a kind gives their error locations and what it does differently. For the interpreter's
// sources only.

#include "kern/datenmodell/BasisEintrag.h"

#include <string>

class CBasisEintrag::CAnweisungsArt {
public:
    // Error locations of the statements both files know.
    struct SOrte {
        int nSeite, nSeiteNichtOben;                           // "Bearbeitungsseite"
        int nZulaessig, nSeiteUnbekannt, nSeiteNichtZulaessig; // "zulässige Bearbeitungsseiten"
        int nSpiegel, nSpiegelCode;                            // "zulässige Spiegelachsen"
        int nVariablen;                                        // "Anzahl Variablen-Parameter"
        int nParameter, nParameterAnzahl;                      // "Anzahl Basiselement Parameter"
        int nBlockImBlock, nBlockZuViele, nBlockZuWenige;      // ... and its parameter block
    };
    // What a statement of the kind's own did.
    enum EErgebnis {
        KEINE,   // the line is none of the kind's statements
        WEITER,  // executed; go on with the next line
        NOCHMAL, // executed; the current line is the first one not its own
        ENDE,    // the evaluation ends without error
        FEHLER,  // the evaluation stops, the error recorded
    };

    CAnweisungsArt(const SOrte& orte, bool bWertBisDoppelpunkt, bool bGErweitern)
        : m_Orte(orte), m_bWertBisDoppelpunkt(bWertBisDoppelpunkt), m_bGErweitern(bGErweitern)
    {
    }
    virtual ~CAnweisungsArt() = default;

    const SOrte m_Orte;
    // The value quoted with an unknown side or a wrong parameter count ends at its first ':'.
    const bool m_bWertBisDoppelpunkt;
    // "zulässige Spiegelachsen" lengthens the caller's G array to the entries it sets.
    const bool m_bGErweitern;

    virtual EErgebnis Eigene(CBasisEintrag& e, CBasisFileLeser& datei, std::string& zeile,
                             int nAuftrag) = 0;
    // The steps after the common part of a statement; 0, or 1 with the error recorded.
    virtual int SeiteZulaessig(CBasisEintrag&) { return 0; }
    virtual int Spiegelachsen(CBasisEintrag&, const std::string&, int) { return 0; }
    virtual void VorParameterblock(CBasisEintrag&) {}
    // A variable count above the table's limit; returns the recorded error (1).
    virtual int ZuVieleVariablen(CBasisEintrag& e, const std::string& zeile,
                                 const std::string& rest, int n) = 0;
    // One of the call's first three parameters places the element's reference point.
    virtual int Positioniere(CBasisEintrag& e, const CParameterEintrag& par,
                             const std::string& zeile) = 0;
};
