// The profile file: the writer against a file derived by hand, the reader's edge cases and
// error records, the upgrade of older files and a write that fails half-way.
#include "testhilfe/TempVerzeichnis.h"
#include "kern/profile/ProfilDaten.h"

#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"

#include "testhilfe/FehlerSammler.h"
#include "testhilfe/VollePlatte.h"

#include <gtest/gtest.h>
#include <optional>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace profildateitest {

namespace fs = std::filesystem;

namespace {

// Exercises CProfilDaten's file reading and writing against real files in a temporary directory.
// The usual path takes the golden file's lines, changes one of them, writes the bytes back and
// runs LeseDatei on the result; the checks then look at the record's fields, its error record, the
// collected reports and the bytes left on disk. Writing is checked the other way round, from a
// filled record to bytes compared with the golden file. Reading can also write, because a file of
// an older version is rewritten as 3.0, so several tests compare the file before and after a read.
enum { X = CProfilDaten::X, Y = CProfilDaten::Y, Z = CProfilDaten::Z };

// Binary mode keeps CR LF and the single-byte umlauts as they are. A file that cannot be opened
// gives an empty string and no error, so a caller that compares two files must rule out that both
// are empty.
std::string LeseBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary and is closed at the end of the statement, so the content is on file
// before the next call reads it. An existing file is replaced as a whole.
void SchreibeBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Lines given as bytes of the file, each ended by CR LF.
std::string Datei(const std::vector<std::string>& zeilen)
{
    std::string s;
    // The last line gets its CR LF too, and an empty string in the list becomes a blank line.
    for (const auto& z : zeilen)
        s += z + "\r\n";
    return s;
}

// Tests read this file or copy it and never write to it; changed variants go into the temporary
// directory.
const fs::path GOLDEN = fs::path(KERV_TESTDATEN) / "profile" / "123456.01";

// The record that the golden file holds: every field non-zero, umlauts in the text, the
// mirrored display.
CProfilDaten GoldenProfil()
{
    CProfilDaten p;
    p.m_strDateiname = "123456.01";
    p.m_strProfiltyp = "Fensterprofil Süd-Öffnung";
    p.m_dHuellMin = {0.0, -3.2, 1.5};
    // 120.26 has one decimal more than the file keeps. It comes back as 120.3, which tells
    // rounding from cutting off (120.2). The length 2500.0 in X is not written and comes back as
    // 0.0.
    p.m_dHuellMax = {2500.0, 120.26, 95.0};
    p.m_dKollMin = {0.0, -5.5, -1.0};
    p.m_dKollMax = {2500.0, 125.0, 98.4};
    p.m_dMaxSpannbockabstand = 2400.0;
    p.m_bNiederhalterUnten = 1;
    p.m_dMesstasterOffsetY = 0.7;
    p.m_dMesstasterOffsetZ = -0.3;
    // This flag and the angle below share one line of the file, index 17, where a slash before the
    // number stands for mirrored.
    p.m_bBearbGespiegelt = 1;
    p.m_nBearbDarstellung = 90;
    p.m_dProfilNullY = 12.5;
    p.m_dProfilNullZ = 7.3;
    p.m_dAnlageNullY = 40.0;
    p.m_dAnlageNullZ = 22.2;
    p.m_szAnlage = "123456.01";
    p.m_nAnlagenFarbe = 12;
    return p;
}

// The golden file's lines as bytes, for variants with one line changed.
std::vector<std::string> GoldenZeilen()
{
    // The lines come back without their ends, and Datei puts CR LF on again. Index i is line i + 1
    // of the file: 0 is the version, 2 to 6 the envelope, 7 to 11 the collision contour, 12 the
    // clamp distance, 17 the display, 22 the fixture name and 23 its colour.
    return plattform::TeileZeilen(LeseBytes(GOLDEN));
}

// GoogleTest builds a new fixture for each test, so the error list starts empty and no record is
// carried over. Tests that need a file put it into m_dir themselves.
class ProfilDatei : public ::testing::Test {
protected:
    // Sets the profile directory, against which LeseDatei resolves a bare file name. Everything
    // else stays as in a new record, so a value found after a read came from the file or from the
    // test itself.
    CProfilDaten Neu() const
    {
        CProfilDaten p;
        p.m_strProfilVerzeichnis = m_dir;
        return p;
    }
    // The names in the profile directory.
    std::vector<std::string> Dateien() const
    {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(m_dir))
            v.push_back(e.path().filename().string());
        // directory_iterator gives the names in no fixed order, so they are sorted to make the
        // comparison with a fixed list stable.
        std::sort(v.begin(), v.end());
        return v;
    }

