// Time of one frame of a large drawing: 20,000 entities (lines, arcs, bulged polylines and a
// block inserted 500 times) with a filled fixture, fitted into 1280 x 1024. Mode 1 into the
// QImage device context (the goal is under 16 ms a frame), mode 2 (end points) and mode 1 into
// the recorder.
#include "kern/grafik/BgFarbParameter.h"
#include "kern/grafik/DxfBogen.h"
#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/grafik/GrafikKontext.h"
#include "kern/profile/ProfilDaten.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"

#include "plattform/AtomareDatei.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Fills one synthetic drawing in memory and times how long CDxfZeichnung::Zeichne takes to walk
// through it for different targets. Szene() builds the SSzene on its first call and hands the same
// one to each benchmark before its loop starts, so the building is not timed. The scene also
// writes a small DXF file into a temporary directory and registers that directory and the colours.
// Each timed round takes fresh values from Parameter() and passes them to Zeichne. The drawing is
// shared state, including the points it gathers in m_aPunkte.
CDxfLinie Linie(double x1, double y1, double x2, double y2)
{
    CDxfLinie l;
    l.m_dStartX = x1;
    l.m_dStartY = y1;
    l.m_dEndeX = x2;
    l.m_dEndeY = y2;
    return l;
}

CDxfBogen Bogen(double x, double y, double r, double a1, double a2)
{
    CDxfBogen b;
    b.m_dMitteX = x;
    b.m_dMitteY = y;
    b.m_dRadius = r;
    b.m_dStartwinkel = a1;
    b.m_dEndwinkel = a2;
    return b;
}

// Everything one frame needs, built once.
struct SSzene {
    std::filesystem::path verzeichnis;
    std::string strVerzeichnis;
    CBgFarbParameter farben;
    // Takes the addresses of farben and strVerzeichnis. Members are destroyed in reverse order, so
    // it must stay declared after both to go before them.
    std::unique_ptr<CGrafikKontextAnmeldung> anmeldung;
    CProfilDaten profil;
    CDxfZeichnung zeichnung;

