// The clamp positioning screen by keys and mouse in the program on a copy of the demo
// installation (quiet ports, the screens' real registration, offscreen): F3 from the start
// screen to production, F9 on a pass, a faulty clamp of group 1 dragged with the mouse, F3 for
// group 2, F6 and Enter store the presets in the pass file, F11 leaves; the next set-up of the
// pass takes the stored positions. Screenshots at 800 x 600.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BasiselementInfo.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/produktion/SpannbockPosFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/TextNummern.h"
#include "testhilfe/DemoKopie.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class SpannbockPosBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    // Changes the demo copy before the program reads it.
    virtual void Vorbereiten(CProgrammUmgebung&) {}

    void SetUp() override
    {
        m_pU = std::make_unique<CProgrammUmgebung>([this](CProgrammUmgebung& u) { Vorbereiten(u); });
        ASSERT_TRUE(U().m_bGestartet);
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, U(), {"CBearbeitungDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pB = qobject_cast<CBearbeitungFrame*>(b.SucheFenster("CBearbeitungFrame"));
        ASSERT_NE(m_pB, nullptr);
    }
    void TearDown() override
    {
        m_pFrame.reset();
        m_pU.reset();
    }

    void Bild(QWidget* w, const char* name)
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/spannbockpos_%1.png").arg(QLatin1String(name)))) << name;
    }

    CSpannbockPosFrame* Positionierung()
    {
        return qobject_cast<CSpannbockPosFrame*>(m_pFrame->Bildschirme().SucheFenster("CSpannbockPosFrame"));
    }

    CProgrammUmgebung& U() { return *m_pU; }

    std::unique_ptr<CProgrammUmgebung> m_pU;
    std::unique_ptr<CMainFrame> m_pFrame;
    CBearbeitungFrame* m_pB = nullptr;
};

} // namespace

