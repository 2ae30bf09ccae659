// The test display with the real registration, by keys: F11 from the start screen brings it
// up with its (here empty) element list; Alt+O, B switches test operation on; a set-up that
// waits for the operator runs until F2 ("Testanzeige"), which is there only while it waits.
// Screenshot at 800 x 600.
#include <QWidget>

#include "RahmenTestUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/plc/PlcTestUmgebung.h"
#include "oberflaeche/bildschirme/BgDebugFrame.h"
#include "oberflaeche/bildschirme/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class CTestUmgebung : public CFakeRahmenUmgebung {
public:
    CProgrammKontext* Programmkontext() override { return &m_kontext; }

    CPlcTestUmgebung m_plcTest;
    CProgrammKontext m_kontext;
};

class BgDebugBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& t = m_u.m_plcTest;
        m_u.m_kontext.g_PlcDaten =
            std::make_unique<CPlcDaten>(CPlcUmgebung{t.uhr, t.meldungen, t.zeiger, [] { return true; }});
        m_pFrame = std::make_unique<CMainFrame>(m_u);
        m_pFrame->resize(800, 600);
        RegistriereBildschirme(m_pFrame->Bildschirme());
        ZeigeAktiv(*m_pFrame);
        auto& b = m_pFrame->Bildschirme();
        for (const char* d : {"CBgDebugDoc", "CStartDoc"})
            ASSERT_NE(b.OpenDocumentFile(b.Register().SucheVorlage(d), std::nullopt), nullptr) << d;
        QApplication::processEvents();
    }
    void TearDown() override { m_pFrame.reset(); }

    CTestUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
};

} // namespace

TEST_F(BgDebugBildschirm, F11ZeigtDieTestanzeigeUndF2BeendetDasWarten)
{
    ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    Taste(Qt::Key_F11);
    QApplication::processEvents();
    auto* f = qobject_cast<CBgDebugFrame*>(m_pFrame->AktiverBildschirm());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Simulation"));
    EXPECT_EQ(f->Liste().topLevelItemCount(), 0) << "no clamping places";
    EXPECT_EQ(f->Modell().m_pAktuellesElement, nullptr);
    EXPECT_FALSE(f->BehandeltBefehl(CBgDebugModell::ID_TESTANZEIGE));

    // Alt+O, B: test operation.
    Taste(Qt::Key_O, Qt::AltModifier);
    QApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "the options menu is open";
    QTest::keyClick(popup, Qt::Key_B);
    QApplication::processEvents();
    EXPECT_TRUE(f->Modell().Testbetrieb());

    const QString dir = QStringLiteral(KERV_BILDER);
    QDir().mkpath(dir);
    EXPECT_TRUE(m_pFrame->grab().save(dir + QStringLiteral("/bgdebug_bildschirm.png")));

    // A set-up waits: key 1 is there, and F2 ends the wait.
    bool bTaste = false;
    QTimer::singleShot(0, [&] {
        bTaste = f->BehandeltBefehl(CBgDebugModell::ID_TESTANZEIGE);
        Taste(Qt::Key_F2);
    });
    f->Modell().WarteAufBediener();
    EXPECT_TRUE(bTaste);
    EXPECT_FALSE(f->Modell().m_bWarten);
    EXPECT_FALSE(f->BehandeltBefehl(CBgDebugModell::ID_TESTANZEIGE));
}
