// The start screen's keys and their enables, without a window.
#include "kern/bildschirme/verwaltung/StartModell.h"
#include "kern/anwendung/DeutscheTexte.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class CLage final : public IBildschirmLage {
public:
    bool IstOffen(std::string_view s) const override { return m_offen.count(std::string(s)) > 0; }
    bool HatVorlage(std::string_view s) const override { return m_vorlagen.count(std::string(s)) > 0; }
    std::set<std::string> m_offen;
    std::set<std::string> m_vorlagen;
};

using A = CStartModell::EAktion;

} // namespace

// What the keys do, not how the table spells it: one key per place of the bar from help to
// exit, each caption a text of the program, each command found again, each screen key bringing
// up a frame of its own.
TEST(StartModell, KeysFillTheBarFromHelpToExit)
{
    const auto tasten = CStartModell::Tasten();
    ASSERT_EQ(tasten.size(), 12u) << "one key per place of the function-key bar";
    const auto texte = DeutscheTexte();
    std::set<unsigned> befehle;
    std::set<std::string> ziele;
    for (std::size_t i = 0; i < tasten.size(); ++i) {
        const auto& t = tasten[i];
        EXPECT_EQ(t.nTaste, static_cast<short>(i)) << "keys in the order of their places";
        EXPECT_FALSE(texte.Text(t.nText).empty()) << "caption of key " << i << " has no text";
        EXPECT_TRUE(befehle.insert(t.nBefehl).second) << "command of key " << i << " twice";
        EXPECT_EQ(CStartModell::Taste(t.nBefehl), &t) << i;
        EXPECT_EQ(t.strZiel != nullptr, CStartModell::Aktion(t.nBefehl) == A::Fenster) << i;
        if (t.strZiel) {
            EXPECT_TRUE(ziele.insert(t.strZiel).second) << "two keys bring up " << t.strZiel;
        }
    }
    EXPECT_EQ(CStartModell::Aktion(tasten.front().nBefehl), A::Hilfe);
    EXPECT_EQ(CStartModell::Aktion(tasten.back().nBefehl), A::Beenden);
    EXPECT_EQ(CStartModell::Aktion(ID_REFERENZPUNKTFAHRT), A::Referenzpunktfahrt);
    EXPECT_EQ(CStartModell::Taste(0), nullptr);
    EXPECT_EQ(CStartModell::Taste(ID_BG_GRUPPE_1), nullptr);
    EXPECT_FALSE(texte.Text(IDS_HAUPTMENUE).empty());

    const auto leiste = CStartModell::ToolBar();
    ASSERT_EQ(leiste.size(), 1u);
    EXPECT_EQ(leiste[0].nID, 0u);
    EXPECT_EQ(leiste[0].iImage, 3);
    EXPECT_EQ(CStartModell::TOOLBAR_MODUS, CKervToolBarModell::KEINE);
}

TEST(StartModell, KeysOfMissingScreensAreDisabled)
{
    CLage lage;
    // Nothing open and no reference-point template: only help and exit act.
    for (const auto& t : CStartModell::Tasten())
        EXPECT_EQ(CStartModell::IstFreigegeben(t.nBefehl, lage),
                  t.nBefehl == ID_HILFE || t.nBefehl == ID_BEENDEN)
            << t.nBefehl;
    EXPECT_FALSE(CStartModell::IstFreigegeben(4711, lage)) << "not a key of this screen";

    // Each screen open on its own enables its key and no other.
    for (const auto& offen : CStartModell::Tasten()) {
        if (!offen.strZiel)
            continue;
        lage.m_offen = {offen.strZiel};
        for (const auto& t : CStartModell::Tasten()) {
            if (t.strZiel) {
                EXPECT_EQ(CStartModell::IstFreigegeben(t.nBefehl, lage), &t == &offen)
                    << offen.strZiel << " open, key " << t.nTaste;
            }
        }
    }
    lage.m_offen.clear();

    // The reference-point run: its screen open, or it can be opened.
    EXPECT_FALSE(CStartModell::IstFreigegeben(ID_REFERENZPUNKTFAHRT, lage));
    lage.m_vorlagen = {CStartModell::REFERENZ_DOKUMENT};
    EXPECT_TRUE(CStartModell::IstFreigegeben(ID_REFERENZPUNKTFAHRT, lage));
    lage.m_vorlagen.clear();
    lage.m_offen = {CStartModell::REFERENZ_RAHMEN};
    EXPECT_TRUE(CStartModell::IstFreigegeben(ID_REFERENZPUNKTFAHRT, lage));
}
