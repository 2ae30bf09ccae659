// The clamp masks of a set-up reach the PLC in output bytes 272-275, the last four bytes of
// the block that travels to it.

#include "kern/plc/PlcSpannbockMasken.h"

#include <gtest/gtest.h>

TEST(PlcSpannbockMasken, GehenMitDenAusgaengen)
{
    CPlcAbbild abbild;
    abbild[271] = 0x55;
    CPlcSpannbockMasken masken(abbild);
    masken.SchreibeSpannbockMasken({0x03, 0x3C, 0x00, 0x80});
    abbild.VeroeffentlicheAusgaenge();
    const CPlcAbbild::Ausgangsblock a = abbild.Ausgaenge();
    EXPECT_EQ(a[272 - CPlcAbbild::kAusgangAnfang], 0x03);
    EXPECT_EQ(a[273 - CPlcAbbild::kAusgangAnfang], 0x3C);
    EXPECT_EQ(a[274 - CPlcAbbild::kAusgangAnfang], 0x00);
    EXPECT_EQ(a[275 - CPlcAbbild::kAusgangAnfang], 0x80);
    EXPECT_EQ(a[271 - CPlcAbbild::kAusgangAnfang], 0x55); // the byte before is left alone
}
