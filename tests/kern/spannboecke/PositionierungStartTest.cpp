// The start of the clamp search (usable clamps, clamps of other places at the ends of the
// machined zone, the required count, the first state) and the geometric rules its steps share.
// Expected values derived by hand.
//
// Fixture: machine X 0..6000, clearance 3, end margin 20; 8 clamps 100 wide at 100 + 700c,
// limits 0..6000; place 0 at 1000, machined zone 980..4020; pass 3000 long, Lmax 1800.

#include "PositionierungFixture.h"

namespace {

// All clamps usable: left candidates 0..6, right 1..7, the first set runs from 0 to the
// required fourth clamp; d = 0.667 x 1800 = 1200.6, margin d / 4 = 300.15.
TEST_F(PositionierungStart, AlleSpannboeckeNutzbar)
{
    const CBasisEintrag& b = Element(500);
    const CBasisEintrag& a1 = Element(200);
    const CBasisEintrag& a2 = Element(200); // same X: stays behind a1
    // A place-owned empty area and stale positions are cleared by the start.
    m_Platz.m_aElementGruppe[1].push_back(new CBasisEintrag());
    m_Platz.m_aElementGruppe[1].back()->m_nElementart = CBasisEintrag::BASISEINTRAG_LEERBEREICH;
    m_Platz.m_abGruppeOk = {1, 1, 1};
    m_Platz.m_nSpannbockMaske = 0x0F;
    m_Verwaltung.m_aSpannbockListen[1][2].m_dPosition = 77.0;
    m_Verwaltung.m_aSpannbockListen[3][2].m_dPosition = 77.0;

    auto s = Suche();
    ASSERT_EQ(s->Initialisieren(), 0);
    EXPECT_EQ(s->m_nZustand, CSpannbockPositionierung::POS_LINKS);
    EXPECT_EQ(s->m_nErsterNutzbar, 0);
    EXPECT_EQ(s->m_nLetzterNutzbar, 7);
    EXPECT_EQ(s->m_nLetzterLinks, 6);
    EXPECT_EQ(s->m_nErsterRechts, 1);
    EXPECT_EQ(s->m_nLinks, 0);
    EXPECT_EQ(s->m_nRechts, 3);
    EXPECT_EQ(s->m_nMindestanzahl, 4);
    EXPECT_DOUBLE_EQ(s->m_dAbstand, 1200.6);
    EXPECT_DOUBLE_EQ(s->m_dRandabstand, 300.15);
    EXPECT_EQ(s->m_abLinksKandidat, (std::vector<unsigned char>{1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(s->m_abRechtsKandidat, (std::vector<unsigned char>{0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(s->m_abLinksOffen, s->m_abLinksKandidat);
    EXPECT_EQ(s->m_abRechtsOffen, s->m_abRechtsKandidat);
    EXPECT_EQ(m_Platz.m_nSpannbockMaske, 0);
    EXPECT_EQ(m_Platz.m_abGruppeOk, (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(m_Platz.m_aElementGruppe[0], (std::vector<CBasisEintrag*>{
                                               const_cast<CBasisEintrag*>(&a1),
                                               const_cast<CBasisEintrag*>(&a2),
                                               const_cast<CBasisEintrag*>(&b)}));
    EXPECT_TRUE(m_Platz.m_aElementGruppe[1].empty());
    // Free clamps stand where they really are in lists 0 to 2; list 3 is left alone.
    EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[1][2].m_dPosition, 1500.0);
    EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[3][2].m_dPosition, 77.0);
    EXPECT_EQ(s->m_aListen[1][2].m_dPosition, 1500.0);
}

// Clamps pushed out of the zone are parked one largest clamp width apart, not the clamps'
// ideal distance (650 here). Clamps 90 wide, the zone from X0 = 3000 (a pass 1000 long at
// 3020), clamps 0..2 of another place at 2500, 2700 and 2900: the first parking spot
// X0 - cl - w = 2907 is the right limit the start sets, so clamp 2 need not move and the place
// gets its set from clamp 3 on; with the ideal distance every left clamp would have to move
// clamp 2 and no set would exist.
TEST_F(PositionierungStart, ParkbreiteIstGroessteSpannbockbreite)
{
    m_Maschine.m_dSpannbockIdealabstand = 650.0;
    m_Maschine.m_dSpannbockMaxBreiteX = 90.0;
    const double positionen[] = {2500, 2700, 2900, 3100, 3800, 4500, 5200, 5900};
    for (std::size_t c = 0; c < 8; ++c) {
        m_Daten[c].m_dBreiteX = 90.0;
        m_Daten[c].m_dNutzbreiteX = 70.0;
        m_Daten[c].m_dPosition = positionen[c];
        for (auto& l : m_Verwaltung.m_aSpannbockListen)
            l[c].m_dPosition = positionen[c];
    }
    for (int c : {0, 1, 2})
        AndererPlatz(c, positionen[c]);
    m_Platz.m_dPosition = 3020.0;
    m_Platz.m_dBearbeitungVon = 3000.0;
    m_Platz.m_dBearbeitungBis = 4040.0;
    m_Platz.m_apBgDaten[0]->m_dLaenge = 1000.0;

    ASSERT_EQ(m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, false, m_Umgebung), 0);
    EXPECT_EQ(m_Platz.m_nSpannbockMaske, 0x18);
    const auto& liste0 = m_Verwaltung.m_aSpannbockListen[0];
    EXPECT_EQ(liste0[2].m_dPosition, 2900.0);
    EXPECT_EQ(liste0[2].m_nPlatzPosition, 3);
}

// A clamp of another place at the left end: standing exactly at X0 - w - cl = 877 it is
// accepted, its right limit narrowed to 877 by this pass and the run starts at clamp 1; 1 mm
// further right it reaches into the zone.
TEST_F(PositionierungStart, AndererPlatzAmLinkenEnde)
{
    {
        AndererPlatz(0, 877.0);
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        EXPECT_EQ(s->m_nErsterNutzbar, 1);
        EXPECT_EQ(s->m_nLinks, 1);
        const CSpannbock& k0 = s->m_aListen[0][0];
        EXPECT_EQ(k0.m_dMaxPosition, 877.0);
        EXPECT_EQ(k0.m_strBgMax, "BG000001.01");
        EXPECT_EQ(k0.m_nPlatzMax, 0);
        // The administration's own lists are not narrowed by the start.
        EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[0][0].m_dMaxPosition, 6000.0);
    }
    {
        AndererPlatz(0, 878.0);
        auto s = Suche();
        EXPECT_EQ(s->Initialisieren(), 1);
        EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerort, 11005);
        EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerNr, 39);
    }
}

TEST_F(PositionierungStart, WenigeSpannboecke)
{
    struct SFall {
        const char* name;
        int nAndere;        // clamps 0 .. nAndere-1 held by other places at 100c
        double dMinAbEins;  // left limit of clamps 1..7
        short nErgebnis;
        int nZustand;
        int nOrt;
    };
    const SFall faelle[] = {
        {"one clamp left: single clamp", 7, 0.0, 0, CSpannbockPositionierung::POS_EINZEL, 0},
        {"every clamp held elsewhere", 8, 0.0, 1, 0, 11004},
        {"only clamp 0 reaches the zone", 0, 5000.0, 1, 0, 11004},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (int c = 0; c < fall.nAndere; ++c)
            AndererPlatz(c, 100.0 * c);
        for (int c = 1; c < 8; ++c)
            m_Verwaltung.m_aSpannbockListen[0][static_cast<std::size_t>(c)].m_dMinPosition =
                fall.dMinAbEins;
        auto s = Suche();
        EXPECT_EQ(s->Initialisieren(), fall.nErgebnis);
        if (fall.nErgebnis == 0) {
            EXPECT_EQ(s->m_nZustand, fall.nZustand);
            EXPECT_EQ(s->m_nLinks, 7);
            EXPECT_EQ(s->m_abLinksKandidat, (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 1}));
        } else {
            EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerort, fall.nOrt);
            EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerNr, 38);
        }
    }
}

