// The 2D drawing of geometry calls as recorded device-context calls.
//
// Fixture: 10 logical units per mm (S) on a mapping of 10 logical units per pixel with y
// upwards, so 1 mm is 1 pixel and the minimum size of 5 pixels is 50 logical units. The panels
// have distinct origins, so a line shows on which panel it lies:
//   side 1 (1000, 2000), side 2 (1000, 0), side 4 (1000, 5000), side 5 (0, 2000),
//   side 6 (8000, 2000); each panel 400 units high.
// The bar is 1000 x 60 x 40 mm (P3, P4, P5; seen from side 1 the same in F3, F4, F7).
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include "plattform/Geraetekontext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

using plattform::CRekorderKontext;

namespace {

const plattform::CStift STIFT{plattform::PS_SOLID, 0, plattform::RGB(0, 255, 0)};

class CZeichne2D : public ::testing::Test {
protected:
    CZeichne2D()
    {
        const plattform::CPoint ursprung[7] = {{}, {1000, 2000}, {1000, 0}, {}, {1000, 5000}, {0, 2000}, {8000, 2000}};
        for (std::size_t i = 0; i < 7; ++i) {
            m_Seiten[i].m_ptUrsprung = ursprung[i];
            m_Seiten[i].m_rcBereich = {ursprung[i].x, ursprung[i].y, ursprung[i].x + 4000, ursprung[i].y + 400};
        }
        m_Element.m_aPParameter.resize(13);
        m_Element.m_aPParameter[3].m_dWert = 1000.0;
        m_Element.m_aPParameter[4].m_dWert = 60.0;
        m_Element.m_aPParameter[5].m_dWert = 40.0;
        m_Element.m_aPParameter[11].m_dWert = 60.0;
        m_Element.m_aPParameter[12].m_dWert = 40.0;
        m_Element.m_aSeitenmasse.resize(9);
        m_Element.m_aSeitenmasse[3].m_dWert = 1000.0;
        m_Element.m_aSeitenmasse[4].m_dWert = 60.0;
        m_Element.m_aSeitenmasse[7].m_dWert = 40.0;
        m_Wz.SetSize(3);
        m_Wz[1].m_dRadius1 = 5.0; // a 10 mm tool
        m_Element.m_WzAnforderung.m_nWzPlatz = 1;
        m_Element.m_nSeite = 1;
    }

    static CGraphikelementAufruf Aufruf(int nTyp, std::initializer_list<double> werte)
    {
        CGraphikelementAufruf a;
        a.m_nTyp = nTyp;
        for (double w : werte) {
            CParameterEintrag p;
            p.m_dWert = w;
            a.m_aParameter.push_back(p);
        }
        return a;
    }

    // The recorded drawing calls between the selection of the pen and its restoration.
    std::vector<std::string> Zeichne(const CGraphikelementAufruf& a)
    {
        CRekorderKontext dc;
        dc.SetMapMode(plattform::MM_ANISOTROPIC);
        dc.SetWindowExt(10000, 10000);
        dc.SetViewportExt(1000, -1000);
        dc.m_aAufrufe.clear();
        m_Element.Zeichne2D(m_Seiten, 0.0, 10.0, STIFT, dc, a, &m_Wz, &m_Treffer);
        if (dc.m_aAufrufe.empty())
            return {"(nichts)"};
        EXPECT_EQ(dc.m_aAufrufe.front(), "SelectObject(Stift(0,0,00ff00))");
        EXPECT_EQ(dc.m_aAufrufe.back(), "SelectObject(Stift(0,0,000000))") << "the caller's pen is restored";
        EXPECT_EQ(dc.GetStift(), plattform::CStift{});
        return {dc.m_aAufrufe.begin() + 1, dc.m_aAufrufe.end() - 1};
    }

