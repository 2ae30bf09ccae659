// The clamp positioning screen without windows: building its copies with and without a pass,
// the group commands, leaving, the presets written into the pass file, the drag arithmetic,
// the drop with group forming and the checks. Expected values derived by hand.
//
// Fixture (the clamp search's): machine X 0..6000, clearance 3, end margin 20, X allowance 20;
// 8 clamps 100 wide (offsets 10/10, head 80, top Z 50) at 100 + 700c, limits 0..6000; machine
// places at 1000 and 4500; the pass 3000 long with Lmax 1800, so place 0 of the screen spans
// 1000..4000 with the machined zone 980..4020. Clamps 2..5 (1500 .. 3600) stand on the pass.

#include "../spannboecke/AchtSpannboecke.h"

#include "kern/bildschirme/produktion/SpannbockPosModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockPositionierung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/Format.h"
#include "plattform/TextDatei.h"
#include "plattform/TextNummern.h"
#include "testhilfe/TempVerzeichnis.h"
#include "testhilfe/VollePlatte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Farbe = CSpannbockMarke::EFarbe;

class FakeUi : public ISpannbockPosOberflaeche {
public:
    void Meldung(int nText, const std::string& s) override { m_aMeldungen.emplace_back(nText, s); }
    EBgAntwort Frage(int nText, EBgKnoepfe, bool bNeinVorgabe) override
    {
        m_aFragen.push_back(nText);
        m_bNeinVorgabe = bNeinVorgabe;
        if (m_aAntworten.empty())
            return EBgAntwort::Abbrechen;
        const EBgAntwort a = m_aAntworten.front();
        m_aAntworten.pop_front();
        return a;
    }
    void Statuszeile(int nText) override { m_aStatus.push_back(nText); }
    void Aktualisiere(int nHinweis) override { m_aHinweise.push_back(nHinweis); }

    std::vector<std::pair<int, std::string>> m_aMeldungen;
    std::vector<int> m_aFragen;
    std::deque<EBgAntwort> m_aAntworten;
    bool m_bNeinVorgabe = false;
    std::vector<int> m_aStatus;
    std::vector<int> m_aHinweise;
};

// The frame's side of a command: where the screen goes and what it shows.
class FakeFenster : public ISpannbockPosFenster {
public:
    bool IstOffen(std::string_view) const override { return true; }
    bool HatVorlage(std::string_view) const override { return true; }
    bool AktiviereFenster(const char* k) override
    {
        m_aWege.emplace_back(k);
        return true;
    }
    bool NaechstesFenster() override
    {
        m_aWege.emplace_back("zurück");
        return true;
    }
    void Schliesse() override { ++m_nGeschlossen; }
    void Hilfe(const std::string& s) override { m_aHilfe.push_back(s); }
    void Vollbild() override { ++m_nVollbild; }
    void BefehlAusgefuehrt() override { ++m_nAusgefuehrt; }

    std::vector<std::string> m_aWege; // frame classes activated, "zurück" for the screen before
    std::vector<std::string> m_aHilfe;
    int m_nGeschlossen = 0;
    int m_nVollbild = 0;
    int m_nAusgefuehrt = 0;
};

class SpannbockPos : public ::testing::Test {
protected:
    SpannbockPos()
    {
        AchtSpannboecke(m_Maschine, m_Daten, m_Verwaltung, 6000.0);
        m_Maschine.m_dMinProfilueberstand = 20.0;
        for (CSpannbockDaten& d : m_Daten)
            d.m_dMaxPosition = 6000.0;
        m_Ruest.spannbock = {&m_Maschine, &m_Daten, nullptr, nullptr, 0.5};
        m_Ruest.pSpannbockVerwaltung = &m_Verwaltung;
        m_Plaetze.m_aAufspannplaetze.resize(2);
        m_Plaetze.m_aAufspannplaetze[0].m_dPosition = 1000.0;
        m_Plaetze.m_aAufspannplaetze[1].m_dPosition = 4500.0;
        m_Bg.m_dLaenge = 3000.0;
        m_Bg.m_ProfilDaten.m_dMaxSpannbockabstand = 1800.0;
        m_Bg.m_Kopfdaten.m_strBgName = "BG000001.01";
        m_pModell = std::make_unique<CSpannbockPosModell>(
            CSpannbockPosUmgebung{&m_Ruest, &m_Plaetze, m_Temp.Pfad(), nullptr, nullptr, WzTypNamenVorgabe()}, m_Ui);
    }

    // A machining of the pass, X xs..xe relative to its origin, Z from zs.
    CBasisEintrag& Element(double xs, double xe, double zs = 0.0)
    {
        m_Bg.m_aBasisEintraege.push_back(std::make_unique<CBasisEintrag>());
        CBasisEintrag& e = *m_Bg.m_aBasisEintraege.back();
        e.NeueKennung();
        e.m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
        e.m_nStatus = 0;
        e.m_nSeite = 2;
        e.m_Bearbeitungsbereich = {xs, 0, zs, xe, 0, zs + 10};
        e.m_Verfahrbereich = {xs, 0, zs, xe, 0, zs + 10};
        return e;
    }

    CSpannbockPosModell& M() { return *m_pModell; }
    CAufspannplatz& Platz() { return M().m_aAufspannplaetze[0]; }
    std::vector<double> Positionen(int g)
    {
        std::vector<double> a;
        for (const CSpannbock& s : M().m_aSpannbockListen[static_cast<std::size_t>(g)])
            a.push_back(s.m_dPosition);
        return a;
    }

    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_Daten;
    CSpannbockVerwaltung m_Verwaltung;
    CAufspannplatzUmgebung m_Ruest;
    CAufspannplatzVerwaltung m_Plaetze;
    CBgDaten m_Bg;
    kervtest::CTempVerzeichnis m_Temp{"kerv_spannbockpos"};
    FakeUi m_Ui;
    FakeFenster m_Fenster;
    std::unique_ptr<CSpannbockPosModell> m_pModell;
};

