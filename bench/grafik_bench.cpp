// Reading speed of the ASCII DXF reader in megabytes per second, side by side with dxflib
// reading the same generated file in the same run, twice: handing each entity to a callback
// that only counts it, and to one that keeps what our drawing keeps (points, bulges, layers,
// block references) in plain vectors. Our reader builds the whole drawing with its boxes.
// Compare the readers within one run; the machine's load moves all of them.
//
// Each benchmark also reads the file once more outside the timing and reports the peak
// resident memory of that read: SpitzeMB (the whole process) and SpitzeJeDatei (what the read
// added, model included, over the file's size).
#include "kern/grafik/DxfZeichnung.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"

#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when there is none.
double StatusBytes(const std::string& feld)
{
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        if (zeile.rfind(feld + ":", 0) == 0)
            return 1024.0 * std::stod(zeile.substr(feld.size() + 1));
    }
    return 0.0;
}

// Runs lesen once and reports its peak resident memory. Freed memory is given back first and
// the kernel's high-water mark reset to the present size, so that the peak is this read's.
template <class Lesen>
void MissSpeicher(benchmark::State& state, Lesen lesen)
{
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double vorher = StatusBytes("VmRSS");
    lesen();
    const double spitze = StatusBytes("VmHWM");
    const auto datei = static_cast<double>(std::filesystem::file_size(GrosseZeichnung()));
    state.counters["SpitzeMB"] = spitze / (1024.0 * 1024.0);
    state.counters["SpitzeJeDatei"] = (spitze - vorher) / datei;
}

void SetzeBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(GrosseZeichnung())));
}

bool KervLesen()
{
    CDxfZeichnung z;
    const bool gut = z.LeseDatei(GrosseZeichnung()) == 0;
    benchmark::DoNotOptimize(z.m_dMassstab);
    return gut;
}

void BM_KervDxfLesen(benchmark::State& state)
{
    GrosseZeichnung();
    for (auto _ : state) {
        if (!KervLesen())
            state.SkipWithError("read failed");
    }
    SetzeBytes(state);
    MissSpeicher(state, KervLesen);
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

// Keeps what our drawing keeps: the layers by name, every entity with its layer, the points
// of lines, arcs, circles and polylines with their bulges, and the block references by name.
class CSammler : public DL_CreationAdapter {
public:
    struct SPunkt { double x, y, bulge; };
    struct SElement {
        int nArt;
        int nLayer;
        std::size_t nErsterPunkt;
        std::size_t nPunkte;
        double dRadius, dStart, dEnde;
        int nFlags;
    };
    struct SVerweis { std::string strBlock; int nLayer; double x, y, sx, sy; };

    void addLayer(const DL_LayerData& d) override { Layer(d.name); }
    void addBlock(const DL_BlockData& d) override { m_aBloecke.push_back(d.name); }
    void addLine(const DL_LineData& d) override
    {
        Element(1, 2);
        m_aPunkte.push_back({d.x1, d.y1, 0.0});
        m_aPunkte.push_back({d.x2, d.y2, 0.0});
    }
    void addArc(const DL_ArcData& d) override
    {
        Element(2, 1, d.radius, d.angle1, d.angle2);
        m_aPunkte.push_back({d.cx, d.cy, 0.0});
    }
    void addCircle(const DL_CircleData& d) override
    {
        Element(3, 1, d.radius);
        m_aPunkte.push_back({d.cx, d.cy, 0.0});
    }
    void addInsert(const DL_InsertData& d) override
    {
        m_aVerweise.push_back({d.name, Layer(attributes.getLayer()), d.ipx, d.ipy, d.sx, d.sy});
    }
    void addPolyline(const DL_PolylineData& d) override { Element(4, 0, 0.0, 0.0, 0.0, d.flags); }
    void addVertex(const DL_VertexData& d) override
    {
        m_aPunkte.push_back({d.x, d.y, d.bulge});
        if (!m_aElemente.empty())
            ++m_aElemente.back().nPunkte;
    }

    std::vector<std::string> m_aLayer;
    std::vector<std::string> m_aBloecke;
    std::vector<SElement> m_aElemente;
    std::vector<SPunkt> m_aPunkte;
    std::vector<SVerweis> m_aVerweise;

private:
    int Layer(const std::string& name)
    {
        const auto it = std::find(m_aLayer.begin(), m_aLayer.end(), name);
        if (it != m_aLayer.end())
            return static_cast<int>(it - m_aLayer.begin());
        m_aLayer.push_back(name);
        return static_cast<int>(m_aLayer.size() - 1);
    }
    void Element(int nArt, std::size_t nPunkte, double r = 0.0, double a = 0.0, double e = 0.0,
                 int nFlags = 0)
    {
        m_aElemente.push_back(
            {nArt, Layer(attributes.getLayer()), m_aPunkte.size(), nPunkte, r, a, e, nFlags});
    }
};

template <class Adapter>
bool DxflibLesen()
{
    Adapter adapter;
    DL_Dxf dxf;
    const bool gut = dxf.in(GrosseZeichnung().string(), &adapter);
    benchmark::DoNotOptimize(adapter);
    return gut;
}

void BM_DxflibLesen(benchmark::State& state)
{
    GrosseZeichnung();
    for (auto _ : state) {
        if (!DxflibLesen<CZaehler>())
            state.SkipWithError("read failed");
    }
    SetzeBytes(state);
    MissSpeicher(state, DxflibLesen<CZaehler>);
}
BENCHMARK(BM_DxflibLesen)->Unit(benchmark::kMillisecond);

void BM_DxflibBehalten(benchmark::State& state)
{
    GrosseZeichnung();
    for (auto _ : state) {
        if (!DxflibLesen<CSammler>())
            state.SkipWithError("read failed");
    }
    SetzeBytes(state);
    MissSpeicher(state, DxflibLesen<CSammler>);
}
BENCHMARK(BM_DxflibBehalten)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(GrosseZeichnung());
    return 0;
}
