#include "plattform/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <clocale>
#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include <cwchar>
#include <sys/types.h>
#include <cstdio>
#include <locale.h>

using namespace plattform;

namespace {
std::string MitFormat(const char* format, double wert) { return Formatiere(format, wert); }
} // namespace

// The formats the system writes to files and NC programs, with the texts printf gives in the
// "C" locale.
// The clock's " %d:%02.2d " combines the 0 flag with a precision, which the compiler warns of.
#pragma GCC diagnostic ignored "-Wformat"

TEST(Format, FormatsOfTheSystemMatchPrintf)
{
    struct Fall { std::string ist; const char* soll; };
    const Fall faelle[] = {
        {Formatiere("%.3f", 12.5), "12.500"},
        {Formatiere("%.3f", -0.0005), "-0.001"},  // round-half-even of the binary value
        {Formatiere("%.*f", 2, 3.14159), "3.14"},
        {Formatiere("%10.1f", 5.25), "       5.2"},
        {Formatiere("%10.1f mm", -123.45), "    -123.5 mm"},
        {Formatiere("%5ld", 42L), "   42"},
        {Formatiere("%5ld", -1234567L), "-1234567"},
        {Formatiere("%03d", 7), "007"},
        {Formatiere("%03d", -7), "-07"},
        {Formatiere(" %d:%02.2d ", 9, 5), " 9:05 "},
        {Formatiere("%8.2f", 3.14159), "    3.14"},
        {Formatiere("%X", 255u), "FF"},
        {Formatiere("%02X", 10u), "0A"},
        {Formatiere("%-6s|", "ab"), "ab    |"},
        {Formatiere("%s%s%s.txt", "/x/", "Directory", "Qex"), "/x/DirectoryQex.txt"},
        {Formatiere("%c%%", 'A'), "A%"},
        {Formatiere("%g", 0.0001), "0.0001"},
        {Formatiere("%e", 1234.5), "1.234500e+03"},
        {Formatiere("%+d", 5), "+5"},
        {Formatiere("%.0f", 2.5), "2"},
        {Formatiere("%.0f", 3.5), "4"},
        {Formatiere("%f", 1e20), "100000000000000000000.000000"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.ist, f.soll);
}

// A writer formats its blocks straight into its buffer: what stands there stays.
TEST(Format, AppendsToTheTextItIsGiven)
{
    std::string s = "N2";
    FormatiereAn(s, " X%.3f D%d L%s", -1.5, 7, "10");
    FormatiereAn(s, "%s", "");
    EXPECT_EQ(s, "N2 X-1.500 D7 L10");
}

TEST(Format, AgreesWithSnprintfOverManyValues)
{
    const char* formate[] = {"%.3f", "%10.1f", "%8.2f", "%g", "%.4e", "%+.2f", "%012.3f"};
    const double werte[] = {0.0, -0.0, 1.0005, 123456.789, -0.00049, 1e-7, 9.9995, 1e15, 0.125};
    for (const char* f : formate)
        for (double w : werte) {
            // snprintf under the "C" locale for this thread only; Formatiere runs under the
            // process locale, which the German run sets.
            char erwartet[128];
            const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
            const locale_t vorher = ::uselocale(c);
            std::snprintf(erwartet, sizeof erwartet, f, w);
            ::uselocale(vorher);
            ::freelocale(c);
            EXPECT_EQ(MitFormat(f, w), erwartet) << f << " " << w;
        }
}

// %.<p>f up to precision 9 takes a quick way of its own; it must round exactly as printf does:
// at true ties (to even), one step either side of them, where the carry adds a digit, at the
// limit of the quick way and beyond it, and over many values as NC programs write them.
TEST(Format, FixedPrecisionsRoundAsSnprintfAtTiesAndLimits)
{
    const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const auto snprintfC = [c](const char* f, double w) {
        char puffer[512];
        const locale_t vorher = ::uselocale(c);
        std::snprintf(puffer, sizeof puffer, f, w);
        ::uselocale(vorher);
        return std::string(puffer);
    };
    std::vector<double> werte = {0.0, 5e-324, 1e-300, 0.0625, 0.125, 0.375, 2.5, 0.49999999999999994,
                                 9.9995, 0.9999999999, 999.9995, 4503599627370495.0, 4503599627370496.0,
                                 1e17, 123456789.123456789};
    for (int p = 0; p <= 10; ++p) {
        const double skala = std::pow(10.0, p);
        for (double k : {0.5, 12.5, 1234.5, 99999.5}) {
            const double tie = k / skala;
            werte.insert(werte.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)});
        }
        const double grenze = 4503599627370496.0 / skala;
        werte.insert(werte.end(), {grenze, std::nextafter(grenze, 0.0), std::nextafter(grenze, 1e300)});
    }
    std::mt19937_64 zufall(4711);
    std::uniform_int_distribution<std::int64_t> mikrometer(-20000000, 20000000);
    std::uniform_real_distribution<double> gleich(0.0, 1.0);
    for (int i = 0; i < 5000; ++i)
        werte.insert(werte.end(), {static_cast<double>(mikrometer(zufall)) / 1000.0,
                                   gleich(zufall) * std::pow(10.0, i % 14 - 6)});
    const char* formate[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.6f", "%.9f", "%.10f", "%#.0f", "%+09.3f"};
    for (const char* f : formate)
        for (double w : werte)
            for (double v : {w, -w})
                ASSERT_EQ(MitFormat(f, v), snprintfC(f, v)) << f << " " << std::hexfloat << v;
    ::freelocale(c);
}