TEST_F(SpannbockPos, MitBgEinPlatzBereicheListenAusDenSpannbockdaten)
{
    Element(-50.0, 10.0);
    Element(2990.0, 3040.0);
    m_Daten[3].m_dMinPosition = 2000.0;
    m_Daten[3].m_dPosition = 2210.0;
    m_Verwaltung.m_aSpannbockListen[0][3].m_dPosition = 77.0; // the machine's lists are not read
    m_Bg.m_Kopfdaten.m_nSpannenImLeerbereich = 1;
    ASSERT_TRUE(M().Oeffne(&m_Bg));

    ASSERT_EQ(M().m_aAufspannplaetze.size(), 1u);
    const CAufspannplatz& p = Platz();
    EXPECT_EQ(p.m_dPosition, 1000.0);
    EXPECT_EQ(p.m_nStatus, 1);
    EXPECT_EQ(p.m_nAnzahlBg, 1);
    ASSERT_TRUE(p.m_apBgDaten[0]);
    EXPECT_NE(p.m_apBgDaten[0].get(), &m_Bg);
    EXPECT_EQ(p.m_apBgDaten[0]->m_nAufspannplatz, 0);
    // Machining from min(-20, -50) to max(3020, 3040), travel 0..3040, plus the place's X.
    EXPECT_EQ(p.m_dBearbeitungVon, 950.0);
    EXPECT_EQ(p.m_dBearbeitungBis, 4040.0);
    EXPECT_EQ(p.m_dVerfahrVon, 950.0);
    EXPECT_EQ(p.m_dVerfahrBis, 4040.0);
    EXPECT_EQ(p.m_aElementGruppe[0].size(), 2u);
    EXPECT_EQ(M().m_aElemente.size(), 2u);
    for (int l = 0; l < 4; ++l) {
        const auto& s = M().m_aSpannbockListen[static_cast<std::size_t>(l)][3];
        EXPECT_EQ(s.m_dMinPosition, 2000.0);
        EXPECT_EQ(s.m_dMaxPosition, 6000.0);
    }
    EXPECT_EQ(M().m_aSpannbockListen[0][3].m_dPosition, 2210.0);
    EXPECT_FALSE(M().m_bLeerbereichErlaubt); // always forbidden at opening
    EXPECT_FALSE(M().m_bGeaendert);
    EXPECT_EQ(M().m_nAktiveGruppe, 0);
    EXPECT_EQ(M().m_pAktuellesElement, p.m_aElementGruppe[0][0]);
    EXPECT_EQ(M().m_pAktuellerBg, p.m_apBgDaten[0].get());
}

TEST_F(SpannbockPos, OhneBgTiefeKopienDerMaschine)
{
    CAufspannplatz& mp = m_Plaetze.m_aAufspannplaetze[0];
    mp.m_nStatus = 1;
    mp.m_nAnzahlBg = 1;
    mp.m_apBgDaten[0] = std::make_unique<CBgDaten>(m_Bg);
    mp.m_abGruppeOk = {1, 0, 1};
    m_Verwaltung.m_aSpannbockListen[0][5].m_dPosition = 3333.0;
    ASSERT_TRUE(M().Oeffne(nullptr));

    EXPECT_FALSE(M().m_bMitBg);
    ASSERT_EQ(M().m_aAufspannplaetze.size(), 2u);
    EXPECT_NE(Platz().m_apBgDaten[0].get(), mp.m_apBgDaten[0].get());
    EXPECT_EQ(Platz().m_apBgDaten[0]->m_Kopfdaten.m_strBgName, "BG000001.01");
    EXPECT_EQ(M().m_aSpannbockListen[0][5].m_dPosition, 3333.0);
    M().m_aSpannbockListen[0][5].m_dPosition = 1.0;
    Platz().m_dPosition = 2.0;
    EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[0][5].m_dPosition, 3333.0);
    EXPECT_EQ(mp.m_dPosition, 1000.0);
}

TEST_F(SpannbockPos, LeerbereicheInDenSpaeterenGruppen)
{
    CWzDatenArray wz;
    wz.SetSize(2);
    wz[1].m_nTyp = WZ_TYP_BOHRER;
    wz[1].m_dRadius1 = 5.0;
    m_Ruest.spannbock.pWzDaten = &wz;
    m_Maschine.m_aBezugsvektoren = {CVektor(0, 0, 0)};
    m_Bg.m_aP.resize(14);
    m_Bg.m_aP[10].m_dWert = 3000.0;
    m_Bg.m_aP[12].m_dWert = 100.0;
    CBasisEintrag& e = Element(500.0, 600.0);
    e.m_WzAnforderung.m_nWzPlatz = 1;
    e.m_WzAnforderung.m_nWzTyp = 1;
    e.m_Schnitthuelle = {500.0, 0, 10.0, 600.0, 0, 60.0};
    Element(100.0, 110.0).m_nElementart = 0; // not a cut-out: leaves none
    ASSERT_TRUE(M().Oeffne(&m_Bg));

    const auto& g = Platz().m_aElementGruppe;
    ASSERT_EQ(g[1].size(), 1u);
    ASSERT_EQ(g[2].size(), 1u);
    EXPECT_NE(g[1][0], g[2][0]);
    for (const auto* l : {g[1][0], g[2][0]}) {
        EXPECT_EQ(l->m_nElementart, CBasisEintrag::BASISEINTRAG_LEERBEREICH);
        EXPECT_EQ(l->m_nQuellelement, e.GibKennung());
        EXPECT_TRUE(Platz().IstEigenerLeerbereich(l));
    }
    EXPECT_EQ(M().m_aElemente.size(), 1u);
}

