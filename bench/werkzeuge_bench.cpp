// Load and save of the tool table as the tool screen does when it opens and after each
// command: a 50-place table with a tool on every place.
#include "kern/werkzeuge/WzVerwaltungDoc.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CStillerMelder final : public IWzVerwaltungMelder {
public:
    bool FrageLeerDateiAnlegen() override { return true; }
    void BeendeProgramm() override {}
    void MeldeLadefehler(const fs::path&, const std::string&) override {}
    void MeldeSpeicherfehler(const fs::path&, const std::string&) override {}
    void MeldePlaetzeBehalten(const std::vector<int>&) override {}
    void MeldeKopierenNichtErlaubt() override {}
};

constexpr int kPlaetze = 50;

struct CUmgebung {
    CUmgebung()
    {
        dir = fs::temp_directory_path() / ("kerv_wz_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir / "konfig");
        fs::create_directories(dir / "sicherung");
        einstellungen = {dir / "konfig", dir / "sicherung", kPlaetze, kPlaetze - 2};
        // A full table written once, so that every load reads 50 tools.
        CWzVerwaltungDoc doc(einstellungen, melder, nullptr);
        doc.OnNewDocument();
        for (int p = 1; p <= kPlaetze; ++p) {
            CWzDaten& d = doc.m_arrWzDaten[p];
            d.SetzeTypVorgaben(1 + p % 7, "freie Aufnahme");
            d.m_nTyp = static_cast<std::uint16_t>(1 + p % 7);
            d.m_nStatus = WZ_STATUS_BELEGT;
            d.m_strName = "Werkzeug " + std::to_string(p);
        }
        doc.OnSaveDocument(doc.GetPathName());
    }
    ~CUmgebung() { fs::remove_all(dir); }

    fs::path dir;
    CStillerMelder melder;
    CWzVerwaltungEinstellungen einstellungen;
};

CUmgebung& Umgebung()
{
    static CUmgebung u;
    return u;
}

} // namespace

static void BM_WzTabelleLaden(benchmark::State& state)
{
    CUmgebung& u = Umgebung();
    for (auto _ : state) {
        CWzDatenArray* p = nullptr;
        CWzVerwaltungDoc doc(u.einstellungen, u.melder, &p);
        benchmark::DoNotOptimize(doc.OnNewDocument());
    }
}
BENCHMARK(BM_WzTabelleLaden)->Unit(benchmark::kMicrosecond);

// Backup and file, each written to a temporary file, synced and renamed.
static void BM_WzTabelleSpeichern(benchmark::State& state)
{
    CUmgebung& u = Umgebung();
    CWzVerwaltungDoc doc(u.einstellungen, u.melder, nullptr);
    doc.OnNewDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnSaveDocument(doc.GetPathName()));
}
BENCHMARK(BM_WzTabelleSpeichern)->Unit(benchmark::kMicrosecond);
