// Segment-against-box tests per second: the clamp positioning runs the box collision test
// tens of thousands of times per machining element.
#include "kern/geometrie/Quader.h"

#include <benchmark/benchmark.h>

#include <array>
#include <utility>

namespace {

CQuader Koerper(const CVektor& mitte, const CVektor& abmessung)
{
    static const int vorzeichen[8][3] = {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1},
                                         {1, -1, -1},  {1, 1, -1},  {1, 1, 1},  {1, -1, 1}};
    CQuader q;
    for (int k = 0; k < 8; ++k)
        q.m_aEcken[k] = CVektor(mitte.x + vorzeichen[k][0] * abmessung.x / 2,
                                mitte.y + vorzeichen[k][1] * abmessung.y / 2,
                                mitte.z + vorzeichen[k][2] * abmessung.z / 2);
    return q;
}

// A mix of what the clamp bodies meet: crossings, clear misses, end points inside, and
// segments that graze an edge and run all halvings.
const std::array<std::pair<CVektor, CVektor>, 6> kStrecken{{
    {{-5, 5, 5}, {15, 5, 5}},
    {{-5, -1, 5}, {15, -1, 5}},
    {{5, 5, 5}, {50, 50, 50}},
    {{-5, 8, 5}, {8, 21, 5}},
    {{-5, 5, 20}, {5, 20, 5}},
    {{-10, 0, 5}, {0.0001, 10.0001, 5}},
}};

} // namespace

static void BM_SchneidetStrecke(benchmark::State& state)
{
    const CVektor vMax(10, 10, 10);
    for (auto _ : state)
        for (const auto& [a, b] : kStrecken)
            benchmark::DoNotOptimize(CQuader::SchneidetStrecke(vMax, a, b));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kStrecken.size()));
}
BENCHMARK(BM_SchneidetStrecke);

// One collision check as the collision pass makes it: bounds of the other body, then up to
// twelve segment tests. Items are collision checks (one hit early, one free body).
static void BM_PruefeKollision(benchmark::State& state)
{
    const CQuader werkzeug = Koerper(CVektor(30, 12, 40), CVektor(20, 20, 60));
    const CQuader spannbock = Koerper(CVektor(40, 30, 20), CVektor(80, 60, 40));
    const CQuader frei = Koerper(CVektor(200, 200, 200), CVektor(20, 20, 60));
    for (auto _ : state) {
        benchmark::DoNotOptimize(werkzeug.PruefeKollision(spannbock));
        benchmark::DoNotOptimize(frei.PruefeKollision(spannbock));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PruefeKollision);