// An element X 100..200 of the pass (1100..1200 on the table) against clamp 1 (100 wide, head
// 10..90, top Z 50): reaching below the top it meets the body between 997 and 1203 (clearance
// 3), above the top only the head between 1007 and 1193.
TEST_F(PositionierungStart, KollisionUndJenseits)
{
    struct SFall {
        double zs;
        double p;
        bool bKollision;
    };
    const SFall faelle[] = {
        {0, 1203.0, true},  {0, 1203.001, false}, {0, 997.0, true},   {0, 996.999, false},
        {50, 997.0, true},  // Z min at the top still meets the body
        {60, 1193.0, true}, {60, 1193.5, false},  {60, 1007.0, true}, {60, 1006.5, false},
    };
    auto s = Suche();
    for (const SFall& fall : faelle) {
        CBasisEintrag e;
        e.m_Bearbeitungsbereich = {100, 0, fall.zs, 200, 0, 80};
        EXPECT_EQ(s->Kollision(1, fall.p, e), fall.bKollision) << "zs " << fall.zs << " p " << fall.p;
        // The positions beyond the element are the edges of the collision range.
        const bool bKoerper = fall.zs <= 50;
        EXPECT_DOUBLE_EQ(s->RechtsVon(1, e), bKoerper ? 1203.0 : 1193.0);
        EXPECT_DOUBLE_EQ(s->LinksVon(1, e), bKoerper ? 997.0 : 1007.0);
    }
}

