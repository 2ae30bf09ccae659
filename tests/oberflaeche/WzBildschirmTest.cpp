// The tool screen driven by keys only, on a copy of the demo configuration and its tool
// drawings: F7 from the start screen, registering a tap through the thread dialog, Enter that
// never confirms, Escape and Del; the preview's pixels; screenshots at 800 x 600.
#include <QWidget>

#include "DemoKonfiguration.h"
#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/Programm.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/bildschirme/verwaltung/WzDialoge.h"
#include "oberflaeche/bildschirme/verwaltung/WzVerwaltungFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// Replaces the text of the focused field.
void Ersetze(const QString& text)
{
    // The fields may open with a value in them; selecting it first makes the typed text overwrite
    // it instead of being added to it.
    QTest::keyClick(Ziel(), Qt::Key_A, Qt::ControlModifier);
    Tippe(text);
}

// The dialogs name their controls by number, so the focus can be compared with such a number.
// Without a focused widget the result is an empty string, which fails the comparison instead of
// crashing.
QString FokusName()
{
    QWidget* z = Ziel();
    return z ? z->objectName() : QString();
}

// Gives each test a private installation directory and a tool screen opened over it. Tests change
// the table in two ways: by keys through the dialogs, which may write files, and directly through
// Platz, which touches only the document in memory.
class WzBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process number and test name keep tests that run at the same time apart. What an aborted
        // run with the same name left behind is removed first.
        m_dir = fs::temp_directory_path() /
                ("kerv_wzbild_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        m_konf = m_dir / "_konfiguration";
        KopiereDemoKonfiguration(m_konf);
        const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/_konfiguration";
        // copy_file without options throws if the target exists, so this needs
        // KopiereDemoKonfiguration not to have put the file there.
        fs::copy_file(demo / "Gewindevorgaben.xml", m_konf / "Gewindevorgaben.xml");
        // Without the recursive option this takes the files lying directly in the folder, but no
        // subfolders.
        fs::copy(demo / "Werkzeuge_dxf", m_konf / "Werkzeuge_dxf");
        fs::create_directories(m_dir / "sich");
        // All paths are set before the documents are opened below; otherwise the screens would be
        // opened without the copied directories.
        auto& v = m_u.m_kontext.m_Verzeichnisse;
        v.g_strInstallationsVerzeichnis = m_dir.string();
        v.g_strKonfigurationVerzeichnis = m_konf.string();
        v.g_strKonfigurationSicherungVerzeichnis = (m_dir / "sich").string();
        v.g_strWerkzeugDxfVerzeichnis = (m_konf / "Werkzeuge_dxf").string();

        // An ASSERT in a called function ends only that function. This wrapper ends SetUp as well,
        // so the lines below do not run on a missing frame.
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CKonfigurationDoc", "CWzVerwaltungDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pWz = qobject_cast<CWzVerwaltungFrame*>(b.SucheFenster("CWzVerwaltungFrame"));
        ASSERT_NE(m_pWz, nullptr);
        // Has to come last, since it works through m_pWz. Places 2, 3 and 4 are the ones the tests
        // register on or delete from.
        MachePlaetzeFrei({2, 3, 4});
    }
    void TearDown() override
    {
        // The frame goes first, so that its screens are closed while their directories still
        // exist.
        m_pFrame.reset();
        fs::remove_all(m_dir);
    }

    // A snapshot of both directories, path to content. Comparing two of them finds new, missing
    // and changed files alike. Subfolders such as Werkzeuge_dxf are left out, and a file that
    // cannot be read counts as empty.
    std::map<std::string, std::string> Dateien() const
    {
        std::map<std::string, std::string> m;
        for (const fs::path& d : {m_konf, m_dir / "sich"})
            for (const auto& e : fs::directory_iterator(d))
                if (e.is_regular_file())
                    m[e.path().string()] = plattform::LeseDateiBytes(e.path()).value_or("");
        return m;
    }

    // Gives the places the tests register on back as empty places, whatever the demo table
    // holds there, and fills the list anew before any key is pressed.
    void MachePlaetzeFrei(std::initializer_list<int> aPlaetze)
    {
        for (int p : aPlaetze) {
            CWzDaten leer;
            leer.m_nPlatz = static_cast<decltype(leer.m_nPlatz)>(p);
            // Platz gives a reference into the document's own table, so the assignment replaces
            // the entry there; the place number was set before because the whole entry is
            // overwritten.
            Platz(p) = leer;
        }
        m_pWz->Aktualisiere();
        QApplication::processEvents();
    }

    void Bild(QWidget* w, const QString& name)
    {
        const QString pfad = BildVerzeichnis() + QStringLiteral("/werkzeug_%1.png").arg(name);
        EXPECT_TRUE(w->grab().save(pfad)) << name.toStdString();
    }

    // To the tool screen with F7 and onto place p with the arrow keys.
    void ZumPlatz(int p)
    {
        m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
        QApplication::processEvents();
        ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
        Taste(Qt::Key_F7);
        QApplication::processEvents();
        ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pWz);
        m_pWz->Liste().setFocus();
        // Starts from a fixed row, whatever was selected before. Place 1 is row 0, so place 3
        // takes two Downs and ends on row 2.
        m_pWz->Liste().WaehlePlatz(1);
        for (int i = 1; i < p; ++i)
            Taste(Qt::Key_Down);
        ASSERT_EQ(m_pWz->Liste().AusgewaehlteZeile(), p - 1);
    }

    // The table is indexed by the place number itself, while the list's rows are one lower. The
    // reference is live: writing through it changes the document without a dialog, a file or a
    // refill of the list. m_pWz must be set.
    CWzDaten& Platz(int p) { return qobject_cast<CWzVerwaltungDokument*>(&m_pWz->Dokument())->Doc()->m_arrWzDaten[p]; }

    fs::path m_dir, m_konf;
    // Declared before the frame and so destroyed after it, as the frame works on these
    // surroundings.
    CKontextUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
    // Found in the frame and not owned here; it is no longer valid once m_pFrame is reset.
    CWzVerwaltungFrame* m_pWz = nullptr;
};

