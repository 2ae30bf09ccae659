// Transition blocks between two elements on place 1 (X 1000): element A from X 100 to 150,
// element B from 150; both drilled from the top at Y 460, Z 160 unless a case says otherwise.

#include "NcFixture.h"

namespace ncuebergangtest {

namespace {

using Zeilen = std::vector<std::string>;
using Fehlerliste = std::vector<std::pair<int, int>>;

// A ends where B starts, at X 150, so a transition without a change of tool or side has no
// distance to cover. ZweiterUebergang first brings nc into the state after A and then returns just
// the blocks written for B.
class NcUebergang : public testing::Test {
protected:
    NcUebergang()
    {
        a.m_dStartX = 100.0;
        a.m_dEndeX = 150.0;
        b.m_dStartX = 150.0;
        b.m_dEndeX = 200.0;
        f.Platz(1).m_nNummerArt1 = 1;
        f.Platz(1).m_nNummerArt2 = 2;
    }

    // The blocks the transition to B writes after the one to A, without block numbers.
    Zeilen ZweiterUebergang(int nUebergang)
    {
        // This call leaves the tool, the zero point and the position in nc that the second
        // transition builds on. It is an EXPECT because the ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_EQ(nc.ErzeugeUebergang(nullptr, a, 0x03), 0);
        const std::size_t n = nc.Programmtext().size();
        m_nErgebnis = nc.ErzeugeUebergang(&a, b, nUebergang);
        return OhneNummern(nc.Programmtext().substr(n));
    }

    static Zeilen OhneNummern(const std::string& text)
    {
        Zeilen z = CNcFixture::Zeilen(text);
        for (std::string& s : z) {
            // The block number ends at the first blank. A block with nothing but its number has no
            // blank and becomes an empty string, which SpannbockImWeg expects in one of its lists.
            const std::size_t n = s.find(' ');
            s = n == std::string::npos ? "" : s.substr(n + 1);
        }
        return z;
    }

