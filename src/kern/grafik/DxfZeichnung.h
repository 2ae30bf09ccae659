#pragma once
// A two-dimensional drawing in memory: layers and blocks with their entities, read from an
// ASCII DXF file or built by program code, with its bounds and fit scale, placed by a view
// transformation and drawn into a device context, a point list or a GL sink.

#include "kern/geometrie/Vektor.h"
#include "kern/grafik/DxfBlock.h"
#include "kern/grafik/DxfGrenzen.h"
#include "kern/grafik/DxfLayer.h"
#include "kern/grafik/DxfPunkt.h"
#include "kern/grafik/DxfZeichenParameter.h"

#include "plattform/Geraetekontext.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CDxfEinfuegung;
class CDxfLinie;
class CDxfBogen;
class CDxfKreis;
class CDxfPolylinie;
class CDxfVertex;
class CDxfLwPolylinie;
namespace plattform {
class IGlSenke;
}

// Modes of a drawing pass, handed to every entity.
constexpr int DXF_MODUS_ZEICHNEN = 1;     // draw on the device context
constexpr int DXF_MODUS_ENDPUNKTE = 2;    // append end points to m_aPunkte
constexpr int DXF_MODUS_3D = 3;           // extruded walls into the GL sink
constexpr int DXF_MODUS_MITTELPUNKTE = 4; // append segment ends of straight segments

class CDxfZeichnung {
public:
    // Statuses of LeseDatei and its steps.
    static constexpr short GELESEN = 0;
    static constexpr short NICHT_LESBAR = 1;     // the file cannot be opened
    static constexpr short SECTION_OHNE_NAME = 2; // "SECTION" not followed by a group of code 2
    static constexpr short DATEI_ZU_ENDE = 4;     // the file ends inside a group pair or before "EOF"
    static constexpr short KEIN_LAYER = 6;        // "EOF" reached, but the drawing has no layer

    // The logical range of the 2D views that the fit scale maps a drawing's extent to
    // (the program context's g_dLogischerBereich).
    static constexpr double LOGISCHER_BEREICH = 3000000.0;

    explicit CDxfZeichnung(double dLogischerBereich = LOGISCHER_BEREICH);
    CDxfZeichnung(const CDxfZeichnung& z);
    ~CDxfZeichnung();
    // Deep copy of the contents, bounds and view state; the target keeps its own colour table.
    CDxfZeichnung& operator=(const CDxfZeichnung& z);

    // Removes every layer and block and marks the drawing as not loaded; the point list, the
    // block-copy counter, the colour table and the view transformation stay.
    void LoescheInhalt();

    // Reads an ASCII DXF file into the drawing (appending to it; callers clear it first).
    short LeseDatei(const std::filesystem::path& pfad);
    // Recomputes every block box, every layer box and the drawing's box, extents and fit scale.
    void BerechneAusdehnung();

    // TRUE (1) when no LINE or INSERT of any layer lies under the point (view coordinates).
    int PruefePunktFrei(const CDxfPunkt* pPunkt) const;

    // A model point with offset in view coordinates of this drawing (relative to the minimum of
    // its box, through its view transformation, truncated toward zero).
    void BildeAufAnsichtAb(double dX, double dY, const CDxfPunkt& versatz, double& dU, double& dV) const;

    // Drawing (see DxfZeichnungZeichnen.cpp).
    // Entries 1..7 of the colour table from the program-wide colour record, the rest black.
    void SetzeFarbtabelle();
    // The view transformation from the extents and the record; with bEinpassen and a device
    // context also its isotropic mapping.
    void BerechneAbbildung(plattform::CGeraetekontext* pDC, const CDxfZeichenParameter& par,
                           const CDxfPunkt* pVersatz);
    // Places the drawing, adds the profile's fixture and envelopes, and hands every entity of
    // every visible layer to its routine in the mode given. The record's scale is written back
    // when it is computed here. Mode 3 needs m_pGlSenke.
    void Zeichne(plattform::CGeraetekontext* pDC, CDxfZeichenParameter& par, int bRelativ, int nModus,
                 const CDxfPunkt* pVersatz = nullptr);
    // Unit normal of one extruded wall, given its corner p1 at depth 0, the same point p2 at
    // full depth and its other corner p3 at depth 0: (p2 - p1) x (p3 - p1), turned away from the
    // middle of the drawing. 1: the corners wind p1, p2, .., p3 about it; 0: it was turned, the
    // corners go the other way round.
    int BerechneNormale(CVektor& n, const CVektor& p1, const CVektor& p2, const CVektor& p3,
                        const CDxfPunkt& versatz, int bRelativ) const;
    // A model point through scale, offset and the view transformation to logical units. Inline:
    // a drawing maps every point of every entity.
    plattform::CPoint BildeAb(double dX, double dY, const CDxfPunkt& versatz, const CDxfPunkt& skalierung,
                              int bRelativ) const
    {
        const double x = dX * skalierung.x + versatz.x - (bRelativ ? m_Grenzen.m_dMinX : 0.0);
        const double y = dY * skalierung.y + versatz.y - (bRelativ ? m_Grenzen.m_dMinY : 0.0);
        const double u = m_bAchsenGetauscht ? y : x;
        const double v = m_bAchsenGetauscht ? x : y;
        return {plattform::ZuKoordinate(std::trunc((u * m_dVorzeichenX + m_dVerschiebungX) * m_dMassstab) +
                                        m_ptUrsprung.x),
                plattform::ZuKoordinate(std::trunc((v * m_dVorzeichenY + m_dVerschiebungY) * m_dMassstab) +
                                        m_ptUrsprung.y)};
    }
    // One straight segment between mapped points in the mode of the pass; bMitte: mode 4
    // collects its ends too.
    void ZeichneStrecke(plattform::CGeraetekontext* pDC, plattform::CPoint p1, plattform::CPoint p2,
                        int nModus, bool bMitte, const CDxfPunkt& versatz, int bRelativ);

