// The main program: frame, passes, collection from the place states, end position, clamp
// list 3, and that a failed program never replaces the previous one.

#include "testhilfe/VollePlatte.h"
#include <optional>
#include "NcFixture.h"

#include <clocale>

namespace {

using Zeilen = std::vector<std::string>;
using Fehlerliste = std::vector<std::pair<int, int>>;

TEST(NcHauptprogramm, GanzesProgramm)
{
    CNcFixture f;
    f.Platz(0).m_bElementArt1 = 1;
    CNcFixture::Markiere(f.Element(0, 0, 3), 1, 1.0);
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    EXPECT_TRUE(f.m_Fehler.m_aFehler.empty());
    EXPECT_EQ(CNcFixture::OhneNummern(f.Programm(1)),
              (Zeilen{"R900=-12.500", "R901=1", "R909=1", "L7",
                      "G90",
                      "R950=3", "@420 K0 K3 K0 R950", "R950=10", "@420 K0 K3 K1 R950",
                      "R950=0.000", "@420 K0 K3 K2 R950", "R950=0", "@420 K0 K3 K5 R950",
                      "R950=0", "@420 K0 K3 K8 R950",
                      "D0",
                      "G90",
                      // Transition: zero offset of place 0, tool change, side 1, offset, in.
                      "G00", "G53", "@714", "@430 K1 K1 K0 R221", "G54", "R111=3", "L6",
                      "G53 D0 G00 Z=400.000", "L10", "D3", "X0.000 Y460.000 Z230.000",
                      "Z160.000", "G01",
                      "M08", "R1=1.000", "M09",
                      // Move clear: straight up to the safe height.
                      "G00", "X0.000 Y460.000 Z230.000",
                      "L10", "M05", "G53 X=750.000", "M02"}));
    EXPECT_EQ(f.m_Verzeichnis.Dateien(), (std::vector<std::string>{"MPF0001"}));
    // The head assigned the place to the program and kept its zero-offset number.
    EXPECT_EQ(f.Platz(0).m_nStatus, PLATZ_GERUESTET | PLATZ_FUER_MPF0001);
    EXPECT_EQ(f.Platz(0).m_nNummerArt1, 1);
}

// Passes 2 and 3 write their own blocks only where a place has elements in their group; the
// elements of a pass run over all places of the program.
TEST(NcHauptprogramm, DreiDurchgaenge)
{
    CNcFixture f;
    CNcFixture::Markiere(f.Element(0, 0, 3), 1, 1.0);
    CNcFixture::Markiere(f.Element(2, 0, 3, 1, 10.0), 1, 2.0);
    CNcFixture::Markiere(f.Element(2, 2, 3), 3, 3.0);
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeHauptprogramm(2, 0), 0);
    Zeilen a = CNcFixture::OhneNummern(f.Programm(2));
    const auto itD0 = std::find(a.begin(), a.end(), "D0");
    ASSERT_NE(itD0, a.end());
    EXPECT_EQ(Zeilen(itD0 + 1, a.end()),
              (Zeilen{"G90", "G00", "R111=3", "L6", "G53 D0 G00 Z=400.000", "L10", "D3",
                      "X2010.000 Y460.000 Z230.000", "Z160.000", "G01",
                      "M08", "R1=2.000", "M09",
                      // Same tool and side on another place: over the safe height.
                      "G00", "X2010.000 Y460.000 Z230.000", "X0.000", "Z160.000", "G01",
                      "M08", "R1=1.000", "M09", "G00", "X0.000 Y460.000 Z230.000",
                      // A new pass starts with a fresh head state: the side again.
                      "G90", "G00", "G53 D0 G00 Z=400.000", "L10", "D3",
                      "X2000.000 Y460.000 Z230.000", "Z160.000", "G01",
                      "M08", "R3=3.000", "M09", "G00", "X2000.000 Y460.000 Z230.000",
                      "L10", "M05", "G53 X=750.000", "M02"}));
    EXPECT_EQ(f.Platz(2).m_nStatus, PLATZ_GERUESTET | PLATZ_FUER_MPF0002);
}

TEST(NcHauptprogramm, SortierungDesWerkzeugbildschirms)
{
    CNcFixture f;
    CNcFixture::Markiere(f.Element(0, 0, 2), 1, 2.0);
    CNcFixture::Markiere(f.Element(0, 0, 5), 1, 5.0);
    f.m_Umgebung.nWzSortierung = 0;
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    const Zeilen a = CNcFixture::OhneNummern(f.Programm(1));
    const auto it5 = std::find(a.begin(), a.end(), "R1=5.000");
    const auto it2 = std::find(a.begin(), a.end(), "R1=2.000");
    ASSERT_NE(it5, a.end());
    EXPECT_LT(it5, it2);
    // The offsets still go in ascending place order.
    EXPECT_LT(std::find(a.begin(), a.end(), "@420 K0 K2 K0 R950"),
              std::find(a.begin(), a.end(), "@420 K0 K5 K0 R950"));
}

