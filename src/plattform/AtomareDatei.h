#pragma once
// Writes a file so that the target is either the old or the complete new content: the bytes
// go to a temporary file in the same directory, which is flushed, synced and renamed over the
// target. Anything short of a successful Abschliessen() leaves the target untouched.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plattform {

class CAtomareDatei {
public:
    CAtomareDatei() = default;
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

    // Test seam: the next write of this thread fails once more than n bytes have been
    // written to its temporary file (as a full disk would). Cleared by each use.
    static void SimuliereFehlerNachBytes(std::optional<std::size_t> n);

private:
    bool Fehler(int err, const char* schritt);

    std::filesystem::path m_ziel;
    std::filesystem::path m_temp;
    int m_fd = -1;
    std::size_t m_nGeschrieben = 0;
    std::optional<std::size_t> m_fehlerNach;
    int m_nErrno = 0;
    std::string m_strFehler;
};

// Writes the whole content atomically; on failure fehler (when given) gets the reason.
bool SchreibeDateiAtomar(const std::filesystem::path& ziel, std::string_view bytes,
                         std::string* fehler = nullptr, int* fehlerNummer = nullptr);

// Reads a whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> LeseDateiBytes(const std::filesystem::path& pfad, int* fehlerNummer = nullptr);

} // namespace plattform
