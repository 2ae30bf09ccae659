// The job screen without windows on a temporary job and status directory: the list and its
// order, deleting with the current job and the companions, renaming with the questions, the
// first line, the companions and the status file, converting, showing, and the keys.
#include "kern/bildschirme/jobs/JobModell.h"

#include "../jobs/StatusDateiFixture.h"
#include "plattform/DateiZeit.h"
#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "testhilfe/AlteDatei.h"
#include "testhilfe/VollePlatte.h"

#include <deque>
#include <set>

namespace jobmodelltest {

namespace fs = std::filesystem;
using M = CJobModell;

namespace {

// The window side: answers from a script, records what the model asks for.
class CUi final : public IJobOberflaeche, public IJobWandlungAnzeige {
public:
    // Just the start frame counts as open, so a command aimed at another screen meets a closed
    // one.
    bool IstOffen(std::string_view k) const override { return k == "CStartFrame"; }
    bool HatVorlage(std::string_view) const override { return true; }
    bool NaechstesFenster() override { return false; }
    void Schliesse() override {}
    void Meldung(int n, const std::vector<std::string>& a) override
    {
        std::string s = "Meldung " + std::to_string(n);
        for (const auto& e : a)
            s += " " + e;
        log.push_back(s);
    }
    bool Frage(int n, const std::string& e) override
    {
        log.push_back("Frage " + std::to_string(n) + " " + e);
        return Antwort();
    }
    // The path is cut to its file name, so the expected log lines do not depend on where the
    // temporary directory lies.
    bool OkAbbrechen(int n, const std::string& e) override
    {
        log.push_back("Ok? " + std::to_string(n) + " " + fs::path(e).filename().string());
        return Antwort();
    }
    // The preset name and first line are logged before the script overwrites them, so a test sees
    // what the model offered. An empty script plays Cancel: the result is false and both strings
    // stay as they were.
    bool JobNameDialog(std::string& name, std::string& info) override
    {
        log.push_back("Dialog " + name + " | " + info);
        if (dialog.empty())
            return false;
        name = dialog.front().first;
        info = dialog.front().second;
        dialog.pop_front();
        return true;
    }
    void KopierDialog(const std::string& q, const std::string& z, const std::string& f) override
    {
        log.push_back("Kopieren " + fs::path(q).filename().string() + " -> " + fs::path(z).filename().string() + " " + f);
    }
    void Statuszeile(int n) override { log.push_back("Status " + std::to_string(n)); }
    // Returning this object sends the step texts of the conversion into the same log as the
    // windows and messages, so one comparison covers their order as well.
    IJobWandlungAnzeige* WandlungBeginnt(const std::string& job) override
    {
        log.push_back("Wandlung " + job);
        return this;
    }
    void WandlungEndet() override { log.push_back("Wandlung zu"); }
    bool IstJobAngezeigt(const std::string& p) const override { return angezeigt.count(p) != 0; }
    // The request is logged before the scripted failure is looked at, and a job that fails to show
    // is not entered in angezeigt. IstJobAngezeigt therefore answers true for jobs that really
    // opened.
    bool ZeigeJob(const std::string& p) override
    {
        log.push_back("Zeige " + fs::path(p).filename().string());
        if (!zeigenGelingt)
            return false;
        angezeigt.insert(p);
        return true;
    }
    bool AktiviereFenster(const char* k) override
    {
        log.push_back(std::string("Fenster ") + k);
        return true;
    }
    // Refreshes are counted apart from the log, so the exact log comparisons need not list them.
    void AktualisiereListe() override { ++nListe; }
    void Hilfe(const std::string& t) override { log.push_back("Hilfe " + t); }
    // IJobWandlungAnzeige
    void SetzeText(int n) override { log.push_back("Schritt " + std::to_string(n)); }
    // Range and position of the progress display are dropped; the tests compare the step texts
    // alone.
    void SetzeBereich(int, int) override {}
    void SetzePosition(int) override {}

    // Takes the next scripted answer, and says yes once the script has run out. A test without a
    // script thus goes through every question, and one that wants a refusal has to queue false.
    bool Antwort()
    {
        if (antworten.empty())
            return true;
        const bool b = antworten.front();
        antworten.pop_front();
        return b;
    }

