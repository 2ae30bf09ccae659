// The configuration screen's commands without windows: which keys act, what asks for the
// password, the clamp commands and the language popup. The fixture loads a fresh default
// configuration (8 clamps, 10 places) and records what the screen was asked to show.
#include "testhilfe/TempVerzeichnis.h"
#include "kern/bildschirme/verwaltung/KonfigurationModell.h"

#include "kern/anwendung/Sprachen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// Sends command ids to CKonfigurationModell and checks what arrives at a recording surface and in
// a real document kept in a temporary folder. CJa answers the document's questions with yes and
// ignores its other calls, so creating the default configuration needs no user. COberflaeche
// answers the model from preset flags and sets, and keeps counters and lists of what it was asked.
// A test sets the answers, runs a command and then reads the record. The model goes on using m_ui
// itself, so assigning a fresh COberflaeche to it clears answers and record while the model keeps
// its own state.
class CJa final : public IKonfigurationRueckfragen {
public:
    bool FrageJaNein(int) override { return true; }
    void ZeigeHinweis(int) override {}
    void BeendeAnwendung() override {}
    void GibStartSperreFrei() override {}
    void ZeigeArchivFehler(const fs::path&, bool, const std::string&) override {}
    void ZeigeUnzulaessigeAnzahl(const std::string&, unsigned, unsigned) override {}
};

class COberflaeche final : public IKonfigurationOberflaeche {
public:
    bool Passwort() override
    {
        ++nPasswort;
        return bPasswort;
    }
    void Hinweis(int n) override { aHinweise.push_back(n); }
    // Plays the clamp dialog: aendern edits the record in place before the answer is given, so a
    // test can change values and still cancel. The caller has to cope with a record that was
    // altered although the result is false.
    bool Spannbockdaten(CSpannbockDaten& d, const std::string& titel, bool bAllgemein) override
    {
        aTitel.push_back(titel);
        this->bAllgemein = bAllgemein;
        // Only the address is kept, to tell a clamp of the document from a copy. A copy may be
        // gone once the command returns, so compare this pointer but do not read through it.
        pBearbeitet = &d;
        // Calling an empty std::function would throw, so without aendern the dialog leaves the
        // record as it is.
        if (aendern)
            aendern(d);
        return bDialogOk;
    }
    // The comma operator counts the opening first and then returns the preset answer, so a
    // cancelled dialog is counted as well.
    bool SpannbockPositionen(std::vector<CSpannbockDaten>&) override { return ++nDialoge, bDialogOk; }
    bool Aufspannpositionen(std::vector<CAufspannplatz>&) override { return ++nDialoge, bDialogOk; }
    void RParameter() override { ++nDialoge; }
    bool Zedivorevdaten() override { return ++nDialoge, bDialogOk; }
    bool Programmeinstellungen() override { return ++nDialoge, bDialogOk; }
    bool Speichere() override { return ++nSpeichern, true; }
    void AktualisiereBearbeitung() override { ++nBearbeitung; }
    bool IstOffen(std::string_view k) const override { return offen.count(std::string(k)) > 0; }
    bool HatVorlage(std::string_view k) const override { return vorlagen.count(std::string(k)) > 0; }
    bool NaechstesFenster() override { return false; }
    void Schliesse() override {}
    // Notes the key even when that frame is not open, so aAktiviert lists attempts. The result
    // alone tells whether there was a frame to bring up.
    bool AktiviereFenster(const char* k) override
    {
        aAktiviert.push_back(k);
        return offen.count(k) > 0;
    }
    // The answer does not depend on the set of open frames: bOeffnenOk = false plays a window that
    // could not be opened.
    bool AktiviereOderOeffne(const char* k, const char*) override
    {
        aGeoeffnet.push_back(k);
        return bOeffnenOk;
    }
    void Hilfe(const std::string& t) override { strHilfe = t; }
    void SpracheWechseln(int n) override { nSprache = n; }
    // Knows just the two title texts. Any other number gives "?", so a title built from a wrong
    // text number fails the comparison.
    std::string Text(int nr) const override
    {
        return nr == 33288 ? "Daten Spannbock" : nr == 33289 ? "allgemeine Spannbockdaten" : "?";
    }

