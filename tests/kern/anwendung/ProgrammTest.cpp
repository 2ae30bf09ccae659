// The program's whole assembly without windows on a copy of the demo installation: the real
// start-up over quiet ports, the tick, a pass set up and taken off through the production
// services, the shutdown and the teardown; on a machine installation also the link owner's
// threads talking to the machine simulator, which the teardown must end before the PLC image
// they write goes.
#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/konfiguration/KonfigurationDoc.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/service/AlarmTabelle.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"
#include "testhilfe/DemoKopie.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/Frist.h"

#include "Maschinensimulator.h"
#include "Pty.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string Texte(const std::vector<std::string>& a)
{
    std::string s;
    for (const std::string& t : a)
        s += t + "\n";
    return s;
}

class ProgrammAufDemo : public ::testing::Test {
protected:
    // The program's start-up as Kerv runs it, the windows replaced by quiet ports.
    bool Starte(const plattform::IUhr* uhr)
    {
        CProgrammPorts ports = m_ports.Ports();
        ports.uhr = uhr;
        m_programm.Baue(ports);
        return m_programm.App().InitInstance(
            CStartUmgebung{m_kopie.m_Programm, m_kopie.m_Temp / "Kerv.sperre", m_kopie.m_Wurzel.string()});
    }

    // Everything the program built is gone again.
    void PruefeAbgebaut()
    {
        const CProgrammKontext& k = m_programm.Kontext();
        EXPECT_EQ(m_programm.AppFallsGebaut(), nullptr);
        EXPECT_EQ(k.g_PlcDaten, nullptr);
        EXPECT_EQ(k.g_Koordination, nullptr);
        EXPECT_EQ(k.g_StatusDatei, nullptr);
        EXPECT_EQ(k.g_aBgKopfdaten, nullptr);
        EXPECT_EQ(k.g_lstBasisDateien, nullptr);
        EXPECT_EQ(k.g_aMakroListenElemente, nullptr);
        EXPECT_EQ(k.g_aProfilDaten, nullptr);
        EXPECT_EQ(k.m_KonfigurationZeiger.g_pZedivorevDaten, nullptr);
        EXPECT_EQ(k.g_pWzDatenArray, nullptr);
    }

    CDemoKopie m_kopie;
    CFehlerSammler m_fehler;
    CProgramm m_programm;
    CStillePorts m_ports{m_programm, m_fehler};
};

TEST_F(ProgrammAufDemo, StartsTicksSetsAPassUpAndTakesItOffThenTearsDown)
{
    plattform::CStellbareUhr uhr;
    ASSERT_TRUE(Starte(&uhr)) << Texte(m_ports.m_aMeldungen);
    CProgrammKontext& k = m_programm.Kontext();
    // What the start-up loads, and the documents the configuration and tool screens open.
    EXPECT_EQ(m_programm.BasisDateien().Anzahl(), 16u);
    EXPECT_EQ(m_programm.Makros().size(), 10u);
    EXPECT_EQ(m_programm.Profile().size(), 5u);
    EXPECT_GT(m_programm.BgKopfListe().Anzahl(), 0u);
    ASSERT_NE(k.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung, nullptr);
    ASSERT_NE(k.g_pWzDatenArray, nullptr);
    EXPECT_EQ(m_programm.Kommunikation(), nullptr) << "an office installation has no link";

    CKoordinationsTakt takt(m_programm.PlcZyklus(), m_programm.KoordinationsZyklus());
    const auto Ticke = [&](int n) {
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(takt.Tick());
            uhr.Vorstellen(100ms);
        }
    };
    Ticke(10);

    // A pass of the demo, evaluated in the program's environment, set up through the
    // production services: its clamp mask reaches the PLC image.
    ASSERT_TRUE(m_programm.Auswertung().Aktualisiere()) << "configuration and tool table are open";
    CBgDaten bg;
    bg.m_pUmgebung = &m_programm.Auswertung().Basis();
    ASSERT_EQ(bg.LeseDatei(fs::path(k.m_Verzeichnisse.g_strAuftragVerzeichnis) / "BG000002.01", 8), 0)
        << ::testing::PrintToString(bg.m_Fehler.m_Daten);
    ASSERT_NE(bg.m_nStatus, CBgDaten::STATUS_FEHLER);
    const CAufspannplatzUmgebung* u = m_programm.Produktion().RuestUmgebung();
    ASSERT_NE(u, nullptr);
    CAufspannplatzVerwaltung& plaetze = *k.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    std::vector<char> versuche(plaetze.m_aAufspannplaetze.size(), 1);
    const short nPlatz = plaetze.Ruesten(bg, versuche, false, true, *u);
    ASSERT_GE(nPlatz, 0) << plaetze.m_FehlerInfo.m_Daten.m_nFehlerort;
    const CAufspannplatz& platz = plaetze.m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)];
    EXPECT_NE(platz.m_nSpannbockMaske, 0);
    EXPECT_EQ(k.g_PlcDaten->Abbild()[271 + static_cast<std::size_t>(platz.m_nSpannbockgruppe)],
              static_cast<std::uint8_t>(platz.m_nSpannbockMaske));
    const auto nIndex = static_cast<std::size_t>(nPlatz);
    EXPECT_EQ(m_programm.Produktion().BgNamen(nIndex), std::vector<std::string>{"BG000002.01"});
    Ticke(10);

    EXPECT_EQ(m_programm.Produktion().Abruesten(nIndex), 0);
    EXPECT_TRUE(m_programm.Produktion().BgNamen(nIndex).empty());
    Ticke(3);

    EXPECT_EQ(m_programm.App().ExitInstance(), 0);
    m_ports.SchliesseDokumente();
    m_programm.Abbau();
    PruefeAbgebaut();
    EXPECT_TRUE(m_fehler.m_aFehler.empty()) << ::testing::PrintToString(m_fehler.m_aFehler);
}

