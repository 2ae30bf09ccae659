// Slot layout of the screen toolbar by mode, its fields and the machining-group buttons.
#include "kern/rahmen/KervToolBarModell.h"

#include <gtest/gtest.h>

namespace {

using EFeld = CKervToolBarModell::EFeld;

// Two entries of id, style and image. For a separator the third value is its width in pixels, here
// 6. Their number shifts the mode's own slots, which therefore start at index 2 in the tests using
// this list.
const std::vector<KNOPFEINTRAG> kZweiKnoepfe = {{57601, TBBS_BUTTON, 0}, {0, TBBS_SEPARATOR, 6}};

} // namespace

// Modes 1 and 3 append three slots and mode 2 appends nine, so two buttons give 5, 11 and 5. An
// unknown mode such as 7 or -1 falls back to mode 0 and appends nothing.
TEST(KervToolBarModell, SlotCountsAndFieldsByMode)
{
    struct Fall {
        int nModus;
        int nModusDanach;
        int nKnoepfe;
        std::vector<EFeld> felder; // of slots n, n+1, ...
    } faelle[] = {
        {0, 0, 2, {}},
        {1, 1, 5, {EFeld::Keins, EFeld::AktiverJob, EFeld::JobName}},
        {2, 2, 11,
         {EFeld::Keins, EFeld::Gruppe1, EFeld::Keins, EFeld::Keins, EFeld::Gruppe2, EFeld::Keins,
          EFeld::Keins, EFeld::Gruppe3, EFeld::Keins}},
        {3, 3, 5, {EFeld::Keins, EFeld::Titel, EFeld::Keins}},
        {7, 0, 2, {}},
        {-1, 0, 2, {}},
    };
    for (const auto& f : faelle) {
        CKervToolBarModell m;
        m.RichteEin(kZweiKnoepfe, f.nModus);
        EXPECT_EQ(m.Modus(), f.nModusDanach) << f.nModus;
        ASSERT_EQ(m.Knoepfe(), f.nKnoepfe) << f.nModus;
        // Has to hold before the indexed reads below, which would otherwise run past the end.
        ASSERT_EQ(static_cast<int>(m.Slots().size()), f.nKnoepfe);
        EXPECT_EQ(m.Slots()[0].nID, 57601u);
        EXPECT_EQ(m.Slots()[1].nStyle, TBBS_SEPARATOR);
        EXPECT_EQ(m.Slots()[1].iImage, 6);
        for (std::size_t i = 0; i < f.felder.size(); ++i)
            EXPECT_EQ(m.Slots()[2 + i].feld, f.felder[i]) << "mode " << f.nModus << " slot " << 2 + i;
    }
}

// Without leading buttons the group slots start at 0 and form three runs of separator, label and
// button. The separators are 50, 10 and 10 wide, and the buttons start with images 4, 5 and 5
// until SetzeGruppen sets them.
TEST(KervToolBarModell, GroupModeHasItsSeparatorsAndButtons)
{
    CKervToolBarModell m;
    m.RichteEin({}, 2);
    const auto& s = m.Slots();
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].iImage, 50);
    EXPECT_EQ(s[2].nID, ID_BG_GRUPPE_1);
    EXPECT_EQ(s[2].iImage, 4);
    EXPECT_EQ(s[3].iImage, 10);
    EXPECT_EQ(s[5].nID, ID_BG_GRUPPE_2);
    EXPECT_EQ(s[5].iImage, 5);
    EXPECT_EQ(s[6].iImage, 10);
    EXPECT_EQ(s[8].nID, ID_BG_GRUPPE_3);
    EXPECT_EQ(s[8].iImage, 5);
}

