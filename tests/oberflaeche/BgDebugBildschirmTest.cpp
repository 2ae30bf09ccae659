// The test display with the real registration, by keys: F11 from the start screen brings it
// up with its (here empty) element list; Alt+O, B switches test operation on; a set-up that
// waits for the operator runs until F2 ("Testanzeige"), which is there only while it waits.
// In the program on a copy of the demo: two passes set up, Down in the sheet's list moves the
// current element and the plan's highlight, and a set-up whose clamp search fails waits in
// test operation until F2, then the pass is off again. Screenshots at 800 x 600.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "RahmenTestUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/plc/PlcTestUmgebung.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/Format.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BasiselementInfo.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDebugFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgGraphikView.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"


#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

void Bild(QWidget& w, const char* name)
{
    QApplication::processEvents();
    const QString dir = QStringLiteral(KERV_BILDER);
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/bgdebug_%1.png").arg(QLatin1String(name)))) << name;
}

class BgDebugBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBgDebugDoc"}));
    }
    void TearDown() override { m_pFrame.reset(); }

    CPlcKontextUmgebung m_u;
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
    EXPECT_TRUE(f->Modell().m_aElemente.empty()) << "no clamping places";
    EXPECT_EQ(f->Modell().m_pAktuellesElement, nullptr);
    EXPECT_FALSE(f->BehandeltBefehl(ID_TESTANZEIGE));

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
        bTaste = f->BehandeltBefehl(ID_TESTANZEIGE);
        Taste(Qt::Key_F2);
    });
    f->Modell().WarteAufBediener();
    EXPECT_TRUE(bTaste);
    EXPECT_FALSE(f->Modell().m_bWarten);
    EXPECT_FALSE(f->BehandeltBefehl(ID_TESTANZEIGE));
}

TEST_F(BgDebugBildschirm, InfoblattFuelltSeineListeErstNachDemZeigen)
{
    // The sheet embedded on its own: the element set's change before the list page was ever
    // shown leaves the list unfilled; once shown, it refills.
    class CDok : public IBasiselementDokument {
    public:
        const std::vector<CBasisEintrag*>& Elemente() const override { return m_a; }
        CBasisEintrag* Aktuell() const override { return m_p; }
        void SetzeAktuell(CBasisEintrag* p) override { m_p = p; }
        void ElementlisteNeu() override { ++m_nNeu; }
        std::vector<CBasisEintrag*> m_a;
        CBasisEintrag* m_p = nullptr;
        int m_nNeu = 0;
    } dok;
    CBasisEintrag a, b;
    dok.m_a = {&a, &b};
    CBasiselementInfo blatt(dok, true, [](int n) { return QString::number(n); }, nullptr, WzTypNamenVorgabe(),
                            nullptr);
    blatt.ElementlisteNeu();
    EXPECT_EQ(dok.m_nNeu, 0);
    EXPECT_EQ(blatt.Liste()->topLevelItemCount(), 0);
    blatt.Blatt().setCurrentIndex(1);
    EXPECT_EQ(blatt.Liste()->topLevelItemCount(), 2);
    EXPECT_EQ(dok.m_p, &a) << "no current element: the first";
    dok.m_a = {&b};
    blatt.ElementlisteNeu();
    EXPECT_EQ(dok.m_nNeu, 1);
    EXPECT_EQ(blatt.Liste()->topLevelItemCount(), 1);
    EXPECT_EQ(dok.m_p, &b);
    // Left and Right post one step per press; a repeated key posts nothing.
    std::vector<int> schritte;
    blatt.m_Schritt = [&](int n) { schritte.push_back(n); };
    QTest::keyClick(blatt.Liste(), Qt::Key_Right);
    QTest::keyClick(blatt.Liste(), Qt::Key_Left);
    QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(blatt.Liste(), &wiederholt);
    EXPECT_TRUE(schritte.empty()) << "posted, not sent";
    QApplication::processEvents();
    EXPECT_EQ(schritte, (std::vector<int>{1, -1}));
}

namespace {

class BgDebugProgramm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_u.m_bGestartet);
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBgDebugDoc"}));
    }
    void TearDown() override { m_pFrame.reset(); }

    CAufspannplatzVerwaltung& Plaetze()
    {
        return *m_u.m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    }
    std::unique_ptr<CBgDaten> Bg(const std::string& name)
    {
        auto bg = std::make_unique<CBgDaten>();
        m_u.m_programm.Auswertung().Aktualisiere();
        bg->m_pUmgebung = &m_u.m_programm.Auswertung().Basis();
        bg->LeseDatei(fs::path(m_u.m_programm.Kontext().m_Verzeichnisse.g_strAuftragVerzeichnis) / name, 8);
        EXPECT_EQ(bg->ErmittleStatus(), 0) << name;
        return bg;
    }
    // The set-up as production does it, on the places whose flags are set.
    short Ruesten(const CBgDaten& bg, std::vector<char> abVersuchen)
    {
        const CAufspannplatzUmgebung* ru = m_u.m_programm.Produktion().RuestUmgebung();
        EXPECT_NE(ru, nullptr);
        return ru ? Plaetze().Ruesten(bg, abVersuchen, false, false, *ru) : -99;
    }

    CProgrammUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
};

} // namespace

