// The production screen's model on the program's assembly over a copy of the demo installation
// (quiet ports): the keys by pane, the requests to the coordination, the operator prompts, and
// the set-up of a pass from its entries through the real clamping-place administration, with
// the screen registered as the program's head-list window and production display.
#include "kern/bildschirme/produktion/BearbeitungModell.h"
#include "kern/bildschirme/produktion/SpannbockPosModell.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/koordination/Koordination.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/verbindung/BarCode.h"
#include "plattform/Befehle.h"
#include "plattform/TextDatei.h"
#include "plattform/AtomareDatei.h"
#include "testhilfe/DemoKopie.h"
#include "testhilfe/FehlerSammler.h"

#include "ScannerSimulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using M = CBearbeitungModell;

namespace {

// The screen's window as a recording: messages, dialogs and screens asked for.
class CFakeOberflaeche final : public IBearbeitungOberflaeche {
public:
    bool IstOffen(std::string_view k) const override { return m_offen.count(std::string(k)) != 0; }
    bool HatVorlage(std::string_view k) const override { return m_vorlagen.count(std::string(k)) != 0; }
    bool NaechstesFenster() override { return false; }
    void Schliesse() override {}
    void Meldung(int nText, const std::string& s, ESymbol) override
    {
        // The hook runs before the message is recorded, so a test can look at the state in which
        // the message comes up. The bar code tests use this to prove that the scanner's reply went
        // out first.
        if (m_beiMeldung)
            m_beiMeldung();
        m_aMeldungen.push_back(std::to_string(nText) + (s.empty() ? "" : " " + s));
    }
    void Meldung2(int nText, const std::string& s1, const std::string& s2) override
    {
        if (m_beiMeldung)
            m_beiMeldung();
        m_aMeldungen.push_back(std::to_string(nText) + " " + s1 + " " + s2);
    }
    void ZeigeFehler(const CFehlerDaten& d) override
    {
        if (m_beiMeldung)
            m_beiMeldung();
        m_aFehler.push_back(d.m_nFehlerort);
        m_letzterFehler = d;
    }
    // Keeps a balance instead of a flag: each switching on adds 1 and each switching off takes 1
    // away. A value of 0 after a procedure shows that every path through it, failures included,
    // paired its calls.
    void WarteCursor(bool b) override { m_nWarten += b ? 1 : -1; }
    void ZeigeAnsicht() override { ++m_nAnsichten; }
    void Aktualisiere() override { ++m_nAktualisiert; }
    bool SchliesseBgEditor(const fs::path& p) override
    {
        m_aEditoren.push_back(p.filename().string());
        return m_bEditorSchliesst;
    }
    bool AufspannplatzDialog(short nPlatz) override
    {
        m_aDialoge.push_back(nPlatz);
        // Dialogs can nest, because the hook below may trigger another set-up while this one is
        // still open. The depth after the increment, 1 for the outermost, identifies this dialog
        // when a close request is compared with it.
        const int nTiefe = ++m_nDialogTiefe;
        if (m_imDialog)
            m_imDialog(nPlatz);
        // Closed from outside as confirmed.
        const bool bGeschlossen = m_nGeschlossenBei == nTiefe;
        // The request is used up here. Left standing, it would also confirm the next dialog that
        // happens to open at the same depth.
        if (bGeschlossen)
            m_nGeschlossenBei = 0;
        --m_nDialogTiefe;
        return m_bDialogOk || bGeschlossen;
    }
    void SchliesseAufspannplatzDialog() override
    {
        // Marks the innermost dialog open at this moment; it returns as confirmed once its hook is
        // done. With depth 1 marked, a dialog opened inside it has depth 2 and is not affected.
        // With no dialog open 0 is stored, which matches none, since depths start at 1.
        m_nGeschlossenBei = m_nDialogTiefe;
        ++m_nDialogeGeschlossen;
    }
    // As the screen's document: the pass it opens with, "" for none.
    void OeffneSpannbockPositionierung() override
    {
        // Without a callback an empty name is recorded, so the number of openings can be counted
        // even where the pass does not matter.
        m_aPositionierung.push_back(m_oeffnePositionierung ? m_oeffnePositionierung() : "");
    }
    void Aufforderung(int nText) override
    {
        m_aAufforderungen.push_back(nText);
        // A prompt belongs to no clamping place, so the hook shared with the place dialog gets -1
        // instead of a place index.
        if (m_imDialog)
            m_imDialog(-1);
    }
    bool AktiviereFenster(const char* k) override
    {
        m_aAktiviert.emplace_back(k);
        return true;
    }
    bool AktiviereOderOeffne(const char* k, const char*) override
    {
        m_aAktiviert.emplace_back(k);
        return true;
    }
    void SchliesseDokumente(const char* k) override { m_aGeschlossen.emplace_back(k); }
    void Hilfe(const std::string& s) override { m_aHilfe.push_back(s); }

