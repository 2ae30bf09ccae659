// The machine data records must read every schema the machines' files may hold, fill the
// fields later schemas added, and store exactly the current layout.
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"

#include "../ArchivBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

using plattform::CArchiv;
using testarchiv::CBytes;

namespace {

// A machine data record of the given schema as the field table lays it out; doubles 1..37
// hold nr * 1.5, the counts 7 and 9, the later fields values no default has.
std::string MaschinendatenDatei(unsigned nSchema, bool bKlasse, std::int32_t bHalten = 1)
{
    // The schema thresholds add up: schema 1 ends after the two counts, 2 adds three doubles and a
    // long, 3 two words, 5 a double and a long. Schema 4 has no field of its own, so its bytes
    // differ from schema 3 only in the number in the class record.
    CBytes b;
    if (bKlasse)
        b.NeueKlasse("CZedivorevDaten", nSchema);
    for (int nr = 1; nr <= 37; ++nr)
        b.Double(nr * 1.5);
    b.Word(7).Word(9);
    if (nSchema >= 2)
        b.Double(101.0).Double(102.0).Double(103.0).Long(bHalten);
    if (nSchema >= 3)
        b.Word(20).Word(16);
    if (nSchema >= 5)
        b.Double(55.5).Long(6);
    return b.Str();
}

// Schemas 3 and 5 bring no field of their own: 2 and 3 end after the three doubles, 4 and 5 after
// the 4.5. The multiples of 2.25 are exact in binary, so the tests can compare without a
// tolerance.
std::string SpannbockDatei(unsigned nSchema, bool bKlasse)
{
    CBytes b;
    if (bKlasse)
        b.NeueKlasse("CSpannbockDaten", nSchema);
    for (int i = 1; i <= 15; ++i)
        b.Double(i * 2.25);
    b.Byte(1).Byte(0).Byte(1).Byte(1).Double(777.25);
    if (nSchema >= 2)
        b.Double(130.0).Double(25.0).Double(15.0);
    if (nSchema >= 4)
        b.Double(4.5);
    return b.Str();
}

// The caller must pass the same bMitKlassen that it built the bytes with. The check for the end of
// the archive catches a load that reads too few fields, which raises no archive fault. A failed
// ASSERT leaves only this helper; the calling test runs on.
template <class T>
void Lade(T& satz, const std::string& bytes, bool bMitKlassen)
{
    CArchiv ar(bytes);
    ar.SetzeMitKlassen(bMitKlassen);
    satz.Serialize(ar);
    ASSERT_TRUE(ar.IstFehlerfrei()) << plattform::ArchivFehlerText(ar.Fehler());
    ASSERT_TRUE(ar.IstAmEnde()) << "left " << ar.Verbleibend();
}

template <class T>
std::string Speichere(T& satz)
{
    // An archive made without bytes stores. Class records are on without a call to
    // SetzeMitKlassen, which is why the results are compared with files built with bKlasse true.
    CArchiv ar;
    satz.Serialize(ar);
    return ar.Daten();
}

// Builds a record in memory filled with one byte value and stores it: a field the
// constructor leaves uninitialised shows up as a difference between two fill values.
template <class T>
std::string GespeichertAusGefuelltemSpeicher(unsigned char fuellung)
{
    alignas(T) unsigned char speicher[sizeof(T)];
    std::memset(speicher, fuellung, sizeof speicher);
    // No parentheses after T: T() could zero the memory first and hide a forgotten field.
    T* satz = new (speicher) T; // default-initialised, as a new clamp or configuration is
    std::string bytes = Speichere(*satz);
    // Placement new owns no storage, so the destructor is called by hand and nothing is deleted.
    satz->~T();
    return bytes;
}

} // namespace

