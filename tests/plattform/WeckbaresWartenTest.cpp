#include "plattform/WeckbaresWarten.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

using plattform::CWeckbaresWarten;
using E = CWeckbaresWarten::EErgebnis;

namespace {

struct Rohr {
    int fd[2] = {-1, -1};
    Rohr() { EXPECT_EQ(::pipe(fd), 0); }
    ~Rohr()
    {
        for (int f : fd)
            if (f >= 0)
                ::close(f);
    }
    void Schreibe() { ASSERT_EQ(::write(fd[1], "x", 1), 1); }
    void SchliesseSchreibseite()
    {
        ::close(fd[1]);
        fd[1] = -1;
    }
};

} // namespace

// A wake-up is counted: given before the wait it still ends it, and it is taken, so the next
// wait runs its full time.
TEST(WeckbaresWarten, WeckenPortUndZeit)
{
    CWeckbaresWarten w;
    Rohr r;
    EXPECT_EQ(w.Warte(r.fd[0], 10), E::Abgelaufen);
    EXPECT_EQ(w.Warte(-1, 10), E::Abgelaufen);

    w.Wecke();
    w.Wecke();
    EXPECT_EQ(w.Warte(-1, 10000), E::Geweckt);
    EXPECT_EQ(w.Warte(-1, 10), E::Abgelaufen) << "both wake-ups are taken by one wait";

    r.Schreibe();
    EXPECT_EQ(w.Warte(r.fd[0], 10000), E::Lesbar);
    EXPECT_EQ(w.Warte(-1, 10), E::Abgelaufen) << "a port wait leaves no wake-up behind";

    // Without the port the unread input is not seen.
    EXPECT_EQ(w.Warte(-1, 10), E::Abgelaufen);

    // A hang-up stays for ever and must be told apart from input.
    char c;
    ASSERT_EQ(::read(r.fd[0], &c, 1), 1);
    r.SchliesseSchreibseite();
    EXPECT_EQ(w.Warte(r.fd[0], 10000), E::PortGestoert);
}

// Another thread ends a long wait at once.
TEST(WeckbaresWarten, AndererThreadWeckt)
{
    CWeckbaresWarten w;
    Rohr r;
    const auto t0 = std::chrono::steady_clock::now();
    std::thread t([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        w.Wecke();
    });
    EXPECT_EQ(w.Warte(r.fd[0], 60000), E::Geweckt);
    t.join();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
}
