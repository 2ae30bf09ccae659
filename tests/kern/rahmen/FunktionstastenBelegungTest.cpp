// Function-key table, caption fitting and the keyboard rules, without a window.
#include "kern/rahmen/FunktionstastenBelegung.h"
#include "kern/rahmen/TastaturHook.h"

#include "plattform/Codepage.h"

#include <gtest/gtest.h>

namespace {

// Every character 7 pixels wide: 8 characters make 56, 9 make 63.
class CFesteBreite : public IZeichenMetrik {
public:
    // Counts characters, not bytes: an umlaut takes two bytes in UTF-8 but is still 7 pixels wide.
    int Breite(const std::string& text) const override
    {
        return 7 * static_cast<int>(plattform::Utf8Laenge(text));
    }
};

// Takes the number printed on the key, counted from 1, while the table counts from 0: F(5) is
// VK_F1 + 4 and belongs to key 4.
constexpr int F(int n) { return CFunktionstastenBelegung::VK_F1 + n - 1; }

} // namespace

// Each line is shortened at its end until it fits, and leading blanks are kept because they
// position the caption. A second line feed does not split again but stays in the second line.
TEST(TastenZeilen, SplitsAtTheFirstLineFeedAndCutsEachLineToTheImage)
{
    struct Fall {
        const char* name;
        std::string text;
        std::string z1, z2;
    } faelle[] = {
        {"zwei Zeilen mit Blanks", "  Menü\n zurück", "  Menü", " zurück"},
        {"eine Zeile", "Diagnose", "Diagnose", ""},
        {"zu breit", "Dateiverwaltung\nxy", "Dateiver", "xy"},
        {"Umlaut vor dem Schnitt", "Fräserkopfe", "Fräserko", ""},
        {"nur der erste Umbruch", "a\nb\nc", "a", "b\nc"},
        {"leer", "", "", ""},
    };
    const CFesteBreite metrik;
    for (const auto& f : faelle) {
        const auto z = TastenZeilen(metrik, f.text, CFunktionstastenBelegung::kBildBreite);
        EXPECT_EQ(z.strZeile1, f.z1) << f.name;
        EXPECT_EQ(z.strZeile2, f.z2) << f.name;
    }
    // Two-byte characters come off whole.
    EXPECT_EQ(TastenZeilen(metrik, "ääääääääää", 57).strZeile1, "ääääääää");
}

// SetzeTaste returns 0 when it takes the entry and 1 when it refuses the index. With 12 keys the
// valid range is 0 to 11, and reading outside it gives command 0, the same as an empty key.
TEST(FunktionstastenBelegung, SetsClearsAndRejectsKeysOutOfRange)
{
    CFunktionstastenBelegung b(12);
    EXPECT_EQ(b.SetzeTaste(4, 32828, 33209), 0);
    EXPECT_EQ(b.GibBefehl(4), 32828u);
    EXPECT_EQ(b.GibTextId(4), 33209);
    EXPECT_EQ(b.SetzeTaste(12, 1, 1), 1);
    EXPECT_EQ(b.SetzeTaste(-1, 1, 1), 1);
    EXPECT_EQ(b.GibBefehl(12), 0u);
    EXPECT_EQ(b.GibBefehl(-1), 0u);
    b.LoescheTasten();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(b.GibBefehl(i), 0u) << i;
    EXPECT_EQ(b.OnFunktionstaste(F(5), false, false), 0u);
    // Pixel 270 lies in the button of key 4, which had a command before the clearing, so the miss
    // comes from the clearing and not from the position.
    EXPECT_EQ(b.TasteBeiKlick(4 * 65 + 10), -1);
}

