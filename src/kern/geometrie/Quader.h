#pragma once
// A box body of the machining and clamp solids: eight corners plus drawing attributes, and the
// edge-against-box collision test.

#include "kern/geometrie/Vektor.h"

#include <array>

class CQuader {
public:
    CQuader() = default;
    CQuader(const CQuader&) = default;
    // Copies every field, m_dRadius2 included: a copied cone keeps its shape.
    CQuader& operator=(const CQuader&) = default;
    ~CQuader() = default;

    // Turn every corner, then the reference point, about the axis through the origin.
    void DreheUmX(double dWinkel);
    void DreheUmY(double dWinkel);
    void DreheUmZ(double dWinkel);

    // Reference point and every corner += v.
    void Verschiebe(const CVektor& v);
    // Reference point += v, then every corner += the new reference point (relative corners
    // become absolute).
    void VerschiebeBezugspunkt(const CVektor& v);

    // Axis-parallel bounds of the corners, starting from 99999 / -99999 per axis.
    void ErmittleGrenzen(CVektor& vMin, CVektor& vMax) const;
    // Widens the given bounds by every corner.
    void ErweitereGrenzen(CVektor& vMin, CVektor& vMax) const;

    // 1 when one of the twelve edges of this box meets the bounds of the other box, else 0.
    // The caller must first have moved both boxes so that the other box's minimum corner lies
    // at the origin; the test is one-sided.
    int PruefeKollision(const CQuader& anderer) const;

    // 1 when the segment meets the axis-parallel box from (0, 0, 0) to vMax (faces included).
    static int SchneidetStrecke(const CVektor& vMax, CVektor vStart, CVektor vEnde);
    // Region code of a point against the box from (0, 0, 0) to vMax: 1 x < 0, 2 x > max,
    // 4 y < 0, 8 y > max, 16 z < 0, 32 z > max; 0 inside or on a face.
    static int Bereichscode(const CVektor& vMax, const CVektor& v);

    int m_bSichtbar = 0;        // drawn in the 3D view
    int m_bKollision = 1;       // set by the collision pass; the builders clear it
    int m_bDrehtUmX = 0;        // follows turns about X, Y, Z
    int m_bDrehtUmY = 0;
    int m_bDrehtUmZ = 0;
    int m_bFolgtX = 1;          // follows moves along X, Y, Z
    int m_bFolgtY = 1;
    int m_bFolgtZ = 1;
    int m_nAchse = 0;           // orientation code 1, 2, 3 with which the body is drawn
    int m_nBezug = -1;          // parent body whose reference point this one is relative to
    int m_nForm = 0;            // 1 rounded block, 2 cylinder, 3 truncated cone
    int m_nErzeugerKennung = 0; // set by the body builders for some bodies; meaning is theirs
    float m_fRot = 0.0f;
    float m_fGruen = 0.0f;
    float m_fBlau = 0.0f;
    CVektor m_vMitte;           // centre relative to the reference point
    CVektor m_vBezugspunkt;
    CVektor m_vAbmessung;       // edge lengths along X, Y, Z
    double m_dRadius2 = 0.0;    // second radius of a truncated cone
    // Corners 0-3 one face, 4-7 the opposite one in the same order (k + 4 opposite k);
    // sign pattern of (X, Y, Z): 0 ---, 1 -+-, 2 -++, 3 --+, 4 +--, 5 ++-, 6 +++, 7 +-+.
    std::array<CVektor, 8> m_aEcken{};
};
