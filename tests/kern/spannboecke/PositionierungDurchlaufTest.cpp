// Whole clamp searches through the driver and the seams around them: the NC program's own
// collision check, group forming in the set-up's second pass, the must-move threshold, the
// empty area a cut-out leaves for the next group, and dense passes that stay clear of every
// cap. Expected values derived by hand.

#include "PositionierungFixture.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <tuple>

namespace {

class PositionierungDurchlauf : public PositionierungStart {
protected:
    // Drilling of the pass from xs to xe (Z from 0: it meets the whole clamp body).
    CBasisEintrag& Bohrung(double xs, double xe)
    {
        CBasisEintrag& e = Element(xs);
        e.m_Bearbeitungsbereich[3] = xe;
        return e;
    }
    std::vector<double> Positionen(std::size_t nListe) const
    {
        std::vector<double> a;
        for (const CSpannbock& s : m_Verwaltung.m_aSpannbockListen[nListe])
            a.push_back(s.m_dPosition);
        return a;
    }
    std::vector<int> Verfahren(std::size_t nListe) const
    {
        std::vector<int> a;
        for (const CSpannbock& s : m_Verwaltung.m_aSpannbockListen[nListe])
            a.push_back(s.m_bVerfahren);
        return a;
    }
};

void ErwartePositionen(const std::vector<double>& ist, const std::vector<double>& soll)
{
    ASSERT_EQ(ist.size(), soll.size());
    for (std::size_t c = 0; c < soll.size(); ++c)
        EXPECT_NEAR(ist[c], soll[c], 1e-4) << "clamp " << c;
}

// Every field of every clamp in the four lists.
bool GleicheListen(const CSpannbockVerwaltung& a, const CSpannbockVerwaltung& b)
{
    auto felder = [](const CSpannbock& s) {
        return std::tie(s.m_bVerfahren, s.m_bZugeordnet, s.m_nVerfahrAuftrag, s.m_strBgPosition,
                        s.m_nPlatzPosition, s.m_dPosition, s.m_strBgMin, s.m_nPlatzMin,
                        s.m_dMinPosition, s.m_strBgMax, s.m_nPlatzMax, s.m_dMaxPosition);
    };
    for (std::size_t l = 0; l < a.m_aSpannbockListen.size(); ++l) {
        if (a.m_aSpannbockListen[l].size() != b.m_aSpannbockListen[l].size())
            return false;
        for (std::size_t c = 0; c < a.m_aSpannbockListen[l].size(); ++c)
            if (felder(a.m_aSpannbockListen[l][c]) != felder(b.m_aSpannbockListen[l][c]))
                return false;
    }
    return true;
}

// The NC program refuses one clamp against every element.
class NcVerweigert : public ISpannbockNc {
public:
    explicit NcVerweigert(int nSpannbock) : m_nSpannbock(nSpannbock) {}
    int PruefeSpannbockKollision(const CBasisEintrag&, int nSpannbock, const CParameterArray&) override
    {
        ++m_nAufrufe;
        return nSpannbock == m_nSpannbock ? 1 : 0;
    }
    int m_nSpannbock;
    int m_nAufrufe = 0;
};

// A drilling at pass X 1500 that no clamp of the search's sets comes near: only the NC check
// can refuse a clamp. Each step treats the refusal like a blocked clamp; accepting a set ends
// the search.
TEST_F(PositionierungDurchlauf, NcKollisionspruefung)
{
    Bohrung(1500, 1510);
    {
        SCOPED_TRACE("left clamp: the next left clamp is tried");
        NcVerweigert nc(0);
        m_Umgebung.pNc = &nc;
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        EXPECT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_LINKS);
        EXPECT_EQ(s->m_bLinksWeiter, 1);
        EXPECT_GT(nc.m_nAufrufe, 0);
    }
    {
        SCOPED_TRACE("right clamp: the next right clamp is tried");
        NcVerweigert nc(3);
        m_Umgebung.pNc = &nc;
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        ASSERT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
        EXPECT_EQ(s->RechtenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
        EXPECT_EQ(s->m_bRechtsWeiter, 1);
    }
    {
        SCOPED_TRACE("intermediate clamp: the right clamp advances");
        NcVerweigert nc(2);
        m_Umgebung.pNc = &nc;
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        ASSERT_EQ(s->LinkenSpannbockSuchen(), CSpannbockPositionierung::POS_RECHTS);
        ASSERT_EQ(s->RechtenSpannbockSuchen(), CSpannbockPositionierung::POS_ZWISCHEN);
        EXPECT_EQ(s->ZwischenspannboeckeSuchen(), CSpannbockPositionierung::POS_RECHTS);
        EXPECT_EQ(s->m_bRechtsWeiter, 1);
    }
    {
        SCOPED_TRACE("accepting the set: 11018/53");
        NcVerweigert nc(1);
        m_Umgebung.pNc = &nc;
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        s->m_nLinks = 0;
        s->m_nRechts = 1;
        s->m_adPosition[0] = 1300.0;
        s->m_adPosition[1] = 2000.0;
        EXPECT_EQ(s->SatzUebernehmen(), CSpannbockPositionierung::POS_ABBRUCH);
        EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerort, 11018);
        EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerNr, 53);
    }
    {
        // Clamp 1 takes the left end at the same target; clamp 0 already stands below its
        // parking spot 827, clamp 5 is pushed to X1 + cl, 6 and 7 stand beyond theirs. Clamp
        // 2's target lies in the free interval below the drilling (machine X 2500), which is
        // weighed like the others: it stands there, not at the drilling's far side (2513).
        SCOPED_TRACE("driver: clamp 0 refused, the set runs 1..4");
        NcVerweigert nc(0);
        m_Umgebung.pNc = &nc;
        ASSERT_EQ(m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, false, m_Umgebung), 0);
        ErwartePositionen(Positionen(0), {100, 1300.15, 2066.7167, 2833.2833, 3599.85, 4023, 4300, 5000});
        EXPECT_EQ(m_Platz.m_nSpannbockMaske, 0x1E);
    }
}

