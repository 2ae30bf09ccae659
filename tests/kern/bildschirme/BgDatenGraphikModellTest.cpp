// The editor's unfolded drawing without windows: layout golden values, the envelopes widened
// by an element, degenerate and invalid profiles, readout, picking, selection and blinking,
// and the macro reference symbol.
//
// Fixture profile: collision envelope (0, 0, 0)..(1000, 60, 40), machining envelope
// (10, 5, 2)..(990, 55, 38); logical range 100000, margins 10, strip 35. On a client of
// 800 x 400: u = 100000 / 800 = 125; the width limits the scale, s = 760 * 125 / 1080 =
// 87.962962...; the middle column starts at [2 * 10 * 125 + 40 s] = 6018.
#include "kern/bildschirme/bearbeitungsgaenge/BgDatenGraphikModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/MakroEintrag.h"

#include "plattform/Format.h"
#include "plattform/Geraetekontext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using plattform::CPoint;
using plattform::CRect;

namespace {

using Punkte = std::array<CPoint, 5>;

struct SSeiteSoll {
    int nSeite;
    CRect bereich;
    CPoint ursprung;
    Punkte kollision;
    Punkte huelle;
};

class CBgDatenGraphik : public ::testing::Test {
protected:
    CBgDatenGraphik() : m_Modell(1.0, 1.0, 100000.0)
    {
        auto& p = m_Bg.m_ProfilDaten;
        p.m_dKollMin = {0.0, 0.0, 0.0};
        p.m_dKollMax = {1000.0, 60.0, 40.0};
        p.m_dHuellMin = {10.0, 5.0, 2.0};
        p.m_dHuellMax = {990.0, 55.0, 38.0};
        p.m_dMaxSpannbockabstand = 1000.0;
    }

    CBasisEintrag& Eintrag(short nSeite, int nStatus, std::initializer_list<double> kreis = {})
    {
        auto e = std::make_unique<CBasisEintrag>();
        e->m_nSeite = nSeite;
        e->m_nStatus = nStatus;
        if (kreis.size() > 0) {
            CGraphikelementAufruf a;
            a.m_nTyp = 2;
            for (double w : kreis) {
                CParameterEintrag par;
                par.m_dWert = w;
                a.m_aParameter.push_back(par);
            }
            e->m_aGraphikelementAufrufe.push_back(a);
        }
        m_Bg.m_aBasisEintraege.push_back(std::move(e));
        return *m_Bg.m_aBasisEintraege.back();
    }

    void PruefeSeiten(const std::vector<SSeiteSoll>& soll)
    {
        for (const SSeiteSoll& s : soll) {
            SCOPED_TRACE("side " + std::to_string(s.nSeite));
            const CBgSeitenansicht& f = m_Modell.m_aSeiten[static_cast<std::size_t>(s.nSeite)];
            EXPECT_EQ(f.m_rcBereich, s.bereich);
            EXPECT_EQ(f.m_ptUrsprung, s.ursprung);
            EXPECT_EQ(f.m_aptKollisionskurve, s.kollision);
            EXPECT_EQ(f.m_aptHuellkurve, s.huelle);
        }
    }

