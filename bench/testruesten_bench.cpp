// One step of the trial set-up on the demo installation with a pass of 200 elements (the demo's
// drilling pattern with 200 holes), by phase: reading with evaluation, the state check, set-up
// with the forced removal and the restore of lists and masks, and the whole step of the screen's
// model. Goal: the whole step well under its 50 ms timer period.

#include "KopfloseInstallation.h"

#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/bildschirme/produktion/BgTestruestenModell.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Copies the demo installation into a temporary directory, derives a 200-hole pass from one of its
// job files and times the trial set-up on it, by phase and as a whole. Demo() builds the copy at
// the first call and keeps it for the whole run. Each benchmark asks Bereit() first, so a demo
// that does not load gives a skipped benchmark and not a meaningless time. The phase benchmarks
// read the pass into a CBgDaten of their own, while the last one drives the screen's model through
// mark, start, step and list refill.
constexpr const char* kBg = "BG000200.01";

class CStille final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten&) override { ++m_nFehler; }
    int m_nFehler = 0;
};

// Answers no to every question and drops every message, so the model can run without a window or a
// user.
class CStilleOberflaeche final : public ITestruestenOberflaeche {
public:
    bool IstOffen(std::string_view) const override { return false; }
    bool HatVorlage(std::string_view) const override { return false; }
    void Meldung(int, const std::string&) override {}
    bool BgEditiert(const fs::path&) const override { return false; }
    void Testdialog() override {}
    bool AktiviereFenster(const char*) override { return false; }
    bool NaechstesFenster() override { return false; }
    void Schliesse() override {}
    void Hilfe(const std::string&) override {}
    void Aktualisiere() override {}
};

