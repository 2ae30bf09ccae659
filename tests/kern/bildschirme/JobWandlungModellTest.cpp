// The job creation screen without windows over a real head list and pass files: marking singly
// and in groups, the sort of the name column, the job-name rule, and the new job file with its
// questions, its order and what a failing pass leaves.
#include "kern/bildschirme/jobs/JobWandlungModell.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Dateisuche.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace jobwandlungmodelltest {

namespace fs = std::filesystem;
using M = CJobWandlungModell;

namespace {

// Builds the text of a pass file in which each label is padded to 30 characters before the colon.
// A longer label would be cut by resize. The name is also written as the info text, so a job line
// made from this pass can be recognised by it.
std::string Passdatei(const std::string& name)
{
    auto k = [](std::string w, const std::string& v) {
        w.resize(30, ' ');
        return w + ":" + v + "\r\n";
    };
    // The umlaut is written as the single byte E4, as the file holds it, not as UTF-8. The escape
    // ends there because the following n is no hexadecimal digit.
    return k("Bg-Datei-Version", "6.0") + k("Bearbeitungsgang", name) + "\r\n" + k("Auftragsnummer", "A-1") +
           k("Positionsnummer", "7") + k("Info-Daten", name) + k("Profill\xe4nge", "1500.0") + k("Profiltyp", "100200.01") +
           k("Schnittlage Endseiten", "||||") + k("Soll-Anzahl", "005") + k("Ist-Anzahl", "000");
}

class CUi final : public IJobWandlungOberflaeche {
public:
    bool IstOffen(std::string_view k) const override { return k == "CStartFrame"; }
    bool HatVorlage(std::string_view) const override { return true; }
    void Schliesse() override {}
    void Meldung(int n, const std::string& e) override { log.push_back("Meldung " + std::to_string(n) + " " + e); }
    // Questions are answered from the script in order; once it is empty the answer is yes.
    bool OkAbbrechen(int n, const std::string& e) override
    {
        log.push_back("Ok? " + std::to_string(n) + " " + e);
        if (antworten.empty())
            return true;
        const bool b = antworten.front();
        antworten.pop_front();
        return b;
    }
    // Compares the file name without its directory, so tests list edited passes by their plain
    // names.
    bool WirdEditiert(const fs::path& p) const override { return editiert.count(p.filename().string()) != 0; }
    // With bOk false the dialog plays Cancel and leaves both strings alone. Otherwise it hands
    // over strName and strInfo unchecked, so a name the real dialog would refuse can reach the
    // model.
    bool JobNameDialog(std::string& name, std::string& info) override
    {
        log.push_back("Dialog");
        if (!bOk)
            return false;
        name = strName;
        info = strInfo;
        return true;
    }
    void JobListeGeaendert() override { log.push_back("Jobliste"); }
    void AktualisiereListe() override { ++nListe; }
    bool AktiviereFenster(const char* k) override
    {
        log.push_back(std::string("Fenster ") + k);
        return true;
    }
    bool NaechstesFenster() override
    {
        log.push_back("zurueck");
        return true;
    }
    void Hilfe(const std::string& t) override { log.push_back("Hilfe " + t); }

    std::set<std::string> editiert;
    std::deque<bool> antworten;
    bool bOk = true;
    std::string strName = "neu";
    std::string strInfo = "Info-Zeile";
    int nListe = 0;
    std::vector<std::string> log;
};

} // namespace

