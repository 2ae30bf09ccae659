// The graphic-element interpreter: geometry types, the element's placing by rotation and side
// offsets, travel range C, geometry calls with X/Y pairing and angles, and its error records.

#include "BasisEintragFixture.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

namespace graphikelementtest {

namespace {

// Feeds small definition files to the evaluation of a graphic element and checks what it leaves on
// the entry: reference point, range, geometry calls, status and error record. A test fills the
// parameter arrays U and P, puts lines into m_dateien under the name G000020 and has an entry of
// B000020 evaluate them. The table tests empty m_dateien and take a new entry for each case, so
// that cases share neither files nor errors. A flag, side value or reference point that a case
// presets must be on the entry before Werte runs.
const std::string PDX = "Parameter Definition:X:X-Relativ:2::::";
const std::string PDY = "Parameter Definition:Y:Y-Relativ:2::::";
const std::string PDZ = "Parameter Definition:Z:Z-Relativ:2::::";

class Graphikelement : public BasisEintragFixture {
protected:
    // With an empty file list the evaluation stops at error 1071, so a B000020 is there from the
    // start.
    Graphikelement() { Datei("B000020", {"Kommentar"}); }

    // Evaluates the graphic-element file of these lines for an entry of B000020.
    int Werte(std::vector<std::string> zeilen, int nSeite = 1, int nDrehung = 0,
              int nAuftrag = 11)
    {
        // The lines join m_dateien. A test that evaluates more than once replaces the list first,
        // so that G000020 stands for one file.
        Datei("G000020", std::move(zeilen));
        // An entry that exists is kept, and nSeite and nDrehung then have no effect: side and
        // rotation are those it was made with. Tests that prepare the entry rely on this; a test
        // that wants a fresh one sets m_e to null first.
        if (m_e == nullptr)
            m_e = Eintrag("B000020", nSeite, nDrehung);
        return m_e->WerteGraphikelementAus(m_aufrufer, nAuftrag);
    }

    // The types stay in the order of the calls in the file, which the expected vectors depend on.
    std::vector<int> Typen() const
    {
        std::vector<int> typen;
        for (const CGraphikelementAufruf& a : m_e->m_aGraphikelementAufrufe)
            typen.push_back(a.m_nTyp);
        return typen;
    }

