// The job status file: its bytes, its reader's checks, the current-job marker, counting
// finished parts and updating one pass's line.
#include "StatusDateiFixture.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "testhilfe/VollePlatte.h"

#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

std::string Golden(const char* name)
{
    return plattform::LeseDateiBytes(fs::path(KERV_TESTDATEN) / "jobs" / name).value_or("<fehlt>");
}

// Two job passes, one with "ß" and a blank in its info and blank-padded numbers as the job
// conversion hands them over, one with empty order and position numbers; and a pass of no job.
std::vector<CBgKopfdaten> ZweiJobKoepfe()
{
    // Neither sorted nor trimmed, so the tests can see that entries come out in name order and
    // without the padding of "A-4711    ".
    return {BgKopf("BGS00012.01", "002", "005", "A-4711    ", "12  ", "Maß 12 li"),
            BgKopf("BG123456.01", "001", "009", "X", "Y", "kein Job"),
            BgKopf("BGS00007.01", "000", "010", "", "", "Stahl")};
}

CStatusEintrag Eintrag(const std::string& name, const std::string& ist, const std::string& soll,
                       const std::string& auftrag, const std::string& position, const std::string& info)
{
    return {name, ist, soll, auftrag, position, info};
}

} // namespace

// Must stay outside the unnamed namespace: GoogleTest finds PrintTo by argument-dependent lookup
// in the namespace of CStatusEintrag. It lets a failed comparison show entries as status file
// lines.
void PrintTo(const CStatusEintrag& e, std::ostream* os)
{
    *os << '[' << e.Zeile() << ']';
}

class StatusDateiTest : public StatusDateiFixture {};

