/*
 * Checks that a lock file admits one holder at a time and where that file is placed. Sperren tells
 * a lock held elsewhere from a failure to create the file, and a refused object may try again
 * later. The lock has to end with Freigeben or with the death of its process. Each test works in a
 * directory of its own, made before it and removed after it.
 */
#include "plattform/EinzelInstanz.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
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
        // Process id and test name keep test processes that run at the same time from sharing a
        // lock file.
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
    // Both objects live in one process, so the lock must belong to the object: one owned by the
    // process as a whole would let the second through.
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
    // Tells the parent when the child has tried to lock; without it the parent could take the lock
    // first.
    int bereit[2];
    ASSERT_EQ(::pipe(bereit), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        CEinzelInstanz sperre;
        const char ok = sperre.Sperren(Sperre()) == Ergebnis::Gesperrt ? '1' : '0';
        (void)!::write(bereit[1], &ok, 1);
        // The child must keep the lock and never return into the test framework, where it would
        // run on as a second test process.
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
    // Waits until the child is really gone; right after kill it might still hold the lock.
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(zweite.Sperren(Sperre()), Ergebnis::Gesperrt);
}

TEST_F(EinzelInstanzTest, ALockFileThatCannotBeCreatedIsAnErrorNotARunningCopy)
{
    CEinzelInstanz sperre;
    EXPECT_EQ(sperre.Sperren(m_dir / "fehlt" / "Kerv.sperre"), Ergebnis::Fehler);
    // The error number is kept for the caller; here the parent directory is missing.
    EXPECT_NE(sperre.FehlerNummer(), 0);
    EXPECT_FALSE(sperre.IstGesperrt());
}

// Beside the program where it may write there; else the user's runtime directory; else one
// file per user in the temporary directory. The environment is restored afterwards.
TEST_F(EinzelInstanzTest, TheLockFileLiesBesideTheProgramElseInTheRuntimeElseInTheTempDirectory)
{
    const char* alt = std::getenv("XDG_RUNTIME_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string strAlt = alt ? alt : "";
    const fs::path laufzeit = m_dir / "laufzeit";
    const fs::path fehlt = m_dir / "nicht-da"; // no directory: nothing can be written there
    struct SFall {
        fs::path programm;
        const char* laufzeitVariable;
        fs::path erwartet;
    };
    // The first row shows that a writable program directory wins even with the variable set. An
    // empty variable counts like an unset one, and the user id in the name keeps users of the
    // shared temporary directory apart.
    const SFall faelle[] = {
        {m_dir, laufzeit.c_str(), m_dir / "Kerv.sperre"},
        {fehlt, laufzeit.c_str(), laufzeit / "Kerv.sperre"},
        {fehlt, "", fs::temp_directory_path() / ("Kerv-" + std::to_string(::getuid()) + ".sperre")},
        {fehlt, nullptr, fs::temp_directory_path() / ("Kerv-" + std::to_string(::getuid()) + ".sperre")},
    };
    for (const SFall& f : faelle) {
        if (f.laufzeitVariable)
            ::setenv("XDG_RUNTIME_DIR", f.laufzeitVariable, 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(SperrDateiPfad(f.programm, "Kerv"), f.erwartet) << f.programm;
    }
    // An unset variable is removed again, not set to an empty text, so later tests find the
    // environment as it was.
    if (alt)
        ::setenv("XDG_RUNTIME_DIR", strAlt.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}
