#pragma once
// Stands in for the PLC on a PC with neither a serial link nor an NC port: it reports the
// machine as switched on in the image and does nothing else.

class CPlcAbbild;

class CSimulationPlc {
public:
    explicit CSimulationPlc(CPlcAbbild& abbild) : m_abbild(abbild) {}

    // Sets the PLC-ready input (machine switched on).
    void Starte();

    bool m_bGestartet = false;

private:
    CPlcAbbild& m_abbild;
};