// Writes the file from the head list, then checks three results: the bytes on disk, the writer's
// own entries and those of a second object that only reads. BG123456.01 belongs to no job and
// appears in none of them.
TEST_F(StatusDateiTest, SchreibtDieJobKoepfeByteGenauUndLiestSieZurueck)
{
    m_koepfe.Lege(ZweiJobKoepfe());
    ASSERT_EQ(m_status.SchreibeDatei("Auftrag7.qex"), 0);
    EXPECT_EQ(Bytes(fs::path(m_strStatus) / "ST_Auftrag7"), Golden("ST_Auftrag7"));
    EXPECT_EQ(Bytes(Marker()), "Auftrag7.qex");
    EXPECT_EQ(m_status.m_strAktuellerJob, "Auftrag7.qex");

    const std::vector<CStatusEintrag> erwartet = {
        Eintrag("BGS00007.01", "000", "010", "", "", "Stahl"),
        Eintrag("BGS00012.01", "002", "005", "A-4711", "12", "Maß 12 li")};
    EXPECT_EQ(m_status.m_aEintraege, erwartet);

    CStatusDatei leser(Umgebung());
    ASSERT_EQ(leser.LeseDatei("Auftrag7.qex"), 0);
    EXPECT_EQ(leser.m_aEintraege, erwartet);
    EXPECT_EQ(leser.m_strAktuellerJob, "Auftrag7.qex");
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

// A head list without job passes still gives a valid file of header lines only, and the reader
// must accept it without entries.
TEST_F(StatusDateiTest, OhneJobKoepfeSiebenZeilenMitNullen)
{
    m_koepfe.Lege({BgKopf("BG123456.01", "001", "009")});
    ASSERT_EQ(m_status.SchreibeDatei("Leer"), 0);
    EXPECT_EQ(Bytes(fs::path(m_strStatus) / "ST_Leer"), Golden("ST_Leer"));
    ASSERT_EQ(m_status.LeseDatei("Leer"), 0);
    EXPECT_TRUE(m_status.m_aEintraege.empty());
    EXPECT_EQ(m_status.m_strAktuellerJob, "Leer");
}

// The extension is cut from the job name, not from the path. Auftrag7 has none, so a search for
// the last dot over the whole path would cut at st.d.
TEST_F(StatusDateiTest, EinPunktImStatusverzeichnisBleibtImPfad)
{
    // The environment holds the address of m_strStatus, so m_status uses the new directory from
    // here on.
    m_strStatus = (m_tmp / "st.d").string();
    fs::create_directories(m_strStatus);
    m_koepfe.Lege(ZweiJobKoepfe());
    ASSERT_EQ(m_status.SchreibeDatei("Auftrag7"), 0);
    EXPECT_TRUE(fs::exists(m_tmp / "st.d" / "ST_Auftrag7"));
    ASSERT_EQ(m_status.LeseDatei("Auftrag7"), 0);
    EXPECT_EQ(m_status.m_aEintraege.size(), 2u);
}

// One blank separates two fields and the info takes the rest of the line. In "BGS00003.02 004 005
// Info" the three blanks after 005 enclose an empty order number and an empty position number; in
// "A P  x" the second blank after P already belongs to the info, which becomes " x".
TEST_F(StatusDateiTest, LesenDerEintragszeilenNachSpalten)
{
    // Entry lines as another program may have written them: both numbers empty, the info with
    // blanks, and an info text that starts with a blank.
    m_tmp.Lege("status/ST_J",
               plattform::AusUtf8("Job-Datei                     :J.qex\r\n"
                                  "Bearbeitungsstatus            :in Bearbeitung   \r\n"
                                  "Anzahl Bearbeitungsgänge      :    3\r\n"
                                  "Anzahl Teile                  :    15\r\n"
                                  "Anzahl bearbeitete Teile      :     2\r\n"
                                  "Wandlungsdatum                :05.03.27 07:08:09\r\n"
                                  "\r\n"
                                  "BGS00003.02 004 005   Info mit  zwei Blanks\r\n"
                                  "BGS00001.01 001 005 7 3 \r\n"
                                  "BGS00002.01 000 005 A P  x\r\n"));
    ASSERT_EQ(m_status.LeseDatei("J.qex"), 0);
    const std::vector<CStatusEintrag> erwartet = {
        Eintrag("BGS00001.01", "001", "005", "7", "3", ""),
        Eintrag("BGS00002.01", "000", "005", "A", "P", " x"),
        Eintrag("BGS00003.02", "004", "005", "", "", "Info mit  zwei Blanks")};
    EXPECT_EQ(m_status.m_aEintraege, erwartet);
}

// A job without a status file is a normal case: reading returns 0 and reports nothing, yet it
// drops the entries and the current job and deletes the marker of the job before.
TEST_F(StatusDateiTest, OhneStatusdateiKeinJobUndKeinMarker)
{
    m_koepfe.Lege(ZweiJobKoepfe());
    ASSERT_EQ(m_status.SchreibeDatei("Alt"), 0);
    ASSERT_TRUE(fs::exists(Marker()));
    EXPECT_EQ(m_status.LeseDatei("Neu.qex"), 0);
    EXPECT_TRUE(m_status.m_aEintraege.empty());
    EXPECT_EQ(m_status.m_strAktuellerJob, "");
    EXPECT_FALSE(fs::exists(Marker()));
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

// One damaged status file with the location, number and line of the error it must give. The
// location tells the stage: 3003 reading the header, 3004 the count line, 3006 the comparison of
// counts, 3007 an entry line.
struct SKaputteDatei {
    const char* name;
    std::string inhalt; // empty: a directory stands in its place
    int nOrt;
    short nNr;
    int nZeile;
};

TEST_F(StatusDateiTest, KaputteDateienWerdenAbgewiesen)
{
    const std::string kopf = "Job-Datei                     :J\r\n"
                             "Bearbeitungsstatus            :in Bearbeitung   \r\n";
    // Written straight in the code page of the file, where ä is the single byte e4. The escape
    // ends at n, which is no hexadecimal digit.
    const std::string anzahl = "Anzahl Bearbeitungsg\xe4nge      :    1\r\n";
    const std::string rest = "Anzahl Teile                  :     5\r\n"
                             "Anzahl bearbeitete Teile      :     1\r\n"
                             "Wandlungsdatum                :05.03.27 07:08:09\r\n"
                             "\r\n";
    const std::string gut = "BGS00001.01 001 005 A P I\r\n";
    const std::vector<SKaputteDatei> faelle = {
        {"unlesbar", "", 3003, 1, 0},
        {"Kopfzeile fehlt", kopf + anzahl + rest.substr(0, rest.find("Wandlungs")), 3003, 2, 5},
        {"leere Datei", "x", 3003, 2, 1},
        {"Zeile 3 ohne Doppelpunkt", kopf + "Anzahl Bearbeitungsg\xe4nge          1\r\n" + rest + gut, 3004, 2, 3},
        {"Zeile 3 ohne Bezeichnung", kopf + "Anzahl BG                     :    1\r\n" + rest + gut, 3006, 2, 7},
        {"Anzahl passt nicht", kopf + anzahl + rest + gut + gut, 3006, 2, 7},
        {"Anzahl fehlt in Zeile 3", kopf + "Anzahl Bearbeitungsg\xe4nge      :  \r\n" + rest, 3006, 2, 7},
        {"Blank im Namen", kopf + anzahl + rest + "BGS0001.01  001 005 A P I\r\n", 3007, 2, 7},
        {"Blank in der Ist-Anzahl", kopf + anzahl + rest + "BGS00001.01 01  005 A P I\r\n", 3007, 2, 7},
        {"Soll-Anzahl zu lang", kopf + anzahl + rest + "BGS00001.01 001 0050 A P I\r\n", 3007, 2, 7},
        {"Zeile endet nach der Soll-Anzahl", kopf + anzahl + rest + "BGS00001.01 001 005\r\n", 3007, 2, 7},
        {"leere Eintragszeile", kopf + anzahl + rest + "\r\n", 3007, 2, 7},
    };
    for (const SKaputteDatei& f : faelle) {
        SCOPED_TRACE(f.name);
        m_senke.m_aFehler.clear();
        const fs::path pfad = fs::path(m_strStatus) / "ST_J";
        fs::remove_all(pfad);
        // A directory in place of the file makes reading fail. The next row finds it still there,
        // hence the removal before each case.
        if (f.inhalt.empty())
            fs::create_directory(pfad);
        else
            m_tmp.Lege("status/ST_J", f.inhalt);
        // Sets current job and marker before each read, so the checks below prove that the failed
        // read removed them.
        ASSERT_EQ(m_status.SetzeAktuellenJob("J"), 0);

        EXPECT_EQ(m_status.LeseDatei("J"), 1);
        ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
        const CFehlerDaten& d = m_senke.m_aFehler[0];
        EXPECT_EQ(d.m_nFehlerort, f.nOrt);
        EXPECT_EQ(d.m_nFehlerNr, f.nNr);
        EXPECT_EQ(d.m_nZeile, f.nZeile);
        EXPECT_EQ(d.m_strZeilentext, f.nNr == 1 ? pfad.string() : "");
        EXPECT_TRUE(m_status.m_aEintraege.empty());
        EXPECT_EQ(m_status.m_strAktuellerJob, "");
        EXPECT_FALSE(fs::exists(Marker()));
    }
}

// Counting: a place holding one pass of a job with its head, its status line and its file.
class ZaehlenTest : public StatusDateiFixture {
protected:
    // The order matters: SchreibeDatei takes its passes from the head list, so the heads come
    // first. The place gets a copy of the head, which counting has to update beside the list.
    // Sorted by name, the list is BG000001.01, BGS00007.01, BGS00012.01.
    void SetUp() override
    {
        m_koepfe.Lege({BgKopf("BGS00007.01", "000", "010", "", "", "Stahl"),
                       BgKopf("BGS00012.01", "004", "005", "A-4711", "12", "Maß 12 li"),
                       BgKopf("BG000001.01", "000", "003")});
        m_pass = LegePassDatei("BGS00012.01", PassDatei("BGS00012.01", "005", "004"));
        ASSERT_EQ(m_status.SchreibeDatei("Auftrag7.qex"), 0);
        m_platz.m_nAnzahlBg = 1;
        m_platz.m_apBgDaten[0] = std::make_unique<CBgDaten>();
        m_platz.m_apBgDaten[0]->m_Kopfdaten = m_koepfe.m_a[2];
        ASSERT_EQ(m_koepfe.m_a[2].m_strBgName, "BGS00012.01");
    }
    std::string Statusdatei() const { return Bytes(fs::path(m_strStatus) / "ST_Auftrag7"); }
    const CBgKopfdaten& Kopf12() const { return m_koepfe.m_a[2]; }

    fs::path m_pass;
    CAufspannplatz m_platz;
};

// Count 4 of 5 may rise to 5, but not to 6. A counted part must reach four places: head list, the
// copy on the place, pass file and status file.
TEST_F(ZaehlenTest, DasLetzteTeilUndEinesZuviel)
{
    const std::string passVorher = Bytes(m_pass);
    ASSERT_EQ(m_status.ErhoeheIstAnzahl(m_platz), 0);
    EXPECT_TRUE(m_senke.m_aFehler.empty());
    EXPECT_EQ(Kopf12().m_strIstAnzahl, "005");
    EXPECT_EQ(m_platz.m_apBgDaten[0]->m_Kopfdaten.m_strIstAnzahl, "005");
    std::string passErwartet = passVorher;
    passErwartet.replace(passErwartet.find(":004"), 4, ":005");
    EXPECT_EQ(Bytes(m_pass), passErwartet);
    EXPECT_NE(Statusdatei().find("\r\nBGS00012.01 005 005 A-4711 12 Ma\xdf 12 li\r\n"), std::string::npos);
    CStatusDatei leser(Umgebung());
    ASSERT_EQ(leser.LeseDatei("Auftrag7.qex"), 0);
    // Index 1 here but 2 in the head list, since the entries leave out BG000001.01.
    EXPECT_EQ(leser.m_aEintraege[1].m_strIstAnzahl, "005");

    const std::string statusVorher = Statusdatei();
    passErwartet = Bytes(m_pass);
    // The second part would make 6 of 5. The error gives both numbers without leading zeros, and
    // heads and files keep their state.
    EXPECT_EQ(m_status.ErhoeheIstAnzahl(m_platz), 1);
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    const CFehlerDaten& d = m_senke.m_aFehler[0];
    EXPECT_EQ(std::make_tuple(d.m_nFehlerort, d.m_nFehlerNr, d.m_nZeile, d.m_strInfo, d.m_strWert),
              std::make_tuple(3010, short(14), 0, std::string("Ist-Anzahl = 6"), std::string("Soll-Anzahl = 5")));
    EXPECT_EQ(Kopf12().m_strIstAnzahl, "005");
    EXPECT_EQ(Bytes(m_pass), passErwartet);
    EXPECT_EQ(Statusdatei(), statusVorher);
}

struct SZaehlFall {
    const char* name;
    std::string passDatei; // "-": no pass file
    std::string bgName;    // the pass on the place
    int nOrt;
    short nNr;
    std::string info, wert, zeilentext;
};

// The head stands at 004, so counting tries for 5 and checks it against the numbers in the pass
// file. A mismatch must be refused without changing pass file, status file, head list or place.
TEST_F(ZaehlenTest, AbgewieseneZaehlungAendertNichts)
{
    const std::string gut = PassDatei("BGS00012.01", "005", "004");
    auto ohne = [&](const char* wort) {
        std::string s = gut;
        const std::size_t p = s.find(wort);
        s.erase(p, s.find('\n', p) + 1 - p);
        return s;
    };
    auto mit = [&](const std::string& alt, const std::string& neu) {
        std::string s = gut;
        s.replace(s.find(alt), alt.size(), neu);
        return s;
    };
    // Ist-Anzahl 003 in the file does not lead to 5 and is reported as 5 against 3. With a file
    // limit of 004 the new count 5 is already too high, so the error names Ist-Anzahl; with 007
    // the count fits and the two limits are reported, 5 against 7. Soll-Anzahl has to come before
    // Ist-Anzahl in the file. In the row without its colon the old value stays behind the new
    // text, giving 005005.
    const std::vector<SZaehlFall> faelle = {
        {"Ist-Anzahl der Datei bearbeitet", mit(":004", ":003"), "BGS00012.01", 3010, 2, "Ist-Anzahl = 5",
         "Ist-Anzahl-Datei = 3", ""},
        {"ohne Soll-Anzahl", ohne("Soll-Anzahl"), "BGS00012.01", 3010, 2, "", "", ""},
        {"ohne Ist-Anzahl", ohne("Ist-Anzahl"), "BGS00012.01", 3010, 2, "", "", ""},
        {"Soll-Anzahl erst nach der Ist-Anzahl", ohne("Soll-Anzahl") + "Soll-Anzahl:005\r\n", "BGS00012.01",
         3010, 2, "", "", ""},
        {"Soll-Anzahlen verschieden", mit(":005", ":007"), "BGS00012.01", 3010, 2, "Soll-Anzahl = 5",
         "Soll-Anzahl-Datei = 7", ""},
        {"Datei-Soll zu klein", mit(":005", ":004"), "BGS00012.01", 3010, 2, "Ist-Anzahl = 5",
         "Soll-Anzahl-Datei = 4", ""},
        {"Soll-Anzahl ohne Doppelpunkt", mit("Soll-Anzahl                   :", "Soll-Anzahl 005"), "BGS00012.01",
         3010, 2, "", "", "Soll-Anzahl 005005"},
        {"Ist-Anzahl ohne Doppelpunkt", mit("Ist-Anzahl                    :004", "Ist-Anzahl 004"), "BGS00012.01",
         3011, 2, "", "", "Ist-Anzahl 004"},
        {"keine BG-Datei", "-", "BGS00012.01", 3010, 1, "", "", "*"},
        {"BG nicht in der Kopfliste", gut, "BGS00099.01", 3010, 14, "BGS00099.01", "", ""},
    };
    for (const SZaehlFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_senke.m_aFehler.clear();
        fs::remove(m_pass);
        if (f.passDatei != "-")
            LegePassDatei("BGS00012.01", f.passDatei);
        m_platz.m_apBgDaten[0]->m_Kopfdaten.m_strBgName = f.bgName;
        // Without a pass file this is "<fehlt>", so the later comparison also shows that none was
        // created.
        const std::string passVorher = Bytes(m_pass);
        const std::string statusVorher = Statusdatei();
        const std::vector<CBgKopfdaten> koepfeVorher = m_koepfe.m_a;

        EXPECT_EQ(m_status.ErhoeheIstAnzahl(m_platz), 1);
        ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
        const CFehlerDaten& d = m_senke.m_aFehler[0];
        EXPECT_EQ(d.m_nFehlerort, f.nOrt);
        EXPECT_EQ(d.m_nFehlerNr, f.nNr);
        EXPECT_EQ(d.m_strInfo, f.info);
        EXPECT_EQ(d.m_strWert, f.wert);
        EXPECT_EQ(d.m_strZeilentext, f.zeilentext == "*" ? m_pass.string() : f.zeilentext);
        EXPECT_EQ(Bytes(m_pass), passVorher);
        EXPECT_EQ(Statusdatei(), statusVorher);
        for (std::size_t i = 0; i < koepfeVorher.size(); ++i)
            EXPECT_EQ(m_koepfe.m_a[i].m_strIstAnzahl, koepfeVorher[i].m_strIstAnzahl);
        EXPECT_EQ(m_platz.m_apBgDaten[0]->m_Kopfdaten.m_strIstAnzahl, "004");
    }
}

// Walks through the write order, pass file and then status file, with a failure at each.
TEST_F(ZaehlenTest, SchreibfehlerLassenDieAltenDateien)
{
    const std::string passVorher = Bytes(m_pass);
    const std::string statusVorher = Statusdatei();
    {
        // The pass file is written first: failing there counts nothing.
        kervtest::CVollePlatte platte(0);
        EXPECT_EQ(m_status.ErhoeheIstAnzahl(m_platz), 1);
    }
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerort, 3010);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerNr, 1);
    EXPECT_EQ(Bytes(m_pass), passVorher);
    EXPECT_EQ(Statusdatei(), statusVorher);
    EXPECT_EQ(Kopf12().m_strIstAnzahl, "004");

    {
        // Failing at the status file leaves it as it was; the count stands in the pass file and
        // the head list, and the next update of the pass brings the line up to date.
        kervtest::CVollePlatte platte(passVorher.size());
        // The budget is the size of the pass file. The new one is just as long, since :004 becomes
        // :005, so it fits and the next write fails. The result is 0 all the same, as the part has
        // been counted.
        EXPECT_EQ(m_status.ErhoeheIstAnzahl(m_platz), 0);
    }
    EXPECT_EQ(Statusdatei(), statusVorher);
    EXPECT_EQ(Kopf12().m_strIstAnzahl, "005");
    EXPECT_NE(Bytes(m_pass).find(":005"), std::string::npos);
    ASSERT_EQ(m_status.AktualisiereBg(Kopf12()), 0);
    EXPECT_NE(Statusdatei().find("BGS00012.01 005 005"), std::string::npos);
}