TEST_F(SpannbockPos, GruppenWechselWaehltDasAktuelleElement)
{
    Element(100.0, 110.0);
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    // Group 2 holds a faulty machining first, then a good one.
    CBasisEintrag a, b, leer;
    a.m_nElementart = b.m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
    leer.m_nElementart = CBasisEintrag::BASISEINTRAG_LEERBEREICH;
    a.m_nStatus = 1;
    b.m_nStatus = 0;
    Platz().m_aElementGruppe[1] = {&a, &leer, &b};

    M().OnBefehl(ID_BG_GRUPPE_2, m_Fenster);
    EXPECT_EQ(M().m_nAktiveGruppe, 1);
    EXPECT_EQ(M().m_pAktuellesElement, &b);
    EXPECT_EQ(m_Ui.m_aHinweise, (std::vector<int>{3}));
    // The information sheet's list on hint 3: the group's machinings, without the empty area.
    CSpannbockPosInfoDokument info(M());
    EXPECT_EQ(info.Elemente().size(), 1u);
    info.ElementeNeu();
    EXPECT_EQ(info.Elemente(), (std::vector<CBasisEintrag*>{&a, &b}));
    M().OnBefehl(ID_BG_GRUPPE_2, m_Fenster); // twice: nothing
    EXPECT_EQ(m_Ui.m_aHinweise.size(), 1u);
    M().OnBefehl(ID_BG_GRUPPE_3, m_Fenster); // empty group: none, the pass kept
    EXPECT_EQ(M().m_pAktuellesElement, nullptr);
    EXPECT_EQ(M().m_pAktuellerBg, Platz().m_apBgDaten[0].get());
    Platz().m_aElementGruppe[1].clear();
}

// Help and "Vollbild" are the window's; every command that stays refreshes toolbar and views; a
// command not the screen's is left to others.
TEST_F(SpannbockPos, BefehleErreichenDasFenster)
{
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    EXPECT_TRUE(M().OnBefehl(ID_HILFE, m_Fenster));
    EXPECT_TRUE(M().OnBefehl(ID_VOLLBILD, m_Fenster));
    EXPECT_EQ(m_Fenster.m_aHilfe, std::vector<std::string>{CSpannbockPosModell::kHilfeThema});
    EXPECT_EQ(m_Fenster.m_nVollbild, 1);
    EXPECT_EQ(m_Fenster.m_nAusgefuehrt, 2);
    EXPECT_FALSE(M().OnBefehl(ID_EINZELN, m_Fenster));
    EXPECT_EQ(m_Fenster.m_nAusgefuehrt, 2);
    EXPECT_TRUE(m_Fenster.m_aWege.empty());
    EXPECT_EQ(m_Fenster.m_nGeschlossen, 0);
}

TEST_F(SpannbockPos, VerlassenFragtNurNachAenderung)
{
    CAufspannplatz& mp = m_Plaetze.m_aAufspannplaetze[0];
    mp.m_nStatus = 1;
    mp.m_apBgDaten[0] = std::make_unique<CBgDaten>(m_Bg);
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    EXPECT_TRUE(M().OnBefehl(ID_MENUE_ZURUECK, m_Fenster));
    EXPECT_TRUE(m_Ui.m_aFragen.empty());
    EXPECT_EQ(m_Fenster.m_aWege, std::vector<std::string>{"zurück"});
    EXPECT_EQ(m_Fenster.m_nGeschlossen, 1);

    M().m_bGeaendert = true;
    m_Ui.m_aAntworten = {EBgAntwort::Abbrechen};
    EXPECT_TRUE(M().OnBefehl(ID_HAUPTMENUE, m_Fenster)); // stays
    EXPECT_EQ(m_Fenster.m_nGeschlossen, 1);
    EXPECT_EQ(m_Fenster.m_nAusgefuehrt, 1);
    m_Ui.m_aAntworten = {EBgAntwort::Nein};
    M().m_abGruppeOk = {1, 1, 0};
    EXPECT_TRUE(M().OnBefehl(ID_DIAGNOSE, m_Fenster));
    EXPECT_EQ(m_Fenster.m_aWege, (std::vector<std::string>{"zurück", kRahmenDiagnose}));
    EXPECT_EQ(m_Fenster.m_nGeschlossen, 2);
    EXPECT_EQ(m_Ui.m_aFragen, (std::vector<int>{IDS_AENDERUNGEN_UEBERNEHMEN, IDS_AENDERUNGEN_UEBERNEHMEN}));
    // Opened with a pass: nothing is taken off the table, nothing written.
    EXPECT_EQ(mp.m_nStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(m_Temp / "BG000001.01"));
}

TEST_F(SpannbockPos, VerlassenOhneBgMitFehlerhafterGruppeRuestetAlleAb)
{
    CAufspannplatz& mp = m_Plaetze.m_aAufspannplaetze[1];
    mp.m_nStatus = 1;
    mp.m_nAnzahlBg = 1;
    mp.m_apBgDaten[0] = std::make_unique<CBgDaten>(m_Bg);
    mp.m_dBearbeitungVon = 4480.0;
    mp.m_dBearbeitungBis = 7520.0;
    ASSERT_TRUE(M().Oeffne(nullptr));
    M().m_abGruppeOk = {1, 0, 1};
    EXPECT_TRUE(M().OnBefehl(ID_HAUPTMENUE, m_Fenster));
    EXPECT_EQ(m_Fenster.m_aWege, std::vector<std::string>{kRahmenStart});
    EXPECT_EQ(m_Fenster.m_nGeschlossen, 1);
    EXPECT_EQ(mp.m_nStatus, 0);
    EXPECT_FALSE(mp.m_apBgDaten[0]);
}

