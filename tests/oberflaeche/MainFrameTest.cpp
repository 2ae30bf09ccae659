// The main frame alone: placement, bars by id, title by installation type, clean close.
#include "oberflaeche/rahmen/MainFrame.h"

#include "RahmenTestUmgebung.h"

#include "oberflaeche/gemeinsam/Programmschrift.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

TEST(MainFrame, OpensAtTheTopLeftWithItsBarsAndClosesCleanly)
{
    // QApplication keeps references to argc and argv, so both are locals declared ahead of it and
    // outlive it; argv ends in a null pointer as for main.
    int argc = 1;
    char name[] = "oberflaeche_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    SetzeProgrammschrift(app);

    // The third case pins the fallback: type 0 is neither of the two ids, and its title must still
    // end in "Maschine".
    struct Fall {
        int nTyp;
        QString ende;
    } faelle[] = {{ID_TYP_BUERO, QStringLiteral(" - QEX - Büro")},
                  {ID_TYP_MASCHINE, QStringLiteral(" - QEX - Maschine")},
                  {0, QStringLiteral(" - QEX - Maschine")}};
    for (const auto& f : faelle) {
        // The type is set before the frame is built, because the title is read straight after
        // construction, without show(). Declared first, the environment also outlives its frame.
        CFakeRahmenUmgebung u;
        u.m_nSoftwareTyp = f.nTyp;
        CMainFrame frame(u);
        EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("Belvar Vamo V1.11.12.1")));
        EXPECT_TRUE(frame.windowTitle().endsWith(f.ende)) << frame.windowTitle().toStdString();
    }

    CFakeRahmenUmgebung u;
    CMainFrame frame(u);
    frame.show();
    EXPECT_EQ(frame.pos(), QPoint(0, 0));
    EXPECT_EQ(frame.size(), QSize(800, 600));
    ASSERT_NE(frame.MdiBereich(), nullptr);
    EXPECT_EQ(frame.findChildren<QToolBar*>(QStringLiteral("59392")).size(), 2)
        << "screen toolbar and function keys share the standard toolbar id";
    EXPECT_NE(frame.findChild<QStatusBar*>(QStringLiteral("59393")), nullptr);
    EXPECT_NE(frame.findChild<QWidget*>(QStringLiteral("33505")), nullptr);
    EXPECT_TRUE(frame.UhrLaeuft());
    EXPECT_TRUE(frame.PaneText(3).startsWith(QLatin1Char(' ')));
    // The mode pane's texts show whole at 800 x 600, the longest of them included.
    auto* modus = frame.findChild<QLabel*>(QStringLiteral("Pane2"));
    ASSERT_NE(modus, nullptr);
    for (const char* text : {"Keine Verbindung zur Maschine", "Maschine ausgeschaltet", "Referenzpunktfahrt",
                             "No connection to the machine"}) {
        // Events run before measuring so that a layout change caused by the new text has taken
        // effect; the label's inner width must then be at least the text's advance in its own
        // font.
        frame.SetzePaneText(2, QString::fromUtf8(text));
        QApplication::processEvents();
        EXPECT_GE(modus->contentsRect().width(), modus->fontMetrics().horizontalAdvance(QString::fromUtf8(text)))
            << text;
    }
    EXPECT_FALSE(frame.KoordinationstaktLaeuft()) << "not before the configuration is there";

    // Both calls wait for exec() to start the loop, since a quit() made before it would have no
    // effect. The frame lives on the stack, so it can still be queried after closing.
    QTimer::singleShot(0, &frame, &QWidget::close);
    QTimer::singleShot(0, &app, &QApplication::quit);
    EXPECT_EQ(app.exec(), 0);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(frame.UhrLaeuft());
}