// The tool's pixels of the preview: all inside the 10-pixel margin, and some there.
void PruefeVorschau(const QImage& bild)
{
    // Counts every pixel that is not pure white, whatever its colour. The range 10 to 290 leaves
    // the margin on both sides of a picture 300 pixels wide and high.
    int nSchwarz = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != qRgb(255, 255, 255)) {
                ++nSchwarz;
                EXPECT_TRUE(x >= 10 && x <= 290 && y >= 10 && y <= 290) << x << "," << y;
            }
    // An empty picture would pass the margin check without a single comparison, so a minimum of
    // drawn pixels is asked for as well.
    EXPECT_GT(nSchwarz, 200);
}

} // namespace

// Registers a tap on place 2 across two nested dialogs, then checks the three places where it must
// have arrived: the files, the document's table and the list.
TEST_F(WzBildschirm, GewindebohrerAnmeldenNurMitTasten)
{
    ZumPlatz(2);
    EXPECT_EQ(m_pWz->windowTitle(), QStringLiteral("Werkzeugverwaltung"));
    Bild(m_pFrame.get(), QStringLiteral("bildschirm"));
    const auto vorher = Dateien();
    QString strTitel;
    Ablauf([] { Taste(Qt::Key_F2); },
           {{IstModal<CWzDialog>(), [&] {
                 strTitel = Modal()->windowTitle();
                 EXPECT_EQ(FokusName(), QStringLiteral("1031"));
                 // The cast is covered by the step's condition, which lets this action run only
                 // when the modal widget is a CWzDialog.
                 PruefeVorschau(static_cast<CWzDialog*>(Modal())->Vorschaubild());
                 // Bohrer -> Fräser -> Scheibenfräser -> Gewindebohrer: the thread dialog opens.
                 Taste(Qt::Key_Down);
                 Taste(Qt::Key_Down);
                 Taste(Qt::Key_Down);
             }},
            {IstModal<CWzBohrparameterDialog>(), [&] {
                 EXPECT_EQ(FokusName(), QStringLiteral("1237"));
                 Taste(Qt::Key_Down); // M6
                 Taste(Qt::Key_Down); // M8
                 Taste(Qt::Key_Tab);  // material
                 // The first Tab moved to the material; this one leaves it as preset and goes on
                 // to the first number field.
                 Taste(Qt::Key_Tab);
                 Ersetze(QStringLiteral("2000"));
                 Taste(Qt::Key_Tab);
                 Ersetze(QStringLiteral("6.8"));
                 Taste(Qt::Key_Tab);
                 Ersetze(QStringLiteral("100"));
                 Taste(Qt::Key_Tab);
                 Ersetze(QStringLiteral("1.25"));
                 Bild(Modal(), QStringLiteral("gewindeparameter"));
                 // In this dialog Enter does confirm, unlike in the tool dialog behind it; the
                 // next step waits until that one is modal again and shows its thread fields.
                 Taste(Qt::Key_Return);
             }},
            {[] { return qobject_cast<CWzDialog*>(Modal()) && Modal()->findChild<QWidget*>("1699")->isVisible(); },
             [&] {
                 auto* d = static_cast<CWzDialog*>(Modal());
                 // The size 8.0 comes from the chosen M8 and not from the 6.8 typed in the thread
                 // dialog.
                 EXPECT_EQ(d->findChild<QLineEdit*>("1025")->text(), QStringLiteral("8.0"));
                 EXPECT_EQ(d->findChild<QLineEdit*>("1237")->text(), QStringLiteral("M8"));
                 EXPECT_EQ(d->findChild<QLineEdit*>("1032")->text(), QStringLiteral("2.5"));
                 // Choosing a tap also changes the form: one control disappears and another stays
                 // visible but locked.
                 EXPECT_FALSE(d->findChild<QWidget*>("1024")->isVisible());
                 EXPECT_FALSE(d->findChild<QLineEdit*>("1034")->isEnabled());
                 Bild(d, QStringLiteral("dialog_gewindebohrer"));
                 // Enter walks on and never confirms, also on OK.
                 for (int i = 0; i < 25; ++i) {
                     Taste(Qt::Key_Return);
                     // Comparing with d, and not just with null, also notices if the dialog was
                     // closed and another one opened. The ASSERT leaves only this step's function.
                     ASSERT_EQ(Modal(), d);
                 }
                 // The walk above need not stop on OK at a known moment, so the button is given
                 // the focus directly to test Enter there.
                 d->findChild<QPushButton*>("1")->setFocus();
                 Taste(Qt::Key_Return);
                 ASSERT_EQ(Modal(), d);
                 // The shortcut is the way to confirm by keys; only this press may store the tool.
                 Taste(Qt::Key_O, Qt::AltModifier);
             }}});
    EXPECT_EQ(strTitel, QStringLiteral("neues Werkzeug anmelden"));
    EXPECT_EQ(Modal(), nullptr);
    const auto nachher = Dateien();
    const std::string tabelle = (m_konf / "WzVerwaltung_10").string();
    // The table file must differ from its state before F2, and at() throws if it is missing in
    // either snapshot.
    EXPECT_NE(nachher.at(tabelle), vorher.at(tabelle));
    EXPECT_TRUE(fs::exists(m_dir / "sich" / "WzVerwaltung_10.bak"));
    EXPECT_EQ(Platz(2).m_nTyp, WZ_TYP_GEWINDEBOHRER);
    EXPECT_EQ(Platz(2).m_dGewindegroesse, 8.0);
    auto* m = m_pWz->Liste().model();
    // The list must still stand on the row of the new tool after it was refilled; the type and
    // size are read from there.
    const QModelIndex zeile = m_pWz->Liste().currentIndex();
    EXPECT_EQ(m->index(zeile.row(), 1).data().toString().trimmed(), QStringLiteral("Gewindebohrer"));
    EXPECT_EQ(m->index(zeile.row(), 3).data().toString(), QStringLiteral("M8"));
    Bild(m_pFrame.get(), QStringLiteral("bildschirm_mit_werkzeug"));
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
}