TEST_F(ZaehlenTest, AktualisierenEinerZeile)
{
    // A longer info text: the file is rewritten and the line after it stays intact.
    CBgKopfdaten k = m_koepfe.m_a[1];
    ASSERT_EQ(k.m_strBgName, "BGS00007.01");
    k.m_strInfoDaten = "Stahl, jetzt mit längerem Text";
    ASSERT_EQ(m_status.AktualisiereBg(k), 0);
    std::string erwartet = Golden("ST_Auftrag7");
    // The stored file was made with 002 finished parts for BGS00012.01, while this fixture starts
    // at 004. Entry and total are therefore adapted, and only the info text comes from the update.
    erwartet.replace(erwartet.find("BGS00012.01 002"), 15, "BGS00012.01 004");
    erwartet.replace(erwartet.find("Stahl"), 5, plattform::AusUtf8(k.m_strInfoDaten));
    erwartet.replace(erwartet.find("     2\r\n"), 8, "     4\r\n");
    EXPECT_EQ(Statusdatei(), erwartet);
    EXPECT_EQ(m_status.m_aEintraege[0].m_strInfoDaten, k.m_strInfoDaten);

    // A write failure leaves the old file.
    const std::string vorher = Statusdatei();
    {
        kervtest::CVollePlatte platte(0);
        k.m_strIstAnzahl = "001";
        // Updating a line reports the failed write with 1, unlike counting, which returns 0 once
        // the pass file is written.
        EXPECT_EQ(m_status.AktualisiereBg(k), 1);
    }
    EXPECT_EQ(Statusdatei(), vorher);

    // A pass of no job never touches the file; a new job pass rewrites the whole file.
    EXPECT_EQ(m_status.AktualisiereBg(BgKopf("BG000001.01", "001", "003")), 0);
    EXPECT_EQ(Statusdatei(), vorher);
    // Goes through the head list, which takes in the new head before it tells the status file; the
    // rewritten file then lists the new pass in its sorted position.
    m_koepfe.AktualisiereKopf(BgKopf("BGS00008.01", "000", "002"));
    EXPECT_EQ(m_status.m_aEintraege.size(), 3u);
    // Order number, position number and info are empty, which leaves their three separating blanks
    // at the end of the line.
    EXPECT_NE(Statusdatei().find("\r\nBGS00008.01 000 002   \r\nBGS00012.01"), std::string::npos) << Statusdatei();
}

