// Sets the configuration password of an installation: asks twice without echo and stores
// only its hash in the configuration directory.
//
//   kerv_passwort <configuration directory>
#include "kern/konfiguration/KonfigurationsPasswort.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// One line from standard input; the terminal's echo is off while it is typed.
bool LeseVerdeckt(const char* frage, std::string& text)
{
    std::fputs(frage, stderr);
    std::fflush(stderr);
    termios alt {};
    const bool bTerminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &alt) == 0;
    if (bTerminal) {
        termios neu = alt;
        neu.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &neu);
    }
    const bool bGelesen = static_cast<bool>(std::getline(std::cin, text));
    if (bTerminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &alt);
        std::fputc('\n', stderr);
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return bGelesen;
}

void Loesche(std::string& s)
{
    volatile char* p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
    s.clear();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <configuration directory>\n", argv[0]);
        return 2;
    }
    std::string erstes, zweites;
    if (!LeseVerdeckt("Neues Passwort: ", erstes) || !LeseVerdeckt("Wiederholen: ", zweites)) {
        std::fputs("Abgebrochen.\n", stderr);
        return 1;
    }
    const bool bGleich = erstes == zweites;
    Loesche(zweites);
    if (!bGleich) {
        Loesche(erstes);
        std::fputs("Die beiden Eingaben sind verschieden; nichts geändert.\n", stderr);
        return 1;
    }
    CKonfigurationsPasswort passwort(argv[1]);
    const bool bOk = passwort.Setze(erstes);
    Loesche(erstes);
    if (!bOk) {
        std::fprintf(stderr, "%s\n", passwort.Fehler().c_str());
        return 1;
    }
    std::fprintf(stderr, "Passwort geändert: %s\n", passwort.Pfad().c_str());
    return 0;
}
