// The reference-point run over a scripted PLC through the real cycle: the prerequisites of
// each axis, the requests in their order, the automatic run, the spindle command, the hints
// and the button colours.
#include "MaschinenTestHilfe.h"

#include "kern/bildschirme/maschine/ReferenzFahrtModell.h"

#include <gtest/gtest.h>

using namespace maschine;
using M = CReferenzFahrtModell;

namespace {

// Scene, fake screen and model work on one PLC: the model reads and writes s.plc(), and what a
// test reads back with Gesendet or GesendetBit goes out only when Zyklus runs. The model is built
// from the other two, so it must stay declared after them.
struct ReferenzFahrtModell : ::testing::Test {
    CMaschinenSzene s;
    CMaschinenOberflaecheFake ui;
    M m{s.plc(), ui};

    ReferenzFahrtModell()
    {
        s.Setze(plc::kEinPlcBereit); // the machine is on
        s.Zyklus();
    }
    // Sets the complete pattern rather than adding to it: all flags are cleared first, so an axis
    // left out of the list loses its reference point. Only the PLC cycle runs here; a test that
    // wants the model's reaction has to call Takt or Aktualisiere afterwards.
    void Erreicht(std::initializer_list<M::EAchse> achsen)
    {
        for (int a = 0; a < M::ANZAHL_ACHSEN; ++a)
            s.Setze(plc::kEinReferenzErreicht[a], false);
        for (M::EAchse a : achsen)
            s.Setze(plc::kEinReferenzErreicht[a]);
        s.Zyklus();
    }
    unsigned Takt()
    {
        // The update comes before the cycle so that a request it writes is sent within the same
        // step. The result is the model's change mask: one bit per axis at 1 << axis, hence the
        // 0x1F in the tests, with kHinweis and kSpindel as further flags.
        const unsigned n = m.Aktualisiere();
        s.Zyklus();
        return n;
    }
};

} // namespace

TEST_F(ReferenzFahrtModell, EachAxisCommandNeedsItsPrerequisites)
{
    struct SFall {
        const char* pszName;
        std::initializer_list<M::EAchse> erreicht;
        M::EAchse achse;
        bool bAngenommen;
    };
    const SFall faelle[] = {
        {"after power-on: Z", {}, M::Z, true},
        {"after power-on: Y", {}, M::Y, false},
        {"after power-on: X", {}, M::X, false},
        {"after power-on: C", {}, M::C, false},
        {"after power-on: tool changer", {}, M::WZW, false},
        {"Z: Y", {M::Z}, M::Y, true},
        {"Z: X needs Y too", {M::Z}, M::X, false},
        {"Z: C needs Y too", {M::Z}, M::C, false},
        {"Y only: X", {M::Y}, M::X, false},
        {"Y and Z: X", {M::Y, M::Z}, M::X, true},
        {"Y and Z: C", {M::Y, M::Z}, M::C, true},
        {"Y and Z: tool changer", {M::Y, M::Z}, M::WZW, true},
        {"Z again", {M::Z}, M::Z, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pszName);
        // Each row gets its own scene, fake and model instead of the fixture's, since a request
        // accepted in one row would otherwise still stand in the next.
        CMaschinenSzene szene;
        szene.Setze(plc::kEinPlcBereit);
        for (M::EAchse a : f.erreicht)
            szene.Setze(plc::kEinReferenzErreicht[a]);
        szene.Zyklus();
        CMaschinenOberflaecheFake fake;
        M modell(szene.plc(), fake);
        const std::string vorher = modell.Hinweis();
        modell.OnBefehl(M::Befehl(f.achse));
        modell.Aktualisiere();
        szene.Zyklus();
        EXPECT_EQ(modell.Gewaehlt(f.achse), f.bAngenommen);
        EXPECT_EQ(szene.GesendetBit(plc::kAusReferenzAnforderung[f.achse]), f.bAngenommen);
        // The low three bits of byte 263 carry the chosen axis counted from one, so that 0 can
        // mean that no axis is requested. The mask leaves the byte's other bits out of the
        // comparison.
        EXPECT_EQ(szene.Gesendet(263) & 0x07, f.bAngenommen ? f.achse + 1 : 0);
        // Refused silently: the hint stays, no box.
        EXPECT_EQ(modell.Hinweis() != vorher, f.bAngenommen);
        EXPECT_TRUE(fake.m_aMeldungen.empty());
    }
}

