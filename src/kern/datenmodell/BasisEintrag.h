#pragma once
// One machining element of a machining pass (a drilling, a slot, a cut), filled by executing
// its base-element definition file: checks of the call, absolute position, NC subprogram and
// NC parameters, tool requirement, travel ranges, direction vectors and geometry calls.

#include "kern/datenmodell/AuswertungsAuftrag.h"
#include "kern/datenmodell/BgSeitenansicht.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/datenmodell/BasisFileLeser.h"
#include "kern/datenmodell/BasisUmgebung.h"
#include "kern/datenmodell/GraphikelementAufruf.h"
#include "kern/datenmodell/ParameterTabelle.h"
#include "kern/datenmodell/WerkzeugAnforderung.h"
#include "kern/datenmodell/Zeilenquelle.h"

#include "kern/geometrie/Vektor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CBgDaten;
class CDxfLayer;
class CWzDatenArray;
namespace plattform {
class IGlSenke;
}

class CBasisEintrag {
public:
    // Origin codes.
    static constexpr unsigned char BASISEINTRAG_AUSSCHNITT = 1;  // made by a macro call
    static constexpr unsigned char BASISEINTRAG_LEERBEREICH = 2; // empty area of the clamps
    static constexpr double RICHTUNG_NICHT_GESETZT = 9999.9;
    // A definition file that loops through backward jumps is stopped after this many executed
    // lines of one evaluation (error location 1116, number 2), in either interpreter.
    static constexpr long MAX_AUSGEFUEHRTE_ZEILEN = 100000;

    // Identity of an entry for links between entries. A link holds the identity, never an
    // address, so deleting or re-evaluating entries leaves no link pointing at freed memory;
    // a link whose entry is gone finds nothing.
    using Kennung = std::uint64_t;
    static constexpr Kennung KEIN_EINTRAG = 0;

