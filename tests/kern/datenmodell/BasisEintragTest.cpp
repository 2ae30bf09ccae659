/*
 * Evaluates definition files through a base entry and compares what the run leaves behind with
 * recorded values. A test puts a file into the fixture's store, fills the caller's arrays and the
 * answers of the fakes, makes an entry and calls Werte, which needs all of this in place. The
 * outcome is then read from three places: the entry (position, vectors, status, error record), the
 * caller's G array, and the lists in which the fakes noted their calls. Store, arrays and fakes
 * live as long as one test, so a test that evaluates several times resets what the next run must
 * not inherit, and takes a fresh entry for each run. The last three tests evaluate nothing and
 * look at construction, copying and links between entries.
 */
#include "BasisEintragFixture.h"

#include "kern/datenmodell/AchsTabellen.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path DATEN = fs::path(KERV_TESTDATEN) / "datenmodell" / "interpreter";

// Adds the definition files on disk to the fixture. Just the drilling test and the comment test
// load them; the others build their files in memory, which is why names such as B000010 can be
// used again there.
class BasisEintrag : public BasisEintragFixture {
protected:
    void LadeDateien()
    {
        // The sink collects what loading reports, and a single reported error fails the test. The
        // assertion leaves this helper alone, so the calling test still runs on after it.
        CFehlerSammler senke;
        m_dateien.Lade(DATEN, senke);
        ASSERT_TRUE(senke.m_aFehler.empty());
    }
};

// How an element is evaluated: the call's parameters go into the caller's U array, the
// macro's zero point into its P array; the entry then holds position, NC data and vectors.
TEST_F(BasisEintrag, ADrillingFileFillsTheEntry)
{
    LadeDateien();
    // The third argument is the axis code: 0, 2 and 4 are X-Relativ, Y-Relativ and Z-Relativ. The
    // fourth value keeps the default code 30, belongs to no axis and so adds nothing to the
    // position.
    m_U = {Par(50, 2, 0), Par(20, 2, 2), Par(0, 2, 4), Par(12, 2)};
    m_P = {Par(100, 2), Par(200, 2), Par(300, 2)};
    m_versatz.m_dSpannbock = 7;
    m_versatz.m_aVarianten = {0.0, 0.5};
    auto e = Eintrag("B000010");
    // Side values and zero point use different magnitudes, so that each addend shows in the sum: X
    // is 50 + 100 + 1 = 151 and Z is 0 + 300 + 3 = 303.
    e->m_aSeitenmasse[0] = Par(1, 2);
    e->m_aSeitenmasse[1] = Par(2, 2);
    e->m_aSeitenmasse[2] = Par(3, 2);
    // Selects the second variant, whose offset is 0.5. With index 0 the Y position would come out
    // as 229.0 instead of 229.5.
    e->m_nReferenzIndex = 1;

    ASSERT_EQ(Werte(*e), 0) << ::testing::PrintToString(e->m_Fehler.m_Daten);
    EXPECT_EQ(e->GibStatus(), 0);
    // A successful run hands out no error record at all; the error cases further down expect a
    // pointer here.
    EXPECT_EQ(e->GibFehler(), nullptr);
    EXPECT_EQ(e->m_nZeilenzaehler, 31);
    EXPECT_DOUBLE_EQ(e->m_dAbsolutX, 151.0);
    EXPECT_DOUBLE_EQ(e->m_dAbsolutY, 229.5); // 20 + 200 + 2, clamp 7, variant 0.5
    EXPECT_DOUBLE_EQ(e->m_dAbsolutZ, 303.0);
    EXPECT_EQ(e->m_bSeiteDeklariert, 1);
    EXPECT_EQ(*e->m_pstrWeitereSeiten, "weitere Bearbeitungsseiten:anfang:ende");
    EXPECT_EQ(*e->m_pstrNcUnterprogramm, "L8100 ; Bohren \u00d8 8");
    EXPECT_EQ(e->m_bSpiegelachsenCode, 1);
    // G[10] receives the side and G[11] the rotation, here the fixture's defaults 1 and 0.
    EXPECT_EQ(m_G[10].m_dWert, 1.0);
    EXPECT_EQ(m_G[11].m_dWert, 0.0);
    EXPECT_EQ(e->m_aVParameter.size(), 2u);
    EXPECT_EQ(e->m_aVParameter[1].m_dWert, 24.0) << "the line after the test output runs";
    // The tool search is asked once, with the order number given to Werte, whose default is 8.
    EXPECT_EQ(m_werkzeug.m_aAuftraege, std::vector<int>{8});

    ASSERT_EQ(e->m_aNcParameter.size(), 2u);
    EXPECT_EQ(e->m_aNcParameter[0].m_nAchsCode, 14); // incremental machine Z
    EXPECT_DOUBLE_EQ(e->m_aNcParameter[0].m_dWert, -12.0);
    EXPECT_EQ(e->m_aNcParameter[0].m_nQuellIndex, 5);
    EXPECT_EQ(e->m_aNcParameter[1].m_nAchsCode, 22);
    // The same 229.5 as the absolute Y position: a parameter on machine axis 22 carries the
    // finished coordinate, offsets included, whereas the incremental one above stays a bare
    // length.
    EXPECT_DOUBLE_EQ(e->m_aNcParameter[1].m_dWert, 229.5);
    EXPECT_EQ(e->m_aNcParameter[1].m_nQuellIndex, 6);

    EXPECT_EQ((std::array<double, 3>{e->m_dRichtungX, e->m_dRichtungY, e->m_dRichtungZ}),
              (std::array<double, 3>{0, 0, -1}));
    EXPECT_EQ((std::array<double, 3>{e->m_dReferenzX, e->m_dReferenzY, e->m_dReferenzZ}),
              (std::array<double, 3>{0, 1, 0}));
    ASSERT_EQ(m_testausgabe.m_aTexte.size(), 1u);
    // The number follows its label directly, right-aligned in nine characters with three decimals:
    // "   12.000" after "Tiefe".
    EXPECT_EQ(m_testausgabe.m_aTexte[0], "Tiefe   12.000\nReferenz Y    1.000\n");
}