// At 800 x 600 every value of the demo's tool table and every heading is drawn in full.
TEST_F(WzBildschirm, KeineZelleDerWerkzeugtabelleIstAbgeschnitten)
{
    ZumPlatz(1);
    // Column widths depend on the window, so the measurements below only mean something at this
    // size.
    ASSERT_EQ(m_pFrame->size(), QSize(800, 600));
    Bild(m_pFrame.get(), QStringLiteral("tabelle_800x600"));
    auto& liste = m_pWz->Liste();
    const QFontMetrics fm(liste.font());
    auto* m = liste.model();
    auto* kopf = liste.header();
    int nZellen = 0;
    // Cut texts are collected instead of failing one by one, so a single message names them all by
    // row and column.
    std::vector<std::string> abgeschnitten;
    for (int s = 0; s < m->columnCount(); ++s) {
        const QString titel = m->headerData(s, Qt::Horizontal).toString();
        // A heading needs 8 pixels beyond its text to count as fully drawn.
        if (fm.horizontalAdvance(titel) + 8 > kopf->sectionSize(s))
            abgeschnitten.push_back("heading " + titel.toStdString());
        for (int z = 0; z < m->rowCount(); ++z) {
            const QString text = m->index(z, s).data().toString();
            if (text.isEmpty())
                continue;
            ++nZellen;
            // The label follows the 16-pixel state image.
            const int nBreite = s == 0 ? kopf->sectionSize(0) - 16 : kopf->sectionSize(s);
            // Asks the list class itself to shorten the text to the column: if it comes back
            // changed, it did not fit. The first column has 16 pixels less and a margin of 4
            // instead of 12, so a width of 60 leaves 44 for the label before that margin.
            if (CListViewEx::MakeShortString(fm, text, nBreite, s == 0 ? 4 : 12) != text)
                abgeschnitten.push_back(std::to_string(z) + "/" + std::to_string(s) + " \"" + text.toStdString() + "\"");
        }
    }
    // Guards against passing on an empty table, where nothing could be cut off.
    EXPECT_GT(nZellen, 60) << "the demo's tools fill the table";
    EXPECT_TRUE(abgeschnitten.empty()) << ::testing::PrintToString(abgeschnitten);
}

