// Ordering the elements of one pass: 2,000 elements on ten places, half of them referencing
// another element of their pass (no cycles), over ten tools and five sides.
// Machining ranges against the clamps: every element of a 500-element pass, as the set-up of
// a pass and the clamp positioning compute them.

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/BearbeitungsGeometrie.h"
#include "kern/nc/Elementfolge.h"
#include "kern/nc/NcProgramm.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// The elements belong to aElemente; aListe only points to them and is the list to be ordered.
// Elements also hold addresses of entries in aPlaetze, so that vector must not grow once elements
// exist. Moving the whole struct keeps these addresses, because the vectors hand over their
// storage.
struct SPass {
    std::vector<CAufspannplatz> aPlaetze;
    std::vector<std::unique_ptr<CBasisEintrag>> aElemente;
    CElementfolge::Liste aListe;
};

// Builds the same pass at every call, because the generator starts from a fixed seed. The order of
// the draws is part of that: one more draw in the loop changes all elements after it.
SPass BauePass(int nElemente)
{
    SPass p;
    p.aPlaetze.resize(10);
    for (std::size_t i = 0; i < p.aPlaetze.size(); ++i)
        p.aPlaetze[i].m_dPosition = 1200.0 * static_cast<double>(i);
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<int> wz(1, 10), seite(1, 5), platz(0, 9);
    std::uniform_real_distribution<double> x(0.0, 1100.0);
    std::vector<std::vector<CBasisEintrag*>> aProPlatz(10);
    // One pass per place: its elements share the place's pass pointer.
    for (int i = 0; i < nElemente; ++i) {
        auto e = std::make_unique<CBasisEintrag>();
        const int nPlatz = platz(zufall);
        e->m_nAufspannplatz = static_cast<short>(nPlatz);
        // The address of the place, cast, is the pass pointer here: equal for elements on one
        // place, different between places.
        e->m_pBgDaten = reinterpret_cast<CBgDaten*>(&p.aPlaetze[static_cast<std::size_t>(nPlatz)]);
        e->m_WzAnforderung.m_nWzPlatz = wz(zufall);
        short s = static_cast<short>(seite(zufall));
        // The draw gives 1 to 5 and 3 is replaced by 6, so the sides in use are 1, 2, 4, 5 and 6.
        e->m_nSeite = s == 3 ? 6 : s;
        e->m_dStartX = x(zufall);
        e->m_dEndeX = e->m_dStartX + 20.0;
        // The elements made so far on this place. The first one there finds the list empty and
        // gets no predecessor, even when i is odd, so slightly fewer than half may end up with
        // one.
        auto& frueher = aProPlatz[static_cast<std::size_t>(nPlatz)];
        // Every other element waits for one made before it on its place: never a cycle.
        if (i % 2 == 1 && !frueher.empty())
            e->m_nVorgaenger =
                frueher[std::uniform_int_distribution<std::size_t>(0, frueher.size() - 1)(zufall)]
                    ->GibKennung();
        // Entered only after the predecessor is drawn, so an element can't be drawn as its own.
        // The raw pointers must also be taken before the move below, which leaves e empty.
        frueher.push_back(e.get());
        p.aListe.push_back(e.get());
        p.aElemente.push_back(std::move(e));
    }
    return p;
}