class JobWandlungModellTest : public ::testing::Test {
protected:
    JobWandlungModellTest()
    {
        fs::create_directories(m_temp / "job");
        // The passes are entered out of order, so the sorted rows cannot come about by chance from
        // the order of entry.
        for (const char* n : {"BG000002.01", "BGE00001.01", "BGS00003.01", "BG000001.01", "BGS00001.02"})
            Lege(n);
        m_modell.Fuelle();
    }
    // Writes the pass file, reads its head back and enters that in the list. The model does not
    // see it until Fuelle runs. The assertion leaves just this method, not the calling test.
    void Lege(const std::string& name)
    {
        m_temp.Lege(fs::path("auftrag") / name, Passdatei(name));
        CBgDaten bg;
        auto k = bg.LeseKopfdaten(m_temp / "auftrag" / name, true);
        ASSERT_NE(k, nullptr) << name;
        m_liste.AktualisiereBgKopfListe(0, k.get());
    }
    std::vector<std::string> Markiert() const
    {
        std::vector<std::string> v;
        for (const auto& z : m_modell.Zeilen())
            if (z.bMarkiert)
                v.push_back(z.aSpalten[0]);
        return v;
    }
    // Row numbers change when the sort direction toggles, so tests look them up by name for each
    // click. A missing name gives -1.
    int Zeile(const std::string& name) const
    {
        for (std::size_t i = 0; i < m_modell.Zeilen().size(); ++i)
            if (m_modell.Zeilen()[i].aSpalten[0] == name)
                return static_cast<int>(i);
        return -1;
    }
    // The placeholder keeps a missing job file apart from an empty one.
    std::string Job(const std::string& name = "neu.qex") const
    {
        return plattform::LeseDateiBytes(m_temp / "job" / name).value_or("<fehlt>");
    }
    // The pass names of the job's job lines, in file order.
    std::vector<std::string> JobPaesse(const std::string& name = "neu.qex") const
    {
        std::vector<std::string> v;
        // Job lines begin with S, and the four characters from position 12 are the pass name. An
        // info line beginning with S would be taken for one too, so the tests use Info-Zeile.
        for (const std::string& z : plattform::TeileZeilen(Job(name)))
            if (z.starts_with('S'))
                v.push_back(z.substr(12, 4));
        return v;
    }

    // The order of the members matters: the directory strings are built from m_temp, and the model
    // at the end receives the addresses of the strings, the list and the error collector.
    kervtest::CTempVerzeichnis m_temp{"kerv_jobwandlung"};
    std::string m_strJob = (m_temp / "job").string();
    std::string m_strAuftrag = (m_temp / "auftrag").string();
    CBgKopfListe m_liste;
    CFehlerSammler m_fehler;
    CUi m_ui;
    M m_modell{CJobWandlungUmgebung{&m_strJob, &m_strAuftrag, &m_liste, &m_fehler}, m_ui};
};

TEST_F(JobWandlungModellTest, RowsSortedDescendingFirstAndTheHeaderToggles)
{
    std::vector<std::string> namen;
    for (const auto& z : m_modell.Zeilen())
        namen.push_back(z.aSpalten[0]);
    // Descending by name puts BGS before BGE before BG with a digit, following the character after
    // BG.
    EXPECT_EQ(namen, (std::vector<std::string>{"BGS00003.01", "BGS00001.02", "BGE00001.01", "BG000002.01", "BG000001.01"}));
    EXPECT_TRUE(m_modell.Zeilen()[0].bBlau);
    EXPECT_FALSE(m_modell.Zeilen()[2].bBlau);
    EXPECT_EQ(m_modell.Zeilen()[0].aSpalten[4], "1500.0 mm");
    m_modell.Klick(Zeile("BG000002.01"));
    // A click on another column changes nothing; the name column alone toggles the direction.
    m_modell.KlickeKopf(1);
    EXPECT_EQ(m_modell.Richtung(), M::SORTIERUNG_ABSTEIGEND);
    m_modell.KlickeKopf(0);
    EXPECT_EQ(m_modell.Richtung(), M::SORTIERUNG_AUFSTEIGEND);
    EXPECT_EQ(m_modell.Zeilen()[0].aSpalten[0], "BG000001.01");
    // Marks survive a header click, not a change of the list.
    EXPECT_EQ(Markiert(), (std::vector<std::string>{"BG000002.01"}));
    Lege("BG000009.01");
    m_modell.Fuelle();
    EXPECT_TRUE(Markiert().empty());
    EXPECT_EQ(m_modell.Zeilen().size(), 6u);
}

