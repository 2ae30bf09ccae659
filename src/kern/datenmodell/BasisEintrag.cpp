/*
 * Evaluates a base element: the definition file named by the entry is read line by line, and its
 * statements set the entry's side, vectors, parameters, absolute position and tool.
 * WerteBasiselementAus resets the results, binds the caller's parameter arrays into the entry's
 * table, finds the file and hands its first line to FuehreAnweisungenAus. That loop handles the
 * statements common to several kinds of file and asks a CAnweisungsArt object for the rest. The
 * current line, the line counter and the error record are shared by the loop and the readers it
 * calls, so a reader has to leave all three in step.
 */
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BasisEintragArt.h"

#include "kern/datenmodell/AchsTabellen.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <string_view>

// The statement loop of the definition files and the base-element interpreter. Every
// statement of the file is compared with the keywords over the keyword's length (no keyword
// begins with another); a statement that reads lines of its own leaves the first line that is
// not its own as the current line, and that line is dispatched again. Errors stop the
// evaluation at once.

namespace {

// The minimum starts above the maximum, so the box is empty: taking minimum and maximum with a
// first value of 250 would give 250 for both.
constexpr double START_MIN = 100000.0;
constexpr double START_MAX = -100000.0;
constexpr CBasisEintrag::Bereich START_BEREICH = {START_MIN, START_MIN, START_MIN,
                                                  START_MAX, START_MAX, START_MAX};

// Indexed directly by side 1 to 6, so the side's range has to be checked before the lookup.
constexpr const char* SEITENNAMEN[7] = {"", "oben", "rechts", "unten", "links", "anfang", "ende"};

struct SSeitenvektoren {
    double r[3];
    double x[3];
};
// Direction and X reference vector of each side.
constexpr SSeitenvektoren SEITENVEKTOREN[7] = {
    {{0, 0, 0}, {0, 0, 0}},  {{0, 0, -1}, {1, 0, 0}}, {{0, 1, 0}, {1, 0, 0}},
    {{0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, -1}},
};

// One counter for all entries of the program; being atomic, it gives entries built in parallel
// different numbers. The first number handed out is 1.
std::atomic<CBasisEintrag::Kennung> g_nLetzteKennung{0};

constexpr auto Ist = &CBasisFile::IstAnweisung;
constexpr auto NachDoppelpunkt = &CBasisFile::NachDoppelpunkt;

std::string Zahl(long n) { return plattform::Formatiere("%ld", n); }

} // namespace

// What only base-element files do: the element's direction from its side, its NC
// subprogram, NC parameters, vectors and travel range A, and the abort statement.
class CBasisEintrag::CBasiselementArt final : public CAnweisungsArt {
public:
    // These are the error locations the shared loop reports for base-element files. They are
    // matched by position with the fields of SOrte, so a new location must go in at the same place
    // in both.
    CBasiselementArt()
        : CAnweisungsArt({1006, 1007, 1008, 1009, 1010, 1012, 1013, 1014, 1015, 1016, 1022, 1017,
                          1020},
                         false, true)
    {
    }

    // Asked for lines that match none of the loop's own keywords. WEITER makes the loop read the
    // next line, NOCHMAL makes it dispatch the line the reader stopped at, and FEHLER ends the
    // evaluation with the error already recorded.
    EErgebnis Eigene(CBasisEintrag& e, CBasisFileLeser& datei, std::string& zeile,
                     int nAuftrag) override
    {
        std::string rest;
        if (Ist(zeile, "Auswertung abbrechen")) {
            if (!NachDoppelpunkt(zeile, rest))
                e.Fehler(1004, 2, zeile);
            else
                e.Fehler(1005, static_cast<short>(plattform::LeseInt(rest)), zeile);
            return FEHLER;
        }
        // The colon is required, but the whole line is kept, keyword included; the NC subprogram
        // below keeps just the text after its colon.
        if (Ist(zeile, "weitere Bearbeitungsseiten")) {
            if (!NachDoppelpunkt(zeile, rest)) {
                e.Fehler(1011, 2, zeile);
                return FEHLER;
            }
            *e.m_pstrWeitereSeiten = zeile;
            return WEITER;
        }
        if (Ist(zeile, "NC-Unterprogramm")) {
            if (!NachDoppelpunkt(zeile, rest)) {
                e.Fehler(1021, 2, zeile);
                return FEHLER;
            }
            *e.m_pstrNcUnterprogramm = rest;
            return WEITER;
        }
        int nErgebnis;
        if (Ist(zeile, "Verfahrbereich"))
            nErgebnis = e.LeseVerfahrbereich(datei, nAuftrag, zeile);
        else if (Ist(zeile, "Anzahl NC-Parameter"))
            nErgebnis = e.LeseNcParameter(datei, nAuftrag, zeile);
        else if (Ist(zeile, "Richtungsvektor"))
            nErgebnis = e.LeseRichtungsvektor(datei, nAuftrag, zeile);
        else if (Ist(zeile, "Referenzvektor X-Relativ"))
            nErgebnis = e.LeseReferenzvektor(datei, nAuftrag, zeile);
        else
            return KEINE; // a "Parameter Block Anfang" outside a parameter block included
        // The readers signal failure by their return value, so the status is set here for all four
        // of them alike.
        if (nErgebnis != 0) {
            e.m_nStatus = 2;
            return FEHLER;
        }
        // Each of these readers has already fetched the first line that is not its own, so the
        // loop must not read another one before dispatching it.
        return NOCHMAL;
    }

