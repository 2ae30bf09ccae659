// libFuzzer target of the port table reader: any bytes as the table's text. How to build and
// run the fuzz targets: cmake/KervOptionen.cmake.
#include "plattform/Schnittstellentabelle.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    std::vector<plattform::CSchnittstellentabelle::SProblem> probleme;
    const auto t = plattform::CSchnittstellentabelle::AusText(
        std::string_view(reinterpret_cast<const char*>(daten), groesse), &probleme);
    for (const auto& [n, geraet] : t.Eintraege())
        if (n < 1 || n > 256 || geraet.empty() || geraet[0] != '/' || t.Geraet(n) != geraet)
            __builtin_trap();
    return 0;
}