    std::deque<bool> antworten;
    std::deque<std::pair<std::string, std::string>> dialog;
    // Holds full paths, as ZeigeJob receives them, whereas the log shows file names.
    std::set<std::string> angezeigt;
    bool zeigenGelingt = true;
    int nListe = 0;
    std::vector<std::string> log;
};

// Stands in for label printing. It keeps its own log, apart from that of CUi, so a test can tell a
// label call from the message or status line the model gives; gelingt sets the result of the next
// print.
struct CEtiketten final : IJobEtiketten {
    bool DruckeEtiketten(const fs::path& p) override
    {
        log.push_back("Etiketten " + p.filename().string());
        return gelingt;
    }
    void EtikettenLayout() override { log.push_back("Layout"); }
    bool gelingt = true;
    std::vector<std::string> log;
};

} // namespace

// Sets up the model on temporary directories. The environment holds pointers to the directory
// strings, the error sink and the status object, so a test changes the strings or the status in
// place and the model meets the new value at its next call.
class JobModellTest : public StatusDateiFixture {
protected:
    JobModellTest()
    {
        fs::create_directories(m_strJob);
        m_u.datei.pJobVerzeichnis = &m_strJob;
        m_u.datei.pAuftragVerzeichnis = &m_strAuftrag;
        m_u.datei.pSenke = &m_senke;
        m_u.datei.pStatus = &m_status;
        m_u.pStatusVerzeichnis = &m_strStatus;
        m_u.strStandardLesen = (m_tmp / "lesen").string();
        m_u.strStandardSchreiben = (m_tmp / "schreiben").string();
        m_u.bBuero = true;
    }
    // Writes a job file below the job directory and, through the same path, companions or files of
    // other kinds. The default content is a first line followed by an empty line, hence a job
    // without job lines. The list does not follow until Fuelle runs.
    fs::path Job(const std::string& name, const std::string& bytes = "Info\r\n\r\n")
    {
        return m_tmp.Lege("job/" + name, bytes);
    }
    std::vector<std::string> Namen() const
    {
        std::vector<std::string> n;
        for (const auto& z : m_modell.Zeilen())
            n.push_back(z.strName);
        return n;
    }
    // The rows of these names, in list order.
    std::vector<int> Auswahl(const std::vector<std::string>& namen) const
    {
        // Commands take row numbers, and these shift with sorting and deleting, so tests look them
        // up by name just before the call. A name that is not listed is skipped without a failure.
        std::vector<int> a;
        for (std::size_t i = 0; i < m_modell.Zeilen().size(); ++i)
            if (std::find(namen.begin(), namen.end(), m_modell.Zeilen()[i].strName) != namen.end())
                a.push_back(static_cast<int>(i));
        return a;
    }
    // Returns every file name in the directory, so comparing the whole vector also catches a
    // leftover temporary file or a companion that should have gone.
    std::vector<std::string> Dateien(const std::string& verzeichnis) const
    {
        return plattform::SucheDateien(m_tmp / verzeichnis, "*");
    }

