// The start screen's keys and their enables, without a window.
#include "kern/bildschirme/StartModell.h"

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

TEST(StartModell, KeyTableFromHelpToExit)
{
    struct Fall { short nTaste; unsigned nBefehl; int nText; const char* ziel; A aktion; };
    const Fall faelle[] = {
        {0, ID_HILFE, 33088, nullptr, A::Hilfe},
        {1, ID_JOB, 33208, "CJobFrame", A::Fenster},
        {2, ID_BEARBEITUNG, 33395, "CBearbeitungFrame", A::Fenster},
        {3, ID_SERVICE, 33213, "CServiceFrame", A::Fenster},
        {4, ID_KONFIGURATION, 33209, "CKonfigurationFrame", A::Fenster},
        {5, ID_DATEIVERWALTUNG, 33210, "CDateiVerwaltungFrame", A::Fenster},
        {6, ID_WZ_VERWALTUNG, 33211, "CWzVerwaltungFrame", A::Fenster},
        {7, ID_BG_PROGRAMMIERUNG, 33212, "CBgCreateFrame", A::Fenster},
        {8, ID_REFERENZPUNKTFAHRT, 33328, nullptr, A::Referenzpunktfahrt},
        {9, ID_DIAGNOSE, 33090, "CDiagnoseMainFrame", A::Fenster},
        {10, ID_SIMULATION, 33214, "CBgDebugFrame", A::Fenster},
        {11, ID_BEENDEN, 33146, nullptr, A::Beenden},
    };
    ASSERT_EQ(CStartModell::Tasten().size(), std::size(faelle));
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        const auto& f = faelle[i];
        const auto& t = CStartModell::Tasten()[i];
        EXPECT_EQ(t.nTaste, f.nTaste) << i;
        EXPECT_EQ(t.nBefehl, f.nBefehl) << i;
        EXPECT_EQ(t.nText, f.nText) << i;
        EXPECT_EQ(std::string(t.strZiel ? t.strZiel : ""), std::string(f.ziel ? f.ziel : "")) << i;
        EXPECT_EQ(t.eAktion, f.aktion) << i;
        EXPECT_EQ(CStartModell::Taste(f.nBefehl), &t) << i;
    }
    EXPECT_EQ(CStartModell::Taste(0), nullptr);
    EXPECT_EQ(CStartModell::Taste(ID_BG_GRUPPE_1), nullptr);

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

    lage.m_offen = {"CJobFrame", "CWzVerwaltungFrame"};
    EXPECT_TRUE(CStartModell::IstFreigegeben(ID_JOB, lage));
    EXPECT_TRUE(CStartModell::IstFreigegeben(ID_WZ_VERWALTUNG, lage));
    EXPECT_FALSE(CStartModell::IstFreigegeben(ID_BEARBEITUNG, lage));
    EXPECT_FALSE(CStartModell::IstFreigegeben(ID_DIAGNOSE, lage));

    // The reference-point run: its screen open, or it can be opened.
    EXPECT_FALSE(CStartModell::IstFreigegeben(ID_REFERENZPUNKTFAHRT, lage));
    lage.m_vorlagen = {CStartModell::REFERENZ_DOKUMENT};
    EXPECT_TRUE(CStartModell::IstFreigegeben(ID_REFERENZPUNKTFAHRT, lage));
    lage.m_vorlagen.clear();
    lage.m_offen = {CStartModell::REFERENZ_RAHMEN};
    EXPECT_TRUE(CStartModell::IstFreigegeben(ID_REFERENZPUNKTFAHRT, lage));
}
