// The fields of the configuration pages and dialogs: bounds and messages, how values move
// between records and fields, the clamp and place position rules and the R formatter.
#include "kern/bildschirme/verwaltung/KonfigurationSeiten.h"
#include "kern/bildschirme/verwaltung/RParameterModell.h"

#include <gtest/gtest.h>

namespace {

// Tests the configuration pages as plain functions on records, without windows. Felder gives a
// page's fields with their ids and bounds, Lade turns a record into a list of numbers in the same
// order, and Schreibe takes the list back into a record. Typed text passes LeseFeld or LeseFelder
// first, and clamp positions also pass Pruefe before they are written. FeldMitId finds a field by
// id and throws on an unknown one, so a wrong table row cannot test another field.
// CRParameterModell differs in keeping state: choices raise a request that new values clear.
const SFeld& FeldMitId(const std::vector<SFeld>& felder, int nId)
{
    for (const auto& f : felder)
        if (f.nId == nId)
            return f;
    throw std::out_of_range("no field " + std::to_string(nId));
}

} // namespace

TEST(KonfigurationSeiten, FieldTextIsReadAndBoundsAreChecked)
{
    // The bounds themselves are allowed: "2000" passes, while "2000.1" is refused with both bounds
    // as message arguments. Blanks around a number are skipped, but a comma, an empty text and
    // "inf" are not numbers. "2.5" lies within 0 to 20 and is still refused, because field 1110
    // takes whole numbers.
    struct SFall {
        const std::vector<SFeld>* felder;
        int nId;
        const char* text;
        bool bOk;
        int nMeldung;
        std::vector<std::string> argumente;
    } faelle[] = {
        {&seiteallgemein::Felder(), 1075, "2000", true, 0, {}},
        {&seiteallgemein::Felder(), 1075, "2000.1", false, kMeldungZahlZwischen, {"0", "2000"}},
        {&seiteallgemein::Felder(), 1075, " 12.5 ", true, 0, {}},
        {&seiteallgemein::Felder(), 1075, "12,5", false, kMeldungZahlErwartet, {}},
        {&seiteallgemein::Felder(), 1075, "", false, kMeldungZahlErwartet, {}},
        {&seiteallgemein::Felder(), 1075, "inf", false, kMeldungZahlErwartet, {}},
        {&seitezedivorev::Felder(), 1085, "-100", true, 0, {}},
        {&seitezedivorev::Felder(), 1085, "-100.5", false, kMeldungZahlZwischen, {"-100", "100"}},
        {&seitezedivorev::Felder(), 1068, "-123456.75", true, 0, {}}, // no bounds
        {&seitesystem::Felder(), 1110, "21", false, kMeldungGanzzahlZwischen, {"0", "20"}},
        {&seitesystem::Felder(), 1110, "2.5", false, kMeldungGanzzahlErwartet, {}},
        {&seitesystem::Felder(), 1117, "50", true, 0, {}},
        {&spannbockdaten::Felder(), 1083, "-11", false, kMeldungZahlZwischen, {"-10", "250"}},
        {&spannbockdaten::Felder(), 1083, "-10", true, 0, {}},
        {&aufspannposition::Felder(), 1078, "10000", false, kMeldungZahlZwischen, {"0", "9999"}},
        {&seitetyp::Felder(), 1581, "4", false, kMeldungGanzzahlZwischen, {"5", "240"}},
    };
    for (const auto& f : faelle) {
        // No row enters -7, so the value shows whether LeseFeld wrote to it.
        double d = -7.0;
        const auto e = LeseFeld(FeldMitId(*f.felder, f.nId), f.text, d);
        EXPECT_EQ(e.m_bAkzeptiert, f.bOk) << f.nId << " '" << f.text << "'";
        EXPECT_EQ(e.m_nMeldung, f.nMeldung) << f.text;
        EXPECT_EQ(e.m_aArgumente, f.argumente) << f.text;
        if (!f.bOk) {
            EXPECT_EQ(d, -7.0) << "a refused text leaves the value";
        }
    }
}

