// Drawing of DXF drawings into the recording device context and GL sink: view transformation,
// entity routines, the drawing pass with fixture and envelopes, colour table.
#include "DxfTestHilfe.h"

#include "kern/grafik/BgFarbParameter.h"
#include "kern/grafik/GrafikKontext.h"
#include "kern/profile/ProfilDaten.h"

#include "plattform/GlSenke.h"
#include "testhilfe/VollePlatte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace dxfzeichnentest {

using plattform::CGlRekorder;
using plattform::CPoint;
using plattform::CRekorderKontext;
using plattform::CStift;

namespace {

// The larger side of a drawing is fitted to this range. A side of 100 gives the scale 30000, from
// which the fixture positions further down are worked out.
constexpr double F = CDxfZeichnung::LOGISCHER_BEREICH;
// Insertion point and scale for an entity that is drawn outside a block: with these two its
// coordinates pass through unchanged.
const CDxfPunkt kNull(0.0, 0.0, 0.0);
const CDxfPunkt kEins(1.0, 1.0, 1.0);
// The colour is in none of the table entries the tests draw with, so Stift(0,0,123456) in a record
// can only be the caller's pen coming back.
const CStift kAufruferStift{plattform::PS_SOLID, 0, 0x123456};

// Colour -1 means that the line has no colour of its own and is drawn with the pen it finds
// selected.
CDxfLinie Linie(double x1, double y1, double x2, double y2, int nFarbe = -1)
{
    CDxfLinie l;
    l.m_dStartX = x1;
    l.m_dStartY = y1;
    l.m_dEndeX = x2;
    l.m_dEndeY = y2;
    l.m_nFarbe = nFarbe;
    return l;
}

// The bulge belongs to the segment that starts at this vertex, so on the last vertex of an open
// polyline it has no effect.
CDxfVertex Vertex(double x, double y, double dBulge = 0.0)
{
    CDxfVertex v;
    v.m_dX = x;
    v.m_dY = y;
    v.m_dBulge = dBulge;
    return v;
}

// A drawing that maps model units 1:1 to logical units.
CDxfZeichnung EinsZuEins()
{
    CDxfZeichnung z;
    // Set by hand, because the entity tests call the drawing routines directly and no
    // BerechneAbbildung derives a scale for them.
    z.m_dMassstab = 1.0;
    return z;
}

// A recorder with the caller's pen selected and an empty record.
struct CAufzeichnung {
    CRekorderKontext dc;
    CAufzeichnung()
    {
        // Selecting the pen is itself recorded, so the record is emptied afterwards. In the other
        // order every expected list would have to begin with this call.
        dc.SelectObject(kAufruferStift);
        dc.m_aAufrufe.clear();
    }
};

CDxfZeichnung MitLayer(std::vector<CDxfElement> elemente, int nLayerFarbe = -1)
{
    CDxfZeichnung z;
    CDxfLayer layer;
    layer.m_strName = "0";
    layer.m_bSichtbar = 1;
    layer.m_nFarbe = nLayerFarbe;
    layer.m_aElemente = std::move(elemente);
    z.m_aLayer.push_back(std::move(layer));
    // Needed after the layer is in place: the view transformation takes width and height from
    // these boxes, and only visible layers count for the drawing's box.
    z.BerechneAusdehnung();
    return z;
}

} // namespace

// ------------------------------------------------------------------------------------------
// View transformation

struct SAbbildungsFall {
    const char* name;
    // -1 asks for no orientation. Those rows keep extents, signs and scale, and the zero point
    // does not shift them either.
    int nWinkel;
    int bGespiegelt;
    bool bNullpunkt; // profile zero point (10, 20)
    // Expected extents after turning, then sign and displacement per axis. A negative sign needs a
    // displacement that brings the drawing back to positive values: in code 3 x becomes 100 - x.
    double W, H, sx, sy, vx, vy;
    // Set for 90 and 270 degrees, where the drawing's y runs along the x axis of the output.
    int bGetauscht;
    double dMassstab; // 7.0: the scale set before was kept
};

// The code is a number for angle and mirroring together: 0 stands for no angle, 1 to 4 for 0, 90,
// 180 and 270 degrees, and 5 to 9 repeat the series mirrored. An angle outside the series falls
// back to code 0.
TEST(DxfAbbildung, TenCodesWithAndWithoutProfileZeroPoint)
{
    const SAbbildungsFall faelle[] = {
        {"code 0", -1, 0, false, 100, 50, 1, 1, 0, 0, 0, 7.0},
        {"code 1", 0, 0, false, 100, 50, 1, 1, 0, 0, 0, F / 100},
        {"code 2", 90, 0, false, 50, 100, -1, 1, 50, 0, 1, F / 100},
        {"code 3", 180, 0, false, 100, 50, -1, -1, 100, 50, 0, F / 100},
        {"code 4", 270, 0, false, 50, 100, 1, -1, 0, 100, 1, F / 100},
        {"code 5", -1, 1, false, 100, 50, 1, 1, 0, 0, 0, 7.0},
        {"code 6", 0, 1, false, 100, 50, -1, 1, 100, 0, 0, F / 100},
        {"code 7", 90, 1, false, 50, 100, -1, -1, 50, 100, 1, F / 100},
        {"code 8", 180, 1, false, 100, 50, 1, -1, 0, 50, 0, F / 100},
        {"code 9", 270, 1, false, 50, 100, 1, 1, 0, 0, 1, F / 100},
        {"code 0 zero", -1, 0, true, 100, 50, 1, 1, 0, 0, 0, 7.0},
        {"code 1 zero", 0, 0, true, 110, 70, 1, 1, 10, 20, 0, F / 110},
        {"code 2 zero", 90, 0, true, 60, 120, -1, 1, 60, 20, 1, F / 120},
        {"code 3 zero", 180, 0, true, 110, 70, -1, -1, 110, 70, 0, F / 110},
        {"code 4 zero", 270, 0, true, 60, 120, 1, -1, 10, 120, 1, F / 120},
        {"code 5 zero", -1, 1, true, 100, 50, 1, 1, 0, 0, 0, 7.0},
        {"code 6 zero", 0, 1, true, 110, 70, -1, 1, 110, 20, 0, F / 110},
        {"code 7 zero", 90, 1, true, 60, 120, -1, -1, 60, 120, 1, F / 120},
        {"code 8 zero", 180, 1, true, 110, 70, 1, -1, 10, 70, 0, F / 110},
        {"code 9 zero", 270, 1, true, 60, 120, 1, 1, 10, 20, 1, F / 120},
        {"angle 45 is code 0", 45, 0, false, 100, 50, 1, 1, 0, 0, 0, 7.0},
    };
    // Code 2 with this zero point: 100 x 50 turned by 90 degrees is 50 x 100, and the zero point
    // adds 10 to the width and 20 to the height, giving 60 x 120. The negative x axis is displaced
    // by the full width 60, the positive y axis by 20 alone, and the larger side sets the scale to
    // F / 120.
    CProfilDaten profil;
    profil.m_dProfilNullY = 10.0;
    profil.m_dProfilNullZ = 20.0;
    profil.m_dProfillaenge = 33.0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new drawing for each row, since the transformation stores its results in the drawing
        // and a kept scale could otherwise come from the row before.
        CDxfZeichnung z = MitLayer({CDxfElement(Linie(0, 0, 100, 50))});
        z.m_dMassstab = 7.0;
        CDxfZeichenParameter par;
        par.m_nWinkel = f.nWinkel;
        par.m_bGespiegelt = f.bGespiegelt;
        if (f.bNullpunkt)
            par.m_pProfil = &profil;
        z.BerechneAbbildung(nullptr, par, nullptr);
        EXPECT_DOUBLE_EQ(z.m_dBreite, f.W);
        EXPECT_DOUBLE_EQ(z.m_dHoehe, f.H);
        EXPECT_EQ(z.m_dVorzeichenX, f.sx);
        EXPECT_EQ(z.m_dVorzeichenY, f.sy);
        EXPECT_DOUBLE_EQ(z.m_dVerschiebungX, f.vx);
        EXPECT_DOUBLE_EQ(z.m_dVerschiebungY, f.vy);
        EXPECT_EQ(z.m_bAchsenGetauscht, f.bGetauscht);
        // Code 5 keeps the mirror flag although its signs and displacement are those of code 0.
        // The flag matters by itself, because the direction of bulged segments depends on it.
        EXPECT_EQ(z.m_bGespiegelt != 0, f.bGespiegelt && f.nWinkel != 45);
        EXPECT_DOUBLE_EQ(z.m_dMassstab, f.dMassstab);
        // The depth is the profile length and comes with the profile alone, whatever the
        // orientation.
        EXPECT_DOUBLE_EQ(z.m_dTiefe, f.bNullpunkt ? 33.0 : 0.0);
    }
}

