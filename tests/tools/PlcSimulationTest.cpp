// The simulated PLC on its own: output bytes in, input bytes out, time given explicitly.
#include "PlcSimulation.h"
#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace maschinensimulator;

namespace {

// Time never passes by itself here: each helper hands the PLC a time in milliseconds, and Takt
// evaluates outputs and buttons at that moment. The NC holds the one program MPF0001, so a
// selection has something to find.
class PlcSimulationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device r;
        m_dir = fs::temp_directory_path() / ("kerv_plc_" + std::to_string(r()));
        fs::create_directories(m_dir);
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir / "MPF0001", "N1\n"));
        m_nc = std::make_unique<CNcSimulation>(m_dir, nullptr, nullptr);
        // The durations all differ, so an edge at the wrong time points to the delay that was
        // mixed up.
        m_zeiten.nLaufzeitMs = 1000;
        m_zeiten.nSpannzeitMs = 200;
        m_zeiten.nUmspannzeitMs = 2000;
        m_zeiten.nSchmierzeitMs = 500;
        m_zeiten.nReferenzfahrtMs = 800;
        m_plc = std::make_unique<CPlcSimulation>(m_zeiten, nullptr);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Sets or clears one output bit (image numbering, 256..275) and runs the PLC at time t.
    void Aus(int nByte, int nBit, bool b, std::int64_t t)
    {
        // Starts from the byte's present value in the image, so the other bits keep what earlier
        // calls set.
        std::uint8_t v = m_plc->Byte(static_cast<std::size_t>(nByte));
        v = b ? static_cast<std::uint8_t>(v | (1u << nBit)) : static_cast<std::uint8_t>(v & ~(1u << nBit));
        // Ausgaenge counts from the start of the output area while the tests use image numbers:
        // byte 270 becomes offset 14.
        m_plc->Ausgaenge(static_cast<std::size_t>(nByte - 256), Bytes{v});
        m_plc->Takt(t, *m_nc);
    }
    void AusByte(int nByte, std::uint8_t v, std::int64_t t)
    {
        // Replaces the whole byte, so bits set earlier through Aus are lost unless v repeats them.
        m_plc->Ausgaenge(static_cast<std::size_t>(nByte - 256), Bytes{v});
        m_plc->Takt(t, *m_nc);
    }
    bool Ein(int nByte, int nBit) const { return (m_plc->Byte(static_cast<std::size_t>(nByte)) >> nBit) & 1; }
    void Takt(std::int64_t t) { m_plc->Takt(t, *m_nc); }

    // Selects MPF0001 through the PLC and enables the start, as the PC does before a run.
    void Vorbereiten(std::int64_t t)
    {
        // Selecting is a pulse, set and taken back, and the selection outlasts it. The start
        // enable 266.7 is a level and stays set until a test clears it.
        Aus(270, 4, true, t);
        Aus(270, 4, false, t);
        Aus(266, 7, true, t);
    }

    fs::path m_dir;
    SPlcZeiten m_zeiten;
    std::unique_ptr<CNcSimulation> m_nc;
    std::unique_ptr<CPlcSimulation> m_plc;
};

} // namespace

