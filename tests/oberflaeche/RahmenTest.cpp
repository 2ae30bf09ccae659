// The main frame with screens: switching through the templates, the function keys from the
// keyboard and by click, the machine tick, closing, the toolbar and help.
#include <QWidget>

#include "LaufFrist.h"
#include "RahmenTestUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TestBildschirme.h"

#include "kern/rahmen/HilfeThema.h"
#include "oberflaeche/hilfe/HilfeFenster.h"
#include "plattform/AtomareDatei.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// PLC and coordination cycles in pairs, the last pair possibly still running.
// The PLC and coordination cycles alternate (the alarm parts between them left out).
bool AbwechselndPK(std::string s)
{
    // Alarm letters may fall between any two cycles, so they go first: "PAKPA" becomes "PKP" and
    // passes with its last pair still open, while "PPK" fails at index 1.
    std::erase(s, 'A');
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != (i % 2 == 0 ? 'P' : 'K'))
            return false;
    }
    // An empty record passes the loop unchecked. Counting it as a failure keeps a frame that never
    // ticked from passing.
    return !s.empty();
}

// The targets of the href attributes of a page, without anchors.
std::vector<std::string> Links(const std::string& text)
{
    std::vector<std::string> ziele;
    const std::string kHref = "href=\"";
    // The search resumes at pos, which the body has already moved past the match, so the loop ends
    // and no link is found twice.
    for (auto pos = text.find(kHref); pos != std::string::npos; pos = text.find(kHref, pos)) {
        pos += kHref.size();
        // Stopping at the quote or the hash turns "software.html#Konfiguration" into
        // "software.html". A link to an anchor on its own page gives an empty name. Without either
        // character, the rest of the text is taken.
        const auto ende = text.find_first_of("\"#", pos);
        ziele.push_back(text.substr(pos, ende - pos));
    }
    return ziele;
}

// Sends the key synchronously, so event filters and the target have seen it on return. What they
// post in answer runs only in a later event loop pass, which is why callers follow with
// Verarbeite() before they look at commands.
void Taste(QWidget* ziel, int nTaste, QEvent::Type typ = QEvent::KeyPress, bool bWiederholung = false,
           Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent e(typ, nTaste, mod, QString(), bWiederholung);
    QApplication::sendEvent(ziel, &e);
}

// Gives each test a fresh frame over recording surroundings, with the test templates registered
// and the window active, but no screen open and no machine tick started.
class Rahmen : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = std::make_unique<CMainFrame>(m_u);
        m_vorlagen.Registriere(m_pFrame->Bildschirme());
        ZeigeAktiv(*m_pFrame);
    }
    // Destroys the frame before the fixture's members go. A test that has already reset the frame
    // itself does no harm here, as resetting an empty pointer does nothing.
    void TearDown() override { m_pFrame.reset(); }

    CBildschirmVerwaltung& B() { return m_pFrame->Bildschirme(); }
    // Opens the test screen through the same path the program uses and looks its window up by
    // class name. The result is null if no such window exists, so tests that use it assert on it
    // first.
    CTestFrame* OeffneTest()
    {
        B().AktiviereOderOeffneBildschirm("CTestFrame", "CTestDoc");
        QApplication::processEvents();
        return qobject_cast<CTestFrame*>(B().SucheFenster("CTestFrame"));
    }
    void Verarbeite()
    {
        // Handling one event can post another, so a single pass might leave a command still
        // queued. Three passes give such chains time to finish.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // The frame is built on m_u and has m_vorlagen registered with it, so both are declared before
    // it and are destroyed after it.
    CFakeRahmenUmgebung m_u;
    STestVorlagen m_vorlagen;
    std::unique_ptr<CMainFrame> m_pFrame;
};

} // namespace

