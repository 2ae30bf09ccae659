// The pass file on disk: exact bytes of the writer, the head and macro-call readers with their
// error records, old files, and a write that fails half-way.

#include "BasisEintragFixture.h"
#include "MakroFixture.h"

#include "kern/datenmodell/BgDaten.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const fs::path GOLDEN = fs::path(KERV_TESTDATEN) / "datenmodell" / "bg" / "BG000001.01";

// Binary mode keeps the CR LF pairs as they are on disk. A file that cannot be opened gives an
// empty string, so a comparison of two results proves something only if one is known not to be
// empty.
std::string Bytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A head line as the writer pads it.
std::string K(std::string_view wort, std::string_view wert)
{
    std::string s(wort);
    // The colon belongs in column 31. An "ä" takes two bytes in UTF-8, so a word with one is
    // filled to 31 bytes instead of 30: "Profillänge" has 12 bytes and gets 19 blanks.
    s.resize(30 + (s.find("\u00e4") != std::string::npos ? 1 : 0), ' ');
    return s + ':' + std::string(wert);
}

// A head that reads without error; lines are appended by the cases.
std::vector<std::string> Kopf()
{
    // Several tests change lines by index: 0 is the version, 3 the length, 4 the profile type. The
    // count of seven lines also enters the expected line numbers, so a line added here shifts
    // both.
    return {K("Bg-Datei-Version", "6.0"), K("Bearbeitungsgang", "BG000001.01"), "",
            K("Profill\u00e4nge", "3000.0"), K("Profiltyp", "123456.01"),
            K("Soll-Anzahl", "5"), K("Spannvorgaben benutzen", "0")};
}

std::vector<std::string> Mit(std::vector<std::string> a, const std::vector<std::string>& b)
{
    // The first list is a copy, so the caller's list stays as it was and calls can be nested to
    // join a head with several blocks.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> Block(const std::string& id, const std::string& seite = "oben:0",
                               std::vector<std::string> parameter = {
                                   "Parameter Zuweisung:X:X-Relativ:2:U0=150"})
{
    // The block starts with an empty line, so index 1 is the call, 2 the side, 3 the mirror axes,
    // 4 the parameter count and 5 the first parameter. The count comes from the list passed in and
    // therefore fits it; cases that need a wrong count write their own line.
    std::vector<std::string> z = {"", K("Macro-Aufruf", "Loch:" + id), K("Bearbeitungsseite", seite),
                                  K("Spiegelachsen", ""),
                                  K("Anzahl Macro-Parameter", std::to_string(parameter.size()))};
    return Mit(z, parameter);
}

// Gives each test a pass whose environment points to fakes and to a temporary directory with three
// working macros. The head and the calls are then written by the test itself, mostly through Lade.
class BgDatei : public MakroVerzeichnis {
protected:
    BgDatei()
    {
        // The environment holds plain pointers to members of this fixture, and the pass points to
        // the environment. All of them must outlive m_bg, which is why m_bg is declared last and
        // so destroyed first.
        m_umgebung.pBasisDateien = &m_dateien;
        m_umgebung.pMaschinenversatz = &m_versatz;
        m_umgebung.pWerkzeugSuche = &m_werkzeug;
        m_umgebung.pWerkzeugReichweite = &m_reichweite;
        m_umgebung.pVerfahrbereich = &m_verfahrbereich;
        m_umgebung.pRichtungspruefung = &m_richtung;
        m_umgebung.pTestausgabe = &m_testausgabe;
        m_umgebung.makroVerzeichnis = m_dir;
        m_umgebung.profilVerzeichnis = fs::path(KERV_TESTDATEN) / "profile";
        m_umgebung.dxfSymbolVerzeichnis = m_dir;
        m_werkzeug.m_Typen[3] = 1;
        m_bg.m_pUmgebung = &m_umgebung;
        // The list takes ownership of the file, which is built from lines in memory and needs
        // nothing on disk. The macros below call it by the name B000010, so the two names must
        // stay the same.
        m_dateien.HaengeAn(std::make_unique<CBasisFile>(
            "B000010", std::vector<std::string>{
                           "zulässige Bearbeitungsseiten:oben,rechts,unten,links,anfang,ende",
                           "Anzahl Basiselement Parameter:3", "Parameter Definition:X:X-Relativ:2::::",
                           "Parameter Definition:Y:Y-Relativ:2::::",
                           "Parameter Definition:Z:Z-Relativ:2::::", "Werkzeugparameter",
                           "WZ-Typ:Bohrer"}));
        m_dateien.HaengeAn(std::make_unique<CBasisFile>(
            "G000010", std::vector<std::string>{"Graphikelementaufruf:Kreis", "Anzahl Parameter:0"}));
        // Each macro makes one base element at U0.
        const std::string makro = CrLf({"/*   QEX-Version : 3.0", "Basiselementaufruf:Loch:B000010",
                                        "Bearbeitungsseite:oben:0", "Anzahl Basiselement Parameter:3",
                                        "Parameter Zuweisung:x:X-Relativ:2:U0=U0",
                                        "Parameter Zuweisung:y:Y-Relativ:2:U1=20",
                                        "Parameter Zuweisung:z:Z-Relativ:2:U2=0"});
        // Calls in the tests may name any of these three macros. A test that needs other content
        // writes the file again under the same name before it loads the pass.
        for (const char* id : {"M000001", "M000010", "M000011"}) {
            Schreibe(id, makro);
            // The table takes the macro's digits without the M: M000001 gets T000001.01. With
            // three macros this puts six files into the directory, a number that the test of the
            // failed write relies on.
            Schreibe(std::string("T") + (id + 1) + ".01", CrLf({"Kopf", "Anzahl Eintraege:1", "N1:50"}));
        }
    }

