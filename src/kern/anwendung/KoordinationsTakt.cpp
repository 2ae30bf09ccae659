#include "kern/anwendung/KoordinationsTakt.h"

namespace {

// Runs the part unless the previous call of it has not returned yet; its flag falls even when
// the part throws, or that part would never run again.
template <class F> bool Einmal(bool& bLaeuft, F teil)
{
    if (bLaeuft)
        return false;
    bLaeuft = true;
    struct SFreigabe {
        bool& b;
        ~SFreigabe() { b = false; }
    } freigabe{bLaeuft};
    teil();
    return true;
}

} // namespace

bool CKoordinationsTakt::Zyklen()
{
    return Einmal(m_bKoordinationLaeuft, [this] {
        m_plc.Zyklus();
        m_koordination.Zyklus();
    });
}

bool CKoordinationsTakt::AlarmTeil()
{
    return Einmal(m_bAlarmLaeuft, [this] { m_koordination.AlarmZyklus(); });
}

bool CKoordinationsTakt::Tick()
{
    const bool bGelaufen = Zyklen();
    AlarmTeil();
    return bGelaufen;
}
