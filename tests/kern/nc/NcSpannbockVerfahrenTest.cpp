// Clamp moves between machining groups and the clamp-move program "MPF0003". Clamps are 100
// wide with 10 clearance and a mandrel offset of 5; clamp i stands at 50 + 1000 i in every
// list and in the clamp data unless a case moves it.

#include "NcFixture.h"

#include <random>
#include <sstream>

namespace ncspannbockverfahrentest {

namespace {

using Zeilen = std::vector<std::string>;
using Fehlerliste = std::vector<std::pair<int, int>>;

class NcSpannbockVerfahren : public testing::Test {
public:
    NcSpannbockVerfahren()
    {
        f.m_Maschinendaten.m_dDornversatzX = 5.0;
        f.m_Maschinendaten.m_dSpannbockAbstand = 10.0;
        Anzahl(8);
        nc.m_nProgrammNr = 1;
        nc.m_nGruppe = 1;
    }

    void Anzahl(std::size_t n)
    {
        f.m_Maschinendaten.m_nAnzahlSpannboecke = static_cast<std::uint16_t>(n);
        f.m_SpannbockDaten.resize(n);
        for (auto& l : f.m_Spannboecke.m_aSpannbockListen)
            l.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double x = 50.0 + 1000.0 * static_cast<double>(i);
            f.m_SpannbockDaten[i].m_dBreiteX = 100.0;
            f.m_SpannbockDaten[i].m_dPosition = x;
            for (auto& l : f.m_Spannboecke.m_aSpannbockListen) {
                l[i].m_dPosition = x;
                l[i].m_bZugeordnet = 1;
            }
        }
    }

    // Clamp i (0-based) moves from its position in list g - 1 to x in list g.
    void Fahre(std::size_t i, double dVon, double dNach, int g = 1)
    {
        auto& l = f.m_Spannboecke.m_aSpannbockListen;
        l[static_cast<std::size_t>(g - 1)][i].m_dPosition = dVon;
        l[static_cast<std::size_t>(g)][i].m_dPosition = dNach;
        l[static_cast<std::size_t>(g)][i].m_bVerfahren = 1;
    }

    Zeilen Text() const
    {
        Zeilen z = CNcFixture::Zeilen(nc.Programmtext());
        for (std::string& s : z)
            s = s.substr(s.find(' ') + 1);
        return z;
    }

    CNcFixture f;
    CNcProgramm nc{f.m_Umgebung};
};

TEST_F(NcSpannbockVerfahren, DritterSpannbockZwischenGruppen)
{
    Fahre(2, 2050.0, 2250.0);
    f.m_Spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_ENDE][2].m_nVerfahrAuftrag = 0x04;
    ASSERT_EQ(nc.ErzeugeSpannbockVerfahrsaetze(), 0);
    EXPECT_EQ(Text(), (Zeilen{"G00 D0 G53 Z=400.000", "M50", "R944=2055.000", "R945=2255.000",
                              "L8", "M42"}));
    EXPECT_EQ(f.m_Spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_ENDE][2].m_nVerfahrAuftrag, 0x05);
    EXPECT_TRUE(f.Fehler().empty());
}

// Program 2 takes the marker over from program 1; a clamp program 1 moved is not moved by 2.
TEST_F(NcSpannbockVerfahren, MarkenDerProgramme)
{
    auto& ende = f.m_Spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_ENDE];
    Fahre(0, 50.0, 100.0);
    Fahre(1, 1050.0, 1100.0);
    ende[1].m_nVerfahrAuftrag = 0x01;
    nc.m_nProgrammNr = 2;
    ASSERT_EQ(nc.ErzeugeSpannbockVerfahrsaetze(), 0);
    EXPECT_EQ(Text()[1], "M48");
    EXPECT_EQ(Text().size(), 6u);
    EXPECT_EQ(ende[0].m_nVerfahrAuftrag, 0x02);
    EXPECT_EQ(ende[1].m_nVerfahrAuftrag, 0x01);
}

TEST_F(NcSpannbockVerfahren, NichtsZuVerfahrenOhneMeldung)
{
    EXPECT_EQ(nc.ErzeugeSpannbockVerfahrsaetze(), 1);
    EXPECT_EQ(nc.m_FehlerInfo.m_Daten.m_nFehlerNr, CNcProgramm::FEHLER_NICHTS_ZU_VERFAHREN);
    EXPECT_EQ(nc.m_FehlerInfo.m_Daten.m_nFehlerort, 0);
    EXPECT_TRUE(f.Fehler().empty());
    EXPECT_TRUE(nc.Programmtext().empty());
}

