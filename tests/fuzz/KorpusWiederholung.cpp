// Replays a fuzz target's regression corpus without libFuzzer: every regular file of the
// directories given, in name order, goes once through LLVMFuzzerTestOneInput. A crash, a
// sanitizer report or a hang fails the test; a file added to the directory is replayed without
// any change to the build. The targets' scratch files go to a temporary directory of this
// process, removed at the end.

#include "testhilfe/ProzessTemp.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

int main(int argc, char** argv)
{
    const kervtest::CProzessTemp temp(argv[0]);
    std::size_t nDateien = 0;
    for (int a = 1; a < argc; ++a) {
        std::error_code ec;
        std::vector<std::filesystem::path> dateien;
        for (std::filesystem::directory_iterator it(argv[a], ec), ende; !ec && it != ende;
             it.increment(ec)) {
            std::error_code ec2;
            if (it->is_regular_file(ec2) && it->path().filename().string().rfind('.', 0) != 0)
                dateien.push_back(it->path());
        }
        if (ec) {
            std::cerr << argv[a] << ": " << ec.message() << "\n";
            return 1;
        }
        std::sort(dateien.begin(), dateien.end());
        for (const auto& pfad : dateien) {
            std::ifstream f(pfad, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
            std::cout << pfad.filename().string() << std::endl;
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++nDateien;
        }
    }
    std::cout << nDateien << " inputs replayed\n";
    // An empty or missing corpus proves nothing.
    return nDateien > 0 ? 0 : 1;
}
