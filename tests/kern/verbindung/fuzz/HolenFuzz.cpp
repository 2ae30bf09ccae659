// libFuzzer target of the writer of what the NC sends: any bytes as a sequence of directory or
// program fragments into a scratch NC-program directory. Whatever the NC sends, only program
// names and the listing file may appear there, and no temporary file may stay once the job has
// ended. How to build and run the fuzz targets: cmake/KervOptionen.cmake.
//
// Input: one byte choosing listing (odd) or programs (even), then fragments, each a length byte
// (times two, so up to 510, bounded at the answer buffer's 500) and its data; the last fragment
// carries the end mark.
#include "kern/verbindung/NcDateiEmpfang.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path& Verzeichnis()
{
    static const std::filesystem::path d = [] {
        auto p = std::filesystem::temp_directory_path() / ("kerv_holen_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] { std::filesystem::remove_all(Verzeichnis()); });
        return p;
    }();
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0)
        return 0;
    const auto& dir = Verzeichnis();
    for (const auto& e : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(e.path());
    const bool bInhalt = daten[0] & 1;
    CNcDateiEmpfang empfang(dir);
    std::size_t i = 1;
    auto r = CNcDateiEmpfang::EErgebnis::Weiter;
    while (i < groesse && r == CNcDateiEmpfang::EErgebnis::Weiter) {
        const std::size_t n = std::min({static_cast<std::size_t>(daten[i]) * 2, groesse - i - 1, std::size_t{500}});
        const std::uint8_t* p = daten + i + 1;
        i += 1 + n;
        const bool bEnde = i >= groesse;
        r = bInhalt ? empfang.Inhaltsfragment(p, n, bEnde) : empfang.Programmfragment(p, n, bEnde);
    }
    if (r == CNcDateiEmpfang::EErgebnis::Weiter)
        empfang.Verwerfe(); // the job ends here, as an abort would end it
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!(bInhalt ? name == NC_INHALTDATEI : IstNcProgrammname(name)) || !e.is_regular_file())
            __builtin_trap();
    }
    return 0;
}
