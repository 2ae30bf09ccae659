// maschinensimulator: the machine's NC and PLC on a pseudo-terminal. Prints the device that
// the PC program opens as its serial port, writes the byte trace to standard output and takes
// operator commands (see Skript.h) from a script file and then from standard input.

#include "Maschinensimulator.h"
#include "Pty.h"
#include "Skript.h"
#include "plattform/Zahlen.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace maschinensimulator;

namespace {

// Set by the signal handler and polled by every waiting loop; nothing sets it back.
std::atomic<bool> g_bEnde{false};

void Signal(int)
{
    // Does no more than set the flag, as little else is allowed in a signal handler. The cleanup
    // runs at the end of main.
    g_bEnde = true;
}

void Hilfe()
{
    std::cerr << "Aufruf: maschinensimulator [Optionen]\n"
                 "  --nc-verzeichnis DIR   NC-Programme der simulierten NC (maschinensimulator-nc)\n"
                 "  --link PFAD            symbolischer Link auf das Geraet fuer das Programm\n"
                 "  --geraet PFAD          vorhandenes Geraet statt eines eigenen Pseudo-Terminals\n"
                 "                         (z. B. Seite B des Leitungsemulators)\n"
                 "  --skript DATEI         Bedienerbefehle vor denen der Standardeingabe\n"
                 "  --plc-takt MS          PLC-Eingaenge alle MS Millisekunden (1000; 0 = nur auf 'plc')\n"
                 "  --laufzeit MS          Laufzeit eines NC-Programms (3000; 0 = bis 'ende')\n"
                 "  --ohne-autostart       NC-Start nur auf den Befehl 'ncstart'\n"
                 "  --nicht-referenziert   Achsen beim Start nicht referenziert\n"
                 "  --maschine-aus         Maschine beim Start ausgeschaltet\n";
}

// Sleeps in steps of 20 ms so that a signal ends even a long wait promptly. Returns false when the
// program is to end. The steady clock keeps the duration independent of changes to the system
// time.
bool Warte(int nMs)
{
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
    while (!g_bEnde && std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !g_bEnde;
}

// A refused line is reported with its origin and the run goes on. A "warte" blocks right here,
// which is what delays the lines after it; the simulator has been started by then.
void Befehl(CMaschinensimulator& sim, const std::string& zeile, const std::string& wo)
{
    const auto e = CSkript::Fuehre(sim, zeile);
    if (!e.bOk)
        std::cerr << wo << ": " << e.strFehler << "\n";
    else if (e.nWarteMs > 0)
        Warte(e.nWarteMs);
}

} // namespace

// Exit code 2 means wrong arguments, 1 that the device or the link could not be set up, 0 a normal
// end after a signal.
int main(int argc, char** argv)
{
    SOptionen optionen;
    optionen.ncVerzeichnis = "maschinensimulator-nc";
    optionen.plc.bAutoStart = true;
    std::string strLink, strSkript, strGeraet;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument as the option's value and advances i, so the loop does not
        // read it again as an option.
        auto wert = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        auto zahl = [&](int& ziel) {
            const auto w = wert();
            std::size_t n = 0;
            // The comma expression stores the number first and then requires that the whole word
            // was used, so "3000ms" is refused. ziel may already be overwritten on failure, which
            // does not matter because the program then ends with the help text.
            if (!w || w->empty() || (ziel = plattform::LeseInt(*w, &n), n != w->size()) || ziel < 0)
                return false;
            return true;
        };
        bool ok = true;
        if (a == "--nc-verzeichnis") {
            const auto w = wert();
            ok = w.has_value();
            if (ok)
                optionen.ncVerzeichnis = *w;
        } else if (a == "--link") {
            const auto w = wert();
            ok = w.has_value();
            strLink = w.value_or("");
        } else if (a == "--geraet") {
            const auto w = wert();
            // An empty path is refused because an empty strGeraet means "use our own
            // pseudo-terminal" from here on.
            ok = w.has_value() && !w->empty();
            strGeraet = w.value_or("");
        } else if (a == "--skript") {
            const auto w = wert();
            ok = w.has_value();
            strSkript = w.value_or("");
        } else if (a == "--plc-takt") {
            ok = zahl(optionen.nPlcTaktMs);
        } else if (a == "--laufzeit") {
            ok = zahl(optionen.plc.nLaufzeitMs);
        } else if (a == "--ohne-autostart") {
            optionen.plc.bAutoStart = false;
        } else if (a == "--nicht-referenziert") {
            optionen.plc.bReferenziert = false;
        } else if (a == "--maschine-aus") {
            optionen.plc.bMaschineEin = false;
        } else {
            ok = false;
        }
        if (!ok) {
            Hilfe();
            return 2;
        }
    }