TEST_F(JobWandlungModellTest, GroupMarksAndTheEditorCheck)
{
    m_modell.Klick(Zeile("BG000001.01"));
    m_modell.OnBefehl(ID_ALLE_BGS);
    // The group command adds to the mark set by hand. Markiert returns list order, so the single
    // pass comes last here.
    EXPECT_EQ(Markiert(), (std::vector<std::string>{"BGS00003.01", "BGS00001.02", "BG000001.01"}));
    m_modell.OnBefehl(ID_MARKIERUNG_LOESCHEN);
    m_modell.OnBefehl(ID_ALLE_BGE);
    EXPECT_EQ(Markiert(), (std::vector<std::string>{"BGE00001.01"}));
    m_modell.OnBefehl(ID_ALLE_BG);
    // This command takes in the BGS and BGE passes too: all five rows end up marked.
    EXPECT_EQ(Markiert().size(), 5u);

    // A marked pass being edited: a click keeps it marked with 33025; an unmarked one being
    // edited is marked; a group mark asks and marks anyway.
    m_ui.editiert = {"BGE00001.01", "BG000002.01"};
    m_ui.log.clear();
    m_modell.Klick(Zeile("BGE00001.01"));
    // This pass is marked and not being edited, so the click removes its mark without a message.
    // From five marks four remain.
    m_modell.Klick(Zeile("BG000001.01"));
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Meldung 33025 BGE00001.01"}));
    EXPECT_EQ(Markiert().size(), 4u);
    m_modell.OnBefehl(ID_MARKIERUNG_LOESCHEN);
    m_modell.Klick(Zeile("BG000002.01"));
    m_ui.log.clear();
    m_ui.antworten = {false};
    m_modell.OnBefehl(ID_ALLE_BG);
    // Both edited passes are unsaved candidates for the group mark, but the question comes for
    // BG000002.01, which was marked already. BGE00001.01 was unmarked and is marked without one.
    // The answer no does not hold back the marks.
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Ok? 33025 BG000002.01"}));
    EXPECT_EQ(Markiert().size(), 5u);
}

TEST_F(JobWandlungModellTest, NoMarksNoJob)
{
    m_modell.OnBefehl(ID_JOB_ERZEUGEN);
    // The message comes instead of the dialog, so marks are checked before a name is asked for.
    // The blank at the end is the separator before an empty text.
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Meldung 33037 "}));
    EXPECT_FALSE(fs::exists(m_temp / "job/neu.qex"));
}

TEST_F(JobWandlungModellTest, AscendingAndDescendingWriteTheSameJob)
{
    // The clicks follow neither sort direction, so the order in the file must come from the names
    // and not from the order of marking.
    for (const char* n : {"BGS00003.01", "BG000001.01", "BGE00001.01"})
        m_modell.Klick(Zeile(n));
    m_ui.strName = "ab";
    m_modell.OnBefehl(ID_JOB_ERZEUGEN);
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Dialog", "Jobliste"}));
    // A job that was written clears the marks, which is why the passes are clicked again before
    // the second one.
    EXPECT_TRUE(Markiert().empty());

    m_modell.KlickeKopf(0);
    for (const char* n : {"BGS00003.01", "BG000001.01", "BGE00001.01"})
        m_modell.Klick(Zeile(n));
    m_ui.strName = "auf";
    m_modell.OnBefehl(ID_JOB_ERZEUGEN);
    EXPECT_EQ(Job("ab.qex"), Job("auf.qex"));
    // The lines are ascending in both files: BG000001.01 first, BGS00003.01 last, whichever way
    // the list was sorted.
    EXPECT_EQ(JobPaesse("ab.qex"), (std::vector<std::string>{"0001", "0001", "0003"}));
    // The fields can be traced to Passdatei: the target count 005 gives W005, and the length
    // 1500.0 gives L15000, tenths without the point.
    EXPECT_TRUE(Job("ab.qex").starts_with("Info-Zeile\r\nSA-1   7    0001P100200.01||||    W005L15000E0000BG000001.01"));
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
}

TEST_F(JobWandlungModellTest, OverwritingAsksTwiceAndCancelKeepsTheFile)
{
    struct SFall {
        std::deque<bool> antworten;
        std::size_t nFragen;
        bool bErsetzt;
    };
    for (const SFall& f : std::vector<SFall>{{{false}, 1, false}, {{true, false}, 2, false}, {{true, true}, 2, true}}) {
        m_temp.Lege("job/neu.qex", "alt\r\n");
        m_modell.Klick(Zeile("BG000001.01"));
        m_ui.log.clear();
        m_ui.antworten = f.antworten;
        m_modell.OnBefehl(ID_JOB_ERZEUGEN);
        // The first log entry is the dialog and is skipped; the questions follow it directly.
        std::vector<std::string> fragen(m_ui.log.begin() + 1, m_ui.log.begin() + 1 + static_cast<long>(f.nFragen));
        const std::vector<std::string> erwartet = {"Ok? 32907 neu.qex", "Ok? 33009 neu.qex"};
        EXPECT_EQ(fragen, std::vector<std::string>(erwartet.begin(), erwartet.begin() + static_cast<long>(f.nFragen)));
        EXPECT_EQ(Job() == "alt\r\n", !f.bErsetzt);
        // A cancelled case may leave the pass marked, and the click of the next case would then
        // unmark it. Clearing makes each case start without marks.
        m_modell.OnBefehl(ID_MARKIERUNG_LOESCHEN);
    }
}

