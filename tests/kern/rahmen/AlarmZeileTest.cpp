/*
 * Checks how an alarm line is split into description, date and a pixel position for a given width,
 * with the time of day dropped.
 */
#include "kern/rahmen/AlarmZeile.h"

#include <gtest/gtest.h>

TEST(AlarmZeile, AlarmLineKeepsTheDateAndCutsTheDescription)
{
    // Every character 1 pixel wide.
    auto breite = [](std::string_view s) { return static_cast<int>(s.size()); };
    const std::string text = "SMA  50123 Not-Aus    01.02.03 04:05:06";
    // The position is the width less the date's width less 10: 100 - 8 - 10 = 82, and at width 5
    // the shortened date gives 5 - 5 - 10 = -10.
    EXPECT_EQ(AlarmZeile(text, 100, breite), (SAlarmZeile{"SMA  50123 Not-Aus    ", "01.02.03", 82}));
    EXPECT_EQ(AlarmZeile(text, 30, breite), (SAlarmZeile{"SMA  50123 N", "01.02.03", 12}));
    EXPECT_EQ(AlarmZeile(text, 18, breite), (SAlarmZeile{"", "01.02.03", 0})); // only the date
    EXPECT_EQ(AlarmZeile(text, 5, breite), (SAlarmZeile{"", "01.02", -10}));
    EXPECT_EQ(AlarmZeile("ohneBlank", 100, breite), SAlarmZeile{});
    EXPECT_EQ(AlarmZeile("", 100, breite), SAlarmZeile{});
}
