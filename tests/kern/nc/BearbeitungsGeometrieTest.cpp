// The bodies of a machining operation: the head, the spindle chain per tool type and side,
// their placement, and the machining range they give against the clamps. Expected values are
// derived by hand from the head and chain dimensions.

#include "KoerperFixture.h"

#include "kern/nc/BearbeitungsGeometrie.h"
#include "kern/nc/KoerperEcken.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr double TOL = 1e-9;
constexpr int MOTOR = 5; // first body after the five head bodies

void ErwarteVektor(const CVektor& ist, const CVektor& soll, const std::string& was)
{
    EXPECT_NEAR(ist.x, soll.x, TOL) << was;
    EXPECT_NEAR(ist.y, soll.y, TOL) << was;
    EXPECT_NEAR(ist.z, soll.z, TOL) << was;
}

void ErwarteBereich(const CBasisEintrag::Bereich& ist, const CBasisEintrag::Bereich& soll,
                    const std::string& was)
{
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(ist[i], soll[i], TOL) << was << " value " << i;
}

// The tip of a drill (holder 50, L1 120: tool 70) against the spindle nose, with the head
// turned to the side. Rotations use the library's 0.017453292519444444 rad per degree, so
// 270 degrees fall 1.3469e-10 rad short of 3 pi / 2: x = 120 cos = -120 sin(1.3469e-10).
TEST(BearbeitungsGeometrie, WerkzeugspitzeGegenSpindelnase)
{
    struct SFall {
        short nSeite;
        double dWinkel;
        CVektor vSpitze;
    };
    const SFall faelle[] = {
        {1, 90.0, {0.0, 0.0, -120.0}},     // vertical: straight down
        {5, 0.0, {120.0, 0.0, 0.0}},       // start side: +X
        {4, 270.0, {-1.6163e-8, -120.0, 0.0}}, // left side: -Y
    };
    for (const SFall& fall : faelle) {
        CKoerperFixture f;
        f.Bohrer(1);
        CBearbeitungsGeometrie g(f.m_Umgebung);
        ASSERT_EQ(g.ErzeugeKoerper(f.Element(1, fall.nSeite, fall.dWinkel)), 1);
        g.DreheUndPositioniere(0.0, 0.0, fall.dWinkel);
        ASSERT_EQ(g.m_nAnzahlKoerper, 8);
        ErwarteVektor(g.m_aKoerper[7].m_vBezugspunkt - g.m_aKoerper[MOTOR].m_vBezugspunkt,
                      fall.vSpitze, "side " + std::to_string(fall.nSeite));
        EXPECT_EQ(g.m_dWinkelZ, fall.dWinkel);
    }
}

// The head and spindle motor, unturned: absolute reference points follow from the head
// dimensions 175 / 45 / 45 (housing at Y -220, Z 365; swivel 300 below; motor at 220 or 175).
TEST(BearbeitungsGeometrie, KopfUndSpindelmotor)
{
    struct SKopf {
        CVektor vBezug;
        CVektor vAbmessung;
        int bSichtbar;
        int bDreht;
    };
    const SKopf kopf[] = {
        {{0, -220, 365}, {550, 550, 500}, 1, 0},
        {{0, -220, 865}, {550, 550, 2000}, 0, 0},
        {{0, -220, 65}, {240, 220, 300}, 1, 1},
        {{-40, -220, 150}, {70, 450, 70}, 1, 1},
        {{-5, -220, 215}, {70, 450, 70}, 1, 1},
    };
    for (short nSeite : {1, 2}) {
        CKoerperFixture f;
        f.Bohrer(1);
        CBearbeitungsGeometrie g(f.m_Umgebung);
        ASSERT_EQ(g.ErzeugeKoerper(f.Element(1, nSeite, 0.0)), 1);
        g.DreheUndPositioniere(0.0, 0.0, 0.0);
        for (int i = 0; i < 5; ++i) {
            const CQuader& q = g.m_aKoerper[static_cast<std::size_t>(i)];
            const std::string was = "side " + std::to_string(nSeite) + " head body " + std::to_string(i);
            ErwarteVektor(q.m_vBezugspunkt, kopf[i].vBezug, was);
            ErwarteVektor(q.m_vAbmessung, kopf[i].vAbmessung, was);
            EXPECT_EQ(q.m_bSichtbar, kopf[i].bSichtbar) << was;
            EXPECT_EQ(q.m_bDrehtUmZ, kopf[i].bDreht) << was;
            EXPECT_EQ(q.m_bKollision, 0) << was;
        }
        const CQuader& motor = g.m_aKoerper[MOTOR];
        ErwarteVektor(motor.m_vBezugspunkt,
                      nSeite == 1 ? CVektor(220, -220, -15) : CVektor(175, -220, -35), "motor");
        ErwarteVektor(motor.m_vAbmessung,
                      nSeite == 1 ? CVektor(200, 200, 375) : CVektor(375, 200, 200), "motor");
        EXPECT_EQ(motor.m_nAchse, nSeite == 1 ? 3 : 1);
    }
}