    // Must be declared before m_dir, which is initialised from it; members are built in the order
    // of their declaration.
    kervtest::CTempVerzeichnis m_tmp{"kerv_profil"};
    const fs::path m_dir = m_tmp.Pfad();
    // Handed to LeseDatei and SchreibeDatei as the receiver of errors. The length of m_aFehler
    // shows how often an error was reported, apart from the one that the record itself keeps.
    CFehlerSammler m_senke;
};

TEST_F(ProfilDatei, SchreibtGoldenUndLiestEsWieder)
{
    CProfilDaten p = GoldenProfil();
    p.m_strProfilVerzeichnis = m_dir;
    ASSERT_EQ(p.SchreibeDatei(&m_senke), 0);
    const std::string golden = LeseBytes(GOLDEN);
    // A golden file that is not found would read as an empty string, so this is checked before
    // anything is compared with it.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(LeseBytes(m_dir / "123456.01"), golden);

    CProfilDaten r = Neu();
    ASSERT_EQ(r.LeseDatei("123456.01", nullptr, &m_senke), 0);
    EXPECT_EQ(r.m_bGueltig, 1);
    // Counts the lines read, and the golden file has 24.
    EXPECT_EQ(r.m_nZeile, 24);
    EXPECT_EQ(r.GetFehler(), nullptr);
    EXPECT_EQ(r.m_strDateiname, "123456.01");
    EXPECT_EQ(r.m_strProfiltyp, "Fensterprofil Süd-Öffnung");
    // Values come back rounded to one decimal; the file has no X values.
    EXPECT_EQ(r.m_dHuellMin, (std::array<double, 3>{0.0, -3.2, 1.5}));
    EXPECT_EQ(r.m_dHuellMax, (std::array<double, 3>{0.0, 120.3, 95.0}));
    EXPECT_EQ(r.m_dKollMin, (std::array<double, 3>{0.0, -5.5, -1.0}));
    EXPECT_EQ(r.m_dKollMax, (std::array<double, 3>{0.0, 125.0, 98.4}));
    EXPECT_EQ(r.m_dMaxSpannbockabstand, 2400.0);
    EXPECT_EQ(r.m_bNiederhalterUnten, 1);
    EXPECT_EQ(r.m_dMesstasterOffsetY, 0.7);
    EXPECT_EQ(r.m_dMesstasterOffsetZ, -0.3);
    EXPECT_EQ(r.m_bBearbGespiegelt, 1);
    EXPECT_EQ(r.m_nBearbDarstellung, 90);
    EXPECT_EQ(r.m_dProfilNullY, 12.5);
    EXPECT_EQ(r.m_dProfilNullZ, 7.3);
    EXPECT_EQ(r.m_dAnlageNullY, 40.0);
    EXPECT_EQ(r.m_dAnlageNullZ, 22.2);
    EXPECT_EQ(r.m_szAnlage, "123456.01");
    EXPECT_EQ(r.m_nAnlagenFarbe, 12);

    // Write, read, write: the same bytes.
    fs::remove(m_dir / "123456.01");
    // The old file is removed first, so the bytes compared below can only come from this write.
    // The record now holds 120.3 instead of 120.26, and rounding it once more changes nothing.
    ASSERT_EQ(r.SchreibeDatei(&m_senke), 0);
    EXPECT_EQ(LeseBytes(m_dir / "123456.01"), golden);
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

// This locale has a comma as decimal separator. The file must keep the point in both directions: a
// writer that followed the locale would put 120,3 into the file, and a reader that followed it
// could stop at the point.
TEST_F(ProfilDatei, GoldenUnterDeutschemLocale)
{
    // Copied into a string because the pointer returned by setlocale may become invalid with the
    // next call that changes the locale.
    const std::string alt = std::setlocale(LC_ALL, nullptr);
    // A null result means that the locale is not installed and nothing was changed, so the test
    // can be skipped without restoring anything.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    CProfilDaten p = GoldenProfil();
    p.m_strProfilVerzeichnis = m_dir;
    // The results are only stored here and checked after the old locale is back. A failing ASSERT
    // leaves the function at once and would otherwise pass the German locale on to the tests that
    // follow.
    const int nSchreiben = p.SchreibeDatei();
    CProfilDaten r = Neu();
    const int nLesen = r.LeseDatei("123456.01");
    std::setlocale(LC_ALL, alt.c_str());
    ASSERT_EQ(nSchreiben, 0);
    EXPECT_EQ(LeseBytes(m_dir / "123456.01"), LeseBytes(GOLDEN));
    ASSERT_EQ(nLesen, 0);
    EXPECT_EQ(r.m_dHuellMax[Y], 120.3);
    EXPECT_EQ(r.m_dMesstasterOffsetZ, -0.3);
}

// The flag m_bZielVerzeichnis counts for one write. The first SchreibeDatei goes to the target
// directory and sets the flag back to 0, so the second one lands in the profile directory again.
TEST_F(ProfilDatei, ZielVerzeichnisEinmal)
{
    const fs::path ziel = m_dir / "ziel";
    fs::create_directories(ziel);
    CProfilDaten p = GoldenProfil();
    p.m_strProfilVerzeichnis = m_dir;
    p.m_strZielVerzeichnis = ziel.string();
    p.m_bZielVerzeichnis = 1;
    ASSERT_EQ(p.SchreibeDatei(), 0);
    EXPECT_TRUE(fs::exists(ziel / "123456.01"));
    EXPECT_FALSE(fs::exists(m_dir / "123456.01"));
    EXPECT_EQ(p.m_bZielVerzeichnis, 0);
    ASSERT_EQ(p.SchreibeDatei(), 0);
    EXPECT_TRUE(fs::exists(m_dir / "123456.01"));
}

TEST_F(ProfilDatei, AbgebrochenesSchreibenLaesstAlteDateiStehen)
{
    CProfilDaten p = GoldenProfil();
    p.m_strProfilVerzeichnis = m_dir;
    ASSERT_EQ(p.SchreibeDatei(), 0);
    const std::string alt = LeseBytes(m_dir / "123456.01");

    // Values that differ from the file on disk, so that a replaced or half-written file could not
    // be mistaken for the old one.
    p.m_strProfiltyp = "geändert";
    p.m_dMaxSpannbockabstand = 3000.0;
    {
        // The inner block ends the life of platte directly after the failing write, before the
        // files are read and compared.
        kervtest::CVollePlatte platte(100);
        EXPECT_EQ(p.SchreibeDatei(&m_senke), 1);
    }

    EXPECT_EQ(LeseBytes(m_dir / "123456.01"), alt);
    // One name in the directory means that the broken write left no temporary file behind.
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"123456.01"}));
    ASSERT_NE(p.GetFehler(), nullptr);
    EXPECT_EQ(p.GetFehler()->m_Daten.m_nFehlerort, CProfilDaten::FEHLERORT_SCHREIBEN);
    EXPECT_EQ(p.GetFehler()->m_Daten.m_strDatei, (m_dir / "123456.01").string());
    // Without this report the user would not hear of the failure: the sink gets it once, in
    // addition to the record's own error.
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    // A failed write says nothing about the values.
    EXPECT_EQ(p.Pruefen(), 1);
}

