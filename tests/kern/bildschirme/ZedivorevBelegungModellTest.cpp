// The machine occupancy without windows: the graphic's figures on a small table, the form's
// rows and the set-up sheet's clamp table.
#include "kern/bildschirme/produktion/ZedivorevBelegungModell.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using plattform::CPoint;
using E = SBelegungFigur::EArt;

namespace {

// A machine of 3000 mm, two clamps 100 wide at 500 and 1500, three places at 300, 1200, 2100.
// U = 1 unit per mm and P = 2 units per pixel keep the expected points readable.
class Belegung : public ::testing::Test {
protected:
    // Both clamps get equal measures, so their figures differ only by the 1000 mm between them.
    // The offsets differ left and right to reveal a swap.
    Belegung()
    {
        m_maschine.m_dXMax = 3000.0;
        m_daten.resize(2);
        for (std::size_t c = 0; c < 2; ++c) {
            m_daten[c].m_dPosition = 500.0 + 1000.0 * static_cast<double>(c);
            m_daten[c].m_dBreiteX = 100.0;
            m_daten[c].m_dOffsetLinks = 10.0;
            m_daten[c].m_dOffsetRechts = 20.0;
            m_daten[c].m_dReduktionZ = 5.0;
            m_daten[c].m_dMarkierungXVersatz = 12.5;
        }
        m_verwaltung.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE].resize(2);
        m_plaetze.m_aAufspannplaetze.resize(3);
        for (std::size_t i = 0; i < 3; ++i)
            m_plaetze.m_aAufspannplaetze[i].m_dPosition = 300.0 + 900.0 * static_cast<double>(i);
        // Holds pointers to the members, not copies, so whatever a test changes later is seen by
        // the next call of Figuren or Zeilen.
        m_d = {&m_maschine, &m_daten, &m_verwaltung, &m_plaetze, &m_liste};
        m_m.dEinheitenProMm = 1.0;
        m_m.dEinheitenProPixel = 2.0;
    }

    // Sets a pass up on place i with its collision envelope and end cuts.
    CBgDaten& Ruesten(std::size_t i, std::uint16_t nStatus, const std::string& endseiten, const std::string& name)
    {
        auto bg = std::make_unique<CBgDaten>();
        // The envelope is 1000 long in X, 10 to 60 in Y and 0 to 40 in Z. Y starts above zero so
        // that a forgotten lower limit would shift the figure.
        bg->m_ProfilDaten.m_dKollMin = {0.0, 10.0, 0.0};
        bg->m_ProfilDaten.m_dKollMax = {1000.0, 60.0, 40.0};
        bg->m_Kopfdaten.m_strSchnittlageEndseiten = endseiten;
        bg->m_Kopfdaten.m_strBgName = name;
        bg->m_Kopfdaten.m_strSollAnzahl = "002";
        bg->m_Kopfdaten.m_strIstAnzahl = "000";
        bg->m_Kopfdaten.m_strProfiltyp = "100200.01";
        bg->m_dLaenge = 1000.0;
        auto& p = m_plaetze.m_aAufspannplaetze[i];
        p.m_nStatus = nStatus;
        // The place takes over the pass, and the reference is therefore fetched from there.
        // Setting up the same place again destroys the old pass and makes its reference invalid.
        p.m_apBgDaten[0] = std::move(bg);
        return *p.m_apBgDaten[0];
    }

    // Calculates all figures anew for the screen and keeps those of one kind in drawing order,
    // which lets the tests address them by index.
    std::vector<SBelegungFigur> Von(E art) const
    {
        std::vector<SBelegungFigur> v;
        for (const auto& f : belegung::Figuren(m_d, m_m, false))
            if (f.eArt == art)
                v.push_back(f);
        return v;
    }

    CZedivorevDaten m_maschine;
    std::vector<CSpannbockDaten> m_daten;
    CSpannbockVerwaltung m_verwaltung;
    CAufspannplatzVerwaltung m_plaetze;
    CBgKopfListe m_liste;
    CBelegungDaten m_d;
    SBelegungMassstab m_m;
};

} // namespace