// One row per tool: every body of the spindle chain after the motor with its form, its stretch
// along the tool from the spindle nose (near and far end) and its diameter.
TEST(BearbeitungsGeometrie, KoerperJeWerkzeug)
{
    struct SStufe {
        int nForm;
        double dNah, dFern, dDurchmesser;
    };
    struct SFall {
        const char* name;
        WZ_TYP nTyp;
        short nSeite;
        double L1, L2, L3, R1, R2, R3, S, A1, A2, AR2, W;
        std::vector<SStufe> stufen;
    };
    // Holder 1 is always A1 50 with radius 20.
    const SStufe halter{2, 0, 50, 40};
    // Angled form cutter: K = 10 - (30 - 10) tan(10 deg).
    const double K = 10.0 - 20.0 * 0.17632698070846498;
    const SFall faelle[] = {
        {"drill, A2 <= A1: holder 1 alone", WZ_TYP_BOHRER, 1, 120, 0, 0, 5, 0, 0, 0, 50, 30, 25, 0,
         {halter, {2, 50, 120, 10}}},
        {"drill, A2 > A1: holder 2 of A2 - A1", WZ_TYP_BOHRER, 1, 120, 0, 0, 5, 0, 0, 0, 50, 80, 15, 0,
         {halter, {2, 50, 80, 30}, {2, 80, 120, 10}}},
        {"cutter, L1 - L2 > A: shank L1 - L2 - A, tool L2", WZ_TYP_FRAESER, 1, 150, 40, 0, 8, 6, 0, 0,
         50, 0, 0, 0, {halter, {2, 50, 110, 12}, {2, 110, 150, 16}}},
        {"cutter, L1 - L2 <= A: no shank, tool L1 - A", WZ_TYP_FRAESER, 1, 80, 40, 0, 8, 6, 0, 0, 50,
         0, 0, 0, {halter, {2, 50, 80, 16}}},
        {"cutter shorter than the holder: tool L1", WZ_TYP_FRAESER, 1, 40, 10, 0, 8, 6, 0, 0, 50, 0,
         0, 0, {halter, {2, 50, 90, 16}}},
        {"disc cutter: no shank whatever R2", WZ_TYP_SCHEIBENFRAESER, 1, 100, 20, 0, 50, 30, 0, 0,
         50, 0, 0, 0, {halter, {2, 50, 100, 100}}},
        {"angled form cutter, side 1, L3 <= L2: no neck", WZ_TYP_FORMFRAESER_AK, 1, 150, 10, 5, 10,
         6, 4, 30, 50, 0, 0, 10, {halter, {2, 50, 115, 12}, {3, 120, 140, 20}, {2, 140, 150, 20}}},
        {"angled form cutter, side 1, L3 > L2: neck", WZ_TYP_FORMFRAESER_AK, 1, 150, 10, 15, 10, 6,
         4, 30, 50, 0, 0, 10,
         {halter, {2, 50, 105, 12}, {2, 105, 120, 8}, {3, 120, 140, 20}, {2, 140, 150, 20}}},
        {"angled form cutter, side 2, L3 > 0: neck", WZ_TYP_FORMFRAESER_AK, 2, 150, 10, 5, 10, 6, 4,
         30, 50, 0, 0, 10,
         {halter, {2, 50, 115, 12}, {2, 115, 120, 8}, {3, 120, 140, 20}, {2, 140, 150, 20}}},
        {"form cutter: tool S, shank L1 - A - S - L3", WZ_TYP_FORMFRAESER, 1, 150, 10, 5, 10, 6, 4,
         30, 50, 0, 0, 0, {halter, {2, 50, 115, 12}, {2, 115, 145, 20}}},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CKoerperFixture f;
        CWzDaten& wz = f.Wz(1, fall.nTyp);
        wz.m_dLaenge1 = fall.L1;
        wz.m_dLaenge2 = fall.L2;
        wz.m_dLaenge3 = fall.L3;
        wz.m_dRadius1 = fall.R1;
        wz.m_dRadius2 = fall.R2;
        wz.m_dRadius3 = fall.R3;
        wz.m_dSchneidenlaenge = fall.S;
        wz.m_dAufnahmeLaenge1 = fall.A1;
        wz.m_dAufnahmeRadius1 = 20.0;
        wz.m_dAufnahmeLaenge2 = fall.A2;
        wz.m_dAufnahmeRadius2 = fall.AR2;
        wz.m_dWinkel = fall.W;
        CBearbeitungsGeometrie g(f.m_Umgebung);
        ASSERT_EQ(g.ErzeugeKoerper(f.Element(1, fall.nSeite, 0.0)), 1);
        g.DreheUndPositioniere(0.0, 0.0, 0.0);
        ASSERT_EQ(g.m_nAnzahlKoerper, static_cast<int>(MOTOR + 1 + fall.stufen.size()));
        ASSERT_EQ(g.m_aKoerper.size(), static_cast<std::size_t>(g.m_nAnzahlKoerper));
        const CVektor vNase = g.m_aKoerper[MOTOR].m_vBezugspunkt;
        for (std::size_t i = 0; i < fall.stufen.size(); ++i) {
            const SStufe& s = fall.stufen[i];
            const CQuader& q = g.m_aKoerper[MOTOR + 1 + i];
            const std::string was = "chain body " + std::to_string(i);
            EXPECT_EQ(q.m_nForm, s.nForm) << was;
            EXPECT_EQ(q.m_nAchse, fall.nSeite == 1 ? 3 : 1) << was;
            EXPECT_EQ(q.m_bSichtbar, 1) << was;
            EXPECT_EQ(q.m_bDrehtUmZ, 1) << was;
            CVektor vMin, vMax;
            q.ErmittleGrenzen(vMin, vMax);
            if (fall.nSeite == 1) {
                EXPECT_NEAR(vNase.z - vMax.z, s.dNah, TOL) << was;
                EXPECT_NEAR(vNase.z - vMin.z, s.dFern, TOL) << was;
                EXPECT_NEAR(vMax.x - vMin.x, s.dDurchmesser, TOL) << was;
            } else {
                EXPECT_NEAR(vMin.x - vNase.x, s.dNah, TOL) << was;
                EXPECT_NEAR(vMax.x - vNase.x, s.dFern, TOL) << was;
                EXPECT_NEAR(vMax.z - vMin.z, s.dDurchmesser, TOL) << was;
            }
            EXPECT_NEAR(vMax.y - vMin.y, s.dDurchmesser, TOL) << was;
            if (s.nForm == 3) {
                EXPECT_NEAR(q.m_dRadius2, K, TOL) << was;
            }
        }
        // The last body cuts; its reference point is the tip.
        const double dSpitze = fall.stufen.back().dFern;
        ErwarteVektor(g.m_aKoerper.back().m_vBezugspunkt - vNase,
                      fall.nSeite == 1 ? CVektor(0, 0, -dSpitze) : CVektor(dSpitze, 0, 0), "tip");
    }
}