TEST_F(JobWandlungModellTest, APassFailingHalfWayLeavesTheOldJob)
{
    // Listed with a good head, then a target count that no job line can hold.
    Lege("BG000005.01");
    // The head list keeps the good values while the file on disk now has the count 1234, one digit
    // more than the three of the job line. The fault thus shows up when the job is written, not
    // when the rows are filled.
    m_temp.Lege("auftrag/BG000005.01", Passdatei("BG000005.01").replace(Passdatei("BG000005.01").find(":005"), 4, ":1234"));
    m_modell.Fuelle();
    m_temp.Lege("job/neu.qex", "alt\r\n");
    // In ascending order the bad pass stands between two good ones, so it is met after one line
    // has been made. The old job must still be intact and no partial file may lie beside it.
    for (const char* n : {"BG000001.01", "BG000005.01", "BGS00003.01"})
        m_modell.Klick(Zeile(n));
    m_modell.OnBefehl(ID_JOB_ERZEUGEN);
    EXPECT_EQ(Job(), "alt\r\n");
    EXPECT_EQ(plattform::SucheDateien(m_temp / "job", "*"), (std::vector<std::string>{"neu.qex"}));
    ASSERT_EQ(m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_strDatei, (m_temp / "auftrag/BG000005.01").string());
    // The marks stay for another try.
    EXPECT_EQ(Markiert().size(), 3u);
}

TEST_F(JobWandlungModellTest, TheJobNameRule)
{
    struct SFall {
        std::string name;
        CPruefErgebnis erwartet;
    };
    // The name may have 1 to 15 characters, and blanks and dots inside it are allowed. Too long
    // and empty share a message number but differ in its text, and a name of dots alone is refused
    // like a forbidden character.
    for (const SFall& f : std::vector<SFall>{
             {"ABCDEFGHIJKLMNO", CPruefErgebnis::Ok()},
             {"Auftrag 1.2", CPruefErgebnis::Ok()},
             {"ABCDEFGHIJKLMNOP", CPruefErgebnis::Fehler(33038, {"15"})},
             {"A?B", CPruefErgebnis::Fehler(33039)},
             {"", CPruefErgebnis::Fehler(33038, {"1 - 15"})},
             {"...", CPruefErgebnis::Fehler(33039)},
         })
        EXPECT_EQ(M::PruefeJobName(f.name), f.erwartet) << f.name;
    // The info text is tested on both sides of its limit: 40 characters pass, 41 do not.
    EXPECT_EQ(M::PruefeInfo(std::string(40, 'x')), CPruefErgebnis::Ok());
    EXPECT_EQ(M::PruefeInfo(std::string(41, 'x')), CPruefErgebnis::Fehler(61716, {"40"}));
    // A name the dialog would refuse writes nothing even if it reached the model.
    m_modell.Klick(0);
    m_ui.strName = "";
    m_modell.OnBefehl(ID_JOB_ERZEUGEN);
    EXPECT_FALSE(fs::exists(m_temp / "job/.qex"));
}

TEST_F(JobWandlungModellTest, Keys)
{
    std::vector<std::pair<short, unsigned>> tasten;
    for (const auto& t : M::Tasten())
        tasten.emplace_back(t.nTaste, t.nBefehl);
    // Keys 5 to 7 have no command on this screen; an entry added there would make the comparison
    // fail.
    EXPECT_EQ(tasten, (std::vector<std::pair<short, unsigned>>{
                          {0, 243}, {1, 32877}, {2, 33062}, {3, 33064}, {4, 32879}, {8, 32881}, {9, 32846}, {10, 32888}, {11, 33127}}));
    m_modell.OnBefehl(ID_MENUE_ZURUECK);
    m_modell.OnBefehl(ID_HAUPTMENUE);
    m_modell.OnBefehl(ID_HILFE);
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"zurueck", "Fenster CStartFrame",
                                                  "Hilfe \\Handbuch.chm::/software.html#Job-Wandlung"}));
}

} // namespace jobwandlungmodelltest