TEST_F(BasisEintrag, CommentsOnlyNeedATool)
{
    LadeDateien();
    auto mitWerkzeug = Eintrag("B000011");
    EXPECT_EQ(Werte(*mitWerkzeug), 0);
    EXPECT_EQ(mitWerkzeug->GibStatus(), 0);

    // Without an entry for place 3 the fake reports tool type 0, which the evaluation takes as no
    // tool, even though the file asks for none. The error has a line number but no line text.
    m_werkzeug.m_Typen.clear();
    auto ohneWerkzeug = Eintrag("B000011");
    EXPECT_EQ(Werte(*ohneWerkzeug), 1);
    EXPECT_EQ(ohneWerkzeug->GibStatus(), 2);
    EXPECT_EQ(ohneWerkzeug->m_Fehler.m_Daten, Erwartet(1043, 84, 4, {}, {}, {}, "B000011"));
}

// One row gives, for a side and a rotation, where the six directions of a call end up. The column
// is the axis code of the direction (X, X minus, Y, Y minus, Z, Z minus), the entry is machine
// axis 20 for X, 22 for Y or 24 for Z, with its sign beside it. Side 2 without rotation sends
// Z-Relativ, column 4, to machine Y with sign -1.
struct SAchsZeile {
    int nSeite;
    int nDrehung;
    int anAchse[6];
    int anVorzeichen[6];
};

// The axis tables as the machine's documentation gives them.
const SAchsZeile ACHSTABELLE[] = {
    {1, 0, {20, 20, 22, 22, 24, 24}, {+1, -1, +1, -1, +1, -1}},
    {1, 1, {22, 22, 20, 20, 24, 24}, {+1, -1, -1, +1, +1, -1}},
    {1, 2, {20, 20, 22, 22, 24, 24}, {-1, +1, -1, +1, +1, -1}},
    {1, 3, {22, 22, 20, 20, 24, 24}, {-1, +1, +1, -1, +1, -1}},
    {2, 0, {20, 20, 24, 24, 22, 22}, {+1, -1, +1, -1, -1, +1}},
    {2, 1, {24, 24, 20, 20, 22, 22}, {+1, -1, -1, +1, -1, +1}},
    {2, 2, {20, 20, 24, 24, 22, 22}, {-1, +1, -1, +1, -1, +1}},
    {2, 3, {24, 24, 20, 20, 22, 22}, {-1, +1, +1, -1, -1, +1}},
    {3, 0, {20, 20, 22, 22, 24, 24}, {+1, -1, -1, +1, -1, +1}},
    {3, 1, {22, 22, 20, 20, 24, 24}, {-1, +1, -1, +1, -1, +1}},
    {3, 2, {20, 20, 22, 22, 24, 24}, {-1, +1, +1, -1, -1, +1}},
    {3, 3, {22, 22, 20, 20, 24, 24}, {+1, -1, +1, -1, -1, +1}},
    {4, 0, {20, 20, 24, 24, 22, 22}, {+1, -1, -1, +1, +1, -1}},
    {4, 1, {24, 24, 20, 20, 22, 22}, {-1, +1, -1, +1, +1, -1}},
    {4, 2, {20, 20, 24, 24, 22, 22}, {-1, +1, +1, -1, +1, -1}},
    {4, 3, {24, 24, 20, 20, 22, 22}, {+1, -1, +1, -1, +1, -1}},
    {5, 0, {24, 24, 22, 22, 20, 20}, {+1, -1, +1, -1, -1, +1}},
    {5, 1, {22, 22, 24, 24, 20, 20}, {+1, -1, -1, +1, -1, +1}},
    {5, 2, {24, 24, 22, 22, 20, 20}, {-1, +1, -1, +1, -1, +1}},
    {5, 3, {22, 22, 24, 24, 20, 20}, {-1, +1, +1, -1, -1, +1}},
    {6, 0, {24, 24, 22, 22, 20, 20}, {-1, +1, +1, -1, +1, -1}},
    {6, 1, {22, 22, 24, 24, 20, 20}, {+1, -1, +1, -1, +1, -1}},
    {6, 2, {24, 24, 22, 22, 20, 20}, {+1, -1, -1, +1, +1, -1}},
    {6, 3, {22, 22, 24, 24, 20, 20}, {-1, +1, -1, +1, +1, -1}},
};

