#pragma once
// The main frame's 100 ms tick: one PLC cycle, then one coordination cycle. A tick that comes
// while the previous pair has not returned (a message box inside a cycle runs a nested event
// loop) does nothing.

class IPlcZyklus {
public:
    virtual ~IPlcZyklus() = default;
    virtual void Zyklus() = 0; // CPlcDaten::Zyklus
};

class IKoordinationsZyklus {
public:
    virtual ~IKoordinationsZyklus() = default;
    virtual void Zyklus() = 0; // CKoordination::Zyklus
};

class CKoordinationsTakt {
public:
    CKoordinationsTakt(IPlcZyklus& plc, IKoordinationsZyklus& koordination)
        : m_plc(plc), m_koordination(koordination) {}

    // false when the tick returned at once because a previous one is still running.
    bool Tick();
    bool Laeuft() const { return m_bKoordinationLaeuft; }

private:
    IPlcZyklus& m_plc;
    IKoordinationsZyklus& m_koordination;
    bool m_bKoordinationLaeuft = false;
};