// A reference into an earlier machining group of the same pass is fine; none at all is not.
TEST(NcHauptprogramm, ReferenzInFruehererGruppe)
{
    CNcFixture f;
    CBasisEintrag& vorher = f.Element(0, 0, 3);
    f.Element(0, 1, 3).m_nVorgaenger = vorher.GibKennung();
    {
        CNcProgramm nc(f.m_Umgebung);
        EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    }
    f.Element(0, 1, 3).m_nVorgaenger = 999999;
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{43006, 56}}));
}

struct SSammelFall {
    const char* name;
    short nProgramm;
    std::uint16_t nStatus;   // of place 1, which has an element in group 1 unless said
    bool bElement;
    bool bSerie;
    int nOrt;                // 0: written
    int nNr;
};

void PrintTo(const SSammelFall& f, std::ostream* os) { *os << f.name; }

// Place 0 always carries an element of program 1 or 2 unless the row leaves it free.
const SSammelFall kSammelFaelle[] = {
    {"OhneRuestbit", 1, PLATZ_FUER_MPF0001, true, false, 43001, 73},
    {"Programm1LaeuftSchon", 1, PLATZ_GERUESTET | PLATZ_IN_MPF0001, true, false, 43002, 73},
    {"Programm2LaeuftSchon", 2, PLATZ_GERUESTET | PLATZ_IN_MPF0002, true, false, 43003, 73},
    {"OhneElementInGruppe1", 1, PLATZ_GERUESTET, false, false, 43004, 53},
    {"UnterAnderemProgrammUebergangen", 1, PLATZ_GERUESTET | PLATZ_IN_MPF0002, true, false, 0, 0},
    {"FertigUebergangen", 1, PLATZ_GERUESTET | PLATZ_FERTIG_MPF0001, false, false, 0, 0},
};

class NcSammeln : public testing::TestWithParam<SSammelFall> {};

TEST_P(NcSammeln, AusPlatzstatus)
{
    const SSammelFall& s = GetParam();
    CNcFixture f;
    f.Element(0, 0, 3);
    f.Bg(1);
    if (s.bElement)
        f.Element(1, 0, 3);
    f.Platz(1).m_nStatus = s.nStatus;
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(s.nProgramm, 0), s.nOrt == 0 ? 0 : 1);
    EXPECT_EQ(f.Fehler(), (s.nOrt == 0 ? Fehlerliste{} : Fehlerliste{{s.nOrt, s.nNr}}));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcSammeln, testing::ValuesIn(kSammelFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NcSammeln, KeinElementOhneSerie)
{
    CNcFixture f;
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{43005, 53}}));
    EXPECT_TRUE(f.m_Verzeichnis.Dateien().empty());
}

TEST(NcSammeln, KeinElementInSerieGibtLeeresProgramm)
{
    CNcFixture f;
    f.m_Umgebung.bSerienbearbeitung = true;
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    EXPECT_EQ(CNcFixture::OhneNummern(f.Programm(1)), (Zeilen{"L10", "M05", "M02"}));
}

struct SEndlageFall {
    const char* name;
    std::vector<int> aPlaetze;  // places set up in the program (elements in group 1)
    std::vector<int> aWartend;  // other places waiting for program 1 (finished, not machined)
    double dFreifahrenXMax;
    bool bProgramm1Aktiv;
    const char* erwartet;       // end-position block; "" none; nullptr: 3002/96
};

void PrintTo(const SEndlageFall& f, std::ostream* os) { *os << f.name; }

// Machine data: free travel from 100 (+1) to the maximum, cabin clearance 200, cabin offsets
// 300 right and 150 left; passes 600 mm long on places at 1000 mm steps.
const SEndlageFall kEndlageFaelle[] = {
    {"EinPlatz", {0}, {}, 9000.0, false, "G53 X=750.000"},
    {"VierPlaetzeNacheinander", {0, 1, 2, 3}, {}, 9000.0, false, "G53 X=3750.000"},
    {"EntfernterPlatzStoertNicht", {0, 5}, {}, 9000.0, false, "G53 X=750.000"},
    {"BeiMaximumAngehalten", {0, 1, 2, 3}, {}, 2000.0, false, "G53 X=2000.000"},
    {"WartendePlaetzeZaehlen", {0}, {1, 2, 3}, 9000.0, false, "G53 X=3750.000"},
    {"FuenfPlaetze", {0, 1, 2}, {3, 4}, 9000.0, false, nullptr},
    {"Programm1LaeuftKeinHindernis", {0, 1}, {}, 9000.0, true, ""},
};

