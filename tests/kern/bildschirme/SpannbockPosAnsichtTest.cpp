// The clamp positioning view's geometry as recorded draw calls: scale, outline, the machinings'
// rectangles by side with the 4-pixel band, the side views of two passes, the place arrows and
// a drag by device pixels. Expected values derived by hand.
//
// Fixture: the clamp search's 8 clamps (100 wide, offsets 10/10, top Z 50) on a machine whose
// X-Max is 7000; a view 1000 x 150 pixels, so u = 3000, M = 105000, s = 2790000 / 7050 =
// 395.7446... per mm. Machine places at 1000 and 4500; the pass 3000 long with the collision
// envelope Y 0..100, Z 0..80 and the machining envelope Y 5..95, Z 5..75.

#include "../spannboecke/AchtSpannboecke.h"

#include "kern/bildschirme/SpannbockPosAnsicht.h"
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
        m_pModell = std::make_unique<CSpannbockPosModell>(CSpannbockPosUmgebung{&m_Ruest, &m_Plaetze, m_Temp.Pfad()}, m_Ui);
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
    // Clamp 3 at 2200: shifted by trunc(2200 s) = 870638 and drawn as a closed polyline in blue.
    const auto aufrufe = Zeichne();
    EXPECT_EQ(Anzahl(aufrufe, "MoveTo(975638,0)"), 1);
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
    EXPECT_EQ(seiten[2].ursprung, (CPoint{105000 + 395744, 57000}));
    EXPECT_EQ(seiten[4].ursprung.y, 188234);
    const auto aufrufe = Zeichne();
    long nRechtecke = 0;
    for (const auto& s : aufrufe)
        nRechtecke += s.rfind("Rectangle(", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nRechtecke, 3);
    // Side 4: upper = y0 + Mm(110) = 231765; lower y0 - Mm(100) = 148660, or y0 - Mm(70).
    // X: M + Mm(1100) .. M + Mm(1200).
    EXPECT_EQ(Anzahl(aufrufe, "Rectangle(540319,148660,579893,231765)"), 1);
    EXPECT_EQ(Anzahl(aufrufe, "Rectangle(619468,160532,659042,231765)"), 1);
    // Side 2: upper 57000 + Mm(-20) = 49086, lower 57000 + Mm(-40) = 41171, 2.6 pixels: a band of
    // 4 pixels (12000 units) around 45128.
    EXPECT_EQ(Anzahl(aufrufe, "Rectangle(698617,39128,738191,51128)"), 1);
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
    EXPECT_EQ(s0[2].ursprung, (CPoint{105000 + 395744, 57000 + 15829}));
    EXPECT_EQ(s1[2].ursprung, (CPoint{105000 + 1780851, 57000}));
    const auto aufrufe = Zeichne();
    EXPECT_EQ(Anzahl(aufrufe, "MoveTo(500744,72829)"), 1); // the front collision outline of pass 1
    EXPECT_EQ(Anzahl(aufrufe, "MoveTo(1885851,57000)"), 1);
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
    EXPECT_FALSE(a.Druecken(CPoint{300, 77}));
    ASSERT_TRUE(a.Druecken(CPoint{330, 77}));
    EXPECT_EQ(a.m_nGriffversatz, 990000 - 975638);
    a.Bewegen(CPoint{400, 77});
    EXPECT_NEAR(m_pModell->m_aMarken[0][3].m_dPosition, 2730.645, 0.001);
    EXPECT_EQ(a.Anzeige(), "  2742.6");
    a.Loslassen();
    EXPECT_FALSE(a.Zieht());
    EXPECT_NEAR(m_pModell->m_aSpannbockListen[0][3].m_dPosition, 2730.645, 0.001);
    EXPECT_TRUE(m_pModell->m_bGeaendert);
}

} // namespace
