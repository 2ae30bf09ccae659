// The file management screen without windows, on a temporary installation: the kinds and their
// key sets, the rows and their texts, deleting (questions, the current job, passes that are set
// up, a file that will not go), write protection, copying and the rebuild of the program's lists.
#include "kern/bildschirme/verwaltung/DateiVerwaltungModell.h"

#include "kern/anwendung/Fortschritt.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StartLader.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/AtomareDatei.h"
#include "testhilfe/AlteDatei.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;
using M = CDateiVerwaltungModell;

namespace {

// Demo data in the source tree; the tests only copy from it or read it, and change files in their
// temporary directory alone.
const fs::path kDemo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO";

// Only the name of the current job matters to these tests; they set it through m_strJob, and the
// other calls return fixed values.
class CFakeStatus final : public IStatusDatei {
public:
    int LeseAktuellenJob() override { return 1; }
    int AktualisiereBg(const CBgKopfdaten&) override { return 0; }
    std::string AktuellerJob() const override { return m_strJob; }
    std::string m_strJob;
};

// The window side: answers from a script, records what the model asks for.
class CFakeOberflaeche final : public IDateiVerwaltungOberflaeche, public IStartAnzeige, public IBgLoeschAnzeige {
public:
    bool IstOffen(std::string_view k) const override { return k == "CStartFrame"; }
    bool HatVorlage(std::string_view) const override { return false; }
    // One answer holds for every question until the test changes m_bJa; the log shows which
    // questions were asked.
    bool Frage(const std::string& s) override
    {
        m_log.push_back("frage " + s);
        return m_bJa;
    }
    void Meldung(const std::string& s) override { m_log.push_back("meldung " + s); }
    // Texts the tests compare are spelled out, with their %1 and %2 for the model to fill in. A
    // number without an entry comes back as its digits, so it can still be recognised in the log.
    std::string Text(int nr) const override
    {
        static const std::map<int, std::string> t = {
            {32955, "Soll %1 wirklich gelöscht werden?"}, {33380, "Sollen %1 Dateien wirklich gelöscht werden ?"},
            {33493, "Aktuelle Jobdatei darf nicht bearbeitet werden!"}, {33496, "Bitte Profile abrüsten!"},
            {33492, "Daten werden aktualisiert "}, {34979, "Datei %1 konnte nicht gelöscht werden: %2"},
            {33480, "Profildateien"}, {33773, "Eigene Tabellen"}};
        const auto it = t.find(nr);
        return it == t.end() ? std::to_string(nr) : it->second;
    }
    void AktualisiereListe() override { ++m_nAktualisiert; }
    void NimmFokus() override { m_log.push_back("fokus"); }
    void MarkiereAlle(bool b) override { m_log.push_back(b ? "markiere" : "entmarkiere"); }
    // Logs source, target, pattern and mode. m_kopieren then plays the user's part and copies
    // before the call returns, so the model finds the new files when it goes on; without it
    // nothing is copied.
    void KopierDialog(const std::string& q, const std::string& z, const std::string& f, int n) override
    {
        m_log.push_back("kopieren " + q + " -> " + z + " " + f + " " + std::to_string(n));
        if (m_kopieren)
            m_kopieren(q, z);
    }
    // The progress window is this same object, so its calls appear in the log between the others
    // and their order can be checked.
    IStartAnzeige* Fortschrittsfenster() override { return this; }
    void MeldeDateienGeaendert(const char* k, long n) override { m_log.push_back(std::string("geaendert ") + k + " " + std::to_string(n)); }
    bool AktiviereFenster(const char* k) override
    {
        m_log.push_back(std::string("aktiviere ") + k);
        return true;
    }
    bool NaechstesFenster() override
    {
        m_log.push_back("naechstes");
        return true;
    }
    void Hilfe(const std::string& s) override { m_log.push_back("hilfe " + s); }
    // IStartAnzeige
    void Zeige() override { m_log.push_back("splash"); }
    void SetzeText(const std::string& s) override { m_log.push_back("text " + s); }
    void SetzeBereich(int, int) override {}
    void SetzePosition(int) override {}
    void Schliesse() override { m_log.push_back("splash zu"); }
    // IBgLoeschAnzeige
    void SchliesseEditoren(const fs::path&) override {}
    // The pass deletion reports through this overload. It logs the bare text number without the
    // word "meldung", which keeps its messages apart from the model's own.
    void Meldung(int nText, const std::string& s) override { m_log.push_back(std::to_string(nText) + " " + s); }

