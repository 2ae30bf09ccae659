// Going back between the screens by keys, in the program on a copy of the demo installation
// with every screen the start-up opens, in its order (offscreen, 800 x 600): "Menü zurück"
// brings the screen shown before to the front, also after detours, and going back again goes
// further back instead of toggling between two screens.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/StartPorts.h"
#include "oberflaeche/bildschirme/BildschirmVorlagen.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class BildschirmWechsel : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_u.m_bGestartet);
        // The start-up's screens in its order: the configuration first, the start screen last.
        ASSERT_NO_FATAL_FAILURE(OeffneUeberStart(
            m_pFrame, m_u,
            {"CKonfigurationDoc", "CWzVerwaltungDoc", "CBearbeitungDoc", "CBgCreateDoc", "CServiceDoc", "CWartungDoc",
             "CBgDebugDoc", "CJobDoc", "CProfilVerwaltungDoc", "CDiagnoseMainDoc", "CDateiVerwaltungDoc"}));
        ASSERT_EQ(Aktiv(), "CStartFrame");
    }
    void TearDown() override { m_pFrame.reset(); }

    std::string Aktiv() const
    {
        QApplication::processEvents();
        const CBildschirmFrame* b = m_pFrame->AktiverBildschirm();
        return b ? b->metaObject()->className() : std::string("-");
    }

    CProgrammUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
};

struct STaste {
    int nTaste;
    Qt::KeyboardModifiers mod = Qt::NoModifier;
};

} // namespace

// Each row: the keys from the start screen, and the screen active after each of them.
TEST_F(BildschirmWechsel, MenueZurueckBringsTheScreenShownBeforeAlsoAfterDetours)
{
    const STaste F2{Qt::Key_F2}, F3{Qt::Key_F3}, F6{Qt::Key_F6}, F8{Qt::Key_F8}, F10{Qt::Key_F10},
        F11{Qt::Key_F11}, F12{Qt::Key_F12}, Runter{Qt::Key_Down}, CtrlR{Qt::Key_R, Qt::ControlModifier};
    struct SFall {
        const char* name;
        std::vector<std::pair<STaste, const char*>> schritte;
    } faelle[] = {
        {"trial set-up over production",
         {{F3, "CBearbeitungFrame"}, {CtrlR, "CBgTestruestenFrame"}, {F11, "CBearbeitungFrame"}}},
        {"editor over the pass overview",
         {{F8, "CBgCreateFrame"}, {Runter, "CBgCreateFrame"}, {F2, "CBgDatenFrame"}, {F11, "CBgCreateFrame"}}},
        // Creation order would give the file management, which the start-up opened after the
        // diagnosis.
        {"diagnosis over production",
         {{F3, "CBearbeitungFrame"}, {F10, "CDiagnoseMainFrame"}, {F11, "CBearbeitungFrame"}}},
        // The screen left goes behind all others: the second step back does not return to it.
        {"twice back goes further back",
         {{F6, "CDateiVerwaltungFrame"}, {F10, "CDiagnoseMainFrame"}, {F11, "CDateiVerwaltungFrame"},
          {F11, "CStartFrame"}}},
        {"trial set-up after other screens",
         {{F8, "CBgCreateFrame"}, {F12, "CStartFrame"}, {F6, "CDateiVerwaltungFrame"}, {F12, "CStartFrame"},
          {F3, "CBearbeitungFrame"}, {CtrlR, "CBgTestruestenFrame"}, {F11, "CBearbeitungFrame"}}},
        {"editor after other screens",
         {{F3, "CBearbeitungFrame"}, {CtrlR, "CBgTestruestenFrame"}, {F11, "CBearbeitungFrame"},
          {F12, "CStartFrame"}, {F8, "CBgCreateFrame"}, {Runter, "CBgCreateFrame"}, {F2, "CBgDatenFrame"},
          {F11, "CBgCreateFrame"}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
        ASSERT_EQ(Aktiv(), "CStartFrame");
        for (std::size_t i = 0; i < f.schritte.size(); ++i) {
            const auto& [t, ziel] = f.schritte[i];
            Taste(t.nTaste, t.mod);
            ASSERT_EQ(Aktiv(), ziel) << "after key " << i + 1;
        }
    }
    // The editor closed once it was left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_pFrame->Bildschirme().SucheFenster("CBgDatenFrame"), nullptr);
}
