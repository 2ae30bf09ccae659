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
#include "kern/service/AlarmTabelle.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "oberflaeche/anwendung/KervAnwendung.h"
#include "oberflaeche/bildschirme/produktion/AufspannplatzDialog.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/bildschirme/verwaltung/DiagnoseFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Befehle.h"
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
// its far end. The port table's COM4 is a link to the line's near end, so that a line closed
// and opened anew (new devices) is found again under the same name, as a cable plugged back in.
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
        m_com4 = m_kopie.m_Temp.Pfad() / "com4";
        plattform::SchreibeDateiAtomar(konf / "Schnittstellen.txt", "COM4=" + m_com4.string() + "\r\n");
        m_bBereit = Oeffne();
    }
    ~CMaschine() { Schliesse(); }

    // The line with the simulator behind it. The simulator's timings are short, so that a road
    // takes seconds: its operator presses NC start whenever the program enables it. The clamps
    // of a finished part stay open for the default 3 s: the take-off needs to see them open,
    // several PLC telegrams after the program's end.
    bool Oeffne()
    {
        m_pLeitung = std::make_unique<leitungsemulator::CLeitungsemulator>(leitungsemulator::SLeitung{9600, 11});
        if (!m_pLeitung->Oeffne(&m_strFehler))
            return false;
        m_pLeitung->Starte();
        const fs::path neu = m_com4.string() + ".neu";
        std::error_code e;
        fs::remove(neu, e);
        fs::create_symlink(m_pLeitung->GeraetA(), neu, e);
        if (!e)
            fs::rename(neu, m_com4, e);
        if (e) {
            m_strFehler = e.message();
            return false;
        }
        m_fdSim = maschinensimulator::CPty::OeffneSeriell(m_pLeitung->GeraetB());
        if (m_fdSim < 0) {
            m_strFehler = "cannot open " + m_pLeitung->GeraetB();
            return false;
        }
        maschinensimulator::SOptionen o;
        o.ncVerzeichnis = m_simNc;
        o.nPlcTaktMs = 200;
        o.plc.bAutoStart = m_bAutoStart;
        o.plc.nStartVerzoegerungMs = 300;
        o.plc.nLaufzeitMs = m_nLaufzeitMs;
        o.plc.nSpannzeitMs = 300;
        m_sim = std::make_unique<maschinensimulator::CMaschinensimulator>(
            m_fdSim, m_uhr, o, [this](const std::string& z) {
                std::lock_guard lock(m_mutex);
                m_spur.push_back(z);
            });
        m_sim->Starte();
        return true;
    }
    // Simulator and line gone: the program's end of the line hangs up.
    void Schliesse()
    {
        if (m_sim)
            m_sim->Stoppe();
        m_sim.reset();
        if (m_fdSim >= 0)
            ::close(m_fdSim);
        m_fdSim = -1;
        if (m_pLeitung) {
            m_pLeitung->Stoppe();
            m_nZeichenFrueher += m_pLeitung->ZeichenAB() + m_pLeitung->ZeichenBA();
        }
        m_pLeitung.reset();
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
    // Characters that crossed the line both ways, over every line opened.
    std::uint64_t Zeichen() const
    {
        return m_nZeichenFrueher + (m_pLeitung ? m_pLeitung->ZeichenAB() + m_pLeitung->ZeichenBA() : 0);
    }

    CDemoKopie m_kopie;
    fs::path m_simNc;
    fs::path m_com4;
    bool m_bAutoStart = true; // the simulator's operator presses NC start when enabled
    int m_nLaufzeitMs = 1500; // of an NC program; 0: until ended
    bool m_bBereit = false;
    std::string m_strFehler;
    std::unique_ptr<leitungsemulator::CLeitungsemulator> m_pLeitung;
    std::uint64_t m_nZeichenFrueher = 0;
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

    // The job current, the production screen, F3 on the pass and Enter in the place dialog: the
    // real clamp search on the live places; the group's mask goes to the PLC.
    void Einrichten()
    {
        ASSERT_EQ(K().m_Konfiguration.g_nSoftwareTyp, ID_TYP_MASCHINE);
        JobAktuell();
        if (HasFatalFailure())
            return;
        m_nIstVorher = IstAnzahl(BgDatei());
        m_nKopfIstVorher = KopfIst(kBg);
        ASSERT_NE(ZurProduktion(), nullptr);
        Merke("F3 Ruesten");
        Ablauf([] { Taste(Qt::Key_F3); }, {{IstModal<CAufspannplatzDialog>(), [&] {
                                                Bild("platzdialog");
                                                Taste(Qt::Key_Return);
                                            }}});
        QApplication::processEvents();
        const int nPlatz = PlatzVon(kBg);
        ASSERT_GE(nPlatz, 0) << "not set up";
        const CAufspannplatz& platz = Plaetze().m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)];
        m_nGruppe = platz.m_nSpannbockgruppe;
        ASSERT_GE(m_nGruppe, 1);
        EXPECT_EQ(MaskenByte(), static_cast<std::uint8_t>(platz.m_nSpannbockMaske));
        EXPECT_NE(MaskenByte(), 0);
        Merke("eingerichtet");
        Bild("eingerichtet");
    }
    std::uint8_t MaskenByte() { return Plc().Abbild()[plc::kAusSpannbockMasken + static_cast<std::size_t>(m_nGruppe - 1)]; }

    // The link is up, the PLC has passed its life-sign check and the NC's old programs are
    // withdrawn: what the operator waits for before the clamp move.
    void MaschineBereit()
    {
        ASSERT_TRUE(Warte([&] {
            const CKoordination& k = Koord();
            return Plc().m_bVerbindungOffen && Plc().m_bPlcAustauschOk && k.m_nZustandMpf0001 == PROGRAMM_LEER &&
                   k.m_nZustandMpf0002 == PROGRAMM_LEER && k.m_nZustandMpf0003 == PROGRAMM_LEER;
        })) << "link, life sign or the NC's withdrawal did not come";
        Merke("Maschine bereit");
    }

    // F4: the clamp move; MPF0003 is written, transferred and run, MPF0001 transferred. waehrend
    // is called at each look while the program waits; the transfer of MPF0001 is timed. True
    // when MPF0001 is ready to start; false when the set-up ended without it.
    bool Spannboecke(const std::function<void()>& waehrend = {})
    {
        Taste(Qt::Key_F4);
        Merke("F4 Spannboecke verfahren");
        QElapsedTimer t;
        std::uint64_t nZeichenVor = 0;
        bool bUebertragung = false, bBegonnen = false;
        const bool bFertig = Warte([&] {
            if (waehrend)
                waehrend();
            const std::uint16_t z = Koord().m_nZustandMpf0001;
            bBegonnen = bBegonnen || Koord().m_nRuestZustand != 0;
            if (!bUebertragung && (z & PROGRAMM_UEBERTRAGUNG)) {
                bUebertragung = true;
                t.start();
                nZeichenVor = m_m.Zeichen();
            }
            if (bUebertragung && m_dUebertragung == 0.0 && (z & PROGRAMM_UEBERTRAGEN)) {
                m_dUebertragung = static_cast<double>(t.nsecsElapsed()) / 1e9;
                m_nZeichenUebertragung = m_m.Zeichen() - nZeichenVor;
            }
            return bBegonnen && Koord().m_nRuestZustand == 0;
        });
        EXPECT_TRUE(bFertig) << "set-up state " << Koord().m_nRuestZustand << ", MPF0001 " << Koord().m_nZustandMpf0001;
        Bild("spannboecke");
        if (!bFertig || !(Koord().m_nZustandMpf0001 & PROGRAMM_STARTBEREIT))
            return false;
        Merke("Spannboecke in Position, MPF0001 startbereit");
        return true;
    }

    // F6: NC start; the simulator's operator presses it, MPF0001 runs, the part is counted.
    void NcStart()
    {
        Taste(Qt::Key_F6);
        Merke("F6 NC-Start");
        ASSERT_TRUE(Warte([&] { return IstAnzahl(BgDatei()) == m_nIstVorher + 1; }))
            << "program-run state " << Koord().m_nProgrammZustand;
        Merke("Teil gezaehlt");
        Bild("gezaehlt");
        EXPECT_TRUE(m_m.SpurZeigt("NC-Start: MPF0001 laeuft"));
        EXPECT_EQ(KopfIst(kBg), m_nKopfIstVorher + 1);
        EXPECT_EQ(StatusIst(StatusDatei(), kBg), 1);
    }

    // The take-off once the machine opened the clamps: place and mask byte free.
    void Abgeruestet()
    {
        ASSERT_TRUE(Warte([&] { return PlatzVon(kBg) < 0; })) << "place not taken off";
        Merke("abgeruestet");
        EXPECT_EQ(MaskenByte(), 0);
        Bild("abgeruestet");
        // Counted once: the files say so still after the take-off.
        EXPECT_EQ(IstAnzahl(BgDatei()), m_nIstVorher + 1);
        EXPECT_EQ(StatusIst(StatusDatei(), kBg), 1);
    }

    // The NC program the simulator holds is the one the program wrote, byte for byte, or none.
    void NcProgrammGleich(const char* name, bool bMussDasein)
    {
        const fs::path sim = m_m.m_simNc / name;
        if (!bMussDasein && !fs::exists(sim))
            return;
        ASSERT_TRUE(fs::exists(sim)) << name;
        EXPECT_EQ(Lies(sim), Lies(m_m.m_kopie.NcPfad() / name)) << name;
        if (std::string(name) == "MPF0001")
            m_nProgrammBytes = Lies(sim).size();
    }

    // The timeline with the transfer's payload against the line's bound (9600 baud at 11 bits a
    // character) and the tick's worst gap.
    void SchreibeZeitleiste()
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/strasse_%1_zeitleiste.txt").arg(m_strLauf));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream s(&f);
        for (const SZeitpunkt& z : m_aZeitleiste)
            s << QString::asprintf("%8.3f s  ", z.dSekunden) << Qt8(z.strSchritt) << '\n';
        const double dGrenze = 9600.0 / 11.0;
        if (m_dUebertragung > 0.0 && m_nProgrammBytes > 0)
            s << QString::asprintf("Uebertragung MPF0001: %zu Bytes Nutzlast, %llu Zeichen auf der Leitung in %.3f s; "
                                   "Nutzlast %.3f, Zeichen %.3f der Grenze von %.1f Zeichen/s\n",
                                   m_nProgrammBytes, static_cast<unsigned long long>(m_nZeichenUebertragung),
                                   m_dUebertragung, static_cast<double>(m_nProgrammBytes) / (m_dUebertragung * dGrenze),
                                   static_cast<double>(m_nZeichenUebertragung) / (m_dUebertragung * dGrenze), dGrenze);
        s << QString::asprintf("laengste Luecke des 100-ms-Takts: %lld ms\n", static_cast<long long>(m_nSchlechtesteLuecke));
        for (const std::string& m : m_astrMeldungen)
            s << QStringLiteral("Meldung: ") << Qt8(m) << '\n';
        // The simulator's trace beside it, for a look at what crossed the line.
        QFile spur(dir + QStringLiteral("/strasse_%1_spur.txt").arg(m_strLauf));
        ASSERT_TRUE(spur.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream t(&spur);
        for (const std::string& z : m_m.Spur())
            t << Qt8(z) << '\n';
    }

    CMaschine m_m;
    QString m_strLauf;
    CKervAnwendung* m_pKerv = nullptr;
    CMainFrame* m_pFrame = nullptr;
    QElapsedTimer m_uhr;
    std::vector<SZeitpunkt> m_aZeitleiste;
    std::vector<std::string> m_astrMeldungen;
    qint64 m_nSchlechtesteLuecke = 0;
    int m_nIstVorher = -1, m_nKopfIstVorher = -1, m_nGruppe = 0;
    double m_dUebertragung = 0.0;
    std::uint64_t m_nZeichenUebertragung = 0;
    std::size_t m_nProgrammBytes = 0;
};

} // namespace

