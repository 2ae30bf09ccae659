// Travel points between two elements from prepared position records: element "von" ends at
// (60, 470, 150) and element "nach" starts at (200, 450, 140), both on place 1 at X 1000.

#include "NcFixture.h"

namespace ncverfahrwegtest {

namespace {

using Punkte = std::vector<std::array<double, 3>>;
using Fehlerliste = std::vector<std::pair<int, int>>;

// Setze copies these values into a CNcPosition. The field order is that of the brace lists in the
// table; the angle comes last with a default, so that most rows can leave it out.
struct SPos {
    short nSeite, nFahrfall;
    double dSicherheitsZ, dAnfahrebene, dRueckzug, dAnfahrX, dAnfahrY, dAnfahrZ;
    double dWinkel3 = CNcOrientierung::WINKEL_NICHT_GESETZT;
};

// An element switched off by bVon or bNach is passed as a null pointer. A fehler of {0, 0} means
// that the row has to succeed.
struct SWegFall {
    const char* name;
    bool bVon, bNach;
    SPos von, nach;
    int bPlatzversatz, bUeber;
    Punkte erwartet;
    short nNullpunktAbPunkt;
    std::pair<int, int> fehler;
};

void PrintTo(const SWegFall& f, std::ostream* os) { *os << f.name; }

const SPos kOben{1, 1, 300, 195, 195, 0, 0, 0};
// The place adds 1000 to X, so 60 becomes 1060 and 200 becomes 1200; OhnePlatzversatz keeps 200.
// On side 2 the end at Y 470 lies behind the plane 400, so the path goes out to Y 400 before it
// rises to 330. With the plane at 480 it rises at once.
const SWegFall kWegFaelle[] = {
    {"OhneElemente", false, false, kOben, kOben, 1, 1, {}, 0, {}},
    {"NurAnkunftOben", false, true, kOben, kOben, 1, 1,
     {{1200, 450, 300}, {1200, 450, 140}}, 0, {}},
    {"NurAbfahrtOben", true, false, kOben, kOben, 1, 1, {{1060, 470, 300}}, 0, {}},
    {"AbfahrtRechtsHinterDerEbene", true, false, {2, 2, 330, 400, 400, 70, 400, 150}, kOben, 1, 1,
     {{1060, 470, 150}, {1070, 400, 150}, {1070, 400, 330}}, 2, {}},
    {"DirektRechtsZurWeiterAussenLiegendenEbene", true, true,
     {2, 2, 330, 400, 400, 70, 400, 150}, {2, 2, 330, 380, 380, 200, 380, 140}, 1, 0,
     {{1060, 470, 150}, {1070, 400, 150}, {1070, 380, 150}, {1200, 380, 140}, {1200, 450, 140}},
     0, {}},
    {"AbfahrtRechtsVorDerEbene", true, false, {2, 2, 330, 480, 400, 70, 480, 150}, kOben, 1, 1,
     {{1060, 470, 150}, {1060, 470, 330}}, 1, {}},
    {"DirektAnfangEbenenVereint", true, true, {5, 5, 330, 980, 980, 0, 0, 0},
     {5, 5, 330, 975, 975, 0, 0, 0}, 1, 0,
     {{975, 470, 150}, {975, 450, 140}, {1200, 450, 140}}, 0, {}},
    {"DirektVerschiedeneAnfahrseiten", true, true, kOben, {2, 2, 330, 400, 400, 0, 400, 0}, 1, 0,
     {}, 0, {16005, 19}},
    // Same side, other direction: leaving keeps its own height, arriving takes the higher.
    {"AndererWinkelGleicheSeite", true, true, {2, 1, 300, 195, 400, 0, 0, 0, 10.0},
     {2, 1, 350, 195, 400, 0, 0, 0, 20.0}, 1, 1,
     {{1060, 470, 300}, {1200, 450, 350}, {1200, 450, 140}}, 0, {}},
    {"OhnePlatzversatz", false, true, kOben, kOben, 0, 1, {{200, 450, 300}, {200, 450, 140}}, 0, {}},
    // From below: down to the plane, sideways to the retract plane, up.
    {"AbfahrtVonUnten", true, false, {2, 3, 330, 30, 400, 0, 0, 0}, kOben, 1, 1,
     {{1060, 470, 30}, {1060, 400, 30}, {1060, 400, 330}}, 2, {}},
    {"AbfahrtVonUntenObenGearbeitet", true, false, {1, 3, 330, 30, 400, 0, 0, 0}, kOben, 1, 1,
     {}, 0, {16006, 19}},
};

class NcVerfahrweg : public testing::TestWithParam<SWegFall> {};

// Sets only the fields listed in SPos; the others keep what the program object gave them.
void Setze(CNcPosition& p, const SPos& s)
{
    p.m_Orientierung.m_nSeite = s.nSeite;
    p.m_Orientierung.m_dWinkel3 = s.dWinkel3;
    p.m_nFahrfall = s.nFahrfall;
    p.m_dSicherheitsZ = s.dSicherheitsZ;
    p.m_dAnfahrebene = s.dAnfahrebene;
    p.m_dRueckzugsebene = s.dRueckzug;
    p.m_dAnfahrX = s.dAnfahrX;
    p.m_dAnfahrY = s.dAnfahrY;
    p.m_dAnfahrZ = s.dAnfahrZ;
}

TEST_P(NcVerfahrweg, Punkte)
{
    const SWegFall& c = GetParam();
    CNcFixture f;
    // Both elements are created in every row, even if the call gets a null pointer for one of
    // them.
    CBasisEintrag& von = f.Element(1, 0, 3);
    von.m_dEndeX = 60, von.m_dEndeY = 470, von.m_dEndeZ = 150;
    CBasisEintrag& nach = f.Element(1, 0, 3);
    nach.m_dStartX = 200, nach.m_dStartY = 450, nach.m_dStartZ = 140;
    CNcProgramm nc(f.m_Umgebung);
    // The call below works from these two records, so they have to be filled first.
    Setze(nc.m_PosVon, c.von);
    Setze(nc.m_PosNach, c.nach);
    // No row expects 9, so a result of 0 proves that the calculation wrote the field itself.
    nc.m_nNullpunktAbPunkt = 9;
    const short nErgebnis = nc.BerechneVerfahrweg(c.bPlatzversatz, c.bVon ? &von : nullptr,
                                                  c.bNach ? &nach : nullptr, c.bUeber);
    EXPECT_EQ(nErgebnis, c.fehler.first == 0 ? 0 : 1);
    EXPECT_EQ(f.Fehler(), (c.fehler.first == 0 ? Fehlerliste{} : Fehlerliste{c.fehler}));
    // Only the first m_nAnzahlPunkte entries belong to the path.
    const Punkte punkte(nc.m_aPunkte.begin(), nc.m_aPunkte.begin() + nc.m_nAnzahlPunkte);
    // An error row with an empty list leaves the points unchecked. OhneElemente also has an empty
    // list but no error, so there the path really has to be empty.
    if (c.fehler.first == 0 || !c.erwartet.empty()) {
        EXPECT_EQ(punkte, c.erwartet);
    }
    if (c.fehler.first == 0) {
        EXPECT_EQ(nc.m_nNullpunktAbPunkt, c.nNullpunktAbPunkt);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, NcVerfahrweg, testing::ValuesIn(kWegFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace ncverfahrwegtest
