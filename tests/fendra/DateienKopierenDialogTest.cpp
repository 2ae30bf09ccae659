// The dialog library's dialogs offscreen, driven by keys: the copy dialog's stacks and up
// buttons, mode 1, entering a directory, Enter that never copies, the caller's copy routine;
// the name dialog with the caller's check; screenshots into the build directory.
#include "fendra/DateiListe.h"
#include "fendra/DateiNameDialog.h"
#include "fendra/DateienKopierenDialog.h"

#include "testhilfe/ProzessTemp.h"
#include "testhilfe/TempVerzeichnis.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Focus takes effect in an active window, so the window is activated and the pending events are
// handled before a test sets the focus or sends keys.
void Zeige(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
}

// The directory is made first, because save does not create it and would return false. KERV_BILDER
// has to be a string literal, as it is joined with the literal after it; "name" ends up in
// fendra_name.png.
void Bild(QWidget& w, const QString& name)
{
    QDir().mkpath(QStringLiteral(KERV_BILDER));
    EXPECT_TRUE(w.grab().save(QStringLiteral(KERV_BILDER "/fendra_%1.png").arg(name)));
}

// Reads the first column of the rows as the widget holds them, so order and filtering are checked
// as displayed.
QStringList Namen(const CDateiListe& l)
{
    QStringList n;
    for (int i = 0; i < l.topLevelItemCount(); ++i)
        n << l.topLevelItem(i)->text(0);
    return n;
}

void Taste(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

class KopierDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In the upper directory mode 1 keeps T123.50 and Tabelle and drops the other three files.
        // Below unter, T1.12 lies under fifty, so its appearance after entering shows that the
        // list has gone over to mode 0.
        for (const char* n : {"quelle/nc/programme/T123.50", "quelle/nc/programme/T123.49", "quelle/nc/programme/T123.5a",
                              "quelle/nc/programme/Tabelle", "quelle/nc/programme/x.",
                              "quelle/nc/programme/unter/T1.12", "quelle/nc/programme/unter/T1.60"})
            m_tmp.Lege(n, "inhalt");
        fs::create_directories(m_tmp / "ziel");
    }
    std::string Pfad(const char* p) const { return (m_tmp / p).string(); }

    kervtest::CTempVerzeichnis m_tmp{"kerv_fendra_dlg"};
};

} // namespace

TEST_F(KopierDialog, StacksUpButtonsModeOneAndEnteringADirectory)
{
    // Named strings, because the constructor takes pointers to them; declared before the dialog,
    // they also outlive it.
    const std::string quelle = Pfad("quelle/nc/programme"), ziel = Pfad("ziel"), filter = "T*.*";
    CDateienKopierenDialog d(&quelle, &ziel, &filter, nullptr, 1);
    Zeige(d);
    Bild(d, QStringLiteral("kopieren"));
    auto& q = d.QuellListe();
    EXPECT_EQ(q.m_astrPfad.Letztes(), quelle);
    EXPECT_EQ(d.findChild<QLabel*>("1008")->text().toStdString(), quelle);
    EXPECT_EQ(Namen(q), (QStringList{"unter", "T123.50", "Tabelle"}));
    EXPECT_EQ(d.findChild<QComboBox*>("1001")->itemText(0), QStringLiteral("/"));

    // Down to the directory entry, Enter goes into it and lists all files (the list's mode 0).
    q.setFocus();
    // Home makes the first row current, which is the directory because directories sort first.
    // Return then enters it and leaves the dialog open.
    Taste(&q, Qt::Key_Home);
    Taste(&q, Qt::Key_Return);
    EXPECT_EQ(q.m_astrPfad.Letztes(), quelle + "/unter");
    EXPECT_EQ(Namen(q), (QStringList{"T1.12", "T1.60"}));
    EXPECT_EQ(d.isVisible(), true);

    // Up twice, with the dialog's mode again; the stack ends at the root.
    auto* hoch = d.findChild<QPushButton*>("1003");
    QTest::mouseClick(hoch, Qt::LeftButton);
    EXPECT_EQ(Namen(q), (QStringList{"unter", "T123.50", "Tabelle"}));
    // Counted after the first click. A stack of n elements needs n - 1 clicks until the root is
    // left: "/", "/a", "/a/b" takes two. The click after the loop must change nothing.
    const std::size_t n = q.m_astrPfad.Elemente().size();
    for (std::size_t i = 1; i < n; ++i)
        QTest::mouseClick(hoch, Qt::LeftButton);
    EXPECT_EQ(q.m_astrPfad.Letztes(), "/");
    QTest::mouseClick(hoch, Qt::LeftButton);
    EXPECT_EQ(q.m_astrPfad.Elemente().size(), 1u);
    EXPECT_EQ(d.findChild<QLabel*>("1008")->text(), QStringLiteral("/"));
}

