/*
 * Exercises a coloured button, a combo box, a modal message, a file dialog and a folder-selection
 * callback as real widgets, and reads back their pixels, palettes, texts and return values. Each
 * test calls TestApp() before it makes a widget, because Qt needs an application object by then.
 * Child controls are looked up by object name, which is often a number written as text. The modal
 * message is operated from a timer that fires inside its own exec() loop.
 */
#include "oberflaeche/steuerelemente/ColorButton.h"
#include "oberflaeche/steuerelemente/Meldung.h"
#include "oberflaeche/steuerelemente/MyComboBox.h"
#include "oberflaeche/steuerelemente/MyFileDialog.h"

#include "SteuerelementeTestApp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The red channel stands for the whole pixel, which holds for grey only; the button's green face
// is therefore compared as a full QColor.
int Grau(const QImage& bild, int x, int y) { return bild.pixelColor(x, y).red(); }

} // namespace

TEST(ColorButton, BevelRaisedAndSunkOnlyWhenPressedWithFocus)
{
    TestApp();
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* platzhalter = new QPushButton("Farbe", &fenster);
    // The name is the key by which Anbinden(1200, ...) finds the control it replaces; the button
    // then takes over its name and its caption.
    platzhalter->setObjectName("1200");
    layout->addWidget(platzhalter);
    auto* andere = new QPushButton("andere", &fenster);
    layout->addWidget(andere);
    // Declared after fenster and so destroyed before it. Once bound, the button is a descendant of
    // fenster, which would otherwise try to delete an object on the stack.
    CColorButton knopf;
    ASSERT_TRUE(knopf.Anbinden(1200, &fenster));
    EXPECT_FALSE(knopf.Anbinden(1299, &fenster));
    fenster.resize(120, 100);
    ZeigeAktiv(fenster);
    EXPECT_EQ(fenster.findChild<QWidget*>("1200"), &knopf);
    EXPECT_EQ(knopf.text(), "Farbe");

    knopf.SetzeFarbe(QColor(0, 128, 0));
    EXPECT_EQ(knopf.GetColor(), QColor(0, 128, 0));
    // Last pixel column and last pixel row, so r - 1 lies on the inner ring at the right.
    const int r = knopf.width() - 1, u = knopf.height() - 1;
    QImage bild = knopf.grab().toImage();
    bild.save(BildVerzeichnis() + "/ColorButton.png");
    // Two raised rings: light 255 then 223 at the top left, dark 127 then 85 at the bottom right.
    EXPECT_EQ(Grau(bild, 5, 0), 255);
    EXPECT_EQ(Grau(bild, 5, 1), 223);
    EXPECT_EQ(Grau(bild, 5, u), 127);
    EXPECT_EQ(Grau(bild, r - 1, 8), 85);
    EXPECT_EQ(bild.pixelColor(knopf.width() / 2, u - 6), QColor(0, 128, 0));

    // Focus is moved away first and setDown() sends no mouse event, so the button is down while
    // another control holds the focus.
    andere->setFocus();
    knopf.setDown(true);
    EXPECT_EQ(Grau(knopf.grab().toImage(), 5, 0), 255) << "pressed without focus: no pressed look";

    knopf.setFocus();
    QApplication::processEvents();
    bild = knopf.grab().toImage();
    bild.save(BildVerzeichnis() + "/ColorButtonGedrueckt.png");
    EXPECT_EQ(Grau(bild, 5, 0), 128) << "one sunken ring: grey top";
    EXPECT_EQ(Grau(bild, 5, u), 255) << "white bottom";
    EXPECT_EQ(bild.pixelColor(5, 1), QColor(0, 128, 0)) << "only one ring";
    knopf.setDown(false);
}