    std::function<std::string()> m_oeffnePositionierung;
    // By default only the start frame counts as open and no template exists. Commands that need
    // the template of another screen are therefore refused until a test fills m_vorlagen.
    std::set<std::string> m_offen{"CStartFrame"}, m_vorlagen;
    std::vector<std::string> m_aMeldungen, m_aEditoren, m_aPositionierung, m_aAktiviert, m_aGeschlossen, m_aHilfe;
    std::vector<int> m_aFehler, m_aAufforderungen;
    CFehlerDaten m_letzterFehler;
    std::vector<short> m_aDialoge;
    int m_nWarten = 0, m_nAnsichten = 0, m_nAktualisiert = 0;
    int m_nDialogTiefe = 0, m_nGeschlossenBei = 0, m_nDialogeGeschlossen = 0;
    bool m_bEditorSchliesst = true, m_bDialogOk = true;
    std::function<void(short)> m_imDialog;
    std::function<void()> m_beiMeldung;
};

// A pass file of the demo copied under a new name with head lines replaced.
void KopiereBg(const fs::path& auftrag, const std::string& von, const std::string& nach,
               const std::vector<std::pair<std::string, std::string>>& ersetzen)
{
    // Works on the raw bytes, so everything but the replaced values stays exactly as in the demo
    // file. The result is dereferenced unchecked: the source file has to exist.
    std::string s = *plattform::LeseDateiBytes(auftrag / von);
    // Looks for the first occurrence of the field name, then for the colon after it. A failed
    // ASSERT leaves only this lambda, so the remaining fields are still processed and the copy is
    // still written.
    auto setze = [&s](const std::string& feld, const std::string& wert) {
        const auto a = s.find(feld);
        ASSERT_NE(a, std::string::npos) << feld;
        const auto d = s.find(':', a);
        // Replaces what lies between the colon and the line end and keeps both. With the colon at
        // 0 and "BG000002.01" behind it, the line end is at 12, and 12 - 0 - 1 = 11 characters are
        // exchanged. The new value may have another length, but the line must end in CR LF.
        s.replace(d + 1, s.find("\r\n", d) - d - 1, wert);
    };
    // The name inside the head has to change along with the file name, because the list, the
    // places and the messages are all compared by the head's name.
    setze("Bearbeitungsgang", nach);
    for (const auto& [f, w] : ersetzen)
        setze(f, w);
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(auftrag / nach, s));
}

// Starts the whole program on a private copy of the demo installation for each test and puts the
// model on top of it, with the recording window in place of the real one. Tests act through the
// model and then read the recording, the list rows and the clamping places.
class BearbeitungAufDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path auftrag = m_kopie.m_Wurzel / "_auftrag";
        // A pass whose profile is missing: it cannot be evaluated.
        KopiereBg(auftrag, "BG000002.01", "BG000050.01", {{"Profiltyp", "999999.01"}});
        // The extra pass has to be in the job directory before the program starts, as the tests
        // find its row without entering it themselves. Passes copied later must be entered through
        // AktualisiereBgKopfListe.
        m_programm.Baue(m_ports.Ports());
        ASSERT_TRUE(m_programm.App().InitInstance(
            CStartUmgebung{m_kopie.m_Programm, m_kopie.m_Temp / "Kerv.sperre", m_kopie.m_Wurzel.string()}));
        m_pModell = std::make_unique<M>([this] { return BearbeitungUmgebung(m_programm); }, m_ui);
        // Fetching the environment hands the waiting pass over to the positioning screen, and a
        // second fetch no longer gets it. The recording therefore asks exactly once per opening,
        // as the real document would.
        m_ui.m_oeffnePositionierung = [this] {
            const CSpannbockPosUmgebung u = SpannbockPosUmgebung(m_programm);
            return u.pBg ? u.pBg->m_Kopfdaten.m_strBgName : std::string();
        };
        // As the screen's document registers itself.
        m_programm.MeldeBgListenFensterAn(*m_pModell);
        m_programm.SetzeBearbeitungsAnzeige(m_pModell.get());
        m_pModell->Hinweis(0, nullptr);
        ASSERT_NE(Plaetze(), nullptr);
    }
    void TearDown() override
    {
        // The program was given the bare address of the model, so both registrations are withdrawn
        // while the model still exists and before the program shuts down. Otherwise a late update
        // could reach an object that is gone.
        m_programm.SetzeBearbeitungsAnzeige(nullptr);
        m_programm.MeldeBgListenFensterAb(*m_pModell);
        m_programm.App().ExitInstance();
        m_ports.SchliesseDokumente();
        m_programm.Abbau();
    }

    CKoordination& Koordination() { return *m_programm.Kontext().g_Koordination; }
    CAufspannplatzVerwaltung* Plaetze() { return m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung; }
    int Zeile(const std::string& name) { return m_pModell->Liste()->SucheZeile(name); }
    int Bild(const std::string& name)
    {
        const int r = Zeile(name);
        return r < 0 ? -1 : m_pModell->Liste()->Zeilen()[static_cast<std::size_t>(r)].nBild;
    }
    // The place the pass is on, or -1.
    int PlatzVon(const std::string& name)
    {
        // Counts places from 0 and returns the first match. A place with status 0 is skipped even
        // if it still points to a pass, and only the first pass entry of a place is compared.
        const auto& a = Plaetze()->m_aAufspannplaetze;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].m_nStatus != 0 && a[i].m_apBgDaten[0] && a[i].m_apBgDaten[0]->m_Kopfdaten.m_strBgName == name)
                return static_cast<int>(i);
        return -1;
    }
    int Belegt()
    {
        // The comparison adds 1 for any status other than 0, so a place with several bits set,
        // such as set up and running, still counts once.
        int n = 0;
        for (const auto& p : Plaetze()->m_aAufspannplaetze)
            n += p.m_nStatus != 0;
        return n;
    }

    // The order of these members matters. The ports take references to the program and the error
    // collector, so both come first. The model comes last and is destroyed first, before the
    // window and the program it works with.
    CDemoKopie m_kopie;
    CFehlerSammler m_fehler;
    CProgramm m_programm;
    CStillePorts m_ports{m_programm, m_fehler};
    CFakeOberflaeche m_ui;
    std::unique_ptr<M> m_pModell;
};

} // namespace

