// The clock pane's text.
#include "kern/rahmen/UhrText.h"

#include <gtest/gtest.h>

// One blank frames the text on each side, also before a two-digit hour.
TEST(UhrText, HourWithoutLeadingZeroMinuteWithTwoDigits)
{
    EXPECT_EQ(UhrText(7, 5), " 7:05 ");
    EXPECT_EQ(UhrText(0, 0), " 0:00 ");
    EXPECT_EQ(UhrText(23, 59), " 23:59 ");
}
