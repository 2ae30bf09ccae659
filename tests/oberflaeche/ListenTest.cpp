/*
 * Tests three list controls by showing them in real windows and comparing grabbed pixels, cell
 * positions and editing state. The tool-list fixture selects one row in advance; its tests then
 * change focus, item roles or colours and look at the painted result. The value-table fixture
 * sends clicks and keys to the table and reads back the current cell, so within a test each
 * position depends on the keys sent before it. A last test stands alone and compares the
 * background colours of two rows.
 */
#include "oberflaeche/steuerelemente/ColorListCtrl.h"
#include "oberflaeche/steuerelemente/ListViewEx.h"
#include "oberflaeche/steuerelemente/TabellenEintragListe.h"

#include "SteuerelementeTestApp.h"

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A tool list as a screen fills it: three narrow columns in a wider window, one long text in a
// right-aligned column.
class ListViewExTest : private CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        m_modell.setHorizontalHeaderLabels({"Platz", "Bezeichnung", "Länge"});
        // Aligns the third column to the right; the test of shortened texts relies on it.
        m_modell.setHeaderData(2, Qt::Horizontal, int(Qt::AlignRight), Qt::TextAlignmentRole);
        const char* zeilen[][3] = {{"1", "Bohrer 5", "120.500"},
                                   {"2", "Fräser", "98.000"},
                                   {"3", "Gewindebohrer M10 mit Innenkühlung", "1234567.123"},
                                   {"4", "Senker", "77.0"}};
        for (auto& z : zeilen) {
            QList<QStandardItem*> reihe;
            for (const char* t : z)
                reihe << new QStandardItem(QString::fromUtf8(t));
            m_modell.appendRow(reihe);
        }
        m_liste = new CListViewEx(&m_fenster);
        m_liste->PreCreateWindow();
        m_liste->setModel(&m_modell);
        // The columns take 50 + 120 + 70 = 240 pixels of a window 420 wide. The space left over at
        // the right is where FarbeRechts() looks for the selection bar.
        m_liste->header()->resizeSection(0, 50);
        m_liste->header()->resizeSection(1, 120);
        m_liste->header()->resizeSection(2, 70);
        m_andere = new QPushButton("anderes", &m_fenster);
        auto* layout = new QVBoxLayout(&m_fenster);
        layout->addWidget(m_liste);
        layout->addWidget(m_andere);
        m_fenster.resize(420, 200);
        ZeigeAktiv(m_fenster);
        // Row 1 is selected in all columns before each test; rows 0, 2 and 3 serve as unselected
        // ones for comparison.
        m_liste->selectionModel()->select(m_modell.index(1, 0), QItemSelectionModel::Select
                                                                    | QItemSelectionModel::Rows);
    }

    // Colour of a row close to the right edge of the viewport, beyond the last column, at half the
    // row's height. Each call grabs a new picture, so a change made just before is already
    // included.
    QColor FarbeRechts(int zeile)
    {
        const QRect r = m_liste->visualRect(m_modell.index(zeile, 0));
        const QImage bild = m_liste->viewport()->grab().toImage();
        return bild.pixelColor(m_liste->viewport()->width() - 3, r.center().y());
    }
    QColor Hervor() const { return m_liste->palette().color(QPalette::Highlight); }

    QWidget m_fenster;
    QStandardItemModel m_modell;
    CListViewEx* m_liste = nullptr;
    QPushButton* m_andere = nullptr;
};

} // namespace

TEST_F(ListViewExTest, SelectionBarRunsToTheWindowEdgeOnlyWithFocus)
{
    ASSERT_TRUE(m_liste->GetFullRowSel());
    m_liste->setFocus();
    QApplication::processEvents();
    m_liste->grab().save(BildVerzeichnis() + "/ListViewEx.png");
    EXPECT_EQ(FarbeRechts(1), Hervor()) << "the bar reaches beyond the last column";
    EXPECT_NE(FarbeRechts(0), Hervor());

    // The sibling button takes the focus while the selection itself stays as it is, so only the
    // painting may change.
    m_andere->setFocus();
    QApplication::processEvents();
    EXPECT_NE(FarbeRechts(1), Hervor()) << "without focus the row looks unselected";

    m_liste->SetShowSelAlways(true);
    EXPECT_EQ(FarbeRechts(1), Hervor());
    // Switched off again, otherwise the setting could influence the checks that follow.
    m_liste->SetShowSelAlways(false);

    // Row 3 is not selected and the list has no focus, so the highlight can come only from this
    // role.
    m_modell.setData(m_modell.index(3, 0), true, CListViewEx::RolleDropHervorgehoben);
    EXPECT_EQ(FarbeRechts(3), Hervor()) << "a drop target is drawn selected without focus";

    m_liste->SetTextBkColor(QColor(200, 255, 200));
    EXPECT_EQ(FarbeRechts(0), QColor(200, 255, 200));
}

