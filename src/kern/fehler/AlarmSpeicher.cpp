#include "kern/fehler/AlarmSpeicher.h"

bool CAlarmSpeicher::TrageEin(int nDiagnoseNr)
{
    if (nDiagnoseNr <= 1000)
        return false;
    // Messages repeated every cycle (a PLC message word that stays set) take one slot, or
    // they would fill the store within seconds and crowd out every later number.
    for (int slot : m_anAlarm)
        if (slot == nDiagnoseNr + 10000)
            return true;
    for (int& slot : m_anAlarm) {
        if (slot == 0) {
            slot = nDiagnoseNr + 10000;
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