// Every side, rotation and direction through the positioning of the first call parameter:
// the value lands on the table's machine axis with the table's sign, plus the zero point,
// the side value and (on Y) the clamp and variant offsets.
TEST_F(BasisEintrag, PositioningFollowsTheAxisTables)
{
    // The order must match both the axis codes 0 to 5 and the columns of the table, because r
    // indexes all three.
    const char* ACHSEN[6] = {"X-Relativ", "X-Minus-Relativ", "Y-Relativ",
                             "Y-Minus-Relativ", "Z-Relativ", "Z-Minus-Relativ"};
    m_P = {Par(100, 2), Par(200, 2), Par(300, 2)};
    m_versatz.m_dSpannbock = 7;
    m_versatz.m_aVarianten = {0.25};
    // One file per direction, B000010 to B000015. Starting at 10 keeps the number at two digits,
    // so the names stay seven characters long.
    for (int r = 0; r < 6; ++r)
        Datei("B0000" + std::to_string(10 + r),
              {"Anzahl Basiselement Parameter:1",
               std::string("Parameter Definition:P:") + ACHSEN[r] + ":2::::"});

    for (const SAchsZeile& z : ACHSTABELLE) {
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE(::testing::Message() << "side " << z.nSeite << " rotation " << z.nDrehung
                                              << " " << ACHSEN[r]);
            // Comparing the tables directly first tells a wrong table entry apart from an
            // evaluation that applies a right one wrongly.
            EXPECT_EQ(g_anAchsZuordnungAbsolut[z.nSeite][z.nDrehung][r], z.anAchse[r]);
            EXPECT_EQ(g_anVorzeichenAbsolut[z.nSeite][z.nDrehung][r], z.anVorzeichen[r]);

            // Set anew for each run, since the array belongs to the caller and the evaluation
            // works on it; the axis code has to be that of the direction defined in the file.
            m_U = {Par(10, 2, static_cast<short>(r))};
            auto e = Eintrag("B0000" + std::to_string(10 + r), z.nSeite, z.nDrehung);
            e->m_aSeitenmasse[0] = Par(1, 2);
            e->m_aSeitenmasse[1] = Par(2, 2);
            e->m_aSeitenmasse[2] = Par(3, 2);
            ASSERT_EQ(Werte(*e), 0) << ::testing::PrintToString(e->m_Fehler.m_Daten);
            const double d = 10.0 * z.anVorzeichen[r];
            // Zero point, side value and offsets are added just on the axis that the parameter
            // hits; the other two stay exactly 0. For side 2, rotation 0 and Z-Relativ, Y is -10 +
            // 202 + 7 + 0.25 = 199.25, where 202 is zero point 200 plus side value 2.
            const double erwartet[3] = {
                z.anAchse[r] == 20 ? d + 101 : 0.0,
                z.anAchse[r] == 22 ? d + 202 + 7 + 0.25 : 0.0,
                z.anAchse[r] == 24 ? d + 303 : 0.0,
            };
            EXPECT_DOUBLE_EQ(e->m_dAbsolutX, erwartet[0]);
            EXPECT_DOUBLE_EQ(e->m_dAbsolutY, erwartet[1]);
            EXPECT_DOUBLE_EQ(e->m_dAbsolutZ, erwartet[2]);
        }
    }
}

// The swap works on the finished position and leaves the parameters alone. Zero point and offsets
// are 0 here, so 10 and 20 must simply change places.
TEST_F(BasisEintrag, ExchangeFlagSwapsXAndYOfThePositionOnly)
{
    Datei("B000020", {"Anzahl Basiselement Parameter:2", "Parameter Definition:A:X-Relativ:2::::",
                      "Parameter Definition:B:Y-Relativ:2::::"});
    m_U = {Par(10, 2, 0), Par(20, 2, 2)};
    auto e = Eintrag("B000020");
    e->m_bGespiegelt = 1;
    ASSERT_EQ(Werte(*e), 0);
    EXPECT_DOUBLE_EQ(e->m_dAbsolutX, 20.0);
    EXPECT_DOUBLE_EQ(e->m_dAbsolutY, 10.0);
    EXPECT_EQ(m_U[0].m_nAchsCode, 0) << "the call's parameters keep their axes";
}

