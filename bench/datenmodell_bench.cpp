// Expressions and assignments of the definition language per second, on lines as base-element
// files write them: positions from the call's parameters, conditions, angles and depths; and
// tool searches and macro evaluations per second.
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/ParameterTabelle.h"
#include "kern/datenmodell/WzTabellenSuche.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Parameter arrays and the table that resolves names such as T1 or W3 against them. The table is
// given the addresses of the member arrays, so it is meant to be used only while this object stays
// alive and in place.
struct SBankTabelle {
    SBankTabelle()
    {
        // Entry i gets 10 + 2.5 * i, so the same index has the same value in every array: T0 is
        // 10, T1 and P1 are 12.5, W4 is 20 and T9 is 32.5. The sizes below cover each index that
        // the expressions and assignments use.
        auto fuelle = [](CParameterArray& a, std::size_t n, short nArt) {
            a.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                a[i].m_dWert = 10.0 + static_cast<double>(i) * 2.5;
                a[i].m_nArt = nArt;
            }
        };
        fuelle(m_W, 20, 2);
        fuelle(m_T, 12, 2);
        fuelle(m_P, 13, 2);
        fuelle(m_U, 12, 2);
        fuelle(m_V, 8, 2);
        fuelle(m_G, 16, 4);
        fuelle(m_E, 9, 2);
        // Has to follow the filling of m_T, which sets kind 2 on all twelve entries; the value of
        // T5 stays 22.5.
        m_T[5].m_nArt = 3; // an angle among the call's parameters
        m_tabelle.SetzeArray(CParameterTabelle::W, &m_W);
        m_tabelle.SetzeArray(CParameterTabelle::T, &m_T);
        m_tabelle.SetzeArray(CParameterTabelle::P, &m_P);
        m_tabelle.SetzeArray(CParameterTabelle::U, &m_U);
        m_tabelle.SetzeArray(CParameterTabelle::V, &m_V);
        m_tabelle.SetzeArray(CParameterTabelle::G, &m_G);
        m_tabelle.SetzeArray(CParameterTabelle::E, &m_E);
    }
    CParameterArray m_W, m_T, m_P, m_U, m_V, m_G, m_E;
    CParameterTabelle m_tabelle;
};

// An expression with the kind its result is to have. The kind is put into the result before the
// evaluation, and the text also serves as the error message when the evaluation fails.
struct SAusdruck {
    const char* text;
    short nArt;
};

// With the bank's values, T4>0?T4:W2 tests 20 > 0, the quotient inside ars is 12.5 / 27.5, about
// 0.45, and T9<=W4 compares 32.5 with 20.
const SAusdruck AUSDRUECKE[] = {
    {"T0", 2},
    {"T1+T3/2", 2},
    {"T2-W3-2.5", 2},
    {"(T0-2*W1)/2", 2},
    {"T4>0?T4:W2", 2},
    {"T6*cos T5", 2},
    {"T7*sin T5", 2},
    {"ars(T1/(T1+T2))", 3},
    {"P3-T0-T8", 2},
    {"T9<=W4", 4},
};

} // namespace

// Evaluates the whole expression list once per iteration against one bank that is built outside
// the timed loop.
static void BM_BerechneAusdruck(benchmark::State& state)
{
    SBankTabelle bank;
    CQEXFehlerInfo fehler;
    const std::string zeile;
    for (auto _ : state) {
        for (const auto& a : AUSDRUECKE) {
            // A new result for each expression, so neither value nor kind carries over from the
            // one before.
            CParameterEintrag ergebnis;
            ergebnis.m_nArt = a.nArt;
            // The view is rebuilt from the literal each time, so each evaluation starts with the
            // full text whatever the last one did to its view.
            std::string_view text(a.text);
            if (CParameterEintrag::BerechneAusdruck(text, ergebnis, bank.m_tabelle, 0, 0, zeile,
                                                    fehler, nullptr) != 0) {
                state.SkipWithError(a.text);
                return;
            }
            benchmark::DoNotOptimize(ergebnis.m_dWert);
        }
    }
    // An item is one expression, not one pass over the list: 1,000 iterations count as 10,000
    // items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(AUSDRUECKE)));
}
BENCHMARK(BM_BerechneAusdruck);

