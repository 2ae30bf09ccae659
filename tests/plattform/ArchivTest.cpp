// The archive must write exactly the bytes of the class library's format (the machines hold such
// files) and must turn every malformed input into a fault instead of a crash or a huge read.
#include "plattform/Archiv.h"

#include "testhilfe/Hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using plattform::ArchivFehler;
using plattform::CArchiv;
using plattform::CArchivKlasse;
using kervtest::Hex;

namespace {

// Takes ints so that values above 0x7F, such as 0xE4, can stand in a list without a narrowing
// error. Pushing them one by one keeps zero bytes, at which a string built from a plain literal
// would end.
std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int v : b)
        s.push_back(static_cast<char>(v));
    return s;
}

// Name, schema, and whether an older schema in the file is accepted. With true, a record of schema
// 1 is read although 3 is asked for.
constexpr CArchivKlasse kA{"CA", 3, true};
constexpr CArchivKlasse kB{"CBeta", 1, true};
// With false the schema in the file must equal 2; a record with schema 1 ends in falschesSchema.
constexpr CArchivKlasse kFest{"CFest", 2, false};

} // namespace

TEST(Archiv, ScalarsAreLittleEndianWithoutPadding)
{
    CArchiv ar;
    ar.SchreibeByte(0xAB);
    ar.SchreibeWord(0x1234);
    ar.SchreibeShort(-2);
    ar.SchreibeLong(-3);
    ar.SchreibeDword(0x01020304);
    ar.SchreibeDouble(1000.0); // 0x408F400000000000
    // 1 + 2 + 2 + 4 + 4 + 8 = 21 bytes with no gap, though the WORD starts at the odd offset 1. -2
    // becomes 0xFFFE and so FE FF.
    EXPECT_EQ(Hex(ar.Daten()), Hex(Bytes({0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF,
                                           0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0x40, 0x8F,
                                           0x40})));

    CArchiv lesen(ar.Daten());
    EXPECT_EQ(lesen.LeseByte(), 0xAB);
    EXPECT_EQ(lesen.LeseWord(), 0x1234);
    EXPECT_EQ(lesen.LeseShort(), -2);
    EXPECT_EQ(lesen.LeseLong(), -3);
    EXPECT_EQ(lesen.LeseDword(), 0x01020304u);
    EXPECT_EQ(lesen.LeseDouble(), 1000.0);
    EXPECT_TRUE(lesen.IstFehlerfrei());
    // Shows that the reads together took exactly the bytes written; a read of the wrong width
    // would leave a rest or fail.
    EXPECT_TRUE(lesen.IstAmEnde());
}

TEST(Archiv, CountUsesTheEscapeFrom0xFFFF)
{
    struct Fall {
        std::uint32_t n;
        std::string bytes;
    };
    // Counts up to 0xFFFE fit one WORD. 0xFFFF is itself the escape, so it already needs the DWORD
    // behind it. 70000 is 0x00011170, stored as 70 11 01 00.
    const Fall faelle[] = {
        {0, Bytes({0, 0})},
        {10, Bytes({10, 0})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {70000, Bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0})},
    };
    for (const Fall& f : faelle) {
        CArchiv ar;
        ar.SchreibeCount(f.n);
        EXPECT_EQ(Hex(ar.Daten()), Hex(f.bytes)) << f.n;
        CArchiv lesen(ar.Daten());
        EXPECT_EQ(lesen.LeseCount(), f.n);
        EXPECT_TRUE(lesen.IstAmEnde());
    }
}

