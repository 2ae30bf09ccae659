// Setting passes up on the clamping places and taking them off, and taking reached clamp
// positions over. Expected values derived by hand.
//
// Fixture: machine X 0..6000, clearance 3, parking width 150, keep tolerance 0.5, end margin 20,
// X allowance around a pass 20; 8 clamps 100 wide at 100 + 700c, limits 0..6000; ten places at
// 1000, 2000 ... 10000. Passes have Lmax 1800 and elements of kind 1 whose machining range the
// NC fake leaves as given.

#include "AchtSpannboecke.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class FakeNc : public ISpannbockNc {
public:
    int PruefeSpannbockKollision(const CBasisEintrag&, int, const CParameterArray&) override { return 0; }
    int BerechneBearbeitungsbereich(CBasisEintrag&) override
    {
        ++m_nBerechnet;
        return 0;
    }
    int PruefeBearbeitbarkeit(const CBasisEintrag& e) override
    {
        return m_Abgelehnt.count(e.m_nAufspannplatz) ? 1 : 0;
    }
    std::set<int> m_Abgelehnt; // places on which no element can be machined
    int m_nBerechnet = 0;
};

class FakeMasken : public ISpannbockMaskenAusgabe {
public:
    void SchreibeSpannbockMasken(const std::array<std::uint8_t, 4>& ab) override
    {
        m_abMasken = ab;
        ++m_nGeschrieben;
    }
    std::array<std::uint8_t, 4> m_abMasken{0xEE, 0xEE, 0xEE, 0xEE};
    int m_nGeschrieben = 0;
};

class FakeRuestFehler : public IBgRuestFehler {
public:
    void SetzeBgRuestFehler(int nWert, const std::string& name) override
    {
        m_aAufrufe.emplace_back(nWert, name);
    }
    std::vector<std::pair<int, std::string>> m_aAufrufe;
};

class FakeSenke : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten& d) override { m_aGezeigt.push_back(d); }
    std::vector<CFehlerDaten> m_aGezeigt;
};

class FakeAnsicht : public IBearbeitungsAnzeige {
public:
    void BgAbgeruestet(const std::string& name) override { m_aNamen.push_back(name); }
    std::vector<std::string> m_aNamen;
};

class FakeTestanzeige : public IRuestTestanzeige {
public:
    bool Testbetrieb() const override { return m_bTestbetrieb; }
    void WarteAufBediener() override
    {
        ++m_nGewartet;
        if (m_beiWarten)
            m_beiWarten();
    }
    void Aktualisieren() override
    {
        if (m_beiAktualisieren)
            m_beiAktualisieren();
    }
    bool m_bTestbetrieb = true;
    int m_nGewartet = 0;
    std::function<void()> m_beiWarten, m_beiAktualisieren;
};

class FakeSpeicher : public IKonfigurationSpeicher {
public:
    bool SpeichereKonfiguration() override
    {
        ++m_nGespeichert;
        return true;
    }
    int m_nGespeichert = 0;
};

void ErwarteGleich(const CSpannbock& a, const CSpannbock& b)
{
    EXPECT_EQ(a.m_bVerfahren, b.m_bVerfahren);
    EXPECT_EQ(a.m_bZugeordnet, b.m_bZugeordnet);
    EXPECT_EQ(a.m_nVerfahrAuftrag, b.m_nVerfahrAuftrag);
    EXPECT_EQ(a.m_strBgPosition, b.m_strBgPosition);
    EXPECT_EQ(a.m_nPlatzPosition, b.m_nPlatzPosition);
    EXPECT_DOUBLE_EQ(a.m_dPosition, b.m_dPosition);
    EXPECT_EQ(a.m_strBgMin, b.m_strBgMin);
    EXPECT_EQ(a.m_nPlatzMin, b.m_nPlatzMin);
    EXPECT_DOUBLE_EQ(a.m_dMinPosition, b.m_dMinPosition);
    EXPECT_EQ(a.m_strBgMax, b.m_strBgMax);
    EXPECT_EQ(a.m_nPlatzMax, b.m_nPlatzMax);
    EXPECT_DOUBLE_EQ(a.m_dMaxPosition, b.m_dMaxPosition);
}

void ErwarteListenGleich(const CSpannbockVerwaltung& a, const CSpannbockVerwaltung& b)
{
    for (std::size_t l = 0; l < 4; ++l) {
        ASSERT_EQ(a.m_aSpannbockListen[l].size(), b.m_aSpannbockListen[l].size());
        for (std::size_t c = 0; c < a.m_aSpannbockListen[l].size(); ++c) {
            SCOPED_TRACE(::testing::Message() << "list " << l << " clamp " << c);
            ErwarteGleich(a.m_aSpannbockListen[l][c], b.m_aSpannbockListen[l][c]);
        }
    }
}

// The table, its clamps and the fakes; table rows build one each.
struct CRuestTisch {
    CRuestTisch()
    {
        AchtSpannboecke(m_Maschine, m_Daten, m_Spannboecke, 6000.0);
        m_Maschine.m_dMinProfilueberstand = 20.0;
        for (CSpannbockDaten& d : m_Daten) {
            d.m_dMinPosition = 0.0;
            d.m_dMaxPosition = 6000.0;
        }
        m_Plaetze.m_aAufspannplaetze.resize(10);
        for (std::size_t i = 0; i < 10; ++i)
            m_Plaetze.m_aAufspannplaetze[i].m_dPosition = 1000.0 * static_cast<double>(i + 1);
        m_Umgebung.spannbock = {&m_Maschine, &m_Daten, nullptr, &m_Senke, 0.5};
        m_Umgebung.pSpannbockVerwaltung = &m_Spannboecke;
        m_Umgebung.spannbock.pNc = &m_Nc;
        m_Umgebung.pMasken = &m_Masken;
        m_Umgebung.pRuestFehler = &m_RuestFehler;
        m_Umgebung.pBearbeitungsAnzeige = &m_Ansicht;
    }