TEST_F(Rahmen, OpeningAScreenTwiceGivesOneDocument)
{
    auto* d1 = B().AktiviereOderOeffneBildschirm("CTestFrame", "CTestDoc");
    auto* d2 = B().AktiviereOderOeffneBildschirm("CTestFrame", "CTestDoc");
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1, d2);
    // Vorlage counts from zero in the order of registration: 0 is the template of the test screen,
    // 1 that of the editor. One document and one sub-window show that the second call only
    // activated.
    EXPECT_EQ(B().Register().Vorlage(0).Dokumente().size(), 1u);
    EXPECT_EQ(m_pFrame->MdiBereich()->subWindowList().size(), 1);

    // A screen that was closed is opened again through its template.
    delete B().SucheFenster("CTestFrame");
    // Deleting the window must take its document out of the template as well, otherwise the next
    // call would find a document without a window.
    EXPECT_TRUE(B().Register().Vorlage(0).Dokumente().empty());
    EXPECT_NE(B().AktiviereOderOeffneBildschirm("CTestFrame", "CTestDoc"), nullptr);
    EXPECT_EQ(m_pFrame->MdiBereich()->subWindowList().size(), 1);
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
}

TEST_F(Rahmen, TheEditorKeepsOneDocumentPerPath)
{
    auto* a = B().AktiviereOderOeffneBildschirm("CTestEditorFrame", "CTestEditorDoc",
                                                std::string("/auftrag/BG000001.01"));
    auto* b = B().AktiviereOderOeffneBildschirm("CTestEditorFrame", "CTestEditorDoc",
                                                std::string("/auftrag/BG000002.01"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The path decides identity here, not the class: the first path again returns the first
    // document, although the second one was opened in between and is in front.
    EXPECT_EQ(B().AktiviereOderOeffneBildschirm("CTestEditorFrame", "CTestEditorDoc",
                                                std::string("/auftrag/BG000001.01")),
              a);
    EXPECT_EQ(&m_pFrame->AktiverBildschirm()->Dokument(), a) << "its frame became active";
    // Two, not three: the repeated path added no document.
    EXPECT_EQ(B().Register().Vorlage(1).Dokumente().size(), 2u);
    EXPECT_EQ(a->GetPathName(), "/auftrag/BG000001.01");
}

TEST_F(Rahmen, AFailedOpenShows32925AndChangesNoScreen)
{
    OeffneTest();
    // Switched off only after the test screen has opened, so the failure hits the editor alone and
    // there is a screen whose place must stay unchanged.
    m_vorlagen.bLadbar = false;
    EXPECT_EQ(B().AktiviereOderOeffneBildschirm("CTestEditorFrame", "CTestEditorDoc",
                                                std::string("/auftrag/BG000009.01")),
              nullptr);
    ASSERT_EQ(m_u.m_meldungen.m_aMeldungen.size(), 1u);
    EXPECT_EQ(m_u.m_meldungen.m_aMeldungen[0].first, "Die Datei konnte nicht geladen werden.");
    EXPECT_EQ(m_u.m_meldungen.m_aMeldungen[0].second, IMeldungen::ESymbol::Ausrufezeichen);
    EXPECT_EQ(m_pFrame->MdiBereich()->subWindowList().size(), 1);
    EXPECT_NE(qobject_cast<CTestFrame*>(m_pFrame->AktiverBildschirm()), nullptr);

    // No template of that class, and a class that is not open: nothing, no message.
    EXPECT_EQ(B().AktiviereOderOeffneBildschirm("CGibtEsNichtFrame", "CGibtEsNichtDoc"), nullptr);
    EXPECT_FALSE(B().AktiviereFenster("CGibtEsNichtFrame"));
    EXPECT_EQ(m_u.m_meldungen.m_aMeldungen.size(), 1u);
}

// An activated list screen whose view takes no focus itself gives the focus to its list; Down in
// the list without a selection selects the first row, wherever the list's cursor stands, and
// moves on once a row is selected. A table of cells keeps Qt's own Down.
TEST_F(Rahmen, AnActivatedListScreenTakesTheArrowKeys)
{
    // The cursor starts on no row (-1 gives an invalid index), on the first row and on the third.
    // With the cursor on row 0, a plain Down would move to row 1, so that pass shows the special
    // handling.
    for (const int nCursor : {-1, 0, 2}) {
        SCOPED_TRACE(nCursor);
        B().AktiviereOderOeffneBildschirm("CTestListenFrame", "CTestListenDoc");
        Verarbeite();
        auto* b = qobject_cast<CTestListenFrame*>(B().SucheFenster("CTestListenFrame"));
        ASSERT_NE(b, nullptr);
        QTreeView& l = *b->m_pListe;
        ASSERT_EQ(QApplication::focusWidget(), &l);
        l.clearSelection();
        // NoUpdate moves the cursor without selecting, which gives the state under test: a current
        // row but no selected one.
        l.selectionModel()->setCurrentIndex(l.model()->index(nCursor, 0), QItemSelectionModel::NoUpdate);
        const auto gewaehlt = [&] {
            // Exactly one selected row gives its number. Anything else gives a negative value that
            // no row can have: -1 for none, -3 for two.
            const auto z = l.selectionModel()->selectedRows();
            return z.size() == 1 ? z.front().row() : -1 - static_cast<int>(z.size());
        };
        Taste(&l, Qt::Key_Down);
        EXPECT_EQ(gewaehlt(), 0);
        EXPECT_EQ(l.currentIndex().row(), 0);
        Taste(&l, Qt::Key_Down);
        EXPECT_EQ(gewaehlt(), 1);

        QTableWidget& t = *b->m_pTabelle;
        t.setFocus();
        t.clearSelection();
        // Starts on row 1 with nothing selected. The list's rule would jump to row 0, Qt's own
        // step goes to row 2.
        t.setCurrentCell(1, 1, QItemSelectionModel::NoUpdate);
        Taste(&t, Qt::Key_Down);
        EXPECT_EQ(t.currentRow(), 2);
        // Away and back: the screen gives the focus to its list again.
        B().AktiviereOderOeffneBildschirm("CTestFrame", "CTestDoc");
        Verarbeite();
        // The focus must really have left the screen, otherwise the focus check at the start of
        // the next pass would prove nothing.
        ASSERT_FALSE(b->isAncestorOf(QApplication::focusWidget()));
    }
}

TEST_F(Rahmen, FunctionKeyGivesOneCommandOnFirstKeyDownOnly)
{
    auto* s = OeffneTest();
    ASSERT_NE(s, nullptr);
    // The keys go to the MDI area and not to the screen, so a command arrives only if the frame
    // picks the key up and passes it on.
    QWidget* ziel = m_pFrame->MdiBereich();

    Taste(ziel, Qt::Key_F5);
    Verarbeite();
    EXPECT_EQ(s->m_aBefehle, std::vector<unsigned>{32828});
    // None of the next four events may add a command: auto-repeat, release, a key that has only a
    // caption, and F5 together with Alt.
    Taste(ziel, Qt::Key_F5, QEvent::KeyPress, true); // held down
    Taste(ziel, Qt::Key_F5, QEvent::KeyRelease);
    Taste(ziel, Qt::Key_F7); // caption without command
    Taste(ziel, Qt::Key_F5, QEvent::KeyPress, false, Qt::AltModifier);
    Verarbeite();
    EXPECT_EQ(s->m_aBefehle, std::vector<unsigned>{32828});

    // A click gives the same command; keys without command or not handled give none.
    auto& f = m_pFrame->Funktionstasten();
    // Buttons count from zero, so 4 is F5, 5 is F6 and 6 is F7. Only the first adds a command,
    // which makes two together with the key press above.
    f.Knopf(4)->click();
    f.Knopf(6)->click();
    f.Knopf(5)->click();
    Verarbeite();
    EXPECT_EQ(s->m_aBefehle, (std::vector<unsigned>{32828, 32828}));
    EXPECT_TRUE(f.Knopf(4)->isEnabled());
    EXPECT_FALSE(f.Knopf(5)->isEnabled()) << "the active screen does not handle 32840";
    EXPECT_TRUE(f.Knopf(6)->isEnabled()) << "a key without command keeps its caption readable";

    // After clearing, no key and no click does anything.
    f.LoescheTasten();
    // The count stays at the two commands from before, so neither the key nor the button still
    // holds the old assignment.
    Taste(ziel, Qt::Key_F5);
    f.Knopf(4)->click();
    Verarbeite();
    EXPECT_EQ(s->m_aBefehle.size(), 2u);
}

TEST_F(Rahmen, WithAModalDialogActiveTheDialogGetsTheKey)
{
    auto* s = OeffneTest();
    ASSERT_NE(s, nullptr);
    // Counts key presses and returns false, so the dialog still handles them. It is declared
    // before the dialog and therefore outlives it.
    struct CZaehler : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++n;
            return false;
        }
    } zaehler;
    QDialog dlg(m_pFrame.get());
    dlg.installEventFilter(&zaehler);
    // The zero timer fires only once exec() runs its event loop, so the key arrives while the
    // dialog is modal. The second timer then accepts the dialog; without it exec() would not
    // return.
    QTimer::singleShot(0, &dlg, [&] {
        Taste(&dlg, Qt::Key_F5);
        QTimer::singleShot(0, &dlg, &QDialog::accept);
    });
    dlg.exec();
    Verarbeite();
    EXPECT_EQ(zaehler.n, 1);
    EXPECT_TRUE(s->m_aBefehle.empty());
}

