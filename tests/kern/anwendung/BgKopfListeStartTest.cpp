// The start-up's load of the pass heads moves the splash window's bar in twentieths.
#include "testhilfe/TempVerzeichnis.h"

#include "kern/anwendung/BgKopfListeStart.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Writes forty pass-head files, loads them through CBgKopfListeStart and compares the complete log
// of the splash display. CFortschritt turns file counts into bar calls, and CAnzeige records them
// in order, so a missing, extra or misplaced call fails the comparison. Afterwards the list must
// hold forty heads, and none once emptied.
struct CAnzeige final : IStartAnzeige {
    void Zeige() override {}
    void SetzeText(const std::string& t) override { m_log.push_back("text " + t); }
    void SetzeBereich(int a, int b) override
    {
        m_log.push_back("bereich " + std::to_string(a) + ".." + std::to_string(b));
    }
    void SetzePosition(int n) override { m_log.push_back("pos " + std::to_string(n)); }
    void Schliesse() override {}
    std::vector<std::string> m_log;
};

TEST(BgKopfListeStart, LaedtAlleUndBewegtDenBalken)
{
    kervtest::CTempVerzeichnis tmp{"kerv_bgstart"};
    const std::string kopf = "Bg-Datei-Version              :6.0\r\nProfill\xe4nge                   :3000.0\r\nProfiltyp                     :123456.01\r\n";
    for (int i = 0; i < 40; ++i) {
        char name[32]; // room for any int, so that no name is cut
        std::snprintf(name, sizeof name, "BG%06d.01", i);
        tmp.Lege(name, kopf);
    }
    const std::string verzeichnis = tmp.Pfad().string();
    CBgKopfListeStart start(CBgKopfListeUmgebung{&verzeichnis});
    CAnzeige anzeige;
    CFortschritt fortschritt(anzeige);
    fortschritt.Beginne("Die Bearbeitungsdaten werden geladen");
    start.LadeAlle(fortschritt);

    // The first "pos 0" and the text belong to the announcement; the load itself sets the bar to 0
    // again before giving the range.
    std::vector<std::string> erwartet = {"pos 0", "text Die Bearbeitungsdaten werden geladen", "pos 0",
                                         "bereich 0..40"};
    // 40 files give a step of 40 / 20 = 2, hence twenty moves: 2, 4, up to 40.
    for (int p = 2; p <= 40; p += 2)
        erwartet.push_back("pos " + std::to_string(p));
    EXPECT_EQ(anzeige.m_log, erwartet);
    ASSERT_NE(start.Liste(), nullptr);
    EXPECT_EQ(start.Liste()->Anzahl(), 40u);

    start.Leere();
    EXPECT_EQ(start.Liste()->Anzahl(), 0u);
}

} // namespace
