#include "BasisEintragFixture.h"

#include <array>
#include <string>
#include <vector>

namespace vektortest {

namespace {

const std::string PZ = "Parameter Zuweisung:";

class Vektor : public BasisEintragFixture {
protected:
    int Lies(CBasisEintrag& e, std::vector<std::string> zeilen, std::string& zeile)
    {
        CBasisFileLeser& leser = Anweisung(e, std::move(zeilen), zeile);
        return CBasisFile::IstAnweisung(zeile, "Richtungsvektor")
                   ? e.LeseRichtungsvektor(leser, 8, zeile)
                   : e.LeseReferenzvektor(leser, 8, zeile);
    }

    static std::array<double, 3> Richtung(const CBasisEintrag& e)
    {
        return {e.m_dRichtungX, e.m_dRichtungY, e.m_dRichtungZ};
    }
};

std::vector<std::string> Richtungsvektor(const std::string& x, const std::string& y,
                                         const std::string& z)
{
    return {"Richtungsvektor", PZ + "x:" + x + ":2:U0=" + (x == "keine Achszuordnung" ? "7" : "1"),
            PZ + "y:" + y + ":2:U1=2", PZ + "z:" + z + ":2:U2=-1",
            PZ + "w:keine Achszuordnung:4:U3=0.5", "NC-Unterprogramm:L1"};
}

// Components read in the element's view are stored on the machine axes of side and rotation.
TEST_F(Vektor, ComponentsFollowSideAndRotation)
{
    const struct {
        int nSeite;
        int nDrehung;
        bool bGespiegelt;
        int nWinkelCode;
        std::array<double, 3> erwartet; // from X 1, Y 2, Z -1
    } faelle[] = {
        {1, 0, false, 0, {1, 2, -1}},
        {3, 0, false, 0, {1, -2, 1}},
        {2, 0, false, 0, {1, 1, 2}},
        {5, 1, false, 0, {1, 1, -2}},
        {6, 2, false, 0, {-1, -2, 1}},
        {1, 0, true, 0, {2, 1, -1}},  // exchange flag: X and Y change places
        {1, 0, false, 1, {2, 1, -1}}, // a quarter-turned call swaps them in the assignment
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "side " << f.nSeite << " rotation " << f.nDrehung
                                          << " mirrored " << f.bGespiegelt << " angle "
                                          << f.nWinkelCode);
        auto e = Eintrag("B000020", f.nSeite, f.nDrehung);
        e->m_bGespiegelt = f.bGespiegelt ? 1 : 0;
        e->m_nWinkelCode = static_cast<short>(f.nWinkelCode);
        std::string zeile;
        ASSERT_EQ(Lies(*e, Richtungsvektor("X-Relativ", "Y-Relativ", "Z-Relativ"), zeile), 0)
            << ::testing::PrintToString(e->m_Fehler.m_Daten);
        EXPECT_EQ(Richtung(*e), f.erwartet);
        EXPECT_EQ(e->m_dVektorwert, 0.5);
        EXPECT_EQ(zeile, "NC-Unterprogramm:L1");
        EXPECT_EQ(e->m_nZeilenzaehler, 6);
    }
    EXPECT_EQ(m_richtung.m_aGeprueft.size(), std::size(faelle));
}

TEST_F(Vektor, TopSideDownwardsIsTheSideVector)
{
    auto e = Eintrag("B000020", 1, 0);
    std::string zeile;
    ASSERT_EQ(Lies(*e, {"Richtungsvektor", PZ + "x:X-Relativ:2:U0=0", PZ + "y:Y-Relativ:2:U1=0",
                        PZ + "z:Z-Relativ:2:U2=-1", PZ + "w:keine Achszuordnung:2:U3=0"},
                   zeile),
              0);
    EXPECT_EQ(Richtung(*e), (std::array<double, 3>{0, 0, -1}));
    EXPECT_EQ(zeile, "");
}

TEST_F(Vektor, ComponentWithoutAxisCountsButLeavesTheVector)
{
    auto e = Eintrag("B000020", 1, 0);
    e->m_dRichtungX = 9;
    std::string zeile;
    ASSERT_EQ(Lies(*e, Richtungsvektor("keine Achszuordnung", "Y-Relativ", "Z-Minus-Relativ"), zeile),
              0);
    EXPECT_EQ(Richtung(*e), (std::array<double, 3>{9, 2, 1}));
}

TEST_F(Vektor, ReferenceVectorTakesThreeAndSkipsTheCheck)
{
    auto e = Eintrag("B000020", 4, 0);
    std::string zeile;
    ASSERT_EQ(Lies(*e, {"Referenzvektor X-Relativ", PZ + "x:X-Relativ:2:U0=1",
                        PZ + "y:Y-Relativ:2:U1=0", PZ + "z:Z-Relativ:2:U2=0", "Kommentar"},
                   zeile),
              0);
    EXPECT_EQ((std::array<double, 3>{e->m_dReferenzX, e->m_dReferenzY, e->m_dReferenzZ}),
              (std::array<double, 3>{1, 0, 0}));
    EXPECT_TRUE(m_richtung.m_aGeprueft.empty());
}

TEST_F(Vektor, Errors)
{
    const std::string x = PZ + "x:X-Relativ:2:U0=1";
    const std::string y = PZ + "y:Y-Relativ:2:U1=0";
    const std::string z = PZ + "z:Z-Relativ:2:U2=0";
    const std::string w = PZ + "w:keine Achszuordnung:2:U3=0";
    const struct {
        const char* name;
        std::vector<std::string> zeilen;
        CFehlerDaten erwartet;
    } faelle[] = {
        {"direction with three assignments", {"Richtungsvektor", x, y, z, "Kommentar"},
         Erwartet(1051, 13, 5, "Kommentar", "4")},
        {"direction with five assignments", {"Richtungsvektor", x, y, z, w, w},
         Erwartet(1048, 13, 6, w, "4")},
        {"reference with four assignments", {"Referenzvektor X-Relativ", x, y, z, w},
         Erwartet(1048, 13, 5, w, "3")},
        {"relative component of kind 3", {"Referenzvektor X-Relativ", PZ + "x:X-Relativ:3:U0=1", y, z},
         Erwartet(1050, 22, 2, PZ + "x:X-Relativ:3:U0=1", {}, "3")},
        {"component of kind 4 without axis",
         {"Referenzvektor X-Relativ", PZ + "x:keine Achszuordnung:4:U0=1", y, z, "Kommentar"},
         Erwartet(1053, 22, 5, "Kommentar", {}, "4")},
        {"assignment error", {"Referenzvektor X-Relativ", PZ + "x:X-Relativ:2:U7=1"},
         Erwartet(9011, 9, 2, PZ + "x:X-Relativ:2:U7=1", "7")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto e = Eintrag("B000020");
        std::string zeile;
        EXPECT_EQ(Lies(*e, f.zeilen, zeile), 1);
        EXPECT_EQ(e->GibStatus(), 2);
        EXPECT_EQ(e->m_Fehler.m_Daten, f.erwartet);
    }

    auto e = Eintrag("B000020");
    e->m_pBgDaten = nullptr;
    std::string zeile;
    EXPECT_EQ(Lies(*e, {"Richtungsvektor"}, zeile), 1);
    EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(1047, 8, 1, {}));
}

TEST_F(Vektor, RejectedDirectionFailsWithoutLine)
{
    m_richtung.m_aAntworten = {0};
    Datei("B000020", Richtungsvektor("X-Relativ", "Y-Relativ", "Z-Relativ"));
    auto e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->GibStatus(), 2);
    EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(10053, 87, 0, {}, {}, {}, "B000020"));
    ASSERT_EQ(m_richtung.m_aGeprueft.size(), 1u);
    EXPECT_EQ(m_richtung.m_aGeprueft[0], (std::array<double, 3>{1, 2, -1}));
}

} // namespace

} // namespace vektortest
