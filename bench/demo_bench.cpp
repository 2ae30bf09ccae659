// The demo installation: start-up loading of the demo and of a demo grown to 10,000 passes and
// 200 macros, and machining passes read and evaluated per second with the real tool search and
// NC checks. Peak memory is the process's maximum resident set (kB) after the run.

#include "KopfloseInstallation.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CStille final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten&) override { ++m_nFehler; }
    int m_nFehler = 0;
};

// A copy of the demo in a temporary directory, with its directory file; nBg passes and
// nMakros macros in all (copies of the demo's own, under new names) when asked.
class CDemoWurzel {
public:
    CDemoWurzel(int nBg, int nMakros)
    {
        char muster[] = "/tmp/kerv_demo_bench_XXXXXX";
        m_Pfad = mkdtemp(muster);
        const fs::path demo = m_Pfad / "BELVAR_VAMO";
        fs::copy(fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO", demo, fs::copy_options::recursive);
        for (int i = 100; i < 100 + nBg - 13; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "BG%06d.01", i);
            fs::copy_file(demo / "_auftrag/BG000002.01", demo / "_auftrag" / name);
        }
        for (int i = 100; i < 100 + nMakros - 9; ++i) {
            char name[16], tabelle[16];
            std::snprintf(name, sizeof name, "M%06d", i);
            std::snprintf(tabelle, sizeof tabelle, "T%06d.01", i);
            fs::copy_file(demo / "_system_Qex/M000002", demo / "_system_Qex" / name);
            fs::copy_file(demo / "_system_Qex/T000002.01", demo / "_system_Qex" / tabelle);
        }
        const std::string d = demo.string();
        std::ofstream f(m_Pfad / "DirectoryQex.txt", std::ios::binary);
        for (const std::string& z :
             {std::string("4.1"), d, d + "/Zedivorev/_fehlerprotokolle", d + "/Zedivorev/_fehlertexte",
              d + "/_ncdateien", d + "/_job", d + "/_job", d + "/_auftrag", d + "/_profil_Qex",
              d + "/_profil_Qex/_DxfSymbole", d + "/_makro_bl", d + "/_konfiguration",
              d + "/_system_Qex", d + "/_system_Qex", d + "/BELVAR_VAMO/_ncdateien",
              d + "/List&Label", d + "/_konfiguration/Werkzeuge_dxf", d + "/_konfiguration",
              d + "/_profil_Qex/_DxfAnlagen"})
            f << z << "\r\n";
    }
    ~CDemoWurzel() { fs::remove_all(m_Pfad); }
    fs::path m_Pfad;
};

void Spitze(benchmark::State& state)
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    state.counters["peak_kB"] = static_cast<double>(r.ru_maxrss);
}

void Laden(benchmark::State& state, int nBg, int nMakros)
{
    CDemoWurzel wurzel(nBg, nMakros);
    for (auto _ : state) {
        CStille senke;
        CKopfloseInstallation inst(senke);
        // The start-up reads the heads of all passes into the head list itself.
        if (!inst.Lade(wurzel.m_Pfad) || senke.m_nFehler != 0)
            state.SkipWithError("demo does not load");
        // At least the copies that grew the demo (the demo's own 13 names aside).
        const CBgKopfListe* pListe = inst.Kontext().g_aBgKopfdaten ? inst.Kontext().g_aBgKopfdaten->Liste() : nullptr;
        if (pListe == nullptr || static_cast<int>(pListe->Anzahl()) < nBg - 13)
            state.SkipWithError("the head list lacks passes");
    }
    Spitze(state);
}

void BM_StartLadenDemo(benchmark::State& state) { Laden(state, 13, 9); }
BENCHMARK(BM_StartLadenDemo)->Unit(benchmark::kMillisecond);

void BM_StartLaden10000Bg200Makros(benchmark::State& state) { Laden(state, 10000, 200); }
BENCHMARK(BM_StartLaden10000Bg200Makros)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BgAuswerten(benchmark::State& state)
{
    CDemoWurzel wurzel(13, 9);
    CStille senke;
    CKopfloseInstallation inst(senke);
    if (!inst.Lade(wurzel.m_Pfad)) {
        state.SkipWithError("demo does not load");
        return;
    }
    const char* namen[] = {"BG000001.01", "BG000002.01", "BG000003.01", "BG000004.01",
                           "BG000005.01", "BG000006.01", "BG000007.01", "BG000008.01",
                           "BG000009.01", "BG000010.01", "BG000011.01"};
    std::int64_t n = 0;
    for (auto _ : state) {
        for (const char* name : namen) {
            int nErgebnis = 1;
            auto bg = inst.LeseBg(name, nErgebnis);
            if (nErgebnis != 0 || bg->m_nStatus != 0)
                state.SkipWithError(name);
            benchmark::DoNotOptimize(bg);
            ++n;
        }
    }
    state.SetItemsProcessed(n);
    Spitze(state);
}
BENCHMARK(BM_BgAuswerten)->Unit(benchmark::kMillisecond);

} // namespace
