// The pass editor without windows, on a demo pass evaluated by the real program: the keys after
// a mode switch and after a focus, refusing and failing panes, inserting and deleting calls,
// saving with the clamp-preset flag, a faulty pass and a failing write, leaving, and the 3D
// view's toolbar.
#include "BgDemoProgramm.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <set>

namespace bgdatenmodelltest {

namespace fs = std::filesystem;

namespace {

// The command that a switched-off function key carries; the key tables below use it for each key
// that must not respond.
constexpr unsigned AUS = ID_TASTE_INAKTIV;

// Stands in for the two panes of the editor. The model asks them to commit, swaps them and sets
// their input flags through the interface, and the tests read the outcome from the public fields.
// Two switches make it fail: bVerweigert lets a pane refuse its commit, bKannNicht lets the swap
// fail.
class CScheiben final : public IBgScheiben {
public:
    EBgScheibe Art(int s) const override { return art[s]; }
    bool Uebernehmen(int s) override
    {
        // Logged before the answer is formed, so a pane that refuses also shows up in the log.
        log.push_back("Uebernehmen " + std::to_string(s));
        return !(bVerweigert && s == nVerweigernd);
    }
    void SetzeEingabe(int s, bool b) override { eingabe[s] = b; }
    bool Ersetze(EBgScheibe l, EBgScheibe r) override
    {
        // Leaves before art is touched: after a failed swap the old pair must still be there to
        // compare with.
        if (bKannNicht)
            return false;
        art = {l, r};
        return true;
    }
    void AktualisiereAnsichten(bool bListe) override { nAktualisiert += bListe ? 10 : 1; }

    std::array<EBgScheibe, 2> art{EBgScheibe::MakroListe, EBgScheibe::MakroElement};
    std::array<bool, 2> eingabe{};
    bool bVerweigert = false;
    // Index of the pane that refuses, 0 or 1; it has an effect only while bVerweigert is set.
    int nVerweigernd = 0;
    bool bKannNicht = false;
    int nAktualisiert = 0;
    std::vector<std::string> log;
};

// Stands in for the user and the windows around the editor. Messages, questions and window changes
// become lines of text in log, so that comparing the whole log checks number, order and arguments
// at once. The empty methods leave no trace there.
class CUi final : public IBgDatenOberflaeche {
public:
    bool IstOffen(std::string_view k) const override { return offen.count(std::string(k)) != 0; }
    bool HatVorlage(std::string_view) const override { return false; }
    void Schliesse() override {}
    void Meldung(int n, const std::string& e) override { log.push_back("Meldung " + std::to_string(n) + " " + e); }
    void MeldungMitTitel(int n, int t, const std::string& e) override
    {
        log.push_back("Meldung " + std::to_string(n) + "/" + std::to_string(t) + " " + e);
    }
    EBgAntwort Frage(int n, const std::string& e, EBgKnoepfe k, bool bNein) override
    {
        // The line holds the text number, the insert and the buttons, for example "Frage 32915
        // BG000001.01 JNA" for Yes/No/Cancel. " (Nein)" follows if No is the default button.
        log.push_back("Frage " + std::to_string(n) + " " + e + (k == EBgKnoepfe::JaNeinAbbrechen ? " JNA" : " JN") +
                      (bNein ? " (Nein)" : ""));
        // Answers are used up in the order in which a test queued them. A question without a
        // queued answer gets No, so a test that expects No need not queue it. The emptiness check
        // has to precede front and pop_front, which are undefined on an empty deque.
        EBgAntwort a = antworten.empty() ? EBgAntwort::Nein : antworten.front();
        if (!antworten.empty())
            antworten.pop_front();
        return a;
    }
    void Statuszeile(int n, const std::string& e) override { log.push_back("Status " + std::to_string(n) + " " + e); }
    void ZeigeFehler(const CFehlerDaten& d) override { log.push_back("Fehler " + std::to_string(d.m_nFehlerort)); }
    bool AktiviereFenster(const char* k) override
    {
        log.push_back(std::string("Fenster ") + k);
        // Succeeds only for windows listed in offen; a target that is not listed counts as
        // missing.
        return offen.count(k) != 0;
    }
    bool NaechstesFenster() override
    {
        log.push_back("Naechstes");
        return bNaechstes;
    }
    void Hilfe(const std::string& t) override { log.push_back("Hilfe " + t); }
    void OeffneCursorDialog() override {}
    void SchliesseCursorDialog() override {}
    void ZerstoereRahmen() override { log.push_back("Zerstoere"); }
    void Zeichnung(unsigned) override {}

