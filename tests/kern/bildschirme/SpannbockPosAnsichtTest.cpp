// The clamp positioning view's geometry as recorded draw calls: scale, outline, the machinings'
// rectangles by side with the 4-pixel band, the side views of two passes, the place arrows and
// a drag by device pixels. Expected values derived by hand.
//
// Fixture: the clamp search's 8 clamps (100 wide, offsets 10/10, top Z 50) on a machine whose
// X-Max is 7000; a view 1000 x 150 pixels, so u = 3000, M = 105000, s = 2790000 / 7050 =
// 395.7446... per mm. Machine places at 1000 and 4500; the pass 3000 long with the collision
// envelope Y 0..100, Z 0..80 and the machining envelope Y 5..95, Z 5..75.

#include "../spannboecke/AchtSpannboecke.h"

#include "kern/bildschirme/produktion/SpannbockPosAnsicht.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using plattform::CPoint;

class StilleUi : public ISpannbockPosOberflaeche {
public:
    void Meldung(int, const std::string&) override {}
    EBgAntwort Frage(int, EBgKnoepfe, bool) override { return EBgAntwort::Nein; }
    void Statuszeile(int) override {}
    void Aktualisiere(int) override {}
};

// The window's side of the base's band and cross-hair: a client of 1000 x 150.
class COberflaeche : public IBgGraphikOberflaeche {
public:
    plattform::CRect Client() const override { return {0, 0, 1000, 150}; }
    void SetzeCursorPosition(CPoint p) override { m_Cursor = p; }
    void SetzePfeilcursor(bool) override {}
    void Statuszeile(int n) override { m_nText = n; }
    void Neuzeichnen() override {}
    CPoint m_Cursor{-1, -1};
    int m_nText = 0;
};

void Huellen(CBgDaten& bg, double dHoehe)
{
    CProfilDaten& p = bg.m_ProfilDaten;
    p.m_dKollMin = {0, 0, 0};
    p.m_dKollMax = {3000, 100, dHoehe};
    p.m_dHuellMin = {0, 5, 5};
    p.m_dHuellMax = {3000, 95, dHoehe - 5};
}

class SpannbockPosAnsicht : public ::testing::Test {
protected:
    SpannbockPosAnsicht()
    {
        AchtSpannboecke(m_Maschine, m_Daten, m_Verwaltung, 7000.0);
        m_Maschine.m_dMinProfilueberstand = 20.0;
        for (CSpannbockDaten& d : m_Daten)
            d.m_dMaxPosition = 7000.0;
        m_Ruest.spannbock = {&m_Maschine, &m_Daten, nullptr, nullptr, 0.5};
        m_Ruest.pSpannbockVerwaltung = &m_Verwaltung;
        m_Plaetze.m_aAufspannplaetze.resize(2);
        m_Plaetze.m_aAufspannplaetze[0].m_dPosition = 1000.0;
        m_Plaetze.m_aAufspannplaetze[1].m_dPosition = 4500.0;
        m_Bg.m_dLaenge = 3000.0;
        m_Bg.m_ProfilDaten.m_dMaxSpannbockabstand = 1800.0;
        m_Bg.m_Kopfdaten.m_strBgName = "BG000001.01";
        Huellen(m_Bg, 80.0);
        m_pModell = std::make_unique<CSpannbockPosModell>(CSpannbockPosUmgebung{&m_Ruest, &m_Plaetze, m_Temp.Pfad(), nullptr, nullptr, WzTypNamenVorgabe()}, m_Ui);
    }

    // A circle of radius r at (x, y) of its side's frame.
    static void Kreis(CBasisEintrag& e, double x, double y, double r)
    {
        CGraphikelementAufruf a;
        a.m_nTyp = 2;
        a.m_aParameter.resize(4);
        a.m_aParameter[0].m_dWert = x;
        a.m_aParameter[1].m_dWert = y;
        a.m_aParameter[3].m_dWert = r;
        e.m_aGraphikelementAufrufe.push_back(a);
    }

