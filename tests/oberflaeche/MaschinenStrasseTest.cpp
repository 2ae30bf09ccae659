// The road at the machine, end to end: the real program (CKervAnwendung, as main builds it,
// offscreen) on a machine installation of the demo copy, its COM4 the near end of the line
// emulator (9600 baud, 8E1), the machine simulator at the far end. By keys only: the production
// screen, a job's pass set up on a clamping place, the clamp move, NC start (the simulator's
// operator presses it when the program enables it), the part counted and the place taken off.
// The same road with faults from the simulator's fault plan. Screenshots of each step and a
// timeline go to the build directory.
#include "TastenBediener.h"

#include "Leitungsemulator.h"
#include "Maschinensimulator.h"
#include "Pty.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/koordination/Koordination.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/plc/PlcDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "oberflaeche/anwendung/KervAnwendung.h"
#include "oberflaeche/bildschirme/AufspannplatzDialog.h"
#include "oberflaeche/bildschirme/BearbeitungFrame.h"
#include "oberflaeche/bildschirme/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Installationstyp.h"
#include "plattform/Uhr.h"
#include "testhilfe/DemoKopie.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* kBg = "BGS01234.01"; // a job's pass, one part ordered
constexpr const char* kJob = "4711.qex";
constexpr int kFristMs = 60000;          // any step of the road; only a fault waits this long

std::string Lies(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The count in a pass file's "Ist-Anzahl" line, -1 without one.
int IstAnzahl(const fs::path& bg)
{
    const std::string s = Lies(bg);
    const auto z = s.find("Ist-Anzahl");
    if (z == std::string::npos)
        return -1;
    return std::atoi(s.c_str() + s.find(':', z) + 1);
}

// The count in a job status file's line of the pass ("BGS01234.01 001 001 ..."), -1 without one.
int StatusIst(const fs::path& status, const std::string& bg)
{
    const std::string s = Lies(status);
    const auto z = s.find("\n" + bg + ' ');
    if (z == std::string::npos)
        return -1;
    return std::atoi(s.c_str() + z + 1 + bg.size() + 1);
}

// A pass of the demo (a drilled profile that the demo machine can clamp) as a job's pass.
void LegeJobBg(const fs::path& auftrag, const std::string& name)
{
    std::string s = Lies(auftrag / "BG000002.01");
    auto setze = [&s](const std::string& feld, const std::string& wert) {
        const auto d = s.find(':', s.find(feld));
        s.replace(d + 1, s.find("\r\n", d) - d - 1, wert);
    };
    setze("Bearbeitungsgang", name);
    setze("Auftragsnummer", "123456");
    plattform::SchreibeDateiAtomar(auftrag / name, s);
}

QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// What a modal box or the error dialog said, for the record.
QString TextVon(QWidget* m)
{
    if (auto* box = qobject_cast<QMessageBox*>(m))
        return box->text();
    QString s = m->objectName() + QLatin1Char(':');
    for (const char* id : {"1003", "1004", "1330", "1002", "1006", "1328"}) {
        QWidget* k = m->findChild<QWidget*>(QString::fromLatin1(id));
        if (auto* e = qobject_cast<QLineEdit*>(k))
            s += QLatin1Char(' ') + e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(k))
            s += QLatin1Char(' ') + p->toPlainText();
    }
    return s;
}

// The machine: the demo copy as a machine installation, the paced line and the simulator at
// its far end; the program opens the near end as COM4.
class CMaschine {
public:
    CMaschine()
    {
        const fs::path konf = m_kopie.m_Wurzel / "_konfiguration";
        fs::copy_file(fs::path(KERV_QUELLEN) / "daten/demo/maschine/Konfiguration.txt", konf / "Konfiguration.txt",
                      fs::copy_options::overwrite_existing);
        LegeJobBg(m_kopie.m_Wurzel / "_auftrag", kBg);
        m_simNc = m_kopie.m_Temp.Pfad() / "simulator-nc";
        fs::create_directories(m_simNc);
        std::string fehler;
        m_bBereit = m_leitung.Oeffne(&fehler);
        if (!m_bBereit) {
            m_strFehler = fehler;
            return;
        }
        m_leitung.Starte();
        plattform::SchreibeDateiAtomar(konf / "Schnittstellen.txt", "COM4=" + m_leitung.GeraetA() + "\r\n");
        m_bBereit = StarteSimulator();
    }
    ~CMaschine()
    {
        StoppeSimulator();
        m_leitung.Stoppe();
    }

