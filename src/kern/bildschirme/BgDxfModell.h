#pragma once
// The scene rules of the 3D collision view without a window: which element it shows, how the
// element's tool direction turns the tool and the bodies, which clamps stand beside the pass
// and which are drawn, where the profile body is placed, how large the scene is, and what an
// update has to rebuild.

#include "kern/geometrie/Vektor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CBasisEintrag;
class CSpannbock;
class CSpannbockDaten;
struct CBg3dZustand;

// The documents that show the view; each finds its clamps in its own way.
enum class EBgDxfDokument {
    Editor,                  // the machining-pass editor: no clamps
    Testanzeige,             // the test display: the clamp list of the document's group
    Spannbockpositionierung, // the clamp positioning screen: its own lists
};

// A clamp as the scene reads it from its list and its data record.
struct CBgDxfSpannbock {
    static constexpr double OHNE_POSITION = -99999.0;
    double dPosition = OHNE_POSITION;
    double dOffsetLinks = 0.0;
};

struct CBgDxfNachbarn {
    int nLinks = -1;  // -1: none
    int nRechts = -1; // -1: none
};

// The clamps drawn under the pass, nErster..nLetzter inclusive; empty when nLetzter < nErster.
struct CBgDxfSpannbockBereich {
    int nErster = 0;
    int nLetzter = -1;
};

// Degrees about the drawing's X, Y and Z.
struct CBgDxfWinkel {
    double x = 0.0, y = 0.0, z = 0.0;
};

// Where the profile body stands: its corner (x0, y0, z0) and the offset of the section drawing.
struct CBgDxfPlatzierung {
    double x0 = 0.0, y0 = 0.0, z0 = 0.0;
    std::array<double, 3> adProfilVersatz{};
};

// The extents of the scene's view volume, mm.
struct CBgDxfSzenenGroesse {
    double dBreite = 0.0, dHoehe = 0.0, dTiefe = 0.0;
};

// The 3D viewing frustum; the projection is set from it (see SetzeProjektion of the view).
struct CBgDxfFrustum {
    double dNah = 1000.0, dFern = 1300.0;      // clipping plane distances
    double dHalbeBreite = 0.0, dHalbeHoehe = 0.0; // at the near plane
    CVektor vDrehzentrum;                       // scene point shown at the view's centre
};

// A 2D mapping: window origin and extent in logical units, and the drawing's scale.
struct CBgDxfAbbildung {
    int nUrsprungX = 0, nUrsprungY = 0;
    int nAusdehnungX = 0, nAusdehnungY = 0;
    double dMassstab = 0.0;
};

// What an update has to build again.
struct CBgDxfNeubau {
    bool bSchnitte = false; // the section and the two side drawings (new profile)
    bool bElement = false;  // the tool drawing, the outline and the contour points (new element)
};

class CBgDxfModell {
public:
    static constexpr double PI = 3.1415926535;
    static constexpr double TOLERANZ = 0.0001;

    // The element the view shows: the first valid entry of the pass that is the document's
    // selected element, or, without one, one of the selected macro call's entries, and whose
    // tool place lies in 1 .. nWzPlaetze - 1. Indices of the macro call beyond the pass's
    // entries are ignored. nullptr when none qualifies.
    static const CBasisEintrag* AktuellesElement(const std::vector<std::unique_ptr<CBasisEintrag>>& aEintraege,
                                                 const CBasisEintrag* pAuswahl,
                                                 const std::vector<std::uint16_t>* pMakroIndizes, int nWzPlaetze);

    // The angles of a tool direction on side nSeite (1, 2, 4, 5, 6); false for any other side.
    static bool ElementWinkel(int nSeite, double dx, double dy, double dz, bool bWinkelkopf, CBgDxfWinkel& w);

    // The same from the element's side and tool direction.
    static bool ElementWinkel(const CBasisEintrag& e, bool bWinkelkopf, CBgDxfWinkel& w);

    // The machine's first nAnzahl clamps of a clamp list with their data records' left offsets
    // (0 for a clamp without a record).
    static std::vector<CBgDxfSpannbock> Spannboecke(const std::vector<CSpannbock>& aListe,
                                                    const std::vector<CSpannbockDaten>& aDaten, int nAnzahl);

