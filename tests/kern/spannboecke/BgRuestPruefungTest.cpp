// The state of a loaded pass and its first error; counting set-ups, whether a pass may be set
// up once more, and deleting a pass file, over a real head list and real clamping places.
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/BgRuestPruefung.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A head that passes its check.
void GueltigerKopf(CBgKopfdaten& k)
{
    k.m_strProfillaenge = "3000.0";
    k.m_strSchnittlageEndseiten = "/||\\";
    k.m_strSollAnzahl = "005";
}

// A profile that passes its check.
void GueltigesProfil(CProfilDaten& p)
{
    p.m_dMaxSpannbockabstand = 1000.0;
    p.m_dHuellMin = {0.0, 0.0, 0.0};
    p.m_dHuellMax = {3000.0, 80.0, 60.0};
    p.m_dKollMin = {0.0, 0.0, 0.0};
    p.m_dKollMax = {3000.0, 80.0, 60.0};
}

// A macro call evaluated to the given own state with one base entry of the given state.
void Aufruf(CBgDaten& bg, int nEigen, int nBasis)
{
    auto m = std::make_unique<CMakroEintrag>();
    m->m_pBesitzer = &bg;
    m->m_nEigenerStatus = nEigen;
    // Both flags are set for each call, so the cases differ just in own state and base entry
    // state.
    m->m_nEinlesenKomplett = 1;
    m->m_nAuswertungBegonnen = 1;
    auto b = std::make_unique<CBasisEintrag>();
    b->m_nStatus = nBasis;
    // The index must be taken before the push_back below: the current size is the position the new
    // base entry will get.
    m->m_aBasisIndizes.push_back(static_cast<std::uint16_t>(bg.m_aBasisEintraege.size()));
    bg.m_aBasisEintraege.push_back(std::move(b));
    bg.m_aMakroEintraege.push_back(std::move(m));
}