TEST_F(PlcSimulationTest, EveryRequestBitIsAcknowledgedOnBothEdges)
{
    struct SPaar {
        int aus, ausBit, ein, einBit;
    };
    // Some rows share an acknowledgement bit, such as 263.5 and 263.6 on 7.7, so each request has
    // to be taken back before the next is made. MPF0002 and MPF0003 are not stored, yet their bits
    // are acknowledged: the handshake does not depend on the program existing.
    const SPaar paare[] = {
        {261, 6, 5, 6},   // reference-point-run mode
        {262, 1, 6, 1},   // manual mode
        {262, 3, 6, 3},   // automatic mode
        {262, 7, 6, 7},   // NC reset -> reset done
        {260, 7, 4, 7},   // alarm number taken over
        {263, 5, 7, 7},   // traverse mode feed
        {263, 6, 7, 7},   // traverse mode rapid
        {265, 7, 9, 3},   // C-axis clamping done
        {267, 5, 11, 7},  // spindle horizontal
        {267, 6, 11, 7},  // spindle vertical
        {268, 7, 12, 7},  // program-start request
        {270, 0, 14, 0},  // withdraw MPF0001
        {270, 1, 14, 1},  // withdraw MPF0002
        {270, 2, 14, 2},  // withdraw MPF0003
        {270, 4, 14, 4},  // select MPF0001
        {270, 5, 14, 5},  // select MPF0002
        {270, 6, 14, 6},  // select MPF0003
    };
    std::int64_t t = 0;
    for (const auto& p : paare) {
        // Checked before the request, so that a bit left over from the row above cannot pass as
        // this row's acknowledgement.
        EXPECT_FALSE(Ein(p.ein, p.einBit)) << p.aus << "." << p.ausBit;
        Aus(p.aus, p.ausBit, true, t += 100);
        EXPECT_TRUE(Ein(p.ein, p.einBit)) << p.aus << "." << p.ausBit << " not acknowledged";
        Aus(p.aus, p.ausBit, false, t += 100);
        EXPECT_FALSE(Ein(p.ein, p.einBit)) << p.aus << "." << p.ausBit << " acknowledgement stays";
    }
}

TEST_F(PlcSimulationTest, ModesFollowTheRequestsAndTheStateBitsStay)
{
    // The request 262.3 has two effects: the acknowledgement 6.3, which follows it, and the state
    // bit 6.2 checked here, which remains.
    Aus(262, 3, true, 0);
    EXPECT_TRUE(Ein(6, 2));
    Aus(262, 3, false, 100);
    EXPECT_TRUE(Ein(6, 2)) << "automatic mode stays after the request is taken back";
    Aus(262, 1, true, 200);
    // Manual and automatic exclude each other: setting 6.0 clears 6.2.
    EXPECT_TRUE(Ein(6, 0));
    EXPECT_FALSE(Ein(6, 2));
    Aus(263, 6, true, 300);
    Aus(263, 6, false, 400);
    EXPECT_TRUE(Ein(7, 6));
    EXPECT_FALSE(Ein(7, 5));
    // Writes the whole of byte 263, and the mask 0x07 compares only the three low bits, leaving
    // out the traverse state bits above them.
    AusByte(263, 0x03, 500);
    EXPECT_EQ(m_plc->Byte(7) & 0x07, 0x03) << "axis selection echoed";
    m_plc->MaschineEin(false);
    Takt(600);
    EXPECT_FALSE(Ein(6, 0)) << "no mode while the machine is off";
}

TEST_F(PlcSimulationTest, LifeSignIsEchoedUntilSwitchedOff)
{
    // Only the two low bits are echoed: 0x07 comes back as 0x03, and 0x04 below as 0x00.
    AusByte(256, 0x07, 0);
    EXPECT_EQ(m_plc->Byte(0) & 0x03, 0x03);
    AusByte(256, 0x04, 100);
    EXPECT_EQ(m_plc->Byte(0) & 0x03, 0x00);
    m_plc->Lebenszeichen(false);
    // With the echo on, 0x05 would give 0x01, so the 0x00 shows that it has stopped.
    AusByte(256, 0x05, 200);
    EXPECT_EQ(m_plc->Byte(0) & 0x03, 0x00) << "the echo stops";
}

