// Clamp positions stored with a pass: tried on one run of exactly as many clamps, group after
// group, within 0.02 mm, before any free search. Expected values derived by hand on the
// search fixture (stored positions are relative to the pass origin at 1000).

#include "PositionierungFixture.h"
#include "kern/werkzeuge/WzDatenArray.h"

namespace {

class PositionierungGespeichert : public PositionierungStart {
protected:
    PositionierungGespeichert() { m_Umgebung.pSchritte = &m_Schritte; }

    void Vorgaben(std::size_t g, std::vector<double> a)
    {
        CBgKopfdaten& kopf = m_Platz.m_apBgDaten[0]->m_Kopfdaten;
        kopf.m_nVorgabenGelesen = 1;
        kopf.m_nVorgabenBenutzen = 1;
        kopf.m_adSpannbockvorgaben[g] = std::move(a);
    }
    CBasisEintrag& Bohrung(double xs, double xe)
    {
        CBasisEintrag& e = Element(xs);
        e.m_Bearbeitungsbereich[3] = xe;
        return e;
    }
    short Positionieren(bool bZweiter = false)
    {
        m_Schritte = {};
        return m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, bZweiter, m_Umgebung);
    }
    void ErwarteListe(std::size_t l, const std::vector<double>& soll) const
    {
        const auto& liste = m_Verwaltung.m_aSpannbockListen[l];
        ASSERT_EQ(liste.size(), soll.size());
        for (std::size_t c = 0; c < soll.size(); ++c)
            EXPECT_NEAR(liste[c].m_dPosition, soll[c], 1e-4) << "list " << l << " clamp " << c;
    }
    std::vector<int> Verfahren(std::size_t l) const
    {
        std::vector<int> a;
        for (const CSpannbock& s : m_Verwaltung.m_aSpannbockListen[l])
            a.push_back(s.m_bVerfahren);
        return a;
    }
    std::vector<long> Zustaende(std::initializer_list<int> z) const
    {
        std::vector<long> a;
        for (int n : z)
            a.push_back(m_Schritte.anZustand[static_cast<std::size_t>(n)]);
        return a;
    }
    int Fehlerort() const { return m_Verwaltung.m_FehlerInfo.m_Daten.m_nFehlerort; }
    int FehlerNr() const { return m_Verwaltung.m_FehlerInfo.m_Daten.m_nFehlerNr; }

    CSpannbockSchritte m_Schritte;
};

// The positions the free search would choose, rounded to 0.01 mm as the positioning screen
// stores them: the run 0..3 takes them through states 9, 10, 11 and 13 once each, the rest is
// as after the free search (clamps 4..7 pushed out of the zone, limited by this pass).
TEST_F(PositionierungGespeichert, GruppeEins)
{
    Vorgaben(0, {300.15, 1066.72, 1833.28, 2599.85});
    ASSERT_EQ(Positionieren(), 0);
    EXPECT_EQ(Zustaende({2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13}),
              (std::vector<long>{0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1}));
    const std::vector<double> soll = {1300.15, 2066.72, 2833.28, 3599.85, 4023, 4179, 4335, 5000};
    for (std::size_t l = 0; l < 4; ++l)
        ErwarteListe(l, soll);
    EXPECT_EQ(Verfahren(0), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
    for (std::size_t l = 1; l < 4; ++l)
        EXPECT_EQ(Verfahren(l), std::vector<int>(8, 0));
    for (std::size_t c = 4; c < 8; ++c) {
        EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[0][c].m_dMinPosition, 4023.0);
        EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[0][c].m_nPlatzMin, 0);
        EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[0][c].m_strBgMin, "BG000001.01");
    }
    EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[0][3].m_bZugeordnet, 1);
    EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[0][4].m_bZugeordnet, 0);
    EXPECT_EQ(m_Platz.m_nSpannbockMaske, 0x000F);
}

// Stored positions the operator has not marked for use (or none for group 1) leave the pass to
// the free search.
TEST_F(PositionierungGespeichert, NurWennBenutzt)
{
    const std::pair<const char*, int> faelle[] = {{"not for use", 0}, {"group 1 empty", 1}};
    const CSpannbockVerwaltung vorher = m_Verwaltung;
    for (const auto& [name, bBenutzen] : faelle) {
        SCOPED_TRACE(name);
        m_Verwaltung = vorher;
        Vorgaben(0, bBenutzen ? std::vector<double>{} : std::vector<double>{300.15, 1066.72, 1833.28, 2599.85});
        m_Platz.m_apBgDaten[0]->m_Kopfdaten.m_nVorgabenBenutzen = bBenutzen;
        ASSERT_EQ(Positionieren(), 0);
        EXPECT_EQ(Zustaende({9, 2}), (std::vector<long>{0, 1}));
        ErwarteListe(0, {1300.15, 2066.7167, 2833.2833, 3599.85, 4023, 4179, 4335, 5000});
    }
}

