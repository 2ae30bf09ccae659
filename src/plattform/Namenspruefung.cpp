/*
 * Judges a name byte by byte as unsigned values, since a signed char from 0x80 up would fall below
 * 0x20.
 */
#include "plattform/Namenspruefung.h"

namespace plattform {

bool IstZulaessigerNamensteil(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || b < 0x20 || b == 0x7F)
            return false;
    }
    return true;
}

} // namespace plattform