    fs::path Pfad() const { return m_dir / "BG000001.01"; }
    void Datei(const std::vector<std::string>& zeilen) const
    {
        std::string b;
        // The lines are UTF-8 in the tests and are converted to the code page on the way to disk.
        // U+201E becomes the single byte 0x84 that way, which is the letter the old length keyword
        // has.
        for (const auto& z : zeilen)
            b += plattform::AusUtf8(z) + "\r\n";
        Schreibe("BG000001.01", b);
    }
    // Writes the lines and reads them back as a pass. The result is 0 even when a call in it
    // fails, so a test that needs working calls must look at m_nStatus too; an error in the head
    // gives 1.
    int Lade(const std::vector<std::string>& zeilen)
    {
        Datei(zeilen);
        return m_bg.LeseDatei(Pfad(), 8);
    }

    CBasisDateiListe m_dateien;
    CFakeMaschinenversatz m_versatz;
    CFakeWerkzeugSuche m_werkzeug;
    CFakeReichweite m_reichweite;
    CFakeVerfahrbereich m_verfahrbereich;
    CFakeRichtungspruefung m_richtung;
    CFakeTestausgabe m_testausgabe;
    CBasisUmgebung m_umgebung;
    CBgDaten m_bg;
};

CParameterEintrag U(const char* name, short nAchse, short nArt, double d)
{
    CParameterEintrag p;
    p.m_strName = name;
    p.m_nAchsCode = nAchse;
    p.m_nArt = nArt;
    p.m_dWert = d;
    return p;
}

// The pass of the golden file, built in memory.
void FuelleGolden(CBgDaten& bg)
{
    // These values must match the golden file exactly, since the writer's output is compared with
    // it byte by byte. A change here needs the same change in that file.
    CBgKopfdaten& k = bg.m_Kopfdaten;
    k.m_strBgName = "BG000001.01";
    k.m_strAuftragsnummer = "A-4711";
    k.m_strPositionsnummer = "12";
    k.m_strLageImElement = "links oben";
    k.m_strInfoDaten = "K\u00fcche, Ma\u00df pr\u00fcfen";
    k.m_strProfillaenge = "3000.5";
    k.m_strProfiltyp = "123456.01";
    k.m_strSchnittlageEndseiten = "/||\\";
    k.m_strSollAnzahl = "005";
    k.m_strIstAnzahl = "000";
    k.m_nEinseitigerNullpunkt = 1;
    k.m_nSpannenImLeerbereich = 1;
    k.m_nVorgabenBenutzen = 1;
    // One list for each of the three groups, all of the same length. The reader sizes the later
    // groups to the first, so lists of equal length come back unchanged.
    k.m_adSpannbockvorgaben = {std::vector<double>{100, 1250.5}, {200, 1300.25}, {300, 2999.99}};
    struct SAufruf {
        const char *name, *id, *index;
        int nSeite, nDreh, nSpiegel;
        CParameterArray u;
    } aufrufe[] = {
        {"Bohrung", "M000001", "01", 1, 0, 0, {U("X", 0, 2, 150), U("Y", 2, 2, 20.5)}},
        {"Schlitz", "M000010", "", 2, 1, 5, {U("A", 0, 2, -12.3456), U("W", 30, 3, 45)}},
        {"Tasche", "M000011", "02", 6, 3, 2, {U("T", 15, 2, 5)}},
    };
    for (auto& a : aufrufe) {
        auto m = std::make_unique<CMakroEintrag>();
        // The entry points back to its pass with a plain pointer, while the pass owns the entry.
        // The pass must therefore stay where it is as long as its entries are in use.
        m->m_pBesitzer = &bg;
        m->m_AufrufDaten.m_strMakroName = a.name;
        m->m_AufrufDaten.m_strMakroDateiId = a.id;
        m->m_AufrufDaten.m_strTabellenIndex = a.index;
        m->m_AufrufDaten.m_nSeiteGelesen = a.nSeite;
        m->m_AufrufDaten.m_nDrehCode = a.nDreh;
        m->m_AufrufDaten.m_nSpiegelBits = a.nSpiegel;
        m->m_aT = a.u;
        bg.m_aMakroEintraege.push_back(std::move(m));
    }
}