    static std::unique_ptr<CBgDaten> Bg(const std::string& name, double L)
    {
        auto bg = std::make_unique<CBgDaten>();
        bg->m_dLaenge = L;
        bg->m_ProfilDaten.m_dMaxSpannbockabstand = 1800.0;
        bg->m_Kopfdaten.m_strBgName = name;
        return bg;
    }
    // An element of kind 1 measured from the profile start, machined at pass X xs..xe, below
    // the clamps' top.
    static CBasisEintrag& Element(CBgDaten& bg, double xs, double xe)
    {
        auto& a = bg.m_aBasisEintraege;
        a.push_back(std::make_unique<CBasisEintrag>());
        CBasisEintrag& e = *a.back();
        e.m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
        e.m_bSpiegelachsenCode = 1;
        e.m_Bearbeitungsbereich = {xs, 0, 0, xe, 0, 0};
        e.m_Verfahrbereich = {xs, 0, 0, xe, 0, 0};
        *e.m_pstrElementname = "E" + std::to_string(a.size());
        e.m_pBgDaten = &bg;
        return e;
    }

    short Ruest(const CBgDaten& bg, bool bAnzeigen = true)
    {
        m_abVersuche.assign(m_Plaetze.m_aAufspannplaetze.size(), 1);
        return m_Plaetze.Ruesten(bg, m_abVersuche, bAnzeigen, true, m_Umgebung);
    }

    // Occupies place i by hand, as the set-up would, without clamps.
    void Belege(std::size_t i, std::int16_t nGruppe, std::int16_t nMaske, double L = 500.0)
    {
        CAufspannplatz& p = m_Plaetze.m_aAufspannplaetze[i];
        p.m_nStatus = PLATZ_GERUESTET;
        p.m_nSpannbockgruppe = nGruppe;
        p.m_nSpannbockMaske = nMaske;
        p.m_apBgDaten[0] = Bg("BG00000" + std::to_string(i) + ".01", L);
        p.m_nAnzahlBg = 1;
        p.m_dBearbeitungVon = p.m_dPosition - 20.0;
        p.m_dBearbeitungBis = p.m_dPosition + L + 20.0;
    }

    // Clamp 0 held by another pass at 877 in every list: the clamp search finds no set for the
    // 3000 mm pass on place 0 in either set-up pass (the search's own case).
    void Festgehalten877()
    {
        for (auto& l : m_Spannboecke.m_aSpannbockListen) {
            l[0].m_bZugeordnet = 1;
            l[0].m_dPosition = 877.0;
            l[0].m_nPlatzPosition = 9;
        }
    }

    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_Daten;
    CSpannbockVerwaltung m_Spannboecke;
    CAufspannplatzVerwaltung m_Plaetze;
    FakeNc m_Nc;
    FakeMasken m_Masken;
    FakeRuestFehler m_RuestFehler;
    FakeSenke m_Senke;
    FakeAnsicht m_Ansicht;
    CAufspannplatzUmgebung m_Umgebung;
    std::vector<char> m_abVersuche;
};

class Ruesten : public ::testing::Test, public CRuestTisch {};

double Pos(const CSpannbockVerwaltung& v, std::size_t l, std::size_t c)
{
    return v.m_aSpannbockListen[l][c].m_dPosition;
}

// The 3000 mm pass on an empty table: place 0 takes it with clamp group 1, and the clamps
// stand as the clamp search puts them for that place alone.
TEST_F(Ruesten, LangerBgAufLeeremTisch)
{
    auto bg = Bg("BG000001.01", 3000.0);
    Element(*bg, 500.0, 510.0);
    ASSERT_EQ(Ruest(*bg), 0);

    const CAufspannplatz& p = m_Plaetze.m_aAufspannplaetze[0];
    EXPECT_EQ(p.m_nStatus, PLATZ_GERUESTET);
    EXPECT_EQ(p.m_nSpannbockgruppe, 1);
    EXPECT_EQ(p.m_nAnzahlBg, 1);
    EXPECT_EQ(p.m_bElementArt1, 1);
    EXPECT_EQ(p.m_bElementArt2, 0);
    EXPECT_DOUBLE_EQ(p.m_dBearbeitungVon, 980.0);
    EXPECT_DOUBLE_EQ(p.m_dBearbeitungBis, 4020.0);
    EXPECT_DOUBLE_EQ(p.m_dVerfahrVon, 1000.0);
    EXPECT_DOUBLE_EQ(p.m_dVerfahrBis, 4000.0);
    ASSERT_TRUE(p.m_apBgDaten[0]);
    EXPECT_NE(p.m_apBgDaten[0].get(), bg.get());
    EXPECT_EQ(p.m_apBgDaten[0]->m_nAufspannplatz, 0);
    EXPECT_EQ(p.m_apBgDaten[0]->m_aBasisEintraege[0]->m_nAufspannplatz, 0);
    // The caller's pass is not changed.
    EXPECT_EQ(bg->m_nAufspannplatz, -1);
    EXPECT_EQ(bg->m_aBasisEintraege[0]->m_nAufspannplatz, -1);

    const double soll[] = {1300.15, 2066.7167, 2833.2833, 3599.85, 4023, 4179, 4335, 5000};
    for (std::size_t c = 0; c < 8; ++c)
        for (std::size_t l = 0; l < 4; ++l)
            EXPECT_NEAR(Pos(m_Spannboecke, l, c), soll[c], 1e-4) << "list " << l << " clamp " << c;
    EXPECT_EQ(p.m_nSpannbockMaske, 0x0F);
    EXPECT_EQ(m_Masken.m_abMasken, (std::array<std::uint8_t, 4>{0x0F, 0, 0, 0}));
    EXPECT_EQ(m_RuestFehler.m_aAufrufe, (std::vector<std::pair<int, std::string>>{{0, "BG000001.01"}}));
    EXPECT_TRUE(m_Senke.m_aGezeigt.empty());
    // Place 0 was accepted at once: the later places were not looked at.
    EXPECT_EQ(m_abVersuche[0], 0);
    EXPECT_EQ(m_abVersuche[1], 1);
}