TEST(BearbeitungTasten, F2AndF3FollowThePaneTheOthersStay)
{
    const auto liste = M::Tasten(M::EAnsicht::Teileliste);
    const auto belegung = M::Tasten(M::EAnsicht::Belegung);
    EXPECT_EQ(liste[1].nBefehl, ID_TASTE_BELEGUNG);
    EXPECT_EQ(liste[1].nText, 33166);
    EXPECT_EQ(belegung[1].nBefehl, ID_TASTE_TEILELISTE);
    EXPECT_EQ(belegung[1].nText, 33385);
    EXPECT_EQ(liste[2].nBefehl, ID_RUESTEN);
    EXPECT_EQ(belegung[2].nBefehl, ID_TASTE_INAKTIV);
    EXPECT_EQ(belegung[2].nText, 33167);
    // Index i stands for key F(i+1), so 1 and 2 are F2 and F3, the two keys checked above. The
    // others must carry the same command and text in both panes.
    for (std::size_t i = 0; i < liste.size(); ++i) {
        EXPECT_EQ(liste[i].nTaste, static_cast<short>(i));
        if (i != 1 && i != 2) {
            EXPECT_EQ(liste[i].nBefehl, belegung[i].nBefehl) << i;
            EXPECT_EQ(liste[i].nText, belegung[i].nText) << i;
        }
    }
    EXPECT_EQ(M::Menue().size(), 10u);
}

TEST_F(BearbeitungAufDemo, EnablesFollowThePaneAndTheScreensOfTheProgram)
{
    const int r = Zeile("BG000002.01");
    ASSERT_GE(r, 0);
    // Without their templates the series, clamp positioning and trial set-up keys do nothing.
    for (unsigned n : {ID_SERIENBEARBEITUNG, ID_SPANNBOCKPOSITION, ID_TESTRUESTEN, ID_DIAGNOSE})
        EXPECT_FALSE(m_pModell->BehandeltBefehl(n, r)) << n;
    for (unsigned n : {ID_RUESTEN, ID_SPANNBOECKE_VERFAHREN, ID_NC_START, ID_NC_RESET, ID_ABRUESTEN,
                       ID_HAUPTMENUE, ID_TASTE_BELEGUNG})
        EXPECT_TRUE(m_pModell->BehandeltBefehl(n, r)) << n;
    // With the templates present, the remaining condition is the selected row: the clamp
    // positioning needs one and stays disabled for -1, while the trial set-up works without.
    m_ui.m_vorlagen = {kDokumentSpannbockPos, kDokumentSerie, kDokumentTestruesten};
    EXPECT_TRUE(m_pModell->BehandeltBefehl(ID_SPANNBOCKPOSITION, r));
    EXPECT_FALSE(m_pModell->BehandeltBefehl(ID_SPANNBOCKPOSITION, -1));
    EXPECT_TRUE(m_pModell->BehandeltBefehl(ID_TESTRUESTEN, -1));

    m_pModell->OnBefehl(ID_TASTE_BELEGUNG, r);
    EXPECT_EQ(m_pModell->Ansicht(), M::EAnsicht::Belegung);
    EXPECT_FALSE(m_pModell->BehandeltBefehl(ID_TASTE_INAKTIV, r));
    // Template and row are both there, yet the command is off: the occupancy pane alone is enough
    // to disable it.
    EXPECT_FALSE(m_pModell->BehandeltBefehl(ID_SPANNBOCKPOSITION, r));
    // F3 and the menu's set-up do nothing while the occupancy is shown.
    m_pModell->OnBefehl(ID_TASTE_INAKTIV, r);
    m_pModell->OnBefehl(ID_RUESTEN, r);
    EXPECT_TRUE(m_ui.m_aDialoge.empty());
    EXPECT_EQ(Belegt(), 0);
    m_pModell->OnBefehl(ID_TASTE_TEILELISTE, r);
    EXPECT_EQ(m_pModell->Ansicht(), M::EAnsicht::Teileliste);
    // One switch to the occupancy and one back. The refused commands in between must not have
    // caused a further change of view.
    EXPECT_EQ(m_ui.m_nAnsichten, 2);
}