    // Can be built from m_tmp here because the base class is complete before this member. m_u
    // stores its address, so assigning a new path moves the model to another directory.
    std::string m_strJob = (m_tmp / "job").string();
    CJobUmgebung m_u;
    CUi m_ui;
    // The model gets a function that returns m_u as it stands at the moment of the call, not a
    // copy taken at the start. That is why tests may switch bBuero, pEtiketten or bBarCodeAktiv
    // after the model exists. It is declared after m_u and m_ui, which it uses.
    M m_modell{[this] { return m_u; }, m_ui};
};

TEST_F(JobModellTest, ListsJobsByNumberWithFirstLineDateAndTime)
{
    Job("10.qex", "zehn\r\nS...\r\n");
    // The file holds the converted bytes, while the expectation below is the UTF-8 literal, so
    // reading the first line has to convert it back.
    Job("2.qex", plattform::AusUtf8("Maß für Tür\r\n"));
    Job("abc.qex", "ohne Nummer\r\n");
    // An upper-case extension is accepted, and an empty file is listed with an empty first line.
    // Both this job and abc.qex count 0, and abc.qex comes first although a capital L has the
    // smaller byte value, so the tie is ordered without regard to case.
    Job("LEER.QEX", "");
    // The pair marks the limit of the name: 15 characters before the extension are listed, 16 are
    // not.
    Job("123456789012345.qex", "15 Zeichen\r\n");
    Job("1234567890123456.qex", "16 Zeichen\r\n");
    Job("7.txt", "kein Job\r\n");
    Job("4711ab.dat", "Begleiter\r\n");
    m_modell.Fuelle();
    // No digits count 0; equal numbers keep the order of their names.
    EXPECT_EQ(Namen(), (std::vector<std::string>{"abc.qex", "LEER.QEX", "2.qex", "10.qex", "123456789012345.qex"}));
    const auto& z = m_modell.Zeilen();
    EXPECT_EQ(z[2].strInfo, "Maß für Tür");
    EXPECT_EQ(z[1].strInfo, "");
    EXPECT_EQ(z[3].nNummer, 10);
    // This number does not fit into 32 bits; a narrower field would cut it and spoil the order.
    EXPECT_EQ(z[4].nNummer, 123456789012345L);
    // The expected date and time come from the file itself, so the test does not depend on the
    // clock. The year is shown modulo 100, so 2024 would appear as 24.
    const plattform::SOrtszeit o = plattform::DateiOrtszeit(m_tmp / "job/10.qex").value();
    EXPECT_EQ(z[3].strDatum, plattform::Formatiere("%02.2d.%02.2d.%02.2d", o.nTag, o.nMonat, o.nJahr % 100));
    EXPECT_EQ(z[3].strUhrzeit, plattform::Formatiere("%02.2d:%02.2d:%02.2d", o.nStunde, o.nMinute, o.nSekunde));

    // A missing job directory gives an empty list.
    m_strJob = (m_tmp / "fehlt").string();
    // The model reads the directory again through the pointer, so the rows of the former directory
    // must not survive.
    m_modell.Fuelle();
    EXPECT_TRUE(m_modell.Zeilen().empty());
}

// A job restored from an archive of a system whose clock stood before 1882: the list shows it
// without a date instead of one converted out of range.
TEST_F(JobModellTest, AJobDatedBeforeTheFileClockIsListedWithoutADate)
{
    // A directory of its own, because not every file system can store so early a time. Where it is
    // changed on writing, the case cannot be set up and the test is skipped.
    const auto dir = kervtest::SpeicherVerzeichnis("kerv_job");
    dir->Lege("1.qex", "alt\r\n");
    dir->Lege("2.qex", "neu\r\n");
    if (!kervtest::SetzeDateiZeit(dir->Pfad() / "1.qex", kervtest::k1833))
        GTEST_SKIP() << "the file system of " << dir->Pfad() << " clamps a time of 1833";
    m_strJob = dir->Pfad().string();
    m_modell.Fuelle();
    ASSERT_EQ(Namen(), (std::vector<std::string>{"1.qex", "2.qex"}));
    EXPECT_EQ(m_modell.Zeilen()[0].strDatum, "");
    EXPECT_EQ(m_modell.Zeilen()[0].strUhrzeit, "");
    EXPECT_EQ(m_modell.Zeilen()[0].strInfo, "alt");
    // The second job shows that the missing date belongs to the old file alone and does not blank
    // the column for its neighbours.
    EXPECT_NE(m_modell.Zeilen()[1].strDatum, "");
}

TEST_F(JobModellTest, RulesOfNamesAndCompanions)
{
    struct SFall {
        const char* datei;
        const char* basis;
        bool bBegleiter;
    };
    // A companion is the base name, exactly two more characters and the extension .dat in either
    // case. One or three extra characters do not count. The umlaut takes two bytes in UTF-8 but is
    // one character, so 4711äb.dat fits. 47110a.dat belongs to 4711 because 0a are its two
    // characters.
    for (const SFall& f : std::vector<SFall>{{"4711ab.dat", "4711", true},
                                             {"4711AB.DAT", "4711", true},
                                             {"4711.dat", "4711", false},
                                             {"4711a.dat", "4711", false},
                                             {"4711abc.dat", "4711", false},
                                             {"4711äb.dat", "4711", true},
                                             {"4711ab.qex", "4711", false},
                                             {"a.bxy.dat", "a.b", true},
                                             {"a.bxy.dat", "a", false},
                                             {"47110a.dat", "4711", true}})
        EXPECT_EQ(M::IstBegleitdatei(f.datei, f.basis), f.bBegleiter) << f.datei << " / " << f.basis;
    // Only the last extension is cut off; earlier dots are part of the job name. Deleting relies
    // on this to keep job a apart from job a.b.
    EXPECT_EQ(M::Basis("a.b.qex"), "a.b");
    EXPECT_EQ(M::Basis("4711.QEX"), "4711");
    // The number is made of the leading digits: 0042x gives 42, and a name that starts with a
    // letter gives 0. Too many digits stop at LONG_MAX instead of wrapping round, which would
    // upset the order of the list.
    EXPECT_EQ(M::JobNummer("0042x.qex"), 42);
    EXPECT_EQ(M::JobNummer("x42.qex"), 0);
    EXPECT_EQ(M::JobNummer("99999999999999999999999.qex"), LONG_MAX);
}

TEST_F(JobModellTest, DeletingAsksOnceKeepsTheCurrentJobAndTakesStatusAndCompanions)
{
    for (const char* n : {"4711.qex", "12.qex", "13.qex", "a.qex", "a.b.qex"})
        Job(n);
    // The files are chosen so that neighbours are easily confused: axy.dat belongs to job a,
    // a.bxy.dat to job a.b, and 4711.dat and 4711abc.dat to no job.
    for (const char* n : {"4711ab.dat", "4711.dat", "4711abc.dat", "12xy.dat", "axy.dat", "a.bxy.dat"})
        Job(n, "x");
    for (const char* n : {"ST_4711", "ST_12", "ST_a", "ST_a.b"})
        m_tmp.Lege(fs::path("status") / n, "x");
    m_status.m_strAktuellerJob = "13.qex";
    m_modell.Fuelle();

    // Three jobs, one of them current: one question with the count, the current one stays.
    m_ui.antworten = {true};
    // Deleting goes by the selection; the focus of -1 does not stop it. The count in the question
    // is 3 and includes the current job, which is then left out with its own message.
    m_modell.OnBefehl(ID_JOB_LOESCHEN, Auswahl({"4711.qex", "12.qex", "13.qex"}), -1);
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 33380 3", "Meldung 33151 13.qex"}));
    EXPECT_EQ(Namen(), (std::vector<std::string>{"a.b.qex", "a.qex", "13.qex"}));
    // 4711ab.dat goes, 4711.dat and 4711abc.dat are not companions.
    EXPECT_EQ(Dateien("job"),
              (std::vector<std::string>{"13.qex", "4711.dat", "4711abc.dat", "a.b.qex", "a.bxy.dat", "a.qex", "axy.dat"}));
    EXPECT_EQ(Dateien("status"), (std::vector<std::string>{"ST_a", "ST_a.b"}));

    // "a.b.qex" is job "a.b": job "a" keeps its status file and companions.
    m_ui.log.clear();
    m_ui.antworten = {true};
    // A single job is asked about with another question that carries its name instead of the
    // count.
    m_modell.OnBefehl(ID_JOB_LOESCHEN, Auswahl({"a.b.qex"}), -1);
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 32955 a.b.qex"}));
    EXPECT_EQ(Dateien("status"), (std::vector<std::string>{"ST_a"}));
    EXPECT_EQ(Dateien("job"), (std::vector<std::string>{"13.qex", "4711.dat", "4711abc.dat", "a.qex", "axy.dat"}));

    // No keeps everything.
    m_ui.antworten = {false};
    m_modell.OnBefehl(ID_JOB_LOESCHEN, Auswahl({"a.qex"}), -1);
    EXPECT_TRUE(fs::exists(m_tmp / "job/a.qex"));
}

TEST_F(JobModellTest, DeleteKeyOnlyOnItsFirstKeyDownAndWithASelection)
{
    Job("1.qex");
    m_modell.Fuelle();
    // Two refusals are queued although one question is expected. An empty script means yes, so a
    // surplus question would otherwise delete the file.
    m_ui.antworten = {false, false};
    EXPECT_FALSE(m_modell.EntfTaste(false, {}));
    EXPECT_FALSE(m_modell.EntfTaste(true, {0}));
    EXPECT_TRUE(m_ui.log.empty());
    // The key counts as handled once the question has been put, even though the answer is no.
    EXPECT_TRUE(m_modell.EntfTaste(false, {0}));
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Frage 32955 1.qex"}));
}

TEST_F(JobModellTest, RenamingToItsOwnNameReplacesOnlyTheFirstLine)
{
    // A job line with runs of blanks and an empty line at the end. It has to come back byte for
    // byte, since only the first line may be exchanged.
    const std::string rest = "S-1   1    0001P100200.01||||    W001L12000E0000Info                \r\n\r\n";
    Job("4711.qex", "alt\r\n" + rest);
    m_modell.Fuelle();
    // The name comes from the dialog without its extension; the model adds .qex, as the questions
    // show.
    m_ui.dialog = {{"4711", "neue Zeile für Tür"}};
    m_modell.OnBefehl(ID_UMBENENNEN, {0}, 0);
    // The name exists: both questions come, as for any existing target.
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Dialog 4711 | alt", "Ok? 32907 4711.qex", "Ok? 33009 4711.qex"}));
    EXPECT_EQ(Bytes(m_tmp / "job/4711.qex"), plattform::AusUtf8("neue Zeile für Tür\r\n") + rest);
    EXPECT_EQ(Dateien("job"), (std::vector<std::string>{"4711.qex"}));
    // The row carries the new first line without another call of Fuelle, so the command refreshes
    // the rows itself.
    EXPECT_EQ(m_modell.Zeilen().at(0).strInfo, "neue Zeile für Tür");
}

TEST_F(JobModellTest, RenamingMovesCompanionsInsideTheJobDirectoryAndTheStatusFile)
{
    Job("4711.qex", "alt\r\n\r\n");
    Job("4711ab.dat", "ab");
    Job("4711.dat", "kein Begleiter");
    // A companion of the new name that was there before. It must neither vanish nor be
    // overwritten, since 4711ab.dat becomes 4712ab.dat and leaves 4712cd.dat alone.
    Job("4712cd.dat", "alt");
    m_tmp.Lege("status/ST_4711", "status");
    m_modell.Fuelle();
    m_ui.dialog = {{"4712", "neu"}};
    m_modell.OnBefehl(ID_UMBENENNEN, {0}, 0);
    EXPECT_EQ(Dateien("job"), (std::vector<std::string>{"4711.dat", "4712.qex", "4712ab.dat", "4712cd.dat"}));
    EXPECT_EQ(Bytes(m_tmp / "job/4712ab.dat"), "ab");
    EXPECT_EQ(Dateien("status"), (std::vector<std::string>{"ST_4712"}));
    EXPECT_EQ(Bytes(m_tmp / "status/ST_4712"), "status");
    EXPECT_EQ(Namen(), (std::vector<std::string>{"4712.qex"}));
}

TEST_F(JobModellTest, RenamingOntoAnotherJobAsksTwiceAndCancelKeepsBoth)
{
    const std::vector<std::string> beide = {"Ok? 32907 2.qex", "Ok? 33009 2.qex"};
    // One case for each way through the two questions: both yes replaces the target, no to the
    // first ends it without the second, and yes followed by no keeps both files as well.
    struct SFall {
        std::deque<bool> antworten;
        std::vector<std::string> fragen;
        bool bErsetzt;
    };
    for (const SFall& f : std::vector<SFall>{
             {{true, true}, beide, true}, {{false}, {beide[0]}, false}, {{true, false}, beide, false}}) {
        Job("1.qex", "eins\r\n");
        Job("2.qex", "zwei\r\n");
        m_modell.Fuelle();
        m_ui.log.clear();
        m_ui.antworten = f.antworten;
        m_ui.dialog = {{"2", "eins neu"}};
        m_modell.OnBefehl(ID_UMBENENNEN, {0}, 0);
        // The log also holds the dialog entry, so the questions are filtered out before they are
        // compared.
        std::vector<std::string> fragen;
        for (const auto& l : m_ui.log)
            if (l.starts_with("Ok?"))
                fragen.push_back(l);
        EXPECT_EQ(fragen, f.fragen);
        if (f.bErsetzt) {
            EXPECT_EQ(Dateien("job"), (std::vector<std::string>{"2.qex"}));
            // The target now has the content of the renamed job with the first line from the
            // dialog; nothing of the former 2.qex remains.
            EXPECT_EQ(Bytes(m_tmp / "job/2.qex"), "eins neu\r\n");
        } else {
            EXPECT_EQ(Bytes(m_tmp / "job/1.qex"), "eins\r\n");
            EXPECT_EQ(Bytes(m_tmp / "job/2.qex"), "zwei\r\n");
        }
        // A case that replaces leaves a single file and the others leave two, so each case starts
        // from an empty directory.
        fs::remove_all(m_tmp / "job");
        fs::create_directories(m_tmp / "job");
    }
}

TEST_F(JobModellTest, TheCurrentJobIsNeitherRenamedNorRenamedOnto)
{
    Job("1.qex", "eins\r\n");
    Job("2.qex", "zwei\r\n");
    m_status.m_strAktuellerJob = "2.qex";
    m_modell.Fuelle();
    // Row 0 tries to rename 1.qex onto the current job, row 1 tries to rename the current job
    // itself to the free name 3. Either way the command must end with the same message and change
    // no file.
    for (int nZeile : {0, 1}) {
        m_ui.log.clear();
        m_ui.dialog = {{nZeile == 0 ? "2" : "3", "neu"}};
        m_modell.OnBefehl(ID_UMBENENNEN, {nZeile}, nZeile);
        // Only the last entry is compared, so the test leaves open what is shown before the
        // refusal.
        EXPECT_EQ(m_ui.log.back(), "Meldung 33493") << nZeile;
    }
    EXPECT_EQ(Bytes(m_tmp / "job/1.qex"), "eins\r\n");
    EXPECT_EQ(Bytes(m_tmp / "job/2.qex"), "zwei\r\n");

    // A file without any line offers no dialog.
    Job("0.qex", "");
    m_modell.Fuelle();
    m_ui.log.clear();
    // The name 0.qex has the number 0 and sorts ahead of 1.qex and 2.qex, so row 0 is the empty
    // file.
    m_modell.OnBefehl(ID_UMBENENNEN, {0}, 0);
    EXPECT_TRUE(m_ui.log.empty());
}

TEST_F(JobModellTest, AFailedFirstLineKeepsTheOldLineAndLeavesNoTemporaryFile)
{
    Job("1.qex", "alt\r\nrest\r\n");
    m_modell.Fuelle();
    m_ui.dialog = {{"5", "neu"}};
    {
        // The block ends the disturbance before the files are read back and compared.
        kervtest::CVollePlatte platte(3);
        m_modell.OnBefehl(ID_UMBENENNEN, {0}, 0);
    }
    // The file already bears its new name while its content is the old one: renaming comes first,
    // and a first line that cannot be written does not undo it.
    EXPECT_EQ(Dateien("job"), (std::vector<std::string>{"5.qex"}));
    EXPECT_EQ(Bytes(m_tmp / "job/5.qex"), "alt\r\nrest\r\n");
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    const CFehlerDaten& d = m_senke.m_aFehler[0];
    EXPECT_EQ(d.m_nFehlerort, M::FEHLERORT_SCHREIBEN);
    EXPECT_EQ(d.m_nFehlerNr, 1);
    // The error names the file under its new path, where it now lies, and gives the old name in
    // the line text.
    EXPECT_EQ(d.m_strDatei, (m_tmp / "job/5.qex").string());
    EXPECT_EQ(d.m_strZeilentext, "1.qex");
    EXPECT_FALSE(d.m_strWert.empty());
}

TEST_F(JobModellTest, ConvertingShowsTheStepsAndBringsTheNextScreen)
{
    // A job without job lines converts into no passes.
    Job("1.qex", "leer\r\n\r\n");
    Job("2.qex", "kaputt\r\nX\r\n");
    m_modell.Fuelle();
    // Row 0 is selected but the focus is -1. Converting needs a row that is both, so not even the
    // progress display opens.
    m_modell.OnBefehl(ID_WANDELN, {0}, -1);
    EXPECT_TRUE(m_ui.log.empty()) << "no entry both selected and focused";

    m_modell.OnBefehl(ID_WANDELN, {0}, 0);
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Wandlung 1.qex", "Schritt 32977", "Schritt 32959", "Schritt 32958",
                                                  "Schritt 32960", "Schritt 32978", "Wandlung zu", "Status 33262",
                                                  "Fenster CBgCreateFrame"}));
    // Converting makes the job the current one, which from then on is protected against deleting
    // and renaming.
    EXPECT_EQ(m_status.m_strAktuellerJob, "1.qex");

    m_ui.log.clear();
    m_u.bBuero = false;
    m_modell.OnBefehl(ID_WANDELN, {1}, 1);
    // The steps of a job with a broken line are not fixed here, just the end: the display closes,
    // the status line follows and the next screen comes up. Unlike the first run this one also has
    // bBuero off.
    EXPECT_EQ(std::vector<std::string>(m_ui.log.end() - 3, m_ui.log.end()),
              (std::vector<std::string>{"Wandlung zu", "Status 33263", "Fenster CBearbeitungFrame"}));
    // The sink has collected over both runs, so the first conversion reported nothing and the
    // broken job one error.
    EXPECT_EQ(m_senke.m_aFehler.size(), 1u);
}