TEST_F(Rahmen, AltF4ClosesTheMainFrameAndCtrlTabIsSwallowed)
{
    OeffneTest();
    // QMdiArea uses Ctrl+Tab to switch between its windows. The true result means the event was
    // consumed.
    QKeyEvent strgTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::sendEvent(m_pFrame->MdiBereich(), &strgTab)) << "eaten by the filter";
    Taste(m_pFrame->MdiBereich(), Qt::Key_F4, QEvent::KeyPress, false, Qt::AltModifier);
    Verarbeite();
    EXPECT_FALSE(m_pFrame->isVisible());
    // Closing by key must go through the same shutdown of the machine side as any accepted close,
    // not just hide the window.
    EXPECT_TRUE(m_pFrame->MaschinenseiteGestoppt());
}

TEST_F(Rahmen, CaptionsAreDrawnInOneOrTwoLines)
{
    OeffneTest();
    auto& f = m_pFrame->Funktionstasten();
    const QColor hintergrund = f.palette().color(QPalette::Button);
    // Counts the pixels in rows y0 up to but not including y1 that differ from the button
    // background, so any text colour counts. Keys are numbered from zero as for the buttons.
    auto dunklePunkte = [&](int nTaste, int y0, int y1) {
        const QImage bild = f.Bild(nTaste).toImage();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < bild.width(); ++x)
                n += bild.pixelColor(x, y) != hintergrund;
        return n;
    };
    // The height of one text line splits the key picture: rows 0 to h-1 hold the first line, rows
    // h to 33 the second. A two-line caption marks both parts.
    const int h = QFontMetrics(f.Schrift()).height();
    EXPECT_GT(dunklePunkte(10, 0, h), 0) << "  Menü";
    EXPECT_GT(dunklePunkte(10, h, 34), 0) << " zurück one text height lower";
    EXPECT_GT(dunklePunkte(9, 0, h), 0) << "Diagnose";
    EXPECT_EQ(dunklePunkte(9, h, 34), 0) << "a one-line caption leaves the lower part empty";
    EXPECT_EQ(dunklePunkte(0, 0, 34), 0) << "an empty key";
}

