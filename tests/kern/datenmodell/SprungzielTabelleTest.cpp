#include "kern/datenmodell/SprungzielTabelle.h"

#include "plattform/Format.h"

#include <gtest/gtest.h>

#include <string>

namespace sprungzieltabelletest {

namespace {

constexpr std::size_t KEINE = CSprungzielTabelle::KEINE_POSITION;

TEST(SprungzielTabelle, RegistersAndFindsLabelsAsWritten)
{
    CSprungzielTabelle tabelle;
    CFehlerDaten fehler;
    ASSERT_EQ(tabelle.Registriere("Sprungziel:Ende", 5, 4, false, fehler), 0);
    ASSERT_EQ(tabelle.Registriere("Sprungziel: Ende", 8, 7, false, fehler), 0)
        << "a blank makes another label";
    EXPECT_EQ(tabelle.Anzahl(), 2);
    const auto* p = tabelle.Suche("Ende");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nZeile, 4);
    EXPECT_EQ(p->m_Position, 5u);
    EXPECT_EQ(tabelle.Suche(" Ende")->m_nZeile, 7);
    EXPECT_EQ(tabelle.Suche("ende"), nullptr);

    // Met again at the same place by a later evaluation: nothing changes.
    EXPECT_EQ(tabelle.Registriere("Sprungziel:Ende", 5, 4, false, fehler), 0);
    EXPECT_EQ(tabelle.Anzahl(), 2);
    EXPECT_FALSE(fehler.IstGesetzt());
}

struct Fall {
    const char* name;
    std::string zeile;
    std::size_t nPosition;
    bool bVorwaerts;
    int nOrt;
    short nNr;
    std::string info = {};
    std::string wert = {};
};

TEST(SprungzielTabelle, ErrorsDirectAndDuringAForwardSearch)
{
    const std::string label40(40, 'L');
    const Fall faelle[] = {
        {"no ':'", "Sprungziel Ende", 3, false, 1089, 2},
        {"no ':' while searching", "Sprungziel Ende", 3, true, 1099, 2},
        {"41 characters", "Sprungziel:" + label40 + "x", 3, false, 1090, 2},
        {"41 characters while searching", "Sprungziel:" + label40 + "x", 3, true, 1100, 2},
        {"41 characters with an umlaut", "Sprungziel:" + label40 + "ä", 3, false, 1090, 2},
        {"same label at another line", "Sprungziel:Ende", 9, false, 1091, 62, "Ende", "4"},
        {"same label at another line while searching", "Sprungziel:Ende", 9, true, 1101, 62,
         "Ende", "4"},
        {"label on the last line", "Sprungziel:Neu", KEINE, false, 1093, 61},
        {"label on the last line while searching", "Sprungziel:Neu", KEINE, true, 1103, 61},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CSprungzielTabelle tabelle;
        CFehlerDaten fehler;
        ASSERT_EQ(tabelle.Registriere("Sprungziel:Ende", 5, 4, false, fehler), 0);
        EXPECT_EQ(tabelle.Registriere(f.zeile, f.nPosition, 12, f.bVorwaerts, fehler), 1);
        CFehlerDaten erwartet;
        erwartet.m_nFehlerort = f.nOrt;
        erwartet.m_nFehlerNr = f.nNr;
        erwartet.m_nZeile = 12;
        erwartet.m_strZeilentext = f.zeile;
        erwartet.m_strInfo = f.info;
        erwartet.m_strWert = f.wert;
        EXPECT_EQ(fehler, erwartet);
        EXPECT_EQ(tabelle.Anzahl(), 1);
    }

    // Exactly 40 characters, umlauts counted as one, are accepted.
    CSprungzielTabelle tabelle;
    CFehlerDaten fehler;
    EXPECT_EQ(tabelle.Registriere("Sprungziel:" + label40, 1, 1, false, fehler), 0);
    EXPECT_EQ(tabelle.Registriere("Sprungziel:" + std::string(38, 'L') + "äö", 2, 2, false, fehler),
              0);
}

TEST(SprungzielTabelle, SixtyFirstLabelIsRefusedAndTheCountStaysAtSixty)
{
    for (bool bVorwaerts : {false, true}) {
        CSprungzielTabelle tabelle;
        CFehlerDaten fehler;
        for (int i = 0; i < 60; ++i)
            ASSERT_EQ(tabelle.Registriere(plattform::Formatiere("Sprungziel:L%d", i),
                                          static_cast<std::size_t>(i + 1), i + 1, false, fehler),
                      0);
        EXPECT_EQ(tabelle.Registriere("Sprungziel:L60", 61, 61, bVorwaerts, fehler), 1);
        EXPECT_EQ(fehler.m_nFehlerort, bVorwaerts ? 1102 : 1092);
        EXPECT_EQ(fehler.m_nFehlerNr, 60);
        EXPECT_EQ(fehler.m_strInfo, "60");
        EXPECT_EQ(tabelle.Anzahl(), 60);
        EXPECT_EQ(tabelle.Suche("L60"), nullptr);
        // The labels already known stay usable.
        fehler = CFehlerDaten();
        EXPECT_EQ(tabelle.Registriere("Sprungziel:L59", 60, 60, false, fehler), 0);
        EXPECT_NE(tabelle.Suche("L0"), nullptr);
    }
}

} // namespace

} // namespace sprungzieltabelletest