TEST_F(ReferenzFahrtModell, TheRequestEndsWithTheReferencePointAndTheButtonTurnsGreen)
{
    // Activation makes the next update report all five axis buttons as changed, whatever their
    // state. Without it the full mask below could not be told from ordinary changes.
    m.Aktiviert(true);
    EXPECT_EQ(Takt() & 0x1F, 0x1Fu);
    EXPECT_EQ(m.Farbe(M::Z), M::kRot);
    m.OnBefehl(ID_ACHSE_Z);
    EXPECT_EQ(m.Hinweis(), "Z-Achse vorgewählt!");
    EXPECT_EQ(Takt() & 0x1F, 1u << M::Z);
    EXPECT_TRUE(s.GesendetBit(plc::kAusReferenzAnforderung[M::Z]));
    // Reference mode is asked for while a request stands, from the next cycle on.
    s.Zyklus();
    EXPECT_TRUE(s.GesendetBit(plc::kAusReferenzbetriebAnfordern));
    // No update of the model runs between this cycle and the next check, so it is the cycle itself
    // that withdraws the request on seeing the reference point.
    Erreicht({M::Z});
    EXPECT_FALSE(s.GesendetBit(plc::kAusReferenzAnforderung[M::Z]));
    EXPECT_EQ(Takt() & 0x1F, 1u << M::Z);
    EXPECT_EQ(m.Farbe(M::Z), M::kGruen);
    EXPECT_FALSE(m.Gewaehlt(M::Z));
    // The flag's fall paints the button once more, in the same colour; then all is quiet.
    EXPECT_EQ(Takt() & 0x1F, 1u << M::Z);
    EXPECT_EQ(m.Farbe(M::Z), M::kGruen);
    EXPECT_EQ(Takt() & 0x1F, 0u);
}

TEST_F(ReferenzFahrtModell, AnAxisThePlcReferencedAloneTurnsGreenWithoutActivation)
{
    m.Aktiviert(true);
    Takt();
    Erreicht({M::Z, M::Y});
    // The comparison is exact: X, C and the tool changer must not be reported, because their state
    // has not changed since the first Takt.
    EXPECT_EQ(Takt() & 0x1F, (1u << M::Z) | (1u << M::Y));
    EXPECT_EQ(m.Farbe(M::Y), M::kGruen);
    EXPECT_EQ(m.Farbe(M::X), M::kRot);
}

TEST_F(ReferenzFahrtModell, ActivationClearsTheRequestsAndIssuesTheChosenAgain)
{
    Erreicht({M::Z});
    m.OnBefehl(ID_ACHSE_Y);
    Takt();
    // This array counts the axes from one, hence the + 1, while plc::kAusReferenzAnforderung is
    // indexed with the axis itself.
    s.plc().m_abReferenzAnforderung[M::C + 1] = 1; // left by someone else
    m.Aktiviert(true);
    // No cycle follows, so the array is read directly: the foreign entry for C is gone, and Y,
    // still chosen in the model, has been written again.
    m.Aktualisiere();
    EXPECT_EQ(s.plc().m_abReferenzAnforderung[M::C + 1], 0);
    EXPECT_EQ(s.plc().m_abReferenzAnforderung[M::Y + 1], 1);
}

TEST_F(ReferenzFahrtModell, AutomaticRun)
{
    s.Setze(plc::kEinReferenzfahrtAuto); // the PLC reports all reference points
    s.Zyklus();
    m.OnBefehl(ID_REF_AUTO);
    Takt();
    EXPECT_FALSE(m.AutoGewaehlt());
    EXPECT_FALSE(s.GesendetBit(plc::kAusReferenzfahrtStart));
    for (int a = 0; a < M::ANZAHL_ACHSEN; ++a)
        EXPECT_FALSE(m.Gewaehlt(static_cast<M::EAchse>(a)));

    // The first press was refused because everything was already referenced, and it left nothing
    // chosen. With the flag withdrawn, the same command is now accepted.
    s.Setze(plc::kEinReferenzfahrtAuto, false);
    s.Zyklus();
    m.OnBefehl(ID_REF_AUTO);
    EXPECT_TRUE(Takt() & M::kHinweis);
    EXPECT_EQ(m.Hinweis(), "Automatische Referenzpunktfahrt vorgewählt!");
    EXPECT_TRUE(s.GesendetBit(plc::kAusReferenzfahrtStart));
    // Only Z qualifies yet; it is requested along with the run.
    EXPECT_TRUE(s.GesendetBit(plc::kAusReferenzAnforderung[M::Z]));
    EXPECT_FALSE(s.GesendetBit(plc::kAusReferenzAnforderung[M::Y]));
    s.Setze(plc::kEinReferenzfahrtAktiv);
    s.Zyklus();
    Takt();
    EXPECT_EQ(m.Hinweis(), "Automatische Referenzpunktfahrt läuft!");
    // All reached while the run still reports running: the screen stops asking.
    s.Setze(plc::kEinReferenzfahrtAuto);
    // The cycle inside Erreicht also brings in the flag set just before, so both inputs change
    // together for the model. The running flag stays set meanwhile.
    Erreicht({M::X, M::Y, M::Z, M::C, M::WZW});
    Takt();
    EXPECT_FALSE(m.AutoGewaehlt());
    // The cycle withdraws the start once the run is seen to end.
    s.Setze(plc::kEinReferenzfahrtAktiv, false);
    // Only the cycle runs before the check, so the withdrawal of the start does not depend on
    // another update of the model.
    s.Zyklus();
    EXPECT_FALSE(s.GesendetBit(plc::kAusReferenzfahrtStart));
    Takt();
    EXPECT_EQ(m.ReferenzHinweis(), "Alle Referenzpunkte sind angefahren!");
}