TEST_F(Rahmen, TickRunsPlcThenCoordinationAndSkipsThemWhileAMessageBoxIsOpenButNotTheAlarms)
{
    Verarbeite();
    EXPECT_TRUE(m_u.m_zyklen.m_str.empty()) << "no tick before the configuration is published";
    m_pFrame->StarteKoordinationstakt();
    // The wait can also end at its deadline, so the condition is asserted again afterwards. Four
    // entries are the least awaited before the record is examined.
    WarteMitEreignissen([&] { return m_u.m_zyklen.m_str.size() >= 4; });
    ASSERT_GE(m_u.m_zyklen.m_str.size(), 4u);

    // A message box inside one part of the tick: the timers go on firing in its event loop. It
    // closes once the other part has run twice, or at the deadline; what ran meanwhile is kept.
    std::string strWaehrend;
    bool bBoxZu = false;
    // Opens a modal box from inside a running part of the tick and waits for the other part, given
    // by its letter. The result lands in strWaehrend, and bBoxZu tells the outer wait that the
    // nested loop is over.
    const auto box = [&](char andererTeil) {
        QMessageBox b(m_pFrame.get());
        b.setText(QStringLiteral("Zyklus"));
        // Only what is recorded from this length on counts. With "PKAP" before and "PKAPAA" later,
        // the part since then is "AA", which meets the limit of two.
        const auto vor = m_u.m_zyklen.m_str.size();
        const QDeadlineTimer frist(DIALOG_FRIST_MS);
        QTimer pruefe;
        // The box is the context object, so the connection ends with it. The deadline closes the
        // box even if the other part never runs, so a broken tick fails the test and does not hang
        // it.
        QObject::connect(&pruefe, &QTimer::timeout, &b, [&] {
            const std::string seit = m_u.m_zyklen.m_str.substr(vor);
            if (std::count(seit.begin(), seit.end(), andererTeil) >= 2 || frist.hasExpired())
                b.accept();
        });
        pruefe.start(10);
        b.exec();
        strWaehrend = m_u.m_zyklen.m_str.substr(vor);
        bBoxZu = true;
    };
    m_u.m_zyklen.m_beiPlc = [&] { box('A'); };
    WarteMitEreignissen([&] { return bBoxZu; });
    ASSERT_TRUE(bBoxZu);
    EXPECT_GE(std::count(strWaehrend.begin(), strWaehrend.end(), 'A'), 2) << "the alarms go on in the nested loop";
    EXPECT_EQ(strWaehrend.find_first_not_of('A'), std::string::npos) << "the PLC and coordination cycles wait";
    const auto nNach = m_u.m_zyklen.m_str.size();
    WarteMitEreignissen([&] { return m_u.m_zyklen.m_str.size() >= nNach + 4; });
    EXPECT_GE(m_u.m_zyklen.m_str.size(), nNach + 4) << "ticking resumes";
    // Checks the whole record across the interruption: the coordination cycle of the interrupted
    // pair has to follow after the box, with no PLC cycle slipped in between.
    EXPECT_TRUE(AbwechselndPK(m_u.m_zyklen.m_str)) << m_u.m_zyklen.m_str;

    // A box of the alarm engine: the PLC and coordination cycles go on, the alarm part waits.
    bBoxZu = false;
    // The reverse case. The flag was cleared first, since its old value would end the wait at
    // once.
    m_u.m_zyklen.m_beiAlarm = [&] { box('K'); };
    WarteMitEreignissen([&] { return bBoxZu; });
    ASSERT_TRUE(bBoxZu);
    EXPECT_GE(std::count(strWaehrend.begin(), strWaehrend.end(), 'K'), 2) << "the machine's cycles go on";
    EXPECT_EQ(strWaehrend.find('A'), std::string::npos) << "the alarm part waits for its box";
    EXPECT_TRUE(AbwechselndPK(m_u.m_zyklen.m_str)) << m_u.m_zyklen.m_str;
}