    CBgSeitenansichten m_Seiten;
    CBasisEintrag m_Element;
    CWzDatenArray m_Wz;
    CBasisEintrag::SRechteck m_Treffer{-7, -7, -7, -7};
};

using Z = std::vector<std::string>;
const CBasisEintrag::SRechteck UNVERAENDERT{-7, -7, -7, -7};

struct SFall {
    const char* name;
    short nSeite;
    CGraphikelementAufruf aufruf;
    Z erwartet;
    CBasisEintrag::SRechteck treffer;
};

TEST_F(CZeichne2D, FigurenDerEigenenSeite)
{
    const SFall faelle[] = {
        {"side 3 draws nothing and keeps the hit rectangle", 3, Aufruf(2, {0, 0, 0, 10}), {}, UNVERAENDERT},
        {"slot with |c3| = |c4| is a full circle from two halves", 1, Aufruf(1, {5, 5, 0, 10, -10}),
         {"Arc(1000,2000,1100,2100,1100,2050,1000,2050)", "Arc(1000,2000,1100,2100,1000,2050,1100,2050)",
          "MoveTo(1000,2050)", "LineTo(1000,2050)", "MoveTo(1100,2050)", "LineTo(1100,2050)"},
         {98, -212, 112, -198}},
        {"2 mm slot at 1 px/mm gets 5-pixel ends with both outer halves", 1, Aufruf(1, {0, 0, 0, 20, 2}),
         {"Arc(885,1975,935,2025,910,2025,910,1975)", "Arc(1065,1975,1115,2025,1090,1975,1090,2025)",
          "MoveTo(910,2025)", "LineTo(1090,2025)", "LineTo(910,2025)", "MoveTo(910,1975)", "LineTo(1090,1975)",
          "LineTo(910,1975)"},
         {87, -204, 114, -195}},
        {"standing slot 10 x 40: hit is the union of both ends plus 2", 1, Aufruf(1, {0, 0, 0, 10, 40}),
         {"Arc(950,2100,1050,2200,1050,2150,950,2150)", "Arc(950,1800,1050,1900,950,1850,1050,1850)",
          "MoveTo(950,2150)", "LineTo(950,1850)", "MoveTo(1050,2150)", "LineTo(1050,1850)"},
         {93, -222, 107, -178}},
        {"circle of 1 pixel is drawn 5 across on its centre", 1, Aufruf(2, {0, 0, 0, 0.05}),
         {"Arc(975,1975,1025,2025,1025,2000,1025,2000)"}, {96, -204, 105, -195}},
        {"Rechteck 100 x 1 keeps its width, 5 px high, square corners", 1, Aufruf(3, {0, 0, 0, 100, 1, 0, 3}),
         {"SelectObject(Pinsel(null))", "Rectangle(500,1975,1500,2025)", "SelectObject(Pinsel(ffffff))"},
         {48, -204, 152, -195}},
        {"Rechteck with rounded corners of radius c6", 1, Aufruf(3, {10, 10, 0, 40, 20, 0, 3}),
         {"SelectObject(Pinsel(null))", "RoundRect(900,2000,1300,2200,60,60)", "SelectObject(Pinsel(ffffff))"},
         {88, -222, 132, -198}},
        {"Strecke (0,0)-(0,-10): phi -90, side points left and right of the path", 1,
         Aufruf(5, {0, 0, 0, 0, -10, 0, 5}),
         {"Arc(950,1950,1050,2050,1050,2000,950,2000)", "Arc(950,1850,1050,1950,950,1900,1050,1900)",
          "MoveTo(1050,2000)", "LineTo(1050,1900)", "LineTo(1050,2000)", "MoveTo(950,2000)", "LineTo(950,1900)",
          "LineTo(950,2000)"},
         {93, -207, 107, -183}},
        {"Strecke with coinciding ends is the circle of its half width", 1, Aufruf(5, {3, 0, 0, 3, 0, 0, 5}),
         {"Arc(980,1950,1080,2050,1080,2000,1080,2000)"}, {96, -207, 110, -193}},
        {"type 8 draws nothing", 1, Aufruf(8, {0, 0, 0, 10}), {}, UNVERAENDERT},
        {"type 14 draws nothing", 1, Aufruf(14, {0, 0, 0, 10}), {}, UNVERAENDERT},
        {"a parameter that is no number draws nothing", 1, Aufruf(2, {0, std::nan(""), 0, 10}), {"(nichts)"},
         UNVERAENDERT},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_Element.m_nSeite = f.nSeite;
        m_Treffer = UNVERAENDERT;
        const Z aufrufe = Zeichne(f.aufruf);
        if (f.nSeite == 3)
            EXPECT_EQ(aufrufe, Z{"(nichts)"}) << "not even the pen is selected";
        else
            EXPECT_EQ(aufrufe, f.erwartet);
        EXPECT_EQ(m_Treffer, f.treffer);
    }
}

// Arc(l,t,r,b,x1,y1,x2,y2) as numbers.
std::vector<int> Zahlen(const std::string& zeile)
{
    std::vector<int> z(8);
    EXPECT_EQ(std::sscanf(zeile.c_str(), "Arc(%d,%d,%d,%d,%d,%d,%d,%d)", &z[0], &z[1], &z[2], &z[3], &z[4], &z[5],
                          &z[6], &z[7]),
              8)
        << zeile;
    return z;
}

TEST_F(CZeichne2D, KreisnutNegativerWinkelUndKleinerRadius)
{
    // c6 = -90 runs from -90 to 0 degrees; a 4 mm groove is 2 px half wide, below 3: w = 30;
    // the radius 1 mm is below 2w: R = 60. The outer arc (radius 90) runs from the bottom
    // (-90 degrees) to the right (0 degrees).
    const Z a = Zeichne(Aufruf(6, {0, 0, 0, 1, 4, 0, -90}));
    ASSERT_EQ(a.size(), 4u);
    const auto aussen = Zahlen(a[2]);
    EXPECT_EQ((std::vector<int>{aussen[0], aussen[1], aussen[2], aussen[3]}), (std::vector<int>{910, 1910, 1090, 2090}));
    EXPECT_NEAR(aussen[4], 1000, 1);
    EXPECT_NEAR(aussen[5], 1910, 1);
    EXPECT_NEAR(aussen[6], 1090, 1);
    EXPECT_NEAR(aussen[7], 2000, 1);
    const auto innen = Zahlen(a[3]);
    EXPECT_EQ(innen[2] - innen[0], 60) << "inner radius R - w";
    const auto kappeA = Zahlen(a[0]);
    EXPECT_EQ(kappeA[2] - kappeA[0], 60) << "cap of half width 30";
    EXPECT_NEAR(kappeA[4], 1000, 1); // from the inner point (radius 30) ...
    EXPECT_NEAR(kappeA[5], 1970, 1);
    EXPECT_NEAR(kappeA[7], 1910, 1); // ... to the outer point (radius 90)
    EXPECT_EQ(m_Treffer, (CBasisEintrag::SRechteck{89, -211, 111, -189}));
}

TEST_F(CZeichne2D, RectangleMitRichtung)
{
    // Direction (0, -1, 0): turned by -90 degrees about the box centre; hit rectangle unturned.
    const Z a = Zeichne(Aufruf(13, {10, 10, 0, 0, 0, 0, 0, -1, 0, 40, 20, 0, 0}));
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0], "SelectObject(Pinsel(null))");
    EXPECT_EQ(a[1], "SetGraphicsMode(2)");
    // The record is written without the locale; read it the same way.
    ASSERT_EQ(a[2].rfind("SetWorldTransform(", 0), 0u);
    std::istringstream werte(a[2].substr(18));
    werte.imbue(std::locale::classic());
    float m11, m12, m21, m22, dx, dy;
    char k;
    werte >> m11 >> k >> m12 >> k >> m21 >> k >> m22 >> k >> dx >> k >> dy;
    ASSERT_TRUE(werte) << a[2];
    EXPECT_NEAR(m11, 0.0f, 1e-6f);
    EXPECT_EQ(m12, -1.0f);
    EXPECT_EQ(m21, 1.0f);
    EXPECT_NEAR(m22, 0.0f, 1e-6f);
    // The centre (1100, 2100) stays where it is.
    EXPECT_NEAR(1100 * m11 + 2100 * m21 + dx, 1100.0f, 0.5f);
    EXPECT_NEAR(1100 * m12 + 2100 * m22 + dy, 2100.0f, 0.5f);
    EXPECT_EQ(a[3], "RoundRect(900,2000,1300,2200,0,0)");
    EXPECT_EQ(a[4], "SetWorldTransform(1,0,0,1,0,0)");
    EXPECT_EQ(a[5], "SetGraphicsMode(1)");
    EXPECT_EQ(m_Treffer, (CBasisEintrag::SRechteck{88, -222, 132, -198}));

    // Without a direction the box is not turned.
    const Z b = Zeichne(Aufruf(13, {10, 10, 0, 0, 0, 0, 0, 0, 0, 40, 20, 0, 0}));
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(b[2], "SetWorldTransform(1,0,0,1,0,0)");
}

