// The application lives on main's stack, so that it ends after the last test and before the
// program's static objects; the temporary directory of the tests lives longer still.
#include "oberflaeche/gemeinsam/Programmschrift.h"
#include "testhilfe/ProzessTemp.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const kervtest::CProzessTemp temp(argv[0]);
    QApplication app(argc, argv);
    SetzeProgrammschrift(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
