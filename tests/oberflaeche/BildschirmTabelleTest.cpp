// Every screen's key and menu table against the program it runs in: each key on a place of the
// bar, once; each caption, menu text and title in German and in English; each bar ending with the
// keys every bar has; each frame class a key leads to, and each screen's own, registered as a
// screen template.
#include "RahmenTestUmgebung.h"
#include "SteuerelementeTestApp.h"

#include "kern/bildschirme/produktion/BearbeitungModell.h"
#include "kern/bildschirme/produktion/BearbeitungSerienRuestenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"
#include "kern/bildschirme/produktion/BgTestruestenModell.h"
#include "kern/bildschirme/verwaltung/DateiVerwaltungModell.h"
#include "kern/bildschirme/verwaltung/DiagnoseModell.h"
#include "kern/bildschirme/maschine/IBModell.h"
#include "kern/bildschirme/jobs/JobAnzeigeModell.h"
#include "kern/bildschirme/jobs/JobModell.h"
#include "kern/bildschirme/jobs/JobWandlungModell.h"
#include "kern/bildschirme/verwaltung/KonfigurationModell.h"
#include "kern/bildschirme/maschine/KoppelModell.h"
#include "kern/bildschirme/maschine/ManuellModell.h"
#include "kern/bildschirme/maschine/MaschComTestModell.h"
#include "kern/bildschirme/verwaltung/ProfilVerwaltungModell.h"
#include "kern/bildschirme/maschine/ReferenzFahrtModell.h"
#include "kern/bildschirme/verwaltung/ServiceModell.h"
#include "kern/bildschirme/produktion/SpannbockPosModell.h"
#include "kern/bildschirme/verwaltung/StartModell.h"
#include "kern/bildschirme/verwaltung/WartungModell.h"
#include "kern/bildschirme/verwaltung/WzVerwaltungModell.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/Stringtabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Leiste = std::vector<SFunktionstaste>;

// Any screen's keys as the bar's records.
template <class T>
Leiste AlsLeiste(const T& tasten)
{
    // The screens' key tables differ in type, but each has a place, a command and a text. Copying
    // them into one record type lets a single loop check them all.
    Leiste l;
    for (const auto& t : tasten) {
        // Decided at compile time for each table type: the branch naming strZiel is not
        // instantiated for keys without that field. Their records keep an empty target, which the
        // target check passes over.
        if constexpr (requires { t.strZiel; })
            l.push_back({t.nTaste, t.nBefehl, t.nText, t.strZiel});
        else
            l.push_back({t.nTaste, t.nBefehl, t.nText});
    }
    return l;
}

// One row of the table the first test walks. The last two fields have defaults, so a row may end
// after its menu. An empty bar list leaves frame, title and menu to be checked, and a title of 0
// means that none is checked.
struct SBildschirm {
    const char* strName;
    const char* strRahmen;      // the screen's own frame class
    std::vector<Leiste> aLeisten; // every bar the screen shows
    std::vector<SMenuePunkt> menue;
    int nTitel = 0;             // the window title's text, where the model names it
    bool bStandard = true;      // the bar ends with diagnosis, back and main menu
};

