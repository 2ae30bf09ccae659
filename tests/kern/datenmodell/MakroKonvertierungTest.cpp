// Converting macro files of the formats before version 3: DOS umlauts, the version line, kind
// 1 lengths in thousandths of a millimetre, and the backup of the old file.

#include "MakroFixture.h"
#include "testhilfe/VollePlatte.h"

#include "kern/datenmodell/MakroKonvertierung.h"
#include "kern/datenmodell/MakroListenElement.h"
#include "plattform/AtomareDatei.h"

namespace {

// Drives the macro file converter at three levels: whole files through MussKonvertieren and
// Konvertiere, single lines through the line converters, and old files as the two head readers
// meet them. Results are judged by the exact bytes on disk, by the directory listing, which
// betrays stray backups and temporary files, and by the error records. A failure is kept in the
// converter's m_FehlerInfo and also shown in m_senke, while a warning goes to m_senke and leaves
// the return value at 0. All converters of one test share m_senke, so tests that loop over cases
// clear it before each one.
struct Meldung {
    int nOrt;
    short nNr;
    int nZeile;
    std::string zeilentext;
};

// Keeps only four fields of each record, in the order they were shown, so a test can compare the
// whole list with a literal. The file path is left out because the directory name changes with the
// process id.
std::vector<Meldung> Meldungen(const CFehlerSammler& senke)
{
    std::vector<Meldung> m;
    for (const auto& d : senke.m_aFehler)
        m.push_back({d.m_nFehlerort, d.m_nFehlerNr, d.m_nZeile, d.m_strZeilentext});
    return m;
}

// EXPECT_EQ on two vectors of Meldung needs this operator for the elements.
bool operator==(const Meldung& a, const Meldung& b)
{
    return a.nOrt == b.nOrt && a.nNr == b.nNr && a.nZeile == b.nZeile && a.zeilentext == b.zeilentext;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Meldung. Without it a failed comparison would print raw bytes instead of, say, 9050/4 Zeile 15
// and the line text.
void PrintTo(const Meldung& m, std::ostream* os)
{
    *os << m.nOrt << "/" << m.nNr << " Zeile " << m.nZeile << " \"" << m.zeilentext << "\"";
}

} // namespace

// Adds to the fresh directory a way to build a converter for a file in it and a way to run one
// line without any file.
class MakroKonvertierung : public MakroVerzeichnis {
protected:
    // Each call gives a new converter with an empty history but the same m_senke, so a second
    // attempt in a test starts without the record of the first.
    CMakroKonvertierung Konvertierung(const std::string& name)
    {
        CMakroKonvertierung k(m_senke);
        k.m_strVerzeichnis = m_dir;
        k.m_strDateiname = name;
        return k;
    }
    // Runs one line converter on a line, as the file converter does.
    int Zeile(CMakroKonvertierung& k, const std::string& zeile)
    {
        // Both members get the line, because a line that needs no change, such as kind 2 with
        // V0=5000, is expected back in m_strAus exactly as it came.
        k.m_strEin = zeile;
        k.m_strAus = zeile;
        // rfind with position 0 can match only at the start, so this is a prefix test. Whatever
        // matches neither prefix falls through to the assignment converter, including a mistyped
        // test line.
        if (zeile.rfind("Sprungbedingung", 0) == 0)
            return k.KonvertiereSprungbedingung();
        if (zeile.rfind("Parameter Definition", 0) == 0)
            return k.KonvertiereParameterDefinition();
        return k.KonvertiereParameterZuweisung();
    }
};

TEST_F(MakroKonvertierung, AlteDateiWirdByteGenauUmgestellt)
{
    Kopiere("M000010", "M000010");
    CMakroKonvertierung k = Konvertierung("M000010");
    // Checked first, since a file already taken as current would make the rest of the test
    // meaningless.
    ASSERT_EQ(k.MussKonvertieren(), 1);

    ASSERT_EQ(k.Konvertiere(), 0) << ::testing::PrintToString(k.m_FehlerInfo.m_Daten);

    // Also the DOS umlauts: ü ä ß Ä Ö Ü ö become their code page 1252 bytes, é stays.
    EXPECT_EQ(Lies("M000010"), Testdaten("M000010.erwartet"));
    // The backup is named after the old version with two decimals and holds the untouched source
    // bytes.
    EXPECT_EQ(Lies("M000010_2.50"), Testdaten("M000010"));
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"M000010", "M000010_2.50"}));
    // Warnings come in file order and do not make Konvertiere fail. Their text is the line after
    // conversion, hence 2.500 and 0.050.
    EXPECT_EQ(Meldungen(m_senke),
              (std::vector<Meldung>{{9053, 5, 13, "Parameter Zuweisung:Weit:X-Relativ:2:V1=2.500"},
                                    {9050, 4, 15, "Sprungbedingung:Kurz:T1>0.050"}}));

    // A converted file is current: the readers leave it alone from now on.
    EXPECT_EQ(Konvertierung("M000010").MussKonvertieren(), 0);
}