// The worst value wins, whether it comes from a call's own state or its base entry: {0,0} and
// {1,0} give 1, a base entry of 2 gives 2, no calls give 0. An invalid head or profile forces 2
// even if all calls are at 0.
TEST(BgStatus, SchlechtesterAufrufNurBeiGueltigemKopfUndProfil)
{
    struct Fall {
        const char* name;
        bool bKopf, bProfil;
        std::vector<std::pair<int, int>> aufrufe; // own state, base entry state
        int nStatus;
    };
    const Fall faelle[] = {
        {"Aufrufe 0 und 1", true, true, {{0, 0}, {0, 1}}, 1},
        {"ohne Aufrufe", true, true, {}, 0},
        {"abgebrochener Aufruf", true, true, {{0, 0}, {1, 0}}, 1},
        {"ungueltiges Profil", true, false, {{0, 0}, {0, 0}}, 2},
        {"ungueltiger Kopf", false, true, {{0, 0}}, 2},
        {"fehlerhafter Basiseintrag", true, true, {{0, 2}}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CBgDaten bg;
        // A default-constructed head or profile fails its check, so leaving out the fill is enough
        // to build the invalid cases.
        if (f.bKopf)
            GueltigerKopf(bg.m_Kopfdaten);
        if (f.bProfil)
            GueltigesProfil(bg.m_ProfilDaten);
        for (const auto& [eigen, basis] : f.aufrufe)
            Aufruf(bg, eigen, basis);
        EXPECT_EQ(bg.ErmittleStatus(), f.nStatus);
        EXPECT_EQ(bg.m_nStatus, f.nStatus);
        // Both checks ran and stored their results.
        EXPECT_EQ(bg.m_Kopfdaten.m_nKopfGueltig, f.bKopf ? 1 : 0);
        EXPECT_EQ(bg.m_ProfilDaten.m_bGueltig, f.bProfil ? 1 : 0);
    }
}

TEST(BgStatus, ErsterFehlerInDerReihenfolgeBgProfilAufrufe)
{
    CBgDaten bg;
    Aufruf(bg, 0, 0);
    Aufruf(bg, 2, 0);
    // The second call has own state 2 but error number 0, so the state alone does not make an
    // error; a non-zero number in the error record does.
    EXPECT_EQ(bg.GibErstenFehler(), nullptr);

    // Errors are entered from the lowest rank to the highest and earlier ones stay set, so each
    // new one has to displace the one before. The results are compared as pointers: they refer to
    // records inside bg and are valid no longer than bg.
    bg.m_aMakroEintraege[1]->m_FehlerInfo.m_Daten.m_nFehlerNr = 25;
    EXPECT_EQ(bg.GibErstenFehler(), &bg.m_aMakroEintraege[1]->m_FehlerInfo);
    bg.m_ProfilDaten.m_Fehler.m_Daten.m_nFehlerNr = 19;
    EXPECT_EQ(bg.GibErstenFehler(), &bg.m_ProfilDaten.m_Fehler);
    bg.m_Fehler.m_Daten.m_nFehlerNr = 2;
    EXPECT_EQ(bg.GibErstenFehler(), &bg.m_Fehler);
}

// Heads in a real list, passes on real places.
class BgRuesten : public ::testing::Test {
protected:
    void Kopf(const std::string& name, const char* ist, const char* soll = "010")
    {
        CBgKopfdaten k;
        k.m_strBgName = name;
        k.m_strIstAnzahl = ist;
        k.m_strSollAnzahl = soll;
        // Mode 0 enters the head under its name. Entering a listed name again replaces it: the
        // deletion test does so after a refusal and still expects one entry.
        m_liste.AktualisiereBgKopfListe(0, &k);
    }
    // Each name takes one slot of m_apBgDaten without a bounds check, so namen must not be longer
    // than that array; the tests pass one or two names.
    void Platz(std::uint16_t nStatus, std::vector<std::string> namen)
    {
        CAufspannplatz p;
        p.m_nStatus = nStatus;
        p.m_nAnzahlBg = static_cast<std::int16_t>(namen.size());
        for (std::size_t i = 0; i < namen.size(); ++i) {
            p.m_apBgDaten[i] = std::make_unique<CBgDaten>();
            p.m_apBgDaten[i]->m_Kopfdaten.m_strBgName = namen[i];
        }
        m_plaetze.m_aAufspannplaetze.push_back(std::move(p));
    }

    CBgKopfListe m_liste;
    CAufspannplatzVerwaltung m_plaetze;
};

TEST_F(BgRuesten, ZaehlenNachArt)
{
    Platz(0, {"BGS00123.01"});                                // free: never counts
    Platz(PLATZ_GERUESTET, {"BGS00123.01", "BGS00123.01"});   // both passes count
    Platz(PLATZ_GERUESTET | PLATZ_FERTIG_MPF0001, {"BGS00123.01"});
    Platz(PLATZ_GERUESTET | PLATZ_FERTIG_MPF0002, {"BGS00123.01"});
    Platz(PLATZ_GERUESTET | PLATZ_IN_MPF0001, {"BGS00123.01"});
    Platz(PLATZ_GERUESTET, {"BGS00999.01"});
    // Kind 1 counts passes of the given name: the two on the second place plus one of the three
    // single ones in progress or finished give 3.
    EXPECT_EQ(ZaehleGeruesteteBg(&m_plaetze, "BGS00123.01", 1), 3);
    EXPECT_EQ(ZaehleGeruesteteBg(&m_plaetze, "BGS00123.01", 2), 5);
    // Kind 2 ignores the name. Its 5 equals the number of places that are not free, with the
    // two-pass place counted once.
    EXPECT_EQ(ZaehleGeruesteteBg(&m_plaetze, "egal", 2), 5);
    // An unknown kind and a missing place manager both give 0 instead of an error.
    EXPECT_EQ(ZaehleGeruesteteBg(&m_plaetze, "BGS00123.01", 3), 0);
    EXPECT_EQ(ZaehleGeruesteteBg(nullptr, "BGS00123.01", 1), 0);
}

TEST_F(BgRuesten, RuestenUnzulaessig)
{
    struct Fall {
        const char* name;
        const char* vorIst;     // actual count of BGS00123.01; null: no predecessor listed
        const char* ist;        // of BGS00123.02
        const char* soll;
        int nGeruestet;         // current set-ups of BGS00123.02
        int nErgebnis;
    };
    // The total is the actual count plus current set-ups, and it must stay below both the
    // predecessor's actual count and the target. 3 + 1 = 4 is below 5 and allowed; 4 + 1 = 5 is
    // not. In the last case 5 is below 50 but reaches the target 5, so the answer is 1.
    const Fall faelle[] = {
        {"Gesamt 4 unter Vorgaenger 5", "005", "003", "010", 1, 0},
        {"Gesamt 5 gleich Vorgaenger 5", "005", "004", "010", 1, 1},
        {"Vorgaenger hat nichts produziert", "000", "000", "010", 0, 1},
        {"ohne Vorgaenger nur das Soll", nullptr, "009", "010", 0, 0},
        {"Soll 10, Ist 9 und ein Ruesten", nullptr, "009", "010", 1, 1},
        {"Soll erreicht", nullptr, "010", "010", 0, 1},
        {"Vorgaenger erlaubt, Soll nicht", "050", "004", "005", 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Mode 1 empties the list. Without it the predecessor of an earlier case would still be
        // found in the cases that have none.
        m_liste.AktualisiereBgKopfListe(1, nullptr);
        m_plaetze.m_aAufspannplaetze.clear();
        // A neighbour with another number and nothing produced. Were it taken as the predecessor
        // of BGS00123.02, the case with 9 of 10 and no predecessor would be refused.
        Kopf("BGS00122.01", "000");
        if (f.vorIst)
            Kopf("BGS00123.01", f.vorIst);
        Kopf("BGS00123.02", f.ist, f.soll);
        for (int i = 0; i < f.nGeruestet; ++i)
            Platz(PLATZ_GERUESTET, {"BGS00123.02"});
        EXPECT_EQ(IstBgRuestenUnzulaessig(m_liste, &m_plaetze, "BGS00123.02"), f.nErgebnis);
    }
    // A pass that is not in the head list is not blocked.
    EXPECT_EQ(IstBgRuestenUnzulaessig(m_liste, &m_plaetze, "BGS00999.01"), 0);
}

// The fixture is itself the display handed to the deletion, so editor closing and messages land in
// m_log in the order they happen.
class BgLoeschen : public BgRuesten, public IBgLoeschAnzeige {
protected:
    void SchliesseEditoren(const fs::path& pfad) override { m_log.push_back("schliesse " + pfad.filename().string()); }
    void Meldung(int nText, const std::string& s) override { m_log.push_back(std::to_string(nText) + " " + s); }

    // The returned environment holds pointers to the fixture's members and must not outlive it.
    CBgLoeschUmgebung U() { return {&m_strAuftrag, &m_plaetze, &m_liste, this, &m_fehler}; }

    kervtest::CTempVerzeichnis m_tmp{"kerv_bgloeschen"};
    // Has to be declared after m_tmp, whose path its initializer reads; members are initialized in
    // declaration order.
    std::string m_strAuftrag = m_tmp.Pfad().string();
    std::vector<std::string> m_log;
    CFehlerSammler m_fehler;
};

TEST_F(BgLoeschen, VerweigertSolangeGeruestet)
{
    struct Fall {
        const char* name;
        std::uint16_t nStatus;
        const char* platzBg;
        int nErgebnis;
    };
    const Fall faelle[] = {
        // Status exactly 1 refuses whatever pass is on the place.
        {"anderer Bg auf Platz mit Status 1", PLATZ_GERUESTET, "BG000002.01", 0},
        {"dieser Bg, Platz fertig", PLATZ_GERUESTET | PLATZ_FERTIG_MPF0001, "BG000001.01", 0},
        {"anderer Bg, Platz fertig", PLATZ_GERUESTET | PLATZ_FERTIG_MPF0001, "BG000002.01", 1},
        {"freier Platz", 0, "BG000001.01", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // File and head are set up again for each case, since a successful deletion in an earlier
        // one removes both.
        m_tmp.Lege("BG000001.01", "x");
        Kopf("BG000001.01", "000");
        m_plaetze.m_aAufspannplaetze.clear();
        Platz(f.nStatus, {f.platzBg});
        m_log.clear();
        EXPECT_EQ(LoescheBgDatei("BG000001.01", U()), f.nErgebnis);
        EXPECT_EQ(fs::exists(m_tmp / "BG000001.01"), f.nErgebnis == 0);
        EXPECT_EQ(m_liste.Anzahl(), f.nErgebnis == 0 ? 1u : 0u);
        // A refusal shows message 32954 and leaves the editors open; a deletion closes the editors
        // on the file and shows no message.
        EXPECT_EQ(m_log, f.nErgebnis == 0 ? std::vector<std::string>{"32954 BG000001.01"}
                                          : std::vector<std::string>{"schliesse BG000001.01"});
    }
    // Refusing because of a set-up is a normal answer to the operator and reports no error.
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
}

TEST_F(BgLoeschen, EntfernenDasScheitertLaesstListeUndMeldetFehler)
{
    // A directory of that name cannot be unlinked: the entry stays, as after any failed removal.
    fs::create_directory(m_tmp / "BG000001.01");
    // The inner directory matters: an empty directory could be removed by std::filesystem::remove,
    // a filled one makes it fail.
    fs::create_directory(m_tmp / "BG000001.01" / "x");
    Kopf("BG000001.01", "000");
    EXPECT_EQ(LoescheBgDatei("BG000001.01", U()), 0);
    // The head stays listed because its file is still on disk; list and directory must agree.
    EXPECT_EQ(m_liste.Anzahl(), 1u);
    ASSERT_EQ(m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_nFehlerort, FEHLERORT_BG_LOESCHEN);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_nFehlerNr, 1);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_strDatei, (m_tmp / "BG000001.01").string());
}

TEST_F(BgLoeschen, NameAusserhalbDesMustersWirdKeinPfad)
{
    m_tmp.Lege("keep.txt", "x");
    // Joined to the order directory, ".." would name its parent and the empty name the directory
    // itself. "BG0000001.01" has one digit more than the accepted BG000001.01.
    for (const char* name : {"../keep.txt", "BG00/001.01", "..", "BG0000001.01", "Profil.01", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoescheBgDatei(name, U()), 0);
    }
    EXPECT_TRUE(fs::exists(m_tmp / "keep.txt"));
    EXPECT_EQ(m_fehler.m_aFehler.size(), 6u);
    // Number 2 marks a rejected name, number 1 a removal that failed.
    EXPECT_EQ(m_fehler.m_aFehler[0].m_nFehlerNr, 2);
    // The name is checked before anything else happens, so no editor is closed and no message
    // shown.
    EXPECT_TRUE(m_log.empty());
}

} // namespace
