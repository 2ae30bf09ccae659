// Converting job files into machining-pass files: the files' bytes, the side and orientation
// table, the errors of job lines, macro-call lines and macro files, and what a refused or
// failed conversion leaves behind.
#include "StatusDateiFixture.h"

#include "kern/jobs/JobDatei.h"
#include "plattform/Format.h"
#include "testhilfe/VollePlatte.h"

namespace fs = std::filesystem;

namespace {

// An unreadable file yields the text "<fehlt>", so a missing test file shows up as a difference in
// the comparison.
std::string Testdatei(const char* name)
{
    return plattform::LeseDateiBytes(fs::path(KERV_TESTDATEN) / "jobs" / name).value_or("<fehlt>");
}

// Stands in for the exchange of a job's heads in the head list. Names beginning with BGS count as
// job passes: BGS00007.01 is dropped, BG000001.01 stays. The result goes through Lege, which sorts
// it but does not tell the status file.
struct CKoepfeErsetzen final : IBgKopfErsetzen {
    explicit CKoepfeErsetzen(CKopfListeFake& l) : m_liste(l) {}
    void ErsetzeJobKoepfe(const std::vector<CBgKopfdaten>& koepfe) override
    {
        std::vector<CBgKopfdaten> a;
        for (const CBgKopfdaten& k : m_liste.m_a)
            if (k.m_strBgName.rfind("BGS", 0) != 0)
                a.push_back(k);
        a.insert(a.end(), koepfe.begin(), koepfe.end());
        m_liste.Lege(a);
    }
    void LadeJobKoepfe() override { ++m_nNeuGeladen; }
    CKopfListeFake& m_liste;
    int m_nNeuGeladen = 0;
};

// Reports the passes set up on the machine as name and place index. Places count from 0 here,
// while the error for an occupied place counts from 1.
struct CBelegung final : IRuestBelegung {
    std::vector<std::pair<std::string, int>> GeruestetePaesse() const override { return m_a; }
    std::vector<std::pair<std::string, int>> m_a;
};

std::string Cp(const std::string& utf8) { return plattform::AusUtf8(utf8); }

} // namespace

// Adds a job and a macro directory to the status fixture. Conversion, status file and head list
// share one error sink and one temporary directory, so a test can compare files, heads and errors
// after a conversion.
class JobDateiTest : public StatusDateiFixture {
protected:
    JobDateiTest()
    {
        fs::create_directories(m_strJob);
        fs::create_directories(m_strMakro);
        // M000123 has two parameter definitions and M000124 none, so a call of the second one is
        // complete without parameter fields.
        LegeMakro("M000123", "/*   QEX-Version : 3.0\r\nMacro-Name:Bohrung für Tür:01\r\n"
                             "Anzahl Macro-Parameter:2\r\n"
                             "Parameter Definition:Abstand:X-Relativ:2:0:6000000:100000:\r\n"
                             "Parameter Definition:Winkel:keine Achszuordnung:3:0:360:45:\r\n");
        LegeMakro("M000124", "/*   QEX-Version : 3.0\r\nMacro-Name:Nut\r\nAnzahl Macro-Parameter:0\r\n");
    }
    void LegeMakro(const std::string& name, const std::string& utf8) { m_tmp.Lege("makro/" + name, Cp(utf8)); }
    void LegeJob(const std::string& name, const std::string& bytes) { m_tmp.Lege("job/" + name, bytes); }
    // Hands out addresses of fixture members, so converters built from it work on the same
    // directories, head list and status file. The first three are all pointers to std::string:
    // swapping two of them still compiles.
    CJobDateiUmgebung JobUmgebung()
    {
        return {&m_strJob, &m_strAuftrag, &m_strMakro, &m_senke, &m_status, &m_ersetzen, &m_belegung, nullptr};
    }
    // The files of the order directory with their bytes.
    std::map<std::string, std::string> Auftrag() const
    {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(m_strAuftrag))
            m[e.path().filename().string()] = Bytes(e.path());
        return m;
    }

    std::string m_strJob = (m_tmp / "job").string();
    std::string m_strMakro = (m_tmp / "makro").string();
    CKoepfeErsetzen m_ersetzen{m_koepfe};
    CBelegung m_belegung;
};