TEST_F(SpannbockPosBildschirm, F9ZiehenF6SpeichertVorgabenDieDasNaechsteRuestenNimmt)
{
    const std::string N = "BG000002.01";
    // F3 from the start screen, Down to the pass, F9.
    ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    Taste(Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pB);
    m_pB->Liste().setFocus();
    m_pB->Liste().WaehleZeile(0);
    const int r = m_pB->Modell().Liste()->SucheZeile(N);
    ASSERT_GE(r, 0);
    for (int i = 0; i < r; ++i)
        Taste(Qt::Key_Down);
    ASSERT_EQ(m_pB->Liste().AusgewaehlteZeile(), r);
    Taste(Qt::Key_F9);
    QApplication::processEvents();
    CSpannbockPosFrame* f = Positionierung();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), f);
    CSpannbockPosModell& m = f->Modell();
    ASSERT_TRUE(m.m_bMitBg);
    EXPECT_EQ(m.m_BgDaten.m_Kopfdaten.m_strBgName, N);
    EXPECT_EQ(f->View().height(), 150);
    Bild(m_pFrame.get(), "geoeffnet");
    // The upper right pane is the information sheet. Its data page shows the current element;
    // Right on its tabs opens the list page with group 1's machinings, the current one's row
    // selected; Down in the list makes the next row's element the current one of the drawing,
    // and the data page then shows that one.
    CBasiselementInfo& info = f->Info();
    ASSERT_EQ(info.Blatt().currentIndex(), 0);
    EXPECT_FALSE(info.ListeErzeugt());
    // The data page's "Element" is the base element's name.
    const auto name = [](const CBasisEintrag* e) { return QString::fromStdString(" " + *e->m_pstrBasisDatei + " "); };
    QLabel* elementFeld = info.findChild<QLabel*>(QStringLiteral("1129"));
    ASSERT_NE(elementFeld, nullptr);
    ASSERT_NE(m.m_pAktuellesElement, nullptr);
    EXPECT_EQ(elementFeld->text(), name(m.m_pAktuellesElement));
    info.Blatt().tabBar()->setFocus();
    Taste(Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_EQ(info.Blatt().currentIndex(), 1);
    ASSERT_NE(info.Liste(), nullptr);
    QTreeWidget& liste = *info.Liste();
    const auto element = [&](QTreeWidgetItem* i) {
        return m.m_aElemente.at(static_cast<std::size_t>(i->data(0, Qt::UserRole).toInt()));
    };
    ASSERT_EQ(liste.topLevelItemCount(), static_cast<int>(m.m_aElemente.size()));
    ASSERT_GE(liste.topLevelItemCount(), 2);
    ASSERT_NE(liste.currentItem(), nullptr);
    EXPECT_EQ(element(liste.currentItem()), m.m_pAktuellesElement);
    Bild(m_pFrame.get(), "liste");
    liste.setFocus();
    const int nVorher = liste.indexOfTopLevelItem(liste.currentItem());
    Taste(Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(liste.indexOfTopLevelItem(liste.currentItem()), nVorher + 1);
    EXPECT_EQ(m.m_pAktuellesElement, element(liste.currentItem()));
    // Right in the list steps the 3D view (where there is one) and keeps the list's row.
    Taste(Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(m.m_pAktuellesElement, element(liste.currentItem()));
    info.Blatt().tabBar()->setFocus();
    Taste(Qt::Key_Left);
    QApplication::processEvents();
    ASSERT_EQ(info.Blatt().currentIndex(), 0);
    EXPECT_EQ(elementFeld->text(), name(m.m_pAktuellesElement));
    info.Blatt().tabBar()->setFocus();
    Taste(Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_EQ(info.Blatt().currentIndex(), 1);
    // The demo pass (1200 long on place 1 at X 0) has one clamp of group 1 on it, at 500, where
    // its head meets the cut-outs on top up to 596.5: group 1 is faulty, and a single clamp is
    // not searched again.
    const CAufspannplatz& platz = m.m_aAufspannplaetze.at(0);
    ASSERT_EQ(m.m_abGruppeOk[0], 0);
    ASSERT_EQ(m.m_aMarken[0].at(0).m_eFarbe, CSpannbockMarke::EFarbe::Rot);

    // The mouse drags it right of them, to about 640.
    CSpannbockPosAnsicht& a = f->View().Ansicht();
    const auto& u = m.m_aMarken[0][0].m_rcUmriss;
    plattform::CGeraetekontext dc;
    a.Abbilden(dc);
    const plattform::CPoint p = dc.LPtoDP(plattform::CPoint{(u.left + u.right) / 2, (u.top + u.bottom) / 2});
    const int dx = static_cast<int>(std::lround(140.0 * a.m_dEinheitenProMm / a.m_dEinheitenProPixel));
    QWidget& v = f->View();
    QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
    ASSERT_TRUE(a.Zieht());
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(p.x + dx, p.y), v.mapToGlobal(QPointF(p.x + dx, p.y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &bewegung);
    EXPECT_TRUE(f->View().Anzeige()->isVisible());
    EXPECT_EQ(m.m_aMarken[0][0].m_eFarbe, CSpannbockMarke::EFarbe::Gruen);
    EXPECT_EQ(f->View().Anzeige()->findChild<QLabel*>(QStringLiteral("1378"))->text(), QString::fromStdString(a.Anzeige()));
    Bild(m_pFrame.get(), "ziehen");
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(p.x + dx, p.y));
    EXPECT_FALSE(a.Zieht());
    EXPECT_FALSE(f->View().Anzeige()->isVisible());
    EXPECT_TRUE(m.m_bGeaendert);
    const double dNeu = m.m_aSpannbockListen[0][0].m_dPosition;
    EXPECT_NEAR(dNeu, 640.0, 10.0);
    EXPECT_EQ(m.m_abGruppeOk, (std::array<unsigned char, 3>{1, 1, 1}));
    // Group 2 took group 1's positions.
    EXPECT_EQ(m.m_aSpannbockListen[1][0].m_dPosition, dNeu);

    // A band dragged over free table zooms in; the toolbar's "Vollbild" shows the whole table.
    QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, QPoint(505, 20));
    QMouseEvent band(QEvent::MouseMove, QPointF(540, 60), v.mapToGlobal(QPointF(540, 60)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &band);
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(540, 60));
    EXPECT_FALSE(a.Zieht());
    EXPECT_LT(a.m_sizeFenster.cx, a.m_sizeVoll.cx);
    Bild(m_pFrame.get(), "zoom");
    const auto& aSlots = m_pFrame->ToolBar().Modell().Slots();
    int nVollbild = -1;
    for (std::size_t i = 0; i < aSlots.size(); ++i)
        if (aSlots[i].nID == ID_VOLLBILD)
            nVollbild = static_cast<int>(i);
    ASSERT_GE(nVollbild, 0);
    m_pFrame->ToolBar().SlotAktion(nVollbild)->trigger();
    EXPECT_EQ(a.m_sizeFenster, a.m_sizeVoll);
    EXPECT_EQ(a.m_ptFensterUrsprung, a.m_ptVollUrsprung);

    // F3: group 2 is shown; the list holds its machinings (none here: the pass needs one group),
    // the current one's row selected, or none.
    Taste(Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_EQ(m.m_nAktiveGruppe, 1);
    std::vector<const CBasisEintrag*> aGruppe2;
    for (const CBasisEintrag* e : platz.m_aElementGruppe[1])
        if (e->m_nElementart == CBasisEintrag::BASISEINTRAG_AUSSCHNITT)
            aGruppe2.push_back(e);
    ASSERT_EQ(static_cast<std::size_t>(liste.topLevelItemCount()), aGruppe2.size());
    for (int r = 0; r < liste.topLevelItemCount(); ++r)
        EXPECT_NE(std::find(aGruppe2.begin(), aGruppe2.end(), element(liste.topLevelItem(r))), aGruppe2.end()) << r;
    if (aGruppe2.empty())
        EXPECT_EQ(m.m_pAktuellesElement, nullptr);
    else
        EXPECT_EQ(element(liste.currentItem()), m.m_pAktuellesElement);
    Bild(m_pFrame.get(), "gruppe2");

    // F6 and Enter on "sollen die Änderungen übernommen werden ?": the presets in the pass file.
    bool bGefragt = false;
    Ablauf([] { Taste(Qt::Key_F6); }, {{IstModal<QMessageBox>(), [&] {
                                            bGefragt = true;
                                            Taste(Qt::Key_Return);
                                        }}});
    EXPECT_TRUE(bGefragt);
    EXPECT_FALSE(m.m_bGeaendert);
    const fs::path datei = fs::path(U().m_programm.Kontext().m_Verzeichnisse.g_strAuftragVerzeichnis) / N;
    CBgDaten gelesen;
    const auto kopf = gelesen.LeseKopfdaten(datei, true);
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->m_nVorgabenBenutzen, 1);
    const auto vorgaben = kopf->m_adSpannbockvorgaben;
    // One clamp on the pass: its position relative to the pass origin in every group.
    ASSERT_EQ(vorgaben[0].size(), 1u);
    for (const auto& v : vorgaben)
        EXPECT_EQ(v, (std::vector<double>{std::round((dNeu - platz.m_dPosition) * 100.0) / 100.0}));

    // F11: back to production; nothing asked, the screen closes.
    Taste(Qt::Key_F11);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Positionierung(), nullptr);

    // The next set-up of the pass takes the stored positions: group 1's clamps on the pass at
    // the place's X plus the presets.
    CBgDaten bg;
    U().m_programm.Auswertung().Aktualisiere();
    bg.m_pUmgebung = &U().m_programm.Auswertung().Basis();
    bg.LeseDatei(datei, 8);
    ASSERT_EQ(bg.ErmittleStatus(), 0);
    const CAufspannplatzUmgebung* ru = U().m_programm.Produktion().RuestUmgebung();
    ASSERT_NE(ru, nullptr);
    auto& plaetze = *U().m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    std::vector<char> abVersuchen(plaetze.m_aAufspannplaetze.size(), 1);
    const short nPlatz = plaetze.Ruesten(bg, abVersuchen, false, false, *ru);
    ASSERT_GE(nPlatz, 0);
    const double X = plaetze.m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)].m_dPosition;
    std::vector<double> aAufBg;
    for (const CSpannbock& s : ru->pSpannbockVerwaltung->m_aSpannbockListen[0])
        if (s.m_nPlatzPosition == nPlatz)
            aAufBg.push_back(s.m_dPosition - X);
    std::sort(aAufBg.begin(), aAufBg.end());
    ASSERT_EQ(aAufBg.size(), vorgaben[0].size());
    for (std::size_t j = 0; j < aAufBg.size(); ++j)
        EXPECT_NEAR(aAufBg[j], vorgaben[0][j], 0.02) << j;
}

