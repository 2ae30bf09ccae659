// Going back between the screens by keys, in the program on a copy of the demo installation
// with every screen the start-up opens, in its order (offscreen, 800 x 600): "Menü zurück"
// brings the screen shown before to the front, also after detours, and going back again goes
// further back instead of toggling between two screens; F11 and F12 from every screen. The list
// screens take the arrow keys from the moment they show.
#include <QWidget>

#include "ProgrammUmgebung.h"
#include "SteuerelementeTestApp.h"
#include "TastenBediener.h"

#include "kern/anwendung/StartPorts.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/PasswortDialog.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QAbstractItemView>
#include <QDir>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QToolButton>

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

// Each row: the keys from the start screen to a screen, and where F11 ("Menü zurück") and F12
// ("Haupt-Menü") lead from there, each on a walk of its own. A screen reached from the start
// screen goes back to it either way; maintenance goes back to the service screen with both keys,
// commissioning (behind the installation's password the first time) to the configuration.
TEST_F(BildschirmWechsel, F11AndF12FromEveryScreenLeadWhereItsKeysSay)
{
    const STaste F2{Qt::Key_F2}, F3{Qt::Key_F3}, F4{Qt::Key_F4}, F5{Qt::Key_F5}, F6{Qt::Key_F6},
        F7{Qt::Key_F7}, F8{Qt::Key_F8}, F9{Qt::Key_F9}, F10{Qt::Key_F10}, F11{Qt::Key_F11},
        Runter{Qt::Key_Down}, CtrlR{Qt::Key_R, Qt::ControlModifier};
    struct SFall {
        std::vector<STaste> weg;
        const char* bildschirm;
        const char* nachF11;
        const char* nachF12;
        bool bHinweis = false;  // a message on leaving
        bool bPasswort = false; // the last key of the way asks for the password once
    } faelle[] = {
        {{F2}, "CJobFrame", "CStartFrame", "CStartFrame"},
        {{F3}, "CBearbeitungFrame", "CStartFrame", "CStartFrame"},
        {{F4}, "CServiceFrame", "CStartFrame", "CStartFrame"},
        {{F5}, "CKonfigurationFrame", "CStartFrame", "CStartFrame"},
        {{F6}, "CDateiVerwaltungFrame", "CStartFrame", "CStartFrame"},
        {{F7}, "CWzVerwaltungFrame", "CStartFrame", "CStartFrame"},
        {{F8}, "CBgCreateFrame", "CStartFrame", "CStartFrame"},
        {{F9}, "CReferenzFahrtFrame", "CStartFrame", "CStartFrame", true},
        {{F10}, "CDiagnoseMainFrame", "CStartFrame", "CStartFrame"},
        {{F11}, "CBgDebugFrame", "CStartFrame", "CStartFrame"},
        {{F4, F2}, "CWartungFrame", "CServiceFrame", "CServiceFrame"},
        {{F3, CtrlR}, "CBgTestruestenFrame", "CBearbeitungFrame", "CStartFrame"},
        {{F8, Runter, F2}, "CBgDatenFrame", "CBgCreateFrame", "CStartFrame"},
        {{F5, F3}, "CIBFrame", "CKonfigurationFrame", "CKonfigurationFrame", false, true},
    };
    bool bPasswortGegeben = false;
    for (const auto& f : faelle) {
        for (const auto& [nTaste, ziel] : {std::pair{Qt::Key_F11, f.nachF11}, std::pair{Qt::Key_F12, f.nachF12}}) {
            SCOPED_TRACE(std::string(f.bildschirm) + (nTaste == Qt::Key_F11 ? " F11" : " F12"));
            m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
            ASSERT_EQ(Aktiv(), "CStartFrame");
            // A key's command is posted: each is carried out before the next key.
            for (std::size_t i = 0; i < f.weg.size(); ++i) {
                const STaste& t = f.weg[i];
                if (f.bPasswort && !bPasswortGegeben && i + 1 == f.weg.size()) {
                    ASSERT_NO_FATAL_FAILURE(Ablauf([&] { Taste(t.nTaste, t.mod); },
                                                   {{IstModal<CPasswortDialog>(), [] {
                                                         Tippe(QStringLiteral("quorlandi"));
                                                         Taste(Qt::Key_Return);
                                                     }}}));
                    bPasswortGegeben = true;
                } else {
                    Taste(t.nTaste, t.mod);
                }
                QApplication::processEvents();
            }
            ASSERT_EQ(Aktiv(), f.bildschirm);
            const std::size_t nMeldungen = m_u.m_meldungen.m_aMeldungen.size();
            Taste(nTaste);
            EXPECT_EQ(Aktiv(), ziel);
            if (f.bHinweis) {
                ASSERT_EQ(m_u.m_meldungen.m_aMeldungen.size(), nMeldungen + 1);
                EXPECT_EQ(m_u.m_meldungen.m_aMeldungen.back().first, "Bitte Spannbockpositionen überprüfen!");
            } else {
                EXPECT_EQ(m_u.m_meldungen.m_aMeldungen.size(), nMeldungen);
            }
        }
    }
}