// Clamps 1 and 2 stand side by side (50 and 170) and both move right by 100: the right one
// must go first.
TEST_F(NcSpannbockVerfahren, RechterNachbarZuerst)
{
    Fahre(0, 50.0, 150.0);
    Fahre(1, 170.0, 270.0);
    ASSERT_EQ(nc.ErzeugeSpannbockVerfahrsaetze(), 0);
    EXPECT_EQ(Text(), (Zeilen{"G00 D0 G53 Z=400.000", "M49", "R944=175.000", "R945=275.000", "L8",
                              "M41", "M48", "R944=55.000", "R945=155.000", "L8", "M40"}));
}

struct SFehlerFall {
    const char* name;
    void (*vorbereiten)(NcSpannbockVerfahren&, CNcFixture&, CNcProgramm&);
    std::pair<int, int> erwartet;
};

void PrintTo(const SFehlerFall& f, std::ostream* os) { *os << f.name; }

class NcSpannbockVerfahrenFehler : public NcSpannbockVerfahren,
                                   public testing::WithParamInterface<SFehlerFall> {
};

const SFehlerFall kFehlerFaelle[] = {
    {"NachbarBleibtStehen",
     [](NcSpannbockVerfahren&, CNcFixture& f, CNcProgramm&) {
         auto& l = f.m_Spannboecke.m_aSpannbockListen;
         l[0][0].m_dPosition = 50.0, l[1][0].m_dPosition = 150.0, l[1][0].m_bVerfahren = 1;
         l[0][1].m_dPosition = l[1][1].m_dPosition = 170.0;
     }, {20011, 39}},
    // The same to the left: clamp 2 would be driven onto clamp 1, which keeps its place.
    {"NachLinksAufStehendenNachbarn",
     [](NcSpannbockVerfahren&, CNcFixture& f, CNcProgramm&) {
         auto& l = f.m_Spannboecke.m_aSpannbockListen;
         l[0][0].m_dPosition = l[1][0].m_dPosition = 50.0;
         l[0][1].m_dPosition = 300.0, l[1][1].m_dPosition = 100.0, l[1][1].m_bVerfahren = 1;
     }, {20011, 39}},
    {"NichtZugeordnet",
     [](NcSpannbockVerfahren&, CNcFixture& f, CNcProgramm&) {
         auto& l = f.m_Spannboecke.m_aSpannbockListen;
         l[1][3].m_bVerfahren = 1, l[1][3].m_bZugeordnet = 0;
     }, {20008, 72}},
    {"OhneVorherigePosition",
     [](NcSpannbockVerfahren&, CNcFixture& f, CNcProgramm&) {
         auto& l = f.m_Spannboecke.m_aSpannbockListen;
         l[1][3].m_bVerfahren = 1, l[0][3].m_dPosition = CNcProgramm::POSITION_NICHT_GESETZT;
     }, {20009, 66}},
    {"OhneGespeichertePosition",
     [](NcSpannbockVerfahren&, CNcFixture& f, CNcProgramm& nc) {
         nc.m_nGruppe = 0;
         f.m_Spannboecke.m_aSpannbockListen[0][3].m_bVerfahren = 1;
         f.m_SpannbockDaten[3].m_dPosition = CNcProgramm::POSITION_NICHT_GESETZT;
     }, {20010, 66}},
    // Release and clamp functions exist for clamps 1 to 8 only: a ninth is refused.
    {"NeunterSpannbock",
     [](NcSpannbockVerfahren& t, CNcFixture& f, CNcProgramm&) {
         t.Anzahl(9);
         auto& l = f.m_Spannboecke.m_aSpannbockListen;
         l[1][8].m_bVerfahren = 1, l[1][8].m_dPosition = 8100.0;
     }, {20013, CNcProgramm::FEHLER_SPANNBOCK_OHNE_M_FUNKTION}},
};

