// The test display's plan of the machine table as recorded drawing calls.
//
// Fixture: a client of 1000 x 300 pixels over a logical range of 3,000,000 and a machine whose
// upper X limit is 2740 mm, so the table from 0 to 2790 mm fills the width between two
// margins of 35 pixels: u = 3000 units per pixel, s = 1000 units per mm (3 mm per pixel),
// margin [35 u] = 105,000. Clamp record 0: 60 mm wide, web offsets 20 and 15 mm, Y zero 10,
// Z zero 5. The profile's collision envelope is 1000 x 80 x 60 mm from the origin, so the rows
// are 60, 80 and 60 mm high; a pass on place 1 at X 200 mm has its right-side row at
// U = [19u] = 57,000, its top at V = [29u] + 140,000 - 80,000 = 147,000 and its left side at
// A = [39u] + 140,000 = 257,000.
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugGraphikModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using plattform::CRekorderKontext;

namespace {

class CStilleAnzeige : public IBgDebugOberflaeche {
public:
    void Warte(const bool&) override {}
    void Aktualisiere() override {}
};

const plattform::CRect CLIENT{0, 0, 1000, 300};

class CPlan : public ::testing::Test {
protected:
    CPlan()
    {
        m_Maschine.m_dXMax = 2740.0;
        m_Maschine.m_aBezugsvektoren = {CVektor{0.0, 20.0, 0.0}};
        m_Daten.resize(1);
        m_Daten[0].m_dBreiteX = 60.0;
        m_Daten[0].m_dOffsetLinks = 20.0;
        m_Daten[0].m_dOffsetRechts = 15.0;
        m_Daten[0].m_dYNull = 10.0;
        m_Daten[0].m_dZNull = 5.0;
        m_Spannboecke.m_aSpannbockListen[0].resize(1);
        m_Spannboecke.m_aSpannbockListen[0][0].m_dPosition = 500.0;
        m_Plaetze.m_aAufspannplaetze.resize(2);
        m_Plaetze.m_aAufspannplaetze[0].m_dPosition = 200.0;
        m_Plaetze.m_aAufspannplaetze[1].m_dPosition = 1500.0;
        m_Plan.m_Text = [](int n) {
            static const std::map<int, std::string> texte = {
                {33236, "Gruppe"}, {33237, "Verschieben"}, {33238, "IndexGruppe"}, {33269, "Anzahl"}};
            return texte.at(n);
        };
        m_Plan.Skaliere(CLIENT.right);
        m_Plan.ZoomZuruecksetzen(CLIENT.right, CLIENT.bottom);
    }

    // A pass on place nPlatz with the fixture's profile.
    CBgDaten& Ruesten(std::size_t nPlatz)
    {
        auto& p = m_Plaetze.m_aAufspannplaetze[nPlatz];
        p.m_nStatus = 1;
        p.m_apBgDaten[0] = std::make_unique<CBgDaten>();
        CProfilDaten& prof = p.m_apBgDaten[0]->m_ProfilDaten;
        prof.m_dKollMin = {0.0, 0.0, 0.0};
        prof.m_dKollMax = {1000.0, 80.0, 60.0};
        prof.m_dHuellMin = {10.0, 5.0, 5.0};
        prof.m_dHuellMax = {990.0, 75.0, 55.0};
        return *p.m_apBgDaten[0];
    }

    // An element of group 1 on place nPlatz: side, X and the extent in the row's direction.
    CBasisEintrag* Element(std::size_t nPlatz, short nSeite, double x0, double x1, double v0, double v1)
    {
        CBgDaten& bg = *m_Plaetze.m_aAufspannplaetze[nPlatz].m_apBgDaten[0];
        auto e = std::make_unique<CBasisEintrag>();
        e->m_pBgDaten = &bg;
        e->m_nStatus = 0;
        e->m_nSeite = nSeite;
        const std::size_t a = nSeite == 2 || nSeite == 4 ? 2 : 1;
        e->m_adAusdehnungMin = {x0, 0.0, 0.0};
        e->m_adAusdehnungMax = {x1, 0.0, 0.0};
        e->m_adAusdehnungMin[a] = v0;
        e->m_adAusdehnungMax[a] = v1;
        bg.m_aBasisEintraege.push_back(std::move(e));
        CBasisEintrag* p = bg.m_aBasisEintraege.back().get();
        m_Plaetze.m_aAufspannplaetze[nPlatz].m_aElementGruppe[0].push_back(p);
        return p;
    }

    std::vector<std::string> Zeichne()
    {
        CRekorderKontext dc;
        m_Plan.Zeichne(dc, CLIENT);
        return dc.m_aAufrufe;
    }