// The scale in mm is the smaller of two: across, 30000 / 3700 is about 8.11; upwards, cy is 7402
// and 7402 / 2035 about 3.64. The smaller one lets the drawing fit both ways.
TEST(BelegungMassstab, TheDrawingSpansTheTravelPlus700AndTheHeightJustAbove2035)
{
    // 770 x 190 pixels in a logical range of 30000: the height limits the scale.
    const SBelegungMassstab m = belegung::Massstab(770, 190, 30000.0, 3000.0);
    EXPECT_DOUBLE_EQ(m.dEinheitenProPixel, 30000.0 / 770);
    EXPECT_EQ(m.cx, 30000);
    EXPECT_EQ(m.cy, static_cast<int>(190 * (30000.0 / 770)));
    EXPECT_DOUBLE_EQ(m.dEinheitenProMm, std::min(30000 / 3700.0, m.cy / 2035.0000000000002));
    // A window without width gives an empty extent instead of a division by zero.
    EXPECT_EQ(belegung::Massstab(0, 190, 30000.0, 3000.0).cx, 0);
}

// The travel starts at x = 350, half of the extra 700 mm, and ends at 3350. Ticks stand every 100
// mm.
TEST_F(Belegung, ScaleTicksLabelsAndBaseLineOfA3000MmMachine)
{
    // A tick is recognised as an upright line starting on the base line at y = 550; other lines
    // are left out.
    std::vector<SBelegungFigur> striche;
    for (const auto& f : Von(E::Linie))
        if (f.aPunkte[0].y == 550 && f.aPunkte[0].x == f.aPunkte[1].x)
            striche.push_back(f);
    ASSERT_EQ(striche.size(), 31u) << "t = 0 .. 30";
    EXPECT_EQ(striche.front().aPunkte[0].x, 350);
    EXPECT_EQ(striche.back().aPunkte[0].x, 3350);
    // 10, 7 and 4 pixels of 2 units.
    EXPECT_EQ(striche[0].aPunkte[1].y, 550 - 20);
    // The fifth tick marks half a metre and is of middle length, between the metre tick and the
    // plain one.
    EXPECT_EQ(striche[5].aPunkte[1].y, 550 - 14);
    EXPECT_EQ(striche[1].aPunkte[1].y, 550 - 8);
    EXPECT_EQ(striche[0].crStift, belegung::WEISS) << "white on the screen";

    std::vector<std::string> texte;
    for (const auto& f : Von(E::Text)) {
        // The labels sit at the end of the long ticks, 550 - 20, which separates them from the
        // place numbers at y = 230.
        if (f.aPunkte[0].y == 530)
            texte.push_back(f.strText);
        // Labels in the text colour: black on the button face, also on the screen.
        EXPECT_EQ(f.crStift, belegung::SCHWARZ) << f.strText;
    }
    EXPECT_EQ(texte, (std::vector<std::string>{"0 m", "1 m", "2 m", "3 m"}));
    const auto linien = Von(E::Linie);
    EXPECT_TRUE(std::any_of(linien.begin(), linien.end(), [](const SBelegungFigur& f) {
        return f.aPunkte == std::vector<CPoint>{{350, 550}, {3350, 550}};
    })) << "the base line";
    // Printing draws the scale black.
    const auto druck = belegung::Figuren(m_d, m_m, true);
    EXPECT_TRUE(std::all_of(druck.begin(), druck.end(), [](const SBelegungFigur& f) { return f.crStift != belegung::WEISS; }));
}

