// The main of every test program without a main of its own. It takes the locale from the
// environment as the program does at start, so that the second run under a German locale
// really reads and writes numbers and files under a decimal comma. The tests work in a temporary
// directory of their own, removed at the end.
#include "testhilfe/ProzessTemp.h"

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    const kervtest::CProzessTemp temp(argv[0]);
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