// The machine at the far end of a pseudo-terminal: the simulated NC and PLC, the PLC sending
// its inputs every 20 ms; each line of the simulator's trace wakes a waiting test.
class CMaschine {
public:
    explicit CMaschine(const fs::path& ncVerzeichnis)
    {
        if (!m_pty.Oeffne())
            throw std::runtime_error("no pseudo-terminal");
        maschinensimulator::SOptionen o;
        o.ncVerzeichnis = ncVerzeichnis;
        o.nPlcTaktMs = 20;
        m_sim = std::make_unique<maschinensimulator::CMaschinensimulator>(
            m_pty.Master(), m_uhr, o, [this](const std::string&) { m_wecker.Wecke(); });
        m_sim->Starte();
    }
    ~CMaschine() { m_sim->Stoppe(); }
    const std::string& Geraet() const { return m_pty.Gegenseite(); }

    // True once the PLC has had n telegrams of the program and n reactions to its own; ticke
    // runs between the simulator's trace lines.
    bool WarteAufVerkehr(int n, const std::function<void()>& ticke)
    {
        return kervtest::WarteBis(
            [&] {
                const auto z = m_sim->Zaehler();
                if (z.nTelegramme >= n && z.nReaktionen >= n)
                    return true;
                ticke();
                return false;
            },
            60s, &m_wecker);
    }

private:
    plattform::CSystemUhr m_uhr;
    maschinensimulator::CPty m_pty;
    kervtest::CWecker m_wecker;
    std::unique_ptr<maschinensimulator::CMaschinensimulator> m_sim;
};

TEST_F(ProgrammAufDemo, OnAMachineTheStartUpStartsTheLinkAndTheTeardownEndsItWhileItTalks)
{
    // The machine's settings; its NC port is the simulator's pseudo-terminal.
    CMaschine maschine(m_kopie.m_Temp.Pfad());
    const fs::path konfig = m_kopie.m_Wurzel / "_konfiguration";
    fs::copy_file(fs::path(KERV_QUELLEN) / "daten/demo/maschine/Konfiguration.txt", konfig / "Konfiguration.txt",
                  fs::copy_options::overwrite_existing);
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(konfig / "Schnittstellen.txt", "COM4=" + maschine.Geraet() + "\r\n"));
    ASSERT_TRUE(Starte(nullptr)) << Texte(m_ports.m_aMeldungen);
    EXPECT_EQ(m_programm.Kontext().m_Konfiguration.g_nSoftwareTyp, ID_TYP_MASCHINE);
    IPtpKommu* kommu = m_programm.Kommunikation();
    ASSERT_NE(kommu, nullptr);
    EXPECT_NE(kommu->RuestenThread(), nullptr);

    // The link's threads write the PLC image while the user-interface side ticks.
    CKoordinationsTakt takt(m_programm.PlcZyklus(), m_programm.KoordinationsZyklus());
    ASSERT_TRUE(maschine.WarteAufVerkehr(3, [&] { takt.Tick(); }));
    EXPECT_TRUE(m_programm.Kontext().g_PlcDaten->m_bVerbindungOffen);

    // No ExitInstance: the teardown alone stops the threads, before the PLC data goes.
    m_programm.Abbau();
    m_ports.SchliesseDokumente();
    PruefeAbgebaut();
    EXPECT_EQ(m_programm.Kommunikation(), nullptr);
}

