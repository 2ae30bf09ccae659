// The series set-up screen's model over the program's coordination on a copy of the demo
// installation: F4's request and its supervision on a settable clock, NC start and reset, the
// series ended by closing, and the coordination's request to show the screen through the
// program's assembly.
#include "kern/bildschirme/produktion/BearbeitungSerienRuestenModell.h"

#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/koordination/Koordination.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/plc/PlcDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"

#include "BgDemoProgramm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace bearbeitungserienruestenmodelltest {

using M = CBearbeitungSerienRuestenModell;
using namespace std::chrono_literals;

namespace {

// Records what the model asks of the screen. Messages, errors and activations keep their call
// order, so tests can compare whole vectors; timer calls are only counted. No tick ever comes by
// itself: a test that needs one calls Takt.
class CFakeOberflaeche final : public ISerienRuestenOberflaeche {
public:
    // The set holds std::string and its default ordering takes no string_view for a lookup, hence
    // the temporary string.
    bool IstOffen(std::string_view k) const override { return m_offen.count(std::string(k)) != 0; }
    bool HatVorlage(std::string_view) const override { return true; }
    bool NaechstesFenster() override { return false; }
    void Schliesse() override {}
    void Hilfe(const std::string&) override {}
    void Meldung(int nText) override { m_aMeldungen.push_back(nText); }
    void ZeigeFehler(const CFehlerDaten& d) override { m_aFehler.push_back(d); }
    // The text carries its own number, so an expected "Text 33426" proves which text the model
    // asked for.
    std::string Text(int nNr) const override { return "Text " + std::to_string(nNr); }
    void SetzeTasten() override { ++m_nTasten; }
    void StarteTimer() override { ++m_nTimerStarts; }
    void StoppeTimer() override { ++m_nTimerStopps; }
    bool AktiviereFenster(const char* k) override
    {
        m_aAktiviert.emplace_back(k);
        return true;
    }
    // Two different words tell the deferred activation from the immediate one: a series ended by
    // timeout or NC reset expects "selbst spaeter", one ended by the coordination expects
    // "selbst".
    void AktiviereSelbstSpaeter() override { m_aAktiviert.emplace_back("selbst spaeter"); }
    void AktiviereSelbst() override { m_aAktiviert.emplace_back("selbst"); }

    std::set<std::string> m_offen{"CStartFrame", "CBearbeitungFrame"};
    std::vector<int> m_aMeldungen;
    std::vector<CFehlerDaten> m_aFehler;
    std::vector<std::string> m_aAktiviert;
    int m_nTasten = 0, m_nTimerStarts = 0, m_nTimerStopps = 0;
};

class SerieAufDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a program
        // that did not start.
        ASSERT_TRUE(m_demo.Gestartet());
        m_pModell = std::make_unique<M>([this] { return m_demo.m_programm.Kontext().g_Koordination.get(); }, m_uhr, m_ui);
    }
    CKoordination& K() { return *m_demo.m_programm.Kontext().g_Koordination; }
    // Takes the command from the key table for the current series state, as a key press would:
    // 32866 without a series, 33502 while one runs.
    unsigned F4() const { return M::Tasten(m_pModell->Serie())[0].nBefehl; }

    // Members are destroyed in reverse order, so the model goes first. It must, since its end
    // still clears the series flag in the coordination that m_demo owns.
    CBgDemoProgramm m_demo;
    plattform::CStellbareUhr m_uhr;
    CFakeOberflaeche m_ui;
    std::unique_ptr<M> m_pModell;
};

} // namespace

TEST(SerienRuestenTasten, KeysMenuAndPanes)
{
    const auto ohne = M::Tasten(false);
    const auto mit = M::Tasten(true);
    std::vector<std::pair<short, unsigned>> t;
    for (const auto& k : ohne)
        t.emplace_back(k.nTaste, k.nBefehl);
    EXPECT_EQ(t, (std::vector<std::pair<short, unsigned>>{
                     {3, 32866}, {5, 32876}, {6, 33057}, {9, 32846}, {10, 32888}, {11, 33127}}));
    // Only the command behind F4 changes while a series runs; its label stays the same.
    EXPECT_EQ(mit[0].nBefehl, 33502u);
    EXPECT_EQ(mit[0].nText, ohne[0].nText);
    EXPECT_EQ(M::Menue().size(), 3u);
    // Both pairs add up to ten less than the height: 320 + 270 = 590 and 245 + 196 = 441. The
    // upper pane is half the height, rounded down, plus 20: 225 + 20 = 245 for 451.
    EXPECT_EQ(M::Scheibenhoehen(600), std::make_pair(320, 270));
    EXPECT_EQ(M::Scheibenhoehen(451), std::make_pair(245, 196));
}