// Corners before placement, relative to the reference point, in the order the collision test
// walks: the tool cylinder of the drill (centre 0/0/35, 10 x 10 x 70).
TEST(BearbeitungsGeometrie, EckenReihenfolge)
{
    CKoerperFixture f;
    f.Bohrer(1);
    CBearbeitungsGeometrie g(f.m_Umgebung);
    ASSERT_EQ(g.ErzeugeKoerper(f.Element(1, 1, 0.0)), 1);
    const std::array<CVektor, 8> soll = {
        CVektor(-5, -5, 0), CVektor(-5, 5, 0), CVektor(-5, 5, 70), CVektor(-5, -5, 70),
        CVektor(5, -5, 0),  CVektor(5, 5, 0),  CVektor(5, 5, 70),  CVektor(5, -5, 70)};
    for (std::size_t i = 0; i < 8; ++i)
        ErwarteVektor(g.m_aKoerper[7].m_aEcken[i], soll[i], "corner " + std::to_string(i));
}

// Extents of the visible bodies of a vertical drill, unturned: X from the housing's -275 to
// the motor's 320, Y from the cylinders' -500 to the housing's 55, Z from the tip at -135 to
// the housing's top at 865 (the column above is not drawn and does not count).
TEST(BearbeitungsGeometrie, Abmessungen)
{
    CKoerperFixture f;
    f.Bohrer(1);
    CBearbeitungsGeometrie g(f.m_Umgebung);
    CVektor v;
    EXPECT_EQ(g.BerechneAbmessungen(f.Element(1, 1, 0.0), v), 1);
    ErwarteVektor(v, CVektor(595, 555, 1000), "extents");
}