void BM_Elementfolge(benchmark::State& state)
{
    const SPass pass = BauePass(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each pass orders a fresh copy, since a list already in order would be a different task.
        // The copying of the pointers counts in the time.
        CElementfolge::Liste aListe = pass.aListe;
        CElementfolge folge(CElementVergleich(1, 3, pass.aPlaetze),
                            [](const CBasisEintrag&) { return false; });
        if (folge.Ordne(aListe))
            state.SkipWithError("order failed");
        benchmark::DoNotOptimize(aListe.data());
    }
    // Passes times elements, which the library turns into elements per second, so the runs with
    // 200 and 2,000 can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Elementfolge)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// A 100 x 100 profile on one clamp layout; tools: drill, milling cutter with shank, angled form
// cutter with neck. Elements on sides 1, 2, 4, 5, 6 with their head angles, position ranges
// spread over and beside the profile, so that some bodies meet the clamps and most do not.
struct SBereichsPass {
    CWzDatenArray wz;
    std::vector<CSpannbockDaten> spannboecke;
    CZedivorevDaten maschine;
    CBgDaten bg;
    // Holds the addresses of wz, spannboecke and maschine in this same struct, as each element
    // holds that of bg. The struct must therefore stay where it was built.
    CNcUmgebung umgebung;
    std::vector<std::unique_ptr<CBasisEintrag>> aElemente;
};

// Builds the struct on the heap, so handing it to the caller moves only the owning pointer and the
// addresses stored inside it stay valid.
std::unique_ptr<SBereichsPass> BaueBereichsPass(int nElemente)
{
    auto p = std::make_unique<SBereichsPass>();
    // Indices 1 to 3 are filled below and match the tool numbers drawn for the elements; entry 0
    // keeps its defaults.
    p->wz.SetSize(4);
    CWzDaten& bohrer = p->wz[1];
    bohrer.m_nTyp = WZ_TYP_BOHRER;
    bohrer.m_dLaenge1 = 120.0;
    bohrer.m_dRadius1 = 5.0;
    bohrer.m_dAufnahmeLaenge1 = 50.0;
    bohrer.m_dAufnahmeRadius1 = 20.0;
    CWzDaten& fraeser = p->wz[2];
    fraeser.m_nTyp = WZ_TYP_FRAESER;
    fraeser.m_dLaenge1 = 150.0;
    fraeser.m_dLaenge2 = 40.0;
    fraeser.m_dRadius1 = 8.0;
    fraeser.m_dRadius2 = 6.0;
    fraeser.m_dAufnahmeLaenge1 = 50.0;
    fraeser.m_dAufnahmeRadius1 = 20.0;
    CWzDaten& form = p->wz[3];
    form.m_nTyp = WZ_TYP_FORMFRAESER_AK;
    form.m_dLaenge1 = 150.0;
    form.m_dLaenge2 = 10.0;
    form.m_dLaenge3 = 5.0;
    form.m_dRadius1 = 10.0;
    form.m_dRadius2 = 6.0;
    form.m_dRadius3 = 4.0;
    form.m_dSchneidenlaenge = 30.0;
    form.m_dAufnahmeLaenge1 = 50.0;
    form.m_dAufnahmeRadius1 = 20.0;
    form.m_dAufnahmeLaenge2 = 70.0;
    form.m_dAufnahmeRadius2 = 15.0;
    form.m_dWinkel = 10.0;
    p->spannboecke.resize(8);
    p->spannboecke[0].m_dZMax = 200.0;
    p->maschine.m_dNiederhalterMaxZUeberstand = 20.0;
    p->maschine.m_aBezugsvektoren = {CVektor(0, 0, 0)};
    p->bg.m_ProfilDaten.m_dKollMax = {0.0, 100.0, 100.0};
    p->umgebung.pWzDaten = &p->wz;
    p->umgebung.pSpannbockDaten = &p->spannboecke;
    p->umgebung.pMaschinendaten = &p->maschine;

    std::mt19937 zufall(815);
    std::uniform_int_distribution<int> werkzeug(1, 3), seite(0, 4);
    std::uniform_real_distribution<double> x(0.0, 3000.0), y(-150.0, 50.0), z(-20.0, 140.0);
    // Read with the same index as aWinkel, so the two must keep their order: s = 2 gives side 4
    // with 270 degrees.
    constexpr short aSeite[5] = {1, 2, 4, 5, 6};
    constexpr double aWinkel[5] = {90.0, 90.0, 270.0, 0.0, 180.0};
    for (int i = 0; i < nElemente; ++i) {
        auto e = std::make_unique<CBasisEintrag>();
        const int s = seite(zufall);
        e->m_nSeite = aSeite[s];
        e->m_dWinkel3 = aWinkel[s];
        e->m_WzAnforderung.m_nWzPlatz = werkzeug(zufall);
        e->m_pBgDaten = &p->bg;
        const double x0 = x(zufall), y0 = y(zufall), z0 = z(zufall);
        // Lower corner first, then the upper one, 80 by 20 by 15 away: a start of 1000, -50, 100
        // ends at 1080, -30, 115.
        e->m_Positionsbereich = {x0, y0, z0, x0 + 80.0, y0 + 20.0, z0 + 15.0};
        p->aElemente.push_back(std::move(e));
    }
    return p;
}

void BM_Bearbeitungsbereich(benchmark::State& state)
{
    const auto pass = BaueBereichsPass(static_cast<int>(state.range(0)));
    int nFrei = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter reports one pass and not the sum over all of them.
        nFrei = 0;
        for (const auto& e : pass->aElemente) {
            // A new geometry object for each element, so its construction is part of the time per
            // element.
            CBearbeitungsGeometrie g(pass->umgebung);
            g.BerechneBearbeitungsbereich(*e);
            nFrei += e->m_bSpannbockfrei;
        }
        benchmark::DoNotOptimize(nFrei);
    }
    // With the fixed seed this number should repeat from run to run; a different one means the
    // computed ranges or the test data changed, not only the speed.
    state.counters["spannbockfrei"] = nFrei;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Bearbeitungsbereich)->Arg(500)->Unit(benchmark::kMillisecond);