TEST_F(MakroKonvertierung, ZweiterLaufAendertNichts)
{
    Kopiere("M000010", "M000010");
    CParameterArray u;
    CMakroEintrag aufruf = Aufruf("M000010");
    // Reading the head is what converts the file here; no converter is called directly.
    ASSERT_EQ(aufruf.LeseKopf(u, m_senke, false), 0);
    const std::string nachErstem = Lies("M000010");
    // The first run has shown the two conversion warnings. They are dropped so that the final
    // check speaks for the second run alone.
    m_senke.m_aFehler.clear();

    ASSERT_EQ(aufruf.LeseKopf(u, m_senke, false), 0);
    CMakroListenElement element;
    // This reader returns 1 for success, the reverse of CMakroEintrag::LeseKopf, which returns 0.
    EXPECT_EQ(element.LeseKopf(m_dir / "M000010", m_senke), 1);

    EXPECT_EQ(Lies("M000010"), nachErstem);
    EXPECT_EQ(Lies("M000010_2.50"), Testdaten("M000010"));
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"M000010", "M000010_2.50"}));
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

// With no version line there is no number for the backup's name, so the suffix becomes x.xx.
TEST_F(MakroKonvertierung, OhneVersionszeile)
{
    Kopiere("M000011", "M000011");
    CMakroKonvertierung k = Konvertierung("M000011");
    ASSERT_EQ(k.MussKonvertieren(), 1);
    ASSERT_EQ(k.Konvertiere(), 0);
    EXPECT_EQ(Lies("M000011"), Testdaten("M000011.erwartet"));
    EXPECT_EQ(Lies("M000011_x.xx"), Testdaten("M000011"));
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

TEST_F(MakroKonvertierung, Versionsnummern)
{
    // nMuss is 0 only where a number of at least 3 follows the colon, on whichever line it stands.
    // 2.99 is still old, and "QEX-Version 3.0" without its colon counts as no version at all.
    struct Fall {
        std::string inhalt;
        int nMuss;
    } const faelle[] = {
        {CrLf({"/* QEX-Version : 3.0", "Macro-Name:A:01"}), 0},
        {CrLf({"Macro-Name:A:01", "/* QEX-Version:4"}), 0},
        {CrLf({"/* QEX-Version : 2.99"}), 1},
        {CrLf({"/* QEX-Version 3.0"}), 1},
        {CrLf({"Macro-Name:A:01"}), 1},
        {"", 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        Schreibe("M000012", f.inhalt);
        EXPECT_EQ(Konvertierung("M000012").MussKonvertieren(), f.nMuss);
    }
    // A file that does not exist also answers 1, so the question alone does not prove that there
    // is something to convert; Konvertiere then reports the failure.
    EXPECT_EQ(Konvertierung("M000099").MussKonvertieren(), 1);
}

TEST_F(MakroKonvertierung, NurKommentareBekommenDieVersionszeileAmEnde)
{
    // With no macro line in the file, the version line has to go after the last comment. If it
    // were left out, the file would count as old again at the next read.
    Schreibe("M000013", CrLf({"/* nur ein Kommentar"}));
    CMakroKonvertierung k = Konvertierung("M000013");
    ASSERT_EQ(k.Konvertiere(), 0);
    EXPECT_EQ(Lies("M000013"), CrLf({"/* nur ein Kommentar", CMakroKonvertierung::VERSIONSZEILE}));
    EXPECT_EQ(Konvertierung("M000013").MussKonvertieren(), 0);
}

TEST_F(MakroKonvertierung, ZeilenUndWarnungen)
{
    // Kind 1 turns into kind 2 and its lengths are divided by 1000, so 5000 becomes 5.000. Kind 4
    // keeps its kind but its lengths are divided too, while kinds 2 and 3 stay untouched. Small
    // numbers need a choice: T1>5 keeps its value as 5.000, but T1>50 becomes 0.050 and gets
    // warning 9050. The warnings list holds the expected error places in order.
    struct Fall {
        std::string ein;
        std::string aus;
        std::vector<int> warnungen;
    } const faelle[] = {
        {"Parameter Zuweisung:A:X-Relativ:1:V0=5000+T1", "Parameter Zuweisung:A:X-Relativ:2:V0=5.000+T1", {}},
        // A factor keeps its value.
        {"Parameter Zuweisung:A:X-Relativ:1:V0=2*T1", "Parameter Zuweisung:A:X-Relativ:2:V0=2.000*T1", {}},
        {"Parameter Zuweisung:A:X-Relativ:1:V0=T1/4000", "Parameter Zuweisung:A:X-Relativ:2:V0=T1/4.000", {9053}},
        {"Parameter Zuweisung:A:X-Relativ:1:V0=2500000", "Parameter Zuweisung:A:X-Relativ:2:V0=2.500", {9053}},
        {"Parameter Zuweisung:A:X-Relativ:4:V0 += 50 - T1",
         "Parameter Zuweisung:A:X-Relativ:4:V0 += 0.050 - T1", {9052}},
        {"Parameter Zuweisung:A:keine Achszuordnung:4:V0=T1*(5000+T2)",
         "Parameter Zuweisung:A:keine Achszuordnung:4:V0=T1*(5.000+T2)", {}},
        // Degrees inside sin, cos and tan stay degrees.
        {"Parameter Zuweisung:A:X-Relativ:4:V0=T1*sin(30)+srt(40000)",
         "Parameter Zuweisung:A:X-Relativ:4:V0=T1*sin(30.000)+srt(40.000)", {}},
        {"Parameter Zuweisung:A:X-Relativ:4:V0=T1>0?3000:-20", "Parameter Zuweisung:A:X-Relativ:4:V0=T1>0.000?3.000:-0.020",
         {9052}},
        {"Parameter Zuweisung:A:X-Relativ:4:V0=-(T1)", "Parameter Zuweisung:A:X-Relativ:4:V0=-(T1)", {}},
        {"Parameter Zuweisung:A:Y-Relativ:2:V0=5000", "Parameter Zuweisung:A:Y-Relativ:2:V0=5000", {}},
        {"Parameter Zuweisung:A:Y-Relativ:3:V0=5000", "Parameter Zuweisung:A:Y-Relativ:3:V0=5000", {}},
        {"Sprungbedingung:Kurz:T1>50", "Sprungbedingung:Kurz:T1>0.050", {9050}},
        {"Sprungbedingung:Lang:  T1>5", "Sprungbedingung:Lang:  T1>5.000", {}},
        {"Sprungbedingung:Lang:T1>=700", "Sprungbedingung:Lang:T1>=0.700", {}},
        {"Sprungbedingung:Weit:T1==1300000", "Sprungbedingung:Weit:T1==1.300", {9051}},
        {"Parameter Definition:Abstand:X-Relativ:1:0:6000000:100000:", "Parameter Definition:Abstand:X-Relativ:2:0.000:6000.000:100.000:", {}},
        {"Parameter Definition:Abstand:X-Relativ:1::50:10:XV1", "Parameter Definition:Abstand:X-Relativ:2::0.050:0.010:XV1",
         {9054}},
        {"Parameter Definition:Winkel:keine Achszuordnung:3:0:360:45:", "Parameter Definition:Winkel:keine Achszuordnung:3:0:360:45:", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ein);
        m_senke.m_aFehler.clear();
        CMakroKonvertierung k = Konvertierung("M000001");
        // No file is read here, so the line number is set by hand; 4 must turn up again in each
        // warning.
        k.m_nZeile = 4;
        ASSERT_EQ(Zeile(k, f.ein), 0) << ::testing::PrintToString(k.m_FehlerInfo.m_Daten);
        EXPECT_EQ(k.m_strAus, f.aus);
        std::vector<int> gezeigt;
        for (const auto& d : m_senke.m_aFehler) {
            gezeigt.push_back(d.m_nFehlerort);
            // A warning quotes the converted line, whereas an error quotes the line as it was
            // read.
            EXPECT_EQ(d.m_strZeilentext, f.aus);
            EXPECT_EQ(d.m_nZeile, 4);
        }
        // Comparing the full list catches a superfluous warning as well as a missing one.
        EXPECT_EQ(gezeigt, f.warnungen);
    }
}

TEST_F(MakroKonvertierung, ZeilenfehlerBeendenDieKonvertierung)
{
    // The info is empty unless there is a piece of text to name: the kind for 9007, such as "7",
    // or the operator for 9014, such as "==". A definition of kind 0 is refused in the same way as
    // an assignment of kind 7.
    struct Fall {
        std::string zeile;
        int nOrt;
        short nNr;
        std::string info;
    } const faelle[] = {
        {"Parameter Zuweisung", 9001, 2, ""},
        {"Parameter Zuweisung:A", 9002, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ", 9005, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:", 9006, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:7:V0=1", 9007, 6, "7"},
        {"Parameter Zuweisung:A:X-Relativ:1", 9008, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:4:", 9009, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:4:V0", 9012, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:4:V0-5", 9014, 58, "-"},
        {"Parameter Zuweisung:A:X-Relativ:4:V0==5", 9014, 58, "=="},
        {"Parameter Zuweisung:A:X-Relativ:4:V0=(5000", 9012, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:4:V0=5000)", 9012, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:4:V0=T1:5", 9012, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:4:V0=5000x", 9012, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:4:V0=.5", 9012, 2, ""},
        {"Parameter Zuweisung:A:X-Relativ:4:V0=" + std::string(5000, '('), 9012, 2, ""},
        {"Sprungbedingung", 9001, 2, ""},
        {"Sprungbedingung:Ziel", 9008, 2, ""},
        {"Sprungbedingung:Ziel:", 9009, 2, ""},
        {"Sprungbedingung:Ziel:   ", 9012, 2, ""},
        {"Sprungbedingung:Ziel:T1>", 9012, 2, ""},
        // Definition lines the converter cannot read are reported, not passed over silently.
        {"Parameter Definition", 9001, 2, ""},
        {"Parameter Definition:A", 9002, 2, ""},
        {"Parameter Definition:A::1:0:10:5:", 9005, 2, ""},
        {"Parameter Definition:A:X-Relativ::0:10:5:", 9006, 2, ""},
        {"Parameter Definition:A:X-Relativ:0:0:10:5:", 9007, 6, "0"},
        {"Parameter Definition:A:X-Relativ:1:0:10", 9008, 2, ""},
    };
    for (const auto& f : faelle) {
        // Cut to 60 characters because one case carries 5000 opening brackets, which would flood
        // the trace.
        SCOPED_TRACE(f.zeile.substr(0, 60));
        m_senke.m_aFehler.clear();
        CMakroKonvertierung k = Konvertierung("M000001");
        k.m_nZeile = 2;
        EXPECT_EQ(Zeile(k, f.zeile), 1);
        const auto& d = k.m_FehlerInfo.m_Daten;
        EXPECT_EQ(d.m_nFehlerort, f.nOrt);
        EXPECT_EQ(d.m_nFehlerNr, f.nNr);
        EXPECT_EQ(d.m_strInfo, f.info);
        EXPECT_EQ(d.m_strZeilentext, f.zeile);
        EXPECT_EQ(d.m_nZeile, 2);
        // Has to be an ASSERT, as the next line indexes the list. Exactly one entry also proves
        // that the error is not shown twice.
        ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
        EXPECT_EQ(m_senke.m_aFehler[0], d);
    }
}

TEST_F(MakroKonvertierung, FehlerLassenDieAlteDateiUnberuehrt)
{
    const std::string alt = CrLf({"Macro-Name:Alt:01", "Parameter Zuweisung:A:X-Relativ:1:V0=5000+",
                                  "Auswertung beenden"});
    Schreibe("M000014", alt);
    CMakroKonvertierung k = Konvertierung("M000014");
    EXPECT_EQ(k.Konvertiere(), 1);
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nFehlerort, 9012);
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nZeile, 2);
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_strDatei, (m_dir / "M000014").string());
    EXPECT_EQ(Lies("M000014"), alt);
    EXPECT_EQ(Dateien(), std::vector<std::string>{"M000014"});
}

