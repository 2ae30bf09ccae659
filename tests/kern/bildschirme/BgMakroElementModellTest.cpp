// The macro-element pane without its window on a demo pass whose first call is M000001 (four
// parameters, tables 01 and 50): the rows and boxes it shows, the 24 reference codes both ways,
// a commit without change, value, side, reference and table changes with the presets they
// write into the macro file, the call keeping its place, and refused values.
#include "BgScheibenTestHilfe.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgMakroElementModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroListeModell.h"
#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

namespace {

class BgMakroElementModellTest : public BgScheibenTest {
protected:
    void SetUp() override
    {
        BgScheibenTest::SetUp();
        m_e = std::make_unique<CBgMakroElementModell>(*m_pDok, m_ui, m_p.m_fehler, false);
        m_e->SetzeEingabe(true);
        m_e->Fuelle();
        m_makro = Makros() / "M000001";
        m_vorher = Bytes(m_makro);
    }
    CMakroEintrag& Aufruf() { return *m_pDok->pAufruf; }
    std::unique_ptr<CBgMakroElementModell> m_e;
    std::filesystem::path m_makro;
    std::string m_vorher;
};

TEST_F(BgMakroElementModellTest, ShowsTheCallsRowsBoxesAndBaseEntries)
{
    EXPECT_EQ(m_e->strMakro, " M000001 ");
    EXPECT_EQ(m_e->strInfo, " Bohrbild ");
    EXPECT_EQ(m_e->aTabellen, (std::vector<std::string>{"T000001.01", "T000001.50"}));
    EXPECT_EQ(m_e->strTabelle, "T000001.01");
    EXPECT_EQ(m_e->aSeiten, (std::vector<int>{1, 2, 4, 5, 6}));
    EXPECT_EQ(m_e->nSeite, 1);
    EXPECT_EQ(m_e->aBezuege, (std::vector<std::string>{"ORA", "ORE", "OLE", "OLA"}));
    EXPECT_EQ(m_e->strBezug, "ORA");
    ASSERT_EQ(m_e->aZeilen.size(), 4u);
    EXPECT_EQ(m_e->aZeilen[0].strNummer, " 1 ");
    EXPECT_EQ(m_e->aZeilen[0].strWert, "100.0");
    EXPECT_EQ(m_e->aZeilen[0].strEinheit, " mm ");
    EXPECT_EQ(m_e->aZeilen[3].strEinheit, "");
    ASSERT_EQ(m_e->aBasis.size(), 3u);
    EXPECT_EQ(m_e->aBasis[1].strNummer, "02");
    EXPECT_EQ(m_e->aBasis[0].nSeitenText, 32899);
    EXPECT_EQ(m_pDok->pElement, Bg().m_aBasisEintraege[static_cast<std::size_t>(m_e->aBasis[0].nIndex)].get());
    EXPECT_EQ(CBgMakroElementModell::ZeilenIds(10).nWert, 2004);
    EXPECT_EQ(CBgMakroElementModell::ZeilenIds(19).nName, 2039);
}

TEST_F(BgMakroElementModellTest, ACommitWithoutChangeWritesAndEvaluatesNothing)
{
    const CBasisEintrag* pVorher = Bg().m_aBasisEintraege.front().get();
    ASSERT_TRUE(m_e->DatenUebernehmen(true));
    EXPECT_EQ(Bytes(m_makro), m_vorher);
    EXPECT_EQ(Bg().m_aBasisEintraege.front().get(), pVorher);
    EXPECT_FALSE(m_pDok->bGeaendert);
    EXPECT_TRUE(m_ui.log.empty());
}

// Each code of each side shown at its list position and committed back as the same rotation
// and mirror bits.
TEST_F(BgMakroElementModellTest, TheTwentyFourReferenceCodesGoBothWays)
{
    for (int s : {1, 2, 3, 4, 5, 6})
        for (std::size_t p = 0; p < 4; ++p) {
            const std::string code = CBgMakroElementModell::Bezuege(s)[p];
            SCOPED_TRACE(code);
            m_e->Fuelle();
            m_e->nSeite = s;
            ASSERT_TRUE(m_e->DatenUebernehmen(true));
            m_e->strBezug = code;
            ASSERT_TRUE(m_e->DatenUebernehmen(true));
            const CMakroAufrufDaten& a = Aufruf().m_AufrufDaten;
            EXPECT_EQ(a.m_nSeiteGelesen, s);
            EXPECT_EQ(a.m_nDrehCode, p == 2 ? 2 : 0);
            EXPECT_EQ(a.m_nSpiegelBits, p == 1 ? 1 : p == 3 ? 2 : 0);
            m_e->Fuelle();
            EXPECT_EQ(m_e->strBezug, code);
        }
}

TEST_F(BgMakroElementModellTest, AValueIsWrittenIntoItsDefinitionAndTheCallKeepsItsPlace)
{
    const int nIndex = m_pDok->IndexVon(&Aufruf());
    const auto elemente = Aufruf().m_aBasisIndizes;
    m_e->aZeilen[0].strWert = "120.5";
    ASSERT_TRUE(m_e->DatenUebernehmen(true));
    EXPECT_EQ(m_pDok->IndexVon(&Aufruf()), nIndex);
    EXPECT_EQ(Aufruf().m_aBasisIndizes, elemente);
    EXPECT_DOUBLE_EQ(Aufruf().m_aT[0].m_dWert, 120.5);
    EXPECT_TRUE(m_pDok->bGeaendert);
    EXPECT_EQ(Aufruf().m_nStatus, 0);
    EXPECT_EQ(m_ui.log, std::vector<std::string>{"Ansichten+Liste"});
    // Every value of the call becomes its definition's default, "%.3f".
    const std::string neu = Bytes(m_makro);
    EXPECT_NE(neu.find("Parameter Definition:Position X:X-Relativ:2:0:6000:120.500:\r\n"), std::string::npos);
    EXPECT_NE(neu.find("Parameter Definition:Position Y:Y-Relativ:2:-200:200:20.000:\r\n"), std::string::npos);
}

TEST_F(BgMakroElementModellTest, ASideChangeWritesPresetsOnlyWhenTheReferenceResets)
{
    // Position 1: re-evaluated, the macro file untouched.
    m_e->nSeite = 2;
    ASSERT_TRUE(m_e->DatenUebernehmen(true));
    EXPECT_EQ(Aufruf().m_AufrufDaten.m_nSeiteGelesen, 2);
    EXPECT_EQ(m_e->strBezug, "RUA");
    EXPECT_EQ(Bytes(m_makro), m_vorher);
    // Position 3 on the new side, then back to side 1: the reference resets and the presets go.
    m_e->strBezug = "ROE";
    ASSERT_TRUE(m_e->DatenUebernehmen(true));
    EXPECT_EQ(Aufruf().m_AufrufDaten.m_nDrehCode, 2);
    m_e->nSeite = 1;
    ASSERT_TRUE(m_e->DatenUebernehmen(true));
    EXPECT_EQ(Aufruf().m_AufrufDaten.m_nDrehCode, 0);
    EXPECT_NE(Bytes(m_makro).find("Bearbeitungsseite:oben:0:oben:0"), std::string::npos);
}

TEST_F(BgMakroElementModellTest, AnotherTableIsTheCallsNewIndex)
{
    m_e->strTabelle = "T000001.50";
    ASSERT_TRUE(m_e->DatenUebernehmen(true));
    EXPECT_EQ(Aufruf().m_AufrufDaten.m_strTabellenIndex, "50");
    EXPECT_DOUBLE_EQ(Aufruf().m_aO[1].m_dWert, 5.0);
    EXPECT_NE(Bytes(m_makro).find("Macro-Name:Bohrbild:50"), std::string::npos);
}

TEST_F(BgMakroElementModellTest, LettersAreRefusedAndNothingChanges)
{
    m_e->aZeilen[2].strWert = "abc";
    EXPECT_FALSE(m_e->DatenUebernehmen(true));
    EXPECT_EQ(m_e->FehlerZeile(), 2);
    EXPECT_EQ(m_ui.log, std::vector<std::string>{"Meldung 61713"});
    EXPECT_DOUBLE_EQ(Aufruf().m_aT[2].m_dWert, 50.0);
    // No side chosen: refused without a word.
    m_e->Fuelle();
    m_e->nSeite = 0;
    EXPECT_FALSE(m_e->DatenUebernehmen(true));
}

TEST_F(BgMakroElementModellTest, ACallOnTheUndersideOrWithoutItsTableShowsItsOwnValues)
{
    Aufruf().m_AufrufDaten.m_nSeiteGelesen = 3;
    Aufruf().m_AufrufDaten.m_strTabellenIndex = "07";
    m_e->Fuelle();
    EXPECT_EQ(m_e->nSeite, 3);
    EXPECT_EQ(m_e->strTabelle, "T000001.07");
    EXPECT_EQ(m_e->strBezug, "ULA");
    m_e->SetzeEingabe(false);
    m_e->Fuelle();
    EXPECT_EQ(m_e->aSeiten, std::vector<int>{0});
    EXPECT_EQ(m_e->strBezug, "");
    // Not editable: the commit accepts and changes nothing.
    m_e->aZeilen[0].strWert = "1";
    EXPECT_TRUE(m_e->DatenUebernehmen(true));
    EXPECT_DOUBLE_EQ(Aufruf().m_aT[0].m_dWert, 100.0);
}

TEST_F(BgMakroElementModellTest, OnlyTwentyParametersAreShownAndTheRestKeepTheirValues)
{
    CParameterEintrag p;
    p.m_dWert = 7.0;
    Aufruf().m_aT.resize(21, p);
    m_e->Fuelle();
    ASSERT_EQ(m_e->aZeilen.size(), 20u);
    EXPECT_EQ(m_e->aZeilen[9].strNummer, "10 ");
    m_e->aZeilen[19].strWert = "8";
    ASSERT_TRUE(m_e->DatenUebernehmen(true));
    EXPECT_DOUBLE_EQ(Aufruf().m_aT[19].m_dWert, 8.0);
    EXPECT_DOUBLE_EQ(Aufruf().m_aT[20].m_dWert, 7.0);
    // The macro declares four parameters: the call is faulty and writes no presets.
    EXPECT_NE(Aufruf().m_nStatus, 0);
    EXPECT_EQ(Bytes(m_makro), m_vorher);
}

} // namespace

