#pragma once
// The NC program writer: writes the main programs "MPF0001" and "MPF0002" for the clamping
// places of a program, pass by pass over the three machining groups, with the program head,
// the machining blocks of every element and the end position. A short-lived worker: the
// caller builds one per job.
//
// Blocks are numbered N2, N4, ... from the start of each program and end in CR LF; numbers
// are written without regard to the process locale. The program goes to a temporary file that
// replaces "MPF000n" only when the program is complete, so a failure leaves the previous
// program as it was. Every failure fills m_FehlerInfo, is shown at once through the context's
// error sink and makes the operation return 1.

#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/nc/NcPosition.h"
#include "kern/nc/NcUmgebung.h"
#include "plattform/AtomareDatei.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CAufspannplatz;
class CBasisEintrag;
class CBgDaten;
class CSpannbockDaten;
class CSpannbockVerwaltung;

class CNcProgramm {
public:
    // Error number of the clamp moves when no clamp has to move; not a failure of a main
    // program.
    static constexpr short FEHLER_NICHTS_ZU_VERFAHREN = 67;
    static constexpr int MAX_PUNKTE = 10;
    // A clamp position that was never set.
    static constexpr double POSITION_NICHT_GESETZT = -99999.0;
    // Written over a travel point's X and Y so that the next point written carries both.
    static constexpr double KOORDINATE_ERZWINGEN = -9999999.0;
    // Error numbers of our own: data the calculation needs is missing (a clamp record, a
    // reference vector, a tool place, a pass); a clamp without release and clamp functions.
    static constexpr short FEHLER_DATEN_FEHLEN = 109;
    static constexpr short FEHLER_SPANNBOCK_OHNE_M_FUNKTION = 108;

    explicit CNcProgramm(const CNcUmgebung& umgebung);
    CNcProgramm(const CNcProgramm&) = delete;
    CNcProgramm& operator=(const CNcProgramm&) = delete;

    // Writes main program nProgrammNr (1 or 2) for the places it serves. nModus 0 is the
    // set-up sequence, 1 the program run (only places already assigned to the program take
    // part in the head). 0 written, 1 failed.
    short ErzeugeHauptprogramm(short nProgrammNr, int nModus);
    // One pass: machining group m_nGruppe of all places of the program.
    short ErzeugeBearbeitungsgruppe(int nModus);
    // Zero offsets of the program's places and the tool offsets; nWzPlatz is not used.
    short ErzeugeProgrammkopf(int nWzPlatz, int nModus);
    short ErzeugeWerkzeugkorrekturen(int nModus);
    // The element's own blocks: coolant, its NC parameters, its NC subprogram call.
    short ErzeugeBearbeitung(const CBasisEintrag& element);

    // The blocks that bring the head from the previous element (nullptr: first of a pass) to
    // the element: retract, zero offset, tool and side change, tool offset, speed, travel.
    // nUebergang: bit 0 tool change, bit 1 new side or orientation.
    short ErzeugeUebergang(const CBasisEintrag* pVorher, const CBasisEintrag& element,
                           int nUebergang);
    short ErzeugeWerkzeugwechsel(int nWzPlatz);
    // Retract in machine coordinates and the side subprogram; the orientation's side and
    // angles become the head's, its angle-head flag does not.
    short ErzeugeSeitenwechsel(const CNcOrientierung& orientierung, const CBasisEintrag* pVorher,
                               const CBasisEintrag* pElement);
    // The clamp moves from the positions of list m_nGruppe - 1 to those of list m_nGruppe
    // (m_nGruppe 0: from the stored positions to list 0). Nothing to move answers 1 with
    // number FEHLER_NICHTS_ZU_VERFAHREN, no location and no message.
    short ErzeugeSpannbockVerfahrsaetze();
    // Writes "MPF0003", which brings the clamps from their stored positions to list 0.
    short ErzeugeSpannbockVerfahrprogramm();
    // Once main program nProgrammNr has run to its end, the clamps it moved stand where list
    // 3 says: their stored positions take that over, so that the next clamp-move program
    // starts from where they are.
    static void UebernimmSpannbockPositionen(const CSpannbockVerwaltung& verwaltung,
                                             std::vector<CSpannbockDaten>& aDaten,
                                             short nProgrammNr);
    // Safe height, approach side and planes of pElement into m_PosNach; bAbfahren 0 for the
    // start point (arrival), 1 for the end point (departure). bZwischenplaetze: every place
    // between pVorher and pElement (all places without pVorher) raises the safe height.
    short BerechneSicherheitshoehe(const CBasisEintrag* pVorher, const CBasisEintrag* pElement,
                                   int bZwischenplaetze, int bAbfahren);
    // Travel points from pVon's end (departure values in m_PosVon) to pNach's start (arrival
    // values in m_PosNach). bPlatzversatz adds the places' X; bUeberSicherheitshoehe 0 moves
    // directly from plane to plane.
    short BerechneVerfahrweg(int bPlatzversatz, const CBasisEintrag* pVon,
                             const CBasisEintrag* pNach, int bUeberSicherheitshoehe);

