#include "kern/spannboecke/Aufspannplatz.h"

void CAufspannplatz::Serialize(plattform::CArchiv& ar)
{
    if (ar.IstSpeichernd())
        ar.SchreibeKlasse(Klasse);
    else if (ar.MitKlassen() && !ar.LeseKlasse(Klasse))
        return;
    ar.Tausche(m_dPosition);
}