TEST(KonfigurationSeiten, FirstRefusedFieldStopsTheExchangeAndNothingIsTaken)
{
    const auto& felder = seiteallgemein::Felder();
    CZedivorevDaten d;
    auto werte = seiteallgemein::Lade(d);
    std::vector<std::string> texte;
    for (std::size_t i = 0; i < felder.size(); ++i)
        texte.push_back(FeldText(felder[i], werte[i]));
    texte[1] = "3000";
    texte[2] = "60";
    // A valid change placed before the refused field. It is read successfully and must still not
    // be taken over.
    texte[0] = "5";
    const auto alt = werte;
    const auto fehler = LeseFelder(felder, texte, werte);
    EXPECT_EQ(fehler.nIndex, 1);
    // The exchange is all or nothing: the 5 read for field 0 before the refusal at index 1 does
    // not reach werte either.
    EXPECT_EQ(werte, alt);
}

TEST(KonfigurationSeiten, MachineDataPagesWriteBackOnlyTheirFields)
{
    CZedivorevDaten d;
    d.m_dKabinenoffsetRechtsX = 11;
    d.m_dYMax = 22;
    d.m_nAnzahlSpannboecke = 9;
    d.m_nWerkzeugTestgrenze = 17;
    auto a = seiteallgemein::Lade(d);
    auto z = seitezedivorev::Lade(d);
    auto s = seitesystem::Lade(d);
    // 1080 is on two pages and means two fields.
    EXPECT_EQ(a[0], 11.0);
    EXPECT_EQ(z[4], 22.0);
    EXPECT_EQ(s[0], 9.0);
    EXPECT_EQ(a[7], 17.0);
    a[0] = 1.5;
    z[4] = 2.5;
    s[3] = 14;
    // The pages write to a copy, so d keeps the original values for comparison.
    CZedivorevDaten neu = d;
    // The three pages write into the same record one after the other. Each must leave the other
    // pages' fields alone, or the last call would undo the first.
    seiteallgemein::Schreibe(a, neu);
    seitezedivorev::Schreibe(z, neu);
    seitesystem::Schreibe(s, neu);
    EXPECT_EQ(neu.m_dKabinenoffsetRechtsX, 1.5);
    EXPECT_EQ(neu.m_dYMax, 2.5);
    EXPECT_EQ(neu.m_nAnzahlMagazinplaetze, 14);
    EXPECT_EQ(neu.m_dKabinenoffsetLinksX, d.m_dKabinenoffsetLinksX);
    EXPECT_EQ(neu.m_nWerkzeugTestgrenze, 17);
}

TEST(KonfigurationSeiten, MachineTypeKeepsAnUnknownSpeedAndWritesTheTraceFlag)
{
    CZedivorevDatenTyp t;
    t.m_lMaxDrehzahl = 20000;
    t.m_bNcProtokoll = 0;
    auto w = seitetyp::Lade(t);
    w[7] = 1; // trace switched on after unlocking
    CZedivorevDatenTyp neu = t;
    // The speed is passed beside the list. Handing back the old 20000 keeps it, and the second
    // call with 24000 changes it although w is the same.
    seitetyp::Schreibe(w, t.m_lMaxDrehzahl, neu);
    EXPECT_EQ(neu.m_lMaxDrehzahl, 20000);
    EXPECT_EQ(neu.m_bNcProtokoll, 1);
    seitetyp::Schreibe(w, 24000, neu);
    EXPECT_EQ(neu.m_lMaxDrehzahl, 24000);
}