// The job's total of finished parts in header line 5 follows every count, rewritten in place at
// its fixed width so that the file keeps its length.
TEST_F(ZaehlenTest, SummeDerBearbeitetenTeileFolgtDenZaehlungen)
{
    // schritt returns void because ASSERT_EQ needs that in a lambda. A failing assertion leaves
    // only the lambda, and the checks after it still run.
    struct SFall {
        const char* name;
        std::function<void()> schritt;
        const char* summe; // line 5 after the step
    };
    const std::string statusAnfang = Statusdatei();
    // Start is 0 for BGS00007.01 and 4 for BGS00012.01. One part gives 0+5, one on each pass 1+5,
    // and lowering the second head to 001 gives 0+1. The last row puts a stale total of 0 into the
    // file: 5 after one more part shows that the total is summed from the entries and not raised
    // by one.
    const std::vector<SFall> faelle = {
        {"ein Teil gezählt", [&] { ASSERT_EQ(m_status.ErhoeheIstAnzahl(m_platz), 0); }, "     5"},
        {"zwei Gänge auf dem Platz",
         [&] {
             LegePassDatei("BGS00007.01", PassDatei("BGS00007.01", "010", "000"));
             m_platz.m_nAnzahlBg = 2;
             m_platz.m_apBgDaten[1] = std::make_unique<CBgDaten>();
             m_platz.m_apBgDaten[1]->m_Kopfdaten = m_koepfe.m_a[1];
             ASSERT_EQ(m_status.ErhoeheIstAnzahl(m_platz), 0);
         },
         "     6"},
        {"Kopf mit kleinerer Ist-Anzahl",
         [&] {
             CBgKopfdaten k = Kopf12();
             k.m_strIstAnzahl = "001";
             m_koepfe.AktualisiereKopf(k);
         },
         "     1"},
        {"veraltete Summe aus einer älteren Datei",
         [&] {
             std::string s = Statusdatei();
             s.replace(s.find(":     4\r\nWandlungsdatum"), 7, ":     0");
             m_tmp.Lege("status/ST_Auftrag7", s);
             ASSERT_EQ(m_status.LeseDatei("Auftrag7.qex"), 0);
             ASSERT_EQ(m_status.ErhoeheIstAnzahl(m_platz), 0);
         },
         "     5"},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_senke.m_aFehler.clear();
        // Each row starts from the same heads, pass file, status file and place. Lege tells the
        // status file nothing, so its entries are brought back by reading the file.
        m_koepfe.Lege({BgKopf("BGS00007.01", "000", "010", "", "", "Stahl"),
                       BgKopf("BGS00012.01", "004", "005", "A-4711", "12", "Maß 12 li"),
                       BgKopf("BG000001.01", "000", "003")});
        LegePassDatei("BGS00012.01", PassDatei("BGS00012.01", "005", "004"));
        m_tmp.Lege("status/ST_Auftrag7", statusAnfang);
        ASSERT_EQ(m_status.LeseDatei("Auftrag7.qex"), 0);
        m_platz.m_nAnzahlBg = 1;
        m_platz.m_apBgDaten[0]->m_Kopfdaten = Kopf12();

        f.schritt();
        EXPECT_TRUE(m_senke.m_aFehler.empty());
        const std::string datei = Statusdatei();
        EXPECT_EQ(datei.size(), statusAnfang.size());
        const std::size_t p = datei.find("Anzahl bearbeitete Teile      :");
        ASSERT_NE(p, std::string::npos);
        // Keyword, padding and colon take 31 characters; the value runs from there to the line
        // end.
        EXPECT_EQ(datei.substr(p + 31, datei.find('\r', p) - p - 31), f.summe);
        // Everything but line 5 and the counted entries stays as it was.
        const std::size_t p5 = statusAnfang.find("Anzahl bearbeitete Teile");
        EXPECT_EQ(datei.substr(0, p5), statusAnfang.substr(0, p5));
    }
}