    bool m_bJa = true;
    int m_nAktualisiert = 0;
    std::vector<std::string> m_log;
    std::function<void(const std::string&, const std::string&)> m_kopieren;
};

// Builds just enough of the program for the model: directories, list loaders, clamping places and
// settings. The members, m_modell included, exist before SetUp fills in the directories. That
// works because the head list holds a pointer to the directory string and the model asks for its
// environment through a function.
class DateiVerwaltung : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& v = m_kontext.m_Verzeichnisse;
        // The first pair is written out because the type of the whole list is deduced from it; the
        // others are then converted to it.
        for (auto [ziel, name] : {std::pair{&v.g_strProfilVerzeichnis, "profil"}, {&v.g_strDxfSymbolVerzeichnis, "dxf"},
                                  {&v.g_strMakroVerzeichnis, "makro"}, {&v.g_strAuftragVerzeichnis, "auftrag"},
                                  {&v.g_strStatusVerzeichnis, "status"}, {&v.g_strJobVerzeichnis, "job"}}) {
            fs::create_directories(m_tmp / name);
            *ziel = (m_tmp / name).string();
        }
        m_kontext.g_aProfilDaten = std::make_unique<CProfilListeLader>(m_kontext, m_fehler);
        m_kontext.g_aMakroListenElemente = std::make_unique<CMakroListeLader>(m_fehler);
        // Status() casts this object back without a check, so it has to remain a CFakeStatus.
        m_kontext.g_StatusDatei = std::make_unique<CFakeStatus>();
        m_kontext.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung = &m_plaetze;
        // Reading and writing share one directory, which serves as source when loading and as
        // target when copying out.
        m_einstellungen.m_strStandardverzeichnisLesen = (m_tmp / "stick").string();
        m_einstellungen.m_strStandardverzeichnisSchreiben = (m_tmp / "stick").string();
        m_kontext.m_KonfigurationZeiger.g_pProgrammeinstellungen = &m_einstellungen;
    }

    CFakeStatus& Status() { return static_cast<CFakeStatus&>(*m_kontext.g_StatusDatei); }
    std::vector<std::string> Namen() const
    {
        std::vector<std::string> n;
        for (const auto& z : m_modell.Zeilen())
            n.push_back(z.m_strName);
        return n;
    }
    // Adds a clamping place holding one pass that has nothing but its name. The status can combine
    // several flags; by default the place is simply set up.
    void Platz(const char* strBg, std::uint16_t nStatus = PLATZ_GERUESTET)
    {
        CAufspannplatz p;
        p.m_nStatus = nStatus;
        p.m_nAnzahlBg = 1;
        p.m_apBgDaten[0] = std::make_unique<CBgDaten>();
        p.m_apBgDaten[0]->m_Kopfdaten.m_strBgName = strBg;
        m_plaetze.m_aAufspannplaetze.push_back(std::move(p));
    }

    kervtest::CTempVerzeichnis m_tmp{"kerv_dateiverwaltung"};
    CFehlerSammler m_fehler;
    CProgrammKontext m_kontext;
    CAufspannplatzVerwaltung m_plaetze;
    CProgrammeinstellungen m_einstellungen;
    // Reloads the pass files of the order directory.
    CBgKopfListe m_liste{CBgKopfListeUmgebung{&m_kontext.m_Verzeichnisse.g_strAuftragVerzeichnis}};
    CFakeOberflaeche m_ui;
    // The function runs when the model needs the environment, not here, where the context is still
    // empty. The raw pointers lead to members declared earlier, which are destroyed after the
    // model.
    M m_modell{{[this] { return DateiVerwaltungProgramm(&m_kontext); }, {nullptr, &m_plaetze, &m_liste, &m_ui, &m_fehler}},
               m_ui};
};

