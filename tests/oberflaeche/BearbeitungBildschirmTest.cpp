// The production screen by keys in the program on a copy of the demo installation (quiet ports,
// the screens' real registration, offscreen): F3 from the start screen, a pass set up on a
// clamping place and confirmed or cancelled in the place dialog, the occupancy, the clamp move
// request, the take-off of every place, the "Position" button and the set-up sheet as a PDF;
// screenshots at 800 x 600.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "oberflaeche/bildschirme/produktion/AufspannplatzDialog.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/bildschirme/produktion/ZedivorevBelegung.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/TextDatei.h"
#include "testhilfe/DemoKopie.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using M = CBearbeitungModell;

namespace {

QString FokusName()
{
    QWidget* z = Ziel();
    return z ? z->objectName() : QString();
}

class BearbeitungBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_u.m_bGestartet);
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBearbeitungDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pB = qobject_cast<CBearbeitungFrame*>(b.SucheFenster("CBearbeitungFrame"));
        ASSERT_NE(m_pB, nullptr);
    }
    void TearDown() override { m_pFrame.reset(); }

    CAufspannplatzVerwaltung& Plaetze() { return *m_u.m_programm.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung; }
    int PlatzVon(const std::string& name)
    {
        const auto& a = Plaetze().m_aAufspannplaetze;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].m_nStatus != 0 && a[i].m_apBgDaten[0] && a[i].m_apBgDaten[0]->m_Kopfdaten.m_strBgName == name)
                return static_cast<int>(i);
        return -1;
    }
    QString Feld(QWidget* w, int id)
    {
        auto* l = w->findChild<QLabel*>(QString::number(id));
        return l ? l->text() : QStringLiteral("<kein %1>").arg(id);
    }
    void Bild(QWidget* w, const char* name)
    {
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/bearbeitung_%1.png").arg(QLatin1String(name)))) << name;
    }

    // F3 from the start screen, then Down to the row of the pass.
    void ZurZeile(const std::string& name)
    {
        m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
        QApplication::processEvents();
        ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
        Taste(Qt::Key_F3);
        QApplication::processEvents();
        ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pB);
        ASSERT_EQ(m_pB->Modell().Ansicht(), M::EAnsicht::Teileliste);
        m_pB->Liste().setFocus();
        m_pB->Liste().WaehleZeile(0);
        const int r = m_pB->Modell().Liste()->SucheZeile(name);
        ASSERT_GE(r, 0) << name;
        for (int i = 0; i < r; ++i)
            Taste(Qt::Key_Down);
        ASSERT_EQ(m_pB->Liste().AusgewaehlteZeile(), r);
    }

    // The set-up key; the place dialog is shown, photographed once and left with the key.
    void Ruesten(int nTaste, const char* bild = nullptr)
    {
        QString strPlatz;
        Ablauf([] { Taste(Qt::Key_F3); },
               {{IstModal<CAufspannplatzDialog>(), [&] {
                     auto* d = qobject_cast<CAufspannplatzDialog*>(Modal());
                     strPlatz = Feld(d, 1169);
                     if (bild)
                         Bild(d, bild);
                     Taste(nTaste);
                 }}});
        EXPECT_FALSE(strPlatz.isEmpty());
        QApplication::processEvents();
    }

    CProgrammUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
    CBearbeitungFrame* m_pB = nullptr;
};

} // namespace

