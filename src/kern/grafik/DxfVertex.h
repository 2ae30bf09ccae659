#pragma once
// VERTEX of a polyline; the bulge makes the segment to the next vertex an arc.

#include <string>

class CDxfVertex {
public:
    double m_dX = 0.0, m_dY = 0.0, m_dZ = 0.0; // 10, 20, 30
    double m_dStartbreite = 0.0;              // 40
    double m_dEndbreite = 0.0;                // 41
    double m_dBulge = 0.0;                    // 42
    int m_nFarbe = 0;                         // 62
    std::string m_strLayer;                   // 8
};
