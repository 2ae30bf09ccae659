/*
 * Checks the exchange between a dialog's edits and the program's variables. A CDatenAustausch
 * carries the direction: loading writes the value into the edit, saving reads it back. The DDX
 * functions move a value and the DDV functions then check it, each returning false on refusal,
 * with the message going through a callback that the fixture records. Every case therefore makes a
 * new exchange for each step and compares return value, field and messages.
 */
#include "oberflaeche/steuerelemente/QtCustomDDX.h"

#include "SteuerelementeTestApp.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A dialog with edits named by control id, and an exchange that records the shown messages.
class DatenAustauschTest : private CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        auto* layout = new QVBoxLayout(&m_dialog);
        for (int id : {1010, 1011, 1237}) {
            auto* e = new QLineEdit(&m_dialog);
            e->setObjectName(QString::number(id));
            layout->addWidget(e);
        }
        // The dialog has to be the active window, or QApplication::focusWidget() could not show
        // where a refused field puts the focus.
        ZeigeAktiv(m_dialog);
    }

    // Null for an id without an edit; SetUp makes only 1010, 1011 and 1237.
    QLineEdit* Edit(int id) { return m_dialog.findChild<QLineEdit*>(QString::number(id)); }

    // The text lookup knows just number 32905, whose %1 takes the refused name, and answers others
    // with an empty string. The message callback captures the fixture, so an exchange must not
    // outlive it.
    CDatenAustausch Austausch(bool speichern)
    {
        return CDatenAustausch(
            &m_dialog, speichern,
            [](int nr) {
                return nr == 32905 ? QStringLiteral("Ungültige BG-Nummer ' %1 '!") : QString();
            },
            [this](QWidget*, const QString& text) { m_meldungen << text; });
    }

    QDialog m_dialog;
    QStringList m_meldungen;
};

} // namespace

TEST_F(DatenAustauschTest, DecimalFieldsShowAndReadNumbers)
{
    double wert = 12.0;
    auto laden = Austausch(false);
    ASSERT_TRUE(DDX_Double1(&laden, 1010, wert));
    // A whole number keeps one decimal, and 12.5 below is not padded to three.
    EXPECT_EQ(Edit(1010)->text(), "12.0");
    wert = 12.5;
    ASSERT_TRUE(DDX_Double3(&laden, 1010, wert));
    EXPECT_EQ(Edit(1010)->text(), "12.5");

    // Blanks around the number are accepted.
    Edit(1010)->setText(" 0 ");
    auto speichern = Austausch(true);
    EXPECT_TRUE(DDX_Double3(&speichern, 1010, wert));
    EXPECT_EQ(wert, 0.0);
    EXPECT_TRUE(m_meldungen.isEmpty());

    float einfach = 1.5f;
    // The focus starts in the other edit, so finding it in 1010 afterwards proves that the refusal
    // moved it. "0abc" begins with a valid digit: it must be refused as a whole and not read as 0.
    Edit(1011)->setFocus();
    Edit(1010)->setText("0abc");
    auto falsch = Austausch(true);
    EXPECT_FALSE(DDX_TextGenau(&falsch, 1010, einfach, 3));
    EXPECT_TRUE(falsch.IstFehlgeschlagen());
    EXPECT_EQ(einfach, 1.5f) << "the member keeps its value";
    EXPECT_EQ(m_meldungen, QStringList{"Bitte geben Sie eine Zahl ein."});
    EXPECT_EQ(QApplication::focusWidget(), Edit(1010)) << "the focus goes back to the field";
    EXPECT_EQ(Edit(1010)->selectedText(), "0abc");
}

TEST_F(DatenAustauschTest, NameChecksLimitTheFieldAndRefuseWithTheirMessage)
{
    QString name = "BGS12345.01";
    auto laden = Austausch(false);
    ASSERT_TRUE(DDX_Text(&laden, 1011, name));
    EXPECT_TRUE(DDV_BgKennung(&laden, name));
    // The check sets the limit while loading: "BGS12345.01" has 11 characters.
    EXPECT_EQ(Edit(1011)->maxLength(), 11);

    // The right length, but a letter in place of the last digit before the dot. DDX_Text still
    // succeeds and fills name; only the check after it refuses.
    Edit(1011)->setText("BGS1234A.01");
    auto speichern = Austausch(true);
    ASSERT_TRUE(DDX_Text(&speichern, 1011, name));
    EXPECT_FALSE(DDV_BgKennung(&speichern, name));
    EXPECT_EQ(m_meldungen, QStringList{"Ungültige BG-Nummer ' BGS1234A.01 '!"});

    m_meldungen.clear();
    Edit(1011)->setText("123");
    auto index = Austausch(true);
    DDX_Text(&index, 1011, name);
    EXPECT_FALSE(DDV_Tabellenindex(&index, name));
    EXPECT_EQ(m_meldungen, QStringList{"Bitte geben Sie nicht mehr als 2 Zeichen ein."});

    // Used as the name dialog's check: only the entered name and the exchange object.
    bool (*pruefen)(CDatenAustausch*, const QString&) = DDV_Profilnummer;
    auto profil = Austausch(true);
    EXPECT_TRUE(pruefen(&profil, "123456.03"));
}

TEST_F(DatenAustauschTest, ThreadAndToolChecksOnlyActInTheirDialogs)
{
    // The dialog has no object name yet, so even M7 and 500, which is beyond the limit of 60 seen
    // below, pass without a message.
    auto fremd = Austausch(true);
    EXPECT_TRUE(DDV_Gewindeparameter(&fremd, 1237, 0, 1, "M7"));
    EXPECT_TRUE(DDV_WzDaten(&fremd, 1025, 500, CWzDatenGrenzen{3, 2, 12, 12000}));
    EXPECT_TRUE(m_meldungen.isEmpty());

    // The object name is what switches the check on.
    m_dialog.setObjectName("CWzBohrparameterDialog");
    auto gewinde = Austausch(true);
    EXPECT_FALSE(DDV_Gewindeparameter(&gewinde, 1237, 0, 1, "M7"));
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_TRUE(m_meldungen[0].startsWith("Diese Gewindegröße ist nicht zugelassen"));
    auto laden = Austausch(false);
    EXPECT_TRUE(DDV_Gewindeparameter(&laden, 1237, 0, 1, "M7")) << "no check while loading";

    m_meldungen.clear();
    m_dialog.setObjectName("CWzDialog");
    auto wz = Austausch(true);
    // No edit is named 1025 here: the check works on the value passed, and 80 lies outside 0 to
    // 60.
    EXPECT_FALSE(DDV_WzDaten(&wz, 1025, 80, CWzDatenGrenzen{3, 2, 12, 12000}));
    EXPECT_EQ(m_meldungen, QStringList{"Bitte geben Sie eine Zahl zwischen 0.00 und 60.00 ein."});
}