// A 500 mm pass, then the 3000 mm pass: the first takes place 0 with clamps 0 and 1, the free
// edge behind it (1000 + 500 + 20) sends the second to place 1 with clamp group 2.
TEST_F(Ruesten, KurzerUndLangerBg)
{
    auto kurz = Bg("BG000001.01", 500.0);
    auto lang = Bg("BG000002.01", 3000.0);
    ASSERT_EQ(Ruest(*kurz), 0);
    EXPECT_NEAR(Pos(m_Spannboecke, 0, 0), 1083.375, 1e-4);
    EXPECT_NEAR(Pos(m_Spannboecke, 0, 1), 1316.625, 1e-4);
    EXPECT_EQ(m_Masken.m_abMasken, (std::array<std::uint8_t, 4>{0x03, 0, 0, 0}));

    ASSERT_EQ(Ruest(*lang), 1);
    EXPECT_EQ(m_Plaetze.m_aAufspannplaetze[1].m_nSpannbockgruppe, 2);
    const double soll[] = {1083.375, 1316.625, 2300.15, 3066.7167, 3833.2833, 4599.85, 5023, 5179};
    for (std::size_t c = 0; c < 8; ++c)
        EXPECT_NEAR(Pos(m_Spannboecke, 0, c), soll[c], 1e-4) << "clamp " << c;
    for (std::size_t c = 2; c < 6; ++c) {
        EXPECT_EQ(m_Spannboecke.m_aSpannbockListen[0][c].m_nPlatzPosition, 1);
        EXPECT_EQ(m_Spannboecke.m_aSpannbockListen[0][c].m_strBgPosition, "BG000002.01");
    }
    EXPECT_EQ(m_Masken.m_abMasken, (std::array<std::uint8_t, 4>{0x03, 0x3C, 0, 0}));
}

// Taking the only pass off gives back the lists as they were before its set-up: limits and
// names released, and every move it caused dropped because nothing needs it any more.
TEST_F(Ruesten, AbruestenStelltListenWiederHer)
{
    const CSpannbockVerwaltung vorher = m_Spannboecke;
    auto bg = Bg("BG000001.01", 3000.0);
    ASSERT_EQ(Ruest(*bg), 0);
    const std::array<std::uint8_t, 4> abMasken = m_Masken.m_abMasken;

    EXPECT_EQ(m_Plaetze.Abruesten(0, ABRUESTEN_NORMAL, true, m_Umgebung), 0);
    ErwarteListenGleich(m_Spannboecke, vorher);
    const CAufspannplatz& p = m_Plaetze.m_aAufspannplaetze[0];
    EXPECT_EQ(p.m_nStatus, 0);
    EXPECT_EQ(p.m_nSpannbockgruppe, 0);
    EXPECT_EQ(p.m_nSpannbockMaske, 0);
    EXPECT_FALSE(p.m_apBgDaten[0]);
    EXPECT_TRUE(p.m_aElementGruppe[0].empty());
    // The ranges stay; the PLC image is the coordination's to clear.
    EXPECT_DOUBLE_EQ(p.m_dBearbeitungBis, 4020.0);
    EXPECT_EQ(m_Masken.m_abMasken, abMasken);
    EXPECT_EQ(m_Ansicht.m_aNamen, (std::vector<std::string>{"BG000001.01"}));
    EXPECT_TRUE(m_Senke.m_aGezeigt.empty());
}

