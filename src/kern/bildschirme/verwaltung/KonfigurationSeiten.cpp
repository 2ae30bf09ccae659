/*
 * Moves values between the machine records and the flat vectors of doubles that the configuration
 * pages edit, and builds the tables describing those fields. Within a page the index alone ties
 * Felder, Lade and Schreibe together, so a field added, removed or moved in one of them has to
 * move in the others too. Lade fills the vector from a record and Schreibe puts the edited vector
 * back; for clamp positions Pruefe can judge the vector in between without changing a record. The
 * vectors are read with at(), so an index past the end throws std::out_of_range. No state is kept
 * apart from the tables, each built on first use.
 */
#include "kern/bildschirme/verwaltung/KonfigurationSeiten.h"

#include "plattform/Format.h"

#include <algorithm>

namespace {

SFeld Zahl(int nId, std::string text, std::string einheit = "mm")
{
    return {nId, std::move(text), std::move(einheit), EFeldArt::Zahl, false, 0.0, 0.0, false};
}

// The numeric third argument selects this overload, which sets the range flag and stores both
// limits; a string there selects the one without limits.
SFeld Zahl(int nId, std::string text, double dMin, double dMax, std::string einheit = "mm")
{
    return {nId, std::move(text), std::move(einheit), EFeldArt::Zahl, true, dMin, dMax, false};
}

SFeld Ganz(int nId, std::string text, std::string einheit = "")
{
    return {nId, std::move(text), std::move(einheit), EFeldArt::Ganzzahl, false, 0.0, 0.0, false};
}

SFeld Ganz(int nId, std::string text, double dMin, double dMax, std::string einheit = "")
{
    return {nId, std::move(text), std::move(einheit), EFeldArt::Ganzzahl, true, dMin, dMax, false};
}

SFeld Schalter(int nId, std::string text)
{
    return {nId, std::move(text), "", EFeldArt::Schalter, false, 0.0, 0.0, false};
}

// Takes the field by value and returns the changed copy, so it can wrap an entry directly inside a
// table's initialiser.
SFeld Gesperrt(SFeld f)
{
    f.bGesperrt = true;
    return f;
}

// Compares instead of casting, so a fraction such as 0.5 gives 1, where a cast would cut it to 0.
std::uint8_t Byte(double d) { return d != 0.0 ? 1 : 0; }

// Both parameters are std::size_t so that the int kAnzahl converts at the call; std::min given a
// size_t and an int directly would not compile.
std::size_t Begrenzt(std::size_t n, std::size_t nMax) { return std::min(n, nMax); }

} // namespace

// --- allgemeine Daten ---

const std::vector<SFeld>& seiteallgemein::Felder()
{
    // Built once at the first call, so the returned reference stays valid for later callers.
    // Control ids are unique only within a page: 1080 is the left cabin offset here but the Y
    // maximum in seitezedivorev.
    static const std::vector<SFeld> f = {
        Zahl(1075, "Kabinenoffset rechts X", 0, 2000),
        Zahl(1080, "Kabinenoffset links X", 0, 2000),
        Zahl(1089, "Aufspannversatz X", 0, 50),
        Zahl(1071, "Spannbock Idealabstand", 0, 4000),
        Zahl(1579, "Spannbock Idealüberstand", 0, 4000),
        Zahl(1203, "min. Profilüberstand", 0, 500),
        Gesperrt(Schalter(1362, "Halten mit nur einem Spannbock\n während des Spannbockverschiebens")),
        Gesperrt(Ganz(1661, "Werkzeug-Testgrenze", 1, 1000)),
        Gesperrt(Zahl(1660, "max. Radiusreduktion", 0, 90, "%")),
    };
    return f;
}

std::vector<double> seiteallgemein::Lade(const CZedivorevDaten& d)
{
    // The two integer members need the casts because a braced list does not allow the narrowing
    // from a non-constant integer to double.
    return {d.m_dKabinenoffsetRechtsX, d.m_dKabinenoffsetLinksX, d.m_dAufspannversatzX,
            d.m_dSpannbockIdealabstand, d.m_dSpannbockIdealueberstand, d.m_dMinProfilueberstand,
            static_cast<double>(d.m_bHaltenMitEinemSpannbock),
            static_cast<double>(d.m_nWerkzeugTestgrenze), d.m_dMaxRadiusreduktion};
}

