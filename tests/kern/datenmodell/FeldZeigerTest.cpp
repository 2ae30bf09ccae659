// The field cursor: how a line's ':'-fields are found, and when a field counts as empty.
#include "kern/datenmodell/FeldZeiger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FeldZeiger, FieldsBetweenColonsAndEmptyOnes)
{
    struct Fall {
        const char* zeile;
        std::vector<std::string> felder; // the field after each ':' found, "" when empty
        std::vector<bool> leer;
        std::string rest;                // Rest() after the last step
    };
    const Fall faelle[] = {
        {"P1:Laenge:X:2:100", {"Laenge", "X", "2", "100"}, {false, false, false, false}, "100"},
        {"a::b", {"", "b"}, {true, false}, "b"},
        {"a:b:", {"b", ""}, {false, true}, ""},
        {"ohne", {}, {}, "ohne"},
        {":", {""}, {true}, ""},
        {"x: 1 :y", {" 1 ", "y"}, {false, false}, "y"},
    };
    for (const auto& f : faelle) {
        CFeldZeiger z(f.zeile);
        std::vector<std::string> felder;
        std::vector<bool> leer;
        while (z.Weiter()) {
            felder.emplace_back(z.Feld());
            leer.push_back(z.Leer());
            EXPECT_EQ(f.zeile[z.Doppelpunkt()], ':') << f.zeile;
        }
        EXPECT_EQ(felder, f.felder) << f.zeile;
        EXPECT_EQ(leer, f.leer) << f.zeile;
        EXPECT_EQ(std::string(z.Rest()), f.rest) << f.zeile << ": a failed step leaves the cursor";
    }
}