    // Members are built in this order: a, b and nc refer into f, so f has to stay first.
    CNcFixture f;
    CBasisEintrag& a = f.Element(1, 0, 3);
    CBasisEintrag& b = f.Element(1, 0, 3);
    CNcProgramm nc{f.m_Umgebung};
    short m_nErgebnis = -1;
};

TEST_F(NcUebergang, ErstesElementMitNullpunktWerkzeugUndSeite)
{
    ASSERT_EQ(nc.ErzeugeUebergang(nullptr, a, 0x03), 0);
    EXPECT_EQ(OhneNummern(nc.Programmtext()),
              (Zeilen{"G00", "G53", "@714", "@430 K1 K1 K0 R221", "G54", "R111=3", "L6",
                      "G53 D0 G00 Z=400.000", "L10", "D3", "X1100.000 Y460.000 Z230.000",
                      "Z160.000", "G01"}));
    EXPECT_EQ(nc.m_nNullpunkt, 1);
    EXPECT_EQ(nc.m_nWzPlatzSpindel, 3);
}

TEST_F(NcUebergang, AnschlussGleichesWerkzeugOhneRueckzug)
{
    // The speed loses its fraction: 2500.7 becomes S2500, and m_lDrehzahl holds 2500.
    CNcFixture::Markiere(b, 1000, 2500.7);
    EXPECT_EQ(ZweiterUebergang(0),
              (Zeilen{"S2500 M03", "G00", "X1150.000 Y460.000 Z160.000", "G01"}));
    EXPECT_EQ(m_nErgebnis, 0);
    EXPECT_EQ(nc.m_lDrehzahl, 2500);
}

TEST_F(NcUebergang, NeuesBezugsendeNeuerNullpunkt)
{
    // Code 2 selects m_nNummerArt2, here 2, which gives R222. The move to B is written before the
    // new zero point is set, and G01 comes after both.
    b.m_bSpiegelachsenCode = 2;
    EXPECT_EQ(ZweiterUebergang(0),
              (Zeilen{"G00", "X1150.000 Y460.000 Z160.000", "G53", "@714", "@430 K1 K1 K0 R222",
                      "G54", "G01"}));
    EXPECT_EQ(nc.m_nNullpunkt, 2);
}

// After the tool and side blocks the first point carries X and Y again, though they equal
// the point before.
TEST_F(NcUebergang, NachWerkzeugwechselXUndY)
{
    b.m_WzAnforderung.m_nWzPlatz = 5;
    EXPECT_EQ(ZweiterUebergang(0x03),
              (Zeilen{"G00", "X1150.000 Y460.000 Z230.000", "R111=5", "L6",
                      "G53 D0 G00 Z=400.000", "L10", "D5", "X1150.000 Y460.000", "Z160.000",
                      "G01"}));
}

TEST_F(NcUebergang, FortsetzungFaehrtUeberAnfahrpunkt)
{
    b.m_bFortsetzung = 1;
    b.m_dStartX = 160.0, b.m_dStartY = 470.0, b.m_dStartZ = 150.0;
    EXPECT_EQ(ZweiterUebergang(0),
              (Zeilen{"G00", "X1160.000 Y470.000 Z160.000", "Z150.000", "G01"}));
}

// A clamp in the X range of the move forces the way over the safe height, unless it was
// positioned for the pass of both elements and both lie in its envelope.
TEST_F(NcUebergang, SpannbockImWeg)
{
    const Zeilen direkt{"G00", "X1150.000 Y460.000 Z160.000", "G01"};
    // A and B meet at the same X and Y, so after the rise to Z 230 the sideways move changes no
    // coordinate; its block carries only a number and shows up as the empty string.
    const Zeilen hoch{"G00", "X1150.000 Y460.000 Z230.000", "", "Z160.000", "G01"};
    f.Bg(1).m_Kopfdaten.m_strBgName = "BG000001.01";
    CSpannbock& sb = f.m_Spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE][0];
    sb.m_dPosition = 1140.0;
    f.m_SpannbockDaten[0].m_dNutzbreiteX = 20.0;
    struct SFall {
        const char* name;
        unsigned char bHuelle;
        const char* strBg;
        const Zeilen& erwartet;
    };
    for (const SFall& c : {SFall{"OhneHuelle", 0, "BG000001.01", hoch},
                           SFall{"FremderBg", 1, "BG000002.01", hoch},
                           SFall{"EigenerBgInHuelle", 1, "BG000001.01", direkt}}) {
        a.m_bHuelle = b.m_bHuelle = c.bHuelle;
        sb.m_strBgPosition = c.strBg;
        // A new program for each case, because tool, position and text from the case before would
        // change the blocks. The elements and the clamp are reused, so the lines above set their
        // fields every time.
        CNcProgramm neu(f.m_Umgebung);
        ASSERT_EQ(neu.ErzeugeUebergang(nullptr, a, 0x03), 0);
        const std::size_t n = neu.Programmtext().size();
        ASSERT_EQ(neu.ErzeugeUebergang(&a, b, 0), 0) << c.name;
        EXPECT_EQ(OhneNummern(neu.Programmtext().substr(n)), c.erwartet) << c.name;
    }
}

struct SFehlerFall {
    const char* name;
    // Runs before both transitions, but may only spoil the one to B, since ZweiterUebergang
    // expects the first to return 0. A lambda without captures converts to this pointer.
    void (*vorbereiten)(CNcFixture&, CBasisEintrag& a, CBasisEintrag& b);
    int nUebergang;
    std::pair<int, int> erwartet;
};

void PrintTo(const SFehlerFall& f, std::ostream* os) { *os << f.name; }

// The first number separates cases that share the second: zero point number 9 gives 16008 with
// transition 0x02 but 16011 with 0, and both end in 50.
const SFehlerFall kFehlerFaelle[] = {
    {"SpannbockOhnePosition",
     [](CNcFixture& f, CBasisEintrag&, CBasisEintrag&) {
         f.m_Spannboecke.m_aSpannbockListen[0][2].m_dPosition = CNcProgramm::POSITION_NICHT_GESETZT;
     }, 0, {16004, 38}},
    {"FortsetzungBrauchtWeg",
     [](CNcFixture& f, CBasisEintrag&, CBasisEintrag& b) {
         // In SpannbockImWeg the same clamp merely sends the path over the safe height; for a
         // continuation it is an error.
         f.m_Spannboecke.m_aSpannbockListen[0][0].m_dPosition = 1140.0;
         f.m_SpannbockDaten[0].m_dNutzbreiteX = 20.0;
         b.m_bFortsetzung = 1;
     }, 0, {16005, 69}},
    {"NeueSeiteOhneNeuausrichtung",
     [](CNcFixture&, CBasisEintrag&, CBasisEintrag& b) { b.m_nSeite = 2; }, 0, {16000, 19}},
    {"ElementOhnePlatz",
     [](CNcFixture&, CBasisEintrag&, CBasisEintrag& b) { b.m_nAufspannplatz = -1; }, 0, {16000, 51}},
    {"BezugsendeFalschNeuerPlatz",
     [](CNcFixture&, CBasisEintrag&, CBasisEintrag& b) {
         b.m_nAufspannplatz = 2;
         b.m_bSpiegelachsenCode = 3;
     }, 0x03, {16001, 100}},
    {"BezugsendeFalschGleicherPlatz",
     [](CNcFixture&, CBasisEintrag&, CBasisEintrag& b) { b.m_bSpiegelachsenCode = 0; }, 0, {16002, 100}},
    {"NullpunktnummerNeun",
     [](CNcFixture& f, CBasisEintrag&, CBasisEintrag& b) {
         f.Platz(1).m_nNummerArt2 = 9;
         b.m_bSpiegelachsenCode = 2;
     }, 0x02, {16008, 50}},
    {"NullpunktnummerNeunOhneUebergang",
     [](CNcFixture& f, CBasisEintrag&, CBasisEintrag& b) {
         f.Platz(1).m_nNummerArt2 = 9;
         b.m_bSpiegelachsenCode = 2;
     }, 0, {16011, 50}},
    {"UntenAnkunft",
     [](CNcFixture&, CBasisEintrag&, CBasisEintrag& b) { b.m_nSeite = 3; }, 0x02, {16001, 19}},
};

class NcUebergangFehler : public NcUebergang, public testing::WithParamInterface<SFehlerFall> {};

TEST_P(NcUebergangFehler, Gemeldet)
{
    const SFehlerFall& c = GetParam();
    c.vorbereiten(f, a, b);
    // The returned blocks are not needed, as the result arrives in m_nErgebnis. The list compared
    // below has a single entry, so the transition to A must have reported nothing.
    ZweiterUebergang(c.nUebergang);
    EXPECT_EQ(m_nErgebnis, 1);
    EXPECT_EQ(f.Fehler(), Fehlerliste{c.erwartet});
}

// The names become part of the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Tabelle, NcUebergangFehler, testing::ValuesIn(kFehlerFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NcUebergang, ErstesElementFalschesBezugsende)
{
    a.m_bSpiegelachsenCode = 0;
    EXPECT_EQ(nc.ErzeugeUebergang(nullptr, a, 0x03), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{16003, 100}}));
}

