// The coupling-area screen: building stops at the first file that is missing or cannot be
// read, with the message or the error record; the refresh runs from the image copy of the
// real cycle only when both lists were built.
#include "MaschinenTestHilfe.h"

#include "kern/bildschirme/maschine/KoppelModell.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

using namespace maschine;
using K = CKoppelbereich;

namespace {

struct KoppelModell : ::testing::Test {
    kervtest::CTempVerzeichnis dir;
    CMaschinenSzene s;
    CMaschinenOberflaecheFake ui;
    CFehlerSammler fehler;
    CKoppelModell m{s.plc().Abbild(), ui, fehler};
};

std::string Zeilen(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "Bit " + std::to_string(i) + "\r\n";
    return s;
}

} // namespace

TEST_F(KoppelModell, BothFilesReadRefreshFromTheCycledImage)
{
    dir.Lege("Eb.txt", Zeilen(10));
    dir.Lege("Ab.txt", Zeilen(64));
    ASSERT_TRUE(m.Baue(dir.Pfad()));
    EXPECT_TRUE(ui.m_aMeldungen.empty());
    s.ein[1] = 0x03;
    s.ein[2] = 0xFF; // no row
    s.Zyklus();
    ASSERT_TRUE(m.Aktualisiere());
    EXPECT_EQ(m.Geaendert(K::EINGAENGE), (std::vector<std::size_t>{8, 9}));
    // The cycle's outputs: 256 bit 2 (the program runs), 263 the axis chosen.
    s.plc().m_anAchsAuswahl[3] = 1;
    s.Zyklus();
    ASSERT_TRUE(m.Aktualisiere());
    EXPECT_TRUE(m.Bereich().Zustand(K::AUSGAENGE, 2));
    EXPECT_TRUE(m.Bereich().Zustand(K::AUSGAENGE, 7 * 8 + 0));
    EXPECT_TRUE(m.Bereich().Zustand(K::AUSGAENGE, 7 * 8 + 1));
    EXPECT_FALSE(m.Bereich().Zustand(K::AUSGAENGE, 7 * 8 + 2));
}

TEST_F(KoppelModell, MissingEbNamesItsPathAndLeavesAbUnread)
{
    std::filesystem::create_directory(dir / "Ab.txt"); // would be an error if it were read
    EXPECT_FALSE(m.Baue(dir.Pfad()));
    EXPECT_EQ(ui.m_aMeldungen, std::vector<std::string>{"File " + (dir / "Eb.txt").string() + " is missing"});
    EXPECT_TRUE(fehler.m_aFehler.empty());
    EXPECT_FALSE(m.Aktualisiere());
}

TEST_F(KoppelModell, EbAloneKeepsItsRowsAtZeroAndNeverRefreshes)
{
    dir.Lege("Eb.txt", Zeilen(3));
    EXPECT_FALSE(m.Baue(dir.Pfad()));
    EXPECT_EQ(ui.m_aMeldungen, std::vector<std::string>{"File " + (dir / "Ab.txt").string() + " is missing"});
    EXPECT_EQ(m.Bereich().Zeilen(K::EINGAENGE).size(), 3u);
    s.ein[0] = 0xFF;
    s.Zyklus();
    EXPECT_FALSE(m.Aktualisiere());
    EXPECT_FALSE(m.Bereich().Zustand(K::EINGAENGE, 0));
}

TEST_F(KoppelModell, AnUnreadableFileIsError13001Number1WithItsPath)
{
    dir.Lege("Eb.txt", "");
    std::filesystem::create_directory(dir / "Ab.txt");
    EXPECT_FALSE(m.Baue(dir.Pfad()));
    ASSERT_EQ(fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(fehler.m_aFehler[0].m_nFehlerort, 13001);
    EXPECT_EQ(fehler.m_aFehler[0].m_nFehlerNr, 1);
    EXPECT_EQ(fehler.m_aFehler[0].m_strZeilentext, (dir / "Ab.txt").string());
    EXPECT_TRUE(ui.m_aMeldungen.empty());
    EXPECT_FALSE(m.Aktualisiere());
}

TEST_F(KoppelModell, DiagnosisKeepsTheScreenBackAndMainMenuClose)
{
    ui.m_offen = {kRahmenDiagnose, kRahmenService, kRahmenStart};
    m.OnBefehl(ID_DIAGNOSE);
    EXPECT_EQ(ui.m_nGeschlossen, 0);
    m.OnBefehl(ID_MENUE_ZURUECK);
    m.OnBefehl(ID_HAUPTMENUE);
    EXPECT_EQ(ui.m_nGeschlossen, 2);
    EXPECT_EQ(ui.m_aAktiviert, (std::vector<std::string>{kRahmenDiagnose, kRahmenService, kRahmenStart}));
}
