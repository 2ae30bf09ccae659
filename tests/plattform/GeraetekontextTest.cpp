// The device context's mapping and object selection, through the recorder.
#include "plattform/Geraetekontext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace plattform;

// Tests isotropic mapping, where one scale serves both axes. 800/3000000 exceeds 600/3000000, so
// y's scale wins, and the signs stay because they carry the axis direction.
TEST(Geraetekontext, IsotropShrinksTheLargerScaleAndMapsBothWays)
{
    CRekorderKontext dc;
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(3000000, 3000000);
    dc.SetViewportExt(800, -600);
    dc.SetViewportOrg(5, 5);
    // x would have the larger scale: its extent is cut to 600 and keeps its sign.
    EXPECT_EQ(dc.GetViewportExt(), (CSize{600, -600}));
    // 1500000 * 600 / 3000000 = 300 pixels; the viewport origin of 5 then gives 300 + 5 for x and
    // -300 + 5 for y.
    EXPECT_EQ(dc.LPtoDP(CPoint{1500000, 1500000}), (CPoint{305, -295}));
    const CPoint zurueck = dc.DPtoLP(CPoint{305, -295});
    // One pixel spans 5000 logical units, so a tolerance of 1 admits only rounding. The point was
    // chosen to fall on a whole pixel; another one could come back thousands of units away.
    EXPECT_LE(std::abs(zurueck.x - 1500000), 1);
    EXPECT_LE(std::abs(zurueck.y - 1500000), 1);
    // Sizes convert by magnitudes.
    EXPECT_EQ(dc.DPtoLP(CSize{600, 600}), (CSize{3000000, 3000000}));
}

TEST(Geraetekontext, ExtentsOfZeroAreRefusedAndTextModeIgnoresExtents)
{
    CRekorderKontext dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 200);
    dc.SetViewportExt(50, 50);
    // A zero window extent would be a divisor in LPtoDP. The refused call must change neither
    // axis, not even the valid 10.
    EXPECT_FALSE(dc.SetWindowExt(0, 10));
    EXPECT_FALSE(dc.SetViewportExt(10, 0));
    EXPECT_EQ(dc.GetWindowExt(), (CSize{100, 200}));
    // Shows that the viewport extent survived its refused call as well: 100 * 50 / 100 = 50 and
    // 200 * 50 / 200 = 50.
    EXPECT_EQ(dc.LPtoDP(CPoint{100, 200}), (CPoint{50, 50}));

    dc.SetMapMode(MM_TEXT);
    dc.SetWindowExt(7, 7);
    // Only the origin counts in text mode: 11 - 10 = 1 and 22 - 20 = 2, one unit to a pixel
    // whatever the extents say.
    dc.SetWindowOrg(10, 20);
    EXPECT_EQ(dc.LPtoDP(CPoint{10, 20}), (CPoint{0, 0}));
    EXPECT_EQ(dc.LPtoDP(CPoint{11, 22}), (CPoint{1, 2}));
}

TEST(Geraetekontext, SelectionHandsBackThePreviousObjectAndEveryCallIsRecorded)
{
    CRekorderKontext dc;
    const CStift rot{PS_SOLID, 0, RGB(255, 0, 0)};
    const CStift vorher = dc.SelectObject(rot);
    // A fresh context already holds a default pen, so the first selection has something to hand
    // back for restoring later.
    EXPECT_EQ(vorher, CStift{});
    const CPinsel pinselVorher = dc.SelectObject(CPinsel::Null());
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    dc.Arc(CRect{0, 0, 10, 10}, CPoint{10, 5}, CPoint{0, 5});
    dc.Rectangle(CRect{1, 1, 5, 5});
    dc.FloodFill(2, 2, RGB(0, 0, 0));
    // Restoring is itself a selection: it returns the object being replaced and adds the last two
    // entries to the record.
    EXPECT_EQ(dc.SelectObject(vorher), rot);
    EXPECT_EQ(dc.SelectObject(pinselVorher), CPinsel::Null());
    // Colours are recorded as the hex COLORREF, whose low byte is red, so RGB(255, 0, 0) reads
    // 0000ff.
    const std::vector<std::string> erwartet = {
        "SelectObject(Stift(0,0,0000ff))", "SelectObject(Pinsel(null))", "MoveTo(1,2)", "LineTo(3,4)",
        "Arc(0,0,10,10,10,5,0,5)",         "Rectangle(1,1,5,5)",        "FloodFill(2,2,000000)",
        "SelectObject(Stift(0,0,000000))", "SelectObject(Pinsel(ffffff))",
    };
    EXPECT_EQ(dc.m_aAufrufe, erwartet);
}

TEST(Geraetekontext, CoordinatesSaturateAndNanGivesZero)
{
    // Converting a double outside int's range is undefined in C++, so the value has to be clamped
    // before the cast.
    EXPECT_EQ(ZuKoordinate(1e300), INT_MAX);
    EXPECT_EQ(ZuKoordinate(-1e300), INT_MIN);
    EXPECT_EQ(ZuKoordinate(std::numeric_limits<double>::quiet_NaN()), 0);
    // Fractions are cut towards zero; rounding down or to nearest would give -3.
    EXPECT_EQ(ZuKoordinate(-2.9), -2);
    CRekorderKontext dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(1000, 1000);
    // The factor of 1000 takes both products far beyond int, and each axis must stop at its own
    // end rather than wrap round.
    EXPECT_EQ(dc.LPtoDP(CPoint{INT_MAX, INT_MIN}), (CPoint{INT_MAX, INT_MIN}));
}