namespace {

// The demo's macro with twenty parameters fills every row; a 21st in its file makes it faulty.
TEST_F(BgMakroElementModellTest, TheDemosTwentyParameterMacroFillsEveryRow)
{
    CMakroEintrag* p = CMakroEinfuegenModell::FuegeMakroEin(Bg(), "M000010", Makros(), m_p.m_fehler, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nStatus, 0);
    m_pDok->pAufruf = p;
    m_e->Fuelle();
    ASSERT_EQ(m_e->aZeilen.size(), 20u);
    EXPECT_EQ(m_e->aZeilen[19].strNummer, "20 ");
    EXPECT_EQ(m_e->aZeilen[19].strWert, "20.0");
    EXPECT_EQ(m_e->aTabellen, (std::vector<std::string>{"T000010.01", "T000010.50"}));

    std::string datei = Bytes(Makros() / "M000010");
    const std::string zeile = "Anzahl Macro-Parameter:20";
    datei.replace(datei.find(zeile), zeile.size(), "Anzahl Macro-Parameter:21");
    datei += "\r\nParameter Definition:Wert 21:keine Achszuordnung:4:0:1000:21.000:";
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(Makros() / "M000010", datei));
    CFehlerSammler fehler;
    EXPECT_EQ(CMakroEinfuegenModell::FuegeMakroEin(Bg(), "M000010", Makros(), fehler, true), nullptr);
    ASSERT_FALSE(fehler.m_aFehler.empty());
    EXPECT_EQ(fehler.m_aFehler.front().m_nFehlerort, 6022);
}

} // namespace