    // Runs after the loop has checked that the side lies in 1 to 6, which keeps the index below in
    // range. Side 3, for example, gets direction (0, 0, 1) and X reference (1, 0, 0). The
    // direction check sees the finished vectors and rejects them by returning 0.
    int SeiteZulaessig(CBasisEintrag& e) override
    {
        const SSeitenvektoren& v = SEITENVEKTOREN[e.m_nSeite];
        e.m_dRichtungX = v.r[0];
        e.m_dRichtungY = v.r[1];
        e.m_dRichtungZ = v.r[2];
        e.m_dReferenzX = v.x[0];
        e.m_dReferenzY = v.x[1];
        e.m_dReferenzZ = v.x[2];
        e.m_dVektorwert = 0.0;
        if (e.m_pUmgebung->pRichtungspruefung->PruefeRichtungsvektor(e) == 0)
            return e.FehlerOhneZeile(1009, 87);
        return 0;
    }

    int ZuVieleVariablen(CBasisEintrag& e, const std::string& zeile, const std::string& rest,
                         int) override
    {
        return e.Fehler(1022, 11, zeile, rest, Zahl(CParameterTabelle::MAX_ANZAHL));
    }

    // Called by the parameter block for the first three parameters; a base element takes its
    // position from them.
    int Positioniere(CBasisEintrag& e, const CParameterEintrag& par,
                     const std::string& zeile) override
    {
        return e.Positioniere(par, zeile);
    }
};

// An entry may be built without an environment; its tool requirement then starts with a count of
// 0. Evaluating it does need a complete environment.
CBasisEintrag::CBasisEintrag(const CBasisUmgebung* pUmgebung)
    : m_WzAnforderung(pUmgebung != nullptr && pUmgebung->pWerkzeugSuche != nullptr
                          ? pUmgebung->pWerkzeugSuche->GibWzAnzahl()
                          : 0),
      m_pstrNcUnterprogramm(std::make_unique<std::string>()),
      m_pstrBasisDatei(std::make_unique<std::string>()),
      m_pstrElementname(std::make_unique<std::string>()),
      m_pstrWeitereSeiten(std::make_unique<std::string>()),
      m_pstrMakroId(std::make_unique<std::string>()),
      m_pstrBeschreibung(std::make_unique<std::string>()),
      m_Graphikbereich(START_BEREICH),
      m_Positionsbereich(START_BEREICH),
      m_Verfahrbereich(START_BEREICH),
      m_Bearbeitungsbereich{},
      m_Schnitthuelle{},
      m_aSeitenmasse(9),
      m_pUmgebung(pUmgebung),
      m_nKennung(++g_nLetzteKennung)
{
    // Row i holds its own number followed by 0 to 3, so row 4 is {4, 0, 1, 2, 3}. Row 0 is not set
    // here.
    for (int i = 1; i <= 6; ++i)
        m_anSeitentabelle[static_cast<std::size_t>(i)] = {i, 0, 1, 2, 3};
    SetzeTabelleAufEigene();
}

// Delegating first creates the strings and the table that the assignment writes through or leaves
// alone. The number drawn on the way is replaced by the source's, so a copy shares its source's
// m_nKennung.
CBasisEintrag::CBasisEintrag(const CBasisEintrag& quelle) : CBasisEintrag(quelle.m_pUmgebung)
{
    *this = quelle;
}

// The slots hold pointers to this entry's members, so they follow a resize of an array but would
// be wrong in another object. T, G and W are not bound here; WerteBasiselementAus takes them from
// the caller.
void CBasisEintrag::SetzeTabelleAufEigene()
{
    m_Tabelle = CParameterTabelle();
    m_Tabelle.SetzeArray(CParameterTabelle::S, &m_aSParameter);
    m_Tabelle.SetzeArray(CParameterTabelle::E, &m_aSeitenmasse);
    m_Tabelle.SetzeArray(CParameterTabelle::V, &m_aVParameter);
    m_Tabelle.SetzeArray(CParameterTabelle::P, &m_aPParameter);
    m_Tabelle.SetzeArray(CParameterTabelle::U, &m_aUParameter);
}