    CBasisEintrag& Element(short nSeite, CBasisEintrag::Bereich b)
    {
        m_Bg.m_aBasisEintraege.push_back(std::make_unique<CBasisEintrag>());
        CBasisEintrag& e = *m_Bg.m_aBasisEintraege.back();
        e.NeueKennung();
        e.m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
        e.m_nStatus = 0;
        e.m_nSeite = nSeite;
        e.m_Bearbeitungsbereich = b;
        return e;
    }

    // Opens the screen (with the pass, or with the machine's places) and lays the view out.
    CSpannbockPosAnsicht& Ansicht(bool bMitBg = true)
    {
        EXPECT_TRUE(m_pModell->Oeffne(bMitBg ? &m_Bg : nullptr));
        m_pAnsicht = std::make_unique<CSpannbockPosAnsicht>(*m_pModell);
        m_pAnsicht->Initialisiere(1000, 150);
        return *m_pAnsicht;
    }

    std::vector<std::string> Zeichne()
    {
        plattform::CRekorderKontext dc;
        m_pAnsicht->Zeichne(dc);
        return dc.m_aAufrufe;
    }

    static long Anzahl(const std::vector<std::string>& a, const std::string& s)
    {
        return std::count(a.begin(), a.end(), s);
    }

    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_Daten;
    CSpannbockVerwaltung m_Verwaltung;
    CAufspannplatzUmgebung m_Ruest;
    CAufspannplatzVerwaltung m_Plaetze;
    CBgDaten m_Bg;
    kervtest::CTempVerzeichnis m_Temp{"kerv_spannbockansicht"};
    StilleUi m_Ui;
    std::unique_ptr<CSpannbockPosModell> m_pModell;
    std::unique_ptr<CSpannbockPosAnsicht> m_pAnsicht;
};

TEST_F(SpannbockPosAnsicht, MassstabUndUmriss)
{
    // Without envelopes the outline spans only the bars: Hs = 0.
    Huellen(m_Bg, 0.0);
    m_Bg.m_ProfilDaten.m_dKollMax[1] = 0.0;
    m_Bg.m_ProfilDaten.m_dHuellMin = m_Bg.m_ProfilDaten.m_dHuellMax = {0, 0, 0};
    CSpannbockPosAnsicht& a = Ansicht();
    EXPECT_EQ(a.m_dEinheitenProPixel, 3000.0);
    EXPECT_EQ(a.m_nRand, 105000);
    EXPECT_EQ(a.m_nUnten, 165000);
    EXPECT_NEAR(a.m_dEinheitenProMm, 395.744680851, 1e-8);
    // wX = trunc(100 s) = 39574, oL = oR = trunc(10 s) = 3957; 6u, 52u, 58u.
    const int M = 105000;
    const std::array<CPoint, 13> erwartet{{{M, 0},
                                            {M, 18000},
                                            {M + 3957, 18000},
                                            {M + 3957, 156000},
                                            {M, 156000},
                                            {M, 174000},
                                            {M + 39574, 174000},
                                            {M + 39574, 156000},
                                            {M + 35617, 156000},
                                            {M + 35617, 18000},
                                            {M + 39574, 18000},
                                            {M + 39574, 0},
                                            {M, 0}}};
    EXPECT_EQ(a.m_aUmriss, erwartet);
    // Clamp 3 at 2200: shifted by trunc(2200 s) = 870638 and drawn as a filled polygon in blue.
    const auto aufrufe = Zeichne();
    EXPECT_EQ(Anzahl(aufrufe, "Polygon(975638,0;975638,18000;979595,18000;979595,156000;975638,156000;"
                              "975638,174000;1015212,174000;1015212,156000;1011255,156000;1011255,18000;"
                              "1015212,18000;1015212,0;975638,0)"),
              1);
    EXPECT_EQ(m_pModell->m_aMarken[0][3].m_nX, 975638);
    EXPECT_EQ(m_pModell->m_aMarken[0][3].m_rcUmriss, (plattform::CRect{975638, 0, 1015212, 174000}));
}