    // The defaults let a command run through to its end: password accepted, dialogs confirmed,
    // windows opened. A test sets only the answer it wants refused.
    bool bPasswort = true;
    bool bDialogOk = true;
    bool bOeffnenOk = true;
    std::function<void(CSpannbockDaten&)> aendern;
    // nDialoge leaves out the clamp data dialog, which is recorded by its title in aTitel instead.
    int nPasswort = 0, nDialoge = 0, nSpeichern = 0, nBearbeitung = 0, nSprache = 0;
    bool bAllgemein = false;
    CSpannbockDaten* pBearbeitet = nullptr;
    std::vector<int> aHinweise;
    std::vector<std::string> aTitel, aAktiviert, aGeoeffnet;
    // offen answers IstOffen and AktiviereFenster, vorlagen only HatVorlage. This keeps a screen
    // that is open apart from one that merely has a template.
    std::set<std::string> offen, vorlagen;
    std::string strHilfe;
};

class KonfigurationModell : public ::testing::Test {
protected:
    // A failed ASSERT here ends the set-up and gtest skips the test body, so no test runs with a
    // null model. The tests index clamps on the strength of the 8 records checked here.
    void SetUp() override
    {
        fs::create_directories(m_dir / "sich");
        m_doc = std::make_unique<CKonfigurationDoc>(m_dir, m_dir / "sich", m_zeiger, m_ja);
        ASSERT_TRUE(m_doc->OnNewDocument());
        ASSERT_EQ(m_doc->m_aSpannbockDaten.size(), 8u);
        m_modell = std::make_unique<CKonfigurationModell>(*m_doc, m_ui);
    }
    // The model works on the document and therefore goes first. The document follows while
    // m_zeiger and m_ja, which it was given, still exist.
    void TearDown() override
    {
        m_modell.reset();
        m_doc.reset();
    }

    // Must stay declared before m_dir, which is initialised from it. Members are destroyed in
    // reverse order, so the folder also outlasts the document.
    kervtest::CTempVerzeichnis m_tmp{"kerv_konfmodell"};
    const fs::path m_dir = m_tmp.Pfad();
    CKonfigurationZeiger m_zeiger;
    CJa m_ja;
    COberflaeche m_ui;
    std::unique_ptr<CKonfigurationDoc> m_doc;
    std::unique_ptr<CKonfigurationModell> m_modell;
};

} // namespace

// Commissioning acts with either its template or its open frame, diagnosis only with its frame.
// ID_SPANNBOCK[11], the twelfth clamp, acts although there are 8 records, because the command
// itself reports a missing clamp.
TEST_F(KonfigurationModell, KeysActOnlyWhileTheirScreensAreThere)
{
    using M = CKonfigurationModell;
    struct SFall {
        unsigned nBefehl;
        std::set<std::string> offen, vorlagen;
        bool bAktiv;
    } faelle[] = {
        {ID_HILFE, {}, {}, true},
        {ID_SPANNBOCK_POSITION, {}, {}, true},
        {ID_INBETRIEBNAHME, {}, {}, false},
        {ID_INBETRIEBNAHME, {}, {"CIBDoc"}, true},
        {ID_INBETRIEBNAHME, {"CIBFrame"}, {}, true},
        {ID_DIAGNOSE, {}, {}, false},
        {ID_DIAGNOSE, {"CDiagnoseMainFrame"}, {}, true},
        {ID_MENUE_ZURUECK, {"CStartFrame"}, {}, true},
        {ID_HAUPTMENUE, {}, {}, false},
        {ID_SPANNBOCK[11], {}, {}, true},
        {ID_SPRACHE_ENGLISCH, {}, {}, true},
        {32822, {"CStartFrame"}, {}, false}, // another screen's command
    };
    for (const auto& f : faelle) {
        m_ui.offen = f.offen;
        m_ui.vorlagen = f.vorlagen;
        EXPECT_EQ(m_modell->BehandeltBefehl(f.nBefehl), f.bAktiv) << f.nBefehl;
    }
    // F1, F2, F3, F10, F11, F12 in this order.
    std::vector<short> tasten;
    for (const auto& t : M::Tasten())
        tasten.push_back(t.nTaste);
    // The key numbers count from zero: F1 is 0, F3 is 2, F10 is 9 and F12 is 11.
    EXPECT_EQ(tasten, (std::vector<short>{0, 1, 2, 9, 10, 11}));
}