// Copies everything the entry holds but its parameter table, whose slots keep pointing at the
// copy's own arrays (a copied table would point into the source entry).
CBasisEintrag& CBasisEintrag::operator=(const CBasisEintrag& q)
{
    if (this == &q)
        return *this;
    // The members are listed by hand, so a new field has to be added here or copies silently keep
    // their old value.
    m_bTestausgabe = q.m_bTestausgabe;
    m_nStatus = q.m_nStatus;
    m_nReserviert = q.m_nReserviert;
    m_nZeilenzaehler = q.m_nZeilenzaehler;
    m_bGespiegelt = q.m_bGespiegelt;
    m_WzAnforderung = q.m_WzAnforderung;
    // The pointer is copied, not what it points to: both entries then refer to the same data.
    m_pBgDaten = q.m_pBgDaten;
    *m_pstrNcUnterprogramm = *q.m_pstrNcUnterprogramm;
    *m_pstrBasisDatei = *q.m_pstrBasisDatei;
    *m_pstrElementname = *q.m_pstrElementname;
    *m_pstrWeitereSeiten = *q.m_pstrWeitereSeiten;
    *m_pstrMakroId = *q.m_pstrMakroId;
    *m_pstrBeschreibung = *q.m_pstrBeschreibung;
    m_nReferenzIndex = q.m_nReferenzIndex;
    m_nElementart = q.m_nElementart;
    m_nSeite = q.m_nSeite;
    m_nAufspannplatz = q.m_nAufspannplatz;
    m_nWinkelCode = q.m_nWinkelCode;
    m_nSpiegelbits = q.m_nSpiegelbits;
    m_nDrehung = q.m_nDrehung;
    m_bSpiegelachsenCode = q.m_bSpiegelachsenCode;
    m_nDrehungGesichert = q.m_nDrehungGesichert;
    m_bSeiteDeklariert = q.m_bSeiteDeklariert;
    m_bVorgaengerBearbeitet = q.m_bVorgaengerBearbeitet;
    m_bKeineSpannbockpruefung = q.m_bKeineSpannbockpruefung;
    m_Fehler = q.m_Fehler;
    m_rcTreffer = q.m_rcTreffer;
    m_rcTestanzeige = q.m_rcTestanzeige;
    m_nVorgaenger = q.m_nVorgaenger;
    m_nNachfolger = q.m_nNachfolger;
    m_nQuellelement = q.m_nQuellelement;
    m_nVerkettung = q.m_nVerkettung;
    m_Graphikbereich = q.m_Graphikbereich;
    m_aGraphikelementAufrufe = q.m_aGraphikelementAufrufe;
    // The copied calls still name the source entry as their owner and have to be turned to this
    // one, or they would dangle once the source is gone.
    for (CGraphikelementAufruf& a : m_aGraphikelementAufrufe)
        a.m_pBasisEintrag = this;
    m_Positionsbereich = q.m_Positionsbereich;
    m_adPunkt1 = q.m_adPunkt1;
    m_adPunkt2 = q.m_adPunkt2;
    m_Verfahrbereich = q.m_Verfahrbereich;
    m_Bearbeitungsbereich = q.m_Bearbeitungsbereich;
    m_Schnitthuelle = q.m_Schnitthuelle;
    m_bSpannbockfrei = q.m_bSpannbockfrei;
    m_bHuelle = q.m_bHuelle;
    m_bFortsetzung = q.m_bFortsetzung;
    m_dXMin = q.m_dXMin;
    m_dXMax = q.m_dXMax;
    m_adLokalMin = q.m_adLokalMin;
    m_adLokalMax = q.m_adLokalMax;
    m_adAusdehnungMin = q.m_adAusdehnungMin;
    m_adAusdehnungMax = q.m_adAusdehnungMax;
    m_dStartX = q.m_dStartX;
    m_dStartY = q.m_dStartY;
    m_dStartZ = q.m_dStartZ;
    m_dEndeX = q.m_dEndeX;
    m_dEndeY = q.m_dEndeY;
    m_dEndeZ = q.m_dEndeZ;
    m_bWinkelkopf = q.m_bWinkelkopf;
    m_dRichtungX = q.m_dRichtungX;
    m_dRichtungY = q.m_dRichtungY;
    m_dRichtungZ = q.m_dRichtungZ;
    m_dReferenzX = q.m_dReferenzX;
    m_dReferenzY = q.m_dReferenzY;
    m_dReferenzZ = q.m_dReferenzZ;
    m_dVektorwert = q.m_dVektorwert;
    m_dWinkel1 = q.m_dWinkel1;
    m_dWinkel2 = q.m_dWinkel2;
    m_dWinkel3 = q.m_dWinkel3;
    m_dWinkel4 = q.m_dWinkel4;
    m_dWinkel5 = q.m_dWinkel5;
    m_dWinkel6 = q.m_dWinkel6;
    m_aNcParameter = q.m_aNcParameter;
    m_aSeitenmasse = q.m_aSeitenmasse;
    m_aVParameter = q.m_aVParameter;
    m_aSParameter = q.m_aSParameter;
    m_aUParameter = q.m_aUParameter;
    m_aAufrufU = q.m_aAufrufU;
    m_aAufrufG = q.m_aAufrufG;
    m_aPParameter = q.m_aPParameter;
    m_anSeitentabelle = q.m_anSeitentabelle;
    m_dAbsolutX = q.m_dAbsolutX;
    m_dAbsolutY = q.m_dAbsolutY;
    m_dAbsolutZ = q.m_dAbsolutZ;
    m_pUmgebung = q.m_pUmgebung;
    // The number goes along with the contents; a copy that must be told apart from its source
    // needs NeueKennung afterwards.
    m_nKennung = q.m_nKennung;
    return *this;
}

