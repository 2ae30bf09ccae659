#pragma once
// Only one copy of the program runs at a time: the first copy holds an exclusive flock on a
// lock file. The kernel drops the lock with the process, so a crashed copy never blocks the
// next start.

#include <filesystem>
#include <string_view>

namespace plattform {

class CEinzelInstanz {
public:
    CEinzelInstanz() = default;
    ~CEinzelInstanz() { Freigeben(); }
    CEinzelInstanz(const CEinzelInstanz&) = delete;
    CEinzelInstanz& operator=(const CEinzelInstanz&) = delete;

    enum class Ergebnis { Gesperrt, LaeuftBereits, Fehler };

    // Creates the lock file when needed and takes the lock without waiting.
    Ergebnis Sperren(const std::filesystem::path& sperrDatei);
    void Freigeben();
    bool IstGesperrt() const { return m_fd >= 0; }
    int FehlerNummer() const { return m_nErrno; }

private:
    int m_fd = -1;
    int m_nErrno = 0;
};

// Where the lock file of the program of that name lies: beside the program when its directory
// is writable, else in the user's runtime directory, else "<name>-<uid>.sperre" in the
// temporary directory ("<name>.sperre" in the first two).
std::filesystem::path SperrDateiPfad(const std::filesystem::path& programmVerzeichnis, std::string_view name);

} // namespace plattform
