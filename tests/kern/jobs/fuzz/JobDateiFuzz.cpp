// libFuzzer target of the job-file reader: any bytes as a job file, converted (against one
// macro file) and loaded. Build and run with clang as the status file's target:
//   cmake --build build/fuzz --target job_datei_fuzz
//   build/fuzz/bin/job_datei_fuzz -max_total_time=300 -dict=tests/kern/jobs/fuzz/job.dict \
//       <corpus dir> tests/daten/jobs
#include "kern/fehler/FehlerSenke.h"
#include "kern/jobs/JobDatei.h"
#include "kern/jobs/StatusDatei.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Dateisuche.h"
#include "plattform/Wanduhr.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

struct CStille final : IFehlerSenke {
    void ZeigeFehler(const CFehlerDaten&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    namespace fs = std::filesystem;
    static const fs::path v = [] {
        auto p = fs::temp_directory_path() / ("kerv_job_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(p);
        plattform::SchreibeDateiAtomar(p / "M000123",
                                       "/*   QEX-Version : 3.0\r\nMacro-Name:Bohrung:01\r\n"
                                       "Anzahl Macro-Parameter:2\r\n"
                                       "Parameter Definition:a:X-Relativ:2:0:1:1:\r\n"
                                       "Parameter Definition:b:X-Relativ:3:0:1:1:\r\n");
        return p;
    }();
    static const std::string dir = v.string();
    // Pass files of the previous run would only slow the next one down.
    for (const std::string& n : plattform::SucheDateien(v, "BGS?????.??"))
        fs::remove(v / n);
    fs::remove(v / "ST_fuzz");
    plattform::SchreibeDateiAtomar(v / "fuzz.qex",
                                   std::string(reinterpret_cast<const char*>(daten), groesse));

    CStille stille;
    plattform::CFesteWanduhr uhr({1, 1, 2030, 0, 0, 0});
    CStatusDatei status({&dir, &dir, &stille, &uhr, nullptr, nullptr});
    CJobDatei job({&dir, &dir, &dir, &stille, &status, nullptr, nullptr, nullptr, &dir, &dir});
    job.Wandle("fuzz.qex");
    CJobDatei laden({&dir, &dir, &dir, &stille, nullptr, nullptr, nullptr, nullptr, &dir, &dir});
    laden.LeseJob(v / "fuzz.qex");
    return 0;
}
