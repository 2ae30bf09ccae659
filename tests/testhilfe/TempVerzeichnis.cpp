/*
 * Makes uniquely named directories, fills them with files and deletes them on destruction.
 * CProzessTemp builds its own directory first and then points TMPDIR at it, so each later
 * CTempVerzeichnis with a relative prefix nests inside it.
 */
#include "testhilfe/TempVerzeichnis.h"
#include "testhilfe/ProzessTemp.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace kervtest {

namespace {

// "/build/DemoTest" gives "kerv_DemoTest"; a null pointer or a path ending in a slash gives
// "kerv_test".
std::string ProgrammName(const char* programm)
{
    const std::string name = programm ? fs::path(programm).filename().string() : "";
    return "kerv_" + (name.empty() ? std::string("test") : name);
}

} // namespace

CTempVerzeichnis::CTempVerzeichnis(const std::string& praefix)
{
    std::string muster = (fs::temp_directory_path() / (praefix + "_XXXXXX")).string();
    // mkdtemp replaces the six X in place, so it needs a writable, null-terminated copy.
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    if (!::mkdtemp(puffer.data()))
        throw std::runtime_error("no temporary directory: " + muster);
    m_pfad = puffer.data();
}

CTempVerzeichnis::~CTempVerzeichnis()
{
    // The error code overloads keep file system errors from throwing out of the destructor.
    std::error_code ec;
    // Rights a test took away must not leave the tree behind.
    for (auto it = fs::recursive_directory_iterator(m_pfad, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Rights are added before the increment, which is what opens the directory to descend into
        // it.
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(m_pfad, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_pfad, ec);
}

fs::path CTempVerzeichnis::Lege(const fs::path& name, const std::string& bytes) const
{
    const fs::path p = m_pfad / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    return p;
}

CProzessTemp::CProzessTemp(const char* programm) : m_verzeichnis(ProgrammName(programm))
{
    ::setenv("TMPDIR", m_verzeichnis.Pfad().c_str(), 1);
    ::setenv("TEST_TMPDIR", m_verzeichnis.Pfad().c_str(), 1);
}

} // namespace kervtest