// Runs a whole conversion over the leftovers of an older job. The old job's BGS00007.01 must
// vanish from directory and head list, BG000001.01 belongs to no job and must keep its bytes, and
// the two new passes must match the stored files.
TEST_F(JobDateiTest, WandeltDenJobByteGenau)
{
    LegeJob("Halle2.qex", Testdatei("Halle2.qex"));
    LegePassDatei("BGS00007.01", "alt");
    LegePassDatei("BG000001.01", "kein Job");
    m_koepfe.Lege({BgKopf("BGS00007.01", "000", "001"), BgKopf("BG000001.01", "000", "001")});

    CJobDatei job(JobUmgebung());
    ASSERT_EQ(job.Wandle("Halle2.qex"), 0);
    EXPECT_TRUE(m_senke.m_aFehler.empty());
    const std::map<std::string, std::string> erwartet = {{"BG000001.01", "kein Job"},
                                                         {"BGS00042.01", Testdatei("BGS00042.01")},
                                                         {"BGS00042.02", Testdatei("BGS00042.02")}};
    EXPECT_EQ(Auftrag(), erwartet);
    // The heads are sorted by name and '0' sorts before 'S', so index 0 is BG000001.01 and the new
    // passes follow at 1 and 2.
    ASSERT_EQ(m_koepfe.m_a.size(), 3u);
    EXPECT_EQ(m_koepfe.m_a[1].m_strBgName, "BGS00042.01");
    EXPECT_EQ(m_koepfe.m_a[1].m_strProfillaenge, " 123.4");
    EXPECT_EQ(m_koepfe.m_a[2].m_strSollAnzahl, "012");
    EXPECT_EQ(m_status.m_strAktuellerJob, "Halle2.qex");
    EXPECT_EQ(m_status.m_aEintraege.size(), 2u);
    EXPECT_TRUE(fs::exists(fs::path(m_strStatus) / "ST_Halle2"));
}

TEST_F(JobDateiTest, NeuWandelnBehaeltDieZaehlerDerStatusdatei)
{
    LegeJob("Halle2.qex", Testdatei("Halle2.qex"));
    CJobDatei job(JobUmgebung());
    ASSERT_EQ(job.Wandle("Halle2.qex"), 0);
    // Production counted two parts of the first pass.
    std::string st = Bytes(fs::path(m_strStatus) / "ST_Halle2");
    st.replace(st.find("BGS00042.01 000"), 15, "BGS00042.01 002");
    m_tmp.Lege("status/ST_Halle2", st);

    // The heads and entries in memory still say 000, so a count of 002 in the new pass file can
    // only come from the status file on disk.
    CJobDatei nochmal(JobUmgebung());
    ASSERT_EQ(nochmal.Wandle("Halle2.qex"), 0);
    EXPECT_EQ(Bytes(fs::path(m_strStatus) / "ST_Halle2"), st);
    EXPECT_NE(Bytes(fs::path(m_strAuftrag) / "BGS00042.01").find("Ist-Anzahl                   :002\r\n"),
              std::string::npos);
}

struct SSeitenFall {
    char cSeite;
    const char* paar;
    const char* seite;
    const char* achsen;
};