TEST_F(SerieAufDemo, F4StartsTheSeriesOnceAndTheSupervisionEndsWhenTheRequestIsTaken)
{
    EXPECT_TRUE(m_pModell->BehandeltBefehl(ID_SPANNBOECKE_VERFAHREN));
    EXPECT_FALSE(m_pModell->BehandeltBefehl(ID_TASTE_TEILELISTE));
    // A bit is already pending, so the check below fails if F4 assigns the request word instead of
    // adding its own bit.
    K().m_nAnforderung = ANFORDERUNG_NC_RESET;
    m_pModell->OnBefehl(F4());
    EXPECT_TRUE(K().m_bSerienbearbeitung);
    EXPECT_EQ(K().m_nAnforderung, ANFORDERUNG_NC_RESET | ANFORDERUNG_SPANNBOECKE_VERFAHREN) << "other bits kept";
    EXPECT_EQ(m_ui.m_nTimerStarts, 1);
    // The second F4 carries 33502 and the menu's 32866 is grayed: nothing happens.
    EXPECT_EQ(F4(), ID_TASTE_INAKTIV);
    EXPECT_FALSE(m_pModell->BehandeltBefehl(ID_SPANNBOECKE_VERFAHREN));
    EXPECT_FALSE(m_pModell->BehandeltBefehl(ID_TASTE_INAKTIV));
    EXPECT_FALSE(m_pModell->OnBefehl(F4()));
    // Calls the handler directly, past the command's enable check. The timer count stays at 1, so
    // the handler itself must refuse a second start.
    m_pModell->OnSpannbockverfahren();
    EXPECT_EQ(m_ui.m_nTimerStarts, 1);

    m_pModell->Takt();
    m_uhr.Vorstellen(10s);
    m_pModell->Takt();
    // The request is still pending after 10 s, which is within the 25 s limit, so the supervision
    // goes on without an error.
    EXPECT_TRUE(m_pModell->TimerLaeuft());
    // The coordination takes the request: the next tick stops the supervision.
    K().m_nAnforderung = 0;
    m_pModell->Takt();
    EXPECT_FALSE(m_pModell->TimerLaeuft());
    EXPECT_EQ(m_ui.m_nTimerStopps, 1);
    // Taking the request ends only its supervision; the series runs on until something else ends
    // it.
    EXPECT_TRUE(K().m_bSerienbearbeitung);
    EXPECT_TRUE(m_ui.m_aFehler.empty());
    m_uhr.Vorstellen(60s);
    // A tick long after the limit reports nothing, because the time counts only while a
    // supervision is running.
    m_pModell->Takt();
    EXPECT_TRUE(m_ui.m_aFehler.empty());
}

TEST_F(SerieAufDemo, ARequestNotTakenWithin25sEndsTheSeriesWithOneError)
{
    m_pModell->OnSpannbockverfahren();
    m_pModell->Takt(); // the supervision's start
    // The clock has not moved since the request, so these 25 s are the same whether counted from
    // the request or from the first tick.
    m_uhr.Vorstellen(25s);
    m_pModell->Takt();
    EXPECT_TRUE(m_ui.m_aFehler.empty()) << "25 s are still allowed";
    // Now 25.001 s have passed. The limit itself is allowed, so the comparison must be "greater
    // than" and not "greater or equal".
    m_uhr.Vorstellen(1ms);
    m_pModell->Takt();
    ASSERT_EQ(m_ui.m_aFehler.size(), 1u);
    EXPECT_EQ(m_ui.m_aFehler[0].m_nFehlerort, 35003);
    EXPECT_EQ(m_ui.m_aFehler[0].m_nFehlerNr, 120);
    EXPECT_EQ(m_ui.m_aFehler[0].m_strZeilentext, "Text 33426");
    EXPECT_FALSE(K().m_bSerienbearbeitung);
    // The request is withdrawn together with the series; left standing, it could still be taken
    // after the operator has seen the error.
    EXPECT_EQ(K().m_nAnforderung & ANFORDERUNG_SPANNBOECKE_VERFAHREN, 0);
    EXPECT_EQ(m_ui.m_aAktiviert, (std::vector<std::string>{"CBearbeitungFrame", "selbst spaeter"}));
    // The next tick stops the timer; no second error; F4 works again.
    m_uhr.Vorstellen(30s);
    m_pModell->Takt();
    m_pModell->Takt();
    EXPECT_EQ(m_ui.m_aFehler.size(), 1u);
    EXPECT_FALSE(m_pModell->TimerLaeuft());
    // With the series flag cleared the key table gives F4 its command back, and the restart below
    // counts as the second timer start.
    EXPECT_EQ(F4(), ID_SPANNBOECKE_VERFAHREN);
    m_pModell->OnBefehl(F4());
    EXPECT_TRUE(K().m_bSerienbearbeitung);
    EXPECT_EQ(m_ui.m_nTimerStarts, 2);
}