class NcEndlage : public testing::TestWithParam<SEndlageFall> {};

TEST_P(NcEndlage, Block)
{
    const SEndlageFall& s = GetParam();
    CNcFixture f;
    f.m_Maschinendaten.m_dFreifahrenXMax = s.dFreifahrenXMax;
    f.m_Umgebung.bHauptprogramm1Aktiv = s.bProgramm1Aktiv;
    for (int p : s.aPlaetze)
        f.Element(p, 0, 3);
    for (int p : s.aWartend) {
        f.Bg(p);
        f.Platz(p).m_nStatus = PLATZ_GERUESTET | PLATZ_FUER_MPF0001 | PLATZ_FERTIG_MPF0001;
    }
    CNcProgramm nc(f.m_Umgebung);
    if (s.erwartet == nullptr) {
        EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
        EXPECT_EQ(f.Fehler(), (Fehlerliste{{3002, 96}}));
        EXPECT_TRUE(f.m_Verzeichnis.Dateien().empty());
        return;
    }
    ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    const Zeilen a = CNcFixture::OhneNummern(f.Programm(1));
    ASSERT_GE(a.size(), 4u);
    const Zeilen ende(a.end() - 4, a.end());
    EXPECT_EQ(ende, (*s.erwartet != 0 ? Zeilen{"L10", "M05", s.erwartet, "M02"}
                                      : Zeilen{"X0.000 Y460.000 Z230.000", "L10", "M05",
                                               "M02"}));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcEndlage, testing::ValuesIn(kEndlageFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// A place waiting for both programs stands in the way twice.
TEST(NcEndlage, BeideWartebitsZaehlenDoppelt)
{
    CNcFixture f;
    f.Element(0, 0, 3);
    f.Element(1, 0, 3);
    f.Element(2, 0, 3);
    f.Bg(3);
    f.Platz(3).m_nStatus =
        PLATZ_GERUESTET | PLATZ_FUER_MPF0001 | PLATZ_FUER_MPF0002 | PLATZ_FERTIG_MPF0001;
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{3002, 96}}));
}

TEST(NcEndlage, WartenderPlatzOhneBgGemeldet)
{
    CNcFixture f;
    f.Element(0, 0, 3);
    f.Platz(4).m_nStatus = PLATZ_FUER_MPF0001 | PLATZ_FERTIG_MPF0001;
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{43007, 73}}));
}

// Where the program leaves the clamps: list 3 takes group 3's position, or in series the
// machine's, for the clamps this program moved.
TEST(NcHauptprogramm, SpannbockListe3)
{
    for (const bool bSerie : {false, true}) {
        CNcFixture f;
        f.Element(0, 0, 3);
        f.m_Umgebung.bSerienbearbeitung = bSerie;
        auto& l = f.m_Spannboecke.m_aSpannbockListen;
        for (std::size_t i = 0; i < 3; ++i) {
            l[SPANNBOCKLISTE_MASCHINE][i].m_dPosition = 100.0;
            l[SPANNBOCKLISTE_GRUPPE_3][i].m_dPosition = 300.0;
            l[SPANNBOCKLISTE_ENDE][i].m_dPosition = 555.0;
            l[SPANNBOCKLISTE_ENDE][i].m_bVerfahren = 1;
            l[SPANNBOCKLISTE_ENDE][i].m_bZugeordnet = 1;
        }
        l[SPANNBOCKLISTE_ENDE][0].m_nVerfahrAuftrag = 0x01;
        l[SPANNBOCKLISTE_ENDE][1].m_nVerfahrAuftrag = 0x02; // moved by program 2: left alone
        l[SPANNBOCKLISTE_GRUPPE_3][2].m_dPosition = 100.5;
        l[SPANNBOCKLISTE_ENDE][2].m_nVerfahrAuftrag = 0x03;
        CNcProgramm nc(f.m_Umgebung);
        ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
        const auto& ende = l[SPANNBOCKLISTE_ENDE];
        EXPECT_EQ(ende[0].m_dPosition, bSerie ? 100.0 : 300.0);
        EXPECT_EQ(ende[0].m_bVerfahren, bSerie ? 1 : 0);
        EXPECT_EQ(ende[1].m_dPosition, 555.0);
        EXPECT_EQ(ende[1].m_bVerfahren, 1);
        // Within 1 mm it need not move.
        EXPECT_EQ(ende[2].m_dPosition, bSerie ? 100.0 : 100.5);
        EXPECT_EQ(ende[2].m_bVerfahren, 0);
        // In series the program brings clamp 1 back to the machine's position.
        const Zeilen a = CNcFixture::OhneNummern(f.Programm(1));
        const auto itL8 = std::find(a.begin(), a.end(), "L8");
        if (bSerie) {
            ASSERT_NE(itL8, a.end());
            EXPECT_EQ(Zeilen(itL8 - 4, itL8 + 2),
                      (Zeilen{"G00 D0 G53 Z=400.000", "M48", "R944=300.000", "R945=100.000",
                              "L8", "M40"}));
        } else {
            EXPECT_EQ(itL8, a.end());
        }
    }
}

