// The commissioning screen over a scripted PLC through the real cycle: the panel release and
// the C clamping with their keys, the axis highlight over six entries, the positions.
#include "MaschinenTestHilfe.h"

#include "kern/bildschirme/maschine/IBModell.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace maschine;

namespace {

// Runs the commissioning screen's model against a simulated PLC and a fake user interface. A test
// sets input bytes or sends commands, lets a PLC cycle pass, then looks at the output bits, the
// key texts, the pictures and the flags returned by the model's update. Inputs reach the model
// only after a cycle followed by an update, and commands reach the outputs with the next cycle, so
// the order of these calls is part of what is tested.
struct IBModell : ::testing::Test {
    CMaschinenSzene s;
    CMaschinenOberflaecheFake ui;
    // Must stay below the scene and the fake interface: members are built in the order of
    // declaration, and the model is built from both.
    CIBModell m{s.plc(), ui};

    // Updates the model first and runs the cycle afterwards, so the returned flags describe the
    // state before this cycle.
    unsigned Takt()
    {
        const unsigned n = m.Aktualisiere();
        s.Zyklus();
        return n;
    }
    SFunktionstaste Taste(int n) const { return m.Tasten()[static_cast<std::size_t>(n)]; }
};

} // namespace

TEST_F(IBModell, PanelReleasedAwayAndBackIsLockedAgain)
{
    m.Aktiviert(true);
    EXPECT_TRUE(s.plc().m_bIbViewOffen);
    EXPECT_TRUE(Takt() & CIBModell::kTasten);
    EXPECT_EQ(Taste(2), (SFunktionstaste{2, ID_NC_BEDIENFELD, 33337}));
    // The key text changes at once, while the output bit needs the cycle that follows.
    m.OnBefehl(ID_NC_BEDIENFELD);
    EXPECT_EQ(Taste(2).nText, 33338); // "Sperren\nNC-Bed."
    Takt();
    EXPECT_TRUE(s.GesendetBit(plc::kAusNcBedienfeldFrei));
    m.Aktiviert(false);
    EXPECT_FALSE(s.plc().m_bIbViewOffen);
    s.Zyklus();
    EXPECT_FALSE(s.GesendetBit(plc::kAusNcBedienfeldFrei));
    m.Aktiviert(true);
    m.FokusErhalten();
    // Reopening must report the keys as changed, because closing the screen took the release back
    // and the text has to return to "Freigabe".
    EXPECT_TRUE(m.Aktualisiere() & CIBModell::kTasten);
    EXPECT_EQ(Taste(2).nText, 33337); // "Freigabe\nNC-Bed."
}

TEST_F(IBModell, ASecondClampRequestBeforeTheAcknowledgementDoesNothing)
{
    m.OnBefehl(ID_KLEMMUNG_C);
    Takt();
    EXPECT_TRUE(s.GesendetBit(plc::kAusCKlemmen));
    m.OnBefehl(ID_KLEMMUNG_C);
    // The request is still 1 after the second press, so a repeated command neither toggles nor
    // cancels it.
    EXPECT_EQ(s.plc().m_bKlemmungC, 1);
    s.Setze(plc::kEinCKlemmungFertig);
    s.Setze(plc::kEinCGeklemmt);
    s.Zyklus();
    EXPECT_FALSE(s.GesendetBit(plc::kAusCKlemmen));
    // Taking the acknowledgement away must not start the finished request again.
    s.Setze(plc::kEinCKlemmungFertig, false);
    s.Zyklus();
    EXPECT_FALSE(s.GesendetBit(plc::kAusCKlemmen));
    // Leaving withdraws a pending request.
    m.OnBefehl(ID_KLEMMUNG_C);
    m.Aktiviert(false);
    s.Zyklus();
    EXPECT_FALSE(s.GesendetBit(plc::kAusCKlemmen));
}

TEST_F(IBModell, KeysTwoAndEightChangeOnlyInTheirOwnSet)
{
    // Uses up the changes reported by the first update, so that the flags checked later come from
    // the steps of this test.
    m.Aktualisiere();
    m.OnBefehl(ID_ACHS_TASTEN);
    ASSERT_EQ(m.TastenModus(), 1);
    EXPECT_EQ(Taste(8), (SFunktionstaste{8, ID_KLEMMUNG_C, 33282})); // "      C\nKlemmen"
    // The panel's release withdrawn elsewhere: key 2 of this set is the Y key and stays.
    s.plc().m_bNcBedienfeldFrei = 1;
    // The model notes the new release state here without reporting a key change. The main set
    // shows it later, when key 2 has the text 33338.
    EXPECT_FALSE(m.Aktualisiere() & CIBModell::kTasten);
    EXPECT_EQ(Taste(2), (SFunktionstaste{2, ID_ACHSE_Y, 33330}));
    s.Setze(plc::kEinCGeklemmt);
    s.Zyklus();
    EXPECT_TRUE(m.Aktualisiere() & CIBModell::kTasten);
    EXPECT_EQ(Taste(8).nText, 33292); // "      C\n Loesen"
    EXPECT_EQ(m.Bild(CIBModell::KLEMMUNG_C), BILD_C_GEKLEMMT);
    // Back to the main set: key 8 is empty there and a clamp change leaves the keys alone.
    m.OnBefehl(ID_MENUE_ZURUECK);
    ASSERT_EQ(m.TastenModus(), 0);
    EXPECT_EQ(Taste(8).nBefehl, 0u);
    EXPECT_EQ(Taste(2).nText, 33338); // the release seen meanwhile
    s.Setze(plc::kEinCGeklemmt, false);
    s.Zyklus();
    EXPECT_FALSE(m.Aktualisiere() & CIBModell::kTasten);
}