    SSzene()
    {
        verzeichnis = std::filesystem::temp_directory_path() / ("kerv_zeichnen_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(verzeichnis);
        strVerzeichnis = verzeichnis.string();
        anmeldung = std::make_unique<CGrafikKontextAnmeldung>(&farben, &strVerzeichnis);
        std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\n"
                          "CONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        // The first corner is repeated at the end, so that edge i can run from p[i] to p[i + 1];
        // the last one, (0, 80) to (0, 0), closes the rectangle.
        const int p[5][2] = {{0, 0}, {120, 0}, {120, 80}, {0, 80}, {0, 0}};
        for (int i = 0; i < 4; ++i)
            dxf += "0\nLINE\n8\n0\n10\n" + std::to_string(p[i][0]) + "\n20\n" + std::to_string(p[i][1]) + "\n11\n" +
                   std::to_string(p[i + 1][0]) + "\n21\n" + std::to_string(p[i + 1][1]) + "\n";
        dxf += "0\nENDSEC\n0\nEOF\n";
        plattform::SchreibeDateiAtomar(verzeichnis / "123456.dxf", dxf);
        profil.m_szAnlage = "123456.00";
        profil.m_nAnlagenFarbe = 9;

        CDxfBlock block;
        block.m_strName = "B";
        for (int i = 0; i < 8; ++i)
            block.m_aElemente.emplace_back(Linie(i, 0, i + 1, 3));
        block.m_aElemente.emplace_back(Bogen(4, 4, 2, 0, 180));
        block.m_aElemente.emplace_back(Bogen(4, 4, 1, 180, 360));
        zeichnung.m_aBloecke.push_back(std::move(block));

        CDxfLayer layer;
        layer.m_strName = "Kontur";
        layer.m_bSichtbar = 1;
        layer.m_nFarbe = 1; // near black on the white frame
        for (int i = 0; i < 9000; ++i) {
            // The remainders scatter the lines without a random generator, so every run draws the
            // same picture. For i = 30, x is 1110 % 1000 = 110 and y is 1590 % 800 = 790, and the
            // line ends at (135, 796).
            const double x = (i * 37) % 1000, y = (i * 53) % 800;
            layer.m_aElemente.emplace_back(Linie(x, y, x + 15 + i % 20, y + (i % 7) * 3));
        }
        // Radii run from 2 to 16. The end angle may be below the start angle (i = 30 gives 210 to
        // 30), and at multiples of 60 the two are equal.
        for (int i = 0; i < 5000; ++i)
            layer.m_aElemente.emplace_back(Bogen((i * 41) % 1000, (i * 29) % 800, 2 + i % 15, (i * 7) % 360, (i * 13) % 360));
        for (int i = 0; i < 5500; ++i) {
            CDxfPolylinie pl;
            const double x = (i * 31) % 1000, y = (i * 17) % 800;
            for (int k = 0; k < 5; ++k) {
                CDxfVertex v;
                v.m_dX = x + 4 * k;
                v.m_dY = y + (k % 2) * 4;
                // A bulge belongs to the segment that starts at its vertex, so 1 to 2 and 3 to 4
                // are arcs, while 0 to 1 and 2 to 3 stay straight.
                v.m_dBulge = (k % 2) ? 0.5 : 0.0;
                pl.m_aVertices.push_back(v);
            }
            layer.m_aElemente.emplace_back(std::move(pl));
        }
        for (int i = 0; i < 500; ++i) {
            CDxfEinfuegung e;
            e.m_strBlock = "B";
            e.m_dX = (i * 23) % 990;
            e.m_dY = (i * 19) % 790;
            e.m_dSkalierungX = e.m_dSkalierungY = 1.0 + (i % 3);
            layer.m_aElemente.emplace_back(std::move(e));
        }
        zeichnung.m_aLayer.push_back(std::move(layer));
        // Must come after the block and the layer have been moved in, since the elements were put
        // there directly and the extent can cover only what is present.
        zeichnung.BerechneAusdehnung();
    }
    ~SSzene() { std::filesystem::remove_all(verzeichnis); }

    CDxfZeichenParameter Parameter()
    {
        CDxfZeichenParameter par;
        par.m_bEinpassen = 1;
        par.m_rectZiel = {0, 0, 1280, 1024};
        par.m_pProfil = &profil;
        return par;
    }
};

SSzene& Szene()
{
    static SSzene szene;
    return szene;
}

void BM_ZeichnenQImage(benchmark::State& state)
{
    SSzene& s = Szene();
    QImage bild(1280, 1024, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::white);
        // Local to the round, so the context is gone before the image is filled again or saved.
        CQtGeraetekontext dc(bild);
        CDxfZeichenParameter par = s.Parameter();
        s.zeichnung.Zeichne(&dc, par, 0, DXF_MODUS_ZEICHNEN);
    }
    if (const char* pfad = std::getenv("KERV_BENCH_PNG"))
        bild.save(pfad);
}
BENCHMARK(BM_ZeichnenQImage)->Unit(benchmark::kMillisecond);

void BM_EndpunkteSammeln(benchmark::State& state)
{
    SSzene& s = Szene();
    for (auto _ : state) {
        // The scene outlives the round, so points from the last one are dropped first; the counter
        // below then gives the points of a single pass.
        s.zeichnung.m_aPunkte.clear();
        CDxfZeichenParameter par = s.Parameter();
        s.zeichnung.Zeichne(nullptr, par, 0, DXF_MODUS_ENDPUNKTE);
        benchmark::DoNotOptimize(s.zeichnung.m_aPunkte.data());
    }
    state.counters["Punkte"] = static_cast<double>(s.zeichnung.m_aPunkte.size());
}
BENCHMARK(BM_EndpunkteSammeln)->Unit(benchmark::kMillisecond);

void BM_ZeichnenRekorder(benchmark::State& state)
{
    SSzene& s = Szene();
    std::size_t n = 0;
    for (auto _ : state) {
        // A new recorder each round keeps the count to one frame. It dies with the round, which is
        // why n is declared outside the loop.
        plattform::CRekorderKontext dc;
        CDxfZeichenParameter par = s.Parameter();
        s.zeichnung.Zeichne(&dc, par, 0, DXF_MODUS_ZEICHNEN);
        n = dc.m_aAufrufe.size();
    }
    state.counters["Aufrufe"] = static_cast<double>(n);
}
BENCHMARK(BM_ZeichnenRekorder)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
