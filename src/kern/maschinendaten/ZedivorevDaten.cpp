/*
 * Holds the machine data record's start values, its access by position and its archive format.
 * Storing and loading are written as separate branches that must list the fields in the same order
 * and widths. Both run the leading doubles through the numbered accessor, so its mapping is part
 * of the file format. Loading then uses the schema number to decide which later groups are read
 * and which get fixed values.
 */
#include "kern/maschinendaten/ZedivorevDaten.h"

#include <cassert>

// The list starts with one zero vector, so index 0 is valid from the start; Serialize does not
// touch it.
CZedivorevDaten::CZedivorevDaten()
    : m_aBezugsvektoren(1, CVektor(0.0, 0.0, 0.0)), m_strTitel("Belvar Vamo V1.11.12.1 - QEX - ")
{
    // Every field has its value above: a new configuration is written from these, and the
    // counts of a new configuration are 8 clamps and 10 clamping places.
}

// Returns a reference, so the same mapping serves reading when storing and assignment when
// loading. Renumbering a case would put values from existing archives into the wrong fields.
double& CZedivorevDaten::Double(int nr)
{
    assert(nr >= 1 && nr <= nAnzahlDoubles);
    switch (nr) {
    case 1: return m_dXMin;
    case 2: return m_dXMax;
    case 3: return m_dYMin;
    case 4: return m_dYMax;
    case 5: return m_dZMin;
    case 6: return m_dZMax;
    case 7: return m_dZSicherheitsebene;
    case 8: return m_dXMaxSpannbock;
    case 9: return m_dSpannbockAbstand;
    case 10: return m_dSpannbockMaxBreiteX;
    case 11: return m_dSpannbockMaxY;
    case 12: return m_dSpannbockMaxZ;
    case 13: return m_dFrei13;
    case 14: return m_dSpannbockIdealabstand;
    case 15: return m_dSpannbockIdealueberstand;
    case 16: return m_dSpannbockWert16;
    case 17: return m_dDornversatzX;
    case 18: return m_dAufspannversatzX;
    case 19: return m_dFreifahrenXMin;
    case 20: return m_dFreifahrenXMax;
    case 21: return m_dKabinenoffsetRechtsX;
    case 22: return m_dKabinenoffsetLinksX;
    case 23: return m_dKabinenAbstandX;
    case 24: return m_dAntastAbstand;
    case 25: return m_dFrei25;
    case 26: return m_dMinProfilueberstand;
    case 33: return m_dOffsetSicherheitsebene;
    case 34: return m_dOffsetStoerfreieEbene;
    default: break;
    }
    // Positions 27 to 32 map to indexes 0 to 5, so position 30 is element 3.
    if (nr >= 27 && nr <= 32)
        return m_adFrei27[static_cast<std::size_t>(nr - 27)];
    if (nr >= 35 && nr <= 37)
        return m_adFrei35[static_cast<std::size_t>(nr - 35)];
    return m_dXMin; // unreachable for valid positions (asserted above)
}

void CZedivorevDaten::Serialize(plattform::CArchiv& ar)
{
    if (ar.IstSpeichernd()) {
        ar.SchreibeKlasse(Klasse);
        for (int nr = 1; nr <= nAnzahlDoubles; ++nr)
            ar.SchreibeDouble(Double(nr));
        ar.SchreibeWord(m_nAnzahlSpannboecke);
        ar.SchreibeWord(m_nAnzahlAufspannplaetze);
        ar.SchreibeDouble(m_dNiederhalterMaxZOffset);
        ar.SchreibeDouble(m_dNiederhalterMaxZUeberstand);
        ar.SchreibeDouble(m_dNiederhalterMaxYUeberstand);
        ar.SchreibeLong(m_bHaltenMitEinemSpannbock);
        ar.SchreibeWord(m_nAnzahlWerkzeugplaetze);
        ar.SchreibeWord(m_nAnzahlMagazinplaetze);
        ar.SchreibeDouble(m_dMaxRadiusreduktion);
        ar.SchreibeLong(m_nWerkzeugTestgrenze);
        return;
    }

    // Archives without class records carry no schema number and are read as schema 1, which ends
    // after the two counts.
    unsigned nSchema = 1;
    if (ar.MitKlassen()) {
        const auto schema = ar.LeseKlasse(Klasse);
        // This return comes before the first assignment, so the record stays unchanged.
        if (!schema)
            return;
        nSchema = *schema;
    }
    for (int nr = 1; nr <= nAnzahlDoubles; ++nr)
        Double(nr) = ar.LeseDouble();
    m_nAnzahlSpannboecke = ar.LeseWord();
    m_nAnzahlAufspannplaetze = ar.LeseWord();
    if (nSchema >= 2) {
        m_dNiederhalterMaxZOffset = ar.LeseDouble();
        m_dNiederhalterMaxZUeberstand = ar.LeseDouble();
        m_dNiederhalterMaxYUeberstand = ar.LeseDouble();
        // The stored switch is read and dropped; skipping the read would shift the tool place
        // counts and all that follows.
        ar.LeseLong();
    }
    // The switch is meant for one clamp move only and never survives a restart.
    m_bHaltenMitEinemSpannbock = 0;
    if (nSchema >= 3) {
        m_nAnzahlWerkzeugplaetze = ar.LeseWord();
        m_nAnzahlMagazinplaetze = ar.LeseWord();
    } else {
        m_nAnzahlWerkzeugplaetze = 13;
        m_nAnzahlMagazinplaetze = 12;
    }
    // Schemas 3 and 4 read the place counts above but take these two fixed values, the same as a
    // new record has.
    if (nSchema >= 5) {
        m_dMaxRadiusreduktion = ar.LeseDouble();
        m_nWerkzeugTestgrenze = ar.LeseLong();
    } else {
        m_dMaxRadiusreduktion = 70.0;
        m_nWerkzeugTestgrenze = 4;
    }
}