TEST(MyComboBox, EditPartTurnsGreyWhenDisabled)
{
    TestApp();
    CMyComboBox box;
    // lineEdit() returns null until the box is editable.
    box.setEditable(true);
    box.addItems({"123456.03", "123456.05"});
    ZeigeAktiv(box);
    EXPECT_EQ(box.lineEdit()->palette().color(QPalette::Base), QColor(Qt::white));
    box.setEnabled(false);
    EXPECT_EQ(box.lineEdit()->palette().color(QPalette::Disabled, QPalette::Base),
              box.palette().color(QPalette::Button));
    box.setEnabled(true);
    EXPECT_EQ(box.lineEdit()->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST(Meldung, ShowsItsTextWhiteOnBlueAndClosesWithOk)
{
    TestApp();
    CMeldung meldung(nullptr, "Werkzeug 5 ist gesperrt.");
    // Queued before exec() blocks, so it runs as soon as the dialog's own event loop turns.
    // Without the click at its end, exec() would not return.
    QTimer::singleShot(0, &meldung, [&] {
        auto* text = meldung.findChild<QTextEdit*>("1167");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), "Werkzeug 5 ist gesperrt.");
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->palette().color(QPalette::Base), QColor(0, 0, 255));
        EXPECT_EQ(text->palette().color(QPalette::Text), QColor(Qt::white));
        meldung.findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(meldung.exec(), QDialog::Accepted);
}

namespace {
// Entries are separated by "|" and have the form "text (pattern)". There is no .04, so .05 is the
// fifth entry: combo index 4, FilterIndex() 5.
const char* const kProfilListe =
    ".00 (*.00)|.01 (*.01)|.02 (*.02)|.03 (*.03)|.05 (*.05)|.06 (*.06)|.07 (*.07)|.08 (*.08)";

QLineEdit* Namensfeld(QFileDialog& d) { return d.findChild<QLineEdit*>("fileNameEdit"); }

void WaehleTyp(QFileDialog& d, int index)
{
    auto* typ = d.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(typ, nullptr);
    // setCurrentIndex() does not send activated or textActivated, which Qt keeps for a choice made
    // by the user, so both are emitted by hand.
    typ->setCurrentIndex(index);
    // the signals of the operator's pick
    emit typ->activated(index);
    emit typ->textActivated(typ->itemText(index));
}
} // namespace

TEST(MyFileDialog, InitialNamePreselectsTypeAndTypeChangeSetsTheExtension)
{
    TestApp();
    CMyFileDialog dialog(false, kProfilListe, "123456.03");
    EXPECT_EQ(dialog.FilterIndex(), 4);
    EXPECT_EQ(dialog.selectedNameFilter(), ".03 (*.03)");
    ASSERT_NE(Namensfeld(dialog), nullptr);
    EXPECT_EQ(Namensfeld(dialog)->text(), "123456.03");

    WaehleTyp(dialog, 4);
    EXPECT_EQ(Namensfeld(dialog)->text(), "123456.05");
    EXPECT_EQ(dialog.FilterIndex(), 5);
    EXPECT_EQ(dialog.defaultSuffix(), "05");

    // Index 4 is already current here, so only the emitted signals can cause the change. A name
    // without an extension gets one appended instead of replaced.
    Namensfeld(dialog)->setText("123456");
    WaehleTyp(dialog, 4);
    EXPECT_EQ(Namensfeld(dialog)->text(), "123456.05");

    // Without an initial name the first type is taken, and its pattern becomes the name.
    CMyFileDialog leer(true, kProfilListe, "");
    EXPECT_EQ(leer.FilterIndex(), 1);
    EXPECT_EQ(Namensfeld(leer)->text(), "*.00");
}

TEST(OrdnerAuswahl, StatusLineShowsThePathOfTheSelection)
{
    TestApp();
    QFileDialog browser;
    browser.setOption(QFileDialog::DontUseNativeDialog);
    auto* status = new QLabel(&browser);
    // The callback finds the label by this name and writes the path into it; an empty path clears
    // the text.
    status->setObjectName("OrdnerStatus");
    EXPECT_EQ(OrdnerAuswahlProc(&browser, QDir::tempPath()), 0);
    EXPECT_EQ(status->text(), QDir::toNativeSeparators(QDir::tempPath()));
    EXPECT_EQ(OrdnerAuswahlProc(&browser, QString()), 0);
    EXPECT_EQ(status->text(), "");
}