TEST_F(MakroKonvertierung, VorhandeneSicherungWirdNieUeberschrieben)
{
    Kopiere("M000011", "M000011");
    // These bytes differ from M000011, so they are someone else's backup under the name this
    // conversion needs. The conversion must give up, since going on would lose one of the two
    // contents.
    Schreibe("M000011_x.xx", "frueher gesichert\r\n");
    CMakroKonvertierung k = Konvertierung("M000011");
    EXPECT_EQ(k.Konvertiere(), 1);
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nFehlerort, 3001);
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nFehlerNr, 1);
    // The record names both files: m_strDatei the macro file, m_strInfo the backup that stands in
    // the way.
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_strDatei, (m_dir / "M000011").string());
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_strInfo, (m_dir / "M000011_x.xx").string());
    EXPECT_EQ(Lies("M000011_x.xx"), "frueher gesichert\r\n");
    EXPECT_EQ(Lies("M000011"), Testdaten("M000011"));
    EXPECT_EQ(m_senke.m_aFehler.size(), 1u);
}

// An old file copied back over its converted form finds its own backup: that one serves.
TEST_F(MakroKonvertierung, GleicheSicherungGenuegt)
{
    Kopiere("M000011", "M000011");
    // Same name as in the test before, but with the same bytes as the old file, so there is
    // nothing to lose and the conversion goes ahead.
    Kopiere("M000011", "M000011_x.xx");
    ASSERT_EQ(Konvertierung("M000011").Konvertiere(), 0);
    EXPECT_EQ(Lies("M000011"), Testdaten("M000011.erwartet"));
    EXPECT_EQ(Lies("M000011_x.xx"), Testdaten("M000011"));

    // Failing now must not take away the backup that was there before.
    Kopiere("M000011", "M000011");
    {
        // The block limits the simulated write failure to this one conversion. The file was put
        // back to its old form before it, because Kopiere writes to the same directory.
        kervtest::CVollePlatte platte(10);
        EXPECT_EQ(Konvertierung("M000011").Konvertiere(), 1);
    }
    EXPECT_EQ(Lies("M000011_x.xx"), Testdaten("M000011"));
    EXPECT_EQ(Lies("M000011"), Testdaten("M000011"));
}