TEST_F(BearbeitungBildschirm, F3SetsAPassUpEnterKeepsItEscapeFreesItF8TakesAllOff)
{
    ZurZeile("BG000002.01");
    Bild(m_pFrame.get(), "liste");
    // A job's pass is drawn blue, the others black.
    const QAbstractItemModel* daten = m_pB->Liste().model();
    const int nJob = m_pB->Modell().Liste()->SucheZeile("BGS00001.01");
    ASSERT_GE(nJob, 0);
    EXPECT_EQ(daten->index(nJob, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(daten->index(m_pB->Liste().AusgewaehlteZeile(), 0).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 0));
    Ruesten(Qt::Key_Return, "platzdialog");
    const int p = PlatzVon("BG000002.01");
    ASSERT_GE(p, 0);
    EXPECT_EQ(m_pB->Modell().Liste()->SucheZeile("BG000002.01"), -1) << "its target count is reached";

    // F2: the occupancy shows the pass on its place.
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(m_pB->Modell().Ansicht(), M::EAnsicht::Belegung);
    EXPECT_EQ(Feld(&m_pB->BelegungListe(), 1202), QStringLiteral(" %1 ").arg(p + 1));
    EXPECT_EQ(Feld(&m_pB->BelegungListe(), 1359), QStringLiteral(" BG000002.01 "));
    EXPECT_FALSE(m_pB->BelegungListe().findChild<QPushButton*>(QStringLiteral("1663"))->isVisibleTo(&m_pB->BelegungListe()));
    Bild(m_pFrame.get(), "belegung");

    // Tab to the row's "Position" button, Space shows the place dialog for information.
    m_pB->BelegungListe().setFocus();
    for (int i = 0; i < 10 && FokusName() != QStringLiteral("1662"); ++i)
        Taste(Qt::Key_Tab);
    ASSERT_EQ(FokusName(), QStringLiteral("1662"));
    bool bGezeigt = false;
    Ablauf([] { Taste(Qt::Key_Space); }, {{IstModal<CAufspannplatzDialog>(), [&] {
                                               bGezeigt = true;
                                               Taste(Qt::Key_Escape);
                                           }}});
    EXPECT_TRUE(bGezeigt);
    EXPECT_EQ(PlatzVon("BG000002.01"), p) << "the button's dialog takes nothing off";

    // Back to the list; another pass, cancelled in the dialog: its place is free again.
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(m_pB->Modell().Ansicht(), M::EAnsicht::Teileliste);
    ZurZeile("BG000003.01");
    Ruesten(Qt::Key_Escape);
    EXPECT_EQ(PlatzVon("BG000003.01"), -1);
    EXPECT_GE(m_pB->Modell().Liste()->SucheZeile("BG000003.01"), 0);

    // F4 shows the occupancy and requests the clamp move.
    CKoordination& k = *m_u.m_programm.Kontext().g_Koordination;
    k.m_nAnforderung = 0;
    Taste(Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(m_pB->Modell().Ansicht(), M::EAnsicht::Belegung);
    EXPECT_EQ(k.m_nAnforderung & ANFORDERUNG_SPANNBOECKE_VERFAHREN, ANFORDERUNG_SPANNBOECKE_VERFAHREN);
    k.m_nAnforderung = 0;

    // F8 takes everything off; the pass is listed again.
    Taste(Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_EQ(PlatzVon("BG000002.01"), -1);
    EXPECT_GE(m_pB->Modell().Liste()->SucheZeile("BG000002.01"), 0);
    EXPECT_FALSE(m_pB->BelegungListe().findChild<QPushButton*>(QStringLiteral("1662"))->isVisibleTo(&m_pB->BelegungListe()));
}

// The parts list fits the window: no horizontal scrolling, the info column takes the width left
// and ends at the window's edge, the values of the other columns show whole.
TEST_F(BearbeitungBildschirm, ThePartsListFitsTheWindowWithTheInfoColumnInView)
{
    for (const QSize groesse : {QSize(800, 600), QSize(1280, 1024)}) {
        SCOPED_TRACE(groesse.width());
        m_pFrame->resize(groesse);
        ZurZeile("BG000001.01");
        CBearbeitungListView& l = m_pB->Liste();
        QApplication::processEvents();
        if (groesse.width() == 800)
            Bild(m_pFrame.get(), "liste_800");
        const QHeaderView& kopf = *l.header();
        const int nInfo = kopf.count() - 1;
        EXPECT_EQ(l.horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(kopf.sectionViewportPosition(nInfo) + kopf.sectionSize(nInfo), l.viewport()->width());
        const QFontMetrics fm(l.font());
        for (int s = 1; s < nInfo; ++s)
            for (int r = 0; r < l.model()->rowCount(); ++r) {
                const QString t = l.model()->index(r, s).data().toString();
                EXPECT_EQ(CListViewEx::MakeShortString(fm, t, kopf.sectionSize(s), 12), t) << r << "/" << s;
            }
    }
}

TEST_F(BearbeitungBildschirm, TheSetUpSheetPrintsOnePdfPage)
{
    ZurZeile("BG000002.01");
    Ruesten(Qt::Key_Return);
    ASSERT_GE(PlatzVon("BG000002.01"), 0);
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    Bild(m_pFrame.get(), "belegung_gesetzt");
    const QString pdf = QStringLiteral(KERV_BILDER) + QStringLiteral("/bearbeitung_ruestblatt.pdf");
    QDir().mkpath(QStringLiteral(KERV_BILDER));
    QFile::remove(pdf);
    {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        m_pB->DruckeRuestblatt(drucker);
    }
    const std::string inhalt = plattform::LeseDateiBytes(pdf.toStdString()).value_or("");
    ASSERT_FALSE(inhalt.empty());
    std::size_t nSeiten = 0;
    for (auto i = inhalt.find("/Type /Page"); i != std::string::npos; i = inhalt.find("/Type /Page", i + 1))
        nSeiten += inhalt.compare(i, 12, "/Type /Pages") != 0;
    EXPECT_EQ(nSeiten, 1u);
    // A look at the sheet, where the tool is installed.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                   QStringLiteral(KERV_BILDER) + QStringLiteral("/bearbeitung_ruestblatt")});
}