// A copy of the demo with the 200-element pass, loaded without screens.
class CDemo {
public:
    CDemo()
    {
        // mkdtemp writes the final name over the six X, so this has to be a writable array.
        char muster[] = "/tmp/kerv_testruesten_bench_XXXXXX";
        m_Pfad = mkdtemp(muster);
        const fs::path demo = m_Pfad / "BELVAR_VAMO";
        fs::copy(fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO", demo, fs::copy_options::recursive);
        std::ifstream ein(demo / "_auftrag/BG000002.01", std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration. The binary stream leaves the CRLF line ends as they are.
        std::string s((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        // Replaces the first occurrence only and leaves the text alone if there is none.
        auto ersetze = [&s](const std::string& alt, const std::string& neu) {
            const auto p = s.find(alt);
            if (p != std::string::npos)
                s.replace(p, alt.size(), neu);
        };
        ersetze("BG000002.01", kBg);
        // The drilling pattern takes at most 50 holes: four calls of 50, 5 mm apart, side by side.
        const auto a = s.find("Macro-Aufruf");
        // Everything from the macro call to the end of the file serves as the template; it is cut
        // off here and appended four times below. Without the keyword substr() throws
        // std::out_of_range.
        const std::string aufruf = s.substr(a);
        s.erase(a);
        for (int i = 0; i < 4; ++i) {
            std::string b = aufruf;
            const auto x = b.find("U0=80.000");
            // U0 becomes 80, 340, 600 and 860. Fifty holes 5 mm apart span 245 mm, so steps of 260
            // keep the four blocks from overlapping. The lengths 9, 10 and 8 are those of the
            // searched texts, which must be in the template: replace() throws when find() returns
            // npos.
            b.replace(x, 9, "U0=" + std::to_string(80 + 260 * i) + ".000");
            b.replace(b.find("U2=100.000"), 10, "U2=5.000");
            b.replace(b.find("U3=5.000"), 8, "U3=50.000");
            s += b;
            // Ends the call with a line break if the template lacks one, so that the next CRLF
            // gives an empty line. The size is tested first because size() - 2 would wrap round on
            // a shorter text.
            if (b.size() < 2 || b.compare(b.size() - 2, 2, "\r\n") != 0)
                s += "\r\n";
            s += "\r\n";
        }
        // The temporary stream closes at the end of this statement, so the pass is complete on
        // disk before the installation is loaded.
        std::ofstream(demo / "_auftrag" / kBg, std::ios::binary) << s;
        const std::string d = demo.string();
        // The lines carry no keys and some paths occur twice, so an entry can be told only by its
        // position; keep the order and the repeats.
        std::ofstream f(m_Pfad / "DirectoryQex.txt", std::ios::binary);
        for (const std::string& z :
             {std::string("4.1"), d, d + "/Zedivorev/_fehlerprotokolle", d + "/Zedivorev/_fehlertexte",
              d + "/_ncdateien", d + "/_job", d + "/_job", d + "/_auftrag", d + "/_profil_Qex",
              d + "/_profil_Qex/_DxfSymbole", d + "/_makro_bl", d + "/_konfiguration",
              d + "/_system_Qex", d + "/_system_Qex", d + "/BELVAR_VAMO/_ncdateien",
              d + "/List&Label", d + "/_konfiguration/Werkzeuge_dxf", d + "/_konfiguration",
              d + "/_profil_Qex/_DxfAnlagen"})
            f << z << "\r\n";
        // The stream is still in scope here, so it must be closed explicitly to get its buffer on
        // disk before Lade() runs.
        f.close();
        m_bGeladen = m_inst.Lade(m_Pfad);
    }
    ~CDemo() { fs::remove_all(m_Pfad); }

    CTestruestenUmgebung Umgebung() { return TestruestenUmgebung(m_inst.Programm()); }
    fs::path Bg() const { return m_Pfad / "BELVAR_VAMO/_auftrag" / kBg; }

    fs::path m_Pfad;
    CStille m_senke;
    // Takes a reference to m_senke, which therefore has to be declared, and so constructed, before
    // it.
    CKopfloseInstallation m_inst{m_senke};
    bool m_bGeladen = false;
};

CDemo& Demo()
{
    static CDemo d;
    return d;
}

bool Bereit(benchmark::State& state)
{
    if (!Demo().m_bGeladen) {
        state.SkipWithError("demo does not load");
        return false;
    }
    return true;
}

void BM_LesenUndAuswerten(benchmark::State& state)
{
    if (!Bereit(state))
        return;
    const CTestruestenUmgebung u = Demo().Umgebung();
    std::size_t n = 0;
    for (auto _ : state) {
        // A new object for each pass, so its construction and destruction are timed too and no
        // elements pile up from earlier reads.
        CBgDaten bg;
        bg.m_pUmgebung = u.pBasis;
        // The evaluation runs only if the read returned 0; any other result from either call ends
        // the benchmark with an error.
        if (bg.LeseDatei(Demo().Bg(), 8) != 0 || bg.ErmittleStatus() != 0) {
            state.SkipWithError("not read");
            break;
        }
        n = bg.m_aBasisEintraege.size();
    }
    // The element count of the last pass, shown beside the time so that it can be compared with
    // the intended 200.
    state.counters["Elemente"] = static_cast<double>(n);
}
BENCHMARK(BM_LesenUndAuswerten)->Unit(benchmark::kMillisecond);

void BM_Status(benchmark::State& state)
{
    if (!Bereit(state))
        return;
    const CTestruestenUmgebung u = Demo().Umgebung();
    CBgDaten bg;
    bg.m_pUmgebung = u.pBasis;
    // Read once outside the loop; the state check is then repeated on the same loaded pass.
    bg.LeseDatei(Demo().Bg(), 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(bg.ErmittleStatus());
}
BENCHMARK(BM_Status)->Unit(benchmark::kMillisecond);

// The set-up on the demo table and the forced removal, as one trial does them.
void BM_RuestenUndAbruesten(benchmark::State& state)
{
    if (!Bereit(state))
        return;
    const CTestruestenUmgebung u = Demo().Umgebung();
    CBgDaten bg;
    bg.m_pUmgebung = u.pBasis;
    bg.LeseDatei(Demo().Bg(), 8);
    const CAufspannplatzUmgebung* ru = u.ruestUmgebung();
    for (auto _ : state) {
        // Built afresh in each round, so its small allocation is included in the time.
        std::vector<char> v(10, 1);
        const short P = u.pPlaetze->Ruesten(bg, v, false, false, *ru);
        if (P < 0) {
            state.SkipWithError("not set up");
            break;
        }
        // P is the place that Ruesten() returned, negative on failure. Removing the pass from it
        // lets the next round set up again.
        u.pPlaetze->Abruesten(P, ABRUESTEN_ERZWUNGEN, false, *ru);
    }
}
BENCHMARK(BM_RuestenUndAbruesten)->Unit(benchmark::kMillisecond);

// The model's whole step: read, evaluate, state, set-up, removal, restore, head flags.
void BM_Schritt(benchmark::State& state)
{
    if (!Bereit(state))
        return;
    CStilleOberflaeche ui;
    CBgTestruestenModell m([] { return Demo().Umgebung(); }, ui);
    // The list has to be filled before SucheZeile() can find the row to mark, and Starte() needs a
    // marked row.
    m.FuelleListe();
    m.Leertaste(m.SucheZeile(kBg));
    for (auto _ : state) {
        if (!m.Starte()) {
            state.SkipWithError("no mark");
            break;
        }
        m.Schritt();
        // One pass is marked, so exactly one must count as fit for set-up; otherwise the time
        // would belong to a step that ended differently.
        if (m.Lauf().nRuestbar != 1) {
            state.SkipWithError("not set-up-able");
            break;
        }
        // The refill is timed as part of the step; only setting the mark for the next round is
        // kept out by the pause.
        m.FuelleListe(kBg);
        state.PauseTiming();
        m.Leertaste(m.SucheZeile(kBg));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Schritt)->Unit(benchmark::kMillisecond);

} // namespace