TEST_F(KopierDialog, EnterWithAFileSelectedCopiesNothingAltCUsesTheCallersRoutine)
{
    const std::string quelle = Pfad("quelle/nc/programme"), ziel = Pfad("ziel");
    std::vector<std::pair<std::string, std::string>> aufrufe;
    CDateienKopierenDialog d(&quelle, &ziel, nullptr, nullptr, 0, [&](std::string a, std::string b) {
        aufrufe.emplace_back(a, b);
        return 0; // stop at once: no question after it
    });
    Zeige(d);
    auto& q = d.QuellListe();
    q.setFocus();
    EXPECT_EQ(q.currentItem()->text(0), QStringLiteral("unter")) << "focus selects the first entry";
    Taste(&q, Qt::Key_Down);
    EXPECT_EQ(q.currentItem()->text(0), QStringLiteral("T123.49"));
    // Return on a file must neither call the routine nor close the dialog.
    Taste(&q, Qt::Key_Return);
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_TRUE(fs::is_empty(m_tmp / "ziel"));
    EXPECT_TRUE(d.isVisible());

    // Copy runs the selection through the caller's routine once the question is answered (Yes
    // is its default button); the routine's 0 ends it without the closing message.
    int nFragen = 0;
    // The question runs its own event loop inside the key press below, so that call does not
    // return until it is answered. The timer fires within that loop and presses Return on the
    // active modal widget; without it the test would hang.
    QTimer antwort;
    QObject::connect(&antwort, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            ++nFragen;
            QTest::keyClick(m, Qt::Key_Return);
        }
    });
    antwort.start(10);
    // (Alt+C itself is pressed in the file management screen's test, in the modal dialog.)
    auto* kopieren = d.findChild<QPushButton*>("1002");
    kopieren->setFocus();
    Taste(kopieren, Qt::Key_Space);
    antwort.stop();
    // Each box that appears is answered and counted, so 1 also shows that no closing message
    // followed the question.
    EXPECT_EQ(nFragen, 1);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0], std::make_pair(quelle + "/T123.49", ziel + "/T123.49"));
    Taste(d.findChild<QPushButton*>("2"), Qt::Key_Space);
    EXPECT_FALSE(d.isVisible());
}

TEST(NameDialog, LabelRejectedTextStaysAndCancelKeepsTheName)
{
    std::vector<std::string> geprueft;
    // Loading the field runs the check too. The early return leaves that call out, so geprueft
    // holds just the texts confirmed with Return.
    const PFN_DATEINAME_PRUEFEN pruefen = [&](CDateiNameAustausch* pDX, const std::string& s) {
        if (!pDX->m_bSaveAndValidate)
            return;
        geprueft.push_back(s);
        if (s.size() != 8)
            pDX->Fail();
    };
    {
        CDateiNameDialog d(pruefen, DDX_Text, "BG-Name", "BG000001", nullptr);
        Zeige(d);
        Bild(d, QStringLiteral("name"));
        EXPECT_EQ(d.findChild<QLabel*>("1011")->text(), QStringLiteral("BG-Name"));
        auto* feld = d.findChild<QLineEdit*>("1010");
        EXPECT_EQ(feld->text(), QStringLiteral("BG000001"));
        feld->setFocus();
        // Ctrl+A selects the old text, so typing replaces it instead of adding to it. BG1 has
        // three characters and fails the check for eight.
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QStringLiteral("BG1"));
        QTest::keyClick(feld, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "a failing check keeps the dialog open";
        // The rejected text is already in m_strName, so callers should rely on the name only after
        // the dialog was accepted.
        EXPECT_EQ(d.m_strName, "BG1");
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QStringLiteral("BG000002"));
        QTest::keyClick(feld, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.m_strName, "BG000002");
    }
    EXPECT_EQ(geprueft, (std::vector<std::string>{"BG1", "BG000002"}));
    // Escape leaves without an exchange: the typed text stays in the field, and m_strName keeps
    // the value given to the constructor.
    CDateiNameDialog d(pruefen, DDX_Text, "BG-Name", "BG000001", nullptr);
    Zeige(d);
    auto* feld = d.findChild<QLineEdit*>("1010");
    QTest::keyClicks(feld, QStringLiteral("xyz"));
    QTest::keyClick(feld, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.m_strName, "BG000001");
}

int main(int argc, char** argv)
{
    // Built before the application and destroyed after it, so it spans the whole run. QApplication
    // must exist before any widget, and it takes its own options out of argv before the test
    // library reads the rest.
    const kervtest::CProzessTemp temp(argv[0]);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
