// The line emulator as a program: prints the two devices, relays until Ctrl-C, then prints the
// characters that crossed each way.
//   leitungsemulator [--baud N] [--bits N]
#include "Leitungsemulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
// A signal handler may portably write only a few kinds of object, and this type is one of them.
volatile std::sig_atomic_t g_bEnde = 0;
void Ende(int) { g_bEnde = 1; }
} // namespace

int main(int argc, char** argv)
{
    leitungsemulator::SLeitung leitung;
    for (int i = 1; i < argc; ++i) {
        // An option counts only if a value follows it; "--baud" as the last word ends in the usage
        // message. The ++i below consumes the value.
        if (i + 1 < argc && std::strcmp(argv[i], "--baud") == 0)
            leitung.nBaud = std::atoi(argv[++i]);
        else if (i + 1 < argc && std::strcmp(argv[i], "--bits") == 0)
            leitung.nBitsJeZeichen = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "Aufruf: %s [--baud N] [--bits N]\n", argv[0]);
            return 2;
        }
    }
    // atoi gives 0 for text that is no number, so such input is refused here too. The baud rate is
    // also the divisor in Zeichenzeit and must not be 0.
    if (leitung.nBaud <= 0 || leitung.nBitsJeZeichen <= 0) {
        std::fprintf(stderr, "Baudrate und Bits je Zeichen muessen positiv sein\n");
        return 2;
    }
    leitungsemulator::CLeitungsemulator e(leitung);
    std::string fehler;
    if (!e.Oeffne(&fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    std::signal(SIGINT, Ende);
    std::signal(SIGTERM, Ende);
    std::printf("Seite A: %s\nSeite B: %s\n%d Baud, %d Bit je Zeichen; Ende mit Strg-C\n", e.GeraetA().c_str(),
                e.GeraetB().c_str(), leitung.nBaud, leitung.nBitsJeZeichen);
    // Makes the device names appear at once even when the output goes to a pipe or file.
    std::fflush(stdout);
    e.Starte();
    while (!g_bEnde)
        ::pause();
    // The thread has ended before the counters are read, so the printed totals are final.
    e.Stoppe();
    std::printf("A->B: %llu Zeichen, B->A: %llu Zeichen\n", static_cast<unsigned long long>(e.ZeichenAB()),
                static_cast<unsigned long long>(e.ZeichenBA()));
    return 0;
}