TEST_F(KonfigurationModell, MenuHasTheScreensOrderAndEightClampItems)
{
    const auto& m = CKonfigurationModell::Menue();
    std::vector<unsigned> befehle;
    for (const auto& p : m)
        befehle.push_back(p.nBefehl);
    // Entries 5 and 8 have command 0 because they open submenus; their commands are in aUnter.
    EXPECT_EQ(befehle, (std::vector<unsigned>{32886, 0, 33932, 33393, 32783, 0, 32785, 32858, 0}));
    ASSERT_TRUE(m[5].bPopup);
    // Nine items are one general item followed by the eight clamps, so the index equals the clamp
    // number. ASSERT stops the test before index 8 is read from a shorter list.
    ASSERT_EQ(m[5].aUnter.size(), 9u);
    EXPECT_EQ(m[5].aUnter[0].nBefehl, 32787u);
    EXPECT_EQ(m[5].aUnter[8].nBefehl, 32802u); // "Spannbock 8"
    EXPECT_EQ(m[8].aUnter.at(0).nBefehl, ID_FENSTER_UEBERLAPPEND);
}

TEST_F(KonfigurationModell, ClampBeyondTheRecordsIsSaidWithoutPassword)
{
    // Runs over both sides of the limit: n = 8 opens record 7 under the title "Daten Spannbock 8",
    // n = 9 finds no record and gives message 33096. The record count has to be tested before the
    // password is asked.
    for (int n = 1; n <= 12; ++n) {
        m_ui = COberflaeche{};
        m_ui.bDialogOk = false;
        ASSERT_TRUE(m_modell->OnBefehl(ID_SPANNBOCK[n - 1]));
        if (n <= 8) {
            EXPECT_EQ(m_ui.nPasswort, 1) << n;
            ASSERT_EQ(m_ui.aTitel.size(), 1u) << n;
            EXPECT_EQ(m_ui.aTitel[0], "Daten Spannbock " + std::to_string(n));
            // A single clamp is edited directly in the document, unlike the general clamp data,
            // which go through a copy.
            EXPECT_EQ(m_ui.pBearbeitet, &m_doc->m_aSpannbockDaten[n - 1]);
            EXPECT_TRUE(m_ui.aHinweise.empty());
        } else {
            EXPECT_EQ(m_ui.nPasswort, 0) << n;
            EXPECT_EQ(m_ui.aHinweise, std::vector<int>{33096}) << n;
            EXPECT_TRUE(m_ui.aTitel.empty());
        }
        EXPECT_EQ(m_ui.nSpeichern, 0);
    }
}