void seiteallgemein::Schreibe(const std::vector<double>& w, CZedivorevDaten& d)
{
    d.m_dKabinenoffsetRechtsX = w.at(0);
    d.m_dKabinenoffsetLinksX = w.at(1);
    d.m_dAufspannversatzX = w.at(2);
    d.m_dSpannbockIdealabstand = w.at(3);
    d.m_dSpannbockIdealueberstand = w.at(4);
    d.m_dMinProfilueberstand = w.at(5);
    // The three disabled fields are written back like the others, so the vector must still carry
    // their values at 6 to 8.
    d.m_bHaltenMitEinemSpannbock = static_cast<std::int32_t>(w.at(6));
    d.m_nWerkzeugTestgrenze = static_cast<std::int32_t>(w.at(7));
    d.m_dMaxRadiusreduktion = w.at(8);
}

// --- Zedivorevdaten ---

const std::vector<SFeld>& seitezedivorev::Felder()
{
    static const std::vector<SFeld> f = {
        Zahl(1068, "X-Min-Position Maschine"),   Zahl(1069, "Y-Min-Position Maschine"),
        Zahl(1070, "Z-Min-Position Maschine"),   Zahl(1250, "X-Max-Position Maschine"),
        Zahl(1080, "Y-Max-Position Maschine"),   Zahl(1064, "Z-Max-Position Maschine"),
        Zahl(1334, "X-Max-Position Spannbock"),  Zahl(1214, "Z-Sicherheitsebene"),
        Zahl(1222, "Offset Sicherheitsebene", 0, 100),
        Zahl(1104, "Offset störfreie Ebene", 0, 100),
        Zahl(1085, "Dornversatz X", -100, 100),
        Zahl(1093, "Antast Abstand", 0, 1000),
        Zahl(1255, "Freifahren min. X-Position"), Zahl(1073, "Freifahren max. X-Position"),
    };
    return f;
}

std::vector<double> seitezedivorev::Lade(const CZedivorevDaten& d)
{
    return {d.m_dXMin,           d.m_dYMin,
            d.m_dZMin,           d.m_dXMax,
            d.m_dYMax,           d.m_dZMax,
            d.m_dXMaxSpannbock,  d.m_dZSicherheitsebene,
            d.m_dOffsetSicherheitsebene, d.m_dOffsetStoerfreieEbene,
            d.m_dDornversatzX,   d.m_dAntastAbstand,
            d.m_dFreifahrenXMin, d.m_dFreifahrenXMax};
}

void seitezedivorev::Schreibe(const std::vector<double>& w, CZedivorevDaten& d)
{
    // The addresses stand in table order, so the loop index is also the field index: index 8, for
    // example, is the offset of the safety plane in the table, in Lade and here. Swapping two
    // entries would compile and silently exchange two machine values.
    double* ziele[] = {&d.m_dXMin,           &d.m_dYMin,
                       &d.m_dZMin,           &d.m_dXMax,
                       &d.m_dYMax,           &d.m_dZMax,
                       &d.m_dXMaxSpannbock,  &d.m_dZSicherheitsebene,
                       &d.m_dOffsetSicherheitsebene, &d.m_dOffsetStoerfreieEbene,
                       &d.m_dDornversatzX,   &d.m_dAntastAbstand,
                       &d.m_dFreifahrenXMin, &d.m_dFreifahrenXMax};
    for (std::size_t i = 0; i < std::size(ziele); ++i)
        *ziele[i] = w.at(i);
}

// --- Systemkonfiguration ---

const std::vector<SFeld>& seitesystem::Felder()
{
    static const std::vector<SFeld> f = {
        Ganz(1110, "Anzahl Spannböcke", 0, 20),
        Ganz(1116, "Anzahl Aufspannplätze", 0, 20),
        Ganz(1117, "Anzahl Werkzeugplätze", 0, 50),
        Ganz(1118, "Anzahl Magazinplätze", 0, 20),
    };
    return f;
}

std::vector<double> seitesystem::Lade(const CZedivorevDaten& d)
{
    return {double(d.m_nAnzahlSpannboecke), double(d.m_nAnzahlAufspannplaetze),
            double(d.m_nAnzahlWerkzeugplaetze), double(d.m_nAnzahlMagazinplaetze)};
}

