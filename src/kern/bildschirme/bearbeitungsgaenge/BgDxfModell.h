#pragma once
// The scene rules of the 3D collision view without a window: which element it shows, how the
// element's tool direction turns the tool and the bodies, which clamps stand beside the pass
// and which are drawn, where the profile body is placed, how large the scene is, and what an
// update has to rebuild.

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/geometrie/Vektor.h"
#include "kern/grafik/DxfLayer.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/werkzeuge/WzZeichnung.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CAufspannplatz;
class CBgDaten;
class CSpannbock;
class CSpannbockDaten;
struct CBg3dZustand;
struct CNcUmgebung;
namespace plattform {
class IGlSenke;
}

// The documents that show the view; each finds its clamps in its own way.
enum class EBgDxfDokument {
    Editor,                  // the machining-pass editor: no clamps
    Testanzeige,             // the test display: the clamp list of the document's group
    Spannbockpositionierung, // the clamp positioning screen: its own lists
};

// What the view reads of the document that shows it. The machining-pass editor, the test
// display and the clamp positioning screen each implement it over their own document.
class IBgDxfDokument {
public:
    virtual ~IBgDxfDokument() = default;
    virtual EBgDxfDokument Art() const = 0;
    // The machining pass shown; nullptr without one. Not const: placing its contour drawing
    // writes the drawing's view transformation.
    virtual CBgDaten* Bearbeitung() const = 0;
    // The document's selected machining element; nullptr when none is selected.
    virtual const CBasisEintrag* AusgewaehltesElement() const = 0;
    // The editor: the base-entry indices of the selected macro call; nullptr without one.
    virtual const std::vector<std::uint16_t>* MakroIndizes() const { return nullptr; }
    // The test display: the clamp list of the document's machining group; the clamp
    // positioning screen: its own list of the frame's selected group; the editor: nullptr.
    virtual const std::vector<CSpannbock>* SpannbockListe() const { return nullptr; }
    // A document with clamping places of its own (the clamp positioning screen's copies);
    // nullptr: the machine's places.
    virtual const std::vector<CAufspannplatz>* Aufspannplaetze() const { return nullptr; }
};

// What the view reads of the program: machine data (clamp count, clearance, set-up margin),
// clamp data, clamping places (their X offsets), tool table, all through pNc, which the
// operation and clamp bodies read as well; and where the tool drawings come from.
struct CBgDxfUmgebung {
    const CNcUmgebung* pNc = nullptr;
    CWzZeichnungsUmgebung wzZeichnung;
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
    // Hints of the documents' update: an ordinary update, keep the display drawing's own scale
    // (and in 3D a fresh viewing frustum), fit the display drawing into the view.
    static constexpr int HINWEIS_NORMAL = 0, HINWEIS_EIGENER_MASSSTAB = 1, HINWEIS_EINPASSEN = 2;
    // The side drawings' length, the clamps' margin and the near plane after a fresh frustum.
    static constexpr double SEITENLAENGE = 400.0, SPANNBOCK_RAND = 1.41, NAH_NEU = 50000.0;
    static constexpr int MAX_KONTURPUNKTE = CBasisEintrag::MAX_3D_PUNKTE;

    explicit CBgDxfModell(CBgDxfUmgebung umgebung = {});
    ~CBgDxfModell();
    CBgDxfModell(const CBgDxfModell&) = delete;
    CBgDxfModell& operator=(const CBgDxfModell&) = delete;

    // --- Scene building (the view's update) ---
    // Builds what the view shows from the document: the section drawings of a new profile, the
    // tool drawing and outline (2D) or the measured bodies (3D) of a new element, the element's
    // angles and contour points, the scene's size and centre, the display drawing and its two
    // mappings. nBreite x nHoehe: the view's client in pixels. True when the viewing frustum
    // was set afresh (hint 1 in 3D): the view sets the projection again (SetzeProjektion).
    // The view itself redraws after every update.
    bool OnUpdate(const IBgDxfDokument& dok, int nHinweis, int nBreite, int nHoehe, const CBg3dZustand& z);
    // The frames' step message: moves the tool to the next or previous contour point; the
    // update that follows clamps it.
    void Schritt(int nDelta) { m_nSchritt += nDelta; }

