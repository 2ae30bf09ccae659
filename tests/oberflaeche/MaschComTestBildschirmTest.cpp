// The NC link test screen with the real registration: opened by the service screen's command
// (its menu item stays grayed), driven by keys; on an office PC every test key shows the
// thread error, a set-up thread's statuses reach the open screen through the thread reports;
// screenshot at 800 x 600.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/fehler/AlarmSpeicher.h"
#include "kern/plc/PlcTestUmgebung.h"
#include "oberflaeche/rahmen/ThreadMeldungsVerteiler.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/maschine/MaschComTestFrame.h"
#include "oberflaeche/bildschirme/verwaltung/ServiceFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

void Drucke(int nTaste, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    Taste(nTaste, mod);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MaschComTestBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CServiceDoc"}));
        VerbindeAuftragMeldungen(m_verteiler, *m_pFrame);
    }
    void TearDown() override { m_pFrame.reset(); }

    template <class T> T* Aktiv()
    {
        QApplication::processEvents();
        return qobject_cast<T*>(m_pFrame->AktiverBildschirm());
    }
    QString Zeile(CMaschComTestFrame& f, const char* id)
    {
        return f.findChild<QLabel*>(QLatin1String(id))->text();
    }

    CPlcKontextUmgebung m_u;
    CAlarmSpeicher m_alarme;
    CThreadMeldungsVerteiler m_verteiler{[this](int n) { m_alarme.TrageEin(n); }};
    std::unique_ptr<CMainFrame> m_pFrame;
};

} // namespace

TEST_F(MaschComTestBildschirm, OpenedFromServiceDrivenByKeys)
{
    Drucke(Qt::Key_F4);
    auto* s = Aktiv<CServiceFrame>();
    ASSERT_NE(s, nullptr);
    // The grayed menu item's command, given directly.
    ASSERT_TRUE(s->BehandeltBefehl(ID_NC_STATUS));
    ASSERT_TRUE(s->OnBefehl(ID_NC_STATUS));
    auto* t = Aktiv<CMaschComTestFrame>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Test Zedivorev - NC Kommunikation"));
    EXPECT_EQ(Zeile(*t, "1392"), QStringLiteral("Auftrag: kein Auftrag"));
    EXPECT_EQ(Zeile(*t, "1396"), QStringLiteral("Auftragstatus: kein Auftrag"));
    auto& f = m_pFrame->Funktionstasten();
    EXPECT_EQ(f.GibBefehl(1), ID_NC_FILE_COPY);
    EXPECT_EQ(f.Belegung().GibTextId(5), 33376);

    // The help key does nothing; on an office PC each test key shows the thread error.
    Drucke(Qt::Key_F1);
    EXPECT_EQ(Zeile(*t, "1392"), QStringLiteral("Auftrag: kein Auftrag"));
    EXPECT_EQ(Aktiv<CMaschComTestFrame>(), t);
    for (int k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6}) {
        t->findChild<QLabel*>(QStringLiteral("1392"))->clear();
        Drucke(k);
        EXPECT_EQ(Zeile(*t, "1392"), QStringLiteral("Ruestenthread error")) << k;
    }
    // A job status of the set-up thread, from another thread, reaches the open screen.
    m_verteiler.AuftragMeldung(2, EZielFenster::MaschComTest);
    m_verteiler.AuftragMeldung(7, EZielFenster::DiagnoseMain);
    QApplication::processEvents();
    EXPECT_EQ(Zeile(*t, "1396"), QStringLiteral("Auftrag wurde angenommen"));

    QApplication::processEvents();
    const QString dir = QStringLiteral(KERV_BILDER);
    QDir().mkpath(dir);
    EXPECT_TRUE(m_pFrame->grab().save(dir + QStringLiteral("/maschcomtest.png")));

    // F11 back to the service screen, F12 to the start screen; the test screen stays open.
    Drucke(Qt::Key_F11);
    EXPECT_EQ(Aktiv<CServiceFrame>(), s);
    Drucke(Qt::Key_F12);
    EXPECT_NE(Aktiv<CStartFrame>(), nullptr);
    EXPECT_EQ(m_pFrame->Bildschirme().SucheFenster("CMaschComTestFrame"), t);
}
