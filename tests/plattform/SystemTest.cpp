/*
 * Checks starting a program with an argument list, the test for a readable file and the lookup of
 * the home directory. The last test changes HOME for the whole process and puts an earlier value
 * back when it ends.
 */
#include "plattform/System.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace plattform;

TEST(System, ProgramsRunWithoutAShellAndReportTheirEnd)
{
    struct Fall { const char* programm; std::vector<std::string> argumente; bool ok; };
    // The list starts with the program's own name, as argv does, so test compares the second entry
    // with the fourth. An empty list fails even for /bin/true.
    const Fall faelle[] = {
        {"/bin/true", {"true"}, true},
        {"/bin/false", {"false"}, false},
        // Without a shell the ';' is part of the argument, not the end of a command.
        {"/usr/bin/test", {"test", "a; exit 0", "=", "a; exit 0"}, true},
        {"/usr/bin/test", {"test", "x", "=", "y; true"}, false},
        {"/gibt/es/nicht", {"nicht"}, false},
        {"true", {"true"}, false}, // no search path
        {"/bin/true", {}, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FuehreAus(f.programm, f.argumente), f.ok) << f.programm;
}

TEST(System, ReadableFilesAndTheHome)
{
    const kervtest::CTempVerzeichnis dir("kerv_system");
    EXPECT_TRUE(IstLesbar(dir.Lege("a.txt", "x")));
    EXPECT_FALSE(IstLesbar(dir / "fehlt.txt"));

    const char* alt = std::getenv("HOME");
    // Copied, because setenv and unsetenv may invalidate the pointer getenv gave.
    const std::string gesichert = alt ? alt : "";
    ::setenv("HOME", "/heim/bediener", 1);
    EXPECT_EQ(HeimVerzeichnis(), "/heim/bediener");
    ::unsetenv("HOME");
    EXPECT_FALSE(HeimVerzeichnis().empty()) << "the user database answers";
    if (alt)
        ::setenv("HOME", gesichert.c_str(), 1);
}