using T = std::vector<std::pair<short, unsigned>>;
// Reduces the key table to pairs of key and command, which can be compared as a whole and are
// printed when a test fails.
T Tasten(unsigned nArt)
{
    T t;
    for (const auto& k : M::Tasten(nArt))
        t.emplace_back(k.nTaste, k.nBefehl);
    return t;
}

} // namespace

TEST(DateiVerwaltungTasten, KeySetsByKind)
{
    const T auswahl = {{0, 243}, {1, 33460}, {2, 33461}, {3, 33463}, {4, 33475}, {5, 33462}, {6, 32822},
                       {9, 32846}, {10, 32888}, {11, 33127}};
    const T dateien = {{0, 243}, {1, 32832}, {2, 32833}, {3, 33467}, {6, 33478}, {7, 33471}, {8, 32879},
                       {9, 32846}, {10, 32888}, {11, 33127}};
    T tabellen = dateien, eigene = dateien;
    // Both table kinds have the file keys plus key 4, inserted at index 4 between keys 3 and 6 to
    // keep the order. Each one's key 4 carries the other's command, so it switches back and forth
    // between all tables and own tables.
    tabellen.insert(tabellen.begin() + 4, {4, 33485});
    eigene.insert(eigene.begin() + 4, {4, 33475});
    struct Fall { unsigned nArt; const T& tasten; };
    // Kind 0 is the selection, and a number that is no kind, such as 12345, gets the same keys.
    const Fall faelle[] = {
        {0, auswahl},         {33461, dateien}, {33460, dateien}, {33462, dateien}, {33463, dateien},
        {33464, dateien},     {32822, dateien}, {33475, tabellen}, {33485, eigene}, {12345, auswahl},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Tasten(f.nArt), f.tasten) << f.nArt;
    // Captions of the selection set and of the file set's first key.
    EXPECT_EQ(M::Tasten(0)[1].nText, 33456);
    EXPECT_EQ(M::Tasten(33460)[1].nText, 33179);
    // Index 4 is the inserted key 4, not the key 6 that stands there in the plain file set.
    EXPECT_EQ(M::Tasten(33475)[4].nText, 33486);
}

TEST(DateiVerwaltungTasten, KindsTable)
{
    // A kind names its directory as a member of CVerzeichnisse instead of a path, so it follows
    // whatever directories the program has set.
    struct Fall { unsigned nBefehl; const char* muster; std::string CVerzeichnisse::*pVerzeichnis; int nTitel; };
    using V = CVerzeichnisse;
    const Fall faelle[] = {
        {33460, "*.*", &V::g_strProfilVerzeichnis, 33480},   {33461, "*.dxf", &V::g_strDxfSymbolVerzeichnis, 33481},
        {33463, "M*.*", &V::g_strMakroVerzeichnis, 33482},   {33475, "T*.*", &V::g_strMakroVerzeichnis, 33476},
        {33485, "T*.*", &V::g_strMakroVerzeichnis, 33773},   {33462, "B*.*", &V::g_strAuftragVerzeichnis, 33483},
        {33464, "ST*.*", &V::g_strStatusVerzeichnis, 33926}, {32822, "*.qex", &V::g_strJobVerzeichnis, 33484},
    };
    // The loop only checks the kinds listed here; the count makes sure that the model has no
    // further ones.
    EXPECT_EQ(M::Arten().size(), std::size(faelle));
    for (const auto& f : faelle) {
        const auto* a = M::Art(f.nBefehl);
        ASSERT_NE(a, nullptr) << f.nBefehl;
        EXPECT_STREQ(a->strMuster, f.muster);
        EXPECT_EQ(a->pVerzeichnis, f.pVerzeichnis) << f.nBefehl;
        EXPECT_EQ(a->nTitel, f.nTitel);
    }
    EXPECT_EQ(M::TOOLBAR_MODUS, CKervToolBarModell::TITEL);
}

