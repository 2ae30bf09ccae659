// Clamping places are the last records of the configuration archive: only their count and
// positions are stored, each behind the class record or reference of CAufspannplatz.
#include "kern/spannboecke/AufspannplatzVerwaltung.h"

#include "../ArchivBytes.h"

#include <gtest/gtest.h>

using plattform::CArchiv;
using testarchiv::CBytes;
using testarchiv::CLeser;

namespace {

// Drives CAufspannplatzVerwaltung::Serialize both ways: an empty CArchiv is written to, one built
// from bytes is read from, so the same call stores or loads. Plaetze builds a manager whose places
// differ just in position. CBytes composes the input or expected bytes, and CLeser decodes written
// ones independently of the production loader. The load tests then check which places remain and
// what state they hold, for intact, shorter and damaged lists.
CAufspannplatzVerwaltung Plaetze(std::initializer_list<double> positionen)
{
    CAufspannplatzVerwaltung v;
    for (double p : positionen) {
        v.m_aAufspannplaetze.emplace_back();
        v.m_aAufspannplaetze.back().m_dPosition = p;
    }
    return v;
}

} // namespace

TEST(Aufspannplatz, TwoPlacesInAFreshArchiveGiveExactlyTheseBytes)
{
    CAufspannplatzVerwaltung v = Plaetze({1000.0, 2500.5});
    CArchiv ar;
    // The first place writes the new-class tag 0xFFFF, schema 5, name length 14 and the name; the
    // second refers back to that class as 0x8001, which is 0x8000 plus class index 1. Doubles go
    // out with the low dword first.
    v.Serialize(ar);

    // 1000.0 = 0x408F400000000000, 2500.5 = 0x40A3890000000000.
    const std::string erwartet = CBytes()
        .Word(2)
        .Word(0xFFFF).Word(5).Word(14).Str() + "CAufspannplatz" + CBytes()
        .Dword(0).Dword(0x408F4000)
        .Word(0x8001)
        .Dword(0).Dword(0x40A38900).Str();
    EXPECT_EQ(ar.Daten(), erwartet);

    // Read a second time by the test's own reader, field by field.
    CLeser l(ar.Daten());
    EXPECT_EQ(l.Word(), 2u);
    EXPECT_EQ(l.NeueKlasse(), "CAufspannplatz/5");
    EXPECT_EQ(l.Double(), 1000.0);
    EXPECT_EQ(l.Word(), 0x8001u);
    EXPECT_EQ(l.Double(), 2500.5);
    EXPECT_TRUE(l.AmEnde());
}

TEST(Aufspannplatz, LoadsWithAndWithoutClassRecords)
{
    struct Fall {
        const char* name;
        bool bMitKlassen;
        std::string bytes;
    };
    const Fall faelle[] = {
        {"with classes", true,
         CBytes().Word(3).NeueKlasse("CAufspannplatz", 5).Double(10.0).KlassenIndex(1)
             .Double(20.0).KlassenIndex(1).Double(30.0).Str()},
        {"older schema", true,
         CBytes().Word(3).NeueKlasse("CAufspannplatz", 2).Double(10.0).KlassenIndex(1)
             .Double(20.0).KlassenIndex(1).Double(30.0).Str()},
        {"without classes", false,
         CBytes().Word(3).Double(10.0).Double(20.0).Double(30.0).Str()},
    };
    for (const Fall& f : faelle) {
        CAufspannplatzVerwaltung v;
        CArchiv ar(f.bytes);
        // Has to be set before Serialize, because the bytes do not tell the reader which form they
        // have: without class records the positions follow the count directly.
        ar.SetzeMitKlassen(f.bMitKlassen);
        v.Serialize(ar);
        EXPECT_TRUE(ar.IstFehlerfrei()) << f.name;
        EXPECT_TRUE(ar.IstAmEnde()) << f.name;
        ASSERT_EQ(v.m_aAufspannplaetze.size(), 3u) << f.name;
        EXPECT_EQ(v.m_aAufspannplaetze[2].m_dPosition, 30.0) << f.name;
    }
}

TEST(Aufspannplatz, FewerPlacesDropTheSurplusAndTheRestKeepTheirState)
{
    CAufspannplatzVerwaltung v = Plaetze({1.0, 2.0, 3.0});
    v.m_aAufspannplaetze[0].m_nStatus = PLATZ_GERUESTET;
    v.m_aAufspannplaetze[0].m_nAnzahlBg = 1;
    CArchiv ar(CBytes().Word(1).NeueKlasse("CAufspannplatz", 5).Double(500.0).Str());
    // The archive holds one place against three in memory. Status and pass count are not stored in
    // it, so the first place must be reused, with just its position overwritten by 500.0, and not
    // built anew.
    v.Serialize(ar);
    ASSERT_EQ(v.m_aAufspannplaetze.size(), 1u);
    EXPECT_EQ(v.m_aAufspannplaetze[0].m_dPosition, 500.0);
    EXPECT_EQ(v.m_aAufspannplaetze[0].m_nStatus, PLATZ_GERUESTET);
    EXPECT_EQ(v.m_aAufspannplaetze[0].m_nAnzahlBg, 1);
}

TEST(Aufspannplatz, DamagedListLeavesThePlacesAsTheyWere)
{
    struct Fall {
        const char* name;
        std::string bytes;
        plattform::ArchivFehler fehler;
    };
    // In the third case 0xFFFF escapes to a 32-bit count of 0xFFFFFFF0 with data for one place, so
    // loading must stop at the end of the data. The fourth supplies four of the eight bytes of a
    // double.
    const Fall faelle[] = {
        {"another class", CBytes().Word(1).NeueKlasse("CSpannbockDaten", 5).Double(1.0).Str(),
         plattform::ArchivFehler::falscheKlasse},
        {"reference before the class", CBytes().Word(1).KlassenIndex(1).Double(1.0).Str(),
         plattform::ArchivFehler::falscherIndex},
        {"huge count, few places",
         CBytes().Word(0xFFFF).Dword(0xFFFFFFF0u).NeueKlasse("CAufspannplatz", 5).Double(1.0).Str(),
         plattform::ArchivFehler::dateiende},
        {"position cut off", CBytes().Word(1).NeueKlasse("CAufspannplatz", 5).Dword(0).Str(),
         plattform::ArchivFehler::dateiende},
    };
    for (const Fall& f : faelle) {
        CAufspannplatzVerwaltung v = Plaetze({7.0, 8.0});
        CArchiv ar(f.bytes);
        v.Serialize(ar);
        EXPECT_EQ(ar.Fehler(), f.fehler) << f.name;
        // Three of the inputs announce one place, so a size of 2 and the old 8.0 show that a
        // failed load changed neither the count nor the positions.
        ASSERT_EQ(v.m_aAufspannplaetze.size(), 2u) << f.name;
        EXPECT_EQ(v.m_aAufspannplaetze[1].m_dPosition, 8.0) << f.name;
    }
}
