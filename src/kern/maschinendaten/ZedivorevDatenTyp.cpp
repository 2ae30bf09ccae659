/*
 * Runs one field list for both directions, so the order of the pointers is the order of the values
 * in the archive.
 */
#include "kern/maschinendaten/ZedivorevDatenTyp.h"

void CZedivorevDatenTyp::Serialize(plattform::CArchiv& ar)
{
    if (ar.IstSpeichernd()) {
        ar.SchreibeKlasse(Klasse);
    } else if (ar.MitKlassen() && !ar.LeseKlasse(Klasse)) {
        // When LeseKlasse returns false, each field keeps the value it had.
        return;
    }
    // Schema 1 is the only one: the fields are the same in every file.
    for (std::int32_t* l : {&m_lSchmierimpulsAbstand, &m_lSchmierimpulsZaehler,
                            &m_lSpruehimpulsAbstand, &m_lFrei4, &m_lMaxDrehzahl,
                            &m_bBarcodeleserAktiv, &m_bNcSchnittstelleAktiv, &m_nNcComPort,
                            &m_nBarcodeComPort})
        ar.Tausche(*l);
    if (ar.IstLadend() && m_lMaxDrehzahl < 18000)
        m_lMaxDrehzahl = 18000;
}
