// The pass overview without windows: the naming rule and the name dialog's loop, row keys,
// state images and sorting, the refresh of one row, deleting with a set-up pass among the
// chosen, and the exchange's copy callback with its answers and a failing write.
#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/BgRuestPruefung.h"
#include "plattform/AtomareDatei.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <set>

namespace fs = std::filesystem;

namespace {

// The head lines of a pass file as the writer pads them (code page 1252, as the files are).
std::string Passdatei(const std::string& name, const std::string& laenge = "1500.0")
{
    // Pads the word to column 30 before the colon: "Auftragsnummer" has 14 characters and gets 16
    // spaces. The word is taken by value because resize changes it, and resize would also cut a
    // word longer than 30.
    auto k = [](std::string w, const std::string& v) {
        w.resize(30, ' ');
        return w + ":" + v + "\r\n";
    };
    // The lone line end after the pass name makes an empty line in the head. The \xe4 is one byte,
    // the umlaut in code page 1252; the escape stops by itself because the following n is no hex
    // digit.
    return k("Bg-Datei-Version", "6.0") + k("Bearbeitungsgang", name) + "\r\n" + k("Auftragsnummer", "A-1") +
           k("Positionsnummer", "7") + k("Info-Daten", "Test") + k("Profill\xe4nge", laenge) +
           k("Profiltyp", "100200.01") + k("Schnittlage Endseiten", "||||") + k("Soll-Anzahl", "005") +
           k("Ist-Anzahl", "000") + k("Spannvorgaben benutzen", "0");
}

// Plays both the overview's screen and the display used while deleting. Both write to one log, so
// a test sees the order of calls across the two interfaces. Answers and names come from queues
// that the test fills beforehand.
class CUi final : public IBgCreateOberflaeche, public IBgLoeschAnzeige {
public:
    bool IstOffen(std::string_view k) const override { return offen.count(std::string(k)) != 0; }
    bool HatVorlage(std::string_view) const override { return false; }
    bool NaechstesFenster() override { return false; }
    void Schliesse() override {}
    void Meldung(int n, const std::string& e) override { log.push_back("Meldung " + std::to_string(n) + " " + e); }
    EBgAntwort Frage(int n, const std::string& e, EBgKnoepfe, bool bNein) override
    {
        // The suffix records the bNein flag: the delete questions are expected with it, the
        // overwrite questions without.
        log.push_back("Frage " + std::to_string(n) + " " + e + (bNein ? " (Nein)" : ""));
        // An empty queue answers No, so a question the test did not plan for leaves the files as
        // they are.
        EBgAntwort a = antworten.empty() ? EBgAntwort::Nein : antworten.front();
        if (!antworten.empty())
            antworten.pop_front();
        return a;
    }
    bool NameDialog(std::string& s) override
    {
        // Logs the name before it is overwritten, which shows what the model offered in the
        // dialog. An empty queue means Cancel, and that also ends the model's asking loop once the
        // names are used up.
        log.push_back("Name " + s);
        if (namen.empty())
            return false;
        s = namen.front();
        namen.pop_front();
        return true;
    }
    unsigned DateiDialog() override { return 0; }
    // Does nothing with the callback; the copy test calls BgDateiKopieren itself.
    void DateienKopieren(const std::string&, const std::string&, const std::string&,
                         const std::function<int(const std::string&, const std::string&)>&) override
    {
    }
    bool OeffneEditor(const fs::path& p, bool bEdit, const CBgKopfdaten* pNeu) override
    {
        // The counts appear only when a head for a new pass is handed over, so the log line also
        // tells a new pass from an existing one.
        log.push_back("Editor " + p.filename().string() + (bEdit ? " edit" : " nur lesen") +
                      (pNeu ? " Soll " + pNeu->m_strSollAnzahl + " Ist " + pNeu->m_strIstAnzahl : std::string()));
        return true;
    }
    bool AktiviereFenster(const char* k) override
    {
        log.push_back(std::string("Fenster ") + k);
        return true;
    }
    bool AktiviereOderOeffne(const char*, const char*, bool) override { return false; }
    void Aktualisiere() override { log.push_back("Aktualisiere"); }
    void Hilfe(const std::string& t) override { log.push_back("Hilfe " + t); }
    // IBgLoeschAnzeige
    void SchliesseEditoren(const fs::path& p) override { log.push_back("Schliesse " + p.filename().string()); }

