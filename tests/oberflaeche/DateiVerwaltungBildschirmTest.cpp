// The file management screen driven by keys only, with the real screen registration: F6 from
// the start screen, F2 for the profiles, F2 again loads a profile in from the read directory
// through the dialog library's copy dialog; screenshots at 800 x 600 into the build directory.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/bildschirme/BgDemoProgramm.h"
#include "fendra/DateiListe.h"
#include "fendra/DateienKopierenDialog.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StartLader.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "kern/profile/ProfilDaten.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/DateiVerwaltungFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "testhilfe/TempVerzeichnis.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Name of the widget that Ziel() returns. A null target gives an empty string, so a comparison
// with a control id fails as an ordinary check instead of crashing.
QString FokusName()
{
    QWidget* z = Ziel();
    return z ? z->objectName() : QString();
}

const fs::path kDemo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO";

// Fixture with a small installation in a temporary directory: two profiles lie in the profile
// directory and a third, 100300.01, only in the read directory, so that loading in has exactly one
// file to copy. The demo files are only copied from, and the tests change the copies.
class DateiVerwaltungBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& v = m_u.m_kontext.m_Verzeichnisse;
        fs::create_directories(m_tmp / "profil");
        fs::create_directories(m_tmp / "lesen");
        v.g_strProfilVerzeichnis = (m_tmp / "profil").string();
        for (const char* n : {"100200.01", "100400.01"})
            fs::copy_file(kDemo / "_profil_Qex" / n, m_tmp / "profil" / n);
        fs::copy_file(kDemo / "_profil_Qex/100300.01", m_tmp / "lesen/100300.01");
        m_einstellungen.m_strStandardverzeichnisLesen = (m_tmp / "lesen").string();
        m_einstellungen.m_strStandardverzeichnisSchreiben = (m_tmp / "lesen").string();
        // The context gets a bare pointer, so the settings are a fixture member and not a local of
        // SetUp; they are still there while the frame works with them.
        m_u.m_kontext.m_KonfigurationZeiger.g_pProgrammeinstellungen = &m_einstellungen;
        auto profile = std::make_unique<CProfilListeLader>(m_u.m_kontext, m_u.m_fehler);
        // Take the list's address before the loader is moved into the context. Moving the
        // unique_ptr hands over ownership but leaves the loader where it is, so m_pProfile stays
        // valid and shows what the screen later does to the program's list.
        m_pProfile = profile->Liste();
        m_u.m_kontext.g_aProfilDaten = std::move(profile);
        for (const char* n : {"100200.01", "100400.01"})
            m_u.m_kontext.g_aProfilDaten->LeseProfil(n);

        // A fatal failure inside the helper only returns from the helper. The wrapper makes SetUp
        // stop too, before m_pFrame is dereferenced below.
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CDateiVerwaltungDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pDv = qobject_cast<CDateiVerwaltungFrame*>(b.SucheFenster("CDateiVerwaltungFrame"));
        ASSERT_NE(m_pDv, nullptr);
    }
    // The frame goes first, while the context, the settings and the directories it works on still
    // exist. m_pDv must not be used after this.
    void TearDown() override { m_pFrame.reset(); }

    // Saves a picture of the widget as dateiverwaltung_<name>.png. A failed save is reported with
    // the name but does not end the test.
    void Bild(QWidget* w, const QString& name)
    {
        QDir().mkpath(QStringLiteral(KERV_BILDER));
        EXPECT_TRUE(w->grab().save(QStringLiteral(KERV_BILDER "/dateiverwaltung_%1.png").arg(name))) << name.toStdString();
    }

    // First-column texts of the list in model order, so comparing them with a fixed list checks
    // the sorting as well as the content. An empty model gives an empty list.
    QStringList Zeilen() const
    {
        QStringList l;
        auto* m = m_pDv->Liste().model();
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 0).data().toString();
        return l;
    }

    kervtest::CTempVerzeichnis m_tmp{"kerv_dvbild"};
    CKontextUmgebung m_u;
    CProgrammeinstellungen m_einstellungen;
    // Not owned: points into the loader that the context holds.
    std::vector<CProfilDaten>* m_pProfile = nullptr;
    std::unique_ptr<CMainFrame> m_pFrame;
    CDateiVerwaltungFrame* m_pDv = nullptr;
};

} // namespace