void CBasisEintrag::NeueKennung() { m_nKennung = ++g_nLetzteKennung; }

// Error number 0 means that no error is recorded, and the caller gets nullptr. Otherwise the
// pointer refers to a member, so it lives as long as the entry and shows whatever error is
// recorded there next.
const CQEXFehlerInfo* CBasisEintrag::GibFehler() const
{
    return m_Fehler.m_Daten.m_nFehlerNr != 0 ? &m_Fehler : nullptr;
}

CQEXFehlerInfo* CBasisEintrag::GibFehler()
{
    return m_Fehler.m_Daten.m_nFehlerNr != 0 ? &m_Fehler : nullptr;
}

// Without a sink, errors are still recorded in the entry but not shown at once.
IFehlerSenke* CBasisEintrag::Sofort() const
{
    return m_pUmgebung != nullptr ? m_pUmgebung->pFehlerSofort : nullptr;
}

void CBasisEintrag::ZeigeSofort()
{
    if (IFehlerSenke* pSenke = Sofort())
        m_Fehler.ZeigeFehler(*pSenke);
}

// Returns 1 so that a caller can record the error and leave in one statement. The current line
// counter goes into the record, which is why it has to be raised before a line is evaluated.
int CBasisEintrag::Fehler(int nOrt, short nNr, const std::string& zeile, std::string info,
                          std::string wert)
{
    m_Fehler.m_Daten.Setze(nOrt, nNr, zeile, std::move(info), m_nZeilenzaehler, std::move(wert));
    m_nStatus = 2;
    ZeigeSofort();
    return 1;
}

// The parameter language has filled the error object; the entry adds its line number. The
// callee is given no sink, so that the record is shown once and complete.
int CBasisEintrag::FehlerNachAufruf()
{
    m_Fehler.m_Daten.m_nZeile = m_nZeilenzaehler;
    m_nStatus = 2;
    ZeigeSofort();
    return 1;
}