    static std::size_t Anzahl(const std::vector<std::string>& a, const std::string& s)
    {
        return static_cast<std::size_t>(std::count(a.begin(), a.end(), s));
    }

    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_Daten;
    CSpannbockVerwaltung m_Spannboecke;
    CAufspannplatzVerwaltung m_Plaetze;
    CAufspannplatzVerwaltung* m_pPlaetze = &m_Plaetze;
    CKonfigurationZeiger m_Zeiger{&m_Plaetze, &m_Spannboecke, &m_Daten, &m_Maschine};
    CWzDatenArray* m_pWz = nullptr;
    CStilleAnzeige m_Anzeige;
    CBgDebugModell m_Dok{m_Anzeige, m_pPlaetze};
    CBgDebugGraphikModell m_Plan{m_Zeiger, m_pWz, m_Dok, 1.0, 1.0, 3000000.0};
};

TEST_F(CPlan, OhneBelegtenPlatzSpannboeckeMarkenMassbandUndKurzeStatuszeile)
{
    EXPECT_DOUBLE_EQ(m_Plan.m_dEinheitenProPixel, 3000.0);
    EXPECT_DOUBLE_EQ(m_Plan.m_dEinheitenProMm, 1000.0);
    const auto a = Zeichne();
    // The clamp at 500 mm: foot and head of its full 60 mm, the web between the offsets; with
    // no pass the rows have no height, so the head sits at [52u] and [58u].
    EXPECT_EQ(Anzahl(a, "Polygon(605000,0;605000,18000;625000,18000;625000,156000;605000,156000;605000,174000;"
                        "665000,174000;665000,156000;650000,156000;650000,18000;665000,18000;665000,0;605000,0)"),
              1u);
    EXPECT_EQ(Anzahl(a, "SelectObject(Pinsel(ff0000,HS3))"), 2u) << "the blue backward hatch";
    EXPECT_EQ(std::count_if(a.begin(), a.end(), [](const std::string& s) { return s.starts_with("Rectangle"); }), 0);
    // Both places are marked: a wedge of 7 pixels at [25u] and the number, occupied or not.
    for (const char* s : {"LineTo(284000,60000)", "LineTo(326000,60000)", "TextOut(293000,57000,1)",
                          "TextOut(1593000,57000,2)"})
        EXPECT_EQ(Anzahl(a, s), 1u) << s;
    EXPECT_EQ(Anzahl(a, "MoveTo(305000,75000)"), 2u) << "each wing from the tip";
    EXPECT_EQ(Anzahl(a, "MoveTo(1605000,75000)"), 2u);
    // The strip: 55 black pixels at the bottom, the scale bar on its base line [55u].
    EXPECT_EQ(Anzahl(a, "FillRect(0,165000,3000000,0,Pinsel(000000))"), 1u);
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](const std::string& s) { return s.ends_with(",165000)"); }));
    EXPECT_EQ(a.back(), "SelectObject(Stift(0,0,000000))") << "the caller's pen comes back last";
    // The status line at device point (5, 5), before text colour, brush and pen come back.
    EXPECT_EQ(a[a.size() - 4], "TextOut(15000,885000,Gruppe=0 Anzahl=0)");

    // Without clamp data nothing is drawn and nothing is picked.
    m_Zeiger.g_pSpannbockDatenArray = nullptr;
    EXPECT_TRUE(Zeichne().empty());
    EXPECT_FALSE(m_Plan.Waehle({0, 0}));
}

