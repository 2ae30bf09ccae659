// The test display without windows: collecting and ordering the elements of a group, the
// current element, the frame's flags, keys and enables, and the operator handshake.
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CDebugFake : public IBgDebugOberflaeche {
public:
    void Warte(const bool& bWarten) override
    {
        ++m_nWarten;
        m_bWartetBeimAufruf = bWarten;
    }
    void Aktualisiere() override { ++m_nAktualisiert; }
    int m_nWarten = 0;
    bool m_bWartetBeimAufruf = false;
    int m_nAktualisiert = 0;
};

// Two places, each with a pass of its own; elements named by a letter.
class CBgDebug : public ::testing::Test {
protected:
    CBgDebug()
    {
        m_pPlaetze = &m_Plaetze;
        m_Plaetze.m_aAufspannplaetze.resize(3);
    }

    CBasisEintrag* Element(int nBg, const std::string& name)
    {
        auto e = std::make_unique<CBasisEintrag>();
        e->m_pBgDaten = &m_Bg[nBg];
        *e->m_pstrElementname = name;
        m_Bg[nBg].m_aBasisEintraege.push_back(std::move(e));
        return m_Bg[nBg].m_aBasisEintraege.back().get();
    }
    static void Vor(CBasisEintrag* vorgaenger, CBasisEintrag* e) { e->m_nVorgaenger = vorgaenger->GibKennung(); }
    void Belege(std::size_t nPlatz, int nGruppe, std::vector<CBasisEintrag*> elemente)
    {
        auto& p = m_Plaetze.m_aAufspannplaetze[nPlatz];
        p.m_nStatus = 1;
        p.m_aElementGruppe[static_cast<std::size_t>(nGruppe)] = std::move(elemente);
    }
    std::string Folge() const
    {
        std::string s;
        for (const CBasisEintrag* e : m_Modell.m_aElemente)
            s += *e->m_pstrElementname;
        return s;
    }

    CBgDaten m_Bg[2];
    CAufspannplatzVerwaltung m_Plaetze;
    CAufspannplatzVerwaltung* m_pPlaetze = nullptr;
    CDebugFake m_Fake;
    CBgDebugModell m_Modell{m_Fake, m_pPlaetze};
};

TEST_F(CBgDebug, Ordnung)
{
    struct SFall {
        const char* name;
        std::vector<std::pair<char, char>> vor; // (predecessor, element)
        const char* erwartet;
    } const faelle[] = {
        {"no links: collected order", {}, "ABCDE"},
        {"a predecessor later in the list moves before its element", {{'D', 'B'}}, "ADBCE"},
        {"a chain ends predecessor-first", {{'E', 'D'}, {'D', 'C'}, {'C', 'B'}}, "AEDCB"},
        {"a predecessor earlier stays", {{'A', 'C'}}, "ABCDE"},
        {"a two-element cycle ends the ordering where it stands", {{'D', 'B'}, {'B', 'D'}}, "ABCDE"},
        {"an element that is its own predecessor ends it", {{'C', 'C'}, {'E', 'D'}}, "ABCDE"},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_Bg[0].m_aBasisEintraege.clear();
        std::vector<CBasisEintrag*> el;
        for (char c = 'A'; c <= 'E'; ++c)
            el.push_back(Element(0, std::string(1, c)));
        for (auto [v, e] : f.vor)
            Vor(el[static_cast<std::size_t>(v - 'A')], el[static_cast<std::size_t>(e - 'A')]);
        Belege(0, 0, el);
        m_Modell.ElementeSammeln();
        EXPECT_EQ(Folge(), f.erwartet);
    }
}

TEST_F(CBgDebug, SammelnNachGruppeUndPlatz)
{
    CBasisEintrag* a = Element(0, "A");
    CBasisEintrag* b = Element(0, "B");
    CBasisEintrag* c = Element(1, "C");
    CBasisEintrag* x = Element(1, "X"); // group 2 on place 2
    CBasisEintrag* z = Element(1, "Z"); // its predecessor is in another group
    Vor(x, z);
    Belege(0, 0, {a, b});
    Belege(2, 0, {z, c});
    Belege(2, 1, {x});
    m_Plaetze.m_aAufspannplaetze[1].m_aElementGruppe[0] = {x}; // status 0: not collected

    m_Modell.ElementeSammeln();
    EXPECT_EQ(Folge(), "ABZC") << "places in order; Z's predecessor is not collected: the rest stays";
    EXPECT_EQ(m_Modell.m_pAktuellesElement, a);
    EXPECT_EQ(m_Modell.m_pAktuelleBgDaten, &m_Bg[0]);

    // The current element stays while it is listed.
    m_Modell.m_pAktuellesElement = c;
    m_Modell.AktuellesElementSetzen();
    EXPECT_EQ(m_Modell.m_pAktuelleBgDaten, &m_Bg[1]);

    // Group 2; choosing it again does not rebuild.
    const int nVorher = m_Fake.m_nAktualisiert;
    ASSERT_TRUE(m_Modell.OnBefehl(ID_BG_GRUPPE_2));
    EXPECT_EQ(Folge(), "X");
    EXPECT_EQ(m_Modell.m_pAktuellesElement, x);
    EXPECT_TRUE(m_Modell.IstGeprueft(ID_BG_GRUPPE_2));
    EXPECT_FALSE(m_Modell.IstGeprueft(ID_BG_GRUPPE_1));
    const int nNach = m_Fake.m_nAktualisiert;
    EXPECT_GT(nNach, nVorher);
    m_Modell.m_aElemente.clear();
    m_Modell.OnBefehl(ID_BG_GRUPPE_2);
    EXPECT_TRUE(m_Modell.m_aElemente.empty());
    EXPECT_EQ(m_Fake.m_nAktualisiert, nNach);

    // No occupied place: empty list, no current element.
    for (auto& p : m_Plaetze.m_aAufspannplaetze)
        p.m_nStatus = 0;
    m_Modell.Fokus();
    EXPECT_TRUE(m_Modell.m_aElemente.empty());
    EXPECT_EQ(m_Modell.m_pAktuellesElement, nullptr);
    EXPECT_EQ(m_Modell.m_pAktuelleBgDaten, nullptr);
    // Nor without clamping places at all.
    m_pPlaetze = nullptr;
    m_Modell.ElementeSammeln();
    EXPECT_TRUE(m_Modell.m_aElemente.empty());
}