// Two ways an update finds no line: the entry is known but its line is gone from the file, or no
// job is current.
TEST_F(ZaehlenTest, LinieFehltOderKeinJob)
{
    // The line of an entry is missing from the file: 3011/8.
    std::string s = Statusdatei();
    // Cuts from the start of one entry to the start of the next, so the line end goes too. The
    // entry in memory remains.
    s.erase(s.find("BGS00007.01"), s.find("BGS00012.01") - s.find("BGS00007.01"));
    m_tmp.Lege("status/ST_Auftrag7", s);
    EXPECT_EQ(m_status.AktualisiereBg(m_koepfe.m_a[1]), 1);
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerort, 3011);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerNr, 8);
    EXPECT_EQ(m_senke.m_aFehler[0].m_strInfo, "BGS00007.01");

    m_status.SetzeAktuellenJob();
    EXPECT_EQ(m_status.AktualisiereBg(m_koepfe.m_a[1]), 1);
    ASSERT_EQ(m_senke.m_aFehler.size(), 2u);
    EXPECT_EQ(m_senke.m_aFehler[1].m_nFehlerort, 3010);
    EXPECT_EQ(m_senke.m_aFehler[1].m_nFehlerNr, 1);
    EXPECT_EQ(m_senke.m_aFehler[1].m_strDatei, "Jobdatei kann nicht geöffnet werden oder ist nicht vorhanden!");
    EXPECT_EQ(m_status.ErhoeheIstAnzahl(m_platz), 0); // the pass file counts; the line has no job
    EXPECT_EQ(m_senke.m_aFehler.size(), 3u);
}

