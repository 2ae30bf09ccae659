#pragma once
// One profile record: the values of a profile file that place and frame its drawings.

#include <string>

class CProfilDaten {
public:
    CProfilDaten() = default;
    virtual ~CProfilDaten() = default;

    std::string m_strDateiname;
    // Bar length of a machining pass; no profile file carries it. The drawings extrude the
    // section to this depth.
    double m_dProfillaenge = 0.0;
    // Envelopes per axis X, Y, Z: Y is the width, Z the height of the section.
    double m_dHuellMin[3] = {0.0, 0.0, 0.0};
    double m_dHuellMax[3] = {0.0, 0.0, 0.0};
    double m_dKollMin[3] = {0.0, 0.0, 0.0};
    double m_dKollMax[3] = {0.0, 0.0, 0.0};
    double m_dProfilNullY = 0.0;
    double m_dProfilNullZ = 0.0;
    double m_dAnlageNullY = 0.0;
    double m_dAnlageNullZ = 0.0;
    // Fixture designation: drawing name, '.', placement code (at most 9 characters).
    char m_szAnlage[10] = {};
    int m_nAnlagenFarbe = 0;
};