TEST_F(BasisEintrag, MirrorAxisCodeBySideAndRotation)
{
    // Rows are sides and columns rotations. On sides 1 to 4 the code changes with the rotation, on
    // 5 and 6 it does not. Row 0 is the refused side, where the code must stay 0.
    const int CODE[7][4] = {{0, 0, 0, 0}, {1, 2, 2, 1}, {1, 2, 2, 1}, {1, 2, 2, 1},
                            {1, 2, 2, 1}, {1, 1, 1, 1}, {2, 2, 2, 2}};
    // Nothing follows the colon, and the statement is still accepted on sides 1 to 6.
    Datei("B000020", {"zulässige Spiegelachsen:"});
    for (int s = 0; s <= 6; ++s) {
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(::testing::Message() << "side " << s << " rotation " << r);
            // The filler differs from the result in value, kind and axis code alike, so a field
            // that the evaluation failed to write would be noticed. -1 can be neither a side nor a
            // rotation.
            m_G.assign(14, Par(-1, 2, 0));
            auto e = Eintrag("B000020", s, r);
            // The return value is kept rather than asserted at once, because the code is also
            // checked on side 0, where the run fails.
            const int nRueck = Werte(*e);
            EXPECT_EQ(e->m_bSpiegelachsenCode, CODE[s][r]);
            if (s == 0) {
                EXPECT_EQ(nRueck, 1);
                EXPECT_EQ(e->m_Fehler.m_Daten,
                          Erwartet(1013, 100, 1, "zulässige Spiegelachsen:", {}, {}, "B000020"));
                continue;
            }
            ASSERT_EQ(nRueck, 0);
            EXPECT_EQ(m_G[10].m_dWert, s);
            EXPECT_EQ(m_G[11].m_dWert, r);
            for (int i : {10, 11}) {
                EXPECT_EQ(m_G[i].m_nArt, 4);
                EXPECT_EQ(m_G[i].m_nAchsCode, 30);
            }
        }
    }
}

TEST_F(BasisEintrag, PermittedSidesSetTheSideVectorsAndAskTheDirectionCheck)
{
    // Each row holds the direction vector in its first three numbers and the reference vector in
    // the last three. Row 0 is a filler so that the side can be the index.
    const double VEKTOR[7][6] = {{}, {0, 0, -1, 1, 0, 0}, {0, 1, 0, 1, 0, 0},
                                 {0, 0, 1, 1, 0, 0},  {0, -1, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 1},
                                 {-1, 0, 0, 0, 0, -1}};
    Datei("B000020", {"zulässige Bearbeitungsseiten:oben rechts unten links anfang ende"});
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        auto e = Eintrag("B000020", s);
        // A leftover value that the evaluation must set back to 0.
        e->m_dVektorwert = 5;
        ASSERT_EQ(Werte(*e), 0);
        const double ist[6] = {e->m_dRichtungX, e->m_dRichtungY, e->m_dRichtungZ,
                               e->m_dReferenzX, e->m_dReferenzY, e->m_dReferenzZ};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(ist[k], VEKTOR[s][k]) << k;
        EXPECT_EQ(e->m_dVektorwert, 0.0);
    }
    // One question to the direction check per evaluation; with no answers queued the fake says 1,
    // so all six sides pass.
    EXPECT_EQ(m_richtung.m_aGeprueft.size(), 6u);

    // A single queued 0 makes the next check fail. The error shares place 1009 with a side outside
    // 1 to 6, but has number 87 and neither line number nor line text.
    m_richtung.m_aAntworten = {0};
    auto e = Eintrag("B000020", 2);
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->GibStatus(), 2);
    EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(1009, 87, 0, {}, {}, {}, "B000020"));
}

// One failing file with the call it is run with and the error record it must leave. The kind comes
// last with a default, so that only the case about a wrong kind has to give it.
struct SFehlerfall {
    const char* name;
    std::vector<std::string> zeilen;
    int nSeite;
    std::size_t nAufrufParameter; // X-Relativ lengths of 0
    CFehlerDaten erwartet;        // file name aside
    short nArt = 2;               // kind of the call parameters
};

// Builds the expected record without a file name, which the test loop fills in, as all cases run
// under the same name.
CFehlerDaten F(int nOrt, short nNr, int nZeile, std::string zeile, std::string info = {},
               std::string wert = {})
{
    return Erwartet(nOrt, nNr, nZeile, std::move(zeile), std::move(info), std::move(wert));
}

// A definition that is valid by itself: X-Relativ, kind 2, the remaining fields empty. Cases that
// repeat it fail by the number of definitions alone.
const std::string PDX = "Parameter Definition:X:X-Relativ:2::::";

