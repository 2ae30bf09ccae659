// The head-data pane without its window on a demo pass: what a commit writes and re-evaluates,
// the fields it refuses, the question and what No undoes, the end-cut codes, the clamping
// position and a pass that may not be changed.
#include "BgScheibenTestHilfe.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgKopfdatenModell.h"

#include <gtest/gtest.h>

namespace {

// Drives the head-data model the way the pane would: a test changes the field copies behind
// Felder(), commits them with DatenUebernehmen, and then checks the pass, the document's flags and
// the calls logged by m_ui. The commit's argument says whether it may ask the user; silent commits
// pile up as one pending change until a question settles them. Fuelle goes the other way and loads
// the fields from the pass, so it has to follow a direct change to Kopf().
class BgKopfdatenModellTest : public BgScheibenTest {
protected:
    // The base fixture goes first because the model is built on *m_pDok, which this class does not
    // set itself.
    void SetUp() override
    {
        BgScheibenTest::SetUp();
        m_k = std::make_unique<CBgKopfdatenModell>(*m_pDok, m_ui);
        m_k->SetzeEingabe(true);
        m_k->ErsteAnzeige();
    }
    CBgKopfdaten& Kopf() { return Bg().m_Kopfdaten; }
    std::unique_ptr<CBgKopfdatenModell> m_k;
};

TEST_F(BgKopfdatenModellTest, LengthIsWrittenWithOneDecimalAndReevaluatesThePass)
{
    // Kept only to compare addresses; the commit replaces the entries, so it must not be
    // dereferenced afterwards.
    const CBasisEintrag* pVorher = Bg().m_aBasisEintraege.front().get();
    // An entry is selected so that the reset of pElement can be seen; left alone, it would still
    // point at an entry from before the rebuild.
    m_pDok->pElement = Bg().m_aBasisEintraege.front().get();
    m_k->Felder().strLaenge = "1234.56";
    ASSERT_TRUE(m_k->DatenUebernehmen(false));
    EXPECT_EQ(Kopf().m_strProfillaenge, "1234.6");
    // The evaluation uses the rounded text: 1234.56 is stored as 1234.6, and the hull gets 1234.6
    // too.
    EXPECT_DOUBLE_EQ(Bg().m_ProfilDaten.m_dHuellMax[CProfilDaten::X], 1234.6);
    // The base entries were built anew.
    EXPECT_NE(Bg().m_aBasisEintraege.front().get(), pVorher);
    EXPECT_EQ(m_pDok->pElement, nullptr);
    EXPECT_TRUE(m_pDok->bGeaendert);
    EXPECT_TRUE(m_k->Geaendert());
    // Without questions nothing is asked; the next commit with questions asks.
    EXPECT_EQ(m_ui.log, std::vector<std::string>{"Ansichten"});
    // No field differs from the pass any more, yet the question comes, because the earlier silent
    // commit is still pending.
    ASSERT_TRUE(m_k->DatenUebernehmen(true));
    EXPECT_EQ(m_ui.log.back(), "Frage 33227");
    EXPECT_FALSE(m_k->Geaendert());
}

TEST_F(BgKopfdatenModellTest, AnUnchangedPassIsNeitherWrittenNorAsked)
{
    const CBasisEintrag* pVorher = Bg().m_aBasisEintraege.front().get();
    ASSERT_TRUE(m_k->DatenUebernehmen(true));
    EXPECT_TRUE(m_ui.log.empty());
    EXPECT_FALSE(m_pDok->bGeaendert);
    // The same address shows that no re-evaluation took place.
    EXPECT_EQ(Bg().m_aBasisEintraege.front().get(), pVorher);
}

TEST_F(BgKopfdatenModellTest, CountsAreWrittenWithThreeDigitsAndRefusedOutOfRange)
{
    const struct {
        const char* soll;
        bool bOk;
        const char* geschrieben;
        const char* meldung;
    } faelle[] = {
        {"5", true, "005", nullptr},
        {"12", true, "012", nullptr},
        {"1000", false, "001", "Meldung 61714 0 999"},
        {"ab", false, "001", "Meldung 61712"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.soll);
        m_ui.log.clear();
        // Reloading drops the text a refused row left in the field.
        m_k->Fuelle();
        m_k->Felder().strSoll = f.soll;
        EXPECT_EQ(m_k->DatenUebernehmen(false), f.bOk);
        if (f.bOk) {
            EXPECT_EQ(Kopf().m_strSollAnzahl, f.geschrieben);
        } else {
            EXPECT_EQ(m_k->FehlerFeld(), CBgKopfdatenModell::IDC_SOLL);
            ASSERT_FALSE(m_ui.log.empty());
            EXPECT_EQ(m_ui.log.front(), f.meldung);
            m_ui.log.clear();
        }
        Kopf().m_strSollAnzahl = "001";
    }
}

TEST_F(BgKopfdatenModellTest, TextsLongerThanTheirFieldsAreRefused)
{
    // Seven characters, one more than the limit of 6 given in the message. The refusal precedes
    // any writing or asking, so the log holds the message alone.
    m_k->Felder().strAuftrag = "1234567";
    EXPECT_FALSE(m_k->DatenUebernehmen(true));
    EXPECT_EQ(m_k->FehlerFeld(), CBgKopfdatenModell::IDC_AUFTRAG);
    EXPECT_EQ(m_ui.log, std::vector<std::string>{"Meldung 61716 6"});
    EXPECT_EQ(Kopf().m_strAuftragsnummer, "D-1001");
}

TEST_F(BgKopfdatenModellTest, AnEmptyEndCutShowsTwoStraightCodesAndIsWrittenAsFour)
{
    Kopf().m_strSchnittlageEndseiten.clear();
    m_k->Fuelle();
    EXPECT_EQ(m_k->Felder().strAnsicht, "||");
    EXPECT_EQ(m_k->Felder().strDraufsicht, "||");
    ASSERT_TRUE(m_k->DatenUebernehmen(false));
    // Nothing was typed, but the shown codes differ from the stored empty text, so the commit
    // counts as a change.
    EXPECT_EQ(Kopf().m_strSchnittlageEndseiten, "||||");
    EXPECT_TRUE(m_pDok->bGeaendert);

    // The two codes interleave: view first, top view second.
    m_k->Felder().strAnsicht = "/\\";
    m_k->Felder().strDraufsicht = "|/";
    ASSERT_TRUE(m_k->DatenUebernehmen(false));
    EXPECT_EQ(Kopf().m_strSchnittlageEndseiten, "/|\\/");
}

TEST_F(BgKopfdatenModellTest, NoUndoesEverySilentCommitSinceTheLastYes)
{
    m_k->Felder().strAuftrag = "A1";
    ASSERT_TRUE(m_k->DatenUebernehmen(false));
    m_k->Felder().strLaenge = "1600";
    ASSERT_TRUE(m_k->DatenUebernehmen(false));
    EXPECT_EQ(Kopf().m_strAuftragsnummer, "A1");
    // The answers are used up in order, one for each question.
    m_ui.antworten = {EBgAntwort::Abbrechen, EBgAntwort::Nein};
    // Cancel keeps the new values and asks again next time.
    EXPECT_FALSE(m_k->DatenUebernehmen(true));
    EXPECT_EQ(Kopf().m_strProfillaenge, "1600.0");
    ASSERT_TRUE(m_k->DatenUebernehmen(true));
    // This number came from the first silent commit, so No goes back past both commits, not just
    // the last one.
    EXPECT_EQ(Kopf().m_strAuftragsnummer, "D-1001");
    EXPECT_EQ(Kopf().m_strProfillaenge, "1500.0");
    // Undoing also evaluates the pass again, otherwise the hull would stay at 1600.
    EXPECT_DOUBLE_EQ(Bg().m_ProfilDaten.m_dHuellMax[CProfilDaten::X], 1500.0);
    EXPECT_EQ(m_k->Felder().strAuftrag, "D-1001");
    EXPECT_FALSE(m_k->Geaendert());
}

TEST_F(BgKopfdatenModellTest, TheClampingPositionIsTheProfilesExtensionRightAligned)
{
    for (const char* typ : {"100200.07", "999999.07"}) {
        Kopf().m_strProfiltyp = typ;
        m_k->Fuelle();
        // Extension 07 loses its zero and is padded to two places; both types give the same
        // result, whatever stands before the dot.
        EXPECT_EQ(m_k->Felder().strAufspannlage, " 7") << typ;
    }
}

TEST_F(BgKopfdatenModellTest, APassThatMayNotBeChangedAcceptsWithoutWriting)
{
    m_k->SetzeEingabe(false);
    // An editable pass refuses 1000 with a range message; here even that check is skipped.
    m_k->Felder().strSoll = "1000";
    EXPECT_TRUE(m_k->DatenUebernehmen(true));
    EXPECT_EQ(Kopf().m_strSollAnzahl, "001");
    EXPECT_TRUE(m_ui.log.empty());
}

TEST_F(BgKopfdatenModellTest, AClosingEditorRefusesEveryCommit)
{
    m_k->Schliessen();
    // 5 is a valid count, so the refusal can only come from closing.
    m_k->Felder().strSoll = "5";
    EXPECT_FALSE(m_k->DatenUebernehmen(true));
    EXPECT_EQ(Kopf().m_strSollAnzahl, "001");
}

} // namespace