// Each list screen, opened by its key from the start screen, is worked by keys at once: the
// keyboard focus is in its list, Down selects the first row, and the key that acts on a selected
// row turns on and acts on it.
TEST_F(BildschirmWechsel, ListScreensAreWorkedByArrowAndFunctionKeysFromTheStart)
{
    const STaste F2{Qt::Key_F2}, F3{Qt::Key_F3}, F6{Qt::Key_F6}, F7{Qt::Key_F7}, F8{Qt::Key_F8},
        F10{Qt::Key_F10}, Runter{Qt::Key_Down}, CtrlR{Qt::Key_R, Qt::ControlModifier};
    struct SFall {
        std::vector<STaste> oeffnen; // from the start screen
        const char* rahmen;
        bool bErsteGewaehlt; // the screen selects a row itself when it gets the focus
        int nTaste;          // the key that needs a selected row (0 = F1), -1 none
        const char* ziel;    // the screen that key shows
        const char* bild;
    } faelle[] = {
        {{F2}, "CJobFrame", false, 5, "CJobAnzeigeFrame", "liste_jobs"},
        {{F8}, "CBgCreateFrame", false, 1, "CBgDatenFrame", "liste_bg_uebersicht"},
        {{F8, F8}, "CJobWandlungFrame", false, -1, nullptr, nullptr},
        {{F3}, "CBearbeitungFrame", true, -1, nullptr, "liste_bearbeitung"},
        {{F3, CtrlR}, "CBgTestruestenFrame", true, -1, nullptr, nullptr},
        {{F7}, "CWzVerwaltungFrame", true, -1, nullptr, nullptr},
        {{F10}, "CDiagnoseMainFrame", false, -1, nullptr, nullptr},
        {{F6}, "CDateiVerwaltungFrame", true, -1, nullptr, nullptr},
        // The job display: its job lines take the keys, with the first one current.
        {{F2, Runter, F6}, "CJobAnzeigeFrame", true, -1, nullptr, "liste_job_anzeige"},
    };
    auto& tasten = m_pFrame->Funktionstasten();
    const auto bild = [&](const char* name) {
        if (!name)
            return;
        const QString dir = QStringLiteral(KERV_BILDER);
        QDir().mkpath(dir);
        EXPECT_TRUE(m_pFrame->grab().save(dir + QStringLiteral("/%1.png").arg(QLatin1String(name))));
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.rahmen);
        m_pFrame->Bildschirme().AktiviereFenster("CStartFrame");
        ASSERT_EQ(Aktiv(), "CStartFrame");
        for (const STaste& t : f.oeffnen) {
            Taste(t.nTaste, t.mod);
            Aktiv(); // the operator's next key comes after the screen came up
        }
        ASSERT_EQ(Aktiv(), f.rahmen);
        auto* liste = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
        ASSERT_NE(liste, nullptr) << "the keyboard focus is in the screen's list";
        ASSERT_TRUE(m_pFrame->AktiverBildschirm()->isAncestorOf(liste));
        // The selected rows as "0 2 ...".
        const auto gewaehlt = [&] {
            std::string s;
            for (const QModelIndex& i : liste->selectionModel()->selectedRows())
                s += (s.empty() ? "" : " ") + std::to_string(i.row());
            return s;
        };
        if (liste->model()->rowCount(liste->rootIndex()) == 0) { // no alarm pending
            Taste(Qt::Key_Down);
            EXPECT_EQ(gewaehlt(), "");
            continue;
        }
        if (f.bErsteGewaehlt) {
            EXPECT_EQ(gewaehlt(), "0");
            bild(f.bild);
            if (liste->model()->rowCount(liste->rootIndex()) > 1) {
                Taste(Qt::Key_Down);
                EXPECT_EQ(gewaehlt(), "1") << "Down moves on from the row the screen chose";
                Taste(Qt::Key_Up);
                EXPECT_EQ(gewaehlt(), "0");
            }
            continue;
        }
        ASSERT_EQ(gewaehlt(), "") << "opens without a selection";
        if (f.nTaste >= 0)
            EXPECT_FALSE(tasten.Knopf(f.nTaste)->isEnabled());
        Taste(Qt::Key_Down);
        ASSERT_EQ(gewaehlt(), "0") << "Down selects the first row";
        bild(f.bild);
        if (liste->model()->rowCount(liste->rootIndex()) > 1) {
            Taste(Qt::Key_Down);
            EXPECT_EQ(gewaehlt(), "1") << "with a selection Down moves on";
        }
        if (f.nTaste < 0)
            continue;
        EXPECT_TRUE(tasten.Knopf(f.nTaste)->isEnabled());
        Taste(Qt::Key_F1 + f.nTaste);
        EXPECT_EQ(Aktiv(), f.ziel);
        Taste(Qt::Key_F11);
        EXPECT_EQ(Aktiv(), f.rahmen);
    }
}