TEST_F(SpannbockPos, UebernehmenMitFehlerhafterGruppe3SpeichertNichts)
{
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    // All valid and nothing changed: nothing at all.
    M().OnBefehl(ID_UEBERNEHMEN, m_Fenster);
    EXPECT_TRUE(m_Ui.m_aMeldungen.empty());
    EXPECT_TRUE(m_Ui.m_aFragen.empty());

    M().m_bGeaendert = true;
    M().m_abGruppeOk[2] = 0;
    M().OnBefehl(ID_UEBERNEHMEN, m_Fenster);
    EXPECT_EQ(m_Ui.m_aMeldungen, (std::vector<std::pair<int, std::string>>{{IDS_GRUPPE_FEHLERHAFT, "3"}}));
    EXPECT_TRUE(m_Ui.m_aFragen.empty());
    EXPECT_FALSE(std::filesystem::exists(m_Temp / "BG000001.01"));
    EXPECT_TRUE(M().m_bGeaendert);
}

// A place at X 1000, clamps of group 1 at 1100 and 2400 on a pass 2000 long: the presets are
// the positions of the same clamp indices in every group, relative to the pass origin.
TEST_F(SpannbockPos, VorgabenRelativZumBgInAllenGruppen)
{
    m_Bg.m_dLaenge = 2000.0;
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    M().m_bLeerbereichErlaubt = true;
    for (auto& marken : M().m_aMarken)
        for (std::size_t c = 0; c < marken.size(); ++c)
            marken[c].m_dPosition = c == 2 ? 1100.0 : (c == 3 ? 2400.0 : (c < 2 ? 100.0 * c : 5000.0 + c));
    M().m_aMarken[2][3].m_dPosition = 2500.0;
    M().m_abGruppeOk = {1, 1, 1};
    M().m_bGeaendert = true;
    m_Ui.m_aAntworten = {EBgAntwort::Ja};
    M().OnBefehl(ID_UEBERNEHMEN, m_Fenster);

    EXPECT_EQ(m_Ui.m_aFragen, (std::vector<int>{IDS_AENDERUNGEN_UEBERNEHMEN}));
    EXPECT_EQ(m_Ui.m_aStatus, (std::vector<int>{IDS_DATEN_UEBERNOMMEN}));
    EXPECT_FALSE(M().m_bGeaendert);
    const CBgKopfdaten& k = Platz().m_apBgDaten[0]->m_Kopfdaten;
    EXPECT_EQ(k.m_adSpannbockvorgaben[0], (std::vector<double>{100.0, 1400.0}));
    EXPECT_EQ(k.m_adSpannbockvorgaben[1], (std::vector<double>{100.0, 1400.0}));
    EXPECT_EQ(k.m_adSpannbockvorgaben[2], (std::vector<double>{100.0, 1500.0}));
    EXPECT_EQ(k.m_nVorgabenGelesen, 1);
    EXPECT_EQ(k.m_nVorgabenBenutzen, 1);
    EXPECT_EQ(k.m_nSpannenImLeerbereich, 1);

    std::ifstream f(m_Temp / "BG000001.01", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto nVorgaben = bytes.find("Vorgaben fuer Gruppe");
    ASSERT_NE(nVorgaben, std::string::npos);
    EXPECT_NE(bytes.find(":1\r\n", bytes.find("Spannen im Leerbereich")), std::string::npos);
    const std::string block = bytes.substr(nVorgaben);
    std::size_t n100 = 0, n1400 = 0;
    for (std::size_t i = block.find(":  100.00\r\n"); i != std::string::npos; i = block.find(":  100.00\r\n", i + 1))
        ++n100;
    for (std::size_t i = block.find(": 1400.00\r\n"); i != std::string::npos; i = block.find(": 1400.00\r\n", i + 1))
        ++n1400;
    EXPECT_EQ(n100, 3u);
    EXPECT_EQ(n1400, 2u);
    EXPECT_NE(block.find(": 1500.00\r\n"), std::string::npos);
}

// The two rows where the screen keeps the changes: a file that cannot be written, and no clamp
// under the pass. Neither reports success nor clears the flag.
TEST_F(SpannbockPos, SpeichernFehlschlagBehaeltAenderungen)
{
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    M().m_bGeaendert = true;
    {
        kervtest::CVollePlatte voll(10);
        EXPECT_EQ(M().PositionenSpeichern(), 0);
        EXPECT_TRUE(voll.WarVoll());
    }
    EXPECT_EQ(m_Ui.m_aMeldungen, (std::vector<std::pair<int, std::string>>{{IDS_SPEICHERFEHLER, "BG000001.01"}}));
    EXPECT_TRUE(M().m_bGeaendert);
    EXPECT_TRUE(m_Ui.m_aStatus.empty());
    // A leave command with Yes stays on the screen.
    {
        kervtest::CVollePlatte voll(10);
        m_Ui.m_aAntworten = {EBgAntwort::Ja};
        EXPECT_TRUE(M().OnBefehl(ID_MENUE_ZURUECK, m_Fenster));
        EXPECT_EQ(m_Fenster.m_nGeschlossen, 0);
    }

    m_Ui.m_aMeldungen.clear();
    for (auto& marken : M().m_aMarken)
        for (auto& m : marken)
            m.m_dPosition = 5000.0;
    EXPECT_EQ(M().PositionenSpeichern(), 0);
    EXPECT_EQ(m_Ui.m_aMeldungen, (std::vector<std::pair<int, std::string>>{{IDS_KEIN_SPANNBOCK_UNTER_BG, "BG000001.01"}}));
    EXPECT_TRUE(M().m_bGeaendert);
    EXPECT_FALSE(std::filesystem::exists(m_Temp / "BG000001.01"));

    // Opened without a pass: not allowed.
    CSpannbockPosModell ohne(CSpannbockPosUmgebung{&m_Ruest, &m_Plaetze, m_Temp.Pfad(), nullptr, nullptr, WzTypNamenVorgabe()}, m_Ui);
    ASSERT_TRUE(ohne.Oeffne(nullptr));
    ohne.m_bGeaendert = true;
    m_Ui.m_aMeldungen.clear();
    EXPECT_EQ(ohne.PositionenSpeichern(), 0);
    EXPECT_EQ(m_Ui.m_aMeldungen.at(0).first, IDS_FUNKTION_UNZULAESSIG);
}

TEST_F(SpannbockPos, RuecksetzenBautAllesNeuAuf)
{
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    M().OnBefehl(ID_BG_GRUPPE_2, m_Fenster);
    M().OnBefehl(ID_GRUPPENBILDUNG, m_Fenster);
    M().Aufnehmen(3);
    M().Ziehen(2400.0);
    M().Ablegen();
    ASSERT_TRUE(M().m_bGeaendert);
    ASSERT_EQ(M().m_aSpannbockListen[1][3].m_dPosition, 2400.0);

    m_Ui.m_aAntworten = {EBgAntwort::Nein};
    M().OnBefehl(ID_RUECKSETZEN, m_Fenster);
    EXPECT_TRUE(m_Ui.m_bNeinVorgabe);
    EXPECT_EQ(M().m_nAktiveGruppe, 1);

    m_Ui.m_aAntworten = {EBgAntwort::Ja};
    M().OnBefehl(ID_RUECKSETZEN, m_Fenster);
    EXPECT_EQ(m_Ui.m_aFragen, (std::vector<int>{IDS_DATEN_ZURUECKSETZEN, IDS_DATEN_ZURUECKSETZEN}));
    EXPECT_EQ(M().m_nAktiveGruppe, 0);
    EXPECT_FALSE(M().m_bGruppenbildung);
    EXPECT_TRUE(M().m_bGeaendert); // kept
    EXPECT_EQ(M().m_aSpannbockListen[1][3].m_dPosition, 2200.0);
    EXPECT_EQ(M().m_aMarken[1][3].m_dPosition, 2200.0);
    EXPECT_EQ(M().m_abGruppeOk, (std::array<unsigned char, 3>{1, 1, 1}));
}

// Drag arithmetic of clamp 3 (at 2200) in group 1: the left limit, the right neighbour at 2900,
// and both neighbours too close (the right one wins).
TEST_F(SpannbockPos, ZiehenGrenzenUndNachbarn)
{
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    M().m_aSpannbockListen[0][3].m_dMinPosition = 2000.0;
    struct Fall {
        double links, rechts; // marker positions of clamps 2 and 4
        double ziel, erwartet;
    };
    const Fall faelle[] = {
        {1500.0, 2900.0, 1000.0, 2000.0}, // left limit
        {1500.0, 2900.0, 2850.0, 2794.0}, // right neighbour - w - 2 cl
        {1500.0, 2900.0, 2500.0, 2500.0}, // free
        {1900.0, 2900.0, 2000.0, 2006.0}, // left neighbour + w + 2 cl
        {2150.0, 2260.0, 2200.0, 2154.0}, // both too close: the right one last
    };
    for (const Fall& f : faelle) {
        M().m_aMarken[0][2].m_dPosition = f.links;
        M().m_aMarken[0][4].m_dPosition = f.rechts;
        M().Aufnehmen(3);
        EXPECT_EQ(M().m_aMarken[0][3].m_eFarbe, Farbe::Gruen);
        EXPECT_EQ(M().Ziehen(f.ziel), f.erwartet) << f.ziel;
        EXPECT_EQ(M().m_aMarken[0][3].m_dPosition, f.erwartet);
        EXPECT_EQ(M().m_aSpannbockListen[0][3].m_dPosition, f.erwartet);
    }
}

TEST_F(SpannbockPos, NieGueltigZurueckUndTrotzdemGeaendert)
{
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    M().Aufnehmen(2);
    // 1005: the clamp's head would stand within the end margin of the pass start.
    EXPECT_EQ(M().Ziehen(1005.0), 1005.0);
    EXPECT_EQ(M().m_aMarken[0][2].m_eFarbe, Farbe::Rot);
    EXPECT_EQ(M().m_abGruppeOk[0], 0);
    M().Ablegen();
    EXPECT_EQ(M().m_aMarken[0][2].m_dPosition, 1500.0);
    EXPECT_EQ(M().m_aSpannbockListen[0][2].m_dPosition, 1500.0);
    EXPECT_EQ(M().m_aMarken[0][2].m_eFarbe, Farbe::Blau);
    EXPECT_TRUE(M().m_bGeaendert);
    EXPECT_EQ(M().m_abGruppeOk[0], 1);
    EXPECT_EQ(M().m_nGezogen, -1);
}

// Group forming in group 1: a drilling at 1400..1420 of the pass (machine 2400..2420), linked
// to a second one at 2480..2490, moves with its chain to group 2 when clamp 3 is dropped on it
// at 2350; its empty area in group 2 goes. Group 2, whose clamp 3 stood at 2380, then collides
// with its own positions and with group 1's and is searched again.
TEST_F(SpannbockPos, GruppenbildungVerschiebtKetteUndPositioniertGruppe2)
{
    CBasisEintrag& bohrung = Element(1400.0, 1420.0);
    CBasisEintrag& kette = Element(2480.0, 2490.0);
    Element(300.0, 310.0);
    bohrung.m_nVerkettung = kette.GibKennung();
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    auto* leer = new CBasisEintrag(bohrung);
    leer->m_nElementart = CBasisEintrag::BASISEINTRAG_LEERBEREICH;
    leer->m_nQuellelement = bohrung.GibKennung();
    leer->NeueKennung();
    Platz().m_aElementGruppe[1].push_back(leer); // owned by the place from here on
    ASSERT_EQ(M().m_abGruppeOk, (std::array<unsigned char, 3>{1, 1, 1}));
    M().m_aSpannbockListen[1][3].m_dPosition = 2380.0;

    M().OnBefehl(ID_GRUPPENBILDUNG, m_Fenster);
    M().Aufnehmen(3);
    // Only empty areas count while dragging with group forming: the drilling is no obstacle.
    EXPECT_EQ(M().Ziehen(2350.0), 2350.0);
    EXPECT_EQ(M().m_aMarken[0][3].m_eFarbe, Farbe::Gruen);
    M().Ablegen();

    const auto& g = Platz().m_aElementGruppe;
    ASSERT_EQ(g[0].size(), 1u);
    EXPECT_EQ(g[0][0]->m_Bearbeitungsbereich[0], 300.0);
    ASSERT_EQ(g[1].size(), 2u);
    EXPECT_EQ(g[1][0]->GibKennung(), bohrung.GibKennung());
    EXPECT_EQ(g[1][1]->GibKennung(), kette.GibKennung());
    EXPECT_TRUE(M().m_bGeaendert);
    EXPECT_EQ(M().m_aSpannbockListen[0][3].m_dPosition, 2350.0);
    // Group 2 took group 1's positions first, where clamp 3 stands on the drilling, then its
    // own (2380, on it too): the search ran on the copies. Its set, from the first usable clamp
    // on, stands clear of the drilling; its clamps 0 and 1 stand on the pass outside group 1's
    // run 2..5, which the region rule marks faulty.
    const auto p2 = Positionen(1);
    EXPECT_NE(p2[3], 2350.0);
    EXPECT_NE(p2[3], 2380.0);
    const double xs = 1000.0 + 1400.0, xe = 1000.0 + 1420.0;
    for (int c = 0; c < 8; ++c) {
        const double q = p2[static_cast<std::size_t>(c)];
        EXPECT_FALSE(q - 3.0 < xe && q + 100.0 + 3.0 > xs) << c << " at " << q;
        EXPECT_EQ(M().m_aMarken[1][static_cast<std::size_t>(c)].m_dPosition, q);
    }
    EXPECT_GT(p2[0], 1000.0);
    EXPECT_EQ(M().m_abGruppeOk[1], 0);
    EXPECT_EQ(M().m_aMarken[1][0].m_eFarbe, Farbe::Rot);
    // Group 1 and its positions are untouched by the search of group 2.
    EXPECT_EQ(M().m_abGruppeOk[0], 1);
    EXPECT_EQ(Positionen(0), (std::vector<double>{100, 800, 1500, 2350, 2900, 3600, 4300, 5000}));
}

// The screen's re-run of a group is the core's group search on the same copies: for group 1 on a
// single place from the clamps standing on the pass, otherwise from the run of usable clamps,
// which another place's clamps narrow. Each case compares the screen's lists and places after
// PositioniereGruppe with the core's entry run on copies taken just before.
std::string Zustand(const CSpannbockPositionierung::Listen& listen, const std::vector<CAufspannplatz>& plaetze)
{
    std::string s;
    for (const auto& l : listen) {
        for (const CSpannbock& b : l)
            s += plattform::Formatiere(" %.3f/%d/%d/%d/%.3f/%.3f", b.m_dPosition, b.m_bZugeordnet,
                                       b.m_nPlatzPosition, b.m_bVerfahren, b.m_dMinPosition, b.m_dMaxPosition);
        s += "\n";
    }
    for (const CAufspannplatz& p : plaetze)
        s += plattform::Formatiere("mask %d groups %zu %zu %zu ok %d %d %d\n", p.m_nSpannbockMaske,
                                   p.m_aElementGruppe[0].size(), p.m_aElementGruppe[1].size(),
                                   p.m_aElementGruppe[2].size(), p.m_abGruppeOk[0], p.m_abGruppeOk[1],
                                   p.m_abGruppeOk[2]);
    return s;
}

TEST_F(SpannbockPos, NeueSucheEinerGruppeIstDieDesKerns)
{
    struct SFall {
        const char* name;
        bool bMitBg;                                  // else the machine's places 0 and 1 as set up
        int g;
        std::vector<std::pair<double, double>> aElemente; // relative to the pass origin
        int nInGruppe2;                               // element moved to group 2 before, -1 none
        std::vector<std::pair<int, double>> aFremd;   // clamps held by place 1 (4500, 1000 long)
    } faelle[] = {
        // Clamp 3 (2200) stands on the machining: the standing clamps 2..5 are placed anew.
        {"group 1, one place", true, 0, {{1190, 1260}, {2500, 2510}}, -1, {}},
        {"group 2 after forming, one place", true, 1, {{1190, 1260}, {2500, 2510}}, 1, {}},
        // Two places: place 0's run is narrowed by place 1's clamps 6 and 7, place 1 searches
        // with its own.
        {"group 1, two places", false, 0, {{1190, 1260}}, -1, {{6, 4600}, {7, 5300}}},
        {"group 2, two places", false, 1, {{1190, 1260}, {300, 310}}, 0, {{6, 4600}, {7, 5300}}},
        // Place 1 holds clamp 5 inside place 0's machined zone: no set for place 0.
        {"another place's clamp in the zone", false, 0, {{1190, 1260}}, -1, {{5, 3700}, {6, 4600}, {7, 5300}}},
    };
    // The table reaches both outcomes, so that neither side can pass by searching nothing.
    bool bEinePositioniert = false, bEineOhneSatz = false;
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_Bg.m_aBasisEintraege.clear();
        for (const auto& [xs, xe] : f.aElemente)
            Element(xs, xe);
        m_Plaetze.m_aAufspannplaetze.clear();
        m_Plaetze.m_aAufspannplaetze.resize(2);
        m_Plaetze.m_aAufspannplaetze[0].m_dPosition = 1000.0;
        m_Plaetze.m_aAufspannplaetze[1].m_dPosition = 4500.0;
        AchtSpannboecke(m_Maschine, m_Daten, m_Verwaltung, 6000.0);
        for (CSpannbockDaten& d : m_Daten)
            d.m_dMaxPosition = 6000.0;
        if (!f.bMitBg) {
            CBgDaten kurz = m_Bg;
            kurz.m_aBasisEintraege.clear();
            kurz.m_dLaenge = 1000.0;
            kurz.m_Kopfdaten.m_strBgName = "BG000002.01";
            for (int i = 0; i < 2; ++i) {
                CAufspannplatz& mp = m_Plaetze.m_aAufspannplaetze[static_cast<std::size_t>(i)];
                mp.m_nStatus = 1;
                mp.m_nAnzahlBg = 1;
                mp.m_apBgDaten[0] = std::make_unique<CBgDaten>(i == 0 ? m_Bg : kurz);
                mp.m_apBgDaten[0]->m_nAufspannplatz = static_cast<short>(i);
                const double L = mp.m_apBgDaten[0]->m_dLaenge;
                mp.m_dBearbeitungVon = mp.m_dPosition - 20.0;
                mp.m_dBearbeitungBis = mp.m_dPosition + L + 20.0;
                mp.m_dVerfahrVon = mp.m_dPosition;
                mp.m_dVerfahrBis = mp.m_dPosition + L;
                mp.m_abGruppeOk = {1, 1, 1};
                for (const auto& e : mp.m_apBgDaten[0]->m_aBasisEintraege)
                    mp.m_aElementGruppe[0].push_back(e.get());
            }
            for (const auto& [c, p] : f.aFremd)
                for (auto& l : m_Verwaltung.m_aSpannbockListen) {
                    CSpannbock& s = l[static_cast<std::size_t>(c)];
                    s.m_bZugeordnet = 1;
                    s.m_nPlatzPosition = 1;
                    s.m_strBgPosition = "BG000002.01";
                    s.m_dPosition = p;
                }
        }
        m_pModell = std::make_unique<CSpannbockPosModell>(
            CSpannbockPosUmgebung{&m_Ruest, &m_Plaetze, m_Temp.Pfad(), nullptr, nullptr, WzTypNamenVorgabe()}, m_Ui);
        ASSERT_TRUE(M().Oeffne(f.bMitBg ? &m_Bg : nullptr));
        if (f.nInGruppe2 >= 0) {
            auto& g0 = Platz().m_aElementGruppe[0];
            auto it = std::find_if(g0.begin(), g0.end(), [&](const CBasisEintrag* e) {
                return e->m_Bearbeitungsbereich[0] == f.aElemente[static_cast<std::size_t>(f.nInGruppe2)].first;
            });
            ASSERT_NE(it, g0.end());
            Platz().m_aElementGruppe[1].push_back(*it);
            g0.erase(it);
        }

        auto listen = M().m_aSpannbockListen;
        std::vector<CAufspannplatz> plaetze = M().m_aAufspannplaetze;
        int nGeruestet = 0;
        for (const CAufspannplatz& p : plaetze)
            nGeruestet += p.m_nStatus != 0;
        int nKern = 0;
        bool bPositioniert = false;
        using E = CSpannbockPositionierung::EGruppenErgebnis;
        for (std::size_t i = 0; i < plaetze.size() && nKern == 0; ++i) {
            if (plaetze[i].m_nStatus == 0)
                continue;
            const E e = CSpannbockPositionierung::GruppePositionieren(
                listen, plaetze[i], static_cast<short>(i), static_cast<short>(f.g), {f.g == 0 && nGeruestet <= 1},
                m_Ruest.spannbock);
            nKern = e == E::KEINE_PLATZIERUNG ? 1 : 0;
            bPositioniert = bPositioniert || e == E::POSITIONIERT;
        }

        // A place without a set ends the screen's search there; the places before keep theirs.
        EXPECT_EQ(M().PositioniereGruppe(f.g), nKern);
        EXPECT_EQ(Zustand(M().m_aSpannbockListen, M().m_aAufspannplaetze), Zustand(listen, plaetze));
        bEinePositioniert = bEinePositioniert || bPositioniert;
        bEineOhneSatz = bEineOhneSatz || nKern != 0;
        for (std::size_t c = 0; c < 8; ++c)
            EXPECT_EQ(M().m_aMarken[static_cast<std::size_t>(f.g)][c].m_dPosition,
                      M().m_aSpannbockListen[static_cast<std::size_t>(f.g)][c].m_dPosition);
    }
    EXPECT_TRUE(bEinePositioniert);
    EXPECT_TRUE(bEineOhneSatz);
}

