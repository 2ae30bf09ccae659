#pragma once
// Bytes as hexadecimal pairs, for comparisons whose failure must show which byte differs.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kervtest {

inline std::string Hex(std::span<const std::uint8_t> bytes)
{
    static constexpr char ziffern[] = "0123456789ABCDEF";
    std::string h;
    for (const std::uint8_t b : bytes) {
        if (!h.empty())
            h += ' ';
        h += ziffern[b >> 4];
        h += ziffern[b & 15];
    }
    return h;
}

inline std::string Hex(std::string_view bytes)
{
    return Hex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace kervtest