TEST(Archiv, StringLengthFormsAtTheirBoundaries)
{
    struct Fall {
        std::size_t laenge;
        std::string kopf;
    };
    // Up to 254 the length is one byte; 0xFF there leads to a WORD, and 0xFFFF in the WORD to a
    // DWORD. 0xFFFE would fit the WORD but marks the wide form, so the DWORD form begins one value
    // earlier than for a count.
    const Fall faelle[] = {
        {0, Bytes({0})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0})},
    };
    for (const Fall& f : faelle) {
        const std::string text(f.laenge, 'x');
        CArchiv ar;
        ar.SchreibeString(text);
        // ASSERT leaves the test on a wrong size, so that the comparison of the head below starts
        // from a known layout.
        ASSERT_EQ(ar.Daten().size(), f.kopf.size() + f.laenge) << f.laenge;
        EXPECT_EQ(Hex(ar.Daten().substr(0, f.kopf.size())), Hex(f.kopf)) << f.laenge;
        CArchiv lesen(ar.Daten());
        EXPECT_EQ(lesen.LeseString(), text) << f.laenge;
        EXPECT_TRUE(lesen.IstAmEnde());
    }
}

TEST(Archiv, StringsAreCodePage1252OnDiskAndUtf8Inside)
{
    CArchiv ar;
    ar.SchreibeString("C:\\Fräser");
    // The length byte counts code page bytes: 9 here, although the text takes 10 bytes in UTF-8,
    // where 'ä' needs two.
    EXPECT_EQ(Hex(ar.Daten()), Hex(Bytes({9, 'C', ':', '\\', 'F', 'r', 0xE4, 's', 'e', 'r'})));
    CArchiv lesen(ar.Daten());
    EXPECT_EQ(lesen.LeseString(), "C:\\Fräser");
}

TEST(Archiv, ReadsTheWideStringForm)
{
    // 0xFF, WORD 0xFFFE marks UTF-16LE; then the count of UTF-16 units in the usual forms.
    CArchiv lesen(Bytes({0xFF, 0xFE, 0xFF, 4, 'a', 0, 0xFC, 0, 0x3D, 0xD8}) +
                  Bytes({0x00, 0xDE, 'z'}));
    // The count 4 covers 0x0061, 0x00FC and the surrogate pair 0xD83D 0xDE00, which joins to
    // U+1F600: four units, three characters. Reading 'z' next proves that exactly eight bytes of
    // text were taken.
    EXPECT_EQ(lesen.LeseString(), "aü\U0001F600");
    EXPECT_TRUE(lesen.IstFehlerfrei());
    EXPECT_EQ(lesen.LeseByte(), 'z');
}

TEST(Archiv, ClassRecordFirstInFullThenByIndexInOrderOfFirstAppearance)
{
    CArchiv ar;
    ar.SchreibeKlasse(kA);
    ar.SchreibeKlasse(kB);
    ar.SchreibeKlasse(kA);
    ar.SchreibeKlasse(kB);
    // A full record is the WORD 0xFFFF, the schema, the name length as a WORD and the name.
    // Indices count from 1, and a reference is 0x8000 | index, so kA becomes 0x8001 and kB 0x8002.
    const std::string erwartet =
        Bytes({0xFF, 0xFF, 3, 0, 2, 0, 'C', 'A'}) +
        Bytes({0xFF, 0xFF, 1, 0, 5, 0, 'C', 'B', 'e', 't', 'a'}) +
        Bytes({0x01, 0x80, 0x02, 0x80});
    EXPECT_EQ(Hex(ar.Daten()), Hex(erwartet));

    CArchiv lesen(ar.Daten());
    // The result is the schema, also for a reference, and it tests as false after a fault. Reads
    // must follow the order of writing, since the reader builds its index table from the full
    // records it meets.
    EXPECT_EQ(lesen.LeseKlasse(kA), 3);
    EXPECT_EQ(lesen.LeseKlasse(kB), 1);
    EXPECT_EQ(lesen.LeseKlasse(kA), 3);
    EXPECT_EQ(lesen.LeseKlasse(kB), 1);
    EXPECT_TRUE(lesen.IstFehlerfrei());
    EXPECT_TRUE(lesen.IstAmEnde());
}

