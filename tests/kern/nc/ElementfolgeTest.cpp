// The order of the elements of one pass: comparison, runs, references and batches.

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/nc/Elementfolge.h"
#include "kern/spannboecke/Aufspannplatz.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SElem {
    char name;
    int nWz = 1;
    short nSeite = 1;
    short nRefIndex = 0;
    short nPlatz = 0;
    double dStartX = 0.0;
    double dEndeX = 0.0;
    char ref = 0;    // name of the element that must be machined first
    int nBg = 0;     // which copy of the machining pass the element belongs to
};

// Elements built from rows, on places at 0, 1000 and 5000 mm.
class CFolge {
public:
    explicit CFolge(const std::vector<SElem>& aElem)
    {
        m_aPlaetze.resize(3);
        m_aPlaetze[1].m_dPosition = 1000.0;
        m_aPlaetze[2].m_dPosition = 5000.0;
        for (const SElem& s : aElem) {
            auto e = std::make_unique<CBasisEintrag>();
            e->m_WzAnforderung.m_nWzPlatz = s.nWz;
            e->m_nSeite = s.nSeite;
            e->m_nReferenzIndex = s.nRefIndex;
            e->m_nAufspannplatz = s.nPlatz;
            e->m_dStartX = s.dStartX;
            e->m_dEndeX = s.dEndeX;
            e->m_pBgDaten = reinterpret_cast<CBgDaten*>(&m_aBg[s.nBg]);
            m_aNamen[e.get()] = s.name;
            m_aListe.push_back(e.get());
            m_aElemente.push_back(std::move(e));
        }
        for (std::size_t i = 0; i < aElem.size(); ++i)
            if (aElem[i].ref != 0)
                m_aElemente[i]->m_nVorgaenger = Kennung(aElem[i].ref, aElem[i].nBg);
    }

    CBasisEintrag::Kennung Kennung(char name, int nBg) const
    {
        if (name == m_Frueher.name)
            return m_Frueher.pElement->GibKennung();
        for (const auto& [p, n] : m_aNamen)
            if (n == name && p->m_pBgDaten == reinterpret_cast<const CBgDaten*>(&m_aBg[nBg]))
                return p->GibKennung();
        // Another pass element with the same identity (a copy of the same pass).
        for (const auto& [p, n] : m_aNamen)
            if (n == name)
                return p->GibKennung();
        return 4711;
    }

    std::optional<CElementfolge::SFehler> Ordne(int nSortierung = 1, int nGeladen = -1)
    {
        CElementfolge folge(CElementVergleich(nSortierung, nGeladen, m_aPlaetze),
                            [this](const CBasisEintrag& e) {
                                ++m_nFruehereAnfragen;
                                return m_bFruehereGruppe && e.m_nVorgaenger == m_nFrueheresElement;
                            });
        return folge.Ordne(m_aListe);
    }

    std::string Folge() const
    {
        std::string s;
        for (const CBasisEintrag* p : m_aListe)
            s += m_aNamen.at(p);
        return s;
    }

    char NameVon(const CBasisEintrag* p) const { return m_aNamen.at(p); }

    std::vector<CAufspannplatz> m_aPlaetze;
    std::vector<std::unique_ptr<CBasisEintrag>> m_aElemente;
    CElementfolge::Liste m_aListe;
    std::map<const CBasisEintrag*, char> m_aNamen;
    int m_aBg[2] = {};
    struct {
        char name = '#';
        std::unique_ptr<CBasisEintrag> pElement = std::make_unique<CBasisEintrag>();
    } m_Frueher;
    bool m_bFruehereGruppe = false;
    CBasisEintrag::Kennung m_nFrueheresElement = m_Frueher.pElement->GibKennung();
    int m_nFruehereAnfragen = 0;
};

struct SOrdnungsFall {
    const char* name;
    std::vector<SElem> aElem;
    int nGeladen;
    int nSortierung;
    const char* erwartet;
};

