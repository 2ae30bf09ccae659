// The serial port on a real pseudo-terminal, and the port table.
#include "plattform/AtomareDatei.h"
#include "plattform/Schnittstellentabelle.h"
#include "plattform/SeriellerPort.h"
#include "testhilfe/Frist.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

using namespace plattform;
using namespace std::chrono_literals;

namespace {

// A pty pair: the test holds the master, the port opens the other side.
class CPtyPaar {
public:
    CPtyPaar()
    {
        m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        char name[128] = {};
        if (m_fd < 0 || ::grantpt(m_fd) != 0 || ::unlockpt(m_fd) != 0 || ::ptsname_r(m_fd, name, sizeof name) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_strGegenseite = name;
    }
    ~CPtyPaar() { ::close(m_fd); }
    void Schreibe(std::string_view s) const { ASSERT_EQ(::write(m_fd, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    std::string Lese(int nMs = 1000) const
    {
        std::string s;
        pollfd p{m_fd, POLLIN, 0};
        while (::poll(&p, 1, nMs) > 0) {
            char b[64];
            const ssize_t n = ::read(m_fd, b, sizeof b);
            if (n <= 0)
                break;
            s.append(b, static_cast<std::size_t>(n));
            nMs = 20;
        }
        return s;
    }
    int m_fd;
    std::string m_strGegenseite;
};

// Waits until the port's side has input to read, without reading it.
bool EingabeDa(const CSeriellerPort& port)
{
    pollfd p{port.Fd(), POLLIN, 0};
    return ::poll(&p, 1, 2000) > 0;
}

// A settable clock that counts its readings, so a test can move it only after the waiting
// thread has taken its start time (moving it earlier would push the deadline away for ever).
class CGezaehlteUhr final : public IUhr {
public:
    Zeitpunkt Jetzt() const override
    {
        ++m_nAbfragen;
        return m_uhr.Jetzt();
    }
    void Vorstellen(std::chrono::nanoseconds d) { m_uhr.Vorstellen(d); }
    bool WarteAufAbfragen(int n) const
    {
        return kervtest::WarteBis([&] { return m_nAbfragen.load() >= n; }, 20s);
    }
    mutable std::atomic<int> m_nAbfragen{0};

private:
    CStellbareUhr m_uhr;
};

} // namespace

TEST(SeriellerPort, OpensExclusivelyAndSetsTheLineUp)
{
    CPtyPaar pty;
    CSeriellerPort port;
    std::string grund;
    ASSERT_TRUE(port.Oeffne(pty.m_strGegenseite, &grund)) << grund;
    EXPECT_TRUE(port.Konfiguriere(&grund)) << "a pty without parity and RTS is no error: " << grund;

    CSeriellerPort zweiter;
    EXPECT_FALSE(zweiter.Oeffne(pty.m_strGegenseite, &grund));
    EXPECT_NE(grund.find("belegt"), std::string::npos) << grund;
    EXPECT_FALSE(zweiter.Offen());
    EXPECT_FALSE(zweiter.Oeffne("/dev/kerv-gibt-es-nicht", &grund));

    port.Schliesse();
    EXPECT_TRUE(zweiter.Oeffne(pty.m_strGegenseite, &grund)) << "closing gives the lock back";
}

TEST(SeriellerPort, ReadsWaitOnTheClock)
{
    CPtyPaar pty;
    CSeriellerPort port;
    ASSERT_TRUE(port.Oeffne(pty.m_strGegenseite));
    ASSERT_TRUE(port.Konfiguriere());
    CGezaehlteUhr uhr;
    std::uint8_t b[4] = {};

    // Wait 0 on empty input: back at once, though the clock never moves.
    EXPECT_EQ(port.Lese(b, 1, 0, uhr).eErgebnis, CSeriellerPort::ELesen::Nichts);

    // A wait of 2000 ms ends when the clock has passed it, not before. The reader asks the
    // clock once for its start and once per look at the line: two looks after a move have
    // weighed the moved time, so a reader still waiting then waits rightly.
    std::atomic<bool> bFertig{false};
    const int nAbfragen = uhr.m_nAbfragen.load();
    std::thread t([&] {
        EXPECT_EQ(port.Lese(b, 1, 2000, uhr).eErgebnis, CSeriellerPort::ELesen::Nichts);
        bFertig = true;
    });
    const auto zweiBlicke = [&](int n) {
        return kervtest::WarteBis([&] { return bFertig || uhr.m_nAbfragen.load() >= n + 2; }, 20s);
    };
    EXPECT_TRUE(uhr.WarteAufAbfragen(nAbfragen + 1));
    EXPECT_TRUE(zweiBlicke(uhr.m_nAbfragen.load()));
    EXPECT_FALSE(bFertig);
    uhr.Vorstellen(1999ms);
    EXPECT_TRUE(zweiBlicke(uhr.m_nAbfragen.load()));
    EXPECT_FALSE(bFertig);
    uhr.Vorstellen(2ms);
    t.join();

    // A character that comes during the wait ends it: written once the reader has started to
    // wait (its start and one look at the line).
    const int nVorher = uhr.m_nAbfragen.load();
    std::thread u([&] {
        const auto r = port.Lese(b, 1, 2000, uhr);
        EXPECT_EQ(r.eErgebnis, CSeriellerPort::ELesen::Gelesen);
        EXPECT_EQ(b[0], 0xFF);
    });
    EXPECT_TRUE(uhr.WarteAufAbfragen(nVorher + 2));
    pty.Schreibe("\xFF");
    u.join();
}

TEST(SeriellerPort, WriteDiscardsUnreadInputAndSendsBytesAsTheyAre)
{
    CPtyPaar pty;
    CSeriellerPort port;
    ASSERT_TRUE(port.Oeffne(pty.m_strGegenseite));
    ASSERT_TRUE(port.Konfiguriere());
    CStellbareUhr uhr;
    pty.Schreibe("alt");
    ASSERT_TRUE(EingabeDa(port));
    const std::uint8_t null = 0x00;
    ASSERT_TRUE(port.Schreibe(&null, 1, true, 1000, uhr));
    EXPECT_EQ(pty.Lese(), std::string(1, '\0')) << "exactly one byte 0x00";
    std::uint8_t b[8];
    EXPECT_EQ(port.Lese(b, 8, 0, uhr).eErgebnis, CSeriellerPort::ELesen::Nichts) << "earlier input thrown away";

    // Without the purge the input stays; no translation of CR, LF, XON, XOFF or 0xFF either way.
    pty.Schreibe(std::string("\r\n\x11\x13\xFF", 5));
    ASSERT_TRUE(EingabeDa(port));
    const std::uint8_t daten[] = {'\r', '\n', 0x11, 0x13, 0xFF};
    ASSERT_TRUE(port.Schreibe(daten, sizeof daten, false, 1000, uhr));
    EXPECT_EQ(pty.Lese(), std::string("\r\n\x11\x13\xFF", 5));
    std::size_t n = 0;
    kervtest::WarteBis(
        [&] {
            n += port.Lese(b + n, 8 - n, 0, uhr).nGelesen;
            return n >= 5;
        },
        20s);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b), n), std::string("\r\n\x11\x13\xFF", 5));
}

TEST(Schnittstellentabelle, Lines)
{
    struct SFall {
        const char* name;
        const char* text;
        std::map<int, std::string> eintraege;
        std::vector<int> problemZeilen;
    };
    const SFall faelle[] = {
        {"CR LF, comments, blanks", "; NC\r\nCOM4=/dev/ttyS3\r\n\r\n  COM1 = /dev/ttyUSB0  \r\n", {{1, "/dev/ttyUSB0"}, {4, "/dev/ttyS3"}}, {}},
        {"LF only, last line unended", "COM2=/dev/pts/7\nCOM256=/dev/x", {{2, "/dev/pts/7"}, {256, "/dev/x"}}, {}},
        {"port out of range", "COM0=/dev/a\nCOM257=/dev/b\nCOM007=/dev/c\nCOM4=/dev/d", {{4, "/dev/d"}}, {1, 2, 3}},
        {"not a port", "LPT1=/dev/lp0\ncom4=/dev/a\nCOM=/dev/b\nCOMx=/dev/c", {}, {1, 2, 3, 4}},
        {"no '='", "COM4 /dev/ttyS3", {}, {1}},
        {"relative path or none", "COM4=ttyS3\nCOM5=\nCOM6=../dev/x", {}, {1, 2, 3}},
        {"control character in the path", "COM4=/dev/tty\x01S3\nCOM5=/dev/a\tb", {}, {1, 2}},
        {"repeated port: the first line holds", "COM4=/dev/a\nCOM4=/dev/b", {{4, "/dev/a"}}, {2}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<CSchnittstellentabelle::SProblem> probleme;
        const auto t = CSchnittstellentabelle::AusText(f.text, &probleme);
        EXPECT_EQ(t.Eintraege(), f.eintraege);
        std::vector<int> zeilen;
        for (const auto& p : probleme)
            zeilen.push_back(p.nZeile);
        EXPECT_EQ(zeilen, f.problemZeilen);
    }
}

TEST(Schnittstellentabelle, DefaultsAndFile)
{
    const auto t = CSchnittstellentabelle::AusText("COM4=/dev/pts/3\n", nullptr);
    EXPECT_EQ(t.Geraet(4), "/dev/pts/3");
    EXPECT_EQ(t.Geraet(1), "/dev/ttyS0");
    EXPECT_EQ(t.Geraet(3), "/dev/ttyS2");

    const auto dir = std::filesystem::temp_directory_path() / ("kerv_ports_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<CSchnittstellentabelle::SProblem> probleme;
    EXPECT_TRUE(CSchnittstellentabelle::LadeDatei(dir / "Schnittstellen.txt", &probleme).Eintraege().empty());
    EXPECT_TRUE(probleme.empty()) << "no table is no problem";
    ASSERT_TRUE(SchreibeDateiAtomar(dir / "Schnittstellen.txt", "COM3=/dev/ttyUSB1\r\nfalsch\r\n"));
    const auto d = CSchnittstellentabelle::LadeDatei(dir / "Schnittstellen.txt", &probleme);
    EXPECT_EQ(d.Geraet(3), "/dev/ttyUSB1");
    ASSERT_EQ(probleme.size(), 1u);
    EXPECT_EQ(probleme[0].nZeile, 2);
    EXPECT_EQ(probleme[0].strZeile, "falsch");
    std::filesystem::remove_all(dir);
}