// SchreibeDatei writes the status file first and the marker second. A failure of either one
// returns 1 and leaves no job current, even where the old status file survives.
TEST_F(StatusDateiTest, SchreibfehlerDerStatusdateiUndDesMarkers)
{
    m_koepfe.Lege(ZweiJobKoepfe());
    ASSERT_EQ(m_status.SchreibeDatei("Auftrag7.qex"), 0);
    const std::string vorher = Bytes(fs::path(m_strStatus) / "ST_Auftrag7");
    m_koepfe.m_a[0].m_strIstAnzahl = "003";
    {
        kervtest::CVollePlatte platte(0);
        EXPECT_EQ(m_status.SchreibeDatei("Auftrag7.qex"), 1);
    }
    EXPECT_EQ(Bytes(fs::path(m_strStatus) / "ST_Auftrag7"), vorher);
    EXPECT_EQ(m_status.m_strAktuellerJob, "");
    EXPECT_TRUE(m_status.m_aEintraege.empty());
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerort, 3010);
    EXPECT_EQ(m_senke.m_aFehler[0].m_nFehlerNr, 1);

    // The status file is written, the marker is not: no job is current.
    {
        // The rewritten status file is as long as the old one and uses up this budget, so the
        // marker gets no byte.
        kervtest::CVollePlatte platte(vorher.size());
        EXPECT_EQ(m_status.SchreibeDatei("Auftrag7.qex"), 1);
    }
    EXPECT_FALSE(fs::exists(Marker()));
    EXPECT_EQ(m_status.m_strAktuellerJob, "");
}