TEST_F(ProfilDatei, UnzulaessigerDateinameWirdNichtBenutzt)
{
    // The parent directory, a path with a slash, an empty name and a name with a backslash are all
    // refused by the writer, with the same error location as a write that fails on the disk.
    for (const char* name : {"..", "../123456.01", "", "a\\b"}) {
        SCOPED_TRACE(name);
        CProfilDaten p = GoldenProfil();
        // The profile directory lies one level below m_dir here. A write to "../123456.01" would
        // therefore land in m_dir, where the list of names after the loop would show it.
        p.m_strProfilVerzeichnis = m_dir / "profile";
        fs::create_directories(p.m_strProfilVerzeichnis);
        p.m_strDateiname = name;
        EXPECT_EQ(p.SchreibeDatei(), 1);
        ASSERT_NE(p.GetFehler(), nullptr);
        EXPECT_EQ(p.GetFehler()->m_Daten.m_nFehlerort, CProfilDaten::FEHLERORT_SCHREIBEN);
    }
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"profile"}));
    EXPECT_TRUE(fs::is_empty(m_dir / "profile"));

    // A bare name from a machining-pass file never leaves the profile directory.
    SchreibeBytes(m_dir / "geheim", "Profiltyp:x\r\n");
    CProfilDaten r;
    r.m_strProfilVerzeichnis = m_dir / "profile";
    // The reader reports location 19000 for this, the one it also gives for a file that does not
    // exist.
    EXPECT_EQ(r.LeseDatei(".."), 1);
    EXPECT_EQ(r.GetFehler()->m_Daten.m_nFehlerort, 19000);
}

