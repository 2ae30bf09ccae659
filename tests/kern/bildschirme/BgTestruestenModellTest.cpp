// The trial set-up screen's model on the program's assembly over a copy of the demo
// installation (quiet ports): rows and marks, marking by key, click and Space, the sort, and the
// run of the progress dialog through the real set-up and removal on the demo table.
#include "kern/bildschirme/produktion/BgTestruestenModell.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/plc/PlcDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"
#include "testhilfe/DemoKopie.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace fs = std::filesystem;
using M = CBgTestruestenModell;

namespace {

class CFakeOberflaeche final : public ITestruestenOberflaeche {
public:
    bool IstOffen(std::string_view k) const override { return m_offen.count(std::string(k)) != 0; }
    bool HatVorlage(std::string_view) const override { return true; }
    void Schliesse() override {}
    void Meldung(int nText, const std::string& s) override
    {
        m_aMeldungen.push_back(std::to_string(nText) + (s.empty() ? "" : " " + s));
    }
    bool BgEditiert(const fs::path& p) const override { return m_editiert.count(p.filename().string()) != 0; }
    void Testdialog() override { ++m_nDialoge; }
    bool AktiviereFenster(const char* k) override
    {
        m_aAktiviert.emplace_back(k);
        return true;
    }
    bool NaechstesFenster() override
    {
        m_aAktiviert.emplace_back("naechstes");
        return true;
    }
    void Hilfe(const std::string& s) override { m_aAktiviert.push_back(s); }
    void Aktualisiere() override { ++m_nAktualisiert; }

    std::set<std::string> m_offen{"CStartFrame"}, m_editiert;
    std::vector<std::string> m_aMeldungen, m_aAktiviert;
    int m_nDialoge = 0, m_nAktualisiert = 0;
};

// A pass file of the demo copied under a new name with head lines replaced.
void KopiereBg(const fs::path& auftrag, const std::string& von, const std::string& nach,
               const std::vector<std::pair<std::string, std::string>>& ersetzen = {})
{
    std::string s = *plattform::LeseDateiBytes(auftrag / von);
    auto setze = [&s](const std::string& feld, const std::string& wert) {
        const auto a = s.find(feld);
        ASSERT_NE(a, std::string::npos) << feld;
        const auto d = s.find(':', a);
        s.replace(d + 1, s.find("\r\n", d) - d - 1, wert);
    };
    setze("Bearbeitungsgang", nach);
    for (const auto& [f, w] : ersetzen)
        setze(f, w);
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(auftrag / nach, s));
}

// The four clamp lists as text, every field of every clamp.
std::string Listen(const CSpannbockVerwaltung& v)
{
    std::ostringstream o;
    for (const auto& l : v.m_aSpannbockListen) {
        for (const CSpannbock& b : l)
            o << int(b.m_bVerfahren) << int(b.m_bZugeordnet) << int(b.m_nVerfahrAuftrag) << ' ' << b.m_nFrei << ' '
              << b.m_strBgPosition << ' ' << b.m_nPlatzPosition << ' ' << b.m_dPosition << ' ' << b.m_strBgMin << ' '
              << b.m_nPlatzMin << ' ' << b.m_dMinPosition << ' ' << b.m_strBgMax << ' ' << b.m_nPlatzMax << ' '
              << b.m_dMaxPosition << ';';
        o << '|';
    }
    return o.str();
}

class TestruestenAufDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A pass whose profile is missing cannot be evaluated; one longer than the table is
        // refused by every place.
        KopiereBg(Auftrag(), "BG000002.01", "BG000050.01", {{"Profiltyp", "999999.01"}});
        KopiereBg(Auftrag(), "BG000002.01", "BG000060.01", {{"Profill", "60000.0"}});
        m_programm.Baue(m_ports.Ports());
        ASSERT_TRUE(m_programm.App().InitInstance(
            CStartUmgebung{m_kopie.m_Programm, m_kopie.m_Temp / "Kerv.sperre", m_kopie.m_Wurzel.string()}));
        m_pModell = std::make_unique<M>([this] { return TestruestenUmgebung(m_programm); }, m_ui);
        m_pModell->FuelleListe();
        // As the screen's frame registers it.
        m_programm.MeldeBgListenFensterAn(*m_pModell);
        ASSERT_NE(Plaetze(), nullptr);
    }
    void TearDown() override
    {
        if (m_pModell)
            m_programm.MeldeBgListenFensterAb(*m_pModell);
        m_pModell.reset();
        m_programm.App().ExitInstance();
        m_ports.SchliesseDokumente();
        m_programm.Abbau();
    }

    fs::path Auftrag() const { return m_kopie.m_Wurzel / "_auftrag"; }
    CAufspannplatzVerwaltung* Plaetze() { return m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung; }
    CSpannbockVerwaltung& Spannboecke() { return *m_programm.Kontext().m_KonfigurationZeiger.pSpannbockVerwaltung; }
    std::array<std::uint8_t, 4> Masken()
    {
        const CPlcAbbild& a = m_programm.Kontext().g_PlcDaten->Abbild();
        return {a[plc::kAusSpannbockMasken], a[plc::kAusSpannbockMasken + 1], a[plc::kAusSpannbockMasken + 2],
                a[plc::kAusSpannbockMasken + 3]};
    }
    int Zeile(const std::string& n) { return m_pModell->SucheZeile(n); }
    int Marke(const std::string& n)
    {
        const int r = Zeile(n);
        return r < 0 ? -1 : m_pModell->Zeilen()[static_cast<std::size_t>(r)].nMarke;
    }
    const CBgKopfdaten& Kopf(const std::string& n) { return *m_programm.BgKopfListe().Suche(n); }
    int Belegt()
    {
        int n = 0;
        for (const auto& p : Plaetze()->m_aAufspannplaetze)
            n += p.m_nStatus != 0;
        return n;
    }
    void Markiere(const std::vector<std::string>& namen)
    {
        m_pModell->Markiere(M::EMarkieren::Loeschen);
        for (const auto& n : namen)
            m_pModell->Leertaste(Zeile(n));
    }
    // Starts the dialog's run and steps until it ends (at most one step per marked pass).
    void Lauf()
    {
        ASSERT_TRUE(m_pModell->Starte());
        for (int i = 0; i < 100 && m_pModell->Lauf().bLaeuft; ++i)
            m_pModell->Schritt();
        ASSERT_FALSE(m_pModell->Lauf().bLaeuft);
    }
    // Sets a pass up for real, as the production screen does.
    short Ruesten(const std::string& n)
    {
        CBgDaten bg;
        bg.m_pUmgebung = &m_programm.Auswertung().Basis();
        if (bg.LeseDatei(Auftrag() / n, 8) != 0 || bg.ErmittleStatus() != 0)
            return -100;
        std::vector<char> v(10, 1);
        return Plaetze()->Ruesten(bg, v, false, true, *m_programm.Produktion().RuestUmgebung());
    }

    CDemoKopie m_kopie;
    CFehlerSammler m_fehler;
    CProgramm m_programm;
    CStillePorts m_ports{m_programm, m_fehler};
    CFakeOberflaeche m_ui;
    std::unique_ptr<M> m_pModell;
};

} // namespace

TEST(TestruestenTasten, KeysAndMenuOfTheScreen)
{
    std::vector<std::pair<short, unsigned>> tasten;
    for (const auto& t : M::Tasten())
        tasten.emplace_back(t.nTaste, t.nBefehl);
    const std::vector<std::pair<short, unsigned>> erwartet = {
        {0, 243}, {1, 32877}, {2, 33062}, {3, 33064}, {4, 32879}, {5, 33076}, {6, 32859}, {9, 32846}, {10, 32888}, {11, 33127}};
    EXPECT_EQ(tasten, erwartet);
    EXPECT_EQ(M::Menue().size(), 8u);
}