TEST_F(BgDatei, GoldenFileWrittenByteForByteAndReadBack)
{
    FuelleGolden(m_bg);
    ASSERT_EQ(m_bg.SchreibeDatei(Pfad()), 0);
    const std::string golden = Bytes(GOLDEN);
    // Without this check a missing golden file would read as an empty string and the comparison
    // could pass with an empty output.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Bytes(Pfad()), golden);

    // A second, empty pass does the reading, so no value can be left over from the one filled in
    // memory.
    CBgDaten gelesen;
    gelesen.m_pUmgebung = &m_umgebung;
    ASSERT_EQ(gelesen.LeseDatei(GOLDEN, 8), 0) << ::testing::PrintToString(gelesen.m_Fehler.m_Daten);
    const CBgKopfdaten& k = gelesen.m_Kopfdaten;
    EXPECT_EQ(k.m_strInfoDaten, "K\u00fcche, Ma\u00df pr\u00fcfen");
    EXPECT_EQ(k.m_strSchnittlageEndseiten, "/||\\");
    EXPECT_EQ(k.m_nVorgabenGelesen, 1);
    EXPECT_EQ(k.m_adSpannbockvorgaben[2], (std::vector<double>{300, 2999.99}));
    ASSERT_EQ(gelesen.m_aMakroEintraege.size(), 3u);
    const CMakroAufrufDaten& a = gelesen.m_aMakroEintraege[1]->m_AufrufDaten;
    EXPECT_EQ(a.m_strMakroDateiId, "M000010");
    EXPECT_EQ(a.m_strTabellenIndex, "");
    // FuelleGolden sets m_nSeiteGelesen, whereas this looks at m_nSide as the evaluation leaves
    // it: 2 for "rechts".
    EXPECT_EQ(a.m_nSeite, 2);
    EXPECT_EQ(a.m_nDrehCode, 1);
    EXPECT_EQ(a.m_nArbeitsDrehung, 3) << "rotation 1 on \"rechts\" works as 3";
    EXPECT_EQ(a.m_nSpiegelBits, 5);
    EXPECT_EQ(gelesen.m_aMakroEintraege[2]->m_AufrufDaten.m_strTabellenIndex, "02");
    // The third call was written with rotation 3 on side 6 and works as 3, so the conversion
    // depends on the side and not on the rotation alone.
    EXPECT_EQ(gelesen.m_aMakroEintraege[2]->m_AufrufDaten.m_nArbeitsDrehung, 3);

    // Write, read, write: the same bytes.
    ASSERT_EQ(gelesen.SchreibeDatei(Pfad()), 0);
    EXPECT_EQ(Bytes(Pfad()), golden);

    // The name comes from the file name, not from "Bearbeitungsgang".
    fs::copy_file(GOLDEN, m_dir / "BG000777.01");
    auto kopf = m_bg.LeseKopfdaten(m_dir / "BG000777.01", true);
    ASSERT_NE(kopf, nullptr);
    EXPECT_EQ(kopf->m_strBgName, "BG000777.01");
}