// No tool place in the table, or a side without spindle: nothing usable is built, the extents
// are zero and the result says so (not 199998 per axis from untouched bounds).
TEST(BearbeitungsGeometrie, NichtsGebaut)
{
    struct SFall {
        const char* name;
        int nPlatz;
        short nSeite;
        std::size_t nKoerper;
    };
    const SFall faelle[] = {
        {"place -1", -1, 1, 0},
        {"place beyond the table", 10, 1, 0},
        {"side 3: head only", 1, 3, 5},
        {"no side", 1, 0, 5},
        {"side 7", 1, 7, 5},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CKoerperFixture f;
        f.Bohrer(1);
        CBearbeitungsGeometrie g(f.m_Umgebung);
        EXPECT_EQ(g.ErzeugeKoerper(f.Element(fall.nPlatz, fall.nSeite, 0.0)), 0);
        EXPECT_EQ(g.m_nAnzahlKoerper, 0);
        EXPECT_EQ(g.m_aKoerper.size(), fall.nKoerper);
        CVektor v(1, 1, 1);
        EXPECT_EQ(g.BerechneAbmessungen(f.Element(fall.nPlatz, fall.nSeite, 0.0), v), 0);
        ErwarteVektor(v, CVektor(0, 0, 0), "extents");
    }
}

TEST(BearbeitungsGeometrie, VerschiebenNurEntlangGefolgterAchsen)
{
    CKoerperFixture f;
    f.Bohrer(1);
    CBearbeitungsGeometrie g(f.m_Umgebung);
    ASSERT_EQ(g.ErzeugeKoerper(f.Element(1, 1, 0.0)), 1);
    g.DreheUndPositioniere(0.0, 0.0, 0.0);
    g.m_aKoerper[7].m_bFolgtY = 0;
    const CVektor vVorher = g.m_aKoerper[7].m_aEcken[6];
    g.Verschiebe(CVektor(1, 2, 3));
    ErwarteVektor(g.m_aKoerper[7].m_aEcken[6], vVorher + CVektor(1, 0, 3), "tool corner");
    ErwarteVektor(g.m_aKoerper[6].m_aEcken[6] - g.m_aKoerper[6].m_vBezugspunkt,
                  CVektor(20, 20, 50), "holder keeps its shape");
}