    // Null until the test or Werte makes the entry. It outlives a single evaluation, so what an
    // evaluation does not reset carries over to the next.
    std::unique_ptr<CBasisEintrag> m_e;
};

// Keywords as a definition file on disk holds them: code page 1252, CR LF.
TEST_F(Graphikelement, GeometryTypesFromA1252File)
{
    // The order matches the type list expected below. Some words contain another, such as
    // Umlauf-Schrägschnitt and Schrägschnitt (10 and 9) or AK-Klinkschnitt and Klinkschnitt (11
    // and 4), so a lookup that stops at part of a word would give the wrong type. The escape \xE4
    // ends here because g or s follows; a digit or a letter from a to f would be read as part of
    // it.
    const std::vector<std::string> woerter = {
        "Kreisbogen", "Kreisnut", "Kreisausschnitt", "Umlauf-Schr\xE4gschnitt", "Langloch",
        "Rechteck", "Klinkschnitt", "Strecke", "Schifterschnitt", "Schr\xE4gschnitt",
        "AK-Klinkschnitt", "Formfr\xE4ser-Klinkschnitt", "Rectangle"};
    std::string bytes;
    // With 0 parameters a call is just two lines, so the thirteen calls differ only in their
    // keyword.
    for (const std::string& w : woerter)
        bytes += "Graphikelementaufruf:" + w + "\r\nAnzahl Parameter:0\r\n";
    // The bytes go to disk and are read by CBasisFile itself, so code page and line ends take part
    // in the test.
    const kervtest::CTempVerzeichnis verzeichnis("kerv_graphik");
    CFehlerSammler senke;
    auto pDatei = std::make_unique<CBasisFile>(verzeichnis.Lege("G000020", bytes), senke);
    // The entry finds its file under the name G000020, which is set here and not left to the
    // temporary path.
    pDatei->SetzeName("G000020");
    m_dateien.HaengeAn(std::move(pDatei));
    // Read errors are collected in senke, so they have to be looked at before the entry is
    // evaluated.
    ASSERT_TRUE(senke.m_aFehler.empty());

    m_e = Eintrag("B000020");
    ASSERT_EQ(m_e->WerteGraphikelementAus(m_aufrufer, 11), 0)
        << ::testing::PrintToString(m_e->m_Fehler.m_Daten);
    EXPECT_EQ(Typen(), (std::vector<int>{8, 6, 2, 10, 1, 3, 4, 5, 7, 9, 11, 12, 13}));
    // Each call knows its entry; a copied entry points its calls at itself.
    EXPECT_EQ(m_e->m_aGraphikelementAufrufe.front().m_pBasisEintrag, m_e.get());
    CBasisEintrag kopie(*m_e);
    EXPECT_EQ(kopie.m_aGraphikelementAufrufe.back().m_pBasisEintrag, &kopie);
    // A new evaluation starts with an empty list.
    Datei("G000020", {"Graphikelementaufruf:Kreis", "Anzahl Parameter:0"});
    // Emptying the list leaves the one-call file as the only G000020. The result is then one type
    // and not 13 + 1 = 14; plain Kreis gives 2, as Kreisausschnitt does above.
    m_dateien = CBasisDateiListe();
    Datei("G000020", {"Graphikelementaufruf:Kreis", "Anzahl Parameter:0"});
    ASSERT_EQ(m_e->WerteGraphikelementAus(m_aufrufer, 11), 0);
    EXPECT_EQ(Typen(), std::vector<int>{2});
}

// Side offsets: with the profile values P0..P12 of the pass, the gaps on the top side are
// a = P0 - P7, b = P1 - P8, c = -((P12 + P9) - (P5 + P2)).
TEST_F(Graphikelement, ReferencePointByRotationAndSideOffsets)
{
    // The side extent goes with the parameter that is negated, not with the axis it lands on. On
    // rotation 1 Y turns onto X and brings E4, -20 + 5 + 80 = 65; on rotation 3 X turns onto Y and
    // brings E3, -10 + 6 + 500 = 496. The gaps a, b and c stay with the resulting axes.
    struct SFall {
        const char* name;
        int nDrehung;
        unsigned char bTausch;
        int nAuftrag;
        std::array<double, 3> erwartet; // absolute X, Y, Z
    };
    // P0 = 7, P7 = 2 (a = 5); P1 = 9, P8 = 3 (b = 6); P2 = 1, P5 = 40, P9 = 4, P12 = 30
    // (c = -(34 - 41) = 7). E3 = 500, E4 = 80. Call: X 10, Y 20, Z 3.
    const std::vector<SFall> faelle = {
        {"rotation 0", 0, 0, 11, {10 + 5, 20 + 6, 3 + 7}},
        {"rotation 2 turns both axes about the face", 2, 0, 11, {-10 + 5 + 500, -20 + 6 + 80, 10}},
        {"rotation 1: X lands on Y", 1, 0, 11, {-20 + 5 + 80, 10 + 6, 10}},
        {"rotation 1 with the exchange flag keeps X", 1, 1, 11, {-10 + 5 + 500, 20 + 6, 10}},
        {"rotation 3", 3, 0, 11, {20 + 5, -10 + 6 + 500, 10}},
        {"job code 12 has no side offsets", 2, 0, 12, {-10 + 500, -20 + 80, 3}},
    };
    // The axis codes 0, 2 and 4 are relative X, Y and Z, in the order of the definitions PDX, PDY
    // and PDZ in the file.
    m_U = {Par(10, 2, 0), Par(20, 2, 2), Par(3, 2, 4)};
    // The gaps read as far as P12, so P needs thirteen entries; those not set below stay 0.
    m_P.assign(13, Par(0, 2));
    for (auto [i, v] : {std::pair{0, 7.0}, {7, 2.0}, {1, 9.0}, {8, 3.0}, {2, 1.0}, {5, 40.0},
                        {9, 4.0}, {12, 30.0}})
        m_P[static_cast<std::size_t>(i)].m_dWert = v;
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_dateien = CBasisDateiListe();
        Datei("B000020", {"Kommentar"});
        // Made here and not by Werte, because the exchange flag, E3 and E4 must be on the entry
        // before the evaluation starts.
        m_e = Eintrag("B000020", 1, f.nDrehung);
        m_e->m_bGespiegelt = f.bTausch;
        m_e->m_aSeitenmasse[3] = Par(500, 2);
        m_e->m_aSeitenmasse[4] = Par(80, 2);
        // The count in the file and the number of definitions both have to agree with the three
        // entries of m_U.
        ASSERT_EQ(Werte({"zulässige Spiegelachsen:X", "Anzahl Basiselement Parameter:3", PDX, PDY,
                         PDZ},
                        1, f.nDrehung, f.nAuftrag),
                  0)
            << ::testing::PrintToString(m_e->m_Fehler.m_Daten);
        EXPECT_DOUBLE_EQ(m_e->m_dAbsolutX, f.erwartet[0]);
        EXPECT_DOUBLE_EQ(m_e->m_dAbsolutY, f.erwartet[1]);
        EXPECT_DOUBLE_EQ(m_e->m_dAbsolutZ, f.erwartet[2]);
        // The evaluation also writes to the caller's G array: the side goes into G10 and the
        // rotation into G11.
        EXPECT_EQ(m_G[10].m_dWert, 1.0);
        EXPECT_EQ(m_G[11].m_dWert, f.nDrehung);
    }
}

TEST_F(Graphikelement, SideOffsetsPerSide)
{
    // d1 = 1, d2 = 2, d3 = 3, e1 = 4, e2 = 5, e3 = 6 from P0..P12.
    m_P.assign(13, Par(0, 2));
    // As the other entries are 0, the e values come out as P10 - P0 = 4, P11 - P1 = 5 and P12 - P2
    // = 6.
    for (auto [i, v] : {std::pair{0, 1.0}, {1, 2.0}, {2, 3.0}, {10, 5.0}, {11, 7.0}, {12, 9.0}})
        m_P[static_cast<std::size_t>(i)].m_dWert = v;
    // With parameters of 0 and rotation 0 the reference point consists of the side offsets alone.
    m_U = {Par(0, 2, 0), Par(0, 2, 2), Par(0, 2, 4)};
    // For the sides 1, 2, 4, 5 and 6 the offsets are (d1, d2, -e3), (d1, d3, -d2), (d1, e3, -e2),
    // (d3, d2, -d1) and (e3, d2, -e1). The six values all differ, so a wrong pick or a wrong sign
    // shows.
    const std::vector<std::pair<int, std::array<double, 3>>> faelle = {
        {1, {1, 2, -6}}, {2, {1, 3, -2}}, {4, {1, 6, -5}}, {5, {3, 2, -1}}, {6, {6, 2, -4}}};
    for (const auto& [nSeite, abc] : faelle) {
        SCOPED_TRACE(nSeite);
        m_dateien = CBasisDateiListe();
        Datei("B000020", {"Kommentar"});
        m_e = Eintrag("B000020", nSeite, 0);
        ASSERT_EQ(Werte({"zulässige Spiegelachsen:X", "Anzahl Basiselement Parameter:3", PDX,
                         PDY, PDZ}, nSeite),
                  0);
        EXPECT_EQ((std::array<double, 3>{m_e->m_dAbsolutX, m_e->m_dAbsolutY, m_e->m_dAbsolutZ}),
                  abc);
    }
    // The bottom side has a mirror-axis code but no side offsets.
    m_dateien = CBasisDateiListe();
    Datei("B000020", {"Kommentar"});
    m_e = Eintrag("B000020", 3, 0);
    // The statement lists two axes, but the info of the error holds just the first field after the
    // keyword.
    EXPECT_EQ(Werte({"zulässige Spiegelachsen:X:Y"}, 3), 1);
    EXPECT_EQ(m_e->m_Fehler.m_Daten, Erwartet(1082, 19, 1, "zulässige Spiegelachsen:X:Y", "X", {},
                                              "B000020"));
    EXPECT_EQ(m_e->m_nStatus, 2);
}

TEST_F(Graphikelement, TravelRangeC)
{
    m_U = {Par(10, 2, 0), Par(20, 2, 2), Par(3, 2, 4)};
    m_e = Eintrag("B000020", 1, 2); // sx = sy = -1
    m_e->m_aSeitenmasse[3] = Par(500, 2);
    m_e->m_aSeitenmasse[4] = Par(80, 2);
    // P is 0 throughout, so no gap is added and the reference point is -10 + 500 = 490, -20 + 80 =
    // 60 and 3.
    m_P.assign(13, Par(0, 2));
    // Two values for each axis, measured from the reference point. Rotation 2 turns the signs of X
    // and Y, and the pair is then put in order: X -5 and 15 become 5 and -15, which is 475 to 495;
    // Y -4 (by the minus code) and 6 become 4 and -6, which is 54 to 64. The last line adds to its
    // own U5, so running it twice would give 6 and not 3.
    const std::vector<std::string> sechs = {
        "Parameter Zuweisung:a:X-Relativ:2:U0=-5",
        "Parameter Zuweisung:b:X-Relativ:2:U1=15",
        "Parameter Zuweisung:c:Y-Minus-Relativ:2:U2=4",
        "Parameter Zuweisung:d:Y-Relativ:2:U3=6",
        "Parameter Zuweisung:e:Z-Relativ:2:U4=1",
        "Parameter Zuweisung:f:Z-Relativ:2:U5=U5+3",
    };
    std::vector<std::string> zeilen = {"Anzahl Basiselement Parameter:3", PDX, PDY, PDZ,
                                       "Verfahrbereich"};
    zeilen.insert(zeilen.end(), sechs.begin(), sechs.end());
    ASSERT_EQ(Werte(zeilen, 1, 2), 0) << ::testing::PrintToString(m_e->m_Fehler.m_Daten);
    // Reference point X 490, Y 60, Z 3.
    const CBasisEintrag::Bereich erwartet = {490 - 15, 60 - 6, 0, 490 + 5, 60 + 4, 3 + 3};
    EXPECT_EQ(m_e->m_Graphikbereich, erwartet);
    // The file ended right after the list: its last assignment ran once.
    EXPECT_EQ(m_e->m_aUParameter[5].m_dWert, 3.0);
    // The count line, three definitions, the keyword and six assignments make 11; reaching the end
    // of the file adds nothing.
    EXPECT_EQ(m_e->m_nZeilenzaehler, 11);
}

TEST_F(Graphikelement, TravelRangeErrors)
{
    const std::string z = "Parameter Zuweisung:a:X-Relativ:2:U0=1";
    const std::vector<std::string> fuenf(5, z);
    // vor is a copy, since the keyword is inserted in front of it and fuenf serves every case.
    auto mit = [&](std::vector<std::string> vor, std::vector<std::string> nach) {
        vor.insert(vor.begin(), "Verfahrbereich");
        vor.insert(vor.end(), nach.begin(), nach.end());
        return vor;
    };
    struct SFall {
        const char* name;
        std::vector<std::string> zeilen;
        CFehlerDaten fehler;
    };
    // The list takes exactly six values. A missing sixth is noticed on the line found in its place
    // (7), a seventh on its own line (8), and both errors give 6 as info. A file may end right
    // after the sixth value, but an empty last line behind it is error 1109.
    const std::vector<SFall> faelle = {
        {"five values", mit(fuenf, {"Graphikelementaufruf:Kreis"}),
         Erwartet(1110, 13, 7, "Graphikelementaufruf:Kreis", "6", {}, "B000020")},
        {"seven values", mit(fuenf, {z, z}), Erwartet(1106, 13, 8, z, "6", {}, "B000020")},
        {"file ends after an empty line", mit(fuenf, {z, ""}),
         Erwartet(1109, 2, 8, "", {}, {}, "B000020")},
        {"a value not a length", mit(fuenf, {"Parameter Zuweisung:a:X-Relativ:4:U5=1"}),
         Erwartet(1111, 22, 7, "", {}, "4", "B000020")},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_dateien = CBasisDateiListe();
        Datei("B000020", {"Kommentar"});
        // Null makes Werte build a new entry, so status and error record come from this case
        // alone.
        m_e = nullptr;
        EXPECT_EQ(Werte(f.zeilen), 1);
        EXPECT_EQ(m_e->m_Fehler.m_Daten, f.fehler);
        EXPECT_EQ(m_e->m_nStatus, 2);
    }
    // Called on a line of another statement.
    m_e = Eintrag("B000020");
    std::string zeile;
    CBasisFileLeser& leser = Anweisung(*m_e, {"Verfahrbereichx", z}, zeile);
    // One letter short of the keyword. The method is called directly here, so its own check of the
    // line has to answer.
    zeile = "Verfahrbereic";
    EXPECT_EQ(m_e->LeseGraphikVerfahrbereich(leser, zeile), 1);
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_nFehlerort, 1105);
}

