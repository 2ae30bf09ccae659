// The bar-code scanner link on a pseudo-terminal, with the scanner simulator at the far end:
// which installations open the port, how a poll reads one scan (a split one as one code), and
// the replies as bytes on the line.
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/verbindung/BarCode.h"
#include "plattform/Befehle.h"
#include "testhilfe/TempVerzeichnis.h"

#include "ScannerSimulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>
#include <thread>

using scannersimulator::CScannerSimulator;
using namespace std::chrono_literals;

namespace {

class BarCodeTest : public ::testing::Test {
protected:
    BarCodeTest()
    {
        std::string grund;
        if (!m_sim.Oeffne(&grund))
            throw std::runtime_error(grund);
        m_typ.m_nBarcodeComPort = 3;
        m_tmp.Lege("Schnittstellen.txt", "COM3=" + m_sim.Geraet() + "\r\n");
    }
    // On the system clock a poll waits the real character gap after the last byte; all bytes
    // of a scan are waiting before it starts, so the gap only ends it.
    std::unique_ptr<CBarCode> Link(int nTyp = ID_TYP_MASCHINE, const plattform::IUhr* pUhr = nullptr)
    {
        return std::make_unique<CBarCode>(SBarCodeUmgebung{nTyp, m_typ, m_tmp.Pfad(), pUhr ? *pUhr : m_systemUhr});
    }
    // Whether bytes wait unread on the link's side. A poll on a pty first moves what the far
    // end has written into the input queue, so once a write of the simulator has returned its
    // bytes are either waiting or read.
    static bool Wartend(const CBarCode& l)
    {
        pollfd p{l.Port().Fd(), POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

    kervtest::CTempVerzeichnis m_tmp{"barcode"};
    CScannerSimulator m_sim;
    CZedivorevDatenTyp m_typ;
    plattform::CSystemUhr m_systemUhr;
    plattform::CStellbareUhr m_uhr;
};

} // namespace

TEST_F(BarCodeTest, OpensOnlyOnAMachinePcWithThePortActive)
{
    EXPECT_TRUE(Link()->Offen());
    EXPECT_EQ(Link()->Portname(), "COM3");
    EXPECT_EQ(Link()->Geraet(), m_sim.Geraet());
    EXPECT_FALSE(Link(ID_TYP_BUERO)->Offen());
    m_typ.m_bBarcodeleserAktiv = 0;
    const auto aus = Link();
    EXPECT_FALSE(aus->Offen());
    EXPECT_EQ(aus->OnTimer(), std::nullopt);
    EXPECT_EQ(aus->Antworte(BARCODE_GUT), 0);
    // Another port number has no table line: its default device is not there.
    m_typ.m_bBarcodeleserAktiv = 1;
    m_typ.m_nBarcodeComPort = 250;
    EXPECT_FALSE(Link()->Offen());
}

TEST_F(BarCodeTest, PollReadsOneScanWithoutItsEndBytes)
{
    const auto link = Link();
    ASSERT_TRUE(link->Offen());
    EXPECT_EQ(link->OnTimer(), std::nullopt) << "nothing waiting";

    struct SFall {
        const char* code;
        std::string ende;
    };
    for (const SFall& f : {SFall{"001234", "\r\n"}, SFall{"123456000101234", "\r\n"}, SFall{"0042", "\x03\x04"}}) {
        scannersimulator::SSendeart art;
        art.strEnde = f.ende;
        ASSERT_TRUE(m_sim.Sende(f.code, art));
        EXPECT_EQ(link->OnTimer(), std::optional<std::string>(f.code));
        EXPECT_EQ(link->m_strCode, f.code);
    }
    // More than one poll holds: the rest waits for the next poll.
    const std::string lang(100, '7');
    ASSERT_TRUE(m_sim.Sende(lang, {}));
    EXPECT_EQ(link->OnTimer(), lang.substr(0, 79));
    EXPECT_EQ(link->OnTimer(), lang.substr(0, 19));
}

TEST_F(BarCodeTest, ScanSplitAcrossAPollIsOneCode)
{
    // The clock only moves once both halves are read.
    const auto link = Link(ID_TYP_MASCHINE, &m_uhr);
    ASSERT_TRUE(link->Offen());
    std::optional<std::string> code;
    std::atomic<bool> bFertig{false};
    std::thread poll;
    scannersimulator::SSendeart art;
    art.nTeilungMs = 15;
    ASSERT_TRUE(m_sim.Sende("123456000101234", art, [&] {
        // The poll finds the first half waiting and reads it.
        ASSERT_TRUE(Wartend(*link));
        poll = std::thread([&] {
            code = link->OnTimer();
            bFertig = true;
        });
        while (Wartend(*link))
            std::this_thread::yield();
    }));
    // The second half followed within the character gap of the clock, which has not moved.
    while (Wartend(*link))
        std::this_thread::yield();
    while (poll.joinable() && !bFertig) {
        m_uhr.Vorstellen(10ms);
        std::this_thread::yield();
    }
    if (poll.joinable())
        poll.join();
    EXPECT_EQ(code, std::optional<std::string>("123456000101234"));
}

TEST_F(BarCodeTest, RepliesAreTheSixBytesInOneWrite)
{
    const auto link = Link();
    ASSERT_TRUE(link->Offen());
    EXPECT_EQ(link->Antworte(BARCODE_GUT), 1);
    EXPECT_EQ(CScannerSimulator::Hex(m_sim.LeseAntwort(6, 2000)), "02 06 03 02 E6 01");
    EXPECT_EQ(link->Antworte(BARCODE_SCHLECHT), 1);
    const std::string schlecht = m_sim.LeseAntwort(6, 2000);
    EXPECT_EQ(CScannerSimulator::Hex(schlecht), "02 06 03 02 E6 0F");
    EXPECT_STREQ(CScannerSimulator::Name(schlecht), "schlecht");
    EXPECT_EQ(link->Antworte(3), 0);
    EXPECT_EQ(link->Antworte(0), 0);
    EXPECT_EQ(m_sim.LeseAntwort(1, 0), "") << "no other kind writes";
}
