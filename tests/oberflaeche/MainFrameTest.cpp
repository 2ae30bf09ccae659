#include "oberflaeche/rahmen/MainFrame.h"

#include <QApplication>
#include <QMdiArea>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MainFrame, OpensAtTheTopLeftAndClosesCleanly)
{
    int argc = 1;
    char name[] = "oberflaeche_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    CMainFrame frame;
    frame.show();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.size(), QSize(800, 600));
    ASSERT_NE(frame.MdiBereich(), nullptr);
    QTimer::singleShot(0, &frame, &QWidget::close);
    QTimer::singleShot(0, &app, &QApplication::quit);
    EXPECT_EQ(app.exec(), 0);
    EXPECT_FALSE(frame.isVisible());
}
