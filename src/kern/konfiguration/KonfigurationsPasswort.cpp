#include "kern/konfiguration/KonfigurationsPasswort.h"

#include "plattform/AtomareDatei.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>

namespace {

bool SodiumBereit()
{
    static const bool bBereit = ::sodium_init() >= 0;
    return bBereit;
}

// The hash is one line; blanks and the line end around it do not count.
std::string_view OhneRand(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' '))
        s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

// Reads the decimal number at the front of s (at most ten digits, as a 32-bit cost has) and
// removes it; false when there is none.
bool LeseKosten(std::string_view& s, unsigned long long& wert)
{
    std::size_t n = 0;
    wert = 0;
    while (n < s.size() && n < 11 && s[n] >= '0' && s[n] <= '9')
        wert = wert * 10 + static_cast<unsigned>(s[n++] - '0');
    if (n == 0 || n > 10)
        return false;
    s.remove_prefix(n);
    return true;
}

bool NimmVorne(std::string_view& s, std::string_view vorne)
{
    if (s.substr(0, vorne.size()) != vorne)
        return false;
    s.remove_prefix(vorne.size());
    return true;
}

// libsodium verifies with the costs the hash itself names, so a file with a time cost of 2^32-1
// runs for hours and one with a memory cost of 4 GiB allocates it, on the thread that asked.
// Only the algorithm and parameters that Setze writes are accepted, costs at most as high.
bool HatEigeneParameter(std::string_view hash)
{
    unsigned long long m = 0, t = 0, p = 0;
    return NimmVorne(hash, "$argon2id$v=19$m=") && LeseKosten(hash, m) &&
           m <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 && NimmVorne(hash, ",t=") &&
           LeseKosten(hash, t) && t <= crypto_pwhash_OPSLIMIT_INTERACTIVE &&
           NimmVorne(hash, ",p=") && LeseKosten(hash, p) && p == 1 && NimmVorne(hash, "$");
}

} // namespace

CKonfigurationsPasswort::CKonfigurationsPasswort(std::filesystem::path konfigurationVerzeichnis)
    : m_verzeichnis(std::move(konfigurationVerzeichnis))
{
}

bool CKonfigurationsPasswort::Pruefe(std::string_view strEingabe)
{
    m_strFehler.clear();
    if (!SodiumBereit()) {
        m_strFehler = "libsodium cannot be initialised";
        return false;
    }
    int nErrno = 0;
    auto inhalt = plattform::LeseDateiBytes(Pfad(), &nErrno);
    if (!inhalt) {
        if (nErrno != ENOENT) {
            m_strFehler = "Cannot read " + Pfad().string() + ": " + std::strerror(nErrno);
            return false;
        }
        if (!SchreibeHash(kVorgabeHash))
            return false;
        inhalt = std::string(kVorgabeHash);
    }
    // A copied installation may have widened the file's rights; the hash stays the owner's.
    std::error_code ec;
    const auto rechte = std::filesystem::status(Pfad(), ec).permissions();
    if (!ec && (rechte & (std::filesystem::perms::group_all | std::filesystem::perms::others_all)) !=
                   std::filesystem::perms::none)
        std::filesystem::permissions(Pfad(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_write, ec);
    const std::string hash(OhneRand(*inhalt));
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || hash.find('\0') != std::string::npos ||
        !HatEigeneParameter(hash)) {
        m_strFehler = "No password hash in " + Pfad().string();
        return false;
    }
    return ::crypto_pwhash_str_verify(hash.c_str(), strEingabe.data(), strEingabe.size()) == 0;
}

bool CKonfigurationsPasswort::LegeAn()
{
    m_strFehler.clear();
    std::error_code ec;
    if (std::filesystem::exists(Pfad(), ec))
        return true;
    return SchreibeHash(kVorgabeHash);
}

bool CKonfigurationsPasswort::Setze(std::string_view strNeu)
{
    m_strFehler.clear();
    if (!SodiumBereit()) {
        m_strFehler = "libsodium cannot be initialised";
        return false;
    }
    char hash[crypto_pwhash_STRBYTES];
    if (::crypto_pwhash_str(hash, strNeu.data(), strNeu.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        m_strFehler = "Not enough memory to hash the password";
        return false;
    }
    return SchreibeHash(hash);
}

bool CKonfigurationsPasswort::SchreibeHash(std::string_view hash)
{
    plattform::CAtomareDatei datei;
    std::string zeile(hash);
    zeile += "\r\n";
    if (datei.Oeffne(Pfad()) && datei.SetzeRechte(0600) && datei.Schreibe(zeile) &&
        datei.Abschliessen())
        return true;
    m_strFehler = datei.Fehlertext();
    return false;
}
