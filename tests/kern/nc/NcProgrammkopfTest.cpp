// The program head: zero offsets of the places, tool offsets, and what stays in the places.

#include "NcFixture.h"

namespace {

using Zeilen = std::vector<std::string>;
using Fehlerliste = std::vector<std::pair<int, int>>;

// The blocks from the start of the program to the first G90 (the zero offsets), or from
// there to D0 (the tool offsets).
Zeilen Nullpunkte(const Zeilen& a)
{
    return Zeilen(a.begin(), std::find(a.begin(), a.end(), "G90"));
}
Zeilen Korrekturen(const Zeilen& a)
{
    const auto it = std::find(a.begin(), a.end(), "G90");
    return it == a.end() ? Zeilen{} : Zeilen(it + 1, std::find(it, a.end(), "D0"));
}

struct SKorrekturFall {
    const char* name;
    std::uint16_t nTyp;
    int r;
    Zeilen erwartet;
};

void PrintTo(const SKorrekturFall& f, std::ostream* os) { *os << f.name; }

// Every tool: length 1 150, radius 1 60, radius 2 15, cutting length 12, holder radius 20.
const SKorrekturFall kKorrekturFaelle[] = {
    {"Bohrer", WZ_TYP_BOHRER, 3,
     {"R950=3", "@420 K0 K3 K0 R950", "R950=10", "@420 K0 K3 K1 R950", "R950=150.000",
      "@420 K0 K3 K2 R950", "R950=0", "@420 K0 K3 K5 R950", "R950=0", "@420 K0 K3 K8 R950"}},
    {"Gewindebohrer", WZ_TYP_GEWINDEBOHRER, 9,
     {"R950=9", "@420 K0 K9 K0 R950", "R950=10", "@420 K0 K9 K1 R950", "R950=150.000",
      "@420 K0 K9 K2 R950", "R950=0", "@420 K0 K9 K5 R950", "R950=0", "@420 K0 K9 K8 R950"}},
    {"Fraeser", WZ_TYP_FRAESER, 2,
     {"R950=2", "@420 K0 K2 K0 R950", "R950=20", "@420 K0 K2 K1 R950", "R950=150.000",
      "@420 K0 K2 K2 R950", "R950=60.000", "@420 K0 K2 K4 R950", "R950=0",
      "@420 K0 K2 K5 R950", "R950=0", "@420 K0 K2 K7 R950", "R950=0", "@420 K0 K2 K8 R950"}},
    // D r+1 first with the cutting part, then D r as a milling cutter; both name place r.
    {"Scheibenfraeser", WZ_TYP_SCHEIBENFRAESER, 5,
     {"R950=5", "@420 K0 K6 K0 R950", "R950=20", "@420 K0 K6 K1 R950", "R950=12.000",
      "@420 K0 K6 K2 R950", "R950=20.000", "@420 K0 K6 K4 R950",
      "R950=5", "@420 K0 K5 K0 R950", "R950=20", "@420 K0 K5 K1 R950", "R950=150.000",
      "@420 K0 K5 K2 R950", "R950=60.000", "@420 K0 K5 K4 R950", "R950=0",
      "@420 K0 K5 K5 R950", "R950=0", "@420 K0 K5 K7 R950", "R950=0", "@420 K0 K5 K8 R950"}},
    {"FormfraeserMitWinkel", WZ_TYP_FORMFRAESER_AK, 7,
     {"R950=7", "@420 K0 K8 K0 R950", "R950=20", "@420 K0 K8 K1 R950", "R950=12.000",
      "@420 K0 K8 K2 R950", "R950=20.000", "@420 K0 K8 K4 R950",
      "R950=7", "@420 K0 K7 K0 R950", "R950=20", "@420 K0 K7 K1 R950", "R950=150.000",
      "@420 K0 K7 K2 R950", "R950=60.000", "@420 K0 K7 K4 R950", "R950=0",
      "@420 K0 K7 K5 R950", "R950=0", "@420 K0 K7 K7 R950", "R950=0", "@420 K0 K7 K8 R950"}},
    {"Formfraeser", WZ_TYP_FORMFRAESER, 1,
     {"R950=1", "@420 K0 K2 K0 R950", "R950=20", "@420 K0 K2 K1 R950", "R950=12.000",
      "@420 K0 K2 K2 R950", "R950=20.000", "@420 K0 K2 K4 R950",
      "R950=1", "@420 K0 K1 K0 R950", "R950=20", "@420 K0 K1 K1 R950", "R950=150.000",
      "@420 K0 K1 K2 R950", "R950=60.000", "@420 K0 K1 K4 R950", "R950=0",
      "@420 K0 K1 K5 R950", "R950=0", "@420 K0 K1 K7 R950", "R950=0", "@420 K0 K1 K8 R950"}},
};

class NcWerkzeugkorrektur : public testing::TestWithParam<SKorrekturFall> {};

TEST_P(NcWerkzeugkorrektur, Bloecke)
{
    const SKorrekturFall& k = GetParam();
    CNcFixture f;
    CWzDaten& wz = f.m_Wz[k.r];
    wz.m_nTyp = k.nTyp;
    wz.m_dLaenge1 = 150.0;
    wz.m_dRadius1 = 60.0;
    wz.m_dRadius2 = 15.0;
    wz.m_dSchneidenlaenge = 12.0;
    wz.m_dAufnahmeRadius1 = 20.0;
    f.Element(0, 0, k.r);
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    EXPECT_EQ(Korrekturen(CNcFixture::OhneNummern(f.Programm(1))), k.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcWerkzeugkorrektur, testing::ValuesIn(kKorrekturFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// The holder radius counts only when it is the larger; each tool once, places ascending,
// elements of every group of the place counted.
TEST(NcWerkzeugkorrektur, GroessererRadiusUndJedesWerkzeugEinmal)
{
    CNcFixture f;
    f.m_Wz[4].m_nTyp = WZ_TYP_SCHEIBENFRAESER;
    f.m_Wz[4].m_dRadius2 = 25.0;
    f.m_Wz[4].m_dAufnahmeRadius1 = 20.0;
    f.Element(0, 0, 4);
    f.Element(0, 2, 3);
    f.Element(1, 0, 4);
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    Zeilen aK = Korrekturen(CNcFixture::OhneNummern(f.Programm(1)));
    Zeilen aD;
    for (const std::string& z : aK)
        if (z.ends_with("K0 R950"))
            aD.push_back(z);
    EXPECT_EQ(aD, (Zeilen{"@420 K0 K3 K0 R950", "@420 K0 K5 K0 R950", "@420 K0 K4 K0 R950"}));
    EXPECT_NE(std::find(aK.begin(), aK.end(), "R950=25.000"), aK.end());
}

// A disc or form cutter on place r also fills offset D(r + 1), so a program may not use the tool
// of place r + 1 as well: one of the two would cut with the other's offsets. Places 7 (form
// cutter) and 8 (form cutter with angle) as in the demo's tool table; place 6 a tap.
TEST(NcWerkzeugkorrektur, FolgeplatzEinesFormfraesersImSelbenProgramm)
{
    struct SFall {
        const char* name;
        std::vector<std::pair<int, int>> aElemente; // clamping place, tool place
        Fehlerliste fehler;
        Zeilen aD; // offset numbers written, in order
    } faelle[] = {
        {"nur7", {{0, 7}}, {}, {"K8", "K7"}},
        {"nur8", {{0, 8}}, {}, {"K9", "K8"}},
        {"7und8", {{0, 7}, {0, 8}}, {{15021, 116}}, {}},
        {"7und8AufZweiPlaetzen", {{0, 8}, {1, 7}}, {{15021, 116}}, {}},
        {"Gewindebohrer6und7", {{0, 6}, {0, 7}}, {}, {"K6", "K8", "K7"}},
        {"7und9", {{0, 7}, {0, 9}}, {}, {"K8", "K7", "K9"}},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CNcFixture f;
        f.m_Wz[6].m_nTyp = WZ_TYP_GEWINDEBOHRER;
        f.m_Wz[7].m_nTyp = WZ_TYP_FORMFRAESER;
        f.m_Wz[8].m_nTyp = WZ_TYP_FORMFRAESER_AK;
        for (const auto& [p, r] : fall.aElemente)
            f.Element(p, 0, r);
        CNcProgramm nc(f.m_Umgebung);
        const short nErgebnis = nc.ErzeugeHauptprogramm(1, 0);
        EXPECT_EQ(f.Fehler(), fall.fehler);
        if (!fall.fehler.empty()) {
            EXPECT_EQ(nErgebnis, 1);
            EXPECT_TRUE(f.m_Verzeichnis.Dateien().empty());
            continue;
        }
        ASSERT_EQ(nErgebnis, 0);
        Zeilen aD;
        for (const std::string& z : Korrekturen(CNcFixture::OhneNummern(f.Programm(1))))
            if (z.ends_with(" K0 R950"))
                aD.push_back(z.substr(std::string("@420 K0 ").size(), z.find(' ', 8) - 8));
        EXPECT_EQ(aD, fall.aD);
    }
}

struct SNullpunktFall {
    const char* name;
    bool bAnfang;
    bool bEnde;
    int nEinseitig;
    int nFestanschlag;
    std::int16_t nAnfangGespeichert;
    std::int16_t nEndeGespeichert;
    Zeilen erwartet;       // zero-offset blocks of place 0 (at X 0, pass 600 mm)
    std::int16_t nAnfang;  // numbers stored afterwards
    std::int16_t nEnde;
};

void PrintTo(const SNullpunktFall& f, std::ostream* os) { *os << f.name; }

const SNullpunktFall kNullpunktFaelle[] = {
    {"Profilanfang", true, false, 0, 0, 0, 5, {"R900=-12.500", "R901=1", "R909=1", "L7"}, 1, 0},
    {"BeideEnden", true, true, 0, 0, 0, 0,
     {"R900=-12.500", "R901=1", "R909=1", "L7", "R900=612.500", "R901=2", "R909=2", "L7"}, 1, 2},
    {"EinseitigBeideEnden", true, true, 1, 0, 0, 5, {"R900=-12.500", "R901=1", "R909=1", "L7"}, 1,
     0},
    {"EinseitigNurEnde", false, true, 1, 0, 0, 0, {"R900=612.500", "R901=1", "R909=2", "L7"}, 0, 1},
    {"Festanschlag", true, true, 0, 1, 0, 0, {"R221=0.0", "R222=0.0"}, 1, 2},
    {"GespeicherteNummer", true, false, 0, 0, 6, 0, {"R900=-12.500", "R901=6", "R909=1", "L7"}, 6,
     0},
    {"KeinNullpunkt", false, false, 0, 0, 4, 5, {}, 0, 0},
};

class NcNullpunkt : public testing::TestWithParam<SNullpunktFall> {};

TEST_P(NcNullpunkt, Bloecke)
{
    const SNullpunktFall& n = GetParam();
    CNcFixture f;
    f.Element(0, 0, 3);
    CAufspannplatz& platz = f.Platz(0);
    platz.m_bElementArt1 = n.bAnfang;
    platz.m_bElementArt2 = n.bEnde;
    platz.m_nNummerArt1 = n.nAnfangGespeichert;
    platz.m_nNummerArt2 = n.nEndeGespeichert; // a number left from an earlier program
    f.Bg(0).m_Kopfdaten.m_nEinseitigerNullpunkt = n.nEinseitig;
    f.Bg(0).m_Kopfdaten.m_nFestanschlag = n.nFestanschlag;
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    EXPECT_EQ(Nullpunkte(CNcFixture::OhneNummern(f.Programm(1))), n.erwartet);
    EXPECT_EQ(platz.m_nNummerArt1, n.nAnfang);
    EXPECT_EQ(platz.m_nNummerArt2, n.nEnde);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcNullpunkt, testing::ValuesIn(kNullpunktFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbers go to the places in place order, past the numbers that any place with elements
// holds, whether it takes part or not.
TEST(NcNullpunkt, NummernInPlatzfolge)
{
    for (const bool bBelegt : {false, true}) {
        CNcFixture f;
        f.Element(0, 0, 3);
        f.Element(2, 0, 3);
        f.Element(4, 0, 3);
        f.Platz(0).m_bElementArt1 = f.Platz(2).m_bElementArt1 = 1;
        f.Platz(4).m_nStatus = PLATZ_GERUESTET | PLATZ_IN_MPF0002; // under program 2
        f.Platz(4).m_nNummerArt2 = bBelegt ? 2 : 0;
        CNcProgramm nc(f.m_Umgebung);
        ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
        const std::string strZweite = bBelegt ? "R901=3" : "R901=2";
        EXPECT_EQ(Nullpunkte(CNcFixture::OhneNummern(f.Programm(1))),
                  (Zeilen{"R900=-12.500", "R901=1", "R909=1", "L7", "R900=1987.500", strZweite,
                          "R909=1", "L7"}));
        EXPECT_EQ(f.Platz(0).m_nNummerArt1, 1);
        EXPECT_EQ(f.Platz(2).m_nNummerArt1, bBelegt ? 3 : 2);
    }
}

// Mode 1 takes only the places already assigned to the program; program 2 takes a place
// over from program 1.
TEST(NcNullpunkt, ZuordnungZumProgramm)
{
    CNcFixture f;
    f.Element(0, 0, 3);
    f.Element(1, 0, 3);
    f.Platz(0).m_bElementArt1 = f.Platz(1).m_bElementArt1 = 1;
    f.Platz(1).m_nStatus |= PLATZ_FUER_MPF0001;
    {
        CNcProgramm nc(f.m_Umgebung);
        ASSERT_EQ(nc.ErzeugeHauptprogramm(2, 1), 1);
        EXPECT_EQ(f.Fehler(), (Fehlerliste{{150011, 74}}));
    }
    f.Platz(0).m_nStatus |= PLATZ_FUER_MPF0002;
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeHauptprogramm(2, 1), 0);
    EXPECT_EQ(Nullpunkte(CNcFixture::OhneNummern(f.Programm(2))),
              (Zeilen{"R900=-12.500", "R901=1", "R909=1", "L7"}));
    EXPECT_EQ(f.Platz(0).m_nStatus, PLATZ_GERUESTET | PLATZ_FUER_MPF0002);
    EXPECT_EQ(f.Platz(1).m_nStatus, PLATZ_GERUESTET | PLATZ_FUER_MPF0001);
}

struct SKopfFehlerFall {
    const char* name;
    void (*pVorbereiten)(CNcFixture&);
    int nOrt;
    int nNr;
};

void PrintTo(const SKopfFehlerFall& f, std::ostream* os) { *os << f.name; }

// Place 0 has an element with the drill on place 3 and uses its profile-start zero point.
const SKopfFehlerFall kKopfFehler[] = {
    {"AlleNummernVergeben",
     [](CNcFixture& f) {
         for (int p = 1; p <= 4; ++p) {
             f.Element(p, 0, 3);
             f.Platz(p).m_nStatus = 0;
             f.Platz(p).m_nNummerArt1 = static_cast<std::int16_t>(2 * p - 1);
             f.Platz(p).m_nNummerArt2 = static_cast<std::int16_t>(2 * p);
         }
     },
     15002, 47},
    {"GespeicherteNummerZuGross", [](CNcFixture& f) { f.Platz(0).m_nNummerArt1 = 9; }, 15003, 50},
    {"GespeicherteNummerNegativ", [](CNcFixture& f) { f.Platz(0).m_nNummerArt1 = -1; }, 15003,
     50},
    {"GespeicherteNummerDoppelt",
     [](CNcFixture& f) {
         f.Platz(0).m_nNummerArt1 = 3;
         f.Element(1, 0, 3);
         f.Platz(1).m_nStatus = PLATZ_GERUESTET | PLATZ_IN_MPF0002;
         f.Platz(1).m_nNummerArt2 = 3;
     },
     15004, 79},
    {"FalscherWerkzeugtyp", [](CNcFixture& f) { f.Element(0, 1, 3).m_WzAnforderung.m_nWzTyp = 2; },
     15019, 57},
    {"GesperrtesWerkzeug", [](CNcFixture& f) { f.m_Wz[3].m_nStatus |= WZ_STATUS_GESPERRT; },
     15020, 102},
    {"Stufenbohrer",
     [](CNcFixture& f) {
         f.m_Wz[6].m_nTyp = WZ_TYP_STUFENBOHRER;
         f.Element(0, 2, 6);
     },
     15039, 43},
    {"PlatzOhneWerkzeug",
     [](CNcFixture& f) {
         f.m_Wz[6].m_nTyp = WZ_TYP_KEIN;
         f.Element(0, 0, 6);
     },
     15039, 43},
    {"WerkzeugplatzAusserhalbDerTabelle", [](CNcFixture& f) { f.Element(0, 1, 14); }, 15018, 9},
    {"OhneWerkzeugplatz", [](CNcFixture& f) { f.Element(0, 1, 0); }, 15018, 9},
};

class NcKopfFehler : public testing::TestWithParam<SKopfFehlerFall> {};

// The failure is shown, no program appears, and what the head wrote into the place stays.
TEST_P(NcKopfFehler, GemeldetPlatzBehaeltZuordnung)
{
    const SKopfFehlerFall& k = GetParam();
    CNcFixture f;
    f.Element(0, 0, 3);
    f.Platz(0).m_bElementArt1 = 1;
    f.Platz(0).m_nStatus |= PLATZ_FUER_MPF0002;
    k.pVorbereiten(f);
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{k.nOrt, k.nNr}}));
    EXPECT_TRUE(f.m_Verzeichnis.Dateien().empty());
    EXPECT_EQ(f.Platz(0).m_nStatus, PLATZ_GERUESTET | PLATZ_FUER_MPF0001);
    if (k.nOrt >= 15018) {
        EXPECT_EQ(f.Platz(0).m_nNummerArt1, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcKopfFehler, testing::ValuesIn(kKopfFehler),
                         [](const auto& info) { return std::string(info.param.name); });

// A place of the program without elements in group 1 stops the head before it writes.
TEST(NcKopfFehler, PlatzOhneGruppe1)
{
    CNcFixture f;
    f.Element(0, 0, 3);
    f.Bg(1);
    CNcProgramm nc(f.m_Umgebung);
    nc.m_nProgrammNr = 1;
    nc.m_nErsterPlatz = 0;
    nc.m_nLetzterPlatz = 9;
    EXPECT_EQ(nc.ErzeugeProgrammkopf(3, 0), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{3002, 53}}));
    EXPECT_TRUE(nc.Programmtext().empty());
    EXPECT_EQ(f.Platz(0).m_nStatus, PLATZ_GERUESTET);
}

} // namespace