void seitesystem::Schreibe(const std::vector<double>& w, CZedivorevDaten& d)
{
    // The cast drops a fraction, and its result is defined only for values that fit uint16_t. The
    // table's ranges, 0 to 20 and 0 to 50, lie well inside that.
    d.m_nAnzahlSpannboecke = static_cast<std::uint16_t>(w.at(0));
    d.m_nAnzahlAufspannplaetze = static_cast<std::uint16_t>(w.at(1));
    d.m_nAnzahlWerkzeugplaetze = static_cast<std::uint16_t>(w.at(2));
    d.m_nAnzahlMagazinplaetze = static_cast<std::uint16_t>(w.at(3));
}

// --- Maschinentyp ---

const std::vector<SFeld>& seitetyp::Felder()
{
    // The two switches labelled "aktiv" are told apart only by position and id: index 4 belongs to
    // the barcode port before it, index 6 to the NC port before it. The pulse counter passes its
    // unit as third argument and so has no limits.
    static const std::vector<SFeld> f = {
        Ganz(1581, "Schmierimpulsabstand", 5, 240, "min"),
        Ganz(1583, "Schmierimpulszähler aktuell", "min"),
        Ganz(1582, "Sprühimpulsabstand        [1-15]", 1, 15, "sec."),
        Ganz(1657, "Barcodeleser", 1, 10),
        Schalter(1655, "aktiv"),
        Ganz(1658, "Siemens NC", 1, 10),
        Schalter(1656, "aktiv"),
        Schalter(IDC_PROTOKOLL, "Protokollierung Siemens NC"),
    };
    return f;
}

std::vector<double> seitetyp::Lade(const CZedivorevDatenTyp& d)
{
    // The comparisons with 0 reduce each flag to exactly 0.0 or 1.0, whatever nonzero value the
    // record holds.
    return {double(d.m_lSchmierimpulsAbstand), double(d.m_lSchmierimpulsZaehler),
            double(d.m_lSpruehimpulsAbstand),  double(d.m_nBarcodeComPort),
            double(d.m_bBarcodeleserAktiv != 0), double(d.m_nNcComPort),
            double(d.m_bNcSchnittstelleAktiv != 0), double(d.m_bNcProtokoll != 0)};
}

void seitetyp::Schreibe(const std::vector<double>& w, std::int32_t lMaxDrehzahl,
                         CZedivorevDatenTyp& d)
{
    d.m_lSchmierimpulsAbstand = static_cast<std::int32_t>(w.at(0));
    d.m_lSchmierimpulsZaehler = static_cast<std::int32_t>(w.at(1));
    d.m_lSpruehimpulsAbstand = static_cast<std::int32_t>(w.at(2));
    d.m_nBarcodeComPort = static_cast<std::int32_t>(w.at(3));
    d.m_bBarcodeleserAktiv = w.at(4) != 0.0;
    d.m_nNcComPort = static_cast<std::int32_t>(w.at(5));
    d.m_bNcSchnittstelleAktiv = w.at(6) != 0.0;
    d.m_bNcProtokoll = w.at(7) != 0.0;
    d.m_lMaxDrehzahl = lMaxDrehzahl;
}

// --- Spannbockdaten ---

const std::vector<SFeld>& spannbockdaten::Felder()
{
    // The upper shift limit comes before the lower one, at indices 7 and 8; Lade and Schreibe
    // follow that order.
    static const std::vector<SFeld> f = {
        Zahl(1054, "Spannbockbreite X", 0, 500),
        Zahl(1082, "Spannbockhöhe Z", 0, 500),
        Zahl(1058, "Spannbocklänge Y", 0, 900),
        Zahl(1060, "Spannbockoffset Y", 0, 700),
        Zahl(1083, "Spannbockoffset Z", -10, 250),
        Zahl(1056, "Y-Nullposition", 0, 9999),
        Zahl(1252, "Z-Nullposition", 0, 9999),
        Zahl(IDC_MAX_VERSCHIEB, "max. Verschiebposition", 0, 9999),
        Zahl(IDC_MIN_VERSCHIEB, "min. Verschiebposition", 0, 9999),
        Schalter(1050, "Einzelspannung erlaubt"),
        Schalter(1053, "gesperrt"),
        Schalter(1580, "linker Niederhalter vorhanden"),
        Schalter(1578, "rechter Niederhalter vorhanden"),
        Zahl(1085, "Niederhalter X Ausdehnung", 0, 9999),
        Zahl(1253, "Spannbockoffset links", 0, 999),
        Zahl(1336, "Spannbockoffset rechts", 0, 999),
        Zahl(1257, "Spannbockreduktion Z-Wert", 0, 999),
        Zahl(1065, "Niederhalter Y-Überstand Ausdehnung", 0, 100),
        Zahl(1067, "Niederhalter Z-Offset", 0, 200),
        Zahl(1066, "Niederhalter Z-Überstand Ausdehnung", 0, 100),
        Zahl(1081, "Markierung X-Versatz"),
    };
    return f;
}

