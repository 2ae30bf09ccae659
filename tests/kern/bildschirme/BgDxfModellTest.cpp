// The collision view's scene rules without a window: element choice, element angles, clamp
// neighbours and drawn clamps, placement, scene size and what an update rebuilds.
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/spannboecke/Spannbock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double OHNE = CBgDxfSpannbock::OHNE_POSITION;

std::unique_ptr<CBasisEintrag> Eintrag(int nStatus, int nWzPlatz)
{
    auto e = std::make_unique<CBasisEintrag>();
    e->m_nStatus = nStatus;
    e->m_WzAnforderung.m_nWzPlatz = nWzPlatz;
    return e;
}

} // namespace

TEST(BgDxfModell, CurrentElementIsTheFirstValidSelectedOneWithAToolPlace)
{
    std::vector<std::unique_ptr<CBasisEintrag>> a;
    a.push_back(Eintrag(0, 0));  // 0: no tool place
    a.push_back(Eintrag(2, 3));  // 1: not evaluated
    a.push_back(Eintrag(0, 40)); // 2: place beyond the table
    a.push_back(Eintrag(0, 5));  // 3: qualifies
    a.push_back(Eintrag(0, 6));  // 4: qualifies, later
    const int nPlaetze = 40;

    // The document's selected element wins over the macro call.
    EXPECT_EQ(CBgDxfModell::AktuellesElement(a, a[4].get(), nullptr, nPlaetze), a[4].get());
    // A selected element that does not qualify gives none.
    EXPECT_EQ(CBgDxfModell::AktuellesElement(a, a[1].get(), nullptr, nPlaetze), nullptr);
    EXPECT_EQ(CBgDxfModell::AktuellesElement(a, a[2].get(), nullptr, nPlaetze), nullptr);
    // Through the macro call's indices: the first that qualifies; an index beyond the pass's
    // entries is passed over instead of read.
    const std::vector<std::uint16_t> aIndizes{0, 1, 2, 4, 3, 900};
    EXPECT_EQ(CBgDxfModell::AktuellesElement(a, nullptr, &aIndizes, nPlaetze), a[3].get());
    const std::vector<std::uint16_t> aNurFremde{900, 1};
    EXPECT_EQ(CBgDxfModell::AktuellesElement(a, nullptr, &aNurFremde, nPlaetze), nullptr);
    EXPECT_EQ(CBgDxfModell::AktuellesElement(a, nullptr, nullptr, nPlaetze), nullptr);
}

TEST(BgDxfModell, ElementAnglesBySideAndDirection)
{
    struct SFall {
        const char* szName;
        int nSeite;
        double dx, dy, dz;
        bool bWinkelkopf;
        double x, y, z;
    };
    const SFall faelle[] = {
        {"side 1 along X", 1, 1, 0, 0, false, 90, 270, 0},
        {"side 1 tilted up in Z", 1, 0, 0, 1, false, 90 + 90, 270 + 270, 0},
        {"side 1 tilted down in Z", 1, 0, 0, -1, false, 90 + 270, 270 + 90, 0},
        {"side 2 along Y without head", 2, 0, 1, 0, false, 360 + 90, 0, 0},
        {"side 4 in an angle head", 4, 0, -1, 0, true, 180 + 180, 0, 0},
        {"side 2 in an angle head stays", 2, 0, 1, 0, true, 360, 0, 0},
        {"side 2 pointing back in X and Y", 2, -1, -1, 0, false, 90 + 180, 0, 135 - 90},
        {"side 5 against X without head", 5, -1, 0, 0, false, 0, 180 + 270, 180 + 180},
        {"side 6 along X in an angle head", 6, 1, 0, 0, true, 0, 0, 360},
        {"side 6 with Y up", 6, 0, 1, 0, false, 0, 270, 90},
        // Unnormalised and zero directions give finite angles.
        {"side 1 longer than one", 1, 2, 0, 0, false, 90, 270, 0},
        {"side 1 zero", 1, 0, 0, 0, false, 90, 270 + 90, 0},
        {"side 2 zero", 2, 0, 0, 0, false, 90, 0, 0},
        {"side 5 zero", 5, 0, 0, 0, false, 0, 270, 0},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.szName);
        CBgDxfWinkel w;
        ASSERT_TRUE(CBgDxfModell::ElementWinkel(f.nSeite, f.dx, f.dy, f.dz, f.bWinkelkopf, w));
        EXPECT_NEAR(w.x, f.x, 1e-6);
        EXPECT_NEAR(w.y, f.y, 1e-6);
        EXPECT_NEAR(w.z, f.z, 1e-6);
    }
    // The bottom side and unknown sides have no view.
    for (int nSeite : {0, 3, 7}) {
        CBgDxfWinkel w{1, 2, 3};
        EXPECT_FALSE(CBgDxfModell::ElementWinkel(nSeite, 1, 0, 0, false, w)) << nSeite;
        EXPECT_EQ(w.x, 0.0);
    }
}