TEST(KonfigurationSeiten, ClampPositionsAreCheckedAgainstLimitsPlusMarkingOffset)
{
    // One record more than the page has fields, to test the limit of twelve.
    std::vector<CSpannbockDaten> d(13);
    for (auto& s : d) {
        s.m_dMinPosition = 100;
        s.m_dMaxPosition = 900;
        s.m_dMarkierungXVersatz = 10;
        s.m_dPosition = 500;
    }
    d[12].m_dPosition = 5; // clamp 13: outside, but never shown, tested or changed
    auto w = spannbockposition::Lade(d);
    ASSERT_EQ(w.size(), 12u);
    // The page shows the position plus the marking offset: 500 + 10 = 510.
    EXPECT_EQ(w[0], 510.0);
    struct SFall {
        double dWert;
        // The limits move by the same offset and are themselves allowed: 100 + 10 = 110 and 900 +
        // 10 = 910. One hundredth beyond either is refused.
        bool bOk;
    } faelle[] = {{110, true}, {910, true}, {109.99, false}, {910.01, false}};
    for (const auto& f : faelle) {
        // Every case starts again from valid values, so only index 4, reported as clamp 5, can be
        // refused.
        auto v = w;
        v[4] = f.dWert;
        const auto fehler = spannbockposition::Pruefe(d, v);
        EXPECT_EQ(!fehler.has_value(), f.bOk) << f.dWert;
        if (fehler) {
            EXPECT_EQ(fehler->nSpannbock, 5);
            EXPECT_EQ(fehler->strMin, "110.00");
            EXPECT_EQ(fehler->strMax, "910.00");
        }
    }
    w[4] = 110;
    spannbockposition::Schreibe(w, d);
    // Writing takes the offset off again: 110 - 10 = 100.
    EXPECT_EQ(d[4].m_dPosition, 100.0);
    EXPECT_EQ(d[12].m_dPosition, 5.0);

    // Eight clamps: the rest of the twelve fields stay 0 and are not tested.
    std::vector<CSpannbockDaten> acht(8, d[0]);
    auto w8 = spannbockposition::Lade(acht);
    // 0 lies outside the allowed 110 to 910, so Pruefe accepts it only because there is no ninth
    // record to test it against.
    EXPECT_EQ(w8[8], 0.0);
    EXPECT_FALSE(spannbockposition::Pruefe(acht, w8).has_value());
}

TEST(KonfigurationSeiten, PlacePositionsWriteOnlyExistingPlaces)
{
    std::vector<CAufspannplatz> acht(8);
    for (std::size_t i = 0; i < acht.size(); ++i)
        acht[i].m_dPosition = 100.0 * double(i + 1);
    auto w = aufspannposition::Lade(acht);
    EXPECT_EQ(w[7], 800.0);
    EXPECT_EQ(w[8], 0.0);
    EXPECT_EQ(w[9], 0.0);
    w[0] = 50;
    // The tenth field has no place behind it. Schreibe must drop the value and not lengthen the
    // list.
    w[9] = 999;
    aufspannposition::Schreibe(w, acht);
    EXPECT_EQ(acht.size(), 8u);
    EXPECT_EQ(acht[0].m_dPosition, 50.0);

    // Twelve places: 11 and 12 are hidden, so written back as they were.
    std::vector<CAufspannplatz> zwoelf(12);
    zwoelf[11].m_dPosition = 4321;
    auto w12 = aufspannposition::Lade(zwoelf);
    aufspannposition::Schreibe(w12, zwoelf);
    EXPECT_EQ(zwoelf[11].m_dPosition, 4321.0);

    // The ids 1666 to 1675 stand for places 1 to 10. Any other id returns the second argument, the
    // place chosen so far, as 1676 with 3 does.
    EXPECT_EQ(aufspannposvorwaehlen::Position(1666, 0), 1);
    EXPECT_EQ(aufspannposvorwaehlen::Position(1675, 0), 10);
    EXPECT_EQ(aufspannposvorwaehlen::Position(1676, 3), 3);
}

TEST(KonfigurationSeiten, ClampDataDerivedFieldsRoundTrip)
{
    CSpannbockDaten d;
    d.m_dPosition = 777;
    d.m_dFrei7 = 5;
    auto w = spannbockdaten::Lade(d);
    const auto& f = spannbockdaten::Felder();
    // Sets a value by field id, so the test does not depend on the order of the fields. An unknown
    // id changes nothing.
    auto setze = [&](int nId, double v) {
        for (std::size_t i = 0; i < f.size(); ++i)
            if (f[i].nId == nId)
                w[i] = v;
    };
    setze(1054, 120);
    setze(1253, 10);
    setze(1336, 15);
    setze(1056, 100);
    setze(1060, 20);
    setze(1058, 60);
    setze(1252, 300);
    setze(1083, -10);
    setze(1082, 50);
    setze(1580, 1);
    spannbockdaten::Schreibe(w, d);
    EXPECT_EQ(d.m_dBreiteX, 120.0);
    // The usable width is the width less both side values: 120 - 10 - 15 = 95.
    EXPECT_EQ(d.m_dNutzbreiteX, 95.0);
    // The upper end is 100 plus the offset 20, and the lower end is that less the length: 120 - 60
    // = 60.
    EXPECT_EQ(d.m_dYMax, 120.0);
    EXPECT_EQ(d.m_dYMin, 60.0);
    EXPECT_EQ(d.m_dFrei7, 0.0);
    // The height works the same way with a negative offset: 300 - 10 = 290 at the top, and 290 -
    // 50 = 240 below.
    EXPECT_EQ(d.m_dZMax, 290.0);
    EXPECT_EQ(d.m_dZMin, 240.0);
    EXPECT_EQ(d.m_bNiederhalterLinks, 1);
    EXPECT_EQ(d.m_bNiederhalterRechts, 0);
    EXPECT_EQ(d.m_dPosition, 777.0);
    // Opened again: length 60 and offset 20 as entered.
    const auto wieder = spannbockdaten::Lade(d);
    EXPECT_EQ(wieder, w);
}