TEST_F(Rahmen, AVetoedCloseKeepsTheMachineSideRunningAnAcceptedOneStopsItOnce)
{
    // Makes the surroundings hand out the fake machine link, whose stops are counted. By default
    // there is none.
    m_u.m_bMitKommu = true;
    m_pFrame->StarteKoordinationstakt();
    m_vorlagen.bVeto = true;
    auto* s = OeffneTest();
    ASSERT_NE(s, nullptr);

    // The vetoing document must be asked before anything is stopped. Otherwise the window would
    // stay open with its tick, clock or link already ended.
    EXPECT_FALSE(m_pFrame->close());
    EXPECT_TRUE(m_pFrame->isVisible());
    EXPECT_TRUE(m_pFrame->KoordinationstaktLaeuft());
    EXPECT_TRUE(m_pFrame->UhrLaeuft());
    EXPECT_EQ(m_u.m_kommu.m_nStopps, 0);

    // The veto is lifted on the open document itself, so the same frame gets a second close.
    static_cast<CTestDoc&>(s->Dokument()).m_bVeto = false;
    EXPECT_TRUE(m_pFrame->close());
    EXPECT_FALSE(m_pFrame->KoordinationstaktLaeuft());
    EXPECT_FALSE(m_pFrame->UhrLaeuft());
    EXPECT_EQ(m_u.m_kommu.m_nStopps, 1);
    m_pFrame->StarteKoordinationstakt();
    EXPECT_FALSE(m_pFrame->KoordinationstaktLaeuft()) << "a stopped frame stays stopped";

    m_pFrame.reset(); // the destroy path finds the threads ended
    // Still one: the fake link reports its threads as ended after the first stop, and the
    // destructor must not stop them again.
    EXPECT_EQ(m_u.m_kommu.m_nStopps, 1);
}

