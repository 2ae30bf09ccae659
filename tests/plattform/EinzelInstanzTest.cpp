#include "plattform/EinzelInstanz.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace plattform;
namespace fs = std::filesystem;
using Ergebnis = CEinzelInstanz::Ergebnis;

class EinzelInstanzTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("kerv_instanz_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path Sperre() const { return m_dir / "Kerv.sperre"; }
    fs::path m_dir;
};

TEST_F(EinzelInstanzTest, ASecondCopyIsRefusedUntilTheFirstReleases)
{
    CEinzelInstanz erste, zweite;
    ASSERT_EQ(erste.Sperren(Sperre()), Ergebnis::Gesperrt);
    EXPECT_EQ(zweite.Sperren(Sperre()), Ergebnis::LaeuftBereits);
    EXPECT_FALSE(zweite.IstGesperrt());

    erste.Freigeben();
    EXPECT_EQ(zweite.Sperren(Sperre()), Ergebnis::Gesperrt);
}

// A copy killed with SIGKILL runs no clean-up; the next start must still succeed.
TEST_F(EinzelInstanzTest, AKilledCopyDoesNotBlockTheNextStart)
{
    int bereit[2];
    ASSERT_EQ(::pipe(bereit), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        CEinzelInstanz sperre;
        const char ok = sperre.Sperren(Sperre()) == Ergebnis::Gesperrt ? '1' : '0';
        (void)!::write(bereit[1], &ok, 1);
        for (;;)
            ::pause();
    }
    ::close(bereit[1]);
    char ok = 0;
    ASSERT_EQ(::read(bereit[0], &ok, 1), 1);
    ::close(bereit[0]);
    ASSERT_EQ(ok, '1');

    CEinzelInstanz zweite;
    EXPECT_EQ(zweite.Sperren(Sperre()), Ergebnis::LaeuftBereits);

    ::kill(kind, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(zweite.Sperren(Sperre()), Ergebnis::Gesperrt);
}

TEST_F(EinzelInstanzTest, ALockFileThatCannotBeCreatedIsAnErrorNotARunningCopy)
{
    CEinzelInstanz sperre;
    EXPECT_EQ(sperre.Sperren(m_dir / "fehlt" / "Kerv.sperre"), Ergebnis::Fehler);
    EXPECT_NE(sperre.FehlerNummer(), 0);
    EXPECT_FALSE(sperre.IstGesperrt());
}
