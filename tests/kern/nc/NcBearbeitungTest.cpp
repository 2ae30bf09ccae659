// The machining blocks of one element: its NC parameters as NC words, exactly.

#include "NcFixture.h"

#include "kern/datenmodell/BasisEintrag.h"

#include <clocale>

namespace ncbearbeitungtest {

namespace {

// Feeds lists of parameter codes and values to CNcProgramm and checks the program text and the
// errors that come out. Element turns a row's list into a CBasisEintrag in the same order, and
// ErzeugeBearbeitung writes its blocks. On success it returns 0 and the text holds the coolant
// pair M08 and M09 around the parameter blocks, with M functions after it. On a fault it returns
// 1, reports one location and number, and M09 is absent. Each test has its own fixture and writer,
// so block numbers begin at N2 and no feed or error carries over.
struct SNc {
    short nCode;
    double dWert;
    // The table accepts 2, 3 and 4; 1 and 5 end the element with error 6 at location 15001.
    short nArt = 2;
    // 20 adds the place's X offset: on place 1 an R parameter of 5.0 becomes 1005.000 and an X of
    // -1.0 becomes 999.000. With the default 30 the value stays as given.
    short nAchsCode = 30;
};

struct SBearbeitungsFall {
    const char* name;
    std::vector<SNc> aPar;
    std::vector<std::string> erwartet; // the blocks between M08 and M09
    // M functions land here. The value is cut to a whole number and 100 comes off, so 107.9 gives
    // M7, while 99.9 and 250 give no block.
    std::vector<std::string> danach = {};  // blocks after M09
    short nSeite = 1;
    // Together with the side this settles whether an arc is mirrored: direction 2 on side 2 gives
    // G3 with 0 but G2 with 1, and direction 3 on side 1 gives G3 with 0 but G2 with 3.
    short nDrehung = 0;
    const char* unterprogramm = "";
};

void PrintTo(const SBearbeitungsFall& f, std::ostream* os) { *os << f.name; }

std::unique_ptr<CBasisEintrag> Element(const std::vector<SNc>& aPar, short nSeite = 1,
                                       short nDrehung = 0, const char* unterprogramm = "")
{
    auto e = std::make_unique<CBasisEintrag>();
    e->m_nSeite = nSeite;
    e->m_nDrehung = nDrehung;
    e->m_nAufspannplatz = 1; // X offset 1000
    *e->m_pstrNcUnterprogramm = unterprogramm;
    for (const SNc& s : aPar) {
        CParameterEintrag p;
        p.m_nQuellIndex = s.nCode;
        p.m_dWert = s.dWert;
        p.m_nArt = s.nArt;
        p.m_nAchsCode = s.nAchsCode;
        e->m_aNcParameter.push_back(p);
    }
    return e;
}

// Point and arc codes are collected in any order and written as one block once complete, while a
// single axis code is written at once: in PunktInBeliebigerFolge X9.000 precedes the point begun
// before it. A finished point frees its codes for the next one. An arc's plane follows from the
// end and centre codes given, and G01 after it returns to straight moves.
const SBearbeitungsFall kFaelle[] = {
    {"RParameter", {{5, 1.5}, {12, -0.25, 3}, {999, 7.0, 4}},
     {"R5=1.500", "R12=-0.250", "R999=7.000", "L100"}, {}, 1, 0, "L100"},
    {"Vorschub", {{1001, 1500.0}, {1001, 0.04}}, {"F1500.0", "F0.0"}},
    {"AchsenUndDrehachsen",
     {{1002, 10.0}, {1003, 20.0}, {1004, -5.0}, {1016, 90.0}, {1017, 0.0}, {1018, 45.5}},
     {"X10.000", "Y20.000", "Z-5.000", "A90.000", "B0.000", "C45.500"}},
    {"AchsCode20NimmtPlatzversatz", {{10, 5.0, 2, 20}, {1002, -1.0, 2, 20}, {1003, 3.0, 2, 22}},
     {"R10=1005.000", "X999.000", "Y3.000"}},
    {"SpindeldrehzahlHierNicht", {{1000, 18000.0}}, {}},
    {"PunktInBeliebigerFolge", {{1007, 3.0}, {1005, 1.0}, {1002, 9.0}, {1006, 2.0}},
     {"X9.000", "X1.000 Y2.000 Z3.000"}},
    {"PunktcodesNachPunktWiederFrei",
     {{1005, 1.0}, {1006, 2.0}, {1007, 3.0}, {1007, 6.0}, {1006, 5.0}, {1005, 4.0}},
     {"X1.000 Y2.000 Z3.000", "X4.000 Y5.000 Z6.000"}},
    {"BogenXY", {{1012, 10.0}, {1008, 5.0}, {1011, 2.0}, {1009, 6.0}, {1013, 20.0}},
     {"G2 X10.000 Y20.000 I5.000 J6.000", "G01"}},
    {"BogenXZ", {{1011, 3.0}, {1012, 1.0}, {1014, -2.0}, {1008, 0.5}, {1010, -1.0}},
     {"G3 X1.000 Z-2.000 I0.500 K-1.000", "G01"}},
    {"BogenYZ", {{1011, 2.0}, {1013, 1.0}, {1014, 2.0}, {1009, 3.0}, {1010, 4.0}},
     {"G2 Y1.000 Z2.000 J3.000 K4.000", "G01"}},
    // An end Z collected beside an XY arc goes into the arc block (a helix).
    {"BogenMitZusaetzlichemZ",
     {{1014, -3.0}, {1011, 2.0}, {1012, 1.0}, {1013, 2.0}, {1008, 0.0}, {1009, 1.0}},
     {"G2 X1.000 Y2.000 Z-3.000 I0.000 J1.000", "G01"}},
    {"RichtungRechtsDrehung0Gespiegelt",
     {{1011, 2.0}, {1012, 1.0}, {1013, 2.0}, {1008, 3.0}, {1009, 4.0}},
     {"G3 X1.000 Y2.000 I3.000 J4.000", "G01"}, {}, 2, 0},
    {"RichtungRechtsDrehung1NichtGespiegelt",
     {{1011, 2.0}, {1012, 1.0}, {1013, 2.0}, {1008, 3.0}, {1009, 4.0}},
     {"G2 X1.000 Y2.000 I3.000 J4.000", "G01"}, {}, 2, 1},
    {"RichtungObenDrehung3Gespiegelt",
     {{1011, 3.0}, {1012, 1.0}, {1013, 2.0}, {1008, 3.0}, {1009, 4.0}},
     {"G2 X1.000 Y2.000 I3.000 J4.000", "G01"}, {}, 1, 3},
    // 2.5 is no direction: the arc waits for a valid one, and 2.5 may come twice.
    {"Richtung2Komma5Uebergangen",
     {{1011, 2.5}, {1012, 1.0}, {1013, 2.0}, {1008, 3.0}, {1009, 4.0}, {1011, 2.5}, {1011, 3.0}},
     {"G3 X1.000 Y2.000 I3.000 J4.000", "G01"}},
    {"Codes1019Bis1022OhneBlock", {{1019, 1.0}, {1020, 1.0}, {1021, 1.0}, {1022, 1.0}}, {}},
    {"MFunktion100GibtM0", {{1015, 100.0}}, {}, {"M0"}},
    {"MFunktion145WieGeschrieben", {{1015, 145.0}}, {}, {"M45"}},
    {"MFunktion250OhneBlock", {{1015, 250.0}}, {}, {}},
    {"MFunktionUnter100Uebergangen", {{1015, 99.9}, {1015, 107.9}}, {}, {"M7"}},
};

class NcBearbeitung : public testing::TestWithParam<SBearbeitungsFall> {};

TEST_P(NcBearbeitung, Bloecke)
{
    const SBearbeitungsFall& f = GetParam();
    CNcFixture fix;
    CNcProgramm nc(fix.m_Umgebung);
    const auto e = Element(f.aPar, f.nSeite, f.nDrehung, f.unterprogramm);
    ASSERT_EQ(nc.ErzeugeBearbeitung(*e), 0);
    EXPECT_TRUE(fix.m_Fehler.m_aFehler.empty());

    std::vector<std::string> erwartet = {"N2 M08"};
    // Raised by two before each use: for Vorschub the list becomes N2 M08, N4 F1500.0, N6 F0.0, N8
    // M09.
    int n = 2;
    for (const std::string& s : f.erwartet)
        erwartet.push_back("N" + std::to_string(n += 2) + " " + s);
    erwartet.push_back("N" + std::to_string(n += 2) + " M09");
    for (const std::string& s : f.danach)
        erwartet.push_back("N" + std::to_string(n += 2) + " " + s);
    EXPECT_EQ(CNcFixture::Zeilen(nc.Programmtext()), erwartet);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcBearbeitung, testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// The last feed written stays in the writer, here 800 after 2500.
TEST(NcBearbeitung, VorschubBleibtFuerDenUebergang)
{
    CNcFixture fix;
    CNcProgramm nc(fix.m_Umgebung);
    ASSERT_EQ(nc.ErzeugeBearbeitung(*Element({{1001, 2500.0}, {1001, 800.0}})), 0);
    EXPECT_EQ(nc.m_dVorschub, 800.0);
}

// Under a comma locale the numbers keep their '.'.
TEST(NcBearbeitung, KommaLocale)
{
    // Copied into a string, because the next setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string alt = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    CNcFixture fix;
    CNcProgramm nc(fix.m_Umgebung);
    const int nErgebnis = nc.ErzeugeBearbeitung(*Element({{3, 1.25}, {1001, 99.5}}));
    // Restored before the first assertion, which could leave the test early and keep the comma
    // locale for the tests that follow in this process.
    std::setlocale(LC_ALL, alt.c_str());
    ASSERT_EQ(nErgebnis, 0);
    EXPECT_EQ(CNcFixture::Zeilen(nc.Programmtext()),
              (std::vector<std::string>{"N2 M08", "N4 R3=1.250", "N6 F99.5", "N8 M09"}));
}

struct SFehlerFall {
    // Owns its text, since names such as Doppelt1005 are put together at run time.
    std::string name;
    std::vector<SNc> aPar;
    int nOrt;
    int nNr;
    short nSeite = 1;
    const char* unterprogramm = "";
};

void PrintTo(const SFehlerFall& f, std::ostream* os) { *os << f.name; }

std::vector<SFehlerFall> FehlerFaelle()
{
    std::vector<SFehlerFall> a;
    // Every collect code twice before its point or arc is complete.
    const std::pair<short, int> kDoppelt[] = {
        {1005, 15003}, {1006, 15004}, {1007, 15005}, {1012, 15006}, {1013, 15007},
        {1014, 15008}, {1008, 15009}, {1009, 15010}, {1010, 15011}, {1011, 15012},
        {1019, 15033}, {1020, 15034}, {1021, 15035}, {1022, 15035}};
    // 2.0 and 3.0 are both valid directions, so the row for 1011 fails on the repetition and not
    // on the value; 2.5 would be passed over.
    for (const auto& [nCode, nOrt] : kDoppelt)
        a.push_back({"Doppelt" + std::to_string(nCode), {{nCode, 2.0}, {nCode, 3.0}}, nOrt, 71});
    // Both values are valid M functions; one below 100 would not count as the first.
    a.push_back({"ZweiteMFunktion", {{1015, 100.0}, {1015, 120.0}}, 15002, 71});
    a.push_back({"Art5", {{5, 1.0}, {6, 1.0, 5}}, 15001, 6});
    a.push_back({"Art1", {{5, 1.0, 1}}, 15001, 6});
    a.push_back({"Code1023", {{1023, 1.0}}, 15014, 70});
    // The direction alone triggers the side check, before the arc has its end or centre.
    a.push_back({"BogenUnten", {{1011, 2.0}}, 15013, 20, 3});
    a.push_back({"UngueltigeSeite", {{1011, 3.0}}, 15013, 20, 0});
    // Written as it stands, this name would put M30 into the program as a line of its own.
    a.push_back({"UnterprogrammMitZeilenumbruch", {}, 15036, 70, 1, "L100\r\nM30"});
    a.push_back({"UnterprogrammNichtAscii", {}, 15036, 70, 1, "L100 \xC3\xA4"});
    return a;
}

class NcBearbeitungFehler : public testing::TestWithParam<SFehlerFall> {};

TEST_P(NcBearbeitungFehler, GemeldetUndAbgebrochen)
{
    const SFehlerFall& f = GetParam();
    CNcFixture fix;
    CNcProgramm nc(fix.m_Umgebung);
    EXPECT_EQ(nc.ErzeugeBearbeitung(*Element(f.aPar, f.nSeite, 0, f.unterprogramm)), 1);
    // Compares the whole list, so a second error reported after the first fails the test too.
    EXPECT_EQ(fix.Fehler(), (std::vector<std::pair<int, int>>{{f.nOrt, f.nNr}}));
    EXPECT_EQ(nc.m_FehlerInfo.m_Daten.m_nFehlerort, f.nOrt);
    // Nothing after the fault, and never the coolant off of a finished element.
    EXPECT_EQ(nc.Programmtext().find("M09"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcBearbeitungFehler, testing::ValuesIn(FehlerFaelle()),
                         [](const auto& info) { return info.param.name; });

} // namespace

} // namespace ncbearbeitungtest