TEST_F(TestruestenAufDemo, RowsMarksAndSort)
{
    const auto& z = m_pModell->Zeilen();
    ASSERT_EQ(z.size(), m_programm.BgKopfListe().Anzahl());
    // First shown by name, descending; a header click sorts ascending, the next descending.
    EXPECT_TRUE(std::is_sorted(z.begin(), z.end(), [](const auto& a, const auto& b) { return a.aSpalten[0] > b.aSpalten[0]; }));
    EXPECT_EQ(z.front().aSpalten[0], "BGS00001.01");
    m_pModell->KlickeSpalte(0);
    EXPECT_EQ(z.front().aSpalten[0], "BG000001.01");
    m_pModell->KlickeSpalte(0);
    EXPECT_EQ(z.front().aSpalten[0], "BGS00001.01");
    m_pModell->KlickeSpalte(4);
    EXPECT_TRUE(std::is_sorted(z.begin(), z.end(), [](const auto& a, const auto& b) { return a.aSpalten[4] < b.aSpalten[4]; }));
    EXPECT_EQ(z[static_cast<std::size_t>(Zeile("BG000002.01"))].aSpalten[4], "1200.0 mm");

    // A row shows its head's list image when it is one of the marks, else 3.
    struct Fall {
        int nSymbol, nMarke;
    };
    for (const Fall f : {Fall{0, 3}, Fall{1, 1}, Fall{3, 3}, Fall{4, 4}, Fall{7, 7}, Fall{9, 9}, Fall{10, 3}}) {
        m_programm.BgKopfListe().SetzeBgListenSymbol(f.nSymbol, "BG000003.01");
        m_pModell->FuelleListe("BG000003.01");
        EXPECT_EQ(Marke("BG000003.01"), f.nMarke) << f.nSymbol;
    }
    // The head list's refresh reaches the screen: a head that has gone takes its row with it,
    // a changed one shows its new values.
    const int n = m_ui.m_nAktualisiert;
    CBgKopfdaten k = Kopf("BG000003.01");
    m_programm.BgKopfListe().AktualisiereBgKopfListe(1, &k);
    EXPECT_EQ(Zeile("BG000003.01"), -1);
    k.m_strInfoDaten = "neu";
    m_programm.BgKopfListe().AktualisiereBgKopfListe(0, &k);
    ASSERT_GE(Zeile("BG000003.01"), 0);
    EXPECT_EQ(m_pModell->Zeilen()[static_cast<std::size_t>(Zeile("BG000003.01"))].aSpalten[7], "neu");
    EXPECT_EQ(m_ui.m_nAktualisiert, n + 2);
}

TEST_F(TestruestenAufDemo, MarkingByKeyClickAndSpace)
{
    auto markiert = [this] {
        std::vector<std::string> v;
        for (const auto& z : m_pModell->Zeilen())
            if (z.nMarke == M::MARKE_MARKIERT)
                v.push_back(z.aSpalten[0]);
        std::sort(v.begin(), v.end());
        return v;
    };
    m_pModell->OnBefehl(ID_ALLE_BG, -1);
    EXPECT_EQ(markiert().size(), m_pModell->Zeilen().size());
    m_pModell->OnBefehl(ID_MARKIERUNG_LOESCHEN, -1);
    EXPECT_TRUE(markiert().empty());

    // F3 marks the 'S' passes and leaves other marks as they are; F4 the 'E' passes.
    m_pModell->Leertaste(Zeile("BG000002.01"));
    m_pModell->OnBefehl(ID_ALLE_BGS, -1);
    EXPECT_EQ(markiert(), (std::vector<std::string>{"BG000002.01", "BGS00001.01"}));
    m_pModell->OnBefehl(ID_ALLE_BGE, -1);
    EXPECT_EQ(markiert(), (std::vector<std::string>{"BG000002.01", "BGE00001.01", "BGS00001.01"}));

    // Space and a click toggle; an editor holding the pass refuses a new mark, never its removal.
    m_pModell->Leertaste(Zeile("BG000002.01"));
    EXPECT_EQ(Marke("BG000002.01"), M::MARKE_NICHT);
    m_ui.m_editiert = {"BG000003.01", "BGS00001.01"};
    m_pModell->KlickeZeile(Zeile("BG000003.01"));
    EXPECT_EQ(Marke("BG000003.01"), M::MARKE_NICHT);
    EXPECT_EQ(m_ui.m_aMeldungen, std::vector<std::string>{"33025 BG000003.01"});
    m_pModell->KlickeZeile(Zeile("BGS00001.01"));
    EXPECT_EQ(Marke("BGS00001.01"), M::MARKE_NICHT);
    m_pModell->KlickeZeile(Zeile("BG000001.01"));
    EXPECT_EQ(Marke("BG000001.01"), M::MARKE_MARKIERT);

    // F6 marks again what could not be set up (4) or was refused (9), nothing else.
    m_pModell->OnBefehl(ID_MARKIERUNG_LOESCHEN, -1);
    m_programm.BgKopfListe().SetzeBgListenSymbol(4, "BG000004.01");
    m_programm.BgKopfListe().SetzeBgListenSymbol(9, "BG000005.01");
    m_programm.BgKopfListe().SetzeBgListenSymbol(7, "BG000006.01");
    m_pModell->FuelleListe();
    m_pModell->OnBefehl(ID_NICHT_RUESTBARE, -1);
    EXPECT_EQ(markiert(), (std::vector<std::string>{"BG000004.01", "BG000005.01"}));
    EXPECT_EQ(Marke("BG000006.01"), 7);
}