TEST_F(ReferenzFahrtModell, SpindleHorizontalNeedsZAndY)
{
    // The two presses show the order of the checks: with nothing referenced Z is asked for, with Z
    // referenced Y is. The box comes straight from OnBefehl, without an update.
    m.OnBefehl(ID_SPINDEL_WAAGERECHT);
    Erreicht({M::Z});
    m.OnBefehl(ID_SPINDEL_WAAGERECHT);
    EXPECT_EQ(ui.m_aMeldungen, (std::vector<std::string>{"Bitte zuerst Z-Achse Referenzpunkt anfahren!",
                                                        "Bitte Y-Achse Referenzpunkt anfahren!"}));
    s.Zyklus();
    EXPECT_EQ(s.Gesendet(267), 0);
    Erreicht({M::Z, M::Y});
    m.OnBefehl(ID_SPINDEL_WAAGERECHT);
    EXPECT_EQ(m.Hinweis(), "Spindel waagerecht vorgewählt!");
    // A cycle alone is enough here: OnBefehl has already written the spindle command, unlike the
    // axis requests, which the tests send after an update.
    s.Zyklus();
    EXPECT_EQ(s.Gesendet(267), 0x20);
    // Already horizontal: nothing, not even a box.
    s.Setze(plc::kEinSpindelWaagerecht);
    s.Setze(plc::kEinSpindelQuittung);
    s.Zyklus();
    EXPECT_TRUE(m.Aktualisiere() & M::kSpindel);
    EXPECT_EQ(m.SpindelBild(), BILD_SPINDEL_WAAGERECHT);
    m.OnBefehl(ID_SPINDEL_WAAGERECHT);
    s.Zyklus();
    // Zero proves two things at once: the 0x20 of the accepted command has been withdrawn after
    // the acknowledgement, and the second press has set nothing new.
    EXPECT_EQ(s.Gesendet(267), 0);
    EXPECT_EQ(ui.m_aMeldungen.size(), 2u);
}

TEST_F(ReferenzFahrtModell, TheFiveHintPatternsAndOthersKeepTheText)
{
    // The order of the rows matters, since a null row expects the text left by the row before it.
    // "C but not X" therefore still expects the request for the Y axis, and "Y alone" at the end
    // keeps the text that all points are reached.
    struct SFall {
        const char* pszName;
        std::initializer_list<M::EAchse> erreicht;
        const char* pszHinweis; // null: unchanged
    };
    const SFall faelle[] = {
        {"none", {}, "Bitte zuerst Z-Achse Referenzpunkt anfahren!"},
        {"Z", {M::Z}, "Bitte Y-Achse Referenzpunkt anfahren!"},
        {"C but not X", {M::Z, M::C}, nullptr},
        {"Y and Z", {M::Y, M::Z}, "Bitte X-Achse Referenzpunkt anfahren!"},
        {"Y, Z and the tool changer", {M::Y, M::Z, M::WZW}, nullptr},
        {"X, Y and Z", {M::X, M::Y, M::Z}, "Referenzpunkte C-Achse und WZW anfahren!"},
        {"all but C", {M::X, M::Y, M::Z, M::WZW}, nullptr},
        {"all", {M::X, M::Y, M::Z, M::C, M::WZW}, "Alle Referenzpunkte sind angefahren!"},
        {"Y alone", {M::Y}, nullptr},
    };
    // Starts from the model's own text, so that a null row would also work in first place.
    std::string erwartet = m.ReferenzHinweis();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pszName);
        Erreicht(f.erreicht);
        m.Aktualisiere();
        if (f.pszHinweis)
            erwartet = f.pszHinweis;
        EXPECT_EQ(m.ReferenzHinweis(), erwartet);
    }
}

TEST_F(ReferenzFahrtModell, LeavingWarnsOfTheClampPositions)
{
    ui.m_offen = {kRahmenStart};
    for (unsigned n : {ID_MENUE_ZURUECK, ID_HAUPTMENUE}) {
        m.OnBefehl(n);
        EXPECT_EQ(ui.m_aMeldungen.back(), "Bitte Spannbockpositionen überprüfen!");
    }
    // Counted over both passes of the loop: each command closes this screen once and brings the
    // start frame up once.
    EXPECT_EQ(ui.m_nGeschlossen, 2);
    EXPECT_EQ(ui.m_aAktiviert, (std::vector<std::string>{kRahmenStart, kRahmenStart}));
}