TEST_F(BgDatei, HeadValues)
{
    // Each case gives the head lines and the values expected from them. A first line that is empty
    // stands for an old file; the other cases get a version line put in front by the loop.
    struct Fall {
        const char* name;
        std::vector<std::string> zeilen;
        std::string soll, laenge;
        int nBenutzen, nGelesen;
        std::size_t nVorgaben2;
    } faelle[] = {
        {"count 7", {K("Profill\u00e4nge", "3000"), K("Soll-Anzahl", "7")}, "007", "3000.0", 0, 0, 0},
        {"count 1234", {K("Soll-Anzahl", "1234")}, "1234", "", 0, 0, 0},
        // A decimal point whatever the locale: a comma locale's reader would stop at it.
        {"fractional length", {K("Profill\u00e4nge", "2999.5")}, "", "2999.5", 0, 0, 0},
        {"no version: 0x84 keyword in thousandths",
         {"", K("Profill\u201enge", "3000000")}, "", "3000.0", 0, 0, 0},
        {"old file ignores the 0xE4 keyword", {"", K("Profill\u00e4nge", "3000")}, "", "", 0, 0, 0},
        {"presets used but two groups only",
         {K("Spannvorgaben benutzen", "1"), K("Vorgaben fuer Gruppe", "1"), K("Spannbockvorgabe", "5"),
          K("Ende Vorgaben fuer Gruppe", ""), K("Vorgaben fuer Gruppe", "2"),
          K("Ende Vorgaben fuer Gruppe", ""), K("Festanschlag", "1")},
         "", "", 0, 0, 1},
        {"presets off without groups", {K("Spannvorgaben benutzen", "0")}, "", "", 0, 1, 0},
        {"group 2 sized to group 1",
         {K("Spannvorgaben benutzen", "1"), K("Vorgaben fuer Gruppe", "1"), K("Spannbockvorgabe", "5"),
          K("Spannbockvorgabe", "6"), K("Ende Vorgaben fuer Gruppe", ""), K("Vorgaben fuer Gruppe", "2"),
          K("Spannbockvorgabe", "7"), K("Ende Vorgaben fuer Gruppe", ""),
          K("Vorgaben fuer Gruppe", "3"), K("Ende Vorgaben fuer Gruppe", "")},
         "", "", 1, 1, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<std::string> z = f.zeilen;
        // An old file is known by its missing version line, so nothing may be added in front of
        // those cases. With a version line, 3000000 would no longer be read as thousandths.
        if (f.zeilen.empty() || f.zeilen[0] != "")
            z.insert(z.begin(), K("Bg-Datei-Version", "6.0"));
        Datei(z);
        auto kopf = m_bg.LeseKopfdaten(Pfad(), true);
        ASSERT_NE(kopf, nullptr) << ::testing::PrintToString(m_bg.m_Fehler.m_Daten);
        EXPECT_EQ(kopf->m_strSollAnzahl, f.soll);
        EXPECT_EQ(kopf->m_strProfillaenge, f.laenge);
        EXPECT_EQ(kopf->m_nVorgabenBenutzen, f.nBenutzen);
        // m_nVorgabenGelesen tells whether the presets are complete. It is 1 for all three groups
        // and also when presets are switched off, but 0 when they are on and a group is missing;
        // m_nVorgabenBenutzen then falls back to 0.
        EXPECT_EQ(kopf->m_nVorgabenGelesen, f.nGelesen);
        EXPECT_EQ(kopf->m_adSpannbockvorgaben[1].size(), f.nVorgaben2);
    }
    // Group 2 keeps its own preset, padded to group 1's number.
    auto kopf = m_bg.LeseKopfdaten(Pfad(), true);
    // This reads the file that the last case left behind. Group 1 holds 5 and 6 there, so group 2
    // needs two values: its own 7 and a 0 to fill up.
    EXPECT_EQ(kopf->m_adSpannbockvorgaben[1], (std::vector<double>{7, 0}));
    EXPECT_EQ(kopf->m_nFestanschlag, 0);
}

TEST_F(BgDatei, HeadHandsOverAtTheFirstCall)
{
    Datei(Mit(Kopf(), Block("M000001")));
    // With false the file stays open behind the head, so that the calls can be read on from there.
    auto kopf = m_bg.LeseKopfdaten(Pfad(), false);
    ASSERT_NE(kopf, nullptr);
    // Seven head lines plus the empty line before the call make 8. The call line itself has been
    // looked at but is not counted, and the next read returns it again.
    EXPECT_EQ(m_bg.m_nZeilenzaehler, 8);
    std::string z;
    ASSERT_TRUE(m_bg.m_Datei.LeseZeile(z));
    EXPECT_EQ(z, K("Macro-Aufruf", "Loch:M000001"));
}

TEST_F(BgDatei, HeadErrors)
{
    // The length has to come before the profile type. This line on its own therefore gives 3006,
    // and so does an old file that spells the length with 0xE4, because that keyword is not known
    // there.
    const std::string typ = K("Profiltyp", "123456.01");
    // nZeile counts within the lines of the case; the loop adds the version line to it. The text
    // is the offending line, and the info is the value or the keyword that was expected.
    struct Fall {
        std::vector<std::string> zeilen;
        int nOrt;
        short nNr;
        int nZeile;
        std::string text, info;
    } faelle[] = {
        {{}, 3003, 2, 0, "", ""},
        {{"Info-Daten ohne Wert"}, 3005, 2, 1, "Info-Daten ohne Wert", ""},
        {{K("Soll-Anzahl", "-5")}, 3005, 2, 1, K("Soll-Anzahl", "-5"), ""},
        {{K("Spannvorgaben benutzen", "1"), K("Vorgaben fuer Gruppe", "2")}, 3005, 2, 2,
         K("Vorgaben fuer Gruppe", "2"), ""},
        {{K("Spannvorgaben benutzen", "1"), K("Vorgaben fuer Gruppe", "1"), "Spannbockvorgabe"}, 3005,
         2, 3, "Spannbockvorgabe", ""},
        {{K("Spannvorgaben benutzen", "1"), K("Vorgaben fuer Gruppe", "1"),
          K("Ende Vorgaben fuer Gruppe", ""), K("Vorgaben fuer Gruppe", "2"), K("Spannbockvorgabe", "1")},
         3005, 2, 5, K("Spannbockvorgabe", "1"), ""},
        {{K("Spannvorgaben benutzen", "1"), K("Vorgaben fuer Gruppe", "1"), "Fremd"}, 3005, 2, 3,
         "Fremd", "Ende Vorgaben fuer Gruppe"},
        {{typ}, 3006, 2, 1, typ, ""},
        {{"", K("Profill\u00e4nge", "3000"), typ}, 3006, 2, 3, typ, ""},
        {{K("Profill\u00e4nge", "1"), "Profiltyp"}, 3007, 2, 2, "Profiltyp", ""},
        {{K("Profill\u00e4nge", "1"), K("Profiltyp", "123456701")}, 3007, 2, 2,
         K("Profiltyp", "123456701"), ""},
        {{K("Profill\u00e4nge", "1"), K("Profiltyp", "123456.0123")}, 3008, 32, 2,
         K("Profiltyp", "123456.0123"), "123456.0123"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.zeilen));
        std::vector<std::string> z = f.zeilen;
        // Old files (the 0xE4 case) have no version line.
        if (!z.empty() && z[0] != "")
            z.insert(z.begin(), K("Bg-Datei-Version", "6.0"));
        Datei(z);
        CFehlerSammler sofort;
        // The collector is new in each round, so that the count below belongs to one case alone.
        m_umgebung.pFehlerSofort = &sofort;
        EXPECT_EQ(m_bg.LeseKopfdaten(Pfad(), false), nullptr);
        // The pointer must be taken back before the collector goes out of scope at the end of the
        // round, or the environment would point to a dead object.
        m_umgebung.pFehlerSofort = nullptr;
        const int nVersatz = z.size() > f.zeilen.size() ? 1 : 0;
        EXPECT_EQ(m_bg.m_Fehler.m_Daten,
                  Erwartet(f.nOrt, f.nNr, f.nZeile + nVersatz, f.text, f.info, {}, Pfad().string()));
        ASSERT_EQ(sofort.m_aFehler.size(), 1u);
        EXPECT_TRUE(m_bg.m_Datei.AmEnde()) << "the file is closed";
    }
    EXPECT_EQ(m_bg.LeseKopfdaten(m_dir / "BG999999.01", true), nullptr);
    // No collector is set here, yet the record is in m_Fehler all the same. The line number is 0
    // because nothing was read.
    EXPECT_EQ(m_bg.m_Fehler.m_Daten, Erwartet(3001, 1, 0, "", "", {}, (m_dir / "BG999999.01").string()));
}