// Returns 0 on success and 1 after an error, which is then in the error record. The caller's
// arrays are bound, not copied: the evaluation works on them directly, and the table still points
// at them after the return, so they must outlive any later use of it.
int CBasisEintrag::WerteBasiselementAus(const CParameterTabelle& aufrufer, int nAuftrag)
{
    // An entry can be evaluated repeatedly; position, boxes and tool limits of an earlier run must
    // not leak into this one.
    m_dAbsolutX = m_dAbsolutY = m_dAbsolutZ = 0.0;
    m_Positionsbereich = START_BEREICH;
    m_Graphikbereich = START_BEREICH;
    m_WzAnforderung.SetzeGrenzenZurueck();

    if (m_pBgDaten == nullptr)
        return Fehler(1001, 8, {});

    m_bTestausgabe = 0;
    m_Fehler.m_Daten.m_strDatei = *m_pstrBasisDatei;
    m_nZeilenzaehler = 0;
    // The caller's U parameters are the element's arguments and appear in the definition as T, so
    // the caller's U0 is T0 here. G, W and P keep their letters; P replaces the entry's own array
    // bound by SetzeTabelleAufEigene.
    m_Tabelle.SetzeArray(CParameterTabelle::T, aufrufer.Array(CParameterTabelle::U));
    m_Tabelle.SetzeArray(CParameterTabelle::G, aufrufer.Array(CParameterTabelle::G));
    m_Tabelle.SetzeArray(CParameterTabelle::W, aufrufer.Array(CParameterTabelle::W));
    m_Tabelle.SetzeArray(CParameterTabelle::P, aufrufer.Array(CParameterTabelle::P));

    // The assertion stops a debug build; with assertions off, the same condition ends as error 14
    // instead of a null access further down.
    assert(m_pUmgebung != nullptr && m_pUmgebung->IstVollstaendig());
    if (m_pUmgebung == nullptr || !m_pUmgebung->IstVollstaendig() ||
        m_pUmgebung->pBasisDateien->IstLeer())
        return Fehler(1001, 14, {}, *m_pstrBasisDatei);
    CBasisFile* pDatei = m_pUmgebung->pBasisDateien->Suche(*m_pstrBasisDatei);
    if (pDatei == nullptr)
        return Fehler(1002, 14, {}, *m_pstrBasisDatei);

    CBasisFileLeser datei(*pDatei);
    std::string zeile;
    // A file that could not be loaded stays in the store without lines and is noticed here.
    if (datei.LeseZeile(zeile) < 0)
        return Fehler(1003, 2, {});
    m_nZeilenzaehler = 1;

    CBasiselementArt art;
    // The loop also returns 0 when the file ends its evaluation early, so the tool check below
    // applies to that case too.
    if (FuehreAnweisungenAus(datei, zeile, nAuftrag, art) != 0)
        return 1;
    return Endpruefung();
}