TEST(FunktionstastenBelegung, OnlyTheFirstKeyDownOfASetKeyGivesItsCommand)
{
    CFunktionstastenBelegung b(12);
    b.SetzeTaste(4, 32828, 33209);
    b.SetzeTaste(11, 32943, 33146);
    // F7 maps to this key. Its caption is shown, but command 0 means there is nothing to send.
    b.SetzeTaste(6, 0, 33211); // caption without command
    EXPECT_EQ(b.OnFunktionstaste(F(5), false, false), 32828u);
    EXPECT_EQ(b.OnFunktionstaste(F(5), true, false), 0u) << "auto-repeat";
    EXPECT_EQ(b.OnFunktionstaste(F(5), false, true), 0u) << "release";
    EXPECT_EQ(b.OnFunktionstaste(F(12), false, false), 32943u);
    EXPECT_EQ(b.OnFunktionstaste(F(7), false, false), 0u);
    // 0x7C - 0x70 = 12, one past the last index of a table with 12 keys.
    EXPECT_EQ(b.OnFunktionstaste(0x7C, false, false), 0u) << "F13 is no key of the bar";
}

// Buttons lie 65 pixels apart, so the key is the position divided by 65: 64 still gives key 0, 65
// gives key 1, and 11 * 65 + 64 = 779 is the last pixel of key 11.
TEST(FunktionstastenBelegung, ClickFindsTheKeyByButtonWidthAndIgnoresEmptyKeys)
{
    CFunktionstastenBelegung b(12);
    b.SetzeTaste(0, 243, 33088);
    b.SetzeTaste(11, 33127, 33112);
    b.SetzeTaste(5, 0, 33210);
    EXPECT_EQ(b.TasteBeiKlick(0), 0);
    EXPECT_EQ(b.TasteBeiKlick(64), 0);
    EXPECT_EQ(b.TasteBeiKlick(65), -1) << "key 1 has no command";
    EXPECT_EQ(b.TasteBeiKlick(5 * 65 + 3), -1) << "command 0 with caption";
    EXPECT_EQ(b.TasteBeiKlick(11 * 65 + 64), 11);
    EXPECT_EQ(b.TasteBeiKlick(12 * 65), -1) << "beyond the twelfth button";
    // Integer division would turn -1 into key 0, which has a command here, so negative positions
    // need their own check.
    EXPECT_EQ(b.TasteBeiKlick(-1), -1);
}

// A function key acts on its first press with the main window active; a dialog gets that press
// itself. Repeats and releases are swallowed, the release even in a dialog. Alt+F4 closes the main
// window whichever window is active, and Ctrl+Tab is swallowed everywhere.
TEST(TastaturHook, DecidesByKeyFlagsAndActiveWindow)
{
    struct Fall {
        const char* name;
        // Filled by position: key index from 0 or -1 for no function key, then Tab, Ctrl, Alt,
        // auto-repeat and release. {4, false, false, true} is therefore Alt+F5.
        STastendruck t;
        bool bHaupt;
        ETastenAktion erwartet;
    } faelle[] = {
        {"F5 first down, main window", {4}, true, ETastenAktion::Funktionstaste},
        {"F5 first down, dialog active", {4}, false, ETastenAktion::Weiter},
        {"F5 auto-repeat", {4, false, false, false, true, false}, true, ETastenAktion::Schlucken},
        {"F5 release", {4, false, false, false, false, true}, true, ETastenAktion::Schlucken},
        {"F5 release in a dialog", {4, false, false, false, false, true}, false,
         ETastenAktion::Schlucken},
        {"Alt+F4 in a dialog", {3, false, false, true}, false,
         ETastenAktion::HauptfensterSchliessen},
        {"Alt+F4 main window", {3, false, false, true}, true, ETastenAktion::HauptfensterSchliessen},
        {"Alt+F4 release closes no second time", {3, false, false, true, false, true}, true,
         ETastenAktion::Schlucken},
        {"Alt+F5", {4, false, false, true}, true, ETastenAktion::Schlucken},
        {"Ctrl+Tab", {-1, true, true}, true, ETastenAktion::Schlucken},
        {"Ctrl+Tab in a dialog", {-1, true, true}, false, ETastenAktion::Schlucken},
        {"Tab alone", {-1, true, false}, true, ETastenAktion::Weiter},
        {"another key", {-1}, true, ETastenAktion::Weiter},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TastaturHookAktion(f.t, f.bHaupt), f.erwartet) << f.name;
}
