/*
 * Lends the head list a bar adapter for one load; the adapter keeps the position from which
 * Schritt counts on.
 */
#include "kern/anwendung/BgKopfListeStart.h"

#include "kern/anwendung/Fortschritt.h"

void CBgKopfListeStart::LadeAlle(CFortschritt& fortschritt)
{
    CStartFortschrittsbalken balken(fortschritt.Anzeige());
    m_liste.AktualisiereBgKopfListe(0, nullptr, &balken);
}

void CStartFortschrittsbalken::SetzePosition(int nPosition)
{
    m_nPosition = nPosition;
    m_anzeige.SetzePosition(nPosition);
}