TEST_F(JobModellTest, ShowingOpensOneScreenPerJob)
{
    Job("1.qex");
    m_modell.Fuelle();
    m_modell.OnBefehl(ID_ANZEIGEN, {0}, 0);
    // The first call entered the path in angezeigt; the second finds it there and does not ask for
    // another window.
    m_modell.OnBefehl(ID_ANZEIGEN, {0}, 0);
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Zeige 1.qex"}));
    EXPECT_EQ(m_ui.angezeigt, (std::set<std::string>{(m_tmp / "job/1.qex").string()}));

    // Emptying the set makes the job look closed again; otherwise the model would not try to open
    // it and the scripted failure would not be reached.
    m_ui.angezeigt.clear();
    m_ui.zeigenGelingt = false;
    m_modell.OnBefehl(ID_ANZEIGEN, {0}, 0);
    EXPECT_EQ(m_ui.log.back(), "Meldung 32925");
}

TEST_F(JobModellTest, KeysMenuAndEnables)
{
    // Keys and commands are copied into pairs, which can be compared as a whole and printed when
    // they differ.
    std::vector<std::pair<short, unsigned>> tasten;
    for (const auto& t : M::Tasten())
        tasten.emplace_back(t.nTaste, t.nBefehl);
    EXPECT_EQ(tasten, (std::vector<std::pair<short, unsigned>>{{0, 243},
                                                               {1, 32832},
                                                               {2, 32833},
                                                               {3, 32834},
                                                               {4, 32835},
                                                               {5, 32836},
                                                               {6, 33837},
                                                               {7, 33056},
                                                               {8, 33886},
                                                               {9, 32846},
                                                               {10, 32888},
                                                               {11, 33127}}));
    bool bLayout = false;
    for (const auto& p : M::Menue())
        bLayout = bLayout || p.nBefehl == ID_ETIKETTEN_LAYOUT;
    EXPECT_TRUE(bLayout);

    // Commands on a job need one selected; the labels need the bar-code side as well.
    for (unsigned n : {ID_JOB_LOESCHEN, ID_WANDELN, ID_ANZEIGEN, ID_UMBENENNEN, ID_BARCODE_DRUCKEN})
        EXPECT_FALSE(m_modell.BehandeltBefehl(n, {})) << n;
    // The list has not been filled yet, so this answer rests on the selection passed in and not on
    // the rows. The label command with the same selection is still refused because pEtiketten is
    // not set.
    EXPECT_TRUE(m_modell.BehandeltBefehl(ID_WANDELN, {0}));
    EXPECT_FALSE(m_modell.BehandeltBefehl(ID_BARCODE_DRUCKEN, {0}));
    EXPECT_FALSE(m_modell.BehandeltBefehl(ID_ETIKETTEN_LAYOUT, {}));
    EXPECT_FALSE(m_modell.BehandeltBefehl(ID_DIAGNOSE, {}));
    EXPECT_TRUE(m_modell.BehandeltBefehl(ID_HAUPTMENUE, {}));

    CEtiketten etiketten;
    // Setting the pointer is enough to enable both label commands; the layout command needs no
    // selection.
    m_u.pEtiketten = &etiketten;
    Job("4711.qex");
    m_modell.Fuelle();
    EXPECT_TRUE(m_modell.BehandeltBefehl(ID_BARCODE_DRUCKEN, {0}));
    EXPECT_TRUE(m_modell.BehandeltBefehl(ID_ETIKETTEN_LAYOUT, {}));
}