    std::set<std::string> offen{"CStartFrame"};
    std::deque<std::string> namen;
    std::deque<EBgAntwort> antworten;
    std::vector<std::string> log;
};

// Gives each test its own order directory, head list and two empty places. The model reaches them
// through the pointers in m_u, so a test may change them after building the model.
class BgCreateModellTest : public ::testing::Test {
protected:
    BgCreateModellTest()
    {
        fs::create_directories(m_auftrag);
        m_u.pAuftragVerzeichnis = &m_strAuftrag;
        m_u.pListe = &m_liste;
        m_u.pPlaetze = &m_plaetze;
        // The same object is the model's screen, which is what brings both kinds of calls into one
        // log.
        m_u.pLoeschAnzeige = &m_ui;
        m_u.pFehler = &m_fehler;
        m_plaetze.m_aAufspannplaetze.resize(2);
    }

    // Writes a pass file and enters its head as the program's own reader returns it, so list and
    // file agree. A failing ASSERT leaves only this helper: the test goes on without the pass in
    // the list.
    void Lege(const std::string& name, const std::string& laenge = "1500.0")
    {
        m_temp.Lege(fs::path("auftrag") / name, Passdatei(name, laenge));
        CBgDaten bg;
        auto k = bg.LeseKopfdaten(m_auftrag / name, true);
        ASSERT_NE(k, nullptr) << name;
        // With 0 the call adds the head, or replaces one of the same name; with 1, as the sorting
        // test uses it, it removes the head.
        m_liste.AktualisiereBgKopfListe(0, k.get());
    }
    // Place p holds a copy of the pass, in a set-up state other than the bare "set up".
    void Ruesten(std::size_t p, const std::string& name)
    {
        auto& platz = m_plaetze.m_aAufspannplaetze[p];
        platz.m_apBgDaten[0] = std::make_unique<CBgDaten>();
        platz.m_apBgDaten[0]->m_Kopfdaten.m_strBgName = name;
        // Two bits are set, so code that compares the status with PLATZ_GERUESTET for equality
        // would take the place for free.
        platz.m_nStatus = PLATZ_GERUESTET | PLATZ_FUER_MPF0001;
    }
    std::vector<std::string> Namen() const
    {
        std::vector<std::string> v;
        for (std::size_t i = 0; i < m_liste.Anzahl(); ++i)
            v.push_back(m_liste[i].m_strBgName);
        return v;
    }

    // The declaration order matters: m_auftrag is built from m_temp and m_strAuftrag from
    // m_auftrag, and members are initialised in the order in which they stand here.
    kervtest::CTempVerzeichnis m_temp{"kerv_bgcreate"};
    fs::path m_auftrag = m_temp / "auftrag";
    std::string m_strAuftrag = m_auftrag.string();
    CBgKopfListe m_liste;
    CAufspannplatzVerwaltung m_plaetze;
    CFehlerSammler m_fehler;
    CUi m_ui;
    CBgCreateUmgebung m_u;
};

// A head with nothing but a name, for tests that need no file on disk.
CBgKopfdaten Kopf(const std::string& name)
{
    CBgKopfdaten k;
    k.m_strBgName = name;
    return k;
}

TEST(BgCreateModell, ProposalIsTheFirstFreeBgeNumber)
{
    struct SFall {
        std::vector<std::string> namen;
        std::string erwartet;
    };
    // Only BGE names use up numbers, and a number is used whatever its extension. With 00001,
    // 00002 (twice) and 00005 taken, the gap at 00003 wins over 00006. With BGE00001 beside
    // BGS00002 and BGS00003, the result is BGE00002.
    const SFall faelle[] = {
        {{}, "BGE00001.01"},
        {{"BGS00004.01", "BG000001.01"}, "BGE00001.01"},
        {{"BGE00001.01", "BGE00002.01", "BGE00002.02", "BGE00005.01"}, "BGE00003.01"},
        {{"BGE00001.01", "BGE00002.01", "BGE00003.01"}, "BGE00004.01"},
        {{"BGE00002.01", "BGE00003.01"}, "BGE00001.01"},
        {{"BGE00001.01", "BGS00002.01", "BGS00003.01"}, "BGE00002.01"},
    };
    for (const SFall& f : faelle) {
        CBgKopfListe liste;
        for (const auto& n : f.namen) {
            const CBgKopfdaten k = Kopf(n);
            liste.AktualisiereBgKopfListe(0, &k);
        }
        // Prints the names of the failing case, as the loop gives no other hint which one it was.
        EXPECT_EQ(CBgCreateModell::NeuerName(liste), f.erwartet) << ::testing::PrintToString(f.namen);
    }
}

TEST_F(BgCreateModellTest, NewPassAsksAgainForAnExistingOrRefusedNameAndOpensTheEditorWithTheCounts)
{
    Lege("BGE00001.01");
    // A file the head list does not hold yet.
    m_temp.Lege("auftrag/BGE00002.01", Passdatei("BGE00002.01"));
    CBgCreateModell m(m_u, m_ui);
    // The list knows only 00001, so BGE00002.01 is offered, but that file exists on disk: message
    // 32907 and the dialog again. BGX00003.01 and the path are refused without a message. Each new
    // dialog starts with the name entered last, and the fourth name is accepted.
    m_ui.namen = {"BGE00002.01", "BGX00003.01", "../../x.01", "BGE00003.01"};
    ASSERT_TRUE(m.OnBefehl(ID_BG_NEU, {}));
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Name BGE00002.01", "Meldung 32907 BGE00002.01", "Name BGE00002.01",
                                                  "Name BGX00003.01", "Name ../../x.01",
                                                  "Editor BGE00003.01 edit Soll 999 Ist 000"}));
    m_ui.log.clear();
    m_ui.namen = {"BGS00007.01"};
    m.OnBefehl(ID_BG_NEU, {});
    // The target count depends on the kind of name: 001 for BGS, where the BGE pass above got 999.
    EXPECT_EQ(m_ui.log.back(), "Editor BGS00007.01 edit Soll 001 Ist 000");
    EXPECT_FALSE(fs::exists(m_auftrag / "BGS00007.01")) << "nothing is written before the editor saves";
    m_ui.log.clear();
    // The name queue is empty, so the dialog is cancelled and no editor opens. The offer is
    // BGE00002.01 again, because the accepted names never entered the head list.
    m.OnBefehl(ID_BG_NEU, {}); // Cancel
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Name BGE00002.01"}));
}