// Rows: tool, side, reference index, place, X start, X end.
const SOrdnungsFall kOrdnungsFaelle[] = {
    {"WerkzeugAufsteigend", {{'a', 3}, {'b', 1}, {'c', 2}}, -1, 1, "bca"},
    {"WerkzeugAbsteigend", {{'a', 3}, {'b', 1}, {'c', 2}}, -1, 0, "acb"},
    {"GeladenesWerkzeugZuerst", {{'a', 1}, {'b', 2}, {'c', 3}}, 3, 1, "cab"},
    {"GeladenesWerkzeugZuerstAuchAbsteigend", {{'a', 1}, {'b', 2}, {'c', 3}}, 1, 0, "acb"},
    {"SeiteVorReferenzvektor", {{'a', 1, 2, 0}, {'b', 1, 1, 1}, {'c', 1, 1, 0}}, -1, 1, "cba"},
    {"GroessteAbsoluteXZuerst",
     {{'a', 1, 1, 0, 0, 500.0, 500.0}, {'b', 1, 1, 0, 1, 100.0, 100.0},
      {'c', 1, 1, 0, 0, 700.0, 700.0}},
     -1, 1, "bca"},
    {"GleicheSchluesselBehaltenSammelfolge",
     {{'a', 2, 1, 0, 0, 10.0}, {'b', 2, 1, 0, 0, 10.0}, {'c', 1}, {'d', 2, 1, 0, 0, 10.0}},
     -1, 1, "cabd"},
    // The second run ends nearer to where the first ended: walked backwards.
    {"RunUmgekehrt",
     {{'a', 1, 1, 0, 0, 100.0, 100.0}, {'b', 2, 1, 0, 0, 900.0, 900.0},
      {'c', 2, 1, 0, 0, 500.0, 500.0}, {'d', 2, 1, 0, 0, 50.0, 50.0}},
     -1, 1, "adcb"},
    {"RunNichtUmgekehrt",
     {{'a', 1, 1, 0, 0, 800.0, 800.0}, {'b', 2, 1, 0, 0, 900.0, 900.0},
      {'c', 2, 1, 0, 0, 50.0, 50.0}},
     -1, 1, "abc"},
    // Runs compare the elements' own X: by absolute X the second run would be reversed.
    {"UmkehrMitPlatzrelativemX",
     {{'a', 1, 1, 0, 0, 100.0, 100.0}, {'b', 2, 1, 0, 1, 50.0, 50.0},
      {'c', 2, 1, 0, 0, 900.0, 900.0}},
     -1, 1, "abc"},
    {"ZweiRunsGleichesWerkzeugAndereSeite",
     {{'a', 1, 2, 0, 0, 100.0, 100.0}, {'b', 1, 1, 0, 0, 300.0, 300.0},
      {'c', 1, 2, 0, 0, 900.0, 900.0}, {'d', 1, 1, 0, 0, 800.0, 800.0}},
     -1, 1, "dbac"},
};

void PrintTo(const SOrdnungsFall& f, std::ostream* os) { *os << f.name; }

class ElementOrdnung : public testing::TestWithParam<SOrdnungsFall> {};

