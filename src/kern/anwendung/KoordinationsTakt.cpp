#include "kern/anwendung/KoordinationsTakt.h"

namespace {

// A flag must fall even when a cycle throws, or that part would never run again.
struct SFreigabe {
    bool& b;
    ~SFreigabe() { b = false; }
};

} // namespace

bool CKoordinationsTakt::Zyklen()
{
    if (m_bKoordinationLaeuft)
        return false;
    m_bKoordinationLaeuft = true;
    SFreigabe freigabe{m_bKoordinationLaeuft};
    m_plc.Zyklus();
    m_koordination.Zyklus();
    return true;
}

bool CKoordinationsTakt::AlarmTeil()
{
    if (m_bAlarmLaeuft)
        return false;
    m_bAlarmLaeuft = true;
    SFreigabe freigabe{m_bAlarmLaeuft};
    m_koordination.AlarmZyklus();
    return true;
}

bool CKoordinationsTakt::Tick()
{
    const bool bGelaufen = Zyklen();
    AlarmTeil();
    return bGelaufen;
}
