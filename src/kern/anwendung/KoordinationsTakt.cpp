#include "kern/anwendung/KoordinationsTakt.h"

bool CKoordinationsTakt::Tick()
{
    if (m_bKoordinationLaeuft)
        return false;
    m_bKoordinationLaeuft = true;
    // The flag must fall even when a cycle throws, or no tick would ever run again.
    struct SFreigabe {
        bool& b;
        ~SFreigabe() { b = false; }
    } freigabe{m_bKoordinationLaeuft};
    m_plc.Zyklus();
    m_koordination.Zyklus();
    return true;
}