TEST(DxfAbbildung, RotationsTurnTheDrawingInTheMathematicalSense)
{
    // Code 2 turns by 90 degrees: the lower right corner goes up, the upper left to the origin.
    CDxfZeichnung z = MitLayer({CDxfElement(Linie(0, 0, 100, 50))});
    CDxfZeichenParameter par;
    par.m_nWinkel = 90;
    par.m_bMassstabFest = 1;
    par.m_dMassstab = 1.0;
    z.BerechneAbbildung(nullptr, par, nullptr);
    // The axes are swapped first, then sign and displacement are applied: (100, 0) gives x = -0 +
    // 50 and y = 100, while (0, 50) gives x = -50 + 50 = 0 and y = 0.
    EXPECT_EQ(z.BildeAb(100, 0, kNull, kEins, 0), (CPoint{50, 100}));
    EXPECT_EQ(z.BildeAb(0, 50, kNull, kEins, 0), (CPoint{0, 0}));
}

TEST(DxfAbbildung, FixedScaleWinsAndZeroExtentsKeepTheScale)
{
    CDxfZeichnung z = MitLayer({CDxfElement(Linie(0, 0, 100, 50))});
    CDxfZeichenParameter par;
    par.m_bMassstabFest = 1;
    par.m_dMassstab = 2.5;
    for (const int w : {-1, 0, 90, 180, 270}) {
        z.BerechneAbbildung(nullptr, par, nullptr);
        EXPECT_EQ(z.m_dMassstab, 2.5) << w;
    }
    // A single point: no extent, no quotient; the scale stays finite.
    CDxfZeichnung punkt = MitLayer({CDxfElement(Linie(5, 5, 5, 5))});
    punkt.m_dMassstab = 4.0;
    punkt.BerechneAbbildung(nullptr, CDxfZeichenParameter(), nullptr);
    EXPECT_EQ(punkt.m_dMassstab, 4.0);
}

TEST(DxfAbbildung, FitSetsTheIsotropicMappingAndAlignmentTwoTouchesTheRightEdge)
{
    // 100 x 50 into a 400 x 400 rectangle: the drawing is narrower than the rectangle.
    for (const int nAusrichtung : {1, 2}) {
        SCOPED_TRACE(nAusrichtung);
        CDxfZeichnung z = MitLayer({CDxfElement(Linie(0, 0, 100, 50))});
        CDxfZeichenParameter par;
        par.m_bEinpassen = 1;
        par.m_nAusrichtung = nAusrichtung;
        // The rectangle is 400 wide and 100 high. An isotropic mapping is limited by the height,
        // 100 / 50 = 2 device units per model unit, so the drawing comes out 200 wide.
        par.m_rectZiel = {10, 20, 410, 120}; // the drawing fills only half its width
        par.m_bMassstabFest = 1;
        par.m_dMassstab = 1000.0;
        CRekorderKontext dc;
        z.BerechneAbbildung(&dc, par, nullptr);
        EXPECT_EQ(dc.GetMapMode(), plattform::MM_ISOTROPIC);
        // The window is the drawing in logical units: 100 * 1000 by 50 * 1000.
        EXPECT_EQ(dc.GetWindowExt(), (plattform::CSize{100000, 50000}));
        // Points take two steps, from model to logical units by BildeAb and from there to device
        // units by the mapping of the context. Only the second one shows the alignment.
        const CPoint links = dc.LPtoDP(z.BildeAb(0, 0, kNull, kEins, 0));
        const CPoint rechts = dc.LPtoDP(z.BildeAb(100, 0, kNull, kEins, 0));
        if (nAusrichtung == 1) {
            EXPECT_EQ(links.x, 10);
        } else {
            // Alignment 2 moves the drawing by the 200 units left over, so its left edge comes to
            // lie near 210. The tolerance of 1 allows for rounding to whole device units.
            EXPECT_NEAR(rechts.x, 410, 1);
            EXPECT_GT(links.x, 10);
        }
    }
}

TEST(DxfFarbtabelle, EntriesOneToSevenFromTheColourRecord)
{
    // Entry 1 is 0x010101 and entry 3 is 0x00ff00; the pen tests below expect these two in the
    // recorded pens. Entries 0 and 8 to 15 stay 0.
    const std::vector<std::uint32_t> standard = {0,        65793, 16711680, 65280, 255, 255, 16776960,
                                                 16777215, 0,     0,        0,     0,   0,   0,
                                                 0,        0};
    EXPECT_EQ(CDxfZeichnung().m_aFarbtabelle, standard);

    // An announced record colours every drawing built while it stands.
    CBgFarbParameter farben;
    // Colour 12 of the record supplies entry 3 of the table, so the two are not numbered alike.
    farben.m_aFarben[12] = 0xABCDEF;
    {
        // The table is filled when a drawing is built, so the registration has to be alive at that
        // moment. The inner block ends it, and the next drawing must get the standard colours
        // again.
        const CGrafikKontextAnmeldung anmeldung(&farben, nullptr);
        EXPECT_EQ(CDxfZeichnung().m_aFarbtabelle[3], 0xABCDEFu);
    }
    EXPECT_EQ(CDxfZeichnung().m_aFarbtabelle, standard);
}