TEST(ZedivorevDaten, EverySchemaLoadsWithTheDefaultsOfLaterFields)
{
    struct Fall {
        unsigned nSchema;
        bool bKlasse;
        std::uint16_t nWerkzeugplaetze, nMagazinplaetze;
        double dRadiusreduktion;
        std::int32_t nTestgrenze;
        double dErstesMaximum; // -7.0: not in the file, kept as it was
    };
    const Fall faelle[] = {
        {1, false, 13, 12, 70.0, 4, -7.0}, // the oldest files carry no class records
        {1, true, 13, 12, 70.0, 4, -7.0},  {2, true, 13, 12, 70.0, 4, 101.0},
        {3, true, 20, 16, 70.0, 4, 101.0}, {4, true, 20, 16, 70.0, 4, 101.0},
        {5, true, 20, 16, 55.5, 6, 101.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "schema " << f.nSchema << " class " << f.bKlasse);
        // The values set before the load are neither defaults nor file values, so they show
        // whether the load wrote the field. For schema 1 the -7.0 must survive, while the 1 tool
        // place must become 13 and the 1.0 must become 70.0.
        CZedivorevDaten z;
        z.m_dNiederhalterMaxZOffset = -7.0;
        z.m_dMaxRadiusreduktion = 1.0;
        z.m_nAnzahlWerkzeugplaetze = 1;
        Lade(z, MaschinendatenDatei(f.nSchema, f.bKlasse), f.bKlasse);
        for (int nr = 1; nr <= 37; ++nr)
            EXPECT_EQ(z.Double(nr), nr * 1.5) << "double " << nr;
        EXPECT_EQ(z.m_nAnzahlSpannboecke, 7);
        EXPECT_EQ(z.m_nAnzahlAufspannplaetze, 9);
        EXPECT_EQ(z.m_dNiederhalterMaxZOffset, f.dErstesMaximum);
        // From schema 2 on the file holds 1 here, yet the loaded record must hold 0. Storing does
        // write the member's value, as the next test shows.
        EXPECT_EQ(z.m_bHaltenMitEinemSpannbock, 0);
        EXPECT_EQ(z.m_nAnzahlWerkzeugplaetze, f.nWerkzeugplaetze);
        EXPECT_EQ(z.m_nAnzahlMagazinplaetze, f.nMagazinplaetze);
        EXPECT_EQ(z.m_dMaxRadiusreduktion, f.dRadiusreduktion);
        EXPECT_EQ(z.m_nWerkzeugTestgrenze, f.nTestgrenze);
    }
}

TEST(ZedivorevDaten, StoresTheCurrentLayoutAndTheDoubleTableInArchiveOrder)
{
    CZedivorevDaten z;
    for (int nr = 1; nr <= 37; ++nr)
        z.Double(nr) = nr * 1.5;
    z.m_nAnzahlSpannboecke = 7;
    z.m_nAnzahlAufspannplaetze = 9;
    z.m_dNiederhalterMaxZOffset = 101.0;
    z.m_dNiederhalterMaxZUeberstand = 102.0;
    z.m_dNiederhalterMaxYUeberstand = 103.0;
    z.m_bHaltenMitEinemSpannbock = 1;
    z.m_nAnzahlWerkzeugplaetze = 20;
    z.m_nAnzahlMagazinplaetze = 16;
    z.m_dMaxRadiusreduktion = 55.5;
    z.m_nWerkzeugTestgrenze = 6;
    // This pins the class name, schema number 5 and the order of the fields at once. A change to
    // the layout needs a new schema branch in MaschinendatenDatei too.
    EXPECT_EQ(Speichere(z), MaschinendatenDatei(5, true));
    // The named fields sit where the table puts them.
    EXPECT_EQ(z.m_dSpannbockAbstand, 9 * 1.5);
    EXPECT_EQ(z.m_dKabinenAbstandX, 23 * 1.5);
    EXPECT_EQ(z.m_dOffsetStoerfreieEbene, 34 * 1.5);
    // The array begins at number 35, so index 2 is number 37, the last of the table.
    EXPECT_EQ(z.m_adFrei35[2], 37 * 1.5);
}

TEST(SpannbockDaten, EverySchemaLoadsWithTheDefaultsOfLaterFields)
{
    struct Fall {
        unsigned nSchema;
        bool bKlasse;
        double dZOffset, dZUeberstand, dYUeberstand, dMarkierung;
    };
    const Fall faelle[] = {
        {1, false, 120.0, 20.0, 10.0, 0.0}, {1, true, 120.0, 20.0, 10.0, 0.0},
        {2, true, 130.0, 25.0, 15.0, 0.0},  {3, true, 130.0, 25.0, 15.0, 0.0},
        {4, true, 130.0, 25.0, 15.0, 4.5},  {5, true, 130.0, 25.0, 15.0, 4.5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "schema " << f.nSchema << " class " << f.bKlasse);
        CSpannbockDaten d;
        // Unlike the maximum in the machine record, both fields must be overwritten even when the
        // file lacks them: schema 1 turns the offset into 120.0, and schemas 1 to 3 turn the
        // marking into 0.0.
        d.m_dMarkierungXVersatz = -1.0;
        d.m_dNiederhalterZOffset = -1.0;
        Lade(d, SpannbockDatei(f.nSchema, f.bKlasse), f.bKlasse);
        EXPECT_EQ(d.m_dNutzbreiteX, 2.25);
        EXPECT_EQ(d.m_dYNull, 8 * 2.25);
        EXPECT_EQ(d.m_dMaxPosition, 15 * 2.25);
        EXPECT_EQ(d.m_bEinzelspannung, 1);
        EXPECT_EQ(d.m_bNiederhalterRechts, 0);
        EXPECT_EQ(d.m_bGesperrt, 1);
        EXPECT_EQ(d.m_dPosition, 777.25);
        EXPECT_EQ(d.m_dNiederhalterZOffset, f.dZOffset);
        EXPECT_EQ(d.m_dNiederhalterZUeberstand, f.dZUeberstand);
        EXPECT_EQ(d.m_dNiederhalterYUeberstand, f.dYUeberstand);
        EXPECT_EQ(d.m_dMarkierungXVersatz, f.dMarkierung);
    }
}