std::vector<double> spannbockdaten::Lade(const CSpannbockDaten& d)
{
    // The record stores absolute edges, while the page shows sizes and offsets from the zero
    // position. With Y zero 100, Y maximum 350 and Y minimum -50, the length is 400 and the offset
    // 250.
    return {d.m_dBreiteX,
            d.m_dZMax - d.m_dZMin,
            d.m_dYMax - d.m_dYMin,
            d.m_dYMax - d.m_dYNull,
            d.m_dZMax - d.m_dZNull,
            d.m_dYNull,
            d.m_dZNull,
            d.m_dMaxPosition,
            d.m_dMinPosition,
            double(d.m_bEinzelspannung != 0),
            double(d.m_bGesperrt != 0),
            double(d.m_bNiederhalterLinks != 0),
            double(d.m_bNiederhalterRechts != 0),
            d.m_dNiederhalterX,
            d.m_dOffsetLinks,
            d.m_dOffsetRechts,
            d.m_dReduktionZ,
            d.m_dNiederhalterYUeberstand,
            d.m_dNiederhalterZOffset,
            d.m_dNiederhalterZUeberstand,
            d.m_dMarkierungXVersatz};
}

// Turns sizes and offsets back into absolute edges, the inverse of Lade. Zero 100, offset 250 and
// length 400 give a Y maximum of 350 and a Y minimum of 350 - 400 = -50. m_dPosition is not a
// field here and keeps its value.
void spannbockdaten::Schreibe(const std::vector<double>& w, CSpannbockDaten& d)
{
    const double dBreite = w.at(0), dHoeheZ = w.at(1), dLaengeY = w.at(2), dOffsetY = w.at(3);
    const double dOffsetZ = w.at(4), dYNull = w.at(5), dZNull = w.at(6);
    d.m_dBreiteX = dBreite;
    d.m_dOffsetLinks = w.at(14);
    d.m_dOffsetRechts = w.at(15);
    // Derived and not shown as a field, so it has to be recomputed on each write. It reads the two
    // offsets from the record, which is why they are assigned first: width 200 with offsets 20 and
    // 30 leaves 150.
    d.m_dNutzbreiteX = dBreite - d.m_dOffsetLinks - d.m_dOffsetRechts;
    d.m_dMarkierungXVersatz = w.at(20);
    d.m_dYNull = dYNull;
    d.m_dYMax = dYNull + dOffsetY;
    d.m_dYMin = dYNull + dOffsetY - dLaengeY;
    d.m_dFrei7 = 0.0;
    d.m_dZNull = dZNull;
    d.m_dZMax = dZNull + dOffsetZ;
    d.m_dZMin = dZNull + dOffsetZ - dHoeheZ;
    d.m_dReduktionZ = w.at(16);
    d.m_dNiederhalterX = w.at(13);
    d.m_dNiederhalterYUeberstand = w.at(17);
    d.m_dNiederhalterZUeberstand = w.at(19);
    d.m_dNiederhalterZOffset = w.at(18);
    d.m_dMinPosition = w.at(8);
    d.m_dMaxPosition = w.at(7);
    d.m_bEinzelspannung = Byte(w.at(9));
    d.m_bGesperrt = Byte(w.at(10));
    d.m_bNiederhalterLinks = Byte(w.at(11));
    d.m_bNiederhalterRechts = Byte(w.at(12));
}

void spannbockdaten::SchreibeAllgemein(const CSpannbockDaten& allgemein,
                                       std::vector<CSpannbockDaten>& alle)
{
    for (auto& d : alle) {
        // Saved first because the assignment below replaces the whole record. Everything else, the
        // lock flag and the marking offset included, then comes from the shared data.
        const double dMin = d.m_dMinPosition, dMax = d.m_dMaxPosition, dPos = d.m_dPosition;
        d = allgemein;
        d.m_dMinPosition = dMin;
        d.m_dMaxPosition = dMax;
        d.m_dPosition = dPos;
    }
}

// --- Spannbockpositionen ---