TEST_F(BgCreateModellTest, RowsCarryKeyStateImageAndColour)
{
    // The key is kind, number and extension in one integer: 2 for BGE gives 200000000, plus 12 *
    // 100, plus 1. BGS counts 1 and plain BG counts 0, so BG000001.01 is 1 * 100 + 1 = 101. Lower
    // case gives the same kind.
    EXPECT_EQ(CBgCreateModell::Schluessel("BGE00012.01"), 200001201);
    EXPECT_EQ(CBgCreateModell::Schluessel("bgs00003.02"), 100000302);
    EXPECT_EQ(CBgCreateModell::Schluessel("BG000001.01"), 101);

    struct SFall {
        int nRuest, nTest, nVariante;
        int nBild;
    };
    // The flags have a fixed rank: a set-up error gives image 4 whatever else is set, then the
    // test set-up mark gives 9, then a following variant 8, and 3 is left when none is set.
    for (const SFall& f : {SFall{1, 1, 1, 4}, SFall{0, 1, 1, 9}, SFall{0, 0, 1, 8}, SFall{0, 0, 0, 3}}) {
        CBgKopfdaten k = Kopf("BGS00001.01");
        k.m_nRuestFehler = f.nRuest;
        k.m_nTestruestMerker = f.nTest;
        k.m_nVarianteFolgt = f.nVariante;
        EXPECT_EQ(CBgCreateModell::Zeile(k).nStatusbild, f.nBild) << f.nRuest << f.nTest << f.nVariante;
    }
    CBgKopfdaten k = Kopf("BGS00001.01");
    k.m_strSollAnzahl = "999";
    k.m_strIstAnzahl = "000";
    k.m_strProfillaenge = " 999.0";
    const SBgZeile z = CBgCreateModell::Zeile(k);
    EXPECT_TRUE(z.bBlau);
    EXPECT_EQ(z.aSpalten[1], "999");
    // The leading space of the length is kept and only the unit is added, since sorting relies on
    // texts of equal width.
    EXPECT_EQ(z.aSpalten[4], " 999.0 mm");
    // The colour follows the kind of name: a BGS row is blue, a BGE row is not.
    EXPECT_FALSE(CBgCreateModell::Zeile(Kopf("BGE00001.01")).bBlau);
}

