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

// The temporary directory of a whole test process: a fresh CTempVerzeichnis that TMPDIR (read by
// the system, Qt and std::filesystem) and gtest's TEST_TMPDIR name while the process runs, so
// that whatever a test or a library writes to "the temporary directory" goes there and is
// removed with it at the end. Every test program's main holds one.
class CProzessTemp {
public:
    explicit CProzessTemp(const char* programm);
    const std::filesystem::path& Pfad() const { return m_verzeichnis.Pfad(); }

private:
    CTempVerzeichnis m_verzeichnis;
};

} // namespace kervtest