// The set-up's refusals and the place search, one row each.
TEST_F(Ruesten, Grenzfaelle)
{
    struct SFall {
        const char* name;
        std::function<void(CRuestTisch&, CBgDaten&)> vorbereiten;
        short nErgebnis;
        int nOrt;   // expected error location when the set-up fails
        short nNr;
    };
    auto elementArt = [](unsigned char nArt) {
        return [nArt](CRuestTisch&, CBgDaten& bg) { Element(bg, 100, 110).m_nElementart = nArt; };
    };
    auto bezugsende = [](unsigned char nCode) {
        return [nCode](CRuestTisch&, CBgDaten& bg) { Element(bg, 100, 110).m_bSpiegelachsenCode = nCode; };
    };
    const SFall faelle[] = {
        {"no places", [](CRuestTisch& t, CBgDaten&) { t.m_Plaetze.m_aAufspannplaetze.clear(); },
         RUESTEN_KEIN_PLATZ, 34004, 35},
        {"no try flags", [](CRuestTisch& t, CBgDaten&) { t.m_abVersuche.assign(10, 0); },
         RUESTEN_KEIN_PLATZ, 34004, 35},
        {"reference end 0", bezugsende(0), RUESTEN_FEHLER, 34002, 100},
        {"reference end 3", bezugsende(3), RUESTEN_FEHLER, 34002, 100},
        // The kind does not decide: every evaluated element is a cut-out.
        {"element kind 0 from the profile start", elementArt(0), 0, 0, 0},
        {"empty areas are fine", elementArt(CBasisEintrag::BASISEINTRAG_LEERBEREICH), 0, 0, 0},
        {"four clamp groups in use",
         [](CRuestTisch& t, CBgDaten&) {
             for (std::size_t i = 6; i < 10; ++i)
                 t.Belege(i, static_cast<std::int16_t>(i - 5), 0);
         },
         RUESTEN_KEINE_SPANNBOCKGRUPPE, 34006, 83},
        // 1000 + 1200 + 20 is the free edge: place 1 at 2000 is skipped, place 2 taken.
        {"place below the free edge", [](CRuestTisch& t, CBgDaten&) { t.Belege(0, 1, 0x03, 1200.0); }, 2, 0, 0},
        // The travel end at place 0 already lies beyond X 6000.
        {"travel beyond the machine",
         [](CRuestTisch&, CBgDaten& bg) { Element(bg, 100, 110).m_Verfahrbereich[3] = 5100.0; },
         RUESTEN_KEIN_PLATZ, 34004, 35},
        // A set-up place further right within the pass's length plus margin rejects place 0.
        // 1000 + 1200 + 20 runs into place 1's pass at 2000; place 2 lies behind its free edge.
        {"conflict with a place to the right", [](CRuestTisch& t, CBgDaten& bg) {
             bg.m_dLaenge = 1200.0;
             t.Belege(1, 1, 0x3C);
         }, 2, 0, 0},
        {"elements not machinable on place 0", [](CRuestTisch& t, CBgDaten& bg) {
             Element(bg, 100, 110);
             t.m_Nc.m_Abgelehnt = {0};
         }, 1, 0, 0},
        // A clamp of another place at 877 leaves no set for place 0 in either pass (the search's
        // own row); place 1 lies clear of it.
        {"clamp search fails on place 0", [](CRuestTisch& t, CBgDaten& bg) {
             bg.m_dLaenge = 3000.0;
             t.Festgehalten877();
         }, 1, 0, 0},
        // Every attempt fails after its place was occupied: everything is put back.
        {"no place can machine it", [](CRuestTisch& t, CBgDaten& bg) {
             Element(bg, 100, 110);
             t.m_Nc.m_Abgelehnt = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
         }, RUESTEN_KEIN_PLATZ, 34004, 35},
        {"clamp search fails on the only place tried", [](CRuestTisch& t, CBgDaten& bg) {
             bg.m_dLaenge = 3000.0;
             t.Festgehalten877();
             t.m_abVersuche.assign(10, 0);
             t.m_abVersuche[0] = 1;
         }, RUESTEN_KEIN_PLATZ, 34004, 35},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CRuestTisch t;
        auto bg = Bg("BG000009.01", 500.0);
        t.m_abVersuche.assign(10, 1);
        fall.vorbereiten(t, *bg);
        const CAufspannplatzVerwaltung plaetzeVorher = t.m_Plaetze;
        const CSpannbockVerwaltung listenVorher = t.m_Spannboecke;
        const short nErgebnis = t.m_Plaetze.Ruesten(*bg, t.m_abVersuche, true, true, t.m_Umgebung);
        EXPECT_EQ(nErgebnis, fall.nErgebnis);
        ASSERT_EQ(t.m_RuestFehler.m_aAufrufe.size(), 1u);
        EXPECT_EQ(t.m_RuestFehler.m_aAufrufe[0].first, nErgebnis < 0 ? 1 : 0);
        if (nErgebnis >= 0) {
            EXPECT_EQ(t.m_Plaetze.m_aAufspannplaetze[static_cast<std::size_t>(nErgebnis)].m_nStatus,
                      PLATZ_GERUESTET);
            // The places tried before and given up are free again.
            for (short i = 0; i < nErgebnis; ++i)
                EXPECT_EQ(t.m_Plaetze.m_aAufspannplaetze[static_cast<std::size_t>(i)].m_nStatus,
                          plaetzeVorher.m_aAufspannplaetze[static_cast<std::size_t>(i)].m_nStatus);
            continue;
        }
        const CFehlerDaten& d = t.m_Plaetze.m_FehlerInfo.m_Daten;
        EXPECT_EQ(d.m_nFehlerort, fall.nOrt);
        EXPECT_EQ(d.m_nFehlerNr, fall.nNr);
        ASSERT_EQ(t.m_Senke.m_aGezeigt.size(), 1u);
        EXPECT_EQ(t.m_Senke.m_aGezeigt[0].m_nFehlerort, fall.nOrt);
        // A failure leaves places, lists and the PLC masks as they were.
        EXPECT_EQ(t.m_Masken.m_nGeschrieben, 0);
        ErwarteListenGleich(t.m_Spannboecke, listenVorher);
        ASSERT_EQ(t.m_Plaetze.m_aAufspannplaetze.size(), plaetzeVorher.m_aAufspannplaetze.size());
        for (std::size_t i = 0; i < plaetzeVorher.m_aAufspannplaetze.size(); ++i) {
            const CAufspannplatz& a = t.m_Plaetze.m_aAufspannplaetze[i];
            const CAufspannplatz& b = plaetzeVorher.m_aAufspannplaetze[i];
            EXPECT_EQ(a.m_nStatus, b.m_nStatus);
            EXPECT_EQ(a.m_nSpannbockgruppe, b.m_nSpannbockgruppe);
            EXPECT_EQ(a.m_dBearbeitungVon, b.m_dBearbeitungVon);
            EXPECT_EQ(a.m_dBearbeitungBis, b.m_dBearbeitungBis);
            EXPECT_EQ(a.m_apBgDaten[0] != nullptr, b.m_apBgDaten[0] != nullptr);
        }
    }
}