TEST_F(BearbeitungAufDemo, RequestsSetTheirBitUnlessTheSeriesRefuses)
{
    // nBit is the complete request word expected afterwards, not just a bit to test for, so 0
    // means that no request of any kind was left.
    struct Fall {
        const char* fall;
        bool bSerie;
        unsigned nBefehl;
        std::uint16_t nBit;
        bool bMeldung;
        M::EAnsicht ansicht;
        bool bSerieDanach;
    };
    const Fall faelle[] = {
        {"F4 switches to the occupancy, then sets its bit", false, ID_SPANNBOECKE_VERFAHREN, 0x0001, false,
         M::EAnsicht::Belegung, false},
        {"F4 in series mode", true, ID_SPANNBOECKE_VERFAHREN, 0, true, M::EAnsicht::Teileliste, true},
        {"F6 keeps the pane", false, ID_NC_START, 0x0002, false, M::EAnsicht::Teileliste, false},
        {"F6 in series mode", true, ID_NC_START, 0, true, M::EAnsicht::Teileliste, true},
        {"F7 in series mode ends the series", true, ID_NC_RESET, 0x0004, false, M::EAnsicht::Teileliste, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        // The first case leaves the occupancy on screen, so every case starts by returning to the
        // parts list. The request word is cleared as well, since a bit left from one case would
        // spoil the comparison in the next.
        m_pModell->OnBefehl(ID_ANSICHT_TEILELISTE, -1);
        m_ui.m_aMeldungen.clear();
        Koordination().m_nAnforderung = 0;
        Koordination().m_bSerienbearbeitung = f.bSerie;
        m_pModell->OnBefehl(f.nBefehl, -1);
        EXPECT_EQ(Koordination().m_nAnforderung, f.nBit);
        EXPECT_EQ(m_ui.m_aMeldungen, f.bMeldung ? std::vector<std::string>{"33934"} : std::vector<std::string>{});
        EXPECT_EQ(m_pModell->Ansicht(), f.ansicht);
        EXPECT_EQ(Koordination().m_bSerienbearbeitung, f.bSerieDanach);
    }
    // The set-up key is refused in series mode too.
    Koordination().m_bSerienbearbeitung = true;
    m_ui.m_aMeldungen.clear();
    m_pModell->OnBefehl(ID_RUESTEN, Zeile("BG000002.01"));
    EXPECT_EQ(m_ui.m_aMeldungen, std::vector<std::string>{"33934"});
    EXPECT_EQ(Belegt(), 0);
}

TEST_F(BearbeitungAufDemo, EachPromptShowsOncePerRisingEdgeOfItsFlag)
{
    int nVerschachtelt = 0;
    // The prompt's dialog runs an event loop in which the timer fires again.
    m_ui.m_imDialog = [&](short) {
        // Without a mark set before the dialog opens, this nested call would show the same prompt
        // again and recurse without end. The counter proves that the nested call really happened,
        // once per prompt.
        ++nVerschachtelt;
        m_pModell->MeldungTakt();
    };
    Koordination().m_bWerkzeugEntnehmen = true;
    Koordination().m_bAbfallPruefen = true;
    for (int i = 0; i < 3; ++i)
        m_pModell->MeldungTakt();
    // Three ticks with both flags standing yield two prompts in all: a flag that stays set is not
    // announced again.
    EXPECT_EQ(m_ui.m_aAufforderungen, (std::vector<int>{33260, 33261}));
    EXPECT_EQ(nVerschachtelt, 2);
    Koordination().m_bWerkzeugEntnehmen = false;
    // This tick is needed between clearing and setting the flag. The model sees the flags only
    // when it ticks, so without it the flag would seem to have stayed set and there would be no
    // new edge.
    m_pModell->MeldungTakt();
    Koordination().m_bWerkzeugEntnehmen = true;
    Koordination().m_bWerkzeugEinwechseln = true;
    m_pModell->MeldungTakt();
    m_pModell->MeldungTakt();
    // The removal prompt 33260 comes again after its new edge and ahead of 33259 for the
    // insertion. 33261 stays away, because the waste flag was never cleared.
    EXPECT_EQ(m_ui.m_aAufforderungen, (std::vector<int>{33260, 33261, 33260, 33259}));
}

// The set-up procedure from its entries, each against the real set-up of the demo table.
TEST_F(BearbeitungAufDemo, SetUpByEntryAndOutcome)
{
    using E = M::EEinstieg;
    struct Fall {
        const char* fall;
        E einstieg;
        const char* bg;
        bool bDialogOk;
        bool bGeruestet;        // on a place afterwards
        bool bDialog;           // the clamping-place dialog was shown
        std::vector<std::string> meldungen;
        int nBildDanach;        // image of its row afterwards, -1 no row
    };
    const Fall faelle[] = {
        {"key, OK: on its place; its target count reached, the row goes", E::Taste, "BG000002.01", true, true, true, {}, -1},
        {"Enter, Cancel: the place is freed and the row stays", E::Enter, "BG000002.01", false, false, true, {}, 3},
        {"double-click on clamping in empty areas warns first", E::Doppelklick, "BG000013.01", true, true, true,
         {"33379"}, -1},
        {"key on a pass against a fixed stop", E::Taste, "BG000012.01", true, true, true, {}, -1},
        {"key on a pass that cannot be evaluated: its error, unmarked", E::Taste, "BG000050.01", true, false, false, {}, 3},
        {"Enter on a pass that cannot be evaluated marks it", E::Enter, "BG000050.01", true, false, false, {}, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Takes the previous case's pass off again. Otherwise BG000002.01, whose target count is
        // reached by the first case, would have no row left for the second.
        m_pModell->OnAbruesten();
        m_pModell->Hinweis(0, nullptr);
        // The model refers to this very object, so a new recording is assigned into it and the
        // model need not be rebuilt. Flags and hooks fall back to their defaults too, which is why
        // the dialog's answer is set afterwards.
        m_ui = CFakeOberflaeche{};
        m_ui.m_bDialogOk = f.bDialogOk;
        const int r = Zeile(f.bg);
        ASSERT_GE(r, 0);
        // The return value is the index of the place, counted from 0, and negative if the pass was
        // not left on a place. A cancelled dialog thus counts as a failure, although the set-up
        // itself had worked.
        const short P = m_pModell->OnRuesten(f.einstieg, r);
        EXPECT_EQ(P >= 0, f.bGeruestet) << P << " " << ::testing::PrintToString(m_fehler.m_aFehler);
        EXPECT_EQ(PlatzVon(f.bg) >= 0, f.bGeruestet);
        EXPECT_EQ(m_ui.m_aDialoge.size(), f.bDialog ? 1u : 0u);
        EXPECT_EQ(m_ui.m_aMeldungen, f.meldungen);
        // The editor of the pass file is asked to close in every case, including those in which
        // the evaluation fails afterwards.
        EXPECT_EQ(m_ui.m_aEditoren, std::vector<std::string>{f.bg});
        EXPECT_EQ(Bild(f.bg), f.nBildDanach);
        EXPECT_EQ(m_ui.m_nWarten, 0) << "the wait cursor is off again";
        EXPECT_TRUE(m_ui.m_aPositionierung.empty());
        if (!f.bDialog)
            EXPECT_EQ(m_ui.m_aFehler.size(), 1u);
        // The error mark lives in the head list and would outlast the case, changing the row's
        // image for later ones. The collected errors are dropped for the same reason.
        m_programm.BgKopfListe().SetzeBgRuestFehler(0, f.bg);
        m_fehler.m_aFehler.clear();
    }
}

// The demo's faulty pass: its head is read, but fails the check (profile length 50 mm); the
// error shown names the file, the rule broken and the value, not an empty record.
TEST_F(BearbeitungAufDemo, APassWhoseHeadFailsItsCheckShowsWhy)
{
    const int r = Zeile("BGS00001.01");
    ASSERT_GE(r, 0);
    EXPECT_LT(m_pModell->OnRuesten(M::EEinstieg::Taste, r), 0);
    EXPECT_EQ(PlatzVon("BGS00001.01"), -1);
    ASSERT_EQ(m_ui.m_aFehler.size(), 1u);
    const CFehlerDaten& d = m_ui.m_letzterFehler;
    EXPECT_EQ(d.m_nFehlerort, CBgKopfdaten::FEHLERORT_PRUEFUNG);
    EXPECT_EQ(d.m_nFehlerNr, CBgKopfdaten::FEHLER_ZU_KLEIN);
    EXPECT_EQ(d.m_strInfo, "Profillänge");
    EXPECT_EQ(d.m_strWert, "  50.0"); // as the head keeps it, "%6.1f"
    EXPECT_EQ(fs::path(d.m_strDatei).filename(), "BGS00001.01");
}

TEST_F(BearbeitungAufDemo, RefusalsBeforeTheSetUp)
{
    m_ui.m_vorlagen = {kDokumentSpannbockPos};
    // A row the trial set-up refused opens the clamp positioning instead.
    m_programm.BgKopfListe().SetzeBgTestruestMerker(1, "BG000002.01");
    ASSERT_EQ(Bild("BG000002.01"), 9);
    EXPECT_LT(m_pModell->OnRuesten(M::EEinstieg::Enter, Zeile("BG000002.01")), 0);
    EXPECT_EQ(m_ui.m_aPositionierung, std::vector<std::string>{"BG000002.01"});
    EXPECT_EQ(Belegt(), 0);
    m_programm.BgKopfListe().SetzeBgTestruestMerker(0, "BG000002.01");

    // An editor of the file that stays open stops the set-up.
    m_ui.m_bEditorSchliesst = false;
    // The negative result comes from the editor's refusal alone: the mark of the trial set-up was
    // removed above, and all places are still free.
    EXPECT_LT(m_pModell->OnRuesten(M::EEinstieg::Taste, Zeile("BG000002.01")), 0);
    EXPECT_EQ(Belegt(), 0);
    m_ui.m_bEditorSchliesst = true;

    // No place is free: the set-up fails, marks the pass and leads to the clamp positioning.
    for (auto& p : Plaetze()->m_aAufspannplaetze)
        p.m_nStatus = PLATZ_GERUESTET;
    // The first part of this test has already recorded an opening, so the list is emptied to make
    // the next comparison show only the one caused by the lack of a free place.
    m_ui.m_aPositionierung.clear();
    EXPECT_LT(m_pModell->OnRuesten(M::EEinstieg::Taste, Zeile("BG000002.01")), 0);
    EXPECT_EQ(m_ui.m_aPositionierung, std::vector<std::string>{"BG000002.01"});
    // The screen took the pass once: opened again without one, it shows the machine's places.
    EXPECT_EQ(SpannbockPosUmgebung(m_programm).pBg, nullptr);
    // A lack of free places marks the row as failed even after the plain key, unlike the pass that
    // cannot be evaluated, which the key leaves unmarked.
    EXPECT_EQ(Bild("BG000002.01"), 4);
    EXPECT_TRUE(m_ui.m_aDialoge.empty());
    for (auto& p : Plaetze()->m_aAufspannplaetze)
        p.m_nStatus = 0;

    // A pass that may no longer be set up.
    m_ui.m_aMeldungen.clear();
    m_programm.BgKopfListe().SetzeBgRuestFehler(0, "BG000002.01");
    const int r = Zeile("BG000002.01");
    ASSERT_GE(m_pModell->OnRuesten(M::EEinstieg::Taste, r), 0);
    m_ui.m_aEditoren.clear();
    // Its row went with the set-up; a stale index of it is refused by name.
    m_pModell->Liste()->FuelleListe();
    EXPECT_EQ(Zeile("BG000002.01"), -1);
}

TEST_F(BearbeitungAufDemo, F9OnASetUpPassAndF8TakesEverythingOffUnlessAProgramRuns)
{
    m_ui.m_vorlagen = {kDokumentSpannbockPos};
    // Two set-ups of a pass with a target count of 2.
    KopiereBg(m_kopie.m_Wurzel / "_auftrag", "BG000002.01", "BG000052.01", {{"Soll-Anzahl", "002"}});
    CBgKopfdaten kopf;
    CBgDaten leser;
    auto k = leser.LeseKopfdaten(m_kopie.m_Wurzel / "_auftrag/BG000052.01", true);
    ASSERT_NE(k, nullptr);
    // The file was copied after the start, so its head has to be entered by hand with mode 0,
    // which adds or updates. Only then does the pass have a row that can be set up.
    m_programm.BgKopfListe().AktualisiereBgKopfListe(0, k.get());
    ASSERT_GE(m_pModell->OnRuesten(M::EEinstieg::Taste, Zeile("BG000052.01")), 0);
    ASSERT_GE(Zeile("BG000052.01"), 0) << "one more may be set up";
    m_pModell->OnBefehl(ID_SPANNBOCKPOSITION, Zeile("BG000052.01"));
    // A pass that is already on a place is refused with its name, and no screen opens. The pass of
    // the next call is not on the table and opens the positioning normally.
    EXPECT_EQ(m_ui.m_aMeldungen, std::vector<std::string>{"33128 BG000052.01"});
    EXPECT_TRUE(m_ui.m_aPositionierung.empty());
    m_pModell->OnBefehl(ID_SPANNBOCKPOSITION, Zeile("BG000001.01"));
    EXPECT_EQ(m_ui.m_aPositionierung, std::vector<std::string>{"BG000001.01"});

    ASSERT_GE(m_pModell->OnRuesten(M::EEinstieg::Taste, Zeile("BG000003.01")), 0);
    ASSERT_EQ(Belegt(), 2);
    // A program runs on the first place: a normal take-off refuses it with its own message.
    const int p = PlatzVon("BG000052.01");
    // The running bit is added to the status and does not replace it, so the place stays set up
    // and becomes ready for take-off again once the bit is removed.
    Plaetze()->m_aAufspannplaetze[static_cast<std::size_t>(p)].m_nStatus |= PLATZ_IN_MPF0001;
    m_pModell->OnBefehl(ID_ABRUESTEN, -1);
    // Only the place of BG000003.01 was freed. The place with the running program kept its pass
    // and caused the single error, which goes to the program's error collector and not to the
    // screen's window.
    EXPECT_EQ(Belegt(), 1);
    EXPECT_EQ(m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(Koordination().m_nAnforderung, 0) << "no request bit";
    Plaetze()->m_aAufspannplaetze[static_cast<std::size_t>(p)].m_nStatus &= static_cast<std::uint16_t>(~PLATZ_IN_MPF0001);
    m_pModell->OnBefehl(ID_ABRUESTEN, -1);
    EXPECT_EQ(Belegt(), 0);
    // With nothing on the table F8 does nothing.
    m_fehler.m_aFehler.clear();
    m_pModell->OnBefehl(ID_ABRUESTEN, -1);
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
}

TEST_F(BearbeitungAufDemo, ATakeOffOfTheCoordinationBringsTheRowBack)
{
    const short P = m_pModell->OnRuesten(M::EEinstieg::Doppelklick, Zeile("BG000002.01"));
    ASSERT_GE(P, 0);
    // The target count of 1 is used up by this set-up, so the row has gone. That makes its return
    // below the effect of the take-off.
    ASSERT_EQ(Zeile("BG000002.01"), -1);
    const int n = m_ui.m_nAktualisiert;
    // The production services take it off as the coordination does after a run.
    ASSERT_EQ(m_programm.Produktion().Abruesten(static_cast<std::size_t>(P)), 0);
    EXPECT_GE(Zeile("BG000002.01"), 0);
    // The test never calls the model for this step. The refresh arrives through the registrations
    // made in SetUp, so it also proves that the screen is connected to the production services.
    EXPECT_GT(m_ui.m_nAktualisiert, n);
}

namespace {

// The production screen with its scanner on a pty, the scanner simulator at the far end; the
// test polls as the screen's timer does. Two passes of a job: 1234 of order 123456 position
// 00010, and 42.
class BarCodeAufDemo : public BearbeitungAufDemo {
protected:
    void SetUp() override
    {
        BearbeitungAufDemo::SetUp();
        const fs::path auftrag = m_kopie.m_Wurzel / "_auftrag";
        for (const char* name : {"BGS01234.01", "BGS00042.01"}) {
            // Both passes get known order and position numbers, because the long form of the code
            // is checked against these two head fields.
            KopiereBg(auftrag, "BG000002.01", name, {{"Auftragsnummer", "123456"}, {"Positionsnummer", "00010"}});
            CBgDaten leser;
            auto k = leser.LeseKopfdaten(auftrag / name, true);
            ASSERT_NE(k, nullptr);
            m_programm.BgKopfListe().AktualisiereBgKopfListe(0, k.get());
        }
        ASSERT_TRUE(m_sim.Oeffne());
        const fs::path konfiguration = m_kopie.m_Wurzel / "_konfiguration";
        // The port assignment must be written before the CBarCode object is created, which opens
        // its device from this directory. COM3 then leads to the simulator's end of the line.
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(konfiguration / "Schnittstellen.txt", "COM3=" + m_sim.Geraet() + "\r\n"));
        m_pBarCode = std::make_unique<CBarCode>(SBarCodeUmgebung{ID_TYP_MASCHINE, m_typ, konfiguration, m_uhr});
        ASSERT_TRUE(m_pBarCode->Offen());
        m_pModell->SetzeBarCode(m_pBarCode.get());
        // What the scanner has heard when a message comes up.
        m_ui.m_beiMeldung = [this] { m_astrGehoertBeiMeldung.push_back(Gehoert()); };
    }
    // The replies the scanner has received since the last look, named.
    std::string Gehoert()
    {
        std::string s;
        // Reads replies of up to 6 bytes without waiting until none is left. Reading uses them up,
        // so a second call returns an empty string unless something new was sent, and the tests
        // rely on that to prove there was no further reply.
        for (std::string a; !(a = m_sim.LeseAntwort(6, 0)).empty();)
            s += std::string(s.empty() ? "" : " ") + scannersimulator::CScannerSimulator::Name(a);
        return s;
    }
    void Scanne(const std::string& code)
    {
        // Sends the code and then polls once by hand, so the complete handling, dialogs included,
        // has finished when this function returns.
        ASSERT_TRUE(m_sim.Sende(code, {}));
        m_pModell->BarCodeTakt();
    }

    scannersimulator::CScannerSimulator m_sim;
    CZedivorevDatenTyp m_typ;
    plattform::CSystemUhr m_uhr;
    std::unique_ptr<CBarCode> m_pBarCode;
    std::vector<std::string> m_astrGehoertBeiMeldung;
};

} // namespace

TEST_F(BarCodeAufDemo, ScanSetsThePassUpAndTheScannerHearsTheGoodRead)
{
    m_pModell->BarCodeTakt();
    EXPECT_TRUE(m_ui.m_aDialoge.empty()) << "nothing scanned";
    Scanne("001234");
    EXPECT_GE(PlatzVon("BGS01234.01"), 0);
    EXPECT_EQ(m_ui.m_aDialoge.size(), 1u);
    EXPECT_EQ(scannersimulator::CScannerSimulator::Hex(m_sim.LeseAntwort(6, 0)), "02 06 03 02 E6 01");
    EXPECT_EQ(m_sim.LeseAntwort(1, 0), "") << "one reply";
    EXPECT_TRUE(m_ui.m_aMeldungen.empty());
    // The 15-character form with the job's order and position numbers.
    Scanne("123456000100042");
    EXPECT_GE(PlatzVon("BGS00042.01"), 0);
    EXPECT_EQ(Gehoert(), "gut");
}

TEST_F(BarCodeAufDemo, RefusedScansGetTheBadReadBeforeTheirMessage)
{
    // A file whose name a code of letters would form is never looked at.
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_kopie.m_Wurzel / "_auftrag/BGS012ab.01", "x"));
    struct SFall {
        const char* code;
        std::string meldung;
    };
    // The last four characters form the pass name, so "12345" gives BGS02345.01. "0000001234" and
    // the code with a control character name an existing pass and are refused all the same. That
    // literal is split because \x would otherwise take the digits after it as part of the number.
    // In the long form the existence of the pass is decided before its numbers are compared.
    const std::vector<SFall> faelle = {
        {"0000001234", "32905 BGS01234.01"},
        {"0012ab", "32905 BGS012ab.01"},
        {"0\x01""1234", "32905 BGS01234.01"},
        {"12345", "32905 BGS02345.01"},
        {"999999", "32905 BGS09999.01"},
        {"654321000101234", "33301 BGS01234.01 654321 <=> 123456"},
        {"123456000201234", "33302 BGS01234.01 00020 <=> 00010"},
        {"123456000109999", "32905 BGS09999.01"},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.code);
        m_ui.m_aMeldungen.clear();
        m_astrGehoertBeiMeldung.clear();
        Scanne(f.code);
        EXPECT_EQ(m_ui.m_aMeldungen, std::vector<std::string>{f.meldung});
        // Recorded by the hook at the moment the message came up, so the bad read had already
        // arrived by then. The following line shows that no second reply came after it.
        EXPECT_EQ(m_astrGehoertBeiMeldung, std::vector<std::string>{"schlecht"});
        EXPECT_EQ(Gehoert(), "");
        EXPECT_EQ(Belegt(), 0);
        EXPECT_TRUE(m_ui.m_aEditoren.empty()) << "no set-up began";
    }

    // Series processing: its message and no reply at all.
    Koordination().m_bSerienbearbeitung = true;
    m_ui.m_aMeldungen.clear();
    Scanne("001234");
    EXPECT_EQ(m_ui.m_aMeldungen, std::vector<std::string>{"33934"});
    EXPECT_EQ(Gehoert(), "");
    Koordination().m_bSerienbearbeitung = false;

    // A pass that cannot be evaluated: the bad read, then its error, and the failed mark.
    KopiereBg(m_kopie.m_Wurzel / "_auftrag", "BG000050.01", "BGS00050.01", {});
    // Only the profile of this pass is missing, so its head can still be read and entered in the
    // list. The scan therefore finds the pass and fails later, during the set-up.
    CBgDaten leser;
    auto k = leser.LeseKopfdaten(m_kopie.m_Wurzel / "_auftrag/BGS00050.01", true);
    ASSERT_NE(k, nullptr);
    m_programm.BgKopfListe().AktualisiereBgKopfListe(0, k.get());
    m_astrGehoertBeiMeldung.clear();
    Scanne("000050");
    EXPECT_EQ(m_ui.m_aFehler.size(), 1u);
    EXPECT_EQ(m_astrGehoertBeiMeldung, std::vector<std::string>{"schlecht"});
    // A failed scan marks the row as Enter does, while the set-up key leaves the same fault
    // unmarked.
    EXPECT_EQ(Bild("BGS00050.01"), 4);

    // No place is free: the bad read.
    for (auto& p : Plaetze()->m_aAufspannplaetze)
        p.m_nStatus = PLATZ_GERUESTET;
    Scanne("001234");
    EXPECT_EQ(Gehoert(), "schlecht");
    EXPECT_TRUE(m_ui.m_aPositionierung.empty());
    for (auto& p : Plaetze()->m_aAufspannplaetze)
        p.m_nStatus = 0;
}

