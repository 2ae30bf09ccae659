// The side view of a tool place: generic holder, holder drawings, tool contours, angle head.
#include "TestVerzeichnis.h"
#include "testhilfe/DxfText.h"

#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzZeichnung.h"

#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using EStatus = SWzZeichnungsErgebnis::EStatus;

using kervtest::Dxf;
using kervtest::kSpindel;

// A holder whose tool block lies around x = 2, with a collision layer 30 wide and 40 high.
const std::string kHalter =
    "0|SECTION|2|BLOCKS|0|BLOCK|2|WERKZEUG|0|LINE|8|0|10|-1|20|0|11|5|21|0|0|ENDBLK|0|ENDSEC|"
    "0|SECTION|2|ENTITIES|"
    "0|LINE|8|KOLL_1|10|-15|20|0|11|15|21|-40|"
    "0|LINE|8|BEM_ORIG|10|-50|20|0|11|50|21|0|"
    "0|LINE|8|AUFN_1|10|-15|20|0|11|15|21|0|"
    "0|INSERT|8|AUFN_1|2|WERKZEUG|10|0|20|0|0|ENDSEC|0|EOF";

// Each test gets a fresh fixture, but within one test every build writes into the same z and
// bezug. The line counts in the tests with several builds hold only if a build replaces what the
// previous one left in the drawing.
class WzZeichnung : public ::testing::Test {
protected:
    void SetUp() override
    {
        u.dxfVerzeichnis = dir.Pfad();
        // A failed assertion here is fatal, so googletest skips the test body and no test runs
        // against a directory without its drawings.
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(dir.Pfad() / "Spindel.dxf", Dxf(kSpindel)));
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(dir.Pfad() / "AHalter.dxf", Dxf(kHalter)));
    }

    // The base tool for the tests, which change only the fields they need. Heights run downwards
    // from y = 0: the holder takes 0 to -10 and the tool goes on to -90, so m_dLaenge1 includes
    // the part inside the holder. Radii become half widths about the axis, 5 for the holder and
    // 1.6 for the drill.
    static CWzDaten Bohrer()
    {
        CWzDaten d;
        d.m_nTyp = WZ_TYP_BOHRER;
        d.m_dLaenge1 = 90;
        d.m_dRadius1 = 1.6;
        d.m_strAufnahme = "freie Aufnahme";
        d.m_dAufnahmeLaenge1 = 10;
        d.m_dAufnahmeRadius1 = 5;
        return d;
    }

    SWzZeichnungsErgebnis Baue(const CWzDaten& d, EWzZeichnungsArt eArt = EWzZeichnungsArt::Datensatz)
    {
        // The point starts at 99, so a 0 found after the build was put there by the build. Without
        // this, the tests that expect a cleared point would pass on one that was never touched.
        bezug.Setze(99.0);
        return ErzeugeWzZeichnung(z, SWzZeichnungsWerte::Aus(d), eArt, u, &bezug);
    }

    // Collects the lines as {start x, start y, end x, end y} in drawing order, so comparing two
    // results also compares order and direction. Without a layer name it takes the lines of all
    // layers. The kind is tested first because m_pLinie is read only for line elements.
    static std::vector<std::array<double, 4>> Linien(const std::vector<CDxfElement>& el, const char* layer = nullptr)
    {
        std::vector<std::array<double, 4>> v;
        for (const CDxfElement& e : el)
            if (e.m_nArt == CDxfElement::LINIE && (!layer || e.m_pLinie->m_strLayer == layer))
                v.push_back({e.m_pLinie->m_dStartX, e.m_pLinie->m_dStartY, e.m_pLinie->m_dEndeX, e.m_pLinie->m_dEndeY});
        return v;
    }
    const std::vector<CDxfElement>& Block(const char* name)
    {
        const CDxfBlock* b = z.FindeBlock(name);
        // A fatal assertion needs a function that returns void, so a missing block is only
        // recorded here. The caller then gets an empty list and the test goes on without following
        // a null pointer.
        EXPECT_NE(b, nullptr) << name;
        // Static because the function returns a reference, which must outlive the call.
        static const std::vector<CDxfElement> leer;
        return b ? b->m_aElemente : leer;
    }

    CTestVerzeichnis dir;
    CWzZeichnungsUmgebung u;
    CDxfZeichnung z;
    CDxfPunkt bezug;
};