TEST_F(MakroKonvertierung, AbbruchMittenImSchreibenLaesstDasOriginal)
{
    Kopiere("M000010", "M000010");
    CMakroKonvertierung k = Konvertierung("M000010");
    {
        // The block must end before the second attempt further down, which needs a disk that
        // accepts writes again.
        kervtest::CVollePlatte platte(200);
        EXPECT_EQ(k.Konvertiere(), 1);
    }
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nFehlerort, 3001);
    EXPECT_EQ(Lies("M000010"), Testdaten("M000010"));
    // No backup left behind that would block the next try, and no temporary file.
    EXPECT_EQ(Dateien(), std::vector<std::string>{"M000010"});

    // A new converter makes the second attempt. It can succeed only because the failed one left no
    // backup or half-written file.
    ASSERT_EQ(Konvertierung("M000010").Konvertiere(), 0);
    EXPECT_EQ(Lies("M000010"), Testdaten("M000010.erwartet"));
}

TEST_F(MakroKonvertierung, FehlendeDateiUndFremderName)
{
    CMakroKonvertierung k = Konvertierung("M000099");
    // The file was never created, so this fails at opening with the same place, 3001, as a failed
    // write.
    EXPECT_EQ(k.Konvertiere(), 1);
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nFehlerort, 3001);

    Kopiere("M000010", "M000010");
    // The path leads out of the directory and straight back to the file just copied. If the name
    // were accepted, that file would be converted, so its unchanged bytes show the refusal.
    CMakroKonvertierung fremd = Konvertierung("../" + m_dir.filename().string() + "/M000010");
    EXPECT_EQ(fremd.MussKonvertieren(), 1);
    EXPECT_EQ(fremd.Konvertiere(), 1);
    EXPECT_EQ(Lies("M000010"), Testdaten("M000010"));
}

