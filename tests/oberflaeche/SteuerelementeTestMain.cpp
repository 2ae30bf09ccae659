// The application lives on main's stack, so that it ends after the last test and before the
// program's static objects.
#include "oberflaeche/gemeinsam/Programmschrift.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetzeProgrammschrift(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
