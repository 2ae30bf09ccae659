/*
 * Checks how element files on disk become lines of text and how those lines are then read. A
 * CBasisFile decodes the bytes once and keeps the lines, CBasisFileLeser walks over them with a
 * position of its own, and CBasisDateiListe loads a directory and finds its files by name. Load
 * errors go to the CFehlerSammler that is passed in, so most cases look at the sink as well as at
 * the lines.
 */
#include "kern/datenmodell/BasisDateiListe.h"
#include "testhilfe/FehlerSammler.h"
#include "kern/datenmodell/BasisFileLeser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path DATEN = fs::path(KERV_TESTDATEN) / "datenmodell";

TEST(BasisFile, Cp1252WithCrLfAndUtf8WithLfLoadToTheSameLines)
{
    CFehlerSammler senke;
    CBasisFile ansi(DATEN / "cp1252" / "B000001", senke);
    CBasisFile utf8(DATEN / "utf8" / "B000001", senke);
    EXPECT_TRUE(senke.m_aFehler.empty());
    // The size is asserted because the lines below index up to 6, which would run past the end of
    // a shorter list.
    ASSERT_EQ(ansi.Zeilen().size(), 9u);
    EXPECT_EQ(ansi.Zeilen(), utf8.Zeilen());
    EXPECT_EQ(ansi.Zeilen()[0], "Basiselement Bohrung \u00d8 8");
    EXPECT_EQ(ansi.Zeilen()[3], "");
    // The file-name field holds the path, the line-number field the lines read.
    EXPECT_EQ(ansi.FehlerInfo().m_Daten.m_strDatei, (DATEN / "cp1252" / "B000001").string());
    EXPECT_EQ(ansi.FehlerInfo().m_Daten.m_nZeile, 9);
    // File name and line number are filled in after a good load too, so IstGesetzt must not take
    // them for an error.
    EXPECT_FALSE(ansi.FehlerInfo().m_Daten.IstGesetzt());

    // Keywords with umlauts match in both.
    for (const CBasisFile* p : {&ansi, &utf8}) {
        EXPECT_TRUE(CBasisFile::IstAnweisung(p->Zeilen()[2], "zulässige Bearbeitungsseiten"));
        EXPECT_FALSE(CBasisFile::IstAnweisung(p->Zeilen()[6], "eingerückt"))
            << "a line with leading blanks is no statement";
    }
}