    // The start frame is open from the beginning, so leaving for the main menu finds its target.
    std::set<std::string> offen{"CStartFrame"};
    std::deque<EBgAntwort> antworten;
    std::vector<std::string> log;
    bool bNaechstes = false;
};

// Opens the demo pass afresh for each test and builds the model on it, with the two fakes in place
// of panes and windows. Members are destroyed in reverse order of declaration: the model goes
// first, then the document, the fakes and the program it was built on. Keep m_pModell last.
class BgDatenModellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a program
        // that did not start; the collected messages then tell the reason.
        ASSERT_TRUE(m_p.Gestartet()) << ::testing::PrintToString(m_p.m_ports.m_aMeldungen);
        Oeffne("BG000001.01");
    }
    void Oeffne(const std::string& name)
    {
        m_pfad = m_p.Auftrag() / name;
        m_pDok = std::make_unique<CBgDatenDokument>();
        m_pDok->bg.m_pUmgebung = &m_p.m_programm.Auswertung().Basis();
        // This assertion only returns from the helper. It still stops the test, because SetUp
        // calls the helper last and gtest checks for fatal failures before it runs the body.
        ASSERT_TRUE(m_pDok->Oeffne(m_pfad));
        // Set by hand after opening; tests that need a pass that may not be changed clear the flag
        // themselves.
        m_pDok->bEditierbar = true;
        CBgDatenUmgebung u;
        u.strAuftragVerzeichnis = m_p.Auftrag().string();
        u.makroVerzeichnis = m_p.Verzeichnisse().g_strMakroVerzeichnis;
        u.pMakros = &m_p.m_programm.Makros();
        u.pFehler = &m_p.m_fehler;
        m_pModell = std::make_unique<CBgDatenModell>(*m_pDok, u, m_ui, m_s);
    }
    // Gives the bytes on disk, not the document in memory, so that tests can tell whether a save
    // really wrote. A file that cannot be read yields an empty string.
    std::string Datei() const { return plattform::LeseDateiBytes(m_pfad).value_or(""); }
    // Finds a macro's position in the program's list, which is the number the model's selection
    // and insertion calls take. Returns -1 if the name is not listed.
    int MakroIndex(const std::string& datei)
    {
        const auto& l = m_p.m_programm.Makros();
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].m_strDateiname == datei)
                return static_cast<int>(i);
        return -1;
    }

    CBgDemoProgramm m_p;
    CScheiben m_s;
    CUi m_ui;
    fs::path m_pfad;
    std::unique_ptr<CBgDatenDokument> m_pDok;
    std::unique_ptr<CBgDatenModell> m_pModell;
};

