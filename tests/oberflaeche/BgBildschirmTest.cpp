// The pass overview and the pass editor driven by keys only, in the real program on a copy of
// the demo installation: F8 from the start screen lists the demo's passes, a pass opened in the
// editor gets a macro call by the number search, keeps a call on No, is saved and left with
// F12; deleting a pass refreshes the list through the head list; the macro picture's zoom and
// printing. Screenshots at 800 x 600 into the build directory.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"
#include "fendra/DateiNameDialog.h"
#include "kern/bildschirme/BgDemoProgramm.h"

#include "kern/datenmodell/BgKopfListe.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BasiselementInfo.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/AtomareDatei.h"

#include <QComboBox>
#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Counts the places where wort begins in text. The search goes on one character behind each hit,
// so overlapping hits count too: "aa" in "aaa" gives 2. An empty wort matches at every position
// and gives the length plus one.
int Anzahl(const std::string& text, const std::string& wort)
{
    int n = 0;
    for (std::size_t p = text.find(wort); p != std::string::npos; p = text.find(wort, p + 1))
        ++n;
    return n;
}

class BgBildschirm : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_p.Gestartet());
        // A failed ASSERT in the helper leaves just the helper; the wrapper ends SetUp as well, so
        // the frame is not used half opened.
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(m_pFrame, m_u, {"CBgCreateDoc"}));
        auto& b = m_pFrame->Bildschirme();
        m_pUebersicht = qobject_cast<CBgCreateFrame*>(b.SucheFenster("CBgCreateFrame"));
        ASSERT_NE(m_pUebersicht, nullptr);
    }
    // The window goes first, while the program and the environment it was opened on still exist.
    void TearDown() override { m_pFrame.reset(); }

    void Bild(const char* name)
    {
        // Pending layout and paint events run before the grab, so the picture shows the state
        // after the last key. A picture that can't be saved fails the test but lets it run on.
        QApplication::processEvents();
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(m_pFrame->grab().save(dir + QStringLiteral("/bg_%1.png").arg(QLatin1String(name)))) << name;
    }
    // F8 from the start screen.
    void ZurUebersicht()
    {
        // The start screen is made active first, whatever was shown before, since F8 is to be
        // tested as its key.
        m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
        QApplication::processEvents();
        ASSERT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
        Taste(Qt::Key_F8);
        QApplication::processEvents();
        ASSERT_EQ(m_pFrame->AktiverBildschirm(), m_pUebersicht);
    }
    // Looked up at each call instead of being kept in a member: the editor comes with F2 and goes
    // after F12. Null while there is none.
    CBgDatenFrame* Editor() const
    {
        return qobject_cast<CBgDatenFrame*>(m_pFrame->Bildschirme().SucheFenster("CBgDatenFrame"));
    }
    // Name of the current pass, read from column 0 of its row whichever column is current. Empty
    // when no row is current.
    std::string Aktuell() const
    {
        const QModelIndex i = m_pUebersicht->Liste().currentIndex();
        return i.isValid() ? i.siblingAtColumn(0).data().toString().toStdString() : std::string();
    }

    CBgDemoProgramm m_p;
    // Holds on to the program inside m_p, so it has to be declared after it: members are built in
    // this order and destroyed in reverse.
    CUmgebungUeber m_u{m_p.m_programm};
    std::unique_ptr<CMainFrame> m_pFrame;
    CBgCreateFrame* m_pUebersicht = nullptr;
};

