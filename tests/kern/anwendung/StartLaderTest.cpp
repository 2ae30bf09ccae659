// The start-up loads the definition files and macro heads of the demo-like system directory
// into the data model's stores through the loaders the program context holds.
#include "kern/anwendung/StartLader.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(StartLader, DefinitionFilesAndMacroHeadsReachTheirStores)
{
    const fs::path daten = fs::path(KERV_TESTDATEN) / "datenmodell";
    CFehlerSammler senke;

    CBasisDateiListeLader basis(senke);
    basis.Fuege(daten / "cp1252" / "G000001", "G000001");
    basis.Fuege(daten / "cp1252" / "B000001", "B000001");
    basis.Fuege(daten / "cp1252" / "B000099", "B000099"); // missing: shown, kept empty
    ASSERT_EQ(basis.Liste().Anzahl(), 3u);
    ASSERT_NE(basis.Liste().Suche("B000001"), nullptr);
    EXPECT_FALSE(basis.Liste().Suche("B000001")->Zeilen().empty());
    EXPECT_TRUE(basis.Liste().Suche("B000099")->Zeilen().empty());
    ASSERT_EQ(senke.m_aFehler.size(), 1u);
    EXPECT_EQ(senke.m_aFehler[0].m_nFehlerort, 3001);
    basis.Leere();
    EXPECT_TRUE(basis.Liste().IstLeer());

    CMakroListeLader makros(senke);
    makros.SetzeAnzahl(2);
    makros.LeseKopf(0, daten / "makro" / "M000001");
    makros.LeseKopf(5, daten / "makro" / "M000001"); // beyond the list: ignored
    ASSERT_EQ(makros.Liste()->size(), 2u);
    EXPECT_EQ((*makros.Liste())[0].m_strMakroName, "Bohrbild");
    EXPECT_EQ((*makros.Liste())[0].m_strSeiten, "oben,rechts,unten,links");
    EXPECT_EQ((*makros.Liste())[1].m_strMakroName, "");
}
