// The value-table pane without its window on a demo pass whose first call uses table 01 of
// macro M000001: the file written for a new own table byte for byte, read back by the pane and
// by the evaluation, the comment run of an old file kept, rows the pane stops at, "e&dit" and
// "&neu", the calls a saved table re-evaluates, a failing write, and tables this user may not
// read.
#include "BgScheibenTestHilfe.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgMakroTabelleModell.h"
#include "kern/eingaben/CustomDDX.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"
#include "testhilfe/Hex.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

class BgMakroTabelleModellTest : public BgScheibenTest {
protected:
    void SetUp() override
    {
        BgScheibenTest::SetUp();
        ASSERT_EQ(m_pDok->pAufruf->m_AufrufDaten.m_strMakroDateiId, "M000001");
        m_t = std::make_unique<CBgMakroTabelleModell>(*m_pDok, m_ui, m_uhr);
        m_t->LeseTabelle();
    }
    void Schreibe(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(Makros() / name, bytes));
    }
    plattform::CFesteWanduhr m_uhr{{17, 12, 2026, 9, 30, 0}};
    std::unique_ptr<CBgMakroTabelleModell> m_t;
};

TEST_F(BgMakroTabelleModellTest, ASystemTableIsShownButNotEditable)
{
    EXPECT_EQ(m_t->Name(), "T000001.01");
    EXPECT_EQ(m_t->Info(2), "Werte Bohrbild");
    ASSERT_EQ(m_t->Zeilen().size(), 2u);
    EXPECT_EQ(m_t->Zeilen()[0].strWert, "    8.0");
    EXPECT_EQ(m_t->Zeilen()[1].strText, "Tiefe");
    m_t->Editieren();
    EXPECT_FALSE(m_t->EditModus());
    EXPECT_FALSE(m_t->SetzeZelle(0, 1, "9"));
    EXPECT_EQ(m_ui.log, std::vector<std::string>{"Meldung 32917"});
    m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
    m_t->LeseTabelle();
    m_t->Editieren();
    EXPECT_TRUE(m_t->EditModus());
    EXPECT_EQ(m_ui.log.back(), "Meldung 32918");
}

// A new own table T000001.55 with twelve rows, as derived by hand from the file format: the
// dated eight-line header, the two info lines, the count, keys of at least three characters
// and the tenths right-aligned in five places, truncated toward zero.
TEST_F(BgMakroTabelleModellTest, ANewTableIsWrittenAsTheFormatSays)
{
    // The system table gets twelve rows, so the own table may have as many; rows 1 and 2 are
    // the drill's diameter and depth.
    std::string sys = "Werte\r\nAnzahl Eintraege:12\r\nN1:80:Durchmesser\r\nN2:250:Tiefe\r\n";
    for (int i = 3; i <= 12; ++i)
        sys += plattform::Formatiere("N%d:10:x\r\n", i);
    Schreibe("T000001.01", sys);
    m_t->LeseTabelle();
    ASSERT_EQ(m_t->Zeilen().size(), 12u);
    ASSERT_TRUE(m_t->Neu("55"));
    ASSERT_TRUE(m_t->SetzeZelle(2, 1, "12.34"));
    ASSERT_TRUE(m_t->SetzeZelle(3, 1, "-1.25"));
    ASSERT_TRUE(m_t->SetzeZelle(9, 1, "99999"));
    ASSERT_TRUE(m_t->SetzeZelle(3, 2, "neu"));
    m_ui.log.clear();
    ASSERT_TRUE(m_t->DatenUebernehmen(true));
    EXPECT_EQ(m_ui.log.front(), "Frage 32915 T000001.55");

    std::string erwartet = "/*Tabelle : T000001.55\r\n"
                           "/*Version : 1\r\n"
                           "/*\r\n"
                           "/*Datum : 17_12_26\r\n"
                           "/*\r\n"
                           "/*\xC4nderung auf Version x am xx.xx.xx von xyz :\r\n"
                           "/*\r\n"
                           "\r\n"
                           "\r\n"
                           "Werte\r\n"
                           "Anzahl Eintraege:12\r\n"
                           "N1 :   80:Durchmesser\r\n"
                           "N2 :  250:Tiefe\r\n"
                           "N3 :  123:x\r\n"
                           "N4 :  -12:neu\r\n";
    for (int i = 5; i <= 9; ++i)
        erwartet += plattform::Formatiere("N%d :   10:x\r\n", i);
    erwartet += "N10:999990:x\r\nN11:   10:x\r\nN12:   10:x\r\n";
    EXPECT_EQ(Bytes(Makros() / "T000001.55"), erwartet);

    // Read back by the pane and by the evaluation, which now uses the table.
    EXPECT_EQ(m_t->Zeilen()[2].strWert, "   12.3");
    EXPECT_EQ(m_t->Zeilen()[3].strWert, "   -1.2");
    CMakroEintrag& a = *m_pDok->pAufruf;
    EXPECT_EQ(a.m_AufrufDaten.m_strTabellenIndex, "55");
    ASSERT_EQ(a.LeseTabelle(nullptr), 0);
    EXPECT_DOUBLE_EQ(a.m_aO[3].m_dWert, 12.3);
    EXPECT_DOUBLE_EQ(a.m_aO[4].m_dWert, -1.2);
    EXPECT_EQ(a.m_nStatus, 0);
}