TEST_F(BarCodeAufDemo, ScanWhileThePlaceDialogIsOpenConfirmsThePreviousSetUp)
{
    // Cancel would take a pass off again; the second scan confirms the first dialog instead.
    m_ui.m_bDialogOk = false;
    bool bZweiter = false;
    m_ui.m_imDialog = [&](short) {
        // The second dialog calls this hook as well. Without the guard each dialog would scan
        // again and open the next one.
        if (bZweiter)
            return;
        bZweiter = true;
        // The good read has to be out while the first dialog is still open, as the operator may
        // scan on without answering it. Reading it here also empties the line for the check at the
        // end.
        EXPECT_EQ(Gehoert(), "gut");
        Scanne("000042");
    };
    Scanne("001234");
    EXPECT_EQ(m_ui.m_nDialogeGeschlossen, 1);
    EXPECT_EQ(m_ui.m_aDialoge.size(), 2u);
    EXPECT_GE(PlatzVon("BGS01234.01"), 0) << "confirmed by the second scan";
    EXPECT_EQ(PlatzVon("BGS00042.01"), -1) << "its own dialog was cancelled";
    // The first reply was already read inside the dialog, so this one belongs to the second scan.
    // It stays a good read even though that set-up was cancelled.
    EXPECT_EQ(Gehoert(), "gut");
}