TEST_F(CZeichne2D, Klinkschnitt)
{
    const SFall faelle[] = {
        {"side 1 from (0,0), 20 x 10, depth 5: traces on panels 2 and 5 only", 1, Aufruf(4, {0, 0, -5, 20, 10, 0}),
         {"SelectObject(Pinsel(null))", "Rectangle(1000,2000,1200,2100)", "SelectObject(Pinsel(ffffff))",
          "MoveTo(1000,350)", "LineTo(1200,350)", "MoveTo(350,2000)", "LineTo(350,2100)"},
         {98, -212, 122, -198}},
        {"c1 = 1.5 no longer reaches y = 0: the panel-2 trace goes", 1, Aufruf(4, {0, 1.5, -5, 20, 10, 0}),
         {"SelectObject(Pinsel(null))", "Rectangle(1000,2015,1200,2115)", "SelectObject(Pinsel(ffffff))",
          "MoveTo(350,2015)", "LineTo(350,2115)"},
         {98, -213, 122, -199}},
        {"0.5 mm wide towards -x: 5 px to the left of its left edge; short trace 5 px", 1,
         Aufruf(4, {0, 0, -5, -0.5, 10, 0}),
         {"SelectObject(Pinsel(null))", "Rectangle(945,2000,995,2100)", "SelectObject(Pinsel(ffffff))",
          "MoveTo(995,350)", "LineTo(1045,350)", "MoveTo(350,2000)", "LineTo(350,2100)"},
         {93, -212, 102, -198}},
        {"side 5 at the far edge: trace on panel 1", 5, Aufruf(4, {20, 10, -5, 20, 10, 0}),
         {"SelectObject(Pinsel(null))", "Rectangle(200,2100,400,2200)", "SelectObject(Pinsel(ffffff))",
          "MoveTo(1050,2100)", "LineTo(1050,2200)"},
         {18, -222, 42, -208}},
        {"Schifterschnitt on side 2 draws nothing", 2, Aufruf(7, {0, 0, -5, 20, 10, 5, 0, 0}), {}, UNVERAENDERT},
        {"Schifterschnitt on side 1, c6 = c7 = 0: outline p2-p5 on p3-p6; end rectangle on panel 6", 1,
         Aufruf(7, {100, 10, -5, 20, 15, 5, 0, 0}),
         {"MoveTo(2000,2100)", "LineTo(2200,2100)", "MoveTo(2200,2100)", "LineTo(2200,2250)", "MoveTo(2200,2100)",
          "LineTo(2200,2250)", "MoveTo(2000,2100)", "LineTo(2000,2250)", "MoveTo(2000,2250)", "LineTo(2200,2250)",
          "MoveTo(8050,2450)", "LineTo(8100,2450)", "LineTo(8100,2500)", "LineTo(8050,2500)", "LineTo(8050,2450)"},
         UNVERAENDERT},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_Element.m_nSeite = f.nSeite;
        m_Treffer = UNVERAENDERT;
        EXPECT_EQ(Zeichne(f.aufruf), f.erwartet);
        EXPECT_EQ(m_Treffer, f.treffer);
    }
}