TEST_F(Graphikelement, GeometryCallParameters)
{
    // An X and the Y right after it are turned together as one point before the reference point is
    // added: on rotation 1 (3, 4) becomes (-4, 3) and then (96, 53). An angle, kind 3, gets 90
    // degrees on rotation 1, 30 + 90 = 120; with the exchange flag it is mirrored, 180 - 30 = 150.
    // A negative angle is raised by 360, so -200 gives 160.
    struct SFall {
        const char* name;
        int nDrehung;
        unsigned char bTausch;
        std::vector<std::string> zuweisungen;
        std::vector<std::pair<double, short>> erwartet; // value, axis code
    };
    // Reference point X 100, Y 50, Z 0 (rotation 0, no offsets).
    const std::vector<SFall> faelle = {
        {"X/Y pair and Z get the reference point", 0, 0,
         {"Parameter Zuweisung:x:X-Relativ:2:U0=3", "Parameter Zuweisung:y:Y-Minus-Relativ:2:U1=4",
          "Parameter Zuweisung:z:Z-Relativ:2:U2=2"},
         {{103, 0}, {46, 2}, {2, 4}}},
        {"rotation 2 turns the pair", 2, 0,
         {"Parameter Zuweisung:x:X-Relativ:2:U0=3", "Parameter Zuweisung:y:Y-Relativ:2:U1=4"},
         {{-3 + 100, 0}, {-4 + 50, 2}}},
        {"rotation 1 swaps the pair", 1, 0,
         {"Parameter Zuweisung:x:X-Relativ:2:U0=3", "Parameter Zuweisung:y:Y-Relativ:2:U1=4"},
         {{-4 + 100, 0}, {3 + 50, 2}}},
        {"incremental pair gets no absolute part", 0, 0,
         {"Parameter Zuweisung:x:X-Inkremental-Relativ:2:U0=3",
          "Parameter Zuweisung:y:Y-Inkremental-Relativ:2:U1=4"},
         {{3, 10}, {4, 12}}},
        {"an X without a following Y stays relative", 0, 0,
         {"Parameter Zuweisung:x:X-Relativ:2:U0=3", "Parameter Zuweisung:z:Z-Relativ:2:U1=2"},
         {{3, 0}, {2, 4}}},
        {"absolute codes are left alone", 0, 0, {"Parameter Zuweisung:x:X-Absolut:2:U0=3"},
         {{3, 20}}},
        {"angle on rotation 1", 1, 0, {"Parameter Zuweisung:w:X-Relativ:3:U0=30"}, {{120, 0}}},
        {"angle on rotation 1 with the exchange flag", 1, 1,
         {"Parameter Zuweisung:w:X-Relativ:3:U0=30"}, {{150, 0}}},
        {"negative angle on rotation 0", 0, 0, {"Parameter Zuweisung:w:X-Relativ:3:U0=-200"},
         {{160, 0}}},
        {"incremental angle with the exchange flag", 0, 1,
         {"Parameter Zuweisung:w:X-Inkremental-Relativ:3:U0=30"}, {{-30, 10}}},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_dateien = CBasisDateiListe();
        Datei("B000020", {"Kommentar"});
        m_e = Eintrag("B000020", 1, f.nDrehung);
        m_e->m_bGespiegelt = f.bTausch;
        // The reference point is preset by hand; with 0 base-element parameters in the file the
        // evaluation leaves it as it is.
        m_e->m_dAbsolutX = 100;
        m_e->m_dAbsolutY = 50;
        // The declared number comes from the list itself, because too many or too few assignments
        // are errors (1107 and 1119).
        std::vector<std::string> zeilen = {
            "Anzahl Basiselement Parameter:0", "Graphikelementaufruf:Strecke",
            "Anzahl Parameter:" + std::to_string(f.zuweisungen.size())};
        zeilen.insert(zeilen.end(), f.zuweisungen.begin(), f.zuweisungen.end());
        ASSERT_EQ(Werte(zeilen, 1, f.nDrehung), 0) << ::testing::PrintToString(m_e->m_Fehler.m_Daten);
        ASSERT_EQ(m_e->m_aGraphikelementAufrufe.size(), 1u);
        const CParameterArray& par = m_e->m_aGraphikelementAufrufe[0].m_aParameter;
        ASSERT_EQ(par.size(), f.erwartet.size());
        // An incremental value is a difference: it gets no reference point, and as an angle it
        // stays at -30 and is not raised to 330. The axis code goes with the position, so after a
        // swap the first value is still X (0) and the second Y (2).
        for (std::size_t i = 0; i < par.size(); ++i) {
            EXPECT_DOUBLE_EQ(par[i].m_dWert, f.erwartet[i].first) << i;
            EXPECT_EQ(par[i].m_nAchsCode, f.erwartet[i].second) << i;
        }
    }
}

