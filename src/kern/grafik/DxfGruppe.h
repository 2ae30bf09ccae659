#pragma once
// One group pair of a DXF file: the code line and the value line.

#include <string>

class CDxfGruppe {
public:
    int m_nCode = 0;
    double m_dWert = 0.0;   // set only for numeric codes
    std::string m_strText;  // the value line, upper-cased
};