// A screen showing the head list, recording what it is told.
class CListenFenster final : public IBgListenFenster {
public:
    void AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName) override
    {
        m_aAufrufe.push_back(std::to_string(static_cast<int>(fenster)) + "/" + std::to_string(nHinweis) + "/" +
                             (pBgName ? *pBgName : std::string("-")));
    }
    std::vector<std::string> m_aAufrufe;
};

// The alarm line as the diagnosis screen would show it: the last text and class it was given.
class CAlarmZeile final : public IAlarmZeilenAnzeige {
public:
    void SetzeAlarm(const std::string& strText, int nKlasse) override
    {
        m_strText = strText;
        m_nKlasse = nKlasse;
        ++m_nAufrufe;
    }
    std::string m_strText;
    int m_nKlasse = 0;
    int m_nAufrufe = 0;
};

// Without any screen the tick starts the alarm engine and steps it every 250 ms of the
// program's clock: an alarm the PLC reports in its image reaches the alarm line.
TEST_F(ProgrammAufDemo, AnNcAlarmTickedIntoThePlcImageReachesTheAlarmLineWithoutAScreen)
{
    plattform::CStellbareUhr uhr;
    ASSERT_TRUE(Starte(&uhr)) << Texte(m_ports.m_aMeldungen);
    CAlarmZeile zeile;
    m_programm.SetzeAlarmZeile(&zeile);
    // Registered, the line shows at once what is pending: nothing.
    ASSERT_EQ(zeile.m_nAufrufe, 1);
    EXPECT_EQ(zeile.m_nKlasse, 0);
    CAlarmTabelle& alarme = *m_programm.AlarmTabelle();
    // A machine PC whose link is down: the PLC cycle works on the image as it stands.
    m_programm.Kontext().m_Konfiguration.g_nSoftwareTyp = ID_TYP_MASCHINE;
    m_programm.Konfiguration()->m_ZedivorevDatenTyp.m_bNcSchnittstelleAktiv = 1;
    CKoordinationsTakt takt(m_programm.PlcZyklus(), m_programm.KoordinationsZyklus());
    EXPECT_FALSE(alarme.Gestartet());
    ASSERT_TRUE(takt.Tick());
    EXPECT_TRUE(alarme.Gestartet()) << "the first tick starts the engine";

    // Emergency stop (SMA 00123): class 5, hundreds 1, tens and ones 0x23; bit 4.0 "comes".
    const std::uint8_t ein[] = {5, 1, 0x23, 1};
    ASSERT_TRUE(m_programm.Kontext().g_PlcDaten->Abbild().UebernimmPlcDaten(1, ein));
    // Ticks without the clock moving: the PLC cycle takes the image in, the engine waits for
    // its step.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(takt.Tick());
    EXPECT_EQ(zeile.m_nAufrufe, 1);
    uhr.Vorstellen(std::chrono::milliseconds(250));
    ASSERT_TRUE(takt.Tick());
    ASSERT_EQ(zeile.m_nAufrufe, 2);
    EXPECT_EQ(zeile.m_strText.rfind("SMA  50123 Not-Aus betätigt", 0), 0u) << zeile.m_strText;
    EXPECT_EQ(zeile.m_nKlasse, 5);
    EXPECT_TRUE(alarme.IstAktiv(50123));
    // Taken over: the next cycle tells the PLC.
    ASSERT_TRUE(takt.Tick());
    EXPECT_TRUE(m_programm.Kontext().g_PlcDaten->Abbild().Bit(plc::kAusNcAlarmUebernommen));
    m_programm.SetzeAlarmZeile(nullptr);
}

// The maintenance archive opens with the configuration at the start: the demo's counters stand
// at 660 minutes, past the 10-hour interval, so the engine raises 1020 in the alarm line on the
// first ticks, with no maintenance or diagnosis screen ever opened.
TEST_F(ProgrammAufDemo, ADueMaintenanceIntervalRaises1020WithoutAnyScreen)
{
    plattform::CStellbareUhr uhr;
    ASSERT_TRUE(Starte(&uhr)) << Texte(m_ports.m_aMeldungen);
    CWartung& w = *m_programm.Wartung();
    ASSERT_TRUE(w.IstOffen());
    EXPECT_EQ(w.Pfad(), fs::path(m_programm.Kontext().m_Verzeichnisse.g_strKonfigurationVerzeichnis) / "Wartung_1");
    EXPECT_TRUE(w.Zeile(0).bAlarm);
    CAlarmZeile zeile;
    m_programm.SetzeAlarmZeile(&zeile);

    CKoordinationsTakt takt(m_programm.PlcZyklus(), m_programm.KoordinationsZyklus());
    // The first tick starts the engine, the fourth (300 ms on) is its first step.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(takt.Tick());
        uhr.Vorstellen(std::chrono::milliseconds(100));
    }
    // Reported while the start-up opened the archive, before the engine started: kept for it.
    EXPECT_TRUE(m_programm.AlarmTabelle()->IstAktiv(CAlarmTabelle::ALARMBASIS_WA + CWartung::kDiagnoseFaellig));
    EXPECT_EQ(zeile.m_strText.rfind("WA   11020 Wartungsintervall fällig", 0), 0u) << zeile.m_strText;
    EXPECT_EQ(zeile.m_nKlasse, 1);
    m_programm.SetzeAlarmZeile(nullptr);
}