TEST_F(Graphikelement, GeometryCallErrorsKeepEarlierCalls)
{
    const std::string x = "Parameter Zuweisung:x:X-Relativ:2:U0=3";
    const std::string y = "Parameter Zuweisung:y:Y-Relativ:2:U1=4";
    const std::string z = "Parameter Zuweisung:z:Z-Relativ:2:U1=4";
    // A Y as the first and as the third assignment of a call; the U index follows its place in the
    // list.
    const std::string y0 = "Parameter Zuweisung:y:Y-Relativ:2:U0=4";
    const std::string y2 = "Parameter Zuweisung:y:Y-Relativ:2:U2=4";
    struct SFall {
        const char* name;
        std::vector<std::string> aufruf;
        CFehlerDaten fehler; // line numbers count the two lines of the first call
    };
    const std::vector<SFall> faelle = {
        {"fewer assignments than declared",
         {"Graphikelementaufruf:Rechteck", "Anzahl Parameter:4", x, y, z, "Kommentar"},
         Erwartet(1119, 13, 8, "Kommentar", "4", {}, "B000020")},
        {"more assignments than declared",
         {"Graphikelementaufruf:Rechteck", "Anzahl Parameter:1", x, y},
         Erwartet(1107, 13, 6, y, "1", {}, "B000020")},
        {"a Y first", {"Graphikelementaufruf:Rechteck", "Anzahl Parameter:1", y0},
         Erwartet(1108, 2, 5, y0, {}, {}, "B000020")},
        {"a Y not after an X", {"Graphikelementaufruf:Rechteck", "Anzahl Parameter:3", x, z, y2},
         Erwartet(1108, 2, 7, y2, {}, {}, "B000020")},
        {"no ':'", {"Graphikelementaufruf"}, Erwartet(1112, 2, 3, "Graphikelementaufruf", {}, {}, "B000020")},
        {"unknown type", {"Graphikelementaufruf:Dreieck:1"},
         Erwartet(1113, 2, 3, "Graphikelementaufruf:Dreieck:1", "Dreieck:1", {}, "B000020")},
        {"file ends after the call line", {"Graphikelementaufruf:Kreis"},
         Erwartet(1114, 2, 3, "", {}, {}, "B000020")},
        {"a count no file meets", {"Graphikelementaufruf:Kreis", "Anzahl:99999999"},
         Erwartet(1119, 13, 4, "Anzahl:99999999", "99999999", {}, "B000020")},
        {"count line without ':'", {"Graphikelementaufruf:Kreis", "Anzahl"},
         Erwartet(1115, 2, 4, "Anzahl", {}, {}, "B000020")},
        {"a position of kind 1", {"Graphikelementaufruf:Kreis", "Anzahl:1",
                                  "Parameter Zuweisung:x:X-Relativ:1:U0=3"},
         Erwartet(1118, 22, 5, "Parameter Zuweisung:x:X-Relativ:1:U0=3", {}, "1", "B000020")},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_dateien = CBasisDateiListe();
        Datei("B000020", {"Kommentar"});
        m_e = nullptr;
        std::vector<std::string> zeilen = {"Graphikelementaufruf:Kreis", "Anzahl Parameter:0"};
        zeilen.insert(zeilen.end(), f.aufruf.begin(), f.aufruf.end());
        EXPECT_EQ(Werte(zeilen), 1);
        EXPECT_EQ(m_e->m_Fehler.m_Daten, f.fehler);
        EXPECT_EQ(m_e->m_nStatus, 2);
        // A call that fails is not left half read in the list: only the Kreis before it, type 2,
        // remains.
        EXPECT_EQ(Typen(), std::vector<int>{2});
    }
}

