#include "kern/fehler/FehlerText.h"

#include "plattform/AtomareDatei.h"

#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Fall {
    const char* name;
    const char* verzeichnis;   // error-text directory below the test root
    std::string datei;         // bytes of "Fehlermeldungen KERV.txt" there
    short nr;
    const char* info;
    const char* wert;
    const char* beschreibung;  // expected description
    const char* infoText;      // expected text of the info box
};

} // namespace

// The error dialog looks the description up by number; these are the rules its users rely on.
TEST(FehlerText, DialogContentsFollowTheLookupRules)
{
    const kervtest::CTempVerzeichnis tmp("kerv_fehlertext");
    const fs::path& wurzel = tmp.Pfad();
    const Fall faelle[] = {
        {"later line with the same number wins", "_fehlertexteQex_d",
         "12\tErste\r\n12\tZweite\r\n", 12, "", "", "Zweite", ""},
        {"blank instead of tab never matches", "_fehlertexteQex_d",
         "12 Ohne Tab\r\n", 12, "", "", "", ""},
        {"text after the last of two tabs", "_fehlertexteQex_d",
         "12\tA\tB\r\n", 12, "", "", "B", ""},
        {"line starting with a blank is ignored", "_fehlertexteQex_d",
         " 12\tEingerueckt\r\n", 12, "", "", "", ""},
        {"line starting with an umlaut is ignored", "_fehlertexteQex_d",
         "\xC4" "12\tUmlaut\r\n", 12, "", "", "", ""},
        {"number 0 matches leading zeros", "_fehlertexteQex_d",
         "Kopf\r\n00\tNull\r\n", 0, "", "", "Null", ""},
        {"info and value each get a line", "_fehlertexteQex_d",
         "7\tBeschreibung \xFC" "ber\r\n", 7, "Datei x", "3.5", "Beschreibung über",
         "Info = Datei x\r\nWert = 3.5\r\n"},
        {"after a language switch the new directory answers", "_fehlertexteQex_e",
         "7\tDescription\r\n", 7, "", "", "Description", ""},
    };
    for (const auto& f : faelle) {
        const fs::path verzeichnis = wurzel / f.name / f.verzeichnis;
        fs::create_directories(verzeichnis);
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(verzeichnis / kFehlertextDatei, f.datei));
        CFehlerDaten daten;
        daten.m_nFehlerort = 3001;
        daten.m_nFehlerNr = f.nr;
        daten.m_strInfo = f.info;
        daten.m_strWert = f.wert;
        const auto inhalt = ErstelleFehlerDialogInhalt(&daten, verzeichnis, "Info", "Wert");
        EXPECT_EQ(inhalt.m_strBeschreibung, f.beschreibung) << f.name;
        EXPECT_EQ(inhalt.m_strInfoText, f.infoText) << f.name;
        EXPECT_EQ(inhalt.m_nFehlerort, 3001) << f.name;
    }
}

TEST(FehlerText, MissingFileOrRecordLeavesFieldsEmpty)
{
    CFehlerDaten daten;
    daten.m_nFehlerNr = 5;
    daten.m_strZeilentext = "B0000 01";
    daten.m_nZeile = 17;
    const auto ohneDatei = ErstelleFehlerDialogInhalt(&daten, "/nicht/da", "Info", "Wert");
    EXPECT_EQ(ohneDatei.m_strBeschreibung, "");
    EXPECT_EQ(ohneDatei.m_strZeilentext, "B0000 01");
    EXPECT_EQ(ohneDatei.m_nZeile, 17);

    // A line number without a file is still a line of something the reader had.
    EXPECT_TRUE(ohneDatei.m_bZeileAnzeigen);

    const auto leer = ErstelleFehlerDialogInhalt(nullptr, "/nicht/da", "Info", "Wert");
    EXPECT_EQ(leer.m_nFehlerNr, 0);
    EXPECT_EQ(leer.m_strDatei, "");
}

TEST(FehlerText, NumbersBeyondSixteenBitsDoNotAlias)
{
    // 65548 is 12 in sixteen bits; only the line's own value counts.
    EXPECT_EQ(SucheFehlerbeschreibung({"65548\tZu gross", "12\tRichtig"}, 12), "Richtig");
    EXPECT_EQ(SucheFehlerbeschreibung({"65548\tZu gross"}, 12), "");
}

TEST(FehlerText, LineNumberShownOnlyForAnErrorInAFile)
{
    struct SFall {
        const char* name;
        const char* datei;
        int nZeile;
        bool bAnzeigen;
    };
    const SFall faelle[] = {
        {"lost link: no file, no line", "", 0, false},
        {"file that cannot be opened: line 0 of it", "/inst/a.txt", 0, true},
        {"line of a file", "/inst/a.txt", 12, true},
    };
    for (const auto& f : faelle) {
        CFehlerDaten d;
        d.Setze(1000, 115);
        d.m_strDatei = f.datei;
        d.m_nZeile = f.nZeile;
        EXPECT_EQ(ErstelleFehlerDialogInhalt(&d, "/nicht/da", "Info", "Wert").m_bZeileAnzeigen, f.bAnzeigen) << f.name;
    }
}

// Every error number a reporter of the program sets (a new reporter adds its number here):
// the demo installation's error texts describe each in German and in English, so the error
// box never shows a number without its description.
TEST(FehlerText, EveryRaisedNumberHasADescriptionInBothLanguages)
{
    const short nummern[] = {
        1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,
        20,  21,  22,  23,  24,  25,  32,  35,  38,  39,  40,  42,  43,  44,  45,  46,  47,  49,  50,
        51,  52,  53,  54,  56,  57,  58,  59,  60,  61,  62,  63,  64,  66,  67,  68,  69,  70,  71,
        72,  73,  74,  75,  79,  81,  84,  85,  86,  87,  95,  96,  100, 101, 102, 105, 106, 107, 108,
        109, 112, 114, 115, 116, 117, 118, 119, 120, 121,
    };
    const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/Zedivorev";
    for (const char* sprache : {"_fehlertexte_d", "_fehlertexte_e"})
        for (const short n : nummern)
            EXPECT_FALSE(LeseFehlerbeschreibung(demo / sprache, n).empty()) << sprache << ": " << n;
}
