// The configuration screen driven by keys only, on a copy of the demo configuration: function
// keys, menu mnemonics, the password, the sheet's pages and their locks, what is written and
// what is not; screenshots of the screen, its pages and dialogs at 800 x 600.
#include <QWidget>
#include <QMdiArea>

#include "DemoKonfiguration.h"
#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/Programm.h"
#include "kern/konfiguration/KonfigurationsPasswort.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationDialoge.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationFrame.h"
#include "oberflaeche/bildschirme/verwaltung/PasswortDialog.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Environment handed to the screens under test. It supplies a real password checker and merely
// records a requested language switch, so a test can read the request afterwards.
class CKonfigUmgebung : public CKontextUmgebung {
public:
    // Ownership stays with m_pPasswort; the result is null until SetUp() has filled it.
    IPasswortPruefer* Passwort() override { return m_pPasswort.get(); }
    void SpracheWechseln(int n) override { m_nSprache = n; }

    std::unique_ptr<CKonfigurationsPasswort> m_pPasswort;
    // Stays 0 as long as no language switch has been asked for.
    int m_nSprache = 0;
};

// Gives each test a configuration directory of its own and a main frame with the configuration
// screen already created. CMitTestApp is a base class, so it is constructed before the members
// that hold windows and destroyed after them.
class KonfigurationBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run in parallel out of each other's
        // files, for example kerv_konfig_4711_ScreenshotsOfTheDialogs.
        m_dir = fs::temp_directory_path() /
                ("kerv_konfig_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off earlier may have left a directory with the same process id
        // behind; its files would falsify the comparisons of the archives.
        fs::remove_all(m_dir);
        m_konf = m_dir / "_konfiguration";
        KopiereDemoKonfiguration(m_konf);
        fs::create_directories(m_dir / "sich");
        fs::create_directories(m_dir / "Zedivorev/kerv");
        // The one language file in the directory, which is why the language menu test expects
        // exactly one entry besides German.
        fs::copy_file(fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/Zedivorev/kerv/VAMOEnglisch.txt",
                      m_dir / "Zedivorev/kerv/VAMOEnglisch.txt");
        auto& v = m_u.m_kontext.m_Verzeichnisse;
        v.g_strInstallationsVerzeichnis = m_dir.string();
        v.g_strKonfigurationVerzeichnis = m_konf.string();
        v.g_strKonfigurationSicherungVerzeichnis = (m_dir / "sich").string();
        // Directories and password checker are set before the frame is opened, because the screens
        // work on m_u from then on.
        m_u.m_pPasswort = std::make_unique<CKonfigurationsPasswort>(m_konf);

        // A fatal failure inside a helper function leaves only that helper. The macro checks for
        // it and ends SetUp() too, so the frame is not used half built.
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CKonfigurationDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pKonfig = qobject_cast<CKonfigurationFrame*>(b.SucheFenster("CKonfigurationFrame"));
        ASSERT_NE(m_pKonfig, nullptr);
    }
    void TearDown() override
    {
        // The windows go first, while the directory and the environment they refer to still exist.
        // m_pKonfig is a plain pointer found by lookup and must not be used after this.
        m_pFrame.reset();
        fs::remove_all(m_dir);
    }

    // The archives as bytes, by name.
    std::map<std::string, std::string> Archive() const
    {
        // Backups get the prefix "sich/", so both directories fit into one map. Comparing two such
        // maps finds added, removed and changed files alike; a file that cannot be read counts as
        // empty.
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(m_konf))
            m[e.path().filename().string()] = plattform::LeseDateiBytes(e.path()).value_or("");
        for (const auto& e : fs::directory_iterator(m_dir / "sich"))
            m["sich/" + e.path().filename().string()] = plattform::LeseDateiBytes(e.path()).value_or("");
        return m;
    }

    void Bild(QWidget* w, const char* name)
    {
        const QString pfad = BildVerzeichnis() + QStringLiteral("/konfiguration_%1.png").arg(QLatin1String(name));
        // A failed save is reported but does not end the test, so the remaining steps still close
        // their dialogs.
        EXPECT_TRUE(w->grab().save(pfad)) << name;
    }

    fs::path m_dir, m_konf;
    // Declared before m_pFrame, so the environment outlives the frame that refers to it, whatever
    // path the test takes to its end.
    CKonfigUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
    CKonfigurationFrame* m_pKonfig = nullptr;
};