TEST_F(MaschinenStrasse, APartFromSetUpThroughClampMoveAndNcStartIsCountedAndTakenOff)
{
    m_strLauf = QStringLiteral("gut");
    Fahre([&] {
        Einrichten();
        if (HasFatalFailure())
            return;
        MaschineBereit();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Spannboecke());
        EXPECT_TRUE(m_m.SpurZeigt("NC-Start: MPF0003 laeuft"));
        EXPECT_TRUE(m_m.SpurZeigt("Programmende MPF0003"));
        NcProgrammGleich("MPF0003", true);
        NcProgrammGleich("MPF0001", true);
        NcStart();
        if (HasFatalFailure())
            return;
        Abgeruestet();
    });
    EXPECT_TRUE(m_astrMeldungen.empty()) << ::testing::PrintToString(m_astrMeldungen);
    SchreibeZeitleiste();
}

// The line breaks for 0.4 s inside a block of main program 1's transfer (a block of more than
// 200 characters: no PLC telegram is that long). The block is repeated and the road goes on, or
// the transfer is reported with its diagnosis. Either way the simulator holds the program as
// written or none, and the part is counted at most once.
TEST_F(MaschinenStrasse, ALineFaultInTheTransferIsRepeatedOrReportedAndNothingIsCountedTwice)
{
    m_strLauf = QStringLiteral("leitungsfehler");
    bool bGesetzt = false, bGeschlagen = false, bGezaehlt = false;
    Fahre([&] {
        Einrichten();
        if (HasFatalFailure())
            return;
        MaschineBereit();
        if (HasFatalFailure())
            return;
        const bool bStartbereit = Spannboecke([&] {
            if (!bGesetzt && (Koord().m_nZustandMpf0001 & PROGRAMM_UEBERTRAGUNG)) {
                bGesetzt = true;
                m_m.m_sim->Fehler({.eArt = maschinensimulator::EFehler::Auflegen, .nWert = 400, .nNach = 200,
                                   .nAnzahl = -1});
            }
            if (bGesetzt && !bGeschlagen && m_m.SpurZeigt("Fehler: Leitung nach")) {
                bGeschlagen = true;
                m_m.m_sim->FehlerLoeschen();
                Merke("Leitung in der Uebertragung von MPF0001 unterbrochen");
            }
        });
        ASSERT_TRUE(bGeschlagen) << "the fault did not strike";
        if (bStartbereit) {
            // The operator starts; the part is counted, or the start is refused with a message.
            const std::size_t nMeldungen = m_astrMeldungen.size();
            Taste(Qt::Key_F6);
            Merke("F6 NC-Start");
            Warte([&] { return IstAnzahl(BgDatei()) > m_nIstVorher || m_astrMeldungen.size() > nMeldungen; });
            bGezaehlt = IstAnzahl(BgDatei()) > m_nIstVorher;
        }
        Merke(bGezaehlt ? "Teil gezaehlt" : "gemeldet, nicht gezaehlt");
        Bild("ende");
        NcProgrammGleich("MPF0001", false);
        if (bGezaehlt) {
            Abgeruestet();
        } else {
            // Reported: the transfer's diagnosis was shown, the place stays set up, nothing counted.
            EXPECT_TRUE(std::any_of(m_astrMeldungen.begin(), m_astrMeldungen.end(),
                                    [](const std::string& m) { return m.rfind("135: 1029 64 ", 0) == 0; }))
                << ::testing::PrintToString(m_astrMeldungen);
            EXPECT_GE(PlatzVon(kBg), 0);
            EXPECT_EQ(IstAnzahl(BgDatei()), m_nIstVorher);
            EXPECT_EQ(KopfIst(kBg), m_nKopfIstVorher);
            EXPECT_EQ(StatusIst(StatusDatei(), kBg), 0);
        }
    });
    SchreibeZeitleiste();
}