// The maintenance intervals count the running time the coordination reports, after every
// coordination cycle, whether or not a screen shows them; a standstill counts nothing.
TEST_F(ProgrammAufDemo, TheMaintenanceIntervalsCountWhileTheCoordinationReportsTheMachineRunning)
{
    plattform::CStellbareUhr uhr;
    ASSERT_TRUE(Starte(&uhr)) << Texte(m_ports.m_aMeldungen);
    CWartung* w = m_programm.Wartung();
    ASSERT_NE(w, nullptr);
    const fs::path verzeichnis = m_kopie.m_Temp.Pfad() / "wartung";
    fs::create_directories(verzeichnis);
    ASSERT_EQ(w->Oeffne(verzeichnis, [] { return true; }), EWartungGeoeffnet::Angelegt);

    CPlcDaten& plc = *m_programm.Kontext().g_PlcDaten;
    IKoordinationsZyklus& zyklus = m_programm.KoordinationsZyklus();
    struct SSchritt {
        std::uint8_t bLaeuft;
        std::chrono::minutes dauer;
        std::int32_t nZaehlerDanach;
        bool bFaellig;
    };
    // The 10-hour interval: a standstill between the runs counts nothing.
    const SSchritt aSchritte[] = {
        {1, 659min, 659, false},
        {0, 120min, 659, false},
        {1, 1min, 660, true},
    };
    for (const SSchritt& s : aSchritte) {
        plc.m_bNcProgrammLaeuft = s.bLaeuft;
        zyklus.Zyklus(); // tells the intervals the state, the tick starts or stops counting
        uhr.Vorstellen(s.dauer);
        zyklus.Zyklus();
        EXPECT_EQ(w->Zeile(0).nZaehler, s.nZaehlerDanach) << s.dauer.count();
        EXPECT_EQ(w->Zeile(0).bAlarm, s.bFaellig) << s.dauer.count();
    }
    // Counted and stored beside the others' counters.
    EXPECT_EQ(w->Daten().m_nBetriebsminuten, 660);
    EXPECT_EQ(fs::file_size(verzeichnis / "Wartung_1"), 121u);
    m_programm.Abbau();
    EXPECT_EQ(m_programm.Wartung(), nullptr);
}

TEST(Programm, TheHeadListRefreshesEachRegisteredScreenOnceUntilItWithdraws)
{
    CFehlerSammler fehler;
    CProgramm programm;
    CStillePorts ports(programm, fehler);
    programm.Baue(ports.Ports());
    CListenFenster a, b;
    programm.MeldeBgListenFensterAn(a);
    programm.MeldeBgListenFensterAn(b);
    programm.MeldeBgListenFensterAn(a);
    CBgKopfdaten kopf;
    kopf.m_strBgName = "BG000042.01";
    programm.BgKopfListe().AktualisiereBgKopfListe(0, &kopf);
    const std::vector<std::string> erwartet = {"0/1/BG000042.01", "1/1/BG000042.01", "2/0/-"};
    EXPECT_EQ(a.m_aAufrufe, erwartet);
    EXPECT_EQ(b.m_aAufrufe, erwartet);

    programm.MeldeBgListenFensterAb(a);
    programm.BgKopfListe().AktualisiereBgKopfListe(1, &kopf);
    EXPECT_EQ(a.m_aAufrufe.size(), 3u);
    EXPECT_EQ(b.m_aAufrufe.size(), 6u);
}

TEST(Programm, BuiltButNeverStartedItTearsDownCleanlyAndTwiceIsHarmless)
{
    CFehlerSammler fehler;
    CProgramm programm;
    CStillePorts ports(programm, fehler);
    programm.Baue(ports.Ports());
    // Nothing is loaded: the production services refuse, the tick runs without a machine type.
    EXPECT_EQ(programm.Produktion().RuestUmgebung(), nullptr);
    EXPECT_EQ(programm.Produktion().ErzeugeSpannbockVerfahrprogramm(), 1);
    CKoordinationsTakt takt(programm.PlcZyklus(), programm.KoordinationsZyklus());
    EXPECT_TRUE(takt.Tick());
    programm.Abbau();
    programm.Abbau();
    EXPECT_EQ(programm.Kontext().g_PlcDaten, nullptr);
}

} // namespace
