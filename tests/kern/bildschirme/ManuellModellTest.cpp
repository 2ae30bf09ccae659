// The manual screen over a scripted PLC through the real cycle: commands reach the output
// bytes, the spindle handshake, the pictures of the feedback, the tool text, the probe on
// leaving, and the two key sets.
#include "MaschinenTestHilfe.h"

#include "kern/bildschirme/maschine/ManuellModell.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <gtest/gtest.h>

using namespace maschine;

namespace {

struct ManuellModell : ::testing::Test {
    CMaschinenSzene s;
    CMaschinenOberflaecheFake ui;
    CWzDatenArray wz;
    CWzDatenArray* pWz = &wz;
    CManuellModell m{s.plc(), pWz, ui};

    // A refresh of the screen, then a PLC cycle.
    unsigned Takt()
    {
        const unsigned n = m.Aktualisiere();
        s.Zyklus();
        return n;
    }
};

} // namespace

TEST_F(ManuellModell, CommandsReachTheirOutputBitsAfterOneCycle)
{
    struct SFall {
        unsigned nBefehl;
        std::size_t nByte;
        std::uint8_t nErwartet;
    };
    const SFall faelle[] = {
        {ID_ACHSE_X, 263, 0x01},   {ID_ACHSE_Y, 263, 0x02},          {ID_ACHSE_Z, 263, 0x03},
        {ID_VORSCHUB, 263, 0x23},  {ID_EILGANG, 263, 0x43},          {ID_MESSTASTER_VOR, 268, 0x01},
        {ID_MESSTASTER_ZURUECK, 268, 0x00},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.nBefehl);
        ASSERT_TRUE(m.OnBefehl(f.nBefehl));
        Takt();
        EXPECT_EQ(s.Gesendet(f.nByte), f.nErwartet);
    }
}

TEST_F(ManuellModell, BothSpindleCommandsBeforeARefreshSendOnlyHorizontal)
{
    m.OnBefehl(ID_SPINDEL_SENKRECHT);
    m.OnBefehl(ID_SPINDEL_WAAGERECHT);
    Takt();
    EXPECT_EQ(s.Gesendet(267), 0x20);
    // Handed over in the same refresh: no preselection is left to show.
    EXPECT_EQ(m.Vorwahl(), "");
    // The acknowledgement takes the request back; the feedback turns the picture.
    s.Setze(plc::kEinSpindelQuittung);
    s.Setze(plc::kEinSpindelWaagerecht);
    s.Zyklus();
    EXPECT_EQ(s.Gesendet(267), 0x00);
    EXPECT_TRUE(m.Aktualisiere() & (1u << CManuellModell::SPINDEL));
    EXPECT_EQ(m.Bild(CManuellModell::SPINDEL), BILD_SPINDEL_WAAGERECHT);
    EXPECT_EQ(m.Spindelstatus(), "waagerecht");
}

TEST_F(ManuellModell, ACommandForTheReportedPositionStillGoesOutAndThePictureStays)
{
    s.Setze(plc::kEinSpindelSenkrecht);
    s.Zyklus();
    EXPECT_TRUE(m.Aktualisiere() & (1u << CManuellModell::SPINDEL));
    EXPECT_EQ(m.Spindelstatus(), "senkrecht");
    m.OnBefehl(ID_SPINDEL_SENKRECHT);
    EXPECT_FALSE(Takt() & (1u << CManuellModell::SPINDEL));
    EXPECT_EQ(s.Gesendet(267), 0x40);
}

TEST_F(ManuellModell, BothSpindleFeedbackBitsWarnOncePerOccurrence)
{
    s.Setze(plc::kEinSpindelSenkrecht);
    s.Setze(plc::kEinSpindelWaagerecht);
    s.Zyklus();
    for (int i = 0; i < 3; ++i)
        Takt();
    ASSERT_EQ(ui.m_aMeldungen.size(), 1u);
    EXPECT_EQ(ui.m_aMeldungen[0], "Spindle Signals 'Senkrecht' and 'Waagerecht' are not ok");
    s.Setze(plc::kEinSpindelWaagerecht, false);
    Takt();
    Takt();
    s.Setze(plc::kEinSpindelWaagerecht);
    Takt();
    Takt();
    EXPECT_EQ(ui.m_aMeldungen.size(), 2u);
}

