// Every input of the pass-file reader's fuzz corpus (seeds and what fuzzing found) runs through
// the same harness in every build: no crash, no hang, no leak.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

TEST(BgKorpus, EveryInputRuns)
{
    const std::filesystem::path korpus = KERV_QUELLEN "/tests/kern/datenmodell/fuzz/bg_korpus";
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(korpus)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(e.path().filename().string());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
        ++n;
    }
    EXPECT_GT(n, 0u) << "the corpus is there";
}