// The left clamp's stored position against its right limit: 0.019 mm beyond is accepted, 0.021
// mm beyond is not and the run moves up by one clamp (clamp 0 already stands below its parking
// spot; clamp 5 is pushed to X1 + cl, 6 and 7 stand beyond theirs). Three stored positions take
// exactly three clamps, although the pass would ask for four in the free search.
TEST_F(PositionierungGespeichert, ToleranzUndLaufLaenge)
{
    struct SFall {
        const char* name;
        std::vector<double> vorgaben;
        double dUeber; // clamp 0's right limit lies this far below its stored position
        std::vector<double> liste0;
        int nMaske;
    };
    const SFall faelle[] = {
        {"0.019 beyond the limit", {300.15, 1066.72, 1833.28, 2599.85}, 0.019,
         {1300.15, 2066.72, 2833.28, 3599.85, 4023, 4179, 4335, 5000}, 0x0F},
        {"0.021 beyond the limit", {300.15, 1066.72, 1833.28, 2599.85}, 0.021,
         {100, 1300.15, 2066.72, 2833.28, 3599.85, 4023, 4300, 5000}, 0x1E},
        {"three positions, three clamps", {300.15, 1450, 2599.85}, -1.0,
         {1300.15, 2450, 3599.85, 4023, 4179, 4335, 4491, 5000}, 0x07},
    };
    const CSpannbockVerwaltung vorher = m_Verwaltung;
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Verwaltung = vorher;
        if (fall.dUeber > 0.0)
            for (auto& l : m_Verwaltung.m_aSpannbockListen)
                l[0].m_dMaxPosition = 1000.0 + fall.vorgaben[0] - fall.dUeber;
        Vorgaben(0, fall.vorgaben);
        ASSERT_EQ(Positionieren(), 0);
        ErwarteListe(0, fall.liste0);
        EXPECT_EQ(m_Platz.m_nSpannbockMaske, fall.nMaske);
    }
}

// One stored position: every left candidate 0..6 fits at state 9 and is turned down at state
// 10 (no right clamp for a single position); then state 12 puts clamp 0 (its data allow single
// clamping) there and pushes the others out of the zone. On a machining the single clamp fails
// the search (11006/38).
TEST_F(PositionierungGespeichert, EinzelnePosition)
{
    for (CSpannbockDaten& d : m_Daten)
        d.m_bEinzelspannung = 1;
    const CSpannbockVerwaltung vorher = m_Verwaltung;
    Vorgaben(0, {1350});
    ASSERT_EQ(Positionieren(), 0);
    EXPECT_EQ(Zustaende({9, 10, 11, 12, 13, 2, 5}), (std::vector<long>{8, 7, 0, 1, 0, 0, 0}));
    ErwarteListe(0, {2350, 4023, 4179, 4335, 4491, 4647, 4803, 5000});
    EXPECT_EQ(m_Platz.m_nSpannbockMaske, 0x01);

    m_Verwaltung = vorher;
    Bohrung(1400, 1410);
    EXPECT_EQ(Positionieren(), 1);
    EXPECT_EQ(Fehlerort(), 11006);
    EXPECT_EQ(FehlerNr(), 38);
}