// Expects the first line already read into zeile and counted. Returns 0 at the end of the file or
// at an ending statement, and 1 once an error is recorded. The art object supplies the error
// locations and the steps in which the kinds of definition file differ.
int CBasisEintrag::FuehreAnweisungenAus(CBasisFileLeser& datei, std::string& zeile, int nAuftrag,
                                        CAnweisungsArt& art)
{
    const CAnweisungsArt::SOrte& o = art.m_Orte;
    // Cuts a value for the error text at its next colon if the kind of file asks for it: "4:mm"
    // becomes "4". Without a colon the whole text remains.
    auto wert = [&art](const std::string& rest) {
        return art.m_bWertBisDoppelpunkt ? rest.substr(0, rest.find(':')) : rest;
    };
    // Counts dispatches, not file lines: a line that is dispatched again counts twice.
    long nAusgefuehrt = 0;
    std::string rest;
    for (;;) {
        // A backward jump whose condition never turns 0 would repeat its lines for ever.
        if (++nAusgefuehrt > MAX_AUSGEFUEHRTE_ZEILEN)
            return Fehler(1116, 2, zeile, Zahl(MAX_AUSGEFUEHRTE_ZEILEN));

        bool bNochmal = false; // dispatch the current line again
        bool bDateiende = false;
        if (Ist(zeile, "Testausgabe Ein/Aus")) {
            if (!NachDoppelpunkt(zeile, rest))
                return Fehler(6003, 2, zeile);
            m_bTestausgabe = plattform::LeseInt(rest) != 0 ? 1 : 0;
        } else if (Ist(zeile, "Anfang Testausgabe")) {
            if (LeseTestausgabe(datei, zeile, bDateiende) != 0)
                return 1;
            if (bDateiende)
                return 0;
            bNochmal = true;
        } else if (Ist(zeile, "Auswertung beenden")) {
            return 0;
        } else if (Ist(zeile, "Sprungziel") || Ist(zeile, "Sprungbedingung")) {
            // On success the loop simply reads on from wherever the jump has left the reader.
            if (WerteSprungAus(datei, zeile) != 0)
                return 1;
        } else if (Ist(zeile, "Bearbeitungsseite")) {
            if (!NachDoppelpunkt(zeile, rest))
                return Fehler(o.nSeite, 2, zeile);
            m_bSeiteDeklariert = 1;
            // Definitions are written for the top side; the call maps them onto its own side.
            if (!Ist(rest, "oben"))
                return Fehler(o.nSeiteNichtOben, 19, zeile, rest.substr(0, rest.find(':')));
        } else if (Ist(zeile, "zulässige Bearbeitungsseiten")) {
            if (!NachDoppelpunkt(zeile, rest))
                return Fehler(o.nZulaessig, 2, zeile);
            // Has to come before the name lookup and before SeiteZulaessig, which both use the
            // side as an index.
            if (m_nSeite < 1 || m_nSeite > 6)
                return Fehler(o.nSeiteUnbekannt, 19, zeile, wert(rest));
            // Searches for the name anywhere in the list, so order and separators do not matter:
            // side 2 is accepted by "oben, rechts".
            if (rest.find(SEITENNAMEN[m_nSeite]) == std::string::npos)
                return Fehler(o.nSeiteNichtZulaessig, 20, zeile);
            if (art.SeiteZulaessig(*this) != 0)
                return 1;
        } else if (Ist(zeile, "zulässige Spiegelachsen")) {
            if (!NachDoppelpunkt(zeile, rest))
                return Fehler(o.nSpiegel, 2, zeile);
            // The code comes from the side and rotation of the call, not from the text after the
            // colon. Side 1 with rotation 1 gives 2; a side or rotation outside the table gives 0
            // and thus error 100.
            m_bSpiegelachsenCode = SpiegelachsenCode(m_nSeite, m_nDrehung);
            if (m_bSpiegelachsenCode != 1 && m_bSpiegelachsenCode != 2)
                return Fehler(o.nSpiegelCode, 100, zeile);
            // G10 and G11 are written at this statement, so lines that read them have to stand
            // below it in the file.
            SetzeSeitenparameter(art.m_bGErweitern);
            if (art.Spiegelachsen(*this, zeile, nAuftrag) != 0)
                return 1;
        } else if (Ist(zeile, "Anzahl Variablen-Parameter")) {
            if (!NachDoppelpunkt(zeile, rest))
                return Fehler(o.nVariablen, 2, zeile);
            // No line of the file defines the variables one by one, so the table's fixed limit
            // bounds the count before it sizes the array.
            const int nV = plattform::LeseInt(rest);
            if (nV > CParameterTabelle::MAX_ANZAHL)
                return art.ZuVieleVariablen(*this, zeile, rest, nV);
            // A negative count becomes 0; cast directly to size_t, -1 would ask for an enormous
            // array.
            m_aVParameter.resize(static_cast<std::size_t>(std::max(0, nV)));
        } else if (Ist(zeile, "Anzahl Basiselement Parameter")) {
            art.VorParameterblock(*this);
            if (!NachDoppelpunkt(zeile, rest))
                return Fehler(o.nParameter, 2, zeile);
            const CParameterArray* pT = m_Tabelle.Array(CParameterTabelle::T);
            const long nT = pT != nullptr ? static_cast<long>(pT->size()) : 0;
            // A question mark accepts any number of arguments; otherwise the declared count must
            // equal the caller's. A declared 3 with 4 arguments is error 11. The test for empty
            // text protects the access to its first character.
            if ((rest.empty() || rest[0] != '?') && plattform::LeseLong(rest) != nT)
                return Fehler(o.nParameterAnzahl, 11, zeile, wert(rest), Zahl(nT));
            if (LeseParameterBlock(datei, zeile, bDateiende, art) != 0)
                return 1;
            if (bDateiende)
                return 0;
            bNochmal = true;
        } else if (Ist(zeile, "Werkzeugparameter")) {
            CBasisFileQuelle quelle(datei);
            if (LeseWerkzeugparameter(quelle, nAuftrag, zeile) != 0) {
                // A status the tool search has set itself is kept; just a status of 0 is raised to
                // 2.
                if (m_nStatus == 0)
                    m_nStatus = 2;
                return 1;
            }
            bNochmal = true;
        } else if (Ist(zeile, "Parameter Zuweisung")) {
            CParameterEintrag temp;
            if (temp.LeseParameterZuweisung(datei.Zuweisung(zeile), zeile, m_Tabelle, 0, m_Fehler,
                                            true, false, nullptr) != 0)
                return FehlerNachAufruf();
        } else {
            switch (art.Eigene(*this, datei, zeile, nAuftrag)) {
            case CAnweisungsArt::NOCHMAL:
                bNochmal = true;
                break;
            case CAnweisungsArt::ENDE:
                return 0;
            case CAnweisungsArt::FEHLER:
                return 1;
            // A line nobody knows is treated like one that has been dealt with: it is no error.
            case CAnweisungsArt::KEINE:
            case CAnweisungsArt::WEITER:
                break;
            }
        }
        // Any other line is passed over.

        // A statement that read its lines to the file's end leaves the line empty.
        if (bNochmal && !zeile.empty())
            continue;
        // A blank line at which a reader stopped also ends up here, as it holds nothing to
        // dispatch. Running out of lines is a normal end.
        if (datei.LeseZeile(zeile) < 0)
            return 0;
        // Raised just for a newly read line; a line dispatched again keeps its number in error
        // messages.
        ++m_nZeilenzaehler;
    }
}

