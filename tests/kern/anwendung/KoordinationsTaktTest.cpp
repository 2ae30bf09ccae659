// The 100 ms tick's order and its guards against re-entry from a nested event loop.
#include "kern/anwendung/KoordinationsTakt.h"
#include "testhilfe/Zyklen.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

using kervtest::CZyklusProtokoll;

TEST(KoordinationsTakt, RunsPlcThenCoordinationThenTheAlarmPartEveryTick)
{
    CZyklusProtokoll p;
    CKoordinationsTakt takt(p.Plc(), p);
    EXPECT_TRUE(takt.Tick());
    EXPECT_TRUE(takt.Tick());
    EXPECT_EQ(p.m_str, "PKAPKA");
    EXPECT_FALSE(takt.Laeuft());
}

TEST(KoordinationsTakt, InsideARunningCycleTheCyclesAreLeftOutAndTheAlarmPartRuns)
{
    // A message box inside the PLC cycle runs the event loop, in which both timers fire again:
    // the alarms go on meanwhile.
    CZyklusProtokoll p;
    CKoordinationsTakt takt(p.Plc(), p);
    int nVerschachtelt = 0;
    p.m_beiPlc = [&] {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(takt.Zyklen());
            EXPECT_TRUE(takt.Laeuft()) << "the running cycle's flag stays set";
            EXPECT_TRUE(takt.AlarmTeil());
            ++nVerschachtelt;
        }
    };
    EXPECT_TRUE(takt.Zyklen());
    EXPECT_EQ(nVerschachtelt, 3);
    EXPECT_EQ(p.m_str, "PAAAK");
    EXPECT_TRUE(takt.Tick()) << "ticking resumes after the nested loop";
    EXPECT_EQ(p.m_str, "PAAAKPKA");
}

TEST(KoordinationsTakt, InsideTheAlarmPartTheCyclesRunAndTheAlarmPartIsLeftOut)
{
    // A message box of the alarm engine: the machine's cycles go on, the engine waits for it.
    CZyklusProtokoll p;
    CKoordinationsTakt takt(p.Plc(), p);
    p.m_beiAlarm = [&] {
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(takt.Zyklen());
            EXPECT_FALSE(takt.AlarmTeil());
        }
    };
    EXPECT_TRUE(takt.AlarmTeil());
    EXPECT_EQ(p.m_str, "APKPK");
    EXPECT_TRUE(takt.Tick());
    EXPECT_EQ(p.m_str, "APKPKPKA");
}

TEST(KoordinationsTakt, AThrowingCycleDoesNotStopTheTickForever)
{
    CZyklusProtokoll p;
    CKoordinationsTakt takt(p.Plc(), p);
    p.m_beiPlc = [&] {
        throw std::runtime_error("Zyklus");
    };
    EXPECT_THROW(takt.Tick(), std::runtime_error);
    EXPECT_FALSE(takt.Laeuft());
    EXPECT_TRUE(takt.Tick());
}