TEST_F(PositionierungStart, Hindernis)
{
    struct SFall {
        const char* name;
        bool bKeinePruefung, bLeerbereich, bGruppenbildung, bEinzel, bHindernis;
    };
    const SFall faelle[] = {
        {"machining", false, false, false, false, true},
        {"never in the clamps' way", true, false, false, false, false},
        {"machining under group forming", false, false, true, false, false},
        {"empty area under group forming", false, true, true, false, true},
        {"single clamp ignores group forming", false, false, true, true, true},
        {"single clamp keeps the no-check flag", true, false, true, true, false},
    };
    auto s = Suche();
    for (const SFall& f : faelle) {
        CBasisEintrag e;
        e.m_bKeineSpannbockpruefung = f.bKeinePruefung;
        e.m_nElementart = f.bLeerbereich ? CBasisEintrag::BASISEINTRAG_LEERBEREICH : 0;
        s->m_bGruppenbildung = f.bGruppenbildung;
        EXPECT_EQ(s->IstHindernis(e, f.bEinzel), f.bHindernis) << f.name;
    }
}

// Clamp 2 keeps 100 + 2 x 3 from clamp 0 at 100 and from clamp 1, which has no position and
// counts at its right limit 900; the right step counts clamp 1 (between the set's left clamp
// 0 and clamp 2) at its left limit 500.
TEST_F(PositionierungStart, LinkeNachbarn)
{
    auto s = Suche();
    ASSERT_EQ(s->Initialisieren(), 0);
    CSpannbock& k1 = s->m_aListen[0][1];
    k1.m_dPosition = CSpannbockPositionierung::KEIN_WERT;
    k1.m_dMaxPosition = 900.0;
    k1.m_dMinPosition = 500.0;
    s->m_aListen[0][0].m_dPosition = 100.0;
    s->m_nLinks = 0;
    EXPECT_DOUBLE_EQ(s->NachLinkenNachbarn(2, 0.0), 1006.0);
    EXPECT_DOUBLE_EQ(s->NachLinkenNachbarn(2, 0.0, true), 606.0);
    EXPECT_DOUBLE_EQ(s->NachLinkenNachbarn(2, 2000.0), 2000.0);
}

// Right clamp 3: clamps 4 to 7 get the left limit X1 + cl = 4023 and are pushed to
// 4023 + (j - 1) x (2 x 3 + 150) when they stand left of it: 4023, 4179, 4335; clamp 7 at 5000
// already stands beyond 4491.
TEST_F(PositionierungStart, RechtsFreiraeumen)
{
    auto s = Suche();
    ASSERT_EQ(s->Initialisieren(), 0);
    ASSERT_TRUE(s->RechtsFreiraeumen(3));
    const double soll[] = {2900, 3600, 4300, 5000};
    const double neu[] = {4023, 4179, 4335, 5000};
    for (int c = 4; c < 8; ++c) {
        const CSpannbock& k = s->m_aListen[0][static_cast<std::size_t>(c)];
        EXPECT_EQ(k.m_dPosition, neu[c - 4]) << "clamp " << c;
        EXPECT_EQ(k.m_dMinPosition, 4023.0) << "clamp " << c;
        EXPECT_EQ(k.m_strBgMin, "BG000001.01");
        EXPECT_EQ(s->m_adPosition[static_cast<std::size_t>(c)], c == 7 ? 0.0 : neu[c - 4]);
        EXPECT_EQ(m_Daten[static_cast<std::size_t>(c)].m_dPosition, soll[c - 4]);
    }
    EXPECT_EQ(s->m_aListen[0][3].m_dPosition, 2200.0);
}

