// The alarm engine on a fixed wall clock (01.02.03 04:05:06) and a temporary tree: the
// protocol's bytes line by line, the PLC's handshakes, deletions, the life-sign alarm, the help
// table and the age of old protocols.
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/plc/PlcTestUmgebung.h"
#include "kern/service/AlarmTabelle.h"
#include "kern/service/WartungDaten.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/TextDatei.h"
#include "testhilfe/AlteDatei.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* DATUM = " 01.02.03 04:05:06";
constexpr const char* FALLBACK = "kein Fehlerhilfstext vorhanden";

// The help file as the installation holds it (code page 1252): a comment, two lines of one
// number (the first is found), an unsorted order, an umlaut.
const std::string HILFE = "/* Fehlerhilfstexte\r\n"
                          "WA   01141 Programm abgebrochen\r\n"
                          "SMA  00123 Not-Aus bet\xE4tigt\r\n"
                          "WA   01020 Wartungsintervall f\xE4llig: Schmierung der Linearf\xFChrungen und "
                          "Kontrolle der Spindel, Filter wechseln\r\n"
                          "SVA  00123 zweite Zeile derselben Nummer\r\n"
                          "WA   01010 PLC antwortet nicht\r\n";

// A coming line's text padded to 90 characters, then date and time.
std::string Kommt(const std::string& text) { return text + std::string(90 - text.size(), ' ') + DATUM + "\r\n"; }

class CZeilenProtokoll : public IAlarmZeilenAnzeige, public IAlarmListenAnzeige {
public:
    void SetzeAlarm(const std::string& strText, int nKlasse) override { m_aZeile.emplace_back(strText, nKlasse); }
    void AktualisiereAlarme() override { ++m_nListe; }
    std::vector<std::pair<std::string, int>> m_aZeile;
    int m_nListe = 0;
};

class AlarmTabelle : public ::testing::Test {
protected:
    AlarmTabelle()
    {
        fs::create_directories(m_tmp / "prot");
        m_tmp.Lege("texte/Fehlerhilfstexte.txt", HILFE);
    }
    void SetUp() override
    {
        m_t.SetzeAlarmZeile(&m_anzeige);
        m_t.SetzeListenAnzeige(&m_anzeige);
        m_t.OnCreate();
        Neu();
    }

    // What the protocol of 01.02.03 gained since the last call.
    std::string Neu(const char* name = "PT_01_02_03.prt")
    {
        const std::string alles = plattform::LeseDateiBytes(m_tmp / "prot" / name).value_or("");
        std::string neu = alles.substr(std::min(m_nGelesen[name], alles.size()));
        m_nGelesen[name] = alles.size();
        return neu;
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            m_t.DiagnoseTimerProc();
    }
    std::vector<int> Aktiv() const
    {
        std::vector<int> a;
        for (const auto& e : m_t.AktiveAlarme())
            a.push_back(e.m_nSchluessel);
        return a;
    }
    // The PLC reports a code as coming or going and holds it until the PC acknowledges.
    void PlcMeldet(std::uint8_t k, std::uint8_t h, std::uint8_t ze, bool bKommt)
    {
        m_plc.plc.m_abNcAlarmCode = {k, h, ze};
        (bKommt ? m_plc.plc.m_bNcAlarmKommt : m_plc.plc.m_bNcAlarmGeht) = 1;
    }
    void PlcLaesstFallen()
    {
        m_plc.plc.m_bNcAlarmKommt = 0;
        m_plc.plc.m_bNcAlarmGeht = 0;
    }

    kervtest::CTempVerzeichnis m_tmp{"kerv_alarm"};
    std::string m_strProt = (m_tmp / "prot").string();
    std::string m_strTexte = (m_tmp / "texte").string();
    plattform::CFesteWanduhr m_uhr{{1, 2, 2003, 4, 5, 6}};
    CPlcTestUmgebung m_plc;
    CAlarmSpeicher m_ereignisse;
    CFehlerSammler m_fehler;
    CZeilenProtokoll m_anzeige;
    std::map<std::string, std::size_t> m_nGelesen;
    CAlarmTabelle m_t{{m_uhr, m_strProt, m_strTexte,
                       [](int n) -> std::string {
                           switch (n) {
                           case 32882: return "Maschine eingeschaltet";
                           case 33067: return FALLBACK;
                           case 33299: return "Fehlerhilfstexte fehlen";
                           case 34746: return "Keine Verbindung zur Maschine";
                           }
                           return "?";
                       },
                       m_fehler, m_ereignisse, m_plc.plc}};
};

