// The diagnosis screens driven by keys only, over the program's own alarm engine and the demo's
// help texts: F10 from the start screen, a number posted from a worker thread, F2 and a held
// Delete, the protocol popup (F4, Down, Enter), F3 on an alarm and its edited help text saved by
// F10; the alarm line's colours; screenshots at 800 x 600.
#include <QWidget>

#include "DemoKonfiguration.h"
#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StillePorts.h"
#include "oberflaeche/rahmen/ThreadMeldungsVerteiler.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/DiagnoseFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"
#include "testhilfe/TempVerzeichnis.h"

#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The program's coordination cycles as the main frame's tick runs them; the alarm part keeps the
// time of the program's clock it last ended at (each may take a step of the alarm engine).
class CGezaehlteZyklen final : public IKoordinationsZyklus {
public:
    CGezaehlteZyklen(IKoordinationsZyklus& z, const plattform::IUhr& uhr) : m_z(z), m_uhr(uhr) {}
    void Zyklus() override { m_z.Zyklus(); }
    void AlarmZyklus() override
    {
        m_z.AlarmZyklus();
        m_tLetzter = m_uhr.Jetzt();
    }
    plattform::IUhr::Zeitpunkt m_tLetzter{};

private:
    IKoordinationsZyklus& m_z;
    const plattform::IUhr& m_uhr;
};

// The frame's surroundings with a whole program behind it, its wall clock fixed, the demo's
// configuration loaded (the program's tick runs the alarm engine once there is one).
class CDiagnoseUmgebung : public CFakeRahmenUmgebung {
public:
    explicit CDiagnoseUmgebung(const fs::path& dir)
    {
        auto& v = m_programm.Kontext().m_Verzeichnisse;
        v.g_strFehlerprotokollVerzeichnis = (dir / "prot").string();
        v.g_strFehlertextVerzeichnis = (dir / "texte").string();
        v.g_strKonfigurationVerzeichnis = (dir / "konf").string();
        v.g_strKonfigurationSicherungVerzeichnis = (dir / "sich").string();
        KopiereDemoKonfiguration(dir / "konf");
        fs::create_directories(dir / "sich");
        CProgrammPorts ports = m_ports.Ports();
        ports.wanduhr = &m_uhr;
        m_programm.Baue(ports);
        m_bKonfiguration = m_ports.OeffneKonfiguration() == EKonfigurationGeladen::Geladen;
    }
    CProgrammKontext* Programmkontext() override { return &m_programm.Kontext(); }
    CProgramm* Programm() override { return &m_programm; }
    // The main frame's tick drives the program's alarm engine.
    IPlcZyklus& Plc() override { return m_programm.PlcZyklus(); }
    IKoordinationsZyklus& Koordination() override
    {
        if (!m_pZyklen)
            m_pZyklen = std::make_unique<CGezaehlteZyklen>(m_programm.KoordinationsZyklus(), m_programm.Uhr());
        return *m_pZyklen;
    }

    plattform::CFesteWanduhr m_uhr{{1, 2, 2003, 4, 5, 6}};
    CProgramm m_programm;
    CStillePorts m_ports{m_programm, m_fehler};
    std::unique_ptr<CGezaehlteZyklen> m_pZyklen;
    bool m_bKonfiguration = false;
};

// A function key: its command comes after the key's own event.
void FTaste(int nTaste)
{
    Taste(nTaste);
    QApplication::processEvents();
}

QString Zelle(const CDiagnoseListe& l, int r, int c) { return l.model()->index(r, c).data().toString(); }

bool Nahe(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
}

class DiagnoseBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/Zedivorev/_fehlertexte_d";
        fs::create_directories(m_tmp / "prot");
        fs::create_directories(m_tmp / "texte");
        for (const char* n : {"Fehlerhilfstexte.txt", "FT1102.txt", "FT0123.txt"})
            fs::copy_file(demo / n, m_tmp / "texte" / n);
        m_tmp.Lege("prot/PT_31_01_03.prt", "              Maschine eingeschaltet 31.01.03 07:00:00\r\n");

        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CDiagnoseMainDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pDiag = qobject_cast<CDiagnoseMainFrame*>(b.SucheFenster("CDiagnoseMainFrame"));
        ASSERT_NE(m_pDiag, nullptr);
        ASSERT_TRUE(m_u.m_bKonfiguration);
        ASSERT_NE(m_pDiag->Alarme(), nullptr);
        m_pFrame->StarteKoordinationstakt();
        ASSERT_TRUE(Warte([&] { return m_pDiag->Alarme()->Gestartet(); }));
    }
    void TearDown() override
    {
        QApplication::processEvents();
        m_pFrame.reset();
    }

    CDiagnoseListe& Liste() { return m_pDiag->Liste(); }
    CPlcDaten& Plc() { return *m_u.m_programm.Kontext().g_PlcDaten; }
    bool Warte(const std::function<bool()>& b) { return QTest::qWaitFor(b, DIALOG_FRIST_MS); }
    std::string Protokoll() const { return plattform::LeseDateiBytes(m_tmp / "prot/PT_01_02_03.prt").value_or(""); }
    // The PLC reports a coming alarm until the PC takes it over (an office installation: the
    // PLC cycle leaves the diagnosis exchange members to the test).
    void PlcKommt(std::uint8_t k, std::uint8_t h, std::uint8_t ze)
    {
        Plc().m_abNcAlarmCode = {k, h, ze};
        Plc().m_bNcAlarmKommt = 1;
        ASSERT_TRUE(Warte([&] { return Plc().m_bNcAlarmUebernommen != 0; }));
        Plc().m_bNcAlarmKommt = 0;
        ASSERT_TRUE(Warte([&] { return Plc().m_bNcAlarmUebernommen == 0; }));
    }
    void Bild(QWidget* w, const QString& name)
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        const QString pfad = dir + QStringLiteral("/diagnose_%1.png").arg(name);
        EXPECT_TRUE(w->grab().save(pfad)) << name.toStdString();
    }
    QColor Pixel(int x, int y) { return m_pFrame->AlarmZeile().grab().toImage().pixelColor(x, y); }

    kervtest::CTempVerzeichnis m_tmp{"kerv_diagbild"};
    CDiagnoseUmgebung m_u{m_tmp.Pfad()};
    CThreadMeldungsVerteiler m_verteiler{[this](int n) { m_u.m_programm.DiagnoseMeldung(n); }};
    std::unique_ptr<CMainFrame> m_pFrame;
    CDiagnoseMainFrame* m_pDiag = nullptr;
};

} // namespace

