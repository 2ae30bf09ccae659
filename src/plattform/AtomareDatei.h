#pragma once
// Writes a file so that the target is either the old or the complete new content: the bytes
// go to a temporary file in the same directory, which is flushed, synced and renamed over the
// target. Anything short of a successful Abschliessen() leaves the target untouched.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plattform {

// The one system call of the writer that a test replaces to make a write fail as a full disk
// would; the program uses the system's own.
class IDateiSchreiben {
public:
    virtual ~IDateiSchreiben() = default;
    // As write(2): bytes written, or -1 with errno set.
    virtual ssize_t Schreibe(int fd, const void* daten, std::size_t n) = 0;
};

// The system's write(2).
IDateiSchreiben& SystemSchreiben();

// What writers use when they are given nothing else: the system's write unless a test has put
// a replacement in place for its duration (see CSchreibenErsatz).
IDateiSchreiben& StandardSchreiben();

// Puts a replacement in place of the standard write while it lives, for writers made deep
// inside the code under test; the previous one returns at its end.
class CSchreibenErsatz {
public:
    explicit CSchreibenErsatz(IDateiSchreiben& ersatz);
    ~CSchreibenErsatz();
    CSchreibenErsatz(const CSchreibenErsatz&) = delete;
    CSchreibenErsatz& operator=(const CSchreibenErsatz&) = delete;

private:
    IDateiSchreiben* m_pVorher;
};

// The process's file mode creation mask as it was at start-up. Read once, before any thread
// runs, without changing it: changing it even for a moment would give a file that another
// thread creates in between the wrong mode.
mode_t UmaskBeimStart();

class CAtomareDatei {
public:
    explicit CAtomareDatei(IDateiSchreiben& schreiben = StandardSchreiben()) : m_schreiben(schreiben) {}
    ~CAtomareDatei(); // discards an unfinished temporary file
    CAtomareDatei(const CAtomareDatei&) = delete;
    CAtomareDatei& operator=(const CAtomareDatei&) = delete;

    bool Oeffne(const std::filesystem::path& ziel);
    // Permissions the target gets instead of the replaced file's (e.g. 0600 for a secret).
    bool SetzeRechte(unsigned nModus);
    bool Schreibe(std::string_view bytes);
    // Flush, fsync, rename over the target and sync the directory.
    bool Abschliessen();
    void Verwerfen();

    // errno of the first failure (0 while all went well) and a readable text of it.
    int FehlerNummer() const { return m_nErrno; }
    const std::string& Fehlertext() const { return m_strFehler; }

private:
    bool Fehler(int err, const char* schritt);

    std::filesystem::path m_ziel;
    std::filesystem::path m_temp;
    int m_fd = -1;
    IDateiSchreiben& m_schreiben;
    int m_nErrno = 0;
    std::string m_strFehler;
};

// Writes the whole content atomically; on failure fehler (when given) gets the reason.
bool SchreibeDateiAtomar(const std::filesystem::path& ziel, std::string_view bytes,
                         std::string* fehler = nullptr, int* fehlerNummer = nullptr);

// Reads a whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> LeseDateiBytes(const std::filesystem::path& pfad, int* fehlerNummer = nullptr);

} // namespace plattform
