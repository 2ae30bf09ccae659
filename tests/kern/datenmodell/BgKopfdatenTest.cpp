// The head record: its check and what its assignment leaves alone.
#include "kern/datenmodell/BgKopfdaten.h"

#include <gtest/gtest.h>

namespace {

CBgKopfdaten GueltigerKopf()
{
    CBgKopfdaten k;
    k.m_strProfillaenge = " 100.0";
    k.m_strSchnittlageEndseiten = "/||\\";
    k.m_strSollAnzahl = "001";
    return k;
}

TEST(BgKopfdatenPruefen, JedeRegelAllein)
{
    struct Fall {
        const char* name;
        const char* laenge;
        const char* schnitt;
        const char* soll;
        int nGueltig;
    };
    const Fall faelle[] = {
        {"gueltig", " 100.0", "/||\\", "001", 1},
        {"Laenge 99.9", "  99.9", "/||\\", "001", 0},
        {"Laenge leer", "", "/||\\", "001", 0},
        {"Schnitt beginnt mit Buchstabe", " 100.0", "a|||", "001", 0},
        // Only the first end cut is tested.
        {"Schnitt /abc", " 100.0", "/abc", "001", 1},
        {"Schnitt beginnt mit \\", " 100.0", "\\abc", "001", 1},
        {"Schnitt drei Zeichen", " 100.0", "/||", "001", 0},
        {"Schnitt fuenf Zeichen", " 100.0", "/||||", "001", 0},
        // Four characters, more bytes: characters count.
        {"Schnitt mit Umlaut", " 100.0", "/ä|ö", "001", 1},
        {"Soll 000", " 100.0", "/||\\", "000", 0},
        {"Soll 7", " 100.0", "/||\\", "7", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CBgKopfdaten k;
        k.m_nKopfGueltig = 1 - f.nGueltig; // the check overwrites the flag either way
        k.m_strProfillaenge = f.laenge;
        k.m_strSchnittlageEndseiten = f.schnitt;
        k.m_strSollAnzahl = f.soll;
        EXPECT_EQ(k.Pruefen(), f.nGueltig);
        EXPECT_EQ(k.m_nKopfGueltig, f.nGueltig);
    }
}

TEST(BgKopfdatenZuweisung, KopiertAllesAusserListensymbol)
{
    CBgKopfdaten q = GueltigerKopf();
    q.m_nRuestFehler = 1;
    q.m_nTestruestMerker = 1;
    q.m_nKopfGueltig = 1;
    q.m_nVarianteFolgt = 1;
    q.m_nSpannenImLeerbereich = 1;
    q.m_nVorgabenGelesen = 1;
    q.m_nVorgabenBenutzen = 1;
    q.m_adSpannbockvorgaben = {{{100.0, 900.5}, {110.0, 910.0}, {}}};
    q.m_nEinseitigerNullpunkt = 1;
    q.m_nFestanschlag = 1;
    q.m_strBgName = "BGS00001.01";
    q.m_strProfiltyp = "123456.01";
    q.m_strAuftragsnummer = "A-77";
    q.m_strPositionsnummer = "12";
    q.m_strLageImElement = "oben";
    q.m_strInfoDaten = "Fenster Süd";
    q.m_strIstAnzahl = "003";
    q.m_nListenSymbol = 9;

    CBgKopfdaten z;
    z.m_nListenSymbol = 7;
    z = q;
    EXPECT_EQ(z.m_nListenSymbol, 7);
    EXPECT_EQ(z.m_nRuestFehler, 1);
    EXPECT_EQ(z.m_nTestruestMerker, 1);
    EXPECT_EQ(z.m_nKopfGueltig, 1);
    EXPECT_EQ(z.m_nVarianteFolgt, 1);
    EXPECT_EQ(z.m_nSpannenImLeerbereich, 1);
    EXPECT_EQ(z.m_nVorgabenGelesen, 1);
    EXPECT_EQ(z.m_nVorgabenBenutzen, 1);
    EXPECT_EQ(z.m_adSpannbockvorgaben, q.m_adSpannbockvorgaben);
    EXPECT_EQ(z.m_nEinseitigerNullpunkt, 1);
    EXPECT_EQ(z.m_nFestanschlag, 1);
    EXPECT_EQ(z.m_strBgName, "BGS00001.01");
    EXPECT_EQ(z.m_strProfiltyp, "123456.01");
    EXPECT_EQ(z.m_strProfillaenge, " 100.0");
    EXPECT_EQ(z.m_strAuftragsnummer, "A-77");
    EXPECT_EQ(z.m_strPositionsnummer, "12");
    EXPECT_EQ(z.m_strLageImElement, "oben");
    EXPECT_EQ(z.m_strSchnittlageEndseiten, "/||\\");
    EXPECT_EQ(z.m_strInfoDaten, "Fenster Süd");
    EXPECT_EQ(z.m_strSollAnzahl, "001");
    EXPECT_EQ(z.m_strIstAnzahl, "003");

    // A copy is a new record: it has no list symbol of its own yet.
    const CBgKopfdaten kopie(q);
    EXPECT_EQ(kopie.m_nListenSymbol, 0);
    EXPECT_EQ(kopie.m_strBgName, "BGS00001.01");
}

} // namespace
