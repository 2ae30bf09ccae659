// The shipped string tables: German compiled in, every other language a file of the demo
// installation with the same numbers.
#include "kern/anwendung/DeutscheTexte.h"

#include "kern/anwendung/Sprachen.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(SprachTexte, GermanTableIsCompiledIn)
{
    const auto texte = DeutscheTexte();
    EXPECT_EQ(texte.Text(33044), "BELVAR-VAMO ist bereits gestartet !");
    EXPECT_EQ(texte.Text(33112), "Haupt -\n Menü");
    EXPECT_EQ(texte.Text(33264), "Info");
    EXPECT_EQ(texte.Text(33265), "Wert");
    // Function-key captions keep both lines; a backslash is written doubled in the table.
    EXPECT_EQ(texte.Text(33179), " Laden\n von ...\\");
    EXPECT_EQ(texte.Text(33175), "  BG -  \n Edit");
}

TEST(SprachTexte, ShippedLanguagesHaveExactlyTheGermanNumbers)
{
    const auto deutsch = DeutscheTexte();
    const fs::path ordner = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/Zedivorev/kerv";
    int nGefunden = 0;
    for (const auto& sprache : kSprachen) {
        const fs::path datei = ordner / ("VAMO" + std::string(sprache.strName) + ".txt");
        if (!fs::exists(datei))
            continue;
        ++nGefunden;
        std::string fehler;
        const auto texte = plattform::CStringtabelle::LadeDatei(datei, &fehler);
        ASSERT_TRUE(texte) << datei << ": " << fehler;
        for (const auto& [nr, text] : deutsch.Eintraege())
            EXPECT_TRUE(texte->Enthaelt(nr)) << datei.filename() << " lacks " << nr;
        for (const auto& [nr, text] : texte->Eintraege())
            EXPECT_TRUE(deutsch.Enthaelt(nr)) << datei.filename() << " has the unknown " << nr;
    }
    EXPECT_GE(nGefunden, 1) << "English ships with the demo installation";
}
