// The alarm engine and the machine link's owner together, as the program holds them: the
// link's reports reach the engine on this thread (the user-interface thread's part), and the
// alarm line shows the lost link above a pending maintenance warning, and that warning again
// once the link is back.
#include "kern/plc/PlcTestUmgebung.h"
#include "kern/service/AlarmTabelle.h"
#include "kern/verbindung/KommuLink.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/Frist.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

using namespace linktest;

namespace {

class CLetzteZeile : public IAlarmZeilenAnzeige {
public:
    void SetzeAlarm(const std::string& strText, int nKlasse) override
    {
        m_strText = strText;
        m_nKlasse = nKlasse;
    }
    std::string m_strText;
    int m_nKlasse = -1;
};

TEST(AlarmZeileMitVerbindung, LostLinkRanksAboveTheWarningAndTheLineIsRedrawnWhenItComesBack)
{
    CKommuLink l;
    ASSERT_TRUE(kervtest::WarteBis([&] { return l.m_bOffen.load(); }, 20s));

    kervtest::CTempVerzeichnis tmp{"kerv_alarmzeile"};
    tmp.Lege("texte/Fehlerhilfstexte.txt", "WA   01020 Wartungsintervall f\xE4llig\r\n");
    const std::string prot = (tmp / "prot").string(), texte = (tmp / "texte").string();
    plattform::CFesteWanduhr uhr{{1, 2, 2003, 4, 5, 6}};
    CPlcTestUmgebung plc;
    CAlarmSpeicher ereignisse;
    CFehlerSammler fehler;
    CAlarmTabelle t{{uhr, prot, texte, [](int n) {
                          return n == 34746 ? std::string("Keine Verbindung zur Maschine") : std::to_string(n);
                      }, fehler, ereignisse, plc.plc}};
    CLetzteZeile zeile;
    t.SetzeAlarmZeile(&zeile);
    t.OnCreate();
    t.OnDiagnoseMeldung(1020);
    t.DiagnoseTimerProc();
    ASSERT_EQ(zeile.m_nKlasse, 1);
    ASSERT_EQ(zeile.m_strText.substr(0, 10), "WA   11020");

    // The reports as the user-interface thread hands them on, each once. A hang-up met in the
    // middle of a block is seen only once the block's time limits ran out on the program's
    // clock, which a loaded machine moves slower than real time.
    std::size_t nWeiter = 0;
    auto weiter = [&](std::size_t nBis) {
        if (!l.BisUhr([&] { return l.m_meldungen.Verbindung().size() >= nBis; }, CKommuLink::ANTWORT_FRIST))
            return false;
        const auto v = l.m_meldungen.Verbindung();
        for (; nWeiter < v.size(); ++nWeiter)
            t.VerbindungGemeldet(v[nWeiter]);
        return true;
    };

    l.StoppeSimulator();
    ASSERT_TRUE(weiter(1));
    EXPECT_EQ(l.m_meldungen.Verbindung(), std::vector<bool>{false});
    EXPECT_EQ(zeile.m_nKlasse, CAlarmTabelle::KLASSE_VERBINDUNG);
    EXPECT_EQ(zeile.m_strText, "Keine Verbindung zur Maschine 01.02.03 04:05:06");
    // The error box that said so is closed and a processing step follows: the link stays first.
    t.OnDiagnoseMeldung(1115);
    t.DiagnoseTimerProc();
    EXPECT_EQ(t.AktiveAlarme().size(), 2u);
    EXPECT_EQ(zeile.m_nKlasse, CAlarmTabelle::KLASSE_VERBINDUNG);

    l.StarteSimulator();
    l.m_uhr.Vorstellen(CPtp_KommuThread::WIEDER_OEFFNEN);
    ASSERT_TRUE(weiter(2));
    EXPECT_EQ(l.m_meldungen.Verbindung(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(l.m_bOffen);
    EXPECT_EQ(zeile.m_nKlasse, 1);
    EXPECT_EQ(zeile.m_strText.substr(0, 10), "WA   11115");
    t.OnLoeschen(11115);
    t.DiagnoseTimerProc();
    EXPECT_EQ(zeile.m_strText.substr(0, 36), "WA   11020 Wartungsintervall fällig");
}

} // namespace