// A whole main program: ten places, three machining groups of 200 elements each per place,
// every element with R parameters, a feed, a speed and a point; ten drills on five sides; one
// clamp move after each group. Written into a temporary NC directory.
// Errors end the run; the benchmark only needs to know that one came.
class CFehlerZaehler final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten&) override { ++m_nAnzahl; }
    int m_nAnzahl = 0;
};

// Everything one program run needs, in one object. umgebung points to the other members and the
// elements point to their bg, so the object must not move after construction. The directory lives
// as long as the object.
struct SAnlage {
    CZedivorevDaten md;
    std::vector<CSpannbockDaten> sd = std::vector<CSpannbockDaten>(8);
    CAufspannplatzVerwaltung plaetze;
    CSpannbockVerwaltung boecke;
    CWzDatenArray wz;
    CFehlerZaehler fehler;
    CNcUmgebung umgebung;
    std::filesystem::path pfad;

    // Builds 10 places with 3 groups of nProGruppe elements each: 200 per group makes 6,000
    // elements, and with seven parameters each 42,000 parameter entries.
    explicit SAnlage(int nProGruppe)
    {
        // mkdtemp replaces the six X in the string itself, which is why it is a variable and is
        // passed by data(). The name is taken over only on success.
        std::string muster = (std::filesystem::temp_directory_path() / "kerv_ncbench_XXXXXX").string();
        if (::mkdtemp(muster.data()) != nullptr)
            pfad = muster;
        md.m_dZSicherheitsebene = 400.0;
        md.m_dAufspannversatzX = 12.5;
        md.m_dFreifahrenXMin = 100.0;
        md.m_dFreifahrenXMax = 12000.0;
        md.m_dSpannbockMaxZ = 150.0;
        md.m_dNiederhalterMaxZOffset = 30.0;
        md.m_dOffsetSicherheitsebene = 50.0;
        md.m_dOffsetStoerfreieEbene = 20.0;
        md.m_dSpannbockAbstand = 10.0;
        sd[0].m_dYNull = 500.0;
        sd[0].m_dZNull = 100.0;
        for (std::size_t i = 0; i < 8; ++i) {
            sd[i].m_dBreiteX = 100.0;
            sd[i].m_dPosition = 1200.0 * static_cast<double>(i) + 700.0;
        }
        // Every list starts with the clamps at the positions in sd, 700 for the first and 9,100
        // for the last, and all of them assigned.
        for (auto& l : boecke.m_aSpannbockListen) {
            l.resize(8);
            for (std::size_t i = 0; i < 8; ++i) {
                l[i].m_dPosition = sd[i].m_dPosition;
                l[i].m_bZugeordnet = 1;
            }
        }
        // The first clamp stands at 700 in list 0 and goes to 600, 700 and 600 in lists 1 to 3.
        // Each list differs from the one before it, so each step is a real move.
        for (int g = 1; g < 4; ++g) {
            auto& l = boecke.m_aSpannbockListen[static_cast<std::size_t>(g)];
            l[0].m_dPosition = g % 2 == 1 ? 600.0 : 700.0;
            l[0].m_bVerfahren = 1;
        }
        // Tools 1 to 13 carry their own index as place number; the elements draw from 1 to 10
        // only.
        wz.SetSize(14);
        for (int r = 1; r < 14; ++r) {
            wz[r].m_nPlatz = static_cast<std::uint16_t>(r);
            wz[r].m_nTyp = WZ_TYP_BOHRER;
        }
        std::mt19937 zufall(4711);
        std::uniform_int_distribution<int> wzPlatz(1, 10), seite(0, 4);
        std::uniform_real_distribution<double> x(0.0, 1000.0);
        const short kSeiten[5] = {1, 2, 4, 5, 6};
        plaetze.m_aAufspannplaetze.resize(10);
        for (std::size_t p = 0; p < 10; ++p) {
            CAufspannplatz& platz = plaetze.m_aAufspannplaetze[p];
            platz.m_dPosition = 1200.0 * static_cast<double>(p);
            platz.m_nStatus = PLATZ_GERUESTET;
            platz.m_bElementArt1 = p < 8 ? 1 : 0; // eight zero offsets
            // The entry is on the heap and is owned by the place; the elements made below keep its
            // address.
            platz.m_apBgDaten[0] = std::make_unique<CBgDaten>();
            CBgDaten& bg = *platz.m_apBgDaten[0];
            bg.m_dLaenge = 1000.0;
            bg.m_adKollisionMax = {1000.0, 80.0, 60.0};
            for (std::size_t g = 0; g < 3; ++g)
                for (int i = 0; i < nProGruppe; ++i) {
                    auto e = std::make_unique<CBasisEintrag>();
                    e->m_pBgDaten = &bg;
                    e->m_nAufspannplatz = static_cast<short>(p);
                    e->m_bSpiegelachsenCode = 1;
                    e->m_nSeite = kSeiten[seite(zufall)];
                    e->m_WzAnforderung.m_nWzPlatz = wzPlatz(zufall);
                    e->m_WzAnforderung.m_nWzTyp = WZ_TYP_BOHRER;
                    e->m_dStartX = x(zufall);
                    e->m_dEndeX = e->m_dStartX + 10.0;
                    e->m_dStartY = e->m_dEndeY = 460.0;
                    e->m_dStartZ = e->m_dEndeZ = 160.0;
                    // Only the first pair names its type; the type of the whole list is deduced
                    // from it, so it must stay spelled out.
                    for (const auto& [code, wert] : {std::pair<short, double>{1, 5.0}, {2, 12.5},
                                                     {1000, 6000.0}, {1001, 800.0}, {1005, 10.0},
                                                     {1006, 460.0}, {1007, 150.0}}) {
                        CParameterEintrag par;
                        par.m_nQuellIndex = code;
                        par.m_dWert = wert;
                        par.m_nArt = 2;
                        e->m_aNcParameter.push_back(par);
                    }
                    // The group gets the bare pointer, then the entry in bg takes ownership. The
                    // order matters, since e is empty after the move.
                    platz.m_aElementGruppe[g].push_back(e.get());
                    bg.m_aBasisEintraege.push_back(std::move(e));
                }
        }
        umgebung.pMaschinendaten = &md;
        umgebung.pSpannbockDaten = &sd;
        umgebung.pAufspannplaetze = &plaetze;
        umgebung.pSpannbockVerwaltung = &boecke;
        umgebung.pWzDaten = &wz;
        umgebung.ncPfad = pfad;
        umgebung.pFehlerSenke = &fehler;
        // As in the program run: the places of this program are no obstacle to its end
        // position (ten waiting places would be more than the end position passes).
        umgebung.bHauptprogramm1Aktiv = true;
    }
    ~SAnlage() { std::filesystem::remove_all(pfad); }
};

