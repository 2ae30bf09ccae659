// The image's exchange between the communication thread and the cycle: bounds of a received
// block, the program's own input writes, and whole-cycle consistency while both threads run.
#include "kern/plc/PlcTestUmgebung.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(PlcAbbild, ReceivedDataMustFitTheInputHalf)
{
    CPlcAbbild a;
    const std::vector<std::uint8_t> daten(10, 0xAB);
    struct SFall {
        std::size_t nAb, nLaenge;
        bool bOk;
    };
    const SFall faelle[] = {
        {0, 10, true}, {246, 10, true}, {247, 10, false}, {256, 0, true}, {257, 0, false},
        {SIZE_MAX, 2, false}, // an offset that would wrap around
    };
    std::uint64_t nErwartet = 0;
    for (const auto& f : faelle) {
        EXPECT_EQ(a.UebernimmPlcDaten(f.nAb, std::span(daten).first(f.nLaenge)), f.bOk) << f.nAb;
        nErwartet += f.bOk;
    }
    a.HoleEingaenge();
    EXPECT_EQ(a.EmpfangeneTelegramme(), nErwartet);
    EXPECT_EQ(a[0], 0xAB);
    EXPECT_EQ(a[255], 0xAB);
    EXPECT_EQ(a[256], 0x04); // outputs untouched
}

TEST(PlcAbbild, OwnInputWritesSurviveTheNextTakeInButNotTheNextTelegram)
{
    CPlcAbbild a;
    std::array<std::uint8_t, 8> e{};
    e[6] = 0x01;
    a.UebernimmPlcDaten(0, e);
    a.HoleEingaenge();
    a.SetzeEingangsBit(6, 7, true); // reset done, as in simulation mode
    EXPECT_TRUE(a.Bit(6, 7));
    a.HoleEingaenge();
    EXPECT_EQ(a[6], 0x81); // the telegram's bit kept, the own bit too
    e[6] = 0x02;
    a.UebernimmPlcDaten(0, e);
    a.HoleEingaenge();
    EXPECT_EQ(a[6], 0x02); // the PLC's next telegram holds
}

TEST(PlcAbbild, OutputsReachTheLinkOnlyWhenPublished)
{
    CPlcAbbild a;
    a[270] = 0x11;
    a[300] = 0x22;
    EXPECT_EQ(a.Ausgaenge()[14], 0);
    a.VeroeffentlicheAusgaenge();
    const auto aus = a.Ausgaenge();
    EXPECT_EQ(aus[0], 0x04);
    EXPECT_EQ(aus[14], 0x11);
}

TEST(PlcAbbild, CyclesAndTheCommunicationThreadSeeWholeBlocks)
{
    // The link thread sends telegrams whose X and Y positions are always equal and checks that
    // the three alarm-number bytes it sends were always written by one cycle.
    CPlcTestUmgebung u;
    u.plc.m_bVerbindungOffen = true;
    std::atomic<bool> bEnde{false};
    std::atomic<int> nZerrissen{0};
    std::thread link([&] {
        CPlcTestUmgebung::Eingaenge ein{};
        for (std::uint32_t i = 0; !bEnde; ++i) {
            for (std::size_t n = 0; n < 4; ++n)
                ein[16 + n] = ein[20 + n] = static_cast<std::uint8_t>(i >> (24 - 8 * n));
            ein[0] = u.Gesendet(256) & 0x03;
            u.Sende(ein);
            const auto aus = u.plc.Abbild().Ausgaenge();
            if (aus[1] != aus[2] || aus[2] != aus[3])
                ++nZerrissen;
            u.plc.m_bPollGesetzt = (i & 1) != 0;
            u.plc.m_nNcSendeFortschritt = static_cast<int>(i);
        }
    });
    for (int i = 0; i < 20000; ++i) {
        const auto n = static_cast<std::uint8_t>(i);
        u.plc.m_abAlarmNummer = {n, n, n};
        u.plc.Zyklus();
        ASSERT_EQ(u.plc.m_anAchsPosition[1], u.plc.m_anAchsPosition[2]) << i;
        u.uhr.Vorstellen(std::chrono::milliseconds(100));
    }
    bEnde = true;
    link.join();
    EXPECT_EQ(nZerrissen, 0);
}

} // namespace