TEST_F(MakroKonvertierung, LeereDateiBleibtLeer)
{
    // Success here means that nothing was done: no version line is added and no backup made.
    // MussKonvertieren therefore goes on answering 1 for an empty file.
    Schreibe("M000015", "");
    CMakroKonvertierung k = Konvertierung("M000015");
    EXPECT_EQ(k.Konvertiere(), 0);
    EXPECT_EQ(Lies("M000015"), "");
    EXPECT_EQ(Dateien(), std::vector<std::string>{"M000015"});
}

// The version line's number becomes part of the backup's name: a number no old format can
// carry is refused before any name is built, and the reader that asked goes on with the record.
TEST_F(MakroKonvertierung, UnplausibleVersionWirdAbgelehnt)
{
    // nOrt 0 marks an accepted version. The name takes two decimals, so 2.5 gives M000016_2.50,
    // and 999.99 still passes while -0.5 and 1e300 are refused with 9056.
    struct Fall {
        std::string version;
        int nOrt;
        std::string sicherung;
    } const faelle[] = {
        {"-1e300", 9056, ""},
        {"-0.5", 9056, ""},
        {"1e300", 9056, ""},
        {"999.99", 0, "M000016_999.99"},
        {"2.5", 0, "M000016_2.50"},
        // No number at all reads as 0, a short harmless name.
        {"", 0, "M000016_0.00"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.version);
        // The directory is emptied for each case, otherwise the backup of an accepted version
        // would show up in the next case's listing.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_senke.m_aFehler.clear();
        const std::string alt = CrLf({"QEX-Version:" + f.version, "Macro-Name:A:01"});
        Schreibe("M000016", alt);
        CMakroKonvertierung k = Konvertierung("M000016");
        EXPECT_EQ(k.Konvertiere(), f.nOrt == 0 ? 0 : 1);
        // After a success the place is still 0, which is why the table can use 0 for the accepted
        // versions.
        EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nFehlerort, f.nOrt);
        if (f.nOrt != 0) {
            EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nFehlerNr, 2);
            EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nZeile, 1);
            EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_strZeilentext, "QEX-Version:" + f.version);
            EXPECT_EQ(m_senke.m_aFehler.size(), 1u);
            EXPECT_EQ(Lies("M000016"), alt);
            EXPECT_EQ(Dateien(), std::vector<std::string>{"M000016"});
        } else {
            EXPECT_EQ(Dateien(), (std::vector<std::string>{"M000016", f.sicherung}));
        }
    }
}