TEST_F(BgBildschirm, EditsAPassByKeysOnly)
{
    ZurUebersicht();
    // Every pass of the demo's order directory, newest name first.
    const CBgKopfListe& liste = m_p.m_programm.BgKopfListe();
    // Also guards the index Anzahl() - 1 below, which would wrap around on an empty list. The head
    // list runs in the opposite order to the view: its last entry is the view's row 0.
    ASSERT_GT(liste.Anzahl(), 5u);
    ASSERT_EQ(m_pUebersicht->Liste().model()->rowCount(), static_cast<int>(liste.Anzahl()));
    EXPECT_EQ(m_pUebersicht->Liste().model()->index(0, 0).data().toString().toStdString(),
              liste[liste.Anzahl() - 1].m_strBgName);
    EXPECT_EQ(m_pUebersicht->windowTitle(), QStringLiteral("BG-Programmierung"));
    Taste(Qt::Key_Down);
    // With the newest name on top, End lands on the lowest one, BG000001.01.
    Taste(Qt::Key_End);
    ASSERT_EQ(Aktuell(), "BG000001.01");
    Bild("uebersicht");

    const fs::path pfad = m_p.Auftrag() / "BG000001.01";
    // Baseline for both later counts, the entries in memory and the calls in the saved file: with
    // 3 calls before, each must show 4 after the insertion.
    const int nVorher = Anzahl(plattform::LeseDateiBytes(pfad).value(), "Macro-Aufruf");
    Taste(Qt::Key_F2);
    QApplication::processEvents();
    CBgDatenFrame* e = Editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(m_pFrame->AktiverBildschirm(), e);
    EXPECT_EQ(e->Modell().Modus(), EBgModus::MakroListe);
    Bild("editor_modus1");

    Taste(Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_EQ(e->Modell().Modus(), EBgModus::MakroEinfuegen);
    Bild("editor_modus2");
    Taste(Qt::Key_Tab);
    ASSERT_EQ(Ziel()->objectName(), QStringLiteral("1301"));
    // The number alone is enough: 1 finds M000001. The first Return searches and moves the focus
    // to the hit list, the second one inserts the macro as a call.
    Tippe(QStringLiteral("1"));
    Taste(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(Ziel()->objectName(), QStringLiteral("1287")) << "the list has the found macro";
    EXPECT_EQ(e->Modell().MakroBlatt(), "M000001");
    Taste(Qt::Key_Return);
    QApplication::processEvents();
    // A reference into the editor's model, good until F12 closes the editor; the last use is the
    // count after the delete question.
    auto& dok = e->Modell().Dokument();
    ASSERT_EQ(static_cast<int>(dok.bg.m_aMakroEintraege.size()), nVorher + 1);
    EXPECT_EQ(dok.pAufruf->m_AufrufDaten.m_strMakroDateiId, "M000001");
    EXPECT_EQ(e->Modell().Modus(), EBgModus::Tabelle);

    // Tab into the call's element list: mode 3, the information sheet's data page on the left
    // shows the chosen element; F5: mode 6, the sheet with its list on the right.
    for (int i = 0; i < 40 && e->Modell().Modus() != EBgModus::Basiselement; ++i) {
        // The bound of 40 ends the loop if the element list is never reached; the ASSERT behind it
        // then reports the wrong mode.
        Taste(Qt::Key_Tab);
        QApplication::processEvents();
    }
    ASSERT_EQ(e->Modell().Modus(), EBgModus::Basiselement);
    auto* blatt = e->findChild<CBasiselementInfo*>();
    ASSERT_NE(blatt, nullptr);
    EXPECT_EQ(blatt->Liste(), nullptr) << "data page only";
    Taste(Qt::Key_Down);
    QApplication::processEvents();
    // Down can leave no element chosen; Up then picks one. The label check below dereferences
    // pElement, so it must be set by then.
    if (dok.pElement == nullptr) {
        Taste(Qt::Key_Up);
        QApplication::processEvents();
    }
    ASSERT_NE(dok.pElement, nullptr);
    // The label pads its value with one blank on either side, so the expected text is padded too.
    EXPECT_EQ(blatt->findChild<QLabel*>(QStringLiteral("1129"))->text().toStdString(),
              " " + *dok.pElement->m_pstrBasisDatei + " ");
    Bild("editor_modus3");
    Taste(Qt::Key_F5);
    QApplication::processEvents();
    ASSERT_EQ(e->Modell().Modus(), EBgModus::Stoeransicht);
    // Searched again after the mode change, as the sheet of mode 3 has no list page and need not
    // be the same object.
    blatt = e->findChild<CBasiselementInfo*>();
    ASSERT_NE(blatt, nullptr);
    EXPECT_NE(blatt->Liste(), nullptr) << "with the list page";

    Taste(Qt::Key_F4);
    QApplication::processEvents();
    ASSERT_EQ(e->Modell().Modus(), EBgModus::MakroListe);
    // Del asks with No as the default: Enter keeps the call.
    QString strFrage;
    Ablauf([] { Taste(Qt::Key_Delete); }, {{IstModal<QMessageBox>(), [&] {
                                                // The text is copied while the box is still open;
                                                // after the key the box is gone.
                                                strFrage = static_cast<QMessageBox*>(Modal())->text();
                                                Taste(Qt::Key_Return);
                                            }}});
    EXPECT_TRUE(strFrage.endsWith(QStringLiteral("löschen ?"))) << strFrage.toStdString();
    EXPECT_EQ(static_cast<int>(dok.bg.m_aMakroEintraege.size()), nVorher + 1);

    Taste(Qt::Key_F8);
    QApplication::processEvents();
    // Read from disk again, so this proves the save and not just the state in memory.
    EXPECT_EQ(Anzahl(plattform::LeseDateiBytes(pfad).value(), "Macro-Aufruf"), nVorher + 1);
    // The pass uses stored clamp positions, which its changed machinings no longer fit.
    EXPECT_EQ(m_pFrame->PaneText(0), QStringLiteral("Die Daten in BG000001.01 wurden gespeichert.\n"
                                                    "Die Spannbockvorgaben sind neu zu bestimmen."));

    Taste(Qt::Key_F12);
    QApplication::processEvents();
    // A second round, so that the closing set off by the screen change can run before Editor() is
    // checked.
    QApplication::processEvents();
    EXPECT_NE(qobject_cast<CStartFrame*>(m_pFrame->AktiverBildschirm()), nullptr);
    EXPECT_EQ(Editor(), nullptr) << "the editor closes once another screen is active";
}

TEST_F(BgBildschirm, DeletingAPassRefreshesTheListThroughTheHeadList)
{
    ZurUebersicht();
    const int nVorher = m_pUebersicht->Liste().model()->rowCount();
    Taste(Qt::Key_Down);
    Taste(Qt::Key_Down);
    const std::string name = Aktuell();
    // An empty name would make the path below the order directory itself, which exists, and the
    // test would blame the deletion.
    ASSERT_FALSE(name.empty());
    // Alt+Y presses Yes by its shortcut and so doesn't depend on which button is the default.
    Ablauf([] { Taste(Qt::Key_F5); }, {{IstModal<QMessageBox>(), [] { Taste(Qt::Key_Y, Qt::AltModifier); }}});
    QApplication::processEvents();
    EXPECT_FALSE(fs::exists(m_p.Auftrag() / name));
    EXPECT_EQ(m_pUebersicht->Liste().model()->rowCount(), nVorher - 1);
    EXPECT_EQ(m_p.m_programm.BgKopfListe().Suche(name), nullptr);
}

// F4 copies the chosen pass under a name asked in the library's name dialog, which stays open
// on a name the pass rules refuse.
TEST_F(BgBildschirm, CopiesAPassUnderANameFromTheNameDialog)
{
    ZurUebersicht();
    Taste(Qt::Key_End);
    ASSERT_EQ(Aktuell(), "BG000001.01");
    const fs::path quelle = m_p.Auftrag() / "BG000001.01";
    const fs::path ziel = m_p.Auftrag() / "BGE00777.01";
    // If the target were already there, its existence after the copy would prove nothing.
    ASSERT_FALSE(fs::exists(ziel));
    const int nVorher = m_pUebersicht->Liste().model()->rowCount();
    std::string strVorschlag;
    QString strWarnung;
    auto tippeName = [](const char* name) {
        // Select all first, so that the typed name replaces the suggestion; otherwise "XY" would
        // be added to it or put inside it.
        Taste(Qt::Key_A, Qt::ControlModifier);
        Tippe(QString::fromLatin1(name));
        Taste(Qt::Key_Return);
    };
    // The steps are taken in order, and the name dialog appears twice: "XY" brings the warning,
    // and once that is confirmed the same dialog takes the valid name.
    Ablauf([] { Taste(Qt::Key_F4); },
           {{IstModal<CDateiNameDialog>(),
             [&] {
                 // Read before typing, while the field still holds the suggestion, the name of the
                 // source pass.
                 strVorschlag = static_cast<CDateiNameDialog*>(Modal())->m_strName;
                 tippeName("XY");
             }},
            {IstModal<QMessageBox>(),
             [&] {
                 strWarnung = static_cast<QMessageBox*>(Modal())->text();
                 Taste(Qt::Key_Return);
             }},
            {IstModal<CDateiNameDialog>(), [&] { tippeName("BGE00777.01"); }}});
    QApplication::processEvents();
    EXPECT_EQ(strVorschlag, "BG000001.01");
    EXPECT_FALSE(strWarnung.isEmpty()) << "\"XY\" is no pass name";
    ASSERT_TRUE(fs::exists(ziel));
    // Byte for byte the same: copying adapts nothing inside the file to the new name.
    EXPECT_EQ(plattform::LeseDateiBytes(ziel), plattform::LeseDateiBytes(quelle));
    EXPECT_EQ(m_pUebersicht->Liste().model()->rowCount(), nVorher + 1);
}

TEST_F(BgBildschirm, MacroPictureZoomsAndPrintsToTheDefaultPrinter)
{
    const fs::path blatt = m_p.Verzeichnisse().g_strMakroBlattVerzeichnis;
    ASSERT_TRUE(QImageWriter::supportedImageFormats().contains("tif")) << "qt6-image-formats-plugins";
    ASSERT_TRUE(fs::exists(blatt / "00000101.tif")) << "the demo's picture of M000001";
    CBgMakroBlattView v(blatt, nullptr);
    v.resize(400, 300);
    v.show();
    // The macro without a picture comes first, so that the visible picture afterwards can come
    // from M000001 alone.
    v.SetzeMakro("M000003");
    EXPECT_FALSE(v.BildSichtbar()) << "no picture file";
    v.SetzeMakro("M000001");
    EXPECT_TRUE(v.BildSichtbar());
    auto* zoom = v.findChild<QComboBox*>(QStringLiteral("1263"));
    ASSERT_NE(zoom, nullptr);
    // Width at the starting zoom of 30 %. At 150 % it must be 150 / 30 = 5 times that: a picture
    // 1000 pixels wide shows 300, then 1500.
    const int nBreite30 = v.findChild<QLabel*>(QStringLiteral("1339"))->pixmap().width();
    zoom->setCurrentText(QStringLiteral("150%"));
    EXPECT_EQ(v.Zoom(), 150);
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("1339"))->pixmap().width(), nBreite30 * 5) << "at once";

    // The process id keeps test runs at the same time from sharing one file.
    const QString pdf = QDir::tempPath() + QStringLiteral("/kerv_bgblatt_%1.pdf").arg(QCoreApplication::applicationPid());
    // The printer source is shared by all views, so the old one is kept and put back at the end.
    // Use EXPECT between here and there: a failing ASSERT would return early and leave a lambda
    // behind that refers to the local pdf.
    auto vorher = CBgMakroBlattView::Druckerquelle();
    CBgMakroBlattView::Druckerquelle() = [&]() -> std::unique_ptr<QPrinter> {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    };
    v.Drucke();
    EXPECT_TRUE(QFile::exists(pdf));
    // Removed so that the next check can tell whether the second Drucke() wrote a file.
    QFile::remove(pdf);
    // A source that returns null stands for a machine with no printer; Drucke() has to return
    // without printing.
    CBgMakroBlattView::Druckerquelle() = [] { return std::unique_ptr<QPrinter>(); };
    v.Drucke();
    EXPECT_FALSE(QFile::exists(pdf)) << "no printer, nothing printed";
    CBgMakroBlattView::Druckerquelle() = vorher;
}

} // namespace