// Left clamp 3: clamps 0 to 2 are limited to X0 - w - cl = 877 and pushed to
// X0 - (2j - 1) x 3 - j x 150 when right of it: clamp 2 (1500) to 827, clamp 1 (800) to 671;
// clamp 0 at 100 stays. A clamp that must move fails the step when another place holds it or
// its parking position lies below its left limit.
TEST_F(PositionierungStart, LinksFreiraeumen)
{
    {
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        ASSERT_TRUE(s->LinksFreiraeumen(3));
        const double neu[] = {100, 671, 827};
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(s->m_aListen[0][static_cast<std::size_t>(c)].m_dPosition, neu[c]);
            EXPECT_EQ(s->m_aListen[0][static_cast<std::size_t>(c)].m_dMaxPosition, 877.0);
        }
    }
    {
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        s->m_aListen[0][1].m_bZugeordnet = 1;
        EXPECT_FALSE(s->LinksFreiraeumen(3));
    }
    {
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        s->m_aListen[0][2].m_dMinPosition = 900.0;
        EXPECT_FALSE(s->LinksFreiraeumen(3));
    }
}

// The scan from the left for clamp 0 from lo 1013 (1000 + end margin 20 - head offset 10 +
// clearance 3). Drillings reach below the clamp top, so the whole body (100 + 2 x 3) counts;
// the reach from the pass start caps every interval at 1000 + 450 - 3 = 1447.
TEST_F(PositionierungStart, FreiVonLinks)
{
    struct SFall {
        const char* name;
        std::vector<std::pair<double, double>> bohrungen; // pass X
        double t;
        double dRechteGrenze;
        bool bGefunden;
        double dBest;
    };
    const SFall faelle[] = {
        {"no machining: the target", {}, 1300.15, 6000, true, 1300.15},
        // Free 1013..1147, then 1353..1447 behind the first drilling: 1353 is nearer.
        {"two drillings", {{250, 350}, {1000, 1050}}, 1300.15, 6000, true, 1353},
        // The interval behind the last drilling counts too (read literally: 1147).
        {"first drilling only", {{250, 350}}, 1300.15, 6000, true, 1353},
        // Free ends 1240 and 1360 lie 60 from the target: the lower end is kept.
        {"equal distance: the lower end", {{343, 357}}, 1300, 6000, true, 1240},
        {"right limit below lo", {{250, 350}}, 1300.15, 1000, false, 0},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The groups point into the pass's elements: empty them before the elements go.
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        for (const auto& [xs, xe] : fall.bohrungen) {
            CBasisEintrag& e = Element(xs);
            e.m_Bearbeitungsbereich[3] = xe;
        }
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        s->m_aListen[0][0].m_dMaxPosition = fall.dRechteGrenze;
        double dBest = 0.0;
        EXPECT_EQ(s->SucheFreiVonLinks(0, 1013.0, fall.t, false, dBest), fall.bGefunden);
        if (fall.bGefunden) {
            EXPECT_DOUBLE_EQ(dBest, fall.dBest);
        }
    }
}

// The left clamp of group 1 aims at the pass start + d / 4 = 1300.15 and stays where it stands
// when that is within the keep tolerance 0.5.
TEST_F(PositionierungStart, LinkerSpannbock)
{
    struct SFall {
        const char* name;
        double dSteht;                                  // clamp 0's real position
        std::vector<std::pair<double, double>> bohrungen; // pass X
        double dBest;
    };
    const SFall faelle[] = {
        {"no machining: the target", 100, {}, 1300.15},
        {"two drillings: behind the first", 100, {{250, 350}, {1000, 1050}}, 1353},
        {"standing 0.35 from the target: stays", 1300.5, {}, 1300.5},
        {"standing 0.55 from the target: moves", 1300.7, {}, 1300.15},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        for (const auto& [xs, xe] : fall.bohrungen)
            Element(xs).m_Bearbeitungsbereich[3] = xe;
        m_Daten[0].m_dPosition = fall.dSteht;
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        EXPECT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
        EXPECT_EQ(s->m_nLinks, 0);
        EXPECT_DOUBLE_EQ(s->m_adPosition[0], fall.dBest);
        EXPECT_DOUBLE_EQ(s->m_aListen[0][0].m_dPosition, fall.dBest);
    }
}

// Advancing: with clamp 0 tried, clamp 1 becomes the left clamp and the set reaches the
// required fourth clamp (1 to 4); with every left candidate tried in group 1 the search
// switches to a single clamp from the first usable one.
TEST_F(PositionierungStart, LinkerSpannbockWeiter)
{
    {
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        s->m_bLinksWeiter = 1;
        EXPECT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
        EXPECT_EQ(s->m_nLinks, 1);
        EXPECT_EQ(s->m_nRechts, 4);
        EXPECT_EQ(s->m_abLinksOffen[0], 0);
        EXPECT_DOUBLE_EQ(s->m_adPosition[1], 1300.15);
        // Clamp 0 is kept left of the zone: limit X0 - w - cl.
        EXPECT_EQ(s->m_aListen[0][0].m_dMaxPosition, 877.0);
    }
    {
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        s->m_bLinksWeiter = 1;
        std::fill(s->m_abLinksOffen.begin(), s->m_abLinksOffen.end(), 0);
        EXPECT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_EINZEL);
        EXPECT_EQ(s->m_nLinks, 0);
        EXPECT_EQ(s->m_nLetzterLinks, 7);
        // Left and right candidates of the run are open for the single clamp.
        EXPECT_EQ(s->m_abLinksOffen, (std::vector<unsigned char>(8, 1)));
    }
}