TEST_F(AlarmTabelle, StartLineAndHelpTableSortedStablyWithoutComments)
{
    kervtest::CTempVerzeichnis tmp{"kerv_alarm"};
    tmp.Lege("texte/Fehlerhilfstexte.txt", HILFE);
    fs::create_directories(tmp / "prot");
    const std::string p = (tmp / "prot").string(), t = (tmp / "texte").string();
    CAlarmTabelle zweite{{m_uhr, p, t, [](int) { return std::string("Maschine eingeschaltet"); }, m_fehler,
                          m_ereignisse, m_plc.plc}};
    zweite.OnCreate();
    zweite.OnCreate(); // once per program start
    EXPECT_EQ(plattform::LeseDateiBytes(tmp / "prot/PT_01_02_03.prt"),
              "              Maschine eingeschaltet 01.02.03 04:05:06\r\n");
    const std::vector<std::string> erwartet = {
        "Maschine eingeschaltet",
        "SMA  00123 Not-Aus betätigt",
        "SVA  00123 zweite Zeile derselben Nummer",
        "WA   01010 PLC antwortet nicht",
        "WA   01020 Wartungsintervall fällig: Schmierung der Linearführungen und Kontrolle der Spindel, Filter wechseln",
        "WA   01141 Programm abgebrochen",
    };
    EXPECT_EQ(zweite.Hilfetexte(), erwartet);
    EXPECT_EQ(zweite.Hilfetext(50123), erwartet[1]);
    EXPECT_EQ(zweite.Hilfetext(11141), erwartet[5]);
    EXPECT_EQ(zweite.Hilfetext(11102), erwartet[0]);
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
}

TEST_F(AlarmTabelle, HelpLineNumberFromItsFirstDigit)
{
    const std::pair<const char*, int> faelle[] = {
        {"WA   01102 Text", 1102}, {"SMA  00123 x", 123}, {"ohne Ziffer", 0}, {"", 0},
        {"WA   12 Text", 12},      {"x123456", 12345},    {"A1b", 1},
    };
    for (const auto& [zeile, n] : faelle)
        EXPECT_EQ(CAlarmTabelle::ZeilenNummer(zeile), n) << zeile;
    EXPECT_EQ(CAlarmTabelle::FehlertextName(1102), "FT1102.txt");
    EXPECT_EQ(CAlarmTabelle::FehlertextName(7), "FT0007.txt");
    EXPECT_EQ(CAlarmTabelle::FehlertextName(0), "");
}

TEST_F(AlarmTabelle, ProgramMessagesComeOnceAndGoOnlyWhenDeleted)
{
    m_t.OnDiagnoseMeldung(1000); // no alarm
    Tick();
    EXPECT_EQ(Neu(), "");
    EXPECT_TRUE(Aktiv().empty());

    m_t.OnDiagnoseMeldung(1001);
    m_t.OnDiagnoseMeldung(1102);
    m_t.OnDiagnoseMeldung(1102); // a held message word: once per tick
    Tick();
    EXPECT_EQ(Neu(), Kommt("=> WA   11001 kein Fehlerhilfstext vorhanden") +
                         Kommt("=> WA   11102 kein Fehlerhilfstext vorhanden"));
    EXPECT_EQ(Aktiv(), (std::vector<int>{11102, 11001}));
    EXPECT_EQ(m_t.AktiveAlarme()[0].m_strText,
              Kommt("=> WA   11102 kein Fehlerhilfstext vorhanden").substr(3, 87 + 18));
    EXPECT_EQ(m_anzeige.m_aZeile.back(), std::make_pair(m_t.AktiveAlarme()[0].m_strText, 1));

    // Reported again while active: nothing; the empty table is shown once more, then rests.
    const int nListe = m_anzeige.m_nListe;
    m_t.OnDiagnoseMeldung(1102);
    Tick(3);
    EXPECT_EQ(Neu(), "");
    EXPECT_EQ(m_anzeige.m_nListe, nListe + 1);

    // Deleted: its going line in the same tick, not padded.
    m_t.OnLoeschen(11102);
    Tick();
    EXPECT_EQ(Neu(), std::string("## WA   11102 kein Fehlerhilfstext vorhanden") + DATUM + "\r\n");
    EXPECT_EQ(Aktiv(), (std::vector<int>{11001}));
    EXPECT_EQ(m_t.LoeschAlarm(), 0);

    // Reported again after the deletion: it comes again.
    m_t.OnDiagnoseMeldung(1102);
    Tick();
    EXPECT_EQ(Neu(), Kommt("=> WA   11102 kein Fehlerhilfstext vorhanden"));

    // A going line with a help line is that line unchanged; a delete of an unlisted key does
    // nothing.
    m_t.OnDiagnoseMeldung(1141);
    Tick();
    EXPECT_EQ(Neu(), Kommt("=> WA   11141 Programm abgebrochen"));
    m_t.OnLoeschen(11141);
    Tick();
    EXPECT_EQ(Neu(), std::string("## WA   01141 Programm abgebrochen") + DATUM + "\r\n");
    m_t.OnLoeschen(19999);
    Tick(2);
    EXPECT_EQ(Neu(), "");
    EXPECT_EQ(m_plc.plc.m_nAlarmLoeschen, 0);
}