// BG000001.01 without its stored clamp positions: the free search cannot clamp it on any place,
// as every left clamp within a quarter of the largest clamp spacing of the pass start meets the
// slot on side 2, in whichever group the slot is machined.
class SpannbockPosOhneVorgaben : public SpannbockPosBildschirm {
protected:
    void Vorbereiten(CProgrammUmgebung& u) override
    {
        const fs::path datei = u.m_kopie.m_Wurzel / "_auftrag/BG000001.01";
        std::ifstream ein(datei, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        ein.close();
        const std::string alt = "Spannvorgaben benutzen        :1";
        const std::size_t i = text.find(alt);
        ASSERT_NE(i, std::string::npos);
        text.replace(i, alt.size(), "Spannvorgaben benutzen        :0");
        std::ofstream(datei, std::ios::binary | std::ios::trunc) << text;
    }
};

// A pass whose automatic set-up fails on every place opens the screen with that pass.
TEST_F(SpannbockPosOhneVorgaben, FehlgeschlagenesRuestenOeffnetDieSpannbockpositionierung)
{
    const std::string N = "BG000001.01";
    Taste(Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pB);
    m_pB->Liste().setFocus();
    m_pB->Liste().WaehleZeile(0);
    const int r = m_pB->Modell().Liste()->SucheZeile(N);
    ASSERT_GE(r, 0);
    for (int i = 0; i < r; ++i)
        Taste(Qt::Key_Down);
    Taste(Qt::Key_F3);
    QApplication::processEvents();
    CSpannbockPosFrame* f = Positionierung();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(m_pFrame->AktiverBildschirm(), f);
    EXPECT_EQ(f->Modell().m_BgDaten.m_Kopfdaten.m_strBgName, N);
    for (const CAufspannplatz& p :
         U().m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung->m_aAufspannplaetze)
        EXPECT_EQ(p.m_nStatus, 0);
    Bild(m_pFrame.get(), "fehlgeschlagen");
    // "&Fenster", "&Überlappend": the screens stand cascaded, this one on top with its panes.
    QAction* ueberlappend = nullptr;
    for (QMenu* menue : f->findChildren<QMenu*>())
        for (QAction* a : menue->actions())
            if (a->property("text_nr").toInt() == IDS_MENUE_UEBERLAPPEND)
                ueberlappend = a;
    ASSERT_NE(ueberlappend, nullptr);
    ueberlappend->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(f->isMaximized());
    EXPECT_EQ(m_pFrame->AktiverBildschirm(), f);
    EXPECT_EQ(f->View().height(), 150);
    Bild(m_pFrame.get(), "ueberlappend");
    // F12: the start screen; nothing was changed, nothing asked.
    Taste(Qt::Key_F12);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Positionierung(), nullptr);
    EXPECT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
}

