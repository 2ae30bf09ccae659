#include "plattform/AtomareDatei.h"
#include "testhilfe/TempVerzeichnis.h"
#include "testhilfe/VollePlatte.h"

#include "plattform/Dateisuche.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace plattform;
namespace fs = std::filesystem;

class AtomareDateiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ziel = m_dir / "Konfiguration.txt";
        ASSERT_TRUE(SchreibeDateiAtomar(m_ziel, m_alt));
    }

    // Nothing but the target may remain: a temporary file left behind would pile up.
    void NurDasZielBleibt()
    {
        EXPECT_EQ(SucheDateien(m_dir, "*", Eintragsart::Alle),
                  std::vector<std::string>{"Konfiguration.txt"});
    }

    kervtest::CTempVerzeichnis m_tmp{"kerv_atomar"};
    const fs::path m_dir = m_tmp.Pfad();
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
    kervtest::CVollePlatte platte(4000);
    std::string fehler;
    int nummer = 0;
    EXPECT_FALSE(SchreibeDateiAtomar(m_ziel, neu, &fehler, &nummer));
    EXPECT_EQ(nummer, ENOSPC);
    EXPECT_NE(fehler.find("Konfiguration.txt"), std::string::npos) << fehler;
    EXPECT_EQ(*LeseDateiBytes(m_ziel), m_alt);
    NurDasZielBleibt();
    // The disk fills once: the next write goes through.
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

// A regular file is read into a string of its size; a file that reports no size (procfs) is
// read until its end all the same.
TEST_F(AtomareDateiTest, ReaderTakesEveryByteWhateverTheSizeSays)
{
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{65536},
                                std::size_t{200000}}) {
        std::string inhalt(n, '\0');
        for (std::size_t i = 0; i < n; ++i)
            inhalt[i] = static_cast<char>('a' + i % 23);
        ASSERT_TRUE(SchreibeDateiAtomar(m_ziel, inhalt));
        const auto gelesen = LeseDateiBytes(m_ziel);
        ASSERT_TRUE(gelesen.has_value()) << n;
        EXPECT_EQ(*gelesen, inhalt) << n;
    }
    const auto status = LeseDateiBytes("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Name:"), std::string::npos);
    int nummer = 0;
    EXPECT_FALSE(LeseDateiBytes(m_dir, &nummer).has_value());
    EXPECT_EQ(nummer, EISDIR);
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

// The writer gives a new file 0666 without the mask and a replaced file its old mode, and never
// touches the process's mask: a file that another thread creates meanwhile gets its mode too.
TEST_F(AtomareDateiTest, ModesHoldWhileAnotherThreadCreatesFiles)
{
    const mode_t maske = UmaskBeimStart();
    ASSERT_EQ(maske, ::umask(maske)) << "the mask read at start-up is the process's mask";
    if ((maske & 0066) == 0)
        GTEST_SKIP() << "with this mask a moment of umask(0) would not show";
    ::chmod(m_ziel.c_str(), 0600);
    const auto modus = [](const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? static_cast<mode_t>(st.st_mode & 07777) : mode_t(0);
    };

    // Opening is where the mode is set; most rounds only open and discard, so that the two
    // threads meet often, and every 50th writes a file whole and checks its mode.
    constexpr int nRunden = 3000;
    std::atomic<bool> bLos{false};
    std::atomic<bool> bFertig{false};
    std::vector<std::string> fehlerSchreiber, fehlerAnderer;
    std::thread schreiber([&] {
        while (!bLos)
            std::this_thread::yield();
        for (int i = 0; i < nRunden; ++i) {
            if (i % 50 != 0) {
                CAtomareDatei d;
                if (!d.Oeffne(m_dir / "offen"))
                    fehlerSchreiber.push_back("open " + std::to_string(i));
                continue;
            }
            const fs::path neu = m_dir / ("neu" + std::to_string(i));
            if (!SchreibeDateiAtomar(neu, "x") || modus(neu) != (0666 & ~maske))
                fehlerSchreiber.push_back(neu.filename().string());
            if (!SchreibeDateiAtomar(m_ziel, "y") || modus(m_ziel) != 0600)
                fehlerSchreiber.push_back("replaced " + std::to_string(i));
        }
        bFertig = true;
    });
    std::thread anderer([&] {
        while (!bLos)
            std::this_thread::yield();
        const fs::path p = m_dir / "anderer";
        while (!bFertig) {
            const int fd = ::open(p.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            struct stat st {};
            if (fd < 0 || ::fstat(fd, &st) != 0 || (st.st_mode & 07777) != (0666 & ~maske))
                fehlerAnderer.push_back(std::to_string(st.st_mode & 07777));
            if (fd >= 0)
                ::close(fd);
            ::unlink(p.c_str());
        }
    });
    bLos = true;
    schreiber.join();
    anderer.join();
    EXPECT_EQ(fehlerSchreiber, std::vector<std::string>{});
    EXPECT_EQ(fehlerAnderer, std::vector<std::string>{});
}
