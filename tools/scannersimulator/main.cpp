// The scanner simulator as a program: prints its device, sends each line of standard input as
// one scan and prints every reply that comes back.
//   scannersimulator [--ende HH HH] [--geteilt MS] [--takt MS] [--verweis PFAD]
// --ende: the two end bytes in hex (default 0D 0A); --geteilt: each scan in two halves with
// that pause; --takt: a pause after each byte; --verweis: a symbolic link to the device (for
// a port table line), removed at the end.
#include "ScannerSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    scannersimulator::SSendeart art;
    std::string verweis;
    for (int i = 1; i < argc; ++i) {
        if (i + 2 < argc && std::strcmp(argv[i], "--ende") == 0) {
            art.strEnde = {static_cast<char>(std::strtol(argv[i + 1], nullptr, 16)),
                           static_cast<char>(std::strtol(argv[i + 2], nullptr, 16))};
            i += 2;
        } else if (i + 1 < argc && std::strcmp(argv[i], "--geteilt") == 0) {
            art.nTeilungMs = std::atoi(argv[++i]);
        } else if (i + 1 < argc && std::strcmp(argv[i], "--takt") == 0) {
            art.nTaktMs = std::atoi(argv[++i]);
        } else if (i + 1 < argc && std::strcmp(argv[i], "--verweis") == 0) {
            verweis = argv[++i];
        } else {
            std::fprintf(stderr, "Aufruf: %s [--ende HH HH] [--geteilt MS] [--takt MS] [--verweis PFAD]\n", argv[0]);
            return 2;
        }
    }
    scannersimulator::CScannerSimulator s;
    std::string grund;
    if (!s.Oeffne(&grund)) {
        std::fprintf(stderr, "%s\n", grund.c_str());
        return 1;
    }
    if (!verweis.empty()) {
        ::unlink(verweis.c_str());
        if (::symlink(s.Geraet().c_str(), verweis.c_str()) != 0) {
            std::perror(verweis.c_str());
            return 1;
        }
    }
    std::printf("Geraet: %s\n", s.Geraet().c_str());
    std::fflush(stdout);
    std::string zeile;
    bool bEingabe = true;
    while (bEingabe) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        const int r = ::poll(&p, 1, 100);
        if (r > 0) {
            char b[256];
            const ssize_t n = ::read(STDIN_FILENO, b, sizeof b);
            if (n <= 0)
                bEingabe = false;
            for (ssize_t i = 0; i < n; ++i) {
                if (b[i] == '\n') {
                    if (!zeile.empty() && zeile.back() == '\r')
                        zeile.pop_back();
                    s.Sende(zeile, art);
                    std::printf("gesendet: %s\n", zeile.c_str());
                    zeile.clear();
                } else {
                    zeile += b[i];
                }
            }
        }
        for (std::string a; !(a = s.LeseAntwort(6, 0)).empty();)
            std::printf("Antwort: %s (%s)\n", scannersimulator::CScannerSimulator::Hex(a).c_str(),
                        scannersimulator::CScannerSimulator::Name(a));
        std::fflush(stdout);
    }
    // Replies to the last scans.
    for (std::string a; !(a = s.LeseAntwort(6, 2000)).empty();)
        std::printf("Antwort: %s (%s)\n", scannersimulator::CScannerSimulator::Hex(a).c_str(),
                    scannersimulator::CScannerSimulator::Name(a));
    if (!verweis.empty())
        ::unlink(verweis.c_str());
    return 0;
}
