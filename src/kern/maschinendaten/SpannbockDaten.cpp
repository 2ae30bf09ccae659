/*
 * Moves one clamp record to or from an archive through a single sequence of exchanges, so storing
 * and loading share the same field order. The schema number decides which later fields take part;
 * fields an older archive lacks get fixed values instead.
 */
#include "kern/maschinendaten/SpannbockDaten.h"

void CSpannbockDaten::Serialize(plattform::CArchiv& ar)
{
    double* const adErste[] = {&m_dNutzbreiteX, &m_dBreiteX,     &m_dOffsetLinks, &m_dOffsetRechts,
                               &m_dYMin,        &m_dYMax,        &m_dFrei7,       &m_dYNull,
                               &m_dZMin,        &m_dZMax,        &m_dReduktionZ,  &m_dZNull,
                               &m_dNiederhalterX, &m_dMinPosition, &m_dMaxPosition};
    std::uint8_t* const abFlags[] = {&m_bEinzelspannung, &m_bNiederhalterRechts,
                                     &m_bNiederhalterLinks, &m_bGesperrt};

    // Storing keeps this current schema, 5, so both schema branches below exchange their fields.
    unsigned nSchema = Klasse.nSchema;
    if (ar.IstSpeichernd()) {
        ar.SchreibeKlasse(Klasse);
    } else if (ar.MitKlassen()) {
        const auto schema = ar.LeseKlasse(Klasse);
        // Without a readable class record, the clamp keeps its present values.
        if (!schema)
            return;
        nSchema = *schema;
    } else {
        nSchema = 1;
    }

    for (double* d : adErste)
        ar.Tausche(*d);
    for (std::uint8_t* b : abFlags)
        ar.Tausche(*b);
    ar.Tausche(m_dPosition);
    if (nSchema >= 2) {
        ar.Tausche(m_dNiederhalterZOffset);
        ar.Tausche(m_dNiederhalterZUeberstand);
        ar.Tausche(m_dNiederhalterYUeberstand);
    } else {
        m_dNiederhalterZOffset = 120.0;
        m_dNiederhalterZUeberstand = 20.0;
        m_dNiederhalterYUeberstand = 10.0;
    }
    // A schema 3 record, for example, supplies the hold-down values but gets 0.0 here.
    if (nSchema >= 4)
        ar.Tausche(m_dMarkierungXVersatz);
    else
        m_dMarkierungXVersatz = 0.0;
}