TEST(BgDxfModell, ClampNeighboursByDocumentKind)
{
    // Reference x = position + left offset 10 - clearance 20: 90, 390, 690, 990.
    std::vector<CBgDxfSpannbock> a{{100, 10}, {400, 10}, {700, 10}, {1000, 10}};
    const double dAbstand = 20.0;
    using D = EBgDxfDokument;
    struct SFall {
        const char* szName;
        D art;
        double dVon, dBis;
        int nLinks, nRechts;
    };
    const SFall faelle[] = {
        {"editor has none", D::Editor, 300, 600, -1, -1},
        {"test display: first reaching the end is right", D::Testanzeige, 300, 600, 1, 2},
        {"test display: a reference x within the tolerance reaches", D::Testanzeige, 300, 690.00005, 1, 2},
        {"test display: none reaches, the last is right", D::Testanzeige, 300, 5000, 2, 3},
        {"test display: the first reaches, no left", D::Testanzeige, 0, 50, -1, 0},
        {"positioning: last before the start is left", D::Spannbockpositionierung, 400, 600, 1, 2},
        {"positioning: none before the start counts from the first", D::Spannbockpositionierung, 0, 600, 0, 2},
        {"positioning: left and right the same gives no left", D::Spannbockpositionierung, 0, 50, -1, 0},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.szName);
        const CBgDxfNachbarn n = CBgDxfModell::Nachbarn(f.art, a, dAbstand, f.dVon, f.dBis);
        EXPECT_EQ(n.nLinks, f.nLinks);
        EXPECT_EQ(n.nRechts, f.nRechts);
    }

    // Unpositioned clamps are passed over in the tests but can still be the last one.
    std::vector<CBgDxfSpannbock> ohne(4);
    CBgDxfNachbarn n = CBgDxfModell::Nachbarn(D::Testanzeige, ohne, dAbstand, 0, 500);
    EXPECT_EQ(n.nLinks, -1);
    EXPECT_EQ(n.nRechts, 3);
    std::vector<CBgDxfSpannbock> luecke{{100, 10}, {OHNE, 0}, {700, 10}};
    n = CBgDxfModell::Nachbarn(D::Testanzeige, luecke, dAbstand, 0, 600);
    EXPECT_EQ(n.nLinks, 0);
    EXPECT_EQ(n.nRechts, 2);
    n = CBgDxfModell::Nachbarn(D::Testanzeige, {}, dAbstand, 0, 600);
    EXPECT_EQ(n.nLinks, -1);
    EXPECT_EQ(n.nRechts, -1);
}

TEST(BgDxfModell, ClampsDrawnUnderThePass)
{
    // Reference x 90, 390, 690, 990 as above.
    std::vector<CBgDxfSpannbock> a{{100, 10}, {400, 10}, {700, 10}, {1000, 10}};
    using D = EBgDxfDokument;
    struct SFall {
        const char* szName;
        D art;
        double dVon, dBis;
        int nErster, nLetzter;
    };
    const SFall faelle[] = {
        {"from the last left of the start to the last before the end", D::Testanzeige, 300, 800, 0, 2},
        {"start beyond two clamps", D::Testanzeige, 500, 800, 1, 2},
        {"none reaches the end: up to the last clamp", D::Testanzeige, 500, 5000, 1, 3},
        {"the first reaches the end: none", D::Testanzeige, 0, 50, 0, -1},
        {"the positioning screen draws the same", D::Spannbockpositionierung, 300, 800, 0, 2},
        {"the editor draws none", D::Editor, 300, 800, 0, -1},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.szName);
        const CBgDxfSpannbockBereich b = CBgDxfModell::ZuZeichnen(f.art, a, 20.0, f.dVon, f.dBis);
        EXPECT_EQ(b.nErster, f.nErster);
        EXPECT_EQ(b.nLetzter, f.nLetzter);
    }
    const CBgDxfSpannbockBereich leer = CBgDxfModell::ZuZeichnen(D::Testanzeige, {}, 20.0, 0, 100);
    EXPECT_LT(leer.nLetzter, leer.nErster);
}

