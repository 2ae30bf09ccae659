// The profile sketch on a drawing of 50,000 segments placed on a filled fixture: one right
// click's snap (end point and line midpoint; the goal is under 16 ms) and one paint of the
// sketch into the QImage device context at the size the form gives it.
#include "kern/bildschirme/verwaltung/ProfilSkizzeModell.h"
#include "kern/grafik/BgFarbParameter.h"
#include "kern/grafik/GrafikKontext.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"
#include "plattform/AtomareDatei.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Writes a drawing and a fixture as DXF files into a temporary directory, loads them into one
// sketch model and times snapping and painting on it. The scene's constructor writes both files
// before it hands the directories and the size to the model, and shows the profile last. Szene()
// builds the scene once and the three benchmarks share it, fetching it before their loops, so
// writing and loading are not timed.
std::string Linie(double x1, double y1, double x2, double y2)
{
    return "0\nLINE\n8\nKontur\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) + "\n11\n" +
           std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n";
}

struct SSzene {
    std::filesystem::path verzeichnis;
    std::string strAnlagen;
    CBgFarbParameter farben;
    std::unique_ptr<CGrafikKontextAnmeldung> anmeldung;
    CProfilDaten profil;
    CProfilSkizzeModell skizze;

    SSzene()
    {
        // The process id keeps runs going on at the same time out of each other's directory.
        verzeichnis = std::filesystem::temp_directory_path() / ("kerv_skizze_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(verzeichnis / "dxf");
        std::filesystem::create_directories(verzeichnis / "anlagen");
        strAnlagen = (verzeichnis / "anlagen").string();
        anmeldung = std::make_unique<CGrafikKontextAnmeldung>(&farben, &strAnlagen);
        // 50,000 short segments on a zigzag across 100 x 60 mm.
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < 50000; ++i) {
            // 500 segments to a row and 100 rows 0.6 mm apart; i = 501 starts at (0.2, 0.6) and,
            // being odd, falls to (0.4, 0.3).
            const double x = (i % 500) * 0.2, y = (i / 500) * 0.6;
            s += Linie(x, y, x + 0.2, y + ((i & 1) ? -0.3 : 0.3));
        }
        s += "0\nENDSEC\n0\nEOF\n";
        plattform::SchreibeDateiAtomar(verzeichnis / "dxf/123456.dxf", s);
        std::string a = "0\nSECTION\n2\nENTITIES\n";
        // The fifth point repeats the first, so the pairs i, i + 1 give the four sides of a closed
        // 120 x 15 rectangle.
        const double p[5][2] = {{0, 0}, {120, 0}, {120, 15}, {0, 15}, {0, 0}};
        for (int i = 0; i < 4; ++i)
            a += Linie(p[i][0], p[i][1], p[i + 1][0], p[i + 1][1]);
        a += "0\nENDSEC\n0\nEOF\n";
        plattform::SchreibeDateiAtomar(verzeichnis / "anlagen/1.dxf", a);
        skizze.SetzeVerzeichnisse(verzeichnis / "dxf", verzeichnis / "anlagen");
        skizze.SetzeGroesse(242, 193);
        profil.m_bGueltig = 1;
        profil.m_dKollMax = profil.m_dHuellMax = {0.0, 100.0, 60.0};
        profil.m_szAnlage = "1.00";
        profil.m_nAnlagenFarbe = 9;
        profil.m_dProfilNullZ = 15.0;
        skizze.ZeigeProfil("123456.01", profil, 1);
    }
    ~SSzene()
    {
        // Members are destroyed only after this body, so without the reset the registration would
        // still exist while the directory is removed.
        anmeldung.reset();
        // With an error code a failed removal is ignored; an exception leaving the destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(verzeichnis, ec);
    }
};

SSzene& Szene()
{
    // Built at the first call and destroyed at normal program exit, which also removes the
    // temporary directory.
    static SSzene s;
    return s;
}

void BM_FangeEndpunkt(benchmark::State& state)
{
    SSzene& s = Szene();
    plattform::CPoint treffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.skizze.FangePunkt({120, 90}, CProfilSkizzeModell::FANG_ENDPUNKT, treffer));
}
BENCHMARK(BM_FangeEndpunkt)->Unit(benchmark::kMillisecond);

void BM_FangeLinienmitte(benchmark::State& state)
{
    SSzene& s = Szene();
    plattform::CPoint treffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.skizze.FangePunkt({120, 90}, CProfilSkizzeModell::FANG_LINIENMITTE, treffer));
}
BENCHMARK(BM_FangeLinienmitte)->Unit(benchmark::kMillisecond);

void BM_MaleSkizze(benchmark::State& state)
{
    SSzene& s = Szene();
    QImage bild(s.skizze.Breite(), s.skizze.Hoehe(), QImage::Format_RGB32);
    for (auto _ : state) {
        // Clearing the image and creating the context are part of the measured time.
        bild.fill(Qt::white);
        CQtGeraetekontext dc(bild);
        s.skizze.Zeichne(dc);
        // Makes the compiler treat the pixel writes as observed, so it cannot drop them.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MaleSkizze)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
