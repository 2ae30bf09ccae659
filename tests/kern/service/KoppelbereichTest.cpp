// The signal-name files of the coupling area: columns of short, exact and long lines, the bit
// of each line, rows past the 2048 bits, and the refresh that reports only changed rows.
#include "kern/service/Koppelbereich.h"

#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace {

using K = CKoppelbereich;

// Value-initialised, so all 512 bytes start at zero. Each half takes 256 bytes, which is 2048
// bits: the inputs from byte 0, the outputs from byte 256.
std::array<std::uint8_t, 512> Abbild() { return {}; }

} // namespace

// gtest finds this through argument-dependent lookup, so it stands outside the unnamed namespace.
// The quotes make the padding blanks visible when a comparison fails.
void PrintTo(const SKoppelZeile& z, std::ostream* os) { *os << '"' << z.strAdresse << "\" \"" << z.strName << '"'; }

TEST(Koppelbereich, AddressIsTheFirstEightAndNameTheLastTwelveCharacters)
{
    struct SFall {
        const char* pszName;
        std::string zeile;
        SKoppelZeile erwartet;
    };
    // Short lines are filled with blanks up to both column widths. In the 30-character line the
    // name is counted from the end, so "abcdefghij" between the columns is dropped.
    const SFall faelle[] = {
        {"5 characters", "E0.0 ", {"E0.0    ", "            "}},
        {"24 characters", "E 0.1   xxxxLebenszeiche", {"E 0.1   ", "Lebenszeiche"}},
        {"30 characters", "A256.0  abcdefghijklmnopqrstuv", {"A256.0  ", "klmnopqrstuv"}},
        {"empty", "", {"        ", "            "}},
        {"code page 1252", "E9.7    C   geklemmt \xE4\xF6\xFC", {"E9.7    ", "geklemmt äöü"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pszName);
        // The line ending is added here so that even the empty case is one line and gives one
        // blank row. A file without any content gives no rows at all.
        const auto zeilen = K::Zeilen(f.zeile + "\r\n");
        ASSERT_EQ(zeilen.size(), 1u);
        EXPECT_EQ(zeilen[0], f.erwartet);
    }
}

TEST(Koppelbereich, LineNIsBitNMod8OfByteNDiv8OfItsHalf)
{
    kervtest::CTempVerzeichnis dir;
    std::string zehn;
    for (int i = 0; i < 10; ++i)
        zehn += "Z" + std::to_string(i) + "\n";
    K k;
    ASSERT_EQ(k.Lese(K::EINGAENGE, dir.Lege("Eb.txt", zehn)), EKoppelDatei::Gelesen);
    // Cuts the final line feed off the same ten lines.
    ASSERT_EQ(k.Lese(K::AUSGAENGE, dir.Lege("Ab.txt", zehn.substr(0, zehn.size() - 1))), EKoppelDatei::Gelesen);
    ASSERT_EQ(k.Zeilen(K::EINGAENGE).size(), 10u);
    ASSERT_EQ(k.Zeilen(K::AUSGAENGE).size(), 10u); // the last line without an ending counts

    auto a = Abbild();
    // 0xA5 is 1010 0101, so rows 0, 2, 5 and 7 are set. Row 9 is bit 1 of byte 1 and is set by
    // 0xFE, while row 8 is bit 0 there and stays clear.
    a[0] = 0xA5;
    a[1] = 0xFE; // bits 2-7 have no row
    a[2] = 0xFF;
    a[256] = 0x01;
    a[257] = 0x02;
    std::vector<std::size_t> geaendert;
    k.Aktualisiere(a, K::EINGAENGE, geaendert);
    EXPECT_EQ(geaendert, (std::vector<std::size_t>{0, 2, 5, 7, 9}));
    k.Aktualisiere(a, K::AUSGAENGE, geaendert);
    EXPECT_EQ(geaendert, (std::vector<std::size_t>{0, 9}));
    EXPECT_TRUE(k.Zustand(K::AUSGAENGE, 9));
    EXPECT_FALSE(k.Zustand(K::AUSGAENGE, 8));
    // Nothing changed: nothing to repaint.
    k.Aktualisiere(a, K::EINGAENGE, geaendert);
    EXPECT_TRUE(geaendert.empty());
    // Only bit 0 falls from 1 to 0: a row that goes off is reported just like one that comes on.
    a[0] = 0xA4;
    k.Aktualisiere(a, K::EINGAENGE, geaendert);
    EXPECT_EQ(geaendert, std::vector<std::size_t>{0});
}

TEST(Koppelbereich, RowsPast2047StayZero)
{
    std::string datei;
    for (int i = 0; i < 2050; ++i)
        datei += "x\r\n";
    K k;
    kervtest::CTempVerzeichnis dir;
    ASSERT_EQ(k.Lese(K::EINGAENGE, dir.Lege("Eb.txt", datei)), EKoppelDatei::Gelesen);
    ASSERT_EQ(k.Zeilen(K::EINGAENGE).size(), 2050u);
    std::array<std::uint8_t, 512> a;
    // The output half is filled too, so an input row 2048 that ran on into byte 256 would read as
    // set and fail the test below.
    a.fill(0xFF);
    std::vector<std::size_t> geaendert;
    k.Aktualisiere(a, K::EINGAENGE, geaendert);
    EXPECT_EQ(geaendert.size(), 2048u);
    EXPECT_TRUE(k.Zustand(K::EINGAENGE, 2047));
    EXPECT_FALSE(k.Zustand(K::EINGAENGE, 2048));
    EXPECT_FALSE(k.Zustand(K::EINGAENGE, 2049));
}

TEST(Koppelbereich, EmptyMissingAndUnreadableFiles)
{
    kervtest::CTempVerzeichnis dir;
    K k;
    EXPECT_EQ(k.Lese(K::EINGAENGE, dir.Lege("Eb.txt", "")), EKoppelDatei::Gelesen);
    EXPECT_TRUE(k.Zeilen(K::EINGAENGE).empty());
    // The leftover 7 shows that a refresh clears the caller's list even when there are no rows to
    // compare.
    std::vector<std::size_t> geaendert{7};
    k.Aktualisiere(Abbild(), K::EINGAENGE, geaendert);
    EXPECT_TRUE(geaendert.empty());

    EXPECT_EQ(k.Lese(K::AUSGAENGE, dir / "Ab.txt"), EKoppelDatei::Fehlt);
    // There, but no file to read (a directory of that name, unreadable also for root).
    std::filesystem::create_directory(dir / "Ab.txt");
    EXPECT_EQ(k.Lese(K::AUSGAENGE, dir / "Ab.txt"), EKoppelDatei::NichtLesbar);
    EXPECT_TRUE(k.Zeilen(K::AUSGAENGE).empty());
}