TEST_F(BgMakroTabelleModellTest, ShownTenthsGoBackUnchanged)
{
    // Read back as the pane reads a cell.
    for (long z = -999990; z <= 999990; z += 7) {
        double d = 0.0;
        ASSERT_TRUE(LeseFliesskomma(plattform::Formatiere("%7.1f", z / 10.0), d)) << z;
        ASSERT_EQ(CBgMakroTabelleModell::Zehntel(d), z) << z;
    }
    EXPECT_EQ(CBgMakroTabelleModell::Zehntel(12.34), 123);
    EXPECT_EQ(CBgMakroTabelleModell::Zehntel(-1.25), -12);
}

TEST_F(BgMakroTabelleModellTest, AnOldCommentRunIsKeptByteForByte)
{
    const std::string kopf = "/* eigene Tabelle \xE4\xF6\xFC\r\n\r\n/*  zweite Zeile\r\n";
    Schreibe("T000001.50", kopf + "alt\r\nWerte eigen\r\nAnzahl Eintraege:2\r\nN1 :   50:a\r\nN2 :  120:b\r\n");
    m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
    m_t->LeseTabelle();
    m_t->Editieren();
    ASSERT_TRUE(m_t->SetzeZelle(0, 1, "6"));
    ASSERT_TRUE(m_t->DatenUebernehmen(true));
    EXPECT_EQ(Bytes(Makros() / "T000001.50"),
              kopf + "alt\r\nWerte eigen\r\nAnzahl Eintraege:2\r\nN1 :   60:a\r\nN2 :  120:b\r\n");
}

TEST_F(BgMakroTabelleModellTest, ThePaneReadsRowsUpToTheFirstBadOne)
{
    const struct {
        const char* rows;
        std::size_t n;
        bool bAuswertungOk;
    } faelle[] = {
        {"N1:50:a\r\nN2:120:b\r\n", 2, true},
        {"N1:50:a\r\n\r\nN2:120:b\r\n", 2, true},     // empty line skipped as the evaluation does
        {"N1:50:a\r\nN3:120:b\r\n", 1, false},        // out of order
        {"N1:50:a\r\nX2:120:b\r\n", 1, false},        // no N
        {"N1:50:a\r\nN2:120:b\r\nN3:1:c\r\n", 2, false}, // a line after the last row: 6054
    };
    m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.rows);
        Schreibe("T000001.50", std::string("Info\r\nAnzahl Eintraege:2\r\n") + f.rows);
        m_t->LeseTabelle();
        EXPECT_EQ(m_t->Zeilen().size(), f.n);
        EXPECT_EQ(m_pDok->pAufruf->LeseTabelle(nullptr) == 0, f.bAuswertungOk);
    }
    EXPECT_EQ(m_pDok->pAufruf->m_TabellenFehlerInfo.m_Daten.m_nFehlerort, 6054);
}