TEST_F(BgCreateModellTest, SortsDescendingAtFirstThenByTheClickedColumn)
{
    Lege("BGE00001.01", "1000.0");
    // Written without a leading space. Compared as they stand in the files, "999.0" would sort
    // after "1000.0", as 9 is greater than 1; the check on the length column expects it first.
    Lege("BGE00002.01", "999.0");
    Lege("BGS00003.01", "1500.0");
    auto namen = [](const std::vector<SBgZeile>& z) {
        std::vector<std::string> v;
        for (const auto& r : z)
            v.push_back(r.aSpalten[0]);
        return v;
    };
    CBgSortierung s;
    std::vector<SBgZeile> zeilen;
    // With 0 and no name all rows are built anew from the list and sorted; a fresh sort state
    // means the name column, descending.
    CBgCreateModell::Aktualisiere(zeilen, m_liste, 0, nullptr, s);
    EXPECT_EQ(namen(zeilen), (std::vector<std::string>{"BGS00003.01", "BGE00002.01", "BGE00001.01"}));
    // The first click on the column that already sorts turns it to ascending, the next one back to
    // descending.
    s.Klick(0);
    CBgCreateModell::Sortiere(zeilen, s);
    EXPECT_EQ(namen(zeilen), (std::vector<std::string>{"BGE00001.01", "BGE00002.01", "BGS00003.01"}));
    s.Klick(0);
    CBgCreateModell::Sortiere(zeilen, s);
    EXPECT_EQ(namen(zeilen), (std::vector<std::string>{"BGS00003.01", "BGE00002.01", "BGE00001.01"}));
    s.Klick(4); // "Länge": fixed-width texts sort in numeric order
    CBgCreateModell::Sortiere(zeilen, s);
    EXPECT_EQ(namen(zeilen), (std::vector<std::string>{"BGE00002.01", "BGE00001.01", "BGS00003.01"}));
    // Column 0 went from descending to ascending and back, so 2 stands for descending, and the
    // click on column 4 left it alone.
    EXPECT_EQ(s.aRichtung[0], 2) << "every column keeps its own direction";

    // One row: changed, added, removed; the order holds.
    CBgKopfdaten k = m_liste[0];
    // The longest length so far, so BGE00001.01 must move from the middle to the end.
    k.m_strProfillaenge = "2000.0";
    m_liste.AktualisiereBgKopfListe(0, &k);
    const std::string name = k.m_strBgName;
    // With 1 and a name only that row is refreshed. The same call changes, adds or removes it,
    // depending on whether the list and the rows hold the name.
    CBgCreateModell::Aktualisiere(zeilen, m_liste, 1, &name, s);
    EXPECT_EQ(namen(zeilen), (std::vector<std::string>{"BGE00002.01", "BGS00003.01", "BGE00001.01"}));
    CBgKopfdaten neu = Kopf("BGE00009.01");
    // The space keeps the width at six characters; " 500.0" then sorts before " 999.0" because 5
    // is less than 9.
    neu.m_strProfillaenge = " 500.0";
    m_liste.AktualisiereBgKopfListe(0, &neu);
    const std::string n9 = "BGE00009.01";
    CBgCreateModell::Aktualisiere(zeilen, m_liste, 1, &n9, s);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0].aSpalten[0], "BGE00009.01") << "shorter lengths first";
    // Removes the head from the list; the refresh that follows no longer finds the name and drops
    // its row.
    m_liste.AktualisiereBgKopfListe(1, &neu);
    CBgCreateModell::Aktualisiere(zeilen, m_liste, 1, &n9, s);
    EXPECT_EQ(namen(zeilen), (std::vector<std::string>{"BGE00002.01", "BGS00003.01", "BGE00001.01"}));
}