TEST_F(AlarmTabelle, PlcAlarmComesIsAcknowledgedAndGoes)
{
    auto& p = m_plc.plc;
    PlcMeldet(5, 1, 0x23, true);
    Tick();
    EXPECT_EQ(Neu(), Kommt("=> SMA  50123 Not-Aus bet\xE4tigt"));
    EXPECT_EQ(Aktiv(), (std::vector<int>{50123}));
    EXPECT_EQ(p.m_bNcAlarmUebernommen, 1);
    EXPECT_EQ(m_anzeige.m_aZeile.back().second, 5); // red
    // Held until the PLC sees the acknowledgement: nothing more.
    Tick(3);
    EXPECT_EQ(Neu(), "");
    EXPECT_EQ(p.m_bNcAlarmUebernommen, 1);
    PlcLaesstFallen();
    Tick();
    EXPECT_EQ(p.m_bNcAlarmUebernommen, 0);

    // Going for an inactive key and coming for an active one: acknowledged, nothing else.
    PlcMeldet(5, 1, 0x23, true);
    Tick();
    EXPECT_EQ(p.m_bNcAlarmUebernommen, 1);
    PlcLaesstFallen();
    PlcMeldet(2, 0, 0x07, false);
    Tick();
    EXPECT_EQ(p.m_bNcAlarmUebernommen, 1);
    PlcLaesstFallen();
    Tick();
    EXPECT_EQ(Neu(), "");

    PlcMeldet(5, 1, 0x23, false);
    Tick();
    EXPECT_EQ(Neu(), std::string("## SMA  00123 Not-Aus bet\xE4tigt") + DATUM + "\r\n");
    EXPECT_TRUE(Aktiv().empty());
    EXPECT_EQ(m_anzeige.m_aZeile.back(), std::make_pair(std::string(), 0)); // green
}

TEST_F(AlarmTabelle, AllPlcAlarmsGoProgramMessagesStay)
{
    PlcMeldet(5, 1, 0x23, true);
    m_t.OnDiagnoseMeldung(1102);
    Tick();
    PlcLaesstFallen();
    PlcMeldet(2, 0, 0x07, true);
    Tick();
    PlcLaesstFallen();
    Tick();
    EXPECT_EQ(Aktiv(), (std::vector<int>{50123, 20007, 11102}));
    Neu();
    m_plc.plc.m_bNcAlarmeAlleGehen = 1;
    Tick();
    EXPECT_EQ(Aktiv(), (std::vector<int>{11102}));
    EXPECT_EQ(Neu(), std::string("## SMA  00123 Not-Aus bet\xE4tigt") + DATUM + "\r\n" +
                         "## SFA  20007 kein Fehlerhilfstext vorhanden" + DATUM + "\r\n");
}