// The first argument is the active group counted from 0, the list holds one value per group. A
// value of 1 selects image 5 and 0 selects image 4. After two leading buttons the group buttons
// are slots 4, 7 and 10.
TEST(KervToolBarModell, SetzeGruppenSetsImagesAndChecksOnlyTheActiveGroup)
{
    CKervToolBarModell m;
    m.RichteEin(kZweiKnoepfe, 2);
    ASSERT_TRUE(m.SetzeGruppen(1, {1, 0, 1}));
    // Refers to the model's own slots, so the later checks see what the following calls change.
    const auto& s = m.Slots();
    EXPECT_EQ(s[4].iImage, 5);
    EXPECT_EQ(s[7].iImage, 4);
    EXPECT_EQ(s[10].iImage, 5);
    EXPECT_FALSE(s[4].bGeprueft);
    EXPECT_TRUE(s[7].bGeprueft);
    EXPECT_FALSE(s[10].bGeprueft);
    EXPECT_EQ(s[7].nID, ID_BG_GRUPPE_2);

    // A negative group changes the images and leaves the checks as they were.
    ASSERT_TRUE(m.SetzeGruppen(-1, {0, 0, 0}));
    EXPECT_EQ(s[4].iImage, 4);
    EXPECT_TRUE(s[7].bGeprueft);

    // Refused: nothing changes.
    EXPECT_FALSE(m.SetzeGruppen(3, {1, 1, 1}));
    EXPECT_FALSE(m.SetzeGruppen(0, {1, 1}));
    EXPECT_EQ(s[4].iImage, 4);
    EXPECT_TRUE(s[7].bGeprueft);
}

// A setter returns false when the current mode has no slot for its field, so callers can tell that
// the text was not taken.
TEST(KervToolBarModell, JobAndTitleOnlyInTheirModes)
{
    CKervToolBarModell m;
    m.RichteEin(kZweiKnoepfe, 1);
    // Six blanks stand in the field until a job name is set.
    EXPECT_EQ(m.JobName(), "      ");
    EXPECT_TRUE(m.SetzeAktivenJob("Auftrag 4711"));
    EXPECT_EQ(m.JobName(), "Auftrag 4711");
    EXPECT_FALSE(m.SetzeTitel("Titel"));
    EXPECT_FALSE(m.SetzeGruppen(0, {1, 1, 1})) << "no group slots outside mode 2";

    m.RichteEin(kZweiKnoepfe, 3);
    EXPECT_FALSE(m.SetzeAktivenJob("x"));
    EXPECT_TRUE(m.SetzeTitel("Dateiverwaltung"));
    EXPECT_EQ(m.Titel(), "Dateiverwaltung");
    EXPECT_EQ(m.Slots()[static_cast<std::size_t>(m.FeldSlot())].feld, EFeld::Titel);
    EXPECT_EQ(m.Slots()[3].feld, EFeld::Leerfeld) << "slot n+1 keeps the six blanks' width";

    // The next set-up of a mode resets its field to blanks.
    m.RichteEin(kZweiKnoepfe, 3);
    EXPECT_EQ(m.Titel(), "      ");
}

TEST(KervToolBarModell, ClicksOnlyPressButtonsWithCommand)
{
    CKervToolBarModell m;
    m.RichteEin({{0, TBBS_BUTTON, 3}}, 0); // the start screen's single button
    // The style alone is not enough: this slot is a button, but its id 0 means no command.
    EXPECT_FALSE(m.KlickErlaubt(0));
    EXPECT_FALSE(m.KlickErlaubt(1));
    EXPECT_FALSE(m.KlickErlaubt(-1));
    m.RichteEin(kZweiKnoepfe, 2);
    EXPECT_TRUE(m.KlickErlaubt(0));
    EXPECT_FALSE(m.KlickErlaubt(1)) << "separator";
    EXPECT_FALSE(m.KlickErlaubt(3)) << "label";
    EXPECT_TRUE(m.KlickErlaubt(4)) << "group button";
    // The slots run from 0 to 10, so 11 is the first index past the end.
    EXPECT_FALSE(m.KlickErlaubt(11));
}
