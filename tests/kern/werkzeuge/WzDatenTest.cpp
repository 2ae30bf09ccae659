/*
 * Checks the tool table from two sides: its byte layout on disk, and the rules a single record
 * applies to itself. The layout tests pass a table through plattform::CArchiv and compare the
 * outcome with bytes that wzbytes writes or reads by hand, so an error shared by the program's own
 * store and load still shows. Results are compared as whole records, which means a field that the
 * expected record does not change must have stayed as it was. The tests share no state, and
 * SCOPED_TRACE names the failing case of a table.
 */
#include "kern/werkzeuge/WzDatenArray.h"

#include "WzDateiBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A record in which every field holds a value of its own, so that a field read into the
// wrong place shows.
CWzDaten VollerDatensatz(std::uint16_t platz = 3)
{
    CWzDaten d;
    d.m_nPlatz = platz;
    d.m_dReserviert1 = 0.25;
    d.m_dReserviert2 = 0.5;
    d.m_nReserviert1 = 11;
    d.m_nReserviert2 = 12;
    d.m_nReserviert3 = 13;
    // 0x0100 is a bit beside the two named ones, so the tests can see whether a status change
    // keeps bits it does not own.
    d.m_nStatus = WZ_STATUS_BELEGT | WZ_STATUS_GESPERRT | 0x0100;
    d.m_dLaenge1 = 120.5;
    d.m_dLaenge2 = 1.25;
    d.m_dRadius1 = 4.0;
    d.m_dRadius2 = 3.4;
    d.m_dSchneidenlaenge = 22.0;
    d.m_dVorschubBohren = 1.8;
    d.m_dVorschubFraesen = 2.6;
    d.m_dDrehzahl = 12000.0;
    d.m_dAufnahmeLaenge1 = 30.0;
    d.m_dAufnahmeRadius1 = 16.0;
    d.m_nTyp = WZ_TYP_FRAESER;
    d.m_strAufnahme = "ASK40";
    d.m_lReserviert = -7;
    d.m_nGewindeart = 1;
    d.m_dGewindegroesse = 8.0;
    d.m_nMaterial = 2;
    d.m_nSpruehintervall = 25;
    d.m_bSpruehduese1 = 1;
    d.m_bSpruehduese2 = 1;
    d.m_bWinkelkopf = 1;
    d.m_nWinkelkopfRichtung = 8;
    d.m_adWinkelkopf = {30.0, 12.0, 26.0, 190.0, 44.0, 56.0};
    d.m_strWinkelkopf = "WK90";
    // 6.8 is twice m_dRadius2 (3.4), and the pitch 1.25 equals m_dLaenge2: the same values that
    // loading derives for schemas below 5. Of these three fields, the correction factor is the one
    // that changes there, from 0.95 to 1.0.
    d.m_dKernbohrung = 6.8;
    d.m_dSteigung = 1.25;
    d.m_dKorrekturfaktor = 0.95;
    d.m_nReserviert4 = 14;
    d.m_dReserviert3 = 0.75;
    d.m_dLaenge3 = 5.0;
    d.m_dRadius3 = 2.5;
    d.m_strName = "Schaftfraeser 8";
    d.m_dAufnahmeLaenge2 = 12.0;
    d.m_dAufnahmeRadius2 = 9.0;
    d.m_dWinkel = 45.0;
    return d;
}

// Index and place number coincide and index 0 holds a record too, so 12 places give 13 records,
// numbered 0 to 12. Apart from m_nPlatz they keep their initial values.
CWzDatenArray LeereTabelle(int plaetze)
{
    CWzDatenArray t;
    t.SetSize(plaetze + 1);
    for (int i = 0; i <= plaetze; ++i)
        t[i].m_nPlatz = static_cast<std::uint16_t>(i);
    return t;
}

// The reference is not const because Serialize works in both directions, storing or loading.
// EXPECT_TRUE stands here because ASSERT_TRUE contains a plain return, which a function returning
// a string cannot have.
std::string Gespeichert(CWzDatenArray& t)
{
    plattform::CArchiv ar;
    EXPECT_TRUE(t.Serialize(ar));
    return ar.Daten();
}

} // namespace