TEST_F(DateiVerwaltung, RowsSizesTablesAndAttributes)
{
    // The files cover one case each: empty, just below and exactly at the change to MB, a name
    // without an extension, another first letter, and a directory whose name would fit the
    // pattern.
    m_tmp.Lege("makro/T0001.12", "");
    m_tmp.Lege("makro/T0001.50", std::string(999999, 'x'));
    m_tmp.Lege("makro/T0002.51", std::string(1000000, 'x'));
    m_tmp.Lege("makro/Tabelle", "");
    m_tmp.Lege("makro/M000001", "");
    fs::create_directories(m_tmp / "makro" / "T_verzeichnis");
    // Without the owner's write permission the file has to show as "R".
    fs::permissions(m_tmp / "makro/Tabelle", fs::perms::owner_write, fs::perm_options::remove);

    EXPECT_EQ(m_modell.Titel(), "");
    m_modell.OnBefehl(ID_TABELLEN, {});
    // T*.* also takes "Tabelle", which has no dot; the directory and the macro file stay out.
    EXPECT_EQ(Namen(), (std::vector<std::string>{"T0001.12", "T0001.50", "T0002.51", "Tabelle"}));
    EXPECT_EQ(m_modell.Zeilen()[0].m_strGroesse, "   0 KB");
    // Sizes count in thousands, not in 1024s: 999999 bytes round up to 1000 KB, and one byte more
    // changes to 1.000 MB. The number is padded on the left so that the column lines up.
    EXPECT_EQ(m_modell.Zeilen()[1].m_strGroesse, "1000 KB");
    EXPECT_EQ(m_modell.Zeilen()[2].m_strGroesse, "   1.000 MB");
    EXPECT_EQ(m_modell.Zeilen()[3].m_strAttribute, "R");
    EXPECT_EQ(m_modell.Zeilen()[0].m_strAttribute, "");
    // Eight characters of date, a blank and five of time.
    EXPECT_EQ(m_modell.Zeilen()[0].m_strDatum.size(), 14u);

    m_modell.OnBefehl(ID_EIGENE_TABELLEN, {});
    // The same directory and pattern as before, but of these files only those with the endings 50
    // and 51 count as own tables.
    EXPECT_EQ(Namen(), (std::vector<std::string>{"T0001.50", "T0002.51"}));
    EXPECT_EQ(m_modell.Titel(), "Eigene Tabellen");
    EXPECT_EQ(m_modell.TastenArt(), ID_EIGENE_TABELLEN);

    m_tmp.Lege("makro/.versteckt", "");
    m_modell.OnBefehl(ID_MAKROS, {});
    EXPECT_EQ(Namen(), std::vector<std::string>{"M000001"});
    // A leading dot counts as hidden.
    EXPECT_EQ(M::AttributText(m_tmp / "makro/.versteckt"), "H");

    // Listing a kind whose directory is missing gives an empty list.
    fs::remove_all(m_tmp / "job");
    m_modell.OnBefehl(ID_JOB, {});
    EXPECT_TRUE(m_modell.Zeilen().empty());
}