// The side's number and rotation, as the caller's G10 and G11.
void CBasisEintrag::SetzeSeitenparameter(bool bErweitern)
{
    // The array belongs to the caller, so the two values are visible there as well. Without
    // enlarging, missing places are skipped: an array of 11 gets G10 but no G11.
    CParameterArray* pG = m_Tabelle.Array(CParameterTabelle::G);
    if (pG == nullptr)
        return;
    if (bErweitern && pG->size() < 12)
        pG->resize(12);
    for (int i : {10, 11}) {
        if (static_cast<std::size_t>(i) >= pG->size())
            continue;
        CParameterEintrag& g = (*pG)[static_cast<std::size_t>(i)];
        g.m_dWert = i == 10 ? m_nSeite : m_nDrehung;
        g.m_nArt = CParameterEintrag::ART_NEUTRAL;
        g.m_nAchsCode = CParameterEintrag::ACHSE_KEINE;
    }
}

// The element needs a tool on the place its requirement chose.
int CBasisEintrag::Endpruefung()
{
    // Type 0 stands for a place without a tool. The environment is used unchecked, so this must
    // run after the completeness check in WerteBasiselementAus.
    if (m_pUmgebung->pWerkzeugSuche->GibWzTyp(m_WzAnforderung.GetWzPlatz()) == 0)
        return Fehler(1043, 84, {});
    return 0;
}

// Consumes the consecutive output lines and leaves the first other line in zeile for the loop. At
// the end of the file it sets bDateiende and returns 0.
int CBasisEintrag::LeseTestausgabe(CBasisFileLeser& datei, std::string& zeile, bool& bDateiende)
{
    std::string text;
    for (;;) {
        if (datei.LeseZeile(zeile) < 0) {
            bDateiende = true;
            return 0;
        }
        ++m_nZeilenzaehler;
        if (!Ist(zeile, "Zeile Testausgabe"))
            break;
        // With the output switched off, the lines are read past without being evaluated, so
        // mistakes in them go unreported.
        if (m_bTestausgabe == 0)
            continue;
        const std::size_t p1 = zeile.find(':');
        if (p1 == std::string::npos)
            return Fehler(6003, 2, zeile);
        const std::size_t p2 = zeile.find(':', p1 + 1);
        // The label is the text between the first two colons, or everything after the first if
        // there is no second: "Zeile Testausgabe:Tiefe:" gives "Tiefe".
        const std::string label =
            zeile.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1);
        CParameterEintrag temp;
        if (temp.LeseParameterZuweisung(zeile, m_Tabelle, 0, m_Fehler, true, true, nullptr) != 0)
            return FehlerNachAufruf();
        // The number is fetched from V0 of the table after the assignment has run, not from temp;
        // a missing V0 prints as 0.000.
        const CParameterEintrag* pV0 = m_Tabelle.Element(CParameterTabelle::V, 0);
        text += label;
        text += plattform::Formatiere("%9.3f", pV0 != nullptr ? pV0->m_dWert : 0.0);
        text += '\n';
    }
    if (m_bTestausgabe != 0)
        m_pUmgebung->pTestausgabe->ZeigeTestausgabe(text);
    return 0;
}

// Pairs the definition lines in file order with the call's arguments in T. On success zeile holds
// the first line after the block, or is empty at the end of the file, with bDateiende set.
int CBasisEintrag::LeseParameterBlock(CBasisFileLeser& datei, std::string& zeile,
                                      bool& bDateiende, CAnweisungsArt& art)
{
    const CAnweisungsArt::SOrte& o = art.m_Orte;
    CParameterArray* pT = m_Tabelle.Array(CParameterTabelle::T);
    const std::size_t nT = pT != nullptr ? pT->size() : 0;
    std::size_t i = 0;
    for (;;) {
        if (datei.LeseZeile(zeile) < 0) {
            bDateiende = true;
            break;
        }
        ++m_nZeilenzaehler;
        if (Ist(zeile, "Parameter Block Anfang")) {
            // A block opened inside a block leaves the element unusable: it is reported, not
            // passed as faultless.
            return Fehler(o.nBlockImBlock, 2, zeile);
        }
        if (!Ist(zeile, "Parameter Definition"))
            break;
        // Also protects the access below: without a T array nT is 0, so the first definition
        // already fails here.
        if (i >= nT)
            return Fehler(o.nBlockZuViele, 12, zeile, Zahl(static_cast<long>(nT)));
        CParameterEintrag& par = (*pT)[i];
        // A call that no longer fits its definition must not pass as faultless.
        if (par.PruefeParameterDefinition(zeile, 0, m_Fehler, nullptr) != 0)
            return FehlerNachAufruf();
        if (i < 3 && art.Positioniere(*this, par, zeile) != 0)
            return 1;
        ++i;
    }
    // The number of definitions has to match even if the declared count was a question mark: 4
    // arguments and 3 definitions are an error, at the end of the file too.
    if (i < nT)
        return Fehler(o.nBlockZuWenige, 12, zeile, Zahl(static_cast<long>(nT)));
    if (bDateiende)
        zeile.clear();
    return 0;
}