// How to test the tool file: build the bytes by hand with WzDateiBytes.h (the field table of
// the file, written apart from the archive component), load them with CWzDatenArray and
// compare whole records, which print every field when they differ.
TEST(WzDatenArray, EmptyTableOfTwelvePlacesHasTheBytesTheFieldTableGives)
{
    CWzDatenArray tabelle = LeereTabelle(12);
    const std::string bytes = Gespeichert(tabelle);

    // Record sizes by schema step: 125 bytes of schema 1 (with an empty holder name), +12
    // (2), +24 (3), +32 (4), +25 (5), +26 (7), +1 (8), +16 (9), +8 (10) = 269.
    constexpr std::size_t kDatensatz = 269;
    // Tag 0xFFFF, schema and name length take two bytes each, then come the 8 letters of CWzDaten:
    // 14 bytes. The whole file is 2 + 14 + 269 + 12 * 271 = 3537 bytes, as twelve records follow a
    // two-byte reference instead.
    constexpr std::size_t kKlasse = 2 + 2 + 2 + 8;
    ASSERT_EQ(bytes.size(), 2 + kKlasse + kDatensatz + 12 * (2 + kDatensatz));
    // The literal is split before CWzDaten because a hex escape would swallow the C as a further
    // digit. The explicit length keeps the zero bytes, at which a plain C string would end. 0x0D
    // is the count 13, 0x0A the schema 10.
    EXPECT_EQ(bytes.substr(0, 16), std::string("\x0D\x00\xFF\xFF\x0A\x00\x08\x00" "CWzDaten", 16));

    // The second reader: count, class record, then 13 records with references before all but
    // the first, each equal to an initial record with its place number.
    wzbytes::CLeser l(bytes);
    ASSERT_EQ(l.W(), 13);
    ASSERT_EQ(l.Roh(kKlasse), std::string("\xFF\xFF\x0A\x00\x08\x00" "CWzDaten", kKlasse));
    for (int i = 0; i <= 12; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            ASSERT_EQ(l.W(), 0x8001);
        }
        const std::size_t anfang = l.Position();
        CWzDaten erwartet;
        erwartet.m_nPlatz = static_cast<std::uint16_t>(i);
        EXPECT_EQ(wzbytes::LeseFelder10(l), erwartet);
        EXPECT_EQ(l.Position() - anfang, kDatensatz);
    }
    EXPECT_TRUE(l.AmEnde());

    // ... and read back by the program, field by field the same.
    plattform::CArchiv ar(bytes);
    CWzDatenArray gelesen;
    ASSERT_TRUE(gelesen.Serialize(ar));
    EXPECT_TRUE(ar.IstAmEnde());
    EXPECT_EQ(gelesen, tabelle);
}

// Empty places 0 and 2 alternate with full ones, so a read that slips by one byte spoils the
// records behind it. The comparison with hand-written bytes is needed as well, since a field order
// wrong in both directions would pass the round trip.
TEST(WzDatenArray, FullRecordsSurviveStoreAndLoadAndMatchTheHandWrittenBytes)
{
    CWzDatenArray tabelle = LeereTabelle(3);
    tabelle[1] = VollerDatensatz(1);
    tabelle[3] = VollerDatensatz(3);
    tabelle[3].m_strAufnahme = "freie Aufnahme";
    tabelle[3].m_strName = "Fräser Ø8"; // stored in code page 1252
    const std::string bytes = Gespeichert(tabelle);

    plattform::CArchiv ar(bytes);
    CWzDatenArray gelesen;
    ASSERT_TRUE(gelesen.Serialize(ar));
    EXPECT_EQ(gelesen, tabelle);

    std::vector<CWzDaten> vonHand(tabelle.begin(), tabelle.end());
    // SchreibeFelder writes strings byte for byte, so this copy needs the name already in code
    // page 1252. The literal is split before the 8, which would otherwise be read as part of the
    // escape 0xD8.
    vonHand[3].m_strName = "Fr\xE4ser \xD8" "8";
    EXPECT_EQ(bytes, wzbytes::Datei(vonHand, 10));
}