TEST_F(KonfigurationModell, ProtectedCommandsNeedThePasswordAndSaveOnlyAfterOk)
{
    // A refused password stops the command before its dialog, hence 0, 0, 0 even with OK preset. A
    // cancelled dialog counts 1, 0, 0. The R parameters have nothing to save, and the two sheets
    // also refresh the editing screen after OK, hence 1, 1, 1.
    struct SFall {
        unsigned nBefehl;
        bool bPasswort, bOk;
        int nDialoge, nSpeichern, nBearbeitung;
    } faelle[] = {
        {ID_SPANNBOCK_POSITION, false, true, 0, 0, 0},
        {ID_SPANNBOCK_POSITION, true, false, 1, 0, 0},
        {ID_SPANNBOCK_POSITION, true, true, 1, 1, 0},
        {ID_AUFSPANNPOSITIONEN, false, true, 0, 0, 0},
        {ID_AUFSPANNPOSITIONEN, true, true, 1, 1, 0},
        {ID_R_PARAMETER, false, true, 0, 0, 0},
        {ID_R_PARAMETER, true, true, 1, 0, 0},
        // The sheets ask nothing themselves here; their pages do.
        {ID_ZEDIVOREVDATEN, false, false, 1, 0, 0},
        {ID_ZEDIVOREVDATEN, false, true, 1, 1, 1},
        {ID_PROGRAMMEINSTELLUNGEN, false, true, 1, 1, 1},
        {ID_SPANNBOCK_ALLGEMEIN, false, true, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        m_ui = COberflaeche{};
        m_ui.bPasswort = f.bPasswort;
        m_ui.bDialogOk = f.bOk;
        m_modell->OnBefehl(f.nBefehl);
        const bool bGeschuetzt = f.nBefehl != ID_ZEDIVOREVDATEN &&
                                 f.nBefehl != ID_PROGRAMMEINSTELLUNGEN;
        // A refused password still counts as one question, so the expected number depends on the
        // command alone and not on the answer.
        EXPECT_EQ(m_ui.nPasswort, bGeschuetzt ? 1 : 0) << f.nBefehl;
        EXPECT_EQ(m_ui.nDialoge, f.nDialoge) << f.nBefehl;
        EXPECT_EQ(m_ui.nSpeichern, f.nSpeichern) << f.nBefehl;
        EXPECT_EQ(m_ui.nBearbeitung, f.nBearbeitung) << f.nBefehl;
    }
}

TEST_F(KonfigurationModell, GeneralClampDataKeepEachClampsLimitsAndPosition)
{
    auto& d = m_doc->m_aSpannbockDaten;
    // Each clamp gets its own numbers, for example 102, 902, 502 and 52 for i = 2. A limit or
    // position taken over from clamp 1 would show at once.
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i].m_dMinPosition = 100.0 + double(i);
        d[i].m_dMaxPosition = 900.0 + double(i);
        d[i].m_dPosition = 500.0 + double(i);
        d[i].m_dBreiteX = 50.0 + double(i);
    }
    m_ui.aendern = [](CSpannbockDaten& a) {
        a.m_dBreiteX = 120.0;
        a.m_dMinPosition = 1.0; // hidden in the dialog; must not reach any clamp
        a.m_dPosition = 2.0;
    };
    m_modell->OnBefehl(ID_SPANNBOCK_ALLGEMEIN);
    EXPECT_TRUE(m_ui.bAllgemein);
    EXPECT_EQ(m_ui.aTitel, std::vector<std::string>{"allgemeine Spannbockdaten"});
    // The dialog worked on a copy of clamp 1.
    EXPECT_NE(m_ui.pBearbeitet, &d[0]);
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].m_dBreiteX, 120.0);
        EXPECT_EQ(d[i].m_dMinPosition, 100.0 + double(i));
        EXPECT_EQ(d[i].m_dMaxPosition, 900.0 + double(i));
        EXPECT_EQ(d[i].m_dPosition, 500.0 + double(i));
    }
    // One save covers all eight clamps; it is not repeated for each.
    EXPECT_EQ(m_ui.nSpeichern, 1);

    // Cancel changes nothing and saves nothing.
    m_ui = COberflaeche{};
    m_ui.bDialogOk = false;
    m_ui.aendern = [](CSpannbockDaten& a) { a.m_dBreiteX = 7.0; };
    m_modell->OnBefehl(ID_SPANNBOCK_ALLGEMEIN);
    // The 7.0 went into the copy and was dropped with it, so the clamp still has the 120.0 from
    // the confirmed run above.
    EXPECT_EQ(d[3].m_dBreiteX, 120.0);
    EXPECT_EQ(m_ui.nSpeichern, 0);
}

TEST_F(KonfigurationModell, CommissioningAsksOncePerFrame)
{
    m_ui.bPasswort = false;
    m_modell->OnBefehl(ID_INBETRIEBNAHME);
    EXPECT_EQ(m_ui.nPasswort, 1);
    EXPECT_TRUE(m_ui.aAktiviert.empty());
    // A refusal leaves the model locked, so the next command asks again and the count goes to 2.
    EXPECT_FALSE(m_modell->InbetriebnahmeFrei());

    m_ui.bPasswort = true;
    m_ui.bOeffnenOk = false;
    m_modell->OnBefehl(ID_INBETRIEBNAHME);
    EXPECT_EQ(m_ui.nPasswort, 2);
    // The password was accepted but the window did not open, which is reported with 32925. The
    // permission stays, as the next command shows.
    EXPECT_EQ(m_ui.aHinweise, std::vector<int>{32925});

    m_ui.offen = {"CIBFrame"};
    m_modell->OnBefehl(ID_INBETRIEBNAHME);
    EXPECT_EQ(m_ui.nPasswort, 2); // not asked again
    // The one entry is the failed attempt before. With the frame already open, the command does
    // not try to open it again.
    EXPECT_EQ(m_ui.aGeoeffnet.size(), 1u);

    // Another frame (the screen reopened) asks again.
    CKonfigurationModell neu(*m_doc, m_ui);
    // The permission belongs to the model object, not to the document or the surface, which both
    // models share. The new one starts locked and the count rises from 2 to 3.
    neu.OnBefehl(ID_INBETRIEBNAHME);
    EXPECT_EQ(m_ui.nPasswort, 3);
}