TEST(Archiv, ClassIndexFrom0x7FFFIsWrittenAsBigReference)
{
    std::vector<std::string> namen;
    // Each distinct name takes a new index from 1 on, so namen[i] has index i + 1 and the last one
    // reaches 0x7FFF.
    for (int i = 1; i <= 0x7FFF; ++i)
        namen.push_back("K" + std::to_string(i));
    CArchiv ar;
    for (const auto& n : namen)
        ar.SchreibeKlasse({n, 1, true});
    const std::size_t nVorher = ar.Daten().size();
    ar.SchreibeKlasse({namen[0x7FFD], 1, true}); // index 0x7FFE: still the short form
    ar.SchreibeKlasse({namen[0x7FFE], 1, true}); // index 0x7FFF: the long form
    // 0x8000 | 0x7FFE gives 0xFFFE, still a valid short tag. Index 0x7FFF would give 0xFFFF, the
    // mark of a new class, so it is written as WORD 0x7FFF and DWORD 0x80007FFF.
    EXPECT_EQ(Hex(ar.Daten().substr(nVorher)),
              Hex(Bytes({0xFE, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F, 0, 0x80})));

    CArchiv lesen(ar.Daten());
    // The reader has to pass all full records first, or the two references would point past its
    // table.
    for (const auto& n : namen)
        ASSERT_TRUE(lesen.LeseKlasse({n, 1, true}));
    EXPECT_EQ(lesen.LeseKlasse({namen[0x7FFD], 1, true}), 1);
    EXPECT_EQ(lesen.LeseKlasse({namen[0x7FFE], 1, true}), 1);
    EXPECT_TRUE(lesen.IstAmEnde());
}

TEST(Archiv, ClassReadGivesTheFileSchemaForVersionableClasses)
{
    // A file of an older schema: the schema of the first record counts for the references too.
    CArchiv lesen(Bytes({0xFF, 0xFF, 1, 0, 2, 0, 'C', 'A', 0x01, 0x80}));
    // kA asks for 3 but the file says 1. The second read meets only the tag 0x8001, which carries
    // no schema, so the reader must have kept the 1 with the index.
    EXPECT_EQ(lesen.LeseKlasse(kA), 1);
    EXPECT_EQ(lesen.LeseKlasse(kA), 1);
    EXPECT_TRUE(lesen.IstFehlerfrei());
}

TEST(Archiv, MalformedClassRecordsAreFaults)
{
    struct Fall {
        const char* name;
        std::string bytes;
        CArchivKlasse klasse;
        ArchivFehler fehler;
    };
    // Tags without the top bit (0x0000, 0x0001, or DWORD 1 after 0x7FFF) name no class. Index 1 is
    // unknown while the table is empty. The 64 bytes of the overlong name are all present, so that
    // its fault cannot be mistaken for dateiende.
    const Fall faelle[] = {
        {"other class", Bytes({0xFF, 0xFF, 3, 0, 2, 0, 'C', 'B'}), kA, ArchivFehler::falscheKlasse},
        {"null tag", Bytes({0, 0}), kA, ArchivFehler::falscherIndex},
        {"object tag", Bytes({0x01, 0x00}), kA, ArchivFehler::falscherIndex},
        {"unknown index", Bytes({0x01, 0x80}), kA, ArchivFehler::falscherIndex},
        {"index 0", Bytes({0x00, 0x80}), kA, ArchivFehler::falscherIndex},
        {"big object tag", Bytes({0xFF, 0x7F, 1, 0, 0, 0}), kA, ArchivFehler::falscherIndex},
        {"name too long", Bytes({0xFF, 0xFF, 3, 0, 64, 0}) + std::string(64, 'C'), kA,
         ArchivFehler::falscheKlasse},
        {"fixed schema differs", Bytes({0xFF, 0xFF, 1, 0, 5, 0, 'C', 'F', 'e', 's', 't'}), kFest,
         ArchivFehler::falschesSchema},
        {"name cut off", Bytes({0xFF, 0xFF, 3, 0, 2, 0, 'C'}), kA, ArchivFehler::dateiende},
        {"empty", "", kA, ArchivFehler::dateiende},
    };
    for (const Fall& f : faelle) {
        CArchiv lesen(f.bytes);
        EXPECT_FALSE(lesen.LeseKlasse(f.klasse)) << f.name;
        EXPECT_EQ(lesen.Fehler(), f.fehler) << f.name;
    }
    // A reference must name the requested class as well.
    CArchiv lesen(Bytes({0xFF, 0xFF, 3, 0, 2, 0, 'C', 'A', 0x01, 0x80}));
    EXPECT_TRUE(lesen.LeseKlasse(kA));
    EXPECT_FALSE(lesen.LeseKlasse(kB));
    // The index itself is valid here, hence falscheKlasse and not falscherIndex: 0x8001 leads to
    // "CA" while kB is asked for.
    EXPECT_EQ(lesen.Fehler(), ArchivFehler::falscheKlasse);
}

