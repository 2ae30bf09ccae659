// The head list of the machining passes and the set-up check the coordination asks inside its
// 100 ms tick: loading 10,000 pass heads at start-up (goal under 1 s and 200 MB peak), 1,000
// single updates of a 10,000-entry list, and the check over that list and 20 clamping places.
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/BgRuestPruefung.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int ANZAHL = 10000;

std::string Name(int i)
{
    char s[32]; // room for any int, so that no name is cut
    // Groups of three variants of one pass number, as the job conversion writes them.
    std::snprintf(s, sizeof s, "BGS%05d.%02d", i / 3, i % 3 + 1);
    return s;
}

std::string K(const std::string& wort, const std::string& wert)
{
    std::string s = wort;
    s.resize(30, ' ');
    return s + ':' + wert + "\r\n";
}

fs::path g_verzeichnis; // removed at the end of the run

// 10,000 pass files with a full head and one macro call each, made once per run.
const fs::path& Auftragsverzeichnis()
{
    static const fs::path v = [] {
        const fs::path p = fs::temp_directory_path() / ("kerv_bench_bgkopfliste_" + std::to_string(::getpid()));
        fs::create_directories(p);
        for (int i = 0; i < ANZAHL; ++i) {
            std::ofstream f(p / Name(i), std::ios::binary);
            f << K("Bg-Datei-Version", "6.0") << K("Bearbeitungsgang", Name(i)) << "\r\n"
              << K("Auftragsnummer", "A4711") << K("Positionsnummer", "12") << K("Lage im Element", "L1")
              << K("Info-Daten", "Fenster links") << "Profill\xe4nge                   :3000.0\r\n"
              << K("Profiltyp", "123456.01") << K("Schnittlage Endseiten", "/||\\")
              << K("Soll-Anzahl", "10") << K("Ist-Anzahl", "3") << K("Einseiteiger Nullpunkt", "0")
              << K("Festanschlag", "0") << K("Spannen im Leerbereich", "0")
              << K("Spannvorgaben benutzen", "0") << "\r\n"
              << K("Macro-Aufruf", "Loch:M00001201") << K("Bearbeitungsseite", "oben:0")
              << K("Spiegelachsen", "") << K("Anzahl Macro-Parameter", "1")
              << K("Parameter Zuweisung", "X:X-Relativ:2:U0=150.000");
        }
        g_verzeichnis = p;
        std::atexit([] { fs::remove_all(g_verzeichnis); });
        return p;
    }();
    return v;
}

double RssMb()
{
    long nSeiten = 0, nResident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &nSeiten, &nResident) != 2)
            nResident = 0;
        std::fclose(f);
    }
    return static_cast<double>(nResident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double SpitzeMb()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

struct CBalken final : IFortschrittsbalken {
    void SetzePosition(int n) override { benchmark::DoNotOptimize(n); }
    void SetzeBereich(int, int) override {}
    void SetzeSchrittweite(int) override {}
    void Schritt() override {}
};

void BM_StartLaden10000Koepfe(benchmark::State& state)
{
    const std::string verzeichnis = Auftragsverzeichnis().string();
    double dZuwachs = 0.0;
    for (auto _ : state) {
        const double dVorher = RssMb();
        CBgKopfListe liste(CBgKopfListeUmgebung{&verzeichnis});
        CBalken balken;
        liste.AktualisiereBgKopfListe(0, nullptr, &balken);
        dZuwachs = RssMb() - dVorher;
        if (liste.Anzahl() != ANZAHL)
            state.SkipWithError("not every head was listed");
    }
    state.counters["MB_Zuwachs"] = dZuwachs;
    state.counters["MB_Spitze_Prozess"] = SpitzeMb();
}
BENCHMARK(BM_StartLaden10000Koepfe)->Unit(benchmark::kMillisecond)->Iterations(3);

CBgKopfListe& GeladeneListe()
{
    static const std::string verzeichnis = Auftragsverzeichnis().string();
    static CBgKopfListe liste(CBgKopfListeUmgebung{&verzeichnis});
    if (liste.Anzahl() == 0)
        liste.AktualisiereBgKopfListe(0, nullptr);
    return liste;
}

void BM_1000EinzelAktualisierungen(benchmark::State& state)
{
    CBgKopfListe& liste = GeladeneListe();
    CBgKopfdaten kopf = liste[0];
    for (auto _ : state) {
        // The writer and the status file replace heads one at a time, spread over the list.
        for (int i = 0; i < 1000; ++i) {
            kopf.m_strBgName = Name((i * 7919) % ANZAHL);
            liste.AktualisiereBgKopfListe(0, &kopf);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_1000EinzelAktualisierungen)->Unit(benchmark::kMillisecond);

void BM_IstBgRuestenUnzulaessig(benchmark::State& state)
{
    const CBgKopfListe& liste = GeladeneListe();
    CAufspannplatzVerwaltung plaetze;
    plaetze.m_aAufspannplaetze.resize(20);
    for (int i = 0; i < 20; ++i) {
        CAufspannplatz& p = plaetze.m_aAufspannplaetze[static_cast<std::size_t>(i)];
        p.m_nStatus = PLATZ_GERUESTET;
        p.m_nAnzahlBg = 1;
        p.m_apBgDaten[0] = std::make_unique<CBgDaten>();
        p.m_apBgDaten[0]->m_Kopfdaten.m_strBgName = Name(i * 401);
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IstBgRuestenUnzulaessig(liste, &plaetze, Name(i)));
        i = (i + 4999) % ANZAHL;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IstBgRuestenUnzulaessig);

} // namespace
