// The labels of a job printed from the job screen by keys, in the program on a machine
// installation of the demo copy, and scanned: F2 from the start screen, Down to the demo job,
// F8 prints its labels into the test's PDF file (the print options are the job screen's seam)
// and the status bar says so; the menu's "EtikettenLayout" shows the layout. The bar code of
// the last label, read from the PDF by a bar-code reader, goes through the scanner simulator to
// the production screen after F5 converted the job: the pass is set up and the good read comes
// back. Screenshots at 800 x 600.
#include <QWidget>

#include "EtikettenPdf.h"
#include "ScannerMaschine.h"
#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/jobs/JobDatei.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "oberflaeche/bildschirme/produktion/AufspannplatzDialog.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/jobs/JobFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/gemeinsam/EtikettenVorschau.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QDir>
#include <QPrinter>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using scannersimulator::CScannerSimulator;

namespace {

class EtikettenBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bSimulator);
        ASSERT_TRUE(m_u.m_bGestartet);
        ASSERT_TRUE(m_u.m_programm.Kontext().g_bBarCodeAktiv);
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBearbeitungDoc", "CJobDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pJob = qobject_cast<CJobFrame*>(b.SucheFenster("CJobFrame"));
        m_pB = qobject_cast<CBearbeitungFrame*>(b.SucheFenster("CBearbeitungFrame"));
        ASSERT_NE(m_pJob, nullptr);
        ASSERT_NE(m_pB, nullptr);
        m_pJob->Etiketten().SetzeDruckOptionen([this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(m_pdf);
            return true;
        });
    }
    void TearDown() override { m_pFrame.reset(); }

    int PlatzVon(const std::string& name)
    {
        const auto& a = m_u.m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung->m_aAufspannplaetze;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].m_nStatus != 0 && a[i].m_apBgDaten[0] && a[i].m_apBgDaten[0]->m_Kopfdaten.m_strBgName == name)
                return static_cast<int>(i);
        return -1;
    }
    CBildschirmFrame* Aktiv() const { return m_pFrame->AktiverBildschirm(); }

    CScannerSimulator m_sim;
    bool m_bSimulator = m_sim.Oeffne();
    CProgrammUmgebung m_u{[this](CProgrammUmgebung& u) { MaschineMitScanner(u, m_sim); }};
    QString m_pdf = QString::fromStdString((m_u.m_kopie.m_Temp / "etiketten.pdf").string());
    std::unique_ptr<CMainFrame> m_pFrame;
    CJobFrame* m_pJob = nullptr;
    CBearbeitungFrame* m_pB = nullptr;
};

} // namespace

TEST_F(EtikettenBildschirm, DemoJobLabelsPrintedByF8AndTheLastOneScannedSetsItsPassUp)
{
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(Aktiv(), m_pJob);
    ASSERT_EQ(m_pJob->Liste().model()->index(0, 0).data().toString(), QStringLiteral("4711.qex"));
    Taste(Qt::Key_Down);
    if (m_pJob->Liste().Fokus() != 0)
        Taste(Qt::Key_Space, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(m_pJob->Liste().Fokus(), 0);

    // F8: one page per label of the job's five lines, and the status line.
    Taste(Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_EQ(m_pFrame->PaneText(0), QStringLiteral("Die BarCode-Etiketten für die Job-Datei wurden gedruckt "));
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
    EXPECT_TRUE(m_u.m_fehler.m_aFehler.empty());
    // (The NC port that leads nowhere has reported itself there; the job file nothing.)
    for (const CFehlerDaten& f : m_u.m_stilleFehler.m_aFehler)
        EXPECT_NE(f.m_nFehlerort, JOB_FEHLERORT) << f.m_nFehlerNr << " " << f.m_strZeilentext;
    EXPECT_EQ(PdfSeiten(m_pdf), 5u);
    QDir().mkpath(QStringLiteral(KERV_BILDER));
    EXPECT_TRUE(m_pFrame->grab().save(QStringLiteral(KERV_BILDER "/etiketten_job.png")));
    // Menu item "EtikettenLayout" (Alt+T): one label with the sample values.
    Ablauf([] { Taste(Qt::Key_T, Qt::AltModifier); },
           {{IstModal<CEtikettenVorschau>(), [] {
                 EXPECT_TRUE(Modal()->grab().save(QStringLiteral(KERV_BILDER "/etiketten_layout.png")));
                 Taste(Qt::Key_Escape);
             }}});
    EXPECT_EQ(Modal(), nullptr);
    const QString code =
        LiesBarCode(m_pdf, 5, QString::fromStdString((m_u.m_kopie.m_Temp / "etikett5").string()));
    ASSERT_EQ(code, QStringLiteral("001234"));

    // F5 converts the job into its passes and brings the production screen up.
    Taste(Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(m_pFrame->PaneText(0), QStringLiteral("Job-Datei wurde gewandelt"));
    ASSERT_EQ(Aktiv(), m_pB);

    // The scanned label: the good read, the place dialog confirmed, the pass on its place.
    std::string strGehoert;
    Ablauf([&] { ASSERT_TRUE(m_sim.Sende(code.toStdString(), {})); },
           {{IstModal<CAufspannplatzDialog>(), [&] {
                 strGehoert = m_sim.LeseAntwort(6, 0);
                 Taste(Qt::Key_Return);
             }}});
    EXPECT_EQ(CScannerSimulator::Hex(strGehoert), "02 06 03 02 E6 01");
    EXPECT_GE(PlatzVon("BGS01234.01"), 0);
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
}
