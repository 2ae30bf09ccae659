// The job screens by keys only in the program started on a copy of the demo installation, with
// the real screen registration: F2 from the start screen lists the demo job, F2 loads a job by
// the copy dialog, F5 converts the demo job with its status dialog and brings the pass overview
// up, F6 shows the job, F7 renames a job through the job-name dialog; from the pass overview F8
// opens the job creation. Screenshots at 800 x 600 into the build directory.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "fendra/DateiListe.h"
#include "fendra/DateienKopierenDialog.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/bildschirme/BgDemoProgramm.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/jobs/JobAnzeigeFrame.h"
#include "oberflaeche/bildschirme/jobs/JobFrame.h"
#include "oberflaeche/bildschirme/jobs/JobWandlungFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The step texts of the conversion's status dialog as it paints them.
class CSchrittBeobachter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->objectName() == QStringLiteral("1261"))
            if (auto* l = qobject_cast<QLabel*>(o); l && !l->text().isEmpty() &&
                                                    (m_aTexte.isEmpty() || m_aTexte.back() != l->text()))
                m_aTexte << l->text();
        return false;
    }
    QStringList m_aTexte;
};

QStringList Spalte(const QAbstractItemModel* m, int nSpalte)
{
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, nSpalte).data().toString();
    return l;
}

class JobBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_p.Gestartet());
        auto& k = m_p.m_programm.Kontext();
        fs::create_directories(m_p.m_kopie.m_Temp / "lesen");
        m_p.m_kopie.m_Temp.Lege("lesen/4712.qex", "Geladener Job\r\n\r\n");
        m_einstellungen.m_strStandardverzeichnisLesen = (m_p.m_kopie.m_Temp / "lesen").string();
        m_einstellungen.m_strStandardverzeichnisSchreiben = (m_p.m_kopie.m_Temp / "lesen").string();
        k.m_KonfigurationZeiger.g_pProgrammeinstellungen = &m_einstellungen;

        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBgCreateDoc", "CJobDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pJob = qobject_cast<CJobFrame*>(b.SucheFenster("CJobFrame"));
        ASSERT_NE(m_pJob, nullptr);
    }
    void TearDown() override { m_pFrame.reset(); }

    void Bild(QWidget* w, const QString& name)
    {
        QDir().mkpath(QStringLiteral(KERV_BILDER));
        EXPECT_TRUE(w->grab().save(QStringLiteral(KERV_BILDER "/job_%1.png").arg(name))) << name.toStdString();
    }
    QStringList Jobs() const { return Spalte(m_pJob->Liste().model(), 0); }
    // The job's row chosen by keys from the top of the list.
    void WaehleJob(const QString& name)
    {
        const int n = static_cast<int>(Jobs().indexOf(name));
        ASSERT_GE(n, 0) << name.toStdString();
        Taste(Qt::Key_Home);
        for (int i = 0; i < n; ++i)
            Taste(Qt::Key_Down);
        // A row that was current already is not selected by moving there: Ctrl+Space selects it.
        if (m_pJob->Liste().Fokus() != n)
            Taste(Qt::Key_Space, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(m_pJob->Liste().Fokus(), n);
    }
    CBildschirmFrame* Aktiv() const { return m_pFrame->AktiverBildschirm(); }
    fs::path JobVerzeichnis() const { return m_p.Verzeichnisse().g_strJobVerzeichnis; }

    CBgDemoProgramm m_p;
    CUmgebungUeber m_u{m_p.m_programm};
    CProgrammeinstellungen m_einstellungen;
    std::unique_ptr<CMainFrame> m_pFrame;
    CJobFrame* m_pJob = nullptr;
};

} // namespace