TEST(BasisFile, DecodingTable)
{
    struct Fall {
        const char* name;
        std::string bytes;
        std::vector<std::string> zeilen;
    };
    // In the fourth case a blank follows 0xC3. That is no valid UTF-8 sequence, so the bytes are
    // read as 1252. A line break at the end adds no empty line.
    const Fall faelle[] = {
        {"1252 umlaut", "L\xe4nge\r\n", {"Länge"}},
        {"UTF-8 umlaut", "L\xc3\xa4nge\n", {"Länge"}},
        {"UTF-8 with byte-order mark", "\xef\xbb\xbfL\xc3\xa4nge\r\n", {"Länge"}},
        {"1252 text that only looks like a UTF-8 start", "\xc3 x\r\n", {"\u00c3 x"}},
        {"CR at the end of the last line", "a\r\nb\r", {"a", "b"}},
        {"empty lines kept", "\r\n\r\nx", {"", "", "x"}},
        {"empty file", "", {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(CBasisFile::DekodiereZeilen(f.bytes), f.zeilen) << f.name;
}

TEST(BasisFile, FileThatCannotBeOpenedIsShownAtOnceAndHasNoLines)
{
    CFehlerSammler senke;
    const fs::path pfad = DATEN / "fehlt" / "B000099";
    CBasisFile datei(pfad, senke);
    ASSERT_EQ(senke.m_aFehler.size(), 1u);
    EXPECT_EQ(senke.m_aFehler[0].m_nFehlerort, 3001);
    EXPECT_EQ(senke.m_aFehler[0].m_nFehlerNr, 1);
    EXPECT_EQ(senke.m_aFehler[0].m_strDatei, pfad.string());
    EXPECT_TRUE(datei.Zeilen().empty());

    // A reader on a file without lines is at its end from the start: Anfang returns true, and
    // LeseZeile returns -1 without touching the string.
    CBasisFileLeser leser(datei);
    std::string zeile = "vorher";
    EXPECT_TRUE(leser.Anfang());
    EXPECT_EQ(leser.LeseZeile(zeile), -1);
    EXPECT_EQ(zeile, "vorher");
}

TEST(BasisFileLeser, LinesLengthsAndTheEnd)
{
    CBasisFile datei("B000001", {"Länge", "", "x"});
    CBasisFileLeser leser(datei);
    std::string zeile;
    EXPECT_FALSE(leser.Anfang());
    EXPECT_EQ(leser.GibPosition(), 0u);
    // "Länge" takes six bytes in UTF-8 but counts as 5.
    EXPECT_EQ(leser.LeseZeile(zeile), 5) << "length in characters";
    EXPECT_EQ(zeile, "Länge");
    EXPECT_EQ(leser.LeseZeile(zeile), 0) << "an empty line is no end";
    EXPECT_EQ(zeile, "");
    EXPECT_EQ(leser.LeseZeile(zeile), 1);
    // The position is already KEINE_POSITION once the last line has been read, one call before
    // LeseZeile returns -1.
    EXPECT_EQ(leser.GibPosition(), CSprungzielTabelle::KEINE_POSITION);
    EXPECT_EQ(leser.LeseZeile(zeile), -1);
    EXPECT_EQ(zeile, "x") << "the end leaves the string as it was";

    leser.Anfang();
    EXPECT_EQ(leser.LeseZeile(zeile), 5);
    // Positions count from 0, so 2 is the third line, "x".
    leser.SetzePosition(2);
    EXPECT_EQ(leser.LeseZeile(zeile), 1);
    EXPECT_EQ(zeile, "x");
}

TEST(BasisFileLeser, OneLineFile)
{
    CBasisFile datei("G000001", {"Kreis"});
    CBasisFileLeser leser(datei);
    std::string zeile;
    EXPECT_EQ(leser.LeseZeile(zeile), 5);
    EXPECT_EQ(leser.LeseZeile(zeile), -1);
    EXPECT_EQ(zeile, "Kreis");
}

TEST(BasisFileLeser, TwoEvaluationsOfOneFileKeepTheirOwnPositions)
{
    // The labels are the file's, the read position is each evaluation's own: an evaluation
    // that starts inside another one (or interleaves with it) must not move its position.
    CBasisFile datei("B000001", {"a", "b", "c"});
    CBasisFileLeser erste(datei);
    CBasisFileLeser zweite(datei);
    std::string zeile;
    erste.LeseZeile(zeile);
    zweite.LeseZeile(zeile);
    zweite.LeseZeile(zeile);
    zweite.LeseZeile(zeile);
    // The second reader has used up a, b and c while the first has read only a, so the first must
    // go on with b.
    EXPECT_EQ(zweite.LeseZeile(zeile), -1);
    EXPECT_EQ(erste.LeseZeile(zeile), 1);
    EXPECT_EQ(zeile, "b");
    EXPECT_EQ(&erste.Datei().Sprungziele(), &zweite.Datei().Sprungziele());
}

TEST(BasisDateiListe, LoadsGraphicElementsFirstAndFindsByExactName)
{
    CFehlerSammler senke;
    CBasisDateiListe liste;
    liste.Lade(DATEN / "cp1252", senke);
    EXPECT_TRUE(senke.m_aFehler.empty());
    ASSERT_EQ(liste.Anzahl(), 2u) << "only names of the exact patterns";
    // Plain alphabetical order would put B000001 first.
    EXPECT_EQ(liste.Datei(0).Name(), "G000001");
    EXPECT_EQ(liste.Datei(1).Name(), "B000001");

    CBasisFile* pB = liste.Suche("B000001");
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pB->Zeilen().size(), 9u);
    EXPECT_EQ(liste.Suche("b000001"), nullptr) << "the lookup is case-sensitive";
    // One name too short and one too long rule out a match on a common beginning.
    EXPECT_EQ(liste.Suche("B00000"), nullptr);
    EXPECT_EQ(liste.Suche("B0000011"), nullptr);

    liste.Leere();
    EXPECT_TRUE(liste.IstLeer());
}

TEST(BasisDateiListe, MissingDirectoryLoadsNothing)
{
    CFehlerSammler senke;
    CBasisDateiListe liste;
    liste.Lade(DATEN / "fehlt", senke);
    EXPECT_TRUE(liste.IstLeer());
    // A missing directory counts as empty and reports nothing, unlike a single file that cannot be
    // opened.
    EXPECT_TRUE(senke.m_aFehler.empty());
}

} // namespace