TEST(BgDxfModell, PlaceOffsetStepAndPlacement)
{
    const std::vector<double> adOffsets{0.0, 1500.0, 3000.0};
    EXPECT_EQ(CBgDxfModell::PlatzOffset(1, adOffsets), 1500.0);
    EXPECT_EQ(CBgDxfModell::PlatzOffset(-1, adOffsets), 0.0) << "a pass not set up";
    EXPECT_EQ(CBgDxfModell::PlatzOffset(3, adOffsets), 0.0);

    EXPECT_EQ(CBgDxfModell::BegrenzeSchritt(7, 4), 3);
    EXPECT_EQ(CBgDxfModell::BegrenzeSchritt(-2, 4), 0);
    EXPECT_EQ(CBgDxfModell::BegrenzeSchritt(2, 4), 2);
    EXPECT_EQ(CBgDxfModell::BegrenzeSchritt(5, 0), 5) << "no contour points leave the step alone";

    // A 100 x 50 section, collision Breite max. 100, Höhe min. 0.
    CBgDxfPlatzierung p = CBgDxfModell::Platzierung(100, 50, 0, 100, 0);
    EXPECT_EQ(p.x0, -50.0);
    EXPECT_EQ(p.y0, -25.0);
    EXPECT_EQ(p.adProfilVersatz, (std::array<double, 3>{-50.0, -25.0, 0.0}));
    // A quarter turn exchanges both half sizes.
    for (int nWinkel : {90, 270, -90}) {
        p = CBgDxfModell::Platzierung(100, 50, nWinkel, 100, 0);
        EXPECT_EQ(p.x0, -25.0) << nWinkel;
        EXPECT_EQ(p.y0, -50.0) << nWinkel;
    }
    // Turned, the section stands 50 wide on the machine, as its collision curve says: the offset
    // takes the turned width, so the body spans x -25..25 like the bodies beside it.
    p = CBgDxfModell::Platzierung(100, 50, 90, 50, 0);
    EXPECT_EQ(p.adProfilVersatz, (std::array<double, 3>{-25.0, -50.0, 0.0}));
    p = CBgDxfModell::Platzierung(100, 50, 180, 100, 5);
    EXPECT_EQ(p.x0, -50.0);
    EXPECT_EQ(p.adProfilVersatz[1], -30.0);
}

TEST(BgDxfModell, SceneSizeIsACubeWidenedToTheClient)
{
    // Box 100 x 50 x 1000 with clamps 20 x 30 x 40 beside it: depth 1040 is the largest.
    const std::array<double, 6> box{0, 0, 0, 100, 50, 1000};
    CBgDxfSzenenGroesse g = CBgDxfModell::SzenenGroesse(box, {20, 30, 40}, 100, 50, 90, 40, 800.0 / 600.0);
    EXPECT_DOUBLE_EQ(g.dTiefe, 1040.0);
    EXPECT_DOUBLE_EQ(g.dHoehe, 1040.0);
    EXPECT_DOUBLE_EQ(g.dBreite, 1040.0 * 800.0 / 600.0);
    // A tall client keeps the width.
    g = CBgDxfModell::SzenenGroesse(box, {0, 0, 0}, 100, 50, 90, 40, 0.5);
    EXPECT_DOUBLE_EQ(g.dBreite, 1000.0);
    EXPECT_DOUBLE_EQ(g.dHoehe, 2000.0);
    // A contour wider than the collision box sets the size.
    g = CBgDxfModell::SzenenGroesse({0, 0, 0, 10, 10, 10}, {0, 0, 0}, 100, 50, 300, 40, 1.0);
    EXPECT_DOUBLE_EQ(g.dBreite, 300.0);
    EXPECT_DOUBLE_EQ(g.dTiefe, 300.0);
}