// Builds the rows anew on each call from the models' static tables, so no screen has to be opened.
// A screen whose bar depends on a view or a flag lists one bar for each value. A new screen is
// covered by the first test only once it has a row here.
std::vector<SBildschirm> Bildschirme()
{
    using D = CDiagnoseModell;
    // The bar depends on the command of the chosen kind. Three are asked for directly, with 0,
    // ID_TABELLEN and ID_EIGENE_TABELLEN; the loop adds one for each kind Arten() lists.
    std::vector<Leiste> datei = {AlsLeiste(CDateiVerwaltungModell::Tasten(0)),
                                 AlsLeiste(CDateiVerwaltungModell::Tasten(ID_TABELLEN)),
                                 AlsLeiste(CDateiVerwaltungModell::Tasten(ID_EIGENE_TABELLEN))};
    for (const auto& a : CDateiVerwaltungModell::Arten())
        datei.push_back(AlsLeiste(CDateiVerwaltungModell::Tasten(a.nBefehl)));
    // Only the start row sets bStandard to false: its bar is checked for places, texts and targets
    // but not for the closing keys.
    return {
        {"start", kRahmenStart, {AlsLeiste(CStartModell::Tasten())}, {}, IDS_HAUPTMENUE, false},
        {"configuration", kRahmenKonfiguration, {AlsLeiste(CKonfigurationModell::Tasten())},
         CKonfigurationModell::Menue()},
        {"tool management", kRahmenWzVerwaltung, {AlsLeiste(CWzVerwaltungModell::Tasten())},
         CWzVerwaltungModell::Menue()},
        {"production", kRahmenBearbeitung,
         {AlsLeiste(CBearbeitungModell::Tasten(CBearbeitungModell::EAnsicht::Teileliste)),
          AlsLeiste(CBearbeitungModell::Tasten(CBearbeitungModell::EAnsicht::Belegung))},
         CBearbeitungModell::Menue()},
        {"series set-up", kRahmenSerie,
         {AlsLeiste(CBearbeitungSerienRuestenModell::Tasten(false)),
          AlsLeiste(CBearbeitungSerienRuestenModell::Tasten(true))},
         CBearbeitungSerienRuestenModell::Menue()},
        {"trial set-up", kRahmenTestruesten, {AlsLeiste(CBgTestruestenModell::Tasten())},
         CBgTestruestenModell::Menue()},
        {"pass overview", kRahmenBgCreate, {AlsLeiste(CBgCreateModell::Tasten())}, CBgCreateModell::Menue()},
        // The editor's and the next two screens' keys follow their model's state; their menus
        // stand here, their keys in their own tests.
        {"pass editor", kRahmenEditor, {}, CBgDatenModell::Menue()},
        {"simulation", kRahmenBgDebug, {}, CBgDebugModell::Menue(), CBgDebugModell::kTitel},
        {"commissioning", kRahmenInbetriebnahme, {}, CIBModell::Menue(), CIBModell::kTitel},
        {"service", kRahmenService, {AlsLeiste(CServiceModell::Tasten())}, CServiceModell::Menue(),
         CServiceModell::kTitel},
        {"maintenance", kRahmenWartung, {AlsLeiste(CWartungModell::Tasten())}, CWartungModell::Menue(),
         CWartungModell::kTitel},
        {"manual mode", kRahmenManuell, {AlsLeiste(CManuellModell::Tasten(0)), AlsLeiste(CManuellModell::Tasten(1))},
         CManuellModell::Menue(), CManuellModell::kTitel},
        {"reference-point run", kRahmenReferenzFahrt, {AlsLeiste(CReferenzFahrtModell::Tasten())},
         CReferenzFahrtModell::Menue(), CReferenzFahrtModell::kTitel},
        {"coupling area", kRahmenKoppel, {AlsLeiste(CKoppelModell::Tasten())}, CKoppelModell::Menue(),
         CKoppelModell::kTitel},
        {"NC link test", kRahmenMaschComTest, {AlsLeiste(CMaschComTestModell::Tasten())},
         CMaschComTestModell::Menue()},
        {"job list", kRahmenJob, {AlsLeiste(CJobModell::Tasten())}, CJobModell::Menue()},
        {"job creation", kRahmenJobWandlung, {AlsLeiste(CJobWandlungModell::Tasten())}, CJobWandlungModell::Menue()},
        {"job display", kRahmenJobAnzeige, {AlsLeiste(CJobAnzeigeModell::Tasten())}, CJobAnzeigeModell::Menue()},
        {"profile management", kRahmenProfil,
         {AlsLeiste(CProfilVerwaltungModell::Tasten(false)), AlsLeiste(CProfilVerwaltungModell::Tasten(true))},
         CProfilVerwaltungModell::Menue(), CProfilVerwaltungModell::kTitel},
        {"file management", kRahmenDateiVerwaltung, datei, CDateiVerwaltungModell::Menue()},
        {"clamp positioning", kRahmenSpannbockPos, {AlsLeiste(CSpannbockPosModell::Tasten())},
         CSpannbockPosModell::Menue()},
        {"diagnosis", kRahmenDiagnose, {AlsLeiste(D::Tasten(D::EBildschirm::Liste))}, D::Menue(D::EBildschirm::Liste)},
        {"protocol", kRahmenDiagnoseProtokoll, {AlsLeiste(D::Tasten(D::EBildschirm::Protokoll))},
         D::Menue(D::EBildschirm::Protokoll)},
        {"help text", kRahmenDiagnoseFehler, {AlsLeiste(D::Tasten(D::EBildschirm::Hilfetext))},
         D::Menue(D::EBildschirm::Hilfetext)},
    };
}

// Holds what the tables are compared with: the frame classes of the registered templates and the
// texts of both languages. It is set up afresh for each test.
class BildschirmTabelle : public CMitTestApp, public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = std::make_unique<CMainFrame>(m_u);
        // The templates must be registered before the register is read below; otherwise m_rahmen
        // would stay empty and every frame check would fail.
        RegistriereBildschirme(m_pFrame->Bildschirme());
        const auto& r = m_pFrame->Bildschirme().Register();
        // The names go into a set of std::string, so a later lookup with a const char* compares
        // the characters and not the pointer.
        for (int i = 0; i < r.Anzahl(); ++i)
            m_rahmen.insert(r.Vorlage(i).RahmenKlasse());
        auto englisch = plattform::CStringtabelle::LadeDatei(
            std::string(KERV_QUELLEN) + "/daten/demo/BELVAR_VAMO/Zedivorev/kerv/VAMOEnglisch.txt");
        // The load can fail, and the result may be dereferenced only after this check. A failure
        // here ends SetUp, and the test body does not run.
        ASSERT_TRUE(englisch);
        m_englisch = std::move(*englisch);
    }

    // A text the operator reads: there in both languages.
    void PruefeText(int nText, const std::string& wo) const
    {
        // Both checks are non-fatal, so a text lacking in both languages is reported twice, and
        // one run over all screens gathers every gap. The place in wo tells which key, menu item
        // or title asked for it.
        EXPECT_FALSE(m_deutsch.Text(nText).empty()) << wo << ": text " << nText << " has no German";
        EXPECT_FALSE(m_englisch.Text(nText).empty()) << wo << ": text " << nText << " has no English";
    }

    // Declared before the frame, which is built on it, and so destroyed after it.
    CFakeRahmenUmgebung m_u;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::set<std::string> m_rahmen;
    plattform::CStringtabelle m_deutsch = DeutscheTexte();
    // Starts with the German texts only as a placeholder until SetUp moves the loaded table in.
    // Were that step dropped, the English checks would read German texts and prove nothing.
    plattform::CStringtabelle m_englisch = DeutscheTexte();
};

