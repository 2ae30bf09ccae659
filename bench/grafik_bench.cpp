// Reading speed of the ASCII DXF reader in megabytes per second, side by side with dxflib
// reading the same generated file in the same run (dxflib only hands each entity to a callback
// that counts it; our reader builds the whole drawing with its boxes).
#include "kern/grafik/DxfZeichnung.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"

#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// A profile-like drawing of about 20 MB: layers, a block, and many lines, arcs, circles,
// polylines with bulges, lightweight polylines and insertions, written as ezdxf does
// (right-aligned group codes, LF).
const std::filesystem::path& GrosseZeichnung()
{
    static const std::filesystem::path pfad = [] {
        const auto p = std::filesystem::temp_directory_path() /
                       ("kerv_dxf_bench_" + std::to_string(::getpid()) + ".dxf");
        std::string s;
        auto g = [&s](int code, const std::string& wert) {
            s += plattform::Formatiere("%3d\n", code);
            s += wert;
            s += '\n';
        };
        auto z = [&g](int code, double wert) { g(code, plattform::Formatiere("%.6f", wert)); };
        g(0, "SECTION"), g(2, "TABLES"), g(0, "TABLE"), g(2, "LAYER");
        for (const char* name : {"0", "Kontur", "Bohrung", "Hilfe"})
            g(0, "LAYER"), g(2, name), g(70, "0"), g(62, "7"), g(6, "CONTINUOUS");
        g(0, "ENDTAB"), g(0, "ENDSEC");
        g(0, "SECTION"), g(2, "BLOCKS"), g(0, "BLOCK"), g(8, "0"), g(2, "Schraube"), g(70, "0");
        z(10, 1.0), z(20, 1.0), z(30, 0.0);
        g(0, "CIRCLE"), g(8, "0"), z(10, 1.0), z(20, 1.0), z(40, 2.5);
        g(0, "ENDBLK"), g(0, "ENDSEC");
        g(0, "SECTION"), g(2, "ENTITIES");
        std::uint32_t zufall = 12345;
        auto r = [&zufall] {
            zufall = zufall * 1664525u + 1013904223u;
            return (zufall >> 8) / 65536.0 - 128.0;
        };
        for (int i = 0; s.size() < 20u * 1024 * 1024; ++i) {
            switch (i % 6) {
            case 0:
                g(0, "LINE"), g(5, "1A"), g(8, "Kontur"), z(10, r()), z(20, r()), z(30, 0.0), z(11, r()),
                    z(21, r()), z(31, 0.0);
                break;
            case 1:
                g(0, "ARC"), g(8, "Kontur"), z(10, r()), z(20, r()), z(30, 0.0), z(40, r() + 130.0),
                    z(50, r() + 128.0), z(51, r() + 256.0);
                break;
            case 2: g(0, "CIRCLE"), g(8, "Bohrung"), z(10, r()), z(20, r()), z(30, 0.0), z(40, 3.0); break;
            case 3:
                g(0, "POLYLINE"), g(8, "Kontur"), g(66, "1"), g(70, "1");
                for (int v = 0; v < 6; ++v)
                    g(0, "VERTEX"), g(8, "Kontur"), z(10, r()), z(20, r()), z(42, v % 2 ? 0.4 : 0.0);
                g(0, "SEQEND"), g(8, "Kontur");
                break;
            case 4:
                g(0, "LWPOLYLINE"), g(8, "Hilfe"), g(90, "8"), g(70, "0");
                for (int v = 0; v < 8; ++v)
                    z(10, r()), z(20, r());
                break;
            default: g(0, "INSERT"), g(8, "Bohrung"), g(2, "Schraube"), z(10, r()), z(20, r()); break;
            }
        }
        g(0, "ENDSEC"), g(0, "EOF");
        plattform::SchreibeDateiAtomar(p, s);
        return p;
    }();
    return pfad;
}

void BM_KervDxfLesen(benchmark::State& state)
{
    const auto& pfad = GrosseZeichnung();
    for (auto _ : state) {
        CDxfZeichnung z;
        if (z.LeseDatei(pfad) != 0)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(z.m_dMassstab);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(pfad)));
}
BENCHMARK(BM_KervDxfLesen)->Unit(benchmark::kMillisecond);

class CZaehler : public DL_CreationAdapter {
public:
    void addLine(const DL_LineData&) override { ++m_n; }
    void addArc(const DL_ArcData&) override { ++m_n; }
    void addCircle(const DL_CircleData&) override { ++m_n; }
    void addInsert(const DL_InsertData&) override { ++m_n; }
    void addPolyline(const DL_PolylineData&) override { ++m_n; }
    void addVertex(const DL_VertexData&) override { ++m_n; }
    long m_n = 0;
};

void BM_DxflibLesen(benchmark::State& state)
{
    const auto& pfad = GrosseZeichnung();
    for (auto _ : state) {
        CZaehler zaehler;
        DL_Dxf dxf;
        if (!dxf.in(pfad.string(), &zaehler))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(zaehler.m_n);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(pfad)));
}
BENCHMARK(BM_DxflibLesen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(GrosseZeichnung());
    return 0;
}
