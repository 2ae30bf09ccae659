// Counting one finished part runs inside the 100 ms machine tick: one count against a head list
// of 5000 passes, 1000 of them in the job's status file.
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfdaten.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/jobs/BgKopfZugriff.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"
#include "plattform/Wanduhr.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct CSenke final : IFehlerSenke {
    void ZeigeFehler(const CFehlerDaten&) override { throw std::runtime_error("Zaehlen abgewiesen"); }
};

struct CKoepfe final : IBgKopfZugriff {
    std::size_t Anzahl() const override { return m_a.size(); }
    const CBgKopfdaten& Kopf(std::size_t i) const override { return m_a[i]; }
    void AktualisiereKopf(const CBgKopfdaten& k) override
    {
        auto it = std::lower_bound(m_a.begin(), m_a.end(), k.m_strBgName,
                                   [](const CBgKopfdaten& a, const std::string& n) { return a.m_strBgName < n; });
        *it = k;
        m_pStatus->AktualisiereBg(k);
    }
    std::vector<CBgKopfdaten> m_a;
    IStatusDatei* m_pStatus = nullptr;
};

std::string PassDatei(int nIst)
{
    return plattform::Formatiere("Bg-Datei-Version              :6.0\r\n"
                                 "Soll-Anzahl                   :999\r\n"
                                 "Ist-Anzahl                    :%03d\r\n"
                                 "Festanschlag                  :0\r\n",
                                 nIst);
}

void BM_ErhoeheIstAnzahl(benchmark::State& state)
{
    const std::filesystem::path v =
        std::filesystem::temp_directory_path() / ("kerv_jobs_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(v);
    const std::string dir = v.string();
    CSenke senke;
    plattform::CFesteWanduhr uhr({1, 1, 2030, 0, 0, 0});
    CKoepfe koepfe;
    for (int i = 0; i < 5000; ++i) {
        CBgKopfdaten k;
        // Every fifth pass belongs to the job.
        k.m_strBgName = i % 5 == 0 ? plattform::Formatiere("BGS%05d.01", i) : plattform::Formatiere("BG%06d.01", i);
        k.m_strIstAnzahl = "000";
        k.m_strSollAnzahl = "999";
        k.m_strAuftragsnummer = "A-4711";
        k.m_strPositionsnummer = "12";
        k.m_strInfoDaten = "Serie";
        koepfe.m_a.push_back(k);
    }
    std::sort(koepfe.m_a.begin(), koepfe.m_a.end(),
              [](const CBgKopfdaten& a, const CBgKopfdaten& b) { return a.m_strBgName < b.m_strBgName; });
    CStatusDatei status({&dir, &dir, &senke, &uhr, &koepfe, nullptr});
    koepfe.m_pStatus = &status;
    if (status.SchreibeDatei("Serie.qex") != 0 || status.m_aEintraege.size() != 1000)
        state.SkipWithError("status file not written");

    const std::string name = "BGS02500.01";
    CAufspannplatz platz;
    platz.m_nAnzahlBg = 1;
    platz.m_apBgDaten[0] = std::make_unique<CBgDaten>();
    auto zuruecksetzen = [&] {
        plattform::SchreibeDateiAtomar(v / name, PassDatei(0));
        CBgKopfdaten k = koepfe.m_a[static_cast<std::size_t>(SucheBgKopf(koepfe, name))];
        k.m_strIstAnzahl = "000";
        koepfe.AktualisiereKopf(k);
        platz.m_apBgDaten[0]->m_Kopfdaten = k;
    };
    zuruecksetzen();
    int nGezaehlt = 0;
    for (auto _ : state) {
        if (nGezaehlt == 990) {
            state.PauseTiming();
            zuruecksetzen();
            nGezaehlt = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(status.ErhoeheIstAnzahl(platz));
        ++nGezaehlt;
    }
    std::filesystem::remove_all(v);
}
BENCHMARK(BM_ErhoeheIstAnzahl)->Unit(benchmark::kMillisecond);

} // namespace