// A text cut to fit its column starts at the left even in a right-aligned column, so the
// "..." marks where it was cut; a text that fits keeps the column's alignment.
TEST_F(ListViewExTest, ShortenedCellTextLosesItsRightAlignment)
{
    const QImage bild = m_liste->viewport()->grab().toImage();
    const int links = m_liste->header()->sectionViewportPosition(2);
    const int breite = m_liste->header()->sectionSize(2);
    // Distance from the column's left edge to the first dark pixel of the row, or -1 if there is
    // none. Columns are scanned from left to right, so the result is where the text begins.
    auto ersteDunkleSpalte = [&](int zeile) {
        const QRect r = m_liste->visualRect(m_modell.index(zeile, 0));
        for (int x = links; x < links + breite; ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (bild.pixelColor(x, y).lightness() < 128)
                    return x - links;
        return -1;
    };
    EXPECT_GT(ersteDunkleSpalte(3), 20) << "77.0 fits and stands at the right";
    const int gekuerzt = ersteDunkleSpalte(2);
    // The lower bound also rules out the -1 that stands for no text found.
    EXPECT_GE(gekuerzt, 6);
    EXPECT_LT(gekuerzt, 10) << "1234567.123 is cut and starts at the left margin";
}

// Row images are drawn as they are, tinted by half with the highlight when the row is selected
// and faded by half into the background when the row is cut.
TEST_F(ListViewExTest, RowImagesBlendWithSelectionAndCut)
{
    QPixmap rot(16, 16);
    rot.fill(QColor(255, 0, 0));
    m_liste->SetImageList({rot});
    // The value 0 is an index into the image list set above, so rows 0 to 2 all show the red
    // square.
    for (int z : {0, 1, 2})
        m_modell.setData(m_modell.index(z, 0), 0, CListViewEx::RolleBild);
    m_modell.setData(m_modell.index(2, 0), true, CListViewEx::RolleAusgeschnitten);
    m_liste->SetBkColor(QColor(255, 255, 255));
    // Without the focus row 1 would be painted as unselected and its image would not be tinted.
    m_liste->setFocus();
    QApplication::processEvents();
    const QImage bild = m_liste->viewport()->grab().toImage();
    // Samples the middle of the 16 x 16 image, which starts at the left edge of the row.
    auto bildFarbe = [&](int zeile) {
        const QRect r = m_liste->visualRect(m_modell.index(zeile, 0));
        return bild.pixelColor(r.left() + 8, r.top() + 8);
    };
    EXPECT_EQ(bildFarbe(0), QColor(255, 0, 0));
    const QColor h = Hervor();
    // The red image has no green of its own, so half of the highlight's green is what remains; the
    // tolerance of 2 allows for rounding.
    EXPECT_NEAR(bildFarbe(1).green(), h.green() / 2, 2) << "half highlight on the selected row";
    // Half red and half white gives (0 + 255) / 2 = 127 for green, while red stays at 255 because
    // both colours have it in full.
    EXPECT_NEAR(bildFarbe(2).green(), 127, 2) << "half background on the cut row";
    EXPECT_EQ(bildFarbe(2).red(), 255);
}

namespace {

// The macro value-table editor's table: label, value and description of four rows.
class TabellenEintragListeTest : private CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        m_tabelle.setColumnCount(3);
        m_tabelle.setHeaderLabels({"Nr", "Wert", "Bezeichnung"});
        // Row 1, for example, becomes "N1", "10", "Maß 1"; the tests rely on these texts.
        for (int i = 0; i < 4; ++i)
            m_tabelle.addTopLevelItem(new QTreeWidgetItem(
                {QString("N%1").arg(i), QString::number(10 * i), QString("Maß %1").arg(i)}));
        m_tabelle.m_bEditierbar = true;
        m_tabelle.m_nSpalten = 3;
        m_tabelle.resize(360, 200);
        ZeigeAktiv(m_tabelle);
    }

    // Clicks the centre of a cell. The target is the viewport, because item views receive their
    // mouse events there and the cell rectangle is in its coordinates.
    void Klick(int zeile, int spalte)
    {
        QTest::mouseClick(m_tabelle.viewport(), Qt::LeftButton, {},
                          m_tabelle.ZellRechteck(zeile, spalte).center());
    }
    void Taste(Qt::Key taste)
    {
        // While a cell is being edited the focus lies in its edit, so keys have to go there; the
        // table is the substitute when nothing has the focus.
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : &m_tabelle;
        QTest::keyClick(ziel, taste);
    }
    std::pair<int, int> Zelle() const { return {m_tabelle.m_nAktZeile, m_tabelle.m_nAktSpalte}; }

    CTabellenEintragListe m_tabelle;
};

} // namespace