TEST_F(Rahmen, ToolbarModesAndButtonsWithoutCommand)
{
    auto& t = m_pFrame->ToolBar();
    int nBefehle = 0;
    QObject::connect(&t, &CKervToolBar::Befehl, [&](unsigned) { ++nBefehle; });

    ASSERT_TRUE(t.RichteEin(150, {{0, TBBS_BUTTON, 3}}, 0));
    ASSERT_NE(t.SlotAktion(0), nullptr);
    t.SlotAktion(0)->trigger();
    EXPECT_EQ(nBefehle, 0) << "the start screen's button has no command";
    // A failed set-up has to leave the bar as it was, so the single slot from the call before is
    // still there.
    EXPECT_FALSE(t.RichteEin(999, {}, 2)) << "no such image strip";
    EXPECT_EQ(t.Modell().Knoepfe(), 1) << "the bar keeps its slots";

    ASSERT_TRUE(t.RichteEin(232, {{57601, TBBS_BUTTON, 0}}, 2));
    // The values 1, 0, 1 leave slots 3 and 9 unchecked and check slot 6.
    ASSERT_TRUE(t.SetzeGruppen(1, {1, 0, 1}));
    EXPECT_FALSE(t.SlotAktion(3)->isChecked());
    EXPECT_TRUE(t.SlotAktion(6)->isChecked());
    EXPECT_FALSE(t.SlotAktion(9)->isChecked());
    t.SlotAktion(9)->trigger();
    // The counter runs over the whole test. The button with command 0 added nothing, so this one
    // command comes from slot 9.
    EXPECT_EQ(nBefehle, 1);

    ASSERT_TRUE(t.RichteEin(150, {}, 1));
    const int nVorher = t.SlotWidget(2)->width();
    // A long job name is used so that the slot has to grow beyond its earlier width. This set-up
    // accepts a job but refuses a title, as the last check shows.
    ASSERT_TRUE(t.SetzeAktivenJob("Auftrag Fensterprofile Halle 3 Los 2026-12"));
    EXPECT_GT(t.SlotWidget(2)->sizeHint().width() + t.SlotWidget(2)->minimumWidth(), nVorher);
    EXPECT_GT(t.SlotWidget(2)->minimumWidth(), 200);
    EXPECT_FALSE(t.SetzeTitel("x"));
}

TEST_F(Rahmen, HelpFallsBackToTheTitlePageThenReports33085)
{
    // The process id keeps test runs at the same time apart, and removing the folder first makes
    // sure the help is really missing for the first call.
    const fs::path dir = fs::temp_directory_path() / ("kerv_hilfe_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    m_u.m_hilfe = dir;
    m_pFrame->WinHelp("\\Handbuch.chm::/titel.html", 243);
    ASSERT_EQ(m_u.m_meldungen.m_aMeldungen.size(), 1u);
    EXPECT_EQ(m_u.m_meldungen.m_aMeldungen[0].first,
              "Online Hilfedatei nicht vorhanden\n oder in einem falschen Pfad installiert.");

    fs::create_directories(dir / "Handbuch");
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(dir / "Handbuch/titel.html",
                                               "<html><title>Titel</title><body>T</body></html>"));
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(
        dir / "Handbuch/software.html",
        "<html><body><h1>S</h1><a name=\"Konfiguration\"></a>K</body></html>"));
    // A missing page does not bring the message back as long as the title page exists; the title
    // page opens in its place.
    m_pFrame->WinHelp("\\Handbuch.chm::/fehlt.html", 243);
    ASSERT_NE(m_pFrame->HilfeFenster(), nullptr);
    EXPECT_EQ(m_pFrame->HilfeFenster()->Seite(), dir / "Handbuch/titel.html");
    // The part after the hash is split off before the file is looked up and reaches the browser as
    // the fragment.
    m_pFrame->WinHelp("\\Handbuch.chm::/software.html#Konfiguration", 243);
    EXPECT_EQ(m_pFrame->HilfeFenster()->Seite(), dir / "Handbuch/software.html");
    EXPECT_EQ(m_pFrame->HilfeFenster()->Browser().source().fragment(), QStringLiteral("Konfiguration"));
    m_pFrame->WinHelp("\\Handbuch.chm::/../../geheim.html", 243);
    EXPECT_EQ(m_pFrame->HilfeFenster()->Seite(), dir / "Handbuch/titel.html")
        << "a topic out of the folder is never opened";
    // The topic exists and differs from the page shown, so a wrongly handled command would be seen
    // by the page changing.
    m_pFrame->WinHelp("\\Handbuch.chm::/software.html", 7);
    EXPECT_EQ(m_pFrame->HilfeFenster()->Seite(), dir / "Handbuch/titel.html") << "other commands: nothing";
    // Only the first call, made without a help folder, has reported anything; the fallbacks stay
    // silent.
    EXPECT_EQ(m_u.m_meldungen.m_aMeldungen.size(), 1u);
    fs::remove_all(dir);
}