TEST_F(CZeichne2D, FormfraeserKlinkschnitte)
{
    // AK: c7 - c6 = 2.5 at 45 degrees: the outline is 20 - 2.5 = 17.5 wide, and the section
    // steps in by 2.5 as well (D.x = B.x - 25).
    m_Element.m_nDrehung = 0;
    const Z ak = Zeichne(Aufruf(11, {0, 0, -5, 0, 20, 45, 5, 7.5}));
    const Z akErwartet = {"MoveTo(1000,2000)", "LineTo(1175,2000)", "LineTo(1175,2600)", "LineTo(1000,2600)",
                          "LineTo(1000,2000)",
                          // panel 2, q = 3: from the panel's top edge, right and up
                          "MoveTo(1000,350)", "LineTo(1200,350)", "LineTo(1200,400)", "LineTo(1175,425)",
                          "LineTo(1000,425)", "LineTo(1000,350)",
                          // panel 4, q = 0: from the origin side, right and down
                          "MoveTo(1000,5050)", "LineTo(1200,5050)", "LineTo(1200,5000)", "LineTo(1175,4975)",
                          "LineTo(1000,4975)", "LineTo(1000,5050)"};
    EXPECT_EQ(ak, akErwartet);

    // Form cutter turned once: outline left of c0, sections q 2 on panel 2 and q 1 on panel 4.
    m_Element.m_nDrehung = 1;
    const Z ff = Zeichne(Aufruf(12, {0, 0, -5, 0, 20, 0, 0, 7}));
    const Z ffErwartet = {"MoveTo(1000,2000)", "LineTo(800,2000)", "LineTo(800,2600)", "LineTo(1000,2600)",
                          "LineTo(1000,2000)", "MoveTo(1000,350)", "LineTo(800,350)", "LineTo(800,420)",
                          "LineTo(1000,420)", "LineTo(1000,350)", "MoveTo(1000,5050)", "LineTo(800,5050)",
                          "LineTo(800,4980)", "LineTo(1000,4980)", "LineTo(1000,5050)"};
    EXPECT_EQ(ff, ffErwartet);

    // Sides 5 and 6 and rotations outside 0..3 have no defined outline: nothing.
    m_Element.m_nSeite = 5;
    EXPECT_EQ(Zeichne(Aufruf(12, {0, 0, -5, 0, 20, 0, 0, 7})), Z{});
    m_Element.m_nSeite = 1;
    m_Element.m_nDrehung = 4;
    EXPECT_EQ(Zeichne(Aufruf(11, {0, 0, -5, 0, 20, 45, 5, 7.5})), Z{});

    CRekorderKontext dc;
    EXPECT_FALSE(m_Element.ZeichneAkProfil(4, dc, m_Seiten[2], 10.0, Aufruf(11, {0, 0, -5, 0, 20, 45, 5, 7.5})));
    EXPECT_FALSE(m_Element.ZeichneFormfraeserProfil(4, dc, m_Seiten[2], 10.0, Aufruf(12, {0, 0, -5, 0, 20})));
    EXPECT_TRUE(dc.m_aAufrufe.empty());
}

