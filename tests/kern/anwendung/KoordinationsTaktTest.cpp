// The 100 ms tick's order and its guard against re-entry from a nested event loop.
#include "kern/anwendung/KoordinationsTakt.h"
#include "testhilfe/Zyklen.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

using kervtest::CZyklusProtokoll;

TEST(KoordinationsTakt, RunsPlcThenCoordinationEveryTick)
{
    CZyklusProtokoll p;
    CKoordinationsTakt takt(p.Plc(), p);
    EXPECT_TRUE(takt.Tick());
    EXPECT_TRUE(takt.Tick());
    EXPECT_EQ(p.m_str, "PKPK");
    EXPECT_FALSE(takt.Laeuft());
}

TEST(KoordinationsTakt, ATickInsideARunningTickReturnsAtOnceAndLeavesTheFlag)
{
    // A message box inside the PLC cycle runs the event loop, which fires the timer again.
    CZyklusProtokoll p;
    CKoordinationsTakt takt(p.Plc(), p);
    int nVerschachtelt = 0;
    p.m_beiPlc = [&] {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(takt.Tick());
            EXPECT_TRUE(takt.Laeuft()) << "the running tick's flag stays set";
            ++nVerschachtelt;
        }
    };
    EXPECT_TRUE(takt.Tick());
    EXPECT_EQ(nVerschachtelt, 3);
    EXPECT_EQ(p.m_str, "PK");
    EXPECT_TRUE(takt.Tick()) << "ticking resumes after the nested loop";
    EXPECT_EQ(p.m_str, "PKPK");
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