TEST(WzDatenArray, OlderSchemasLoadWithTheDefaultsOfTheirTime)
{
    struct Fall {
        const char* name;
        int schema;
        std::function<void(CWzDaten&)> quelle;    // changes to the full record before writing
        std::function<void(CWzDaten&)> erwartung; // what loading makes of the fields
    };
    // Fields every schema below 10 lacks, as loading fills them.
    auto ab = [](int schema, CWzDaten& d) {
        // The conditions are separate, not an else chain, so an older schema collects several sets
        // of defaults: schema 4 meets all five conditions, schema 7 the first three. Schemas 5 and
        // 6 meet the same four.
        if (schema < 10)
            d.m_dWinkel = 0;
        if (schema < 9)
            d.m_dAufnahmeLaenge2 = d.m_dAufnahmeRadius2 = 0;
        if (schema < 8)
            d.m_strName.clear();
        if (schema < 7)
            d.m_nReserviert4 = 0, d.m_dReserviert3 = d.m_dLaenge3 = d.m_dRadius3 = 0;
        if (schema < 5) {
            d.m_strWinkelkopf.clear();
            d.m_dKernbohrung = 2 * d.m_dRadius2;
            d.m_dSteigung = d.m_dLaenge2;
            d.m_dKorrekturfaktor = 1.0;
        }
    };
    const Fall faelle[] = {
        {"schema 1 disc cutter: interval 40, second nozzle", 1,
         [](CWzDaten& d) { d.m_nTyp = WZ_TYP_SCHEIBENFRAESER; },
         [&](CWzDaten& d) {
             ab(1, d);
             d.m_nSpruehintervall = 40, d.m_bSpruehduese1 = 0, d.m_bSpruehduese2 = 1;
             d.m_bWinkelkopf = 0, d.m_nWinkelkopfRichtung = 0, d.m_adWinkelkopf = {};
         }},
        {"schema 1 drill: interval 40, first nozzle", 1,
         [](CWzDaten& d) { d.m_nTyp = WZ_TYP_BOHRER; },
         [&](CWzDaten& d) {
             ab(1, d);
             d.m_nSpruehintervall = 40, d.m_bSpruehduese1 = 1, d.m_bSpruehduese2 = 0;
             d.m_bWinkelkopf = 0, d.m_nWinkelkopfRichtung = 0, d.m_adWinkelkopf = {};
         }},
        {"schema 2 keeps its coolant", 2, [](CWzDaten&) {},
         [&](CWzDaten& d) {
             ab(2, d);
             d.m_bWinkelkopf = 0, d.m_nWinkelkopfRichtung = 0, d.m_adWinkelkopf = {};
         }},
        {"schema 3 with angle head 30/12: the old head's body", 3, [](CWzDaten&) {},
         [&](CWzDaten& d) {
             // A schema 3 record holds just the first two head numbers, 30 and 12. Loading
             // supplies the other four, which differ from the full record's 26, 190, 44 and 56.
             ab(3, d);
             d.m_adWinkelkopf = {30, 12, 25, 195, 42, 55};
         }},
        {"schema 3 without angle head: body 0", 3, [](CWzDaten& d) { d.m_bWinkelkopf = 0; },
         [&](CWzDaten& d) {
             ab(3, d);
             d.m_adWinkelkopf = {30, 12, 0, 0, 0, 0};
         }},
        {"schema 4: core hole twice radius 2, pitch = length 2, factor 1", 4, [](CWzDaten&) {},
         [&](CWzDaten& d) { ab(4, d); }},
        {"schema 6 reads as schema 5", 6, [](CWzDaten&) {}, [&](CWzDaten& d) { ab(6, d); }},
        {"schema 7: neck, no name", 7, [](CWzDaten&) {}, [&](CWzDaten& d) { ab(7, d); }},
        {"schema 8: name, no second holder", 8, [](CWzDaten&) {}, [&](CWzDaten& d) { ab(8, d); }},
        {"schema 9: no angle", 9, [](CWzDaten&) {}, [&](CWzDaten& d) { ab(9, d); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWzDaten quelle = VollerDatensatz(1);
        f.quelle(quelle);
        CWzDaten erwartet = quelle;
        f.erwartung(erwartet);

        // Schema 1 is written without class records here, and the archive has to be told before
        // loading: the bytes do not say so themselves, since the first record then starts where
        // the tag 0xFFFF would stand.
        const bool mitKlassen = f.schema > 1;
        plattform::CArchiv ar(wzbytes::Datei({CWzDaten(), quelle}, f.schema, mitKlassen));
        ar.SetzeMitKlassen(mitKlassen);
        CWzDatenArray gelesen;
        ASSERT_TRUE(gelesen.Serialize(ar));
        EXPECT_TRUE(ar.IstAmEnde());
        ASSERT_EQ(gelesen.GetSize(), 2);
        EXPECT_EQ(gelesen[1], erwartet);
    }
}

TEST(WzDatenArray, FaultyFilesFailWithoutTouchingTheTable)
{
    const std::string gut = wzbytes::Datei({CWzDaten(), VollerDatensatz(1), VollerDatensatz(2)}, 10);
    std::string fremd = gut;
    // Offset 8 lies behind count, tag, schema and name length, two bytes each. The substitute also
    // has 8 letters, so the length still fits and the name alone is wrong.
    fremd.replace(8, 8, "CFremdKl");
    std::string riesig = "\xFF\xFF\xFF\xFF\xFF\x7F" + gut.substr(2);
    struct Fall {
        const char* name;
        std::string bytes;
    };
    // The cut positions further down follow from the layout. The first record ends at 2 + 14 + 269
    // = 285 and the reference at 287. The holder name's length byte is at 287 + 108 = 395, so 397
    // bytes keep the length and one letter.
    std::vector<Fall> faelle = {
        {"empty", ""},
        {"foreign class record", fremd},
        {"count in the escape form far beyond the data", riesig},
        {"count one too high", std::string("\x04\x00", 2) + gut.substr(2)},
    };
    // Cut inside the count, the class record, the first record, before a reference, after it,
    // inside the holder name and in the last double.
    for (std::size_t n : {std::size_t{1}, std::size_t{9}, std::size_t{100}, std::size_t{285},
                          std::size_t{287}, std::size_t{397}, gut.size() - 1})
        faelle.push_back({"truncated", gut.substr(0, n)});

    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + ", " + std::to_string(f.bytes.size()) + " bytes");
        CWzDatenArray tabelle = LeereTabelle(2);
        const CWzDatenArray vorher = tabelle;
        plattform::CArchiv ar(f.bytes);
        EXPECT_FALSE(tabelle.Serialize(ar));
        EXPECT_EQ(tabelle, vorher);
    }
}