TEST_F(BgDatei, CallBlocks)
{
    // The cases take over good lines from this block up to the one under test, so the error can
    // come only from the last line or from the end of the file.
    const std::vector<std::string> gut = Block("M000001");
    // Parameter counts are checked in both directions: a count of 0 followed by a parameter line
    // fails at that line, while a count of 2 with a single line fails at the end of the file and
    // has no text.
    struct Fall {
        std::vector<std::string> block;
        int nOrt;
        short nNr;
        std::string text, info;
    } faelle[] = {
        {{"", "Macro-Aufruf"}, 7000, 2, "Macro-Aufruf", ""},
        {{"", "Macro-Aufruf:Loch"}, 7001, 2, "Macro-Aufruf:Loch", ""},
        {{"", "Macro-Aufruf:Loch:M00000101X"}, 7002, 14, "Macro-Aufruf:Loch:M00000101X", "M00000101X"},
        {{"", gut[1]}, 3003, 2, "", ""},
        {{"", gut[1], "Spiegelachsen:"}, 7005, 2, "Spiegelachsen:", ""},
        {{"", gut[1], "Bearbeitungsseite"}, 7006, 2, "Bearbeitungsseite", ""},
        {{"", gut[1], "Bearbeitungsseite:hinten:0"}, 7007, 19, "Bearbeitungsseite:hinten:0", "hinten"},
        {{"", gut[1], "Bearbeitungsseite:oben"}, 7008, 2, "Bearbeitungsseite:oben", ""},
        {{"", gut[1], "Bearbeitungsseite:oben:45"}, 7009, 25, "Bearbeitungsseite:oben:45", "45"},
        {{"", gut[1], gut[2], "Anzahl Macro-Parameter:1"}, 7012, 2, "Anzahl Macro-Parameter:1", ""},
        {{"", gut[1], gut[2], "Spiegelachsen"}, 7013, 2, "Spiegelachsen", ""},
        {{"", gut[1], gut[2], gut[3], "Parameter Zuweisung:X:X-Relativ:2:U0=1"}, 7016, 2,
         "Parameter Zuweisung:X:X-Relativ:2:U0=1", ""},
        {{"", gut[1], gut[2], gut[3], "Anzahl Macro-Parameter"}, 7017, 2, "Anzahl Macro-Parameter", ""},
        {{"", gut[1], gut[2], gut[3], "Anzahl Macro-Parameter:0", gut[5]}, 7020, 13, gut[5], "0"},
        {{"", gut[1], gut[2], gut[3], "Anzahl Macro-Parameter:2", gut[5]}, 7022, 13, "", "2"},
        {{"", gut[1], gut[2], gut[3], "Anzahl Macro-Parameter:-5"}, 7017, 2,
         "Anzahl Macro-Parameter:-5", "-5"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.block));
        // An error in a call does not make the load fail. The entry stays in the list with its own
        // record, and the pass as a whole gets status 2.
        ASSERT_EQ(Lade(Mit(Kopf(), f.block)), 0) << ::testing::PrintToString(m_bg.m_Fehler.m_Daten);
        EXPECT_EQ(m_bg.m_nStatus, 2);
        ASSERT_EQ(m_bg.m_aMakroEintraege.size(), 1u);
        const CMakroEintrag& m = *m_bg.m_aMakroEintraege[0];
        EXPECT_EQ(m.m_nStatus, 2);
        EXPECT_EQ(m.m_nEinlesenKomplett, 0);
        // The head has 7 lines; every error names the last line read (the end of the file
        // counts no line).
        const int nZeile = 7 + static_cast<int>(f.block.size());
        EXPECT_EQ(m.m_FehlerInfo.m_Daten,
                  Erwartet(f.nOrt, f.nNr, nZeile, f.text, f.info, {}, Pfad().string()));
    }

    // Rotations 90 and 1 are the same quarter turn.
    for (const char* dreh : {"oben:90", "oben:1"}) {
        ASSERT_EQ(Lade(Mit(Kopf(), Block("M000001", dreh))), 0);
        EXPECT_EQ(m_bg.m_aMakroEintraege[0]->m_AufrufDaten.m_nDrehCode, 1) << dreh;
    }
}

TEST_F(BgDatei, AnErrorInOneCallLeavesTheOthers)
{
    // M00000101 is macro M000001 with index 01. Only the second block is wrong, by its rotation of
    // 45, so the reader has to find its way to the third call after the error.
    const auto z = Mit(Mit(Mit(Kopf(), Block("M00000101")), Block("M00001001", "oben:45")),
                       Block("M00001101"));
    ASSERT_EQ(Lade(z), 0);
    EXPECT_EQ(m_bg.m_nStatus, 2);
    ASSERT_EQ(m_bg.m_aMakroEintraege.size(), 3u);
    EXPECT_EQ(m_bg.m_aMakroEintraege[0]->m_nStatus, 0)
        << ::testing::PrintToString(m_bg.m_aMakroEintraege[0]->GibErstenFehler()->m_Daten);
    EXPECT_EQ(m_bg.m_aMakroEintraege[1]->m_nStatus, 2);
    EXPECT_EQ(m_bg.m_aMakroEintraege[2]->m_nStatus, 0);
    // Each macro makes one element, so two good calls give two; the failed call leaves nothing
    // behind.
    EXPECT_EQ(m_bg.m_aBasisEintraege.size(), 2u);
    EXPECT_DOUBLE_EQ(m_bg.m_aMakroEintraege[2]->m_aT[0].m_dWert, 150.0);
}