TEST_F(KonfigurationModell, LanguagePopupFromTheFilesFound)
{
    const fs::path sprachen = m_dir / "kerv";
    auto lege = [&](const std::vector<std::string>& namen) {
        // Starts from an empty folder so that files of an earlier call do not count. On the first
        // call the folder is missing, which remove_all accepts.
        fs::remove_all(sprachen);
        fs::create_directories(sprachen);
        for (const auto& n : namen)
            std::ofstream(sprachen / n) << "x";
    };
    auto befehle = [&](int nAktuell) {
        std::vector<int> v;
        for (const auto& p : CKonfigurationModell::SprachMenue(sprachen, nAktuell))
            v.push_back(p.nBefehl);
        return v;
    };

    // No folder: German alone, checked and grayed while current.
    auto nur = CKonfigurationModell::SprachMenue(m_dir / "fehlt", ID_SPRACHE_DEUTSCH);
    ASSERT_EQ(nur.size(), 1u);
    EXPECT_EQ(nur[0].nText, 33116);
    EXPECT_TRUE(nur[0].bHaken);
    EXPECT_FALSE(nur[0].bAktiv);

    lege({"vamoenglisch.txt", "VAMOKlingonisch.txt", "VAMOFrance.dll"});
    // The lower-case "vamoenglisch.txt" is found, so case does not matter. The unknown language
    // and the .dll add no item, and German is there without a file.
    EXPECT_EQ(befehle(ID_SPRACHE_DEUTSCH), (std::vector<int>{ID_SPRACHE_DEUTSCH, ID_SPRACHE_ENGLISCH}));
    auto en = CKonfigurationModell::SprachMenue(sprachen, ID_SPRACHE_ENGLISCH);
    EXPECT_TRUE(en[0].bAktiv);
    EXPECT_FALSE(en[0].bHaken);
    EXPECT_TRUE(en[1].bHaken);
    EXPECT_FALSE(en[1].bAktiv);
    EXPECT_EQ(en[1].nText, 33118);

    // Eleven files: only the first ten (in name order) count, so Swedish is left out.
    lege({"VAMOa1.txt", "VAMOa2.txt", "VAMOa3.txt", "VAMOa4.txt", "VAMOa5.txt", "VAMOa6.txt",
          "VAMOa7.txt", "VAMODaenisch.txt", "VAMOEnglisch.txt", "VAMOFinnisch.txt",
          "VAMOSchwedisch.txt"});
    // The seven "a" files match no language but use up places; Danish, English and Finnish are
    // numbers 8 to 10. The order ignores case: by character code the capitals would come first and
    // Swedish would be fourth.
    EXPECT_EQ(befehle(0), (std::vector<int>{ID_SPRACHE_DEUTSCH, ID_SPRACHE_DAENISCH,
                                            ID_SPRACHE_ENGLISCH, ID_SPRACHE_FINNISCH}));
}

TEST_F(KonfigurationModell, LanguageItemsAndKeysGoWhereTheyBelong)
{
    m_ui.offen = {"CStartFrame", "CDiagnoseMainFrame"};
    EXPECT_TRUE(m_modell->OnBefehl(ID_SPRACHE_SCHWEDISCH));
    EXPECT_EQ(m_ui.nSprache, ID_SPRACHE_SCHWEDISCH);
    m_modell->OnBefehl(ID_MENUE_ZURUECK);
    m_modell->OnBefehl(ID_DIAGNOSE);
    EXPECT_EQ(m_ui.aAktiviert, (std::vector<std::string>{"CStartFrame", "CDiagnoseMainFrame"}));
    m_modell->OnBefehl(ID_HILFE);
    EXPECT_EQ(m_ui.strHilfe, "\\Handbuch.chm::/software.html#Konfiguration");
    EXPECT_FALSE(m_modell->OnBefehl(32822));
    // None of the commands above asks for the password, neither the language change nor the ones
    // that switch screens.
    EXPECT_EQ(m_ui.nPasswort, 0);
}