TEST_F(BgCreateModellTest, DeletesTheChosenPassesButTheSetUpOne)
{
    for (const char* n : {"BGE00001.01", "BGE00002.01", "BGE00003.01", "BGE00004.01"})
        Lege(n);
    Ruesten(1, "BGE00002.01");
    CBgCreateModell m(m_u, m_ui);
    // One answer is enough for three passes, since the question is asked once and names their
    // number.
    m_ui.antworten = {EBgAntwort::Ja};
    // The first name is in lower case, yet its pass is found and logged in upper case, so the
    // lookup must ignore case.
    m.OnBefehl(ID_BG_LOESCHEN, {"bge00001.01", "BGE00002.01", "BGE00003.01"});
    // The set-up pass in the middle is reported with 32954 and skipped; the loop goes on and still
    // deletes the third. Open editors are closed only for passes that are really deleted.
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 33380 3 (Nein)", "Schliesse BGE00001.01",
                                                  "Meldung 32954 BGE00002.01", "Schliesse BGE00003.01"}));
    EXPECT_EQ(Namen(), (std::vector<std::string>{"BGE00002.01", "BGE00004.01"}));
    EXPECT_FALSE(fs::exists(m_auftrag / "BGE00001.01"));
    EXPECT_TRUE(fs::exists(m_auftrag / "BGE00002.01"));
    EXPECT_FALSE(fs::exists(m_auftrag / "BGE00003.01"));

    // One pass asks by name; No deletes nothing.
    m_ui.log.clear();
    // No answer is queued, so the fake says No and the file must stay.
    m.OnBefehl(ID_BG_LOESCHEN, {"BGE00004.01"});
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 32955 BGE00004.01 (Nein)"}));
    EXPECT_TRUE(fs::exists(m_auftrag / "BGE00004.01"));

    // A file whose head cannot be read stays, and the error dialog says why.
    m_temp.Lege("auftrag/BGE00004.01", "");
    m_ui.antworten = {EBgAntwort::Ja};
    m.OnBefehl(ID_BG_LOESCHEN, {"BGE00004.01"});
    EXPECT_TRUE(fs::exists(m_auftrag / "BGE00004.01"));
    // The error arrives at the collector behind pFehler, not in the log. Exactly one also means
    // that the earlier deletions reported none.
    EXPECT_EQ(m_fehler.m_aFehler.size(), 1u);
}

TEST_F(BgCreateModellTest, OpensASetUpPassReadOnly)
{
    Lege("BGE00001.01");
    Ruesten(0, "BGE00001.01");
    CBgCreateModell m(m_u, m_ui);
    // Editing needs a chosen row, so the command is disabled for an empty choice.
    EXPECT_FALSE(m.BehandeltBefehl(ID_BG_EDIT, {}));
    m.OnBefehl(ID_BG_EDIT, {"bge00001.01"});
    // The message comes before the editor opens, and the line without counts shows that no new
    // head was handed over.
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Meldung 32957 BGE00001.01", "Editor BGE00001.01 nur lesen"}));
    // A place with a state but no pass holds nothing set up.
    m_plaetze.m_aAufspannplaetze[0].m_apBgDaten[0].reset();
    // The place still has its status bits. The model was built before the pass was taken out, so
    // it must look at the places at each call and not keep an earlier answer.
    EXPECT_FALSE(m.IstGeruestet("BGE00001.01"));
}