    // Whether the tool on place nPlatz reaches as deep as the element needs beside the head:
    // 1 yes, with the usable reach in *pdErgebnis; 0 no. dSchneidenbreite is the cutting
    // width to add to the needed depth.
    int PruefeWerkzeugReichweite(const CBasisEintrag& element, double* pdErgebnis,
                                 double dSchneidenbreite, int nPlatz) const;

    // Whether the head reaches the element within the machine's travel range on the way to
    // it, while machining it and on the way back: 1 yes, 0 no; reports nothing of its own.
    int PruefeVerfahrbereich(const CBasisEintrag& element);
    // The same on the element's clamping place, X included: 0 machinable (an empty-area
    // element always), 1 not or an error, which is shown.
    int PruefeBearbeitbarkeit(const CBasisEintrag& element);
    // The element's machining range against the clamps, widened in X by the clamp clearance.
    int BerechneBearbeitungsbereich(CBasisEintrag& element);
    // Collision of the element with a clamp at a position: never (0).
    int PruefeSpannbockKollision(const CBasisEintrag& element, int nSpannbock,
                                 double dPosition) const;

    // The blocks written and not yet handed to the program file (CR LF line ends); without an
    // open program file, every block since the object was made.
    const std::string& Programmtext() const { return m_strProgramm; }
    const std::filesystem::path& Programmpfad() const { return m_Pfad; }

    CQEXFehlerInfo m_FehlerInfo;
    int m_bProgrammkopfOffen = 0;
    short m_nNullpunkt = 0;
    short m_nAnzahlPunkte = 0;
    short m_nNullpunktAbPunkt = 0;
    short m_nGruppe = 0;
    short m_nWzPlatzSpindel = -1;
    // Block number; raised by 2 before every block. An int, so that long programs never wrap.
    int m_nSatzNr = 0;
    short m_nProgrammNr = 0;
    short m_nAnzahlPlaetze = 0;
    short m_nErsterPlatz = 0;
    short m_nLetzterPlatz = -1;
    double m_dVorschub = 0.0;
    long m_lDrehzahl = 0;
    int m_nUebergang = 0; // bit 0 tool change, bit 1 new side or orientation
    const CBasisEintrag* m_pLetztesElement = nullptr;
    std::array<std::array<double, 3>, MAX_PUNKTE> m_aPunkte{};
    CNcPosition m_PosNach;
    CNcPosition m_PosVon;
    // Tool sort direction of the element order: 1 places ascending, 0 descending.
    int m_nWzSortierung = 1;

protected:
    // Appends one block "N<n><rumpf>"; rumpf starts with a blank unless it is empty.
    void Satz(std::string_view rumpf);
    // The same with the body formatted as Formatiere does, straight into the program text.
    void SatzF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Fills the error record, shows it and returns 1.
    short Fehler(int nOrt, short nNr);

    // The places of the configuration and what the writer reads of them.
    std::vector<CAufspannplatz>& Plaetze() const;
    static const std::vector<CBasisEintrag*>& Gruppe(const CAufspannplatz& platz, int nGruppe);
    static const CBgDaten* Bg(const CAufspannplatz& platz);
    double PlatzX(const CBasisEintrag& element) const;

    const CNcUmgebung& m_Umgebung;

private:
    // A block's number, and its end with the flush of a full buffer to the file.
    void SatzAnfang();
    void SatzEnde();
    int Reichbarkeit(const CBasisEintrag& e, bool bMitX, int& nFehlerort);
    bool NimmtAmKopfTeil(const CAufspannplatz& platz, int nModus) const;
    short ErzeugeNullpunkt(CAufspannplatz& platz, int nEnde, const CBgDaten& bg);
    short SchreibeKorrekturen(int nPlatz);
    void BereiteSpannbockEndlageVor();
    bool InFruehererGruppe(const CBasisEintrag& element) const;
    // The element's clamping place, or nullptr when it has none in the place array.
    const CAufspannplatz* PlatzVon(const CBasisEintrag& element) const;
    short ErzeugeEndlage(double dStartX);
    void ErzeugeNullpunktwechsel(short n);
    void SchreibePunkt(int i);
    bool HaengePunktAn(double x, double y, double z);
    short OeffneProgramm(const std::filesystem::path& pfad);
    short SchliesseProgramm();
    void VerwirfProgramm();

    plattform::CAtomareDatei m_NcDatei;
    std::filesystem::path m_Pfad;
    std::string m_strProgramm;
    // While a program file is open the text goes to it in chunks: a small buffer that is
    // reused costs far less than one growing to the size of the program. It is reserved with
    // room for the block that fills it, so that it never moves while a program is written.
    static constexpr std::size_t kPuffer = 64 * 1024;
    static constexpr std::size_t kPufferReserve = 4 * 1024;
    bool m_bDateiOffen = false;
    bool m_bSchreibfehler = false;
};