// Builds a step for Ablauf: a condition to wait for and the action to take once it holds. The
// lambda keeps only the pointer, so text must live until the step has run, as string literals do.
SSchritt PasswortEingeben(const char* text = "quorlandi")
{
    return {IstModal<CPasswortDialog>(), [text] {
                Tippe(QString::fromLatin1(text));
                Taste(Qt::Key_Return);
            }};
}

} // namespace

TEST_F(KonfigurationBildschirm, F5FromTheStartScreenAndF11Back)
{
    // Although SetUp() has created the configuration screen, the start screen is still the active
    // one; F5 has to bring the other to the front.
    ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    Taste(Qt::Key_F5);
    QApplication::processEvents();
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pKonfig);
    EXPECT_EQ(m_pKonfig->windowTitle(), QStringLiteral("Konfiguration"));
    const auto& b = m_pFrame->Funktionstasten().Belegung();
    EXPECT_EQ(b.GibBefehl(1), ID_SPANNBOCK_POSITION);
    // The commissioning screen can be opened; there is no diagnosis screen in this build.
    EXPECT_TRUE(m_pKonfig->BehandeltBefehl(ID_INBETRIEBNAHME));
    EXPECT_FALSE(m_pKonfig->BehandeltBefehl(ID_DIAGNOSE));
    ASSERT_EQ(m_pFrame->MenueLeiste()->actions().size(), 9);
    // The last items sit behind the bar's extension arrow at 800 pixels; their mnemonics
    // still reach them.
    bool bPasswort = false;
    // The opening key goes in as the first function and the steps act on the dialog it brings up,
    // since a modal dialog does not hand control back to the test until it is closed.
    Ablauf([] { Taste(Qt::Key_A, Qt::AltModifier); },
           {{IstModal<CPasswortDialog>(), [&] {
                 // Set inside the step, so the check after Ablauf proves that the dialog really
                 // came up.
                 bPasswort = true;
                 Taste(Qt::Key_Escape);
             }}});
    EXPECT_TRUE(bPasswort);
    Bild(m_pFrame.get(), "bildschirm");
    Taste(Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
}

TEST_F(KonfigurationBildschirm, ClampPositionsBehindThePasswordAndEscapeWritesNothing)
{
    // Activates the screen directly; the way through F5 has a test of its own.
    m_pFrame->MdiBereich()->setActiveSubWindow(m_pKonfig);
    const auto vorher = Archive();
    QString strFalsch;
    // The chain is wrong password, message, correct password, dialog. The first entry differs from
    // the right one only in upper case, which shows that case counts.
    Ablauf([] { Taste(Qt::Key_F2); },
           {PasswortEingeben("QUORLANDI"),
            {IstModal<QMessageBox>(), [&] {
                 // The text is copied now, because the box no longer exists when the check after
                 // Ablauf runs.
                 strFalsch = static_cast<QMessageBox*>(Modal())->text();
                 Taste(Qt::Key_Return);
             }},
            // The wrong entry is gone; the password is typed anew into the empty edit.
            {[] {
                 auto* d = qobject_cast<CPasswortDialog*>(Modal());
                 // Waiting for the empty edit as well as for the dialog keeps this step from
                 // typing behind the rejected entry.
                 return d && d->findChild<QLineEdit*>(QStringLiteral("1322"))->text().isEmpty();
             },
             [] {
                 Tippe(QStringLiteral("quorlandi"));
                 Taste(Qt::Key_Return);
             }},
            {IstModal<CSpannbockPositionDialog>(), [this] {
                 auto* d = Modal();
                 EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("1074"))->isVisible());
                 EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("1076"))->isVisible());
                 Bild(d, "spannbockpositionen");
                 // Enter walks the fields and does not confirm.
                 Taste(Qt::Key_Return);
                 // Focus has moved on to the next field, and the check below confirms that the
                 // same dialog is still the modal one.
                 EXPECT_EQ(d->focusWidget()->objectName(), QStringLiteral("1077"));
                 EXPECT_EQ(Modal(), d);
                 Taste(Qt::Key_Escape);
             }}});
    EXPECT_EQ(strFalsch, QStringLiteral("falsches Passwort"));
    // Compares names and bytes of all files in both directories, so a backup written on the way
    // would show up too.
    EXPECT_EQ(Archive(), vorher);
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
}