TEST(SpannbockDaten, StoreLoadStoreIsByteIdentical)
{
    CSpannbockDaten d;
    Lade(d, SpannbockDatei(5, true), true);
    const std::string einmal = Speichere(d);
    // The first store is held against bytes built by hand, not only against a second store, which
    // would repeat the same mistake.
    EXPECT_EQ(einmal, SpannbockDatei(5, true));
    CSpannbockDaten wieder;
    Lade(wieder, einmal, true);
    EXPECT_EQ(Speichere(wieder), einmal);
}

TEST(ZedivorevDatenTyp, SpeedBelow18000LoadsAs18000)
{
    struct Fall {
        std::int32_t nGespeichert, nGeladen;
    };
    // The cases sit on both sides of the limit: 17999 is raised, 18000 and 24000 stay as stored.
    for (const Fall f : {Fall{12000, 18000}, Fall{0, 18000}, Fall{17999, 18000},
                         Fall{18000, 18000}, Fall{24000, 24000}}) {
        CBytes b;
        b.NeueKlasse("CZedivorevDatenTyp", 1);
        // The speed is the fifth of nine longs. The second, fourth and ninth are checked as well,
        // so a shifted field shows up, and the -2 shows that the sign survives.
        b.Long(60).Long(17).Long(5).Long(-2).Long(f.nGespeichert).Long(0).Long(1).Long(2).Long(9);
        CZedivorevDatenTyp t;
        Lade(t, b.Str(), true);
        EXPECT_EQ(t.m_lMaxDrehzahl, f.nGeladen) << f.nGespeichert;
        EXPECT_EQ(t.m_lSchmierimpulsZaehler, 17);
        EXPECT_EQ(t.m_lFrei4, -2);
        EXPECT_EQ(t.m_nBarcodeComPort, 9);
    }
}

TEST(ZedivorevDatenTyp, NewRecordHoldsTheMachineDefaultsAndTheTraceIsNotStored)
{
    CZedivorevDatenTyp t;
    // The flag differs from its default, but the nine longs below have no place for it, so the
    // stored bytes must equal those of an untouched record.
    t.m_bNcProtokoll = 1;
    CBytes b;
    b.NeueKlasse("CZedivorevDatenTyp", 1);
    b.Long(120).Long(0).Long(3).Long(0).Long(18000).Long(1).Long(1).Long(4).Long(3);
    EXPECT_EQ(Speichere(t), b.Str());
    CZedivorevDatenTyp geladen;
    Lade(geladen, b.Str(), true);
    EXPECT_EQ(geladen.m_bNcProtokoll, 0);
}

TEST(Maschinendaten, NewRecordsAreFullyInitialised)
{
    // An uninitialised field would be stored as zeros in one run and as 0xFF bytes in the other.
    // Only stored fields are covered; m_bNcProtokoll, for one, would go unnoticed here.
    EXPECT_EQ(GespeichertAusGefuelltemSpeicher<CZedivorevDaten>(0x00),
              GespeichertAusGefuelltemSpeicher<CZedivorevDaten>(0xFF));
    EXPECT_EQ(GespeichertAusGefuelltemSpeicher<CSpannbockDaten>(0x00),
              GespeichertAusGefuelltemSpeicher<CSpannbockDaten>(0xFF));
    EXPECT_EQ(GespeichertAusGefuelltemSpeicher<CZedivorevDatenTyp>(0x00),
              GespeichertAusGefuelltemSpeicher<CZedivorevDatenTyp>(0xFF));
}

TEST(Maschinendaten, ClassOfAnotherRecordIsAFault)
{
    CZedivorevDaten z;
    z.m_dXMin = 5.0;
    // Lade is no use here because it asserts a load without faults. The value 5.0 occurs nowhere
    // in the clamp's bytes, so finding it afterwards shows that the field was not overwritten.
    CArchiv ar(SpannbockDatei(5, true));
    z.Serialize(ar);
    EXPECT_EQ(ar.Fehler(), plattform::ArchivFehler::falscheKlasse);
    EXPECT_EQ(z.m_dXMin, 5.0);
}