TEST_F(SpannbockPos, Gruppe3NurGeprueftNichtsVerschoben)
{
    CBasisEintrag& bohrung = Element(1600.0, 1620.0);
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    Platz().m_aElementGruppe[2] = {Platz().m_aElementGruppe[0][0]};
    Platz().m_aElementGruppe[0].clear();
    M().OnBefehl(ID_BG_GRUPPE_3, m_Fenster);
    M().OnBefehl(ID_GRUPPENBILDUNG, m_Fenster);
    M().Aufnehmen(3);
    EXPECT_EQ(M().Ziehen(2550.0), 2550.0);
    EXPECT_EQ(M().m_aMarken[2][3].m_eFarbe, Farbe::Rot);
    M().Ablegen();
    EXPECT_EQ(Platz().m_aElementGruppe[2], (std::vector<CBasisEintrag*>{Platz().m_apBgDaten[0]->FindeBasisEintrag(bohrung.GibKennung())}));
    EXPECT_EQ(M().m_aSpannbockListen[2][3].m_dPosition, 2200.0);
    EXPECT_TRUE(M().m_bGeaendert);
}

TEST_F(SpannbockPos, LeerbereichErlaubtBlauVerbotenRot)
{
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    CBasisEintrag echt;
    echt.m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
    echt.m_Bearbeitungsbereich = {100.0, 0, 0, 110.0, 0, 10};
    CBasisEintrag leer;
    leer.m_nElementart = CBasisEintrag::BASISEINTRAG_LEERBEREICH;
    leer.m_Bearbeitungsbereich = {1180.0, 0, 0, 1260.0, 0, 10}; // under clamp 3 at 2200
    Platz().m_aElementGruppe[1] = {&echt, &leer};

    M().m_bLeerbereichErlaubt = true;
    EXPECT_TRUE(M().PruefeSpannboecke(1, 3, true));
    EXPECT_EQ(M().m_aMarken[1][3].m_eFarbe, Farbe::Blau);
    M().m_bLeerbereichErlaubt = false;
    EXPECT_FALSE(M().PruefeSpannboecke(1, 3, true));
    EXPECT_EQ(M().m_aMarken[1][3].m_eFarbe, Farbe::Rot);
    // Empty areas alone never make a clamp invalid.
    Platz().m_aElementGruppe[1] = {&leer};
    EXPECT_TRUE(M().PruefeSpannboecke(1, -1, true));
    Platz().m_aElementGruppe[1].clear();
}