TEST_F(DateiVerwaltung, ColumnSortFlipsAndSortsByTextDateDayFirst)
{
    for (const auto& [name, tag] : {std::pair{"B1", 1}, {"B2", 2}, {"B3", 3}}) {
        m_tmp.Lege(std::string("auftrag/") + name, "");
        (void)tag;
    }
    using namespace std::chrono;
    // 2.3.2026 after 1.4.2026 in text order (day first), before it in time.
    const auto zeit = [](int t, int m) {
        // Midday keeps the calendar day the same in time zones less than twelve hours from UTC, so
        // the expected order does not depend on the machine.
        return file_clock::from_sys(time_point_cast<system_clock::duration>(sys_days{year{2026} / m / t} + hours{12}));
    };
    fs::last_write_time(m_tmp / "auftrag/B1", zeit(2, 3));
    fs::last_write_time(m_tmp / "auftrag/B2", zeit(1, 4));
    fs::last_write_time(m_tmp / "auftrag/B3", zeit(3, 1));
    m_modell.OnBefehl(ID_BG_DATEIEN, {});
    // The first click sorts ascending. As text the dates begin with 01, 02 and 03, giving B2, B1,
    // B3; by time B3 of January would come first.
    m_modell.SortiereSpalte(2);
    EXPECT_EQ(m_modell.Sortierung(2), 1);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"B2", "B1", "B3"}));
    // A second click on the same column turns the order round and changes its state from 1 to 2.
    m_modell.SortiereSpalte(2);
    EXPECT_EQ(m_modell.Sortierung(2), 2);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"B3", "B1", "B2"}));
    // Column 0 sorts ascending although column 2 was last descending; the direction is not carried
    // over.
    m_modell.SortiereSpalte(0);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"B1", "B2", "B3"}));
}

TEST_F(DateiVerwaltung, PassFilesRefusedWhilePlaceOccupied)
{
    // The place is occupied before the kind is chosen, so the command is refused at once and
    // DateiArt stays 0.
    Platz("BG000001.01");
    m_modell.OnBefehl(ID_BG_DATEIEN, {});
    EXPECT_EQ(m_ui.m_log, std::vector<std::string>{"meldung Bitte Profile abrüsten!"});
    EXPECT_EQ(m_modell.DateiArt(), 0u);
}

TEST_F(DateiVerwaltung, DeleteAsksWithCountAndHeldKeyDeletesOnce)
{
    for (const char* n : {"a.qex", "b.qex", "c.qex", "d.qex"})
        m_tmp.Lege(std::string("job/") + n, "");
    m_modell.OnBefehl(ID_JOB, {});
    m_ui.m_log.clear();
    m_ui.m_bJa = false;
    // The selection is given as row indices into the list as shown. Several rows are asked about
    // once by their number, and No leaves all four files.
    m_modell.OnBefehl(ID_DATEIEN_LOESCHEN, {0, 1, 2});
    EXPECT_EQ(m_ui.m_log, std::vector<std::string>{"frage Sollen 3 Dateien wirklich gelöscht werden ?"});
    EXPECT_EQ(Namen().size(), 4u);

    m_ui.m_log.clear();
    m_ui.m_bJa = true;
    // The first argument tells whether the key is being held down. The first press deletes row 3,
    // d.qex; the repeat returns false and asks nothing, so holding the key cannot eat its way
    // through the list.
    EXPECT_TRUE(m_modell.EntfTaste(false, {3}));
    EXPECT_FALSE(m_modell.EntfTaste(true, {0}));
    // A single file is asked about by name. After the deletion the focus goes back to the list and
    // the job screen is told.
    EXPECT_EQ(m_ui.m_log, (std::vector<std::string>{"frage Soll d.qex wirklich gelöscht werden?", "fokus",
                                                    "geaendert CJobFrame 0"}));
    EXPECT_EQ(Namen(), (std::vector<std::string>{"a.qex", "b.qex", "c.qex"}));

    m_ui.m_log.clear();
    m_modell.OnBefehl(ID_DATEIEN_LOESCHEN, {});
    EXPECT_TRUE(m_ui.m_log.empty()) << "without a selection nothing happens";
}

