// The maintenance screen's model over a real maintenance object on a settable clock: keys and
// menu, the rows and operating hours as they show, acknowledging the selected row, the
// settings behind the password and the dialog's fields.
#include "MaschinenTestHilfe.h"

#include "kern/bildschirme/verwaltung/WartungModell.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct CMeldungen : IThreadMeldungen {
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int n) override { anDiagnosen.push_back(n); }
    void AuftragMeldung(int, EZielFenster) override {}
    std::vector<int> anDiagnosen;
};

class CWartungOberflaecheFake : public CMaschinenOberflaecheFake, public IWartungOberflaeche {
public:
    bool Passwort() override
    {
        ++m_nPasswort;
        return m_bPasswort;
    }
    bool Einstellungen(SWartungEinstellungen& e) override
    {
        m_aGezeigt.push_back(e);
        if (m_aendern)
            m_aendern(e);
        return m_bOk;
    }

    bool m_bPasswort = true;
    bool m_bOk = true;
    std::function<void(SWartungEinstellungen&)> m_aendern;
    int m_nPasswort = 0;
    std::vector<SWartungEinstellungen> m_aGezeigt;
};

class WartungModell : public ::testing::Test {
protected:
    kervtest::CTempVerzeichnis dir{"kerv_wartungbild"};
    plattform::CStellbareUhr uhr;
    CMeldungen meldungen;
    CWartung w{{uhr, meldungen, {}}};
    CWartungOberflaecheFake f;
    CWartungModell m{f, f, w};

    void Offen() { ASSERT_EQ(w.Oeffne(dir.Pfad(), [] { return true; }), EWartungGeoeffnet::Angelegt); }
    // The program's tick after the machine ran this long.
    void Laufe(std::chrono::nanoseconds d)
    {
        w.SetzeMaschineInBetrieb(true);
        uhr.Vorstellen(d);
        w.Takt();
        w.SetzeMaschineInBetrieb(false);
    }
};

} // namespace

TEST_F(WartungModell, KeysAndMenu)
{
    const std::vector<SFunktionstaste> erwartet = {
        {0, 33502, 243}, {1, 33265, 33317}, {9, ID_DIAGNOSE, 33090}, {10, ID_MENUE_ZURUECK, 33092},
        {11, ID_HAUPTMENUE, 33112},
    };
    EXPECT_EQ(std::vector<SFunktionstaste>(CWartungModell::Tasten().begin(), CWartungModell::Tasten().end()), erwartet);
    // Key 0 has no caption and no command behind it.
    EXPECT_EQ(f.Text(243), "");
    EXPECT_FALSE(m.BehandeltBefehl(33502));
    EXPECT_EQ(f.Text(33317), "Wartung\nquittieren");

    std::vector<std::string> texte, grau;
    for (const SMenuePunkt& p : AllePunkte(CWartungModell::Menue())) {
        if (p.nText == 0)
            continue;
        texte.push_back(f.Text(p.nText));
        if (!p.bAktiv)
            grau.push_back(f.Text(p.nText));
    }
    EXPECT_EQ(texte, (std::vector<std::string>{"&Hilfe", "&Wartung quittieren", "&Einstellungnen", "&Diagnose",
                                               "&Fenster", "&Überlappend"}));
    EXPECT_EQ(grau, std::vector<std::string>{"&Hilfe"});
    std::vector<std::string> spalten;
    for (int n : CWartungModell::Spalten())
        spalten.push_back(f.Text(n));
    EXPECT_EQ(spalten, (std::vector<std::string>{"Alarm", "Wartungsintervalle in Stunden", "Grenzwert", "aktueller Wert"}));
}