// d = 0.667 x min(Lmax, L); the count is the largest of 2, trunc(L / d + 0.5) and
// trunc(n x zone / machine range + 0.5).
TEST(PositionierungMindestanzahl, Tabelle)
{
    struct SFall {
        double L, Lmax, X0, X1;
        int nAnzahl;
        double dAbstand;
    };
    const SFall faelle[] = {
        // 3000 / 1200.6 + 0.5 = 2.99875 truncates to 2; 8 x 3100 / 6000 + 0.5 = 4.63 gives 4.
        {3000, 1800, 0, 3100, 4, 1200.6},
        // 500 / 333.5 + 0.5 = 1.999 gives 1; 8 x 540 / 6000 + 0.5 = 1.22 gives 1: at least 2.
        {500, 1800, 0, 540, 2, 333.5},
        // 6000 / 400.2 + 0.5 = 15.49 gives 15, more than the 8 clamps: counted as 9, which no
        // set reaches either.
        {6000, 600, 0, 6000, 9, 400.2},
        // No spacing: no count.
        {0, 1800, 0, 100, -1, 0},
    };
    for (const SFall& f : faelle) {
        double d = -1.0;
        EXPECT_EQ(CSpannbockPositionierung::Mindestanzahl(f.L, f.Lmax, 8, f.X0, f.X1, 0, 6000, d),
                  f.nAnzahl)
            << "L " << f.L;
        EXPECT_DOUBLE_EQ(d, f.dAbstand) << "L " << f.L;
    }
}

} // namespace

// The right clamp of group 1 aims at the pass end - w - d / 4 = 3599.85 (upper bound
// off + L - w + offR - cl - E = 3887, lower bound raised to the pass end's reach 3463); the
// clamps right of it are pushed out of the zone to 4023, 4179, 4335 and 5000 stays.
TEST_F(PositionierungStart, RechterSpannbock)
{
    struct SFall {
        const char* name;
        std::vector<std::pair<double, double>> bohrungen; // pass X
        double dLinks;                                    // where the left clamp went
        double dBest;
    };
    const SFall faelle[] = {
        {"no machining: the target", {}, 1300.15, 3599.85},
        {"two drillings left of the target", {{250, 350}, {1000, 1050}}, 1353, 3599.85},
        // Free interval 3653..3887 right of it, 3463..3497 left: the nearer end wins.
        {"a drilling over the target: the nearer end", {{2600, 2650}}, 1300.15, 3653},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        for (const auto& [xs, xe] : fall.bohrungen)
            Element(xs).m_Bearbeitungsbereich[3] = xe;
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        ASSERT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
        EXPECT_DOUBLE_EQ(s->m_adPosition[0], fall.dLinks);
        EXPECT_EQ(s->RechtenSpannbockSuchen(), CSpannbockPositionierung::POS_ZWISCHEN);
        EXPECT_EQ(s->m_nRechts, 3);
        EXPECT_DOUBLE_EQ(s->m_adPosition[3], fall.dBest);
        EXPECT_DOUBLE_EQ(s->m_aListen[0][3].m_dPosition, fall.dBest);
        const double erwartet[] = {4023, 4179, 4335, 5000};
        for (int c = 4; c < 8; ++c)
            EXPECT_DOUBLE_EQ(s->m_aListen[0][static_cast<std::size_t>(c)].m_dPosition, erwartet[c - 4]);
        EXPECT_EQ(s->m_aListen[0][4].m_dMinPosition, 4023.0);
    }
}