// The two one-sided edge tests: a clamp body whose cross-section lies inside the operation
// body's has no edge of the operation body crossing it, so only the second test finds it.
TEST(BearbeitungsGeometrie, KollisionBeiderPruefungen)
{
    auto box = [](const CVektor& mitte, const CVektor& abmessung) {
        CQuader q;
        q.m_vMitte = mitte;
        q.m_vAbmessung = abmessung;
        SetzeEcken(q);
        q.m_bKollision = 0;
        return q;
    };
    struct SFall {
        const char* name;
        CQuader koerper;
        CQuader spannbock;
        int bKollision;
    };
    const CVektor lang(200000, 20, 20);
    const SFall faelle[] = {
        {"clamp inside the body's cross-section", box({0, 0, 0}, {100, 200, 200}),
         box({0, 0, 0}, lang), 1},
        {"body edges through the clamp", box({0, 0, 0}, {100, 10, 10}),
         box({0, 0, 0}, {200000, 200, 200}), 1},
        {"touching faces", box({0, 0, 20}, {100, 20, 20}), box({0, 0, 0}, lang), 1},
        {"apart", box({0, 500, 0}, {100, 200, 200}), box({0, 0, 0}, lang), 0},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CKoerperFixture f;
        CBearbeitungsGeometrie g(f.m_Umgebung);
        g.m_aKoerper = {fall.koerper};
        g.m_Spannbock.m_aKoerper = {fall.spannbock};
        g.MarkiereSpannbockKollisionen();
        EXPECT_EQ(g.m_aKoerper[0].m_bKollision, fall.bKollision);
    }
}