TEST_F(TestruestenAufDemo, F7WithoutMarksTestsNothing)
{
    m_pModell->OnBefehl(ID_TESTRUESTEN, -1);
    EXPECT_EQ(m_ui.m_nDialoge, 1);
    EXPECT_FALSE(m_pModell->Starte());
    EXPECT_EQ(m_ui.m_aMeldungen, std::vector<std::string>{"33078"});
    m_pModell->Schritt();
    EXPECT_EQ(m_pModell->Lauf().nPosition, 0);
    EXPECT_FALSE(m_pModell->Lauf().bLaeuft);
}

// Three passes, one that cannot be evaluated, on a table that already holds a pass: two can be
// set up, one not; the table, its clamp lists and masks are as before.
TEST_F(TestruestenAufDemo, ARunCountsMarksAndLeavesTheTableAsItWas)
{
    const short p0 = Ruesten("BG000012.01");
    ASSERT_GE(p0, 0);
    const std::string listenVorher = Listen(Spannboecke());
    const auto maskenVorher = Masken();
    ASSERT_NE(maskenVorher, (std::array<std::uint8_t, 4>{})) << "the set-up wrote its mask";
    m_programm.BgKopfListe().SetzeBgRuestFehler(1, "BG000003.01");

    Markiere({"BG000002.01", "BG000003.01", "BG000050.01"});
    ASSERT_TRUE(m_pModell->Starte());
    EXPECT_EQ(m_pModell->Lauf().nAnzahl, 3);
    m_pModell->Schritt();
    // One pass per step, the current one shown.
    EXPECT_EQ(m_pModell->Lauf().nPosition, 1);
    EXPECT_FALSE(m_pModell->Lauf().strAktuell.empty());
    EXPECT_EQ(Listen(Spannboecke()), listenVorher);
    EXPECT_EQ(Masken(), maskenVorher);
    for (int i = 0; i < 5; ++i)
        m_pModell->Schritt();
    const auto& l = m_pModell->Lauf();
    EXPECT_FALSE(l.bLaeuft);
    EXPECT_TRUE(l.bFertig);
    EXPECT_EQ(l.nPosition, 3);
    EXPECT_EQ(l.nRuestbar, 2);
    EXPECT_EQ(l.nNichtRuestbar, 1);
    EXPECT_TRUE(l.strAktuell.empty());
    EXPECT_EQ(Marke("BG000002.01"), 7);
    EXPECT_EQ(Marke("BG000003.01"), 7);
    EXPECT_EQ(Marke("BG000050.01"), 4);
    EXPECT_EQ(Kopf("BG000050.01").m_nRuestFehler, 1);
    EXPECT_EQ(Kopf("BG000050.01").m_nListenSymbol, 4);
    EXPECT_EQ(Kopf("BG000003.01").m_nRuestFehler, 0) << "a successful trial clears the flag";
    EXPECT_EQ(Kopf("BG000002.01").m_nListenSymbol, 7);
    // Only the pass that was there before is on the table.
    EXPECT_EQ(Belegt(), 1);
    EXPECT_NE(Plaetze()->m_aAufspannplaetze[static_cast<std::size_t>(p0)].m_nStatus, 0);
    EXPECT_EQ(Listen(Spannboecke()), listenVorher);
    EXPECT_EQ(Masken(), maskenVorher);
    // The list keeps its marks for F6.
    m_pModell->OnBefehl(ID_NICHT_RUESTBARE, -1);
    EXPECT_EQ(Marke("BG000050.01"), 6);
}