// A right clamp that cannot reach its zone fails with the advance flag; the next try skips
// it and takes the first open candidate that still gives the required count (4); with no
// right candidate left both clamps advance.
TEST_F(PositionierungStart, RechterSpannbockWeiter)
{
    m_Verwaltung.m_aSpannbockListen[0][3].m_dMinPosition = 3900.0; // above the bound 3887
    auto s = Suche();
    ASSERT_EQ(s->Initialisieren(), 0);
    ASSERT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
    EXPECT_EQ(s->RechtenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
    EXPECT_EQ(s->m_bRechtsWeiter, 1);
    // Clamp 4 would have to stand right of clamp 3's limit + w + 2 cl = 4006 > 3887.
    EXPECT_EQ(s->RechtenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
    EXPECT_EQ(s->m_nRechts, 4);
    EXPECT_EQ(s->m_abRechtsOffen[3], 0);

    std::fill(s->m_abRechtsOffen.begin(), s->m_abRechtsOffen.end(), 0);
    EXPECT_EQ(s->RechtenSpannbockSuchen(), CSpannbockPositionierung::POS_LINKS);
    EXPECT_EQ(s->m_bLinksWeiter, 1);
    EXPECT_EQ(s->m_bRechtsWeiter, 1);
}

// A single clamp under a 300 mm pass aims at its centre off + (L - w) / 2 = 1100. Every
// candidate is weighed through the look-ahead: the nearest wins, at equal distance the lower
// clamp; a clamp that may not clamp alone is skipped.
TEST_F(PositionierungStart, Einzelspannbock)
{
    struct SFall {
        const char* name;
        double dGrenze1;     // clamp 1's right limit
        bool bEinzel0;       // clamp 0 may clamp alone
        bool bEinzel1;
        int nSpannbock;
        double dPosition;
    };
    const SFall faelle[] = {
        {"all at the centre: the lowest", 6000, true, true, 0, 1100},
        {"clamp 0 not allowed: the next", 6000, false, true, 1, 1100},
        // The look-ahead is weighed against this clamp's own target, already cut to its limit.
        {"clamp 1 held short of the centre: at its limit", 1050, false, true, 1, 1050},
        {"clamp 1 not allowed either: clamp 2", 6000, false, false, 2, 1100},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Platz.m_apBgDaten[0]->m_dLaenge = 300.0;
        m_Platz.m_dBearbeitungBis = 1320.0;
        for (auto& d : m_Daten)
            d.m_bEinzelspannung = 1;
        m_Daten[0].m_bEinzelspannung = fall.bEinzel0;
        m_Daten[1].m_bEinzelspannung = fall.bEinzel1;
        for (auto& l : m_Verwaltung.m_aSpannbockListen)
            l[1].m_dMaxPosition = fall.dGrenze1;
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        // As the left step leaves it when it switches to a single clamp.
        s->m_nLinks = s->m_nErsterNutzbar;
        s->m_nLetzterLinks = s->m_nLetzterNutzbar;
        std::fill(s->m_abLinksOffen.begin(), s->m_abLinksOffen.end(), 1);
        s->m_bLinksWeiter = 0;
        short n = CSpannbockPositionierung::POS_EINZEL;
        for (int i = 0; i < 8 && n == CSpannbockPositionierung::POS_EINZEL; ++i)
            n = s->EinzelspannbockSuchen();
        ASSERT_EQ(n, CSpannbockPositionierung::POS_FERTIG);
        EXPECT_EQ(s->m_nLinks, fall.nSpannbock);
        EXPECT_EQ(s->m_nRechts, fall.nSpannbock);
        const std::size_t k = static_cast<std::size_t>(fall.nSpannbock);
        EXPECT_DOUBLE_EQ(s->m_adPosition[k], fall.dPosition);
        EXPECT_DOUBLE_EQ(s->m_aListen[0][k].m_dPosition, fall.dPosition);
        EXPECT_EQ(m_Platz.m_abGruppeOk[0], 1);
        // The clamp right of it is pushed out of the zone 980..1320: X1 + cl.
        EXPECT_GE(s->m_aListen[0][k + 1].m_dPosition, 1323.0);
    }
}

// The clamps between the outer clamps spread evenly: (3599.85 - left) / 3 apart; drillings
// away from the targets leave them there. Outer clamps next to each other need none; outer
// clamps more than 3 x Lmax apart cannot be bridged and the right clamp advances.
TEST_F(PositionierungStart, Zwischenspannboecke)
{
    struct SFall {
        const char* name;
        std::vector<std::pair<double, double>> bohrungen; // pass X
        double d1, d2;
    };
    const SFall faelle[] = {
        {"no machining", {}, 2066.7167, 2833.2833},
        {"two drillings", {{250, 350}, {1000, 1050}}, 2101.95, 2850.9},
        // Over clamp 2's target 2833.2833: free from 2853 on (19.72 away) or up to 2697.
        {"a drilling over a target: the nearer end", {{1800, 1850}}, 2066.7167, 2853},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        for (const auto& [xs, xe] : fall.bohrungen)
            Element(xs).m_Bearbeitungsbereich[3] = xe;
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        ASSERT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
        ASSERT_EQ(s->RechtenSpannbockSuchen(), CSpannbockPositionierung::POS_ZWISCHEN);
        EXPECT_EQ(s->ZwischenspannboeckeSuchen(), CSpannbockPositionierung::POS_SATZ);
        EXPECT_NEAR(s->m_adPosition[1], fall.d1, 1e-4);
        EXPECT_NEAR(s->m_adPosition[2], fall.d2, 1e-4);
    }
    {
        SCOPED_TRACE("neighbours");
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        s->m_nRechts = 1;
        EXPECT_EQ(s->ZwischenspannboeckeSuchen(), CSpannbockPositionierung::POS_SATZ);
    }
    {
        SCOPED_TRACE("too far apart");
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        ASSERT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
        s->m_adPosition[3] = s->m_adPosition[0] + 3 * 1800.0 + 100.0;
        EXPECT_EQ(s->ZwischenspannboeckeSuchen(), CSpannbockPositionierung::POS_RECHTS);
        EXPECT_EQ(s->m_bRechtsWeiter, 1);
    }
}

// Accepting a set of clamps 0 (at 1300) and 1 (at 2000): a machining under a clamp is allowed
// only in the second set-up pass and then moves, with its linked chain, to the next group,
// which is searched next; touching at the clearance is no hit.
TEST_F(PositionierungStart, SatzUebernehmen)
{
    struct SFall {
        const char* name;
        double xs;             // pass X of the first element (10 long)
        bool bZweiter;
        int nKette;            // elements linked behind it (at 800, 900)
        bool bGliedFehlt;      // the chain points to an element of no group
        short nErgebnis;
        int nOrt, nNr;
        std::size_t nInGruppe2;
    };
    const SFall faelle[] = {
        {"nothing under the clamps", 403, false, 0, false, CSpannbockPositionierung::POS_FERTIG, 0, 0, 0},
        {"first pass: a clamp on a machining", 300, false, 0, false, CSpannbockPositionierung::POS_ABBRUCH, 11018, 38, 0},
        {"second pass: the chain of three moves", 300, true, 2, false, CSpannbockPositionierung::POS_LINKS, 0, 0, 3},
        {"second pass: a chain member in no group", 300, true, 1, true, CSpannbockPositionierung::POS_ABBRUCH, 11012, 56, 2},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        CBasisEintrag* pVorher = &Element(fall.xs);
        Element(1500); // stays in group 1
        for (int i = 0; i < fall.nKette; ++i) {
            CBasisEintrag* p = &Element(800 + 100 * i);
            pVorher->m_nVerkettung = p->GibKennung();
            pVorher = p;
        }
        CBasisEintrag fremd;
        if (fall.bGliedFehlt)
            pVorher->m_nVerkettung = fremd.GibKennung();
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        s->m_bZweiterDurchlauf = fall.bZweiter;
        s->m_nLinks = 0;
        s->m_nRechts = 1;
        s->m_adPosition[0] = 1300.0;
        s->m_adPosition[1] = 2000.0;
        EXPECT_EQ(s->SatzUebernehmen(), fall.nErgebnis);
        EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerort, fall.nOrt);
        EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerNr, fall.nNr);
        EXPECT_EQ(m_Platz.m_aElementGruppe[1].size(), fall.nInGruppe2);
        EXPECT_EQ(m_Platz.m_nSpannbockMaske, 0x3);
        EXPECT_EQ(s->m_aListen[0][1].m_dPosition, 2000.0);
        EXPECT_EQ(s->m_aListen[0][1].m_bZugeordnet, 1);
        if (fall.nErgebnis == CSpannbockPositionierung::POS_FERTIG) {
            EXPECT_EQ(m_Platz.m_abGruppeOk[0], 1);
            // Later groups keep the set where it stands.
            EXPECT_EQ(s->m_aListen[3][1].m_dPosition, 2000.0);
        }
        if (fall.nErgebnis == CSpannbockPositionierung::POS_LINKS) {
            EXPECT_EQ(s->m_nGruppe, 1);
            EXPECT_EQ(s->m_bGruppenbildung, 0);
            EXPECT_EQ(m_Platz.m_aElementGruppe[0].size(), 1u);
        }
    }
}

