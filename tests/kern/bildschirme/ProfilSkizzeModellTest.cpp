// The profile sketch without its window: fitting, the zoom states with their rectangles, the
// depth limit, millimetres under the mouse with and without a drawing, and snapping.
#include "kern/bildschirme/verwaltung/ProfilSkizzeModell.h"

#include "plattform/AtomareDatei.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using S = CProfilSkizzeModell;
using plattform::CPoint;

namespace {

std::string RechteckDxf(double w, double h)
{
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    const double p[5][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        s += "0\nLINE\n8\nKontur\n10\n" + std::to_string(p[i][0]) + "\n20\n" + std::to_string(p[i][1]) + "\n11\n" +
             std::to_string(p[i + 1][0]) + "\n21\n" + std::to_string(p[i + 1][1]) + "\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

class ProfilSkizze : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_tmp / "dxf");
        fs::create_directories(m_tmp / "anlagen");
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_tmp / "dxf/123456.dxf", RechteckDxf(100, 50)));
        m_skizze.SetzeVerzeichnisse(m_tmp / "dxf", m_tmp / "anlagen");
        m_skizze.SetzeGroesse(320, 270);
        m_profil.m_bGueltig = 1;
        m_profil.m_dKollMax = m_profil.m_dHuellMax = {0.0, 100.0, 50.0};
        m_profil.m_szAnlage = "0.00";
    }
    kervtest::CTempVerzeichnis m_tmp{"kerv_profilskizze"};
    CProfilDaten m_profil;
    S m_skizze;
};

} // namespace

TEST_F(ProfilSkizze, ZoomStatesWithTheirRectanglesAndTheFullExtentBeyondIt)
{
    ASSERT_TRUE(m_skizze.ZeigeProfil("123456.01", m_profil, 1));
    ASSERT_TRUE(m_skizze.HatZeichnung());
    EXPECT_EQ(m_skizze.ZoomZustand(), S::EINGEPASST);
    EXPECT_EQ(m_skizze.Balken().size(), 2u);
    // 300 x 250 pixels of drawing area, 10,000 units a pixel; 100 x 50 mm fit by the width.
    EXPECT_EQ(m_skizze.Voll().cx, 3000000);
    EXPECT_EQ(m_skizze.Voll().cy, 2500000);
    EXPECT_DOUBLE_EQ(m_skizze.Massstab(), 30000.0);

    // A release where the button went down does not zoom; a mouse rectangle is widened to the
    // window's aspect ratio until a zoom command came.
    bool bGezoomt = true;
    m_skizze.LinkeTasteLos({100, 100}, {100, 100}, &bGezoomt);
    EXPECT_FALSE(bGezoomt);
    EXPECT_EQ(m_skizze.ZoomZustand(), S::EINGEPASST);
    ASSERT_TRUE(m_skizze.LinkeTasteLos({50, 60}, {110, 80}, &bGezoomt));
    EXPECT_EQ(m_skizze.ZoomZustand(), S::GEZOOMT);
    const double seite = static_cast<double>(m_skizze.Fenster().cx) / m_skizze.Fenster().cy;
    EXPECT_NEAR(seite, 320.0 / 270.0, 0.02);
    EXPECT_TRUE(m_skizze.Balken().empty());

    // Zoom in by command: 0.8 of the window about its middle, no longer widened.
    const auto vorher = m_skizze.Fenster();
    double y0 = 0, z0 = 0, y1 = 0, z1 = 0;
    m_skizze.PixelZuMm({160, 135}, y0, z0);
    m_skizze.ZeigeProfil("123456.01", m_profil, 4);
    m_skizze.PixelZuMm({160, 135}, y1, z1);
    EXPECT_NEAR(y1, y0, 1.0);
    EXPECT_NEAR(z1, z0, 1.0);
    EXPECT_TRUE(m_skizze.RechteckFest());
    EXPECT_EQ(m_skizze.ZoomZustand(), S::GEZOOMT);
    EXPECT_NEAR(m_skizze.Fenster().cx, vorher.cx * 0.6, vorher.cx * 0.01);

    // Zooming out past the full extent: state 3 without bars, back to state 1 at the next load.
    for (int i = 0; i < 8 && m_skizze.ZoomZustand() != S::VOLL; ++i)
        m_skizze.ZeigeProfil("123456.01", m_profil, 3);
    EXPECT_EQ(m_skizze.ZoomZustand(), S::VOLL);
    EXPECT_EQ(m_skizze.Fenster().cx, m_skizze.Voll().cx);
    EXPECT_TRUE(m_skizze.Balken().empty());
    m_skizze.ZeigeProfil("123456.01", m_profil, 0);
    EXPECT_EQ(m_skizze.ZoomZustand(), S::EINGEPASST);
    EXPECT_EQ(m_skizze.Balken().size(), 2u);
}