TEST_F(CZeichne2D, Schraegschnitte)
{
    const SFall faelle[] = {
        {"type 10 across the bar: exactly its two traces", 1, Aufruf(10, {100, 0, 0, 0, 60, 0, 20, 0, -10}),
         {"MoveTo(2000,400)", "LineTo(2200,300)", "MoveTo(2200,5100)", "LineTo(2000,5000)"}, UNVERAENDERT},
        {"type 9 with a 10 mm tool and |u| 50: second edge 20 mm back (k = 0.4)", 1,
         Aufruf(9, {150, 0, 0, -50, 0, 0, 0, 60, -10}),
         {"MoveTo(2200,400)", "LineTo(2000,400)", "MoveTo(2000,5100)", "LineTo(2200,5100)"}, UNVERAENDERT},
        {"all corners above the surface: nothing", 1, Aufruf(10, {100, 0, 5, 0, 60, 0, 20, 0, 1}), {}, UNVERAENDERT},
        {"ranges ending 1.5 mm before every edge: no trace", 1, Aufruf(10, {100, 1.5, 0, 0, 57, 0, 20, 0, -10}), {},
         UNVERAENDERT},
        {"u parallel to w: nothing", 1, Aufruf(10, {100, 0, 0, 0, 60, 0, 0, 30, 0}), {}, UNVERAENDERT},
        {"W with c8 = 0 and the far edge below the bottom: nothing", 1,
         Aufruf(10, {100, 0, 0, 0, 60, -50, 20, 0, 0}), {}, UNVERAENDERT},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_Element.m_nSeite = f.nSeite;
        EXPECT_EQ(Zeichne(f.aufruf), f.erwartet);
        EXPECT_EQ(m_Treffer, f.treffer);
    }

    // A far-edge point below the bottom slides along w onto z = -Dp exactly: the trace on
    // panel 4 ends at depth 40.
    EXPECT_EQ(Zeichne(Aufruf(10, {100, 0, 0, 0, 60, 0, 20, 0, -50})),
              (Z{"MoveTo(2000,400)", "LineTo(2160,0)", "MoveTo(2160,5400)", "LineTo(2000,5000)"}));

    // A tool place outside the table: the type 9 cut has no offset, nothing is drawn.
    m_Element.m_WzAnforderung.m_nWzPlatz = 7;
    EXPECT_EQ(Zeichne(Aufruf(9, {150, 0, 0, -50, 0, 0, 0, 60, -10})), Z{});
}

} // namespace
