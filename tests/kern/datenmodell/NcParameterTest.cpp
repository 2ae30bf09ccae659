/*
 * Checks how a basis entry reads its NC parameters and converts them to machine coordinates.
 * Statement tests pass whole line lists to LeseNcParameter, which pairs each assignment with the
 * definition after it and stores the results in m_aNcParameter. Conversion tests call
 * WandleNcParameter directly with one value and one definition line. Both depend on state set on
 * the entry beforehand: its absolute position, side, rotation and mirror flag. Failures come back
 * as 1, with status 2 and a record in m_Fehler that is compared as a whole.
 */
#include "BasisEintragFixture.h"

#include <string>
#include <vector>

namespace {

const std::string PZ = "Parameter Zuweisung:";
const std::string PD = "Parameter Definition:";

class NcParameter : public BasisEintragFixture {
protected:
    // Runs the statement in the first line on an entry at absolute position (100, 200, 300).
    int Lies(CBasisEintrag& e, std::vector<std::string> zeilen, std::string& zeile)
    {
        // The same string goes to both calls and comes back holding the line on which the reader
        // stopped, which the callers check.
        return e.LeseNcParameter(Anweisung(e, std::move(zeilen), zeile), 8, zeile);
    }

    // The three coordinates differ, so a position taken from the wrong axis shows up in the
    // result.
    std::unique_ptr<CBasisEintrag> Element(int nSeite = 1, int nDrehung = 0)
    {
        auto e = Eintrag("B000020", nSeite, nDrehung);
        e->m_dAbsolutX = 100;
        e->m_dAbsolutY = 200;
        e->m_dAbsolutZ = 300;
        return e;
    }
};

TEST_F(NcParameter, StatementReadsAssignmentsAndDefinitions)
{
    auto e = Element();
    std::string zeile;
    ASSERT_EQ(Lies(*e,
                   {"Anzahl NC-Parameter:2", PZ + "a:Y-Minus-Relativ:2:U0=5",
                    PD + "a:Y-Minus-Relativ:2::::YV1", "", PZ + "b:Y-Minus-Inkremental-Relativ:2:U1=5",
                    PD + "b:Y-Minus-Inkremental-Relativ:2::::YV2", "NC-Unterprogramm:L1"},
                   zeile),
              0)
        << ::testing::PrintToString(e->m_Fehler.m_Daten);
    EXPECT_EQ(zeile, "NC-Unterprogramm:L1") << "the first foreign line stays current";
    // The blank line between the two pairs is skipped but still counted, which makes the foreign
    // line number 7.
    EXPECT_EQ(e->m_nZeilenzaehler, 7);
    ASSERT_EQ(e->m_aNcParameter.size(), 2u);
    // Relative: machine Y, minus folded, plus the element's absolute Y.
    EXPECT_EQ(e->m_aNcParameter[0].m_nAchsCode, 22);
    EXPECT_DOUBLE_EQ(e->m_aNcParameter[0].m_dWert, 195.0);
    EXPECT_EQ(e->m_aNcParameter[0].m_nQuellIndex, 1);
    // Incremental: incremental machine Y, no position added.
    EXPECT_EQ(e->m_aNcParameter[1].m_nAchsCode, 12);
    EXPECT_DOUBLE_EQ(e->m_aNcParameter[1].m_dWert, -5.0);
}

TEST_F(NcParameter, CountZeroCopiesAnEmptyArray)
{
    auto e = Element();
    // Leftovers from an earlier read: a count of 0 must replace them, not leave the array as it
    // was.
    e->m_aNcParameter.resize(3);
    std::string zeile;
    EXPECT_EQ(Lies(*e, {"Anzahl NC-Parameter:0", "Richtungsvektor"}, zeile), 0);
    EXPECT_TRUE(e->m_aNcParameter.empty());
    EXPECT_EQ(zeile, "Richtungsvektor");
}

TEST_F(NcParameter, StatementErrors)
{
    // A matching pair of kind 2. The cases below repeat it, cut it short or follow it with a
    // foreign line to break one rule at a time.
    const std::string za = PZ + "a:X-Relativ:2:U0=1";
    const std::string da = PD + "a:X-Relativ:2::::XV1";
    const struct {
        const char* name;
        std::vector<std::string> zeilen;
        CFehlerDaten erwartet;
    } faelle[] = {
        {"no ':'", {"Anzahl NC-Parameter"}, Erwartet(1023, 2, 1, "Anzahl NC-Parameter")},
        {"more assignments than the count", {"Anzahl NC-Parameter:1", za, da, za, da},
         Erwartet(1024, 13, 4, za, "1")},
        {"file ends after an assignment", {"Anzahl NC-Parameter:1", za},
         Erwartet(1025, 12, 2, za, "1")},
        {"assignment not followed by a definition", {"Anzahl NC-Parameter:1", za, "Kommentar"},
         Erwartet(1026, 2, 3, "Kommentar")},
        {"fewer assignments than the count", {"Anzahl NC-Parameter:2", za, da, "Kommentar"},
         Erwartet(1027, 13, 4, "Kommentar", "2")},
        {"fewer at the end of the file", {"Anzahl NC-Parameter:2", za, da},
         Erwartet(1027, 13, 3, {}, "2")},
        {"failed definition check", {"Anzahl NC-Parameter:1", za, PD + "a:X-Relativ:3::::XV1"},
         Erwartet(18008, 3, 3, PD + "a:X-Relativ:3::::XV1", "3", "2")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto e = Element();
        std::string zeile;
        EXPECT_EQ(Lies(*e, f.zeilen, zeile), 1);
        EXPECT_EQ(e->GibStatus(), 2);
        EXPECT_EQ(e->m_Fehler.m_Daten, f.erwartet);
    }

    auto e = Element();
    // Without m_pBgDaten the statement fails at the same place as a missing colon, but with number
    // 8 and no line text.
    e->m_pBgDaten = nullptr;
    std::string zeile;
    EXPECT_EQ(Lies(*e, {"Anzahl NC-Parameter:1"}, zeile), 1);
    EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(1023, 8, 1, {}));
}

// The count only sizes what the lines after it can fill: a wild count allocates nothing and
// fails as any count that is not met.
TEST_F(NcParameter, CountBeyondTheFollowingLinesSizesNothing)
{
    const std::string za = PZ + "a:X-Relativ:2:U0=1";
    const std::string da = PD + "a:X-Relativ:2::::XV1";
    for (const char* anzahl : {"2000000000", "10000000", "2"}) {
        SCOPED_TRACE(anzahl);
        auto e = Element();
        std::string zeile;
        EXPECT_EQ(Lies(*e, {std::string("Anzahl NC-Parameter:") + anzahl, za, da, "", "Kommentar"}, zeile), 1);
        EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(1027, 13, 5, "Kommentar", anzahl));
        // Capacity is checked rather than size, because memory reserved for the announced count
        // would not show in the size.
        EXPECT_LE(e->m_aUParameter.capacity(), 1u);
    }
}