TEST_F(AlarmTabelle, DeletingAPlcAlarmAsksThePlcAndWaitsForItsGoing)
{
    auto& p = m_plc.plc;
    PlcMeldet(5, 1, 0x23, true);
    Tick();
    PlcLaesstFallen();
    Tick(2);
    Neu();

    m_t.OnLoeschen(50123);
    Tick();
    EXPECT_EQ(p.m_abAlarmNummer, (std::array<std::uint8_t, 3>{0x05, 0x01, 0x23}));
    EXPECT_EQ(p.m_bAlarmNummerAnstehend, 1);
    EXPECT_EQ(m_t.LoeschAlarm(), 50123);
    // A second request waits while this one is under way.
    m_t.OnLoeschen(50123);
    Tick(2);
    EXPECT_EQ(Aktiv(), (std::vector<int>{50123})); // listed until the PLC reports the going
    EXPECT_EQ(p.m_nAlarmLoeschen, 50123);

    p.m_bAlarmNummerQuittiert = 1;
    Tick();
    EXPECT_EQ(p.m_bAlarmNummerAnstehend, 0);
    EXPECT_EQ(m_t.LoeschAlarm(), 0);
    // The waiting request is taken, but waits while the acknowledgement is still up.
    Tick();
    EXPECT_EQ(m_t.LoeschAlarm(), 50123);
    EXPECT_EQ(p.m_bAlarmNummerAnstehend, 0);
    p.m_bAlarmNummerQuittiert = 0;
    PlcMeldet(5, 1, 0x23, false);
    Tick();
    EXPECT_EQ(p.m_bAlarmNummerAnstehend, 1);
    EXPECT_TRUE(Aktiv().empty());
    EXPECT_EQ(Neu(), std::string("## SMA  00123 Not-Aus bet\xE4tigt") + DATUM + "\r\n");
}

TEST_F(AlarmTabelle, LifeSignAlarmComesOnceAndDeletingItClearsTheFault)
{
    auto& p = m_plc.plc;
    p.m_bLebenszeichenFehler = 1;
    PlcMeldet(5, 1, 0x23, true); // not read meanwhile
    Tick(4);
    EXPECT_EQ(Neu(), Kommt("=> WA   11010 PLC antwortet nicht"));
    EXPECT_EQ(Aktiv(), (std::vector<int>{11010}));
    EXPECT_EQ(p.m_bNcAlarmUebernommen, 0);

    // The tick that accepts its deletion reads the PLC again.
    m_t.OnLoeschen(11010);
    Tick();
    EXPECT_EQ(p.m_bLebenszeichenFehler, 0);
    // Slots in the order of the steps: the PLC's report, then the deletion.
    EXPECT_EQ(Neu(), Kommt("=> SMA  50123 Not-Aus bet\xE4tigt") + "## WA   01010 PLC antwortet nicht" + DATUM +
                         "\r\n");
    PlcLaesstFallen();
    p.m_bLebenszeichenFehler = 1; // the next check fails again
    Tick(3);
    EXPECT_EQ(Neu(), Kommt("=> WA   11010 PLC antwortet nicht"));
}

TEST_F(AlarmTabelle, GoingWithoutHelpLineCarriesTheKeysOwnClass)
{
    // PLC alarms of every class without a help line: the going line names the class the
    // coming line named.
    struct SFall {
        std::uint8_t nKlasse;
        const char* strGeht;
    };
    const SFall faelle[] = {
        {5, "## SMA  50124 kein Fehlerhilfstext vorhanden"},
        {4, "## SFVA 40124 kein Fehlerhilfstext vorhanden"},
        {3, "## SVA  30124 kein Fehlerhilfstext vorhanden"},
        {2, "## SFA  20124 kein Fehlerhilfstext vorhanden"},
        {0, "## 0    00124 kein Fehlerhilfstext vorhanden"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.strGeht);
        PlcMeldet(f.nKlasse, 1, 0x24, true);
        Tick();
        PlcLaesstFallen();
        Tick();
        EXPECT_EQ(Neu().substr(0, 8), std::string("=> ") + std::string(f.strGeht).substr(3, 5));
        PlcMeldet(f.nKlasse, 1, 0x24, false);
        Tick();
        PlcLaesstFallen();
        Tick();
        EXPECT_EQ(Neu(), std::string(f.strGeht) + DATUM + "\r\n");
        EXPECT_TRUE(Aktiv().empty());
    }
}