TEST_F(JobDateiTest, SeitenUndOrientierungen)
{
    // Each side has four pairs: one plain, one mirrored in Y, one in X, and one turned by 180
    // without mirroring. Side U differs in the last: ER stays at 0 and mirrors in both axes.
    const std::vector<SSeitenFall> faelle = {
        {'O', "AR", "oben:0", ""},        {'O', "AL", "oben:0", "Y-Achse"},   {'O', "ER", "oben:0", "X-Achse"},
        {'O', "EL", "oben:180", ""},      {'R', "AU", "rechts:0", ""},        {'R', "AO", "rechts:0", "Y-Achse"},
        {'R', "EU", "rechts:0", "X-Achse"}, {'R', "EO", "rechts:180", ""},    {'U', "AL", "unten:0", ""},
        {'U', "AR", "unten:0", "Y-Achse"}, {'U', "EL", "unten:0", "X-Achse"}, {'U', "ER", "unten:0", "X-Achse,Y-Achse"},
        {'L', "AO", "links:0", ""},       {'L', "AU", "links:0", "Y-Achse"},  {'L', "EO", "links:0", "X-Achse"},
        {'L', "EU", "links:180", ""},     {'A', "UR", "anfang:0", ""},        {'A', "UL", "anfang:0", "Y-Achse"},
        {'A', "OR", "anfang:0", "X-Achse"}, {'A', "OL", "anfang:180", ""},    {'E', "OR", "ende:0", ""},
        {'E', "OL", "ende:0", "Y-Achse"}, {'E', "UR", "ende:0", "X-Achse"},   {'E', "UL", "ende:180", ""},
    };
    // A valid pass line is exactly 69 characters long: 49 characters of data and 20 blanks.
    const std::string sZeile =
        "SA-471112   0042P123456.01/||\\L1  W005L01234E0000" + std::string(20, ' ');
    for (const SSeitenFall& f : faelle) {
        // AR and RA must give the same result, so the 24 rows make 48 runs.
        for (const bool bUmgekehrt : {false, true}) {
            const std::string paar = bUmgekehrt ? std::string{f.paar[1], f.paar[0]} : std::string(f.paar);
            SCOPED_TRACE(std::string(1, f.cSeite) + paar);
            CJobDatei job(JobUmgebung());
            // The pass line comes first, because a macro call adds its lines to the newest entry
            // of m_aDateien.
            ASSERT_EQ(job.WandleBgZeile(sZeile), 0);
            // The call reads as BS, macro number 000124, two more digits, the parameter count 00,
            // the side and the pair: 15 characters, after which parameter fields would begin.
            ASSERT_EQ(job.LeseMakroAufruf("BS00012400" + std::string("00") + f.cSeite + paar), 0);
            const std::vector<std::string>& z = job.m_aDateien.back().aZeilen;
            ASSERT_GE(z.size(), 4u);
            // Without parameters a call's block ends with side, mirror axes and parameter count,
            // which puts the side third from the end.
            EXPECT_EQ(z[z.size() - 3], plattform::Formatiere("%-29s:%s", "Bearbeitungsseite", f.seite));
            EXPECT_EQ(z[z.size() - 2], plattform::Formatiere("%-29s:%s", "Spiegelachsen", f.achsen));
        }
    }
    CJobDatei job(JobUmgebung());
    ASSERT_EQ(job.WandleBgZeile(sZeile), 0);
    // U is no valid partner of A on side O, and X is no side; both give number 20.
    EXPECT_EQ(job.LeseMakroAufruf("BS0001240000OAU"), 1);
    EXPECT_EQ(job.LeseMakroAufruf("BS0001240000XAR"), 1);
    ASSERT_EQ(m_senke.m_aFehler.size(), 2u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerNr, 20);
    EXPECT_EQ(m_senke.m_aFehler[1].m_nFehlerNr, 20);
}

struct SJobFehler {
    const char* name;
    std::vector<std::string> zeilen; // the job file after its first line
    short nNr;
    int nZeile;
    std::string zeilentext; // "*": the last line given
};

