#pragma once
// LAYER: a named, switchable list of entities with its bounds.

#include "kern/grafik/DxfElement.h"
#include "kern/grafik/DxfGrenzen.h"

#include <string>
#include <vector>

class CDxfLayer {
public:
    int m_bSichtbar = 0; // the reader sets 1; views clear it to hide the layer
    int m_nFlags = 0;    // 70
    std::vector<CDxfElement> m_aElemente;
    CDxfGrenzen m_Grenzen;
    int m_nFarbe = 0;    // 62
    std::string m_strName; // 2
};