TEST_P(ElementOrdnung, Folge)
{
    const SOrdnungsFall& f = GetParam();
    CFolge folge(f.aElem);
    EXPECT_EQ(folge.Ordne(f.nSortierung, f.nGeladen), std::nullopt);
    EXPECT_EQ(folge.Folge(), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, ElementOrdnung, testing::ValuesIn(kOrdnungsFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

struct SReferenzFall {
    const char* name;
    std::vector<SElem> aElem;
    bool bFruehereGruppe;
    const char* erwartet;   // order when it succeeds
    int nOrt;               // error location when it fails
    char fehlerElement;
};

const SReferenzFall kReferenzFaelle[] = {
    {"GleichesWerkzeugVorgezogen",
     {{'a', 1, 1, 0, 0, 900.0, 900.0, 'b'}, {'b', 1, 1, 0, 0, 100.0, 100.0}}, false, "ba", 0, 0},
    {"KetteVorgezogen",
     {{'a', 1, 1, 0, 0, 900.0, 900.0, 'b'}, {'b', 1, 1, 0, 0, 500.0, 500.0, 'c'},
      {'c', 1, 1, 0, 0, 100.0, 100.0}},
     false, "cba", 0, 0},
    // The reference stands beyond the run (other side): the run takes it in.
    {"ReferenzJenseitsDesRuns",
     {{'a', 1, 1, 0, 0, 0.0, 0.0, 'b'}, {'b', 1, 2, 0, 0, 0.0, 0.0}, {'c', 2}}, false, "bac", 0,
     0},
    {"AnderesWerkzeugZurueckgestellt",
     {{'a', 1, 1, 0, 0, 900.0, 900.0, 'b'}, {'b', 2}, {'c', 1, 1, 0, 0, 500.0, 500.0}}, false,
     "cba", 0, 0},
    // Copies of one pass on two places share identities: each element finds its own copy.
    {"KopienEinesBgAufZweiPlaetzen",
     {{'a', 1, 1, 0, 0, 900.0, 900.0, 'b', 0}, {'b', 1, 1, 0, 0, 100.0, 100.0, 0, 0},
      {'A', 1, 1, 0, 1, 900.0, 900.0, 'B', 1}, {'B', 1, 1, 0, 1, 100.0, 100.0, 0, 1}},
     false, "BAba", 0, 0},
    {"ReferenzInFruehererGruppe", {{'a', 1, 1, 0, 0, 0.0, 0.0, '#'}, {'b', 1}}, true, "ab", 0, 0},
    {"ReferenzFehlt", {{'a', 1, 1, 0, 0, 0.0, 0.0, '#'}}, false, "", 43006, 'a'},
    {"SichSelbst", {{'a', 1}, {'b', 1, 1, 0, 0, 0.0, 0.0, 'b'}}, false, "", 43016, 'b'},
    {"ZyklusGleichesWerkzeug",
     {{'a', 1, 1, 0, 0, 900.0, 900.0, 'b'}, {'b', 1, 1, 0, 0, 100.0, 100.0, 'a'}}, false, "",
     43010, 'a'},
    {"DreierzyklusGleichesWerkzeug",
     {{'a', 1, 1, 0, 0, 900.0, 900.0, 'b'}, {'b', 1, 1, 0, 0, 500.0, 500.0, 'c'},
      {'c', 1, 1, 0, 0, 100.0, 100.0, 'a'}},
     false, "", 43010, 'a'},
    // Every remaining element waits for another: no batch can start.
    {"ZyklusZweierWerkzeuge", {{'a', 1, 1, 0, 0, 0.0, 0.0, 'b'}, {'b', 2, 1, 0, 0, 0.0, 0.0, 'a'}},
     false, "", 43010, 'a'},
};

void PrintTo(const SReferenzFall& f, std::ostream* os) { *os << f.name; }

class ElementReferenz : public testing::TestWithParam<SReferenzFall> {};

TEST_P(ElementReferenz, Folge)
{
    const SReferenzFall& f = GetParam();
    CFolge folge(f.aElem);
    folge.m_bFruehereGruppe = f.bFruehereGruppe;
    const auto fehler = folge.Ordne();
    if (f.nOrt == 0) {
        EXPECT_EQ(fehler, std::nullopt);
        EXPECT_EQ(folge.Folge(), f.erwartet);
    } else {
        ASSERT_TRUE(fehler.has_value());
        EXPECT_EQ(fehler->nOrt, f.nOrt);
        EXPECT_EQ(fehler->nNr, 56);
        EXPECT_EQ(folge.NameVon(fehler->pElement), f.fehlerElement);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, ElementReferenz, testing::ValuesIn(kReferenzFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// A deferred batch starts without a loaded tool: the loaded tool no longer jumps the queue.
TEST(ElementReferenz, ZurueckgestellteOhneGeladenesWerkzeug)
{
    CFolge folge({{'a', 3, 1, 0, 0, 0.0, 0.0, 'd'}, {'b', 1}, {'c', 3}, {'d', 2}});
    EXPECT_EQ(folge.Ordne(1, 3), std::nullopt);
    // Batch 1: c (loaded), b, d; a waits for d and forms batch 2.
    EXPECT_EQ(folge.Folge(), "cbda");
}

} // namespace
