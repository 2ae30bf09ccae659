#pragma once
// Path rules shared by the profile screen's model files.

#include <filesystem>

namespace profilverwaltung {

// The same directory: the same file where both exist, else the same normal form.
inline bool GleichesVerzeichnis(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    auto norm = [](const std::filesystem::path& p) {
        std::filesystem::path n = p.lexically_normal();
        return n.has_filename() ? n : n.parent_path();
    };
    return norm(a) == norm(b);
}

} // namespace profilverwaltung