TEST_F(BildschirmTabelle, KeysMenusAndTargetsOfEveryScreen)
{
    const auto standard = StandardTasten();
    for (const SBildschirm& b : Bildschirme()) {
        // Adds the screen's name to each failure inside this pass of the loop, since the messages
        // themselves name only the key, text or frame.
        SCOPED_TRACE(b.strName);
        EXPECT_TRUE(m_rahmen.count(b.strRahmen)) << b.strRahmen << " is no template's frame";
        if (b.nTitel != 0)
            PruefeText(b.nTitel, "title");
        for (const Leiste& l : b.aLeisten) {
            // A fresh set for each bar: a place may return in another bar of the same screen, but
            // not twice within one.
            std::set<short> plaetze;
            for (const SFunktionstaste& t : l) {
                const std::string wo = "key F" + std::to_string(t.nTaste + 1);
                // Places count from 0 to 11 while the keys are named from 1, so place 7 is
                // reported as F8.
                EXPECT_TRUE(t.nTaste >= 0 && t.nTaste < 12) << wo;
                // insert() returns false in second when the place is already taken, which is how a
                // duplicate shows.
                EXPECT_TRUE(plaetze.insert(t.nTaste).second) << wo << " twice";
                // A key without a command shows no caption, or one in both languages.
                if (t.nBefehl != 0 && (t.nBefehl != ID_TASTE_INAKTIV || !m_deutsch.Text(t.nText).empty()))
                    PruefeText(t.nText, wo);
                // Most keys carry out a command and name no screen; only a key with a target has
                // to match a registered frame class.
                if (t.strZiel) {
                    EXPECT_TRUE(m_rahmen.count(t.strZiel)) << wo << " leads to " << t.strZiel << ", no template's frame";
                }
            }
            if (!b.bStandard)
                continue;
            // The comparison starts at index 1, so the first of the standard keys is not demanded
            // of the bars.
            for (std::size_t i = 1; i < standard.size(); ++i) {
                // The key is sought by its place and not by its position in the list, so a table
                // may give its keys in any order.
                const auto it = std::find_if(l.begin(), l.end(),
                                             [&](const SFunktionstaste& t) { return t.nTaste == standard[i].nTaste; });
                // Fatal, because the next line dereferences the iterator. A missing key therefore
                // ends the whole test, and the screens after this one are not checked in that run.
                ASSERT_NE(it, l.end()) << "F" << standard[i].nTaste + 1 << " missing";
                // The whole record is compared and not just the place, so a bar that puts another
                // command or caption on a standard key fails here.
                EXPECT_EQ(*it, standard[i]) << "F" << standard[i].nTaste + 1;
            }
        }
        // This stands outside the loop over the bars, so the menu is checked once per screen, also
        // for rows whose bar list is empty.
        for (const SMenuePunkt& p : AllePunkte(b.menue))
            PruefeText(p.nText, "menu item " + std::to_string(p.nBefehl));
    }
}

// The screens find each other by these names alone: each must be a template's frame.
TEST_F(BildschirmTabelle, EveryFrameClassNameIsRegistered)
{
    // The list is kept by hand and does not come from the rows above, so a new frame class name
    // has to be added here to be checked. One missing name does not stop the loop; the others are
    // still reported.
    for (const char* k :
         {kRahmenStart, kRahmenKonfiguration, kRahmenWzVerwaltung, kRahmenBearbeitung, kRahmenSerie,
          kRahmenTestruesten, kRahmenBgCreate, kRahmenEditor, kRahmenBgDebug, kRahmenService, kRahmenWartung,
          kRahmenManuell, kRahmenReferenzFahrt, kRahmenInbetriebnahme, kRahmenKoppel, kRahmenMaschComTest,
          kRahmenJob, kRahmenJobWandlung, kRahmenJobAnzeige, kRahmenProfil, kRahmenDateiVerwaltung,
          kRahmenSpannbockPos, kRahmenDiagnose, kRahmenDiagnoseProtokoll, kRahmenDiagnoseFehler})
        EXPECT_TRUE(m_rahmen.count(k)) << k;
}

} // namespace