TEST_F(JobDateiTest, FehlerDerJobdatei)
{
    const std::string s = "SA-471112   0042P123456.01/||\\L1  W005L01234E0000" + std::string(20, ' ');
    // Overwrites characters from a zero-based column and keeps the length of 69, so that only the
    // changed field can be at fault. Column 12 holds the pass number, 16 the P, 34 the W, 38 the L
    // and 39 the length.
    auto mit = [&](std::size_t spalte, const std::string& text) {
        std::string z = s;
        z.replace(spalte, text.size(), text);
        return z;
    };
    // Macro files for one error each: name after the count, two names, kind 7, a definition with
    // three colons, no count line, three definitions for a call with four fields, an empty file,
    // and two parameters declared but one defined.
    LegeMakro("M000200", "/*   QEX-Version : 3.0\r\nAnzahl Macro-Parameter:0\r\nMacro-Name:Falsch\r\n");
    LegeMakro("M000201", "/*   QEX-Version : 3.0\r\nMacro-Name:A\r\nMacro-Name:B\r\n");
    LegeMakro("M000202", "/*   QEX-Version : 3.0\r\nMacro-Name:A\r\nAnzahl Macro-Parameter:1\r\n"
                         "Parameter Definition:a:b:7:0:\r\n");
    LegeMakro("M000203", "/*   QEX-Version : 3.0\r\nMacro-Name:A\r\nAnzahl Macro-Parameter:1\r\n"
                         "Parameter Definition:a:b:2\r\n");
    LegeMakro("M000204", "/*   QEX-Version : 3.0\r\nMacro-Name:A\r\n");
    LegeMakro("M000205", "/*   QEX-Version : 3.0\r\nMacro-Name:A\r\nAnzahl Macro-Parameter:3\r\n"
                         "Parameter Definition:a:b:2:0:\r\nParameter Definition:a:b:2:0:\r\n"
                         "Parameter Definition:a:b:2:0:\r\n");
    LegeMakro("M000206", "");
    LegeMakro("M000207", "/*   QEX-Version : 3.0\r\nMacro-Name:A\r\nAnzahl Macro-Parameter:2\r\n"
                         "Parameter Definition:a:b:2:0:\r\n");
    // Some errors quote only the parameter field at fault. In "Feld endet frueh" two fields are
    // announced: M00010 is complete, M001 lacks two characters and is quoted. Number 11 means that
    // call and macro file disagree on the count, as with 04 in the call against 3 in M000205.
    // Number 12 arises for M000207, which declares two parameters and defines one.
    const std::vector<SJobFehler> faelle = {
        {"nur Zeile 1", {}, 2, 1, ""},
        {"B vor der ersten Jobzeile", {"BS0001240000OAR"}, 2, 2, "*"},
        {"Laenge 68", {s.substr(0, 68)}, 2, 2, "*"},
        {"Laenge 70", {s + " "}, 2, 2, "*"},
        {"ohne P", {mit(16, "X")}, 2, 2, "*"},
        {"ohne W", {mit(34, "X")}, 2, 2, "*"},
        {"ohne L", {mit(38, "X")}, 2, 2, "*"},
        {"Laenge mit Blank", {mit(39, " 1234")}, 2, 2, "*"},
        {"Profiltyp mit Trenner", {mit(17, "123/56.01")}, 2, 2, "*"},
        {"BG-Nummer mit Zeichen", {mit(12, "12/.")}, 28, 2, "*"},
        {"fremde Zeile", {s, "X"}, 2, 3, "*"},
        {"kurze B-Zeile", {s, "BS00012400OAR"}, 2, 3, "*"},
        {"Makronummer mit Trenner", {s, "BS0../2400" "00OAR"}, 2, 3, "*"},
        {"Makrodatei fehlt", {s, "BS00099900" "00OAR"}, 1, 3, "*"},
        {"Makrodatei leer", {s, "BS00020600" "00OAR"}, 2, 3, "*"},
        {"Anzahl vor dem Namen", {s, "BS00020000" "00OAR"}, 2, 3, "*"},
        {"zweiter Name", {s, "BS00020100" "00OAR"}, 2, 3, "*"},
        {"Parameterart 7", {s, "BS00020200" "01OARM00010"}, 3, 3, "M00010"},
        {"Definition mit drei Doppelpunkten", {s, "BS00020300" "01OARM00010"}, 2, 3, "M00010"},
        {"Feld endet frueh", {s, "BS00012300" "02OARM00010M001"}, 2, 3, "M001"},
        {"Anzahl verschieden", {s, "BS00012300" "01OARM00010"}, 11, 3, "*"},
        {"Anzahl der Makrodatei verschieden", {s, "BS00020500" "04OARM00010M00010M00010M00010"}, 11, 3, "*"},
        {"zu wenige Definitionen", {s, "BS00020700" "02OARM00010M00010"}, 12, 3, "*"},
        {"ohne Parameterblock", {s, "BS00020400" "00OAR"}, 30, 3, "*"},
        {"kein M in Spalte 15", {s, "BS00012300" "02OAR 00010M00010"}, 31, 3, "*"},
        {"BG nicht in der Statusdatei", {}, 37, 2, "*"},
    };
    for (const SJobFehler& f : faelle) {
        SCOPED_TRACE(f.name);
        m_senke.m_aFehler.clear();
        std::vector<std::string> zeilen = f.zeilen;
        // This case needs an existing status file: the writer takes its passes from the head list,
        // which holds BGS00001.01 alone, so the pass in s has no entry there.
        if (f.nNr == 37) {
            // A status file that lists another pass only.
            m_koepfe.Lege({BgKopf("BGS00001.01", "000", "001")});
            ASSERT_EQ(m_status.SchreibeDatei("F.qex"), 0);
            zeilen = {s};
        }
        std::string bytes = "Kopf\r\n";
        for (const std::string& z : zeilen)
            bytes += Cp(z) + "\r\n";
        LegeJob("F.qex", bytes);
        CJobDatei job(JobUmgebung());
        EXPECT_EQ(job.Wandle("F.qex"), 1);
        ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
        const CFehlerDaten& d = m_senke.m_aFehler[0];
        EXPECT_EQ(d.m_nFehlerort, 3003);
        EXPECT_EQ(d.m_nFehlerNr, f.nNr);
        EXPECT_EQ(d.m_nZeile, f.nZeile);
        EXPECT_EQ(d.m_strDatei, "F.qex");
        // The last line is taken from the local copy, because f.zeilen is empty for number 37.
        EXPECT_EQ(d.m_strZeilentext, f.zeilentext == "*" ? zeilen.back() : f.zeilentext);
        EXPECT_TRUE(Auftrag().empty());
        fs::remove(fs::path(m_strStatus) / "ST_F");
    }
}

