// The base of the 2D drawings without windows: the scale bar's unit, step and labels, the
// rubber-band zoom with the aspect rule, the strip and the zoom limit, the cross-hair.
#include "kern/bildschirme/bearbeitungsgaenge/BgGraphikModell.h"

#include "plattform/Geraetekontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using plattform::CPoint;
using plattform::CRect;
using plattform::CSize;

namespace {

// The drawing area's mapping as the editor sets it: y upwards, the strip left out.
class CTestGraphik : public CBgGraphikModell {
public:
    void BereiteVor(plattform::CGeraetekontext& dc, const CRect& client) const override
    {
        dc.SetMapMode(plattform::MM_ANISOTROPIC);
        dc.SetWindowOrg(m_ptFensterUrsprung.x, m_ptFensterUrsprung.y);
        dc.SetWindowExt(m_sizeFenster.cx, m_sizeFenster.cy);
        dc.SetViewportExt(client.right, m_nLeistenHoehe - client.bottom + 1);
    }
};

class CFensterFake : public IBgGraphikOberflaeche {
public:
    CRect Client() const override { return m_Client; }
    void SetzeCursorPosition(CPoint p) override { m_aCursor.push_back(p); }
    void SetzePfeilcursor(bool bPfeil) override { m_bPfeil = bPfeil; }
    void Statuszeile(int nText) override { m_aStatus.push_back(nText); }
    void Neuzeichnen() override { ++m_nNeu; }