TEST_F(SpannbockPosAnsicht, ElementRechteckeNachSeite)
{
    Element(3, {100, 0, 10, 200, 0, 30});   // side 3: never drawn
    Element(4, {100, 0, 20, 200, 0, 240});  // reaches 110 mm above the reference 130: down to -100 mm
    Element(4, {300, 0, 20, 400, 0, 200});  // below it: its own Z maximum
    Element(2, {500, 0, 10, 600, 0, 30});   // 20 mm high: less than 5 pixels
    CSpannbockPosAnsicht& a = Ansicht();
    // The drawn strips: front 0, top Mm(100) higher, back at U(39) + Mm(180) = 188234.
    const auto seiten = a.Seitenansichten(m_pModell->m_aAufspannplaetze[0]);
    EXPECT_EQ(seiten[2].m_ptUrsprung, (CPoint{105000 + 395744, 57000}));
    EXPECT_EQ(seiten[4].m_ptUrsprung.y, 188234);
    const auto aufrufe = Zeichne();
    long nRechtecke = 0;
    for (const auto& s : aufrufe)
        nRechtecke += s.rfind("RoundRect(", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nRechtecke, 3);
    // Machinings hatched forwards in red (0xBBGGRR), after the clamps' backward blue hatch.
    const auto rechteck = std::find(aufrufe.begin(), aufrufe.end(), "RoundRect(540319,148660,579893,231765,0,0)");
    ASSERT_NE(rechteck, aufrufe.end());
    EXPECT_EQ(*(rechteck - 1), "SelectObject(Pinsel(0000ff,HS2))");
    EXPECT_GE(Anzahl(aufrufe, "SelectObject(Pinsel(ff0000,HS3))"), 1);
    // Side 4: upper = y0 + Mm(110) = 231765; lower y0 - Mm(100) = 148660, or y0 - Mm(70).
    // X: M + Mm(1100) .. M + Mm(1200).
    EXPECT_EQ(Anzahl(aufrufe, "RoundRect(540319,148660,579893,231765,0,0)"), 1);
    EXPECT_EQ(Anzahl(aufrufe, "RoundRect(619468,160532,659042,231765,0,0)"), 1);
    // Side 2: upper 57000 + Mm(-20) = 49086, lower 57000 + Mm(-40) = 41171, 2.6 pixels: a band of
    // 4 pixels (12000 units) around 45128.
    EXPECT_EQ(Anzahl(aufrufe, "RoundRect(698617,39128,738191,51128,0,0)"), 1);
    const auto& e = *m_pModell->m_aAufspannplaetze[0].m_apBgDaten[0]->m_aBasisEintraege[3];
    EXPECT_EQ(e.m_rcTreffer.bottom - e.m_rcTreffer.top, 8);
    const auto& e3 = *m_pModell->m_aAufspannplaetze[0].m_apBgDaten[0]->m_aBasisEintraege[0];
    EXPECT_EQ(e3.m_rcTreffer, CBasisEintrag::SRechteck{});
    // The band is what a double click hits.
    const CPoint mitte{(e.m_rcTreffer.left + e.m_rcTreffer.right) / 2, (e.m_rcTreffer.top + e.m_rcTreffer.bottom) / 2};
    EXPECT_TRUE(a.Doppelklick(mitte));
    EXPECT_EQ(m_pModell->m_pAktuellesElement, &e);
}

