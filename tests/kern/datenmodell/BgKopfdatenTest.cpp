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

// Each rule alone; a broken rule is reported with the field and its text, the first broken
// rule when there are several, and a passing check clears what an earlier one reported.
TEST(BgKopfdatenPruefen, JedeRegelAllein)
{
    constexpr short KLEIN = CBgKopfdaten::FEHLER_ZU_KLEIN, UNZULAESSIG = CBgKopfdaten::FEHLER_UNZULAESSIG;
    struct Fall {
        const char* name;
        const char* laenge;
        const char* schnitt;
        const char* soll;
        int nGueltig;
        short nFehler;     // 0: none reported
        const char* info;  // the field broken
        const char* wert;
    };
    const Fall faelle[] = {
        {"gueltig", " 100.0", "/||\\", "001", 1, 0, "", ""},
        {"Laenge 99.9", "  99.9", "/||\\", "001", 0, KLEIN, "Profillänge", "  99.9"},
        {"Laenge leer", "", "/||\\", "001", 0, KLEIN, "Profillänge", ""},
        {"Schnitt beginnt mit Buchstabe", " 100.0", "a|||", "001", 0, UNZULAESSIG, "Schnittlage Endseiten", "a|||"},
        // Only the first end cut is tested.
        {"Schnitt /abc", " 100.0", "/abc", "001", 1, 0, "", ""},
        {"Schnitt beginnt mit \\", " 100.0", "\\abc", "001", 1, 0, "", ""},
        {"Schnitt drei Zeichen", " 100.0", "/||", "001", 0, UNZULAESSIG, "Schnittlage Endseiten", "/||"},
        {"Schnitt fuenf Zeichen", " 100.0", "/||||", "001", 0, UNZULAESSIG, "Schnittlage Endseiten", "/||||"},
        // Four characters, more bytes: characters count.
        {"Schnitt mit Umlaut", " 100.0", "/ä|ö", "001", 1, 0, "", ""},
        {"Soll 000", " 100.0", "/||\\", "000", 0, KLEIN, "Soll-Anzahl", "000"},
        {"Soll 7", " 100.0", "/||\\", "7", 1, 0, "", ""},
        {"alles falsch: die Laenge zuerst", "50.0", "x", "0", 0, KLEIN, "Profillänge", "50.0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CBgKopfdaten k;
        k.m_nKopfGueltig = 1 - f.nGueltig; // the check overwrites the flag either way
        // What an earlier check reported; the file it names stays.
        k.m_Fehler.m_Daten.Setze(CBgKopfdaten::FEHLERORT_PRUEFUNG, UNZULAESSIG, {}, "alt", 0, "alt");
        k.m_Fehler.m_Daten.m_strDatei = "/auftrag/BG000001.01";
        k.m_strProfillaenge = f.laenge;
        k.m_strSchnittlageEndseiten = f.schnitt;
        k.m_strSollAnzahl = f.soll;
        EXPECT_EQ(k.Pruefen(), f.nGueltig);
        EXPECT_EQ(k.m_nKopfGueltig, f.nGueltig);
        const CFehlerDaten& d = k.m_Fehler.m_Daten;
        EXPECT_EQ(d.m_nFehlerort, f.nFehler != 0 ? CBgKopfdaten::FEHLERORT_PRUEFUNG : 0);
        EXPECT_EQ(d.m_nFehlerNr, f.nFehler);
        EXPECT_EQ(d.m_strInfo, f.info);
        EXPECT_EQ(d.m_strWert, f.wert);
        EXPECT_EQ(d.m_strDatei, "/auftrag/BG000001.01");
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