TEST_F(WzZeichnung, BohrerInFreierAufnahme)
{
    const auto erg = Baue(Bohrer());
    ASSERT_TRUE(erg.Gelungen());
    using L = std::array<double, 4>;
    // Top edge, two sides and lower edge of the generic holder: radius 5 gives x from -5 to 5,
    // length 10 gives y from 0 to -10. The collision layer must repeat the same four lines.
    const std::vector<L> halter = {{-5, 0, 5, 0}, {-5, 0, -5, -10}, {5, 0, 5, -10}, {-5, -10, 5, -10}};
    for (const char* name : {"AUFN_1", "KOLL_1"}) {
        const CDxfLayer* l = z.FindeLayer(name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(Linien(l->m_aElemente), halter) << name;
        EXPECT_EQ(l->m_bSichtbar, 1);
    }
    // The tool is not drawn into the holder layer itself. The layer ends with an insert that
    // refers to the block WERKZEUG, so the tool's lines have to be looked up there.
    EXPECT_EQ(z.FindeLayer("AUFN_1")->m_aElemente.back().m_pEinfuegung->m_strBlock, "WERKZEUG");
    EXPECT_EQ(z.FindeLayer("KOLL_1")->m_nFarbe, 4);
    // The contour begins at the holder's lower edge, -10, and not at 0, and ends at -90, which is
    // also the height expected for the reference point below.
    const std::vector<L> bohrer = {{-1.6, -10, 1.6, -10}, {-1.6, -10, -1.6, -90}, {1.6, -10, 1.6, -90}, {-1.6, -90, 1.6, -90}};
    EXPECT_EQ(Linien(Block("WERKZEUG"), "WERKZEUG"), bohrer);
    EXPECT_TRUE(erg.bBezugGesetzt);
    EXPECT_DOUBLE_EQ(bezug.y, -90.0);
    EXPECT_DOUBLE_EQ(bezug.x, 0.0);
    EXPECT_EQ(bezug.z, 0.0);
    for (const CDxfElement& e : Block("WERKZEUG")) {
        EXPECT_EQ(e.m_pLinie->m_nFarbe, 5);
        EXPECT_EQ(e.m_pLinie->m_dExtra, 1.0);
    }
}

TEST_F(WzZeichnung, KonturenNachTyp)
{
    struct SFall {
        const char* name;
        int nTyp;
        double L2, L3, AL2;
        std::size_t nLinien;
        double dOberkante; // y of the highest line across: the holder end or the shank end
    };
    // A shank adds three lines to the plain cutter, 5 to 8, and a neck adds three to the AK form
    // cutter, 9 to 12. For WZ_TYP_FORMFRAESER a third length of 5 changes nothing while the second
    // is 0. The longer of the two holder lengths sets the holder end, so 10 and 25 give -25.
    const SFall faelle[] = {
        {"Fräser ohne Schaft", WZ_TYP_FRAESER, 0, 0, 0, 5, -10},
        {"Fräser mit Schaft", WZ_TYP_FRAESER, 20, 0, 0, 8, -30},
        {"längere zweite Aufnahme", WZ_TYP_FRAESER, 0, 0, 25, 5, -25},
        {"Formfräser AK ohne Hals", WZ_TYP_FORMFRAESER_AK, 1.5, 0, 0, 9, -10},
        {"Formfräser AK mit Hals", WZ_TYP_FORMFRAESER_AK, 1.5, 5, 0, 12, -10},
        {"Formfräser ohne Hals", WZ_TYP_FORMFRAESER, 0, 0, 0, 7, -10},
        {"Formfräser, L3 ohne Hals", WZ_TYP_FORMFRAESER, 0, 5, 0, 7, -10},
        {"Stufenbohrer", WZ_TYP_STUFENBOHRER, 40, 0, 0, 0, 0},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWzDaten d = Bohrer();
        d.m_nTyp = static_cast<std::uint16_t>(f.nTyp);
        d.m_dLaenge2 = f.L2;
        d.m_dLaenge3 = f.L3;
        d.m_dRadius1 = 4;
        d.m_dRadius2 = 3;
        d.m_dRadius3 = 2;
        d.m_dSchneidenlaenge = 10;
        d.m_dWinkel = 30;
        d.m_dAufnahmeLaenge2 = f.AL2;
        d.m_dAufnahmeRadius2 = f.AL2 > 0 ? 8 : 0;
        const auto erg = Baue(d);
        ASSERT_TRUE(erg.Gelungen());
        const auto linien = Linien(Block("WERKZEUG"));
        EXPECT_EQ(linien.size(), f.nLinien);
        // A type without a contour still builds successfully, but it has no tool tip to report, so
        // the reference point counts as not set.
        EXPECT_EQ(erg.bBezugGesetzt, f.nLinien > 0);
        if (f.nLinien == 0)
            continue;
        // Finds the highest line across, starting from a value below any height in the drawing.
        // With a holder of 10 and a shank of 20 the result is -30.
        double dOben = -1e9;
        for (const auto& l : linien)
            if (l[1] == l[3])
                dOben = std::max(dOben, l[1]);
        EXPECT_DOUBLE_EQ(dOben, f.dOberkante);
        // With a shank the contour runs through the holder end without an edge, so no line may lie
        // across at -10.
        if (f.nTyp == WZ_TYP_FRAESER && f.L2 > 0) {
            for (const auto& l : linien)
                EXPECT_FALSE(l[1] == -10 && l[3] == -10) << "no line across at the holder end";
        }
    }
}

TEST_F(WzZeichnung, ScheibenfraeserAlsZylinderOderSeitenansicht)
{
    CWzDaten d = Bohrer();
    d.m_nTyp = WZ_TYP_SCHEIBENFRAESER;
    d.m_dLaenge1 = 50;
    d.m_dRadius1 = 10;
    d.m_dSchneidenlaenge = 4;
    d.m_dLaenge2 = 6;
    d.m_dRadius2 = 10;
    ASSERT_TRUE(Baue(d).Gelungen());
    // For a data record the block's lines lie on layer WERKZEUG, while the dialog build further
    // down puts them on AUFN_1. Asking for the wrong layer would return an empty list.
    EXPECT_EQ(Linien(Block("WERKZEUG"), "WERKZEUG").size(), 96u);
    // The result is -50, the tool length of 50 below y = 0. The second length of 6 must not move
    // the point down to -56.
    EXPECT_NEAR(bezug.y, -56.0 + 6.0, 1e-9);
    ASSERT_TRUE(Baue(d, EWzZeichnungsArt::Dialog).Gelungen());
    EXPECT_EQ(Linien(Block("WERKZEUG"), "AUFN_1").size(), 7u);
    EXPECT_EQ(bezug.y, 0.0) << "the dialog builder writes no reference point";
}

TEST_F(WzZeichnung, DatensatzUndDialogUnterscheidenSichNurWieVorgesehen)
{
    CWzDaten d = Bohrer();
    d.m_strAufnahme = "AHalter";
    d.m_dAufnahmeLaenge1 = 40; // as the holder's collision layer
    d.m_dAufnahmeRadius1 = 15;
    ASSERT_TRUE(Baue(d).Gelungen());
    // The copy has to be taken before the second build, which fills z again.
    const CDxfZeichnung satz = z;
    const auto erg = Baue(d, EWzZeichnungsArt::Dialog);
    ASSERT_TRUE(erg.Gelungen());
    // Both sizes are optional values, so they are checked before being read. They come from the
    // corners of the KOLL_1 line in the holder drawing: -15 to 15 gives 30, and 0 to -40 gives 40.
    ASSERT_TRUE(erg.dKollBreite && erg.dKollHoehe);
    EXPECT_DOUBLE_EQ(*erg.dKollBreite, 30.0);
    EXPECT_DOUBLE_EQ(*erg.dKollHoehe, 40.0);
    ASSERT_EQ(satz.m_aLayer.size(), z.m_aLayer.size());
    // Layers are compared by position, so both builds must also create them in the same order.
    // Only the colour of KOLL_1 may differ.
    for (std::size_t i = 0; i < z.m_aLayer.size(); ++i) {
        const CDxfLayer& a = satz.m_aLayer[i];
        const CDxfLayer& b = z.m_aLayer[i];
        EXPECT_EQ(a.m_strName, b.m_strName);
        EXPECT_EQ(a.m_bSichtbar, b.m_bSichtbar) << a.m_strName;
        EXPECT_EQ(Linien(a.m_aElemente), Linien(b.m_aElemente)) << a.m_strName;
        if (a.m_strName == "KOLL_1") {
            EXPECT_EQ(a.m_nFarbe, 4);
            EXPECT_EQ(b.m_nFarbe, 5);
            // With a holder drawing the collision layer is hidden, whereas the generic holder in
            // the first test shows it.
            EXPECT_EQ(a.m_bSichtbar, 0);
        } else {
            EXPECT_EQ(a.m_nFarbe, b.m_nFarbe);
        }
        if (a.m_strName == "BEM_ORIG") {
            EXPECT_EQ(a.m_bSichtbar, 0);
        }
    }
    const CDxfBlock* ba = satz.FindeBlock("WERKZEUG");
    const CDxfBlock* bb = z.FindeBlock("WERKZEUG");
    EXPECT_EQ(Linien(ba->m_aElemente, "WERKZEUG"), Linien(bb->m_aElemente, "AUFN_1"));
    // x of the tool axis comes from the holder's tool block (-1 .. 5).
    EXPECT_DOUBLE_EQ(bb->m_aElemente[0].m_pLinie->m_dStartX, 2.0 - 1.6);
}

TEST_F(WzZeichnung, WinkelkopfRichtungZweiDrehtUmNeunzigGrad)
{
    CWzDaten d = Bohrer();
    d.m_bWinkelkopf = 1;
    d.m_nWinkelkopfRichtung = 2;
    d.m_adWinkelkopf = {0, 0, 10, 50, 40, 60};
    ASSERT_TRUE(Baue(d).Gelungen());
    const CDxfLayer* kopf = z.FindeLayer("WINKELKOPF");
    ASSERT_NE(kopf, nullptr);
    // The insert must stay the last element of the head layer, because m_pEinfuegung is taken from
    // the back of the list.
    const CDxfEinfuegung& aufnahme = *kopf->m_aElemente.back().m_pEinfuegung;
    EXPECT_EQ(aufnahme.m_strBlock, "AUFNAHME");
    // The insert sits at x = 30, the right end of the head's first line, and the reference point
    // must move to the same x.
    EXPECT_DOUBLE_EQ(aufnahme.m_dX, 30.0);
    EXPECT_DOUBLE_EQ(aufnahme.m_dY, -40.0);
    EXPECT_EQ(Linien(kopf->m_aElemente).front(), (std::array<double, 4>{-30, 0, 30, 0}));
    EXPECT_DOUBLE_EQ(bezug.x, 30.0);
    EXPECT_EQ(bezug.z, 0.0);
    // The tool came in as a suffixed block copy, turned: its long sides now run along x.
    const auto linien = Linien(Block("WERKZEUG_1"));
    // Fatal, because the next lines read index 1. That entry is one long side of the drill, 90 -
    // 10 = 80 long, and equal y values at both ends show the turn.
    ASSERT_EQ(linien.size(), 4u);
    EXPECT_DOUBLE_EQ(linien[1][1], linien[1][3]);
    EXPECT_DOUBLE_EQ(std::abs(linien[1][2] - linien[1][0]), 80.0);
    // The spindle was read again, the generic holder's own layers replaced by the head's.
    EXPECT_NE(z.FindeLayer("SPINDEL"), nullptr);
}

TEST_F(WzZeichnung, UnlesbareZeichnungenWerdenGemeldet)
{
    struct SFall {
        const char* name;
        const char* aufnahme;
        bool bSpindel;
        EStatus eStatus;
    };
    // The order matters: the last case deletes the spindle drawing for good, so any case placed
    // after it would run without one. It uses the generic holder, so no holder file can be the
    // cause of its failure.
    const SFall faelle[] = {
        {"Halter fehlt", "AFehlt", true, EStatus::AufnahmeFehlt},
        {"Name mit Pfad", "../AHalter", true, EStatus::AufnahmeFehlt},
        {"Spindel fehlt", "freie Aufnahme", false, EStatus::SpindelFehlt},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (!f.bSpindel)
            std::filesystem::remove(dir.Pfad() / "Spindel.dxf");
        CWzDaten d = Bohrer();
        d.m_strAufnahme = f.aufnahme;
        const auto erg = Baue(d);
        EXPECT_EQ(erg.eStatus, f.eStatus);
        EXPECT_FALSE(erg.fehlerDatei.empty());
        // A failed build leaves an empty drawing and a cleared point, not a half-built view or the
        // 99 from Baue.
        EXPECT_TRUE(z.m_aLayer.empty());
        EXPECT_EQ(bezug.x, 0.0);
        EXPECT_EQ(bezug.y, 0.0);
    }
}

TEST_F(WzZeichnung, FreieAufnahmeAuchInAndererSprache)
{
    u.strFreieAufnahme = "free holder";
    // The configured name is accepted in addition to the German one. No drawing of either name
    // exists in the directory, so success means the generic holder was drawn.
    for (const char* name : {"free holder", "freie Aufnahme"}) {
        CWzDaten d = Bohrer();
        d.m_strAufnahme = name;
        EXPECT_TRUE(Baue(d).Gelungen()) << name;
        EXPECT_NE(z.FindeLayer("KOLL_1"), nullptr);
    }
}

} // namespace