    // A clamp's reference x: its position plus its left offset less the clamp clearance.
    static double BezugX(const CBgDxfSpannbock& s, double dAbstand) { return s.dPosition + s.dOffsetLinks - dAbstand; }

    // The clamps left and right of the span [dVon, dBis] as the document kind finds them.
    static CBgDxfNachbarn Nachbarn(EBgDxfDokument art, std::span<const CBgDxfSpannbock> aSpannboecke,
                                   double dAbstand, double dVon, double dBis);

    // The clamps drawn under a pass spanning [dVon, dBis]; none for the editor.
    static CBgDxfSpannbockBereich ZuZeichnen(EBgDxfDokument art, std::span<const CBgDxfSpannbock> aSpannboecke,
                                             double dAbstand, double dVon, double dBis);

    // The X offset of the pass's clamping place; 0 when the pass is not set up (nPlatz < 0) or
    // the place is unknown.
    static double PlatzOffset(int nPlatz, std::span<const double> adPlatzOffsets);

    // The step shown of nAnzahl contour points: clamped into 0 .. nAnzahl - 1; unchanged
    // without points.
    static int BegrenzeSchritt(int nSchritt, int nAnzahl);

    // Placement of the profile body from the contour drawing's placed width and height, the
    // pass's view angle and its collision box (Breite max., Höhe min.).
    static CBgDxfPlatzierung Platzierung(double dW, double dH, int nAnsichtswinkel, double dKollBreiteMax,
                                         double dKollHoeheMin);

    // The common size of the scene: a cube as large as its largest extent, then widened to the
    // client's aspect (dAspekt = client width / height, > 0).
    static CBgDxfSzenenGroesse SzenenGroesse(const std::array<double, 6>& adBox, const std::array<double, 3>& adZusatz,
                                             double dKollBreite, double dKollHoehe, double dKonturBreite,
                                             double dKonturHoehe, double dAspekt);

    // The mapping that fits the display drawing (dW x dH, mm) into the logical range nR; with an
    // element room is left for the tool of length dL on both sides and above. A drawing without
    // extent in either direction is fitted by the other; without any it keeps the range
    // (origin 0, extent nR) and scale 0.
    static CBgDxfAbbildung Einpassung(double dW, double dH, double dL, bool bElement, int nR);

    // Decides what an update rebuilds and notes the profile and element as shown. A new
    // profile (file name) rebuilds the section drawings and the element; a new element only
    // the element; the same profile and element nothing.
    CBgDxfNeubau Aktualisiere(const std::string& strProfil, const CBasisEintrag* pElement);
    // Forgets what was shown (the reset to empty and the toolbar's "forget the last element").
    void Vergiss(bool bProfilAuch);

    // --- Mouse and keys of the 3D view. The toolbar state (mode, angles, section depth) is the
    // owning screen's CBg3dZustand. Each returns true when the projection must be set again.

    // A drag by (dx, dy) pixels: rotate turns by 3.6 pixels per degree (down about X, right
    // about Y); section moves the near plane one unit per pixel upwards, kept within
    // [0, far - near]. Other modes do nothing.
    static bool Ziehe(CBg3dZustand& z, const CBgDxfFrustum& f, int dx, int dy);
    // A zoom band from (x1, y1) to (x2, y2) on a client of nBreite x nHoehe pixels: the band's
    // centre becomes the rotation centre (through the inverse view rotations), the frustum takes
    // the band widened to the client's aspect; the view returns to rotate mode. An empty band or
    // client does nothing.
    static bool Zoome(CBg3dZustand& z, CBgDxfFrustum& f, int x1, int y1, int x2, int y2, int nBreite, int nHoehe);
    // A key press: '0', '1', '2' (also on the numeric pad, given as the digit) set the key mode on
    // the first press and are consumed; repeats and other keys are not.
    bool Taste(char cZiffer, bool bWiederholung);
    int Tastenmodus() const { return m_nTastenmodus; }

    const std::string& LetztesProfil() const { return m_strLetztesProfil; }
    const CBasisEintrag* LetztesElement() const { return m_pLetztesElement; }

private:
    std::string m_strLetztesProfil;
    const CBasisEintrag* m_pLetztesElement = nullptr;
    int m_nTastenmodus = 0;
};