// For readers that take a run of assignments: tells whether the next line is one, is something
// else or is missing. At the end of the file the line is emptied, so that the loop does not
// dispatch old text again. Without bLeereUeberspringen a blank line counts as ANDERE and ends the
// run.
CBasisEintrag::EZeile CBasisEintrag::LeseZuweisung(CBasisFileLeser& datei, std::string& zeile,
                                                    bool bLeereUeberspringen)
{
    do {
        if (datei.LeseZeile(zeile) < 0) {
            zeile.clear();
            return EZeile::DATEIENDE;
        }
        ++m_nZeilenzaehler;
    } while (bLeereUeberspringen && zeile.empty());
    return Ist(zeile, "Parameter Zuweisung") ? EZeile::ZUWEISUNG : EZeile::ANDERE;
}

// The call's first three parameters are the element's reference point on its side.
int CBasisEintrag::Positioniere(const CParameterEintrag& par, const std::string& zeile)
{
    // In a mirrored element X (0) and Y (2) change places; Z and the three minus codes stay as
    // they are.
    int nCode = par.m_nAchsCode;
    if (m_bGespiegelt != 0) {
        if (nCode == 0)
            nCode = 2;
        else if (nCode == 2)
            nCode = 0;
    }
    if (par.m_nArt != CParameterEintrag::ART_LAENGE)
        return Fehler(1018, 6, zeile, Zahl(par.m_nArt));
    // A code outside 0 to 5 becomes -1, for which both lookups give 0; the switch then reports it
    // as error 85.
    const int nRichtung = nCode >= 0 && nCode <= 5 ? nCode : -1;
    // On side 3 with rotation 0, a Y value (code 2) of 50 has sign -1 and axis 22, so -50 enters
    // the absolute Y.
    const double d = par.m_dWert * VorzeichenAbsolut(m_nSeite, m_nDrehung, nRichtung);
    const short nAbsolut = AchseAbsolut(m_nSeite, m_nDrehung, nRichtung);

    // A missing array or place counts as 0, so short arrays are no error.
    auto wert = [](const CParameterArray* pArray, std::size_t i) {
        return pArray != nullptr && i < pArray->size() ? (*pArray)[i].m_dWert : 0.0;
    };
    const CParameterArray* pP = m_Tabelle.Array(CParameterTabelle::P);
    // Each call sets one coordinate by assignment. A coordinate that none of the three parameters
    // reaches keeps the 0 from the start of the evaluation.
    switch (nAbsolut) {
    case 20:
        m_dAbsolutX = d + wert(pP, 0) + wert(&m_aSeitenmasse, 0);
        break;
    case 22:
        // Y alone takes two machine offsets on top, the second chosen by m_nReferenzIndex.
        m_dAbsolutY = d + wert(pP, 1) + wert(&m_aSeitenmasse, 1) +
                      m_pUmgebung->pMaschinenversatz->GibSpannbockOffsetY() +
                      m_pUmgebung->pMaschinenversatz->GibVarianteOffsetY(m_nReferenzIndex);
        break;
    case 24:
        m_dAbsolutZ = d + wert(pP, 2) + wert(&m_aSeitenmasse, 2);
        break;
    default:
        return Fehler(1019, 85, zeile, Zahl(nCode), Zahl(nAbsolut));
    }
    return 0;
}

int CBasisEintrag::LeseVerfahrbereich(CBasisFileLeser& datei, int nAuftrag, std::string& zeile)
{
    // Checked here as well, since this reader can be called without going through
    // WerteBasiselementAus.
    assert(m_pUmgebung != nullptr && m_pUmgebung->pVerfahrbereich != nullptr);
    if (m_pUmgebung == nullptr || m_pUmgebung->pVerfahrbereich == nullptr)
        return Fehler(1047, 2, zeile);
    return m_pUmgebung->pVerfahrbereich->LeseVerfahrbereich(*this, datei, nAuftrag, zeile);
}

// Takes a line source instead of the file reader, so the lines need not come from a definition
// file; the loop wraps its reader in CBasisFileQuelle for this call.
int CBasisEintrag::LeseWerkzeugparameter(IZeilenquelle& quelle, int nAuftrag,
                                         std::string& zeile)
{
    assert(m_pUmgebung != nullptr && m_pUmgebung->pWerkzeugSuche != nullptr);
    if (m_pUmgebung == nullptr || m_pUmgebung->pWerkzeugSuche == nullptr)
        return Fehler(1060, 2, zeile);
    return m_pUmgebung->pWerkzeugSuche->LeseWerkzeugparameter(*this, quelle, nAuftrag, zeile);
}
