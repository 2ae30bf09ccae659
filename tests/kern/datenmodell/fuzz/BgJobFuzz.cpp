// libFuzzer target of the job lines of a pass: any bytes as a pass file turned into job lines.
// A pass gives its lines whole or not at all: the 'S' line of 69 characters and 'B' lines, or
// nothing. How to build and run the fuzz targets: cmake/KervOptionen.cmake. What fuzzing finds
// joins tests/daten/fuzz/bg_job_fuzz, which every build runs.
#include "kern/datenmodell/BgDaten.h"
#include "plattform/Codepage.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    namespace fs = std::filesystem;
    static const fs::path verzeichnis = [] {
        auto v = fs::temp_directory_path() / ("kerv_bg_job_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(v);
        return v;
    }();
    const fs::path pfad = verzeichnis / "BGS00042.01";
    std::ofstream(pfad, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(groesse));

    plattform::CTextSchreiber job;
    CBgDaten bg;
    const int n = bg.SchreibeJobEintrag(pfad, job);
    const std::string& b = job.Bytes();
    if (n != 0) {
        if (!b.empty())
            std::abort();
        return 0;
    }
    // The 'S' line: 69 characters in the code page, one byte each.
    if (b.size() < 71 || b[0] != 'S' || b.substr(69, 2) != "\r\n")
        std::abort();
    for (std::size_t p = 71; p < b.size();) {
        const std::size_t e = b.find("\r\n", p);
        if (e == std::string::npos || b.compare(p, 2, "BS") != 0)
            std::abort();
        p = e + 2;
    }
    return 0;
}