// Drillings at pass X 0..250 (A) and 300..600 (B) leave no room for a left clamp within
// Lmax / 4 of the pass start, and a single clamp cannot hold a 3000 mm pass. The first set-up
// pass gives up; the second forms groups: group 1's set stands where it would without
// machinings, its left clamp on B, so B is machined in group 2. Group 2 searches only B: its
// left clamp at the lowest position 1013, the right one as near as the pass end's reach allows
// to its target 3599.85 - 100 - 240 (3463), the intermediate clamps evenly between.
TEST_F(PositionierungDurchlauf, ZweiterDurchlaufZweiGruppen)
{
    CBasisEintrag& a = Bohrung(0, 250);
    CBasisEintrag& b = Bohrung(300, 600);
    Testanzeige anzeige;
    m_Umgebung.pTestanzeige = &anzeige;
    const CSpannbockVerwaltung vorher = m_Verwaltung;

    EXPECT_EQ(m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, false, m_Umgebung), 1);
    EXPECT_EQ(m_Verwaltung.m_FehlerInfo.m_Daten.m_nFehlerort, 11009);
    EXPECT_EQ(m_Verwaltung.m_FehlerInfo.m_Daten.m_nFehlerNr, 38);
    // The display saw the used-up variant; the lists are as before the search.
    EXPECT_EQ(anzeige.m_aZustaende, (std::vector<int>{CSpannbockPositionierung::POS_VARIANTE}));
    EXPECT_EQ(anzeige.m_bZwischenstand, 1);
    EXPECT_EQ(m_Verwaltung.m_bZwischenstand, 0);
    EXPECT_TRUE(GleicheListen(m_Verwaltung, vorher));

    anzeige.m_aZustaende.clear();
    ASSERT_EQ(m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, true, m_Umgebung), 0);
    ErwartePositionen(Positionen(0), {1300.15, 2066.7167, 2833.2833, 3599.85, 4023, 4179, 4335, 5000});
    const std::vector<double> gruppe2 = {1013, 1829.6667, 2646.3333, 3463, 4023, 4179, 4335, 5000};
    for (std::size_t l = 1; l < 4; ++l)
        ErwartePositionen(Positionen(l), gruppe2);
    EXPECT_EQ(Verfahren(0), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(Verfahren(1), (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Verfahren(2), (std::vector<int>(8, 0)));
    EXPECT_EQ(Verfahren(3), (std::vector<int>(8, 0)));
    EXPECT_EQ(m_Platz.m_aElementGruppe[0], (std::vector<CBasisEintrag*>{&a}));
    EXPECT_EQ(m_Platz.m_aElementGruppe[1], (std::vector<CBasisEintrag*>{&b}));
    EXPECT_TRUE(m_Platz.m_aElementGruppe[2].empty());
    EXPECT_EQ(m_Platz.m_abGruppeOk, (std::array<std::uint8_t, 3>{1, 1, 0}));
    EXPECT_EQ(m_Platz.m_nSpannbockMaske, 0x0F);
    // Without group forming the variant was used up once, then each group's set accepted.
    EXPECT_EQ(anzeige.m_aZustaende,
              (std::vector<int>{CSpannbockPositionierung::POS_VARIANTE, CSpannbockPositionierung::POS_SATZ,
                                CSpannbockPositionierung::POS_SATZ}));
}

// Clamp 4 is pushed to X1 + cl = 4023. From 4022 that is exactly 1.0 mm: it need not move;
// from 4021.999 it must.
TEST_F(PositionierungDurchlauf, VerfahrenAbEinemMillimeter)
{
    const std::pair<double, int> faelle[] = {{4022.0, 0}, {4021.999, 1}};
    const CSpannbockVerwaltung vorher = m_Verwaltung;
    for (const auto& [dReal, bVerfahren] : faelle) {
        SCOPED_TRACE(dReal);
        m_Verwaltung = vorher;
        m_Daten[4].m_dPosition = dReal;
        ASSERT_EQ(m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, false, m_Umgebung), 0);
        EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[0][4].m_dPosition, 4023.0);
        EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[0][4].m_bVerfahren, bVerfahren);
        EXPECT_EQ(m_Verwaltung.m_aSpannbockListen[1][4].m_bVerfahren, 0);
    }
}