// The end marks of the place are the reference ends of its elements, whatever their kind: the
// program head gives the zero point of each marked end and no other.
TEST_F(Ruesten, EndmarkenSindDieBezugsendenDerElemente)
{
    struct SFall {
        const char* name;
        std::vector<unsigned char> aCodes;
        std::uint8_t bArt1, bArt2;
    } faelle[] = {
        {"profile start only (side 5)", {1, 1}, 1, 0},
        {"profile end only", {2}, 0, 1},
        {"sides 1 and 6", {1, 2}, 1, 1},
        {"end first", {2, 2, 1}, 1, 1},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CRuestTisch t;
        auto bg = Bg("BG000001.01", 500.0);
        for (unsigned char c : f.aCodes)
            Element(*bg, 100, 110).m_bSpiegelachsenCode = c;
        const short p = t.Ruest(*bg);
        ASSERT_EQ(p, 0);
        const CAufspannplatz& platz = t.m_Plaetze.m_aAufspannplaetze[0];
        EXPECT_EQ(platz.m_bElementArt1, f.bArt1);
        EXPECT_EQ(platz.m_bElementArt2, f.bArt2);
    }
}

TEST_F(Ruesten, UnbekanntesBezugsendeNenntElementVorJedemPlatz)
{
    auto bg = Bg("BG000001.01", 500.0);
    Element(*bg, 100, 110);
    Element(*bg, 200, 210).m_bSpiegelachsenCode = 0;
    EXPECT_EQ(Ruest(*bg, false), RUESTEN_FEHLER);
    EXPECT_EQ(m_Plaetze.m_FehlerInfo.m_Daten.m_strDatei, "E2");
    EXPECT_TRUE(m_Senke.m_aGezeigt.empty()); // not shown unless asked
    EXPECT_EQ(m_Nc.m_nBerechnet, 1);
    for (char f : m_abVersuche)
        EXPECT_EQ(f, 1);
}

// A place left after the travel end's stop keeps its try flag: it was never looked at.
TEST_F(Ruesten, VerfahrendeBeendetSuche)
{
    auto bg = Bg("BG000001.01", 500.0);
    Element(*bg, 100, 110).m_Verfahrbereich[3] = 5100.0;
    EXPECT_EQ(Ruest(*bg), RUESTEN_KEIN_PLATZ);
    EXPECT_EQ(m_abVersuche[0], 0);
    for (std::size_t i = 1; i < 10; ++i)
        EXPECT_EQ(m_abVersuche[i], 1) << i;
}

// After four groups are used, removing the place with group 2 frees that number for the next.
TEST_F(Ruesten, FreigewordeneGruppe)
{
    for (std::size_t i = 6; i < 10; ++i)
        Belege(i, static_cast<std::int16_t>(i - 5), static_cast<std::int16_t>(1 << (i - 6)));
    auto bg = Bg("BG000001.01", 500.0);
    ASSERT_EQ(Ruest(*bg), RUESTEN_KEINE_SPANNBOCKGRUPPE);
    ASSERT_EQ(m_Plaetze.Abruesten(7, ABRUESTEN_ERZWUNGEN, false, m_Umgebung), 0);
    ASSERT_EQ(Ruest(*bg), 0);
    EXPECT_EQ(m_Plaetze.m_aAufspannplaetze[0].m_nSpannbockgruppe, 2);
    // Group 2 now carries place 0's clamps; the other bytes keep their places' masks.
    EXPECT_EQ(m_Masken.m_abMasken, (std::array<std::uint8_t, 4>{0x01, 0x03, 0x04, 0x08}));
}

// Twelve places within the machine and only the last may be tried: the flags reach past ten.
TEST_F(Ruesten, ZwoelfPlaetze)
{
    m_Plaetze.m_aAufspannplaetze.resize(12);
    for (std::size_t i = 0; i < 12; ++i)
        m_Plaetze.m_aAufspannplaetze[i].m_dPosition = 100.0 + 400.0 * static_cast<double>(i);
    std::vector<char> abVersuche(12, 0);
    abVersuche[11] = 1;
    auto bg = Bg("BG000001.01", 500.0);
    EXPECT_EQ(m_Plaetze.Ruesten(*bg, abVersuche, true, true, m_Umgebung), 11);
    EXPECT_EQ(abVersuche[11], 0);
}

// A place whose status was written without a pass counts as occupied at its own position:
// the free edge becomes 1000, and place 0 keeps its clamp group out of the choice.
TEST_F(Ruesten, BelegterPlatzOhneBg)
{
    CAufspannplatz& p = m_Plaetze.m_aAufspannplaetze[0];
    p.m_nStatus = PLATZ_GERUESTET;
    p.m_nSpannbockgruppe = 1;
    auto bg = Bg("BG000001.01", 500.0);
    EXPECT_EQ(Ruest(*bg), 1);
    EXPECT_EQ(m_Plaetze.m_aAufspannplaetze[1].m_nSpannbockgruppe, 2);
}

