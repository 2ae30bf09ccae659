// The program-wide macro list: one element per macro file, read from its head.

#include "MakroFixture.h"

#include "kern/datenmodell/MakroListenElement.h"

class MakroListe : public MakroVerzeichnis {};

TEST_F(MakroListe, DreiDateienInDerReihenfolgeDerSuche)
{
    // M000003 is created first but expected last: the list follows the file names, not the order
    // in which the files appeared in the directory.
    Schreibe("M000003", CrLf({"/*   QEX-Version : 3.0", "Macro-Name:Nut:02:x", "zulässige Bearbeitungsseiten:oben",
                              "zulässige Spiegelachsen:"}));
    Kopiere("M000001", "M000001");
    // An old file is converted on the way; its DOS umlauts come out as text.
    Kopiere("M000010", "M000002");
    // Not macro files.
    Schreibe("T000001.01", "Tabelle\r\n");
    Schreibe("M0000011", "zu lang\r\n");
    int nSchritte = 0;
    // Constructed with 5, yet the size checked below is 3, so filling replaces the old content
    // instead of appending to it.
    CMakroListenElementArray liste(5);

    // The callback runs once per listed macro: 3 steps here, although the directory holds five
    // files before the call.
    FuelleMakroListe(liste, m_dir, m_dir, m_senke, [&] { ++nSchritte; });

    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(nSchritte, 3);
    EXPECT_EQ(liste[0].m_strDateiname, "M000001");
    EXPECT_EQ(liste[0].m_strMakroName, "Bohrbild");
    EXPECT_EQ(liste[0].m_strSeiten, "oben,rechts,unten,links");
    EXPECT_EQ(liste[0].m_strSpiegelachsen, "X-Achse,Y-Achse");
    EXPECT_EQ(liste[1].m_strDateiname, "M000002");
    EXPECT_EQ(liste[1].m_strMakroName, "Bohrung für Tür");
    EXPECT_EQ(liste[1].m_strSeiten, "oben,rechts");
    EXPECT_EQ(liste[1].m_strSpiegelachsen, "X-Achse");
    EXPECT_EQ(liste[2].m_strDateiname, "M000003");
    // The name ends at the second colon, so "Macro-Name:Nut:02:x" yields "Nut" and the index and
    // the rest are dropped.
    EXPECT_EQ(liste[2].m_strMakroName, "Nut");
    EXPECT_EQ(liste[2].m_strSeiten, "oben");
    EXPECT_EQ(liste[2].m_strSpiegelachsen, "");
    // The conversion leaves this extra file next to M000002. Its name begins like a macro file's,
    // but it must not become a fourth element.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "M000002_2.50"));
}

TEST_F(MakroListe, SucheUndLesenInVerschiedenenVerzeichnissen)
{
    std::filesystem::create_directories(m_dir / "system");
    std::filesystem::create_directories(m_dir / "makro");
    Schreibe("system/M000001", "");
    Kopiere("M000001", "makro/M000001");
    CMakroListenElementArray liste;
    // Names are searched in the second argument and heads are read from the third. The file under
    // "system" is empty, so "Bohrbild" can only come from "makro".
    FuelleMakroListe(liste, m_dir / "system", m_dir / "makro", m_senke);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].m_strMakroName, "Bohrbild");
}

TEST_F(MakroListe, ElementBehaeltWasGelesenWurde)
{
    struct Fall {
        const char* name;
        std::string inhalt;
        int nErgebnis;
        const char* makroName;
        const char* seiten;
    } const faelle[] = {
        {"ohne Spiegelachsen", CrLf({"/* QEX-Version:3", "Macro-Name:Fase", "zulässige Bearbeitungsseiten:links"}),
         1, "Fase", "links"},
        {"Seiten ohne Doppelpunkt",
         CrLf({"/* QEX-Version:3", "Macro-Name:Fase:01", "zulässige Bearbeitungsseiten links"}), 0, "Fase", ""},
        {"Name ohne Doppelpunkt", CrLf({"/* QEX-Version:3", "Macro-Name Fase"}), 0, "", ""},
        // Reading stops after the mirror axes.
        {"spaeterer Name", CrLf({"/* QEX-Version:3", "zulässige Spiegelachsen:Z-Achse", "Macro-Name:Spaet:01"}), 1,
         "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Schreibe("M000004", f.inhalt);
        CMakroListenElement element;
        // A result of 0 does not mean an empty element: fields read before the faulty line stay,
        // as "Fase" does in the second case.
        EXPECT_EQ(element.LeseKopf(m_dir / "M000004", m_senke), f.nErgebnis);
        EXPECT_EQ(element.m_strDateiname, "M000004");
        EXPECT_EQ(element.m_strMakroName, f.makroName);
        EXPECT_EQ(element.m_strSeiten, f.seiten);
    }
    CMakroListenElement ohneVerzeichnis;
    // M000004 still exists in m_dir from the loop, but a bare name without a directory gives 0.
    EXPECT_EQ(ohneVerzeichnis.LeseKopf("M000004", m_senke), 0);
    CMakroListenElement fehlt;
    EXPECT_EQ(fehlt.LeseKopf(m_dir / "M000009", m_senke), 0);
    // The file name is set even when the file cannot be found.
    EXPECT_EQ(fehlt.m_strDateiname, "M000009");
}
