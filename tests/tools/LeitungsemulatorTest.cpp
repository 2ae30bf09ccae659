// The line emulator: what goes in at one end comes out at the other unchanged, not before the
// line could have carried it, and counted.
#include "Leitungsemulator.h"
#include "testhilfe/Frist.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

int OeffneRoh(const std::string& pfad)
{
    const int fd = ::open(pfad.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

std::string LeseN(int fd, std::size_t n)
{
    std::string s;
    kervtest::WarteBis(
        [&] {
            char b[64];
            const ssize_t r = ::read(fd, b, sizeof b);
            if (r > 0)
                s.append(b, static_cast<std::size_t>(r));
            return s.size() >= n;
        },
        20s);
    return s;
}

} // namespace

TEST(Leitungsemulator, RelaysBothWaysAtTheLinePace)
{
    leitungsemulator::CLeitungsemulator e({.nBaud = 9600, .nBitsJeZeichen = 11});
    ASSERT_TRUE(e.Oeffne());
    e.Starte();
    const int a = OeffneRoh(e.GeraetA());
    const int b = OeffneRoh(e.GeraetB());
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    struct SFall {
        int von, nach;
        std::string daten;
    };
    const SFall faelle[] = {
        {a, b, std::string("\x02\x00\x10\x10\x11\x13\r\n\xFF", 9) + std::string(31, 'x')},
        {b, a, std::string("\x15\x10\x03", 3) + std::string(37, 'y')},
    };
    for (const auto& f : faelle) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(::write(f.von, f.daten.data(), f.daten.size()), static_cast<ssize_t>(f.daten.size()));
        EXPECT_EQ(LeseN(f.nach, f.daten.size()), f.daten);
        // 40 characters of 11 bits at 9600 baud cannot cross in less than 45.8 ms.
        EXPECT_GE(std::chrono::steady_clock::now() - start, 45ms);
    }
    EXPECT_EQ(e.ZeichenAB(), 40u);
    EXPECT_EQ(e.ZeichenBA(), 40u);
    e.Stoppe();
    ::close(a);
    ::close(b);
}