// The file exists only in the other directory, so a read that used just the name would find
// nothing. Afterwards the record keeps the bare name, without the directory it was read from.
TEST_F(ProfilDatei, PfadStattName)
{
    const fs::path anders = m_dir / "anders";
    fs::create_directories(anders);
    fs::copy_file(GOLDEN, anders / "123456.01");
    CProfilDaten p = Neu();
    ASSERT_EQ(p.LeseDatei((anders / "123456.01").string()), 0);
    EXPECT_EQ(p.m_strDateiname, "123456.01");
    EXPECT_EQ(p.m_dKollMax[Y], 125.0);
}

// --- Older versions ---

// A file without a version line written with DOS keywords: the hold-down and probe values it
// states are not taken, its clamp distance becomes 1800.0 and it is rewritten as 3.0.
std::vector<std::string> DosZeilen()
{
    // 0x81 and 0x94 are ü and ö in the DOS code pages 437 and 850, while the probe lines have
    // 0xDF, the ß of Windows-1252. A hex escape takes in all hex digits that follow it; the next
    // letters here are l, h and t, so the literals need not be split.
    return {
        "Profiltyp                :alt",
        "H\x81llkurve                :",
        "min. H\x94he                :       1.0 mm",
        "max. H\x94he                :      90.0 mm",
        "min. Breite              :       2.0 mm",
        "max. Breite              :     100.0 mm",
        "Kollisionskurve          :",
        "min. H\x94he                :       0.0 mm",
        "max. H\x94he                :      95.0 mm",
        "min. Breite              :       0.0 mm",
        "max. Breite              :     110.0 mm",
        "max. Spannbockabstand    :    2400.0 mm",
        "Mehrfachbelegung         :       0.0",
        "Niederhalter unten       :       1.0",
        "Me\xDFtasteroffset Y        :       4.0 mm",
        "Me\xDFtasteroffset Z        :       5.0 mm",
    };
}

TEST_F(ProfilDatei, DateiOhneVersionWirdAufgewertet)
{
    SchreibeBytes(m_dir / "000001.01", Datei(DosZeilen()));
    CProfilDaten p = Neu();
    ASSERT_EQ(p.LeseDatei("000001.01", nullptr, &m_senke), 0);
    EXPECT_EQ(p.GetFehler(), nullptr);
    EXPECT_EQ(p.m_dHuellMin[Z], 1.0);
    EXPECT_EQ(p.m_dHuellMax[Z], 90.0);
    EXPECT_EQ(p.m_dKollMax[Z], 95.0);
    EXPECT_EQ(p.m_dKollMax[Y], 110.0);
    EXPECT_EQ(p.m_dMaxSpannbockabstand, 1800.0);
    EXPECT_EQ(p.m_bNiederhalterUnten, 0);
    EXPECT_EQ(p.m_dMesstasterOffsetY, 0.0);
    EXPECT_EQ(p.m_dMesstasterOffsetZ, 0.0);

    // The 16 lines read become 24: the version line is put in front, which moves the envelope
    // header from index 1 to 2, and seven lines for display, zero points and fixture are added at
    // the end. The keywords now carry the Windows umlauts, 0xFC for ü.
    const auto zeilen = plattform::TeileZeilen(LeseBytes(m_dir / "000001.01"));
    ASSERT_EQ(zeilen.size(), 24u);
    EXPECT_EQ(zeilen[0], "Profil-Datei-Version     :3.0");
    EXPECT_EQ(zeilen[2], "H\xFCllkurve                :");
    EXPECT_EQ(zeilen[12], "max. Spannbockabstand    :    1800.0 mm");
    EXPECT_EQ(zeilen[14], "Niederhalter unten       :       0.0");
    EXPECT_EQ(zeilen[15], "Me\xDFtasteroffset Y        :       0.0 mm");
    EXPECT_TRUE(m_senke.m_aFehler.empty());

    // The rewritten file reads as it was read.
    CProfilDaten r = Neu();
    ASSERT_EQ(r.LeseDatei("000001.01"), 0);
    EXPECT_EQ(r.m_dMaxSpannbockabstand, 1800.0);
    EXPECT_EQ(r.m_dHuellMax[Z], 90.0);
}

TEST_F(ProfilDatei, DateiOhneVersionKenntNurDosSchluessel)
{
    auto zeilen = DosZeilen();
    zeilen[1] = "H\xFCllkurve                :";
    SchreibeBytes(m_dir / "000001.01", Datei(zeilen));
    const std::string vorher = LeseBytes(m_dir / "000001.01");
    CProfilDaten p = Neu();
    EXPECT_EQ(p.LeseDatei("000001.01"), 1);
    EXPECT_EQ(p.GetFehler()->m_Daten.m_nFehlerort, 19015);
    EXPECT_EQ(p.GetFehler()->m_Daten.m_nZeile, 2);
    // A failed read writes nothing.
    EXPECT_EQ(LeseBytes(m_dir / "000001.01"), vorher);
}

