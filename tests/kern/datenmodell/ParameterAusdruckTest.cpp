/*
 * Evaluates parameter-language expressions through CParameterEintrag::BerechneAusdruck and
 * compares value, kind, leftover text and error record with what stored definitions rely on. Most
 * expressions sit in one table of rows, which a helper in the test fixture runs one by one. The
 * caller puts the expected kind into the result record before the call, and the evaluator
 * overwrites it with the kind it found. The remaining tests cover what a row cannot show: the pi
 * constant, nesting depth, the error sink and the text position left behind by LeseOperand.
 */
#include "ParameterFixture.h"

#include <cmath>
#include <string>

namespace {

// The language takes pi as 3.1416; these values are what stored definitions were checked with.
constexpr double GRAD = 0.017453333333333335;
// 180 / 3.1416, the counterpart of GRAD (3.1416 / 180). With an exact pi here the ars, arc and art
// rows would miss their expected values.
constexpr double BOGEN = 57.29564553093965;

// One expression with its expected outcome. nOrt decides which half counts: at 0 value and kind
// are compared, otherwise only the error fields are, so error rows fill dWert and nArt with 0.
struct Fall {
    const char* name;
    std::string ausdruck;
    short nErwartet;      // kind the caller expects (result record's kind on entry)
    double dWert;         // on success
    short nArt;           // on success
    int nOrt = 0;         // error location, 0 = success
    short nNr = 0;
    // Both texts default to empty and are still compared, so a row that omits them demands that
    // the error carries none.
    std::string info = {};
    std::string wert = {};
};

class ParameterAusdruck : public ParameterFixture {
protected:
    // Runs one row. A failing ASSERT leaves just this helper, so the loop over the table goes on
    // with the next row.
    void Pruefe(const Fall& f)
    {
        SCOPED_TRACE(f.name);
        // One fixture object serves the whole table; without the reset an error from an earlier
        // row would make IstGesetzt() true in a later success row.
        m_fehler = CQEXFehlerInfo();
        CParameterEintrag ergebnis;
        ergebnis.m_nArt = f.nErwartet;
        // An arbitrary mark that has to come back unchanged on success.
        ergebnis.m_nAchsCode = 12;
        // The evaluator moves this view forward while f.ausdruck keeps the characters alive.
        std::string_view text(f.ausdruck);
        // Differs from the expression on purpose, so the comparison of m_strZeilentext shows that
        // the error carries the line handed in and not the expression text.
        const std::string zeile = "Zeile:" + f.ausdruck;
        const int nRueck = CParameterEintrag::BerechneAusdruck(text, ergebnis, m_tabelle, 0, 0,
                                                               zeile, m_fehler, nullptr);
        if (f.nOrt == 0) {
            ASSERT_EQ(nRueck, 0) << ::testing::PrintToString(m_fehler.m_Daten);
            // Tolerates a few units in the last place, which the rows with sine and arc functions
            // may need.
            EXPECT_DOUBLE_EQ(ergebnis.m_dWert, f.dWert);
            EXPECT_EQ(ergebnis.m_nArt, f.nArt);
            EXPECT_EQ(ergebnis.m_nAchsCode, 12) << "the axis code is not the evaluator's";
            EXPECT_TRUE(text.empty()) << "a whole expression is consumed: " << text;
            EXPECT_FALSE(m_fehler.m_Daten.IstGesetzt());
        } else {
            ASSERT_EQ(nRueck, 1);
            // The records are compared whole, so a field not set here must still have its default
            // value in the reported error.
            CFehlerDaten erwartet;
            erwartet.m_nFehlerort = f.nOrt;
            erwartet.m_nFehlerNr = f.nNr;
            erwartet.m_strInfo = f.info;
            erwartet.m_strWert = f.wert;
            erwartet.m_strZeilentext = zeile;
            EXPECT_EQ(m_fehler.m_Daten, erwartet);
        }
    }
};

TEST_F(ParameterAusdruck, ValuesKindsAndErrors)
{
    // Values come from the fixture: P1 = 3, P2 = 1, T = 10, 20, 30, 40 and base index 1. B1 is
    // therefore T[1 + 1] = 30, while B3 asks for T[4], one past the end, and the error names 4.
    // 1e-3 reads 1, passes over the letter and subtracts 3, giving -2; 1e2+0.5 contains a point,
    // so 1e2 is read as 100. The huge indexes stop at the largest signed 64-bit number, and adding
    // the base index to it must not wrap round.
    const Fall faelle[] = {
        // precedence and association
        {"product before sum", "2+3*4", 4, 14, 4},
        {"product first", "2*3+4", 4, 10, 4},
        {"minus groups from the left", "10-4-3", 4, 3, 4},
        {"division groups from the left", "24/4/2", 4, 3, 4},
        {"brackets", "2*(3+4)", 4, 14, 4},
        {"nested brackets with blanks", " ( (1 + 2) * (3) ) - 1 ", 4, 8, 4},
        {"leading minus negates the first operand only", "-3*2", 4, -6, 4},
        {"leading plus", "+3", 4, 3, 4},
        {"comparison alone has kind 4", "P1>2", 2, 1, 4},
        {"comparison false", "P2>=2", 2, 0, 4},
        {"all comparisons", "(1<2)+(2<=2)+(3==3)+(3!=4)+(1>2)", 4, 4, 4},
        {"conditional true", "P1>2?5:7", 4, 5, 4},
        {"conditional false", "P2>2?5:7", 4, 7, 4},
        {"conditional takes the branch's kind", "P2>2?5:T0", 4, 10, 2},
        // operands
        {"parameter takes value and kind", "P1", 4, 3, 2},
        {"B counts from the base index in T", "B1", 4, 30, 2},
        {"length plus neutral number", "T1+0.5", 2, 20.5, 2},
        {"1.5 is floating point", "1.5", 4, 1.5, 4},
        {"7 is an integer", "7", 4, 7, 4},
        {"1e-3 is 1 minus 3: there is no exponent", "1e-3", 4, -2, 4},
        {"a point among the first 40 characters reads floating point", "1e2+0.5", 4, 100.5, 4},
        {"trailing letters of an operand are passed over", "P1abc + 1", 4, 4, 2},
        // functions (pi taken as 3.1416)
        {"sin 90 stays below 1", "sin 90", 2, std::sin(90 * GRAD), 2},
        {"function argument ends at the first operator", "sin 30+1", 2, std::sin(30 * GRAD) + 1, 2},
        {"bracketed argument", "cos(30+30)", 4, std::cos(60 * GRAD), 4},
        {"tan of an angle parameter", "tan P3", 2, std::tan(30 * GRAD), 2},
        {"ars of -0.5 wraps to 330.00007", "ars -0.5", 3, std::asin(-0.5) * BOGEN + 360, 3},
        {"arc", "arc 0", 3, std::acos(0.0) * BOGEN, 3},
        {"art", "art 1", 3, std::atan(1.0) * BOGEN, 3},
        {"srt", "srt 16", 4, 4, 4},
        {"sqr keeps the argument's kind", "sqr T0", 4, 100, 2},
        {"fra keeps the sign", "fra -2.5", 4, -0.5, 4},
        {"fra of a negative argument", "fra(0-2.5)", 4, -0.5, 4},
        {"int truncates toward zero", "int(0-2.5)", 4, -2, 4},
        {"abs", "abs(0-3)", 4, 3, 4},
        {"minus before a function", "-sqr 3", 4, -9, 4},
        // errors
        {"empty", "   ", 4, 0, 0, 9020, 2},
        {"nothing after an operator", "1+", 4, 0, 0, 9020, 2},
        {"sin where an angle is expected", "sin 30", 3, 0, 0, 9021, 6, "3"},
        {"ars where no angle is expected", "ars 0.5", 2, 0, 0, 9022, 6, "2"},
        {"arc outside -1..1", "arc 2", 3, 0, 0, 9023, 101},
        {"srt of a negative value", "srt(0-4)", 4, 0, 0, 9024, 101},
        {"parameter of an unknown kind", "P4", 4, 0, 0, 9025, 6, "7"},
        {"unclosed bracket", "(1+2", 4, 0, 0, 9026, 2},
        {"closing bracket at level 0", "1+2)", 4, 0, 0, 9027, 58, ")"},
        {"comma is no decimal separator", "1,5", 4, 0, 0, 9027, 58, ","},
        {"comma after a parameter", "P1,5", 4, 0, 0, 9027, 58, ","},
        {"lone equals sign", "1 = 2", 4, 0, 0, 9027, 58, "="},
        {"compound operator inside an expression", "1+=2", 4, 0, 0, 9027, 58, "+="},
        {"right operand of an unknown kind", "1+P4", 4, 0, 0, 9025, 6, "7"},
        {"kinds differ", "P1+P3", 4, 0, 0, 9030, 3, "2", "3"},
        {"division by zero", "4/(2-2)", 4, 0, 0, 9031, 17},
        {"conditional without else", "1?2", 4, 0, 0, 9032, 18},
        {"conditional followed by another", "1?2?3", 4, 0, 0, 9032, 18, "?"},
        {"else without conditional", "1:2", 4, 0, 0, 9033, 18, ":"},
        {"else without conditional in brackets", "(1:2)", 4, 0, 0, 9033, 18, ":"},
        {".5 is no operand", ".5", 4, 0, 0, 9034, 8, ".5"},
        {"unknown letter", "X12+1", 4, 0, 0, 9034, 8, "X12"},
        {"empty slot", "O0", 4, 0, 0, 9035, 9, "0"},
        {"index outside the array", "P9", 4, 0, 0, 9035, 9, "9"},
        {"B beyond T", "B3", 4, 0, 0, 9035, 9, "4"},
        {"B with an index at the end of the number range", "B99999999999999999999999", 4, 0, 0,
         9035, 9, "9223372036854775807"},
        {"index at the end of the number range", "P99999999999999999999999", 4, 0, 0, 9035, 9,
         "9223372036854775807"},
    };
    // The arrays are filled once for the whole loop, so the rows depend on evaluation leaving them
    // unchanged.
    for (const auto& f : faelle)
        Pruefe(f);
}

TEST_F(ParameterAusdruck, SinNinetyIsNotOneBecausePiIsTakenAs3_1416)
{
    // Guards the deliberate constant: an exact pi would give 1.
    CParameterEintrag ergebnis;
    // sin needs an expected kind other than 3; with 3 the call ends in error 9021 as the table
    // shows.
    ergebnis.m_nArt = 2;
    std::string_view text = "sin 90";
    ASSERT_EQ(CParameterEintrag::BerechneAusdruck(text, ergebnis, m_tabelle, 0, 0, "", m_fehler,
                                                  nullptr),
              0);
    // 90 degrees become 1.5708 instead of 1.5707963, which puts the sine about 7e-12 below 1. The
    // strict comparison is what catches an exact pi.
    EXPECT_LT(ergebnis.m_dWert, 1.0);
    EXPECT_GT(ergebnis.m_dWert, 0.99999999);

    // ars has the opposite demand: it fails with 9022 unless the expected kind is 3.
    ergebnis.m_nArt = 3;
    text = "ars -0.5";
    ASSERT_EQ(CParameterEintrag::BerechneAusdruck(text, ergebnis, m_tabelle, 0, 0, "", m_fehler,
                                                  nullptr),
              0);
    // asin(-0.5) gives -29.99993 degrees with this pi, plus 360 is 330.00007. An exact pi would
    // give 330, off by 0.00007 and well outside the tolerance.
    EXPECT_NEAR(ergebnis.m_dWert, 330.00007, 0.000005);
}

TEST_F(ParameterAusdruck, DeepNestingIsAnErrorNotAStackOverflow)
{
    const std::string tief = std::string(100000, '(') + "1" + std::string(100000, ')');
    // Functions nest without any bracket, each being the argument of the one before, so a limit
    // that counted brackets alone would miss this text.
    const std::string funktionen = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i)
            s += "abs ";
        return s + "1";
    }();
    // The list holds copies of both strings until the loop ends, so the views into them stay
    // valid.
    for (const std::string& ausdruck : {tief, funktionen}) {
        CParameterEintrag ergebnis;
        std::string_view text = ausdruck;
        m_fehler = CQEXFehlerInfo();
        EXPECT_EQ(CParameterEintrag::BerechneAusdruck(text, ergebnis, m_tabelle, 0, 0, ausdruck,
                                                      m_fehler, nullptr),
                  1);
        EXPECT_EQ(m_fehler.m_Daten.m_nFehlerort, 9036);
        EXPECT_EQ(m_fehler.m_Daten.m_nFehlerNr, 2);
    }

    // Nesting as deep as hand-written definitions go is evaluated.
    const std::string normal = std::string(50, '(') + "2" + std::string(50, ')') + "*3";
    CParameterEintrag ergebnis;
    std::string_view text = normal;
    // m_fehler still holds the error of the last loop pass; the return value and the result are
    // what count here.
    ASSERT_EQ(CParameterEintrag::BerechneAusdruck(text, ergebnis, m_tabelle, 0, 0, normal,
                                                  m_fehler, nullptr),
              0);
    // The factor 3 stands outside the 50 brackets, so the result 6 also shows that evaluation
    // carries on properly after the last one closes.
    EXPECT_EQ(ergebnis.m_dWert, 6);
}