TEST_F(IBModell, AxisHighlightOverSixEntries)
{
    // The highlighted picture is the one after the base picture. The selection counts from 1, so 5
    // lights the last field and 0 lights none.
    const int basis[] = {BILD_X, BILD_Y, BILD_Z, BILD_C, BILD_WZW};
    // The order moves the highlight from 5 to 1 to none to 3, which also checks that the old field
    // goes back to its base picture.
    for (std::uint8_t n : {5, 1, 0, 3}) {
        SCOPED_TRACE(int(n));
        s.ein[plc::kEinAchsAuswahl] = n;
        s.Zyklus();
        m.Aktualisiere();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m.Bild(static_cast<CIBModell::EBildFeld>(i)), basis[i] + (n == i + 1 ? 1 : 0)) << i;
    }
}

TEST_F(IBModell, PositionsAsSixTwoFIndependentOfTheLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string alt = std::setlocale(LC_ALL, nullptr);
    const bool bDeutsch = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // Values are in hundredths: -123456 reads "-1234.56". Short results are padded to six
    // characters, and the largest value shows that longer ones are not cut.
    const std::int32_t werte[] = {-123456, 5, 0, -5, 2147483647};
    for (int i = 0; i < 5; ++i) {
        // Made unsigned so that the shifts give the plain two's complement bytes, highest first:
        // -5 is sent as FF FF FF FB.
        const auto u = static_cast<std::uint32_t>(werte[i]);
        const std::size_t n = plc::kEinAchsPositionen + 4 * static_cast<std::size_t>(i);
        s.ein[n] = static_cast<std::uint8_t>(u >> 24);
        s.ein[n + 1] = static_cast<std::uint8_t>(u >> 16);
        s.ein[n + 2] = static_cast<std::uint8_t>(u >> 8);
        s.ein[n + 3] = static_cast<std::uint8_t>(u);
    }
    s.Zyklus();
    // The shift binds tighter than the mask, so this isolates five bits, one per position. All are
    // set on the first update, even for the axis whose value is 0.
    EXPECT_EQ(m.Aktualisiere() >> CIBModell::kPosition & 0x1F, 0x1Fu);
    EXPECT_EQ(m.Position(0), "-1234.56");
    EXPECT_EQ(m.Position(1), "  0.05");
    EXPECT_EQ(m.Position(2), "  0.00");
    EXPECT_EQ(m.Position(3), " -0.05");
    EXPECT_EQ(m.Position(4), "21474836.47");
    // Unchanged positions are not written again.
    EXPECT_EQ(m.Aktualisiere() >> CIBModell::kPosition & 0x1F, 0u);
    // The locale belongs to the whole process, so it is restored before the skip below can leave
    // the test.
    std::setlocale(LC_ALL, alt.c_str());
    if (!bDeutsch)
        GTEST_SKIP() << "de_DE.UTF-8 not installed: checked under the C locale only";
}

TEST_F(IBModell, SpindleCommandsAndBackReturnsToTheConfiguration)
{
    m.OnBefehl(ID_SPINDEL_SENKRECHT);
    m.OnBefehl(ID_SPINDEL_WAAGERECHT);
    Takt();
    EXPECT_EQ(s.Gesendet(267), 0x20);
    // Pretends the configuration frame is open, so that leaving the screen has a frame to return
    // to.
    ui.m_offen = {kRahmenKonfiguration};
    m.OnBefehl(ID_ACHS_TASTEN);
    m.OnBefehl(ID_MENUE_ZURUECK);
    // Back from the axis keys leads to the main key set and must not close the screen; the main
    // menu command below does close it.
    EXPECT_EQ(ui.m_nGeschlossen, 0);
    m.OnBefehl(ID_HAUPTMENUE);
    EXPECT_EQ(ui.m_aAktiviert, std::vector<std::string>{kRahmenKonfiguration});
    EXPECT_EQ(ui.m_nGeschlossen, 1);
}