// The old command ended at the first file the system refused; now it is named and the others go.
TEST_F(DateiVerwaltung, CurrentJobAndAnUndeletableFileAreReportedTheOthersGo)
{
    for (const char* n : {"a.qex", "aktuell.qex", "fest.qex", "z.qex"})
        m_tmp.Lege(std::string("job/") + n, "");
    // The job in use must survive even when it is part of a larger selection.
    Status().m_strJob = "aktuell.qex";
    m_modell.OnBefehl(ID_JOB, {});
    // Between listing and deleting "fest.qex" became a directory that cannot be removed.
    fs::remove(m_tmp / "job/fest.qex");
    // Creating a file below fest.qex makes it a directory with content, which a plain remove
    // refuses.
    m_tmp.Lege("job/fest.qex/inhalt", "");
    m_ui.m_log.clear();
    m_modell.OnBefehl(ID_DATEIEN_LOESCHEN, {0, 1, 2, 3});
    // Entry 0 is the question; the refusals follow in row order, first the current job at row 1,
    // then fest.qex at row 2.
    ASSERT_EQ(m_ui.m_log.size(), 5u);
    EXPECT_EQ(m_ui.m_log[1], "meldung Aktuelle Jobdatei darf nicht bearbeitet werden!");
    // Only the beginning is compared, because the reason after the colon comes from the system.
    EXPECT_TRUE(m_ui.m_log[2].starts_with("meldung Datei fest.qex konnte nicht gelöscht werden: ")) << m_ui.m_log[2];
    EXPECT_TRUE(fs::exists(m_tmp / "job/aktuell.qex"));
    EXPECT_FALSE(fs::exists(m_tmp / "job/a.qex"));
    // z.qex stands behind both refused rows, so its removal proves that the loop went on.
    EXPECT_FALSE(fs::exists(m_tmp / "job/z.qex"));
    // fest.qex still exists but is a directory now, and the list shows files only.
    EXPECT_EQ(Namen(), std::vector<std::string>{"aktuell.qex"}) << "the list is refreshed";
}

TEST_F(DateiVerwaltung, PassFilesGoThroughTheirDeletion)
{
    for (const char* n : {"BG000001.01", "BG000002.01"})
        fs::copy_file(kDemo / "_auftrag" / n, m_tmp / "auftrag" / n);
    // The files were copied after the head list was built, so it has to read the directory before
    // it knows them.
    m_liste.AktualisiereBgKopfListe(0, nullptr);
    ASSERT_EQ(m_liste.Anzahl(), 2u);
    // The list must be open before the place is occupied; with a pass set up as in the test above,
    // the kind itself would be refused.
    m_modell.OnBefehl(ID_BG_DATEIEN, {});
    // Set up after the list was shown (and running, so that only this pass is held): refused
    // with 32954, the other one goes with its head.
    Platz("BG000001.01", PLATZ_GERUESTET | PLATZ_IN_MPF0001);
    m_ui.m_log.clear();
    m_modell.OnBefehl(ID_DATEIEN_LOESCHEN, {0, 1});
    EXPECT_EQ(m_ui.m_log[1], "32954 BG000001.01");
    EXPECT_TRUE(fs::exists(m_tmp / "auftrag/BG000001.01"));
    EXPECT_FALSE(fs::exists(m_tmp / "auftrag/BG000002.01"));
    EXPECT_EQ(Namen(), std::vector<std::string>{"BG000001.01"});
    // The head of the refused pass must still be found, as its file is still there; only the
    // deleted pass loses its head.
    EXPECT_NE(m_liste.Suche("BG000001.01"), nullptr) << "the list reloaded";
    EXPECT_EQ(m_liste.Suche("BG000002.01"), nullptr);
    // A pass that is held is a refusal told to the user, not an entry in the error collection.
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
}