// Machining ranges of a vertical drill against the 100 x 100 profile's clamp (see the
// fixture). Head angle 90; the tool tip is moved to each corner of the position range. Bodies:
// 0-4 head, 5 motor, 6 holder, 7 tool.
TEST(BearbeitungsGeometrie, Bearbeitungsbereich)
{
    struct SFall {
        const char* name;
        double A1, L1, AR1;
        CBasisEintrag::Bereich position;
        short nReferenz;
        CBasisEintrag::Bereich bereich;
        unsigned char bFrei;
        std::vector<std::size_t> markiert;
    };
    const SFall faelle[] = {
        // Tool Y -55..-45, Z tip..tip+70; holder (40 wide) and motor stay clear.
        {"clear of the clamps: the tool swept", 50, 120, 20, {500, -50, 80, 600, -50, 100}, 0,
         {495, -55, 80, 605, -45, 170}, 1, {}},
        // Tool Y -15..-5 runs through the finger (Y -20..130, Z 100..120).
        {"only the tool in a finger: flag 0, same sweep", 50, 120, 8, {500, -10, 80, 600, -10, 100},
         0, {495, -15, 80, 605, -5, 170}, 0, {7}},
        // Reference vector 1 moves the clamp 25 towards +Y: the finger starts at Y 5.
        {"reference vector moves the clamp away", 50, 120, 8, {500, -10, 80, 600, -10, 100}, 1,
         {495, -15, 80, 605, -5, 170}, 1, {}},
        // Holder (16 wide, Z tip+70..tip+170) meets the cross cylinders (Y ..-100, Z 50..100)
        // only at Y -95, Z 20, the first corner; marked there, it widens every later corner:
        // holder Y -103..-62, Z 90..210 over the whole range, tool Y -100..-65, Z 20..110.
        {"holder marked at the first corner widens all eight", 100, 170, 8,
         {500, -95, 20, 600, -70, 40}, 0, {492, -103, 20, 608, -62, 210}, 0, {6, 7}},
        {"single point: the tool's box there", 50, 120, 20, {500, -50, 80, 500, -50, 80}, 0,
         {495, -55, 80, 505, -45, 150}, 1, {}},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CKoerperFixture f;
        CWzDaten& wz = f.Bohrer(1, fall.AR1);
        wz.m_dAufnahmeLaenge1 = fall.A1;
        wz.m_dLaenge1 = fall.L1;
        CBasisEintrag& e = f.Element(1, 1, 90.0);
        e.m_Positionsbereich = fall.position;
        e.m_nReferenzIndex = fall.nReferenz;
        CBearbeitungsGeometrie g(f.m_Umgebung);
        EXPECT_EQ(g.BerechneBearbeitungsbereich(e), CBearbeitungsGeometrie::BEREICH_BERECHNET);
        ErwarteBereich(e.m_Bearbeitungsbereich, fall.bereich, "range");
        EXPECT_EQ(e.m_bSpannbockfrei, fall.bFrei);
        std::vector<std::size_t> markiert;
        for (std::size_t i = 0; i < g.m_aKoerper.size(); ++i)
            if (g.m_aKoerper[i].m_bKollision)
                markiert.push_back(i);
        EXPECT_EQ(markiert, fall.markiert);
        // The bodies are left placed but not moved: the tip where the turn put it, under the
        // motor swung to the housing's Y 0 (220 cos 90 deg at the library's pi gives X
        // 220 sin(4.4896e-11) = 9.8773e-9).
        ErwarteVektor(g.m_aKoerper[7].m_vBezugspunkt, CVektor(9.8773e-9, 0, -15 - fall.L1), "tip");
    }
}

// What cannot be built claims room rather than none: without a tool the position range, with
// no clamp to test against the tool's sweep; both flag the element as not clamp-free.
TEST(BearbeitungsGeometrie, BearbeitungsbereichOhneKoerper)
{
    const CBasisEintrag::Bereich position{500, -50, 80, 600, -50, 100};
    const CBasisEintrag::Bereich sweep{495, -55, 80, 605, -45, 170};
    struct SFall {
        const char* name;
        int nPlatz;
        short nSeite;
        short nReferenz;
        bool bOhneBg;
        int nErgebnis;
        CBasisEintrag::Bereich bereich;
    };
    const SFall faelle[] = {
        {"tool place beyond the table", 10, 1, 0, false, CBearbeitungsGeometrie::BEREICH_OHNE_WERKZEUG,
         position},
        {"side 3", 1, 3, 0, false, CBearbeitungsGeometrie::BEREICH_OHNE_WERKZEUG, position},
        {"reference vector beyond the list", 1, 1, 2, false,
         CBearbeitungsGeometrie::BEREICH_OHNE_SPANNBOCK, sweep},
        {"no pass, no profile", 1, 1, 0, true, CBearbeitungsGeometrie::BEREICH_OHNE_SPANNBOCK, sweep},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CKoerperFixture f;
        f.Bohrer(1);
        CBasisEintrag& e = f.Element(fall.nPlatz, fall.nSeite, 90.0);
        e.m_Positionsbereich = position;
        e.m_nReferenzIndex = fall.nReferenz;
        e.m_bSpannbockfrei = 1;
        if (fall.bOhneBg)
            e.m_pBgDaten = nullptr;
        CBearbeitungsGeometrie g(f.m_Umgebung);
        EXPECT_EQ(g.BerechneBearbeitungsbereich(e), fall.nErgebnis);
        ErwarteBereich(e.m_Bearbeitungsbereich, fall.bereich, "range");
        EXPECT_EQ(e.m_bSpannbockfrei, 0);
    }
}

} // namespace