// The hostile file as the head reader meets it: the conversion fails with its record, the
// call keeps it, and the file and its directory stay as they were.
TEST_F(MakroKonvertierung, UnplausibleVersionBeimLesenDesKopfes)
{
    const std::string alt = CrLf({"QEX-Version:-1e300"});
    Schreibe("M000017", alt);
    CParameterArray u;
    CMakroEintrag aufruf = Aufruf("M000017");
    EXPECT_EQ(aufruf.LeseKopf(u, m_senke, false), 1);
    EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerort, 9056);
    // Aufruf starts with status 0; a failed head read leaves 2.
    EXPECT_EQ(aufruf.m_nStatus, 2);
    CMakroListenElement element;
    // 0 is this reader's failure value. It meets the same file again, still unconverted, and must
    // leave it alone too.
    EXPECT_EQ(element.LeseKopf(m_dir / "M000017", m_senke), 0);
    EXPECT_EQ(Lies("M000017"), alt);
    EXPECT_EQ(Dateien(), std::vector<std::string>{"M000017"});
}

// A backup name the file system refuses (longer than a file name may be) is a reported
// failure of the conversion, never an exception.
TEST_F(MakroKonvertierung, ZuLangerSicherungsnameWirdGemeldet)
{
    // 252 characters fit the usual limit of 255 bytes for a file name, but with the five of
    // "_2.50" the backup's name comes to 257. The macro file can thus be written while its backup
    // cannot.
    const std::string name(252, 'M');
    const std::string alt = CrLf({"/* QEX-Version : 2.5", "Macro-Name:A:01"});
    Schreibe(name, alt);
    CMakroKonvertierung k = Konvertierung(name);
    EXPECT_EQ(k.Konvertiere(), 1);
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nFehlerort, 3001);
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_nFehlerNr, 1);
    EXPECT_EQ(k.m_FehlerInfo.m_Daten.m_strInfo, (m_dir / (name + "_2.50")).string());
    EXPECT_EQ(Lies(name), alt);
    EXPECT_EQ(Dateien(), std::vector<std::string>{name});
}
