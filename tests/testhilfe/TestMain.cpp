// The main of every test program without a main of its own. It takes the locale from the
// environment as the program does at start, so that the second run under a German locale
// really reads and writes numbers and files under a decimal comma.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