void BM_Hauptprogramm(benchmark::State& state)
{
    // The places keep what the first program assigned them; every further program is the same.
    SAnlage anlage(static_cast<int>(state.range(0)));
    std::size_t nSaetze = 0;
    for (auto _ : state) {
        // A new program object in each pass starts without the state of the last one; what carries
        // over is in anlage.
        CNcProgramm nc(anlage.umgebung);
        if (nc.ErzeugeHauptprogramm(1, 0) != 0) {
            const CFehlerDaten& d = nc.m_FehlerInfo.m_Daten;
            state.SkipWithError(("main program failed: " + std::to_string(d.m_nFehlerort) + "/" +
                                 std::to_string(d.m_nFehlerNr)).c_str());
            // SkipWithError only marks the run as failed, so the loop has to be left by hand.
            break;
        }
        // The final number is halved, so 12,000 counts as 6,000. Each pass overwrites the value,
        // and the last one is reported.
        nSaetze = static_cast<std::size_t>(nc.m_nSatzNr / 2);
    }
    state.counters["Saetze"] = static_cast<double>(nSaetze);
    // Multiplies one program's count by the passes, which holds because every program is the same
    // length. The library divides by CPU time here, as UseRealTime is not set, so waiting for the
    // disk does not lower the rate.
    state.counters["Saetze/s"] = benchmark::Counter(static_cast<double>(nSaetze) *
                                                        static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Hauptprogramm)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