TEST_F(KonfigurationBildschirm, SheetPagesWalkLockedUntilChangedAndOkWritesFiveFiles)
{
    m_pFrame->MdiBereich()->setActiveSubWindow(m_pKonfig);
    const auto vorher = Archive();
    // Object name of the sheet's current page, or an empty string while no dialog with tabs is
    // modal. That makes it usable as a waiting condition before the sheet is up and while the
    // password dialog covers it.
    auto seite = [] {
        auto* t = Modal() ? Modal()->findChild<QTabWidget*>() : nullptr;
        return t ? t->currentWidget()->objectName() : QString();
    };
    // True proves that the edit exists and is locked; false is returned for an edit that can be
    // changed and also for one that is not found. A modal dialog must be open.
    auto nurLesen = [](const char* id) {
        auto* e = Modal()->findChild<QLineEdit*>(QString::fromLatin1(id));
        return e && e->isReadOnly();
    };
    std::vector<QString> seiten;
    Ablauf([] { Taste(Qt::Key_Z, Qt::AltModifier); },
           {{[&] { return seite() == "1542"; },
             [&] {
                 Bild(Modal(), "seiteallgemein");
                 EXPECT_FALSE(nurLesen("1075"));
                 EXPECT_FALSE(Modal()->findChild<QWidget*>(QStringLiteral("1661"))->isEnabled());
                 // Starting on 1542, the four steps reach 147, 1549, 1541 and then 1542 again, so
                 // the last one also shows that paging wraps round.
                 for (int i = 0; i < 4; ++i) {
                     Taste(Qt::Key_PageDown, Qt::ControlModifier);
                     seiten.push_back(seite());
                     if (seite() == "147") {
                         Bild(Modal(), "seite_zedivorevdaten");
                         for (const char* id : {"1068", "1250", "1085", "1073"})
                             EXPECT_TRUE(nurLesen(id)) << id;
                     } else if (seite() == "1549") {
                         Bild(Modal(), "seitetyp");
                         EXPECT_TRUE(nurLesen("1581"));
                         EXPECT_FALSE(nurLesen("1582"));
                         EXPECT_FALSE(Modal()->findChild<QWidget*>(QStringLiteral("1676"))->isEnabled());
                     } else if (seite() == "1541") {
                         Bild(Modal(), "seitesystem");
                         EXPECT_TRUE(nurLesen("1110"));
                     }
                 }
                 // Back to the machine page and unlock it.
                 Taste(Qt::Key_Tab, Qt::ControlModifier);
                 // From 1542 Ctrl+Tab goes to 147, Ctrl+PageDown to 1549 and Ctrl+PageUp back to
                 // 147, so three ways of changing the page are covered.
                 Taste(Qt::Key_PageDown, Qt::ControlModifier);
                 Taste(Qt::Key_PageUp, Qt::ControlModifier);
                 EXPECT_EQ(seite(), QStringLiteral("147"));
                 // The key goes to the page itself and not to whichever field has the focus. It
                 // brings up the password dialog, which the next step answers.
                 QTest::keyClick(Modal()->findChild<QTabWidget*>()->currentWidget(), Qt::Key_Adiaeresis,
                                 Qt::AltModifier);
             }},
            PasswortEingeben(),
            {[&] { return seite() == "147" && !nurLesen("1068"); },
             [&] {
                 // This step starts only when the sheet is modal again and 1068 has become
                 // writable, that is after the password was accepted.
                 auto* e = Modal()->findChild<QLineEdit*>(QStringLiteral("1068"));
                 e->setFocus();
                 // With everything selected, typing replaces the old value instead of adding to
                 // it.
                 e->selectAll();
                 Tippe(QStringLiteral("-12.5"));
                 Taste(Qt::Key_Return);
             }}});
    EXPECT_EQ(seiten, (std::vector<QString>{"147", "1549", "1541", "1542"}));
    // The exact comparison is sound because -12.5 has an exact binary representation.
    ASSERT_EQ(m_u.m_kontext.m_KonfigurationZeiger.g_pZedivorevDaten->m_dXMin, -12.5);
    const auto nachher = Archive();
    for (const char* n : {"Konfiguration_5", "MaschineData_1", "ProgrammEinstellungen_1",
                          "sich/MaschineData_1.bak", "sich/Konfiguration_5.bak"})
        EXPECT_TRUE(nachher.count(n)) << n;
    // The main archive must change while the tool archive stays byte for byte the same. A missing
    // name makes at() throw, which fails the test.
    EXPECT_NE(nachher.at("Konfiguration_5"), vorher.at("Konfiguration_5"));
    EXPECT_EQ(nachher.at("WzVerwaltung_10"), vorher.at("WzVerwaltung_10"));
    // In order: machine data, its backup, the configuration backup, settings, configuration.
    auto zeit = [this](const char* n) { return fs::last_write_time(m_dir / n); };
    // Less-or-equal instead of less, since two quick writes can get the same time stamp when the
    // file system's clock is coarse.
    EXPECT_LE(zeit("_konfiguration/MaschineData_1"), zeit("sich/MaschineData_1.bak"));
    EXPECT_LE(zeit("sich/MaschineData_1.bak"), zeit("sich/Konfiguration_5.bak"));
    EXPECT_LE(zeit("sich/Konfiguration_5.bak"), zeit("_konfiguration/ProgrammEinstellungen_1"));
    EXPECT_LE(zeit("_konfiguration/ProgrammEinstellungen_1"), zeit("_konfiguration/Konfiguration_5"));

    // Cancel writes nothing.
    const auto danach = Archive();
    // The sheet starts on page 1542 again. The comparison is with the state after OK, because the
    // first run has already changed the files.
    Ablauf([] { Taste(Qt::Key_Z, Qt::AltModifier); },
           {{[&] { return seite() == "1542"; }, [] { Taste(Qt::Key_Escape); }}});
    EXPECT_EQ(Archive(), danach);
}