TEST_F(WartungModell, EnablesAndScreensBroughtUp)
{
    // Before the archive is open nothing is acknowledged or set; without open frames no switch.
    for (unsigned n : {33265u, 33417u, ID_DIAGNOSE, ID_MENUE_ZURUECK, ID_HAUPTMENUE, ID_HILFE})
        EXPECT_FALSE(m.BehandeltBefehl(n)) << n;
    m.OnBefehl(33417);
    EXPECT_EQ(f.m_nPasswort, 0);

    Offen();
    f.m_offen = {"CServiceFrame", "CDiagnoseMainFrame"};
    for (unsigned n : {33265u, 33417u, ID_DIAGNOSE, ID_MENUE_ZURUECK, ID_HAUPTMENUE})
        EXPECT_TRUE(m.BehandeltBefehl(n)) << n;
    for (unsigned n : {ID_DIAGNOSE, ID_MENUE_ZURUECK, ID_HAUPTMENUE})
        EXPECT_TRUE(m.OnBefehl(n));
    EXPECT_EQ(f.m_aAktiviert, (std::vector<std::string>{"CDiagnoseMainFrame", "CServiceFrame", "CServiceFrame"}));
    EXPECT_EQ(f.m_nGeschlossen, 0);
    EXPECT_FALSE(m.OnBefehl(ID_HILFE));
    EXPECT_FALSE(m.OnBefehl(ID_BEENDEN));
}

TEST_F(WartungModell, RowsShowHoursAndTheDueMark)
{
    Offen();
    EXPECT_EQ(m.Auswahl(), 0);
    EXPECT_EQ(m.Betriebsstunden(), "00000000");
    auto z = m.Zeilen();
    ASSERT_EQ(z.size(), 8u);
    EXPECT_EQ(z[0], (SWartungListenZeile{"", "täglich", "10", "0"}));
    EXPECT_EQ(z[7], (SWartungListenZeile{"", "5 Jahre", "10000", "0"}));

    // 659 minutes show 10 hours without the mark; one more minute gives it and one 1020.
    Laufe(659min);
    EXPECT_EQ(m.Zeilen()[0], (SWartungListenZeile{"", "täglich", "10", "10"}));
    Laufe(1min);
    EXPECT_EQ(m.Zeilen()[0], (SWartungListenZeile{"A", "täglich", "10", "11"}));
    EXPECT_EQ(m.Zeilen()[1].strAlarm, "");
    EXPECT_EQ(meldungen.anDiagnosen, std::vector<int>{1020});
    EXPECT_EQ(m.Betriebsstunden(), "00000011");
    Laufe(123456min);
    EXPECT_EQ(m.Betriebsstunden(), "00002068");
}

TEST_F(WartungModell, AcknowledgeTheSelectedRow)
{
    Offen();
    Laufe(60min * 60); // 60 hours: the first two intervals due
    ASSERT_EQ(meldungen.anDiagnosen.size(), 2u);

    // Down to row 1 and acknowledge: its counter is 0 at once, its mark goes with the next
    // tick, which reports 1020 again for row 0, still due.
    m.SetzeAuswahl(1);
    EXPECT_TRUE(m.OnBefehl(ID_QUITTIEREN));
    EXPECT_EQ(m.Zeilen()[1].strStunden, "0");
    w.Takt();
    EXPECT_EQ(m.Zeilen()[1].strAlarm, "");
    EXPECT_EQ(m.Zeilen()[0].strAlarm, "A");
    EXPECT_EQ(meldungen.anDiagnosen.size(), 3u);

    // No row selected: nothing changes.
    const CWartungDaten vorher = w.Daten();
    m.SetzeAuswahl(-1);
    EXPECT_TRUE(m.OnBefehl(ID_QUITTIEREN));
    w.Takt();
    EXPECT_EQ(w.Daten(), vorher);
    EXPECT_EQ(meldungen.anDiagnosen.size(), 3u);
}