// An NC alarm while main program 1 runs, and the operator's reset at the NC: the alarm line
// shows it, the diagnosis screen (F10) lists it, the run ends as aborted and the place stays
// set up with nothing counted. Here the test is the simulator's operator: it presses NC start
// whenever the program enables it, until the alarm; programs run until ended, so that the alarm
// comes while the program knows main program 1 running.
TEST_F(MaschinenStrasse, AnNcAlarmDuringTheRunIsShownListedAndKeepsThePlace)
{
    m_strLauf = QStringLiteral("ncalarm");
    m_m.Schliesse();
    m_m.m_bAutoStart = false;
    m_m.m_nLaufzeitMs = 0;
    ASSERT_TRUE(m_m.Oeffne()) << m_m.m_strFehler;
    bool bAlarm = false;
    const auto bediener = [&] {
        if (!bAlarm && (m_m.m_sim->Abbild()[plc::kAusNcStartFreigabe.nByte] & (1u << plc::kAusNcStartFreigabe.nBit)) &&
            m_m.m_sim->LaufendesProgramm().empty())
            m_m.m_sim->NcStart();
        // The clamp move is done once started.
        if (m_m.m_sim->LaufendesProgramm() == "MPF0003")
            m_m.m_sim->ProgrammEnde();
    };
    Fahre([&] {
        Einrichten();
        if (HasFatalFailure())
            return;
        MaschineBereit();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Spannboecke(bediener));
        m_m.m_sim->SetzeEingang(1, 3); // alarm 30005: class 3, hundreds 0, tens and units 05
        m_m.m_sim->SetzeEingang(2, 0);
        m_m.m_sim->SetzeEingang(3, 0x05);
        Taste(Qt::Key_F6);
        Merke("F6 NC-Start");
        ASSERT_TRUE(Warte([&] {
            bediener();
            return m_m.m_sim->LaufendesProgramm() == "MPF0001" && Koord().m_nProgrammZustand == 21;
        })) << "program-run state " << Koord().m_nProgrammZustand;
        bAlarm = true;
        m_m.m_sim->SetzeEingang(4, 0x01);
        m_m.m_sim->NcResetTaste();
        Merke("NC-Alarm 30005 und Reset an der NC");
        ASSERT_TRUE(Warte([&] { return m_pFrame->AlarmZeile().Text().contains(QStringLiteral("30005")); }))
            << m_pFrame->AlarmZeile().Text().toStdString();
        ASSERT_TRUE(Warte([&] { return Koord().m_nProgrammZustand == 0 && !(Koord().m_nZustandMpf0001 & PROGRAMM_AKTIV); }))
            << "program-run state " << Koord().m_nProgrammZustand;
        Merke("Lauf beendet");
        Bild("alarmzeile");
        EXPECT_GE(PlatzVon(kBg), 0);
        EXPECT_NE(MaskenByte(), 0);
        EXPECT_EQ(IstAnzahl(BgDatei()), m_nIstVorher);
        EXPECT_EQ(KopfIst(kBg), m_nKopfIstVorher);
        EXPECT_EQ(StatusIst(StatusDatei(), kBg), 0);

        Taste(Qt::Key_F10);
        QApplication::processEvents();
        auto* d = qobject_cast<CDiagnoseMainFrame*>(m_pFrame->AktiverBildschirm());
        ASSERT_NE(d, nullptr) << "F10 did not lead to the diagnosis";
        ASSERT_TRUE(Warte([&] {
            const QAbstractItemModel* m = d->Liste().model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 1).data().toString() == QStringLiteral("30005"))
                    return true;
            return false;
        }));
        Bild("diagnose");
    });
    // The aborted run is said once, in the error dialog.
    ASSERT_EQ(m_astrMeldungen.size(), 1u) << ::testing::PrintToString(m_astrMeldungen);
    EXPECT_EQ(m_astrMeldungen[0].rfind("135: 1059 ", 0), 0u) << m_astrMeldungen[0];
    SchreibeZeitleiste();
}