TEST_F(DateiVerwaltung, WriteProtectionOffAndMarking)
{
    m_tmp.Lege("dxf/a.dxf", "");
    fs::permissions(m_tmp / "dxf/a.dxf", fs::perms::owner_read | fs::perms::group_read);
    m_modell.OnBefehl(ID_DXF_DATEIEN, {});
    EXPECT_EQ(m_modell.Zeilen()[0].m_strAttribute, "R");
    m_ui.m_log.clear();
    m_modell.OnBefehl(ID_SCHREIBSCHUTZ, {0});
    // Only the owner's write bit is added, 0440 becoming 0640; the group's rights stay as they
    // were.
    EXPECT_EQ(fs::status(m_tmp / "dxf/a.dxf").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(m_modell.Zeilen()[0].m_strAttribute, "");
    m_modell.OnBefehl(ID_ALLES_MARKIEREN, {});
    m_modell.OnBefehl(ID_MARKIERUNG_LOESCHEN, {});
    EXPECT_EQ(m_ui.m_log, (std::vector<std::string>{"fokus", "markiere", "entmarkiere"}));
}

TEST_F(DateiVerwaltung, LoadingProfilesRebuildsTheArrayLeavesOutBadFilesAndTellsTheProfileScreen)
{
    fs::copy_file(kDemo / "_profil_Qex/100200.01", m_tmp / "profil/100200.01");
    // Two files wait in the source directory, a valid profile and one that cannot be read as a
    // profile.
    m_tmp.Lege("stick/100300.01", plattform::LeseDateiBytes(kDemo / "_profil_Qex/100300.01").value());
    m_tmp.Lege("stick/999999.01", "kaputt\r\n");
    m_modell.OnBefehl(ID_PROFILDATEIEN, {});
    ASSERT_EQ(Namen(), std::vector<std::string>{"100200.01"});
    // Plays the user who copies both files in the dialog; source and target are the paths the
    // model passed in.
    m_ui.m_kopieren = [&](const std::string& q, const std::string& z) {
        for (const char* n : {"100300.01", "999999.01"})
            fs::copy_file(fs::path(q) / n, fs::path(z) / n);
    };
    m_ui.m_log.clear();
    m_modell.OnBefehl(ID_DATEI_LADEN, {});
    const std::string quelle = (m_tmp / "stick").string(), ziel = (m_tmp / "profil").string();
    // The order matters: copying comes first, then the lists are rebuilt behind the progress
    // window, and the profile screen is told while that window is still open. The 0 at the end of
    // the copy entry is the mode for ordinary kinds.
    EXPECT_EQ(m_ui.m_log, (std::vector<std::string>{"kopieren " + quelle + " -> " + ziel + " *.* 0", "splash",
                                                    "text Daten werden aktualisiert ",
                                                    "geaendert CProfilVerwaltungFrame 33460", "splash zu"}));
    // The bad file appears here because the list shows what lies in the directory; the program's
    // profile array below holds only what could be read, two of the three.
    EXPECT_EQ(Namen(), (std::vector<std::string>{"100200.01", "100300.01", "999999.01"}));
    const auto* profile = m_kontext.g_aProfilDaten->Liste();
    ASSERT_EQ(profile->size(), 2u);
    EXPECT_EQ((*profile)[1].m_strDateiname, "100300.01");
    // The flag for showing errors must be off again once the rebuild is over.
    EXPECT_FALSE(m_kontext.g_bFehlerAnzeigen);
    EXPECT_FALSE(m_fehler.m_aFehler.empty()) << "the bad file's error was shown at once";
}

TEST_F(DateiVerwaltung, CopyOutOfOwnTablesInModeOneAndMacroRebuildDropsBadFiles)
{
    // This macro file breaks off after its second line, so it cannot be loaded.
    m_tmp.Lege("makro/M000002", "/*   QEX-Version : 3.0\r\nMacro-Name\r\n");
    fs::copy_file(kDemo / "_system_Qex/M000001", m_tmp / "makro/M000001");
    m_modell.OnBefehl(ID_EIGENE_TABELLEN, {});
    m_ui.m_log.clear();
    m_modell.OnBefehl(ID_DATEIEN_KOPIEREN, {});
    // Copying out runs from the program's directory to the external one, the reverse of loading.
    // Own tables share the pattern T*.* with all tables, and the mode 1 tells the dialog which of
    // the two is meant.
    EXPECT_EQ(m_ui.m_log, std::vector<std::string>{"kopieren " + (m_tmp / "makro").string() + " -> " +
                                                   (m_tmp / "stick").string() + " T*.* 1"});
    m_modell.OnBefehl(ID_MAKROS, {});
    // No m_kopieren is set, so the dialog copies nothing; the program's macro list is filled all
    // the same.
    m_modell.OnBefehl(ID_DATEIEN_KOPIEREN, {});
    const auto* makros = m_kontext.g_aMakroListenElemente->Liste();
    // Both files lie in the directory, but only the readable macro gets into the program's list.
    ASSERT_EQ(makros->size(), 1u);
    EXPECT_EQ((*makros)[0].m_strDateiname, "M000001");
}

TEST_F(DateiVerwaltung, BackFirstToTheSelectionThenOneScreenBack)
{
    m_modell.OnBefehl(ID_PROFILDATEIEN, {});
    m_ui.m_log.clear();
    // The first step back only leaves the kind: keys and kind return to 0 and the screen stays
    // open. The second one, from the selection, goes to the next window.
    m_modell.OnBefehl(ID_MENUE_ZURUECK, {});
    EXPECT_EQ(m_modell.TastenArt(), 0u);
    EXPECT_EQ(m_modell.DateiArt(), 0u);
    m_modell.OnBefehl(ID_MENUE_ZURUECK, {});
    EXPECT_EQ(m_ui.m_log, (std::vector<std::string>{"fokus", "naechstes"}));
    m_modell.OnBefehl(ID_MAKROS, {});
    m_ui.m_log.clear();
    // The main menu command leaves the screen straight from a kind and resets the keys too, so the
    // screen starts with the selection when it is opened again.
    m_modell.OnBefehl(ID_HAUPTMENUE, {});
    EXPECT_EQ(m_modell.TastenArt(), 0u);
    EXPECT_EQ(m_ui.m_log, std::vector<std::string>{"aktiviere CStartFrame"});
    EXPECT_TRUE(m_modell.BehandeltBefehl(ID_HAUPTMENUE));
    EXPECT_FALSE(m_modell.BehandeltBefehl(ID_DIAGNOSE));
    // Deleting needs a kind whose files are listed; with the selection showing, the command is not
    // handled.
    EXPECT_FALSE(m_modell.BehandeltBefehl(ID_DATEIEN_LOESCHEN)) << "no kind shown";
}

// The listing's date column of a file restored with a time before 1882: none, rather than one
// converted out of range.
TEST(DateiVerwaltungDatum, AFileDatedBeforeTheFileClockShowsNoDate)
{
    const auto dir = kervtest::SpeicherVerzeichnis("kerv_verwaltung");
    const fs::path alt = dir->Lege("BG000001.01", "x"), neu = dir->Lege("BG000002.01", "x");
    // Some file systems cannot store a time that early and change it, which would leave nothing to
    // test, so the test is skipped there.
    if (!kervtest::SetzeDateiZeit(alt, kervtest::k1833))
        GTEST_SKIP() << "the file system of " << dir->Pfad() << " clamps a time of 1833";
    ASSERT_TRUE(kervtest::SetzeDateiZeit(neu, 1772874359)); // 07.03.2026 09:05:59 UTC
    EXPECT_EQ(M::DatumText(alt), "");
    // The time of day depends on the local time zone and is left out. At 09:05 UTC the date is 7
    // March from nine hours behind UTC to fourteen ahead.
    EXPECT_TRUE(M::DatumText(neu).starts_with("07.03.26 ")) << M::DatumText(neu);
}