TEST_F(PlcSimulationTest, ProgramRunStartEndAndEndSeen)
{
    // The enable alone is not enough. NcStart is a button press that the following Takt evaluates.
    Aus(266, 7, true, 0);
    m_plc->NcStart();
    Takt(10);
    EXPECT_FALSE(Ein(6, 4)) << "nothing selected";

    Vorbereiten(20);
    EXPECT_EQ(m_nc->Angewaehlt(), "MPF0001");
    Aus(266, 7, false, 30);
    m_plc->NcStart();
    Takt(40);
    // This also shows that the press refused at 10 was not kept: it would have started the program
    // as soon as Vorbereiten selected one.
    EXPECT_FALSE(Ein(6, 4)) << "started without the start enable";

    Aus(266, 7, true, 50);
    m_plc->NcStart();
    Takt(100);
    EXPECT_TRUE(Ein(6, 4));
    EXPECT_EQ(m_plc->LaufendesProgramm(), "MPF0001");
    EXPECT_FALSE(Ein(7, 4)) << "no lubrication while a program runs";
    // Started at 100 with a run time of 1000, the program must still run at 1099 and be finished
    // at 1100.
    Takt(1099);
    EXPECT_TRUE(Ein(6, 4));
    Takt(1100);
    EXPECT_FALSE(Ein(6, 4));
    EXPECT_TRUE(Ein(6, 6)) << "end reached";
    Aus(262, 6, true, 1200);
    EXPECT_FALSE(Ein(6, 6)) << "end bit goes once the PC has seen it";
}

TEST_F(PlcSimulationTest, HaltWaitsForAnotherStart)
{
    Vorbereiten(0);
    m_plc->NcStart();
    Takt(0);
    m_plc->Halt();
    // 400 of the 1000 ms have gone when the halt takes effect, so 600 remain however long it
    // lasts.
    Takt(400);
    EXPECT_TRUE(Ein(6, 5));
    EXPECT_TRUE(Ein(6, 4)) << "a halted program still runs";
    Takt(5000);
    EXPECT_TRUE(Ein(6, 4)) << "no end while halted";
    m_plc->NcStart();
    // The same time as the Takt before: the button is evaluated without any run time passing. The
    // remaining 600 ms count from here, so the end comes at 5600.
    Takt(5000);
    EXPECT_FALSE(Ein(6, 5));
    Takt(5599);
    EXPECT_TRUE(Ein(6, 4)) << "the rest of the run time is still to go";
    Takt(5600);
    EXPECT_TRUE(Ein(6, 6));
}

TEST_F(PlcSimulationTest, ResetsStopWithoutTheEndBit)
{
    Vorbereiten(0);
    m_plc->NcStart();
    Takt(0);
    Aus(262, 7, true, 100);
    EXPECT_FALSE(Ein(6, 4));
    EXPECT_FALSE(Ein(6, 6));
    EXPECT_TRUE(Ein(6, 7));
    // The selection and the enable still stand, so only the reset request can hold this start
    // back.
    m_plc->NcStart();
    Takt(150);
    EXPECT_FALSE(Ein(6, 4)) << "no start while the reset request stands";
    Aus(262, 7, false, 200);
    EXPECT_FALSE(Ein(6, 7));

    // Starts without a new Vorbereiten: the reset stopped the run but left selection and enable in
    // place.
    m_plc->NcStart();
    Takt(300);
    ASSERT_TRUE(Ein(6, 4));
    // The second way to stop, by the button at the NC instead of request bit 262.7. Neither sets
    // the end bit 6.6, so a stopped program cannot be taken for a finished one.
    m_plc->NcResetTaste();
    Takt(400);
    EXPECT_FALSE(Ein(6, 4));
    EXPECT_FALSE(Ein(6, 6)) << "reset at the NC: stopped without end";
}