TEST_F(Graphikelement, StatementErrors)
{
    struct SFall {
        const char* name;
        std::vector<std::string> zeilen;
        int nSeite;
        // The number of entries in m_U. A plain count in the file must equal it, so 2 against 3 is
        // error 1085, while "?" accepts the number as it is.
        std::size_t nT;
        CFehlerDaten fehler;
    };
    // The entry is B000020 in every case, so its name is filled in here.
    auto F = [](int nOrt, short nNr, int nZeile, std::string zeile, std::string info = {},
                std::string wert = {}) {
        return Erwartet(nOrt, nNr, nZeile, std::move(zeile), std::move(info), std::move(wert),
                        "B000020");
    };
    // An error names the line being read, or 0 for a file without lines. One definition too many
    // fails on its own line, one too few on the line that ends the list. The jump back to L has
    // the constant condition 1, so it runs on until the limit of 100000, which becomes the info.
    const std::vector<SFall> faelle = {
        {"empty file", {}, 1, 0, F(1073, 2, 0, "")},
        {"Bearbeitungsseite without ':'", {"Bearbeitungsseite"}, 1, 0, F(1074, 2, 1, "Bearbeitungsseite")},
        {"declared side not the top", {"Bearbeitungsseite:links:x"}, 1, 0,
         F(1075, 19, 1, "Bearbeitungsseite:links:x", "links")},
        {"permitted sides without ':'", {"zulässige Bearbeitungsseiten"}, 1, 0,
         F(1076, 2, 1, "zulässige Bearbeitungsseiten")},
        {"side outside 1..6", {"zulässige Bearbeitungsseiten:oben:x"}, 0, 0,
         F(1078, 19, 1, "zulässige Bearbeitungsseiten:oben:x", "oben")},
        {"side not permitted", {"zulässige Bearbeitungsseiten:oben,links"}, 2, 0,
         F(1079, 20, 1, "zulässige Bearbeitungsseiten:oben,links")},
        {"mirror axes without ':'", {"zulässige Spiegelachsen"}, 1, 0,
         F(1080, 2, 1, "zulässige Spiegelachsen")},
        {"no mirror-axis code", {"zulässige Spiegelachsen:X"}, 0, 0,
         F(1081, 100, 1, "zulässige Spiegelachsen:X")},
        {"variables without ':'", {"Anzahl Variablen-Parameter"}, 1, 0,
         F(1083, 2, 1, "Anzahl Variablen-Parameter")},
        {"more variables than any file holds", {"Anzahl Variablen-Parameter:2000000000"}, 1, 0,
         F(1083, 2, 1, "Anzahl Variablen-Parameter:2000000000", "2000000000")},
        {"parameter count without ':'", {"Anzahl Basiselement Parameter"}, 1, 0,
         F(1084, 2, 1, "Anzahl Basiselement Parameter")},
        {"parameter count differs", {"Anzahl Basiselement Parameter:2:a"}, 1, 3,
         F(1085, 11, 1, "Anzahl Basiselement Parameter:2:a", "2", "3")},
        {"more definitions than parameters", {"Anzahl Basiselement Parameter:?", PDX, PDX}, 1, 1,
         F(1086, 12, 3, PDX, "1")},
        {"position parameter on no usable axis",
         {"Anzahl Basiselement Parameter:1", "Parameter Definition:X:keine Achszuordnung:2::::"}, 1,
         1, F(1087, 85, 2, "Parameter Definition:X:keine Achszuordnung:2::::", "30", "20")},
        {"fewer definitions than parameters",
         {"Anzahl Basiselement Parameter:?", PDX, "Kommentar"}, 1, 2, F(1088, 12, 3, "Kommentar", "2")},
        {"failed definition check",
         {"Anzahl Basiselement Parameter:1", "Parameter Definition:X:X-Relativ:2:5:::"}, 1, 1,
         F(18010, 4, 2, "Parameter Definition:X:X-Relativ:2:5:::", "5", "0.000")},
        {"parameter block inside the parameter list",
         {"Anzahl Basiselement Parameter:1", "Parameter Block Anfang"}, 1, 1,
         F(1077, 2, 2, "Parameter Block Anfang")},
        {"parameter block outside", {"Kommentar", "Parameter Block Anfang"}, 1, 0,
         F(1077, 2, 2, "Parameter Block Anfang")},
        {"test output line without ':'", {"Testausgabe Ein/Aus"}, 1, 0,
         F(6003, 2, 1, "Testausgabe Ein/Aus")},
        {"assignment error", {"Parameter Zuweisung:a:X-Relativ:2:Q0=1"}, 1, 0,
         F(9010, 8, 1, "Parameter Zuweisung:a:X-Relativ:2:Q0=1", "Q0")},
        {"endless jump", {"Sprungziel:L", "Sprungbedingung:L:1"}, 1, 0,
         F(1116, 2, 2, "Sprungbedingung:L:1", "100000")},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_dateien = CBasisDateiListe();
        Datei("B000020", {"Kommentar"});
        // The passed values are 0 and X-relative. In the case with error 18010 it is this 0 that
        // fails against the 5 in the definition.
        m_U.assign(f.nT, Par(0, 2, 0));
        // This case needs a passed parameter without an axis, because its definition assigns none
        // either.
        if (f.fehler.m_nFehlerort == 1087)
            m_U[0].m_nAchsCode = CParameterEintrag::ACHSE_KEINE;
        m_e = Eintrag("B000020", f.nSeite);
        EXPECT_EQ(Werte(f.zeilen, f.nSeite), 1);
        EXPECT_EQ(m_e->m_Fehler.m_Daten, f.fehler);
        EXPECT_EQ(m_e->m_nStatus, 2);
    }
}

