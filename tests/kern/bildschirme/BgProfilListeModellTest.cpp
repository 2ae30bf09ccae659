// The profile pane without its window on a demo pass and the program's profile list: choosing
// another profile, edited envelopes and the save query with its four answers, a failing write,
// the search in the drop-down list and a pass that may not be changed.
#include "BgScheibenTestHilfe.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgProfilListeModell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace bgprofillistemodelltest {

namespace {

// Each test gets a fresh model on the opened pass and on the program's profile list. The pass
// holds its own copy of its profile in Bg().m_ProfilDaten, so the tests look at both sides: the
// copy changes when fields are taken over, the list only when the profile is saved. m_pr is
// destroyed before the base's document, which it refers to.
class BgProfilListeModellTest : public BgScheibenTest {
protected:
    void SetUp() override
    {
        BgScheibenTest::SetUp();
        m_pr = std::make_unique<CBgProfilListeModell>(*m_pDok, m_ui, &m_p.m_programm.Profile());
        // m_nKopf counts the head notifications, which is how the tests tell an edit that affects
        // the pass from one that only changes the info text.
        m_pr->beiKopfGeaendert = [this] { ++m_nKopf; };
        m_pr->SetzeEingabe(true);
        m_pr->ErsteAnzeige();
    }
    // Finds the program's own profile by file name, or nullptr when the list has none. The pointer
    // goes straight into the list and must not be kept across an insertion or removal there.
    const CProfilDaten* Liste(const std::string& name)
    {
        for (const auto& p : m_p.m_programm.Profile())
            if (p.m_strDateiname == name)
                return &p;
        return nullptr;
    }
    std::unique_ptr<CBgProfilListeModell> m_pr;
    int m_nKopf = 0;
};

TEST_F(BgProfilListeModellTest, AnotherProfileReevaluatesThePassAndMarksTheHead)
{
    EXPECT_EQ(m_pr->Name(), "100200.01");
    // Entry 1 is chosen below, so the list needs at least two.
    ASSERT_GE(m_pr->Eintraege().size(), 2u);
    EXPECT_EQ(m_pr->Eintraege()[static_cast<std::size_t>(m_pr->GewaehlterEintrag())], "100200.01   Rahmen 60");
    // The address of the first evaluated entry serves as a marker: an evaluation builds new
    // objects, so a changed address shows that it ran and an equal one that it did not.
    const CBasisEintrag* pVorher = Bg().m_aBasisEintraege.front().get();
    ASSERT_TRUE(m_pr->WaehleEintrag(m_pr->Eintraege()[1]));
    // In the head m_strProfiltyp holds the profile's file name; in the profile data the member of
    // the same name holds the info text.
    EXPECT_EQ(Bg().m_Kopfdaten.m_strProfiltyp, "100300.01");
    EXPECT_EQ(Bg().m_ProfilDaten.m_strDateiname, "100300.01");
    EXPECT_NE(Bg().m_aBasisEintraege.front().get(), pVorher);
    EXPECT_EQ(m_nKopf, 1);
    EXPECT_TRUE(m_pDok->bGeaendert);
    EXPECT_EQ(m_pr->Felder().strInfo, Liste("100300.01")->m_strProfiltyp);
}

TEST_F(BgProfilListeModellTest, OnlyTheInfoTextLeavesThePassAsItIs)
{
    m_pr->Editieren();
    EXPECT_EQ(m_ui.log, std::vector<std::string>{"Meldung 32918"});
    const CBasisEintrag* pVorher = Bg().m_aBasisEintraege.front().get();
    m_pr->Felder().strInfo = "Rahmen neu";
    // With false the fields are taken over without the save query; the change then merely waits to
    // be saved.
    ASSERT_TRUE(m_pr->DatenUebernehmen(false));
    EXPECT_TRUE(m_pr->SpeichernOffen());
    EXPECT_FALSE(m_pDok->bGeaendert);
    EXPECT_EQ(m_nKopf, 0);
    EXPECT_EQ(Bg().m_aBasisEintraege.front().get(), pVorher);
    EXPECT_EQ(Bg().m_ProfilDaten.m_strProfiltyp, "Rahmen neu");
    EXPECT_EQ(Liste("100200.01")->m_strProfiltyp, "Rahmen 60");
}

TEST_F(BgProfilListeModellTest, TheSaveQueryWritesDiscardsOrKeeps)
{
    const auto datei = std::filesystem::path(m_p.Verzeichnisse().g_strProfilVerzeichnis) / "100200.01";
    // The raw bytes are kept to show later that neither Cancel nor No touches the file.
    const std::string vorher = Bytes(datei);
    m_pr->Editieren();
    // Field 5 is the text of the upper Z envelope, 60 in the demo profile.
    m_pr->Felder().aHuelle[5] = "58";
    ASSERT_TRUE(m_pr->DatenUebernehmen(false));
    EXPECT_EQ(m_nKopf, 1);
    EXPECT_DOUBLE_EQ(Bg().m_ProfilDaten.m_dHuellMax[CProfilDaten::Z], 58.0);

    // Cancel keeps everything pending; No restores the pass's profile and re-evaluates.
    m_ui.antworten = {EBgAntwort::Abbrechen};
    EXPECT_FALSE(m_pr->DatenUebernehmen(true));
    EXPECT_TRUE(m_pr->SpeichernOffen());
    m_ui.antworten = {EBgAntwort::Nein};
    // Discarding puts 60 back into the pass and the field. That changes the envelope a second
    // time, hence the second head notification.
    EXPECT_EQ(m_pr->ProfilSichern(true), CBgProfilListeModell::VERWORFEN);
    EXPECT_DOUBLE_EQ(Bg().m_ProfilDaten.m_dHuellMax[CProfilDaten::Z], 60.0);
    EXPECT_EQ(m_pr->Felder().aHuelle[5], "60");
    EXPECT_EQ(m_nKopf, 2);
    EXPECT_EQ(Bytes(datei), vorher);

    // Yes writes the program's profile and its file.
    m_pr->Editieren();
    m_pr->Felder().aHuelle[5] = "58";
    m_ui.log.clear();
    // Sichern is called without DatenUebernehmen before it, so it has to take the typed 58 over
    // itself. The answer queue is empty by now, and the recorder then answers Yes.
    ASSERT_TRUE(m_pr->Sichern());
    EXPECT_EQ(m_ui.log.front(), "Frage 32915 100200.01");
    EXPECT_FALSE(m_pr->SpeichernOffen());
    EXPECT_FALSE(m_pr->EditModus());
    EXPECT_DOUBLE_EQ(Liste("100200.01")->m_dHuellMax[CProfilDaten::Z], 58.0);
    // Reading into a fresh object checks what is on disk rather than what is in memory; the
    // directory has to be set before LeseDatei.
    CProfilDaten gelesen;
    gelesen.m_strProfilVerzeichnis = m_p.Verzeichnisse().g_strProfilVerzeichnis;
    ASSERT_EQ(gelesen.LeseDatei("100200.01"), 0);
    EXPECT_DOUBLE_EQ(gelesen.m_dHuellMax[CProfilDaten::Z], 58.0);
}

// Stands in for the write call and fails like a full disk: -1 with errno set to ENOSPC.
class CSchreibenScheitert final : public plattform::IDateiSchreiben {
public:
    ssize_t Schreibe(int, const void*, std::size_t) override
    {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(BgProfilListeModellTest, AFailedWriteKeepsTheListEntry)
{
    m_pr->Editieren();
    m_pr->Felder().strSpannabstand = "1500";
    ASSERT_TRUE(m_pr->DatenUebernehmen(false));
    m_ui.log.clear();
    CSchreibenScheitert voll;
    // Declared after voll, so it is destroyed first and the replacement never outlives the object
    // it points to.
    plattform::CSchreibenErsatz ersatz(voll);
    EXPECT_EQ(m_pr->ProfilSichern(false), CBgProfilListeModell::SCHREIBFEHLER);
    EXPECT_EQ(m_ui.log, std::vector<std::string>{"Meldung 32908 100200.01"});
    // The pass already has 1500, but the list keeps 1800 because the file could not be written;
    // the edit stays pending for another try.
    EXPECT_DOUBLE_EQ(Liste("100200.01")->m_dMaxSpannbockabstand, 1800.0);
    EXPECT_TRUE(m_pr->SpeichernOffen());
}

TEST_F(BgProfilListeModellTest, AProfileGoneFromTheListIsNotSaved)
{
    m_pr->Editieren();
    m_pr->Felder().strInfo = "x";
    ASSERT_TRUE(m_pr->DatenUebernehmen(false));
    auto& l = m_p.m_programm.Profile();
    // The pass still uses its copy of the profile, but the list no longer has an entry the save
    // could go to.
    l.erase(std::remove_if(l.begin(), l.end(), [](const CProfilDaten& p) { return p.m_strDateiname == "100200.01"; }),
            l.end());
    m_ui.log.clear();
    // Writing works here; the missing list entry alone leads to the same result and message as a
    // failed write.
    EXPECT_EQ(m_pr->ProfilSichern(false), CBgProfilListeModell::SCHREIBFEHLER);
    EXPECT_EQ(m_ui.log, std::vector<std::string>{"Meldung 32908 100200.01"});
}

TEST_F(BgProfilListeModellTest, AnotherProfileAsksForPendingEditsFirst)
{
    m_pr->Editieren();
    m_pr->Felder().strInfo = "x";
    ASSERT_TRUE(m_pr->DatenUebernehmen(false));
    m_ui.antworten = {EBgAntwort::Abbrechen};
    // Cancel refuses the choice as a whole: name, head and pending edit stay with the first
    // profile.
    EXPECT_FALSE(m_pr->WaehleEintrag(m_pr->Eintraege()[1]));
    EXPECT_EQ(m_pr->Name(), "100200.01");
    EXPECT_EQ(Bg().m_Kopfdaten.m_strProfiltyp, "100200.01");
    EXPECT_TRUE(m_pr->SpeichernOffen());
}

TEST_F(BgProfilListeModellTest, OutOfRangeValuesAreRefusedAndLeaveTheSavePending)
{
    m_pr->Editieren();
    m_ui.log.clear();
    // The message names the range -20 to 250, so 300 lies above it.
    m_pr->Felder().aHuelle[0] = "300";
    EXPECT_FALSE(m_pr->DatenUebernehmen(true));
    EXPECT_EQ(m_pr->FehlerFeld(), 1225);
    EXPECT_EQ(m_ui.log, std::vector<std::string>{"Meldung 61715 -20 250"});
    EXPECT_TRUE(m_pr->SpeichernOffen());
}

TEST_F(BgProfilListeModellTest, TheSearchFindsTheTypedPrefixAndStopsBehindIt)
{
    const std::vector<std::string> e = {"100200.01   a", "100300.01   b", "100400.01   c", "200100.01   d"};
    // Each case is a start index, the typed text and the expected index. "1003" is found at 1 from
    // index 0 but not from 2, as the search does not wrap round; "1001" has no entry; text running
    // on past the name still finds 2; empty text gives the start index 0.
    const struct {
        int nAb;
        const char* getippt;
        int nErwartet;
    } faelle[] = {{0, "1003", 1}, {0, "2", 3}, {2, "1003", -1}, {0, "1001", -1}, {0, "100400.01xyz", 2}, {0, "", 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(CBgProfilListeModell::SucheProfilEintrag(e, f.nAb, f.getippt), f.nErwartet) << f.getippt;
}

TEST_F(BgProfilListeModellTest, APassThatMayNotBeChangedShowsOnlyItsProfile)
{
    m_pr->SetzeEingabe(false);
    m_pr->ErsteAnzeige();
    EXPECT_EQ(m_pr->Eintraege(), std::vector<std::string>{"100200.01   Rahmen 60"});
    // With input allowed this 300 would be refused. Here DatenUebernehmen succeeds without a
    // message because the fields are not taken over.
    m_pr->Felder().aHuelle[0] = "300";
    EXPECT_TRUE(m_pr->DatenUebernehmen(true));
    EXPECT_TRUE(m_ui.log.empty());

    // Invalid profile data must show as zeros and an empty text, not as the values still held in
    // the members.
    Bg().m_ProfilDaten.m_bGueltig = 0;
    m_pr->Fuelle();
    EXPECT_EQ(m_pr->Felder().aHuelle[5], "0");
    EXPECT_EQ(m_pr->Felder().strInfo, "");
}

} // namespace

namespace {

// rfind with position 0 can match only at the very start, so this counts the calls that begin with
// the given text.
int Anzahl(const std::vector<std::string>& v, const std::string& anfang)
{
    return static_cast<int>(
        std::count_if(v.begin(), v.end(), [&](const std::string& s) { return s.rfind(anfang, 0) == 0; }));
}

bool Enthaelt(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The sketch on the recorder: the background by the fixed stop, the two bars, and without a
// contour the envelopes fitted into the area between the bars with the y axis up.
TEST_F(BgProfilListeModellTest, TheSketchDrawsTheEnvelopesBetweenTheBarsWithoutAContour)
{
    // An empty drawing takes the contour away, so the sketch falls back to the envelopes.
    Bg().m_Kontur = CDxfZeichnung();
    Bg().m_Kopfdaten.m_nFestanschlag = 1;
    plattform::CRekorderKontext dc;
    CBgProfilListeModell::ZeichneSkizze(dc, Bg());
    const auto& a = dc.m_aAufrufe;
    EXPECT_TRUE(Enthaelt(a, "SelectObject(" + plattform::Text(plattform::CPinsel::Voll(plattform::RGB(255, 255, 0))) + ")"));
    EXPECT_TRUE(Enthaelt(a, "Rectangle(0,0,130,160)"));
    EXPECT_TRUE(Enthaelt(a, "Rectangle(5,5,15,155)"));
    EXPECT_TRUE(Enthaelt(a, "Rectangle(5,145,125,155)"));
    // The bars leave x 15 to 125 and y 5 to 145 free, which is 110 by 140. The origin lies at the
    // lower left corner (15,145), and the negative height turns the y axis upwards.
    EXPECT_TRUE(Enthaelt(a, "SetViewportExt(110,-140)"));
    EXPECT_TRUE(Enthaelt(a, "SetViewportOrg(15,145)"));
    EXPECT_TRUE(Enthaelt(a, "SelectObject(" + plattform::Text(plattform::CStift{plattform::PS_SOLID, 1, 0xFF0000}) + ")"));
    // Background, two bars and two envelopes make five; without the envelopes three remain.
    EXPECT_EQ(Anzahl(a, "Rectangle("), 5);

    // Widths of 0.1 or less: the bars only.
    dc.m_aAufrufe.clear();
    Bg().m_ProfilDaten.m_dHuellMax[CProfilDaten::Y] = Bg().m_ProfilDaten.m_dKollMax[CProfilDaten::Y] = 0.1;
    CBgProfilListeModell::ZeichneSkizze(dc, Bg());
    EXPECT_EQ(Anzahl(dc.m_aAufrufe, "Rectangle("), 3);
}

} // namespace

} // namespace bgprofillistemodelltest