// One conversion: the value going in, the state of the entry, and the expected result or error.
// Rows that expect success leave out the error fields, whose defaults stand for no error.
struct SWandlung {
    const char* name;
    CParameterEintrag par;
    int nSeite;
    int nDrehung;
    bool bGespiegelt;
    std::string quelle; // source field of the definition line
    // Compared in successful rows only; in error rows this and the axis code merely fill their
    // places.
    double dWert;
    short nAchsCode;
    short nQuellIndex = 0;
    // 0 means that success is expected and selects the branch of the test loop.
    int nOrt = 0;
    short nNr = 0;
    std::string info = {};
    std::string wert = {};
};

TEST_F(NcParameter, ConversionTable)
{
    // The tens of an axis code tell its type: 0 relative, 10 incremental, 20 absolute, 30 no axis.
    // A relative length gets its sign, then the position of the machine axis: Z on side 2 is
    // machine Y with sign -1, so 200 - 5 = 195, code 22. Incremental lengths get no position.
    // Relative angles turn by 90 degrees per rotation on side 1 and stay within a full turn: 300 +
    // 90 = 390 becomes 30. Incremental angles keep their sign, and side 2 and the mirror flag each
    // reverse it, so both together give 30 again.
    const SWandlung faelle[] = {
        // lengths and neutral values
        {"relative Y-Minus", Par(5, 2, 3), 1, 0, false, "YV1", 195, 22, 1},
        {"incremental Y-Minus", Par(5, 2, 13), 1, 0, false, "YV1", -5, 12, 1},
        {"no axis passes unchanged", Par(5, 2, 30), 1, 0, false, "Q", 5, 30},
        {"absolute code passes unchanged", Par(5, 2, 20), 1, 0, false, "Q", 5, 20},
        {"relative Z on side 2 is machine Y with sign -1", Par(5, 2, 4), 2, 0, false, "YV0", 195,
         22},
        {"relative X on side 5 rotation 1 is machine Y", Par(5, 2, 0), 5, 1, false, "YV0", 205,
         22},
        {"exchange flag turns X into Y", Par(5, 2, 0), 1, 0, true, "YV0", 205, 22},
        {"exchange flag turns incremental Y into X", Par(5, 2, 12), 1, 0, true, "XV0", 5, 10},
        {"mode A makes the value positive", Par(-5, 2, 10), 1, 0, false, "XA2", 5, 10, 2},
        {"letter source mode V", Par(-5, 4, 10), 1, 0, false, "BV4", -5, 10},
        {"letter source mode A", Par(-5, 4, 10), 1, 0, false, "WA", 5, 10},
        {"axis letter searched in the field", Par(5, 2, 14), 1, 0, false, "XV1ZV7", 5, 14, 7},
        {"neutral value on an absolute axis", Par(5, 4, 0), 1, 0, false, "XV1", 105, 20, 0, 1037,
         22, "4", "2"},
        {"code 7", Par(5, 2, 7), 1, 0, false, "XV1", 5, 7, 0, 1035, 23, "7"},
        {"code 16", Par(5, 2, 16), 1, 0, false, "XV1", 5, 16, 0, 1035, 23, "16"},
        {"machine axis letter missing", Par(5, 2, 10), 1, 0, false, "YV1", 5, 10, 0, 1040, 16,
         "YV1"},
        {"letter without a number", Par(5, 2, 10), 1, 0, false, "XV", 5, 10, 0, 1041, 45, "XV"},
        {"bad mode after X", Par(5, 2, 10), 1, 0, false, "XQ1", 5, 10, 0, 1042, 45, "XQ1"},
        {"bad mode after B", Par(5, 2, 10), 1, 0, false, "BQ1", 5, 10, 0, 1038, 45, "BQ1"},
        {"other first letter", Par(5, 2, 10), 1, 0, false, "Q1", 5, 10, 0, 1043, 45, "Q1"},
        {"empty source", Par(5, 2, 10), 1, 0, false, "", 5, 10, 0, 1043, 45},
        // angles
        {"angle side 2 rotation 1", Par(30, 3, 0), 2, 1, false, "", 330, 0},
        {"angle side 1 rotation 0", Par(30, 3, 0), 1, 0, false, "", 30, 0},
        {"angle side 1 rotation 2", Par(30, 3, 0), 1, 2, false, "", 210, 0},
        {"angle side 1 rotation 1 mirrored", Par(30, 3, 0), 1, 1, true, "", 150, 0},
        {"angle side 1 rotation 3 mirrored", Par(30, 3, 0), 1, 3, true, "", 330, 0},
        {"angle side 4 rotation 0", Par(30, 3, 0), 4, 0, false, "", 120, 0},
        {"angle side 6 rotation 3 wraps", Par(30, 3, 0), 6, 3, false, "", 30, 0},
        {"angle side 5 rotation 0 wraps", Par(30, 3, 0), 5, 0, false, "", 60, 0},
        {"angle with rotation 1 wraps", Par(300, 3, 0), 1, 1, false, "", 30, 0},
        {"incremental angle on side 2", Par(30, 3, 10), 2, 0, false, "RV1", -30, 10},
        {"incremental angle on side 2 mirrored", Par(30, 3, 10), 2, 0, true, "RV1", 30, 10},
        {"incremental angle without R", Par(30, 3, 10), 1, 0, false, "XV1", 30, 10, 0, 1045, 45,
         "XV1"},
        {"incremental angle bad mode", Par(30, 3, 10), 1, 0, false, "RQ1", 30, 10, 0, 1044, 45,
         "RQ1"},
        {"angle on no axis", Par(30, 3, 30), 2, 1, false, "", 30, 30},
        {"kind 1", Par(30, 1, 0), 1, 0, false, "", 30, 0, 0, 1046, 6, "1"},
    };
    for (const SWandlung& f : faelle) {
        SCOPED_TRACE(f.name);
        auto e = Element(f.nSeite, f.nDrehung);
        e->m_bGespiegelt = f.bGespiegelt ? 1 : 0;
        CParameterEintrag par = f.par;
        // The line says X-Relativ and kind 2 in every row, even for angles and other axes: axis
        // code and kind come from par, and just the source after the seventh colon varies.
        const std::string definition = PD + "n:X-Relativ:2::::" + f.quelle;
        // No previous parameter is passed; its effect on incremental angles has its own test
        // below.
        const int nRueck = e->WandleNcParameter(par, nullptr, definition);
        if (f.nOrt == 0) {
            ASSERT_EQ(nRueck, 0) << ::testing::PrintToString(e->m_Fehler.m_Daten);
            EXPECT_DOUBLE_EQ(par.m_dWert, f.dWert);
            EXPECT_EQ(par.m_nAchsCode, f.nAchsCode);
            EXPECT_EQ(par.m_nQuellIndex, f.nQuellIndex);
            EXPECT_EQ(e->GibFehler(), nullptr);
        } else {
            EXPECT_EQ(nRueck, 1);
            EXPECT_EQ(e->GibStatus(), 2);
            // The line number is 0 because no file was read; the definition passed in is reported
            // as the line text.
            EXPECT_EQ(e->m_Fehler.m_Daten,
                      Erwartet(f.nOrt, f.nNr, 0, definition, f.info, f.wert));
        }
    }
}

