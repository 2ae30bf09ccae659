#pragma once
// A fresh directory of its own for one test, made with a unique name (tests run in parallel and
// may run twice at once), removed with everything in it afterwards, also where a test took
// away the owner's rights.

#include <filesystem>
#include <string>

namespace kervtest {

class CTempVerzeichnis {
public:
    // praefix names the directory for a reader of leftovers; the rest of the name is unique.
    explicit CTempVerzeichnis(const std::string& praefix = "kerv");
    ~CTempVerzeichnis();
    CTempVerzeichnis(const CTempVerzeichnis&) = delete;
    CTempVerzeichnis& operator=(const CTempVerzeichnis&) = delete;

    const std::filesystem::path& Pfad() const { return m_pfad; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return m_pfad / p; }

    // Writes the bytes as they stand into a file below the directory, creating its folders.
    std::filesystem::path Lege(const std::filesystem::path& name, const std::string& bytes) const;

private:
    std::filesystem::path m_pfad;
};

} // namespace kervtest