TEST_F(BgMakroTabelleModellTest, NewRefusesBadIndexesAndExistingFiles)
{
    const struct {
        const char* index;
        const char* meldung;
    } faelle[] = {{"4", "Meldung 32920"}, {"ab", "Meldung 32919"}, {"49", "Meldung 32920"},
                  {"50", "Meldung 32907 T000001.50"}};
    for (const auto& f : faelle) {
        m_ui.log.clear();
        EXPECT_FALSE(m_t->Neu(f.index)) << f.index;
        ASSERT_FALSE(m_ui.log.empty());
        EXPECT_EQ(m_ui.log.front().substr(0, std::string(f.meldung).size()), f.meldung) << f.index;
    }
    EXPECT_EQ(m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex, "01");
}

TEST_F(BgMakroTabelleModellTest, NewFromASystemTableCopiesItsRowsAndSwitchesTheCall)
{
    ASSERT_TRUE(m_t->Neu("51"));
    EXPECT_TRUE(m_t->EditModus());
    EXPECT_EQ(m_t->Name(), "T000001.51");
    EXPECT_EQ(Bytes(Makros() / "T000001.51").substr(0, 22), "/*Tabelle : T000001.51");
    ASSERT_EQ(m_t->Zeilen().size(), 2u);
    EXPECT_EQ(m_t->Zeilen()[1].strWert, "   25.0");
    EXPECT_EQ(m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex, "51");
    EXPECT_EQ(m_pDok->pAufruf->m_nStatus, 0);
    EXPECT_TRUE(m_pDok->bGeaendert);
}

TEST_F(BgMakroTabelleModellTest, SavingATableReevaluatesEveryCallThatUsesIt)
{
    // A second call of the same macro on the own table.
    CBgDaten& bg = Bg();
    auto zweiter = std::make_unique<CMakroEintrag>(*m_pDok->pAufruf);
    zweiter->m_pBesitzer = &bg;
    zweiter->m_aBasisIndizes.clear();
    bg.m_aMakroEintraege.push_back(std::move(zweiter));
    for (auto* p : {bg.m_aMakroEintraege.front().get(), bg.m_aMakroEintraege.back().get()}) {
        p->m_AufrufDaten.m_strTabellenIndex = "50";
        ASSERT_EQ(bg.WerteMakroAufrufAus(*p, 8), 0);
    }
    const auto elementeVorher = bg.m_aMakroEintraege.back()->m_aBasisIndizes;
    m_t->LeseTabelle();
    m_t->Editieren();
    ASSERT_TRUE(m_t->SetzeZelle(0, 1, "7.5"));
    ASSERT_TRUE(m_t->DatenUebernehmen(true));
    for (auto* p : {bg.m_aMakroEintraege.front().get(), bg.m_aMakroEintraege.back().get()}) {
        EXPECT_DOUBLE_EQ(p->m_aO[1].m_dWert, 7.5);
        EXPECT_EQ(p->m_nStatus, 0);
    }
    EXPECT_EQ(bg.m_aMakroEintraege.back()->m_aBasisIndizes.size(), elementeVorher.size());
    EXPECT_FALSE(m_t->EditModus());
}