TEST_F(ManuellModell, AxisHighlightFollowsEntriesZeroToFourOnly)
{
    struct SFall {
        std::uint8_t nRueckmeldung; // in byte 7 bits 0-2
        std::array<int, 4> anBild;  // X, Y, Z, C
    };
    const SFall faelle[] = {
        {2, {BILD_X, BILD_Y + 1, BILD_Z, BILD_C}},
        // The tool changer has no letter here: the one lit stays.
        {5, {BILD_X, BILD_Y + 1, BILD_Z, BILD_C}},
        {4, {BILD_X, BILD_Y, BILD_Z, BILD_C + 1}},
        {0, {BILD_X, BILD_Y, BILD_Z, BILD_C}},
        {1, {BILD_X + 1, BILD_Y, BILD_Z, BILD_C}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(int(f.nRueckmeldung));
        s.ein[plc::kEinAchsAuswahl] = f.nRueckmeldung;
        s.Zyklus();
        m.Aktualisiere();
        EXPECT_EQ((std::array<int, 4>{m.Bild(CManuellModell::ACHSE_X), m.Bild(CManuellModell::ACHSE_Y),
                                      m.Bild(CManuellModell::ACHSE_Z), m.Bild(CManuellModell::ACHSE_C)}),
                  f.anBild);
    }
}

TEST_F(ManuellModell, PicturesAreLoadedOnlyWhenTheirValueChanges)
{
    s.Zyklus();
    // The clamp picture is drawn once at the start.
    EXPECT_EQ(m.Aktualisiere() & 0xFFFFu, 1u << CManuellModell::KLEMMUNG_C);
    EXPECT_EQ(m.Aktualisiere() & 0xFFFFu, 0u);
    s.Setze(plc::kEinVorschub);
    s.Setze(plc::kEinCGeklemmt);
    s.Zyklus();
    EXPECT_EQ(m.Aktualisiere() & 0xFFFFu,
              (1u << CManuellModell::VORSCHUB) | (1u << CManuellModell::EILGANG) | (1u << CManuellModell::KLEMMUNG_C));
    EXPECT_EQ(m.Bild(CManuellModell::VORSCHUB), BILD_VORSCHUB + 1);
    EXPECT_EQ(m.Bild(CManuellModell::EILGANG), BILD_EILGANG);
    EXPECT_EQ(m.Bild(CManuellModell::KLEMMUNG_C), BILD_C_GEKLEMMT);
}

TEST_F(ManuellModell, ToolTextFromTheToolTable)
{
    wz.SetSize(5);
    wz[1].m_nTyp = 2;
    wz[3].m_nTyp = 7;
    struct SFall {
        std::uint8_t nWerkzeug;
        const char* pszText;
    };
    const SFall faelle[] = {
        {0, "leer"},
        {1, "Werkzeug: 1  Fräser"},
        {3, "Werkzeug: 3  "},  // a type without a name
        {40, "Werkzeug: 40  "}, // no place of the table
    };
    for (const auto& f : faelle) {
        s.ein[plc::kEinWerkzeugInSpindel] = f.nWerkzeug;
        s.Zyklus();
        m.Aktualisiere();
        EXPECT_EQ(m.Werkzeug(), f.pszText);
    }
    // No tool table open: a number without a name.
    pWz = nullptr;
    s.ein[plc::kEinWerkzeugInSpindel] = 1;
    s.Zyklus();
    m.Aktualisiere();
    EXPECT_EQ(m.Werkzeug(), "Werkzeug: 1  ");
}

TEST_F(ManuellModell, LeavingSendsTheProbeBackAndReturningShowsZurueck)
{
    m.Aktiviert(true);
    EXPECT_TRUE(s.plc().m_bManuellViewOffen);
    m.OnBefehl(ID_MESSTASTER_VOR);
    EXPECT_TRUE(Takt() & CManuellModell::kMesstaster);
    EXPECT_EQ(m.Messtaster(), "vor");
    EXPECT_TRUE(s.GesendetBit(plc::kAusMesstasterVor));
    m.Aktiviert(false);
    EXPECT_FALSE(s.plc().m_bManuellViewOffen);
    s.Zyklus();
    EXPECT_FALSE(s.GesendetBit(plc::kAusMesstasterVor));
    m.Aktiviert(true);
    m.Aktualisiere();
    EXPECT_EQ(m.Messtaster(), "zurück");
}

TEST_F(ManuellModell, BackInTheSpindleSetReturnsToTheMainSetThenLeaves)
{
    ui.m_offen = {kRahmenService};
    m.OnBefehl(ID_SPINDEL_TASTEN);
    ASSERT_EQ(m.TastenModus(), 1);
    EXPECT_EQ(CManuellModell::Tasten(1)[1].nBefehl, ID_SPINDEL_WAAGERECHT);
    m.OnBefehl(ID_MENUE_ZURUECK);
    EXPECT_EQ(m.TastenModus(), 0);
    EXPECT_TRUE(ui.m_aAktiviert.empty());
    EXPECT_EQ(ui.m_nGeschlossen, 0);
    m.OnBefehl(ID_MENUE_ZURUECK);
    EXPECT_EQ(ui.m_aAktiviert, std::vector<std::string>{kRahmenService});
    EXPECT_EQ(ui.m_nGeschlossen, 1);
    // The tool screen is brought up, this screen stays.
    ui.m_offen.insert(kRahmenWzVerwaltung);
    m.OnBefehl(ID_WZ_VERWALTUNG);
    EXPECT_EQ(ui.m_nGeschlossen, 1);
    // Getting the focus shows the main set.
    m.OnBefehl(ID_SPINDEL_TASTEN);
    m.FokusErhalten();
    EXPECT_EQ(m.TastenModus(), 0);
}