TEST_F(NcParameter, DefinitionLineNeedsSevenColons)
{
    // Each row has one colon more than the one before, and the error place rises with it from 1028
    // for none to 1034 for six.
    const struct {
        std::string zeile;
        int nOrt;
        short nNr;
    } faelle[] = {
        {"Parameter Definition", 1028, 2},      {"Parameter Definition:n", 1029, 2},
        {"Parameter Definition:n:a", 1030, 2},  {"Parameter Definition:n:a:2", 1031, 2},
        {"Parameter Definition:n:a:2:", 1032, 2}, {"Parameter Definition:n:a:2::", 1033, 7},
        {"Parameter Definition:n:a:2:::", 1034, 16},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        auto e = Element();
        CParameterEintrag par = Par(1, 2, 0);
        EXPECT_EQ(e->WandleNcParameter(par, nullptr, f.zeile), 1);
        EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(f.nOrt, f.nNr, 0, f.zeile));
    }
}

// Mode 'A' on incremental angles: a negative increment is taken off the previous angle.
TEST_F(NcParameter, IncrementalAnglesWithModeA)
{
    const std::string definition = PD + "w:X-Inkremental-Relativ:3::::RA1";
    auto e = Element();
    CParameterEintrag erster = Par(100, 3, 10);
    CParameterEintrag zweiter = Par(-30, 3, 10);
    ASSERT_EQ(e->WandleNcParameter(erster, nullptr, definition), 0);
    // The previous parameter is changed too: 100 - 30 = 70, while the increment itself becomes
    // +30.
    ASSERT_EQ(e->WandleNcParameter(zweiter, &erster, definition), 0);
    EXPECT_EQ(erster.m_dWert, 70.0);
    EXPECT_EQ(zweiter.m_dWert, 30.0);

    // Below 0 the previous angle wraps; a previous value of another kind is left alone.
    erster = Par(10, 3, 10);
    zweiter = Par(-30, 3, 10);
    ASSERT_EQ(e->WandleNcParameter(zweiter, &erster, definition), 0);
    // 10 - 30 = -20, which is stored as 340.
    EXPECT_EQ(erster.m_dWert, 340.0);
    EXPECT_EQ(zweiter.m_dWert, 30.0);
    CParameterEintrag laenge = Par(10, 2, 10);
    zweiter = Par(-30, 3, 10);
    ASSERT_EQ(e->WandleNcParameter(zweiter, &laenge, definition), 0);
    EXPECT_EQ(laenge.m_dWert, 10.0);
    // With a length as the previous value there is no angle to correct, so the increment keeps its
    // minus sign despite mode A.
    EXPECT_EQ(zweiter.m_dWert, -30.0);
}

} // namespace