    // The simulator's timings short, so that a road takes seconds: its operator presses NC start
    // whenever the program enables it. The clamps of a finished part stay open for the default
    // 3 s: the take-off needs to see them open, several PLC telegrams after the program's end.
    bool StarteSimulator()
    {
        m_fdSim = maschinensimulator::CPty::OeffneSeriell(m_leitung.GeraetB());
        if (m_fdSim < 0) {
            m_strFehler = "cannot open " + m_leitung.GeraetB();
            return false;
        }
        maschinensimulator::SOptionen o;
        o.ncVerzeichnis = m_simNc;
        o.nPlcTaktMs = 200;
        o.plc.bAutoStart = true;
        o.plc.nStartVerzoegerungMs = 300;
        o.plc.nLaufzeitMs = 1500;
        o.plc.nSpannzeitMs = 300;
        m_sim = std::make_unique<maschinensimulator::CMaschinensimulator>(
            m_fdSim, m_uhr, o, [this](const std::string& z) {
                std::lock_guard lock(m_mutex);
                m_spur.push_back(z);
            });
        m_sim->Starte();
        return true;
    }
    void StoppeSimulator()
    {
        if (m_sim)
            m_sim->Stoppe();
        m_sim.reset();
        if (m_fdSim >= 0)
            ::close(m_fdSim);
        m_fdSim = -1;
    }

    bool SpurZeigt(const std::string& s) const
    {
        std::lock_guard lock(m_mutex);
        return std::any_of(m_spur.begin(), m_spur.end(),
                           [&s](const std::string& z) { return z.find(s) != std::string::npos; });
    }
    std::vector<std::string> Spur() const
    {
        std::lock_guard lock(m_mutex);
        return m_spur;
    }
    std::uint64_t Zeichen() const { return m_leitung.ZeichenAB() + m_leitung.ZeichenBA(); }

    CDemoKopie m_kopie;
    fs::path m_simNc;
    bool m_bBereit = false;
    std::string m_strFehler;
    leitungsemulator::CLeitungsemulator m_leitung{leitungsemulator::SLeitung{9600, 11}};
    plattform::CSystemUhr m_uhr;
    int m_fdSim = -1;
    std::unique_ptr<maschinensimulator::CMaschinensimulator> m_sim;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_spur;
};

// One line of the timeline.
struct SZeitpunkt {
    std::string strSchritt;
    double dSekunden;
};

