/*
 * Stores or loads the two standard directories behind a class record; on loading, the schema
 * number decides whether they are read or set to the default.
 */
#include "kern/konfiguration/Programmeinstellungen.h"

void CProgrammeinstellungen::Serialize(plattform::CArchiv& ar)
{
    if (ar.IstSpeichernd()) {
        ar.SchreibeKlasse(Klasse);
        ar.SchreibeString(m_strStandardverzeichnisLesen);
        ar.SchreibeString(m_strStandardverzeichnisSchreiben);
        return;
    }
    unsigned nSchema = 0;
    if (ar.MitKlassen()) {
        const auto schema = ar.LeseKlasse(Klasse);
        // Without a valid class record both directories keep their previous values.
        if (!schema)
            return;
        nSchema = *schema;
    }
    if (nSchema >= 1) {
        m_strStandardverzeichnisLesen = ar.LeseString();
        m_strStandardverzeichnisSchreiben = ar.LeseString();
    } else {
        m_strStandardverzeichnisLesen = "C:\\";
        m_strStandardverzeichnisSchreiben = "C:\\";
    }
}
