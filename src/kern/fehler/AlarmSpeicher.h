#pragma once
// The program-wide store of the diagnosis numbers that the worker threads report, kept on the
// user-interface thread whether or not the diagnosis screen is open.

#include <array>

class CAlarmSpeicher {
public:
    static constexpr int kAnzahl = 50;

    // A number above 1000 goes as number + 10000 into the first free slot (false when all
    // are taken) unless it is already waiting in one; smaller numbers are no alarms and are
    // ignored.
    bool TrageEin(int nDiagnoseNr);
    // An alarm key as it stands (the alarm engine's own events), on the same terms.
    bool TrageSchluesselEin(int nSchluessel);
    void Loesche(int nSlot);
    void Leere() { m_anAlarm.fill(0); }

    const std::array<int, kAnzahl>& Slots() const { return m_anAlarm; }
    int Anzahl() const;

private:
    std::array<int, kAnzahl> m_anAlarm{};
};