// Runs through the table with one and the same model, so each row also switches away from the mode
// of the row before it. The keys are read twice, after the switch and after the focus event,
// because the two may differ: for an editable base element key 3 is 32852 after the switch and off
// after the focus.
TEST_F(BgDatenModellTest, KeysAfterASwitchAndAfterAFocusPerModeAndEditable)
{
    struct SFall {
        EBgModus m;
        bool bEdit;
        std::array<unsigned, 5> nachWechsel; // keys 1, 2, 3, 4, 7
        std::array<unsigned, 5> nachFokus;
    };
    using M = EBgModus;
    // In four modes one key is off even when the pass is editable: 3 in the macro list, 2 when
    // inserting, 1 in the head data, 4 in the interference view. Without editing key 7 is off as
    // well, and so is key 2 after a focus.
    const SFall faelle[] = {
        {M::MakroListe, true, {32850, 32851, AUS, 32867, 32853}, {32850, 32851, AUS, 32867, 32853}},
        {M::MakroListe, false, {32850, AUS, AUS, 32867, AUS}, {32850, AUS, AUS, 32867, AUS}},
        {M::MakroEinfuegen, true, {32850, AUS, 32852, 32867, 32853}, {32850, AUS, 32852, 32867, 32853}},
        {M::Basiselement, true, {32850, 32851, 32852, 32867, 32853}, {32850, 32851, AUS, 32867, 32853}},
        {M::Basiselement, false, {32850, 32851, 32852, 32867, AUS}, {32850, AUS, AUS, 32867, AUS}},
        {M::Tabelle, true, {32850, 32851, 32852, 32867, 32853}, {32850, 32851, AUS, 32867, 32853}},
        {M::Kopfdaten, true, {AUS, 32851, 32852, 32867, 32853}, {AUS, 32851, 32852, 32867, 32853}},
        {M::Kopfdaten, false, {AUS, AUS, AUS, 32867, AUS}, {AUS, AUS, AUS, 32867, AUS}},
        {M::Stoeransicht, true, {32850, 32851, 32852, AUS, 32853}, {32850, 32851, 32852, AUS, 32853}},
        {M::Stoeransicht, false, {32850, AUS, AUS, AUS, AUS}, {32850, AUS, AUS, AUS, AUS}},
    };
    // Reads the model anew at each call, so the same lambda serves before and after the focus
    // event.
    auto keys = [&] {
        const auto& t = m_pModell->Tasten();
        return std::array<unsigned, 5>{t[1].nBefehl, t[2].nBefehl, t[3].nBefehl, t[4].nBefehl, t[7].nBefehl};
    };
    for (const SFall& f : faelle) {
        m_pDok->bEditierbar = f.bEdit;
        ASSERT_TRUE(m_pModell->SetzeModus(f.m));
        // On failure the mode and the flag are printed without a gap: "51" is mode 5, editable.
        EXPECT_EQ(keys(), f.nachWechsel) << static_cast<int>(f.m) << f.bEdit;
        m_pModell->OnSetFocus();
        EXPECT_EQ(keys(), f.nachFokus) << static_cast<int>(f.m) << f.bEdit;
        // Help and main menu stay on their keys in every row, editable or not.
        EXPECT_EQ(m_pModell->Tasten()[0].nBefehl, ID_HILFE);
        EXPECT_EQ(m_pModell->Tasten()[11].nBefehl, ID_HAUPTMENUE);
    }
    // Inputs: mode 5 both panes by the editable flag, mode 1 none.
    m_pDok->bEditierbar = true;
    m_pModell->SetzeModus(EBgModus::Kopfdaten);
    EXPECT_EQ(m_s.eingabe, (std::array<bool, 2>{true, true}));
    m_pModell->SetzeModus(EBgModus::MakroListe);
    EXPECT_EQ(m_s.eingabe, (std::array<bool, 2>{false, false}));
}

// The invalid head decides the first mode only until the head data have been shown once. After
// that the test makes a mode switch fail in two ways, by a refused commit and by a failed swap,
// and expects mode, keys and panes as before.
TEST_F(BgDatenModellTest, InvalidHeadStartsInHeadDataAndARefusingOrMissingPaneChangesNothing)
{
    EXPECT_EQ(m_pModell->ErsterModus(), EBgModus::MakroListe);
    m_pDok->bg.m_Kopfdaten.m_nKopfGueltig = 0;
    EXPECT_EQ(m_pModell->ErsterModus(), EBgModus::Kopfdaten);
    ASSERT_TRUE(m_pModell->SetzeModus(m_pModell->ErsterModus()));
    EXPECT_EQ(m_pModell->Tasten()[1].nBefehl, AUS);
    EXPECT_EQ(m_pModell->ErsterModus(), EBgModus::MakroListe) << "the frame already shows the head data";

    // Copies, not references: they must keep the state before the failed switches.
    const auto tasten = m_pModell->Tasten();
    const auto art = m_s.art;
    m_s.bVerweigert = true;
    // The second pane refuses, so the log shows that pane 0 is asked first and that its consent
    // alone is not enough.
    m_s.nVerweigernd = 1;
    m_s.log.clear();
    EXPECT_FALSE(m_pModell->SetzeModus(EBgModus::MakroListe));
    EXPECT_EQ(m_s.log, (std::vector<std::string>{"Uebernehmen 0", "Uebernehmen 1"}));
    m_s.bVerweigert = false;
    // Now both panes commit and the swap itself fails, a later point at which the switch must
    // still leave no trace.
    m_s.bKannNicht = true;
    EXPECT_FALSE(m_pModell->SetzeModus(EBgModus::Stoeransicht));
    EXPECT_EQ(m_pModell->Modus(), EBgModus::Kopfdaten);
    EXPECT_EQ(m_pModell->Tasten(), tasten);
    EXPECT_EQ(m_s.art, art);
}