TEST_F(ParameterAusdruck, ErrorIsShownAtOnceOnlyWhenTheCallerPassesASink)
{
    CFehlerSammler senke;
    CParameterEintrag ergebnis;
    std::string_view text = "1/0";
    // The text evaluated is the expression alone, while the line for the error record is the full
    // assignment.
    EXPECT_EQ(CParameterEintrag::BerechneAusdruck(text, ergebnis, m_tabelle, 0, 0, "V0=1/0",
                                                  m_fehler, &senke),
              1);
    ASSERT_EQ(senke.m_aFehler.size(), 1u);
    EXPECT_EQ(senke.m_aFehler[0], m_fehler.m_Daten);

    // The first call took the view by reference and may have moved it, so it is set again.
    text = "1/0";
    EXPECT_EQ(CParameterEintrag::BerechneAusdruck(text, ergebnis, m_tabelle, 0, 0, "V0=1/0",
                                                  m_fehler, nullptr),
              1);
    // The second call fails as well, but the count stays at 1 because no sink was passed.
    EXPECT_EQ(senke.m_aFehler.size(), 1u);
}

TEST_F(ParameterAusdruck, OperandStopsAtTheNextOperatorCharacter)
{
    // Callers such as the jump condition hand in a text position inside a longer line.
    CParameterEintrag ergebnis;
    // T2 is 30. The blank after it is consumed too, and the bracket stays for the caller to deal
    // with.
    std::string_view text = "T2 )rest";
    ASSERT_EQ(CParameterEintrag::LeseOperand(text, ergebnis, m_tabelle, "", m_fehler, nullptr), 0);
    EXPECT_EQ(ergebnis.m_dWert, 30);
    EXPECT_EQ(text, ")rest");
}

} // namespace