class MaschinenStrasse : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_m.m_bBereit) << m_m.m_strFehler; }

    // Starts the program on the installation, runs the road once its main frame is up, then
    // closes it. Boxes and error dialogs that the road does not answer itself are recorded and
    // closed, so that a fault can never leave the road waiting in a dialog.
    void Fahre(const std::function<void()>& strasse)
    {
        CKervAnwendung kerv;
        m_pKerv = &kerv;
        QTimer waechter;
        QObject::connect(&waechter, &QTimer::timeout, [&] {
            QWidget* m = Modal();
            if (!m || (!qobject_cast<QMessageBox*>(m) && m->objectName() != QStringLiteral("135")))
                return;
            m_astrMeldungen.push_back(TextVon(m).toStdString());
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
        });
        waechter.start(50);
        // The gaps of a timer at the tick's period: what the user-interface thread held up.
        QElapsedTimer uhr;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] {
            if (uhr.isValid())
                m_nSchlechtesteLuecke = std::max(m_nSchlechtesteLuecke, uhr.restart());
            else
                uhr.start();
        });
        QTimer start;
        QObject::connect(&start, &QTimer::timeout, [&] {
            if (!kerv.Hauptfenster() || !kerv.Hauptfenster()->isVisible())
                return;
            start.stop();
            m_pFrame = kerv.Hauptfenster();
            m_pFrame->showNormal();
            m_pFrame->setGeometry(0, 0, 800, 600);
            QApplication::processEvents();
            m_uhr.start();
            takt.start(100);
            strasse();
            takt.stop();
            m_pFrame->close();
        });
        start.start(10);
        kerv.Ausfuehren(
            CStartUmgebung{m_m.m_kopie.m_Programm, m_m.m_kopie.m_Temp.Pfad() / "Kerv.sperre",
                           m_m.m_kopie.m_Wurzel.string()});
        m_pFrame = nullptr;
        m_pKerv = nullptr;
    }

    CProgrammKontext& K() { return m_pKerv->Kontext(); }
    CKoordination& Koord() { return *K().g_Koordination; }
    CPlcDaten& Plc() { return *K().g_PlcDaten; }
    CAufspannplatzVerwaltung& Plaetze() { return *K().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung; }

    int PlatzVon(const std::string& name)
    {
        const auto& a = Plaetze().m_aAufspannplaetze;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].m_nStatus != 0 && a[i].m_apBgDaten[0] && a[i].m_apBgDaten[0]->m_Kopfdaten.m_strBgName == name)
                return static_cast<int>(i);
        return -1;
    }
    int KopfIst(const std::string& name)
    {
        const CBgKopfListe& l = m_pKerv->Programm()->BgKopfListe();
        for (std::size_t i = 0; i < l.Anzahl(); ++i)
            if (l[i].m_strBgName == name)
                return std::atoi(l[i].m_strIstAnzahl.c_str());
        return -1;
    }
    fs::path BgDatei() const { return m_m.m_kopie.m_Wurzel / "_auftrag" / kBg; }
    fs::path StatusDatei() { return fs::path(K().m_Verzeichnisse.g_strStatusVerzeichnis) / "ST_4711"; }

    // The job whose pass the road makes is current, as after its conversion: its status file
    // lists the installation's job passes.
    void JobAktuell()
    {
        ASSERT_EQ(m_pKerv->Programm()->StatusDatei().SchreibeDatei(kJob), 0);
        ASSERT_EQ(StatusIst(StatusDatei(), kBg), 0) << Lies(StatusDatei());
    }

    // Waits, with the event loop running, until bis() holds; records the line's characters
    // while it waits.
    bool Warte(const std::function<bool()>& bis, int nMs = kFristMs)
    {
        return QTest::qWaitFor(bis, nMs);
    }
    void Merke(const std::string& schritt)
    {
        m_aZeitleiste.push_back({schritt, static_cast<double>(m_uhr.elapsed()) / 1000.0});
    }
    void Bild(const char* name)
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        QWidget* w = Modal() ? Modal() : m_pFrame;
        EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/strasse_%1_%2.png").arg(m_strLauf, QLatin1String(name))))
            << name;
    }
    void SchreibeZeitleiste(const std::vector<std::string>& zusatz)
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/strasse_%1_zeitleiste.txt").arg(m_strLauf));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream s(&f);
        for (const SZeitpunkt& z : m_aZeitleiste)
            s << QString::asprintf("%8.3f s  ", z.dSekunden) << Qt8(z.strSchritt) << '\n';
        for (const std::string& z : zusatz)
            s << Qt8(z) << '\n';
    }

    // From the start screen by F3 to the production screen, the pass's row chosen by Down.
    CBearbeitungFrame* ZurProduktion()
    {
        CBildschirmVerwaltung& b = m_pFrame->Bildschirme();
        b.AktiviereFenster("CStartFrame");
        QApplication::processEvents();
        EXPECT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
        Bild("start");
        Taste(Qt::Key_F3);
        QApplication::processEvents();
        auto* p = qobject_cast<CBearbeitungFrame*>(m_pFrame->AktiverBildschirm());
        if (!p) {
            ADD_FAILURE() << "F3 did not lead to the production screen";
            return nullptr;
        }
        p->Liste().setFocus();
        p->Liste().WaehleZeile(0);
        const int r = p->Modell().Liste()->SucheZeile(kBg);
        if (r < 0) {
            ADD_FAILURE() << kBg << " is not listed";
            return nullptr;
        }
        for (int i = 0; i < r; ++i)
            Taste(Qt::Key_Down);
        EXPECT_EQ(p->Liste().AusgewaehlteZeile(), r);
        Bild("produktion");
        return p;
    }

    // F3 sets the pass up; the place dialog is confirmed by Enter.
    void Ruesten()
    {
        Merke("F3 Ruesten");
        Ablauf([] { Taste(Qt::Key_F3); }, {{IstModal<CAufspannplatzDialog>(), [&] {
                                                Bild("platzdialog");
                                                Taste(Qt::Key_Return);
                                            }}});
        QApplication::processEvents();
    }

    // The link is up, the PLC has passed its life-sign check and the NC's old programs are
    // withdrawn: what the operator waits for before the clamp move.
    bool MaschineBereit()
    {
        return Warte([&] {
            const CKoordination& k = Koord();
            return Plc().m_bVerbindungOffen && Plc().m_bPlcAustauschOk && k.m_nZustandMpf0001 == PROGRAMM_LEER &&
                   k.m_nZustandMpf0002 == PROGRAMM_LEER && k.m_nZustandMpf0003 == PROGRAMM_LEER;
        });
    }

    CMaschine m_m;
    QString m_strLauf = QStringLiteral("strasse");
    CKervAnwendung* m_pKerv = nullptr;
    CMainFrame* m_pFrame = nullptr;
    QElapsedTimer m_uhr;
    std::vector<SZeitpunkt> m_aZeitleiste;
    std::vector<std::string> m_astrMeldungen;
    qint64 m_nSchlechtesteLuecke = 0;
};

} // namespace