struct SMarkerFall {
    const char* name;
    std::string marker; // "-": none
    int nErgebnis;
    std::string job;
    bool bMarkerDanach;
    int nFehler;
};

// At start the marker decides which job is current. A marker whose job has no status file is a
// normal case with result 0; a missing marker gives 1 without an error, and an unusable name gives
// 1 with one error. In these cases no job is current and no marker remains.
TEST_F(StatusDateiTest, AktuellerJobBeimStart)
{
    m_koepfe.Lege(ZweiJobKoepfe());
    ASSERT_EQ(m_status.SchreibeDatei("Auftrag7.qex"), 0);
    const std::vector<SMarkerFall> faelle = {
        {"ohne Zeilenende", "Auftrag7.qex", 0, "Auftrag7.qex", true, 0},
        {"mit Zeilenende", "Auftrag7.qex\r\n", 0, "Auftrag7.qex", true, 0},
        {"Job ohne Statusdatei", "Weg.qex", 0, "", false, 0},
        {"kein Marker", "-", 1, "", false, 0},
        {"Pfad im Namen", "../Auftrag7.qex", 1, "", false, 1},
        {"Steuerzeichen im Namen", std::string("Auf\x01trag7.qex"), 1, "", false, 1},
        {"leerer Marker", "", 1, "", false, 1},
    };
    for (const SMarkerFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_senke.m_aFehler.clear();
        fs::remove(Marker());
        if (f.marker != "-")
            m_tmp.Lege(Marker().lexically_relative(m_tmp.Pfad()), f.marker);
        // A new object, as after a program start: job and entries can come only from the files.
        CStatusDatei start(Umgebung());
        EXPECT_EQ(start.LeseAktuellenJob(), f.nErgebnis);
        EXPECT_EQ(start.m_strAktuellerJob, f.job);
        EXPECT_EQ(start.m_aEintraege.size(), f.job.empty() ? 0u : 2u);
        EXPECT_EQ(fs::exists(Marker()), f.bMarkerDanach);
        if (f.bMarkerDanach) {
            // Holds for the row with a line end too: the marker is rewritten as the bare name.
            EXPECT_EQ(Bytes(Marker()), "Auftrag7.qex");
        }
        EXPECT_EQ(m_senke.m_aFehler.size(), static_cast<std::size_t>(f.nFehler));
    }
}