// Starts with five calls, 0 to 4. Deleting 4 makes 3 current; deleting 0 and 1 together leaves the
// old 2 and 3, with 2 current as the next one; deleting index 0 twice empties the list and leaves
// no current call.
TEST_F(BgDatenModellTest, DeletingACallMakesTheNextOrThePreviousCurrent)
{
    ASSERT_TRUE(m_pModell->SetzeModus(EBgModus::MakroListe));
    // A reference to the document's own list, so its size follows each deletion.
    auto& calls = m_pDok->bg.m_aMakroEintraege;
    ASSERT_EQ(calls.size(), 5u);
    // Address of the entry itself, not of its place in the list: it still identifies the call
    // after others have been removed and the indices have shifted.
    const CMakroEintrag* p3 = calls[3].get();
    const CMakroEintrag* p4 = calls[4].get();
    const std::string id4 = p4->m_AufrufDaten.m_strMakroDateiId;

    // No keeps the call; the question defaults to No.
    m_pModell->MakroLoeschen({4});
    // No answer is queued, so the fake says No. For a single call the question names its macro;
    // for several it is 33150 with their number.
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 32911 " + id4 + " JN (Nein)"}));
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_FALSE(m_pDok->bGeaendert);

    m_ui.antworten = {EBgAntwort::Ja};
    m_pModell->MakroLoeschen({4});
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(m_pDok->pAufruf, p3) << "the last call's previous one";
    EXPECT_TRUE(m_pDok->bGeaendert);

    const CMakroEintrag* p2 = calls[2].get();
    m_ui.antworten = {EBgAntwort::Ja};
    m_pModell->MakroLoeschen({0, 1});
    EXPECT_EQ(m_ui.log.back(), "Frage 33150 2 JN (Nein)");
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(m_pDok->pAufruf, p2);

    // A pass that may not be changed keeps its calls, and nothing is asked.
    m_pDok->bEditierbar = false;
    m_ui.log.clear();
    m_pModell->MakroLoeschen({0});
    EXPECT_TRUE(m_ui.log.empty());
    EXPECT_EQ(calls.size(), 2u);
    m_pDok->bEditierbar = true;

    // One answer for each deletion, since each asks its own question. Index 0 is right both times
    // because the remaining call moves up.
    m_ui.antworten = {EBgAntwort::Ja, EBgAntwort::Ja};
    m_pModell->MakroLoeschen({0});
    m_pModell->MakroLoeschen({0});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(m_pDok->pAufruf, nullptr);
}

// Takes three macros through the insertion: a good one, one that is inserted with an error, and
// one that is refused. Only the first two lengthen the list of calls, hence the counts vorher + 1
// and vorher + 2.
TEST_F(BgDatenModellTest, InsertingAMacroMakesItCurrentAndAFailingOneOffersTheErrorKey)
{
    ASSERT_TRUE(m_pModell->SetzeModus(EBgModus::MakroEinfuegen));
    EXPECT_EQ(m_s.art, (std::array<EBgScheibe, 2>{EBgScheibe::MakroEinfuegen, EBgScheibe::MakroBlatt}));
    const int n = MakroIndex("M000001");
    ASSERT_GE(n, 0);
    // Choosing a macro only shows its sheet; the call is added by ElementEditieren below, which
    // also switches to the table.
    m_pModell->MakroGewaehlt(n);
    EXPECT_EQ(m_pModell->MakroBlatt(), "M000001");
    const std::size_t vorher = m_pDok->bg.m_aMakroEintraege.size();
    m_pModell->ElementEditieren(n);
    ASSERT_EQ(m_pDok->bg.m_aMakroEintraege.size(), vorher + 1);
    EXPECT_EQ(m_pDok->pAufruf, m_pDok->bg.m_aMakroEintraege.back().get());
    EXPECT_EQ(m_pDok->pAufruf->m_nStatus, 0);
    EXPECT_EQ(m_pDok->pAufruf->m_AufrufDaten.m_nSeite, 1);
    EXPECT_EQ(m_pModell->Modus(), EBgModus::Tabelle);
    EXPECT_TRUE(m_pDok->bGeaendert);
    // The new call is in state 0, so key 8 has no command; the faulty macro below fills it.
    EXPECT_EQ(m_pModell->Tasten()[8].nBefehl, 0u);

    // A macro whose base element does not exist: inserted in state 2, key 8 offers its error.
    const fs::path makros = m_p.Verzeichnisse().g_strMakroVerzeichnis;
    std::string text = plattform::LeseDateiBytes(makros / "M000001").value();
    // Both names have seven characters, so the rest of the text keeps its position. The name must
    // occur in the demo macro: with npos as position, replace would throw.
    text.replace(text.find("B000001"), 7, "B009999");
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(makros / "M000077", text));
    CMakroListenElement e;
    e.m_strDateiname = "M000077";
    // The model was given a pointer to this list, so the new entry is visible to it at once.
    // Appending leaves the indices of the earlier macros unchanged.
    m_p.m_programm.Makros().push_back(e);
    ASSERT_TRUE(m_pModell->SetzeModus(EBgModus::MakroEinfuegen));
    m_pModell->ElementEditieren(MakroIndex("M000077"));
    ASSERT_EQ(m_pDok->bg.m_aMakroEintraege.size(), vorher + 2);
    EXPECT_EQ(m_pDok->pAufruf->m_nStatus, CBgDaten::STATUS_FEHLER);
    EXPECT_EQ(m_pModell->Tasten()[8], (SFunktionstaste{8, 32839, 33149}));
    m_ui.log.clear();
    EXPECT_TRUE(m_pModell->OnBefehl(ID_FEHLER_INFO));
    ASSERT_EQ(m_ui.log.size(), 1u);
    // Only the kind of the line is checked, not the number of the error location.
    EXPECT_EQ(m_ui.log[0].rfind("Fehler ", 0), 0u);

    // A macro whose head cannot be read is not inserted; the editor stays in mode 2.
    e.m_strDateiname = "M000078";
    // This macro is entered in the list but no file is written for it, so reading its head has to
    // fail.
    m_p.m_programm.Makros().push_back(e);
    ASSERT_TRUE(m_pModell->SetzeModus(EBgModus::MakroEinfuegen));
    m_pModell->ElementEditieren(MakroIndex("M000078"));
    EXPECT_EQ(m_pDok->bg.m_aMakroEintraege.size(), vorher + 2);
    EXPECT_EQ(m_pModell->Modus(), EBgModus::MakroEinfuegen);
}