// The clamps come first with two polygons each, indices 0 to 3. A pass on a place adds its top
// view as 4 and its side view as 5.
TEST_F(Belegung, ClampsPlacesAndThePassesInTheColourOfTheirState)
{
    // Clamp 1 at 500: side view and top view, blue with a blue hatch.
    const auto polygone = Von(E::Polygon);
    ASSERT_GE(polygone.size(), 4u);
    // The clamp begins at 350 + 500 = 850 and is 100 wide. Its upper part is drawn in by 10 on the
    // left and 20 on the right, from 860 to 930.
    EXPECT_EQ(polygone[0].aPunkte, (std::vector<CPoint>{{850, 554}, {850, 614}, {860, 614}, {860, 655}, {930, 655},
                                                         {930, 614}, {950, 614}, {950, 554}, {850, 554}}));
    EXPECT_EQ(polygone[1].aPunkte, (std::vector<CPoint>{{860, 1250}, {930, 1250}, {930, 1850}, {860, 1850}, {860, 1250}}));
    EXPECT_EQ(polygone[0].crSchraffur, belegung::BLAU);
    // Place 2 at 1200: its arrow and number.
    const auto linien = Von(E::Linie);
    // Place 2 lies at x = 350 + 1200 = 1550.
    EXPECT_TRUE(std::any_of(linien.begin(), linien.end(), [](const SBelegungFigur& f) {
        return f.aPunkte == std::vector<CPoint>{{1550, 250}, {1510, 170}};
    }));
    const auto texte = Von(E::Text);
    EXPECT_TRUE(std::any_of(texte.begin(), texte.end(), [](const SBelegungFigur& f) {
        return f.strText == "2" && f.aPunkte[0] == CPoint{1550, 230};
    }));

    struct Fall {
        std::uint16_t nStatus;
        plattform::COLORREF crStift, crSchraffur;
    };
    // Being finished outranks being in work: the last case carries both bits and is green. A pass
    // that is only set up has a pen red of its own, different from the hatch.
    const Fall faelle[] = {
        {PLATZ_GERUESTET, belegung::ROT_STIFT, belegung::ROT},
        {PLATZ_GERUESTET | PLATZ_IN_MPF0002, belegung::BLAU, belegung::BLAU},
        {PLATZ_GERUESTET | PLATZ_FERTIG_MPF0002, belegung::GRUEN, belegung::GRUEN},
        {PLATZ_GERUESTET | PLATZ_IN_MPF0001 | PLATZ_FERTIG_MPF0001, belegung::GRUEN, belegung::GRUEN},
    };
    for (const Fall& f : faelle) {
        // Each round replaces the pass of the round before, so the count stays at six.
        Ruesten(0, f.nStatus, "||||", "BG000001.01");
        const auto p = Von(E::Polygon);
        ASSERT_EQ(p.size(), 6u);
        EXPECT_EQ(p[4].crStift, f.crStift) << f.nStatus;
        EXPECT_EQ(p[4].crSchraffur, f.crSchraffur) << f.nStatus;
    }
    // A status without a pass: a place, nothing set up on it.
    m_plaetze.m_aAufspannplaetze[0].m_apBgDaten[0].reset();
    // The status bits of the last case are still set, but without a pass neither a figure nor a
    // row may appear.
    EXPECT_EQ(Von(E::Polygon).size(), 4u);
    EXPECT_TRUE(belegung::Zeilen(m_d).empty());
}

// Of the four characters the first and third shape the side view at the left and right end, the
// second and fourth the top view. A bar is a straight cut. In the figures y grows upwards, so a
// slash leans as it is written.
TEST_F(Belegung, EndCutsSlantTheCornersByTwiceTheWidthAndHeight)
{
    // Place 1 at 300 (x = 650); Y 10..60 gives WY = 100, Z 0..40 gives WZ = 80.
    Ruesten(0, PLATZ_GERUESTET, "/\\||", "BG000001.01");
    const auto p = Von(E::Polygon);
    ASSERT_EQ(p.size(), 6u);
    // Top view: the left end's corner at Yb moves right (second character '\').
    EXPECT_EQ(p[4].aPunkte, (std::vector<CPoint>{{650, 1780}, {750, 1680}, {1650, 1680}, {1650, 1780}, {650, 1780}}));
    // Side view: the left end's upper corner moves right (first character '/').
    EXPECT_EQ(p[5].aPunkte, (std::vector<CPoint>{{650, 650}, {730, 730}, {1650, 730}, {1650, 650}, {650, 650}}));

    Ruesten(0, PLATZ_GERUESTET, "\\/\\/", "BG000001.01");
    const auto q = Von(E::Polygon);
    // The right end now slants too: its corner at 1680 moves left from 1650 to 1550, and on the
    // left the other corner is the one cut.
    EXPECT_EQ(q[4].aPunkte, (std::vector<CPoint>{{750, 1780}, {650, 1680}, {1550, 1680}, {1650, 1780}, {750, 1780}}));
    EXPECT_EQ(q[5].aPunkte, (std::vector<CPoint>{{730, 650}, {650, 730}, {1570, 730}, {1650, 650}, {730, 650}}));
}