TEST_F(TestruestenAufDemo, AFileThatHasGoneCountsAsNotSetUpAbleAndTheRunGoesOn)
{
    Markiere({"BG000002.01", "BG000003.01"});
    // Both files go; the last one of the run was the one the start looked at.
    fs::remove(Auftrag() / "BG000002.01");
    Lauf();
    EXPECT_TRUE(m_pModell->Lauf().bFertig);
    EXPECT_EQ(m_pModell->Lauf().nNichtRuestbar, 1);
    EXPECT_EQ(m_pModell->Lauf().nRuestbar, 1);
    EXPECT_EQ(Marke("BG000002.01"), 4);
    EXPECT_EQ(Kopf("BG000002.01").m_nRuestFehler, 1);
    EXPECT_EQ(Marke("BG000003.01"), 7);
    EXPECT_EQ(Belegt(), 0);
}

TEST_F(TestruestenAufDemo, ATableThatRefusesThePassMarksItRefusedNotFaulty)
{
    struct Fall {
        const char* fall;
        const char* bg;
        bool bGruppenBelegt;
    };
    const Fall faelle[] = {
        {"no place leaves room (-3)", "BG000060.01", false},
        {"every clamp group in use (-4)", "BG000002.01", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        auto& plaetze = Plaetze()->m_aAufspannplaetze;
        ASSERT_GE(plaetze.size(), 5u);
        if (f.bGruppenBelegt)
            for (std::int16_t g = 1; g <= 4; ++g) {
                plaetze[static_cast<std::size_t>(g - 1)].m_nStatus = PLATZ_GERUESTET;
                plaetze[static_cast<std::size_t>(g - 1)].m_nSpannbockgruppe = g;
            }
        m_programm.BgKopfListe().SetzeBgRuestFehler(1, f.bg);
        Markiere({f.bg});
        Lauf();
        EXPECT_EQ(Marke(f.bg), M::MARKE_ABGELEHNT);
        EXPECT_EQ(m_pModell->Lauf().nNichtRuestbar, 1);
        EXPECT_EQ(Kopf(f.bg).m_nTestruestMerker, 1);
        EXPECT_EQ(Kopf(f.bg).m_nRuestFehler, 0);
        EXPECT_EQ(Kopf(f.bg).m_nListenSymbol, 9);
        for (auto& p : plaetze)
            p.m_nStatus = 0;
    }
    // Filled anew, the rows show the heads' images; F6 takes the refused passes into the next
    // run, which sets one up and clears its refusal.
    m_pModell->FuelleListe();
    EXPECT_EQ(Marke("BG000060.01"), M::MARKE_ABGELEHNT);
    m_pModell->OnBefehl(ID_NICHT_RUESTBARE, -1);
    EXPECT_EQ(Marke("BG000002.01"), M::MARKE_MARKIERT);
    EXPECT_EQ(Marke("BG000060.01"), M::MARKE_MARKIERT);
    m_pModell->Leertaste(Zeile("BG000060.01"));
    Lauf();
    EXPECT_EQ(Marke("BG000002.01"), M::MARKE_RUESTBAR);
    EXPECT_EQ(Kopf("BG000002.01").m_nTestruestMerker, 0);
}

TEST_F(TestruestenAufDemo, NoStepWhileASetUpHoldsAtTheTestDisplayOrAfterCancel)
{
    Markiere({"BG000002.01", "BG000003.01"});
    ASSERT_TRUE(m_pModell->Starte());
    Spannboecke().m_bRuestenWartet = 1;
    m_pModell->Schritt();
    EXPECT_EQ(m_pModell->Lauf().nPosition, 0);
    EXPECT_EQ(Marke("BG000002.01"), M::MARKE_MARKIERT);
    Spannboecke().m_bRuestenWartet = 0;
    m_pModell->Schritt();
    EXPECT_EQ(m_pModell->Lauf().nPosition, 1);
    m_pModell->Abbrechen();
    m_pModell->Schritt();
    EXPECT_EQ(m_pModell->Lauf().nPosition, 1);
    EXPECT_FALSE(m_pModell->Lauf().bFertig);
}