TEST_F(AlarmTabelle, AlarmLineShowsTheHighestPendingAlarmAndTheLostLinkFirst)
{
    const std::string weg = "Keine Verbindung zur Maschine" + std::string(DATUM);
    auto zeile = [&] { return m_anzeige.m_aZeile.back(); };
    auto text = [&](int k) {
        for (const auto& e : m_t.AktiveAlarme())
            if (e.m_nSchluessel == k)
                return e.m_strText;
        return std::string("not active");
    };
    m_t.OnDiagnoseMeldung(1020);
    Tick();
    ASSERT_EQ(zeile(), std::make_pair(text(11020), 1));

    // Down: the link first, also after later processing steps and over a red PLC alarm.
    m_t.VerbindungGemeldet(false);
    EXPECT_EQ(zeile(), std::make_pair(weg, CAlarmTabelle::KLASSE_VERBINDUNG));
    m_t.OnDiagnoseMeldung(1029);
    PlcMeldet(5, 1, 0x23, true);
    Tick(3);
    EXPECT_EQ(Aktiv(), (std::vector<int>{50123, 11029, 11020}));
    EXPECT_EQ(zeile(), std::make_pair(weg, CAlarmTabelle::KLASSE_VERBINDUNG));
    // Reported again while down: the time it went down stays.
    m_uhr.Stelle({1, 2, 2003, 4, 6, 0});
    m_t.VerbindungGemeldet(false);
    EXPECT_EQ(zeile().first, weg);
    EXPECT_TRUE(m_t.VerbindungUnterbrochen());

    // Back: redrawn at once from what is pending, without a processing step.
    m_t.VerbindungGemeldet(true);
    EXPECT_FALSE(m_t.VerbindungUnterbrochen());
    EXPECT_EQ(zeile(), std::make_pair(text(50123), 5));
    PlcLaesstFallen();
    PlcMeldet(5, 1, 0x23, false);
    Tick(2);
    EXPECT_EQ(zeile(), std::make_pair(text(11029), 1));
    m_t.OnLoeschen(11029);
    Tick();
    EXPECT_EQ(zeile(), std::make_pair(text(11020), 1)); // the maintenance warning still pending
    m_t.OnLoeschen(11020);
    Tick();
    EXPECT_EQ(zeile(), std::make_pair(std::string(), 0));

    // Nothing pending: down is red, back is green; the protocol knows nothing of it.
    Neu();
    m_t.VerbindungGemeldet(false);
    EXPECT_EQ(zeile().second, CAlarmTabelle::KLASSE_VERBINDUNG);
    m_t.VerbindungGemeldet(true);
    EXPECT_EQ(zeile(), std::make_pair(std::string(), 0));
    Tick(2);
    EXPECT_EQ(Neu(), "");
    EXPECT_TRUE(Aktiv().empty());
}

TEST_F(AlarmTabelle, PlcCodeWithADigitAboveNineIsAcknowledgedIgnoredAndReportedOnce)
{
    PlcMeldet(5, 1, 0x2A, true);
    Tick(5);
    EXPECT_EQ(m_plc.plc.m_bNcAlarmUebernommen, 1);
    EXPECT_TRUE(Aktiv().empty());
    EXPECT_EQ(Neu(), "");
    ASSERT_EQ(m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_nFehlerort, 8001);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_strWert, "05 01 2A");
    PlcLaesstFallen();
    Tick();
    PlcMeldet(0x0B, 0, 0x01, true);
    Tick();
    EXPECT_EQ(m_fehler.m_aFehler.size(), 2u);
}

TEST_F(AlarmTabelle, MoreThanFiftyEventsInOneTickLoseTheSurplus)
{
    for (int n = 2001; n <= 2051; ++n)
        m_t.OnDiagnoseMeldung(n);
    Tick();
    EXPECT_EQ(m_t.AktiveAlarme().size(), 50u);
    EXPECT_FALSE(m_t.IstAktiv(12051));
    EXPECT_EQ(m_t.AktiveAlarme().front().m_nSchluessel, 12050);
}

TEST_F(AlarmTabelle, LongHelpTextIsCutSoTheDateStartsAtColumn91)
{
    m_t.OnDiagnoseMeldung(1020);
    Tick();
    const std::string z = Neu();
    ASSERT_EQ(z.size(), 90u + 18u + 2u);
    EXPECT_EQ(z.substr(0, 90), "=> WA   11020 Wartungsintervall f\xE4llig: Schmierung der Linearf\xFChrungen und "
                               "Kontrolle der S");
    EXPECT_EQ(z.substr(90), std::string(DATUM) + "\r\n");
}

TEST_F(AlarmTabelle, AfterMidnightTheNextDaysFileWithoutStartLine)
{
    m_t.OnDiagnoseMeldung(1141);
    m_uhr.Stelle({2, 2, 2003, 0, 0, 1});
    Tick();
    EXPECT_EQ(Neu(), "");
    EXPECT_EQ(Neu("PT_02_02_03.prt"), "=> WA   11141 Programm abgebrochen" + std::string(56, ' ') +
                                          " 02.02.03 00:00:01\r\n");
}