TEST_F(BgCreateModellTest, CopyCallbackAnswersAndKeepsTheOldTargetOnAFailedWrite)
{
    Lege("BGE00001.01");
    Lege("BGE00002.01");
    Ruesten(0, "BGE00002.01");
    // The source files have length 2222.0 and the existing targets 1500.0, so the contents show
    // which of the two a target holds.
    const fs::path quelle = m_temp / "quelle";
    m_temp.Lege("quelle/BGE00001.01", Passdatei("BGE00001.01", "2222.0"));
    m_temp.Lege("quelle/BGE00002.01", Passdatei("BGE00002.01", "2222.0"));
    m_temp.Lege("quelle/BGE00005.01", Passdatei("BGE00005.01", "2222.0"));
    const std::string alt = plattform::LeseDateiBytes(m_auftrag / "BGE00001.01").value();
    CBgCreateModell m(m_u, m_ui);
    // The callback returns 1 to go on with the next file and 0 to stop the whole exchange.
    auto kopiere = [&](const std::string& n) {
        return m.BgDateiKopieren((quelle / n).string(), (m_auftrag / n).string());
    };

    // No skips the file and returns 1; Cancel returns 0. Yes is given for BGE00002.01, which is
    // set up on place 0: message 33040, no copy, and still 1, so the other files get their turn.
    m_ui.antworten = {EBgAntwort::Nein, EBgAntwort::Abbrechen, EBgAntwort::Ja};
    EXPECT_EQ(kopiere("BGE00001.01"), 1);
    EXPECT_EQ(kopiere("BGE00001.01"), 0);
    EXPECT_EQ(kopiere("BGE00002.01"), 1);
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 33009 BGE00001.01", "Frage 33009 BGE00001.01",
                                                  "Frage 33009 BGE00002.01", "Meldung 33040 BGE00002.01"}));
    EXPECT_EQ(plattform::LeseDateiBytes(m_auftrag / "BGE00001.01"), alt);

    // A write that fails as on a full disk: 33011, stop, the old file as it was.
    struct CVoll final : plattform::IDateiSchreiben {
        // Fails as the system's write does, with -1 and the reason in errno.
        ssize_t Schreibe(int, const void*, std::size_t) override
        {
            errno = ENOSPC;
            return -1;
        }
    } voll;
    m_ui.log.clear();
    m_ui.antworten = {EBgAntwort::Ja};
    {
        // The failing writer is in force only inside this block; the copy after it needs the real
        // one again.
        plattform::CSchreibenErsatz ersatz(voll);
        EXPECT_EQ(kopiere("BGE00001.01"), 0);
    }
    EXPECT_EQ(m_ui.log.back(), "Meldung 33011 BGE00001.01");
    EXPECT_EQ(plattform::LeseDateiBytes(m_auftrag / "BGE00001.01"), alt);
    // The two entries are the passes laid down at the start; a temporary file left by the failed
    // write would be a third.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_auftrag), fs::directory_iterator()), 2) << "no temporary left";

    // A new file is copied and its head enters the list.
    EXPECT_EQ(kopiere("BGE00005.01"), 1);
    // The answer queue is empty by now, so any question would have been answered with No. The head
    // in the list shows that the copy went through without one.
    ASSERT_NE(m_liste.Suche("BGE00005.01"), nullptr);
    EXPECT_EQ(m_liste.Suche("BGE00005.01")->m_strProfillaenge, "2222.0");
    // A name that is no pass file name is never made a path.
    EXPECT_EQ(m.BgDateiKopieren((quelle / "BGE00005.01").string(), (m_auftrag / "x.txt").string()), 0);
    // The source is a pass that was just copied successfully, so the 0 above is due to the
    // target's name alone.
    EXPECT_FALSE(fs::exists(m_auftrag / "x.txt"));
}

TEST_F(BgCreateModellTest, CopiesAPassUnderANewName)
{
    Lege("BGE00001.01");
    CBgCreateModell m(m_u, m_ui);
    // The dialog offers the source's own name, not the next free one. Accepting it unchanged meets
    // the existing file and brings message 32907 and the dialog again; the second name is free.
    m_ui.namen = {"BGE00001.01", "BGE00007.01"};
    m.OnBefehl(ID_BG_KOPIEREN, {"BGE00001.01"});
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Name BGE00001.01", "Meldung 32907 BGE00001.01", "Name BGE00001.01"}));
    // The copy is byte for byte, so its head line still says BGE00001.01. The list below shows
    // BGE00007.01 all the same, so the name there cannot come from that line.
    EXPECT_EQ(plattform::LeseDateiBytes(m_auftrag / "BGE00007.01"), plattform::LeseDateiBytes(m_auftrag / "BGE00001.01"));
    EXPECT_EQ(Namen(), (std::vector<std::string>{"BGE00001.01", "BGE00007.01"}));
}

TEST_F(BgCreateModellTest, KeysAndTheirEnables)
{
    CBgCreateModell m(m_u, m_ui);
    // The index counts from 0, so t[1] is the second key and t[7] the eighth.
    const auto& t = CBgCreateModell::Tasten();
    EXPECT_EQ(t[1].nBefehl, ID_BG_EDIT);
    EXPECT_EQ(t[7].nBefehl, ID_JOB_WANDLUNG);
    EXPECT_TRUE(m.BehandeltBefehl(ID_BG_NEU, {}));
    // Deleting needs at least one chosen pass, while a new pass can be made without a choice.
    EXPECT_FALSE(m.BehandeltBefehl(ID_BG_LOESCHEN, {}));
    EXPECT_TRUE(m.BehandeltBefehl(ID_BG_LOESCHEN, {"BGE00001.01"}));
    EXPECT_FALSE(m.BehandeltBefehl(ID_JOB_WANDLUNG, {})) << "screens not built show disabled";
    EXPECT_FALSE(m.BehandeltBefehl(ID_DIAGNOSE, {}));
    EXPECT_TRUE(m.BehandeltBefehl(ID_HAUPTMENUE, {}));
    m.OnBefehl(ID_HAUPTMENUE, {});
    // The main menu command needs no chosen row and brings the start frame, which the fake lists
    // as open, to the front.
    EXPECT_EQ(m_ui.log.back(), "Fenster CStartFrame");
}

} // namespace