TEST_F(BasisEintrag, StatementErrors)
{
    const SFehlerfall faelle[] = {
        {"abort with its own number", {"Kommentar", "Auswertung abbrechen:57", "NC-Unterprogramm:x"},
         1, 0, F(1005, 57, 2, "Auswertung abbrechen:57")},
        {"abort without ':'", {"Auswertung abbrechen"}, 1, 0, F(1004, 2, 1, "Auswertung abbrechen")},
        {"declared side must be oben, also on side 3", {"Bearbeitungsseite:unten:rechts"}, 3, 0,
         F(1007, 19, 1, "Bearbeitungsseite:unten:rechts", "unten")},
        {"forbidden side", {"zulässige Bearbeitungsseiten:oben,unten"}, 2, 0,
         F(1010, 20, 1, "zulässige Bearbeitungsseiten:oben,unten")},
        {"side outside 1..6", {"zulässige Bearbeitungsseiten:oben,unten"}, 0, 0,
         F(1009, 19, 1, "zulässige Bearbeitungsseiten:oben,unten", "oben,unten")},
        {"parameter count differs", {"Anzahl Basiselement Parameter:2", PDX, PDX}, 1, 3,
         F(1016, 11, 1, "Anzahl Basiselement Parameter:2", "2", "3")},
        {"'?' with fewer definitions than parameters",
         {"Anzahl Basiselement Parameter:?", PDX, PDX, "NC-Unterprogramm:x"}, 1, 3,
         F(1020, 12, 4, "NC-Unterprogramm:x", "3")},
        {"file ends inside the block with too few definitions",
         {"Anzahl Basiselement Parameter:2", PDX}, 1, 2, F(1020, 12, 2, PDX, "2")},
        {"more definitions than parameters", {"Anzahl Basiselement Parameter:?", PDX, PDX}, 1, 1,
         F(1017, 12, 3, PDX, "1")},
        {"position parameter not a length",
         {"Anzahl Basiselement Parameter:1", "Parameter Definition:X:X-Relativ:4::::"}, 1, 1,
         F(1018, 6, 2, "Parameter Definition:X:X-Relativ:4::::", "4"), 4},
        {"failed definition check",
         {"Anzahl Basiselement Parameter:1", "Parameter Definition:X:X-Relativ:2:5:::"}, 1, 1,
         F(18010, 4, 2, "Parameter Definition:X:X-Relativ:2:5:::", "5", "0.000")},
        {"nested parameter block", {"Anzahl Basiselement Parameter:1", "Parameter Block Anfang"},
         1, 1, F(1022, 2, 2, "Parameter Block Anfang")},
        {"mirror axes on side 0", {"zulässige Spiegelachsen:X"}, 0, 0,
         F(1013, 100, 1, "zulässige Spiegelachsen:X")},
        {"test output switch without ':'", {"Testausgabe Ein/Aus"}, 1, 0,
         F(6003, 2, 1, "Testausgabe Ein/Aus")},
        {"test line without ':'",
         {"Testausgabe Ein/Aus:1", "Anfang Testausgabe", "Zeile Testausgabe"}, 1, 0,
         F(6003, 2, 3, "Zeile Testausgabe")},
        {"assignment error gets the line number",
         {"Kommentar", "Parameter Zuweisung:a:X-Relativ:2:Q0=1"}, 1, 0,
         F(9010, 8, 2, "Parameter Zuweisung:a:X-Relativ:2:Q0=1", "Q0")},
        {"Bearbeitungsseite", {"Bearbeitungsseite"}, 1, 0, F(1006, 2, 1, "Bearbeitungsseite")},
        {"zulässige Bearbeitungsseiten", {"zulässige Bearbeitungsseiten"}, 1, 0,
         F(1008, 2, 1, "zulässige Bearbeitungsseiten")},
        {"weitere Bearbeitungsseiten", {"weitere Bearbeitungsseiten"}, 1, 0,
         F(1011, 2, 1, "weitere Bearbeitungsseiten")},
        {"zulässige Spiegelachsen", {"zulässige Spiegelachsen"}, 1, 0,
         F(1012, 2, 1, "zulässige Spiegelachsen")},
        {"Anzahl Variablen-Parameter", {"Anzahl Variablen-Parameter"}, 1, 0,
         F(1014, 2, 1, "Anzahl Variablen-Parameter")},
        // A count that would size the array beyond the limit is refused before anything is
        // allocated.
        {"variable count beyond the limit", {"Anzahl Variablen-Parameter:2000000000"}, 1, 0,
         F(1022, 11, 1, "Anzahl Variablen-Parameter:2000000000", "2000000000", "1000")},
        {"variable count one beyond the limit", {"Anzahl Variablen-Parameter: 1001"}, 1, 0,
         F(1022, 11, 1, "Anzahl Variablen-Parameter: 1001", " 1001", "1000")},
        {"Anzahl Basiselement Parameter", {"Anzahl Basiselement Parameter"}, 1, 0,
         F(1015, 2, 1, "Anzahl Basiselement Parameter")},
        {"NC-Unterprogramm", {"NC-Unterprogramm"}, 1, 0, F(1021, 2, 1, "NC-Unterprogramm")},
    };
    for (const SFehlerfall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every case reuses the name B000020, so the previous file has to go before the next one
        // is stored.
        m_dateien.Leere();
        Datei("B000020", f.zeilen);
        // Supplies as many parameters as the case wants, all 0 on X-Relativ. The failed definition
        // check relies on this 0, which is reported as "0.000" against the 5 in the file.
        m_U.assign(f.nAufrufParameter, Par(0, f.nArt, 0));
        auto e = Eintrag("B000020", f.nSeite);
        EXPECT_EQ(Werte(*e), 1);
        EXPECT_EQ(e->GibStatus(), 2);
        CFehlerDaten erwartet = f.erwartet;
        erwartet.m_strDatei = "B000020";
        EXPECT_EQ(e->m_Fehler.m_Daten, erwartet);
        ASSERT_NE(e->GibFehler(), nullptr);
    }
}

