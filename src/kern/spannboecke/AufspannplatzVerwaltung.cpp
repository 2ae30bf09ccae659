#include "kern/spannboecke/AufspannplatzVerwaltung.h"

void CAufspannplatzVerwaltung::Serialize(plattform::CArchiv& ar)
{
    if (ar.IstSpeichernd()) {
        ar.SchreibeCount(static_cast<std::uint32_t>(m_aAufspannplaetze.size()));
        for (CAufspannplatz& platz : m_aAufspannplaetze)
            platz.Serialize(ar);
        return;
    }

    // The count comes from the file: read place by place and stop at the first fault, so a
    // damaged count cannot make us allocate for places that are not there.
    const std::uint32_t nAnzahl = ar.LeseCount();
    std::vector<double> adPositionen;
    for (std::uint32_t i = 0; i < nAnzahl && ar.IstFehlerfrei(); ++i) {
        CAufspannplatz gelesen;
        gelesen.Serialize(ar);
        adPositionen.push_back(gelesen.m_dPosition);
    }
    if (!ar.IstFehlerfrei())
        return;
    m_aAufspannplaetze.resize(adPositionen.size());
    for (std::size_t i = 0; i < adPositionen.size(); ++i)
        m_aAufspannplaetze[i].m_dPosition = adPositionen[i];
}
