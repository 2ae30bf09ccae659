// The platform layer and the core must build without Qt: a Qt include below src/plattform or
// src/kern breaks the layering that keeps the core testable headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(Schichten, NoQtIncludeInPlattformOrKern)
{
    for (const char* schicht : {"src/plattform", "src/kern"}) {
        const fs::path wurzel = fs::path(KERV_QUELLEN) / schicht;
        ASSERT_TRUE(fs::is_directory(wurzel)) << wurzel;
        for (const auto& e : fs::recursive_directory_iterator(wurzel)) {
            if (!e.is_regular_file())
                continue;
            const auto ext = e.path().extension();
            if (ext != ".h" && ext != ".cpp")
                continue;
            std::ifstream in(e.path());
            std::string zeile;
            for (int nr = 1; std::getline(in, zeile); ++nr) {
                const auto pos = zeile.find("#include");
                if (pos == std::string::npos)
                    continue;
                const bool qt = zeile.find("<Q", pos) != std::string::npos ||
                                zeile.find("<qt", pos) != std::string::npos;
                EXPECT_FALSE(qt) << e.path().string() << ":" << nr << ": " << zeile;
            }
        }
    }
}