// The expected record starts from an initial one, so whatever is not set below must fall back, the
// tool's name included. Of the status just WZ_STATUS_BELEGT goes; of the head numbers the first
// two become 0.
TEST(WzDaten, DeRegistrationKeepsPlaceOtherStatusBitsAndTheAngleHeadBody)
{
    CWzDaten d = VollerDatensatz(5);
    d.Abmelden();

    CWzDaten erwartet;
    erwartet.m_nPlatz = 5;
    erwartet.m_nStatus = WZ_STATUS_GESPERRT | 0x0100;
    erwartet.m_adWinkelkopf = {0, 0, 26.0, 190.0, 44.0, 56.0};
    erwartet.m_strWinkelkopf = "WK90";
    EXPECT_EQ(d, erwartet);
    // Pins the number itself, because the comparison above would still hold if the initial value
    // in CWzDaten were changed.
    EXPECT_EQ(d.m_dKorrekturfaktor, 1.0);
}

// A place above magazin is manual, so target 11 is a magazine place when there are 12 of them and
// a manual one when there are 10. Inside the magazine, place 11 takes the disc cutter and refuses
// the drill. Speed decides for a drill at a manual place: 6000 passes, 8000 does not. A tap is
// refused there even at 500.
TEST(WzDaten, AdmissiblePlacesForACopy)
{
    struct Fall {
        const char* name;
        std::uint16_t typ;
        double drehzahl;
        int ziel;
        int magazin;
        bool zulaessig;
    };
    const Fall faelle[] = {
        {"disc cutter to a magazine place", WZ_TYP_SCHEIBENFRAESER, 5000, 3, 10, false},
        {"disc cutter to place 11", WZ_TYP_SCHEIBENFRAESER, 5000, 11, 12, true},
        {"disc cutter to a manual place", WZ_TYP_SCHEIBENFRAESER, 5000, 12, 10, true},
        {"drill to magazine place 11", WZ_TYP_BOHRER, 5000, 11, 12, false},
        {"drill to place 11 when it is manual", WZ_TYP_BOHRER, 5000, 11, 10, true},
        {"drill to a magazine place", WZ_TYP_BOHRER, 15000, 7, 10, true},
        {"drill of 6000 U/min to a manual place", WZ_TYP_BOHRER, 6000, 12, 10, true},
        {"drill of 8000 U/min to a manual place", WZ_TYP_BOHRER, 8000, 12, 10, false},
        {"fast drill to a magazine place", WZ_TYP_BOHRER, 8000, 9, 10, true},
        {"tap to a manual place", WZ_TYP_GEWINDEBOHRER, 500, 12, 10, false},
        {"tap to a magazine place", WZ_TYP_GEWINDEBOHRER, 500, 4, 10, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWzDaten d;
        d.m_nTyp = f.typ;
        d.m_dDrehzahl = f.drehzahl;
        EXPECT_EQ(d.IstFuerPlatzZulaessig(f.ziel, f.magazin), f.zulaessig);
    }
}

// The expected record starts as the full one, so a field that a case leaves out must stay:
// WZ_TYP_FORMFRAESER does not name m_dLaenge2, which remains 1.25. No case names m_nTyp either, so
// SetzeTypVorgaben has to leave the type field alone, whichever type it is given.
TEST(WzDaten, TypeDefaultsOfANewTool)
{
    const std::string frei = "freie Aufnahme";
    struct Fall {
        int typ;
        std::function<void(CWzDaten&)> erwartung;
    };
    // Every type: holder 10 x 10 (radius 5), generic holder, no name, length 1 = 10 + tool.
    const Fall faelle[] = {
        {WZ_TYP_BOHRER, [](CWzDaten& d) {
             d.m_dLaenge1 = 90, d.m_dLaenge2 = 0, d.m_dRadius1 = 1.6, d.m_dRadius2 = 0;
             d.m_dSchneidenlaenge = 0, d.m_dVorschubBohren = 1.8, d.m_dVorschubFraesen = 0;
             d.m_dDrehzahl = 15000, d.m_bSpruehduese1 = 1, d.m_nSpruehintervall = 10;
         }},
        {WZ_TYP_FRAESER, [](CWzDaten& d) {
             d.m_dLaenge1 = 90, d.m_dLaenge2 = 0, d.m_dRadius1 = 4, d.m_dRadius2 = 0;
             d.m_dSchneidenlaenge = 10, d.m_dVorschubBohren = 0.8, d.m_dVorschubFraesen = 1.6;
             d.m_dDrehzahl = 15000;
         }},
        {WZ_TYP_STUFENBOHRER, [](CWzDaten& d) {
             d.m_dLaenge1 = 90, d.m_dLaenge2 = 50, d.m_dRadius1 = 2, d.m_dRadius2 = 4;
             d.m_dSchneidenlaenge = 0, d.m_dVorschubBohren = 1.7, d.m_dVorschubFraesen = 0;
             d.m_dDrehzahl = 15000;
         }},
        {WZ_TYP_SCHEIBENFRAESER, [](CWzDaten& d) {
             d.m_dLaenge1 = 13.5, d.m_dLaenge2 = 0, d.m_dRadius1 = 125, d.m_dRadius2 = 0;
             d.m_dSchneidenlaenge = 3.5, d.m_dVorschubBohren = 0, d.m_dVorschubFraesen = 1.8;
             d.m_dDrehzahl = 5000;
         }},
        {WZ_TYP_GEWINDEBOHRER, [](CWzDaten& d) {
             d.m_dLaenge1 = 70, d.m_dLaenge2 = 0, d.m_dRadius1 = 0, d.m_dRadius2 = 0;
             d.m_dSchneidenlaenge = 0, d.m_dVorschubBohren = 0, d.m_dVorschubFraesen = 0;
             d.m_dDrehzahl = 0, d.m_dGewindegroesse = 0, d.m_dKernbohrung = 0;
             d.m_dSteigung = 0, d.m_dKorrekturfaktor = 0;
         }},
        {WZ_TYP_FORMFRAESER_AK, [](CWzDaten& d) {
             d.m_dLaenge1 = 50, d.m_dLaenge2 = 1.5, d.m_dRadius1 = 25, d.m_dRadius2 = 10;
             d.m_dSchneidenlaenge = 12, d.m_dVorschubFraesen = 1.6, d.m_dDrehzahl = 15000;
             d.m_dRadius3 = 10, d.m_dWinkel = 30, d.m_bSpruehduese1 = 1, d.m_nSpruehintervall = 10;
         }},
        {WZ_TYP_FORMFRAESER, [](CWzDaten& d) {
             d.m_dLaenge1 = 50, d.m_dRadius1 = 25, d.m_dRadius2 = 10, d.m_dSchneidenlaenge = 15;
             d.m_dVorschubFraesen = 1.0, d.m_dDrehzahl = 3500, d.m_bSpruehduese1 = 1;
             d.m_nSpruehintervall = 10;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        // What a type leaves unchanged shows against a record that is not empty.
        CWzDaten d = VollerDatensatz(4);
        // The full record has this nozzle on. Switched off, it shows which types turn it on (the
        // drill and both form cutters) and which leave it as it is.
        d.m_bSpruehduese1 = 0;
        CWzDaten erwartet = d;
        erwartet.m_dAufnahmeLaenge1 = 10, erwartet.m_dAufnahmeRadius1 = 5;
        erwartet.m_strAufnahme = frei;
        erwartet.m_strName.clear();
        f.erwartung(erwartet);
        d.SetzeTypVorgaben(f.typ, frei);
        EXPECT_EQ(d, erwartet);
    }
}

// A name is judged by its text: the test creates no file, yet ASK40 yields a path. The backslash
// is refused like the slash, although Linux allows it in a file name, so an accepted name stays
// directly inside dir.
TEST(WzDaten, HolderAndAngleHeadNamesBecomeFileNamesOnlyWhenBare)
{
    const std::filesystem::path dir = "/wz/dxf";
    struct Fall {
        std::string name;
        bool erlaubt;
    };
    const Fall faelle[] = {
        {"ASK40", true},          {"A Spannzange 3", true}, {"", false},
        {"..", false},            {"../../etc/passwd", false}, {"A/B", false},
        {"..\\..\\boot", false},  {"C:x", false},          {"A\nB", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWzDaten d;
        d.m_strAufnahme = f.name;
        d.m_strWinkelkopf = f.name;
        const auto aufnahme = d.AufnahmeDatei(dir);
        const auto winkelkopf = d.WinkelkopfDatei(dir);
        // ASSERT, because the optionals are dereferenced below and must hold a value by then.
        ASSERT_EQ(aufnahme.has_value(), f.erlaubt);
        ASSERT_EQ(winkelkopf.has_value(), f.erlaubt);
        if (f.erlaubt) {
            EXPECT_EQ(*aufnahme, dir / (f.name + ".dxf"));
            EXPECT_EQ(*winkelkopf, dir / (f.name + ".wk"));
        }
    }
}