// After a failed search in test operation the set-up holds until the operator goes on; the
// place under trial is set up meanwhile, and set-up, removal and take-over are refused, since
// the lists are put back afterwards. Then the place is freed, the display redrawn, and the
// next place tried.
TEST_F(Ruesten, WartenAnDerTestanzeige)
{
    Festgehalten877();
    FakeTestanzeige anzeige;
    m_Umgebung.pTestanzeige = &anzeige;
    int nRuesten = 0, nAbruesten = 0, nUebernahme = 0;
    bool bPlatzFrei = false;
    anzeige.m_beiWarten = [&] {
        EXPECT_EQ(m_Plaetze.m_aAufspannplaetze[0].m_nStatus, PLATZ_GERUESTET);
        auto anderer = Bg("BG000002.01", 500.0);
        std::vector<char> ab(10, 1);
        nRuesten = m_Plaetze.Ruesten(*anderer, ab, false, false, m_Umgebung);
        nAbruesten = m_Plaetze.Abruesten(0, ABRUESTEN_ERZWUNGEN, false, m_Umgebung);
        nUebernahme = m_Spannboecke.PositionenUebernehmen(3, false, m_Daten, nullptr);
    };
    anzeige.m_beiAktualisieren = [&] { bPlatzFrei = m_Plaetze.m_aAufspannplaetze[0].m_nStatus == 0; };

    auto bg = Bg("BG000001.01", 3000.0);
    EXPECT_EQ(Ruest(*bg), 1);
    EXPECT_EQ(anzeige.m_nGewartet, 1);
    EXPECT_EQ(nRuesten, RUESTEN_FEHLER);
    EXPECT_EQ(nAbruesten, 1);
    EXPECT_EQ(nUebernahme, 1);
    EXPECT_TRUE(bPlatzFrei);
    EXPECT_EQ(m_Spannboecke.m_bRuestenWartet, 0);
    EXPECT_EQ(m_Spannboecke.m_FehlerInfo.m_Daten.m_nFehlerort, 22004);
    EXPECT_EQ(m_Daten[0].m_dPosition, 100.0);

    // Without test operation the failed place is freed at once.
    FakeTestanzeige aus;
    aus.m_bTestbetrieb = false;
    m_Umgebung.pTestanzeige = &aus;
    m_Plaetze.Abruesten(1, ABRUESTEN_ERZWUNGEN, false, m_Umgebung);
    EXPECT_EQ(Ruest(*bg), 1);
    EXPECT_EQ(aus.m_nGewartet, 0);
}

TEST_F(Ruesten, AbruestenFehler)
{
    struct SFall {
        const char* name;
        short nPlatz;
        std::uint16_t nStatus; // of place 0, which holds a pass
        std::uint8_t nModus;
        int nErgebnis;
        short nNr;
        const char* zeile;
        bool bFrei; // place 0 free afterwards
    };
    const SFall faelle[] = {
        {"index -1", -1, PLATZ_GERUESTET, ABRUESTEN_NORMAL, 1, 51, "Index unzulässige Aufspannposition = -1", false},
        {"index = count", 10, PLATZ_GERUESTET, ABRUESTEN_NORMAL, 1, 51, "Index unzulässige Aufspannposition = 10", false},
        {"program 1 runs", 0, PLATZ_GERUESTET | PLATZ_IN_MPF0001, ABRUESTEN_NORMAL, 1, 75, "", false},
        {"program 2 runs", 0, PLATZ_GERUESTET | PLATZ_IN_MPF0002, ABRUESTEN_NORMAL, 1, 75, "", false},
        {"forced while running", 0, PLATZ_GERUESTET | PLATZ_IN_MPF0001, ABRUESTEN_ERZWUNGEN, 0, 0, "", true},
        {"finished", 0, PLATZ_GERUESTET | PLATZ_FERTIG_MPF0001, ABRUESTEN_NORMAL, 0, 0, "", true},
        {"free place", 1, PLATZ_GERUESTET, ABRUESTEN_NORMAL, 1, 52, "Index unzulässige Aufspannposition = 1", false},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CRuestTisch t;
        t.Belege(0, 1, 0x03);
        t.m_Plaetze.m_aAufspannplaetze[0].m_nStatus = fall.nStatus;
        EXPECT_EQ(t.m_Plaetze.Abruesten(fall.nPlatz, fall.nModus, false, t.m_Umgebung), fall.nErgebnis);
        EXPECT_EQ(t.m_Plaetze.m_aAufspannplaetze[0].m_nStatus == 0, fall.bFrei);
        EXPECT_EQ(t.m_Plaetze.m_aAufspannplaetze[1].m_nStatus, 0);
        if (fall.nErgebnis == 0) {
            EXPECT_TRUE(t.m_Senke.m_aGezeigt.empty());
            continue;
        }
        ASSERT_EQ(t.m_Senke.m_aGezeigt.size(), 1u);
        const CFehlerDaten& d = t.m_Senke.m_aGezeigt[0];
        EXPECT_EQ(d.m_nFehlerort, 33002);
        EXPECT_EQ(d.m_nFehlerNr, fall.nNr);
        EXPECT_EQ(d.m_strZeilentext, fall.zeile);
    }
}

// A clamp group outside 1..4 is reported once the place is cleared, and reset.
TEST_F(Ruesten, AbruestenUngueltigeGruppe)
{
    Belege(0, 7, 0x03);
    EXPECT_EQ(m_Plaetze.Abruesten(0, ABRUESTEN_NORMAL, true, m_Umgebung), 1);
    ASSERT_EQ(m_Senke.m_aGezeigt.size(), 1u);
    EXPECT_EQ(m_Senke.m_aGezeigt[0].m_nFehlerNr, 81);
    EXPECT_EQ(m_Senke.m_aGezeigt[0].m_strZeilentext, "Spannbockgruppe = 7");
    EXPECT_EQ(m_Senke.m_aGezeigt[0].m_strInfo, "Index Aufspannposition = 0");
    EXPECT_EQ(m_Plaetze.m_aAufspannplaetze[0].m_nSpannbockgruppe, 0);
    EXPECT_EQ(m_Plaetze.m_aAufspannplaetze[0].m_nStatus, 0);
    EXPECT_EQ(m_Ansicht.m_aNamen, (std::vector<std::string>{"BG000000.01"}));
}