// The macro file declares two parameters but holds three definitions. The surplus one does no harm
// while the call supplies two fields; a third field makes the call fail.
TEST_F(JobDateiTest, ZuvieleDefinitionenUndNamen)
{
    const std::string s = "SA-471112   0042P123456.01/||\\L1  W005L01234E0000" + std::string(20, ' ');
    LegeMakro("M000205", "/*   QEX-Version : 3.0\r\nMacro-Name:A\r\nAnzahl Macro-Parameter:2\r\n"
                         "Parameter Definition:a:b:2:0:\r\nParameter Definition:a:b:2:0:\r\n"
                         "Parameter Definition:a:b:2:0:\r\n");
    CJobDatei job(JobUmgebung());
    ASSERT_EQ(job.WandleBgZeile(s), 0);
    // Two fields against three definitions: two assignments.
    ASSERT_EQ(job.LeseMakroAufruf("BS00020500" "02OARM00010M00020"), 0);
    // Field M00020 counts tenths, hence 2.0; U1 is the second parameter, as numbering starts at
    // U0.
    EXPECT_EQ(job.m_aDateien.back().aZeilen.back(), "Parameter Zuweisung          :a:b:2:U1=2.0");
    // Three fields: the third definition is one too many.
    EXPECT_EQ(job.LeseMakroAufruf("BS00020500" "02OARM00010M00020M00030"), 1);
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerNr, 12);

    // Job names: 19 characters pass, 20 or a separator give 14.
    for (const auto& [name, nNr] : std::vector<std::pair<std::string, short>>{
             {"123456789012345.qex", 1}, {"1234567890123456.qex", 14}, {"../x.qex", 14}}) {
        SCOPED_TRACE(name);
        m_senke.m_aFehler.clear();
        CJobDatei j(JobUmgebung());
        // No such job files exist. Number 1 for the 19-character name is therefore the missing
        // file and shows that the name check let it through.
        EXPECT_EQ(j.Wandle(name), 1);
        ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
        EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerNr, nNr);
    }
}

