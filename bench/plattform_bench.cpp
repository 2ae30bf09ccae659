// Throughput of the text layer that every data file passes through.
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

#include <benchmark/benchmark.h>

#include <string>

// Times two steps of the text layer without file access: a block of CRLF lines with non-ASCII
// bytes converted to UTF-8, and a number parsed out of padded text and formatted again.
static void BM_ZuUtf8(benchmark::State& state)
{
    std::string bytes;
    // Each line is 21 bytes, so one pass converts 86,016 bytes.
    for (int i = 0; i < 4096; ++i)
        bytes += "Bohrung \xE4\xF6\xFC\xDF 12.500\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(plattform::ZuUtf8(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ZuUtf8);

static void BM_ZahlLesenSchreiben(benchmark::State& state)
{
    for (auto _ : state) {
        const double d = plattform::LeseDouble("  1234.5678xyz");
        benchmark::DoNotOptimize(plattform::Formatiere("%.3f", d));
    }
}
BENCHMARK(BM_ZahlLesenSchreiben);