TEST(BgDxfModell, UpdateRebuildsOnlyWhatChanged)
{
    CBasisEintrag a, b;
    CBgDxfModell m;
    struct SFall {
        const char* szName;
        const char* szProfil;
        const CBasisEintrag* pElement;
        bool bSchnitte, bElement;
    };
    const SFall faelle[] = {
        {"first update builds everything", "P1.dxf", &a, true, true},
        {"same profile and element: nothing", "P1.dxf", &a, false, false},
        {"new element: the element only", "P1.dxf", &b, false, true},
        {"no element is a change too", "P1.dxf", nullptr, false, true},
        {"new profile: everything", "P2.dxf", nullptr, true, true},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.szName);
        const CBgDxfNeubau n = m.Aktualisiere(f.szProfil, f.pElement);
        EXPECT_EQ(n.bSchnitte, f.bSchnitte);
        EXPECT_EQ(n.bElement, f.bElement);
    }
    // Forgetting the element rebuilds it on the next update; forgetting the profile the rest.
    m.Aktualisiere("P2.dxf", &a);
    m.Vergiss(false);
    EXPECT_EQ(m.LetztesElement(), nullptr);
    CBgDxfNeubau n = m.Aktualisiere("P2.dxf", &a);
    EXPECT_FALSE(n.bSchnitte);
    EXPECT_TRUE(n.bElement);
    m.Vergiss(true);
    n = m.Aktualisiere("P2.dxf", &a);
    EXPECT_TRUE(n.bSchnitte);
}

TEST(BgDxfModell, DragsRotateAndCutWithinTheFrustum)
{
    CBg3dZustand z;
    CBgDxfFrustum f; // near 1000, far 1300
    EXPECT_FALSE(CBgDxfModell::Ziehe(z, f, 0, 36)) << "2D mode does not drag";
    z.Befehl(ID_3D);
    ASSERT_TRUE(z.bDrehen);
    ASSERT_TRUE(CBgDxfModell::Ziehe(z, f, 18, 36));
    EXPECT_NEAR(z.adWinkel[0], 10.0, 1e-9) << "36 pixels down";
    EXPECT_NEAR(z.adWinkel[1], 5.0, 1e-9);
    // Rotate pressed again resets the angles.
    z.Befehl(ID_DREHEN);
    EXPECT_EQ(z.adWinkel, (std::array<double, 3>{}));

    z.Befehl(ID_VERSCHIEBEN);
    ASSERT_TRUE(CBgDxfModell::Ziehe(z, f, 0, -120)); // upwards deepens
    EXPECT_EQ(z.dVerschiebung, 120.0);
    CBgDxfModell::Ziehe(z, f, 0, -5000);
    EXPECT_EQ(z.dVerschiebung, 300.0) << "not beyond far - near";
    CBgDxfModell::Ziehe(z, f, 0, 9000);
    EXPECT_EQ(z.dVerschiebung, 0.0) << "not above the scene";
    EXPECT_EQ(z.adWinkel, (std::array<double, 3>{})) << "the section drag turns nothing";
}

TEST(BgDxfModell, ZoomBandTakesTheClientsAspectAndReturnsToRotate)
{
    CBg3dZustand z;
    z.Befehl(ID_3D);
    z.Befehl(ID_3D_ZOOM);
    CBgDxfFrustum f;
    f.dHalbeBreite = 400.0; // one unit per pixel on an 800 x 600 client
    f.dHalbeHoehe = 300.0;
    f.vDrehzentrum = CVektor(10, 20, 30);
    // A band of 200 x 75, twice the client's aspect, centred 100 px right of and 37.5 px above
    // the centre.
    ASSERT_TRUE(CBgDxfModell::Zoome(z, f, 400, 225, 600, 300, 800, 600));
    EXPECT_DOUBLE_EQ(f.dHalbeBreite, 100.0) << "keeps its width";
    EXPECT_DOUBLE_EQ(f.dHalbeHoehe, 75.0) << "height from the aspect";
    EXPECT_NEAR(f.vDrehzentrum.x, 110.0, 1e-9);
    EXPECT_NEAR(f.vDrehzentrum.y, 57.5, 1e-9);
    EXPECT_NEAR(f.vDrehzentrum.z, 30.0, 1e-9);
    EXPECT_TRUE(z.bDrehen);
    EXPECT_FALSE(z.bZoom);

    // Turned half about Y, the band's offset to the right runs against the scene's x.
    z.Befehl(ID_3D_ZOOM);
    z.adWinkel = {0.0, 180.0, 0.0};
    f.dHalbeBreite = 400.0;
    f.dHalbeHoehe = 300.0;
    f.vDrehzentrum = CVektor();
    ASSERT_TRUE(CBgDxfModell::Zoome(z, f, 500, 250, 600, 350, 800, 600));
    EXPECT_NEAR(f.vDrehzentrum.x, -150.0, 1e-9);
    EXPECT_DOUBLE_EQ(f.dHalbeHoehe, 50.0) << "a tall band keeps its height";
    EXPECT_NEAR(f.dHalbeBreite, 50.0 * 800.0 / 600.0, 1e-9);

    // An empty band changes nothing.
    z.Befehl(ID_3D_ZOOM);
    const CBgDxfFrustum vorher = f;
    EXPECT_FALSE(CBgDxfModell::Zoome(z, f, 10, 10, 10, 10, 800, 600));
    EXPECT_EQ(f.dHalbeBreite, vorher.dHalbeBreite);
    EXPECT_TRUE(z.bZoom);
}