// Accepting group 1's set in the second pass: a drilling under clamp 0 moves to group 2, and a
// cut-out that stays in group 1 leaves an empty area for group 2 when the cut is at least
// 25 x 25 mm; the empty area keeps clamps away even with group forming on. A cut-out whose
// tool place is unknown fails the acceptance.
TEST_F(PositionierungDurchlauf, AusschnittHinterlaesstLeerbereich)
{
    CWzDatenArray wz;
    BohrerUndStueck(wz);

    struct SFall {
        const char* name;
        double zBis; // the cut runs from Z 40, X 1500..1515, widened by the drill's radius 5
        int nWzPlatz;
        short nErgebnis;
        int nOrt, nNr;
        bool bLeerbereich;
    };
    const SFall faelle[] = {
        {"25 x 25", 55.0, 1, CSpannbockPositionierung::POS_LINKS, 0, 0, true},
        {"24.9 deep", 54.9, 1, CSpannbockPositionierung::POS_LINKS, 0, 0, false},
        {"unknown tool place", 55.0, 5, CSpannbockPositionierung::POS_ABBRUCH, 11023, 53, false},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        CBasisEintrag& bohrung = Bohrung(300, 310);
        CBasisEintrag& schnitt = Bohrung(1500, 1515);
        schnitt.m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
        schnitt.m_WzAnforderung.m_nWzPlatz = fall.nWzPlatz;
        schnitt.m_nSeite = 2;
        schnitt.m_Schnitthuelle = {1500, -50, 40, 1515, 0, fall.zBis};
        auto s = Suche();
        ASSERT_EQ(s->Initialisieren(), 0);
        s->m_bZweiterDurchlauf = 1;
        s->m_bGruppenbildung = 1;
        s->m_nLinks = 0;
        s->m_nRechts = 1;
        s->m_adPosition[0] = 1300.0;
        s->m_adPosition[1] = 2200.0;
        EXPECT_EQ(s->SatzUebernehmen(), fall.nErgebnis);
        EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerort, fall.nOrt);
        EXPECT_EQ(s->m_FehlerInfo.m_Daten.m_nFehlerNr, fall.nNr);
        EXPECT_EQ(m_Platz.m_aElementGruppe[0], (std::vector<CBasisEintrag*>{&schnitt}));
        const auto& gruppe2 = m_Platz.m_aElementGruppe[1];
        ASSERT_EQ(gruppe2.size(), fall.bLeerbereich ? 2u : 1u);
        EXPECT_EQ(gruppe2[0], &bohrung);
        if (fall.bLeerbereich) {
            const CBasisEintrag& leer = *gruppe2[1];
            EXPECT_EQ(leer.m_nElementart, CBasisEintrag::BASISEINTRAG_LEERBEREICH);
            s->m_bGruppenbildung = 1;
            EXPECT_TRUE(s->IstHindernis(leer));
            EXPECT_FALSE(s->IstHindernis(bohrung));
        }
    }
}

// Dense passes of 500 drillings through both set-up passes: one with windows where the sets
// stand, searched without group forming, and one without room anywhere, which needs groups.
// No scan, walk or the driver reaches its cap.
TEST_F(PositionierungDurchlauf, DichteBearbeitungErreichtKeineGrenze)
{
    struct SFall {
        const char* name;
        std::vector<std::pair<double, double>> fenster; // pass X kept free
        bool bZweiter;
        short nErgebnis;
    };
    const SFall faelle[] = {
        {"windows at the sets", {{250, 450}, {1000, 1200}, {1780, 1980}, {2550, 2750}}, false, 0},
        {"no room: groups", {}, true, 0},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Platz.LoescheLeerbereiche();
        m_Platz.m_apBgDaten[0]->m_aBasisEintraege.clear();
        double dFrei = 3000.0;
        for (const auto& [von, bis] : fall.fenster)
            dFrei -= bis - von;
        const double dSchritt = dFrei / 500.0;
        double x = 0.0;
        for (int i = 0; i < 500; ++i) {
            for (const auto& [von, bis] : fall.fenster)
                if (x + 1.0 > von && x < bis)
                    x = bis + 1.0;
            Bohrung(x, x + 1.0);
            x += dSchritt;
        }
        CSpannbockSchritte schritte;
        m_Umgebung.pSchritte = &schritte;
        const CSpannbockVerwaltung vorher = m_Verwaltung;
        EXPECT_EQ(m_Verwaltung.SpannboeckePositionieren(m_Platz, 0, fall.bZweiter, m_Umgebung), fall.nErgebnis)
            << m_Verwaltung.m_FehlerInfo.m_Daten.m_nFehlerort;
        EXPECT_EQ(schritte.nGrenzen, 0);
        long nSchritte = 0;
        for (long n : schritte.anZustand)
            nSchritte += n;
        EXPECT_GT(nSchritte, 0);
        m_Verwaltung = vorher;
    }
}

} // namespace