// A single stored position is held only by a clamp whose data allow single clamping. Clamps
// 0..2 and 5..7 belong to another place, so 3 and 4 are the candidates, and 1500 fits either:
// clamp 3 is passed over and closed, clamp 4 holds the pass (clamp 3 parked at 827). With
// neither allowed, state 12 runs out and the free search takes over (state 7), which gives up
// in the first set-up pass.
TEST_F(PositionierungGespeichert, EinzelnePositionNurMitEinzelspannung)
{
    struct SFall {
        const char* name;
        unsigned char bEinzel4; // clamp 4 allows single clamping
        short nErgebnis;
        int nMaske;
        long nZustand7;
    };
    const SFall faelle[] = {
        {"clamp 4 allowed", 1, 0, 0x10, 0},
        {"none allowed", 0, 1, 0, 1},
    };
    for (int c : {0, 1, 2})
        AndererPlatz(c, 100.0 + 150.0 * c);
    for (int c : {5, 6, 7})
        AndererPlatz(c, 4500.0 + 500.0 * (c - 5));
    Vorgaben(0, {500});
    const CSpannbockVerwaltung vorher = m_Verwaltung;
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Verwaltung = vorher;
        m_Platz.m_nSpannbockMaske = 0;
        m_Daten[3].m_bEinzelspannung = 0;
        m_Daten[4].m_bEinzelspannung = fall.bEinzel4;
        ASSERT_EQ(Positionieren(), fall.nErgebnis);
        EXPECT_EQ(Zustaende({7}), std::vector<long>{fall.nZustand7});
        if (fall.nErgebnis != 0) {
            EXPECT_EQ(Fehlerort(), 11009);
            continue;
        }
        EXPECT_EQ(m_Platz.m_nSpannbockMaske, fall.nMaske);
        const auto& liste0 = m_Verwaltung.m_aSpannbockListen[0];
        EXPECT_NEAR(liste0[4].m_dPosition, 1500.0, 1e-9);
        EXPECT_EQ(liste0[4].m_bZugeordnet, 1);
        EXPECT_NEAR(liste0[3].m_dPosition, 827.0, 1e-9);
        EXPECT_EQ(liste0[3].m_bZugeordnet, 0);
    }
}

// Group 1's positions put clamp 1 (2066.72..2166.72) on drilling D at pass X 1100..1110, which is
// linked to F at 2000; E at 700 stays in group 1. Group 2's positions decide what follows.
TEST_F(PositionierungGespeichert, Gruppen)
{
    struct SFall {
        const char* name;
        std::vector<double> gruppe2, gruppe3;
        double dGrenze1; // right limit of clamp 1 (group 2 places it at 2200 when it is an
                         // intermediate clamp)
        short nErgebnis;
        int nOrt;
        std::vector<double> liste0, liste1;
    };
    const std::vector<double> g1 = {300.15, 1066.72, 1833.28, 2599.85};
    const SFall faelle[] = {
        // Group 2 clear of D and F: accepted, D and F machined with clamp 1 moved.
        {"group 1 moves the machining", {300.15, 1200, 1833.28, 2599.85}, {}, 6000, 0, 0,
         {1300.15, 2066.72, 2833.28, 3599.85, 4023, 4179, 4335, 5000},
         {1300.15, 2200, 2833.28, 3599.85, 4023, 4179, 4335, 5000}},
        // Group 2 on D again moves it to group 3, whose clamp on D has nowhere to send it: each
        // run is rejected until no left clamp is left.
        {"group 3 rejected", g1, g1, 6000, 1, 11016, {}, {}},
        // Group 2 does not fit run 0..3 (clamp 1 limited to 2150): the search restarts at group
        // 1 with left clamp 1, whose run 1..4 puts clamp 2 on D and fits group 2.
        {"group 2 failing restarts", {300.15, 1200, 1833.28, 2599.85}, {}, 2150, 0, 0,
         {100, 1300.15, 2066.72, 2833.28, 3599.85, 4023, 4300, 5000},
         {100, 1300.15, 2200, 2833.28, 3599.85, 4023, 4300, 5000}},
    };
    const CSpannbockVerwaltung vorher = m_Verwaltung;
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Verwaltung = vorher;
        for (auto& l : m_Verwaltung.m_aSpannbockListen)
            l[1].m_dMaxPosition = fall.dGrenze1;
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        CBasisEintrag& e = Bohrung(700, 710);
        CBasisEintrag& d = Bohrung(1100, 1110);
        CBasisEintrag& f = Bohrung(2000, 2010);
        d.m_nVerkettung = f.GibKennung();
        Vorgaben(0, g1);
        Vorgaben(1, fall.gruppe2);
        Vorgaben(2, fall.gruppe3);
        ASSERT_EQ(Positionieren(), fall.nErgebnis);
        EXPECT_EQ(Fehlerort(), fall.nOrt);
        if (fall.nErgebnis != 0)
            continue;
        ErwarteListe(0, fall.liste0);
        for (std::size_t l = 1; l < 4; ++l)
            ErwarteListe(l, fall.liste1);
        EXPECT_EQ(m_Platz.m_aElementGruppe[0], (std::vector<CBasisEintrag*>{&e}));
        EXPECT_EQ(m_Platz.m_aElementGruppe[1], (std::vector<CBasisEintrag*>{&d, &f}));
        EXPECT_TRUE(m_Platz.m_aElementGruppe[2].empty());
        std::vector<int> verfahren1(8, 0);
        verfahren1[fall.liste0[0] == 100 ? 2 : 1] = 1;
        EXPECT_EQ(Verfahren(1), verfahren1);
    }
}