TEST_F(ProfilDatei, Version2MitSpannbockabstand3500)
{
    auto zeilen = GoldenZeilen();
    zeilen[0] = "Profil-Datei-Version     :2.5";
    // 3500.0 lies inside the limits of Pruefen, yet the upgrade sets 1800.0. The 2400.0 in the
    // tests for version 2.0 and for files without a version is replaced in the same way.
    zeilen[12] = "max. Spannbockabstand    :    3500.0 mm";
    SchreibeBytes(m_dir / "123456.01", Datei(zeilen));
    CProfilDaten p = Neu();
    ASSERT_EQ(p.LeseDatei("123456.01"), 0);
    EXPECT_EQ(p.m_dMaxSpannbockabstand, 1800.0);
    // From 2.0 on the hold-down is read; the probes only from 3.0.
    EXPECT_EQ(p.m_bNiederhalterUnten, 1);
    // The line in the file says 0.7, but the version is 2.5.
    EXPECT_EQ(p.m_dMesstasterOffsetY, 0.0);
    const auto neu = plattform::TeileZeilen(LeseBytes(m_dir / "123456.01"));
    ASSERT_EQ(neu.size(), 24u);
    EXPECT_EQ(neu[0], "Profil-Datei-Version     :3.0");
    EXPECT_EQ(neu[12], "max. Spannbockabstand    :    1800.0 mm");
}

TEST_F(ProfilDatei, AufwertungMitFehlgeschlagenemSchreiben)
{
    auto zeilen = GoldenZeilen();
    zeilen[0] = "Profil-Datei-Version     :2.0";
    SchreibeBytes(m_dir / "123456.01", Datei(zeilen));
    const std::string vorher = LeseBytes(m_dir / "123456.01");
    CProfilDaten p = Neu();
    // Declared outside the block because it is checked after platte is gone; -1 is a value that
    // LeseDatei does not return in these tests.
    int n = -1;
    {
        kervtest::CVollePlatte platte(10);
        n = p.LeseDatei("123456.01", nullptr, &m_senke);
    }
    // The read counts; the failed rewrite is reported and the old file stays.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(p.m_bGueltig, 1);
    EXPECT_EQ(p.m_dMaxSpannbockabstand, 1800.0);
    // A return value of 0 speaks for the read alone. A caller that wants to know whether the
    // upgraded file was saved has to ask GetFehler as well.
    ASSERT_NE(p.GetFehler(), nullptr);
    EXPECT_EQ(p.GetFehler()->m_Daten.m_nFehlerort, CProfilDaten::FEHLERORT_SCHREIBEN);
    EXPECT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(LeseBytes(m_dir / "123456.01"), vorher);
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"123456.01"}));
}

TEST_F(ProfilDatei, AufwertungSchreibtDieGeleseneDatei)
{
    // Read by path from elsewhere: the upgrade must not overwrite the profile of that name in
    // the profile directory.
    const fs::path anders = m_dir / "anders";
    fs::create_directories(anders);
    SchreibeBytes(anders / "123456.01", Datei(DosZeilen()));
    fs::copy_file(GOLDEN, m_dir / "123456.01");
    CProfilDaten p = Neu();
    ASSERT_EQ(p.LeseDatei((anders / "123456.01").string()), 0);
    EXPECT_EQ(LeseBytes(m_dir / "123456.01"), LeseBytes(GOLDEN));
    // The new version line shows that the rewrite did take place, in the file that was read.
    EXPECT_EQ(plattform::TeileZeilen(LeseBytes(anders / "123456.01"))[0],
              "Profil-Datei-Version     :3.0");
}

// --- Reader edge cases ---

struct Fall {
    const char* name;
    std::size_t nZeile;     // index of the golden line replaced (or inserted before)
    bool bEinfuegen;
    std::string text;       // bytes of the line
};