    CBgDaten m_Bg;
    CBgDatenGraphikModell m_Modell;
    const CRect m_Client{0, 0, 800, 400};
};

TEST_F(CBgDatenGraphik, AufteilungAufZweiFenstergroessen)
{
    m_Modell.Aufteilen(m_Bg, m_Client);
    ASSERT_TRUE(m_Modell.m_bAufgeteilt);
    EXPECT_DOUBLE_EQ(m_Modell.m_dEinheitenProPixel, 125.0);
    EXPECT_DOUBLE_EQ(m_Modell.m_dEinheitenProMm, 95000.0 / 1080.0);
    PruefeSeiten({
        {4, {6018, 12546, 93981, 16064}, {6018, 12546},
         {{{6018, 12546}, {93980, 12546}, {93980, 16064}, {6018, 16064}, {6018, 12546}}},
         {{{6897, 12721}, {93101, 12721}, {93101, 15888}, {6897, 15888}, {6897, 12721}}}},
        {1, {6018, 6018, 93981, 11296}, {6018, 6018},
         {{{6018, 6018}, {93980, 6018}, {93980, 11295}, {6018, 11295}, {6018, 6018}}},
         {{{6897, 6457}, {93101, 6457}, {93101, 10855}, {6897, 10855}, {6897, 6457}}}},
        {2, {6018, 1250, 93981, 4768}, {6018, 1250},
         {{{6018, 1250}, {93980, 1250}, {93980, 4768}, {6018, 4768}, {6018, 1250}}},
         {{{6897, 1425}, {93101, 1425}, {93101, 4592}, {6897, 4592}, {6897, 1425}}}},
        {5, {1250, 6018, 4768, 11296}, {1250, 6018},
         {{{1250, 6018}, {4768, 6018}, {4768, 11295}, {1250, 11295}, {1250, 6018}}},
         {{{1425, 6457}, {4592, 6457}, {4592, 10855}, {1425, 10855}, {1425, 6457}}}},
        {6, {95231, 6018, 98750, 11296}, {95231, 6018},
         {{{95231, 6018}, {98749, 6018}, {98749, 11295}, {95231, 11295}, {95231, 6018}}},
         {{{95406, 6457}, {98573, 6457}, {98573, 10855}, {95406, 10855}, {95406, 6457}}}},
    });
    EXPECT_EQ(m_Modell.m_Massband.nStartX, 6018);
    EXPECT_EQ(m_Modell.m_Massband.nBasisY, 4375);
    EXPECT_EQ(m_Modell.m_Massband.dErster, 0.0);
    EXPECT_EQ(m_Modell.m_Massband.dLetzter, 1000.0);
    // The first layout shows the whole drawing above the strip.
    EXPECT_EQ(m_Modell.m_ptFensterUrsprung, (CPoint{0, 45625}));
    EXPECT_EQ(m_Modell.m_sizeFenster, (plattform::CSize{100000, 45625}));
    EXPECT_EQ(m_Modell.m_ptLeisteUrsprung, (CPoint{0, 4375}));

    // 1280 x 1024: u = 78.125; the width limits again.
    m_Modell.Aufteilen(m_Bg, {0, 0, 1280, 1024});
    PruefeSeiten({
        {4, {5150, 11313, 94849, 14901}, {5150, 11313},
         {{{5150, 11313}, {94849, 11313}, {94849, 14900}, {5150, 14900}, {5150, 11313}}},
         {{{6046, 11492}, {93952, 11492}, {93952, 14721}, {6046, 14721}, {6046, 11492}}}},
        {1, {5150, 5150, 94849, 10532}, {5150, 5150},
         {{{5150, 5150}, {94849, 5150}, {94849, 10531}, {5150, 10531}, {5150, 5150}}},
         {{{6046, 5598}, {93952, 5598}, {93952, 10083}, {6046, 10083}, {6046, 5598}}}},
        {2, {5150, 781, 94849, 4369}, {5150, 781},
         {{{5150, 781}, {94849, 781}, {94849, 4368}, {5150, 4368}, {5150, 781}}},
         {{{6046, 960}, {93952, 960}, {93952, 4189}, {6046, 4189}, {6046, 960}}}},
        {5, {781, 5150, 4369, 10532}, {781, 5150},
         {{{781, 5150}, {4368, 5150}, {4368, 10531}, {781, 10531}, {781, 5150}}},
         {{{960, 5598}, {4189, 5598}, {4189, 10083}, {960, 10083}, {960, 5598}}}},
        {6, {95630, 5150, 99218, 10532}, {95630, 5150},
         {{{95630, 5150}, {99217, 5150}, {99217, 10531}, {95630, 10531}, {95630, 5150}}},
         {{{95809, 5598}, {99038, 5598}, {99038, 10083}, {95809, 10083}, {95809, 5598}}}},
    });
    EXPECT_EQ(m_Modell.m_Massband.nStartX, 5150);
    EXPECT_EQ(m_Modell.m_Massband.nBasisY, 2734);
}

TEST_F(CBgDatenGraphik, ElementUeberDieHuelleVerbreitertSeineAchsen)
{
    // A side-1 element from x -50 to 100 and y up to 80: X from -50 widens panels 4, 1, 2 (and
    // moves their origins right of the column's edge); Y up to 80 widens panels 5, 1, 6.
    CBasisEintrag& e = Eintrag(1, 0);
    e.m_adLokalMin = {-50.0, 0.0};
    e.m_adLokalMax = {100.0, 80.0};
    Eintrag(2, 2).m_adLokalMax = {5000.0, 5000.0}; // status 2: no part of the layout
    m_Modell.Aufteilen(m_Bg, m_Client);
    const auto& S = m_Modell.m_aSeiten;
    EXPECT_EQ(S[1].m_rcBereich, (CRect{5862, 5862, 94137, 12588}));
    EXPECT_EQ(S[1].m_ptUrsprung, (CPoint{10066, 5862}));
    EXPECT_EQ(S[4].m_rcBereich, (CRect{5862, 13838, 94137, 17201}));
    EXPECT_EQ(S[2].m_ptUrsprung, (CPoint{10066, 1250}));
    EXPECT_EQ(S[5].m_rcBereich, (CRect{1250, 5862, 4612, 12588}));
    EXPECT_EQ(S[6].m_rcBereich, (CRect{95387, 5862, 98750, 12588}));
    // The collision outline keeps the envelope's size.
    EXPECT_EQ(S[1].m_aptKollisionskurve[2], (CPoint{94136, 10906}));
    EXPECT_EQ(m_Modell.m_Massband.nStartX, 5863);
    EXPECT_EQ(m_Modell.m_Massband.dErster, -50.0);
}

TEST_F(CBgDatenGraphik, EntarteteUndUngueltigeProfile)
{
    m_Modell.Aufteilen(m_Bg, m_Client);
    const auto vorher = m_Modell.m_aSeiten[1];
    // No X extent: the layout stays as it was, still valid.
    m_Bg.m_ProfilDaten.m_dKollMax[0] = 0.0;
    m_Bg.m_ProfilDaten.m_dHuellMax[0] = 0.0;
    m_Bg.m_ProfilDaten.m_dHuellMin[0] = 0.0;
    m_Modell.Aufteilen(m_Bg, m_Client);
    EXPECT_TRUE(m_Modell.m_bAufgeteilt);
    EXPECT_EQ(m_Modell.m_aSeiten[1].m_rcBereich, vorher.m_rcBereich);

    // An invalid profile: nothing drawn, clicks and the readout ignored.
    Eintrag(1, 0, {0, 0, 0, 10}).m_rcTreffer = {0, 0, 800, 400};
    m_Bg.m_ProfilDaten.m_dKollMax[1] = 0.5;
    m_Modell.Aufteilen(m_Bg, m_Client);
    EXPECT_FALSE(m_Modell.m_bAufgeteilt);
    plattform::CRekorderKontext dc;
    m_Modell.Zeichne(dc, m_Client, {&m_Bg, nullptr, nullptr, nullptr});
    EXPECT_TRUE(dc.m_aAufrufe.empty());
    EXPECT_EQ(m_Modell.Waehle({10, 10}, m_Bg, nullptr), nullptr);
    std::string x = "alt", y = "alt";
    EXPECT_FALSE(m_Modell.Position({400, 200}, m_Client, x, y));
    EXPECT_EQ(x + y, "");
}

TEST_F(CBgDatenGraphik, KoordinatenAnzeige)
{
    m_Modell.Aufteilen(m_Bg, m_Client);
    std::string x, y;
    // Side 4 counts its vertical axis down from K1z = 40; side 6 its horizontal one from K1z.
    ASSERT_TRUE(m_Modell.Position({100, 250}, m_Client, x, y));
    EXPECT_EQ(x, "  73.69");
    EXPECT_EQ(y, "  20.18");
    ASSERT_TRUE(m_Modell.Position({780, 300}, m_Client, x, y));
    EXPECT_EQ(x, "  14.21");
    EXPECT_EQ(y, "  22.78");
    // Between the panels: both empty.
    EXPECT_FALSE(m_Modell.Position({400, 5}, m_Client, x, y));
    EXPECT_EQ(CBgDatenGraphikModell::Statustext(x, y), "X:  Y:");
}

TEST_F(CBgDatenGraphik, AuswahlBlinkenUndPicken)
{
    CBasisEintrag& a = Eintrag(1, 0, {10, 10, 0, 5});
    CBasisEintrag& b = Eintrag(1, 0, {12, 10, 0, 5});
    CBasisEintrag& c = Eintrag(1, 1, {11, 10, 0, 5});
    Eintrag(1, 2, {11, 10, 0, 5});
    m_Modell.Aufteilen(m_Bg, m_Client);

    // Status 0 and 1 are drawn (the current one white), status 2 not; each drawn entry
    // records its hit rectangle.
    plattform::CRekorderKontext dc;
    m_Modell.Zeichne(dc, m_Client, {&m_Bg, nullptr, &c, nullptr});
    const auto& z = dc.m_aAufrufe;
    EXPECT_EQ(std::count(z.begin(), z.end(), "SelectObject(Stift(0,0,00ff00))"), 2);
    EXPECT_EQ(std::count_if(z.begin(), z.end(), [](const std::string& s) { return s.rfind("Arc(", 0) == 0; }), 3);
    EXPECT_NE(a.m_rcTreffer, CBasisEintrag::SRechteck{});

    // Overlapping entries: the later one in the list; status 1 is never picked.
    const CPoint mitte{(b.m_rcTreffer.left + b.m_rcTreffer.right) / 2 - 1, (b.m_rcTreffer.top + b.m_rcTreffer.bottom) / 2};
    EXPECT_EQ(m_Modell.Waehle(mitte, m_Bg, nullptr), &b);
    EXPECT_EQ(m_Modell.Waehle({-100, -100}, m_Bg, nullptr), nullptr);

    // Blinking: a current entry of status 1 does not blink; of status 0 it turns white and
    // green in turn.
    plattform::CRekorderKontext blink;
    EXPECT_FALSE(m_Modell.Blinke(blink, m_Client, {&m_Bg, nullptr, &c, nullptr}));
    const bool phase = m_Modell.m_bBlinkPhase;
    EXPECT_TRUE(m_Modell.Blinke(blink, m_Client, {&m_Bg, nullptr, &a, nullptr}));
    EXPECT_NE(m_Modell.m_bBlinkPhase, phase);
    EXPECT_TRUE(m_Modell.Blinke(blink, m_Client, {&m_Bg, nullptr, &a, nullptr}));
    EXPECT_EQ(m_Modell.m_bBlinkPhase, phase);

    // With a current macro call its entries are the selected ones; an index beyond the
    // entries is skipped.
    CMakroEintrag aufruf;
    aufruf.m_aBasisIndizes = {1, 99};
    const SBgZeichenStand s{&m_Bg, &aufruf, &a, nullptr};
    EXPECT_FALSE(m_Modell.IstAusgewaehlt(s, 0));
    EXPECT_TRUE(m_Modell.IstAusgewaehlt(s, 1));
    EXPECT_FALSE(m_Modell.IstAusgewaehlt(s, 99));
}

TEST_F(CBgDatenGraphik, MakroBezugssymbol)
{
    m_Modell.Aufteilen(m_Bg, m_Client);
    // p = 1000 / 8 = 125 logical units per pixel: arrows 20 px = 2500, barbs 16 and 4 px,
    // cross 5 px = 625. Side 1's origin is (6018, 6018), s = 87.96...
    struct SFall {
        const char* name;
        int nDrehCode, nSpiegelBits, nSpeicherX, nSpeicherY;
        CPoint ecke, bSpitze, kreuzLinks;
    } const faelle[] = {
        {"unbound, machining envelope corner (10, 5)", 0, 0, 0, 0, {6897, 6457}, {6897, 8957}, {15068, 8217}},
        {"rotation code 2, bound: collision corner (1000, 60)", 2, 0, 1, 1, {93980, 11295}, {93980, 8795},
         {84559, 9536}},
        {"mirror bit 1, unbound: (990, 5), arrows -a +b", 0, 1, 0, 0, {93101, 6457}, {93101, 8957}, {83680, 8217}},
        {"mirror bit 2, Y bound: (10, 60), arrows +a -b", 0, 2, 0, 1, {6897, 11295}, {6897, 8795}, {15068, 9536}},
        {"X bound: (0, 5)", 0, 0, 1, 0, {6018, 6457}, {6018, 8957}, {14189, 8217}},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CMakroEintrag aufruf;
        aufruf.m_nStatus = 0;
        auto& d = aufruf.m_AufrufDaten;
        d.m_nSeite = 1;
        d.m_dPositionX = 100.0;
        d.m_dPositionY = 20.0;
        d.m_nDrehCode = f.nDrehCode;
        d.m_nSpiegelBits = f.nSpiegelBits;
        d.m_nPositionsspeicherX = f.nSpeicherX;
        d.m_nPositionsspeicherY = f.nSpeicherY;
        plattform::CRekorderKontext dc;
        m_Modell.ZeichneMakroBezug(dc, m_Client, m_Bg, aufruf);
        const auto& z = dc.m_aAufrufe;
        const auto ab = std::find(z.begin(), z.end(), "SelectObject(Stift(0,0,ffffff))");
        ASSERT_EQ(z.end() - ab, 17) << "white pen, 10 arrow calls, red pen, cross, restore";
        EXPECT_EQ(ab[1], plattform::Formatiere("MoveTo(%d,%d)", f.ecke.x, f.ecke.y));
        EXPECT_EQ(ab[2], plattform::Formatiere("LineTo(%d,%d)", f.bSpitze.x, f.bSpitze.y));
        EXPECT_EQ(ab[11], "SelectObject(Stift(0,0,0000fa))");
        EXPECT_EQ(ab[12], plattform::Formatiere("MoveTo(%d,%d)", f.kreuzLinks.x, f.kreuzLinks.y));
    }
    // A call on side 3 has no symbol.
    CMakroEintrag unten;
    unten.m_AufrufDaten.m_nSeite = 3;
    plattform::CRekorderKontext dc;
    m_Modell.ZeichneMakroBezug(dc, m_Client, m_Bg, unten);
    EXPECT_TRUE(dc.m_aAufrufe.empty());
}

} // namespace