// Block numbers are ints: far beyond the 16383 blocks a short would hold, they stay even and
// rising.
TEST(NcHauptprogramm, ZwanzigtausendSaetze)
{
    CNcFixture f;
    CBasisEintrag& e = f.Element(0, 0, 3);
    for (int i = 0; i < 20000; ++i)
        CNcFixture::Markiere(e, 1, i);
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    const Zeilen a = f.Programm(1);
    ASSERT_GT(a.size(), 20000u);
    CNcFixture::OhneNummern(a); // checks N2, N4, ... on every line
    EXPECT_EQ(a.back(), "N" + std::to_string(2 * a.size()) + " M02");
}

TEST(NcHauptprogramm, KommaLocale)
{
    const std::string alt = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    CNcFixture f;
    f.Platz(0).m_bElementArt1 = 1;
    f.m_Wz[3].m_dLaenge1 = 120.25;
    CNcFixture::Markiere(f.Element(0, 0, 3), 1, 0.5);
    CNcProgramm nc(f.m_Umgebung);
    const int nErgebnis = nc.ErzeugeHauptprogramm(1, 0);
    std::setlocale(LC_ALL, alt.c_str());
    ASSERT_EQ(nErgebnis, 0);
    const Zeilen a = CNcFixture::OhneNummern(f.Programm(1));
    for (const char* z : {"R900=-12.500", "R950=120.250", "R1=0.500", "G53 X=750.000"})
        EXPECT_NE(std::find(a.begin(), a.end(), z), a.end()) << z;
}

class NcProgrammdatei : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(f.Pfad(1), kAlt));
        f.Element(0, 0, 3);
    }
    void ErwarteAltesProgramm()
    {
        EXPECT_EQ(plattform::LeseDateiBytes(f.Pfad(1)), std::optional<std::string>(kAlt));
        EXPECT_EQ(f.m_Verzeichnis.Dateien(), (std::vector<std::string>{"MPF0001"}));
    }
    static constexpr const char* kAlt = "N2 G90\r\nN4 M02\r\n";
    CNcFixture f;
};

TEST_F(NcProgrammdatei, FehlerInGruppe3LaesstAltesProgramm)
{
    CParameterEintrag falsch;
    falsch.m_nArt = 5;
    f.Element(0, 2, 3).m_aNcParameter.push_back(falsch);
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{15001, 6}}));
    EXPECT_EQ(f.m_Fehler.m_aFehler[0].m_strDatei, f.Pfad(1).string());
    ErwarteAltesProgramm();
}

TEST_F(NcProgrammdatei, SchreibfehlerLaesstAltesProgramm)
{
    {
        kervtest::CVollePlatte platte(40);
        CNcProgramm nc(f.m_Umgebung);
        EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
    }
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{3001, 1}}));
    ErwarteAltesProgramm();
}

// A long program goes to the file in chunks: a disk that fills after the first chunks still
// leaves the previous program and no temporary file.
TEST_F(NcProgrammdatei, SchreibfehlerMittenImLangenProgramm)
{
    CBasisEintrag& e = f.Element(0, 0, 3);
    for (int i = 0; i < 20000; ++i)
        CNcFixture::Markiere(e, 1, i);
    std::optional<kervtest::CVollePlatte> platte(std::in_place, 150000);
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
    platte.reset();
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{3001, 1}}));
    ErwarteAltesProgramm();
}

TEST_F(NcProgrammdatei, VerzeichnisFehlt)
{
    f.m_Umgebung.ncPfad = f.m_Verzeichnis.Pfad() / "fehlt";
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeHauptprogramm(1, 0), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{3001, 1}}));
    ErwarteAltesProgramm();
}

// Program 3 is the clamp-move program, which a main program must never overwrite.
TEST_F(NcProgrammdatei, NurProgramme1Und2)
{
    for (const short nr : {0, 3, -1}) {
        CNcProgramm nc(f.m_Umgebung);
        EXPECT_EQ(nc.ErzeugeHauptprogramm(nr, 0), 1);
    }
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{3009, 1}, {3009, 1}, {3009, 1}}));
    ErwarteAltesProgramm();
}

} // namespace