TEST_F(CPlan, ElementrechteckeNachSeite)
{
    Ruesten(0);
    CBasisEintrag* rechts = Element(0, 2, 100.0, 300.0, 10.0, 500.0);  // above K1z + 100
    CBasisEintrag* links = Element(0, 4, 400.0, 450.0, 20.0, 200.0);   // z1 >= g + 100 = 165
    CBasisEintrag* flach = Element(0, 1, 600.0, 700.0, 30.0, 33.0);    // 3 mm: one pixel
    CBasisEintrag* unten = Element(0, 3, 0.0, 100.0, 0.0, 10.0);
    CBasisEintrag* anfang = Element(0, 5, 0.0, 10.0, 0.0, 50.0);
    CBasisEintrag* ende = Element(0, 6, 990.0, 1000.0, 0.0, 50.0);
    CBasisEintrag* fremd = Element(0, 5, 0.0, 10.0, 0.0, 50.0);
    fremd->m_nReferenzIndex = 1; // beyond the machine data's per-side records
    // A circle on each of sides 1, 5 and 3: only the top's is drawn.
    CGraphikelementAufruf kreis;
    kreis.m_nTyp = 2;
    for (double w : {50.0, 20.0, 0.0, 10.0}) {
        CParameterEintrag p;
        p.m_dWert = w;
        kreis.m_aParameter.push_back(p);
    }
    for (CBasisEintrag* e : {flach, anfang, unten})
        e->m_aGraphikelementAufrufe.push_back(kreis);
    m_Dok.ElementeSammeln();
    ASSERT_EQ(m_Dok.m_pAktuellesElement, rechts);

    const auto a = Zeichne();
    const auto rechtecke = [&] {
        std::vector<std::string> r;
        for (const auto& s : a)
            if (s.starts_with("Rectangle"))
                r.push_back(s);
        return r;
    }();
    // Right side: top cut at K1z + 100 = 160 mm, less the Z zero 5. Left side: from
    // g - z0 = 45 mm under A down to 100 mm below A. The 1-pixel top element: 4 pixels about
    // the middle of c-relative 80 and 83 mm (c = 10 + 20 - 80). Sides 5 and 6 in the top row.
    // The current element (the right side's) comes last.
    const std::vector<std::string> erwartet = {
        "Rectangle(705000,302000,755000,157000)", "Rectangle(905000,234500,1005000,222500)",
        "Rectangle(305000,247000,315000,197000)", "Rectangle(1295000,247000,1305000,197000)",
        "Rectangle(405000,212000,605000,62000)"};
    EXPECT_EQ(rechtecke, erwartet);
    EXPECT_EQ(Anzahl(a, "SelectObject(Pinsel(0000ff,HS2))"), 1u) << "the red forward hatch, once for the others";
    EXPECT_EQ(Anzahl(a, "SelectObject(Pinsel(ffffff,HS2))"), 1u) << "the white one for the current element";
    EXPECT_EQ(Anzahl(a, "SelectObject(Stift(0,0,4bfafa))"), 1u) << "geometry only on the top, in yellow";

    // The thin element's hit rectangle: its 4 pixels plus 2 on every side.
    const auto& t = flach->m_rcTestanzeige;
    EXPECT_GE(t.bottom - t.top, 8);
    EXPECT_EQ(t.right - t.left, 100 / 3 + 4);
    EXPECT_EQ(unten->m_rcTestanzeige, CBasisEintrag::SRechteck{}) << "side 3 is not drawn";

    // Envelopes: the right side's collision outline from U, the top's machining outline.
    EXPECT_EQ(Anzahl(a, "Polyline(305000,57000;1305000,57000;1305000,117000;305000,117000;305000,57000)"), 1u);
    EXPECT_EQ(Anzahl(a, "Polyline(315000,152000;1295000,152000;1295000,222000;315000,222000;315000,152000)"), 1u);
    // The left side's machining outline hangs from A: K1z - H1z down to K1z - H0z.
    EXPECT_EQ(Anzahl(a, "Polyline(315000,262000;1295000,262000;1295000,312000;315000,312000;315000,262000)"), 1u);
    EXPECT_EQ(a[a.size() - 4], "TextOut(15000,885000,Gruppe=0 Anzahl=7)");
    // With the pass the clamp's head stands above all three rows (200 mm).
    EXPECT_EQ(Anzahl(a, "Polygon(605000,0;605000,18000;625000,18000;625000,356000;605000,356000;605000,374000;"
                        "665000,374000;665000,356000;650000,356000;650000,18000;665000,18000;665000,0;605000,0)"),
              1u);
    (void)links;
    (void)ende;
}

TEST_F(CPlan, DoppelklickWaehltDasErsteInPlatzUndListenfolge)
{
    Ruesten(0);
    Ruesten(1);
    CBasisEintrag* a = Element(0, 2, 0.0, 10.0, 0.0, 10.0);
    CBasisEintrag* b = Element(0, 2, 0.0, 10.0, 0.0, 10.0);
    CBasisEintrag* c = Element(1, 2, 0.0, 10.0, 0.0, 10.0);
    m_Dok.m_pAktuellesElement = c;
    // b and c overlap a's hit rectangle.
    a->m_rcTestanzeige = {100, 100, 120, 120};
    b->m_rcTestanzeige = {100, 100, 120, 120};
    c->m_rcTestanzeige = {100, 100, 120, 120};
    b->m_nStatus = 0;

    EXPECT_TRUE(m_Plan.Waehle({110, 110}));
    EXPECT_EQ(m_Dok.m_pAktuellesElement, a);
    EXPECT_EQ(m_Dok.m_pAktuelleBgDaten, m_Plaetze.m_aAufspannplaetze[0].m_apBgDaten[0].get());
    EXPECT_FALSE(m_Plan.Waehle({110, 110})) << "already current";
    a->m_nStatus = 1;
    EXPECT_TRUE(m_Plan.Waehle({110, 110}));
    EXPECT_EQ(m_Dok.m_pAktuellesElement, b) << "an element with errors is passed over";
    EXPECT_FALSE(m_Plan.Waehle({120, 110})) << "right edge excluded";
    m_Dok.m_nGruppe = 1;
    EXPECT_FALSE(m_Plan.Waehle({110, 110})) << "another group's list";
}

TEST_F(CPlan, StatuszeileMitZwischenstand)
{
    Ruesten(1);
    Element(1, 2, 0.0, 10.0, 0.0, 10.0);
    Element(1, 4, 0.0, 10.0, 0.0, 10.0)->m_nStatus = 2; // counted whatever its status
    m_Plaetze.m_aAufspannplaetze[0].m_aElementGruppe[0].resize(3); // place 1 not occupied
    m_Dok.m_nGruppe = 0;
    EXPECT_EQ(m_Plan.Statustext(), "Gruppe=0 Anzahl=2");
    m_Spannboecke.m_bZwischenstand = 1;
    m_Spannboecke.m_bGruppenbildung = 1;
    m_Spannboecke.m_nGruppe = 2;
    EXPECT_EQ(m_Plan.Statustext(), "Gruppe=0 Verschieben=1 IndexGruppe=2 Anzahl=2");
}

} // namespace