TEST_F(PlcSimulationTest, ClampsFollowTheMasksAndOpenForAFinishedPart)
{
    // The masks in 272 and 273 both feed input byte 13: 0x03 and 0x10 become 0x13 once the
    // clamping time of 200 ms has passed.
    AusByte(272, 0x03, 0);
    AusByte(273, 0x10, 0);
    EXPECT_EQ(m_plc->Byte(13), 0x00) << "the operator needs a moment";
    Takt(200);
    EXPECT_EQ(m_plc->Byte(13), 0x13);

    Vorbereiten(300);
    // Names the places whose part this run finishes. At the program's end their clamps open, and
    // 0x13 without 0x03 leaves 0x10.
    AusByte(269, 0x03, 300);
    m_plc->NcStart();
    Takt(300);
    Takt(1300);
    ASSERT_TRUE(Ein(6, 6));
    EXPECT_EQ(m_plc->Byte(13), 0x10) << "clamps of the finished part open";
    AusByte(269, 0x00, 1400);
    // The 2000 ms for changing the part count from the program's end at 1300, not from clearing
    // byte 269 at 1400, so the clamps close again at 3300.
    Takt(3299);
    EXPECT_EQ(m_plc->Byte(13), 0x10);
    Takt(3300);
    EXPECT_EQ(m_plc->Byte(13), 0x13) << "a new part is clamped while the place stays set up";

    AusByte(272, 0x00, 3400);
    EXPECT_EQ(m_plc->Byte(13), 0x10) << "a place taken off opens its clamps";
    // Clamps set by hand override the masks: all eight bits show although 272 is 0x00 and 273 only
    // 0x10.
    m_plc->Spanner(0xFF);
    Takt(3500);
    EXPECT_EQ(m_plc->Byte(13), 0xFF);
}

TEST_F(PlcSimulationTest, LubricationAndReferenceRun)
{
    Takt(0);
    EXPECT_TRUE(Ein(7, 4)) << "lubrication may start while idle";
    Aus(266, 4, true, 100);
    // Requested at 100 with a lubrication time of 500, so done is reported at 600 and not a
    // millisecond earlier. It goes when the request is taken back.
    Takt(599);
    EXPECT_FALSE(Ein(10, 4));
    Takt(600);
    EXPECT_TRUE(Ein(10, 4));
    Aus(266, 4, false, 700);
    EXPECT_FALSE(Ein(10, 4));

    // A second PLC is needed because the fixture's was built with the default for bReferenziert;
    // this one starts without its reference point, with 5.7 clear.
    SPlcZeiten z = m_zeiten;
    z.bReferenziert = false;
    CPlcSimulation plc(z, nullptr);
    plc.Takt(0, *m_nc);
    EXPECT_FALSE((plc.Byte(5) >> 7) & 1);
    // 0x80 sets 261.7, which starts the reference run. Begun at 100 and lasting 800, it is over at
    // 900: 7.3 goes and 5.7 comes.
    plc.Ausgaenge(261 - 256, Bytes{0x80});
    plc.Takt(100, *m_nc);
    EXPECT_TRUE((plc.Byte(7) >> 3) & 1) << "reference run in progress";
    plc.Takt(900, *m_nc);
    EXPECT_FALSE((plc.Byte(7) >> 3) & 1);
    EXPECT_TRUE((plc.Byte(5) >> 7) & 1);
    // 0x44 tests bits 2 and 6 together; both must be set after the run.
    EXPECT_EQ(plc.Byte(8) & 0x44, 0x44);
    EXPECT_EQ(plc.Byte(9) & 0x44, 0x44);
    EXPECT_EQ(plc.Byte(10) & 0x04, 0x04);
}

TEST_F(PlcSimulationTest, AutomaticOperatorStartsWhenEnabled)
{
    SPlcZeiten z = m_zeiten;
    z.bAutoStart = true;
    z.nStartVerzoegerungMs = 300;
    // Replaces the PLC from SetUp, because the automatic start is chosen when the PLC is built.
    // The helpers go through m_plc and so reach the new one.
    m_plc = std::make_unique<CPlcSimulation>(z, nullptr);
    Vorbereiten(0);
    // No NcStart is called here: the start must come by itself, 300 ms after selection and enable
    // at time 0.
    Takt(299);
    EXPECT_FALSE(Ein(6, 4));
    Takt(300);
    EXPECT_TRUE(Ein(6, 4));
}
