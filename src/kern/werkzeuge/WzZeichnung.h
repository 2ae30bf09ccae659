#pragma once
// The side view of a tool place: spindle (or angle head), holder and tool in one DXF drawing,
// built from a stored tool record or from the values being edited in the tool dialog.

#include "kern/grafik/DxfZeichnung.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

class CWzDaten;

// Where the drawings are and how this installation names the generic holder.
struct CWzZeichnungsUmgebung {
    std::filesystem::path dxfVerzeichnis; // g_strWerkzeugDxfVerzeichnis
    // The generic holder's text of the current language (string 33104); the German
    // "freie Aufnahme" is known as well, so that records stored before a language switch keep
    // their holder.
    std::string strFreieAufnahme = "freie Aufnahme";

    bool IstFreieAufnahme(const std::string& strAufnahme) const;
    // "<dir>/Spindel.dxf"; a holder drawing "<dir>/<name>.dxf" only for a bare file name.
    std::filesystem::path SpindelDatei() const;
    std::optional<std::filesystem::path> AufnahmeDatei(const std::string& strAufnahme) const;
};

// The values the assembly takes; radii, not diameters.
struct SWzZeichnungsWerte {
    int nTyp = 0;
    std::string strAufnahme;
    double dLaenge1 = 0, dLaenge2 = 0, dLaenge3 = 0;
    double dRadius1 = 0, dRadius2 = 0, dRadius3 = 0;
    double dSchneidenlaenge = 0, dWinkel = 0;
    double dAufnahmeLaenge1 = 0, dAufnahmeLaenge2 = 0;
    double dAufnahmeRadius1 = 0, dAufnahmeRadius2 = 0;
    int bWinkelkopf = 0;
    int nWinkelkopfRichtung = 0;
    std::array<double, 6> adWinkelkopf{};

    static SWzZeichnungsWerte Aus(const CWzDaten& d);
};

// Which builder: the stored record's (tool lines on "WERKZEUG"/"AUFN_1" by type, disc as a
// cylinder, reference point) or the dialog's (all tool lines on "AUFN_1", disc in side view,
// a holder drawing's collision layer sets the holder size).
enum class EWzZeichnungsArt { Datensatz, Dialog };

struct SWzZeichnungsErgebnis {
    enum class EStatus {
        Fertig,            // spindle, holder and tool (and angle head) drawn
        SpindelFehlt,      // the spindle drawing cannot be read: the drawing is empty
        AufnahmeFehlt,     // the holder drawing cannot be read: the drawing is empty
        KeinWerkzeugBlock, // the holder has no block "WERKZEUG": spindle and holder only
    };
    EStatus eStatus = EStatus::Fertig;
    std::filesystem::path fehlerDatei; // the drawing that could not be read
    bool bBezugGesetzt = false;         // the reference point was computed from the assembly
    // Dialog builder: width and height of the holder drawing's "KOLL_1" layer, when it has one.
    std::optional<double> dKollBreite, dKollHoehe;

    bool Gelungen() const { return eStatus == EStatus::Fertig; }
};

// Assembles the drawing (emptied first). pBezug, when given, receives the reference point;
// it is (0, 0, 0) whenever the assembly gives none, so a caller never sees an old value.
SWzZeichnungsErgebnis ErzeugeWzZeichnung(CDxfZeichnung& z, SWzZeichnungsWerte werte, EWzZeichnungsArt eArt,
                                         const CWzZeichnungsUmgebung& umgebung, CDxfPunkt* pBezug);

// The generic holder: two stacked rectangles on "AUFN_1" and "KOLL_1" and the insert of the
// tool block at (0, 0).
void ErzeugeFreieAufnahme(CDxfZeichnung* pZ, double dLaenge1, double dDurchmesser1, double dLaenge2,
                          double dDurchmesser2);
// The generic angle head: its body of height h and width b on "WINKELKOPF" and "KOLL_1" and the
// insert of the holder block at the mount (x and y of pAufnahme).
void ErzeugeWinkelkopf(CDxfZeichnung* pZ, double dHoehe, double dBreite, const CDxfPunkt* pAufnahme);
