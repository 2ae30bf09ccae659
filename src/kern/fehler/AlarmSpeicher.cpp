#include "kern/fehler/AlarmSpeicher.h"

#include <limits>

bool CAlarmSpeicher::TrageEin(int nDiagnoseNr)
{
    // A number so large that its key would overflow is no alarm either.
    if (nDiagnoseNr <= 1000 || nDiagnoseNr > std::numeric_limits<int>::max() - 10000)
        return false;
    return TrageSchluesselEin(nDiagnoseNr + 10000);
}

bool CAlarmSpeicher::TrageSchluesselEin(int nSchluessel)
{
    if (nSchluessel == 0)
        return false;
    // Messages repeated every cycle (a PLC message word that stays set) take one slot, or
    // they would fill the store within seconds and crowd out every later number.
    for (int slot : m_anAlarm)
        if (slot == nSchluessel)
            return true;
    for (int& slot : m_anAlarm) {
        if (slot == 0) {
            slot = nSchluessel;
            return true;
        }
    }
    return false;
}

void CAlarmSpeicher::Loesche(int nSlot)
{
    if (nSlot >= 0 && nSlot < kAnzahl)
        m_anAlarm[nSlot] = 0;
}

int CAlarmSpeicher::Anzahl() const
{
    int n = 0;
    for (int slot : m_anAlarm)
        n += slot != 0;
    return n;
}
