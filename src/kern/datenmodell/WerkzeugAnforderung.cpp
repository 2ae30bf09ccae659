#include "kern/datenmodell/WerkzeugAnforderung.h"

namespace {

// The ten doubles from "Länge 1" to the holder radius and the thread size are bounded; every
// other field keeps the record's default, so "Länge 3", "Radius 3" and "Winkel" start at 0.
void SetzeOffen(CWerkzeugAnforderung::SWzWerte& w, double d)
{
    w = CWerkzeugAnforderung::SWzWerte();
    w.m_dLaenge1 = w.m_dLaenge2 = w.m_dRadius1 = w.m_dRadius2 = w.m_dSchneidenlaenge = d;
    w.m_dVorschubBohren = w.m_dVorschubFraesen = w.m_dDrehzahl = d;
    w.m_dAufnahmeLaenge1 = w.m_dAufnahmeRadius1 = d;
    w.m_dGewindegroesse = d;
    w.m_nTyp = w.m_nGewindeart = w.m_nMaterial = -1;
}

} // namespace

CWerkzeugAnforderung::CWerkzeugAnforderung(std::size_t nTabellengroesse)
    : m_abGeeignet(nTabellengroesse, 0), m_abZulaessig(nTabellengroesse, 0)
{
    SetzeGrenzenZurueck();
}

void CWerkzeugAnforderung::SetzeGrenzenZurueck()
{
    SetzeOffen(m_WzMin, -OFFENE_GRENZE);
    SetzeOffen(m_WzMax, OFFENE_GRENZE);
}

void CWerkzeugAnforderung::MarkiereZulaessig(int nBis)
{
    for (int p = 1; p <= nBis && p < static_cast<int>(m_abZulaessig.size()); ++p)
        m_abZulaessig[static_cast<std::size_t>(p)] = 1;
}
