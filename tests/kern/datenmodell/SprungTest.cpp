#include "BasisEintragFixture.h"

#include <string>
#include <vector>

namespace {

class Sprung : public BasisEintragFixture {
protected:
    const std::string Z = "Parameter Zuweisung:z:keine Achszuordnung:4:";
};

TEST_F(Sprung, BackwardJumpContinuesAfterTheLabel)
{
    Datei("B000020", {"Anzahl Variablen-Parameter:2", "Sprungziel:Schleife", Z + "V0+=1",
                      "Sprungbedingung:Schleife:V0<3", Z + "V1=V0*10"});
    auto e = Eintrag("B000020");
    ASSERT_EQ(Werte(*e), 0) << ::testing::PrintToString(e->m_Fehler.m_Daten);
    EXPECT_EQ(e->m_aVParameter[0].m_dWert, 3.0);
    EXPECT_EQ(e->m_aVParameter[1].m_dWert, 30.0);
    // Each jump set the counter back to the label's line, so the last line is still line 5.
    EXPECT_EQ(e->m_nZeilenzaehler, 5);
}

TEST_F(Sprung, ForwardJumpSkipsLinesAndRegistersLabels)
{
    CBasisFile& datei = Datei(
        "B000020", {"Anzahl Variablen-Parameter:1", "Testausgabe Ein/Aus:1", "Sprungbedingung:Ende:1",
                    Z + "V0=5", "Anfang Testausgabe", "Zeile Testausgabe:x:keine Achszuordnung:4:V0=7",
                    "Sprungziel:Zwischen", "Auswertung abbrechen:12", "Sprungziel:Ende", Z + "V0+=1"});
    for (int nDurchlauf = 1; nDurchlauf <= 2; ++nDurchlauf) {
        SCOPED_TRACE(nDurchlauf);
        auto e = Eintrag("B000020");
        ASSERT_EQ(Werte(*e), 0) << ::testing::PrintToString(e->m_Fehler.m_Daten);
        EXPECT_EQ(e->m_aVParameter[0].m_dWert, 1.0);
        EXPECT_EQ(e->m_nZeilenzaehler, 10);
        EXPECT_TRUE(m_testausgabe.m_aTexte.empty());
        // The second evaluation finds "Ende" in the file's table and jumps straight to it.
        const CSprungzielTabelle& ziele = datei.Sprungziele();
        ASSERT_EQ(ziele.Anzahl(), 2);
        EXPECT_EQ(ziele.Eintrag(0).m_strLabel, "Zwischen");
        EXPECT_EQ(ziele.Eintrag(0).m_nZeile, 7);
        EXPECT_EQ(ziele.Eintrag(1).m_strLabel, "Ende");
        EXPECT_EQ(ziele.Eintrag(1).m_nZeile, 9);
        EXPECT_EQ(ziele.Eintrag(1).m_Position, 9u);
    }
}

TEST_F(Sprung, OnlyAZeroConditionDoesNotJump)
{
    const struct {
        const char* bedingung;
        double dErwartet;
    } faelle[] = {{"0", 1.0}, {"0.0", 1.0}, {"1-1", 1.0}, {"-0.5", 0.0}, {"2", 0.0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bedingung);
        m_dateien.Leere();
        Datei("B000020", {"Anzahl Variablen-Parameter:1",
                          std::string("Sprungbedingung:L:") + f.bedingung, Z + "V0=1",
                          "Sprungziel:L", "Kommentar"});
        auto e = Eintrag("B000020");
        ASSERT_EQ(Werte(*e), 0);
        EXPECT_EQ(e->m_aVParameter[0].m_dWert, f.dErwartet);
    }
}

TEST_F(Sprung, LabelsAreComparedWholeWithBlanks)
{
    Datei("B000020", {"Sprungbedingung:A:1", "Sprungziel: A", "Kommentar"});
    auto e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->m_Fehler.m_Daten,
              Erwartet(1098, 54, 1, "Sprungbedingung:A:1", "A", "1", "B000020"));
}