    // Copies the layers and blocks of quelle into this drawing through quelle's view
    // transformation for par and pVersatz (recomputed first): blocks get the suffix "_<n>" of
    // this call's count, layers go into pZielLayer or the layer of the same name (created when
    // missing). Returns 0.
    int FuegeZeichnungEin(CDxfLayer* pZielLayer, const CDxfZeichenParameter& par, CDxfZeichnung& quelle,
                          const CDxfPunkt* pVersatz);
    // Copies quelle's LINE, INSERT, POLYLINE and LWPOLYLINE entities (arcs and circles are
    // dropped) turned in space: about Z by dZ, then about Y by dY, then about X by dX (degrees).
    // Layer points are taken relative to mitte and moved by quelle's displacement for par and
    // pVersatz, block points are turned in place; blocks and target layers as in
    // FuegeZeichnungEin. Returns 0.
    int FuegeZeichnungGedrehtEin(CDxfLayer* pZielLayer, const CDxfZeichenParameter& par, CDxfZeichnung& quelle,
                                 const CDxfPunkt* pVersatz, const CVektor& mitte, double dX, double dY, double dZ);
    // Hands every entity of every layer of quelle to its take-over (lengthwise edges of
    // dLaenge) into one target layer: pZielLayer, or the layer named like quelle's first layer
    // (created when missing). At position 0 the edges are closed by one cross line at x 0
    // from the lowest to the highest edge. Returns 0.
    int UebernehmeLayer(CDxfLayer* pZielLayer, const CDxfZeichenParameter& par, CDxfZeichnung& quelle,
                        const CDxfPunkt* pVersatz, double dLaenge, double dPosition);
    // Appends the wire frame of a cylinder along y (lower end y, height h, radius r, centre x,
    // z = 0) on layer "WERKZEUG": two polygons whose chords leave the circle by at most t and
    // the lines joining their corners.
    static void ErzeugeWerkzeugKreis(double x, double y, double r, double h, double t,
                                     std::vector<CDxfElement>& aElemente);

    // The first layer or block with exactly that name, or null.
    CDxfLayer* FindeLayer(const std::string& strName);
    const CDxfBlock* FindeBlock(const std::string& strName) const;

    int IstGeladen() const { return m_bGeladen; }
    double LogischerBereich() const { return m_dLogischerBereich; }

    int m_bGeladen = 0;
    double m_dMassstab = 0.0;
    plattform::CPoint m_ptUrsprung;
    plattform::CPoint m_ptFuellpunkt;
    plattform::CPoint m_ptZielecke;
    int m_bEinpassen = 0;
    std::vector<std::uint32_t> m_aFarbtabelle; // 16 COLORREF values (0x00BBGGRR)
    std::vector<CDxfLayer> m_aLayer;
    std::vector<CDxfBlock> m_aBloecke;
    double m_dBreite = 0.0;
    double m_dHoehe = 0.0;
    double m_dTiefe = 0.0;
    CDxfGrenzen m_Grenzen;

    // View transformation (written by the placement of a drawing).
    int m_bEinStift = 0;
    int m_bGespiegelt = 0;
    int m_bAchsenGetauscht = 0;
    double m_dDrehwinkel = 0.0;
    double m_dVorzeichenX = 1.0;
    double m_dVorzeichenY = 1.0;
    double m_dVerschiebungX = 0.0;
    double m_dVerschiebungY = 0.0;

    int m_nKopienzaehler = 0;
    std::vector<CVektor> m_aPunkte;
    // Receives the walls of mode 3; set by the 3D view, not copied with the drawing.
    plattform::IGlSenke* m_pGlSenke = nullptr;

private:
    // The reader fills the model directly and widens the boxes as it goes.
    friend class CDxfLeser;

    // Widens a box by one entity. bNurErsterBlock: an INSERT takes the first block of its name
    // instead of every one; pEigenerBlock: the block the box belongs to (an INSERT of itself adds
    // nothing).
    void ErweitereUmElement(CDxfGrenzen& g, const CDxfElement& e, bool bNurErsterBlock,
                            const CDxfBlock* pEigenerBlock) const;
    void ErweitereUmEinfuegung(CDxfGrenzen& g, const CDxfEinfuegung& e, const CDxfBlock& b) const;
    void BerechneMassstab();
    // The target layer of a copy: pZielLayer, the layer named like l, or a new empty one
    // with l's visibility, flags, bounds, colour and name.
    CDxfLayer& ZielLayer(CDxfLayer* pZielLayer, const CDxfLayer& l);

    double m_dLogischerBereich;
};

// Fill colours of a fixture drawing by the profile's fixture colour number 0..15.
extern const std::array<plattform::COLORREF, 16> Anlagenfarben;