TEST_F(DiagnoseBildschirm, AlarmsComeAreDeletedAndOpenTheirTextsByKeys)
{
    EXPECT_TRUE(m_u.m_fehler.m_aFehler.empty());
    EXPECT_EQ(Protokoll(), "              Maschine eingeschaltet 01.02.03 04:05:06\r\n");
    EXPECT_EQ(Pixel(2, 2), QColor(0, 224, 0));

    // F10 from the start screen.
    ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    FTaste(Qt::Key_F10);
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pDiag);
    EXPECT_EQ(m_pDiag->windowTitle(), QStringLiteral("Diagnose"));

    // A number from a worker thread; two PLC alarms of other classes.
    std::thread([this] { m_verteiler.DiagnoseMeldung(1102); }).join();
    ASSERT_TRUE(Warte([&] { return Liste().Zeilen() == 1; }));
    EXPECT_EQ(Zelle(Liste(), 0, 1), QStringLiteral("11102"));
    EXPECT_TRUE(m_pFrame->AlarmZeile().Text().startsWith(QStringLiteral("WA   11102 NC-Datei kann nicht ge")));
    EXPECT_EQ(m_pFrame->AlarmZeile().Klasse(), 1);
    EXPECT_EQ(Pixel(2, 2), QColor(224, 224, 0));
    PlcKommt(3, 0, 0x05);
    PlcKommt(5, 1, 0x23);
    ASSERT_TRUE(Warte([&] { return Liste().Zeilen() == 3; }));
    const QStringList erwartet = {"SMA ", "50123", QString::fromUtf8("Not-Aus betätigt"), "01.02.03", "04:05:06"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Zelle(Liste(), 0, c).trimmed(), erwartet[c].trimmed()) << c;
    EXPECT_EQ(Zelle(Liste(), 1, 1), QStringLiteral("30005"));
    EXPECT_EQ(Pixel(2, 2), QColor(240, 0, 0));
    Bild(m_pFrame.get(), QStringLiteral("liste"));

    // F2 on the program message (the last row) deletes it at the next tick.
    Liste().setFocus();
    Liste().WaehleZeile(0);
    Taste(Qt::Key_Down);
    Taste(Qt::Key_Down);
    ASSERT_EQ(Liste().AusgewaehlteNummer(), "11102");
    FTaste(Qt::Key_F2);
    ASSERT_TRUE(Warte([&] { return Liste().Zeilen() == 2; }));
    EXPECT_NE(Protokoll().find("## WA   01102 NC-Datei"), std::string::npos);
    EXPECT_EQ(Liste().AusgewaehlteZeile(), 1); // beyond the end: the last row

    // A held Delete deletes once: its repeats after the alarm went request nothing.
    m_verteiler.DiagnoseMeldung(1141);
    ASSERT_TRUE(Warte([&] { return Liste().Zeilen() == 3; }));
    Liste().WaehleZeile(2);
    ASSERT_EQ(Liste().AusgewaehlteNummer(), "11141");
    QKeyEvent erst(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&Liste(), &erst);
    ASSERT_TRUE(Warte([&] { return Liste().Zeilen() == 2; }));
    for (int i = 0; i < 3; ++i) {
        QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&Liste(), &wiederholt);
    }
    EXPECT_EQ(Plc().m_nAlarmLoeschen, 0);
    // Three steps of the alarm engine (one each 250 ms of the program's clock) pass.
    const auto t0 = m_u.m_programm.Uhr().Jetzt();
    ASSERT_TRUE(Warte([&] {
        return m_u.m_pZyklen && m_u.m_pZyklen->m_tLetzter >= t0 + std::chrono::milliseconds(750);
    }));
    EXPECT_EQ(Plc().m_bAlarmNummerAnstehend, 0);
    EXPECT_EQ(Liste().Zeilen(), 2);

    // F4, Down, Enter: the newest protocol.
    FTaste(Qt::Key_F4);
    ASSERT_TRUE(Warte([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 2);
    EXPECT_EQ(popup->actions()[0]->text(), QStringLiteral("PT_01_02_03.prt"));
    Bild(popup, QStringLiteral("popup"));
    Taste(Qt::Key_Down);
    Taste(Qt::Key_Return);
    ASSERT_TRUE(Warte([&] { return qobject_cast<CDiagnoseProtokollFrame*>(m_pFrame->AktiverBildschirm()); }));
    auto* prot = qobject_cast<CDiagnoseProtokollFrame*>(m_pFrame->AktiverBildschirm());
    EXPECT_EQ(prot->windowTitle(), QStringLiteral("PT_01_02_03.prt"));
    CDiagnoseListe& pl = prot->Liste();
    ASSERT_EQ(pl.Zeilen(), 7); // start, three coming, 11102 going, 11141 coming and going
    EXPECT_EQ(Zelle(pl, 0, 2), QStringLiteral("Maschine eingeschaltet"));
    EXPECT_EQ(pl.model()->index(0, 0).data(CListViewEx::RolleStatusBild).toInt(), 3);
    EXPECT_EQ(Zelle(pl, 1, 1), QStringLiteral("11102"));
    EXPECT_EQ(pl.model()->index(1, 0).data(CListViewEx::RolleStatusBild).toInt(), 1);
    pl.WaehleZeile(4);
    Bild(m_pFrame.get(), QStringLiteral("protokoll"));

    // F10 back: the protocol window closes.
    QPointer<CDiagnoseProtokollFrame> wProt = prot;
    FTaste(Qt::Key_F10);
    ASSERT_TRUE(Warte([&] { return wProt.isNull(); }));
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pDiag);

    // F3 on 11102 opens FT1102.txt; typing and F10 save it.
    m_verteiler.DiagnoseMeldung(1102);
    ASSERT_TRUE(Warte([&] { return Liste().Zeilen() == 3; }));
    Liste().setFocus();
    Liste().WaehleZeile(0);
    Taste(Qt::Key_Down);
    Taste(Qt::Key_Down);
    ASSERT_EQ(Liste().AusgewaehlteNummer(), "11102");
    const std::string vorher = *plattform::LeseDateiBytes(m_tmp / "texte/FT1102.txt");
    FTaste(Qt::Key_F3);
    ASSERT_TRUE(Warte([&] { return qobject_cast<CDiagnoseFehlerFrame*>(m_pFrame->AktiverBildschirm()); }));
    auto* hilfe = qobject_cast<CDiagnoseFehlerFrame*>(m_pFrame->AktiverBildschirm());
    EXPECT_TRUE(hilfe->Text().toPlainText().startsWith(QString::fromUtf8("NC-Datei kann nicht geöffnet")));
    Bild(m_pFrame.get(), QStringLiteral("hilfetext"));
    hilfe->Text().setFocus();
    Taste(Qt::Key_Home, Qt::ControlModifier);
    Tippe(QStringLiteral("Pr"));
    QKeyEvent ue(QEvent::KeyPress, Qt::Key_Udiaeresis, Qt::NoModifier, QString::fromUtf8("ü"));
    QApplication::sendEvent(Ziel(), &ue);
    Tippe(QStringLiteral("fen: "));
    QPointer<CDiagnoseFehlerFrame> wHilfe = hilfe;
    FTaste(Qt::Key_F10);
    ASSERT_TRUE(Warte([&] { return wHilfe.isNull(); }));
    EXPECT_EQ(plattform::LeseDateiBytes(m_tmp / "texte/FT1102.txt"), "Pr\xFC" "fen: " + vorher);
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
}

