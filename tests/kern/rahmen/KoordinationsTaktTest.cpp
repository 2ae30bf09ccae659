// The 100 ms tick's order and its guard against re-entry from a nested event loop; the clock.
#include "kern/rahmen/KoordinationsTakt.h"
#include "kern/rahmen/UhrText.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

class CProtokoll {
public:
    std::string m_str;
};

class CFakePlc : public IPlcZyklus {
public:
    explicit CFakePlc(CProtokoll& p) : m_p(p) {}
    void Zyklus() override
    {
        m_p.m_str += 'P';
        // Runs once: taken out before it runs, so it may tick again itself.
        if (auto f = std::exchange(m_beiZyklus, nullptr))
            f();
    }
    std::function<void()> m_beiZyklus;

private:
    CProtokoll& m_p;
};

class CFakeKoordination : public IKoordinationsZyklus {
public:
    explicit CFakeKoordination(CProtokoll& p) : m_p(p) {}
    void Zyklus() override { m_p.m_str += 'K'; }

private:
    CProtokoll& m_p;
};

} // namespace

TEST(KoordinationsTakt, RunsPlcThenCoordinationEveryTick)
{
    CProtokoll p;
    CFakePlc plc(p);
    CFakeKoordination k(p);
    CKoordinationsTakt takt(plc, k);
    EXPECT_TRUE(takt.Tick());
    EXPECT_TRUE(takt.Tick());
    EXPECT_EQ(p.m_str, "PKPK");
    EXPECT_FALSE(takt.Laeuft());
}

TEST(KoordinationsTakt, ATickInsideARunningTickReturnsAtOnceAndLeavesTheFlag)
{
    // A message box inside the PLC cycle runs the event loop, which fires the timer again.
    CProtokoll p;
    CFakePlc plc(p);
    CFakeKoordination k(p);
    CKoordinationsTakt takt(plc, k);
    int nVerschachtelt = 0;
    plc.m_beiZyklus = [&] {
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
    CProtokoll p;
    CFakePlc plc(p);
    CFakeKoordination k(p);
    CKoordinationsTakt takt(plc, k);
    plc.m_beiZyklus = [&] {
        throw std::runtime_error("Zyklus");
    };
    EXPECT_THROW(takt.Tick(), std::runtime_error);
    EXPECT_FALSE(takt.Laeuft());
    EXPECT_TRUE(takt.Tick());
}

TEST(UhrText, HourWithoutLeadingZeroMinuteWithTwoDigits)
{
    EXPECT_EQ(UhrText(7, 5), " 7:05 ");
    EXPECT_EQ(UhrText(0, 0), " 0:00 ");
    EXPECT_EQ(UhrText(23, 59), " 23:59 ");
}