TEST_F(MaschinenStrasse, APartFromSetUpThroughClampMoveAndNcStartIsCountedAndTakenOff)
{
    const fs::path ncProgramm = m_m.m_kopie.NcPfad();
    int nPlatz = -1, nGruppe = 0;
    std::uint8_t nMaske = 0;
    double dUebertragung = 0.0;
    std::uint64_t nZeichenUebertragung = 0;
    std::size_t nProgrammBytes = 0;
    Fahre([&] {
        ASSERT_EQ(K().m_Konfiguration.g_nSoftwareTyp, ID_TYP_MASCHINE);
        JobAktuell();
        if (HasFatalFailure())
            return;
        const int nIstVorher = IstAnzahl(BgDatei());
        const int nKopfIstVorher = KopfIst(kBg);
        CBearbeitungFrame* p = ZurProduktion();
        ASSERT_NE(p, nullptr);

        // The set-up: the real clamp search on the live places; the group's mask goes to the PLC.
        Ruesten();
        nPlatz = PlatzVon(kBg);
        ASSERT_GE(nPlatz, 0) << "not set up";
        const CAufspannplatz& platz = Plaetze().m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)];
        nGruppe = platz.m_nSpannbockgruppe;
        ASSERT_GE(nGruppe, 1);
        nMaske = Plc().Abbild()[plc::kAusSpannbockMasken + static_cast<std::size_t>(nGruppe - 1)];
        EXPECT_EQ(nMaske, static_cast<std::uint8_t>(platz.m_nSpannbockMaske));
        EXPECT_NE(nMaske, 0);
        Merke("eingerichtet");
        Bild("eingerichtet");

        ASSERT_TRUE(MaschineBereit()) << "link, life sign or the NC's withdrawal did not come";
        Merke("Maschine bereit");

        // F4: the clamp move; MPF0003 is written, transferred and run, MPF0001 transferred.
        Taste(Qt::Key_F4);
        Merke("F4 Spannboecke verfahren");
        QElapsedTimer t;
        std::uint64_t nZeichenVor = 0;
        bool bUebertragung = false;
        ASSERT_TRUE(Warte([&] {
            const std::uint16_t z = Koord().m_nZustandMpf0001;
            if (!bUebertragung && (z & PROGRAMM_UEBERTRAGUNG)) {
                bUebertragung = true;
                t.start();
                nZeichenVor = m_m.Zeichen();
            }
            if (bUebertragung && dUebertragung == 0.0 && (z & PROGRAMM_UEBERTRAGEN)) {
                dUebertragung = static_cast<double>(t.nsecsElapsed()) / 1e9;
                nZeichenUebertragung = m_m.Zeichen() - nZeichenVor;
            }
            return Koord().m_nRuestZustand == 0 && (z & PROGRAMM_STARTBEREIT);
        })) << "set-up state " << Koord().m_nRuestZustand << ", MPF0001 " << Koord().m_nZustandMpf0001;
        Merke("Spannboecke in Position, MPF0001 startbereit");
        Bild("spannboecke");
        EXPECT_TRUE(m_m.SpurZeigt("NC-Start: MPF0003 laeuft"));
        EXPECT_TRUE(m_m.SpurZeigt("Programmende MPF0003"));

        // F6: NC start; the simulator's operator presses it, MPF0001 runs, the part is counted.
        Taste(Qt::Key_F6);
        Merke("F6 NC-Start");
        ASSERT_TRUE(Warte([&] { return IstAnzahl(BgDatei()) == nIstVorher + 1; }))
            << "program-run state " << Koord().m_nProgrammZustand;
        Merke("Teil gezaehlt");
        Bild("gezaehlt");
        EXPECT_TRUE(m_m.SpurZeigt("NC-Start: MPF0001 laeuft"));
        EXPECT_EQ(KopfIst(kBg), nKopfIstVorher + 1);
        EXPECT_EQ(StatusIst(StatusDatei(), kBg), 1);

        // The take-off once the machine opened the clamps: place and mask byte free.
        ASSERT_TRUE(Warte([&] { return PlatzVon(kBg) < 0; })) << "place not taken off";
        Merke("abgeruestet");
        EXPECT_EQ(Plc().Abbild()[plc::kAusSpannbockMasken + static_cast<std::size_t>(nGruppe - 1)], 0);
        Bild("abgeruestet");

        nProgrammBytes = Lies(ncProgramm / "MPF0001").size();
        EXPECT_EQ(Lies(m_m.m_simNc / "MPF0001"), Lies(ncProgramm / "MPF0001"));
    });
    EXPECT_TRUE(m_astrMeldungen.empty()) << ::testing::PrintToString(m_astrMeldungen);

    // The line's bound: 9600 baud at 11 bits a character.
    const double dGrenze = 9600.0 / 11.0;
    std::vector<std::string> zusatz;
    if (dUebertragung > 0.0) {
        zusatz.push_back("Uebertragung MPF0001: " + std::to_string(nProgrammBytes) + " Bytes Nutzlast, " +
                         std::to_string(nZeichenUebertragung) + " Zeichen auf der Leitung in " +
                         std::to_string(dUebertragung) + " s");
        zusatz.push_back("Nutzlast je Zeitgrenze: " +
                         std::to_string(static_cast<double>(nProgrammBytes) / (dUebertragung * dGrenze)) +
                         ", Zeichen je Zeitgrenze: " +
                         std::to_string(static_cast<double>(nZeichenUebertragung) / (dUebertragung * dGrenze)));
    }
    zusatz.push_back("laengste Luecke des 100-ms-Takts: " + std::to_string(m_nSchlechtesteLuecke) + " ms");
    SchreibeZeitleiste(zusatz);
}