TEST_P(NcSpannbockVerfahrenFehler, Gemeldet)
{
    GetParam().vorbereiten(*this, f, nc);
    EXPECT_EQ(nc.ErzeugeSpannbockVerfahrsaetze(), 1);
    EXPECT_EQ(f.Fehler(), Fehlerliste{GetParam().erwartet});
    EXPECT_TRUE(nc.Programmtext().empty());
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcSpannbockVerfahrenFehler, testing::ValuesIn(kFehlerFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// Random layouts of up to eight clamps that keep their order and clearances before and after:
// replaying the written moves never puts a clamp into a neighbour's room (more than 2.1 mm)
// and leaves every clamp at its target.
TEST_F(NcSpannbockVerfahren, ZufaelligeAnordnungenOhneUeberlappung)
{
    constexpr double g = 10.0;
    for (unsigned nSeed = 1; nSeed <= 400; ++nSeed) {
        std::mt19937 zufall(nSeed);
        const auto Zahl = [&](int a, int b) {
            return static_cast<double>(std::uniform_int_distribution<int>(a, b)(zufall));
        };
        const std::size_t n = static_cast<std::size_t>(Zahl(2, 8));
        CNcFixture fx;
        fx.m_Maschinendaten.m_dSpannbockAbstand = g;
        fx.m_Maschinendaten.m_nAnzahlSpannboecke = static_cast<std::uint16_t>(n);
        fx.m_SpannbockDaten.resize(n);
        for (auto& l : fx.m_Spannboecke.m_aSpannbockListen)
            l.resize(n);
        std::vector<double> w(n), s(n), t(n);
        for (std::size_t i = 0; i < n; ++i) {
            w[i] = Zahl(50, 150);
            s[i] = i == 0 ? Zahl(0, 200) : s[i - 1] + w[i - 1] + 2 * g + Zahl(0, 300);
            const double lo = i == 0 ? 0.0 : t[i - 1] + w[i - 1] + 2 * g;
            t[i] = Zahl(0, 2) == 0 && s[i] >= lo ? s[i] : lo + Zahl(0, 400);
            fx.m_SpannbockDaten[i].m_dBreiteX = w[i];
            auto& l = fx.m_Spannboecke.m_aSpannbockListen;
            l[0][i].m_dPosition = s[i];
            l[1][i].m_dPosition = t[i];
            l[1][i].m_bVerfahren = t[i] != s[i] ? 1 : 0;
            l[1][i].m_bZugeordnet = 1;
        }
        CNcProgramm p(fx.m_Umgebung);
        p.m_nProgrammNr = 1;
        p.m_nGruppe = 1;
        const short nErgebnis = p.ErzeugeSpannbockVerfahrsaetze();
        if (s == t) {
            EXPECT_EQ(nErgebnis, 1);
            continue;
        }
        ASSERT_EQ(nErgebnis, 0) << "seed " << nSeed;

        std::vector<double> x = s;
        Zeilen z = CNcFixture::Zeilen(p.Programmtext());
        std::ostringstream protokoll;
        for (std::size_t k = 1; k + 4 < z.size() + 1; k += 5) {
            const auto Wert = [&](std::size_t j) { return std::stod(z[k + j].substr(z[k + j].find('=') + 1)); };
            const std::size_t i = static_cast<std::size_t>(std::stoi(z[k].substr(z[k].find('M') + 1)) - 48);
            ASSERT_LT(i, n);
            EXPECT_EQ(Wert(1), x[i]) << "seed " << nSeed;
            x[i] = Wert(2);
            protokoll << i << "->" << x[i] << ' ';
            if (i + 1 < n) {
                EXPECT_LE((x[i] + w[i] + g) - (x[i + 1] - g), 2.1)
                    << "seed " << nSeed << ": " << protokoll.str();
            }
            if (i > 0) {
                EXPECT_LE((x[i - 1] + w[i - 1] + g) - (x[i] - g), 2.1)
                    << "seed " << nSeed << ": " << protokoll.str();
            }
        }
        EXPECT_EQ(x, t) << "seed " << nSeed;
    }
}

class NcSpannbockProgramm : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plattform::SchreibeDateiAtomar(f.Pfad(3), kAlt)); }
    void ErwarteAltesProgramm()
    {
        EXPECT_EQ(plattform::LeseDateiBytes(f.Pfad(3)), std::optional<std::string>(kAlt));
        EXPECT_EQ(f.m_Verzeichnis.Dateien(), (std::vector<std::string>{"MPF0003"}));
    }
    static constexpr const char* kAlt = "N2 M02\r\n";
    CNcFixture f;
};

// The search for the end position starts at the free-travel minimum itself: a place at 600
// (left edge 400 with the cabin clearance) is not in the way of 100 + 300, where the main
// program, starting 1 mm further, would pass it.
TEST_F(NcSpannbockProgramm, NichtsZuVerfahren)
{
    f.Bg(0);
    f.Platz(0).m_dPosition = 600.0;
    f.Platz(0).m_nStatus |= PLATZ_FUER_MPF0001;
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeSpannbockVerfahrprogramm(), 0);
    EXPECT_EQ(CNcFixture::OhneNummern(f.Programm(3)),
              (Zeilen{"G00 G53 Z=400.000", "G53 X=100.000", "M02"}));
    EXPECT_TRUE(f.Fehler().empty());
}