TEST_F(BgDebugProgramm, ZweiPlaetzeListePlanUndWartenBeimFehlgeschlagenenRuesten)
{
    const std::size_t nPlaetze = Plaetze().m_aAufspannplaetze.size();
    ASSERT_GE(nPlaetze, 3u);
    // The first two demo passes that find a place.
    std::vector<std::unique_ptr<CBgDaten>> passe;
    std::vector<short> geruestet;
    for (int i = 1; i <= 13 && geruestet.size() < 2; ++i) {
        passe.push_back(Bg(plattform::Formatiere("BG%06d.01", i)));
        const short p = Ruesten(*passe.back(), std::vector<char>(nPlaetze, 1));
        if (p >= 0)
            geruestet.push_back(p);
    }
    ASSERT_EQ(geruestet.size(), 2u);
    const short p1 = geruestet[0], p2 = geruestet[1];
    const auto& gruppe = [&](short p) -> auto& {
        return Plaetze().m_aAufspannplaetze[static_cast<std::size_t>(p)].m_aElementGruppe[0];
    };

    // F11: the display collects both places' elements of group 1.
    Taste(Qt::Key_F11);
    QApplication::processEvents();
    auto* f = qobject_cast<CBgDebugFrame*>(m_pFrame->AktiverBildschirm());
    ASSERT_NE(f, nullptr);
    CBgDebugModell& m = f->Modell();
    const std::size_t n = gruppe(p1).size() + gruppe(p2).size();
    ASSERT_GE(n, 2u);
    EXPECT_EQ(m.m_aElemente.size(), n);
    EXPECT_EQ(f->Plan().Modell().Statustext(), "Gruppe=0 Anzahl=" + std::to_string(n));

    // Right on the sheet's tabs to the list page, Down: the next row's element is current, its
    // pass with it, and
    // the plan draws the highlight elsewhere.
    f->Info().Blatt().tabBar()->setFocus();
    Taste(Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_EQ(f->Info().Blatt().currentIndex(), 1);
    QTreeWidget* liste = f->Info().Liste();
    ASSERT_EQ(liste->topLevelItemCount(), static_cast<int>(n));
    liste->setFocus();
    CBasisEintrag* vorher = m.m_pAktuellesElement;
    ASSERT_NE(vorher, nullptr);
    const QImage planVorher = f->Plan().grab().toImage();
    Taste(Qt::Key_Down);
    QApplication::processEvents();
    CBasisEintrag* jetzt = m.m_pAktuellesElement;
    ASSERT_NE(jetzt, vorher);
    const int nZeile = liste->indexOfTopLevelItem(liste->currentItem());
    EXPECT_EQ(m.m_aElemente.at(static_cast<std::size_t>(liste->currentItem()->data(0, Qt::UserRole).toInt())), jetzt);
    EXPECT_EQ(nZeile, 1);
    EXPECT_EQ(m.m_pAktuelleBgDaten, jetzt->m_pBgDaten);
    EXPECT_NE(f->Plan().grab().toImage(), planVorher) << "the highlight moved";
    Bild(*m_pFrame, "zwei_plaetze");

    // Alt+O, B: test operation. The second pass comes off, and the first clamp of every list is
    // held by the last place 50 mm into the freed place: the clamp search there fails, the
    // set-up waits with key 1 until F2, then the pass is off again.
    Taste(Qt::Key_O, Qt::AltModifier);
    QApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_B);
    QApplication::processEvents();
    ASSERT_TRUE(m.Testbetrieb());
    auto& verwaltung = *m_u.m_programm.Kontext().m_KonfigurationZeiger.pSpannbockVerwaltung;
    const auto listen = verwaltung.m_aSpannbockListen;
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    const std::size_t nGruppe1 = gruppe(p1).size();
    const auto* ru = m_u.m_programm.Produktion().RuestUmgebung();
    ASSERT_NE(ru, nullptr);
    ASSERT_EQ(Plaetze().Abruesten(p2, ABRUESTEN_ERZWUNGEN, false, *ru), 0);
    const auto nFrei = static_cast<std::size_t>(p2);
    const double xFrei = Plaetze().m_aAufspannplaetze[nFrei].m_dPosition;
    for (auto& l : verwaltung.m_aSpannbockListen)
        if (!l.empty()) {
            l[0].m_bZugeordnet = 1;
            l[0].m_dPosition = xFrei + 50.0;
            l[0].m_nPlatzPosition = static_cast<short>(nPlaetze - 1);
        }
    bool bGewartet = false, bTaste = false, bGeruestet = false;
    // Whenever the set-up waits (the display activated first): look the first time, then F2.
    // The set-up tries the place again in its second pass, so it waits twice. Should F2 not end
    // a wait, the display's going ends it, so that a fault fails the test instead of hanging it.
    QTimer waechter;
    int nF2 = 0;
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        if (!m.m_bWarten)
            return;
        if (++nF2 > 10) {
            m.Beende();
            return;
        }
        if (!bGewartet) {
            bGewartet = true;
            bTaste = f->BehandeltBefehl(ID_TESTANZEIGE);
            bGeruestet = Plaetze().m_aAufspannplaetze[nFrei].m_nStatus != 0;
            EXPECT_EQ(m_pFrame->AktiverBildschirm(), f) << "the display comes up";
            Bild(*m_pFrame, "warten");
        }
        Taste(Qt::Key_F2);
    });
    waechter.start(10);
    std::vector<char> nurFrei(nPlaetze, 0);
    nurFrei[nFrei] = 1;
    EXPECT_LT(Ruesten(*passe.back(), nurFrei), 0);
    waechter.stop();
    EXPECT_GE(nF2, 1);
    EXPECT_LE(nF2, 4) << "each wait ended by F2";
    EXPECT_TRUE(bGewartet);
    EXPECT_TRUE(bTaste);
    EXPECT_TRUE(bGeruestet) << "the pass stands on the place while the operator looks";
    EXPECT_FALSE(m.m_bWarten);
    EXPECT_EQ(Plaetze().m_aAufspannplaetze[nFrei].m_nStatus, 0);
    EXPECT_EQ(m.m_aElemente.size(), nGruppe1) << "collected again without the pass taken off";
    verwaltung.m_aSpannbockListen = listen;
}