TEST_F(AlarmTabelle, ProtocolsOlderThan31WholeDaysGoAtStartAndAfterEachStep)
{
    const auto jetzt = std::chrono::system_clock::from_time_t(CAlarmTabelle::AlsZeit(m_uhr.Jetzt()));
    auto lege = [&](const char* name, std::chrono::seconds alter) {
        const fs::path p = m_tmp.Lege(std::string("prot/") + name, "x\r\n");
        fs::last_write_time(p, std::chrono::file_clock::from_sys(jetzt - alter));
    };
    using namespace std::chrono_literals;
    lege("PT_01_01_03.prt", 30 * 24h + 23h);
    lege("PT_31_12_02.prt", 31 * 24h);
    lege("alt.PRT", 40 * 24h);
    lege("alt.txt", 40 * 24h);
    m_t.OnDiagnoseMeldung(1141);
    Tick();
    EXPECT_TRUE(fs::exists(m_tmp / "prot/PT_01_01_03.prt"));
    EXPECT_FALSE(fs::exists(m_tmp / "prot/PT_31_12_02.prt"));
    EXPECT_FALSE(fs::exists(m_tmp / "prot/alt.PRT"));
    EXPECT_TRUE(fs::exists(m_tmp / "prot/alt.txt"));
    EXPECT_TRUE(fs::exists(m_tmp / "prot/PT_01_02_03.prt"));
}

// A protocol restored with a time before 1882 (a memory file system keeps it) has no age the
// clocks can tell: it stays, at the start and after a step, while an old one goes.
TEST_F(AlarmTabelle, AProtocolDatedBeforeTheFileClockStays)
{
    const auto dir = kervtest::SpeicherVerzeichnis("kerv_prot");
    const fs::path uralt = dir->Lege("PT_01_03_33.prt", "x\r\n");
    const fs::path alt = dir->Lege("PT_01_12_02.prt", "x\r\n");
    if (!kervtest::SetzeDateiZeit(uralt, kervtest::k1833))
        GTEST_SKIP() << "the file system of " << dir->Pfad() << " clamps a time of 1833";
    const std::int64_t jetzt = CAlarmTabelle::AlsZeit(m_uhr.Jetzt());
    ASSERT_TRUE(kervtest::SetzeDateiZeit(alt, jetzt - 40 * 86400));
    const std::string strProt = dir->Pfad().string();
    CAlarmTabelle t{{m_uhr, strProt, m_strTexte, [](int) { return std::string("Maschine eingeschaltet"); },
                     m_fehler, m_ereignisse, m_plc.plc}};
    t.OnCreate();
    EXPECT_TRUE(fs::exists(uralt));
    EXPECT_FALSE(fs::exists(alt));
    dir->Lege("PT_01_12_02.prt", "x\r\n");
    ASSERT_TRUE(kervtest::SetzeDateiZeit(alt, jetzt - 40 * 86400));
    t.OnDiagnoseMeldung(1141);
    t.DiagnoseTimerProc();
    EXPECT_TRUE(fs::exists(uralt));
    EXPECT_FALSE(fs::exists(alt));
}

TEST_F(AlarmTabelle, GoingInTheTickAfterItsComingIsNotHeldBack)
{
    // Identical tables in two steps: the second still runs.
    PlcMeldet(5, 1, 0x23, true);
    Tick();
    PlcLaesstFallen();
    Tick();
    m_t.OnDiagnoseMeldung(1102);
    Tick();
    m_t.OnLoeschen(11102);
    Tick();
    EXPECT_EQ(m_t.AlarmeAlt()[0], 11102);
    m_t.OnDiagnoseMeldung(1102);
    Tick();
    EXPECT_TRUE(m_t.IstAktiv(11102));
}