TEST_F(ProfilDatei, Randfaelle)
{
    // Each call starts again from the golden lines, so a case differs from them in just one line.
    // The record comes in by reference, so the caller can look at its fields after the read.
    auto lies = [&](const Fall& f, CProfilDaten& p) {
        auto zeilen = GoldenZeilen();
        if (f.bEinfuegen)
            zeilen.insert(zeilen.begin() + static_cast<std::ptrdiff_t>(f.nZeile), f.text);
        else
            zeilen[f.nZeile] = f.text;
        SchreibeBytes(m_dir / "123456.01", Datei(zeilen));
        return p.LeseDatei("123456.01");
    };
    {
        CProfilDaten p = Neu();
        // 250.0 is the upper limit and still accepted; 250.05 is refused with 19010 in the table
        // of error locations.
        ASSERT_EQ(lies({"max. Hoehe 250.0", 4, false, "max. H\xF6he                :     250.0 mm"}, p), 0);
        EXPECT_EQ(p.m_dHuellMax[Z], 250.0);
    }
    {
        // Before any section header the value is checked and dropped.
        CProfilDaten p = Neu();
        ASSERT_EQ(lies({"min. Hoehe vor Huellkurve", 2, true, "min. H\xF6he                :     77.0 mm"}, p), 0);
        EXPECT_EQ(p.m_dHuellMin[Z], 1.5);
        EXPECT_EQ(p.m_dKollMin[Z], -1.0);
    }
    {
        CProfilDaten p = Neu();
        ASSERT_EQ(lies({"/270.0", 17, false, "Bearb.-Darst.            :/270.0"}, p), 0);
        EXPECT_EQ(p.m_bBearbGespiegelt, 1);
        EXPECT_EQ(p.m_nBearbDarstellung, 270);
    }
    {
        CProfilDaten p = Neu();
        ASSERT_EQ(lies({"180 ohne Marke", 17, false, "Bearb.-Darst.            :180.0"}, p), 0);
        EXPECT_EQ(p.m_bBearbGespiegelt, 0);
        EXPECT_EQ(p.m_nBearbDarstellung, 180);
    }
    {
        CProfilDaten p = Neu();
        // Text without a digit is no error and gives angle 0, not mirrored. A number that is not
        // allowed, such as 45.0 or /91.0, does make the read fail.
        ASSERT_EQ(lies({"Darstellung ohne Ziffer", 17, false, "Bearb.-Darst.            :keine"}, p), 0);
        EXPECT_EQ(p.m_bBearbGespiegelt, 0);
        EXPECT_EQ(p.m_nBearbDarstellung, 0);
    }
    struct Anlage {
        const char* zeile;
        const char* erwartet;
    };
    // The name starts at the first digit, and what stands before it is dropped: "abc123456.01"
    // gives "123456.01". At most nine characters are taken, so "1234567890123" ends after the 9.
    // Blanks behind the number belong to it, and with no digit the name is empty.
    for (const Anlage& a : {
             Anlage{"Anlagen Bez.             :abc123456.01", "123456.01"},
             Anlage{"Anlagen Bez.             :1234567890123", "123456789"},
             Anlage{"Anlagen Bez.             :ohne", ""},
             Anlage{"Anlagen Bez.             :0.00", "0.00"},
             Anlage{"Anlagen Bez.             :654321   ", "654321   "},
             // No ':' is required.
             Anlage{"Anlagen Bez. 42", "42"},
         }) {
        SCOPED_TRACE(a.zeile);
        CProfilDaten p = Neu();
        ASSERT_EQ(lies({"Anlage", 22, false, a.zeile}, p), 0);
        EXPECT_EQ(p.m_szAnlage, a.erwartet);
    }
    {
        // Empty lines and lines of blanks anywhere are skipped.
        auto zeilen = GoldenZeilen();
        // Inserted from back to front, so that the second insertion does not shift the place meant
        // for the first.
        zeilen.insert(zeilen.begin() + 5, "");
        zeilen.insert(zeilen.begin() + 1, "      ");
        zeilen.push_back("");
        SchreibeBytes(m_dir / "123456.01", Datei(zeilen));
        CProfilDaten p = Neu();
        ASSERT_EQ(p.LeseDatei("123456.01"), 0);
        // Skipped lines count as well, 24 + 3 = 27, so that a line number in an error record
        // matches the one in an editor.
        EXPECT_EQ(p.m_nZeile, 27);
        EXPECT_EQ(p.m_nAnlagenFarbe, 12);
    }
}

