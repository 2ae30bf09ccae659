// The profile management screen without windows, on a temporary installation: keys, new,
// copy, delete, loading and saving through the copy routine, the in-use rule, the form's commit
// with its questions and saves, turning with the display orientation and the clamping position
// proposed under a new name.
#include "kern/bildschirme/verwaltung/ProfilVerwaltungModell.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StartLader.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/AtomareDatei.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace profilverwaltungmodelltest {

namespace fs = std::filesystem;
using M = CProfilVerwaltungModell;
using A = EProfilAntwort;

namespace {

// Plays an operator's session against the profile management model and checks the three places a
// profile lives in: the file, the array in memory and the list shown. The fixture builds
// directories and a program context, and the model fetches its environment from that context
// through a function. Commands go into the model, which calls back into the fake window for names,
// answers, paths and field values. Tests therefore queue the answers before they send the command,
// and read the log, array, list and directories afterwards. Profiles must be loaded before the
// model is started, which the helper Profile does in that order.
const fs::path kDemo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/_profil_Qex";

// A DXF drawing of a rectangle 0..w x 0..h.
std::string RechteckDxf(double w, double h)
{
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    // The first corner is repeated at the end, so that point i and point i + 1 give four lines
    // that close the outline without a special case for the last one.
    const double p[5][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        s += "0\nLINE\n8\nKontur\n10\n" + std::to_string(p[i][0]) + "\n20\n" + std::to_string(p[i][1]) + "\n11\n" +
             std::to_string(p[i + 1][0]) + "\n21\n" + std::to_string(p[i + 1][1]) + "\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

// The window side: controls that hold what the model showed last, questions answered from a
// script, everything else recorded.
class CFakeOberflaeche final : public IProfilVerwaltungOberflaeche {
public:
    bool IstOffen(std::string_view k) const override { return k == "CStartFrame"; }
    bool HatVorlage(std::string_view) const override { return false; }
    void Schliesse() override {}
    std::string Text(int nr) const override
    {
        static const std::map<int, std::string> t = {
            {32907, "Die Datei %1 existiert bereits !"}, {32908, "Die Daten von Profil %1 konnten nicht gespeichert werden !"},
            {32915, "Sollen die Änderungen in %1 gespeichert werden."}, {32918, "Daten sind erst nach dem Speichern aktiv !"},
            {32955, "Soll %1 wirklich gelöscht werden?"}, {33007, "nicht gelöscht %1"}, {33008, "nicht editiert %1"},
            {33009, "überschreiben %1"}, {33010, "nicht kopiert %1"}, {33027, "fehlerhaft %1"},
            {33142, "Die Dateierweiterung *.%1 ist nicht zulässig!"}, {33445, "schwarz"}, {33442, "blau"}, {33438, "rot"}};
        const auto it = t.find(nr);
        // A number missing from the map comes back as its digits. Tests can thus recognise a text
        // by its number, as with "frage 33141" for the main menu question.
        return it == t.end() ? std::to_string(nr) : it->second;
    }
    void Meldung(const std::string& s) override { m_log.push_back("meldung " + s); }
    EProfilAntwort Frage(const std::string& s, bool, bool) override
    {
        m_log.push_back("frage " + s);
        // An empty script answers No, so a question the test did not expect cannot confirm a
        // deletion or an overwrite.
        if (m_antworten.empty())
            return A::Nein;
        const A a = m_antworten.front();
        m_antworten.pop_front();
        return a;
    }
    bool OkAbbrechen(const std::string& s) override
    {
        m_log.push_back("ok? " + s);
        return true;
    }
    bool NameDialog(std::string& s) override
    {
        m_log.push_back("name " + s);
        // An empty queue means the dialog was cancelled. This also ends the model's loop of asking
        // again after a name that already exists.
        if (m_namen.empty())
            return false;
        s = m_namen.front();
        m_namen.pop_front();
        return true;
    }
    void KopierDialog(const std::string& q, const std::string& z, const std::string& f,
                      std::function<int(std::string, std::string)> r) override
    {
        m_log.push_back("kopieren " + q + " -> " + z + " " + f);
        // Nothing is copied here. The test keeps the routine and calls it itself, once per file,
        // as the copy dialog would.
        m_routine = std::move(r);
    }
    bool SpeichernDialog(const std::string& n, const std::string& v, const std::string&, int i, std::string& pfad,
                         std::string& endung) override
    {
        // The proposal is recorded before the cancel check, so a test can read the proposed name
        // without saving: it leaves m_strGewaehlt empty.
        m_strVorschlag = n;
        m_nFilterIndex = i;
        if (m_strGewaehlt.empty())
            return false;
        pfad = m_strGewaehlt;
        endung = m_strEndung;
        (void)v;
        return true;
    }
    bool HoleFelder(SProfilFelder& f) override
    {
        // Hands over what the test has put into m_felder, which stands for the typed values. The
        // model sees such an edit when it fetches the fields, for instance in DatenUebernehmen.
        f = m_felder;
        return true;
    }
    void FeldFehler(int nId, const std::string& s) override { m_log.push_back("feld " + std::to_string(nId) + " " + s); }
    void ZeigeFelder() override
    {
        // Each showing overwrites m_felder with the model's values. An edit must therefore come
        // after the last command that shows the form, or it is lost.
        if (m_pModell)
            m_felder = m_pModell->Werte();
    }
    void ZeigeListe() override {}
    void AktualisiereSkizze(int) override {}
    void ZeigeTasten() override {}
    void FokusAufListe() override {}
    std::vector<std::string> ProfileImEditor() const override { return m_imEditor; }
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

    bool Gesagt(const std::string& s) const { return std::find(m_log.begin(), m_log.end(), s) != m_log.end(); }

    const M* m_pModell = nullptr;
    SProfilFelder m_felder;
    std::deque<A> m_antworten;
    std::deque<std::string> m_namen;
    std::vector<std::string> m_imEditor;
    std::vector<std::string> m_log;
    // Empty until the model has opened the copy dialog. Calling it before that would throw, hence
    // the assertion in the copy test.
    std::function<int(std::string, std::string)> m_routine;
    std::string m_strVorschlag, m_strGewaehlt, m_strEndung;
    int m_nFilterIndex = 0;
};

class ProfilVerwaltung : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& v = m_kontext.m_Verzeichnisse;
        // Pointers to the context's directory strings are paired with folder names, so one loop
        // creates the three folders and enters their paths.
        for (auto [ziel, name] : {std::pair{&v.g_strProfilVerzeichnis, "profil"}, {&v.g_strDxfSymbolVerzeichnis, "dxf"},
                                  {&v.g_strDxfAnlagenVerzeichnis, "anlagen"}}) {
            fs::create_directories(m_tmp / name);
            *ziel = (m_tmp / name).string();
        }
        fs::create_directories(m_tmp / "stick");
        auto liste = std::make_unique<CProfilListeLader>(m_kontext, m_fehler);
        // The array's address is taken before the loader moves into the context. The move passes
        // on ownership and leaves the loader object where it is, so the pointer stays usable.
        m_pProfile = liste->Liste();
        m_kontext.g_aProfilDaten = std::move(liste);
        m_kontext.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung = &m_plaetze;
        m_einstellungen.m_strStandardverzeichnisLesen = (m_tmp / "stick").string();
        m_einstellungen.m_strStandardverzeichnisSchreiben = (m_tmp / "stick").string();
        m_kontext.m_KonfigurationZeiger.g_pProgrammeinstellungen = &m_einstellungen;
        // The fake needs the model to show its values and the model needs the fake at
        // construction, so this link can be closed only after both exist.
        m_ui.m_pModell = &m_modell;
    }

    // Profiles copied from the demo under the given names, loaded, the view started.
    void Profile(std::initializer_list<const char*> namen)
    {
        for (const char* n : namen) {
            // The copies all have the content of the same demo file and differ in name alone. A
            // test that needs to see which content won must bring a different file.
            fs::copy_file(kDemo / "100200.01", Pfad(n));
            m_kontext.g_aProfilDaten->LeseProfil(n);
        }
        // Starts after the last profile is loaded, so that the model finds the complete array.
        m_modell.Starte();
    }
    fs::path Pfad(const std::string& n) const { return m_tmp / "profil" / n; }
    fs::path Dxf(const std::string& n) const { return m_tmp / "dxf" / n; }
    void Datei(const fs::path& p, const std::string& s) { ASSERT_TRUE(plattform::SchreibeDateiAtomar(p, s)); }
    std::vector<std::string> Namen() const
    {
        std::vector<std::string> n;
        for (const auto& p : *m_pProfile)
            n.push_back(p.m_strDateiname);
        // Sorted, so that comparisons do not depend on the order in which profiles were loaded or
        // added.
        std::sort(n.begin(), n.end());
        return n;
    }
    // The result points into the array. Adding or removing a profile can move the elements, so
    // tests fetch it again after such a command.
    const CProfilDaten* Gespeichert(const std::string& n) const
    {
        for (const auto& p : *m_pProfile)
            if (p.m_strDateiname == n)
                return &p;
        return nullptr;
    }
    // A pass set up on an occupied place names the profile.
    void Geruestet(const char* strProfil, std::uint16_t nStatus = 1, bool bMitBg = true)
    {
        CAufspannplatz p;
        p.m_nStatus = nStatus;
        if (bMitBg) {
            p.m_apBgDaten[0] = std::make_unique<CBgDaten>();
            p.m_apBgDaten[0]->m_Kopfdaten.m_strProfiltyp = strProfil;
        }
        m_plaetze.m_aAufspannplaetze.push_back(std::move(p));
    }

    kervtest::CTempVerzeichnis m_tmp{"kerv_profilverwaltung"};
    CFehlerSammler m_fehler;
    CProgrammKontext m_kontext;
    CAufspannplatzVerwaltung m_plaetze;
    CProgrammeinstellungen m_einstellungen;
    std::vector<CProfilDaten>* m_pProfile = nullptr;
    CFakeOberflaeche m_ui;
    // The model is constructed before SetUp fills the context, so it gets a function and not a
    // finished environment. Directories changed later, as in the test of a failed write, can take
    // effect the same way.
    M m_modell{[this] { return ProfilVerwaltungUmgebung(&m_kontext); }, m_ui, m_fehler};
};

} // namespace

