#include "plattform/Zahlen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <limits>

using namespace plattform;

TEST(Zahlen, DoubleReadsTheLongestPrefixLikeStrtod)
{
    struct Fall { const char* text; double wert; std::size_t verbraucht; };
    const Fall faelle[] = {
        {"4.1", 4.1, 3},
        {"  -12.5mm", -12.5, 7},
        {"+.5", 0.5, 3},
        {"5.", 5.0, 2},
        {"1e3", 1000.0, 3},
        {"1e", 1.0, 1},        // exponent without digits is not part of the number
        {"2E-2x", 0.02, 4},
        {"abc", 0.0, 0},
        {"", 0.0, 0},
        {"-", 0.0, 0},
        {".", 0.0, 0},
        {"4,1", 4.0, 1},       // a comma ends the number, as in the "C" locale
        {"inf", 0.0, 0},       // not a number in the system's files
        {"nan", 0.0, 0},
        {"\t7", 7.0, 2},
        {"-.5e3x", -500.0, 5},
        {"1.e2", 100.0, 4},
        {"1e+", 1.0, 1},
        {".e5", 0.0, 0},
        {"--5", 0.0, 0},       // one sign only
        {"+-5", 0.0, 0},
        {"0x10", 0.0, 1},      // no hexadecimal numbers: the 0 and no more
        {"-infinity", 0.0, 0},
    };
    for (const auto& f : faelle) {
        std::size_t n = 99;
        EXPECT_DOUBLE_EQ(LeseDouble(f.text, &n), f.wert) << f.text;
        EXPECT_EQ(n, f.verbraucht) << f.text;
    }
    EXPECT_EQ(LeseDouble("1e999"), std::numeric_limits<double>::max());
    EXPECT_EQ(LeseDouble("-1e999"), -std::numeric_limits<double>::max());
    EXPECT_EQ(LeseDouble("1e-999"), 0.0);
    // A view into a larger buffer is read up to its end and not beyond.
    const std::string_view zeile("12.5e3", 4);
    std::size_t n = 0;
    EXPECT_EQ(LeseDouble(zeile, &n), 12.5);
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(LeseDouble(std::string_view(".5", 1)), 0.0);
}

TEST(Zahlen, IntStopsAtTheFirstNonDigitLikeAtoi)
{
    struct Fall { const char* text; int wert; };
    const Fall faelle[] = {
        {"123", 123}, {" -42abc", -42}, {"+7", 7}, {"12.9", 12}, {"x1", 0},
        {"", 0}, {"- 1", 0}, {"0012", 12},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(LeseInt(f.text), f.wert) << f.text;
    EXPECT_EQ(LeseLong("-9223372036854775808"), std::numeric_limits<long>::min());
    EXPECT_EQ(LeseLong("9223372036854775808"), std::numeric_limits<long>::max());
}

TEST(Zahlen, GermanLocaleDoesNotChangeReading)
{
    const char* vorher = std::setlocale(LC_ALL, nullptr);
    const std::string gesichert = vorher ? vorher : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_DOUBLE_EQ(LeseDouble("4.1"), 4.1);
    EXPECT_DOUBLE_EQ(LeseDouble("4,1"), 4.0);
    std::setlocale(LC_ALL, gesichert.c_str());
}

// The test main takes the locale from the environment, so that the run under a German locale
// exercises every number and file test under a decimal comma rather than the "C" locale.
TEST(Zahlen, TestsRunUnderTheEnvironmentsLocale)
{
    const char* lc = std::getenv("LC_ALL");
    const std::string strLc = lc ? lc : "";
    if (strLc.rfind("de_DE", 0) == 0) {
        EXPECT_STREQ(std::localeconv()->decimal_point, ",") << strLc;
    } else if (strLc == "C" || strLc == "POSIX") {
        EXPECT_STREQ(std::localeconv()->decimal_point, ".") << strLc;
    } else
        GTEST_SKIP() << "LC_ALL is neither a German nor the C locale: " << strLc;
}