// The line is closed (simulator and line gone, the program's device hangs up) and opened anew:
// the program shows the link down, finds it again under COM4, waits for the machine as after
// its start, and the road then goes through with every file in place and one part counted.
TEST_F(MaschinenStrasse, TheLinkClosedAndReopenedGoesBackToWaitingAndLosesNothing)
{
    m_strLauf = QStringLiteral("verbindung");
    Fahre([&] {
        Einrichten();
        if (HasFatalFailure())
            return;
        MaschineBereit();
        if (HasFatalFailure())
            return;
        // A maintenance warning is pending: the alarm line shows it, yellow.
        CDiagnoseAlarmZeile& zeile = m_pFrame->AlarmZeile();
        m_pKerv->Programm()->DiagnoseMeldung(1020);
        ASSERT_TRUE(Warte([&] { return zeile.Text().startsWith(QStringLiteral("WA   11020")); }))
            << zeile.Text().toStdString();
        EXPECT_EQ(zeile.Klasse(), 1);
        Bild("alarmzeile_vorher");
        m_m.Schliesse();
        Merke("Leitung geschlossen");
        ASSERT_TRUE(Warte([&] { return !Plc().m_bVerbindungOffen.load(); }));
        // The mode pane and the alarm line say so for as long as the link is down, above the
        // warning and above the alarms the lost link itself brings (the PLC telegram that could
        // not be sent), also after the error box is closed.
        ASSERT_TRUE(Warte([&] { return m_pFrame->PaneText(2) == QStringLiteral("Keine Verbindung zur Maschine"); }))
            << m_pFrame->PaneText(2).toStdString();
        ASSERT_TRUE(Warte([&] { return !m_astrMeldungen.empty(); }));
        CAlarmTabelle& alarme = *m_pKerv->Programm()->AlarmTabelle();
        m_pKerv->Programm()->DiagnoseMeldung(1141); // one more processing step of the engine
        ASSERT_TRUE(Warte([&] { return alarme.IstAktiv(11141); }));
        EXPECT_TRUE(zeile.Text().startsWith(QStringLiteral("Keine Verbindung zur Maschine"))) << zeile.Text().toStdString();
        EXPECT_EQ(zeile.Klasse(), CAlarmTabelle::KLASSE_VERBINDUNG);
        Merke("Verbindung als unterbrochen gezeigt");
        Bild("getrennt");
        ASSERT_TRUE(m_m.Oeffne()) << m_m.m_strFehler;
        Merke("Leitung wieder geoeffnet");
        ASSERT_TRUE(Warte([&] { return Plc().m_bVerbindungOffen.load(); }));
        Merke("Verbindung wiederhergestellt");
        // Back: the line shows the highest pending alarm again; the warning is still pending.
        ASSERT_TRUE(Warte([&] { return !zeile.Text().startsWith(QStringLiteral("Keine Verbindung")); }));
        ASSERT_FALSE(alarme.AktiveAlarme().empty());
        EXPECT_TRUE(alarme.IstAktiv(11020));
        EXPECT_EQ(zeile.Text(), QString::fromStdString(alarme.AktiveAlarme().front().m_strText));
        EXPECT_EQ(zeile.Klasse(), 1);
        Bild("alarmzeile_nachher");
        MaschineBereit();
        if (HasFatalFailure())
            return;
        EXPECT_GE(PlatzVon(kBg), 0);
        ASSERT_TRUE(Spannboecke());
        NcProgrammGleich("MPF0001", true);
        NcStart();
        if (HasFatalFailure())
            return;
        Abgeruestet();
    });
    // The break is said once, in the error dialog; nothing else.
    ASSERT_EQ(m_astrMeldungen.size(), 1u) << ::testing::PrintToString(m_astrMeldungen);
    EXPECT_EQ(m_astrMeldungen[0].rfind("135: 1000 115 ", 0), 0u) << m_astrMeldungen[0];
    SchreibeZeitleiste();
}
