/*
 * Runs "Parameter Zuweisung:" lines against the fixture's parameter table and looks at the element
 * assigned, the running record's texts and the error record. A line can be evaluated from its text
 * or from parts that a CBasisFileLeser has split beforehand, and the main table sends every row
 * through both ways. Further tests pin down when split parts may be used, what the running record
 * holds after a failure and how an error reaches the sink.
 */
#include "ParameterFixture.h"

#include "kern/datenmodell/BasisFileLeser.h"

#include <string>

namespace parameterzuweisungtest {

namespace {

// A line, the switches it is evaluated with and the target element expected afterwards. Rows that
// fail early give the element's starting values, which shows that nothing was written.
struct Fall {
    const char* name;
    std::string zeile;
    // When false the line merely declares its target: kind and axis are set and the right-hand
    // side is not evaluated, so even "kein Ausdruck" passes.
    bool bAuswerten = true;
    bool bTexte = false;
    // Quarter turns. Odd numbers swap the relative axes X and Y, codes 0 and 2; even ones swap
    // nothing.
    int nDrehung = 0;
    // target to look at afterwards, also after an error
    CParameterTabelle::Slot slot = CParameterTabelle::U;
    int nIndex = 0;
    // Also supplies the name and text expected in the running record when bTexte is set.
    CParameterEintrag ziel = {};
    // error, 0 = success
    int nOrt = 0;
    short nNr = 0;
    std::string info = {};
    std::string wert = {};
};

// Builds an expected target. Without the last two arguments its texts are empty, as they are after
// an evaluation that keeps no texts.
CParameterEintrag Ziel(double dWert, short nArt, short nAchse, std::string name = {},
                       std::string text = {})
{
    CParameterEintrag p = Parameter(dWert, nArt, nAchse);
    p.m_strName = std::move(name);
    p.m_strText = std::move(text);
    return p;
}

const std::string PZ = "Parameter Zuweisung:";

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ParameterZuweisung : public ParameterFixture {};

TEST_F(ParameterZuweisung, Table)
{
    using S = CParameterTabelle;
    // '=' gives the target the line's kind and axis before the expression is evaluated, so U0=P3
    // fails on kind 3 against 2 but leaves U0 with kind 2, axis 2 and value 0. Compound operators
    // keep the target's kind and axis and demand matching kinds: U2 has kind 3, so += works in a
    // line of kind 3 and fails with 9013 in one of kind 2. P1/=T0-10 divides by 10 - 10 = 0 and
    // leaves P1 at 3. The text kept for U0=1?T0:T1 ends before the second part, yet the whole
    // conditional is evaluated.
    const Fall faelle[] = {
        {"plain, texts kept", PZ + "Breite:Y-Relativ:2:U1=5", true, true, 0, S::U, 1,
         Ziel(5, 2, 2, "Breite", "U1=5")},
        {"plain: '=' copies the running record's empty texts", PZ + "Breite:X-Relativ:2:U1 = T0*2",
         true, false, 0, S::U, 1, Ziel(20, 2, 0)},
        {"neutral target keeps kind 4", PZ + "N:keine Achszuordnung:4:U0=T0", true, false, 0, S::U,
         0, Ziel(10, 4, 30)},
        {"texts end at the next ':'", PZ + "Wahl:X-Relativ:2:U0=1?T0:T1", true, true, 0, S::U, 0,
         Ziel(10, 2, 0, "Wahl", "U0=1?T0")},
        {"compound on the same kind", PZ + "W:X-Relativ:3:U2+=15", true, false, 0, S::U, 2,
         Ziel(15, 3, 30)},
        {"compound on another kind", PZ + "W:X-Relativ:2:U2+=1", true, false, 0, S::U, 2,
         Ziel(0, 3, 30), 9013, 3, "2", "3"},
        {"-=", PZ + "L:X-Relativ:2:P1-=0.5", true, false, 0, S::P, 1, Ziel(2.5, 2, 30)},
        {"*=", PZ + "L:X-Relativ:2:P1*=T0", true, false, 0, S::P, 1, Ziel(30, 2, 30)},
        {"/=", PZ + "L:X-Relativ:2:P1/=2", true, false, 0, S::P, 1, Ziel(1.5, 2, 30)},
        {"/= by zero leaves the value", PZ + "L:X-Relativ:2:P1/=T0-10", true, false, 0, S::P, 1,
         Ziel(3, 2, 30), 9017, 17},
        {"'?' as index is the base index", PZ + "N:X-Relativ:4:U?=7", true, false, 0, S::U, 1,
         Ziel(7, 4, 0)},
        {"T may be assigned", PZ + "N:X-Relativ:2:T3=1", true, false, 0, S::T, 3, Ziel(1, 2, 0)},
        {"declaration sets only kind and axis", PZ + "N:Z-Relativ:2:U0=kein Ausdruck", false,
         false, 0, S::U, 0, Ziel(0, 2, 4)},
        {"quarter turn swaps X to Y", PZ + "N:X-Relativ:2:U0=1", true, false, 1, S::U, 0,
         Ziel(1, 2, 2)},
        {"three quarters swap Y to X", PZ + "N:Y-Relativ:2:U0=1", true, false, 3, S::U, 0,
         Ziel(1, 2, 0)},
        {"half turn swaps nothing", PZ + "N:X-Relativ:2:U0=1", true, false, 2, S::U, 0,
         Ziel(1, 2, 0)},
        {"incremental axes are not swapped", PZ + "N:X-Inkremental-Relativ:2:U0=1", true, false,
         1, S::U, 0, Ziel(1, 2, 10)},
        {"expression of another kind; '=' already set kind and axis",
         PZ + "N:Y-Relativ:2:U0=P3", true, false, 0, S::U, 0, Ziel(0, 2, 2), 9016, 3, "2", "3"},
        {"expression error", PZ + "N:X-Relativ:2:U0=1/0", true, false, 0, S::U, 0, Ziel(0, 2, 0),
         9031, 17},
        // line format
        {"no ':'", "Parameter Zuweisung", true, false, 0, S::U, 0, Ziel(0, 4, 30), 9001, 2},
        {"no second ':'", PZ + "N", true, false, 0, S::U, 0, Ziel(0, 4, 30), 9002, 2},
        {"empty axis", PZ + "N::2:U0=5", true, false, 0, S::U, 0, Ziel(0, 4, 30), 9003, 2},
        {"unknown axis", PZ + "N:Q-Relativ:2:U0=5", true, false, 0, S::U, 0, Ziel(0, 4, 30),
         9004, 23, "Q-Relativ"},
        {"blank before the axis keyword", PZ + "N: X-Relativ:2:U0=5", true, false, 0, S::U, 0,
         Ziel(0, 4, 30), 9004, 23, " X-Relativ"},
        {"no third ':'", PZ + "N:X-Relativ", true, false, 0, S::U, 0, Ziel(0, 4, 30), 9005, 2},
        {"empty kind", PZ + "N:X-Relativ::U0=5", true, false, 0, S::U, 0, Ziel(0, 4, 30), 9006,
         2},
        {"kind 6", PZ + "N:X-Relativ:6:U0=5", true, false, 0, S::U, 0, Ziel(0, 4, 30), 9007, 6,
         "6"},
        {"kind not a number", PZ + "N:X-Relativ:x:U0=5", true, false, 0, S::U, 0, Ziel(0, 4, 30),
         9007, 6, "0"},
        {"no fourth ':'", PZ + "N:X-Relativ:2", true, false, 0, S::U, 0, Ziel(0, 4, 30), 9008, 2},
        {"empty target", PZ + "N:X-Relativ:2:", true, false, 0, S::U, 0, Ziel(0, 4, 30), 9009, 2},
        {"W may not be assigned", PZ + "N:X-Relativ:2:W0=5", true, false, 0, S::W, 0,
         Ziel(8, 2, 30), 9010, 8, "W0"},
        {"E may not be assigned", PZ + "N:X-Relativ:2: E0=5", true, false, 0, S::E, 0,
         Ziel(1, 2, 30), 9010, 8, "E0"},
        {"index outside the array", PZ + "N:X-Relativ:2:U7=5", true, false, 0, S::U, 0,
         Ziel(0, 4, 30), 9011, 9, "7"},
        {"no operator", PZ + "N:X-Relativ:2:U1 5", true, false, 0, S::U, 1, Ziel(0, 4, 30), 9012,
         2},
        {"'==' is no assignment", PZ + "N:X-Relativ:2:U1==5", true, false, 0, S::U, 1,
         Ziel(0, 4, 30), 9014, 58, "=="},
        {"lone '+'", PZ + "N:X-Relativ:2:U1+5", true, false, 0, S::U, 1, Ziel(0, 4, 30), 9014,
         58, "+"},
    };
    // Each line once as text and once split by a definition file that holds it, as its
    // evaluations use it: both must give the same target, error record and texts.
    for (const auto& f : faelle) {
        // The pass from text comes first and serves as the reference for the split one.
        for (const bool bZerlegt : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (bZerlegt ? ", split by the file" : ""));
            // Each pass writes into the arrays. Without refilling, P1-=0.5 would give 2.5 in the
            // first pass and 2 in the second.
            Fuelle();
            m_fehler = CQEXFehlerInfo();
            CParameterEintrag laeufer;
            CBasisFile datei("B000001", {f.zeile});
            CBasisFileLeser leser(datei);
            std::string zeile;
            // Has to come before Zuweisung(), which hands out parts just for the line read last.
            leser.LeseZeile(zeile);
            // With a null pointer the assignment is read from the text, so one call below serves
            // both ways.
            const SZuweisungsTeile* pTeile = bZerlegt ? leser.Zuweisung(zeile) : nullptr;
            // Only a line faulty in itself is left to be read anew.
            if (bZerlegt)
                EXPECT_EQ(pTeile != nullptr, f.nOrt == 0 || f.nOrt >= 9011);
            const int nRueck =
                laeufer.LeseParameterZuweisung(pTeile, zeile, m_tabelle, f.nDrehung, m_fehler,
                                               f.bAuswerten, f.bTexte, nullptr);
            // Without bTexte the running record's texts are not part of the row's expectation.
            if (f.bTexte) {
                EXPECT_EQ(laeufer.m_strName, f.ziel.m_strName);
                EXPECT_EQ(laeufer.m_strText, f.ziel.m_strText);
            }
            // Refers to the element in the fixture's own array, so it shows what the assignment
            // wrote there.
            const CParameterEintrag& ziel = *m_tabelle.Element(f.slot, f.nIndex);
            EXPECT_EQ(ziel, f.ziel);
            if (f.nOrt == 0) {
                EXPECT_EQ(nRueck, 0) << ::testing::PrintToString(m_fehler.m_Daten);
                EXPECT_FALSE(m_fehler.m_Daten.IstGesetzt());
            } else {
                EXPECT_EQ(nRueck, 1);
                CFehlerDaten erwartet;
                erwartet.m_nFehlerort = f.nOrt;
                erwartet.m_nFehlerNr = f.nNr;
                erwartet.m_strInfo = f.info;
                erwartet.m_strWert = f.wert;
                // The split pass must report the full original line as well, although it works
                // from parts.
                erwartet.m_strZeilentext = f.zeile;
                EXPECT_EQ(m_fehler.m_Daten, erwartet);
            }
        }
    }
}

TEST_F(ParameterZuweisung, SplitLineLooksItsTargetUpAnewAndOnlyForTheLineReadLast)
{
    // The first line names its target by '?', the second by a fixed index, so the two differ in
    // text and in target.
    CBasisFile datei("B000001", {PZ + "N:X-Relativ:4:U?=7", PZ + "N:X-Relativ:4:U0=8"});
    CBasisFileLeser leser(datei);
    std::string zeile;
    leser.LeseZeile(zeile);
    const SZuweisungsTeile* pTeile = leser.Zuweisung(zeile);
    // Stops here if there are no parts; otherwise both evaluations would quietly go through the
    // text and prove nothing about the split.
    ASSERT_NE(pTeile, nullptr);
    // "?" is the base index of the table at hand, not of the first evaluation.
    for (const int nBasis : {1, 2}) {
        // Fuelle() sets the base index back to 1, so the wanted index has to be assigned after it.
        Fuelle();
        m_tabelle.m_nBasisIndex = nBasis;
        CParameterEintrag laeufer;
        ASSERT_EQ(laeufer.LeseParameterZuweisung(pTeile, zeile, m_tabelle, 0, m_fehler, true,
                                                 false, nullptr),
                  0);
        // The same parts write 7 to U1 and then to U2. A target remembered from the first
        // evaluation would leave U2 at 0.
        EXPECT_EQ(m_U[static_cast<std::size_t>(nBasis)].m_dWert, 7) << nBasis;
    }
    // A caller that changed the line, or jumped back, gets no parts of another line.
    zeile = PZ + "N:X-Relativ:4:U0=9";
    // The reader stands on the U?=7 line, while the text asked for says U0=9.
    EXPECT_EQ(leser.Zuweisung(zeile), nullptr);
    // Overwrites the changed text with the file's second line, for which parts are available
    // again.
    leser.LeseZeile(zeile);
    EXPECT_NE(leser.Zuweisung(zeile), nullptr);
    EXPECT_EQ(leser.Zuweisung(PZ + "N:X-Relativ:4:U?=7"), nullptr) << "the line before";
}

TEST_F(ParameterZuweisung, RunningRecordTakesTheLineTextsEvenWhenTheLineFails)
{
    CParameterEintrag laeufer;
    // U has three elements, so U9 fails on its index. Name and text are taken from the line before
    // the target is looked up, so they are present all the same.
    EXPECT_EQ(laeufer.LeseParameterZuweisung(PZ + "Tiefe:X-Relativ:2:U9=1", m_tabelle, 0,
                                             m_fehler, true, true, nullptr),
              1);
    EXPECT_EQ(laeufer.m_strName, "Tiefe");
    EXPECT_EQ(laeufer.m_strText, "U9=1");
}

TEST_F(ParameterZuweisung, ErrorIsShownThroughTheGivenSink)
{
    CFehlerSammler senke;
    CParameterEintrag laeufer;
    // Two errors are possible in this line. The kinds are compared before the division, so the
    // mismatch is reported and not the division by zero.
    EXPECT_EQ(laeufer.LeseParameterZuweisung(PZ + "N:X-Relativ:2:U0/=0", m_tabelle, 0, m_fehler,
                                             true, false, &senke),
              1);
    // Exactly one report per failing line, so the sink does not show the same error twice.
    ASSERT_EQ(senke.m_aFehler.size(), 1u);
    EXPECT_EQ(senke.m_aFehler[0].m_nFehlerort, 9013); // U0 has kind 4, the line kind 2
}

} // namespace

} // namespace parameterzuweisungtest