    // Our own pseudo-terminal, whose other side the PC program opens; or a device that exists
    // already, such as one side of the line emulator, whose other side the PC program opens.
    CPty pty;
    // Comes either from OeffneSeriell, and is then closed at the end of main, or from pty, which
    // stays its owner. pty is declared before sim and therefore outlives it.
    int fd = -1;
    std::string fehler;
    if (!strGeraet.empty()) {
        fd = CPty::OeffneSeriell(strGeraet);
        if (fd < 0) {
            std::cerr << "Geraet " << strGeraet << " laesst sich nicht oeffnen\n";
            return 1;
        }
    } else if (!pty.Oeffne(&fehler)) {
        std::cerr << "Pseudo-Terminal: " << fehler << "\n";
        return 1;
    } else {
        fd = pty.Master();
    }
    const std::string strAn = strGeraet.empty() ? pty.Gegenseite() : strGeraet;
    if (!strLink.empty() && strGeraet.empty()) {
        // Only ever replace a link of our own making, never a real file.
        std::error_code ec;
        // symlink_status looks at the link itself, not at its target, so a link left dangling by
        // an earlier run is recognised and replaced as well.
        if (fs::is_symlink(fs::symlink_status(strLink, ec)))
            fs::remove(strLink, ec);
        // If a real file has the name, it was not removed above; creating the link then fails and
        // the program ends here.
        fs::create_symlink(pty.Gegenseite(), strLink, ec);
        if (ec) {
            std::cerr << "Link " << strLink << ": " << ec.message() << "\n";
            return 1;
        }
    }
    // From here on an interrupt leads through the cleanup at the end instead of ending the process
    // at once.
    std::signal(SIGINT, Signal);
    std::signal(SIGTERM, Signal);

    plattform::CSystemUhr uhr;
    // Each trace line is flushed by itself, so a reader on a pipe sees it immediately.
    CMaschinensimulator sim(fd, uhr, optionen, [](const std::string& z) {
        std::fwrite(z.data(), 1, z.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    // With --geraet no link was created. Without clearing the name, the cleanup at the end would
    // remove a link that this run did not make.
    if (!strGeraet.empty())
        strLink.clear();
    std::printf("Maschinensimulator an %s%s%s, NC-Programme in %s\n", strAn.c_str(),
                strLink.empty() ? "" : " = ", strLink.c_str(), optionen.ncVerzeichnis.string().c_str());
    // Flushed before the simulator starts, so that whoever launched it can read the device path
    // right away.
    std::fflush(stdout);
    sim.Starte();

    if (!strSkript.empty()) {
        std::ifstream in(strSkript);
        // An unreadable script is only reported: getline fails at once, the loop does not run and
        // the commands come from standard input alone.
        if (!in)
            std::cerr << "Skript " << strSkript << " laesst sich nicht lesen\n";
        std::string zeile;
        // The counter starts at 1 and includes empty and comment lines, so a message such as
        // "test.txt:3" names the line as an editor shows it.
        for (int nr = 1; !g_bEnde && std::getline(in, zeile); ++nr)
            Befehl(sim, zeile, strSkript + ":" + std::to_string(nr));
    }

    // Keeps the beginning of a line whose end has not arrived yet.
    std::string puffer;
    bool bEingabe = true;
    while (!g_bEnde) {
        if (!bEingabe) {
            Warte(200);
            continue;
        }
        pollfd p{STDIN_FILENO, POLLIN, 0};
        // The timeout makes the loop look at g_bEnde at least every 200 ms when nobody types. A
        // poll interrupted by a signal takes the same way back to the loop condition.
        if (::poll(&p, 1, 200) <= 0)
            continue;
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            bEingabe = false; // end of input: run on until a signal
            continue;
        }
        puffer.append(buf, static_cast<std::size_t>(n));
        // One read may bring several lines or only part of one. "halt\nres" runs "halt" and keeps
        // "res"; when "et\n" follows, "reset" is run.
        for (std::size_t pos; (pos = puffer.find('\n')) != std::string::npos;) {
            Befehl(sim, puffer.substr(0, pos), "Eingabe");
            puffer.erase(0, pos + 1);
        }
    }
    // Comes before the close below, so that the simulator is stopped while its descriptor is still
    // valid.
    sim.Stoppe();
    if (!strGeraet.empty())
        ::close(fd);
    if (!strLink.empty()) {
        std::error_code ec;
        // Checked once more, because the path may have become a real file during the run; that one
        // is left alone.
        if (fs::is_symlink(fs::symlink_status(strLink, ec)))
            fs::remove(strLink, ec);
    }
    return 0;
}