TEST_F(Graphikelement, FileLookupAndEnd)
{
    // No definition files at all, then no graphic-element file.
    m_dateien = CBasisDateiListe();
    // Werte keeps an existing entry, so this one serves every evaluation in the test.
    m_e = Eintrag("B000020");
    EXPECT_EQ(m_e->WerteGraphikelementAus(m_aufrufer, 11), 1);
    // No line has been read at this point, so the line number is 0 and the text empty. In both
    // failed lookups the info is the name of the entry.
    EXPECT_EQ(m_e->m_Fehler.m_Daten, Erwartet(1071, 14, 0, "", "B000020", {}, "B000020"));
    Datei("B000020", {"Kommentar"});
    EXPECT_EQ(m_e->WerteGraphikelementAus(m_aufrufer, 11), 1);
    EXPECT_EQ(m_e->m_Fehler.m_Daten, Erwartet(1072, 14, 0, "", "B000020", {}, "B000020"));

    // "Auswertung beenden" ends with 0 without asking for a tool; the status stays.
    m_werkzeug.m_Typen.clear();
    // The entry has been through two failed lookups, so its status is set to a known value for the
    // check below.
    m_e->m_nStatus = 0;
    // Q0 in the last line would fail with error 9010, so the result 0 shows that nothing after the
    // end statement is evaluated.
    ASSERT_EQ(Werte({"Anzahl Variablen-Parameter:1", "Auswertung beenden",
                     "Parameter Zuweisung:a:X-Relativ:2:Q0=1"}),
              0);
    EXPECT_EQ(m_e->m_nStatus, 0);
    EXPECT_EQ(m_e->m_aVParameter.size(), 1u);

    // Base-element statements are passed over; a tool block ending the file ends it too.
    m_dateien = CBasisDateiListe();
    Datei("B000020", {"Kommentar"});
    ASSERT_EQ(Werte({"NC-Unterprogramm", "Richtungsvektor", "Auswertung abbrechen:3",
                     "Werkzeugparameter", "WZ-Typ:Bohrer"}, 1, 0, 12),
              0);
    // Only the 12 of this run is in the list; the evaluation before it ran with job code 11 and
    // asked for no tool.
    EXPECT_EQ(m_werkzeug.m_aAuftraege, std::vector<int>{12});

    // A tool search that finds nothing leaves status 1.
    m_dateien = CBasisDateiListe();
    Datei("B000020", {"Kommentar"});
    m_werkzeug.m_bKeinWerkzeug = true;
    EXPECT_EQ(Werte({"Werkzeugparameter", "WZ-Typ:Bohrer"}), 1);
    // Status 1 sets a search without result apart from a faulty definition, which leaves 2,
    // although the return value is 1 in both cases.
    EXPECT_EQ(m_e->m_nStatus, 1);
}

// G10 and G11 are written only where the caller's G array has them.
TEST_F(Graphikelement, SideAndRotationOnlyInsideG)
{
    // Eleven entries are G0 to G10: there is a place for the side but none for the rotation.
    m_G.resize(11);
    // No side has this number, so the 2 expected below can only come from the evaluation.
    m_G[10].m_dWert = -1;
    m_e = Eintrag("B000020", 2, 1);
    ASSERT_EQ(Werte({"zulässige Spiegelachsen:X"}, 2, 1), 0);
    // The array is not lengthened to make room for G11.
    EXPECT_EQ(m_G.size(), 11u);
    EXPECT_EQ(m_G[10].m_dWert, 2.0);
}

} // namespace

} // namespace graphikelementtest
