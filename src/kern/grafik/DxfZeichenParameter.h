#pragma once
// How a view places a DXF drawing: target rectangle, angle, mirror, scale, alignment, pen and
// brush, and the profile whose zero point, envelopes and fixture belong to the drawing.

#include "plattform/Geraetekontext.h"

class CProfilDaten;

class CDxfZeichenParameter {
public:
    CDxfZeichenParameter() = default;
    virtual ~CDxfZeichenParameter() = default;
    CDxfZeichenParameter(const CDxfZeichenParameter&) = default;
    CDxfZeichenParameter& operator=(const CDxfZeichenParameter&) = default;

    int m_bEinpassen = 0;
    int m_bAnlageEinpassen = 1;
    plattform::CRect m_rectZiel;
    int m_bGespiegelt = 0;
    int m_nWinkel = 0;          // -1 (as drawn), 0, 90, 180, 270; anything else acts like -1
    plattform::CPoint m_ptUrsprung;
    int m_bMassstabFest = 0;
    double m_dMassstab = 0.0;   // written back with the fit scale unless fixed
    int m_nAusrichtung = 1;     // 1 left edge, 2 right edge of the target rectangle
    int m_bHuellkurven = 0;
    int m_bAnlage = 1;
    const CProfilDaten* m_pProfil = nullptr; // not owned
    int m_bEigenerStift = 0;
    int m_nStiftStil = plattform::PS_SOLID;
    plattform::COLORREF m_crStift = 0;
    plattform::COLORREF m_crHintergrund = 0;
};