TEST_F(KonfigurationBildschirm, ValueOutOfBoundsIsRefusedAndTheFocusGoesBack)
{
    m_pFrame->MdiBereich()->setActiveSubWindow(m_pKonfig);
    const auto vorher = Archive();
    QString strMeldung;
    Ablauf([] { Taste(Qt::Key_Z, Qt::AltModifier); },
           {{[] { return Modal() && Modal()->findChild<QLineEdit*>(QStringLiteral("1075")); },
             [] {
                 auto* e = Modal()->findChild<QLineEdit*>(QStringLiteral("1075"));
                 e->setFocus();
                 e->selectAll();
                 // Just above the upper limit of 2000, so the smallest step typed past the limit
                 // is already refused.
                 Tippe(QStringLiteral("2000.1"));
                 Taste(Qt::Key_Return);
             }},
            {IstModal<QMessageBox>(), [&] {
                 strMeldung = static_cast<QMessageBox*>(Modal())->text();
                 Taste(Qt::Key_Return);
             }},
            {[] { return Modal() && Modal()->findChild<QTabWidget*>(); },
             [] {
                 // While the message box is modal there is no tab widget, so this step waits until
                 // the sheet is back. The assertion protects the access to the focus widget below.
                 ASSERT_NE(Modal()->focusWidget(), nullptr);
                 EXPECT_EQ(Modal()->focusWidget()->objectName(), QStringLiteral("1075"));
                 Taste(Qt::Key_Escape);
             }}});
    EXPECT_TRUE(strMeldung.contains(QStringLiteral("0")) && strMeldung.contains(QStringLiteral("2000")))
        << strMeldung.toStdString();
    // Refusing the value leaves the sheet open, and Escape then discards it, so neither way may
    // touch the files.
    EXPECT_EQ(Archive(), vorher);
}

TEST_F(KonfigurationBildschirm, ClampNineIsMissingAndTheLanguagePopupShowsTheFilesFound)
{
    m_pFrame->MdiBereich()->setActiveSubWindow(m_pKonfig);
    // The array counts from 0, so index 8 is the ninth clamp. Its message ends up in the
    // environment's list and not in a box, which is why no Ablauf is needed.
    m_pKonfig->OnBefehl(ID_SPANNBOCK[8]);
    ASSERT_EQ(m_u.m_meldungen.m_aMeldungen.size(), 1u);
    // Only the first 22 characters are compared; the rest of the wording may change.
    EXPECT_EQ(m_u.m_meldungen.m_aMeldungen[0].first.substr(0, 22), "Dieser Spannbock ist i");

    QStringList texte;
    // Both start with the opposite of the expected value, so the checks also fail if the entry
    // "&Deutsch" is never met.
    bool bDeutschGehakt = false, bDeutschAktiv = true;
    Ablauf([] { Taste(Qt::Key_C, Qt::AltModifier); },
           {{[] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
             [&] {
                 // A menu is a popup and not a modal dialog, so it is reached through
                 // activePopupWidget().
                 auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 for (auto* a : m->actions()) {
                     texte << a->text();
                     if (a->text() == QStringLiteral("&Deutsch")) {
                         bDeutschGehakt = a->isChecked();
                         bDeutschAktiv = a->isEnabled();
                     }
                 }
                 Bild(m_pFrame.get(), "sprachmenue");
                 // Down to "&Englisch", Enter: the switch is asked for.
                 Taste(Qt::Key_Down);
                 Taste(Qt::Key_Return);
             }}});
    EXPECT_EQ(texte, (QStringList{QStringLiteral("&Deutsch"), QStringLiteral("&Englisch")}));
    EXPECT_TRUE(bDeutschGehakt);
    EXPECT_FALSE(bDeutschAktiv);
    EXPECT_EQ(m_pKonfig->SprachDateien(), QStringList{QStringLiteral("VAMOEnglisch.txt")});
    // The recorder in the environment has received the choice; it would still hold 0 if Enter had
    // not triggered the entry.
    EXPECT_EQ(m_u.m_nSprache, 33117);
}