TEST_F(JobDateiTest, FehlschlagLaesstDieAltenDateien)
{
    LegePassDatei("BGS00007.01", "alt 7");
    // The number 0042 in F.qex belongs to this name, so pass files written before the third block
    // is read would show up as changed bytes.
    LegePassDatei("BGS00042.01", "alt 42");
    const std::map<std::string, std::string> vorher = Auftrag();
    m_koepfe.Lege({BgKopf("BGS00007.01", "000", "001")});
    const std::string s = "SA-471112   0042P123456.01/||\\L1  W005L01234E0000" + std::string(20, ' ');
    // The third block fails.
    LegeJob("F.qex", "Kopf\r\n" + s + "\r\n" + s + "\r\n" + s + "\r\nBS00099900" + "00OAR\r\n");
    CJobDatei job(JobUmgebung());
    EXPECT_EQ(job.Wandle("F.qex"), 1);
    EXPECT_EQ(Auftrag(), vorher);
    ASSERT_EQ(m_koepfe.m_a.size(), 1u);
    EXPECT_EQ(m_koepfe.m_a[0].m_strBgName, "BGS00007.01");

    // A pass of the old job set up on place 2: refused, nothing changed.
    m_senke.m_aFehler.clear();
    LegeJob("Halle2.qex", Testdatei("Halle2.qex"));
    // BG000001.01 is no job pass and does not block the conversion; BGS00007.01 does. Its place
    // index 1 is reported as place 2.
    m_belegung.m_a = {{"BG000001.01", 0}, {"BGS00007.01", 1}};
    ASSERT_EQ(m_status.SetzeAktuellenJob("Alt.qex"), 0);
    CJobDatei belegt(JobUmgebung());
    EXPECT_EQ(belegt.Wandle("Halle2.qex"), 1);
    // Production keeps counting against the job it runs.
    EXPECT_EQ(m_status.m_strAktuellerJob, "Alt.qex");
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerNr, 38);
    EXPECT_EQ(m_senke.m_aFehler[0].m_strInfo, "BGS00007.01");
    EXPECT_EQ(m_senke.m_aFehler[0].m_strWert, "2");
    EXPECT_EQ(Auftrag(), vorher);
}

TEST_F(JobDateiTest, SchreibfehlerLaedtDieKopflisteNeu)
{
    LegeJob("Halle2.qex", Testdatei("Halle2.qex"));
    LegePassDatei("BGS00007.01", "alt 7");
    const std::map<std::string, std::string> vorher = Auftrag();
    {
        // The argument is the number of bytes that can still be written, here none. It applies
        // until the end of the block.
        kervtest::CVollePlatte platte(0);
        CJobDatei job(JobUmgebung());
        EXPECT_EQ(job.Wandle("Halle2.qex"), 1);
    }
    EXPECT_EQ(Auftrag(), vorher);
    EXPECT_EQ(m_ersetzen.m_nNeuGeladen, 1);
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerNr, 1);
    EXPECT_EQ(m_senke.m_aFehler[0].m_strZeilentext, (fs::path(m_strAuftrag) / "BGS00042.01").string());
}

