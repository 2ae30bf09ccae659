// The production screen's scanner in the program on a machine installation of the demo copy:
// the scanner simulator on a pty as COM3 of the port table, the screen reached by F3 from the
// start screen, its own 500 ms timer polling. An unknown pass gets the bad read and 32905; the
// scan of a pass's label sets it up, the good read comes back, the place dialog is confirmed by
// key; screenshots of the dialog and the result at 800 x 600.
#include <QWidget>

#include "ScannerMaschine.h"
#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "oberflaeche/bildschirme/produktion/AufspannplatzDialog.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"

#include <QDir>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using scannersimulator::CScannerSimulator;

namespace {

// A pass of the demo under the name of a label's pass, with the label's order number.
void LegeBg(const fs::path& auftrag, const std::string& nach)
{
    std::string s = plattform::LeseDateiBytes(auftrag / "BG000002.01").value_or("");
    auto setze = [&s](const std::string& feld, const std::string& wert) {
        const auto d = s.find(':', s.find(feld));
        s.replace(d + 1, s.find("\r\n", d) - d - 1, wert);
    };
    setze("Bearbeitungsgang", nach);
    setze("Auftragsnummer", "123456");
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(auftrag / nach, s));
}

class BarCodeBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bSimulator);
        ASSERT_TRUE(m_u.m_bGestartet);
        ASSERT_EQ(m_u.m_programm.Kontext().m_Konfiguration.g_nSoftwareTyp, ID_TYP_MASCHINE);
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBearbeitungDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pB = qobject_cast<CBearbeitungFrame*>(b.SucheFenster("CBearbeitungFrame"));
        ASSERT_NE(m_pB, nullptr);
    }
    void TearDown() override { m_pFrame.reset(); }

    // The reply the screen's own timer sends to a scan, waiting for its events.
    std::string Antwort()
    {
        std::string a;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                a += m_sim.LeseAntwort(6 - a.size(), 0);
                return a.size() == 6;
            },
            DIALOG_FRIST_MS));
        return a;
    }
    int PlatzVon(const std::string& name)
    {
        const auto& a = m_u.m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung->m_aAufspannplaetze;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].m_nStatus != 0 && a[i].m_apBgDaten[0] && a[i].m_apBgDaten[0]->m_Kopfdaten.m_strBgName == name)
                return static_cast<int>(i);
        return -1;
    }
    void Bild(QWidget* w, const char* name)
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/barcode_%1.png").arg(QLatin1String(name)))) << name;
    }

    CScannerSimulator m_sim;
    bool m_bSimulator = m_sim.Oeffne();
    CProgrammUmgebung m_u{[this](CProgrammUmgebung& u) {
        MaschineMitScanner(u, m_sim);
        LegeBg(u.m_kopie.m_Wurzel / "_auftrag", "BGS01234.01");
    }};
    std::unique_ptr<CMainFrame> m_pFrame;
    CBearbeitungFrame* m_pB = nullptr;
};

} // namespace

TEST_F(BarCodeBildschirm, ScansAtTheProductionScreenAnsweredAndSetUp)
{
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    Taste(Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pB);

    // No such pass: the bad read, then the message.
    ASSERT_TRUE(m_sim.Sende("999999", {}));
    EXPECT_STREQ(CScannerSimulator::Name(Antwort()), "schlecht");
    ASSERT_EQ(m_u.m_meldungen.m_aMeldungen.size(), 1u);
    EXPECT_EQ(m_u.m_meldungen.m_aMeldungen[0].first, "Ungültige BG-Nummer ' BGS09999.01 '!");
    EXPECT_EQ(PlatzVon("BGS09999.01"), -1);

    // The label's code: the good read before the place dialog, which the operator confirms.
    std::string strGehoert;
    Ablauf([&] { ASSERT_TRUE(m_sim.Sende("001234", {})); },
           {{IstModal<CAufspannplatzDialog>(), [&] {
                 strGehoert = m_sim.LeseAntwort(6, 0);
                 Bild(Modal(), "platzdialog");
                 Taste(Qt::Key_Return);
             }}});
    EXPECT_EQ(CScannerSimulator::Hex(strGehoert), "02 06 03 02 E6 01");
    EXPECT_GE(PlatzVon("BGS01234.01"), 0);
    EXPECT_EQ(m_u.m_meldungen.m_aMeldungen.size(), 1u);
    QApplication::processEvents();
    Bild(m_pFrame.get(), "gescannt");
}