TEST_F(BasisEintrag, VariableCountUpToTheLimitSizesTheArray)
{
    // The limit of 1000 is itself allowed, while 1001 is refused among the error cases. V999 is
    // the last element, so writing it shows that the whole array is there.
    Datei("B000020", {"Anzahl Variablen-Parameter:1000", "Parameter Zuweisung:a:keine Achszuordnung:4:V999=7"});
    auto e = Eintrag("B000020");
    ASSERT_EQ(Werte(*e), 0) << ::testing::PrintToString(e->m_Fehler.m_Daten);
    ASSERT_EQ(e->m_aVParameter.size(), 1000u);
    EXPECT_EQ(e->m_aVParameter[999].m_dWert, 7.0);
}

TEST_F(BasisEintrag, QuestionMarkCountAcceptsAnyNumberOfParameters)
{
    // The question mark drops the comparison at the count line, but the definitions must still
    // match the call, here two and two. Both lie on X with the value 4, and the position is 4
    // rather than 8: definitions on one axis are not added up.
    Datei("B000020", {"Anzahl Basiselement Parameter:?", PDX, PDX, "Kommentar"});
    m_U.assign(2, Par(4, 2, 0));
    auto e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 0);
    EXPECT_DOUBLE_EQ(e->m_dAbsolutX, 4.0);
}

TEST_F(BasisEintrag, FileErrors)
{
    // An empty store and a store that lacks the wanted name are told apart: places 1001 and 1002,
    // both with number 14.
    auto e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(1001, 14, 0, {}, "B000020", {}, "B000020"));

    Datei("B000021", {});
    e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(1002, 14, 0, {}, "B000020", {}, "B000020"));

    // The file is found but has no lines, which is an error of its own.
    e = Eintrag("B000021");
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(1003, 2, 0, {}, {}, {}, "B000021"));

    e = Eintrag("B000021");
    // This file is empty too, yet the missing owner is reported: that check comes before the file
    // is looked at, so the record names no file.
    e->m_pBgDaten = nullptr;
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->GibStatus(), 2);
    EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(1001, 8, 0, {}));
}

TEST_F(BasisEintrag, ErrorsAreShownOnceWhileImmediateDisplayIsOn)
{
    CFehlerSammler sofort;
    m_umgebung.pFehlerSofort = &sofort;
    // The division by zero fails inside the expression, below the statement that holds it.
    Datei("B000020", {"Kommentar", "Parameter Zuweisung:a:X-Relativ:2:U0=1/0"});
    auto e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 1);
    // The error passes through several levels on its way out but may be shown just once, and only
    // after the line number has been entered, as the next two checks demand.
    ASSERT_EQ(sofort.m_aFehler.size(), 1u);
    EXPECT_EQ(sofort.m_aFehler[0], e->m_Fehler.m_Daten);
    EXPECT_EQ(sofort.m_aFehler[0].m_nZeile, 2);
}

TEST_F(BasisEintrag, TestOutputIsShownOnlyWhenSwitchedOn)
{
    // The block ends at the first line that is no test line, here the closing "Kommentar"; that is
    // when the text is shown.
    const std::vector<std::string> block = {
        "Anfang Testausgabe", "Zeile Testausgabe:Wert:keine Achszuordnung:4:V0=-1.23456",
        "Zeile Testausgabe:gross:keine Achszuordnung:4:V0=123456.5", "Kommentar"};
    // Any switch value tried other than 0 turns the output on: 2 here, 1 in the last file.
    std::vector<std::string> an = {"Anzahl Variablen-Parameter:1", "Testausgabe Ein/Aus:2"};
    an.insert(an.end(), block.begin(), block.end());
    std::vector<std::string> aus = {"Anzahl Variablen-Parameter:1", "Testausgabe Ein/Aus:0"};
    aus.insert(aus.end(), block.begin(), block.end());
    Datei("B000020", an);
    Datei("B000021", aus);

    auto e = Eintrag("B000020");
    ASSERT_EQ(Werte(*e), 0);
    ASSERT_EQ(m_testausgabe.m_aTexte.size(), 1u);
    // -1.23456 is rounded to -1.235 and padded to nine characters. 123456.500 needs ten, so it
    // widens its field and touches the label instead of being cut.
    EXPECT_EQ(m_testausgabe.m_aTexte[0], "Wert   -1.235\ngross123456.500\n");

    e = Eintrag("B000021");
    ASSERT_EQ(Werte(*e), 0);
    EXPECT_EQ(e->m_aVParameter[0].m_dWert, 0.0) << "test lines are not run while switched off";
    // Still the one text of the first run, since the fake keeps its list across evaluations.
    EXPECT_EQ(m_testausgabe.m_aTexte.size(), 1u);

    // The file ending inside the block ends the evaluation without showing the text.
    m_dateien.Leere();
    // The same block without its closing line.
    Datei("B000022", {"Anzahl Variablen-Parameter:1", "Testausgabe Ein/Aus:1", block[0], block[1]});
    e = Eintrag("B000022");
    EXPECT_EQ(Werte(*e), 0);
    EXPECT_EQ(m_testausgabe.m_aTexte.size(), 1u);
}