TEST(BgDxfModell, KeyModeTakesOnlyTheFirstPressOfZeroToTwo)
{
    CBgDxfModell m;
    EXPECT_TRUE(m.Taste('1', false));
    EXPECT_EQ(m.Tastenmodus(), 1);
    EXPECT_FALSE(m.Taste('2', true)) << "a repeat is not consumed";
    EXPECT_EQ(m.Tastenmodus(), 1);
    EXPECT_FALSE(m.Taste('3', false));
    EXPECT_TRUE(m.Taste('0', false));
    EXPECT_EQ(m.Tastenmodus(), 0);
}

TEST(BgDxfModell, ElementsAndClampListsFeedTheRules)
{
    CBasisEintrag e;
    e.m_nSeite = 5;
    e.m_dRichtungX = -1.0;
    CBgDxfWinkel w;
    ASSERT_TRUE(CBgDxfModell::ElementWinkel(e, false, w));
    EXPECT_NEAR(w.y, 450.0, 1e-6);
    EXPECT_NEAR(w.z, 360.0, 1e-6);
    e.m_nSeite = 3;
    EXPECT_FALSE(CBgDxfModell::ElementWinkel(e, false, w));

    // Three clamps in the list, two data records, a machine of two clamps: the third is not
    // the machine's; a clamp without a record has no left offset.
    std::vector<CSpannbock> liste(3);
    liste[0].m_dPosition = 100.0;
    liste[1].m_dPosition = CBgDxfSpannbock::OHNE_POSITION;
    liste[2].m_dPosition = 700.0;
    std::vector<CSpannbockDaten> daten(1);
    daten[0].m_dOffsetLinks = 12.5;
    auto a = CBgDxfModell::Spannboecke(liste, daten, 2);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].dPosition, 100.0);
    EXPECT_EQ(a[0].dOffsetLinks, 12.5);
    EXPECT_EQ(a[1].dPosition, OHNE);
    EXPECT_EQ(a[1].dOffsetLinks, 0.0);
    EXPECT_EQ(CBgDxfModell::Spannboecke(liste, daten, 8).size(), 3u);
}

TEST(BgDxfModell, FitMappingLeavesRoomForTheTool)
{
    const int R = 10000;
    struct SFall {
        const char* szName;
        double dW, dH, dL;
        bool bElement;
        int x, y, cx, cy;
        double dMassstab;
    };
    const SFall faelle[] = {
        // 100 x 50: the width limits, scale 100.
        {"profile alone", 100, 50, 0, false, 0, 5000, 10000, 5000, 100.0},
        // 100 + 2 x 50 wide, 50 + 50 high: the width limits, scale 50; the tool's length left of it.
        {"with a tool of length 50", 100, 50, 50, true, -2500, 5000, 10000, 5000, 50.0},
        // 40 + 2 x 30 = 100 wide, 120 + 30 = 150 high: the height limits.
        {"tall profile with tool", 40, 120, 30, true, -2000, 10000, 6666, 10000, 10000.0 / 150.0},
        {"a flat drawing fits by its width", 100, 0, 0, false, 0, 0, 10000, 0, 100.0},
        {"nothing to fit keeps the range", 0, 0, 0, false, 0, 0, 10000, 10000, 0.0},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.szName);
        const CBgDxfAbbildung a = CBgDxfModell::Einpassung(f.dW, f.dH, f.dL, f.bElement, R);
        EXPECT_EQ(a.nUrsprungX, f.x);
        EXPECT_EQ(a.nUrsprungY, f.y);
        EXPECT_EQ(a.nAusdehnungX, f.cx);
        EXPECT_EQ(a.nAusdehnungY, f.cy);
        EXPECT_DOUBLE_EQ(a.dMassstab, f.dMassstab);
    }
}