TEST_F(CBgDebug, SchalterTastenUndHandschlag)
{
    // Single step on: test operation on, both checked; test operation off: single step off.
    m_Modell.OnBefehl(ID_EINZELSCHRITT);
    EXPECT_TRUE(m_Modell.IstGeprueft(ID_EINZELSCHRITT));
    EXPECT_TRUE(m_Modell.IstGeprueft(ID_TESTBETRIEB));
    EXPECT_TRUE(m_Modell.Testbetrieb());
    m_Modell.OnBefehl(ID_TESTBETRIEB);
    EXPECT_FALSE(m_Modell.m_bTestbetrieb);
    EXPECT_FALSE(m_Modell.m_bEinzelschritt);

    // Nobody waits: 32838 disabled, key 1 absent.
    EXPECT_FALSE(m_Modell.IstAktiv(ID_TESTANZEIGE));
    const std::vector<SFunktionstaste> ohne = {{0, 243, 33088}, {9, 32846, 33090}, {10, 32888, 33092},
                                               {11, 33127, 33112}};
    EXPECT_EQ(m_Modell.Tasten(), ohne);

    // The set-up waits: the window is asked to wait with the flag set; key 1 is there.
    m_Modell.WarteAufBediener();
    EXPECT_EQ(m_Fake.m_nWarten, 1);
    EXPECT_TRUE(m_Fake.m_bWartetBeimAufruf);
    EXPECT_TRUE(m_Modell.IstAktiv(ID_TESTANZEIGE));
    ASSERT_EQ(m_Modell.Tasten().size(), 5u);
    EXPECT_EQ(m_Modell.Tasten()[1], (SFunktionstaste{1, 32838, 33390}));
    // Test operation off does not release it; 32838 does and forgets the current element.
    m_Modell.OnBefehl(ID_TESTBETRIEB);
    m_Modell.OnBefehl(ID_TESTBETRIEB);
    EXPECT_TRUE(m_Modell.m_bWarten);
    m_Modell.m_pAktuellesElement = Element(0, "A");
    ASSERT_TRUE(m_Modell.OnBefehl(ID_TESTANZEIGE));
    EXPECT_FALSE(m_Modell.m_bWarten);
    EXPECT_EQ(m_Modell.m_pAktuellesElement, nullptr);
    // The display going ends a wait as "continue".
    m_Modell.WarteAufBediener();
    m_Modell.Beende();
    EXPECT_FALSE(m_Modell.m_bWarten);
    EXPECT_FALSE(m_Modell.OnBefehl(ID_HAUPTMENUE)) << "the frame switches screens";
}

TEST_F(CBgDebug, ZwischenstaendeDerSpannbocksuche)
{
    CSpannbockVerwaltung spannboecke;
    struct SFall {
        bool bTest, bSchritt;
        int nZustand;
        int nWarten, nAktualisiert;
    } const faelle[] = {
        {false, false, 7, 0, 0}, {false, false, 8, 0, 0}, {true, false, 7, 0, 0},
        {true, false, 8, 0, 1},  {true, true, 7, 1, 1},   {true, true, 8, 1, 1},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.nZustand) + (f.bTest ? " test" : "") + (f.bSchritt ? " step" : ""));
        m_Modell.m_bTestbetrieb = f.bTest;
        m_Modell.m_bEinzelschritt = f.bSchritt;
        m_Fake = CDebugFake{};
        m_Modell.Zwischenstand(f.nZustand, spannboecke);
        EXPECT_EQ(m_Fake.m_nWarten, f.nWarten);
        EXPECT_EQ(m_Fake.m_nAktualisiert, f.nAktualisiert);
        m_Modell.OnBefehl(ID_TESTANZEIGE);
    }
}

TEST_F(CBgDebug, NachDemAbruestenWirdNeuGesammelt)
{
    // The set-up takes a failed pass off and tells the display: the elements of that pass are
    // gone, so neither the list nor the current element may still point at them.
    CBasisEintrag* a = Element(0, "A");
    CBasisEintrag* b = Element(1, "B");
    Belege(0, 0, {a});
    Belege(2, 0, {b});
    m_Modell.ElementeSammeln();
    m_Modell.SetzeAktuell(b);
    auto& platz = m_Plaetze.m_aAufspannplaetze[2];
    platz.m_nStatus = 0;
    platz.m_aElementGruppe[0].clear();
    const int nVorher = m_Fake.m_nAktualisiert;
    m_Modell.Aktualisieren();
    EXPECT_EQ(Folge(), "A");
    EXPECT_EQ(m_Modell.m_pAktuellesElement, a);
    EXPECT_EQ(m_Fake.m_nAktualisiert, nVorher + 1);
}

} // namespace