// A write that fails as on a full disk.
struct CVoll final : plattform::IDateiSchreiben {
    // Behaves like the POSIX write call on a full disk: -1 as the result and the reason in errno.
    ssize_t Schreibe(int, const void*, std::size_t) override
    {
        errno = ENOSPC;
        return -1;
    }
};

// Goes through the outcomes of saving in turn: failed write, success, nothing to save, faulty
// pass, pass that may not be changed. Each stage builds on the document the previous one left, so
// their order matters.
TEST_F(BgDatenModellTest, SavingSwitchesTheClampPresetsOffAndRefusesFaultyPassesAndFailedWrites)
{
    // Set to 1 so that a successful save has something to switch off and a failed one something to
    // restore.
    m_pDok->bg.m_Kopfdaten.m_nVorgabenBenutzen = 1;
    ASSERT_TRUE(m_pModell->SetzeModus(EBgModus::MakroListe));

    // A failing write: 32912, the flag back as the file has it, the file as it was; leaving
    // then asks 33300 and stays on No.
    const std::string alt = Datei();
    m_pDok->bGeaendert = true;
    CVoll voll;
    {
        // Replaces the write function until the end of this block. Leaving belongs inside it,
        // because Yes to the save question starts a second write that must fail too; the save
        // after the block reaches the disk again.
        plattform::CSchreibenErsatz ersatz(voll);
        m_pModell->OnSichern();
        EXPECT_EQ(m_ui.log.back(), "Meldung 32912 BG000001.01");
        EXPECT_EQ(m_pDok->bg.m_Kopfdaten.m_nVorgabenBenutzen, 1);
        EXPECT_EQ(Datei(), alt);
        m_ui.log.clear();
        // Yes to saving, then No to leaving without having saved.
        m_ui.antworten = {EBgAntwort::Ja, EBgAntwort::Nein};
        m_pModell->Verlassen(ID_HAUPTMENUE);
    }
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 32915 BG000001.01 JNA", "Meldung 32912 BG000001.01",
                                                  "Frage 33300 BG000001.01 JN"}));
    // The question counts as not asked, so the next attempt to leave asks again.
    EXPECT_FALSE(m_pModell->Gefragt());
    EXPECT_TRUE(m_pDok->bGeaendert) << "the edits stay";

    m_ui.log.clear();
    m_pModell->OnSichern();
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Status 33109 BG000001.01"}));
    EXPECT_NE(Datei().find("Spannvorgaben benutzen        :0"), std::string::npos);
    EXPECT_FALSE(m_pDok->bGeaendert);
    // Nothing has changed since the last save, so a different status text appears.
    m_pModell->OnSichern();
    EXPECT_EQ(m_ui.log.back(), "Status 32916 BG000001.01");

    // A faulty pass is not written: 32913 with caption 32914; the query then keeps the editor.
    const std::string gut = Datei();
    m_pDok->bg.m_aMakroEintraege[0]->m_nStatus = CBgDaten::STATUS_FEHLER;
    m_pDok->bg.m_aMakroEintraege[0]->m_nEigenerStatus = CBgDaten::STATUS_FEHLER;
    m_pDok->bGeaendert = true;
    m_pModell->OnSichern();
    EXPECT_EQ(m_ui.log.back(), "Meldung 32913/32914 BG000001.01");
    // The user wants to save, but the faulty pass is refused, so the query returns false and the
    // file keeps its last good content.
    m_ui.antworten = {EBgAntwort::Ja};
    EXPECT_FALSE(m_pModell->AenderungenSichern(true));
    EXPECT_EQ(Datei(), gut);

    // Not editable: saving writes nothing and the query asks nothing.
    m_pDok->bEditierbar = false;
    m_ui.log.clear();
    m_pModell->OnSichern();
    // True means that leaving may go on: a pass that may not be changed does not hold up the user,
    // even though changes were flagged above.
    EXPECT_TRUE(m_pModell->AenderungenSichern(true));
    EXPECT_TRUE(m_ui.log.empty());
}

