#pragma once
// One group pair of a DXF file: the code line and the value line.

#include <string_view>

class CDxfGruppe {
public:
    int m_nCode = 0;
    double m_dWert = 0.0;        // set only for numeric codes
    // The value line, upper-cased for the text groups (codes 0..9, 999). A view into the
    // reader's buffers: valid until the next group is read.
    std::string_view m_strText;
};