// A clamp that was to move only for the removed pass goes back to where it stands, unless a
// neighbour in some list or another pass's machining is in the way. Clamp 3 stands at 2200
// and was to go to 2500 for place 0's pass.
TEST_F(Ruesten, AbruestenVerwirftUnnoetigeFahrten)
{
    struct SFall {
        const char* name;
        std::function<void(CRuestTisch&)> vorbereiten;
        double dErwartet;
    };
    const SFall faelle[] = {
        {"nothing in the way", [](CRuestTisch&) {}, 2200.0},
        // 2200 + 100 + 3 reaches into the machining from 2302.
        {"another pass machines there", [](CRuestTisch& t) {
             t.Belege(4, 2, 0);
             t.m_Plaetze.m_aAufspannplaetze[4].m_dBearbeitungVon = 2302.0;
             t.m_Plaetze.m_aAufspannplaetze[4].m_dBearbeitungBis = 2900.0;
         }, 2500.0},
        {"another pass just clear of it", [](CRuestTisch& t) {
             t.Belege(4, 2, 0);
             t.m_Plaetze.m_aAufspannplaetze[4].m_dBearbeitungVon = 2303.5;
             t.m_Plaetze.m_aAufspannplaetze[4].m_dBearbeitungBis = 2900.0;
         }, 2200.0},
        // Clamp 2 at 1994 in group 3: 1994 + 100 + 6 = 2100 leaves 2200 free; at 2094 it does not.
        {"left neighbour clear", [](CRuestTisch& t) { t.m_Spannboecke.m_aSpannbockListen[2][2].m_dPosition = 1994.0; }, 2200.0},
        {"left neighbour in the way", [](CRuestTisch& t) { t.m_Spannboecke.m_aSpannbockListen[2][2].m_dPosition = 2094.0; }, 2500.0},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CRuestTisch t;
        t.Belege(0, 1, 0x01);
        for (auto& l : t.m_Spannboecke.m_aSpannbockListen) {
            l[3].m_dPosition = 2500.0;
            l[0].m_strBgPosition = "BG000000.01";
            l[0].m_nPlatzPosition = 0;
            l[0].m_bZugeordnet = 1;
        }
        t.m_Spannboecke.m_aSpannbockListen[0][3].m_bVerfahren = 1;
        fall.vorbereiten(t);
        ASSERT_EQ(t.m_Plaetze.Abruesten(0, ABRUESTEN_NORMAL, false, t.m_Umgebung), 0);
        for (std::size_t l = 0; l < 4; ++l) {
            EXPECT_DOUBLE_EQ(Pos(t.m_Spannboecke, l, 3), fall.dErwartet) << l;
            EXPECT_EQ(t.m_Spannboecke.m_aSpannbockListen[l][3].m_bVerfahren,
                      l == 0 && fall.dErwartet != 2200.0 ? 1 : 0);
            // Clamp 0 is released: assigned no more, and at list 0's position everywhere.
            EXPECT_EQ(t.m_Spannboecke.m_aSpannbockListen[l][0].m_bZugeordnet, 0);
            EXPECT_EQ(t.m_Spannboecke.m_aSpannbockListen[l][0].m_nPlatzPosition, -1);
        }
    }
}

// Only the entries naming both the pass and the place are released; a pass of the same name
// on another place keeps its limit.
TEST_F(Ruesten, AbruestenGibtNurEigeneGrenzenFrei)
{
    Belege(0, 1, 0x01);
    for (auto& l : m_Spannboecke.m_aSpannbockListen) {
        l[5].m_strBgMin = "BG000000.01";
        l[5].m_nPlatzMin = 0;
        l[5].m_dMinPosition = 4023.0;
        l[6].m_strBgMax = "BG000000.01";
        l[6].m_nPlatzMax = 0;
        l[6].m_dMaxPosition = 4800.0;
        l[7].m_strBgMin = "BG000000.01";
        l[7].m_nPlatzMin = 3;
        l[7].m_dMinPosition = 4500.0;
    }
    ASSERT_EQ(m_Plaetze.Abruesten(0, ABRUESTEN_NORMAL, false, m_Umgebung), 0);
    for (const auto& l : m_Spannboecke.m_aSpannbockListen) {
        EXPECT_EQ(l[5].m_nPlatzMin, -1);
        EXPECT_EQ(l[5].m_strBgMin, "");
        EXPECT_EQ(l[5].m_dMinPosition, 0.0);
        EXPECT_EQ(l[6].m_nPlatzMax, -1);
        EXPECT_EQ(l[6].m_dMaxPosition, 6000.0);
        EXPECT_EQ(l[7].m_nPlatzMin, 3);
        EXPECT_EQ(l[7].m_dMinPosition, 4500.0);
    }
}

// Taking reached positions over after the clamp-move program (3) and the machining programs
// (1, 2).
TEST_F(Ruesten, PositionenUebernehmen)
{
    auto bg = Bg("BG000001.01", 3000.0);
    ASSERT_EQ(Ruest(*bg), 0);
    FakeSpeicher speicher;
    m_Spannboecke.m_pDokument = &speicher;

    // Type 3: every clamp the move program brought to list 0 now stands there.
    const CSpannbockVerwaltung nachRuesten = m_Spannboecke;
    ASSERT_EQ(m_Spannboecke.PositionenUebernehmen(3, false, m_Daten, &m_Senke), 0);
    const double soll[] = {1300.15, 2066.7167, 2833.2833, 3599.85, 4023, 4179, 4335, 5000};
    for (std::size_t c = 0; c < 8; ++c) {
        EXPECT_NEAR(m_Daten[c].m_dPosition, soll[c], 1e-4) << c;
        EXPECT_EQ(m_Spannboecke.m_aSpannbockListen[0][c].m_bVerfahren, 0);
        EXPECT_NEAR(Pos(m_Spannboecke, 0, c), soll[c], 1e-4);
    }
    for (std::size_t l = 1; l < 4; ++l)
        for (std::size_t c = 0; c < 8; ++c)
            ErwarteGleich(m_Spannboecke.m_aSpannbockListen[l][c], nachRuesten.m_aSpannbockListen[l][c]);
    EXPECT_EQ(speicher.m_nGespeichert, 1);

    // Nothing left to move: nothing changes, and the configuration is still saved.
    const std::vector<CSpannbockDaten> datenVorher = m_Daten;
    ASSERT_EQ(m_Spannboecke.PositionenUebernehmen(3, false, m_Daten, &m_Senke), 0);
    for (std::size_t c = 0; c < 8; ++c)
        EXPECT_EQ(m_Daten[c].m_dPosition, datenVorher[c].m_dPosition);
    EXPECT_EQ(speicher.m_nGespeichert, 2);
    EXPECT_TRUE(m_Senke.m_aGezeigt.empty());
}

