/*
 * Checks by a table which strings pass as a single name within a directory: separators, colons,
 * control characters, the empty name and the two special directory names must be refused.
 */
#include "plattform/Namenspruefung.h"

#include <gtest/gtest.h>

#include <string>

using plattform::IstZulaessigerNamensteil;

TEST(Namenspruefung, OnlyPlainNamesInsideTheDirectoryPass)
{
    // The name is a std::string because a C string would end at the embedded NUL and test only
    // "a".
    struct Fall { std::string name; bool zulaessig; };
    const Fall faelle[] = {
        {"M000001", true},
        {"Bohrer 8mm.wzd", true},
        {"...", true},             // only the two special names climb or stay
        {"..a", true},
        {"Gr\xF6\xDF" "e", true},  // code-page letters
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/etc", false},
        {"..\\x", false},
        {"a\\b", false},
        {"C:x", false},
        {"datei:strom", false},
        {std::string("a\0b", 3), false},
        {"zeile\n", false},
        {"tab\t", false},
        {"\x1F", false},
        {"del\x7F", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(IstZulaessigerNamensteil(f.name), f.zulaessig) << '"' << f.name << '"';
}
