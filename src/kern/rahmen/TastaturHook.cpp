/*
 * Sorts a keystroke into an action by a chain of tests in which the first match decides.
 */
#include "kern/rahmen/TastaturHook.h"

ETastenAktion TastaturHookAktion(const STastendruck& t, bool bHauptfensterAktiv)
{
    if (t.bTab && t.bStrg)
        return ETastenAktion::Schlucken;
    if (t.nFTaste < 0 || t.nFTaste > 11)
        return ETastenAktion::Weiter;
    // Index 3 is F4; this must precede the general Alt test, which would swallow it.
    if (t.nFTaste == 3 && t.bAlt)
        return t.bLoslassen || t.bWiederholung ? ETastenAktion::Schlucken
                                               : ETastenAktion::HauptfensterSchliessen;
    if (t.bAlt || t.bWiederholung || t.bLoslassen)
        return ETastenAktion::Schlucken;
    return bHauptfensterAktiv ? ETastenAktion::Funktionstaste : ETastenAktion::Weiter;
}
