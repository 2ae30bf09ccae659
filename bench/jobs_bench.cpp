// Counting one finished part runs inside the 100 ms machine tick: one count against a head list
// of 5000 passes, 1000 of them in the job's status file.
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfdaten.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/jobs/BgKopfZugriff.h"
#include "kern/jobs/JobDatei.h"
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

// Times two pieces of job handling on generated files in a temporary directory: counting a
// finished part, and turning a job into pass files. For the count, CKoepfe stands in for the head
// list and CStatusDatei keeps the job's entries; the two point at each other, so an updated head
// is passed on to the status file. The conversion is measured once through Wandle on a job file
// and once line by line on the same lines. CSenke throws on a reported error, so that a refused
// operation ends the run instead of being timed as a success.
struct CSenke final : IFehlerSenke {
    void ZeigeFehler(const CFehlerDaten&) override { throw std::runtime_error("Zaehlen abgewiesen"); }
};

// Head list in memory. m_a must be sorted by m_strBgName before AktualisiereKopf is called, and
// m_pStatus must be set by then.
struct CKoepfe final : IBgKopfZugriff {
    std::size_t Anzahl() const override { return m_a.size(); }
    const CBgKopfdaten& Kopf(std::size_t i) const override { return m_a[i]; }
    void AktualisiereKopf(const CBgKopfdaten& k) override
    {
        // Binary search by name. The head must already be in the list, because the place found is
        // overwritten without comparing names.
        auto it = std::lower_bound(m_a.begin(), m_a.end(), k.m_strBgName,
                                   [](const CBgKopfdaten& a, const std::string& n) { return a.m_strBgName < n; });
        *it = k;
        m_pStatus->AktualisiereBg(k);
    }
    std::vector<CBgKopfdaten> m_a;
    IStatusDatei* m_pStatus = nullptr;
};

// The count is padded to three digits, so 7 becomes 007 and the line keeps its length up to 999.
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
    // Only the name differs between heads, so it alone can tell the job's passes from the others.
    // i = 5 gives BGS00005.01, i = 6 gives BG000006.01.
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
    // The binary search needs this order. Digits sort before S, so the 1000 BGS names end up
    // behind the other 4000.
    std::sort(koepfe.m_a.begin(), koepfe.m_a.end(),
              [](const CBgKopfdaten& a, const CBgKopfdaten& b) { return a.m_strBgName < b.m_strBgName; });
    CStatusDatei status({&dir, &dir, &senke, &uhr, &koepfe, nullptr});
    // Closes the circle: status was built with the address of koepfe, so koepfe can learn of
    // status only now, before the first update of a head.
    koepfe.m_pStatus = &status;
    if (status.SchreibeDatei("Serie.qex") != 0 || status.m_aEintraege.size() != 1000)
        state.SkipWithError("status file not written");

    // 2500 is divisible by 5, so this pass belongs to the job; it lies in the middle of the job's
    // entries.
    const std::string name = "BGS02500.01";
    CAufspannplatz platz;
    platz.m_nAnzahlBg = 1;
    platz.m_apBgDaten[0] = std::make_unique<CBgDaten>();
    // Sets the count to zero wherever it is kept: in the pass file, in the head list, through
    // AktualisiereKopf in the status file, and in the copy held by platz. They have to agree
    // before counting starts again.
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
        // With one part per call the count climbs to 990 at most and stays below the target of
        // 999, however many rounds run. The reset writes files, so it is kept out of the timing.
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

// A job of 1000 lines: 250 passes with three macro calls each, over 20 macros.
struct CJobUmgebungBench {
    CJobUmgebungBench()
    {
        v = std::filesystem::temp_directory_path() / ("kerv_job_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(v);
        dir = v.string();
        for (int m = 0; m < 20; ++m)
            plattform::SchreibeDateiAtomar(
                v / plattform::Formatiere("M%06d", m),
                plattform::Formatiere("/*   QEX-Version : 3.0\r\nMacro-Name:Makro %d\r\n"
                                      "Anzahl Macro-Parameter:2\r\n"
                                      "Parameter Definition:a:X-Relativ:2:0:1:1:\r\n"
                                      "Parameter Definition:b:X-Relativ:3:0:1:1:\r\n",
                                      m));
        std::string job = "Bench\r\n";
        // Each pass line is followed directly by its three macro calls. The padded fields keep the
        // later columns in place: b = 7 gives "7    " and then 0007. The macro number wraps at 20,
        // so b = 19 with c = 2 calls macro 1.
        for (int b = 0; b < 250; ++b) {
            zeilen.push_back(plattform::Formatiere("SA-4711%-5d%04dP123456.01/||\\L1  W005L01234E0000%-20s", b, b,
                                                   "Serie"));
            for (int c = 0; c < 3; ++c)
                zeilen.push_back(plattform::Formatiere("BS%06d%02d02OARM01234M-0123", (b + c) % 20, c));
        }
        for (const std::string& z : zeilen)
            job += z + "\r\n";
        plattform::SchreibeDateiAtomar(v / "Bench.qex", job);
    }
    ~CJobUmgebungBench() { std::filesystem::remove_all(v); }
    std::filesystem::path v;
    std::string dir;
    std::vector<std::string> zeilen;
};

void BM_JobWandeln(benchmark::State& state)
{
    CJobUmgebungBench u;
    CSenke senke;
    plattform::CFesteWanduhr uhr({1, 1, 2030, 0, 0, 0});
    CStatusDatei status({&u.dir, &u.dir, &senke, &uhr, nullptr, nullptr});
    for (auto _ : state) {
        state.PauseTiming();
        // Each round has to start without this status file. Removing it does nothing when it is
        // absent, and the pause keeps the deletion out of the result.
        std::filesystem::remove(u.v / "ST_Bench");
        state.ResumeTiming();
        CJobDatei job({&u.dir, &u.dir, &u.dir, &senke, &status, nullptr, nullptr, nullptr});
        // 250 is the number of pass lines; the macro calls add no files of their own.
        if (job.Wandle("Bench.qex") != 0 || job.m_aDateien.size() != 250)
            state.SkipWithError("job not converted");
    }
}
BENCHMARK(BM_JobWandeln)->Unit(benchmark::kMillisecond);

// The in-memory phase alone: job lines and macro calls into pass-file contents.
void BM_JobZeilenAufbauen(benchmark::State& state)
{
    CJobUmgebungBench u;
    CSenke senke;
    for (auto _ : state) {
        // A new job each round, since m_aDateien would otherwise go on growing. No status file is
        // passed here.
        CJobDatei job({&u.dir, &u.dir, &u.dir, &senke, nullptr, nullptr, nullptr, nullptr});
        // The first letter picks the method: S for a pass line, B for a macro call. The order of
        // u.zeilen must be kept, as the calls follow the pass they belong to.
        for (const std::string& z : u.zeilen)
            if ((z[0] == 'S' ? job.WandleBgZeile(z) : job.LeseMakroAufruf(z)) != 0)
                state.SkipWithError("line refused");
        benchmark::DoNotOptimize(job.m_aDateien.data());
    }
}
BENCHMARK(BM_JobZeilenAufbauen)->Unit(benchmark::kMillisecond);

} // namespace