TEST(Format, WidthsOfTextsCountCharacters)
{
    EXPECT_EQ(Formatiere("%-6s|", "Größe"), "Größe |");
    EXPECT_EQ(Formatiere("%.3s", "äöüß"), "äöü");
}

TEST(Format, GermanLocaleDoesNotChangeFormatting)
{
    const char* vorher = std::setlocale(LC_ALL, nullptr);
    const std::string gesichert = vorher ? vorher : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(Formatiere("%.3f", 12.5), "12.500");
    EXPECT_EQ(Formatiere("%10.1f", 1.25), "       1.2");
    std::setlocale(LC_ALL, gesichert.c_str());
}

namespace {
// Formatiere and snprintf (under "C.UTF-8": C's numbers, wide characters as UTF-8) with the
// same arguments.
template <class... A>
void WieSnprintf(const char* f, A... a)
{
    char erwartet[256];
    const locale_t c = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    ASSERT_NE(c, static_cast<locale_t>(0));
    const locale_t vorher = ::uselocale(c);
    std::snprintf(erwartet, sizeof erwartet, f, a...);
    ::uselocale(vorher);
    ::freelocale(c);
    EXPECT_EQ(Formatiere(f, a...), erwartet) << f;
}
} // namespace

// Every length modifier picks its argument's type; a wrong one would print another argument's
// bytes or a raw "%ju" (a directory line once went out as "MPF0002    %ju").
TEST(Format, EveryLengthModifierOfPrintf)
{
    int x = 0;
    WieSnprintf("%-10s %8ju|", "MPF0002", static_cast<std::uintmax_t>(17));
    WieSnprintf("%jd %ju %jx", INTMAX_MIN, UINTMAX_MAX, static_cast<std::uintmax_t>(0xABCDEF012345ull));
    WieSnprintf("%zd %zu %zx", static_cast<ssize_t>(-5), SIZE_MAX, static_cast<std::size_t>(4096));
    WieSnprintf("%td %tu %5tx", static_cast<std::ptrdiff_t>(-7), static_cast<std::ptrdiff_t>(9),
                static_cast<std::ptrdiff_t>(255));
    WieSnprintf("%hhd %hhu %hhx", 300, 257, 0x1FF);
    WieSnprintf("%hd %hu %ho", 70000, 70000, 65537);
    WieSnprintf("%ld %lu %lld %llu %llX", LONG_MIN, ULONG_MAX, LLONG_MIN, ULLONG_MAX, 0xFEDCBA9876543210ull);
    WieSnprintf("%Lf %.3Le %LG %10.2Lf", 1.5L, 2.5L, 1e-7L, -3.25L);
    WieSnprintf("%a %.2a %A %+a %#a %012a", 1.5, 1.0 / 3, -0.75, 0.0, 1.0, 2.5);
    WieSnprintf("%lc|%5ls|%.2ls", static_cast<std::wint_t>(L'\u00fc'), L"Gr\u00fc\u00dfe", L"abc");
    WieSnprintf("%p %p", static_cast<void*>(&x), static_cast<void*>(nullptr));
}