TEST(ProfilVerwaltungTabellen, KeysFollowEditModeAndTheTableIsTheSquaresComposition)
{
    // Gives the pair 0, 0 for a key missing from the table, so a missing key fails the comparison.
    auto taste = [](bool b, short n) {
        for (const auto& t : M::Tasten(b))
            if (t.nTaste == n)
                return std::pair{t.nBefehl, t.nText};
        return std::pair{0u, 0};
    };
    EXPECT_EQ(taste(false, 6), std::pair(ID_PROFIL_EDITIEREN, 33139));
    EXPECT_EQ(taste(true, 6), std::pair(ID_PROFIL_EDITIEREN, 33140));
    // Key 8 keeps its text in both modes and changes its command, while key 6 keeps its command
    // and changes its text.
    EXPECT_EQ(taste(false, 8), std::pair(ID_TASTE_INAKTIV, 33136));
    EXPECT_EQ(taste(true, 8), std::pair(ID_SPEICHERN_UNTER, 33136));
    EXPECT_EQ(M::Tasten(false).size(), 12u);

    const int kT[8][8] = {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 0, 5, 6, 7, 4}, {2, 3, 0, 1, 6, 7, 4, 5},
                          {3, 0, 1, 2, 7, 4, 5, 6}, {4, 7, 6, 5, 0, 3, 2, 1}, {5, 4, 7, 6, 1, 0, 3, 2},
                          {6, 5, 4, 7, 2, 1, 0, 3}, {7, 6, 5, 4, 3, 2, 1, 0}};
    const auto t = M::Positionstabelle();
    for (std::size_t i = 0; i < 8; ++i) {
        // Counts how often each value occurs in row i and in column i. Each must occur exactly
        // once, because the position proposal looks up a value in a row and then in a column and
        // needs one hit in both.
        std::array<int, 8> zeile{}, spalte{};
        for (std::size_t j = 0; j < 8; ++j) {
            EXPECT_EQ(t[i][j], kT[i][j]) << i << "," << j;
            ++zeile[static_cast<std::size_t>(t[i][j])];
            ++spalte[static_cast<std::size_t>(t[j][i])];
        }
        EXPECT_EQ(zeile, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(spalte, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    }
    // The endings skip 04: 00 to 03 belong to the indices 0 to 3 and 05 to 08 to 4 to 7. The
    // ending 04 has no index of its own and yields 0.
    EXPECT_EQ(M::PositionsIndex("05"), 4);
    EXPECT_EQ(M::PositionsIndex("04"), 0);
}

TEST(ProfilVerwaltungTabellen, TurningKeepsTheEnvelopesExtents)
{
    struct Fall {
        int nWinkel;
        std::array<double, 8> vorher, nachher; // Koll B min/max, H min/max, Huell B min/max, H min/max
    };
    // The first case swaps the envelope's ranges, 10 to 90 and 20 to 80, about the centre 50, 50.
    // The square collision box stays. The second changes nothing, because both ranges lie evenly
    // about the centre.
    const Fall faelle[] = {
        {90, {0, 100, 0, 100, 10, 90, 20, 80}, {0, 100, 0, 100, 20, 80, 10, 90}},
        {180, {0, 100, 0, 100, 10, 90, 20, 80}, {0, 100, 0, 100, 10, 90, 20, 80}},
        // 200 high turned by 90: the width range -50..150 moves to 0..200 with the envelope.
        {90, {0, 100, 0, 200, 10, 90, 0, 200}, {0, 200, 50, 150, 0, 200, 60, 140}},
        {-90, {0, 100, 0, 200, 0, 50, 0, 200}, {0, 200, 50, 150, 0, 200, 100, 150}},
    };
    for (const Fall& f : faelle) {
        SProfilFelder p;
        auto& v = f.vorher;
        p.dKollBreiteMin = v[0], p.dKollBreiteMax = v[1], p.dKollHoeheMin = v[2], p.dKollHoeheMax = v[3];
        p.dHuellBreiteMin = v[4], p.dHuellBreiteMax = v[5], p.dHuellHoeheMin = v[6], p.dHuellHoeheMax = v[7];
        // The centre is half the maximum, which holds because the collision minima are 0 in all
        // cases. In the last case the envelope's width 0 to 50 lies 50 to 0 left of the centre 50.
        // Turned by -90 it lies 0 to 50 above the centre height 100, giving 100 to 150. A turn by
        // +90 would give 50 to 100, so this case checks the direction.
        M::DreheHuellkurven(p, f.nWinkel, v[1] / 2, v[3] / 2);
        const std::array<double, 8> ist = {p.dKollBreiteMin,  p.dKollBreiteMax,  p.dKollHoeheMin,  p.dKollHoeheMax,
                                           p.dHuellBreiteMin, p.dHuellBreiteMax, p.dHuellHoeheMin, p.dHuellHoeheMax};
        EXPECT_EQ(ist, f.nachher) << f.nWinkel;
    }
}

TEST_F(ProfilVerwaltung, NewProfileTakesItsDrawingsExtentOrDefaultsAndIsWritten)
{
    Profile({"100200.01"});
    Datei(Dxf("123456.dxf"), RechteckDxf(80, 60));
    // The first command uses up two names, the existing one and 123456.00. The third waits for the
    // second command.
    m_ui.m_namen = {"100200.01", "123456.00", "654321.00"};
    m_modell.OnBefehl(ID_PROFIL_NEU);
    // An existing name: 32907 and the dialog again.
    EXPECT_TRUE(m_ui.Gesagt("meldung Die Datei 100200.01 existiert bereits !"));
    const CProfilDaten* p = Gespeichert("123456.00");
    ASSERT_NE(p, nullptr);
    // The 80 x 60 drawing belongs to the profile by the part of the name before the dot and sets
    // both the envelope and the collision box.
    EXPECT_EQ(p->m_dHuellMax[CProfilDaten::Y], 80.0);
    EXPECT_EQ(p->m_dKollMax[CProfilDaten::Z], 60.0);
    EXPECT_TRUE(m_modell.Editieren());
    EXPECT_EQ(m_modell.ProfilName(), "123456.00");

    // A new profile opens in edit mode. It is left here so that the second new profile starts from
    // the plain view.
    m_modell.UmschaltenEditieren();
    m_modell.OnBefehl(ID_PROFIL_NEU);
    // Fetched again, since the array has grown. No drawing exists for 654321, so the default
    // values must appear.
    p = Gespeichert("654321.00");
    ASSERT_NE(p, nullptr);
    CProfilDaten gelesen;
    gelesen.m_strProfilVerzeichnis = m_tmp / "profil";
    ASSERT_EQ(gelesen.LeseDatei("654321.00"), 0);
    // The same values are checked in the array element and in a copy read back from disk, so
    // memory and file cannot differ unnoticed. The cast gives both pointers one type for the list.
    for (const CProfilDaten* q : {p, static_cast<const CProfilDaten*>(&gelesen)}) {
        EXPECT_EQ(q->m_dHuellMax[CProfilDaten::Y], 250.0);
        EXPECT_EQ(q->m_dKollMax[CProfilDaten::Z], 250.0);
        EXPECT_EQ(q->m_dMaxSpannbockabstand, 1800.0);
        EXPECT_EQ(q->m_szAnlage, "0.00");
    }
    // The stored "0.00" is split for the form into the designation before the dot and the ending
    // with its dot.
    EXPECT_EQ(m_modell.Werte().strAnlage, "0");
    EXPECT_EQ(m_modell.Werte().strAnlagenEndung, ".00");
}

TEST_F(ProfilVerwaltung, NewProfileThatCannotBeWrittenIsReportedAndNotListed)
{
    Profile({"100200.01"});
    // A profile directory that has gone: the writer cannot place its file.
    m_kontext.m_Verzeichnisse.g_strProfilVerzeichnis = (m_tmp / "fehlt").string();
    m_ui.m_namen = {"123456.01"};
    m_modell.OnBefehl(ID_PROFIL_NEU);
    EXPECT_TRUE(m_ui.Gesagt("meldung Die Daten von Profil 123456.01 konnten nicht gespeichert werden !"));
    // The failed write must come before any entry: neither the array nor the list has gained an
    // element.
    EXPECT_EQ(Namen(), std::vector<std::string>{"100200.01"});
    EXPECT_EQ(m_modell.Liste().size(), 1u);
    ASSERT_FALSE(m_fehler.m_aFehler.empty());
    EXPECT_EQ(m_fehler.m_aFehler.back().m_nFehlerort, CProfilDaten::FEHLERORT_SCHREIBEN);
}

TEST_F(ProfilVerwaltung, DeleteKeepsTheDrawingWhileAnotherPositionExistsAndRefusesAProfileInUse)
{
    Profile({"123456.00", "123456.01", "100200.01"});
    Datei(Dxf("123456.dxf"), RechteckDxf(10, 10));
    Geruestet("100200.01");
    ASSERT_TRUE(m_modell.WaehleProfil("100200.01"));
    // The answer is Yes, so it is the in-use rule and not the operator that keeps the file.
    m_ui.m_antworten = {A::Ja};
    m_modell.OnBefehl(ID_PROFIL_LOESCHEN);
    EXPECT_TRUE(m_ui.Gesagt("meldung nicht gelöscht 100200.01"));
    EXPECT_TRUE(fs::exists(Pfad("100200.01")));
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    EXPECT_TRUE(m_ui.Gesagt("meldung nicht editiert 100200.01"));
    EXPECT_FALSE(m_modell.Editieren());

    ASSERT_TRUE(m_modell.WaehleProfil("123456.01"));
    m_ui.m_antworten = {A::Ja};
    // The drawing serves both 123456.00 and 123456.01. With .00 still there it has to stay.
    // Removing index 1 of three moves 100200.01 into that index.
    m_modell.OnBefehl(ID_PROFIL_LOESCHEN);
    EXPECT_FALSE(fs::exists(Pfad("123456.01")));
    EXPECT_TRUE(fs::exists(Dxf("123456.dxf")));
    // The profile at the removed element's index is shown.
    EXPECT_EQ(m_modell.ProfilName(), "100200.01");
    ASSERT_TRUE(m_modell.WaehleProfil("123456.00"));
    m_ui.m_antworten = {A::Ja};
    // This was the last position of 123456, so its drawing goes as well.
    m_modell.OnBefehl(ID_PROFIL_LOESCHEN);
    EXPECT_FALSE(fs::exists(Dxf("123456.dxf")));
    EXPECT_EQ(Namen(), std::vector<std::string>{"100200.01"});
    EXPECT_EQ(m_modell.Liste(), std::vector<std::string>{"100200.01   Rahmen 60"});

    // No keeps the file; a pass open in the editor makes the profile used as well.
    m_ui.m_antworten = {A::Nein};
    m_modell.OnBefehl(ID_PROFIL_LOESCHEN);
    EXPECT_TRUE(fs::exists(Pfad("100200.01")));
    // With the set-up places emptied, the editor's list is the one remaining reason for the
    // profile to count as used.
    m_plaetze.m_aAufspannplaetze.clear();
    Geruestet("100200.01", 1, false); // a place with status but no pass
    EXPECT_FALSE(m_modell.ProfilWirdBenutzt("100200.01"));
    m_ui.m_imEditor = {"100200.01"};
    EXPECT_TRUE(m_modell.ProfilWirdBenutzt("100200.01"));
}

TEST_F(ProfilVerwaltung, CopyAsksAgainForAnExistingNameAndListsTheCopy)
{
    Profile({"100200.01", "100200.02"});
    m_ui.m_namen = {"100200.02", "100200.03"};
    m_modell.OnBefehl(ID_PROFIL_KOPIEREN);
    EXPECT_TRUE(m_ui.Gesagt("name 100200.01"));
    EXPECT_TRUE(m_ui.Gesagt("meldung Die Datei 100200.02 existiert bereits !"));
    EXPECT_TRUE(fs::exists(Pfad("100200.03")));
    EXPECT_EQ(Namen(), (std::vector<std::string>{"100200.01", "100200.02", "100200.03"}));
    EXPECT_EQ(m_modell.Liste().back(), "100200.03   Rahmen 60");
    // The copy is listed but not selected; the source stays on show.
    EXPECT_EQ(m_modell.ProfilName(), "100200.01");
}

TEST_F(ProfilVerwaltung, CopyRoutineLoadsProfilesWithTheirDrawingsAndRefusesOverwritingOneInUse)
{
    Profile({"123456.00", "100200.01"});
    const fs::path stick = m_tmp / "stick";
    // Another demo profile under the name 123456.00. Its type is not "Rahmen 60", so the array
    // shows whether the old or the loaded content is there.
    fs::copy_file(kDemo / "100300.01", stick / "123456.00");
    Datei(stick / "123456.dxf", RechteckDxf(20, 30));
    Datei(stick / "777777.dxf", RechteckDxf(20, 30));
    m_modell.OnBefehl(ID_PROFIL_LADEN);
    ASSERT_TRUE(m_ui.m_routine);
    const std::string profil = (m_tmp / "profil").string();

    // Overwriting asks; a profile in use is refused after Yes.
    Geruestet("123456.00");
    m_ui.m_antworten = {A::Ja};
    // A refusal also returns 1. The value tells the copy dialog whether to go on with the next
    // file, not whether this one was copied; 0 stops the run.
    EXPECT_EQ(m_ui.m_routine((stick / "123456.00").string(), profil + "/123456.00"), 1);
    EXPECT_TRUE(m_ui.Gesagt("meldung nicht kopiert 123456.00"));
    EXPECT_EQ(Gespeichert("123456.00")->m_strProfiltyp, "Rahmen 60");

    // Loaded from any directory: the drawing goes to the symbol directory, array and list take
    // the loaded file.
    m_plaetze.m_aAufspannplaetze.clear();
    m_ui.m_antworten = {A::Ja};
    EXPECT_EQ(m_ui.m_routine((stick / "123456.00").string(), profil + "/123456.00"), 1);
    EXPECT_TRUE(fs::exists(Dxf("123456.dxf")));
    const std::string typ = Gespeichert("123456.00")->m_strProfiltyp;
    EXPECT_NE(typ, "Rahmen 60");
    // Exactly one entry with the new type means that the existing entry was replaced and not
    // joined by a second one.
    EXPECT_EQ(std::count(m_modell.Liste().begin(), m_modell.Liste().end(), "123456.00   " + typ), 1);
    EXPECT_EQ(m_pProfile->size(), 2u);

    // A drawing copied into the profile directory lands in the symbol directory; No skips,
    // Cancel stops.
    EXPECT_EQ(m_ui.m_routine((stick / "777777.dxf").string(), profil + "/777777.dxf"), 1);
    EXPECT_TRUE(fs::exists(Dxf("777777.dxf")));
    EXPECT_FALSE(fs::exists(Pfad("777777.dxf")));
    m_ui.m_antworten = {A::Nein};
    // The drawing now exists in the symbol directory, so copying it again raises the question.
    EXPECT_EQ(m_ui.m_routine((stick / "777777.dxf").string(), profil + "/777777.dxf"), 1);
    m_ui.m_antworten = {A::Abbrechen};
    EXPECT_EQ(m_ui.m_routine((stick / "777777.dxf").string(), profil + "/777777.dxf"), 0);

    // Saving out carries the drawing beside the profile and leaves array and list.
    const auto liste = m_modell.Liste();
    fs::create_directories(m_tmp / "aus");
    // The same routine serves both directions and has only the paths to tell them apart. Here the
    // source lies in the profile directory and the target outside it.
    EXPECT_EQ(m_ui.m_routine(profil + "/123456.00", (m_tmp / "aus/123456.00").string()), 1);
    EXPECT_TRUE(fs::exists(m_tmp / "aus/123456.dxf"));
    EXPECT_EQ(m_modell.Liste(), liste);
}

TEST_F(ProfilVerwaltung, FormCommitAsksOnlyForRealChangesAndRefusesValuesOutsideTheRanges)
{
    Profile({"100200.01", "100200.02"});
    ASSERT_TRUE(m_modell.WaehleProfil("100200.01"));
    // Without designation the profile has no fixture: "0", no error.
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
    EXPECT_EQ(m_modell.Werte().strAnlage, "0");
    // A fixture missing from the fixture directory: 19101 at each show.
    CProfilDaten* p = const_cast<CProfilDaten*>(Gespeichert("100200.02"));
    p->m_szAnlage = "7.01";
    m_modell.WaehleProfil("100200.02");
    ASSERT_EQ(m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(m_fehler.m_aFehler.back().m_nFehlerort, 19101);
    EXPECT_EQ(m_fehler.m_aFehler.back().m_strDatei, "7");
    m_modell.WaehleProfil("100200.01");
    // Going to the other profile and back shows the missing fixture once more, hence the second
    // error. The other profile adds none, as it has no designation.
    m_modell.WaehleProfil("100200.02");
    EXPECT_EQ(m_fehler.m_aFehler.size(), 2u);

    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    EXPECT_TRUE(m_ui.Gesagt("meldung Daten sind erst nach dem Speichern aktiv !"));
    m_ui.m_log.clear();
    // Saving without a change ends edit mode without a question or a message. The log was cleared
    // first so that the notice from entering edit mode does not count.
    m_modell.OnBefehl(ID_PROFIL_SICHERN);
    EXPECT_TRUE(m_ui.m_log.empty());
    EXPECT_FALSE(m_modell.Editieren());

    // Width 300 is refused by the range; nothing is taken over.
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    m_ui.m_felder.dKollBreiteMax = 300.0;
    EXPECT_FALSE(m_modell.DatenUebernehmen(false));
    EXPECT_TRUE(m_ui.Gesagt("feld 1228 Bitte geben Sie eine Zahl zwischen -20.0 und 250.0 ein."));
    // Changed and set back still counts as changed.
    m_ui.m_felder.dKollBreiteMax = 70.0;
    EXPECT_TRUE(m_modell.DatenUebernehmen(false));
    // 51 is the profile's original width, so the values are equal to the stored ones again and the
    // question must still come.
    m_ui.m_felder.dKollBreiteMax = 51.0;
    EXPECT_TRUE(m_modell.DatenUebernehmen(false));
    m_ui.m_antworten = {A::Nein};
    m_modell.OnBefehl(ID_PROFIL_SICHERN);
    EXPECT_TRUE(m_ui.Gesagt("frage Sollen die Änderungen in 100200.02 gespeichert werden."));

    // Editieren twice discards without a question.
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    m_ui.m_felder.dKollBreiteMax = 70.0;
    m_modell.DatenUebernehmen(false);
    m_ui.m_log.clear();
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    EXPECT_TRUE(m_ui.m_log.empty());
    // Both the form and the working copy are back at 51, so discarding resets the two together.
    EXPECT_EQ(m_modell.Werte().dKollBreiteMax, 51.0);
    EXPECT_EQ(m_modell.ProfilKopie().m_dKollMax[CProfilDaten::Y], 51.0);
}

TEST_F(ProfilVerwaltung, SaveWritesTheFileAsTheWriterDoesAndCancelOnAnotherSelectionKeepsTheEdits)
{
    Profile({"100200.01", "100200.02"});
    ASSERT_TRUE(m_modell.WaehleProfil("100200.01"));
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    m_ui.m_felder.dHuellBreiteMax = 45.5;
    m_ui.m_felder.strFarbe = "rot";
    m_modell.DatenUebernehmen(false);

    // Cancel in the question on another selection: the old profile and its edits stay.
    m_ui.m_antworten = {A::Abbrechen};
    // False means the selection did not change. Model name, selected index, edit mode and typed
    // value are then checked, since each could be lost on its own.
    EXPECT_FALSE(m_modell.WaehleEintrag(1));
    EXPECT_EQ(m_modell.ProfilName(), "100200.01");
    EXPECT_EQ(m_modell.Auswahl(), 0);
    EXPECT_TRUE(m_modell.Editieren());
    EXPECT_EQ(m_modell.Werte().dHuellBreiteMax, 45.5);

    m_ui.m_antworten = {A::Ja};
    m_modell.OnBefehl(ID_PROFIL_SICHERN);
    EXPECT_FALSE(m_modell.Editieren());
    // The stored element is copied and written by its own writer into a second directory. Equal
    // bytes show that the saved file and the array element carry the same data.
    CProfilDaten erwartet = *Gespeichert("100200.01");
    EXPECT_EQ(erwartet.m_dHuellMax[CProfilDaten::Y], 45.5);
    EXPECT_EQ(erwartet.m_nAnlagenFarbe, 12);
    const fs::path vergleich = m_tmp / "vergleich";
    fs::create_directories(vergleich);
    erwartet.m_strZielVerzeichnis = vergleich.string();
    erwartet.m_bZielVerzeichnis = 1;
    ASSERT_EQ(erwartet.SchreibeDatei(), 0);
    EXPECT_EQ(plattform::LeseDateiBytes(Pfad("100200.01")), plattform::LeseDateiBytes(vergleich / "100200.01"));
}

TEST_F(ProfilVerwaltung, TurningInTheFormAndTheProposedClampingPosition)
{
    Profile({"123456.01"});
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    auto& f = m_ui.m_felder;
    f.dKollBreiteMin = 0, f.dKollBreiteMax = 100, f.dKollHoeheMin = 0, f.dKollHoeheMax = 100;
    f.dHuellBreiteMin = 10, f.dHuellBreiteMax = 70, f.dHuellHoeheMin = 20, f.dHuellHoeheMax = 80;
    m_modell.DatenUebernehmen(false);
    // "0" to "/0": mirrored across the collision width, no turn.
    m_modell.OnDarstellungGewaehlt("/0");
    // Mirroring takes each edge from the collision width 100: the envelope 10 to 70 becomes 100 -
    // 70 = 30 to 100 - 10 = 90. The minimum comes from the old maximum, so the range stays in
    // order. Heights do not change.
    EXPECT_EQ(m_modell.Werte().dHuellBreiteMin, 30.0);
    EXPECT_EQ(m_modell.Werte().dHuellBreiteMax, 90.0);
    EXPECT_EQ(m_modell.Werte().dHuellHoeheMin, 20.0);
    EXPECT_EQ(m_modell.ProfilKopie().m_bBearbGespiegelt, 1);

    // Saved unchanged in orientation: the same position, filter index 2; "04" refused.
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN); // discard
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    m_ui.m_strGewaehlt = (m_tmp / "profil/123456.04").string();
    m_modell.OnBefehl(ID_SPEICHERN_UNTER);
    EXPECT_EQ(m_ui.m_strVorschlag, "123456.01");
    EXPECT_EQ(m_ui.m_nFilterIndex, 2);
    EXPECT_TRUE(m_ui.Gesagt("meldung Die Dateierweiterung *.04 ist nicht zulässig!"));

    // Shown with 0 and turned to 180: position .01 -> .03 (row 1 has 0 in column 3, column 3
    // has 2 in row 3); to "/0": .08 (4 in row 7).
    struct Fall {
        const char* strDarstellung;
        const char* strVorschlag;
    };
    for (const Fall& fall : {Fall{"180", "123456.03"}, Fall{"/0", "123456.08"}}) {
        // An empty path cancels the dialog after the proposal is recorded, so nothing is saved in
        // this loop.
        m_ui.m_strGewaehlt.clear();
        m_modell.OnDarstellungGewaehlt(fall.strDarstellung);
        m_modell.OnBefehl(ID_SPEICHERN_UNTER);
        EXPECT_EQ(m_ui.m_strVorschlag, fall.strVorschlag) << fall.strDarstellung;
        // Leaving edit mode discards the turn and the second command enters it again. Both cases
        // thus start from orientation 0 and do not build on each other.
        m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
        m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    }

    // Into another directory: the file there, list and array unchanged.
    m_modell.OnDarstellungGewaehlt("90");
    fs::create_directories(m_tmp / "aus");
    m_ui.m_strGewaehlt = (m_tmp / "aus/123456.00").string();
    m_ui.m_antworten = {A::Ja};
    m_modell.OnBefehl(ID_SPEICHERN_UNTER);
    EXPECT_TRUE(fs::exists(m_tmp / "aus/123456.00"));
    EXPECT_EQ(Namen(), std::vector<std::string>{"123456.01"});
    EXPECT_EQ(m_modell.Liste().size(), 1u);
    // The file went to another directory, so the stored profile must keep its orientation 0
    // although the turned copy was written.
    EXPECT_EQ(Gespeichert("123456.01")->m_nBearbDarstellung, 0);
    EXPECT_FALSE(m_modell.Editieren());

    // Into the profile directory under a new name: a new element and entry.
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    m_modell.OnDarstellungGewaehlt("90");
    // This is also the position the table gives for 90: row 1 has 0 in column 3, and column 3 has
    // 1 in row 2.
    m_ui.m_strGewaehlt = (m_tmp / "profil/123456.02").string();
    m_ui.m_antworten = {A::Ja};
    m_modell.OnBefehl(ID_SPEICHERN_UNTER);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"123456.01", "123456.02"}));
    EXPECT_EQ(Gespeichert("123456.02")->m_nBearbDarstellung, 90);
    EXPECT_EQ(Gespeichert("123456.01")->m_nBearbDarstellung, 0);
    EXPECT_TRUE(fs::exists(Pfad("123456.02")));
    // Saving under a new name selects the new element, unlike copying, which leaves the source
    // selected.
    EXPECT_EQ(m_modell.ProfilName(), "123456.02");
}