TEST_F(ProfilDatei, FehlerorteMitZeile)
{
    struct Fehler {
        const char* name;
        std::size_t nZeile; // index of the golden line replaced
        std::string text;
        int nOrt;
    };
    // The location alone does not tell the cause: 19010 stands for a value above 250 and also for
    // "max. Breite" without its colon, and 19006 covers both missing colons and forbidden angles.
    // A keyword must start in the first column, so a leading blank makes the line unknown, 19015.
    const Fehler faelle[] = {
        {"Profiltyp ohne Doppelpunkt", 1, "Profiltyp Fenster", 19002},
        {"Version ohne Doppelpunkt", 0, "Profil-Datei-Version 3.0", 19004},
        {"min. Hoehe ohne Doppelpunkt", 3, "min. H\xF6he       1.5 mm", 19004},
        {"max. Hoehe ohne Doppelpunkt", 4, "max. H\xF6he       95.0 mm", 19006},
        {"max. Hoehe 250.05", 9, "max. H\xF6he                :    250.05 mm", 19010},
        {"max. Breite 250.1", 6, "max. Breite              :     250.1 mm", 19010},
        {"min. Breite ohne Doppelpunkt", 5, "min. Breite", 19008},
        {"max. Breite ohne Doppelpunkt", 11, "max. Breite", 19010},
        {"Spannbockabstand ohne Doppelpunkt", 12, "max. Spannbockabstand", 19010},
        {"Mehrfachbelegung ohne Doppelpunkt", 13, "Mehrfachbelegung 0.0", 19006},
        {"Niederhalter ohne Doppelpunkt", 14, "Niederhalter unten 1.0", 19006},
        {"Messtaster Y ohne Doppelpunkt", 15, "Me\xDFtasteroffset Y", 19006},
        {"Messtaster Z ohne Doppelpunkt", 16, "Me\xDFtasteroffset Z", 19006},
        {"Darstellung 45", 17, "Bearb.-Darst.            :45.0", 19006},
        {"Darstellung /91", 17, "Bearb.-Darst.            :/91.0", 19006},
        {"Profil Nullpkt. Y ohne Doppelpunkt", 18, "Profil Nullpkt. Y", 19006},
        {"Profil Nullpkt. Z ohne Doppelpunkt", 19, "Profil Nullpkt. Z", 19006},
        {"Anlagen Nullpkt. Y ohne Doppelpunkt", 20, "Anlagen Nullpkt. Y", 19006},
        {"Anlagen Nullpkt. Z ohne Doppelpunkt", 21, "Anlagen Nullpkt. Z", 19006},
        {"Anlagen Farbe ohne Doppelpunkt", 23, "Anlagen Farbe 12", 19006},
        {"Schluessel nach Blank", 13, " Mehrfachbelegung        :       0.0", 19015},
        {"unbekannte Zeile", 13, "Mehrfach:0.0", 19015},
        {"DOS-Schluessel in Version 3", 2, "H\x81llkurve                :", 19015},
    };
    for (const Fehler& f : faelle) {
        SCOPED_TRACE(f.name);
        auto zeilen = GoldenZeilen();
        zeilen[f.nZeile] = f.text;
        SchreibeBytes(m_dir / "123456.01", Datei(zeilen));
        // Kept to show that a failed read leaves the file alone.
        const std::string vorher = LeseBytes(m_dir / "123456.01");
        CProfilDaten p = Neu();
        CFehlerSammler senke;
        EXPECT_EQ(p.LeseDatei("123456.01", nullptr, &senke), 1);
        EXPECT_EQ(p.m_bGueltig, 0);
        ASSERT_NE(p.GetFehler(), nullptr);
        const CFehlerDaten& d = p.GetFehler()->m_Daten;
        EXPECT_EQ(d.m_nFehlerort, f.nOrt);
        EXPECT_EQ(d.m_nFehlerNr, 2);
        EXPECT_EQ(d.m_nZeile, static_cast<int>(f.nZeile) + 1);
        // The record holds the line as UTF-8, while the file has one byte per umlaut, so the raw
        // bytes would not match for keywords such as "min. Höhe".
        EXPECT_EQ(d.m_strZeilentext, plattform::ZuUtf8(f.text));
        EXPECT_EQ(d.m_strDatei, (m_dir / "123456.01").string());
        // Shown at once, and only once.
        ASSERT_EQ(senke.m_aFehler.size(), 1u);
        EXPECT_EQ(senke.m_aFehler[0], d);
        EXPECT_EQ(LeseBytes(m_dir / "123456.01"), vorher);
    }

    CProfilDaten p = Neu();
    EXPECT_EQ(p.LeseDatei("654321.01"), 1);
    const CFehlerDaten& d = p.GetFehler()->m_Daten;
    EXPECT_EQ(d.m_nFehlerort, 19000);
    EXPECT_EQ(d.m_nFehlerNr, 1);
    EXPECT_EQ(d.m_nZeile, 0);
    EXPECT_EQ(d.m_strZeilentext, "");
    EXPECT_EQ(d.m_strDatei, (m_dir / "654321.01").string());
    // The name is taken over even though the read failed.
    EXPECT_EQ(p.m_strDateiname, "654321.01");
}