TEST_F(SpannbockPosAnsicht, ZweiBgUndPfeileFuerFreiePlaetze)
{
    m_Plaetze.m_aAufspannplaetze.resize(3);
    m_Plaetze.m_aAufspannplaetze[2].m_dPosition = 6500.0; // free
    for (int i = 0; i < 2; ++i) {
        CAufspannplatz& p = m_Plaetze.m_aAufspannplaetze[static_cast<std::size_t>(i)];
        p.m_nStatus = 1;
        p.m_nAnzahlBg = 1;
        p.m_abGruppeOk = {1, 1, 1};
        p.m_apBgDaten[0] = std::make_unique<CBgDaten>(m_Bg);
        p.m_dBearbeitungVon = p.m_dPosition - 20.0;
        p.m_dBearbeitungBis = p.m_dPosition + 3020.0;
    }
    Huellen(*m_Plaetze.m_aAufspannplaetze[1].m_apBgDaten[0], 120.0);
    CSpannbockPosAnsicht& a = Ansicht(false);
    EXPECT_EQ(a.m_dMaxHoehe, 120.0);
    // Each place its own strips at its X; the strip heights from the highest envelope.
    const auto s0 = a.Seitenansichten(m_pModell->m_aAufspannplaetze[0]);
    const auto s1 = a.Seitenansichten(m_pModell->m_aAufspannplaetze[1]);
    EXPECT_EQ(s0[2].m_ptUrsprung, (CPoint{105000 + 395744, 57000 + 15829}));
    EXPECT_EQ(s1[2].m_ptUrsprung, (CPoint{105000 + 1780851, 57000}));
    const auto aufrufe = Zeichne();
    // The front collision outlines: pass 1 lifted by the 40 mm the other one is higher.
    EXPECT_EQ(Anzahl(aufrufe, "Polyline(500744,72829;1687978,72829;1687978,104488;500744,104488;500744,72829)"), 1);
    EXPECT_EQ(Anzahl(aufrufe, "Polyline(1885851,57000;3073085,57000;3073085,104489;1885851,104489;1885851,57000)"), 1);
    // Arrows in the scale strip for all three places, the free one too: 35 pixels wide.
    for (int x : {500744, 1885851, 2677340}) {
        EXPECT_EQ(Anzahl(aufrufe, "MoveTo(" + std::to_string(x) + ",75000)"), 2) << x;
        EXPECT_EQ(Anzahl(aufrufe, "LineTo(" + std::to_string(x - 105000) + ",60000)"), 1) << x;
        EXPECT_EQ(Anzahl(aufrufe, "LineTo(" + std::to_string(x + 105000) + ",60000)"), 1) << x;
    }
}

// A press on clamp 3 (device x 325 .. 338), a move 70 pixels to the right and the release.
TEST_F(SpannbockPosAnsicht, ZiehenInGeraetepunkten)
{
    m_Daten[3].m_dMarkierungXVersatz = 12.0;
    CSpannbockPosAnsicht& a = Ansicht();
    Zeichne();
    a.m_bFadenkreuz = true;
    EXPECT_FALSE(a.Druecken(CPoint{300, 77}));
    ASSERT_TRUE(a.Druecken(CPoint{330, 77}));
    EXPECT_FALSE(a.m_bFadenkreuz);
    EXPECT_FALSE(a.m_bVerfolgen);
    EXPECT_EQ(a.m_nGriffversatz, 990000 - 975638);
    a.Bewegen(CPoint{400, 77});
    EXPECT_NEAR(m_pModell->m_aMarken[0][3].m_dPosition, 2730.645, 0.001);
    EXPECT_EQ(a.Anzeige(), "  2742.6");
    // Released in the scale strip: the cursor goes up to its edge, the cross-hair comes back
    // there.
    COberflaeche o;
    a.Loslassen(CPoint{400, 140}, o);
    EXPECT_FALSE(a.Zieht());
    EXPECT_EQ(o.m_Cursor, (CPoint{400, 95}));
    EXPECT_TRUE(a.m_bFadenkreuz);
    EXPECT_TRUE(a.m_bVerfolgen);
    EXPECT_EQ(a.m_ptFadenkreuz, (CPoint{400, 95}));
    EXPECT_NEAR(m_pModell->m_aSpannbockListen[0][3].m_dPosition, 2730.645, 0.001);
    EXPECT_TRUE(m_pModell->m_bGeaendert);
}