TEST_F(WzBildschirm, EscapeLaesstDieDateienUndEntfFragtNurBeiWerkzeug)
{
    ZumPlatz(3);
    // The program away from the screen's centre: the dialog sits in the middle of the program.
    m_pFrame->setGeometry(40, 60, 700, 520);
    QApplication::processEvents();
    const auto vorher = Dateien();
    QPoint mitte;
    Ablauf([] { Taste(Qt::Key_F2); }, {{IstModal<CWzDialog>(), [&] {
                                            // Read while the dialog is open, because it is gone
                                            // once Ablauf returns.
                                            mitte = Modal()->frameGeometry().center();
                                            Taste(Qt::Key_Tab);
                                            Taste(Qt::Key_Escape);
                                        }}});
    // Centres are whole pixels, so halving an odd width or height can shift them; one pixel off in
    // each direction is still accepted.
    EXPECT_LE((mitte - m_pFrame->frameGeometry().center()).manhattanLength(), 2) << mitte.x() << "," << mitte.y();
    // Escape must leave both directories as they were, byte for byte, so not even a backup may
    // appear.
    EXPECT_EQ(Dateien(), vorher);
    EXPECT_FALSE(Platz(3).HatWerkzeug());

    // Del on the empty place: nothing opens (a dialog that did would be closed and reported).
    Ablauf([] { Taste(Qt::Key_Delete); }, {});
    EXPECT_EQ(Modal(), nullptr);

    // A tool on the place: Del asks; Escape keeps it.
    Platz(3).m_nTyp = WZ_TYP_BOHRER;
    // Type and status are set directly in the table, without a dialog, so that this test does not
    // depend on registering a tool.
    Platz(3).m_nStatus |= WZ_STATUS_BELEGT;
    bool bGefragt = false;
    Ablauf([] { Taste(Qt::Key_Delete); }, {{IstModal<CWzDeleteDialog>(), [&] {
                                                bGefragt = true;
                                                Taste(Qt::Key_Escape);
                                            }}});
    // Shows that the question really came up; the tool still being there would prove nothing if
    // Del had simply been ignored.
    EXPECT_TRUE(bGefragt);
    EXPECT_TRUE(Platz(3).HatWerkzeug());
}

// Walks through all types within one open dialog, so each preview is drawn after a change from the
// type before and not from a fresh start. Escape at the end discards everything.
TEST_F(WzBildschirm, DialogFuerJedenTyp)
{
    ZumPlatz(4);
    std::vector<QString> typen;
    Ablauf([] { Taste(Qt::Key_F2); },
           {{IstModal<CWzDialog>(), [&] {
                 auto* d = static_cast<CWzDialog*>(Modal());
                 auto* typ = d->findChild<QComboBox*>("1031");
                 for (int i = 0; i < typ->count(); ++i) {
                     if (i > 0) {
                         // The tap opens its thread dialog: closed with Escape at once.
                         if (typ->itemText(i).trimmed() == QStringLiteral("Gewindebohrer"))
                             QTimer::singleShot(50, [] { Taste(Qt::Key_Escape); });
                         // The key press may open the thread dialog and would then not return
                         // until that is closed. The timer therefore has to be started before it;
                         // it fires inside the dialog's own event loop.
                         QTest::keyClick(typ, Qt::Key_Down);
                     }
                     typen.push_back(typ->currentText().trimmed());
                     PruefeVorschau(d->Vorschaubild());
                     Bild(d, QStringLiteral("dialog_%1").arg(i));
                 }
                 // A holder drawing chosen by keys: its size comes from its collision layer.
                 auto* aufnahme = d->findChild<QComboBox*>("1235");
                 aufnahme->setFocus();
                 // Home takes the first drawing in the box, so the expected name depends on the
                 // order of the copied drawings.
                 QTest::keyClick(aufnahme, Qt::Key_Home);
                 EXPECT_EQ(aufnahme->currentText(), QStringLiteral("AHSK63_Bohrfutter"));
                 EXPECT_EQ(d->findChild<QLineEdit*>("1046")->text(), QStringLiteral("63.0"));
                 // The size belongs to the drawing and must not be typed over while one is chosen.
                 EXPECT_TRUE(d->findChild<QLineEdit*>("1046")->isReadOnly());
                 QTest::keyClick(d->findChild<QWidget*>("1127"), Qt::Key_Space);
                 // The preview now includes a holder and has to be scaled to stay within the same
                 // margin.
                 PruefeVorschau(d->Vorschaubild());
                 Bild(d, QStringLiteral("dialog_halter"));
                 Taste(Qt::Key_Escape);
             }}});
    // One entry per type, including the one shown when the dialog opened, which needs no key
    // press.
    EXPECT_EQ(typen.size(), 6u);
    EXPECT_TRUE(std::find(typen.begin(), typen.end(), QStringLiteral("Stufenbohrer")) == typen.end());
}