TEST_F(Ruesten, PositionenUebernehmenProgramme)
{
    struct SFall {
        const char* name;
        short nTyp;
        bool bSerie;
        double dDaten1, dDaten2; // clamp data positions of clamps 1 and 2 afterwards
        double dListe1, dListe2; // list 1's positions of clamps 1 and 2 afterwards
        std::uint8_t nAuftrag1, nAuftrag2; // list 0's move bits of clamps 1 and 2 afterwards
    };
    // Clamp 1 carries bit 0 (moved by program 1), clamp 2 bit 1; list 3 holds 1111 and 2222.
    const SFall faelle[] = {
        {"program 1", 1, false, 1111, 1500, 1111, 1700, 0, 2},
        {"program 2", 2, false, 800, 2222, 1600, 2222, 1, 0},
        {"program 1 in series", 1, true, 1111, 1500, 1600, 1700, 1, 2},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CRuestTisch t;
        FakeSpeicher speicher;
        t.m_Spannboecke.m_pDokument = &speicher;
        for (std::size_t l = 0; l < 4; ++l) {
            auto& liste = t.m_Spannboecke.m_aSpannbockListen[l];
            liste[1].m_nVerfahrAuftrag = 1;
            liste[2].m_nVerfahrAuftrag = 2;
            liste[1].m_bVerfahren = liste[2].m_bVerfahren = 1;
            liste[1].m_dPosition = l == 3 ? 1111.0 : 1600.0;
            liste[2].m_dPosition = l == 3 ? 2222.0 : 1700.0;
        }
        ASSERT_EQ(t.m_Spannboecke.PositionenUebernehmen(fall.nTyp, fall.bSerie, t.m_Daten, &t.m_Senke), 0);
        const auto& listen = t.m_Spannboecke.m_aSpannbockListen;
        EXPECT_EQ(t.m_Daten[1].m_dPosition, fall.dDaten1);
        EXPECT_EQ(t.m_Daten[2].m_dPosition, fall.dDaten2);
        EXPECT_EQ(listen[1][1].m_dPosition, fall.dListe1);
        EXPECT_EQ(listen[1][2].m_dPosition, fall.dListe2);
        EXPECT_EQ(listen[0][1].m_nVerfahrAuftrag, fall.nAuftrag1);
        EXPECT_EQ(listen[0][2].m_nVerfahrAuftrag, fall.nAuftrag2);
        EXPECT_EQ(listen[3][1].m_nVerfahrAuftrag, fall.nAuftrag1);
        EXPECT_EQ(listen[2][1].m_bVerfahren, fall.nAuftrag1 != 0 ? 1 : 0);
        EXPECT_EQ(t.m_Daten[0].m_dPosition, 100.0); // no bit, nothing taken
        EXPECT_EQ(speicher.m_nGespeichert, 1);
    }
}

TEST_F(Ruesten, PositionenUebernehmenUngueltig)
{
    FakeSpeicher speicher;
    m_Spannboecke.m_pDokument = &speicher;
    const auto datenVorher = m_Daten;
    for (short nTyp : {short{0}, short{4}, short{5}}) {
        SCOPED_TRACE(nTyp);
        m_Senke.m_aGezeigt.clear();
        EXPECT_EQ(m_Spannboecke.PositionenUebernehmen(nTyp, false, m_Daten, &m_Senke), 1);
        ASSERT_EQ(m_Senke.m_aGezeigt.size(), 1u);
        EXPECT_EQ(m_Senke.m_aGezeigt[0].m_nFehlerort, 22002);
        EXPECT_EQ(m_Senke.m_aGezeigt[0].m_nFehlerNr, 49);
    }
    EXPECT_EQ(speicher.m_nGespeichert, 0);
    EXPECT_EQ(m_Daten[3].m_dPosition, datenVorher[3].m_dPosition);
}

} // namespace

namespace {

// While the clamp search shows a state under trial, the lists are the search's working lists
// and are put back afterwards: set-up, removal and take-over are refused, nothing is saved.
TEST_F(Ruesten, WaehrendDesZwischenstands)
{
    Belege(0, 1, 0x03);
    FakeSpeicher speicher;
    m_Spannboecke.m_pDokument = &speicher;
    m_Spannboecke.m_bZwischenstand = 1;
    auto bg = Bg("BG000001.01", 500.0);
    EXPECT_EQ(Ruest(*bg), RUESTEN_FEHLER);
    EXPECT_EQ(m_Plaetze.m_FehlerInfo.m_Daten.m_nFehlerort, 34008);
    EXPECT_EQ(m_Plaetze.Abruesten(0, ABRUESTEN_ERZWUNGEN, false, m_Umgebung), 1);
    EXPECT_EQ(m_Plaetze.m_FehlerInfo.m_Daten.m_nFehlerort, 33004);
    EXPECT_EQ(m_Plaetze.m_aAufspannplaetze[0].m_nStatus, PLATZ_GERUESTET);
    EXPECT_EQ(m_Spannboecke.PositionenUebernehmen(3, false, m_Daten, &m_Senke), 1);
    EXPECT_EQ(speicher.m_nGespeichert, 0);
    EXPECT_EQ(m_Senke.m_aGezeigt.size(), 3u);
    EXPECT_EQ(m_Plaetze.m_aAufspannplaetze[1].m_nStatus, 0);
}

} // namespace