TEST_F(ProfilVerwaltung, PickedCoordinateGoesIntoTheFocusedEnvelopeField)
{
    Profile({"100200.01"});
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    struct Fall {
        int nFeld;
        // A pointer to member lets one loop check a different form field in each case.
        double SProfilFelder::*pWert;
        double dErwartet;
    };
    for (const Fall& f : {Fall{M::IDC_KOLL_HOEHE_MIN, &SProfilFelder::dKollHoeheMin, 7.5},
                          Fall{M::IDC_KOLL_BREITE_MAX, &SProfilFelder::dKollBreiteMax, 42.0}}) {
        m_modell.SetzeFokusFeld(f.nFeld);
        // The pair is a point as Y and Z. A height field takes the second value, 7.5, and a width
        // field the first, 42.0.
        EXPECT_TRUE(m_modell.UebernehmeKoordinate(42.0, 7.5));
        EXPECT_EQ(m_modell.Werte().*f.pWert, f.dErwartet);
    }
    EXPECT_EQ(m_modell.ProfilKopie().m_dKollMin[CProfilDaten::Z], 7.5);
    EXPECT_TRUE(m_modell.Geaendert());
    m_modell.SetzeFokusFeld(M::IDC_INFO);
    // The focus is on a field that is not an envelope limit, so the point is refused.
    EXPECT_FALSE(m_modell.UebernehmeKoordinate(1.0, 1.0));
    // Main menu in edit mode asks 33141; No leaves edit mode and goes to the start screen.
    m_ui.m_antworten = {A::Nein};
    m_modell.OnBefehl(ID_HAUPTMENUE);
    EXPECT_TRUE(m_ui.Gesagt("frage 33141"));
    EXPECT_TRUE(m_ui.Gesagt("aktiviere CStartFrame"));
    EXPECT_FALSE(m_modell.Editieren());
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    // F9 outside edit mode does nothing.
    m_ui.m_antworten = {A::Nein};
    m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    // A path is ready, so the dialog would succeed if it were opened. The empty proposal below
    // shows that it was not.
    m_ui.m_strGewaehlt = (m_tmp / "profil/100200.02").string();
    EXPECT_FALSE(m_modell.BehandeltBefehl(ID_TASTE_INAKTIV));
    m_modell.OnBefehl(ID_SPEICHERN_UNTER);
    EXPECT_TRUE(m_ui.m_strVorschlag.empty());
}