TEST_F(BgMakroTabelleModellTest, CellsAndInfoLinesMarkTheTableAndNoDropsTheEdits)
{
    m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
    m_t->LeseTabelle();
    m_t->Editieren();
    EXPECT_FALSE(m_t->SetzeZelle(0, 1, "zwölf"));
    EXPECT_EQ(m_ui.log.back(), "Meldung 61713");
    EXPECT_FALSE(m_t->Geaendert());
    // A commit in edit mode without a change leaves edit mode without asking.
    ASSERT_TRUE(m_t->DatenUebernehmen(true));
    EXPECT_FALSE(m_t->EditModus());

    m_t->Editieren();
    m_t->SetzeInfo(1, "neue Info");
    EXPECT_TRUE(m_t->Geaendert());
    m_ui.antworten = {EBgAntwort::Abbrechen, EBgAntwort::Nein};
    EXPECT_FALSE(m_t->DatenUebernehmen(true));
    EXPECT_TRUE(m_t->EditModus());
    const std::string vorher = Bytes(Makros() / "T000001.50");
    EXPECT_TRUE(m_t->DatenUebernehmen(true));
    EXPECT_FALSE(m_t->EditModus());
    EXPECT_EQ(Bytes(Makros() / "T000001.50"), vorher);
    EXPECT_NE(m_t->Info(1), "neue Info");
}