TEST(RParameter, ValuesInEachFormat)
{
    struct SFall {
        double d;
        // Formats 0 and 3 limit the value to 32 bits, so 1e12 becomes 2147483647 or 7FFFFFFF.
        // 255.9 gives FF, so the fraction is cut off and not rounded. Formats 1 and 2 show the low
        // 8 and 16 bits, format 4 rounds to three decimals, and an unknown format gives an empty
        // text.
        int nFormat;
        const char* text;
    } faelle[] = {
        {0.0, 0, "       0"},
        {2.5, 0, "       2"},
        {-2.5, 0, "      -2"},
        {5.0, 1, " 00000101"},
        {-1.0, 1, " 11111111"},
        {258.0, 2, " 0000000100000010"},
        {-1.0, 3, " FFFFFFFF"},
        {255.9, 3, "       FF"},
        {1e12, 0, " 2147483647"},
        {1e12, 3, " 7FFFFFFF"},
        {-1e12, 3, " 80000000"},
        {1.23456, 4, " 1.235"},
        {1.0, 5, ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FormatiereRWert(f.d, f.nFormat), f.text) << f.d << " format " << f.nFormat;
}

TEST(RParameter, RowFiveAloneAndShownOnlyAfterNewValues)
{
    CRParameterModell m;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.m_anRNummer[i], i + 1);
        EXPECT_EQ(m.WertText(i), "       0");
    }
    // A new model asks for values at once; NeueWerte clears the request.
    EXPECT_EQ(m.m_bAnfordern, 1);
    m.NeueWerte({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(m.m_bAnfordern, 0);
    m.WaehleFormat(4, 1);
    EXPECT_EQ(m.m_bAnfordern, 1);
    // The array stands in extra parentheses because the macro would otherwise split it at its
    // commas.
    EXPECT_EQ((std::array<std::int16_t, 6>{0, 0, 0, 0, 1, 0}), m.m_anFormat);
    EXPECT_EQ(m.WertText(4), "       5"); // not until the next values
    m.NeueWerte({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(m.WertText(4), " 00000101");
    EXPECT_EQ(m.WertText(3), "       4");

    // The same format or an invalid item asks for nothing.
    m.WaehleFormat(4, 1);
    m.WaehleFormat(4, 9);
    // Neither call raised the request again, which the second NeueWerte had cleared.
    EXPECT_EQ(m.m_bAnfordern, 0);

    // The row index counts from zero, so this puts parameter 17 into the third row and requests
    // its value.
    m.SetzeRNummer(2, "17");
    EXPECT_EQ(m.m_anAngefordert[2], 17);
    EXPECT_EQ(m.m_bAnfordern, 1);

    // The write value counts only with "Übernahme".
    EXPECT_EQ(m.m_bSchreiben, 0);
    m.SetzeSchreibNummer("12");
    EXPECT_EQ(m.m_dSchreibWert, 0.0);
    m.Uebernahme("3.25");
    EXPECT_EQ(m.m_bSchreiben, 1);
    EXPECT_EQ(m.m_dSchreibWert, 3.25);
    // Uebernahme takes only the value; the number 12 comes from the earlier SetzeSchreibNummer, so
    // that call must come first.
    EXPECT_EQ(m.m_nSchreibNummer, 12);
}