TEST_F(BasisEintrag, ToolAndTravelStatementsGoThroughTheirServices)
{
    // Each block is read by its service up to the first line it does not know. The tool search
    // stops at "Verfahrbereich" and the travel range at "Anzahl Variablen-Parameter:3"; both lines
    // are left in the line buffer and must be dispatched without reading on, or they would be
    // lost.
    Datei("B000020", {"Werkzeugparameter", "WZ-Typ:Fräser",
                      "Parameter Zuweisung:Radius 1 Max:keine Achszuordnung:2:V0=4",
                      "Verfahrbereich", "Parameter Zuweisung:a:X-Relativ:2:U0=0",
                      "Start-End-Position", "Parameter Zuweisung:b:X-Relativ:2:U0=0",
                      "Anzahl Variablen-Parameter:3"});
    m_werkzeug.m_nPlatz = 5;
    // The chosen place 5 needs a tool type of its own, otherwise the tool check would find type 0
    // and fail the run.
    m_werkzeug.m_Typen[5] = 2;
    auto e = Eintrag("B000020");
    ASSERT_EQ(Werte(*e, 9), 0);
    EXPECT_EQ(m_werkzeug.m_aAuftraege, std::vector<int>{9});
    EXPECT_EQ(m_verfahrbereich.m_aZeilen, std::vector<std::string>{"Verfahrbereich"});
    EXPECT_EQ(e->m_aVParameter.size(), 3u) << "the line that ended a block is dispatched again";
    // Eight lines, each counted once. Counting the handed-back lines again would give 10 and shift
    // the line numbers of later errors.
    EXPECT_EQ(e->m_nZeilenzaehler, 8);

    // No tool found: the search's status 1 stays.
    m_werkzeug.m_bKeinWerkzeug = true;
    e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->GibStatus(), 1);
    EXPECT_EQ(e->m_Fehler.m_Daten.m_nFehlerort, 1070);

    // The tool search comes first in the file, so it has to succeed again before the travel range
    // can be the one that fails. That service returns 1 without touching the status, and the
    // evaluation sets it to 2.
    m_werkzeug.m_bKeinWerkzeug = false;
    m_verfahrbereich.m_nErgebnis = 1;
    e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->GibStatus(), 2);
}