// Lines the user did not edit go back to the file as their bytes stood, whatever their encoding
// and form: a table edited and put back as it was keeps its bytes and its text. Lines the pane
// does not read (a further one after the last row, one before the info lines that is no
// comment) are not written back, and the text shown stays what it was.
TEST_F(BgMakroTabelleModellTest, AnUnchangedSaveLeavesTheTextAsItWas)
{
    const struct {
        const char* fall;
        std::string bytes;
        std::string erwartet; // empty: as it was
    } faelle[] = {
        {"UTF-8 with characters code page 1252 lacks",
         "/* Ma\xC3\x9F" "e\r\n\r\nBohrung \xE2\x8C\x80 12\r\nTiefe\r\nAnzahl Eintraege:2\r\n"
         "N1 :   80:\xE2\x8C\x80 8\r\nN2 :  250:b\r\n", ""},
        {"code-page bytes that happen to form UTF-8",
         "/* Ma\xC3\xA4\r\n\r\nInfo\r\nzweite\r\nAnzahl Eintraege:2\r\nN1 :   80:\xC3\xA4\r\nN2 :  250:b\r\n", ""},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF/* Tabelle\r\nInfo \xC3\xA4\r\nzweite\r\nAnzahl Eintraege:2\r\nN1 :   80:a\r\nN2 :  250:b\r\n", ""},
        {"a byte order mark before code-page bytes",
         "\xEF\xBB\xBFInfo \xE4\r\nzweite\r\nAnzahl Eintraege:2\r\nN1 :   80:\x81\r\nN2 :  250:\xFF\r\n", ""},
        {"rows and count not in the writer's form", "Info\r\nzweite\r\nAnzahl Eintraege: 2\r\nN1:80:a\r\nN2:250:b\r\n", ""},
        {"lines ended by LF alone, the last by none",
         "/* Tabelle\nInfo\nzweite\nAnzahl Eintraege:2\nN1 :   80:a\nN2 :  250:b", ""},
        {"a line led by the bytes of a byte order mark comes first",
         ";*a\r\n\xEF\xBB\xBFInfo \xC3\xA4\r\nzweite\r\nAnzahl Eintraege:2\r\nN1 :   80:a\r\nN2 :  250:b\r\n",
         "\xEF\xBB\xBF\xEF\xBB\xBFInfo \xC3\xA4\r\nzweite\r\nAnzahl Eintraege:2\r\nN1 :   80:a\r\nN2 :  250:b\r\n"},
        {"UTF-8 rows, code-page bytes only in a line the pane does not read",
         "Info \xC3\xA4\r\nzweite\r\nAnzahl Eintraege:2\r\nN1 :   80:\xE2\x8C\x80\r\nN2 :  250:b\r\nRest \xE4\r\n",
         "Info \xC3\xA4\r\nzweite\r\nAnzahl Eintraege:2\r\nN1 :   80:\xE2\x8C\x80\r\nN2 :  250:b\r\n"},
    };
    m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Schreibe("T000001.50", f.bytes);
        m_t->LeseTabelle();
        m_t->Editieren();
        ASSERT_EQ(m_t->Zeilen().size(), 2u);
        const std::string info = m_t->Info(1);
        const auto zeilen = m_t->Zeilen();
        ASSERT_TRUE(m_t->SetzeZelle(1, 1, "9"));
        ASSERT_TRUE(m_t->SetzeZelle(1, 1, zeilen[1].strWert));
        m_ui.log.clear();
        ASSERT_TRUE(m_t->DatenUebernehmen(true));
        EXPECT_EQ(m_ui.log.front(), "Frage 32915 T000001.50");
        EXPECT_EQ(kervtest::Hex(Bytes(Makros() / "T000001.50")),
                  kervtest::Hex(f.erwartet.empty() ? f.bytes : f.erwartet));
        EXPECT_EQ(m_t->Info(1), info);
        ASSERT_EQ(m_t->Zeilen().size(), 2u);
        EXPECT_EQ(m_t->Zeilen()[0].strText, zeilen[0].strText);
    }
}

// An edited line goes into the file in the encoding the file was read in, ended as it was, and
// no other line changes; a character the file's code page cannot hold is refused where it is
// typed, never written as '?'. A new table is written in the code page.
TEST_F(BgMakroTabelleModellTest, AnEditIsWrittenInTheFilesEncodingOrRefused)
{
    const std::string utf8 = "Bohrung \xE2\x8C\x80 12\r\nTiefe\r\nAnzahl Eintraege:2\r\nN1:80:a\r\nN2 :  250:\xC3\xA4\r\n";
    const std::string cp1252 = "Ma\xDF" "e\nTiefe\nAnzahl Eintraege:2\nN1:80:a\nN2 :  250:\xE4";
    const std::string durchmesser = "\xE2\x8C\x80";
    const struct {
        const char* fall;
        std::string bytes;
        std::function<bool(CBgMakroTabelleModell&)> tu;
        std::string erwartet; // the file afterwards, or empty: as it was, the edit refused
    } faelle[] = {
        {"UTF-8 file, a cell's text", utf8, [&](CBgMakroTabelleModell& m) { return m.SetzeZelle(0, 2, durchmesser + " 14"); },
         "Bohrung \xE2\x8C\x80 12\r\nTiefe\r\nAnzahl Eintraege:2\r\nN1 :   80:\xE2\x8C\x80 14\r\nN2 :  250:\xC3\xA4\r\n"},
        {"UTF-8 file, an info line", utf8, [&](CBgMakroTabelleModell& m) { return m.SetzeInfo(2, "Tiefe " + durchmesser); },
         "Bohrung \xE2\x8C\x80 12\r\nTiefe \xE2\x8C\x80\r\nAnzahl Eintraege:2\r\nN1:80:a\r\nN2 :  250:\xC3\xA4\r\n"},
        {"code-page file, the last line's text", cp1252, [&](CBgMakroTabelleModell& m) { return m.SetzeZelle(1, 2, "\xC3\xB6"); },
         "Ma\xDF" "e\nTiefe\nAnzahl Eintraege:2\nN1:80:a\nN2 :  250:\xF6"},
        {"code-page file, a value", cp1252, [&](CBgMakroTabelleModell& m) { return m.SetzeZelle(0, 1, "1.5"); },
         "Ma\xDF" "e\nTiefe\nAnzahl Eintraege:2\nN1 :   15:a\nN2 :  250:\xE4"},
        {"code-page file, a cell's text", cp1252, [&](CBgMakroTabelleModell& m) { return m.SetzeZelle(0, 2, durchmesser); },
         ""},
        {"code-page file, an info line", cp1252, [&](CBgMakroTabelleModell& m) { return m.SetzeInfo(1, "x" + durchmesser); },
         ""},
    };
    m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Schreibe("T000001.50", f.bytes);
        CBgMakroTabelleModell m(*m_pDok, m_ui, m_uhr);
        m.LeseTabelle();
        m.Editieren();
        m_ui.log.clear();
        const bool bAngenommen = f.tu(m);
        EXPECT_EQ(bAngenommen, !f.erwartet.empty());
        if (bAngenommen) {
            ASSERT_TRUE(m.DatenUebernehmen(true));
        } else {
            EXPECT_EQ(m_ui.log, std::vector<std::string>{"Meldung 34983 " + durchmesser + " T000001.50"});
            EXPECT_FALSE(m.Geaendert());
        }
        EXPECT_EQ(kervtest::Hex(Bytes(Makros() / "T000001.50")),
                  kervtest::Hex(f.erwartet.empty() ? f.bytes : f.erwartet));
    }

    // "&neu" from the UTF-8 table: the new file in the code page cannot hold its info line.
    Schreibe("T000001.50", utf8);
    m_t->LeseTabelle();
    m_ui.log.clear();
    EXPECT_TRUE(m_t->Neu("55"));
    EXPECT_EQ(m_ui.log, (std::vector<std::string>{"Meldung 34983 " + durchmesser + " T000001.55",
                                                   "Meldung 32912 T000001.55"}));
    EXPECT_FALSE(fs::exists(Makros() / "T000001.55"));
    EXPECT_EQ(m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex, "50");
}

// The tenths are written as the int the pane and the evaluation read back; a value beyond that
// would be cast out of range on saving. The reader takes 1e309 as the largest double, whose
// tenths are infinite.
TEST_F(BgMakroTabelleModellTest, AValueWhoseTenthsDoNotFitTheFileIsRefused)
{
    m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
    m_t->LeseTabelle();
    m_t->Editieren();
    const std::string vorher = m_t->Zeilen().at(0).strWert;
    for (const char* wert :
         {"1e30", "-1e30", "1e309", "-1e309", "inf", "-infinity", "nan", "214748364.8", "-214748364.9"}) {
        SCOPED_TRACE(wert);
        // Each value on the table as read, whatever the one before did to it.
        m_t->LeseTabelle();
        m_ui.log.clear();
        EXPECT_FALSE(m_t->SetzeZelle(0, 1, wert));
        EXPECT_EQ(m_ui.log, std::vector<std::string>{"Meldung 61713"});
        EXPECT_EQ(m_t->Zeilen()[0].strWert, vorher);
    }
    EXPECT_FALSE(m_t->Geaendert());
    // The largest that fits goes into the file as it stands.
    ASSERT_TRUE(m_t->SetzeZelle(0, 1, "214748364.7"));
    ASSERT_TRUE(m_t->DatenUebernehmen(true));
    EXPECT_NE(Bytes(Makros() / "T000001.50").find("N1 :2147483647:"), std::string::npos);
}

class CSchreibenScheitert final : public plattform::IDateiSchreiben {
public:
    ssize_t Schreibe(int, const void*, std::size_t) override
    {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(BgMakroTabelleModellTest, AFailedWriteKeepsTheOldTable)
{
    m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
    m_t->LeseTabelle();
    m_t->Editieren();
    ASSERT_TRUE(m_t->SetzeZelle(0, 1, "9"));
    const std::string vorher = Bytes(Makros() / "T000001.50");
    CSchreibenScheitert voll;
    plattform::CSchreibenErsatz ersatz(voll);
    m_ui.log.clear();
    EXPECT_FALSE(m_t->DatenUebernehmen(true));
    EXPECT_EQ(m_ui.log.back(), "Meldung 32912 T000001.50");
    EXPECT_TRUE(m_t->EditModus());
    EXPECT_EQ(Bytes(Makros() / "T000001.50"), vorher);
}

// Root reads every file: a test run as root does the pane's work in a forked child that has
// become this user, who owns the table files but is not root.
constexpr uid_t kFremd = 65534;

// Runs f as a user whom the files' permission bits bind and returns what f returned; nullopt
// when the user cannot be changed here.
std::optional<std::string> OhneRootRechte(const std::function<std::string()>& f)
{
    if (::geteuid() != 0)
        return f();
    int rohr[2];
    if (::pipe(rohr) != 0)
        return std::nullopt;
    const pid_t kind = ::fork();
    if (kind < 0)
        return std::nullopt;
    if (kind == 0) {
        ::close(rohr[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kFremd) != 0 || ::setuid(kFremd) != 0)
            ::_exit(3);
        // Nothing may leave the child but its exit: an escaping exception would let it run the
        // rest of the test program as the other user.
        std::string s;
        try {
            s = f();
        } catch (...) {
            ::_exit(5);
        }
        std::size_t n = 0;
        while (n < s.size()) {
            const ssize_t w = ::write(rohr[1], s.data() + n, s.size() - n);
            if (w <= 0)
                ::_exit(4);
            n += static_cast<std::size_t>(w);
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    std::string s;
    char puffer[4096];
    ssize_t r = 0;
    while ((r = ::read(rohr[0], puffer, sizeof puffer)) > 0)
        s.append(puffer, static_cast<std::size_t>(r));
    ::close(rohr[0]);
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return s;
}

class BgMakroTabelleRechteTest : public BgMakroTabelleModellTest {
protected:
    void SetUp() override
    {
        BgMakroTabelleModellTest::SetUp();
        m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
        if (::geteuid() != 0)
            return;
        // The child must reach the macro directory and write its temporary file there.
        const fs::path temp = fs::temp_directory_path();
        for (fs::path p = Makros();; p = p.parent_path()) {
            ASSERT_NE(p, p.parent_path()) << "the macro directory is not below " << temp;
            fs::permissions(p, p == Makros() ? fs::perms::all : fs::perms::others_exec, fs::perm_options::add);
            if (p == temp)
                break;
        }
    }
    // The table's file, owned by the acting user, with the given permissions.
    fs::path Lege(const std::string& bytes, fs::perms rechte)
    {
        const fs::path p = Makros() / "T000001.50";
        Schreibe("T000001.50", bytes);
        if (::geteuid() == 0)
            EXPECT_EQ(::chown(p.c_str(), kFremd, kFremd), 0);
        fs::permissions(p, rechte);
        return p;
    }
    std::string Ergebnis() const
    {
        std::string s;
        for (const auto& z : m_ui.log)
            s += z + "\n";
        return s + "index " + m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex;
    }
    // Temporary files of the atomic writer that were left behind.
    std::vector<std::string> Reste() const
    {
        std::vector<std::string> a;
        for (const auto& e : fs::directory_iterator(Makros()))
            if (e.path().filename().string().starts_with(".T"))
                a.push_back(e.path().filename().string());
        return a;
    }

    static std::string ZwoelfZeilen()
    {
        std::string s = "/* eigene Tabelle\r\n\r\nWerte eigen\r\nzweite Info\r\nAnzahl Eintraege:12\r\n";
        for (int i = 1; i <= 12; ++i)
            s += plattform::Formatiere(i < 10 ? "N%d :%5d:Zeile %d\r\n" : "N%d:%5d:Zeile %d\r\n", i, 10 * i, i);
        return s;
    }
};

// A table the pane could not read shows no rows; saving it over its file would destroy the
// rows and the comment run, and "&neu" would derive an empty table from it.
TEST_F(BgMakroTabelleRechteTest, ATableThatCouldNotBeReadIsNeverSavedOverItsFile)
{
    constexpr auto nurSchreiben = fs::perms::owner_write;
    constexpr auto lesen = fs::perms::owner_read | fs::perms::owner_write;
    const struct {
        const char* fall;
        fs::perms rechte;
        std::function<void(CBgMakroTabelleModell&, const fs::path&)> tu;
        const char* meldung;
    } faelle[] = {
        {"no read permission, an info line edited", nurSchreiben,
         [](CBgMakroTabelleModell& m, const fs::path&) {
             m.LeseTabelle();
             m.Editieren();
             m.SetzeInfo(1, "neu");
             m.DatenUebernehmen(true);
         },
         "Meldung 32912 T000001.50"},
        {"read with no rows, readable again when saved", nurSchreiben,
         [](CBgMakroTabelleModell& m, const fs::path& p) {
             m.LeseTabelle();
             m.Editieren();
             m.SetzeInfo(2, "neu");
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
             m.DatenUebernehmen(true);
         },
         "Meldung 32912 T000001.50"},
        {"read whole, unreadable when saved", lesen,
         [](CBgMakroTabelleModell& m, const fs::path& p) {
             m.LeseTabelle();
             m.Editieren();
             m.SetzeZelle(0, 1, "9");
             fs::permissions(p, fs::perms::owner_write);
             m.DatenUebernehmen(true);
         },
         "Meldung 32912 T000001.50"},
        {"&neu derived from it", nurSchreiben,
         [](CBgMakroTabelleModell& m, const fs::path&) {
             m.LeseTabelle();
             m.Neu("55");
         },
         "Meldung 32912 T000001.55"},
    };
    const std::string alt = ZwoelfZeilen();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        m_pDok->pAufruf->m_AufrufDaten.m_strTabellenIndex = "50";
        const fs::path p = Lege(alt, f.rechte);
        m_ui.log.clear();
        const auto ergebnis = OhneRootRechte([&] {
            CBgMakroTabelleModell m(*m_pDok, m_ui, m_uhr);
            f.tu(m, p);
            return Ergebnis();
        });
        if (!ergebnis)
            GTEST_SKIP() << "cannot run as a user without root's rights (uid " << kFremd << ")";
        EXPECT_NE(ergebnis->find(f.meldung), std::string::npos) << *ergebnis;
        EXPECT_TRUE(ergebnis->ends_with("index 50")) << *ergebnis;
        fs::permissions(p, lesen);
        EXPECT_EQ(Bytes(p), alt);
        EXPECT_FALSE(fs::exists(Makros() / "T000001.55"));
        EXPECT_EQ(Reste(), std::vector<std::string>{});
    }
}

// The sticky macro directory lets nobody but root replace root's table, so the final rename
// fails after the temporary file was written.
TEST_F(BgMakroTabelleRechteTest, ASaveWhoseRenameFailsIsReported)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the table another owner than the test's user";
    const std::string alt = ZwoelfZeilen();
    const fs::path p = Lege(alt, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_EQ(::chown(p.c_str(), 0, 0), 0);
    fs::permissions(Makros(), fs::perms::sticky_bit, fs::perm_options::add);
    const auto ergebnis = OhneRootRechte([&] {
        CBgMakroTabelleModell m(*m_pDok, m_ui, m_uhr);
        m.LeseTabelle();
        m.Editieren();
        m.SetzeZelle(0, 1, "9");
        return std::string(m.DatenUebernehmen(true) ? "gesichert\n" : "abgelehnt\n") + Ergebnis();
    });
    if (!ergebnis)
        GTEST_SKIP() << "cannot run as a user without root's rights (uid " << kFremd << ")";
    EXPECT_TRUE(ergebnis->starts_with("abgelehnt")) << *ergebnis;
    EXPECT_NE(ergebnis->find("Meldung 32912 T000001.50"), std::string::npos) << *ergebnis;
    EXPECT_EQ(Bytes(p), alt);
    EXPECT_EQ(Reste(), std::vector<std::string>{});
}

} // namespace
