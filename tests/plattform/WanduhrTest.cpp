// A file's last write taken through stat on a memory file system, which keeps times the file
// clock of the standard library cannot hold.
#include "plattform/DateiZeit.h"
#include "testhilfe/AlteDatei.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

TEST(Wanduhr, FileTimesOutsideTheClocksAreUnknownNotWrapped)
{
    const auto dir = kervtest::SpeicherVerzeichnis("kerv_uhr");
    if (!kervtest::SetzeDateiZeit(dir->Lege("datei", "x"), kervtest::k1833))
        GTEST_SKIP() << "the file system of " << dir->Pfad() << " clamps a time of 1833";
    const struct {
        const char* fall;
        std::int64_t nSekunden;
        bool bBekannt;
    } faelle[] = {
        {"07.03.2026 09:05:59", 1772874359, true},
        {"13.12.1901, the earliest a 32-bit time holds", -2147483648LL, true},
        {"01.01.1883", -2745446400LL, true},
        {"01.03.1833", kervtest::k1833, false},
        {"01.06.1881, just before the file clock's range", -2795472000LL, false},
        {"01.01.2300, beyond the system clock's range", 10413792000LL, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const auto p = dir->Lege("datei", "x");
        ASSERT_TRUE(kervtest::SetzeDateiZeit(p, f.nSekunden));
        const auto t = plattform::DateiGeschrieben(p);
        ASSERT_EQ(t.has_value(), f.bBekannt);
        if (t)
            EXPECT_EQ(std::chrono::system_clock::to_time_t(*t), f.nSekunden);
    }
    EXPECT_FALSE(plattform::DateiGeschrieben(dir->Pfad() / "fehlt"));

    // The local time of a known one, whatever the zone: a day of March 2026.
    const auto p = dir->Lege("datei", "x");
    ASSERT_TRUE(kervtest::SetzeDateiZeit(p, 1772874359));
    const plattform::SOrtszeit o = plattform::DateiOrtszeit(p).value();
    EXPECT_EQ(o.nJahr, 2026);
    EXPECT_EQ(o.nMonat, 3);
}

} // namespace