TEST_F(DiagnoseBildschirm, AlarmLineColoursPerClassAndANarrowBarKeepsTheDate)
{
    auto& z = m_pFrame->AlarmZeile();
    const std::string text = "SMA  50123 Not-Aus betätigt und noch eine lange Beschreibung   01.02.03 04:05:06";
    const struct {
        int nKlasse;
        QColor hinten, schrift;
    } faelle[] = {
        {0, QColor(0, 224, 0), QColor(0, 0, 0)},
        {1, QColor(224, 224, 0), QColor(0, 0, 0)},
        {5, QColor(240, 0, 0), QColor(224, 224, 224)},
    };
    for (const auto& f : faelle) {
        z.SetzeAlarm(f.nKlasse ? QString::fromStdString(text) : QString(), f.nKlasse);
        const QImage bild = z.grab().toImage();
        EXPECT_EQ(bild.pixelColor(2, 2), f.hinten) << f.nKlasse;
        // Text pixels: near the text colour (the glyphs' edges are blended).
        int nSchrift = 0;
        for (int y = 1; y < bild.height() - 1; ++y)
            for (int x = 1; x < bild.width() - 1; ++x)
                nSchrift += Nahe(bild.pixelColor(x, y), f.schrift);
        if (f.nKlasse)
            EXPECT_GT(nSchrift, 20) << f.nKlasse;
        else
            EXPECT_EQ(nSchrift, 0);
        Bild(&z, QStringLiteral("alarmzeile_%1").arg(f.nKlasse));
    }
    // Narrow: the date stays whole at the right edge.
    z.SetzeAlarm(QString::fromStdString(text), 5);
    z.setFixedWidth(z.fontMetrics().horizontalAdvance(QStringLiteral("01.02.03")) + 60);
    QApplication::processEvents();
    const QImage schmal = z.grab().toImage();
    Bild(&z, QStringLiteral("alarmzeile_schmal"));
    int nRechts = 0;
    const int nDatum = z.width() - 5 - z.fontMetrics().horizontalAdvance(QStringLiteral("01.02.03"));
    for (int y = 0; y < schmal.height(); ++y)
        for (int x = nDatum; x < z.width() - 5; ++x)
            nRechts += Nahe(schmal.pixelColor(x, y), QColor(224, 224, 224));
    EXPECT_GT(nRechts, 20);
}
