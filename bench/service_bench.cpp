// The alarm engine's 250-ms tick. An idle tick (nothing reported, the last step's table empty):
// goal well under 0.1 ms, since it runs four times a second for the whole run. A step with 50
// events over a help table of 5,000 lines and a protocol directory of 365 daily files: the 50
// protocol lines appended one by one and the directory searched for old files.
// The maintenance intervals tick after every 100-ms coordination cycle: the idle tick (the
// machine running, no full minute yet) should stay well under a microsecond; a counted
// minute stores the 121-byte archive atomically (write, sync, rename).
#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/plc/PlcDaten.h"
#include "kern/service/AlarmTabelle.h"
#include "kern/service/WartungDaten.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Uhr.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class CStill final : public IThreadMeldungen, public IFehlerSenke {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int) override {}
    void AuftragMeldung(int, EZielFenster) override {}
    void ZeigeFehler(const CFehlerDaten&) override {}
};

// A temporary installation: 5,000 help lines, 365 protocol files of the last 30 days (none
// old enough to go, so every step searches all of them).
struct SUmgebung {
    SUmgebung()
    {
        dir = fs::temp_directory_path() / ("kerv_bench_alarm_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "prot");
        fs::create_directories(dir / "texte");
        std::string hilfe;
        char zeile[96];
        for (int n = 5000; n > 0; --n) {
            std::snprintf(zeile, sizeof zeile, "WA   %05d Hilfstext der Meldung %d mit einer Beschreibung\r\n", n, n);
            hilfe += zeile;
        }
        plattform::SchreibeDateiAtomar(dir / "texte/Fehlerhilfstexte.txt", hilfe);
        for (int i = 0; i < 365; ++i) {
            std::snprintf(zeile, sizeof zeile, "PT_%02d_%02d_%02d.prt", i % 28 + 1, i / 28 % 12 + 1, 90 + i / 336);
            plattform::SchreibeDateiAtomar(dir / "prot" / zeile, "              Maschine eingeschaltet\r\n");
        }
        strProt = (dir / "prot").string();
        strTexte = (dir / "texte").string();
    }
    ~SUmgebung() { fs::remove_all(dir); }

    fs::path dir;
    std::string strProt, strTexte;
    CStill still;
    plattform::CStellbareUhr uhr;
    plattform::CSystemWanduhr wanduhr;
    CZedivorevDatenTyp typ;
    CKonfigurationZeiger zeiger{.g_pZedivorevDatenTyp = &typ};
    CPlcDaten plc{{uhr, still, zeiger, [] { return true; }}};
    CAlarmSpeicher ereignisse;
    CAlarmTabelle tabelle{{wanduhr, strProt, strTexte, [](int) { return std::string("Text"); }, still, ereignisse,
                           plc}};
};

void BM_LeererTakt(benchmark::State& state)
{
    SUmgebung u;
    u.tabelle.OnCreate();
    u.ereignisse.TrageEin(1102);
    u.tabelle.DiagnoseTimerProc();
    u.tabelle.DiagnoseTimerProc(); // the one step with the emptied table
    for (auto _ : state)
        u.tabelle.DiagnoseTimerProc();
    benchmark::DoNotOptimize(u.tabelle.AktiveAlarme().size());
}
BENCHMARK(BM_LeererTakt)->Unit(benchmark::kMicrosecond);

// Fifty PLC alarms come in one step, and go in the next.
void BM_SchrittMit50Ereignissen(benchmark::State& state)
{
    SUmgebung u;
    u.tabelle.OnCreate();
    for (auto _ : state) {
        for (int k = 0; k < 50; ++k)
            u.ereignisse.TrageSchluesselEin(20000 + k * 97 % 1000);
        u.tabelle.DiagnoseTimerProc();
    }
    benchmark::DoNotOptimize(u.tabelle.AktiveAlarme().size());
}
BENCHMARK(BM_SchrittMit50Ereignissen)->Unit(benchmark::kMillisecond);

// Loading and sorting the help table of 5,000 lines at start-up.
void BM_Hilfetabelle(benchmark::State& state)
{
    SUmgebung u;
    for (auto _ : state) {
        CAlarmTabelle t{{u.wanduhr, u.strProt, u.strTexte, [](int) { return std::string("Text"); }, u.still,
                         u.ereignisse, u.plc}};
        t.OnCreate();
        benchmark::DoNotOptimize(t.Hilfetexte().size());
    }
}
BENCHMARK(BM_Hilfetabelle)->Unit(benchmark::kMillisecond);

struct SWartungUmgebung {
    SWartungUmgebung()
    {
        dir = fs::temp_directory_path() / ("kerv_bench_wartung_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        w.Oeffne(dir, [] { return true; });
        w.SetzeMaschineInBetrieb(true);
    }
    ~SWartungUmgebung() { fs::remove_all(dir); }

    fs::path dir;
    CStill still;
    plattform::CStellbareUhr uhr;
    CWartung w{{uhr, still, {}}};
};

// The machine running, no full minute reached: nothing counted or stored, the rows marked.
void BM_WartungLeererTakt(benchmark::State& state)
{
    SWartungUmgebung u;
    for (auto _ : state)
        benchmark::DoNotOptimize(u.w.Takt());
}
BENCHMARK(BM_WartungLeererTakt)->Unit(benchmark::kNanosecond);

// A full minute since the last tick: eight counters, the marks and the archive saved.
void BM_WartungMinuteGespeichert(benchmark::State& state)
{
    SWartungUmgebung u;
    for (auto _ : state) {
        u.uhr.Vorstellen(std::chrono::minutes(1));
        benchmark::DoNotOptimize(u.w.Takt());
    }
}
BENCHMARK(BM_WartungMinuteGespeichert)->Unit(benchmark::kMicrosecond);

} // namespace