TEST(Archiv, EveryTruncationIsAFaultAndLaterReadsGiveZero)
{
    // Mixes the forms so that cuts fall inside each: full class record (8 bytes), escaped count
    // (6), string with WORD length (303), double (8) and reference (2), 327 bytes in all.
    CArchiv ar;
    ar.SchreibeKlasse(kA);
    ar.SchreibeCount(70000);
    ar.SchreibeString(std::string(300, 'y'));
    ar.SchreibeDouble(2500.5);
    ar.SchreibeKlasse(kA);
    const std::string voll = ar.Daten();

    for (std::size_t n = 0; n < voll.size(); ++n) {
        CArchiv lesen(voll.substr(0, n));
        lesen.LeseKlasse(kA);
        lesen.LeseCount();
        lesen.LeseString();
        lesen.LeseDouble();
        lesen.LeseKlasse(kA);
        // The reads above go on after the first fault and must not replace it. A cut at 326 fails
        // only in the last reference, a cut at 0 in the very first read.
        EXPECT_EQ(lesen.Fehler(), ArchivFehler::dateiende) << "cut at " << n;
        EXPECT_EQ(lesen.LeseDword(), 0u);
        EXPECT_EQ(lesen.LeseString(), "");
    }
}

TEST(Archiv, HugeStringLengthIsAFaultWithoutAllocating)
{
    // Length 0x7FFFFFFF with a single byte behind it: it has to be checked against the remaining
    // bytes before a buffer is made.
    CArchiv lesen(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}));
    EXPECT_EQ(lesen.LeseString(), "");
    EXPECT_FALSE(lesen.IstFehlerfrei());
    // After the wide mark comes a DWORD count whose top byte is the 'a': 0x61FFFFFF units, twice
    // as many bytes, with one byte left.
    CArchiv breit(Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}));
    EXPECT_EQ(breit.LeseString(), "");
    EXPECT_FALSE(breit.IstFehlerfrei());
}

TEST(Archiv, BeginntMitKlasseLooksWithoutReading)
{
    CArchiv ar;
    ar.SchreibeKlasse(kB);
    ar.SchreibeDouble(1.0);
    CArchiv lesen(ar.Daten());
    EXPECT_TRUE(lesen.BeginntMitKlasse(kB));
    EXPECT_FALSE(lesen.BeginntMitKlasse(kA));
    // Both a hit and a miss leave the position at the start, so a caller can try several classes
    // before reading.
    EXPECT_EQ(lesen.Position(), 0u);

    // The record promises a name of 5 bytes and holds 4; the look ahead must answer no instead of
    // comparing past the end.
    CArchiv ohne(Bytes({0xFF, 0xFF, 0, 0, 5, 0, 'C', 'B', 'e', 't'}));
    EXPECT_FALSE(ohne.BeginntMitKlasse(kB)); // too short to hold the name
}