TEST_F(Belegung, FormRowsAndTheClampTable)
{
    Ruesten(0, PLATZ_GERUESTET, "||||", "BG000001.01");
    Ruesten(2, PLATZ_GERUESTET, "||||", "BG000002.01");
    CBgKopfdaten a, b;
    a.m_strBgName = "BG000002.01";
    b.m_strBgName = "BG000002.02";
    // The two names differ only behind the dot, which makes the pass on place 3 one with a
    // variant.
    m_liste.AktualisiereBgKopfListe(0, &a);
    m_liste.AktualisiereBgKopfListe(0, &b);
    const auto z = belegung::Zeilen(m_d);
    // Three places, two set up: rows 3 and 4 stay hidden.
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].nPlatz, 0);
    // The row is the second one but shows the number of its place, index 2 plus 1.
    EXPECT_EQ(z[1].strPlatz, " 3 ");
    EXPECT_EQ(z[1].strLaenge, " 1000.0 mm ");
    // The profile type "100200.01" is shown without the part from the dot on.
    EXPECT_EQ(z[1].strProfil, " 100200 ");
    EXPECT_EQ(z[1].strName, " BG000002.01 ");
    EXPECT_FALSE(z[0].bVariante) << "not in the head list";
    EXPECT_TRUE(z[1].bVariante);

    auto& m = m_verwaltung.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE];
    // The position is shown only for an assigned clamp, the minimum only where a pass is named for
    // it. One clamp gets the first, the other the second, so each column is seen filled and empty.
    m[0].m_bZugeordnet = 1;
    m[0].m_dPosition = 480.0;
    m[1].m_strBgMin = "BG000002.01";
    m[1].m_dMinPosition = 1400.0;
    const auto t = belegung::SpannbockTabelle(m_d);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].strName, "Spannbock  1");
    // The marking offset of 12.5 is added to the 480 of the clamp list; the 500 of the machine
    // data plays no part. The minimum is treated alike, 1400 + 12.5.
    EXPECT_EQ(t[0].strPosition, "  492.5 mm");
    EXPECT_EQ(t[0].strMin, "");
    EXPECT_EQ(t[1].strPosition, "") << "not assigned";
    EXPECT_EQ(t[1].strMin, " 1412.5 mm");
}

TEST_F(Belegung, TheSketchFillsYellowForAFixedStopAndDrawsTheStop)
{
    CBgDaten& bg = Ruesten(0, PLATZ_GERUESTET, "||||", "BG000001.01");
    for (int nFest : {0, 1}) {
        bg.m_Kopfdaten.m_nFestanschlag = nFest;
        // A new recorder for each round, so calls of the first sketch cannot satisfy the checks of
        // the second.
        plattform::CRekorderKontext dc;
        belegung::ZeichneSkizze(dc, bg, belegung::SKIZZE_DIALOG);
        const auto& a = dc.m_aAufrufe;
        // A COLORREF keeps red in its lowest byte, so 00ffff is red plus green, that is yellow.
        const std::string grund = nFest ? "SelectObject(Pinsel(00ffff))" : "SelectObject(Pinsel(ffffff))";
        EXPECT_NE(std::find(a.begin(), a.end(), grund), a.end()) << nFest;
        // The frame and the two bars, 10 thick and 5 inside it, are expected in both rounds; only
        // the fill depends on the stop. The search accepts them at any position in the record.
        EXPECT_NE(std::find(a.begin(), a.end(), "Rectangle(0,0,140,200)"), a.end());
        EXPECT_NE(std::find(a.begin(), a.end(), "Rectangle(5,5,15,195)"), a.end());
        EXPECT_NE(std::find(a.begin(), a.end(), "Rectangle(5,185,135,195)"), a.end());
    }
}