// Follows the flag that remembers the question. It is cleared if no window takes over, so the
// second attempt asks 32915 again; it stays set once the start frame has been activated, so the
// deactivation that follows destroys the frame without asking.
TEST_F(BgDatenModellTest, LeavingAsksOnceAndAMissingTargetKeepsTheEditorAsking)
{
    ASSERT_TRUE(m_pModell->SetzeModus(EBgModus::MakroListe));
    m_pDok->bGeaendert = true;
    // F11 with no other screen: nothing takes over, the flags are reset.
    m_pModell->Verlassen(ID_MENUE_ZURUECK);
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 32915 BG000001.01 JNA", "Naechstes"}));
    EXPECT_FALSE(m_pModell->Gefragt());
    EXPECT_FALSE(m_pModell->Schliesst());

    // Cancel, then Yes to 33300: leaves without saving; the deactivation asks no more.
    m_ui.log.clear();
    m_ui.antworten = {EBgAntwort::Abbrechen, EBgAntwort::Ja};
    m_pModell->Verlassen(ID_HAUPTMENUE);
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 32915 BG000001.01 JNA", "Frage 33300 BG000001.01 JN",
                                                  "Fenster CStartFrame"}));
    EXPECT_TRUE(m_pModell->Gefragt());
    m_ui.log.clear();
    m_pModell->Deaktiviert();
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Zerstoere"}));
}

// The 3D command switches the view on and off, and the tool commands are handled only while it is
// on. Switching on selects rotation; choosing another tool removes the mark from the previous one.
TEST_F(BgDatenModellTest, TheToolbarOfThe3dView)
{
    ASSERT_TRUE(m_pModell->SetzeModus(EBgModus::Stoeransicht));
    EXPECT_FALSE(m_pModell->BehandeltBefehl(ID_DREHEN));
    m_pModell->OnBefehl(ID_3D);
    // A reference, because the test both sets values in the view's state and watches the model
    // change it.
    auto& z = m_pModell->Ansicht3d();
    EXPECT_TRUE(z.Markiert(ID_3D) && z.Markiert(ID_DREHEN));
    EXPECT_TRUE(m_pModell->BehandeltBefehl(ID_3D_ZOOM));
    // Angles and a drag in progress are set by hand, so that the reset has something to clear.
    z.adWinkel = {10, 20, 30};
    z.bZiehen = true;
    m_pModell->OnBefehl(ID_DREHEN); // rotate twice resets the rotation
    EXPECT_EQ(z.adWinkel, (std::array<double, 3>{0, 0, 0}));
    EXPECT_FALSE(z.bZiehen);
    m_pModell->OnBefehl(ID_VERSCHIEBEN);
    EXPECT_TRUE(z.Markiert(ID_VERSCHIEBEN) && !z.Markiert(ID_DREHEN));
    m_pModell->OnBefehl(ID_3D);
    for (unsigned n : {ID_DREHEN, ID_VERSCHIEBEN, ID_3D_ZOOM}) {
        EXPECT_FALSE(m_pModell->BehandeltBefehl(n)) << n;
        EXPECT_FALSE(z.Markiert(n)) << n;
    }
    EXPECT_FALSE(z.Markiert(ID_3D));
    m_pModell->SetzeModus(EBgModus::MakroListe);
    EXPECT_FALSE(m_pModell->BehandeltBefehl(ID_3D)) << "the view exists in mode 6 only";
}

} // namespace

} // namespace bgdatenmodelltest
