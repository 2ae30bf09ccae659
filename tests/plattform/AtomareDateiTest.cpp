#include "plattform/AtomareDatei.h"

#include "plattform/Dateisuche.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace plattform;
namespace fs = std::filesystem;

class AtomareDateiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("kerv_atomar_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_ziel = m_dir / "Konfiguration.txt";
        ASSERT_TRUE(SchreibeDateiAtomar(m_ziel, m_alt));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Nothing but the target may remain: a temporary file left behind would pile up.
    void NurDasZielBleibt()
    {
        EXPECT_EQ(SucheDateien(m_dir, "*", Eintragsart::Alle),
                  std::vector<std::string>{"Konfiguration.txt"});
    }

    fs::path m_dir;
    fs::path m_ziel;
    const std::string m_alt = "LANGUAGE:Deutsch\r\nTYPE:buero\r\n";
};

TEST_F(AtomareDateiTest, ReplacesTheTargetWhole)
{
    ASSERT_TRUE(SchreibeDateiAtomar(m_ziel, "neu\r\n"));
    EXPECT_EQ(*LeseDateiBytes(m_ziel), "neu\r\n");
    NurDasZielBleibt();
}

TEST_F(AtomareDateiTest, WriteFailingHalfWayLeavesTheOldFileByteIdentical)
{
    const std::string neu(10000, 'x');
    CAtomareDatei::SimuliereFehlerNachBytes(4000);
    std::string fehler;
    int nummer = 0;
    EXPECT_FALSE(SchreibeDateiAtomar(m_ziel, neu, &fehler, &nummer));
    EXPECT_EQ(nummer, ENOSPC);
    EXPECT_NE(fehler.find("Konfiguration.txt"), std::string::npos) << fehler;
    EXPECT_EQ(*LeseDateiBytes(m_ziel), m_alt);
    NurDasZielBleibt();
    // The seam fires once: the next write goes through.
    EXPECT_TRUE(SchreibeDateiAtomar(m_ziel, neu));
}

TEST_F(AtomareDateiTest, AbandonedWriteLeavesTheOldFile)
{
    {
        CAtomareDatei datei;
        ASSERT_TRUE(datei.Oeffne(m_ziel));
        ASSERT_TRUE(datei.Schreibe("halb"));
    } // never finished
    EXPECT_EQ(*LeseDateiBytes(m_ziel), m_alt);
    NurDasZielBleibt();
}

TEST_F(AtomareDateiTest, FailuresAreReportedNotSwallowed)
{
    // The target is a directory: the rename fails.
    fs::create_directory(m_dir / "ordner");
    fs::create_directory(m_dir / "ordner" / "voll");
    EXPECT_FALSE(SchreibeDateiAtomar(m_dir / "ordner", "x"));
    // The directory does not exist: no temporary file can be made.
    int nummer = 0;
    EXPECT_FALSE(SchreibeDateiAtomar(m_dir / "fehlt" / "a.txt", "x", nullptr, &nummer));
    EXPECT_EQ(nummer, ENOENT);
    fs::remove_all(m_dir / "ordner");
    NurDasZielBleibt();
}
