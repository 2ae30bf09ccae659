// The service screen driven by keys only, with the real registration: reached by F4 from the
// start screen, its keys to the coupling area and manual mode and back, the lubrication
// request, the clamp status dialog through the menu; screenshots at 800 x 600.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/plc/PlcTestUmgebung.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/maschine/KoppelFrame.h"
#include "oberflaeche/bildschirme/maschine/ManuellFrame.h"
#include "oberflaeche/bildschirme/verwaltung/ServiceFrame.h"
#include "oberflaeche/bildschirme/verwaltung/SpannbockstatusDialog.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

void Drucke(int nTaste, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    Taste(nTaste, mod);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ServiceBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        m_plaetze.m_aAufspannplaetze.resize(4);
        m_plaetze.m_aAufspannplaetze[0].m_dPosition = 300.7;
        m_plaetze.m_aAufspannplaetze[0].m_nStatus = 0x40;
        m_plaetze.m_aAufspannplaetze[3].m_dPosition = 3.0;
        m_u.m_kontext.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung = &m_plaetze;

        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CServiceDoc"}));
    }
    void TearDown() override
    {
        m_pFrame.reset();
        m_u.m_kontext.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung = nullptr;
    }

    CPlcDaten& Plc() { return *m_u.m_kontext.g_PlcDaten; }
    template <class T> T* Aktiv()
    {
        QApplication::processEvents();
        return qobject_cast<T*>(m_pFrame->AktiverBildschirm());
    }
    void Bild(QWidget& w, const char* name)
    {
        QApplication::processEvents();
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/service_%1.png").arg(QLatin1String(name)))) << name;
    }

    CPlcKontextUmgebung m_u;
    CAufspannplatzVerwaltung m_plaetze;
    std::unique_ptr<CMainFrame> m_pFrame;
};

} // namespace

TEST_F(ServiceBildschirm, ReachedByF4WithItsKeysAndBack)
{
    ASSERT_NE(Aktiv<CStartFrame>(), nullptr);
    EXPECT_TRUE(Plc().m_bServiceViewOffen);
    Drucke(Qt::Key_F4);
    auto* s = Aktiv<CServiceFrame>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Service"));
    auto& f = m_pFrame->Funktionstasten();
    EXPECT_EQ(f.GibBefehl(4), ID_ZENTRALSCHMIERUNG);
    EXPECT_EQ(f.Belegung().GibTextId(4), 33409);
    Bild(*m_pFrame, "bildschirm");

    // F5 requests one impulse, however often it is pressed before the coordination looks.
    Drucke(Qt::Key_F5);
    Drucke(Qt::Key_F5);
    EXPECT_TRUE(s->Modell().HoleSchmierimpuls());
    EXPECT_FALSE(s->Modell().HoleSchmierimpuls());

    // F3 to the coupling area, whose back key returns here and closes it.
    Drucke(Qt::Key_F3);
    ASSERT_NE(Aktiv<CKoppelFrame>(), nullptr);
    Drucke(Qt::Key_F11);
    EXPECT_EQ(Aktiv<CServiceFrame>(), s);
    EXPECT_EQ(m_pFrame->Bildschirme().SucheFenster("CKoppelFrame"), nullptr);
    // F4 to manual mode and back.
    Drucke(Qt::Key_F4);
    ASSERT_NE(Aktiv<CManuellFrame>(), nullptr);
    Drucke(Qt::Key_F11);
    EXPECT_EQ(Aktiv<CServiceFrame>(), s);
    // Main menu: the start screen; the service screen stays open.
    Drucke(Qt::Key_F12);
    EXPECT_NE(Aktiv<CStartFrame>(), nullptr);
    EXPECT_EQ(m_pFrame->Bildschirme().SucheFenster("CServiceFrame"), s);
}

TEST_F(ServiceBildschirm, ClampStatusDialogThroughTheMenu)
{
    Drucke(Qt::Key_F4);
    ASSERT_NE(Aktiv<CServiceFrame>(), nullptr);
    // Switching simulation on alone leaves place 1's status word as it is.
    Ablauf([] { Taste(Qt::Key_A, Qt::AltModifier); },
           {{IstModal<CDialogSpannbockstatus>(), [this] {
                 auto* d = Modal();
                 EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("1306"))->text(), QStringLiteral("00110100"));
                 EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("1308"))->text(), QStringLiteral("00000000"));
                 EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("1367"))->text(), QStringLiteral("11000000"));
                 EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("1370"))->text(), QStringLiteral("00000000"));
                 Bild(*d, "spannbockstatus");
                 Taste(Qt::Key_Tab); // to the check box
                 Taste(Qt::Key_Space);
                 Taste(Qt::Key_Return);
             }}});
    EXPECT_EQ(m_u.m_kontext.g_bSimulationsbetrieb, 1);
    EXPECT_EQ(m_plaetze.m_aAufspannplaetze[0].m_nStatus, 0x40);
    // A new value is written; Escape changes nothing.
    Ablauf([] { Taste(Qt::Key_A, Qt::AltModifier); },
           {{IstModal<CDialogSpannbockstatus>(), [] {
                 EXPECT_TRUE(Modal()->findChild<QCheckBox*>(QStringLiteral("1375"))->isChecked());
                 Taste(Qt::Key_A, Qt::ControlModifier);
                 Tippe(QStringLiteral("1010"));
                 Taste(Qt::Key_Return);
             }}});
    EXPECT_EQ(m_plaetze.m_aAufspannplaetze[0].m_nStatus, 5);
    Ablauf([] { Taste(Qt::Key_A, Qt::AltModifier); },
           {{IstModal<CDialogSpannbockstatus>(), [] {
                 Tippe(QStringLiteral("11"));
                 Taste(Qt::Key_Tab);
                 Taste(Qt::Key_Space);
                 Taste(Qt::Key_Escape);
             }}});
    EXPECT_EQ(m_plaetze.m_aAufspannplaetze[0].m_nStatus, 5);
    EXPECT_EQ(m_u.m_kontext.g_bSimulationsbetrieb, 1);
}