// Over the rectangles each machining's own geometry: the current one with the red pen, the
// others yellow, side 3 not at all. Under them the scale strip: black, the scale bar of 100 mm
// ticks labelled every metre, an arrow and the number of the place.
TEST_F(SpannbockPosAnsicht, GeometrieMassbandUndPlatznummern)
{
    Kreis(Element(2, {190, 0, 10, 210, 0, 30}), 200, 40, 10);
    Kreis(Element(2, {490, 0, 10, 510, 0, 30}), 500, 40, 10);
    Kreis(Element(3, {690, 0, 10, 710, 0, 30}), 700, 40, 10);
    Ansicht();
    const auto& kopie = *m_pModell->m_aAufspannplaetze[0].m_apBgDaten[0];
    ASSERT_EQ(m_pModell->m_pAktuellesElement, kopie.m_aBasisEintraege[0].get());
    const auto aufrufe = Zeichne();
    const auto davor = [&](const std::string& s) {
        const auto it = std::find(aufrufe.begin(), aufrufe.end(), s);
        return it == aufrufe.end() || it == aufrufe.begin() ? std::string("-") : *(it - 1);
    };
    // Front origin (500744, 57000); trunc(200 s) = 79148, trunc(40 s) = 15829; a radius of
    // 2.6 pixels is drawn 5 pixels wide (15000 units).
    const std::string kreis1 = "Arc(572392,65329,587392,80329,587392,72829,587392,72829)";
    EXPECT_EQ(davor(kreis1), "SelectObject(Stift(0,0,0000fa))");
    const int x2 = 500744 + 197872;
    const std::string kreis2 = "Arc(" + std::to_string(x2 - 7500) + ",65329," + std::to_string(x2 + 7500) + ",80329," +
                               std::to_string(x2 + 7500) + ",72829," + std::to_string(x2 + 7500) + ",72829)";
    EXPECT_EQ(davor(kreis2), "SelectObject(Stift(0,0,4bfafa))");
    long nBoegen = 0;
    for (const auto& a : aufrufe)
        nBoegen += a.rfind("Arc(", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nBoegen, 2);
    // The geometry lies over the rectangles and the envelopes.
    const auto pos = [&](const std::string& s) { return std::find(aufrufe.begin(), aufrufe.end(), s) - aufrufe.begin(); };
    EXPECT_GT(pos(kreis1), pos("Polyline(500744,57000;1687978,57000;1687978,88659;500744,88659;500744,57000)"));

    EXPECT_EQ(Anzahl(aufrufe, "FillRect(0,0,3000000,165000,Pinsel(000000))"), 1);
    // The bar's base line at S; "1.0 m" (5 characters, 120000 units) centred on 1000 mm.
    EXPECT_EQ(Anzahl(aufrufe, "TextOut(440744,135000,1.0 m)"), 1);
    EXPECT_EQ(Anzahl(aufrufe, "MoveTo(105000,165000)"), 2); // the tick at 0 and the base line
    // A screen opened with a pass has the one place of the pass.
    EXPECT_EQ(Anzahl(aufrufe, "TextOut(488744,57000,1)"), 1);
}

// A band dragged over the drawing area zooms in: the drawing and the strip follow it, a clamp is
// still picked where it is drawn; "Vollbild" shows the whole table again.
TEST_F(SpannbockPosAnsicht, ZoomUndVollbild)
{
    CSpannbockPosAnsicht& a = Ansicht();
    COberflaeche o;
    a.MouseMove(CPoint{300, 10}, o);
    a.LButtonDown(CPoint{300, 10}, o);
    a.MouseMove(CPoint{500, 60}, o);
    a.LButtonUp(CPoint{500, 60}, o);
    // The band takes the area's aspect 1000 : 95, 526 pixels wide: logical (900000, 252000)
    // to (2478000, 102000).
    EXPECT_EQ(a.m_ptFensterUrsprung, (CPoint{900000, 252000}));
    EXPECT_EQ(a.m_sizeFenster, (plattform::CSize{1578000, 150000}));
    auto aufrufe = Zeichne();
    EXPECT_EQ(Anzahl(aufrufe, "SetWindowOrg(900000,252000)"), 1);
    // The strip follows in X: an arrow 35 pixels wide is 55230 units now.
    EXPECT_EQ(Anzahl(aufrufe, "LineTo(" + std::to_string(500744 - 55230) + ",60000)"), 1);

    const auto& r = m_pModell->m_aMarken[0][3].m_rcUmriss;
    plattform::CGeraetekontext dc;
    a.Abbilden(dc);
    const CPoint mitte = dc.LPtoDP(CPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_TRUE(a.Druecken(mitte));
    EXPECT_EQ(m_pModell->m_nGezogen, 3);
    a.Loslassen(mitte, o);

    a.Vollbild();
    aufrufe = Zeichne();
    EXPECT_EQ(Anzahl(aufrufe, "SetWindowOrg(0,282000)"), 1);
    EXPECT_EQ(Anzahl(aufrufe, "LineTo(" + std::to_string(500744 - 105000) + ",60000)"), 1);
}

} // namespace