// The calls of one macro read its file once per read of the pass, and a later read sees the
// file as it is then.
TEST_F(BgDatei, CallsOfOneMacroReadItsFileAsItIsAtEachRead)
{
    // Both calls use the same macro with different values. If they shared more than the macro's
    // lines, one call's 150 or 300 would show up in the other.
    const auto z = Mit(Mit(Kopf(), Block("M00000101")),
                       Block("M00000101", "oben:0", {"Parameter Zuweisung:X:X-Relativ:2:U0=300"}));
    ASSERT_EQ(Lade(z), 0);
    ASSERT_EQ(m_bg.m_nStatus, 0) << ::testing::PrintToString(m_bg.m_Fehler.m_Daten);
    ASSERT_EQ(m_bg.m_aMakroEintraege.size(), 2u);
    EXPECT_DOUBLE_EQ(m_bg.m_aMakroEintraege[0]->m_aT[0].m_dWert, 150.0);
    EXPECT_DOUBLE_EQ(m_bg.m_aMakroEintraege[1]->m_aT[0].m_dWert, 300.0);
    EXPECT_EQ(m_bg.m_aBasisEintraege.size(), 2u);

    // Now the macro makes two elements a call.
    const std::vector<std::string> element = {"Basiselementaufruf:Loch:B000010", "Bearbeitungsseite:oben:0",
                                              "Anzahl Basiselement Parameter:3",
                                              "Parameter Zuweisung:x:X-Relativ:2:U0=U0",
                                              "Parameter Zuweisung:y:Y-Relativ:2:U1=20",
                                              "Parameter Zuweisung:z:Z-Relativ:2:U2=0"};
    std::string makro = "/*   QEX-Version : 3.0\r\n";
    for (int i = 0; i < 2; ++i)
        for (const std::string& zeile : element)
            makro += zeile + "\r\n";
    Schreibe("M000001", makro);
    // The same pass object reads again, so its old lists must be cleared first: two calls with two
    // elements each make 4, while leftovers from the first read would make it 6.
    ASSERT_EQ(m_bg.LeseDatei(Pfad(), 8), 0);
    EXPECT_EQ(m_bg.m_nStatus, 0) << ::testing::PrintToString(m_bg.m_Fehler.m_Daten);
    EXPECT_EQ(m_bg.m_aBasisEintraege.size(), 4u);
}

// The head's length is the piece's length: the system parameters, the collision box and the
// clamp positions take it from the pass, so a fraction lost on the way would misplace them.
TEST_F(BgDatei, AFractionalLengthReachesThePassAndItsProfile)
{
    std::vector<std::string> neu = Kopf();
    neu[3] = K("Profill\u00e4nge", "3000.5");
    std::vector<std::string> alt = Kopf();
    alt.erase(alt.begin()); // no version line: the length in thousandths
    // With the version line gone each index is one lower, so the length is now at 2. Divided by
    // 1000, 3000500 gives the same 3000.5 as the new form.
    alt[2] = K("Profill\u201enge", "3000500");
    const struct {
        const char* fall;
        std::vector<std::string> kopf;
        const char* editiert; // length put into the head before the profile is updated
        double d;
    } faelle[] = {
        {"read", neu, nullptr, 3000.5},
        {"read from an old file", alt, nullptr, 3000.5},
        {"profile updated after an edit", Mit(Kopf(), {K("Schnittlage Endseiten", "||||")}), "1250.5", 1250.5},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        ASSERT_EQ(Lade(Mit(f.kopf, Block("M000001"))), 0) << ::testing::PrintToString(m_bg.m_Fehler.m_Daten);
        if (f.editiert) {
            // The edit changes only the text in the head. AktualisiereProfil has to turn it into a
            // number and pass it on, since the pass still holds the 3000 from the load.
            m_bg.m_Kopfdaten.m_strProfillaenge = f.editiert;
            ASSERT_EQ(m_bg.AktualisiereProfil(8), 0);
        }
        const CProfilDaten& p = m_bg.m_ProfilDaten;
        // The length is kept in four places: the pass, the profile and the upper X limits of its
        // hull and collision box. A fraction cut off in any of them would show here.
        EXPECT_DOUBLE_EQ(m_bg.m_dLaenge, f.d);
        EXPECT_DOUBLE_EQ(p.m_dProfillaenge, f.d);
        EXPECT_DOUBLE_EQ(p.m_dHuellMax[CProfilDaten::X], f.d);
        EXPECT_DOUBLE_EQ(p.m_dKollMax[CProfilDaten::X], f.d);
    }
}

TEST_F(BgDatei, OldParameterLinesInThousandths)
{
    std::vector<std::string> z = Kopf();
    z.erase(z.begin()); // no version line
    // The old keyword and the missing version line belong together: each of them alone would leave
    // the head without a length.
    z[2] = K("Profill\u201enge", "3000000");
    ASSERT_EQ(Lade(Mit(z, Block("M000001", "oben:0",
                                {"Parameter Zuweisung:X:X-Relativ:1:U0=2500",
                                 "Parameter Zuweisung:W:keine Achszuordnung:3:U1=45"}))),
              0)
        << ::testing::PrintToString(m_bg.m_Fehler.m_Daten);
    EXPECT_EQ(m_bg.m_Kopfdaten.m_strProfillaenge, "3000.0");
    const CParameterArray& u = m_bg.m_aMakroEintraege.at(0)->m_aT;
    ASSERT_EQ(u.size(), 2u);
    // Kind 1 is the old form of a length: 2500 thousandths become 2.5 and the kind becomes 2. Kind
    // 3 is not scaled, so 45 stays 45.
    EXPECT_EQ(u[0].m_nArt, 2);
    EXPECT_DOUBLE_EQ(u[0].m_dWert, 2.5);
    EXPECT_EQ(u[1].m_nArt, 3);
    EXPECT_DOUBLE_EQ(u[1].m_dWert, 45);

    z.push_back("");
    ASSERT_EQ(Lade(Mit(z, Block("M000001", "oben:0", {"Parameter Zuweisung:X:X-Relativ:1"}))), 0);
    // The parameter line ends after its kind and has no value to take. The error stays with the
    // call, so the load itself still returns 0.
    EXPECT_EQ(m_bg.m_aMakroEintraege.at(0)->m_FehlerInfo.m_Daten.m_nFehlerort, 7017);
}

