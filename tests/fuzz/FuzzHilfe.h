#pragma once
// Shared pieces of the fuzz targets: a scratch directory of this process that each input gets
// fresh, files written as exact bytes, and an input split into several files.
//
// Each target defines LLVMFuzzerTestOneInput. libFuzzer calls it with generated inputs; the
// corpus replay program (KorpusWiederholung.cpp) calls it with every file of the target's
// regression corpus in the ordinary test run.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzz {

inline std::string_view Bytes(const std::uint8_t* daten, std::size_t groesse)
{
    return {reinterpret_cast<const char*>(daten), groesse};
}

// "<temp>/kerv_fuzz_<name>_<pid>", emptied: what one input left behind never meets the next.
inline std::filesystem::path FrischesVerzeichnis(std::string_view name)
{
    std::error_code ec;
    std::filesystem::path basis = std::filesystem::temp_directory_path(ec);
    if (ec)
        basis = "/tmp";
    const std::filesystem::path dir =
        basis / ("kerv_fuzz_" + std::string(name) + "_" + std::to_string(::getpid()));
    // A read-only file left by an input must not stop the clean-up.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

inline void SchreibeDatei(const std::filesystem::path& pfad, std::string_view bytes)
{
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Splits an input into at most nTeile files at each "\n@@\n"; the last part takes the rest.
inline std::vector<std::string_view> Teile(std::string_view eingabe, std::size_t nTeile)
{
    constexpr std::string_view TRENNER = "\n@@\n";
    std::vector<std::string_view> teile;
    while (teile.size() + 1 < nTeile) {
        const std::size_t p = eingabe.find(TRENNER);
        if (p == std::string_view::npos)
            break;
        teile.push_back(eingabe.substr(0, p));
        eingabe.remove_prefix(p + TRENNER.size());
    }
    teile.push_back(eingabe);
    return teile;
}

} // namespace fuzz