TEST_F(SpannbockPos, OhneSpannbockAufDemBgInGruppe1IstGruppe3Rot)
{
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    for (auto& s : M().m_aSpannbockListen[0])
        s.m_dPosition = 5500.0;
    EXPECT_FALSE(M().PruefeSpannboecke(2, -1, true));
    for (const auto& m : M().m_aMarken[2])
        EXPECT_EQ(m.m_eFarbe, Farbe::Rot);
    EXPECT_EQ(M().m_abGruppeOk[2], 0);
    // Group 1 itself has no region rule: its clamps right of the zone are valid.
    EXPECT_TRUE(M().PruefeSpannboecke(0, -1, true));
    EXPECT_FALSE(M().PruefeSpannboecke(3, -1, true));
    EXPECT_FALSE(M().PruefeSpannboecke(0, 8, true));
}

TEST_F(SpannbockPos, DoppelklickWaehltElementImGezeichnetenRechteck)
{
    CBasisEintrag& a = Element(100.0, 110.0);
    CBasisEintrag& b = Element(800.0, 810.0);
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    CBgDaten& bg = *Platz().m_apBgDaten[0];
    CBasisEintrag& ka = *bg.FindeBasisEintrag(a.GibKennung());
    CBasisEintrag& kb = *bg.FindeBasisEintrag(b.GibKennung());
    ka.m_rcTreffer = {10, 10, 20, 20};
    kb.m_rcTreffer = {30, 10, 40, 14};
    ASSERT_EQ(M().m_pAktuellesElement, &ka);
    EXPECT_FALSE(M().Doppelklick(15, 15)); // the current element: nothing
    EXPECT_FALSE(M().Doppelklick(50, 12));
    kb.m_nStatus = 1;
    EXPECT_FALSE(M().Doppelklick(35, 12)); // status other than 0 selects nothing
    kb.m_nStatus = 0;
    EXPECT_TRUE(M().Doppelklick(35, 12));
    EXPECT_EQ(M().m_pAktuellesElement, &kb);
    EXPECT_EQ(m_Ui.m_aHinweise, (std::vector<int>{0}));
}

TEST_F(SpannbockPos, TastenMenueUndWerkzeugleiste)
{
    const auto& t = CSpannbockPosModell::Tasten();
    EXPECT_EQ(t[1].nBefehl, 32843u);
    EXPECT_EQ(t[4].nText, 33205);
    EXPECT_EQ(t[5].nBefehl, 33074u);
    EXPECT_EQ(t[6].nBefehl, 33084u);
    EXPECT_EQ(t[7].nBefehl, 0u);
    EXPECT_EQ(t[11].nBefehl, 33127u);
    ASSERT_TRUE(M().Oeffne(&m_Bg));
    auto leiste = M().ToolBar();
    ASSERT_EQ(leiste.size(), 5u);
    EXPECT_EQ(leiste[3].nID, 33378u);
    EXPECT_EQ(leiste[3].iImage, 7);
    M().OnBefehl(ID_LEERBEREICH_VERBOTEN, m_Fenster);
    leiste = M().ToolBar();
    EXPECT_EQ(leiste[3].nID, 33377u);
    EXPECT_EQ(leiste[3].iImage, 6);
    EXPECT_EQ(CSpannbockPosModell::Menue().size(), 4u);
}

} // namespace