TEST_F(BgDatei, ProfileTypeMustBeABareName)
{
    std::vector<std::string> z = Kopf();
    // The profile type is used to form a file name, so a value with path parts must be turned down
    // before any file is opened.
    z[4] = K("Profiltyp", "../../a.01");
    // An error in the head ends the load with 1, unlike an error in a call.
    EXPECT_EQ(Lade(z), 1);
    EXPECT_EQ(m_bg.m_nStatus, 2);
    EXPECT_EQ(m_bg.m_Fehler.m_Daten.m_nFehlerort, 3008);
    EXPECT_EQ(m_bg.m_Fehler.m_Daten.m_nFehlerNr, 32);
    EXPECT_EQ(m_bg.m_Fehler.m_Daten.m_strInfo, "../../a.01");
    EXPECT_TRUE(m_bg.m_ProfilDaten.m_strDateiname.empty()) << "no profile file was opened";
}

TEST_F(BgDatei, ProfileWithoutDrawingGetsTheSubstituteContour)
{
    // A head without any calls is a valid pass too.
    ASSERT_EQ(Lade(Kopf()), 0) << ::testing::PrintToString(m_bg.m_Fehler.m_Daten);
    ASSERT_EQ(m_bg.m_Kontur.m_aLayer.size(), 1u);
    EXPECT_EQ(m_bg.m_Kontur.m_aLayer[0].m_strName, "PROFIL");
    EXPECT_EQ(m_bg.m_Kontur.m_aLayer[0].m_aElemente.size(), 4u);
    EXPECT_EQ(m_bg.m_ProfilDaten.m_nAufspannlage, 1);
    // The number is the part of the profile type before the dot, 123456 of "123456.01".
    EXPECT_EQ(m_bg.m_ProfilDaten.m_nProfilNummer, 123456);
}

