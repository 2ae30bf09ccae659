/*
 * Translates the exit dialog's answer into an action; IDC_BEENDEN_SHUTDOWN under ID_TYP_BUERO
 * merely closes the program, and IDC_BEENDEN_NEIN lands in the default like an unknown code.
 */
#include "kern/rahmen/BeendenAktion.h"

#include "plattform/Befehle.h"

EBeendenAktion BeendenAktion(int nErgebnis, int nSoftwareTyp)
{
    switch (nErgebnis) {
    case IDC_BEENDEN_JA:
        return EBeendenAktion::BeendenMitHinweis;
    case IDC_BEENDEN_SHUTDOWN:
        return nSoftwareTyp == ID_TYP_BUERO ? EBeendenAktion::Beenden
                                            : EBeendenAktion::BeendenUndAusschalten;
    default:
        return EBeendenAktion::Nichts;
    }
}