// The retract is written before the side is found wrong.
TEST_F(NcUebergang, SeitenwechselNachUnten)
{
    CNcOrientierung unten;
    unten.m_nSeite = 3;
    EXPECT_EQ(nc.ErzeugeSeitenwechsel(unten, nullptr, &a), 1);
    EXPECT_EQ(OhneNummern(nc.Programmtext()), (Zeilen{"G53 D0 G00 Z=400.000"}));
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{15017, 19}}));
}

TEST_F(NcUebergang, SeitenwechselBehaeltWinkelkopf)
{
    // The orientation passed in does not set the angle head. The change takes over side 4 and
    // angle 30 but leaves this flag at 1, and side 4 calls L12 where side 1 calls L10.
    nc.m_PosNach.m_Orientierung.m_bWinkelkopf = 1;
    CNcOrientierung links;
    links.m_nSeite = 4;
    links.m_dWinkel3 = 30.0;
    ASSERT_EQ(nc.ErzeugeSeitenwechsel(links, nullptr, &a), 0);
    EXPECT_EQ(OhneNummern(nc.Programmtext()), (Zeilen{"G53 D0 G00 Z=400.000", "L12"}));
    EXPECT_EQ(nc.m_PosNach.m_Orientierung.m_nSeite, 4);
    EXPECT_EQ(nc.m_PosNach.m_Orientierung.m_dWinkel3, 30.0);
    EXPECT_EQ(nc.m_PosNach.m_Orientierung.m_bWinkelkopf, 1);
}

TEST_F(NcUebergang, Werkzeugwechsel)
{
    // Place 13 is within the range but has no tool, so it fails with 15016, while 0 and 14 fall
    // outside and give 15015. Refused changes write no block, which is why the text is still empty
    // before place 12 succeeds.
    f.m_Wz[13].m_nTyp = WZ_TYP_KEIN;
    EXPECT_EQ(nc.ErzeugeWerkzeugwechsel(0), 1);
    EXPECT_EQ(nc.ErzeugeWerkzeugwechsel(14), 1);
    EXPECT_EQ(f.m_Fehler.m_aFehler.back().m_strWert, "14");
    EXPECT_EQ(nc.ErzeugeWerkzeugwechsel(13), 1);
    EXPECT_EQ(f.Fehler(), (Fehlerliste{{15015, 9}, {15015, 9}, {15016, 43}}));
    EXPECT_TRUE(nc.Programmtext().empty());
    ASSERT_EQ(nc.ErzeugeWerkzeugwechsel(12), 0);
    EXPECT_EQ(OhneNummern(nc.Programmtext()), (Zeilen{"R111=12", "L6"}));
    EXPECT_EQ(nc.m_nWzPlatzSpindel, 12);
}

} // namespace

} // namespace ncuebergangtest