TEST_F(NcSpannbockProgramm, WartenderPlatzOhneBgGemeldet)
{
    f.Platz(4).m_nStatus = PLATZ_FUER_MPF0002;
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeSpannbockVerfahrprogramm(), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{43007, 73}}));
    ErwarteAltesProgramm();
}

TEST_F(NcSpannbockProgramm, VomGespeichertenInListe0)
{
    f.m_Maschinendaten.m_dDornversatzX = 5.0;
    for (std::size_t i = 0; i < 8; ++i)
        f.m_SpannbockDaten[i].m_dPosition =
            f.m_Spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE][i].m_dPosition =
                1000.0 * static_cast<double>(i);
    f.m_SpannbockDaten[1].m_dPosition = 1200.0;
    auto& sb = f.m_Spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE][1];
    sb.m_dPosition = 1500.0;
    sb.m_bVerfahren = 1;
    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeSpannbockVerfahrprogramm(), 0);
    // No release and clamp functions: the program runs before any profile is clamped.
    EXPECT_EQ(CNcFixture::OhneNummern(f.Programm(3)),
              (Zeilen{"G00 G53 Z=400.000", "G00 D0 G53 Z=400.000", "R944=1205.000",
                      "R945=1505.000", "L8", "M02"}));
}

TEST_F(NcSpannbockProgramm, HauptprogrammLaeuft)
{
    for (const bool bProgramm1 : {true, false}) {
        f.m_Umgebung.bHauptprogramm1Aktiv = bProgramm1;
        f.m_Umgebung.bHauptprogramm2Aktiv = !bProgramm1;
        CNcProgramm nc(f.m_Umgebung);
        EXPECT_EQ(nc.ErzeugeSpannbockVerfahrprogramm(), 1);
        EXPECT_EQ(nc.m_FehlerInfo.m_Daten.m_nFehlerNr, CNcProgramm::FEHLER_NICHTS_ZU_VERFAHREN);
    }
    EXPECT_TRUE(f.Fehler().empty());
    ErwarteAltesProgramm();
}

TEST_F(NcSpannbockProgramm, FehlerLaesstAltesProgramm)
{
    f.m_Spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE][1].m_bVerfahren = 1;
    f.m_SpannbockDaten[1].m_dPosition = CNcProgramm::POSITION_NICHT_GESETZT;
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeSpannbockVerfahrprogramm(), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{20010, 66}}));
    EXPECT_EQ(f.m_Fehler.m_aFehler[0].m_strDatei, f.Pfad(3).string());
    ErwarteAltesProgramm();
}

} // namespace

