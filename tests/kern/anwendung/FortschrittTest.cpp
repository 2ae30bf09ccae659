#include "kern/anwendung/Fortschritt.h"

#include "kern/fehler/AlarmSpeicher.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CAnzeigeSpion : IStartAnzeige {
    void Zeige() override {}
    void SetzeText(const std::string&) override {}
    void SetzeBereich(int, int nBis) override { m_nBis = nBis; }
    void SetzePosition(int n) override { m_anPositionen.push_back(n); }
    void Schliesse() override {}
    int m_nBis = -1;
    std::vector<int> m_anPositionen;
};

} // namespace

TEST(Fortschritt, StepIsATwentiethAndEveryMultipleAdvances)
{
    struct Fall { std::size_t nDateien; int nBereich; std::size_t nSchritt; int nVorruecken; };
    const Fall faelle[] = {
        {45, 45, 2, 22}, // counters 2..45 are tested: 22 of them are even
        {19, 19, 0, 0},  // a step of 0 never moves the bar
        {20, 20, 1, 19},
        {0, -1, 0, 0},   // no file: no range at all
    };
    for (const auto& f : faelle) {
        CAnzeigeSpion anzeige;
        CFortschritt fortschritt(anzeige);
        fortschritt.Beginne("Die Graphikelement werden geladen");
        fortschritt.Vorbereiten(f.nDateien);
        // As the definition-file phases count: the first file is counter 1, and each further
        // file raises the counter and tests it.
        for (std::size_t i = 2; i <= f.nDateien; ++i)
            fortschritt.Teste(i);
        EXPECT_EQ(anzeige.m_nBis, f.nBereich) << f.nDateien;
        EXPECT_EQ(fortschritt.Schrittweite(), f.nSchritt) << f.nDateien;
        EXPECT_EQ(static_cast<int>(anzeige.m_anPositionen.size()) - 1, f.nVorruecken) << f.nDateien;
        EXPECT_EQ(fortschritt.Position(), f.nVorruecken * static_cast<int>(f.nSchritt));
    }
}

TEST(AlarmSpeicher, NumbersAbove1000FillTheFirstFreeSlot)
{
    CAlarmSpeicher alarme;
    EXPECT_FALSE(alarme.TrageEin(1000));
    EXPECT_FALSE(alarme.TrageEin(-5));
    EXPECT_TRUE(alarme.TrageEin(1001));
    EXPECT_TRUE(alarme.TrageEin(4711));
    EXPECT_EQ(alarme.Slots()[0], 11001);
    EXPECT_EQ(alarme.Slots()[1], 14711);
    alarme.Loesche(0);
    EXPECT_TRUE(alarme.TrageEin(2000));
    EXPECT_EQ(alarme.Slots()[0], 12000);

    for (int i = alarme.Anzahl(); i < CAlarmSpeicher::kAnzahl; ++i)
        ASSERT_TRUE(alarme.TrageEin(3000 + i));
    EXPECT_FALSE(alarme.TrageEin(9999)); // all 50 taken
    EXPECT_EQ(alarme.Anzahl(), CAlarmSpeicher::kAnzahl);
}

TEST(AlarmSpeicher, ANumberStillWaitingTakesNoSecondSlot)
{
    // A message repeated every 100 ms must not fill the store and shut out later numbers.
    CAlarmSpeicher alarme;
    for (int i = 0; i < 2 * CAlarmSpeicher::kAnzahl; ++i)
        EXPECT_TRUE(alarme.TrageEin(2005));
    EXPECT_EQ(alarme.Anzahl(), 1);
    EXPECT_TRUE(alarme.TrageEin(1141));
    EXPECT_EQ(alarme.Slots()[1], 11141);
    // Once deleted it is new again.
    alarme.Loesche(0);
    EXPECT_TRUE(alarme.TrageEin(2005));
    EXPECT_EQ(alarme.Slots()[0], 12005);
}
