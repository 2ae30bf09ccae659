#pragma once
// What every test program's main holds: a temporary directory for the whole process.

#include "testhilfe/TempVerzeichnis.h"

namespace kervtest {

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