TEST_F(ProfilSkizze, ZoomBeyondTheDepthLimitIsRefusedAndKeepsTheWindow)
{
    m_skizze.ZeigeProfil("123456.01", m_profil, 1);
    // A rectangle of 8 x 8 pixels at 10,000 units a pixel goes on; 0.2 units a pixel stop it.
    int n = 0;
    while (!m_skizze.ZuTief() && n < 60) {
        m_skizze.ZeigeProfil("123456.01", m_profil, 4);
        ++n;
    }
    ASSERT_TRUE(m_skizze.ZuTief());
    EXPECT_GT(n, 10);
    const auto fenster = m_skizze.Fenster();
    const auto ursprung = m_skizze.FensterUrsprung();
    m_skizze.ZeigeProfil("123456.01", m_profil, 4);
    EXPECT_TRUE(m_skizze.ZuTief());
    EXPECT_EQ(m_skizze.Fenster().cx, fenster.cx);
    EXPECT_EQ(m_skizze.FensterUrsprung().x, ursprung.x);
    EXPECT_EQ(m_skizze.ZoomZustand(), S::GEZOOMT);
}

TEST(ProfilSkizzeFang, NearestEndPointAndMidpointOfASpanningLine)
{
    using V = std::vector<CVektor>;
    double x = 0, y = 0;
    // The first of equal distances wins.
    ASSERT_TRUE(S::NaechsterPunkt(V{{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}}, 0, 0, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(10.0, 0.0));
    ASSERT_TRUE(S::NaechsterPunkt(V{{10, 0, 0}, {3, 4, 0}}, 0, 0, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(3.0, 4.0));
    EXPECT_FALSE(S::NaechsterPunkt(V{}, 0, 0, x, y));

    // Lines as pairs: the first spans neither x = 50 nor y = 20 strictly; of the other two the
    // vertical one lies nearer.
    const V linien = {{0, 10, 0}, {50, 10, 0}, {0, 40, 0}, {100, 40, 0}, {60, -100, 0}, {60, 100, 0}};
    ASSERT_TRUE(S::LinienMitte(linien, 50, 20, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(60.0, 0.0));
    ASSERT_TRUE(S::LinienMitte(linien, 20, 35, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(50.0, 40.0));
    EXPECT_FALSE(S::LinienMitte(V{{0, 0, 0}, {10, 10, 0}}, 20, 20, x, y));
}

TEST_F(ProfilSkizze, SnappingAndMillimetresUnderTheMouse)
{
    // Without a drawing: the envelope picture's scale, Z upwards from the lower left corner.
    ASSERT_TRUE(m_skizze.ZeigeProfil("999999.01", m_profil, 1));
    EXPECT_FALSE(m_skizze.HatZeichnung());
    plattform::CRekorderKontext dc;
    m_skizze.Zeichne(dc);
    EXPECT_EQ(std::count_if(dc.m_aAufrufe.begin(), dc.m_aAufrufe.end(),
                            [](const std::string& z) { return z.rfind("Rectangle(", 0) == 0; }),
              2)
        << "the two envelopes";
    CPoint treffer;
    EXPECT_FALSE(m_skizze.FangePunkt({100, 100}, S::FANG_ENDPUNKT, treffer));
    double y = -1, z = -1;
    m_skizze.PixelZuMm({15, 255}, y, z);
    EXPECT_NEAR(y, 0.0, 0.5);
    EXPECT_NEAR(z, 0.0, 0.5);
    m_skizze.Bewege({15 + 150, 255 - 75});
    EXPECT_NEAR(m_skizze.Y(), 50.0, 1.0);
    EXPECT_NEAR(m_skizze.Z(), 25.0, 1.0);
    EXPECT_EQ(m_skizze.StatusText().substr(0, 2), "Y:");

    // With the drawing: a click snaps to an end point of the outline, in mm.
    m_skizze.ZeigeProfil("123456.01", m_profil, 1);
    ASSERT_TRUE(m_skizze.FangePunkt({300, 20}, S::FANG_ENDPUNKT, treffer));
    EXPECT_NEAR(m_skizze.Y(), 100.0, 0.01);
    EXPECT_NEAR(m_skizze.Z(), 50.0, 0.01);
    ASSERT_TRUE(m_skizze.FangePunkt({100, 250}, S::FANG_LINIENMITTE, treffer));
    EXPECT_NEAR(m_skizze.Y(), 50.0, 0.01);
    EXPECT_NEAR(m_skizze.Z(), 0.0, 0.01);
    EXPECT_FALSE(m_skizze.FangePunkt({100, 250}, 0, treffer));
}