TEST_F(ProfilDatei, FehlerBehaeltFruehereWerteUndGuterLesevorgangLoeschtIhn)
{
    fs::copy_file(GOLDEN, m_dir / "123456.01");
    auto zeilen = GoldenZeilen();
    zeilen[6] = "max. Breite              :     999.0 mm";
    zeilen[1] = "Profiltyp                :neu";
    SchreibeBytes(m_dir / "999999.01", Datei(zeilen));

    CProfilDaten p = Neu();
    p.m_nAnlagenFarbe = 3; // from an earlier read
    ASSERT_EQ(p.LeseDatei("999999.01"), 1);
    // Lines before the faulty one are taken, lines after it are not.
    EXPECT_EQ(p.m_strProfiltyp, "neu");
    EXPECT_EQ(p.m_dHuellMin[Z], 1.5);
    // The refused 999.0 is not stored; the field keeps the 0.0 of the new record.
    EXPECT_EQ(p.m_dHuellMax[Y], 0.0);
    EXPECT_EQ(p.m_nAnlagenFarbe, 3);
    EXPECT_EQ(p.m_nZeile, 7);
    ASSERT_NE(p.GetFehler(), nullptr);
    EXPECT_EQ(p.GetFehler()->m_Daten.m_nFehlerort, 19010);

    ASSERT_EQ(p.LeseDatei("123456.01"), 0);
    EXPECT_EQ(p.m_bGueltig, 1);
    EXPECT_EQ(p.GetFehler(), nullptr);
    // The path of the file is filled in after a good read too, so GetFehler and not this field
    // tells whether there is an error.
    EXPECT_EQ(p.m_Fehler.m_Daten.m_strDatei, (m_dir / "123456.01").string());
}

TEST_F(ProfilDatei, SeitentabelleDesPasses)
{
    fs::copy_file(GOLDEN, m_dir / "123456.01");
    // A record keeps only the address of the table, so the table has to live longer than the
    // records that read with it.
    const CSeitentabelle tabelle = SeitentabelleGrundstellung();
    struct Fall {
        const char* name;
        std::array<short, 3> codes;
        std::array<double, 3> huellMax;
        std::array<double, 3> kollMin;
    };
    // The code at an axis' place names the slot its value goes to: 20 is X, 22 is Y, 24 is Z. With
    // {30, 20, 24} the Y value 120.3 goes to X, and slot Y, to which nothing is moved, still holds
    // it. The swap works only if the values are taken from a copy of what was read; moved one
    // after the other in place, one of the two would be lost.
    const Fall faelle[] = {
        {"unveraendert", {20, 22, 24}, {0.0, 120.3, 95.0}, {0.0, -5.5, -1.0}},
        {"Y und Z getauscht", {20, 24, 22}, {0.0, 95.0, 120.3}, {0.0, -1.0, -5.5}},
        // An axis with another code moves nothing; its slot keeps the value read.
        {"keine Achse fuer Y", {20, 30, 24}, {0.0, 120.3, 95.0}, {0.0, -5.5, -1.0}},
        {"Y nach X", {30, 20, 24}, {120.3, 120.3, 95.0}, {-5.5, -5.5, -1.0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CProfilDaten p = Neu();
        // The machining-pass reader sets the X values before it reads the profile.
        p.m_dHuellMax[X] = p.m_dKollMax[X] = 0.0;
        SProfilAusrichtung a;
        a.pSeitentabelle = &tabelle;
        a.anAchsCode = f.codes;
        ASSERT_EQ(p.LeseDatei("123456.01", &a), 0);
        EXPECT_EQ(p.m_pSeitentabelle, &tabelle);
        EXPECT_EQ(p.m_dHuellMax, f.huellMax);
        EXPECT_EQ(p.m_dKollMin, f.kollMin);
    }
    // A read without a table keeps the one given before.
    CProfilDaten p = Neu();
    SProfilAusrichtung a;
    a.pSeitentabelle = &tabelle;
    ASSERT_EQ(p.LeseDatei("123456.01", &a), 0);
    ASSERT_EQ(p.LeseDatei("123456.01"), 0);
    EXPECT_EQ(p.m_pSeitentabelle, &tabelle);
}

} // namespace

} // namespace profildateitest