// Out of variants: the first set-up pass gives up, the second switches group forming on and
// starts over once; with group forming already on in group 1 nothing is left.
TEST_F(PositionierungStart, NaechsteVariante)
{
    auto s = Suche();
    ASSERT_EQ(s->Initialisieren(), 0);
    EXPECT_EQ(s->NaechsteVariante(), CSpannbockPositionierung::POS_ABBRUCH);
    EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerort, 11009);

    s->m_bZweiterDurchlauf = 1;
    s->m_nLinks = 4;
    std::fill(s->m_abLinksOffen.begin(), s->m_abLinksOffen.end(), 0);
    EXPECT_EQ(s->NaechsteVariante(), CSpannbockPositionierung::POS_LINKS);
    EXPECT_EQ(s->m_bGruppenbildung, 1);
    EXPECT_EQ(s->m_bGruppenbildungBegonnen, 1);
    EXPECT_EQ(s->m_nLinks, 0);
    EXPECT_EQ(s->m_nRechts, 3);
    EXPECT_EQ(s->m_abLinksOffen, s->m_abLinksKandidat);

    EXPECT_EQ(s->NaechsteVariante(), CSpannbockPositionierung::POS_ABBRUCH);
    EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerort, 11008);
    EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerNr, 38);
}

// The whole search through the driver. Without machinings the set 0..3 spreads evenly from
// off + d / 4 to the pass end, 4..7 are pushed out of the zone; every clamp but 7 moves from
// where it really stands, and later groups keep the same positions without moving again.
TEST_F(PositionierungStart, Positionieren)
{
    struct SFall {
        const char* name;
        std::vector<std::pair<double, double>> bohrungen;
        std::vector<double> positionen;
    };
    const SFall faelle[] = {
        {"no machining", {}, {1300.15, 2066.7167, 2833.2833, 3599.85, 4023, 4179, 4335, 5000}},
        {"two drillings", {{250, 350}, {1000, 1050}}, {1353, 2101.95, 2850.9, 3599.85, 4023, 4179, 4335, 5000}},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        for (const auto& [xs, xe] : fall.bohrungen)
            Element(xs).m_Bearbeitungsbereich[3] = xe;
        CSpannbockVerwaltung vorher = m_Verwaltung;
        Testanzeige anzeige;
        m_Umgebung.pTestanzeige = &anzeige;
        ASSERT_EQ(m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, false, m_Umgebung), 0);
        const auto& listen = m_Verwaltung.m_aSpannbockListen;
        for (std::size_t c = 0; c < 8; ++c) {
            SCOPED_TRACE(c);
            for (std::size_t l = 0; l < 4; ++l) {
                EXPECT_NEAR(listen[l][c].m_dPosition, fall.positionen[c], 1e-4);
                EXPECT_EQ(listen[l][c].m_bVerfahren, l == 0 && c < 7 ? 1 : 0);
            }
        }
        for (std::size_t c = 4; c < 8; ++c) {
            EXPECT_EQ(listen[0][c].m_dMinPosition, 4023.0);
            EXPECT_EQ(listen[0][c].m_nPlatzMin, 0);
            EXPECT_EQ(listen[0][c].m_strBgMin, "BG000001.01");
        }
        EXPECT_EQ(listen[0][0].m_bZugeordnet, 1);
        EXPECT_EQ(listen[0][4].m_bZugeordnet, 0);
        EXPECT_EQ(m_Platz.m_nSpannbockMaske, 0x000F);
        // The display saw the accepted set in place of the lists, which are back afterwards.
        EXPECT_EQ(anzeige.m_aZustaende, (std::vector<int>{CSpannbockPositionierung::POS_SATZ}));
        EXPECT_EQ(anzeige.m_bZwischenstand, 1);
        EXPECT_NEAR(anzeige.m_dLinks, fall.positionen[0], 1e-4);
        EXPECT_EQ(m_Verwaltung.m_bZwischenstand, 0);
        m_Verwaltung = vorher;
    }
}

// A clamp of another place at 877 narrows clamp 0 and the run starts at clamp 1; every left
// clamp then has to park clamp 0 below 877 - its parking spot lies left of where it may go -
// so no set exists: the first set-up pass gives up with 11009/38, the second with 11008/38.
TEST_F(PositionierungStart, PositionierenAndererPlatz)
{
    AndererPlatz(0, 877.0);
    EXPECT_EQ(m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, false, m_Umgebung), 1);
    EXPECT_EQ(m_Verwaltung.m_FehlerInfo.m_Daten.m_nFehlerort, 11009);
    EXPECT_EQ(m_Verwaltung.m_FehlerInfo.m_Daten.m_nFehlerNr, 38);
    EXPECT_EQ(m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, true, m_Umgebung), 1);
    EXPECT_EQ(m_Verwaltung.m_FehlerInfo.m_Daten.m_nFehlerort, 11008);
}