TEST(AlarmTabelleOhneDateien, MissingHelpFileIsReportedOnceAndAlarmsStillCome)
{
    kervtest::CTempVerzeichnis tmp{"kerv_alarm"};
    const std::string prot = (tmp / "prot").string(), texte = (tmp / "fehlt").string();
    plattform::CFesteWanduhr uhr{{1, 2, 2003, 4, 5, 6}};
    CPlcTestUmgebung plc;
    CAlarmSpeicher e;
    CFehlerSammler fehler;
    CAlarmTabelle t{{uhr, prot, texte, [](int n) { return n == 33067 ? std::string(FALLBACK) : std::to_string(n); },
                     fehler, e, plc.plc}};
    t.OnCreate();
    ASSERT_EQ(fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(fehler.m_aFehler[0].m_nFehlerort, 8001);
    EXPECT_EQ(fehler.m_aFehler[0].m_nFehlerNr, 1);
    EXPECT_EQ(fehler.m_aFehler[0].m_strInfo, "33299");
    // The protocol directory is missing too: the lines are lost, the alarm is not.
    t.OnDiagnoseMeldung(1102);
    t.DiagnoseTimerProc();
    ASSERT_EQ(t.AktiveAlarme().size(), 1u);
    EXPECT_EQ(t.AktiveAlarme()[0].m_strText.substr(0, 41), "WA   11102 kein Fehlerhilfstext vorhanden");
    EXPECT_EQ(fehler.m_aFehler.size(), 1u);
    EXPECT_FALSE(fs::exists(tmp / "prot"));
}

} // namespace

// Every alarm number the program itself raises (a new diagnosis number adds its row here) has
// its help line in the demo installation, in German and in English: the line, the list and the
// protocol never fall back to "kein Fehlerhilfstext vorhanden" for them, and the description
// fits the coming line without being cut.
TEST(AlarmTabelleDemo, EveryAlarmTheProgramRaisesHasItsHelpLine)
{
    std::vector<int> nummern = {
        CAlarmTabelle::DIAG_PLC_LEBENSZEICHEN,
        CWartung::kDiagnoseFaellig,
        DIAG_PROGRAMM_BEREITS_AKTIV,
        DIAG_NC_DATEI_OEFFNEN,
        DIAG_NC_DATEI_LESEN,
        DIAG_INHALTSDATEI_OEFFNEN,
        DIAG_BEFEHL_SENDEN,
        DIAG_BEFEHL_SENDEN_PLC,
        DIAG_REAKTION_TELEGRAMMTYP,
        DIAG_REAKTION_FUELLBYTE,
        DIAG_REAKTION_BEFEHL,
        DIAG_REAKTION_KOPF_UNZULAESSIG,
        DIAG_REAKTION_EMPFANG_GESPERRT,
        DIAG_REAKTION_TELEGRAMMLAENGE,
        DIAG_REAKTION_TELEGRAMMSEQUENZ,
        DIAG_FALSCHES_AS512_TELEGRAMM,
        DIAG_REAKTION_ZEITUEBERSCHREITUNG,
        DIAG_ANTWORT_ZEITUEBERSCHREITUNG,
        DIAG_NC_PROGRAMM_ERZEUGEN,
        DIAG_NC_PROGRAMM_UEBERTRAGEN,
        DIAG_NC_PROGRAMM_ABGEBROCHEN,
        DIAG_HAUPTPROGRAMM_ABGEBROCHEN,
    };
    for (int nCode = 120; nCode <= 139; ++nCode) // the NC's error jobs, by their mapped code
        nummern.push_back(DIAG_NC_FEHLER_BASIS + nCode);

    const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/Zedivorev";
    for (const char* sprache : {"_fehlertexte_d", "_fehlertexte_e"}) {
        plattform::CTextLeser leser;
        ASSERT_TRUE(leser.Oeffne(demo / sprache / "Fehlerhilfstexte.txt")) << sprache;
        const auto hilfe = CAlarmTabelle::BaueHilfetexte(leser.Zeilen(), FALLBACK);
        for (const int n : nummern) {
            const int k = CAlarmTabelle::ALARMBASIS_WA + n;
            const auto it = std::find_if(hilfe.begin() + 1, hilfe.end(), [n](const std::string& z) {
                return CAlarmTabelle::ZeilenNummer(z) == n;
            });
            ASSERT_NE(it, hilfe.end()) << sprache << ": " << k;
            // Class, blank, five digits, blank: the layout the protocol and the lists cut.
            EXPECT_EQ(it->substr(0, 11), CAlarmTabelle::KlassenText(k) + " 0" + std::to_string(n) + " ")
                << sprache << ": " << *it;
            EXPECT_LE(plattform::Utf8Laenge(*it) - 11, 76u) << sprache << ": " << *it;
        }
    }
}