TEST_F(SerieAufDemo, NcStartNeedsTheSeriesNcResetEndsItClosingEndsIt)
{
    // F6 before F4.
    m_pModell->OnBefehl(ID_NC_START);
    // Without a series NC start only gives message 33425 and leaves the request word at 0.
    EXPECT_EQ(m_ui.m_aMeldungen, std::vector<int>{33425});
    EXPECT_EQ(K().m_nAnforderung, 0);
    m_pModell->OnBefehl(ID_SPANNBOECKE_VERFAHREN);
    // Clears the word as if the coordination had taken the request, so that the next check sees
    // the NC start bit alone.
    K().m_nAnforderung = 0;
    m_pModell->OnBefehl(ID_NC_START);
    EXPECT_EQ(K().m_nAnforderung, ANFORDERUNG_NC_START);
    EXPECT_EQ(m_ui.m_aMeldungen.size(), 1u);

    m_pModell->OnBefehl(ID_NC_RESET);
    EXPECT_FALSE(K().m_bSerienbearbeitung);
    // The reset bit is added beside the start bit that is still pending; it does not replace it.
    EXPECT_EQ(K().m_nAnforderung, ANFORDERUNG_NC_START | ANFORDERUNG_NC_RESET);
    EXPECT_EQ(m_ui.m_aAktiviert, (std::vector<std::string>{"CBearbeitungFrame", "selbst spaeter"}));

    // Starts a new series, since the reset has just ended the first and closing would have nothing
    // to end.
    m_pModell->OnBefehl(ID_SPANNBOECKE_VERFAHREN);
    ASSERT_TRUE(K().m_bSerienbearbeitung);
    // Closing the screen is played by destroying the model, whose destructor ends the series.
    m_pModell.reset();
    EXPECT_FALSE(K().m_bSerienbearbeitung);
}

// The coordination ends the series when the last place is taken off: the open screen, known to
// the program as its series display, comes to the front.
TEST_F(SerieAufDemo, TheCoordinationEndingTheSeriesBringsTheScreenToTheFront)
{
    CProgramm& p = m_demo.m_programm;
    const auto auftrag = m_demo.Auftrag();
    // A pass whose target count is reached: the coordination takes it off after its run.
    std::string s = *plattform::LeseDateiBytes(auftrag / "BG000002.01");
    // The 34 characters are the name padded to 30, the colon and three digits. The new text is
    // just as long, so the rest of the file keeps its position. If the line were not found,
    // replace would throw.
    s.replace(s.find("Ist-Anzahl                    :000"), 34, "Ist-Anzahl                    :001");
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(auftrag / "BG000002.01", s));
    CBgDaten bg;
    bg.m_pUmgebung = &p.Auswertung().Basis();
    ASSERT_EQ(bg.LeseDatei(auftrag / "BG000002.01", 8), 0);
    ASSERT_EQ(bg.ErmittleStatus(), 0);
    p.BgKopfListe().AktualisiereBgKopfListe(0, &bg.m_Kopfdaten);
    CAufspannplatzVerwaltung& v = *p.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    std::vector<char> versuche(10, 1);
    // The result is the index of the place that took the pass, used below to reach its status; a
    // negative value means that none did.
    const short P = v.Ruesten(bg, versuche, false, false, *p.Produktion().RuestUmgebung());
    ASSERT_GE(P, 0);
    CKoordination& k = K();

    // The machine has opened every clamp.
    p.Kontext().g_PlcDaten->Abbild()[plc::kEinSpannboeckeGeschlossen] = 0;
    p.SetzeSerienRuestenAnzeige(m_pModell.get());
    k.m_bSerienbearbeitung = true;
    // The finished bit is added to the set-up bits, so the place counts as both occupied and done.
    v.m_aAufspannplaetze[static_cast<std::size_t>(P)].m_nStatus |= PLATZ_FERTIG_MPF0001;
    // One call takes the finished place off, ends the series as no place is left, and reaches the
    // model through the display registered above.
    k.FertigePlaetzeAbruesten();
    EXPECT_EQ(v.m_aAufspannplaetze[static_cast<std::size_t>(P)].m_nStatus, 0);
    EXPECT_FALSE(k.m_bSerienbearbeitung);
    EXPECT_EQ(m_ui.m_aAktiviert, std::vector<std::string>{"selbst"});
    // F4 is back with the next focus.
    EXPECT_EQ(F4(), ID_SPANNBOECKE_VERFAHREN);

    // Withdrawn (the screen closed): nothing is asked of it.
    p.SetzeSerienRuestenAnzeige(nullptr);
    versuche.assign(10, 1);
    ASSERT_GE(v.Ruesten(bg, versuche, false, false, *p.Produktion().RuestUmgebung()), 0);
    k.m_bSerienbearbeitung = true;
    // Marks the places by their status instead of by a returned index; empty ones have status 0
    // and stay untouched.
    for (auto& pl : v.m_aAufspannplaetze)
        if (pl.m_nStatus)
            pl.m_nStatus |= PLATZ_FERTIG_MPF0001;
    k.FertigePlaetzeAbruesten();
    EXPECT_FALSE(k.m_bSerienbearbeitung);
    // The single entry is the one from the first half, so the second end of a series reached no
    // screen.
    EXPECT_EQ(m_ui.m_aAktiviert.size(), 1u);
}

} // namespace bearbeitungserienruestenmodelltest