namespace {

// Two places (0 at X 0, 1 at X 1000) each with a start-end zero offset; group 1 drills R1=1
// on place 0 at X 100 and R1=2 on place 1 at X 200 from the top with tool 3, group 2 drills
// R1=3 on place 1 at X 300 from the right with tool 5. Clamp i stands at 500 + 1000 i
// (100 wide, clearance 10, mandrel offset 5); clamp 2 moves from 1500 to 1600 for group 2,
// and the clamp-move program brings it there from its stored 1400 to 1500 first.
TEST(NcProgramme, HauptprogrammUndSpannbockprogramm)
{
    CNcFixture f;
    f.m_Maschinendaten.m_dDornversatzX = 5.0;
    f.m_Maschinendaten.m_dSpannbockAbstand = 10.0;
    auto& l = f.m_Spannboecke.m_aSpannbockListen;
    for (std::size_t i = 0; i < 8; ++i) {
        const double x = 500.0 + 1000.0 * static_cast<double>(i);
        f.m_SpannbockDaten[i].m_dBreiteX = 100.0;
        f.m_SpannbockDaten[i].m_dPosition = x;
        for (auto& liste : l) {
            liste[i].m_dPosition = x;
            liste[i].m_bZugeordnet = 1;
        }
    }
    f.m_SpannbockDaten[1].m_dPosition = 1400.0;
    l[SPANNBOCKLISTE_MASCHINE][1].m_bVerfahren = 1;
    l[SPANNBOCKLISTE_GRUPPE_2][1].m_dPosition = l[SPANNBOCKLISTE_GRUPPE_3][1].m_dPosition = 1600.0;
    l[SPANNBOCKLISTE_GRUPPE_2][1].m_bVerfahren = 1;

    f.Platz(0).m_bElementArt1 = f.Platz(1).m_bElementArt1 = 1;
    CNcFixture::Markiere(f.Element(0, 0, 3, 1, 100.0), 1, 1.0);
    CNcFixture::Markiere(f.Element(1, 0, 3, 1, 200.0), 1, 2.0);
    CBasisEintrag& rechts = f.Element(1, 1, 5, 2, 300.0);
    rechts.m_dStartY = rechts.m_dEndeY = 420.0;
    rechts.m_dStartZ = rechts.m_dEndeZ = 130.0;
    CNcFixture::Markiere(rechts, 1, 3.0);

    CNcProgramm nc(f.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeHauptprogramm(1, 0), 0);
    ASSERT_EQ(nc.ErzeugeSpannbockVerfahrprogramm(), 0);
    EXPECT_TRUE(f.Fehler().empty());

    const auto Korrekturen = [](const std::string& r) {
        Zeilen z;
        for (const auto& [wert, k] : {std::pair<std::string, int>{r, 0}, {"10", 1}, {"0.000", 2},
                                      {"0", 5}, {"0", 8}}) {
            z.push_back("R950=" + wert);
            z.push_back("@420 K0 K" + r + " K" + std::to_string(k) + " R950");
        }
        return z;
    };
    Zeilen mpf1{"R900=-12.500", "R901=1", "R909=1", "L7",
                "R900=987.500", "R901=2", "R909=1", "L7", "G90"};
    for (const char* r : {"3", "5"})
        for (const std::string& z : Korrekturen(r))
            mpf1.push_back(z);
    for (const char* z : {
             "D0", "G90",
             // Group 1: place 1 first (larger X), then over the clamp at 500 to place 0.
             "G00", "G53", "@714", "@430 K1 K1 K0 R222", "G54", "R111=3", "L6",
             "G53 D0 G00 Z=400.000", "L10", "D3", "X1200.000 Y460.000 Z230.000", "Z160.000",
             "G01", "M08", "R1=2.000", "M09",
             "G00", "X1200.000 Y460.000 Z230.000", "G53", "@714", "@430 K1 K1 K0 R221", "G54",
             "X100.000", "Z160.000", "G01", "M08", "R1=1.000", "M09",
             "G00", "X100.000 Y460.000 Z230.000",
             // Clamp 2 to the positions of group 2.
             "G00 D0 G53 Z=400.000", "M49", "R944=1505.000", "R945=1605.000", "L8", "M41",
             // Group 2: from the right, down in front of the plane at Y 400.
             "G90", "G00", "G53", "@714", "@430 K1 K1 K0 R222", "G54", "R111=5", "L6",
             "G53 D0 G00 Z=400.000", "L11", "D5", "X1300.000 Y400.000 Z330.000", "Z130.000",
             "Y420.000", "G01", "M08", "R1=3.000", "M09",
             "G00", "X1300.000 Y420.000 Z130.000", "Y400.000", "Z330.000",
             "L10", "M05", "G53 X=1750.000", "M02"})
        mpf1.push_back(z);
    EXPECT_EQ(CNcFixture::OhneNummern(f.Programm(1)), mpf1);

    EXPECT_EQ(CNcFixture::OhneNummern(f.Programm(3)),
              (Zeilen{"G00 G53 Z=400.000", "G00 D0 G53 Z=400.000", "R944=1405.000",
                      "R945=1505.000", "L8", "G53 X=1750.000", "M02"}));

    // Where program 1 leaves clamp 2, marked as moved by it, for the take-over once it ran.
    EXPECT_EQ(l[SPANNBOCKLISTE_ENDE][1].m_dPosition, 1600.0);
    EXPECT_EQ(l[SPANNBOCKLISTE_ENDE][1].m_nVerfahrAuftrag, 0x01);
    EXPECT_EQ(l[SPANNBOCKLISTE_ENDE][1].m_bVerfahren, 0);
    EXPECT_EQ(l[SPANNBOCKLISTE_ENDE][0].m_nVerfahrAuftrag, 0);

    // After program 1 ran, clamp 2's stored position is the reached one; after program 2 (which
    // moved nothing) nothing changes.
    CNcProgramm::UebernimmSpannbockPositionen(f.m_Spannboecke, f.m_SpannbockDaten, 2);
    EXPECT_EQ(f.m_SpannbockDaten[1].m_dPosition, 1400.0);
    CNcProgramm::UebernimmSpannbockPositionen(f.m_Spannboecke, f.m_SpannbockDaten, 1);
    EXPECT_EQ(f.m_SpannbockDaten[1].m_dPosition, 1600.0);
    EXPECT_EQ(f.m_SpannbockDaten[0].m_dPosition, 500.0);
}

} // namespace

} // namespace ncspannbockverfahrentest