// Failures while taking a run over: the NC program's own check (also for the single clamp), a
// chain member in no group, and a cut-out whose empty area cannot be built.
TEST_F(PositionierungGespeichert, FehlerBeimUebernehmen)
{
    class NcVerweigert : public ISpannbockNc {
    public:
        int PruefeSpannbockKollision(const CBasisEintrag&, int nSpannbock, const CParameterArray&) override
        {
            return nSpannbock == 0 ? 1 : 0;
        }
    } nc;
    CWzDatenArray wz;
    wz.SetSize(2);
    m_Umgebung.pWzDaten = &wz;

    struct SFall {
        const char* name;
        std::vector<double> vorgaben;
        bool bNc, bKette, bAusschnitt;
        int nOrt, nNr;
    };
    const SFall faelle[] = {
        {"NC check, run", {300.15, 1066.72, 1833.28, 2599.85}, true, false, false, 11068, 53},
        {"NC check, single clamp", {1350}, true, false, false, 11068, 53},
        {"chain member in no group", {300.15, 1066.72, 1833.28, 2599.85}, false, true, false, 11012, 56},
        {"cut-out with an unknown tool place", {300.15, 1066.72, 1833.28, 2599.85}, false, false, true, 11083, 53},
    };
    // The single clamp must be allowed to hold the pass alone to reach the NC check.
    for (CSpannbockDaten& dat : m_Daten)
        dat.m_bEinzelspannung = 1;
    const CSpannbockVerwaltung vorher = m_Verwaltung;
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Verwaltung = vorher;
        m_Umgebung.pNc = fall.bNc ? &nc : nullptr;
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        CBasisEintrag& d = Bohrung(1100, 1110); // under clamp 1 of the run
        CBasisEintrag fremd;
        if (fall.bKette)
            d.m_nVerkettung = fremd.GibKennung();
        if (fall.bAusschnitt) {
            CBasisEintrag& a = Bohrung(1500, 1515);
            a.m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
            a.m_WzAnforderung.m_nWzPlatz = 5;
        }
        Vorgaben(0, fall.vorgaben);
        EXPECT_EQ(Positionieren(), 1);
        EXPECT_EQ(Fehlerort(), fall.nOrt);
        EXPECT_EQ(FehlerNr(), fall.nNr);
        // Empty areas never outlive the search.
        for (const auto& gruppe : m_Platz.m_aElementGruppe)
            for (const CBasisEintrag* e : gruppe)
                EXPECT_NE(e->m_nElementart, CBasisEintrag::BASISEINTRAG_LEERBEREICH);
    }
}

// A cut-out of group 1 (drilled 25 x 25 mm) leaves an empty area at pass X 1500..1515 for
// group 2, where the stored run puts clamp 1 (1400..1500 plus clearance, over the area's start). When the pass
// allows clamping in empty areas the run is taken; otherwise no run fits.
TEST_F(PositionierungGespeichert, LeerbereichNachFreigabe)
{
    CWzDatenArray wz;
    BohrerUndStueck(wz);

    const std::pair<int, short> faelle[] = {{1, 0}, {0, 1}};
    const CSpannbockVerwaltung vorher = m_Verwaltung;
    for (const auto& [bErlaubt, nErgebnis] : faelle) {
        SCOPED_TRACE(bErlaubt);
        m_Verwaltung = vorher;
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        Bohrung(1100, 1110);
        CBasisEintrag& schnitt = Bohrung(1500, 1515);
        schnitt.m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
        schnitt.m_WzAnforderung.m_nWzPlatz = 1;
        schnitt.m_nSeite = 2;
        schnitt.m_Schnitthuelle = {1500, -50, 40, 1515, 0, 55};
        m_Platz.m_apBgDaten[0]->m_Kopfdaten.m_nSpannenImLeerbereich = bErlaubt;
        Vorgaben(0, {300.15, 1066.72, 1833.28, 2599.85});
        Vorgaben(1, {300.15, 1400, 1833.28, 2599.85});
        EXPECT_EQ(Positionieren(), nErgebnis);
        if (nErgebnis == 0) {
            ErwarteListe(1, {1300.15, 2400, 2833.28, 3599.85, 4023, 4179, 4335, 5000});
        } else {
            EXPECT_EQ(Fehlerort(), 11016);
            EXPECT_EQ(FehlerNr(), 38);
        }
    }
}

} // namespace