TEST_F(TabellenEintragListeTest, ClickEditsTheCellAndEnterWalksDownTheColumns)
{
    EXPECT_GE(m_tabelle.columnWidth(0), 40);
    EXPECT_GE(m_tabelle.columnWidth(1), 80);
    EXPECT_EQ(m_tabelle.columnWidth(0) + m_tabelle.columnWidth(1) + m_tabelle.columnWidth(2),
              m_tabelle.viewport()->width()) << "the description fills the window";

    Klick(1, 0);
    EXPECT_FALSE(m_tabelle.m_bEditAktiv) << "the label column is never edited";

    Klick(1, 1);
    ASSERT_TRUE(m_tabelle.m_bEditAktiv);
    QLineEdit* edit = m_tabelle.EditZelle();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->objectName(), "1132");
    EXPECT_EQ(edit->text(), "10");
    // The whole text is selected on opening, so typing "12.5" replaces "10" instead of extending
    // it.
    EXPECT_EQ(edit->selectedText(), "10");
    m_tabelle.grab().save(BildVerzeichnis() + "/TabellenEintragListe.png");

    QTest::keyClicks(edit, "12.5");
    Taste(Qt::Key_Return);
    EXPECT_EQ(m_tabelle.topLevelItem(1)->text(1), "12.5");
    EXPECT_TRUE(m_tabelle.m_bGeaendert);
    // Enter has stored the text in row 1 and moved on to the same column of row 2.
    EXPECT_EQ(Zelle(), std::make_pair(2, 1));

    // Down leads from (2, 1) to (3, 1), the last row, so that Tab has to change the column.
    Taste(Qt::Key_Down);
    Taste(Qt::Key_Tab);
    EXPECT_EQ(Zelle(), std::make_pair(0, 2)) << "past the last row: row 0 of the next column";
    // Three times Enter goes from row 0 to row 3 in column 2; the keypad's Enter then takes the
    // step past the end of the table.
    for (int i = 0; i < 3; ++i)
        Taste(Qt::Key_Return);
    EXPECT_EQ(Zelle(), std::make_pair(3, 2));
    Taste(Qt::Key_Enter);
    EXPECT_EQ(Zelle(), std::make_pair(0, 1)) << "past the last column: back to column 1";
    Taste(Qt::Key_Up);
    EXPECT_EQ(Zelle(), std::make_pair(3, 2)) << "before row 0 of column 1: last row, last column";
    EXPECT_TRUE(m_tabelle.m_bEditAktiv);
    // The edit has moved along and covers exactly the cell that is now current.
    EXPECT_EQ(m_tabelle.EditZelle()->geometry(), m_tabelle.ZellRechteck(3, 2));
}

TEST_F(TabellenEintragListeTest, UnchangedTextAndLockedTableChangeNothing)
{
    Klick(2, 2);
    ASSERT_TRUE(m_tabelle.m_bEditAktiv);
    // Closes the edit with its text untouched and moves from (2, 2) to (3, 2).
    Taste(Qt::Key_Down);
    EXPECT_FALSE(m_tabelle.m_bGeaendert) << "closing with the old text is no change";

    // An auto-repeated key is not a navigation step.
    QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    // The last constructor argument marks the event as an auto-repeat. Were it obeyed, the current
    // cell would move away from (3, 2).
    QApplication::sendEvent(QApplication::focusWidget(), &wiederholt);
    EXPECT_EQ(Zelle(), std::make_pair(3, 2));

    // The open edit is closed before locking, so that the check after the click tells whether a
    // new one was opened.
    m_tabelle.BeendeEdit();
    m_tabelle.m_bEditierbar = false;
    Klick(0, 1);
    EXPECT_FALSE(m_tabelle.m_bEditAktiv);
    // A locked table still follows the click with its current cell; it just does not open an edit.
    EXPECT_EQ(Zelle(), std::make_pair(0, 1));
}

TEST(ColorListCtrl, RowsWithCapitalAInTheFirstCellGetTheSignalColour)
{
    TestApp();
    CColorListCtrl liste;
    liste.setColumnCount(2);
    liste.addTopLevelItem(new QTreeWidgetItem({"Alarm", "Schmierung"}));
    liste.addTopLevelItem(new QTreeWidgetItem({"alarm", "Filter"}));
    liste.resize(300, 120);
    ZeigeAktiv(liste);
    const QImage bild = liste.viewport()->grab().toImage();
    auto farbe = [&](int zeile) {
        const QRect r = liste.visualItemRect(liste.topLevelItem(zeile));
        // The point lies 20 pixels inside the second column, so it shows that the colour covers
        // the row and not only the cell whose text decides.
        return bild.pixelColor(liste.columnWidth(0) + 20, r.top());  // above the text
    };
    EXPECT_EQ(farbe(0), QColor(255, 10, 10));
    // A small "a" leaves the row in the normal background colour, so the comparison respects case.
    EXPECT_EQ(farbe(1), liste.palette().color(QPalette::Base));
}