// Parses complete assignment lines, so the cost of splitting name, axis, kind and target comes on
// top of the expression itself. The bank is shared by all iterations.
static void BM_LeseParameterZuweisung(benchmark::State& state)
{
    SBankTabelle bank;
    CQEXFehlerInfo fehler;
    // The right-hand sides name only T and W while the targets are U and V, so no line takes its
    // input from another line's target. Keep that when adding lines, or the work would depend on
    // their order and on earlier iterations.
    const std::vector<std::string> zeilen = {
        "Parameter Zuweisung:Startpunkt X:X-Relativ:2:U0=T0",
        "Parameter Zuweisung:Startpunkt Y:Y-Relativ:2:U1=T1+T3/2",
        "Parameter Zuweisung:Tiefe:Z-Minus-Relativ:2:U2=T2-W3-2.5",
        "Parameter Zuweisung:Winkel:keine Achszuordnung:3:U3=T5",
        "Parameter Zuweisung:Laenge:X-Relativ:2:V0=T4>0?T4:W2",
        "Parameter Zuweisung:Zustellung:Z-Inkremental-Relativ:2:U4+=(T0-2*W1)/2",
    };
    for (auto _ : state) {
        for (const auto& zeile : zeilen) {
            CParameterEintrag laeufer;
            if (laeufer.LeseParameterZuweisung(zeile, bank.m_tabelle, 0, fehler, true, false,
                                               nullptr) != 0) {
                state.SkipWithError(zeile.c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(zeilen.size()));
}
BENCHMARK(BM_LeseParameterZuweisung);

// Tool searches per second: a milling requirement over a table of n places whose tools
// are mixed drills, milling cutters and taps, most of them too thick; every search reads its
// block too, as the interpreters do.
namespace {

// Fixed machine data for the tool search. The number of places must be set before use: at its
// default of 0 the magazine count would come out as -2.
struct SBankMaschine final : IMaschinenversatz {
    double GibSpannbockOffsetY() const override { return 0.0; }
    double GibVarianteOffsetY(int) const override { return 0.0; }
    int GibAnzahlVarianten() const override { return 1; }
    int GibAnzahlWerkzeugplaetze() const override { return m_nPlaetze; }
    // Two places lie outside the magazine: of 50 tool places 48 are magazine places.
    int GibAnzahlMagazinplaetze() const override { return m_nPlaetze - 2; }
    double GibZMaxPosition() const override { return 600.0; }
    double GibSpannbockZNullposition() const override { return 0.0; }
    int m_nPlaetze = 0;
};

// Gives the same answer for any tool, so no reach calculation enters the timing. It writes through
// pd unconditionally, so the caller must pass a valid pointer.
struct SBankReichweite final : IWerkzeugReichweite {
    int PruefeWerkzeugReichweite(const CBasisEintrag&, double* pd, double, int) override
    {
        *pd = 50.0;
        return 1;
    }
};

} // namespace

// Reads a block of tool requirements and searches the table for a match, once per iteration; the
// argument is the number of tool places.
static void BM_WerkzeugSuche(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CWzDatenArray tabelle;
    // Places count from 1 and are used directly as index, so the table needs one entry more than
    // there are places; entry 0 is left unfilled.
    tabelle.SetSize(n + 1);
    for (int p = 1; p <= n; ++p) {
        CWzDaten& t = tabelle[p];
        t.m_nPlatz = static_cast<std::uint16_t>(p);
        t.m_nStatus = WZ_STATUS_BELEGT;
        // The remainders by 3, 17, 7 and 5 repeat together only after 1,785 places, so type,
        // radius, length and cutting length are mixed differently at each place. Place 2, for
        // example, is a milling cutter with radius 4, length 140 and cutting length 20, while
        // place 3 is a tap with radius 5.
        t.m_nTyp = static_cast<std::uint16_t>(p % 3 == 0 ? WZ_TYP_GEWINDEBOHRER
                                              : p % 3 == 1 ? WZ_TYP_BOHRER : WZ_TYP_FRAESER);
        t.m_dRadius1 = 2.0 + (p % 17);
        t.m_dLaenge1 = 120.0 + (p % 7) * 10.0;
        t.m_dSchneidenlaenge = 10.0 + (p % 5) * 5.0;
    }
    CWzDatenArray* pTabelle = &tabelle;
    const plattform::CStringtabelle texte;
    // The search receives the address of the pointer, not of the table, so pTabelle itself must
    // stay in scope as long as the search is used.
    CWzTabellenSuche suche(&pTabelle, texte);
    SBankMaschine maschine;
    maschine.m_nPlaetze = n;
    SBankReichweite reichweite;
    CBasisUmgebung umgebung;
    umgebung.pWerkzeugSuche = &suche;
    umgebung.pMaschinenversatz = &maschine;
    umgebung.pWerkzeugReichweite = &reichweite;
    CBgDaten bg;
    CBasisEintrag e(&umgebung);
    e.m_pBgDaten = &bg;
    e.m_nSeite = 1;
    // One V parameter is enough, because each limit in the block below is assigned to V0.
    e.m_aVParameter.resize(1);
    CParameterArray w(20), g(14);
    e.m_Tabelle.SetzeArray(CParameterTabelle::W, &w);
    e.m_Tabelle.SetzeArray(CParameterTabelle::G, &g);
    // The five limits share the target V0 and are told apart by their names. The file is built
    // once; only reading it is timed.
    CBasisFile datei("B000001", {"WZ-Typ:Fräser",
                                 "Parameter Zuweisung:Radius 1 Min:keine Achszuordnung:2:V0=3",
                                 "Parameter Zuweisung:Radius 1 Max:keine Achszuordnung:2:V0=6",
                                 "Parameter Zuweisung:Schneidenbreite Min:keine Achszuordnung:2:V0=15",
                                 "Parameter Zuweisung:Schneidenbreite Max:keine Achszuordnung:2:V0=30",
                                 "Parameter Zuweisung:Länge 1 Max:keine Achszuordnung:2:V0=170",
                                 "NC-Unterprogramm:x"});
    for (auto _ : state) {
        // Sets all flags back to 1, so that each search starts from the same state whatever the
        // previous one cleared.
        std::fill(e.m_WzAnforderung.m_abZulaessig.begin(), e.m_WzAnforderung.m_abZulaessig.end(), 1);
        // A new reader per iteration starts again at the first line of the block.
        CBasisFileLeser leser(datei);
        CBasisFileQuelle quelle(leser);
        std::string zeile;
        if (e.LeseWerkzeugparameter(quelle, 8, zeile) != 0) {
            state.SkipWithError("no tool found");
            return;
        }
        benchmark::DoNotOptimize(e.m_WzAnforderung.m_nWzPlatz);
    }
    state.SetItemsProcessed(state.iterations());
}
// Two table sizes show how the cost of a search grows with the number of places.
BENCHMARK(BM_WerkzeugSuche)->Arg(50)->Arg(200);

// Macro calls evaluated per second: a macro with five base-element calls, its definition
// files about 100 lines each, the NC writer's seams answering at once.
namespace {

// Skips the block of assignments without calculating a travel range. The first line of another
// kind is left in zeile for the caller and is already counted in m_nZeilenzaehler.
struct SBankVerfahrbereich final : IVerfahrbereichRechner {
    int LeseVerfahrbereich(CBasisEintrag& e, CBasisFileLeser& leser, int, std::string& zeile) override
    {
        while (leser.LeseZeile(zeile) >= 0) {
            ++e.m_nZeilenzaehler;
            if (!CBasisFile::IstAnweisung(zeile, "Parameter Zuweisung"))
                return 0;
        }
        // At the end of the file there is no following line to hand back, so the last assignment
        // must not remain in zeile.
        zeile.clear();
        return 0;
    }
};
struct SBankRichtung final : IRichtungspruefung {
    int PruefeRichtungsvektor(CBasisEintrag&) override { return 1; }
};
struct SBankTestausgabe final : ITestausgabe {
    void ZeigeTestausgabe(const std::string&) override {}
};

} // namespace

// Evaluates one macro call per iteration. The macro and its table lie on disk, the two definition
// files in memory, and all helper objects are locals declared before the pass that uses them.
static void BM_MakroAuswerten(benchmark::State& state)
{
    // The process number keeps benchmark processes running at the same time out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kerv_bench_makro_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Converts the UTF-8 literals before writing. Binary mode leaves the explicit CR LF line ends
    // as they are.
    auto schreibe = [&](const char* name, const std::vector<std::string>& zeilen) {
        std::ofstream f(dir / name, std::ios::binary);
        for (const auto& z : zeilen)
            f << plattform::AusUtf8(z) << "\r\n";
    };
    std::vector<std::string> makro = {"/*   QEX-Version : 3.0", "Macro-Name:Bohrbild:01",
                                      "Bearbeitungsseite:oben:0",
                                      "zulässige Bearbeitungsseiten:oben,rechts",
                                      "Anzahl Variablen-Parameter:2", "Anzahl Macro-Parameter:1",
                                      "Parameter Definition:Abstand:X-Relativ:2:0:6000:100:"};
    // Each round adds 12 comments and 7 statements, which with the 7 header lines makes 102 lines.
    // With T0 at 100, V0 becomes 100, 150, 200, 250 and 300 for the five calls.
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 12; ++k)
            makro.push_back("/* Kommentar " + std::to_string(k));
        makro.insert(makro.end(),
                     {"Parameter Zuweisung:a:X-Relativ:2:V0=T0+" + std::to_string(i * 50),
                      "Basiselementaufruf:Loch:B000010", "Bearbeitungsseite:oben:0",
                      "Anzahl Basiselement Parameter:3", "Parameter Zuweisung:x:X-Relativ:2:U0=V0",
                      "Parameter Zuweisung:y:Y-Relativ:2:U1=O1", "Parameter Zuweisung:z:Z-Relativ:2:U2=0"});
    }
    schreibe("M000001", makro);
    // The file shares its number with M000001 and ends in the table index that the call carries
    // below.
    schreibe("T000001.01", {"Kopf", "Anzahl Eintraege:1", "N1:200"});

    std::vector<std::string> basis = {"zulässige Bearbeitungsseiten:oben,rechts",
                                      "zulässige Spiegelachsen:X", "Anzahl Variablen-Parameter:4",
                                      "Anzahl Basiselement Parameter:3",
                                      "Parameter Definition:X:X-Relativ:2::::",
                                      "Parameter Definition:Y:Y-Relativ:2::::",
                                      "Parameter Definition:Z:Z-Relativ:2::::",
                                      "Werkzeugparameter", "WZ-Typ:Bohrer",
                                      "Parameter Zuweisung:Radius 1 Max:keine Achszuordnung:2:V0=5"};
    // Fills up by file size, not by k: the 10 lines above grow to 100, with 30 comments and 60
    // assignments. These go to V1 and so leave V0, which holds the radius limit, alone.
    for (int k = 0; basis.size() < 100; ++k)
        basis.push_back(k % 3 == 0 ? "/* Kommentar"
                                   : "Parameter Zuweisung:v:keine Achszuordnung:4:V1=T0*2+" +
                                         std::to_string(k));
    basis.push_back("NC-Unterprogramm:L8100");
    std::vector<std::string> graphik = {"zulässige Spiegelachsen:X", "Anzahl Basiselement Parameter:3",
                                        "Parameter Definition:X:X-Relativ:2::::",
                                        "Parameter Definition:Y:Y-Relativ:2::::",
                                        "Parameter Definition:Z:Z-Relativ:2::::"};
    // Adds 90 assignments to the 5 header lines; the graphic call appended afterwards brings the
    // file to 100 lines.
    for (int k = 0; graphik.size() < 95; ++k)
        graphik.push_back("Parameter Zuweisung:v:keine Achszuordnung:4:V1=T1+" + std::to_string(k));
    graphik.insert(graphik.end(), {"Graphikelementaufruf:Kreis", "Anzahl Parameter:3",
                                   "Parameter Zuweisung:x:X-Relativ:2:U0=0",
                                   "Parameter Zuweisung:y:Y-Relativ:2:U1=0",
                                   "Parameter Zuweisung:r:keine Achszuordnung:2:U2=4"});
    CBasisDateiListe dateien;
    dateien.HaengeAn(std::make_unique<CBasisFile>("B000010", basis));
    dateien.HaengeAn(std::make_unique<CBasisFile>("G000010", graphik));

    CWzDatenArray tabelle;
    tabelle.SetSize(13);
    for (int p = 1; p <= 12; ++p) {
        CWzDaten& t = tabelle[p];
        t.m_nStatus = WZ_STATUS_BELEGT;
        t.m_nTyp = WZ_TYP_BOHRER;
        // Radii run from 2.25 to 5.00, so all twelve drills keep to the maximum of 5 in the
        // definition file, the last one exactly.
        t.m_dRadius1 = 2.0 + p * 0.25;
        t.m_dLaenge1 = 150.0;
    }
    CWzDatenArray* pTabelle = &tabelle;
    const plattform::CStringtabelle texte;
    CWzTabellenSuche suche(&pTabelle, texte);
    SBankMaschine maschine;
    maschine.m_nPlaetze = 12;
    SBankReichweite reichweite;
    SBankVerfahrbereich verfahrbereich;
    SBankRichtung richtung;
    SBankTestausgabe testausgabe;
    CBasisUmgebung umgebung;
    umgebung.pBasisDateien = &dateien;
    umgebung.pMaschinenversatz = &maschine;
    umgebung.pWerkzeugSuche = &suche;
    umgebung.pWerkzeugReichweite = &reichweite;
    umgebung.pVerfahrbereich = &verfahrbereich;
    umgebung.pRichtungspruefung = &richtung;
    umgebung.pTestausgabe = &testausgabe;

    CBgDaten bg;
    bg.m_pUmgebung = &umgebung;
    bg.m_aP.assign(13, CParameterEintrag());
    auto p = std::make_unique<CMakroEintrag>();
    // The reference is taken before the pointer moves into the pass. The move hands over ownership
    // but leaves the object where it is, so aufruf stays valid while bg holds the entry.
    CMakroEintrag& aufruf = *p;
    aufruf.m_pBesitzer = &bg;
    aufruf.m_AufrufDaten.m_strMakroVerzeichnis = dir;
    aufruf.m_AufrufDaten.m_strMakroDateiId = "M000001";
    aufruf.m_AufrufDaten.m_strTabellenIndex = "01";
    aufruf.m_AufrufDaten.m_nSeite = 1;
    bg.m_aMakroEintraege.push_back(std::move(p));
    CParameterEintrag abstand;
    abstand.m_dWert = 100;
    abstand.m_nArt = 2;
    abstand.m_nAchsCode = 0;

    for (auto _ : state) {
        // Parameters and status are set anew each time, so an evaluation does not start from what
        // the previous one left behind.
        bg.m_aU = {abstand};
        aufruf.m_nStatus = 0;
        // The status is determined only after an evaluation that returned 0.
        if (aufruf.Auswerten(bg.m_ParameterTabelle, 8) != 0 || aufruf.ErmittleStatus() != 0) {
            state.SkipWithError("evaluation failed");
            // Leaves the loop instead of returning, so that the temporary directory is still
            // removed below.
            break;
        }
        // Closes the call before the next iteration evaluates the same object again.
        aufruf.Schliesse();
    }
    // An item is one whole macro with its five element calls.
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MakroAuswerten);
