// Safe height, approach side and planes of one element, on the fixture's profile: 80 wide,
// 60 high, top at Z 160 below H0 = 180 (so the lifted top is 160 + 15 = 175), faces at
// Y 420 (right) and 500 (left), 600 long on place 0 at X 0; safety offset 50, interference-
// free offset 20. The P array holds the box Y' -80..0, X' 0..600 and machine Z 100..160 (P9
// carries the Z zero position 100).

#include "NcFixture.h"

#include "kern/nc/NcKopfStoerkontur.h"

#include <cmath>

namespace ncsicherheitshoehetest {

namespace {

using Fehlerliste = std::vector<std::pair<int, int>>;

constexpr double U = 7777.0; // a field the call must leave as it was
constexpr double NG = CNcOrientierung::WINKEL_NICHT_GESETZT;

struct SPunkt {
    double x, y, z;
};

struct SHoehenFall {
    const char* name;
    short nSeite;
    int nTyp;
    double dRadius;
    SPunkt start, ende;
    double dWinkel3;
    int bAbfahren;
    // Expected fields; U: untouched.
    double dSicherheitsZ;
    short nFahrfall;
    double dAnfahrebene, dRueckzug, dAnfahrX, dAnfahrY, dAnfahrZ;
    std::pair<int, int> fehler; // {0, 0}: none
};

void PrintTo(const SHoehenFall& f, std::ostream* os) { *os << f.name; }

constexpr SPunkt kMitte{50.0, 460.0, 160.0};
// tan(75 degrees) * (460 - 400)
constexpr double kVersatz75 = 223.92304845413264;

const SHoehenFall kHoehenFaelle[] = {
    {"BohrerOben", 1, 1, 0, kMitte, kMitte, NG, 0, 230, 1, 195, 195, U, U, U, {}},
    {"BohrerRechtsHoeherUmKopf", 2, 1, 0, kMitte, kMitte, NG, 0, 330, 2, 400, 400, 50, 400, 160, {}},
    {"BohrerRechts75Grad", 2, 1, 0, kMitte, kMitte, 75.0, 0, 330, 2, 400, 400, 50 + kVersatz75, 400, 160, {}},
    {"BohrerRechts90_05Grad", 2, 1, 0, kMitte, kMitte, 90.05, 0, 330, 2, 400, 400, 50, 400, 160, {}},
    {"Scheibe150Rechts", 2, 4, 150, kMitte, kMitte, NG, 0, 380, 2, 400, 400, 50, 400, 160, {}},
    {"Scheibe40Rechts", 2, 4, 40, kMitte, kMitte, NG, 0, 330, 2, 400, 400, 50, 400, 160, {}},
    {"FormfraeserObenBereichAPlus", 1, 7, 40, {50, 520, 160}, {50, 520, 160}, NG, 0, 230, 4, 560, 195, 50, 560, 160, {}},
    {"ScheibeObenEckeGleichstandAchseA", 1, 4, 40, {610, 510, 160}, {610, 510, 160}, NG, 0, 230, 4, 560, 195, 610, 560, 160, {}},
    {"ScheibeObenEckeAchseB", 1, 4, 40, {620, 510, 160}, {620, 510, 160}, NG, 0, 230, 6, 660, 195, U, U, U, {}},
    {"ScheibeStartInnenEndeDavor", 1, 6, 40, kMitte, {50, 410, 160}, NG, 0, 230, 2, 360, 195, 50, 360, 160, {}},
    {"ScheibeBeidePunkteInnen", 1, 4, 40, kMitte, kMitte, NG, 0, 230, 1, 195, 195, U, U, U, {}},
    // An end face: a over the left face by 10, b over the top by 40.
    {"ScheibeAnfangEcke", 5, 4, 40, {50, 510, 200}, {50, 510, 200}, NG, 0, 330, 1, 235, -20, U, U, U, {}},
    // At the profile's height beside its left face: Z lies within the box in machine
    // coordinates, so the head comes from the left, not from below.
    {"ScheibeAnfangNebenProfil", 5, 4, 40, {0, 510, 130}, {0, 510, 130}, NG, 0, 330, 4, 560, -20, 0, 560, 130, {}},
    {"UntenAnkunft", 3, 1, 0, kMitte, kMitte, NG, 0, U, 7, U, U, U, U, U, {16001, 19}},
    {"ScheibeUntenAbfahrt", 3, 4, 40, kMitte, kMitte, NG, 1, U, 0, U, U, U, U, U, {16002, 19}},
    {"BohrerAbfahrtObenUnveraendert", 1, 1, 0, kMitte, {70, 470, 150}, NG, 1, U, 7, U, U, U, U, U, {}},
    {"BohrerAbfahrtAnfangUnveraendert", 5, 1, 0, kMitte, {70, 470, 150}, NG, 1, U, 7, U, U, U, U, U, {}},
    {"BohrerAbfahrtRechtsVomEndpunkt", 2, 1, 0, kMitte, {70, 470, 150}, NG, 1, U, 2, 400, U, 70, 400, 150, {}},
};

class NcSicherheitshoehe : public testing::TestWithParam<SHoehenFall> {};

TEST_P(NcSicherheitshoehe, Felder)
{
    const SHoehenFall& c = GetParam();
    CNcFixture f;
    f.m_Wz[4].m_nTyp = static_cast<std::uint16_t>(c.nTyp);
    f.m_Wz[4].m_dRadius1 = c.dRadius;
    CBasisEintrag& e = f.Element(0, 0, 4, c.nSeite);
    e.m_dStartX = c.start.x, e.m_dStartY = c.start.y, e.m_dStartZ = c.start.z;
    e.m_dEndeX = c.ende.x, e.m_dEndeY = c.ende.y, e.m_dEndeZ = c.ende.z;
    CNcProgramm nc(f.m_Umgebung);
    CNcPosition& p = nc.m_PosNach;
    p.m_dSicherheitsZ = p.m_dAnfahrebene = p.m_dRueckzugsebene = U;
    p.m_dAnfahrX = p.m_dAnfahrY = p.m_dAnfahrZ = U;
    p.m_nFahrfall = 7;
    p.m_Orientierung.m_nSeite = c.nSeite;
    p.m_Orientierung.m_dWinkel3 = c.dWinkel3;
    const CNcPosition vorher = p;

    const short nErgebnis = nc.BerechneSicherheitshoehe(nullptr, &e, 0, c.bAbfahren);
    if (c.fehler.first != 0) {
        EXPECT_EQ(nErgebnis, 1);
        EXPECT_EQ(f.Fehler(), (Fehlerliste{c.fehler}));
        return;
    }
    ASSERT_EQ(nErgebnis, 0);
    EXPECT_TRUE(f.Fehler().empty());
    EXPECT_DOUBLE_EQ(p.m_dSicherheitsZ, c.dSicherheitsZ);
    EXPECT_EQ(p.m_nFahrfall, c.nFahrfall);
    EXPECT_DOUBLE_EQ(p.m_dAnfahrebene, c.dAnfahrebene);
    EXPECT_DOUBLE_EQ(p.m_dRueckzugsebene, c.dRueckzug);
    EXPECT_NEAR(p.m_dAnfahrX, c.dAnfahrX, 1e-6);
    EXPECT_DOUBLE_EQ(p.m_dAnfahrY, c.dAnfahrY);
    EXPECT_DOUBLE_EQ(p.m_dAnfahrZ, c.dAnfahrZ);
    EXPECT_EQ(p.m_Orientierung, vorher.m_Orientierung);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcSicherheitshoehe, testing::ValuesIn(kHoehenFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// The table is the head's room per side and direction; its cells feed every plane.
TEST(NcKopfStoerkontur, Tabelle)
{
    EXPECT_EQ(g_adKopfStoerkontur[0], (std::array<double, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g_adKopfStoerkontur[2], (std::array<double, 6>{100, 550, 100, 100, 0, 9999.9}));
    EXPECT_EQ(g_adKopfStoerkontur[5], (std::array<double, 6>{550, 100, 100, 0, 100, 9999.9}));
    EXPECT_EQ(g_adKopfStoerkontur[6], (std::array<double, 6>{0, 100, 100, 550, 100, 9999.9}));
}

// With the places in between every occupied place counts, a free one does not, and the
// previous element's disc tool brings the element's radius into the margin.
TEST(NcSicherheitshoehe, ZwischenplaetzeUndVorgaenger)
{
    CNcFixture f;
    CBasisEintrag& e = f.Element(0, 0, 3);
    f.Element(3, 0, 3);
    f.Bg(3).m_adKollisionMax[2] = 150.0; // top 250
    f.Bg(5).m_adKollisionMax[2] = 400.0; // top 500, but the place is free
    f.Platz(5).m_nStatus = 0;
    CNcProgramm nc(f.m_Umgebung);
    nc.m_PosNach.m_Orientierung.m_nSeite = 1;
    ASSERT_EQ(nc.BerechneSicherheitshoehe(nullptr, &e, 1, 0), 0);
    EXPECT_DOUBLE_EQ(nc.m_PosNach.m_dSicherheitsZ, 300.0);
    // From place 0 to place 1 place 3 lies outside the range.
    CBasisEintrag& e1 = f.Element(1, 0, 3);
    ASSERT_EQ(nc.BerechneSicherheitshoehe(&e, &e1, 1, 0), 0);
    EXPECT_DOUBLE_EQ(nc.m_PosNach.m_dSicherheitsZ, 230.0);

    f.m_Wz[3].m_dRadius1 = 140.0;
    f.m_Wz[4].m_nTyp = WZ_TYP_SCHEIBENFRAESER;
    CBasisEintrag& scheibe = f.Element(0, 0, 4);
    nc.m_PosNach.m_Orientierung.m_nSeite = 2;
    ASSERT_EQ(nc.BerechneSicherheitshoehe(&scheibe, &e, 0, 0), 0);
    EXPECT_DOUBLE_EQ(nc.m_PosNach.m_dSicherheitsZ, 180.0 + 50.0 + 140.0);
}

// What the calculation needs and cannot find is reported, not read.
TEST(NcSicherheitshoehe, FehlendeDaten)
{
    CNcFixture f;
    CBasisEintrag& e = f.Element(0, 0, 3);
    CNcProgramm nc(f.m_Umgebung);
    nc.m_PosNach.m_Orientierung.m_nSeite = 1;
    e.m_nReferenzIndex = 1;
    EXPECT_EQ(nc.BerechneSicherheitshoehe(nullptr, &e, 0, 0), 1);
    e.m_nReferenzIndex = 0;
    f.m_SpannbockDaten.clear();
    EXPECT_EQ(nc.BerechneSicherheitshoehe(nullptr, &e, 0, 0), 1);
    EXPECT_EQ(nc.BerechneSicherheitshoehe(nullptr, nullptr, 0, 0), 1);
    CBasisEintrag ohnePlatz;
    EXPECT_EQ(nc.BerechneSicherheitshoehe(&ohnePlatz, &e, 0, 0), 1);
    const int n = CNcProgramm::FEHLER_DATEN_FEHLEN;
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{16012, n}, {16012, n}, {16000, 107}, {16000, 51}}));
}

} // namespace

} // namespace ncsicherheitshoehetest