TEST_F(Sprung, Errors)
{
    const std::string label40(40, 'a');
    const std::string umlaute40 = [] {
        std::string s;
        for (int i = 0; i < 40; ++i)
            s += "\u00e4";
        return s;
    }();
    const struct {
        const char* name;
        std::vector<std::string> zeilen;
        CFehlerDaten erwartet;
    } faelle[] = {
        {"same label at another line", {"Kommentar", "Sprungziel:A", "Sprungziel:A", "x"},
         Erwartet(1091, 62, 3, "Sprungziel:A", "A", "2")},
        {"label of 41 characters", {"Sprungziel:" + label40 + "b", "x"},
         Erwartet(1090, 2, 1, "Sprungziel:" + label40 + "b")},
        {"label of 41 characters met while searching",
         {"Sprungbedingung:A:1", "Sprungziel:" + umlaute40 + "b", "x"},
         Erwartet(1100, 2, 2, "Sprungziel:" + umlaute40 + "b")},
        {"label on the last line", {"Kommentar", "Sprungziel:A"},
         Erwartet(1093, 61, 2, "Sprungziel:A")},
        {"label without ':'", {"Sprungziel"}, Erwartet(1089, 2, 1, "Sprungziel")},
        {"label without ':' met while searching", {"Sprungbedingung:A:1", "Sprungziel", "x"},
         Erwartet(1099, 2, 2, "Sprungziel")},
        {"condition without ':'", {"Sprungbedingung"}, Erwartet(1094, 2, 1, "Sprungbedingung")},
        {"condition without second ':'", {"Sprungbedingung:A"},
         Erwartet(1095, 2, 1, "Sprungbedingung:A")},
        {"label not found", {"Kommentar", "Sprungbedingung:B:1", "Sprungziel:A", "x"},
         Erwartet(1098, 54, 2, "Sprungbedingung:B:1", "B", "2")},
        {"condition error", {"Kommentar", "Sprungbedingung:B:1/0"},
         Erwartet(9031, 17, 2, "Sprungbedingung:B:1/0")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_dateien.Leere();
        Datei("B000020", f.zeilen);
        auto e = Eintrag("B000020");
        EXPECT_EQ(Werte(*e), 1);
        EXPECT_EQ(e->GibStatus(), 2);
        CFehlerDaten erwartet = f.erwartet;
        erwartet.m_strDatei = "B000020";
        EXPECT_EQ(e->m_Fehler.m_Daten, erwartet);
    }

    // 40 characters (umlauts count as one) are accepted.
    m_dateien.Leere();
    Datei("B000020", {"Sprungziel:" + label40, "Sprungbedingung:" + umlaute40 + ":1",
                      "Sprungziel:" + umlaute40, "x"});
    auto e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 0) << ::testing::PrintToString(e->m_Fehler.m_Daten);
}

TEST_F(Sprung, OtherLineIsNoJump)
{
    CBasisFile datei("B000020", {"Kommentar"});
    CBasisFileLeser leser(datei);
    std::string zeile = "Kommentar";
    auto e = Eintrag("B000020");
    EXPECT_EQ(e->WerteSprungAus(leser, zeile), 1);
    EXPECT_EQ(e->m_Fehler.m_Daten.m_nFehlerort, 1104);
    EXPECT_EQ(e->GibStatus(), 2);
}

// A loop whose condition never turns 0 is stopped by the limit on executed lines.
TEST_F(Sprung, EndlessLoopEndsWithTheLimit)
{
    Datei("B000020", {"Sprungziel:L", "Sprungbedingung:L:1"});
    auto e = Eintrag("B000020");
    EXPECT_EQ(Werte(*e), 1);
    EXPECT_EQ(e->GibStatus(), 2);
    EXPECT_EQ(e->m_Fehler.m_Daten, Erwartet(1116, 2, 2, "Sprungbedingung:L:1", "100000", {},
                                            "B000020"));
}

} // namespace