// Fails every write after the first n bytes, as a full disk would.
class CVollePlatte final : public plattform::IDateiSchreiben {
public:
    // Fails from the first call on, so no byte of the new content gets through. It reports this
    // the way the system's write does, with -1 and the reason in errno.
    ssize_t Schreibe(int, const void*, std::size_t) override
    {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(BgDatei, AFailedWriteLeavesTheOldFile)
{
    const std::string alt = CrLf({"alter Inhalt"});
    // The old content has to be written before the failing writer is put in place.
    Schreibe("BG000001.01", alt);
    FuelleGolden(m_bg);
    CFehlerSammler sofort;
    m_umgebung.pFehlerSofort = &sofort;
    {
        CVollePlatte voll;
        // The writer is declared before the object that puts it in place, so it is destroyed after
        // it. The block ends both before the results are checked.
        plattform::CSchreibenErsatz ersatz(voll);
        EXPECT_EQ(m_bg.SchreibeDatei(Pfad()), 1);
    }
    EXPECT_EQ(Bytes(Pfad()), alt);
    // Three macros, three tables and the old pass file make seven; a temporary file left behind
    // would be the eighth.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 7)
        << "no temporary file is left";
    EXPECT_EQ(m_bg.m_Fehler.m_Daten.m_nFehlerort, 3001);
    EXPECT_EQ(m_bg.m_Fehler.m_Daten.m_nFehlerNr, 1);
    // The failure is stored in m_Fehler and also shown at once, exactly one time.
    EXPECT_EQ(sofort.m_aFehler.size(), 1u);
}

} // namespace

namespace {

TEST_F(BgDatei, ProfileChangeEvaluatesEveryCallAgain)
{
    std::vector<std::string> z = Kopf();
    z.push_back(K("Schnittlage Endseiten", "||||"));
    z = Mit(Mit(Mit(z, Block("M00000101")), Block("M00001001")), Block("M00001101"));
    ASSERT_EQ(Lade(z), 0);
    ASSERT_EQ(m_bg.m_nStatus, 0) << ::testing::PrintToString(m_bg.m_Fehler.m_Daten);
    ASSERT_EQ(m_bg.m_aBasisEintraege.size(), 3u);

    // A call of rotation 45 (as an editor may leave it) fails; the others are evaluated again.
    m_bg.m_aMakroEintraege[1]->m_AufrufDaten.m_nDrehCode = 45;
    // This value is changed in memory only, while the file still says 150. It therefore shows
    // whether the calls are evaluated from their entries or read from disk again.
    m_bg.m_aMakroEintraege[2]->m_aT[0].m_dWert = 222;
    CFehlerSammler sofort;
    m_umgebung.pFehlerSofort = &sofort;
    // As with a load, a failing call does not fail the whole update: the result is 0 and the
    // status 2.
    EXPECT_EQ(m_bg.AktualisiereProfil(8), 0);
    EXPECT_EQ(m_bg.m_nStatus, 2);
    // The line number is 0 and the text empty, because the rotation came from the entry in memory
    // and not from a line just read. The file name is still given.
    EXPECT_EQ(m_bg.m_aMakroEintraege[1]->m_FehlerInfo.m_Daten,
              Erwartet(7009, 25, 0, "", "45", {}, Pfad().string()));
    EXPECT_EQ(m_bg.m_aMakroEintraege[0]->m_nStatus, 0);
    EXPECT_EQ(m_bg.m_aMakroEintraege[2]->m_nStatus, 0);
    ASSERT_EQ(m_bg.m_aBasisEintraege.size(), 2u);
    // In file order, as a fresh load gives them.
    EXPECT_EQ(m_bg.m_aMakroEintraege[0]->m_aBasisIndizes, std::vector<std::uint16_t>{0});
    // The third call moves up from position 2 to 1, since the failed call before it no longer has
    // an element.
    EXPECT_EQ(m_bg.m_aMakroEintraege[2]->m_aBasisIndizes, std::vector<std::uint16_t>{1});
    EXPECT_DOUBLE_EQ(m_bg.m_aU.at(0).m_dWert, 222) << "the call's own values were evaluated";

    // An invalid profile stops before any call.
    m_bg.m_ProfilDaten.m_dMaxSpannbockabstand = 0;
    EXPECT_EQ(m_bg.AktualisiereProfil(8), 1);
    EXPECT_EQ(m_bg.m_nStatus, 2);
    // The two elements of the update before are still there, as the calls were never reached.
    EXPECT_EQ(m_bg.m_aBasisEintraege.size(), 2u);
}

} // namespace

namespace {

// The list of a pass as the NC side sees it: each element's X with the positions of the
// elements it is linked to (-1 for none), and each call's element positions.
struct SListe {
    // Each entry is X, the position of the element before and that of the element after. Positions
    // are whole numbers but share an array with X, so they are stored as double.
    std::vector<std::array<double, 3>> elemente;
    std::vector<std::vector<std::uint16_t>> aufrufe;
    bool operator==(const SListe&) const = default;
};

// GoogleTest finds this function by its argument type and uses it when two lists differ; without
// it the failure message would show no readable values.
void PrintTo(const SListe& l, std::ostream* os)
{
    for (const auto& e : l.elemente)
        *os << "(" << e[0] << " <" << e[1] << " >" << e[2] << ") ";
    *os << ::testing::PrintToString(l.aufrufe);
}

SListe Liste(const CBgDaten& bg)
{
    SListe l;
    // Elements refer to each other by Kennung. Turned into positions, the links of two separately
    // built lists can be compared, whatever the Kennung values are.
    auto position = [&](CBasisEintrag::Kennung k) {
        return static_cast<double>(bg.IndexVon(CBasisEintrag::Finde(bg.m_aBasisEintraege, k)));
    };
    for (const auto& e : bg.m_aBasisEintraege)
        l.elemente.push_back({e->m_dAbsolutX, position(e->m_nVorgaenger), position(e->m_nNachfolger)});
    for (const auto& m : bg.m_aMakroEintraege)
        l.aufrufe.push_back(m->m_aBasisIndizes);
    return l;
}

TEST_F(BgDatei, ReEvaluatingOneCallGivesTheListAndLinksOfAFreshLoad)
{
    // Two elements per call, each to be machined after the element before it.
    auto element = [](const std::string& x) {
        // The two elements of a call take their X from the call's own parameter, the second one 5
        // further on, so each element in the list can be told apart.
        return std::vector<std::string>{"Basiselementaufruf:Loch:B000010", "Bearbeitungsseite:oben:0",
                                        "Reihenfolge:Vorg\u00e4nger bearbeitet",
                                        "Anzahl Basiselement Parameter:3",
                                        "Parameter Zuweisung:x:X-Relativ:2:U0=" + x,
                                        "Parameter Zuweisung:y:Y-Relativ:2:U1=20",
                                        "Parameter Zuweisung:z:Z-Relativ:2:U2=0"};
    };
    std::vector<std::string> makro = Mit(Mit({"/*   QEX-Version : 3.0"}, element("T0")), element("T0+5"));
    // The order line contains an "ä", so the macro is converted to the code page like the files of
    // the pass.
    std::string bytes;
    for (const auto& z : makro)
        bytes += plattform::AusUtf8(z) + "\r\n";
    // Replaces the fixture's macros, which make one element and have no order line.
    for (const char* id : {"M000001", "M000010", "M000011"})
        Schreibe(id, bytes);
    auto x = [](int n) {
        return std::vector<std::string>{"Parameter Zuweisung:X:X-Relativ:2:U0=" + std::to_string(n)};
    };
    const auto z = Mit(Mit(Mit(Kopf(), Block("M00000101", "oben:0", x(100))),
                           Block("M00001001", "oben:0", x(200))),
                       Block("M00001101", "oben:0", x(300)));

    ASSERT_EQ(Lade(z), 0) << ::testing::PrintToString(m_bg.m_Fehler.m_Daten);
    const SListe frisch = Liste(m_bg);
    ASSERT_EQ(frisch.elemente.size(), 6u);
    // The chain runs across the calls: element 2 is the first of the second call and follows
    // element 1, the last of the first. Only the two ends of the list have no neighbour.
    const std::vector<std::array<double, 2>> verweise = {{-1, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, -1}};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ((std::array<double, 2>{frisch.elemente[i][1], frisch.elemente[i][2]}), verweise[i]) << i;
    EXPECT_LT(frisch.elemente[0][0], frisch.elemente[2][0]);

    // Each call is a different case for the links: the first has no element before it, the last
    // none after it, and the middle one must be joined again on both sides.
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE("re-evaluating call " + std::to_string(k + 1) + " of 3");
        // A new load in each round keeps a fault in one evaluation from carrying over into the
        // next.
        ASSERT_EQ(Lade(z), 0);
        ASSERT_EQ(m_bg.WerteMakroAufrufAus(*m_bg.m_aMakroEintraege[k], 8), 0);
        EXPECT_EQ(Liste(m_bg), frisch);
    }

    // A call that lost its elements (its evaluation failed) gets them back after the
    // elements of the calls before it.
    ASSERT_EQ(Lade(z), 0);
    // The entry belongs to the pass, so this reference is good only until the next load.
    CMakroEintrag& zweiter = *m_bg.m_aMakroEintraege[1];
    // Deleting an element also changes this list and the positions after it. The loop therefore
    // takes the first position anew each time instead of walking over the list.
    while (!zweiter.m_aBasisIndizes.empty())
        ASSERT_EQ(m_bg.LoescheBasisEintrag(zweiter.m_aBasisIndizes.front()), 0);
    // Four elements are left and the call has no position of its own any more. Its two elements
    // must go back to 2 and 3 with the links on both sides restored.
    ASSERT_EQ(m_bg.WerteMakroAufrufAus(zweiter, 8), 0);
    EXPECT_EQ(Liste(m_bg), frisch);
}

} // namespace