// F8 prints the labels of the row both selected and focused and tells the result in the status
// bar; with the feature switch off both label commands answer 33031 and do nothing else.
TEST_F(JobModellTest, LabelsOfTheFocusedJobWithTheirStatusLineOrTheSwitchMessage)
{
    Job("4711.qex");
    Job("4712.qex");
    m_modell.Fuelle();
    CEtiketten etiketten;
    m_u.pEtiketten = &etiketten;
    struct SFall {
        const char* name;
        bool bAktiv;
        bool bGelingt;
        std::vector<int> auswahl;
        int nFokus;
        std::vector<std::string> ui;
        std::vector<std::string> etiketten;
    };
    // In the first case both rows are selected and row 1 has the focus, so 4712.qex alone is
    // printed. The layout command runs in every case, hence Layout without a print in the third
    // and two messages in the last.
    const std::vector<SFall> faelle = {
        {"printed", true, true, {0, 1}, 1, {"Status 33019"}, {"Etiketten 4712.qex", "Layout"}},
        {"failed", true, false, {0}, 0, {"Status 33018"}, {"Etiketten 4711.qex", "Layout"}},
        {"selected but not focused", true, true, {0}, -1, {}, {"Layout"}},
        {"switch off", false, true, {0}, 0, {"Meldung 33031", "Meldung 33031"}, {}},
    };
    for (const SFall& f : faelle) {
        m_u.bBarCodeAktiv = f.bAktiv;
        etiketten.gelingt = f.bGelingt;
        etiketten.log.clear();
        m_ui.log.clear();
        // The command counts as handled in every case, also when nothing is printed or the switch
        // is off.
        EXPECT_TRUE(m_modell.OnBefehl(ID_BARCODE_DRUCKEN, f.auswahl, f.nFokus)) << f.name;
        EXPECT_TRUE(m_modell.OnBefehl(ID_ETIKETTEN_LAYOUT, {}, -1)) << f.name;
        EXPECT_EQ(m_ui.log, f.ui) << f.name;
        EXPECT_EQ(etiketten.log, f.etiketten) << f.name;
    }
}

TEST_F(JobModellTest, LoadingAndCopyingGoThroughTheCopyDialogAndRefresh)
{
    m_modell.OnBefehl(ID_DATEI_LADEN, {}, -1);
    m_modell.OnBefehl(ID_DATEIEN_KOPIEREN, {}, -1);
    m_modell.OnBefehl(ID_AKTUALISIEREN, {}, -1);
    // Loading and copying differ in direction: one goes from the default reading directory into
    // the job directory, the other from there to the default writing directory, both with the job
    // file pattern.
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Kopieren lesen -> job *.qex", "Kopieren job -> schreiben *.qex"}));
    // The counter starts at 0, and the three commands leave three refreshes.
    EXPECT_EQ(m_ui.nListe, 3);
}

} // namespace jobmodelltest