// Loading builds one list of passes and one of profiles. Lines starting with * are skipped, and
// the s1 after the blank line adds no fourth entry.
TEST_F(JobDateiTest, LadenOhneLueckenUndEinProfilJeNummer)
{
    const std::string s1 = "SA-471112   0042P123456.01/||\\L1  W005L01234E0000" + std::string(20, ' ');
    const std::string s2 = "SA-471113   0043P123456.02/||\\L1  W005L01234E0000" + std::string(20, ' ');
    const std::string s3 = "SA-471114   0044P654321.01/||\\L1  W005L01234E0000" + std::string(20, ' ');
    LegeJob("L.qex", "Kopf\r\n* eins\r\n* zwei\r\n" + s1 + "\r\nBS0001240000OAR\r\n* drin\r\nBS0001240100OAR\r\n" +
                         s2 + "\r\n" + s3 + "\r\n\r\n" + s1 + "\r\n");
    CJobDatei job(JobUmgebung());
    ASSERT_EQ(job.LeseJob(fs::path(m_strJob) / "L.qex"), 0);
    ASSERT_EQ(job.m_aBgEintraege.size(), 3u);
    EXPECT_EQ(job.m_aBgEintraege[0]->m_strZeile, s1);
    // The comment line between the two calls neither becomes a call nor ends the block.
    EXPECT_EQ(job.m_aBgEintraege[0]->m_astrMakroAufrufe,
              (std::vector<std::string>{"BS0001240000OAR", "BS0001240100OAR"}));
    EXPECT_EQ(job.m_aBgEintraege[2]->m_strProfilNummer, "654321");
    // Three passes but two profiles: s1 and s2 name 123456.01 and 123456.02, which share number
    // 123456.
    ASSERT_EQ(job.m_aProfile.size(), 2u);
    EXPECT_EQ(job.m_aProfile[0]->m_strProfilNummer, "123456");
    EXPECT_EQ(job.m_aProfile[1]->m_strProfilNummer, "654321");
    EXPECT_TRUE(m_senke.m_aFehler.empty());

    LegeJob("K.qex", "Kopf\r\n" + s1 + "\r\nX\r\n");
    EXPECT_EQ(job.LeseJob(fs::path(m_strJob) / "K.qex"), 1);
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerNr, 2);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nZeile, 3);
    EXPECT_EQ(m_senke.m_aFehler[0].m_strZeilentext, "X");
}

TEST_F(JobDateiTest, AlteMakrodateiWirdErstGewandelt)
{
    // Works on a copy, because the macro file itself is rewritten in the current layout before the
    // call uses it.
    fs::copy_file(fs::path(KERV_TESTDATEN) / "datenmodell" / "makro" / "M000010", fs::path(m_strMakro) / "M000010");
    const std::string s = "SA-471112   0042P123456.01/||\\L1  W005L01234E0000" + std::string(20, ' ');
    CJobDatei job(JobUmgebung());
    ASSERT_EQ(job.WandleBgZeile(s), 0);
    ASSERT_EQ(job.LeseMakroAufruf("BS00001000" "02OARM00050M00900"), 0);
    // Converting the macro file may report entries of its own; only errors of the job conversion,
    // location 3003, fail the test.
    for (const CFehlerDaten& d : m_senke.m_aFehler)
        EXPECT_NE(d.m_nFehlerort, 3003) << ::testing::PrintToString(d);
    const std::vector<std::string>& z = job.m_aDateien.back().aZeilen;
    const std::vector<std::string> block(z.end() - 7, z.end());
    // BS00001000 becomes M00001000. The fields count tenths: M00050 gives U0=5.0 and M00900 gives
    // U1=90.0.
    EXPECT_EQ(block, (std::vector<std::string>{
                         "",
                         "Macro-Aufruf                 :Bohrung für Tür:M00001000",
                         "Bearbeitungsseite            :oben:0",
                         "Spiegelachsen                :",
                         "Anzahl Macro-Parameter       :2",
                         "Parameter Zuweisung          :Abstand:X-Relativ:2:U0=5.0",
                         "Parameter Zuweisung          :Winkel:keine Achszuordnung:3:U1=90.0"}));
    EXPECT_EQ(Bytes(fs::path(m_strMakro) / "M000010"),
              Bytes(fs::path(KERV_TESTDATEN) / "datenmodell" / "makro" / "M000010.erwartet"));
}