TEST(AufspannplatzTexte, FieldsOfTheDialog)
{
    struct Fall {
        const char* profiltyp;
        const char* endseiten;
        const char* lage;
        const char* typ;
        const char* ansicht;
        const char* draufsicht;
    };
    // The part after the point is read as hundredths, so ".5" shows 50 and ".01" shows 1. The part
    // before it loses leading zeros and is right-aligned to six characters. The first end-face
    // character begins the front view and the second the top view; with fewer than four characters
    // both stay blank.
    const Fall faelle[] = {
        {"123456.25", "/\\||", " 25 ", " 123456 ", " /| ", " \\| "},
        {"812.5", "||||", " 50 ", "    812 ", " || ", " || "},
        {"001234.10", "|/", " 10 ", "   1234 ", "    ", "    "},
        {"100200.01", "", "  1 ", " 100200 ", "    ", "    "},
    };
    for (const Fall& f : faelle) {
        CBgDaten bg;
        bg.m_Kopfdaten.m_strProfiltyp = f.profiltyp;
        bg.m_Kopfdaten.m_strSchnittlageEndseiten = f.endseiten;
        bg.m_Kopfdaten.m_strProfillaenge = "1500.0";
        bg.m_Kopfdaten.m_strBgName = "BG000001.01";
        bg.m_Kopfdaten.m_nFestanschlag = 1;
        bg.m_nAufspannplatz = 2;
        bg.m_ProfilDaten.m_szAnlage = "A1.dxf";
        const SAufspannplatzTexte t = AufspannplatzTexte(bg);
        EXPECT_EQ(t.strAufspannlage, f.lage) << f.profiltyp;
        EXPECT_EQ(t.strProfiltyp, f.typ) << f.profiltyp;
        EXPECT_EQ(t.strAnsicht, f.ansicht) << f.profiltyp;
        EXPECT_EQ(t.strDraufsicht, f.draufsicht) << f.profiltyp;
        EXPECT_EQ(t.strLaenge, "  1500.0 ");
        // Places count from 0 inside the program and from 1 for the operator, so index 2 is shown
        // as 3.
        EXPECT_EQ(t.strPlatz, " 3 ");
        EXPECT_EQ(t.strBgName, " BG000001.01 ");
        EXPECT_EQ(t.strAnlage, "A1.dxf");
        EXPECT_TRUE(t.bFestanschlag);
    }
}