const std::vector<SFeld>& spannbockposition::Felder()
{
    static const std::vector<SFeld> f = [] {
        // The array's size is fixed by kAnzahl: if that grows without new ids here, the added
        // entries are 0. The labels count from 1, the indices from 0.
        const int ids[kAnzahl] = {1074, 1077, 1082, 1086, 1090, 1094,
                                  1363, 1216, 1076, 1079, 1081, 1084};
        std::vector<SFeld> v;
        for (int i = 0; i < kAnzahl; ++i)
            v.push_back(Zahl(ids[i], "Position Spannbock " + std::to_string(i + 1), 0, 10000));
        return v;
    }();
    return f;
}

std::vector<double> spannbockposition::Lade(const std::vector<CSpannbockDaten>& d)
{
    // The vector has kAnzahl entries however many clamps exist, matching the table; entries
    // without a clamp stay 0.0 and clamps beyond the twelfth are left out. A position of 1500 with
    // a marking offset of 25 is shown as 1525.
    std::vector<double> w(kAnzahl, 0.0);
    for (std::size_t i = 0; i < Begrenzt(d.size(), kAnzahl); ++i)
        w[i] = d[i].m_dPosition + d[i].m_dMarkierungXVersatz;
    return w;
}

std::optional<spannbockposition::SFehler>
spannbockposition::Pruefe(const std::vector<CSpannbockDaten>& d, const std::vector<double>& w)
{
    for (std::size_t i = 0; i < Begrenzt(d.size(), kAnzahl); ++i) {
        const auto& s = d[i];
        // The limits apply to the bare position, so the marking offset is taken off before
        // comparing and added again for the message. With limits 100 to 3000 and offset 25, a
        // shown 120 becomes 95 and is reported with "125.00" and "3025.00". A value exactly on a
        // limit passes.
        const double dPos = w.at(i) - s.m_dMarkierungXVersatz;
        if (dPos < s.m_dMinPosition || dPos > s.m_dMaxPosition)
            return SFehler{static_cast<int>(i) + 1,
                           plattform::Formatiere("%4.2f", s.m_dMinPosition + s.m_dMarkierungXVersatz),
                           plattform::Formatiere("%4.2f", s.m_dMaxPosition + s.m_dMarkierungXVersatz)};
    }
    return std::nullopt;
}

// Does no range check of its own. Pruefe makes the same subtraction on unchanged records, so it
// has to run before this call, not after it.
void spannbockposition::Schreibe(const std::vector<double>& w, std::vector<CSpannbockDaten>& d)
{
    for (std::size_t i = 0; i < Begrenzt(d.size(), kAnzahl); ++i)
        d[i].m_dPosition = w.at(i) - d[i].m_dMarkierungXVersatz;
}

// --- Aufspannpositionen ---

const std::vector<SFeld>& aufspannposition::Felder()
{
    // Same construction as the clamp table: one id for each of the kAnzahl places, in place order.
    static const std::vector<SFeld> f = [] {
        const int ids[kAnzahl] = {1078, 1083, 1087, 1091, 1095, 1209,
                                  1218, 1100, 1106, 1112, 1280, 1115};
        std::vector<SFeld> v;
        for (int i = 0; i < kAnzahl; ++i)
            v.push_back(Zahl(ids[i], "Position Aufspannplatz " + std::to_string(i + 1), 0, 9999));
        return v;
    }();
    return f;
}

std::vector<double> aufspannposition::Lade(const std::vector<CAufspannplatz>& p)
{
    // Unlike the clamp positions these are shown as stored, with no marking offset. Places that do
    // not exist stay 0.0.
    std::vector<double> w(kAnzahl, 0.0);
    for (std::size_t i = 0; i < Begrenzt(p.size(), kAnzahl); ++i)
        w[i] = p[i].m_dPosition;
    return w;
}

void aufspannposition::Schreibe(const std::vector<double>& w, std::vector<CAufspannplatz>& p)
{
    // Bounded by both the record count and kAnzahl, so values for places that do not exist are
    // ignored and records beyond the twelfth stay untouched.
    for (std::size_t i = 0; i < Begrenzt(p.size(), kAnzahl); ++i)
        p[i].m_dPosition = w.at(i);
}

int aufspannposvorwaehlen::Position(int nGewaehlterKnopf, int nBisher)
{
    // The ids must be consecutive for this subtraction to work: 1670 gives n = 4 and so position
    // 5. An id of 0, with no button chosen, gives a negative n and returns nBisher.
    const int n = nGewaehlterKnopf - kErsterKnopf;
    return n >= 0 && n < kAnzahl ? n + 1 : nBisher;
}