TEST_F(JobBildschirm, ListLoadConvertShowAndRenameByKeys)
{
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(Aktiv(), m_pJob);
    EXPECT_EQ(Jobs(), QStringList{"4711.qex"});
    EXPECT_EQ(m_pJob->Liste().model()->index(0, 1).data().toString(), QStringLiteral("Demo-Job Halle 1: Rahmen und Riegel"));
    ASSERT_EQ(m_pFrame->size(), QSize(800, 600));
    Bild(m_pFrame.get(), QStringLiteral("liste"));

    // F2: a job comes in from the read directory through the copy dialog.
    QStringList quelle;
    Ablauf([] { Taste(Qt::Key_F2); },
           {{IstModal<CDateienKopierenDialog>(), [&] {
                 auto* d = static_cast<CDateienKopierenDialog*>(Modal());
                 for (int i = 0; i < d->QuellListe().topLevelItemCount(); ++i)
                     quelle << d->QuellListe().topLevelItem(i)->text(0);
                 Bild(d, QStringLiteral("laden"));
                 Taste(Qt::Key_C, Qt::AltModifier);
             }},
            {IstModal<QMessageBox>(), [] { Taste(Qt::Key_Return); }},
            {IstModal<QMessageBox>(), [] { Taste(Qt::Key_Return); }},
            {IstModal<CDateienKopierenDialog>(), [] { Taste(Qt::Key_X, Qt::AltModifier); }}});
    EXPECT_EQ(quelle, QStringList{"4712.qex"});
    EXPECT_EQ(Jobs(), (QStringList{"4711.qex", "4712.qex"}));

    // F5 converts the demo job: its status dialog shows the steps, the pass overview comes up.
    WaehleJob(QStringLiteral("4711.qex"));
    CSchrittBeobachter schritte;
    qApp->installEventFilter(&schritte);
    Taste(Qt::Key_F5);
    QApplication::processEvents();
    qApp->removeEventFilter(&schritte);
    EXPECT_TRUE(m_p.m_fehler.m_aFehler.empty());
    EXPECT_EQ(m_pFrame->PaneText(0), QStringLiteral("Job-Datei wurde gewandelt"));
    EXPECT_EQ(schritte.m_aTexte, (QStringList{"Statusdatei einlesen", "Job-Datei wird gewandelt",
                                     "alle BGS-Dateien werden gelöscht", "Die Bearbeitungsdaten werden geladen",
                                     "Statusdatei erzeugen"}));
    ASSERT_NE(qobject_cast<CBgCreateFrame*>(Aktiv()), nullptr);
    QStringList paesse;
    for (const auto& z : qobject_cast<CBgCreateFrame*>(Aktiv())->Liste().Zeilen())
        paesse << QString::fromStdString(z.aSpalten[0]);
    EXPECT_TRUE(paesse.contains(QStringLiteral("BGS00002.01")) && paesse.contains(QStringLiteral("BGS00002.02")))
        << paesse.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(paesse.contains(QStringLiteral("BGS00001.01")));
    EXPECT_EQ(m_p.m_programm.StatusDatei().m_strAktuellerJob, "4711.qex");
    Bild(m_pFrame.get(), QStringLiteral("gewandelt"));

    // F8 of the pass overview: the job creation lists the passes with their marks.
    Taste(Qt::Key_F8);
    QApplication::processEvents();
    auto* wandlung = qobject_cast<CJobWandlungFrame*>(Aktiv());
    ASSERT_NE(wandlung, nullptr);
    Taste(Qt::Key_F3);
    QApplication::processEvents();
    int nMarkiert = 0;
    for (const auto& z : wandlung->Modell().Zeilen())
        nMarkiert += z.bMarkiert ? 1 : 0;
    EXPECT_GE(nMarkiert, 3);
    Bild(m_pFrame.get(), QStringLiteral("erzeugen"));

    // Back to the job list through the start screen; F6 shows the converted job.
    Taste(Qt::Key_F12);
    QApplication::processEvents();
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(Aktiv(), m_pJob);
    WaehleJob(QStringLiteral("4711.qex"));
    Taste(Qt::Key_F6);
    QApplication::processEvents();
    auto* anzeige = qobject_cast<CJobAnzeigeFrame*>(Aktiv());
    ASSERT_NE(anzeige, nullptr);
    const QStringList zeilen = Spalte(anzeige->JobZeilen().model(), 0);
    EXPECT_EQ(zeilen.size(), 5);
    const QStringList makros0 = Spalte(anzeige->MakroZeilen().model(), 0);
    EXPECT_FALSE(makros0.isEmpty());
    Taste(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(anzeige->JobZeilen().currentIndex().row(), 1);
    EXPECT_NE(Spalte(anzeige->MakroZeilen().model(), 0), makros0);
    EXPECT_EQ(anzeige->JobZeilen().font().pixelSize(), 17);
    Bild(m_pFrame.get(), QStringLiteral("anzeige"));

    // Another screen closes the display.
    Taste(Qt::Key_F12);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(m_pFrame->Bildschirme().SucheFenster("CJobAnzeigeFrame"), nullptr);

    // F7 renames the loaded job through the job-name dialog.
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(Aktiv(), m_pJob);
    WaehleJob(QStringLiteral("4712.qex"));
    QString vorgabe;
    Ablauf([] { Taste(Qt::Key_F7); },
           {{IstModal<CJobNameDialog>(), [&] {
                 auto* d = static_cast<CJobNameDialog*>(Modal());
                 vorgabe = d->findChild<QLineEdit*>(QStringLiteral("1304"))->text() + QStringLiteral(" | ") +
                           d->findChild<QLineEdit*>(QStringLiteral("1366"))->text();
                 Taste(Qt::Key_A, Qt::ControlModifier);
                 Tippe(QStringLiteral("4714"));
                 Bild(d, QStringLiteral("name"));
                 Taste(Qt::Key_Return);
             }}});
    EXPECT_EQ(vorgabe, QStringLiteral("4712 | Geladener Job"));
    EXPECT_EQ(Jobs(), (QStringList{"4711.qex", "4714.qex"}));
    EXPECT_TRUE(fs::exists(JobVerzeichnis() / "4714.qex"));
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
}