TEST(Geraetekontext, FormenTextUndWelttransformationWerdenAufgezeichnet)
{
    CRekorderKontext dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(1, -1);
    // Drops whatever the set-up recorded, so that the list below begins with the first shape.
    dc.m_aAufrufe.clear();
    dc.RoundRect({0, 0, 100, 50}, 20, 20);
    dc.Ellipse({0, 0, 10, 10});
    dc.Polyline({{0, 0}, {10, 0}, {10, 10}});
    dc.Polygon({{0, 0}, {5, 5}});
    // The brush comes as an argument, so no SelectObject appears in the record.
    dc.FillRect({0, 0, 5, 5}, CPinsel::Voll(RGB(1, 2, 3)));
    EXPECT_EQ(dc.SetTextColor(RGB(0, 0, 255)), 0u);
    dc.TextOut(3, 4, "1.00 m");
    // Coordinates are recorded as passed, in logical units, although ten of them make one pixel
    // here.
    const std::vector<std::string> erwartet = {"RoundRect(0,0,100,50,20,20)", "Ellipse(0,0,10,10)",
                                               "Polyline(0,0;10,0;10,10)", "Polygon(0,0;5,5)",
                                               "FillRect(0,0,5,5,Pinsel(030201))", "SetTextColor(ff0000)",
                                               "TextOut(3,4,1.00 m)"};
    EXPECT_EQ(dc.m_aAufrufe, erwartet);
    // 6 characters of 8 x 16 pixels at 10 units per pixel.
    EXPECT_EQ(dc.GetTextExtent("1.00 m"), (CSize{480, 160}));
    EXPECT_FALSE(dc.IsPrinting());

    // A world transform needs the advanced mode; it is kept in single precision.
    XFORM drehung{0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f};
    // The refusal must leave the identity in place; the same matrix is accepted once the mode has
    // changed.
    EXPECT_FALSE(dc.SetWorldTransform(drehung));
    EXPECT_TRUE(dc.GetWorldTransform().IstIdentitaet());
    EXPECT_EQ(dc.SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
    EXPECT_TRUE(dc.SetWorldTransform(drehung));
    EXPECT_EQ(dc.GetWorldTransform().eM21, -1.0f);
    EXPECT_EQ(dc.SetGraphicsMode(7), 0) << "an unknown mode is refused";
    EXPECT_EQ(dc.GetGraphicsMode(), GM_ADVANCED);
}

TEST(Geraetekontext, SchraffurPinselWirdMitStilAufgezeichnetUndSetztDiagonalen)
{
    CRekorderKontext dc;
    const CPinsel blau = CPinsel::Schraffur(HS_BDIAGONAL, RGB(0, 0, 255));
    dc.SelectObject(blau);
    dc.SelectObject(CPinsel::Schraffur(HS_FDIAGONAL, RGB(255, 0, 0)));
    const std::vector<std::string> erwartet = {"SelectObject(Pinsel(ff0000,HS3))",
                                               "SelectObject(Pinsel(0000ff,HS2))"};
    EXPECT_EQ(dc.m_aAufrufe, erwartet);
    // Equality has to include the hatch style, since both brushes carry the same colour.
    EXPECT_NE(blau, CPinsel::Voll(RGB(0, 0, 255))) << "a hatch is not the solid brush of its colour";
    EXPECT_FALSE(CPinsel::Voll(0).IstSchraffur());
    EXPECT_FALSE((CPinsel{true, 0, HS_BDIAGONAL}).IstSchraffur()) << "null stays null";

    // Device y grows downwards: "/" climbs to the right, "\" falls to the right; the pattern
    // repeats every 8 pixels, negative coordinates included.
    struct SFall {
        int nStil, x, y;
        bool bGesetzt;
    };
    // The "/" pixels are those where x + y leaves 7 modulo 8, as 9 + 14 = 23 does; the "\" pixels
    // are those where x - y is a multiple of 8, as -3 - 5 = -8 is. C++'s % keeps the sign, so -1 %
    // 8 is -1 and not 7, which the negative cases would expose.
    const SFall faelle[] = {
        {HS_BDIAGONAL, 0, 7, true},  {HS_BDIAGONAL, 7, 0, true},  {HS_BDIAGONAL, 0, 0, false},
        {HS_BDIAGONAL, 9, 14, true}, {HS_BDIAGONAL, -1, 0, true}, {HS_FDIAGONAL, 0, 0, true},
        {HS_FDIAGONAL, 7, 7, true},  {HS_FDIAGONAL, 0, 7, false}, {HS_FDIAGONAL, -3, 5, true},
    };
    for (const SFall& f : faelle)
        EXPECT_EQ(SchraffurPixel(f.nStil, f.x, f.y), f.bGesetzt) << f.nStil << " at " << f.x << "," << f.y;
}