    // A min X, Y, Z then max X, Y, Z box.
    using Bereich = std::array<double, 6>;
    // A rectangle in device pixels.
    struct SRechteck {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const SRechteck&) const = default;
    };

    // pUmgebung must outlive the entry; copies share it.
    explicit CBasisEintrag(const CBasisUmgebung* pUmgebung = nullptr);
    CBasisEintrag(const CBasisEintrag& quelle);
    CBasisEintrag& operator=(const CBasisEintrag& quelle);
    virtual ~CBasisEintrag() = default;

    // Executes the base-element file for the call whose parameter table is given (its U array
    // holds the call's parameters). 0 on success, 1 with the error object filled.
    int WerteBasiselementAus(const CParameterTabelle& aufrufer, int nAuftrag);

    // Executes the graphic-element file of the same number ('G' in place of the first
    // character): checks the call once more, places the reference point, fills travel range C
    // and the geometry calls. AUFTRAG_GRAFIK_OHNE_VERSATZ places without the profile's side
    // offsets. 0 on success, 1 with the error object filled (status 1 or 2).
    int WerteGraphikelementAus(const CParameterTabelle& aufrufer, int nAuftrag);
    // The travel-range statement of graphic-element files; zeile holds its first line.
    int LeseGraphikVerfahrbereich(CBasisFileLeser& datei, std::string& zeile);
    // Reads one geometry call into aufruf; zeile holds its "Graphikelementaufruf" line.
    int LeseGraphikelementAufruf(CBasisFileLeser& datei, std::string& zeile,
                                 CGraphikelementAufruf& aufruf);

    // The 3D drawing of one geometry call: the removed volume as a solid into gl (only with
    // bZeichnen set and gl given; otherwise no GL call at all) and the tool-centre points that
    // characterise it, in OpenGL coordinates of the view (x = -W, y = H, z = -L of the
    // profile's length, width and height), nAnzahl of them. a, b, c turn the machining about
    // L, W and H (degrees); the tool comes from the element's place in pWzDaten. A drawing
    // call leaves the model-view matrix moved onto the machining: the caller restores it.
    static constexpr int MAX_3D_PUNKTE = 20;
    using C3DPunkte = std::array<CVektor, MAX_3D_PUNKTE>;
    void Zeichne3D(C3DPunkte& punkte, int& nAnzahl, double a, double b, double c, int bZeichnen, float rot,
                   float gruen, float blau, const CGraphikelementAufruf& aufruf, const CWzDatenArray* pWzDaten,
                   plattform::IGlSenke* gl) const;

    // The flat outline of one geometry call in the plane it is seen in (1 the profile's
    // cross-section, 2 its start face, 3 its end face): LINEs appended to ziel (its name and
    // colour), and the two or four tool-centre points of the path into punkte (x and y only),
    // nAnzahl of them. a, b, c turn a bore's axis about X, Y, Z (degrees). False, with no
    // points, for side 3, for a side the type has no outline on, for types without outline
    // (6, 7, 8, unknown) and for types that need the tool (4, 5, 9, 10) when the element's
    // place is not in pWzDaten; the others then take the tool radius as 0.
    bool ErzeugeDxfKontur(CDxfLayer& ziel, C3DPunkte& punkte, int& nAnzahl, int& nEbene, double a, double b,
                          double c, const CGraphikelementAufruf& aufruf, const CWzDatenArray* pWzDaten) const;

    // The 2D drawing of one geometry call on the panel of the element's side (and the traces
    // of cuts through an edge on the neighbouring panels): panels indexed by side, X offset d
    // (mm), S logical units per mm, the pen, the context mapped by the view. pTreffer, when
    // given, receives the hit rectangle in device pixels for the figures that set one. The
    // tool table gives the tool of the bevel cut. Side 3 and unknown types draw nothing.
    void Zeichne2D(const CBgSeitenansichten& seiten, double d, double S, const plattform::CStift& stift,
                   plattform::CGeraetekontext& dc, const CGraphikelementAufruf& aufruf, const CWzDatenArray* pWzDaten,
                   SRechteck* pTreffer) const;
    // Cross-sections of the form-cutter notches on a neighbouring panel, orientation q 0..3;
    // false and nothing drawn for q above 3.
    bool ZeichneAkProfil(unsigned q, plattform::CGeraetekontext& dc, const CBgSeitenansicht& feld, double S,
                         const CGraphikelementAufruf& aufruf) const;
    bool ZeichneFormfraeserProfil(unsigned q, plattform::CGeraetekontext& dc, const CBgSeitenansicht& feld, double S,
                                  const CGraphikelementAufruf& aufruf) const;

    int GibStatus() const { return m_nStatus; }
    // The error object when an error number is set, else nullptr.
    const CQEXFehlerInfo* GibFehler() const;
    CQEXFehlerInfo* GibFehler();

    // Statements that the interpreters of the definition files and of the macros share. Each
    // takes the current line and leaves in it the first line that does not belong to the
    // statement (empty at the end of the file); 0 or 1 with the error object filled.
    int WerteSprungAus(CBasisFileLeser& datei, std::string& zeile);
    int LeseNcParameter(CBasisFileLeser& datei, int nAuftrag, std::string& zeile);
    int WandleNcParameter(CParameterEintrag& par, CParameterEintrag* pVorher,
                          const std::string& definition);
    int LeseRichtungsvektor(CBasisFileLeser& datei, int nAuftrag, std::string& zeile);
    int LeseReferenzvektor(CBasisFileLeser& datei, int nAuftrag, std::string& zeile);
    int LeseVerfahrbereich(CBasisFileLeser& datei, int nAuftrag, std::string& zeile);
    int LeseWerkzeugparameter(IZeilenquelle& quelle, int nAuftrag, std::string& zeile);

    // Turns a component read in the element's own view into machine terms: with the exchange
    // flag relative X and Y change places, a relative code (0 to 5) becomes the machine axis of
    // the side and rotation with its sign, minus directions folded. nOrtAchse reports a code 6
    // to 9 (number 23), nOrtArt a relative component not of kind 2 (number 22).
    int WandleRelativ(CParameterEintrag& par, const std::string& zeile, int nOrtAchse,
                      int nOrtArt);

    // For statements executed outside the data model: record an error of the current line
    // (status 2, shown at once while errors are shown immediately), or complete one that a
    // parameter call has already put into the error object.
    int MeldeFehler(int nOrt, short nNr, const std::string& zeile, std::string info = {},
                    std::string wert = {})
    {
        return Fehler(nOrt, nNr, zeile, std::move(info), std::move(wert));
    }
    int MeldeFehlerNachAufruf() { return FehlerNachAufruf(); }

    const CBasisUmgebung* Umgebung() const { return m_pUmgebung; }
    void SetzeUmgebung(const CBasisUmgebung* pUmgebung) { m_pUmgebung = pUmgebung; }

    Kennung GibKennung() const { return m_nKennung; }
    // A copy keeps the identity of its source, so that the links of a copied machining pass
    // find the copied entries; an entry derived from another one takes a new identity here.
    void NeueKennung();
    // The entry of a list (of owning or plain pointers) with that identity, or nullptr.
    template <class Liste>
    static CBasisEintrag* Finde(const Liste& liste, Kennung nKennung)
    {
        if (nKennung == KEIN_EINTRAG)
            return nullptr;
        for (const auto& p : liste)
            if (p != nullptr && p->m_nKennung == nKennung)
                return &*p;
        return nullptr;
    }

    // --- State of the evaluation ---
    int m_bTestausgabe = 0;
    int m_nStatus = 2;           // 0 evaluated without error, 1 no tool found, 2 error
    int m_nReserviert = 0;       // copied with the entry; no role in the evaluation
    int m_nZeilenzaehler = 0;    // number of the definition line being executed
    unsigned char m_bGespiegelt = 0; // swaps the relative X and Y of the element's parameters
    CWerkzeugAnforderung m_WzAnforderung;
    CBgDaten* m_pBgDaten = nullptr; // the owning machining pass; nullptr: none

    // --- Texts (never null) ---
    std::unique_ptr<std::string> m_pstrNcUnterprogramm;
    std::unique_ptr<std::string> m_pstrBasisDatei;
    std::unique_ptr<std::string> m_pstrElementname;
    std::unique_ptr<std::string> m_pstrWeitereSeiten; // the whole "weitere Bearbeitungsseiten" line
    std::unique_ptr<std::string> m_pstrMakroId;       // taken over from the macro call
    std::unique_ptr<std::string> m_pstrBeschreibung;  // taken over from the macro call

    // --- Placement ---
    short m_nReferenzIndex = 0;  // machine-data variant record whose Y offset enters the position
    unsigned char m_nElementart = 0; // origin code
    short m_nSeite = 0;          // 1 oben, 2 rechts, 3 unten, 4 links, 5 anfang, 6 ende
    short m_nAufspannplatz = -1; // clamping place of the machining pass; -1 none
    short m_nWinkelCode = 0;     // angle code of the call; rotation for the expression evaluator
    short m_nSpiegelbits = 0;
    short m_nDrehung = 0;        // 0..3, indexes the axis tables
    unsigned char m_bSpiegelachsenCode = 0; // 1 or 2; also the element's reference end
    short m_nDrehungGesichert = 0;
    short m_bSeiteDeklariert = 0;
    short m_bVorgaengerBearbeitet = 0;
    unsigned char m_bKeineSpannbockpruefung = 0; // never an obstacle for clamps
    CQEXFehlerInfo m_Fehler;

    // --- Drawing ---
    SRechteck m_rcTreffer;       // hit rectangle of the last 2D drawing
    SRechteck m_rcTestanzeige;   // hit rectangle of the test display

    // --- Links between entries ---
    Kennung m_nVorgaenger = KEIN_EINTRAG;   // must be machined before this one
    Kennung m_nNachfolger = KEIN_EINTRAG;
    Kennung m_nQuellelement = KEIN_EINTRAG; // empty-area element: the element it came from
    Kennung m_nVerkettung = KEIN_EINTRAG;   // next element of the same machining group

    // --- Ranges and geometry ---
    Bereich m_Graphikbereich;    // travel range C, from the graphic-element file
    std::vector<CGraphikelementAufruf> m_aGraphikelementAufrufe;
    Bereich m_Positionsbereich;  // travel range B: A widened by approach and retract
    std::array<double, 3> m_adPunkt1{};
    std::array<double, 3> m_adPunkt2{};
    Bereich m_Verfahrbereich;    // travel range A: the element's own tool movements
    Bereich m_Bearbeitungsbereich; // machining range, relative to the pass origin
    Bereich m_Schnitthuelle;     // cut envelope
    unsigned char m_bSpannbockfrei = 0;
    unsigned char m_bHuelle = 0;       // envelope flag of the machining range
    unsigned char m_bFortsetzung = 0;  // continues the previous element without lifting
    double m_dXMin = 0.0, m_dXMax = 0.0; // X extent
    // Extent on the side: minimum and maximum of the side's two local axes.
    std::array<double, 2> m_adLokalMin{}, m_adLokalMax{};
    // Extent in machine coordinates: minimum and maximum corner X, Y, Z.
    std::array<double, 3> m_adAusdehnungMin{}, m_adAusdehnungMax{};
    double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0;
    double m_dEndeX = 0.0, m_dEndeY = 0.0, m_dEndeZ = 0.0;
    int m_bWinkelkopf = 0;
    double m_dRichtungX = 0.0, m_dRichtungY = 0.0, m_dRichtungZ = 0.0;
    double m_dReferenzX = 0.0, m_dReferenzY = 0.0, m_dReferenzZ = 0.0;
    double m_dVektorwert = 0.0;  // fourth value of "Richtungsvektor"
    // Direction values; the first three are filled by the direction check.
    double m_dWinkel1 = RICHTUNG_NICHT_GESETZT, m_dWinkel2 = RICHTUNG_NICHT_GESETZT,
           m_dWinkel3 = RICHTUNG_NICHT_GESETZT, m_dWinkel4 = RICHTUNG_NICHT_GESETZT,
           m_dWinkel5 = RICHTUNG_NICHT_GESETZT, m_dWinkel6 = RICHTUNG_NICHT_GESETZT;

    // --- Parameters ---
    CParameterArray m_aNcParameter;
    CParameterArray m_aSeitenmasse; // E: the piece's dimensions seen from the side, 9 entries
    CParameterArray m_aVParameter;
    CParameterArray m_aSParameter;
    CParameterArray m_aUParameter;
    CParameterArray m_aAufrufU;     // copy of the call's parameters
    CParameterArray m_aAufrufG;
    CParameterArray m_aPParameter;  // copy of the call's P array
    CParameterTabelle m_Tabelle;
    // Side table: record s (1..6) = {actual side, actual rotation for rotations 0..3}.
    std::array<std::array<int, 5>, 7> m_anSeitentabelle{};
    double m_dAbsolutX = 0.0, m_dAbsolutY = 0.0, m_dAbsolutZ = 0.0;

