#pragma once
// The machine's tick: one PLC cycle, then one coordination cycle (with the maintenance count),
// and apart from them the alarm engine's part. The main frame drives the two on timers of their
// own, so that a message box inside either (a nested event loop, in which the other timer goes
// on firing) stops only that one; a call that comes while the previous one of its kind has not
// returned does nothing. Tick runs both, for drivers without windows.

class IPlcZyklus {
public:
    virtual ~IPlcZyklus() = default;
    virtual void Zyklus() = 0; // CPlcDaten::Zyklus
};

class IKoordinationsZyklus {
public:
    virtual ~IKoordinationsZyklus() = default;
    virtual void Zyklus() = 0; // CKoordination::Zyklus
    // The alarm engine's step, guarded apart from the cycle.
    virtual void AlarmZyklus() {}
};

class CKoordinationsTakt {
public:
    CKoordinationsTakt(IPlcZyklus& plc, IKoordinationsZyklus& koordination)
        : m_plc(plc), m_koordination(koordination) {}

    // false when left out because the previous one is still running.
    bool Zyklen();
    bool AlarmTeil();
    // Both; false when the cycles were left out.
    bool Tick();
    bool Laeuft() const { return m_bKoordinationLaeuft; }

private:
    IPlcZyklus& m_plc;
    IKoordinationsZyklus& m_koordination;
    bool m_bKoordinationLaeuft = false;
    bool m_bAlarmLaeuft = false;
};