TEST_F(KonfigurationBildschirm, ScreenshotsOfTheDialogs)
{
    auto& doc = *m_u.m_kontext.m_KonfigurationZeiger.g_pSpannbockDatenArray;
    // Lets the dialogs fetch their texts by number from the environment.
    auto texte = [this](int n) { return QString::fromStdString(m_u.Text(n)); };
    {
        // These dialogs use show() and not exec(), so control stays with the test and no steps are
        // needed. Events are handled before each picture so that layout and painting are done, and
        // each block destroys its dialog before the next one opens.
        CSpannbockdatenDialog d(&doc[0], QStringLiteral("allgemeine Spannbockdaten"), m_pFrame.get(), true, texte);
        d.show();
        QApplication::processEvents();
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("1087"))->isVisible());
        // The dialog has to fit on a screen 600 pixels high.
        EXPECT_LE(d.height(), 600);
        Bild(&d, "spannbockdaten");
    }
    {
        CAufspannpositionDialog d(&m_u.m_kontext.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung->m_aAufspannplaetze,
                                  m_pFrame.get(), texte);
        d.show();
        QApplication::processEvents();
        Bild(&d, "aufspannpositionen");
    }
    {
        CRParameterDialog d(m_pFrame.get());
        d.show();
        // Hands the values over directly; the way through a posted event is covered by the next
        // test.
        d.OnRParameterNeu({1, 2, 3, 4, 5, -1});
        QApplication::processEvents();
        Bild(&d, "rparameter");
    }
    {
        CAufspannposVorwaehlen d(m_pFrame.get());
        d.show();
        QApplication::processEvents();
        Bild(&d, "aufspannposvorwaehlen");
    }
    {
        CPasswortDialog d(m_u.Passwort(), texte, m_pFrame.get());
        d.show();
        QApplication::processEvents();
        Bild(&d, "passwort");
    }
}

TEST_F(KonfigurationBildschirm, RParameterDialogIsKnownWhileOpenAndShowsPostedValues)
{
    bool bOffen = false;
    {
        // The dialog sets the flag while it lives and clears it by the end of the block, so bOffen
        // has to outlive it.
        CRParameterDialog d(m_pFrame.get(), &bOffen);
        EXPECT_TRUE(bOffen);
        auto* wert = d.findChild<QLabel*>(QStringLiteral("1327"));
        ASSERT_NE(wert, nullptr);
        // Qt takes over a posted event and deletes it after delivery, so it must come from new.
        QCoreApplication::postEvent(&d, new CRParameterNeuEreignis({1, 2, 3, 4, 5, -1}));
        // The event is still queued, so the old value stands. Texts are padded to eight
        // characters: seven blanks and "0", later six blanks and "-1", the last of the six values.
        EXPECT_EQ(wert->text(), QStringLiteral("       0"));
        QApplication::processEvents();
        EXPECT_EQ(wert->text(), QStringLiteral("      -1"));
        EXPECT_EQ(d.Modell().m_bAnfordern, 0);
    }
    EXPECT_FALSE(bOffen);
}

TEST_F(KonfigurationBildschirm, EnterNeverConfirmsTheChoiceOfAClampingPosition)
{
    CAufspannposVorwaehlen d(m_pFrame.get());
    // Neither Accepted nor Rejected, so a dialog that never returned a result would be noticed.
    int nErgebnis = -1;
    Ablauf([&] { nErgebnis = d.exec(); },
           {{[&] { return Modal() == &d; },
             [&] {
                 Taste(Qt::Key_Return);
                 Taste(Qt::Key_Return);
                 EXPECT_TRUE(d.isVisible()) << "Enter only moves on";
                 d.findChild<QAbstractButton*>(QStringLiteral("1668"))->setChecked(true);
                 // Only this click ends exec(). The dialog is a local object, so the position
                 // chosen through button 1668 can still be read afterwards.
                 d.findChild<QAbstractButton*>(QStringLiteral("1"))->click();
             }}});
    EXPECT_EQ(nErgebnis, QDialog::Accepted);
    EXPECT_EQ(d.m_nPosition, 3);
}
