/*
 * Tests the two ways a "Parameter Definition:" line meets a parameter record.
 * PruefeParameterDefinition holds an existing record against the line's bounds, axis and kind and
 * then picks the source index; LeseParameterDefinition fills an empty record from the line. Both
 * return 0 or 1 and describe a failure in the error record. No parameter table is involved, so
 * plain tests without the fixture class do, using only its Parameter() helper and the record
 * comparison.
 */
#include "ParameterFixture.h"

#include <string>

namespace parameterdefinitiontest {

namespace {

const std::string PD = "Parameter Definition:";

// A record, a side and a line with the state expected afterwards. dWert and nQuellIndex are
// compared after errors too, so error rows give the unchanged value and index 0.
struct Fall {
    const char* name;
    CParameterEintrag vorher; // the record checked
    int nSeite;
    std::string zeile;
    // afterwards
    double dWert;
    short nQuellIndex;
    int nOrt = 0;
    short nNr = 0;
    std::string info = {};
    std::string wert = {};
};

// Compares return value and error record with the row. The success branch does not compare whole
// records, because a successful check may leave the source text in m_strInfo.
void PruefeFehler(int nRueck, const CQEXFehlerInfo& fehler, const Fall& f)
{
    if (f.nOrt == 0) {
        EXPECT_EQ(nRueck, 0) << ::testing::PrintToString(fehler.m_Daten);
        EXPECT_FALSE(fehler.m_Daten.IstGesetzt());
        return;
    }
    EXPECT_EQ(nRueck, 1);
    CFehlerDaten erwartet;
    erwartet.m_nFehlerort = f.nOrt;
    erwartet.m_nFehlerNr = f.nNr;
    erwartet.m_strInfo = f.info;
    erwartet.m_strWert = f.wert;
    erwartet.m_strZeilentext = f.zeile;
    EXPECT_EQ(fehler.m_Daten, erwartet);
}

TEST(ParameterDefinition, CheckTable)
{
    // The last argument is the axis code: 0, 2 and 4 are relative X, Y and Z, 20 is absolute X and
    // 30 means no axis.
    const auto X = Parameter(5, 2, 0);  // a length along relative X
    // Negative so that the source modes can be told apart: A turns -7 into 7, V leaves it.
    const auto Y = Parameter(-7, 2, 2); // a negative length along relative Y
    const auto Z = Parameter(1, 2, 4);
    const auto ohne = Parameter(1, 2, 30);
    // In the S/W/B rows side and direction together choose the letter: along Y, SA3WA4BA5 yields W
    // and index 4 on side 2, but S and index 3 on side 1. X/Y/Z sources go by the record's
    // direction alone, so XA1ZV7 on a Z record gives 7 even on side 0. In axis and kind errors the
    // first text is the line's code and the second the record's. A bound is reported as written in
    // the line, the offending value with three decimals, hence "5" and "6.000".
    const Fall faelle[] = {
        // bounds
        {"value inside the bounds", Parameter(50, 2, 0), 1, PD + "Länge:X-Relativ:2:10:100:20:",
         50, 0},
        {"value below the minimum", Parameter(9.999, 2, 0), 1, PD + "Länge:X-Relativ:2:10:100:20:",
         9.999, 0, 18010, 4, "10", "9.999"},
        {"value above the maximum", Parameter(6, 2, 0), 1, PD + "L:X-Relativ:2:0:5:1:", 6, 0,
         18013, 5, "5", "6.000"},
        {"no bounds on an unknown kind", Parameter(1, 7, 30), 1, PD + "L:keine Achszuordnung:7:::0:",
         1, 0},
        {"minimum on an unknown kind", Parameter(1, 7, 30), 1, PD + "L:keine Achszuordnung:7:0::0:",
         1, 0, 18011, 6, "7"},
        {"maximum on an unknown kind", Parameter(1, 7, 30), 1, PD + "L:keine Achszuordnung:7::9:0:",
         1, 0, 18014, 6, "7"},
        // axes
        {"incremental line fits a relative record", X, 1, PD + "L:X-Inkremental-Relativ:2:::0:", 5,
         0},
        {"line without axis fits any record", X, 1, PD + "L:keine Achszuordnung:2:::0:", 5, 0},
        {"absolute line on a relative record", X, 1, PD + "L:X-Absolut:2:::0:", 5, 0, 18004, 40,
         "20", "0"},
        {"relative line on an absolute record", Parameter(5, 2, 20), 1, PD + "L:X-Relativ:2:::0:",
         5, 0, 18004, 40, "0", "20"},
        {"other direction", X, 1, PD + "L:Y-Relativ:2:::0:", 5, 0, 18005, 21, "2", "0"},
        {"minus direction differs too", X, 1, PD + "L:X-Minus-Relativ:2:::0:", 5, 0, 18005, 21,
         "1", "0"},
        {"kind differs", X, 1, PD + "L:X-Relativ:3:::0:", 5, 0, 18008, 3, "3", "2"},
        // sources
        {"S/W/B on side 2 along Y takes W, mode A", Y, 2, PD + "L:Y-Relativ:2:::0:SA3WA4BA5", 7, 4},
        {"S/W/B on side 1 along Y takes S", Y, 1, PD + "L:Y-Relativ:2:::0:SA3WA4BA5", 7, 3},
        {"mode V keeps the sign", Y, 1, PD + "L:Y-Relativ:2:::0:SV3WV4BV5", -7, 3},
        {"mode A leaves kind 5 alone", Parameter(-7, 5, 2), 1, PD + "L:Y-Relativ:5:::0:SA3", -7, 3},
        {"along Z takes B", Z, 4, PD + "L:Z-Relativ:2:::0:SA3WA4BV5", 1, 5},
        {"H/L on side 2 along X takes L", X, 2, PD + "L:X-Relativ:2:::0:HA1LV2", 5, 2},
        {"H/L has no letter along Z", Z, 2, PD + "L:Z-Relativ:2:::0:HA1LV2", 1, 0, 18020, 16,
         "HA1LV2"},
        {"side 0", X, 0, PD + "L:X-Relativ:2:::0:WA1", 5, 0, 18018, 45, "WA1"},
        {"record without axis", ohne, 1, PD + "L:keine Achszuordnung:2:::0:WA1", 1, 0, 18019, 46,
         "WA1", "30"},
        {"letter for side and direction missing", X, 1, PD + "L:X-Relativ:2:::0:SA3", 5, 0, 18020,
         16, "SA3"},
        {"letter without a number", X, 1, PD + "L:X-Relativ:2:::0:WA", 5, 0, 18021, 45, "WA"},
        {"letter without a mode", X, 1, PD + "L:X-Relativ:2:::0:W", 5, 0, 18021, 45, "W"},
        {"unknown mode", X, 1, PD + "L:X-Relativ:2:::0:WX4", 5, 0, 18026, 45, "WX4"},
        {"X/Y/Z source by the record's direction", Z, 1, PD + "L:Z-Relativ:2:::0:XA1ZV7", 1, 7},
        {"X/Y/Z source needs no side", Z, 0, PD + "L:Z-Relativ:2:::0:ZV7", 1, 7},
        {"X/Y/Z source on a record without axis", ohne, 1, PD + "L:keine Achszuordnung:2:::0:X1", 1,
         0, 18022, 46, "X1", "30"},
        {"X/Y/Z letter missing", X, 1, PD + "L:X-Relativ:2:::0:YA1", 5, 0, 18023, 16, "YA1"},
        {"X/Y/Z letter without a number", X, 1, PD + "L:X-Relativ:2:::0:XA", 5, 0, 18024, 45, "XA"},
        {"R source", X, 0, PD + "L:X-Relativ:2:::0:RV12", 5, 12},
        {"R without a number", X, 0, PD + "L:X-Relativ:2:::0:RA", 5, 0, 18017, 45, "RA"},
        {"other source", X, 1, PD + "L:X-Relativ:2:::0:Q1", 5, 0, 18025, 16, "Q1"},
        // line format
        {"no ':'", X, 1, "Parameter Definition", 5, 0, 18000, 2},
        {"no ':' after the name", X, 1, PD + "L", 5, 0, 18001, 2},
        {"empty axis", X, 1, PD + "L:", 5, 0, 18002, 2},
        {"unknown axis", X, 1, PD + "L:Q:2", 5, 0, 18003, 86, "Q"},
        {"no ':' after the axis", X, 1, PD + "L:X-Relativ", 5, 0, 18006, 2},
        {"empty kind", X, 1, PD + "L:X-Relativ:", 5, 0, 18007, 2},
        {"no ':' after the kind", X, 1, PD + "L:X-Relativ:2", 5, 0, 18009, 2},
        {"no ':' after the minimum", X, 1, PD + "L:X-Relativ:2:1", 5, 0, 18012, 2},
        {"no ':' after the maximum", X, 1, PD + "L:X-Relativ:2:1:9", 5, 0, 18015, 7},
        {"no ':' after the default", X, 1, PD + "L:X-Relativ:2:1:9:5", 5, 0, 18016, 16},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Worked on as a copy, because the check changes the record and the original is needed for
        // the comparisons below.
        CParameterEintrag p = f.vorher;
        CQEXFehlerInfo fehler;
        PruefeFehler(p.PruefeParameterDefinition(f.zeile, f.nSeite, fehler, nullptr), fehler, f);
        // Exact comparison is enough, since the value is either untouched or has its sign changed.
        EXPECT_EQ(p.m_dWert, f.dWert);
        EXPECT_EQ(p.m_nQuellIndex, f.nQuellIndex);
        // Kind and axis are only compared with the line, not taken from it. The incremental line
        // that fits a relative record must leave axis code 0 in place.
        EXPECT_EQ(p.m_nArt, f.vorher.m_nArt);
        EXPECT_EQ(p.m_nAchsCode, f.vorher.m_nAchsCode);
    }
}

TEST(ParameterDefinition, CheckTakesTheNameAndLeavesTheSourceInTheInfoField)
{
    CParameterEintrag p = Parameter(50, 2, 0);
    CQEXFehlerInfo fehler;
    ASSERT_EQ(p.PruefeParameterDefinition(PD + "Länge:X-Relativ:2:10:100:20:RV3", 1, fehler,
                                          nullptr),
              0);
    EXPECT_EQ(p.m_strName, "Länge");
    // The source text stays behind although the check succeeded, so a filled info field is no sign
    // of an error; m_nFehlerort is.
    EXPECT_EQ(fehler.m_Daten.m_strInfo, "RV3");
    EXPECT_EQ(fehler.m_Daten.m_nFehlerort, 0);
}

TEST(ParameterDefinition, ReadFillsTheRecordFromTheLine)
{
    // nachher is the complete record expected, on errors as well, since reading stores each field
    // as soon as it is known.
    struct LeseFall {
        const char* name;
        std::string zeile;
        CParameterEintrag nachher;
        int nOrt = 0;
        short nNr = 0;
        std::string info = {};
    };
    // Takes the record by value, so a name can be added within the table's initializer.
    auto mitName = [](CParameterEintrag p, const char* name) {
        p.m_strName = name;
        return p;
    };
    // The failing rows show how far reading got. An unknown axis stops before the kind, which
    // keeps the fresh record's 4; a line that breaks off after the kind already has kind 3 and
    // axis 0. In the first row the default 12.5 becomes the value, while the trailing RA3 leaves
    // the source index as it was, because only the check evaluates sources.
    const LeseFall faelle[] = {
        {"declaration", PD + "Tiefe:Z-Minus-Relativ:2:0:100:12.5:RA3", mitName(Parameter(12.5, 2, 5), "Tiefe")},
        {"empty default reads 0", PD + "W:keine Achszuordnung:3:::", mitName(Parameter(0, 3, 30), "W")},
        {"unknown axis leaves axis code -1", PD + "W:Quer:3:::", mitName(Parameter(0, 4, -1), "W"),
         18003, 86, "Quer"},
        {"no ':' after the kind", PD + "W:X-Relativ:3", mitName(Parameter(0, 3, 0), "W"), 18009, 2},
        {"no ':' after the minimum", PD + "W:X-Relativ:3:0", mitName(Parameter(0, 3, 0), "W"),
         18012, 2},
        {"no ':' after the maximum", PD + "W:X-Relativ:3:0:1", mitName(Parameter(0, 3, 0), "W"),
         18015, 7},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh record for each row, so fields the line did not reach show their defaults and
        // not leftovers.
        CParameterEintrag p;
        CQEXFehlerInfo fehler;
        const int nRueck = p.LeseParameterDefinition(f.zeile, fehler, nullptr);
        // Uses the operator== of the fixture header, which covers name, text and source index
        // besides value, kind and axis.
        EXPECT_EQ(p, f.nachher);
        EXPECT_EQ(nRueck, f.nOrt == 0 ? 0 : 1);
        EXPECT_EQ(fehler.m_Daten.m_nFehlerort, f.nOrt);
        EXPECT_EQ(fehler.m_Daten.m_nFehlerNr, f.nNr);
        EXPECT_EQ(fehler.m_Daten.m_strInfo, f.info);
    }
}

} // namespace

} // namespace parameterdefinitiontest