TEST_F(Rahmen, TheShippedHelpPagesOpenAndTheirLinksLeadToPages)
{
    const fs::path hilfe = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/Help";
    m_u.m_hilfe = hilfe;
    m_pFrame->WinHelp(std::string(kHilfeTitel), HILFE_THEMA);
    ASSERT_NE(m_pFrame->HilfeFenster(), nullptr);
    EXPECT_EQ(m_pFrame->HilfeFenster()->Seite(), hilfe / "Handbuch/titel.html");
    EXPECT_TRUE(m_u.m_meldungen.m_aMeldungen.empty());
    // Escape closes the help window.
    ASSERT_TRUE(m_pFrame->HilfeFenster()->isVisible());
    // Sent to the browser inside the window, not to the window itself, so the key must close the
    // window from there as well.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&m_pFrame->HilfeFenster()->Browser(), &escape);
    EXPECT_FALSE(m_pFrame->HilfeFenster()->isVisible());
    for (const auto& e : fs::directory_iterator(hilfe / "Handbuch")) {
        const auto bytes = plattform::LeseDateiBytes(e.path());
        ASSERT_TRUE(bytes) << e.path();
        const std::string& text = *bytes;
        // Targets are resolved against the Handbuch folder, so each link has to name a file
        // relative to it. An empty target fails too, because a folder is not a regular file.
        for (const auto& ziel : Links(text))
            EXPECT_TRUE(fs::is_regular_file(hilfe / "Handbuch" / ziel)) << e.path().filename() << " -> " << ziel;
    }
}

TEST_F(Rahmen, ErrorRecordsAndStatusPanes)
{
    // A record sent from a thread reaches the dialog whole: every field, none reset.
    CFehlerDaten f;
    // Each field gets a value of its own that differs from empty or zero, so a field lost on the
    // way can be told from one passed on.
    f.m_nFehlerort = 3001;
    f.m_nFehlerNr = 12;
    f.m_strDatei = "/auftrag/BG000001.01";
    f.m_nZeile = 7;
    f.m_strInfo = "Platz 3";
    f.m_strWert = "12.5";
    f.m_strZeilentext = "G01 X12.5";
    m_pFrame->OnFehlerAnzeigen(f);
    ASSERT_EQ(m_u.m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(m_u.m_fehler.m_aFehler[0], f);

    m_pFrame->SetzePaneText(0, QStringLiteral("Maschine bereit"));
    m_pFrame->SetzePaneText(1, QStringLiteral("zweite Meldung"));
    // Pane 4 does not exist. Writing to it must be ignored, and reading it gives an empty text.
    m_pFrame->SetzePaneText(4, QStringLiteral("gibt es nicht"));
    EXPECT_EQ(m_pFrame->PaneText(0), QStringLiteral("Maschine bereit"));
    EXPECT_EQ(m_pFrame->PaneText(1), QStringLiteral("zweite Meldung"));
    EXPECT_TRUE(m_pFrame->PaneText(4).isEmpty());
    const QString uhr = m_pFrame->PaneText(3);
    // The clock pane changes with the time, so only its form is checked: one blank on either side
    // at least, two parts around a colon, and minutes with two digits, as in " 9:05 ".
    const auto teile = uhr.trimmed().split(QLatin1Char(':'));
    ASSERT_EQ(teile.size(), 2) << uhr.toStdString();
    EXPECT_TRUE(uhr.startsWith(QLatin1Char(' ')) && uhr.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(teile[1].size(), 2);
}
