#pragma once
// Small DXF drawings for tests, written on one line with '|' for each line break, so that a
// drawing reads as its group codes and values side by side.

#include <string>

namespace kervtest {

inline std::string Dxf(const std::string& text)
{
    std::string s;
    for (char c : text)
        s += c == '|' ? '\n' : c;
    return s + "\n";
}

// A spindle: two lines above the reference plane, no tool block.
inline const std::string kSpindel = "0|SECTION|2|ENTITIES|0|LINE|8|SPINDEL|10|-20|20|0|11|20|21|0|"
                                    "0|LINE|8|SPINDEL|10|-20|20|60|11|20|21|60|0|ENDSEC|0|EOF";

} // namespace kervtest