TEST_F(DateiVerwaltungBildschirm, F6ProfilesAndLoadingOneInByKeys)
{
    // The start-up has already opened the file management, so the start screen is brought to the
    // front first; otherwise F6 would not be pressed from there.
    m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    Taste(Qt::Key_F6);
    QApplication::processEvents();
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pDv);
    Bild(m_pFrame.get(), QStringLiteral("auswahl"));
    // The status files have no key: the menu shows them.
    QStringList menue;
    for (QAction* a : m_pFrame->MenueLeiste()->actions())
        menue << a->text();
    EXPECT_TRUE(menue.contains(QStringLiteral("&Statusdateien"))) << menue.join(QStringLiteral(", ")).toStdString();

    Taste(Qt::Key_F2);
    QApplication::processEvents();
    // The first F2 chose the kind of file. The same key means loading in from here on, because the
    // function keys changed with the choice.
    EXPECT_EQ(m_pDv->Modell().DateiArt(), ID_PROFILDATEIEN);
    EXPECT_EQ(Zeilen(), (QStringList{"100200.01", "100400.01"}));
    EXPECT_EQ(m_pFrame->ToolBar().Modell().Titel(), "Profildateien");
    ASSERT_EQ(m_pFrame->size(), QSize(800, 600));
    Bild(m_pFrame.get(), QStringLiteral("profile"));

    QStringList quelle;
    QString frage, fertig;
    // The key press leads into modal windows, so the rest of the operation is given as steps: each
    // pairs a condition on the modal window with the keys to press in it. They follow the order in
    // which the windows come: copy dialog, question, completion message, copy dialog again.
    Ablauf([] { Taste(Qt::Key_F2); },
           {{IstModal<CDateienKopierenDialog>(), [&] {
                 auto* d = static_cast<CDateienKopierenDialog*>(Modal());
                 // The dialog's controls are found by their control ids as object names: 1008
                 // shows the source directory, 1009 the target, and 1000 has the focus on opening.
                 EXPECT_EQ(d->findChild<QLabel*>("1008")->text().toStdString(), (m_tmp / "lesen").string());
                 EXPECT_EQ(d->findChild<QLabel*>("1009")->text().toStdString(), (m_tmp / "profil").string());
                 EXPECT_EQ(FokusName(), QStringLiteral("1000"));
                 for (int i = 0; i < d->QuellListe().topLevelItemCount(); ++i)
                     quelle << d->QuellListe().topLevelItem(i)->text(0);
                 // Enter with the file selected is swallowed by the list: nothing is copied.
                 Taste(Qt::Key_Return);
                 EXPECT_FALSE(fs::exists(m_tmp / "profil/100300.01"));
                 Bild(d, QStringLiteral("kopieren"));
                 Taste(Qt::Key_C, Qt::AltModifier);
             }},
            {IstModal<QMessageBox>(), [&] {
                 // The text is kept for the checks after the sequence, since Return closes the
                 // box.
                 frage = static_cast<QMessageBox*>(Modal())->text();
                 Taste(Qt::Key_Return);
             }},
            {[] { return qobject_cast<QMessageBox*>(Modal()) != nullptr; }, [&] {
                 fertig = static_cast<QMessageBox*>(Modal())->text();
                 Taste(Qt::Key_Return);
             }},
            {IstModal<CDateienKopierenDialog>(), [&] {
                 auto* d = static_cast<CDateienKopierenDialog*>(Modal());
                 // The two profiles from SetUp plus the one just copied.
                 EXPECT_EQ(d->ZielListe().topLevelItemCount(), 3);
                 Taste(Qt::Key_X, Qt::AltModifier);
             }}});
    EXPECT_EQ(quelle, QStringList{"100300.01"});
    EXPECT_EQ(frage, QStringLiteral("1 Copy files"));
    EXPECT_EQ(fertig, QStringLiteral("Copying finished!"));
    EXPECT_TRUE(fs::exists(m_tmp / "profil/100300.01"));
    EXPECT_EQ(Zeilen(), (QStringList{"100200.01", "100300.01", "100400.01"}));
    // The program's own list must have followed the copying, not just the display: the new profile
    // stands at index 1, between 100200.01 and 100400.01.
    ASSERT_EQ(m_pProfile->size(), 3u);
    EXPECT_EQ((*m_pProfile)[1].m_strDateiname, "100300.01");
    Bild(m_pFrame.get(), QStringLiteral("geladen"));

    // Back: first to the selection keys, then the main menu key to the start screen.
    Taste(Qt::Key_F11);
    QApplication::processEvents();
    // 0 is the state with the selection keys, in which no kind of file is chosen and the list is
    // therefore empty.
    EXPECT_EQ(m_pDv->Modell().TastenArt(), 0u);
    EXPECT_TRUE(Zeilen().isEmpty());
    Taste(Qt::Key_F12);
    QApplication::processEvents();
    EXPECT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    // The question and the completion message were the copy dialog's own boxes; nothing may have
    // gone through the program's message port.
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
}

namespace {

} // namespace

// The program started on a copy of the demo installation: F6 and F2 list the demo's profiles.
TEST(DateiVerwaltungDemo, F6AndF2ListTheDemoProfiles)
{
    // Declared first and so destroyed last: the widgets below need the application for as long as
    // they live.
    CMitTestApp app;
    CBgDemoProgramm p;
    ASSERT_TRUE(p.Gestartet());
    CUmgebungUeber u(p.m_programm);
    std::unique_ptr<CMainFrame> rahmen;
    ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(rahmen, u, {"CDateiVerwaltungDoc"}));
    auto& b = rahmen->Bildschirme();
    auto* dv = qobject_cast<CDateiVerwaltungFrame*>(b.SucheFenster("CDateiVerwaltungFrame"));
    ASSERT_NE(dv, nullptr);
    // As above, F6 has to be pressed on the start screen, not on the screen the start-up opened.
    b.AktiviereFenster("CStartFrame");
    QApplication::processEvents();
    Taste(Qt::Key_F6);
    QApplication::processEvents();
    ASSERT_EQ(rahmen->AktiverBildschirm(), dv);
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    QStringList namen;
    auto* m = dv->Liste().model();
    for (int r = 0; r < m->rowCount(); ++r)
        namen << m->index(r, 0).data().toString();
    // Sorted by the whole file name, so 100400.01 and 100400.02 are two separate rows.
    EXPECT_EQ(namen, (QStringList{"100200.01", "100300.01", "100400.01", "100400.02", "100500.01"}));
    QDir().mkpath(QStringLiteral(KERV_BILDER));
    EXPECT_TRUE(rahmen->grab().save(QStringLiteral(KERV_BILDER "/dateiverwaltung_demo.png")));
    // The frame goes before the environment and the program it was built on.
    rahmen.reset();
}