TEST_F(BasisEintrag, TravelRangeAKeepsWideningBAndCAreReset)
{
    Datei("B000020", {"Kommentar"});
    auto e = Eintrag("B000020");
    // The first three values lie above the last three, a range that is empty and takes its extent
    // from the first position entered.
    const CBasisEintrag::Bereich start = {1e5, 1e5, 1e5, -1e5, -1e5, -1e5};
    EXPECT_EQ(e->m_Verfahrbereich, start);
    // The three ranges get equal values, so that the difference afterwards comes from the
    // evaluation alone: the first survives, the other two start over.
    e->m_Verfahrbereich = {1, 2, 3, 4, 5, 6};
    e->m_Positionsbereich = {1, 2, 3, 4, 5, 6};
    e->m_Graphikbereich = {1, 2, 3, 4, 5, 6};
    e->m_dAbsolutX = 9;
    ASSERT_EQ(Werte(*e), 0);
    EXPECT_EQ(e->m_Verfahrbereich, (CBasisEintrag::Bereich{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(e->m_Positionsbereich, start);
    EXPECT_EQ(e->m_Graphikbereich, start);
    EXPECT_EQ(e->m_dAbsolutX, 0.0);
}

TEST_F(BasisEintrag, ConstructionDefaults)
{
    CBasisEintrag e(&m_umgebung);
    // A new entry counts as failed until a macro call sets status 0, which the fixture's Eintrag
    // does by hand.
    EXPECT_EQ(e.GibStatus(), 2);
    EXPECT_EQ(e.m_aSeitenmasse.size(), 9u);
    // One flag per tool place; 13 is the number that the fakes report.
    EXPECT_EQ(e.m_WzAnforderung.m_abZulaessig.size(), 13u);
    // The tool limits start far enough apart to exclude nothing, except for the angle, whose lower
    // limit is 0.
    EXPECT_EQ(e.m_WzAnforderung.m_WzMin.m_dRadius1, -100000.0);
    EXPECT_EQ(e.m_WzAnforderung.m_WzMax.m_dGewindegroesse, 100000.0);
    EXPECT_EQ(e.m_WzAnforderung.m_WzMax.m_nTyp, -1);
    EXPECT_EQ(e.m_WzAnforderung.m_WzMin.m_dWinkel, 0.0);
    EXPECT_EQ(e.m_dWinkel3, 9999.9);
    EXPECT_EQ(e.m_anSeitentabelle[0], (std::array<int, 5>{0, 0, 0, 0, 0}));
    // Row n holds its own number followed by 0 to 3; row 0 is all zeros.
    EXPECT_EQ(e.m_anSeitentabelle[4], (std::array<int, 5>{4, 0, 1, 2, 3}));
    // The entry's table refers to its own arrays by address, and T and W have none at first. These
    // addresses are why copying needs the care tested next.
    EXPECT_EQ(e.m_Tabelle.Array(CParameterTabelle::E), &e.m_aSeitenmasse);
    EXPECT_EQ(e.m_Tabelle.Array(CParameterTabelle::P), &e.m_aPParameter);
    EXPECT_EQ(e.m_Tabelle.Array(CParameterTabelle::T), nullptr);
    EXPECT_EQ(e.m_Tabelle.Array(CParameterTabelle::W), nullptr);
}

// A copy owns its texts, arrays and geometry calls; its table points at its own arrays.
TEST_F(BasisEintrag, CopyIsDeepAndPointsAtItself)
{
    CBasisEintrag a(&m_umgebung);
    *a.m_pstrNcUnterprogramm = "L1";
    a.m_aVParameter = {Par(3, 2)};
    a.m_aGraphikelementAufrufe.resize(2);
    // A back pointer to its owner. Copied as it is, it would lead from the copy to the source.
    a.m_aGraphikelementAufrufe[0].m_pBasisEintrag = &a;
    a.m_Fehler.m_Daten.m_nFehlerort = 1005;

    // The source is changed only after the copy, so shared text or a shared array would show up in
    // b.
    CBasisEintrag b(a);
    *a.m_pstrNcUnterprogramm = "L2";
    a.m_aVParameter[0].m_dWert = 4;
    EXPECT_EQ(*b.m_pstrNcUnterprogramm, "L1");
    EXPECT_EQ(b.m_aVParameter[0].m_dWert, 3.0);
    EXPECT_EQ(b.m_Tabelle.Array(CParameterTabelle::V), &b.m_aVParameter);
    for (const CGraphikelementAufruf& g : b.m_aGraphikelementAufrufe)
        EXPECT_EQ(g.m_pBasisEintrag, &b);
    EXPECT_EQ(b.m_Fehler.m_Daten.m_nFehlerort, 1005);
    // A copy keeps the identity of its source, on which the links of a copied pass depend.
    EXPECT_EQ(b.GibKennung(), a.GibKennung());
}

// Links hold identities: a deleted element is simply not found, a copied pass finds its own
// copies.
TEST_F(BasisEintrag, LinksNeverDangle)
{
    std::vector<std::unique_ptr<CBasisEintrag>> pass;
    pass.push_back(std::make_unique<CBasisEintrag>(&m_umgebung));
    pass.push_back(std::make_unique<CBasisEintrag>(&m_umgebung));
    pass[1]->m_nVorgaenger = pass[0]->GibKennung();
    pass[0]->m_nNachfolger = pass[1]->GibKennung();
    EXPECT_EQ(CBasisEintrag::Finde(pass, pass[1]->m_nVorgaenger), pass[0].get());

    // Links are not rewritten when copying. They resolve within the list given to Finde, and since
    // identities are copied along, the second copy finds the first copy and not the source.
    std::vector<std::unique_ptr<CBasisEintrag>> kopie;
    for (const auto& p : pass)
        kopie.push_back(std::make_unique<CBasisEintrag>(*p));
    EXPECT_EQ(CBasisEintrag::Finde(kopie, kopie[1]->m_nVorgaenger), kopie[0].get());

    // The former second element moves to index 0 and still holds the identity of the deleted one;
    // the search returns null for it, just as for KEIN_EINTRAG.
    pass.erase(pass.begin());
    EXPECT_EQ(CBasisEintrag::Finde(pass, pass[0]->m_nVorgaenger), nullptr);
    EXPECT_EQ(CBasisEintrag::Finde(pass, CBasisEintrag::KEIN_EINTRAG), nullptr);

    CBasisEintrag abgeleitet(*kopie[0]);
    // An entry derived from another needs its own identity before both stand in one list, or a
    // link could not tell them apart.
    abgeleitet.NeueKennung();
    EXPECT_NE(abgeleitet.GibKennung(), kopie[0]->GibKennung());
}

} // namespace
