// Help topics as pages of the help folder, and the order in which a request tries them.
#include "kern/rahmen/BeendenAktion.h"
#include "kern/rahmen/HilfeThema.h"
#include "plattform/Befehle.h"

#include <gtest/gtest.h>

// A topic needs a leading backslash, a name ending in .chm in either case, and a page after the
// double colon. The name without its ending becomes a folder below the help folder, and the part
// after # becomes the anchor. Parent steps, empty path parts and backslashes inside the page are
// refused, even where the path would end inside the folder again, as in /a/../titel.html.
TEST(HilfeSeite, MapsTopicsToPagesAndRefusesPathsOutOfTheFolder)
{
    const std::filesystem::path h = "/inst/Help";
    struct Fall {
        const char* thema;
        const char* datei; // nullptr: refused
        const char* anker;
    } faelle[] = {
        {"\\Handbuch.chm::/titel.html", "/inst/Help/Handbuch/titel.html", ""},
        {"\\Handbuch.chm::/software.html#Konfiguration", "/inst/Help/Handbuch/software.html",
         "Konfiguration"},
        {"\\Handbuch.CHM::/kapitel/start.html", "/inst/Help/Handbuch/kapitel/start.html", ""},
        {"\\Handbuch.chm::/../../etc/passwd", nullptr, ""},
        {"\\Handbuch.chm::/a/../titel.html", nullptr, ""},
        {"\\..\\x.chm::/titel.html", nullptr, ""},
        {"\\a/b.chm::/titel.html", nullptr, ""},
        {"\\Handbuch.chm::/", nullptr, ""},
        {"\\Handbuch.chm::/a//b.html", nullptr, ""},
        {"\\Handbuch.chm::/a\\b.html", nullptr, ""},
        {"Handbuch.chm::/titel.html", nullptr, ""},
        {"\\Handbuch.txt::/titel.html", nullptr, ""},
        {"", nullptr, ""},
    };
    for (const auto& f : faelle) {
        const auto s = HilfeSeite(h, f.thema);
        if (!f.datei) {
            EXPECT_FALSE(s) << f.thema;
            // The lines below would build a path from the null pointer of a refused case.
            continue;
        }
        // Must stop the test on failure, because the next lines read through the result.
        ASSERT_TRUE(s) << f.thema;
        EXPECT_EQ(s->datei, std::filesystem::path(f.datei)) << f.thema;
        EXPECT_EQ(s->strAnker, f.anker) << f.thema;
    }
}

// The first argument selects the kind of request: 243 tries the given topic and then the title
// page, 1 goes straight to the title page whatever the text says, and 2 tries nothing.
TEST(HilfeVersuche, TopicThenTitlePage)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(HilfeVersuche(243, "\\Handbuch.chm::/x.html"),
              (V{"\\Handbuch.chm::/x.html", "\\Handbuch.chm::/titel.html"}));
    EXPECT_EQ(HilfeVersuche(1, "egal"), (V{"\\Handbuch.chm::/titel.html"}));
    EXPECT_TRUE(HilfeVersuche(2, "\\Handbuch.chm::/x.html").empty());
}

// The result depends on the button and on the PC type together. The same shutdown button merely
// ends the program on an office PC but also switches off a machine PC, while No does nothing.
TEST(BeendenAktion, ShutdownSwitchesOffOnlyAMachinePc)
{
    EXPECT_EQ(BeendenAktion(IDC_BEENDEN_JA, ID_TYP_MASCHINE), EBeendenAktion::BeendenMitHinweis);
    EXPECT_EQ(BeendenAktion(IDC_BEENDEN_NEIN, ID_TYP_MASCHINE), EBeendenAktion::Nichts);
    EXPECT_EQ(BeendenAktion(IDC_BEENDEN_SHUTDOWN, ID_TYP_BUERO), EBeendenAktion::Beenden);
    EXPECT_EQ(BeendenAktion(IDC_BEENDEN_SHUTDOWN, ID_TYP_MASCHINE),
              EBeendenAktion::BeendenUndAusschalten);
    // Until "Konfiguration.txt" names a type the PC counts as a machine, so shutdown still
    // switches it off.
    EXPECT_EQ(BeendenAktion(IDC_BEENDEN_SHUTDOWN, 0), EBeendenAktion::BeendenUndAusschalten);
    EXPECT_EQ(BeendenAktion(0, ID_TYP_MASCHINE), EBeendenAktion::Nichts) << "dialog closed";
}
