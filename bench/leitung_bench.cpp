// The NC link through the line emulator at 9600 baud, 8E1: the raw line rate, and the rate at
// which the line procedure delivers back-to-back 522-byte blocks (an NC fragment) to a peer that
// only acknowledges them. Counters: characters or blocks per second, and the share of what the
// framing allows (1.0 = the line never idles). Goal: blocks at 0.95 or better.
#include "Leitungsemulator.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/verbindung/Prozedur3964R.h"
#include "kern/verbindung/SeriellNcDaten.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Stringtabelle.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr double ZEICHEN_JE_S = 9600.0 / 11.0;

class CStilleSenke final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten&) override {}
};

int OeffneRoh(const std::string& pfad)
{
    const int fd = ::open(pfad.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

int LeseZeichen(int fd, const std::atomic<bool>& stopp)
{
    while (!stopp) {
        std::uint8_t b;
        if (::read(fd, &b, 1) == 1)
            return b;
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 5);
    }
    return -1;
}

void BM_Leitungsrate(benchmark::State& state)
{
    leitungsemulator::CLeitungsemulator e;
    if (!e.Oeffne()) {
        state.SkipWithError("no pty");
        return;
    }
    e.Starte();
    const int a = OeffneRoh(e.GeraetA());
    const int b = OeffneRoh(e.GeraetB());
    const std::string daten(256, 'x');
    std::atomic<bool> stopp{false};
    for (auto _ : state) {
        ::write(a, daten.data(), daten.size());
        for (std::size_t i = 0; i < daten.size(); ++i)
            LeseZeichen(b, stopp);
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(daten.size());
    state.counters["Zeichen/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["Anteil"] = benchmark::Counter(n / ZEICHEN_JE_S, benchmark::Counter::kIsRate);
    ::close(a);
    ::close(b);
}
BENCHMARK(BM_Leitungsrate)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Answers every STX with DLE and every complete block with DLE, nothing else.
void Quittierer(int fd, const std::atomic<bool>& stopp)
{
    while (!stopp) {
        if (LeseZeichen(fd, stopp) != 0x02)
            continue;
        std::uint8_t d = 0x10;
        ::write(fd, &d, 1);
        int vorher = -1;
        for (;;) {
            const int c = LeseZeichen(fd, stopp);
            if (c < 0)
                return;
            if (vorher == 0x10 && c == 0x03)
                break;
            vorher = (vorher == 0x10 && c == 0x10) ? -1 : c;
        }
        LeseZeichen(fd, stopp); // BCC
        ::write(fd, &d, 1);
    }
}

void BM_Bloecke522(benchmark::State& state)
{
    leitungsemulator::CLeitungsemulator e;
    if (!e.Oeffne()) {
        state.SkipWithError("no pty");
        return;
    }
    e.Starte();
    const auto dir = std::filesystem::temp_directory_path() / ("kerv_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    plattform::SchreibeDateiAtomar(dir / "Schnittstellen.txt", "COM4=" + e.GeraetA() + "\n");
    CZedivorevDatenTyp typ;
    const auto texte = *plattform::CStringtabelle::AusText("");
    plattform::CSystemUhr uhr;
    CStilleSenke fehler;
    CSeriellNcDaten port(SSeriellNcUmgebung{false, typ, dir, texte, uhr, fehler});
    CTraceRing3964R ring;
    CProzedur3964R prozedur(port, ring);
    const int b = OeffneRoh(e.GeraetB());
    std::atomic<bool> stopp{false};
    std::thread peer([&] { Quittierer(b, stopp); });

    // An NC fragment: AS512 header and program text, no 0x10 in it.
    std::vector<std::uint8_t> block(522, 'N');
    std::int64_t nFehler = 0;
    for (auto _ : state) {
        std::int32_t n = static_cast<std::int32_t>(block.size());
        if (prozedur.prozedur_3964r(MODUS_3964R_SENDEN, block.data(), &n) != ERG_3964R_GESENDET)
            ++nFehler;
    }
    stopp = true;
    peer.join();
    // Per block: STX, DLE back, the data, DLE ETX BCC, DLE back.
    const double zeichenJeBlock = 1 + 1 + 522 + 3 + 1;
    const double bloecke = static_cast<double>(state.iterations());
    state.counters["Bloecke/s"] = benchmark::Counter(bloecke, benchmark::Counter::kIsRate);
    state.counters["Anteil"] = benchmark::Counter(bloecke * zeichenJeBlock / ZEICHEN_JE_S, benchmark::Counter::kIsRate);
    state.counters["Fehler"] = static_cast<double>(nFehler);
    ::close(b);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Bloecke522)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