private:
    void SetzeTabelleAufEigene();
    int Fehler(int nOrt, short nNr, const std::string& zeile, std::string info = {},
               std::string wert = {});
    int FehlerNachAufruf();
    void ZeigeSofort();
    IFehlerSenke* Sofort() const;

    // The statement loop of the definition files (BasisEintragArt.h): runs from the current
    // line to the end of the file or an ending statement; 0, or 1 with the error recorded.
    class CAnweisungsArt;
    class CBasiselementArt;
    class CGraphikelementArt;
    int FuehreAnweisungenAus(CBasisFileLeser& datei, std::string& zeile, int nAuftrag,
                             CAnweisungsArt& art);
    void SetzeSeitenparameter(bool bErweitern);

    int Endpruefung();
    int LeseTestausgabe(CBasisFileLeser& datei, std::string& zeile, bool& bDateiende);
    int LeseParameterBlock(CBasisFileLeser& datei, std::string& zeile, bool& bDateiende,
                           CAnweisungsArt& art);
    // Reads the next line (bLeereUeberspringen: the next that is not empty) of a list of
    // assignments; at the file's end the line is cleared.
    enum class EZeile { ZUWEISUNG, ANDERE, DATEIENDE };
    EZeile LeseZuweisung(CBasisFileLeser& datei, std::string& zeile, bool bLeereUeberspringen);
    int Positioniere(const CParameterEintrag& par, const std::string& zeile);
    int LeseVektor(CBasisFileLeser& datei, std::string& zeile, bool bRichtung);
    int FehlerOhneZeile(int nOrt, short nNr);
    int WandleNcLaenge(CParameterEintrag& par, const std::string& definition,
                       const std::string& quelle);
    int WandleNcWinkel(CParameterEintrag& par, CParameterEintrag* pVorher,
                       const std::string& definition, const std::string& quelle);
    int PositioniereGraphik(const CParameterEintrag& par, const std::string& zeile);
    int SetzeSeitenversatz(const std::string& zeile, int nAuftrag);
    void SetzeDrehfaktoren();

    // Working values of the running graphic-element evaluation: rotation factors and offsets
    // of the element's own axes, the side offsets of the profile, and whether the element's
    // relative X and Y trade places. Not copied with the entry.
    struct SGraphikWerte {
        double sx = 1.0, sy = 1.0, ox = 0.0, oy = 0.0;
        double a = 0.0, b = 0.0, c = 0.0;
        bool bTausch = false;
    };
    SGraphikWerte m_Graphik;

    const CBasisUmgebung* m_pUmgebung = nullptr;
    Kennung m_nKennung = KEIN_EINTRAG;
};