    // --- Rendering (3D) ---
    // The perspective projection of the frustum, the near plane moved in by the section depth
    // of z; the model-view matrix is selected afterwards.
    void SetzeProjektion(const CBg3dZustand& z, plattform::IGlSenke& gl) const;
    // Draws the scene into gl: the profile body with the current element's machining cut out
    // through the stencil buffer, the machining volumes in green when z asks for them, the
    // operation and the clamps under the pass (none in the editor). Without a pass or contour
    // drawing the frame is only cleared. False when called while a scene is being drawn
    // (from a nested event loop): nothing is drawn then.
    bool ZeichneSzene(const IBgDxfDokument& dok, const CBg3dZustand& z, plattform::IGlSenke& gl);

    // --- What the view shows ---
    // The 2D display drawing and the mapping it is drawn with (the 2D zoom changes it).
    CDxfZeichnung& Anzeige() { return m_Anzeige; }
    CBgDxfAbbildung& AktuelleAbbildung() { return m_Aktuell; }
    const CBgDxfAbbildung& EigeneAbbildung() const { return m_Eigen; }
    const CBgDxfAbbildung& EinpassAbbildung() const { return m_Einpass; }
    // The 3D viewing frustum (the mouse's drags and zoom change it).
    CBgDxfFrustum& Frustum() { return m_Frustum; }
    const CBasisEintrag* Element() const { return m_pElement; }
    const CBgDxfWinkel& Winkel() const { return m_Winkel; }
    int KonturPunktAnzahl() const { return m_nKonturPunkte; }
    const CBasisEintrag::C3DPunkte& KonturPunkte() const { return m_aKonturPunkte; }
    int AktuellerSchritt() const { return m_nSchritt; }
    int Ansichtsseite() const { return m_nAnsichtsseite; }
    const CVektor& SzenenMitte() const { return m_vSzenenMitte; }
    const CBgDxfSzenenGroesse& Szene() const { return m_Groesse; }
    const CDxfZeichnung& Schnitt() const { return m_Schnitt; }
    const CDxfZeichnung& Vorderseite() const { return m_Vorderseite; }
    const CDxfZeichnung& Rueckseite() const { return m_Rueckseite; }
    const CDxfZeichnung& Werkzeug() const { return m_Werkzeug; }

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
    // The clamps of the document's list with their data, and the place offset of the pass.
    std::vector<CBgDxfSpannbock> SpannboeckeVon(const IBgDxfDokument& dok) const;
    double PlatzOffsetVon(const IBgDxfDokument& dok, const CBgDaten& bg) const;
    int WzPlaetze() const;
    const CWzDaten* WerkzeugVon(const CBasisEintrag& e) const;
    // Empties what the view shows (no pass, no contour, a side without view).
    void LeereAnsicht();
    // Steps of the update.
    void BaueSchnitte(CBgDaten& bg);
    void BaueProfilszene(const IBgDxfDokument& dok, CBgDaten& bg, double dAspekt);
    void BaueElement2D(const CBasisEintrag& e);
    void BaueElement3D(const IBgDxfDokument& dok, CBgDaten& bg, const CBasisEintrag& e, double dAspekt);
    void BaueAnzeige(const CBgDaten& bg, const CBasisEintrag* pElement, bool bMitWerkzeug);
    // The neighbour clamps of [dVon, dBis]: their extents merged into ad, their positions
    // less the place offset into adZ.
    void Nachbarklammern(const IBgDxfDokument& dok, const CBgDaten& bg, double dVon, double dBis,
                         std::array<double, 3>& ad, std::vector<double>& adZ) const;

    CBgDxfUmgebung m_Umgebung;
    std::string m_strLetztesProfil;
    const CBasisEintrag* m_pLetztesElement = nullptr;
    const CBasisEintrag* m_pElement = nullptr;
    int m_nTastenmodus = 0;

    bool m_bEigenerMassstab = true;
    bool m_bEinpassen = false;
    CBgDxfWinkel m_Winkel;
    CBgDxfAbbildung m_Aktuell, m_Eigen, m_Einpass;
    int m_nSchritt = 0;
    int m_nLetzterSchritt = -1;
    CDxfPunkt m_WzBezug;
    CVektor m_vSzenenMitte;
    CBgDxfSzenenGroesse m_Groesse;
    CBgDxfFrustum m_Frustum;
    int m_nKonturPunkte = 0;
    CBasisEintrag::C3DPunkte m_aKonturPunkte{};
    CDxfZeichnung m_Schnitt, m_Vorderseite, m_Rueckseite, m_Werkzeug, m_Anzeige;
    std::unique_ptr<CDxfLayer> m_pElementLayer;
    int m_nAnsichtsseite = 0;
};