    CRect m_Client{0, 0, 800, 635};
    std::vector<CPoint> m_aCursor;
    std::vector<int> m_aStatus;
    bool m_bPfeil = false;
    int m_nNeu = 0;
};

struct SMassbandFall {
    const char* name;
    int nFensterBreite; // logical units over 1000 pixels
    double dProMm;
    double dLetzter;
    std::size_t nStriche;
    std::vector<SMassbandStrich> auswahl; // some ticks by index: x, length, label
    std::vector<std::size_t> indizes;
};

TEST(BgGraphikModell, MassbandEinheitUndBeschriftung)
{
    const SMassbandFall faelle[] = {
        {"10 px = 25 mm: step 10 mm, ticks every 50, labels every 500 reading 0.50 m", 2500, 1.0, 1000.0, 21,
         {{0, 25, "0.00 m"}, {250, 17, ""}, {500, 25, "0.50 m"}, {50, 10, ""}},
         {0, 5, 10, 1}},
        {"10 px = 8 mm: step 1 with n 8 becomes 10 mm, labels every 100 reading 0.10 m", 800, 1.0, 200.0, 21,
         {{10, 10, ""}, {50, 17, ""}, {100, 25, "0.10 m"}},
         {1, 5, 10}},
        {"10 px = 0.5 mm: ticks every 0.5, labels every 5 mm", 500, 10.0, 20.0, 41,
         {{5, 10, ""}, {25, 17, ""}, {50, 25, "   5.0 mm"}},
         {1, 5, 10}},
        {"10 px = 6000 mm: unit 1 keeps n 6, period 10", 600000, 1.0, 120000.0, 21,
         {{6000, 10, ""}, {30000, 25, "30.0 m"}},
         {1, 5}},
    };
    for (const SMassbandFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTestGraphik g;
        g.m_dEinheitenProMm = f.dProMm;
        g.m_dEinheitenProPixel = 2.5; // tick lengths 25, 17 and 10
        plattform::CRekorderKontext dc;
        dc.SetMapMode(plattform::MM_ANISOTROPIC);
        dc.SetWindowExt(f.nFensterBreite, 100);
        dc.SetViewportExt(1000, -100);
        int von = -1, bis = -1;
        const auto striche = g.MassbandStriche(dc, {0, 0, 0.0, f.dLetzter}, von, bis);
        ASSERT_EQ(striche.size(), f.nStriche);
        for (std::size_t i = 0; i < f.indizes.size(); ++i) {
            const SMassbandStrich& s = striche[f.indizes[i]];
            EXPECT_EQ(s.x, f.auswahl[i].x) << i;
            EXPECT_EQ(s.nLaenge, f.auswahl[i].nLaenge) << i;
            EXPECT_EQ(s.strText, f.auswahl[i].strText) << i;
        }
        EXPECT_EQ(von, 0);
        EXPECT_EQ(bis, static_cast<int>(f.dLetzter * f.dProMm));
    }
}

TEST(BgGraphikModell, MassbandOhneEndlicheTeilung)
{
    CTestGraphik g;
    g.m_dEinheitenProPixel = 2.5;
    int von = 0, bis = 0;
    // 10 px = 25 mm on a viewport a million pixels wide: 50,000 ticks, no bar.
    plattform::CRekorderKontext weit;
    weit.SetMapMode(plattform::MM_ANISOTROPIC);
    weit.SetWindowExt(2500000, 100);
    weit.SetViewportExt(1000000, -100);
    EXPECT_TRUE(g.MassbandStriche(weit, {0, 0, 0.0, 1e9}, von, bis).empty());
    weit.m_aAufrufe.clear();
    g.ZeichneMassband(weit, {0, 0, 0.0, 1e9});
    EXPECT_TRUE(weit.m_aAufrufe.empty());
    // No millimetres per unit: the 10-pixel length is not finite.
    g.m_dEinheitenProMm = 0.0;
    plattform::CRekorderKontext dc;
    dc.SetMapMode(plattform::MM_ANISOTROPIC);
    dc.SetWindowExt(2500, 100);
    dc.SetViewportExt(1000, -100);
    EXPECT_TRUE(g.MassbandStriche(dc, {0, 0, 0.0, 1000.0}, von, bis).empty());
}

TEST(BgGraphikModell, MassbandGezeichnet)
{
    CTestGraphik g;
    g.m_dEinheitenProPixel = 2.5;
    g.m_crMassband = plattform::RGB(1, 2, 3);
    plattform::CRekorderKontext dc;
    dc.SetMapMode(plattform::MM_ANISOTROPIC);
    dc.SetWindowExt(2500, 100);
    dc.SetViewportExt(1000, -100);
    dc.m_aAufrufe.clear();
    g.ZeichneMassband(dc, {100, 40, 0.0, 100.0});
    const auto& z = dc.m_aAufrufe;
    ASSERT_GE(z.size(), 6u);
    EXPECT_EQ(z[0], "SelectObject(Stift(0,0,030201))");
    // The first tick at 0 mm: 10 px long with its label centred (6 characters of 8 px,
    // 48 px = 120 units, half 60) 10 px below the base line.
    EXPECT_EQ(z[2], "MoveTo(100,40)");
    EXPECT_EQ(z[3], "LineTo(100,15)");
    EXPECT_EQ(z[4], "TextOut(40,15,0.00 m)");
    EXPECT_EQ(z[z.size() - 3], "LineTo(200,40)") << "base line from 0 to 100 mm";
    EXPECT_EQ(z.back(), "SelectObject(Stift(0,0,000000))");
}

class CZoom : public ::testing::Test {
protected:
    CZoom()
    {
        // 10 logical units per pixel over the 600-pixel drawing area of 800 x 635.
        g.m_nLeistenHoehe = 35;
        g.m_ptFensterUrsprung = {0, 6000};
        g.m_sizeFenster = {8000, 6000};
        g.m_ptLeisteUrsprung = {0, 350};
        g.m_sizeLeiste = {8000, 350};
    }
    void Ziehe(CPoint von, CPoint bis)
    {
        g.LButtonDown(von, f);
        g.MouseMove(bis, f);
        g.LButtonUp(bis, f);
    }
    CTestGraphik g;
    CFensterFake f;
};

TEST_F(CZoom, BreitesBandBehaeltBreiteUndBleibtUeberDerLeiste)
{
    // 600 x 60 is wider than 800 : 600; its height becomes 450, pushed up from the client's
    // bottom (635) and then above the strip (600): device 100,149 .. 700,599.
    Ziehe({100, 500}, {700, 560});
    EXPECT_EQ(g.m_ptFensterUrsprung, (CPoint{1000, 4508}));
    EXPECT_EQ(g.m_sizeFenster, (CSize{6000, 4508}));
    EXPECT_EQ(g.m_ptLeisteUrsprung, (CPoint{1000, 350}));
    EXPECT_EQ(g.m_sizeLeiste, (CSize{6000, 350}));
    EXPECT_TRUE(f.m_aStatus.empty());
    EXPECT_EQ(f.m_nNeu, 1);
    EXPECT_FALSE(g.m_bBandStart);
    EXPECT_TRUE(g.Gummiband() == CRect{});
    EXPECT_TRUE(g.m_bFadenkreuz);
    EXPECT_EQ(g.m_ptFadenkreuz, (CPoint{700, 560}));
}

TEST_F(CZoom, HohesBandBekommtSeineBreiteAusDemSeitenverhaeltnis)
{
    // 30 x 300 upright, dragged to the left: width 400 from x 500, which would leave the
    // client on the left, so the band is moved to start at 0.
    Ziehe({300, 100}, {270, 400});
    EXPECT_EQ(g.m_ptFensterUrsprung.x, 0);
    EXPECT_EQ(g.m_sizeFenster, (CSize{4000, 3005}));
}

TEST_F(CZoom, GrenzeKlickUndLeiste)
{
    const CPoint urspr = g.m_ptFensterUrsprung;
    const CSize ausd = g.m_sizeFenster;
    // 10 pixels are 100 units, 0.125 per client pixel: refused with 33226.
    Ziehe({100, 100}, {110, 105});
    EXPECT_EQ(f.m_aStatus, std::vector<int>{IDS_MAX_ZOOM});
    EXPECT_EQ(g.m_ptFensterUrsprung, urspr);
    EXPECT_EQ(g.m_sizeFenster, ausd);

    // A click never zooms.
    f.m_aStatus.clear();
    f.m_nNeu = 0;
    g.LButtonDown({300, 300}, f);
    g.LButtonUp({300, 300}, f);
    EXPECT_TRUE(f.m_aStatus.empty());
    EXPECT_EQ(f.m_nNeu, 0);
    EXPECT_EQ(g.m_sizeFenster, ausd);

    // A press in the strip starts at its upper edge and moves the cursor there.
    g.LButtonDown({400, 620}, f);
    EXPECT_EQ(g.m_ptBandStart, (CPoint{400, 600}));
    ASSERT_FALSE(f.m_aCursor.empty());
    EXPECT_EQ(f.m_aCursor.back(), (CPoint{400, 600}));
    EXPECT_TRUE(f.m_bPfeil);
    EXPECT_FALSE(g.m_bKoordinatenAnzeige);
    // Dragging into the strip keeps the band above it.
    g.MouseMove({500, 630}, f);
    EXPECT_EQ(g.Gummiband(), (CRect{400, 600, 500, 600}));
}

TEST_F(CZoom, FadenkreuzFolgtUndVerschwindetAmRand)
{
    g.MouseMove({10, 20}, f);
    EXPECT_TRUE(g.m_bVerfolgen);
    EXPECT_TRUE(g.m_bFadenkreuz);
    EXPECT_EQ(g.m_ptFadenkreuz, (CPoint{10, 20}));
    g.MouseMove({30, 620}, f); // the strip is allowed while tracking
    EXPECT_EQ(g.m_ptFadenkreuz, (CPoint{30, 620}));
    g.MouseMove({-1, 620}, f);
    EXPECT_FALSE(g.m_bFadenkreuz);
    g.MouseMove({5, 5}, f);
    EXPECT_TRUE(g.m_bFadenkreuz);
}

} // namespace