TEST_F(WartungModell, SettingsBehindThePassword)
{
    Offen();
    Laufe(125min);
    // A refused password shows no dialog.
    f.m_bPasswort = false;
    m.OnBefehl(ID_EINSTELLUNGEN);
    EXPECT_TRUE(f.m_aGezeigt.empty());
    f.m_bPasswort = true;

    // The dialog shows whole hours; Cancel changes nothing, OK without change keeps the minutes.
    f.m_bOk = false;
    f.m_aendern = [](SWartungEinstellungen& e) { e.anGrenzwert[0] = 1; };
    m.OnBefehl(ID_EINSTELLUNGEN);
    ASSERT_EQ(f.m_aGezeigt.size(), 1u);
    EXPECT_EQ(f.m_aGezeigt[0].anStunden[0], 2);
    EXPECT_EQ(f.m_aGezeigt[0].nBetriebsstunden, 2);
    EXPECT_EQ(w.Daten().m_anGrenzwert[0], 10);
    f.m_bOk = true;
    f.m_aendern = {};
    m.OnBefehl(ID_EINSTELLUNGEN);
    EXPECT_EQ(w.Daten().m_anZaehler[0], 125);

    // A changed limit and a switched-off interval are stored; the mark comes with the tick.
    f.m_aendern = [](SWartungEinstellungen& e) {
        e.anGrenzwert[2] = 1;
        e.abAktiv[5] = false;
    };
    m.OnBefehl(ID_EINSTELLUNGEN);
    EXPECT_EQ(w.Daten().m_anGrenzwert[2], 1);
    EXPECT_EQ(w.Daten().m_abAktiv[5], 0);
    w.Takt();
    EXPECT_EQ(m.Zeilen()[2], (SWartungListenZeile{"A", "monatlich", "1", "2"}));
    CWartung gelesen{{uhr, meldungen, {}}};
    ASSERT_EQ(gelesen.Oeffne(dir.Pfad(), {}), EWartungGeoeffnet::Geladen);
    EXPECT_EQ(gelesen.Daten(), w.Daten());
}

TEST(WartungEinstellungsFelder, IdsValuesAndRefusedText)
{
    const auto felder = CWartungModell::EinstellungsFelder();
    std::vector<int> ids;
    for (const SFeld& fe : felder)
        ids.push_back(fe.nId);
    const std::vector<int> erwartet = {1627, 1628, 1629, 1630, 1631, 1632, 1633, 1634, 1635, 1636, 1637, 1638, 1639,
                                       1640, 1641, 1642, 1643, 1644, 1645, 1646, 1647, 1649, 1650, 1651, 1477};
    EXPECT_EQ(ids, erwartet);

    SWartungEinstellungen e;
    for (std::size_t i = 0; i < 8; ++i) {
        e.anStunden[i] = static_cast<std::int32_t>(i) * 3;
        e.anGrenzwert[i] = 100 + static_cast<std::int32_t>(i);
        e.abAktiv[i] = i % 3 != 0;
    }
    e.nBetriebsstunden = 4711;
    const auto werte = CWartungModell::Werte(e);
    ASSERT_EQ(werte.size(), felder.size());
    const auto zurueck = CWartungModell::Einstellungen(werte);
    EXPECT_EQ(zurueck.anStunden, e.anStunden);
    EXPECT_EQ(zurueck.anGrenzwert, e.anGrenzwert);
    EXPECT_EQ(zurueck.abAktiv, e.abAktiv);
    EXPECT_EQ(zurueck.nBetriebsstunden, 4711);

    // The texts as typed: a whole number within int or the generic message.
    std::vector<std::string> texte(felder.size(), "0");
    texte[3] = " 12 ";
    texte[24] = "-5";
    std::vector<double> gelesen;
    EXPECT_EQ(LeseFelder(felder, texte, gelesen).nIndex, -1);
    EXPECT_EQ(gelesen[3], 12.0);
    EXPECT_EQ(gelesen[24], -5.0);
    for (const char* falsch : {"1.5", "abc", "", "99999999999"}) {
        texte[9] = falsch;
        const auto fehler = LeseFelder(felder, texte, gelesen);
        EXPECT_EQ(fehler.nIndex, 9) << falsch;
        EXPECT_EQ(fehler.ergebnis.m_nMeldung, kMeldungGanzzahlErwartet) << falsch;
    }
}