// ------------------------------------------------------------------------------------------
// Entity routines

TEST(DxfElementZeichnen, PensOfTheEntityColourAndTheirRestore)
{
    struct SFall {
        const char* name;
        int nArt; // LINIE or KREIS
        // The table has 16 entries, so 16 is the first colour outside it and selects nothing. A
        // line accepts 0 as a colour, whereas a circle takes 0 as having none.
        int nFarbe;
        // With a single pen the entity leaves the selected pen alone, even if it has a valid
        // colour of its own.
        int bEinStift;
        std::vector<std::string> erwartet;
    };
    // The line is drawn there and back. LineTo in GDI leaves out the end point, and the way back
    // covers it.
    const std::vector<std::string> linie = {"MoveTo(0,0)", "LineTo(10,0)", "MoveTo(10,0)", "LineTo(0,0)"};
    // Puts the selection of the colour's pen in front and the return to the caller's pen at the
    // end, which is the frame an entity with its own pen has to keep.
    auto mitStift = [](const std::string& stift, std::vector<std::string> v) {
        v.insert(v.begin(), "SelectObject(" + stift + ")");
        v.push_back("SelectObject(Stift(0,0,123456))");
        return v;
    };
    // The box is centre 5 plus and minus radius 2. Start and end are the same point, which Arc
    // takes as the full ellipse.
    const std::vector<std::string> kreis = {"Arc(3,3,7,7,7,7,7,7)"};
    const SFall faelle[] = {
        {"line without colour draws with the caller's pen", CDxfElement::LINIE, -1, 0, linie},
        {"line colour 3", CDxfElement::LINIE, 3, 0, mitStift("Stift(0,0,00ff00)", linie)},
        {"line colour 0 is entry 0", CDxfElement::LINIE, 0, 0, mitStift("Stift(0,0,000000)", linie)},
        {"single pen", CDxfElement::LINIE, 3, 1, linie},
        {"line colour 16 selects nothing", CDxfElement::LINIE, 16, 0, linie},
        {"circle colour 0 selects nothing", CDxfElement::KREIS, 0, 0, kreis},
        {"circle colour 1", CDxfElement::KREIS, 1, 0, mitStift("Stift(0,0,010101)", kreis)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CDxfZeichnung z = EinsZuEins();
        CAufzeichnung a;
        if (f.nArt == CDxfElement::LINIE) {
            Linie(0, 0, 10, 0, f.nFarbe).Zeichne(&a.dc, z, kNull, kEins, f.bEinStift, 0, DXF_MODUS_ZEICHNEN);
        } else {
            CDxfKreis k;
            k.m_dMitteX = k.m_dMitteY = 5.0;
            k.m_dRadius = 2.0;
            k.m_nFarbe = f.nFarbe;
            k.Zeichne(&a.dc, z, kNull, f.bEinStift, 0, DXF_MODUS_ZEICHNEN);
        }
        EXPECT_EQ(a.dc.m_aAufrufe, f.erwartet);
        EXPECT_EQ(a.dc.GetStift(), kAufruferStift);
    }
}

// Mode 2 gathers both ends of each segment, so an inner vertex of a polyline appears twice. Mode 4
// takes straight pieces only and skips light polylines altogether. Neither needs a device context
// here.
TEST(DxfElementZeichnen, CollectedPointsInModesTwoAndFour)
{
    CDxfBogen bogen;
    bogen.m_dRadius = 10.0;
    bogen.m_dStartwinkel = 0.0;
    bogen.m_dEndwinkel = 90.0;
    CDxfKreis kreis;
    kreis.m_dMitteX = kreis.m_dMitteY = 5.0;
    kreis.m_dRadius = 2.0;
    CDxfLwPolylinie lw;
    lw.m_aPunkte = {CVektor(0, 0, 0), CVektor(4, 0, 0), CVektor(4, 4, 0)};
    CDxfPolylinie poly;
    // The first segment is bulged and the second straight, so one polyline shows both the arc that
    // mode 2 takes in and the one that mode 4 leaves out.
    poly.m_aVertices = {Vertex(0, 0, 1.0), Vertex(2, 0), Vertex(2, 3)};

    struct SFall {
        const char* name;
        int nModus;
        std::vector<std::pair<int, int>> punkte;
    };
    const SFall faelle[] = {
        {"line, mode 2", 2, {{1, 2}, {3, 4}}},
        {"circle, mode 2: corner twice", 2, {{7, 7}, {7, 7}}},
        {"arc, mode 2: its ends", 2, {{10, 0}, {0, 10}}},
        {"lwpolyline, mode 2", 2, {{0, 0}, {4, 0}, {4, 0}, {4, 4}}},
        {"polyline, mode 2: arc and straight segment", 2, {{0, 0}, {2, 0}, {2, 0}, {2, 3}}},
        {"line, mode 4", 4, {{1, 2}, {3, 4}}},
        {"lwpolyline, mode 4: nothing", 4, {}},
        {"polyline, mode 4: straight segments only", 4, {{2, 0}, {2, 3}}},
        {"arc, mode 4: nothing", 4, {}},
        {"circle, mode 4: nothing", 4, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Points pile up in the drawing, so each row needs its own.
        CDxfZeichnung z = EinsZuEins();
        // The start of the name picks the entity to draw. A new row must begin with one of these
        // words; a name that matches none of them is drawn as the polyline.
        const std::string name = f.name;
        if (name.rfind("line", 0) == 0)
            Linie(1, 2, 3, 4).Zeichne(nullptr, z, kNull, kEins, 0, 0, f.nModus);
        else if (name.rfind("circle", 0) == 0)
            kreis.Zeichne(nullptr, z, kNull, 0, 0, f.nModus);
        else if (name.rfind("arc", 0) == 0)
            bogen.Zeichne(nullptr, z, kNull, 0, 0, f.nModus);
        else if (name.rfind("lwpolyline", 0) == 0)
            lw.Zeichne(nullptr, z, kNull, kEins, 0, 0, f.nModus);
        else
            poly.Zeichne(nullptr, z, kNull, kEins, 0, 0, f.nModus);
        std::vector<std::pair<int, int>> ist;
        for (const CVektor& v : z.m_aPunkte)
            ist.emplace_back(static_cast<int>(v.x), static_cast<int>(v.y));
        EXPECT_EQ(ist, f.punkte);
    }
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 means 4 * 45 = 180 degrees. From
// (0, 0) to (2, 0) that is a half circle about (1, 0) with radius 1. The side it lies on shows
// only in the order of start and end point.
TEST(DxfElementZeichnen, BulgedSegmentsAreHalfCirclesOnTheirSide)
{
    struct SFall {
        const char* name;
        double dBulge;
        int bGespiegelt;
        double dSkalierungX;
        // Two corners of the box come first, then the start point and the end point.
        std::string erwartet;
    };
    const SFall faelle[] = {
        // Counter-clockwise from (0, 0) to (2, 0) about (1, 0): the lower half.
        {"bulge 1", 1.0, 0, 1.0, "Arc(0,-1,2,1,0,0,2,0)"},
        // The centre's y comes out as -1.2e-16; truncated toward zero, the lower edge is 0.
        {"bulge -1: from the end, the upper half", -1.0, 0, 1.0, "Arc(0,-1,2,0,2,0,0,0)"},
        {"bulge 1 in a mirrored view", 1.0, 1, 1.0, "Arc(0,-1,2,1,2,0,0,0)"},
        {"bulge 1 under a negative x scale", 1.0, 0, -1.0, "Arc(-2,-1,0,1,-2,0,0,0)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CDxfZeichnung z = EinsZuEins();
        // Only the flag is set and the signs stay positive. The coordinates are therefore those of
        // the first row, and start and end alone change places.
        z.m_bGespiegelt = f.bGespiegelt;
        CDxfPolylinie p;
        p.m_aVertices = {Vertex(0, 0, f.dBulge), Vertex(2, 0)};
        CAufzeichnung a;
        // A scale of -1 in x mirrors as well: the end point goes to (-2, 0), the box moves to
        // -2..0, and start and end are swapped to keep the arc on its side.
        p.Zeichne(&a.dc, z, kNull, CDxfPunkt(f.dSkalierungX, 1.0, 1.0), 0, 0, DXF_MODUS_ZEICHNEN);
        EXPECT_EQ(a.dc.m_aAufrufe, std::vector<std::string>{f.erwartet});
    }
    // A bulged segment of no length has no centre: nothing is drawn.
    CDxfZeichnung z = EinsZuEins();
    CDxfPolylinie p;
    p.m_aVertices = {Vertex(1, 1, 1.0), Vertex(1, 1)};
    CAufzeichnung a;
    p.Zeichne(&a.dc, z, kNull, kEins, 0, 0, DXF_MODUS_ZEICHNEN);
    // Such a segment gives no end points either, although mode 2 otherwise gathers two for each
    // segment.
    p.Zeichne(&a.dc, z, kNull, kEins, 0, 0, DXF_MODUS_ENDPUNKTE);
    EXPECT_TRUE(a.dc.m_aAufrufe.empty());
    EXPECT_TRUE(z.m_aPunkte.empty());
}

// The seed lies 2 to the right of the edge, at half the height of the part above the reference
// line. An edge from 120 to 50 with the line at 100 counts from 100 to 50 only, so y is 75 and not
// 85.
TEST(DxfElementZeichnen, FillSeedRightOfTheLeftmostRisingVerticalEdge)
{
    struct SFall {
        const char* name;
        CPoint von, bis;
        // -1 means that no seed has been found yet. It does not count as being further left, so
        // the first suitable edge replaces it.
        CPoint seedVorher;
        CPoint seedNachher;
    };
    const SFall faelle[] = {
        {"reaches 50 above the reference line", {100, 100}, {100, 50}, {-1, -1}, {102, 75}},
        {"seed further right moves left", {100, 120}, {100, 50}, {150, 3}, {102, 75}},
        {"seed further left stays", {100, 100}, {100, 50}, {90, 3}, {90, 3}},
        {"wholly below the reference line", {100, 120}, {100, 200}, {-1, -1}, {-1, -1}},
        {"two pixels are not enough", {100, 100}, {100, 98}, {-1, -1}, {-1, -1}},
        {"not vertical", {100, 100}, {101, 50}, {-1, -1}, {-1, -1}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CDxfZeichnung z = EinsZuEins();
        z.m_ptZielecke = {0, 100}; // not fitted: the reference line is the target's top
        // The routine compares with the seed already stored and keeps the smaller x, so over a
        // whole drawing the leftmost edge wins whatever the order of the lines.
        z.m_ptFuellpunkt = f.seedVorher;
        CAufzeichnung a;
        Linie(f.von.x, f.von.y, f.bis.x, f.bis.y).Zeichne(&a.dc, z, kNull, kEins, 0, 0, DXF_MODUS_ZEICHNEN);
        EXPECT_EQ(z.m_ptFuellpunkt, f.seedNachher);
    }
    // Without a device context the seed is not touched.
    CDxfZeichnung z = EinsZuEins();
    z.m_ptZielecke = {0, 100};
    z.m_ptFuellpunkt = {-1, -1};
    Linie(100, 100, 100, 50).Zeichne(nullptr, z, kNull, kEins, 0, 0, DXF_MODUS_ENDPUNKTE);
    EXPECT_EQ(z.m_ptFuellpunkt, (CPoint{-1, -1}));
}

namespace {

// The base point is the spot in the block's own coordinates that an insertion puts on its
// insertion point.
CDxfBlock Block(const std::string& name, double bx, double by, std::vector<CDxfElement> elemente, int nFarbe = -1)
{
    CDxfBlock b;
    b.m_strName = name;
    b.m_dBasisX = bx;
    b.m_dBasisY = by;
    b.m_aElemente = std::move(elemente);
    b.m_nFarbe = nFarbe;
    return b;
}

CDxfEinfuegung Einfuegung(const std::string& block, double x, double y, double k = 1.0, int nFarbe = -1)
{
    CDxfEinfuegung e;
    e.m_strBlock = block;
    e.m_dX = x;
    e.m_dY = y;
    // One factor for all three axes. The entity tests pass different factors per axis directly
    // where they need them.
    e.m_dSkalierungX = e.m_dSkalierungY = e.m_dSkalierungZ = k;
    e.m_nFarbe = nFarbe;
    return e;
}

std::vector<std::string> Aufrufe(CDxfZeichnung& z, const CDxfEinfuegung& e)
{
    // A fresh recorder for each call, so two calls can be compared with each other. The pen check
    // runs every time, because an insertion must return the caller's pen even after drawing nested
    // blocks.
    CAufzeichnung a;
    e.Zeichne(&a.dc, z, kNull, 0, 0, DXF_MODUS_ZEICHNEN);
    EXPECT_EQ(a.dc.GetStift(), kAufruferStift);
    return a.dc.m_aAufrufe;
}

} // namespace

TEST(DxfElementZeichnen, BlocksArePlacedByTheirBasePoint)
{
    CDxfZeichnung z = EinsZuEins();
    // The base point is subtracted before the insertion point is added: (0, 0) becomes (0 - 5 +
    // 10, 0 - 5 + 0) = (5, -5), and the end of the line (6, -5).
    z.m_aBloecke.push_back(Block("B", 5, 5, {CDxfElement(Linie(0, 0, 1, 0))}));
    EXPECT_EQ(Aufrufe(z, Einfuegung("B", 10, 0)),
              (std::vector<std::string>{"MoveTo(5,-5)", "LineTo(6,-5)", "MoveTo(6,-5)", "LineTo(5,-5)"}));
}

TEST(DxfElementZeichnen, ScaledInsertionsScaleLinesButNotArcs)
{
    CDxfZeichnung z = EinsZuEins();
    CDxfKreis kreis;
    kreis.m_dMitteX = 2.0;
    kreis.m_dRadius = 1.0;
    // The circle lands at 10 + 2 = 12 with a box from 11 to 13. Scaled like the line it would lie
    // about 14 with a box from 12 to 16.
    z.m_aBloecke.push_back(Block("B", 0, 0, {CDxfElement(Linie(0, 0, 1, 0)), CDxfElement(kreis)}));
    // The line doubles; the circle keeps radius 1 and its distance 2 from the insertion point.
    EXPECT_EQ(Aufrufe(z, Einfuegung("B", 10, 0, 2.0)),
              (std::vector<std::string>{"MoveTo(10,0)", "LineTo(12,0)", "MoveTo(12,0)", "LineTo(10,0)",
                                        "Arc(11,-1,13,1,13,1,13,1)"}));
}

TEST(DxfElementZeichnen, NestedScalesComposeWithoutChangingTheModel)
{
    CDxfZeichnung z = EinsZuEins();
    z.m_aBloecke.push_back(Block("A", 0, 0, {CDxfElement(Linie(0, 0, 1, 0))}));
    // The outer factor 2 applies to the inner insertion point as well as to its scale. The line
    // starts at 1 * 2 = 2 and is 1 * 3 * 2 = 6 long, so it ends at 8.
    z.m_aBloecke.push_back(Block("B", 0, 0, {CDxfElement(Einfuegung("A", 1, 0, 3.0))}));
    const auto einmal = Aufrufe(z, Einfuegung("B", 0, 0, 2.0));
    EXPECT_EQ(einmal, (std::vector<std::string>{"MoveTo(2,0)", "LineTo(8,0)", "MoveTo(8,0)", "LineTo(2,0)"}));
    // The product 6 must exist only during the walk. Written back into the element, it would grow
    // with each drawing.
    EXPECT_EQ(z.m_aBloecke[1].m_aElemente[0].m_pEinfuegung->m_dSkalierungX, 3.0);
    // Drawn again, the same: nothing of the first pass stayed in the model.
    EXPECT_EQ(Aufrufe(z, Einfuegung("B", 0, 0, 2.0)), einmal);
}

TEST(DxfElementZeichnen, BlockColourHoldsForItsFirstEntityAndSelfInsertionEnds)
{
    CDxfZeichnung z = EinsZuEins();
    // The block inserts itself between two lines. The walk has to notice that S is already being
    // drawn and pass over the insertion, or it would never end, and the line after it must still
    // be drawn.
    z.m_aBloecke.push_back(
        Block("S", 0, 0, {CDxfElement(Linie(0, 0, 1, 0)), CDxfElement(Einfuegung("S", 1, 1)),
                          CDxfElement(Linie(0, 0, 0, 1))},
              3));
    // The pen of block colour 3 lasts for the first line only. One return to the caller's pen
    // follows each of the three entities and one more closes the insertion, so the second line is
    // drawn with the caller's pen.
    const auto aufrufe = Aufrufe(z, Einfuegung("S", 0, 0));
    const std::vector<std::string> erwartet = {
        "SelectObject(Stift(0,0,00ff00))", "MoveTo(0,0)", "LineTo(1,0)", "MoveTo(1,0)", "LineTo(0,0)",
        "SelectObject(Stift(0,0,123456))", // after the first entity
        "SelectObject(Stift(0,0,123456))", // after the refused self-insertion
        "MoveTo(0,0)", "LineTo(0,1)", "MoveTo(0,1)", "LineTo(0,0)",
        "SelectObject(Stift(0,0,123456))", "SelectObject(Stift(0,0,123456))",
    };
    EXPECT_EQ(aufrufe, erwartet);

    // Blocks that insert others many times over several levels (20^3 paths) end by the walk
    // bound instead of drawing for ever.
    CDxfZeichnung tief = EinsZuEins();
    const char* namen[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 3; ++i) {
        std::vector<CDxfElement> v;
        // Each level names a block that is added only later. This works because names are looked
        // up when drawing, not when the block is built.
        for (int k = 0; k < 20; ++k)
            v.emplace_back(Einfuegung(namen[i + 1], 0, 0));
        tief.m_aBloecke.push_back(Block(namen[i], 0, 0, std::move(v)));
    }
    tief.m_aBloecke.push_back(Block("D", 0, 0, {CDxfElement(Linie(0, 0, 1, 1))}));
    Einfuegung("A", 0, 0).Zeichne(nullptr, tief, kNull, 0, 0, DXF_MODUS_ENDPUNKTE);
    EXPECT_GT(tief.m_aPunkte.size(), 0u);
    // Each entry into D gives the two ends of its line, and entries into A, B and C give no
    // points. Twice the allowed entries is therefore the upper limit; without the bound there
    // would be 2 * 8000 points.
    EXPECT_LE(tief.m_aPunkte.size(), 2 * CDxfBlockKette::kMaxBlockEintritte);
}

// ------------------------------------------------------------------------------------------
// The drawing pass

namespace {

// A DXF file of a closed square on one layer, 0..n in x and y.
std::string QuadratDxf(double n, int nLayerFarbe = 7)
{
    const std::string k = dxftest::Zahl(n);
    // Pairs of group code and value: 62 is the colour of the layer and 8 the layer of an entity.
    // In a line, 10 and 20 give the start and 11 and 21 the end.
    std::string s = "0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|1|0|LAYER|2|0|70|0|62|" + std::to_string(nLayerFarbe) +
                    "|6|CONTINUOUS|0|ENDTAB|0|ENDSEC|0|SECTION|2|ENTITIES";
    // The fifth corner repeats the first so that p[i + 1] closes the square. The first line starts
    // at (0, 0), and the fixture tests count on this corner being the first point collected.
    const double p[5][2] = {{0, 0}, {n, 0}, {n, n}, {0, n}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        s += "|0|LINE|8|0|10|" + dxftest::Zahl(p[i][0]) + "|20|" + dxftest::Zahl(p[i][1]) + "|11|" +
             dxftest::Zahl(p[i + 1][0]) + "|21|" + dxftest::Zahl(p[i + 1][1]);
    s += "|0|ENDSEC|0|EOF";
    (void)k;
    return dxftest::Gruppen(s);
}

struct CAnlagenUmgebung {
    dxftest::CTempVerzeichnis temp;
    std::string strVerzeichnis;
    CBgFarbParameter farben;
    // Declared last and so destroyed first: the registration was given the addresses of the two
    // members above, and they have to outlive it.
    std::unique_ptr<CGrafikKontextAnmeldung> anmeldung;

    explicit CAnlagenUmgebung(const std::string& unterverzeichnis = "anlagen")
    {
        // The registration keeps to this object's own members, so an environment has to stay where
        // it was built while it is in use.
        strVerzeichnis = (temp.Pfad() / unterverzeichnis).string();
        std::filesystem::create_directories(strVerzeichnis);
        anmeldung = std::make_unique<CGrafikKontextAnmeldung>(&farben, &strVerzeichnis);
    }
    void Anlage(const std::string& name, double n)
    {
        // The writer works relative to the temporary directory, so only the last part of the path
        // is put in front of the name. The subdirectory can therefore be one level deep, not more.
        temp.Datei(std::filesystem::path(strVerzeichnis).filename().string() + "/" + name, QuadratDxf(n));
    }
};

void SetzeBezeichnung(CProfilDaten& p, const char* psz)
{
    p.m_szAnlage = psz;
}

CDxfZeichnung Profil100x50()
{
    // Four lines round a closed rectangle. In mode 2 they give eight points, the number the
    // fixture tests add to those of the fixture.
    return MitLayer({CDxfElement(Linie(0, 0, 100, 0)), CDxfElement(Linie(100, 0, 100, 50)),
                     CDxfElement(Linie(100, 50, 0, 50)), CDxfElement(Linie(0, 50, 0, 0))},
                    3);
}

} // namespace

TEST(DxfZeichnen, WithoutDeviceContextTheRecordGetsTheFitScale)
{
    CDxfZeichnung z = Profil100x50();
    CDxfZeichenParameter par;
    // The record is both input and output: the scale found from the larger side, here 100, is
    // written back to the caller.
    z.Zeichne(nullptr, par, 0, DXF_MODUS_ZEICHNEN);
    EXPECT_DOUBLE_EQ(par.m_dMassstab, F / 100);
    EXPECT_DOUBLE_EQ(z.m_dMassstab, F / 100);
    EXPECT_EQ(z.m_dBreite, 100.0);

    // Envelopes enlarge the extents and so change the scale written back.
    CProfilDaten profil;
    // Index 1 runs along the drawing's x and index 2 along its y. The two envelopes are combined,
    // so one may set the width 150 and the other the height 300.
    profil.m_dHuellMax[1] = 150.0;
    profil.m_dKollMax[2] = 300.0;
    par.m_pProfil = &profil;
    par.m_bHuellkurven = 1;
    // The record still carries the scale written back by the first call. It is not marked as
    // fixed, so it is worked out again instead of being kept.
    z.Zeichne(nullptr, par, 0, DXF_MODUS_ZEICHNEN);
    EXPECT_EQ(z.m_dBreite, 150.0);
    EXPECT_EQ(z.m_dHoehe, 300.0);
    EXPECT_DOUBLE_EQ(par.m_dMassstab, F / 300);
}

// The designation is read in two parts: the whole number names the file, and the digits after the
// dot are the placement code. "123456.03" means 123456.dxf with code 3. A designation whose first
// part is no number above zero gives no fixture, and the drawing itself is still drawn.
TEST(DxfZeichnen, FixtureByDesignation)
{
    struct SFall {
        const char* name;
        const char* bezeichnung;
        bool bGezeichnet;
        CPoint erster; // where the fixture's corner (0, 0) lands
    };
    // Fixture zero point AY 3, AZ 4; the fixture is the square 0..20; the profile 100 x 50
    // gives the scale F / 100 = 30000.
    const SFall faelle[] = {
        {"code 3: 270 degrees, min x by AZ, min y by AY, displacement (0, AZ)", "123456.03", true, {0, 840000}},
        {"code 0", "123456.00", true, {0, 0}},
        {"code 6: mirrored 90, displacement (AY, AZ)", "123456.06", true, {780000, 840000}},
        {"code 4: as read", "123456.04", true, {0, 0}},
        {"no placement code: as read", "123456", true, {0, 0}},
        {"designation 0", "0.01", false, {}},
        {"empty designation", "", false, {}},
        {"not a number", "abc.01", false, {}},
        {"no such file", "654321.01", false, {}},
        {"a path is no designation", "12/../x.01", false, {}},
    };
    CAnlagenUmgebung u;
    u.Anlage("123456.dxf", 20.0);
    u.Anlage("x.dxf", 20.0); // what "12/../x" would reach
    // Where each part of a path has to exist, "12/../x" leads to x.dxf only with this directory in
    // place. Without it the last row would find no file even if the designation were used as a
    // path.
    std::filesystem::create_directories(std::filesystem::path(u.strVerzeichnis) / "12");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CProfilDaten profil;
        profil.m_dAnlageNullY = 3.0;
        profil.m_dAnlageNullZ = 4.0;
        SetzeBezeichnung(profil, f.bezeichnung);
        CDxfZeichnung z = Profil100x50();
        CDxfZeichenParameter par;
        par.m_pProfil = &profil;
        z.Zeichne(nullptr, par, 0, DXF_MODUS_ENDPUNKTE);
        // Mode 2: the fixture's points come first, then the drawing's own eight.
        ASSERT_EQ(z.m_aPunkte.size(), (f.bGezeichnet ? 8u : 0u) + 8u);
        if (f.bGezeichnet) {
            // For code 3, y is 20 from the square, 4 from the lowered minimum and 4 from the
            // displacement: 28 * 30000 = 840000. Code 6 has the same y, and its x is 20 + 3 + 3 =
            // 26, which gives 780000.
            EXPECT_EQ(z.m_aPunkte[0].x, f.erster.x);
            EXPECT_EQ(z.m_aPunkte[0].y, f.erster.y);
        }
    }
}

TEST(DxfZeichnen, FixturePlacementReachesTheFixtureDrawing)
{
    // Code 3 with AY 3, AZ 4: the fixture drawing is turned by 270 degrees and displaced by
    // (0, AZ); its minima are reduced by AZ and AY, which widens the extents.
    CAnlagenUmgebung u;
    // With a side of 200 the fixture is larger than the profile and decides the extents. The
    // fixture of side 20 in the test before stays inside 100 x 50 and leaves the scale alone.
    u.Anlage("123456.dxf", 200.0);
    CProfilDaten profil;
    profil.m_dAnlageNullY = 3.0;
    profil.m_dAnlageNullZ = 4.0;
    SetzeBezeichnung(profil, "123456.03");
    CDxfZeichnung z = Profil100x50();
    CDxfZeichenParameter par;
    par.m_pProfil = &profil;
    z.Zeichne(nullptr, par, 0, DXF_MODUS_ENDPUNKTE);
    EXPECT_EQ(z.m_dBreite, 204.0); // 200 + AZ
    EXPECT_EQ(z.m_dHoehe, 203.0);  // 200 + AY
    // The larger of 204 and 203 sets the scale, and the caller gets it back even though it comes
    // from the fixture and not from the profile.
    EXPECT_DOUBLE_EQ(par.m_dMassstab, F / 204.0);
    ASSERT_EQ(z.m_aPunkte.size(), 16u);
    // Turned by 270 degrees the fixture's corner (0, 0) lands on the left edge.
    EXPECT_EQ(z.m_aPunkte[0].x, 0.0);
}

TEST(DxfZeichnen, FixtureDirectoryWithADotInItsName)
{
    // The dot that separates the placement code has to be looked for in the designation. Searched
    // for in the whole path, the dot of the directory would be taken when the designation has
    // none.
    CAnlagenUmgebung u("fix.1");
    u.Anlage("123456.dxf", 20.0);
    for (const char* bezeichnung : {"123456", "123456.01"}) {
        SCOPED_TRACE(bezeichnung);
        CProfilDaten profil;
        SetzeBezeichnung(profil, bezeichnung);
        CDxfZeichnung z = Profil100x50();
        CDxfZeichenParameter par;
        par.m_pProfil = &profil;
        z.m_aPunkte.emplace_back(9, 9, 9); // collected before the call: dropped
        z.Zeichne(nullptr, par, 0, DXF_MODUS_ENDPUNKTE);
        // 16 is eight for the fixture and eight for the profile. The point put in beforehand would
        // make it 17.
        ASSERT_EQ(z.m_aPunkte.size(), 16u);
        EXPECT_NE(z.m_aPunkte[0].z, 9.0);
    }
}

TEST(DxfZeichnen, FixtureFillOnlyForColoursZeroToFifteen)
{
    CAnlagenUmgebung u;
    u.Anlage("123456.dxf", 20.0);
    // -1 stands for no colour, 15 is the last one that fills and 16 the first one beyond it.
    for (const int nFarbe : {-1, 2, 15, 16}) {
        SCOPED_TRACE(nFarbe);
        CProfilDaten profil;
        SetzeBezeichnung(profil, "123456.00");
        profil.m_nAnlagenFarbe = nFarbe;
        CDxfZeichnung z = Profil100x50();
        CDxfZeichenParameter par;
        par.m_pProfil = &profil;
        par.m_bMassstabFest = 1;
        // With the scale fixed at 1 the logical numbers equal the model units, so the seed can be
        // read straight from the square.
        par.m_dMassstab = 1.0;
        par.m_rectZiel = {0, 100, 300, 0}; // reference line at y 100, drawing above it
        CAufzeichnung a;
        z.Zeichne(&a.dc, par, 0, DXF_MODUS_ZEICHNEN);
        const auto& v = a.dc.m_aAufrufe;
        // Looks for the first call that begins with FloodFill and ignores its arguments, so the
        // rows without a fill are checked against any such call.
        const auto fill = std::find_if(v.begin(), v.end(), [](const std::string& s) { return s.rfind("FloodFill", 0) == 0; });
        if (nFarbe < 0 || nFarbe > 15) {
            EXPECT_EQ(fill, v.end());
        } else {
            ASSERT_NE(fill, v.end());
            EXPECT_EQ(*fill, "FloodFill(2,10,000000)"); // right of the left edge x 0, middle of 0..20
            // FloodFill paints with the brush selected at that moment, so the call just before it
            // must select the brush of the fixture's colour. The assertion above makes sure that
            // there is a call to step back from.
            EXPECT_EQ(*(fill - 1), "SelectObject(" + plattform::Text(plattform::CPinsel::Voll(Anlagenfarben[nFarbe])) + ")");
        }
        EXPECT_EQ(a.dc.GetStift(), kAufruferStift);
        // The brush of the fill must not stay selected for the caller.
        EXPECT_EQ(a.dc.GetPinsel(), plattform::CPinsel());
    }
}

TEST(DxfZeichnen, LayerPensSinglePenAndEnvelopes)
{
    CProfilDaten profil;
    // The origin (5, 6) is added to these limits: 1..90 by 2..40 becomes Rectangle(6,8,95,46). The
    // second envelope, 0..95 by 0..45, becomes Rectangle(5,6,100,51).
    profil.m_dHuellMin[1] = 1;
    profil.m_dHuellMax[1] = 90;
    profil.m_dHuellMin[2] = 2;
    profil.m_dHuellMax[2] = 40;
    profil.m_dKollMin[1] = 0;
    profil.m_dKollMax[1] = 95;
    profil.m_dKollMin[2] = 0;
    profil.m_dKollMax[2] = 45;
    auto pass = [&](int bEigenerStift, int bHuellkurven, int nModus) {
        CDxfZeichnung z = Profil100x50();
        CDxfZeichenParameter par;
        par.m_pProfil = &profil;
        // Without the fixture, its pens and brushes stay out of the sequences compared below.
        par.m_bAnlage = 0;
        par.m_bHuellkurven = bHuellkurven;
        par.m_bEigenerStift = bEigenerStift;
        par.m_nStiftStil = plattform::PS_DOT;
        par.m_crStift = 0x0000AA;
        par.m_crHintergrund = 0x111111;
        par.m_bMassstabFest = 1;
        par.m_dMassstab = 1.0;
        par.m_ptUrsprung = {5, 6};
        CAufzeichnung a;
        z.Zeichne(&a.dc, par, 0, nModus);
        EXPECT_EQ(a.dc.GetStift(), kAufruferStift);
        EXPECT_EQ(a.dc.GetPinsel(), plattform::CPinsel());
        std::vector<std::string> auswahl;
        // Keeps selections and rectangles only. The line calls in between are the same in all
        // passes and would hide the order of pens and brushes.
        for (const auto& s : a.dc.m_aAufrufe)
            if (s.rfind("SelectObject", 0) == 0 || s.rfind("Rectangle", 0) == 0)
                auswahl.push_back(s);
        return auswahl;
    };
    // Each pass opens with the white pen and a brush of the background colour and closes by giving
    // back the caller's pen and brush. The cases below therefore list only what happens in
    // between. Rectangle fills with the selected brush, so the envelopes need the null brush or
    // they would paint over the drawing.
    const std::vector<std::string> kopf = {"SelectObject(Stift(0,0,ffffff))", "SelectObject(Pinsel(111111))"};
    const std::vector<std::string> fuss = {"SelectObject(Stift(0,0,123456))", "SelectObject(Pinsel(ffffff))"};
    auto verbinde = [&](std::vector<std::string> mitte) {
        std::vector<std::string> v = kopf;
        v.insert(v.end(), mitte.begin(), mitte.end());
        v.insert(v.end(), fuss.begin(), fuss.end());
        return v;
    };
    // The layer's colour 3 pen; back to the white pen after the layer.
    EXPECT_EQ(pass(0, 0, DXF_MODUS_ZEICHNEN),
              verbinde({"SelectObject(Stift(0,0,00ff00))", "SelectObject(Stift(0,0,ffffff))"}));
    // The single pen replaces every layer pen.
    EXPECT_EQ(pass(1, 0, DXF_MODUS_ZEICHNEN),
              verbinde({"SelectObject(Stift(2,0,0000aa))", "SelectObject(Stift(0,0,ffffff))"}));
    // Envelopes: null brush, entry 2 and entry 4, not put through the orientation.
    EXPECT_EQ(pass(1, 1, DXF_MODUS_ZEICHNEN),
              verbinde({"SelectObject(Stift(2,0,0000aa))", "SelectObject(Stift(0,0,ffffff))",
                        "SelectObject(Pinsel(null))", "SelectObject(Stift(0,0,ff0000))", "Rectangle(6,8,95,46)",
                        "SelectObject(Stift(0,0,ffffff))", "SelectObject(Stift(0,0,0000ff))",
                        "Rectangle(5,6,100,51)", "SelectObject(Stift(0,0,ffffff))",
                        "SelectObject(Pinsel(111111))"}));
    // Only mode 1 draws envelopes.
    EXPECT_EQ(pass(1, 1, DXF_MODUS_ENDPUNKTE),
              verbinde({"SelectObject(Stift(2,0,0000aa))", "SelectObject(Stift(0,0,ffffff))"}));
}

TEST(DxfZeichnen, InvisibleLayersGiveNothing)
{
    CDxfZeichnung z = Profil100x50();
    // Hidden after the extents were computed, so the drawing still has its size and the visibility
    // alone keeps the lines away.
    z.m_aLayer[0].m_bSichtbar = 0;
    CDxfZeichenParameter par;
    CAufzeichnung a;
    z.Zeichne(&a.dc, par, 0, DXF_MODUS_ENDPUNKTE);
    z.Zeichne(&a.dc, par, 0, DXF_MODUS_ZEICHNEN);
    EXPECT_TRUE(z.m_aPunkte.empty());
    // Pens and brushes may still be selected for a drawing without visible layers, so only line
    // calls are looked for.
    for (const auto& s : a.dc.m_aAufrufe)
        EXPECT_EQ(s.rfind("LineTo", 0), std::string::npos) << s;
}

TEST(DxfZeichnen, ModeThreeExtrudesEveryWallOutwards)
{
    CDxfZeichnung z = MitLayer({CDxfElement(Linie(0, 0, 10, 0)), CDxfElement(Linie(10, 0, 10, 10)),
                                CDxfElement(Linie(10, 10, 0, 10)), CDxfElement(Linie(0, 10, 0, 0))});
    CProfilDaten profil;
    // The length becomes the depth of the walls, which run from z 0 back to -10.
    profil.m_dProfillaenge = 10.0;
    CDxfZeichenParameter par;
    par.m_pProfil = &profil;
    CGlRekorder gl;
    // Mode 3 delivers its quads to this sink instead of a device context, so it has to be set
    // before the call and stay alive during it.
    z.m_pGlSenke = &gl;
    z.Zeichne(nullptr, par, 0, DXF_MODUS_3D);
    ASSERT_EQ(gl.m_aVierecke.size(), 4u);
    for (const auto& q : gl.m_aVierecke) {
        // (mx, my) becomes the middle of the wall. maxZ starts far below the expected range so
        // that the corners alone decide it.
        double mx = 0.0, my = 0.0, minZ = 0.0, maxZ = -99.0;
        for (const auto& e : q.ecken) {
            mx += e.x / 4;
            my += e.y / 4;
            minZ = std::min(minZ, e.z);
            maxZ = std::max(maxZ, e.z);
        }
        EXPECT_EQ(minZ, -10.0);
        EXPECT_EQ(maxZ, 0.0);
        const auto& n = q.normale;
        EXPECT_NEAR(std::hypot(n.x, n.y, n.z), 1.0, 1e-12);
        // (5, 5) is the middle of the square and each wall lies 5 away from it. A unit normal
        // pointing straight outwards gives 5, one pointing inwards -5.
        EXPECT_GT(n.x * (mx - 5) + n.y * (my - 5), 4.9) << "outwards";
        // The corners wind counter-clockwise about the normal.
        const CVektor a(q.ecken[0].x, q.ecken[0].y, q.ecken[0].z);
        CVektor w = CVektor(q.ecken[1].x, q.ecken[1].y, q.ecken[1].z) - a;
        // The cross product of two edges from the first corner replaces w. It points along the
        // normal when the corners run counter-clockwise, and against it otherwise.
        w.Kreuzprodukt(CVektor(q.ecken[2].x, q.ecken[2].y, q.ecken[2].z) - a);
        EXPECT_GT(w.x * n.x + w.y * n.y + w.z * n.z, 0.0);
    }
}

// ------------------------------------------------------------------------------------------
// Colour record

TEST(BgFarbParameter, SaveAndLoad)
{
    dxftest::CTempVerzeichnis temp;
    CBgFarbParameter f;
    EXPECT_FALSE(f.SchreibeDatei()); // no file name: nothing written
    EXPECT_FALSE(f.LeseDatei());
    f.m_strDateiname = temp.Pfad() / "farben.txt";
    ASSERT_TRUE(f.SchreibeDatei());
    const auto text = plattform::LeseDateiBytes(f.m_strDateiname);
    ASSERT_TRUE(text);
    // One decimal number per line, each ended by CR and LF, in the order of the colours.
    EXPECT_EQ(text->rfind("255\r\n16711680\r\n16777215\r\n65793\r\n65280\r\n", 0), 0u);
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 40);

    // Ten lines, one above 24 bits: colours 0-9 change, the rest keep their values.
    CBgFarbParameter g;
    // 4294967295 has all 32 bits set and is cut down to the lower 24, which gives 0xFFFFFF.
    g.m_strDateiname = temp.Datei("zehn.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n4294967295\r\n");
    // A value that is not the standard one, to show that a short file leaves the remaining colours
    // as they are and does not reset them.
    g.m_aFarben[10] = 77;
    ASSERT_TRUE(g.LeseDatei());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(g.m_aFarben[i], static_cast<std::uint32_t>(i + 1));
    EXPECT_EQ(g.m_aFarben[9], 0xFFFFFFu);
    EXPECT_EQ(g.m_aFarben[10], 77u);
    EXPECT_EQ(g.m_aFarben[11], CBgFarbParameter::StandardFarbe(11));

    // A value that cannot be read ends the reading there.
    CBgFarbParameter h;
    h.m_strDateiname = temp.Datei("kaputt.txt", "12\nx13\n14\n");
    // The load still counts as done, with the values read up to that point. The 14 is not taken
    // over, neither in its own place nor in that of the unreadable line. Lines ended by LF alone
    // are accepted too.
    ASSERT_TRUE(h.LeseDatei());
    EXPECT_EQ(h.m_aFarben[0], 12u);
    EXPECT_EQ(h.m_aFarben[1], CBgFarbParameter::StandardFarbe(1));
    EXPECT_EQ(h.m_aFarben[2], CBgFarbParameter::StandardFarbe(2));

    // A failed save keeps the old file.
    const auto vorher = plattform::LeseDateiBytes(f.m_strDateiname);
    // Changed so that a save that did get through would alter the first line of the file and show
    // in the comparison.
    f.m_aFarben[0] = 1;
    {
        // Saving has to fail and report it while this object lives. The inner block ends that
        // state before the file is read again.
        const kervtest::CVollePlatte voll(10);
        EXPECT_FALSE(f.SchreibeDatei());
    }
    EXPECT_EQ(plattform::LeseDateiBytes(f.m_strDateiname), vorher);
}

} // namespace dxfzeichnentest