TEST_F(ProfilVerwaltung, PositionProposalOfTheWorkedExample)
{
    CProfilDaten p;
    p.m_strProfilVerzeichnis = m_tmp / "profil";
    p.m_strDateiname = "123456.01";
    p.m_dKollMax = p.m_dHuellMax = {0.0, 100.0, 100.0};
    p.m_dMaxSpannbockabstand = 1800.0;
    // Written and loaded with orientation 90, because the proposal starts from the stored
    // orientation and not from 0.
    p.m_nBearbDarstellung = 90;
    ASSERT_EQ(p.SchreibeDatei(), 0);
    m_kontext.g_aProfilDaten->LeseProfil("123456.01");
    m_modell.Starte();
    // Shown with 90: turned to 180 proposes .02, to "/0" .05.
    for (auto [strDarstellung, strVorschlag] : {std::pair{"180", "123456.02"}, {"/0", "123456.05"}}) {
        m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
        // Orientation 90 is value 1 in the table. Row 1, for position .01, has it in column 0.
        // Column 0 has 2, for 180, in row 2, which is .02. It has 4, for "/0", in row 4, which is
        // .05 because the endings skip 04.
        m_modell.OnDarstellungGewaehlt(strDarstellung);
        m_modell.OnBefehl(ID_SPEICHERN_UNTER);
        EXPECT_EQ(m_ui.m_strVorschlag, strVorschlag) << strDarstellung;
        // Discards the turn, so the next pass starts again from the stored 90.
        m_modell.OnBefehl(ID_PROFIL_EDITIEREN);
    }
}

} // namespace profilverwaltungmodelltest
