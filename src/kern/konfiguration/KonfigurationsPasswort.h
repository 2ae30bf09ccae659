#pragma once
// The configuration password of the installation, kept only as a salted hash (Argon2id) in a
// file of the configuration directory with mode 0600. The file's name carries a '.', so no
// search for the configuration or tool archives ever takes it. A missing file is created with
// the hash of the installation's first password, the only form in which the program knows it.

#include "kern/eingaben/PasswortPruefer.h"

#include <filesystem>
#include <string>
#include <string_view>

class CKonfigurationsPasswort final : public IPasswortPruefer {
public:
    static constexpr std::string_view kDateiName = "Passwort.hash";
    // Hash of the first password that a new installation gets.
    static constexpr std::string_view kVorgabeHash =
        "$argon2id$v=19$m=65536,t=2,p=1$6hsCsGMw8OhuY5bwHVALLg$"
        "mj51pIaG4RqjMKLQR6D5kB4Uca8sD7Fk2rVfdrduKdA";

    explicit CKonfigurationsPasswort(std::filesystem::path konfigurationVerzeichnis);

    // Reads the hash file (creating it from the first password when it is missing) and checks
    // the entry. A file that cannot be read or holds no hash, or a hash of another algorithm
    // or with higher costs than Setze writes, refuses every entry; the reason is in Fehler().
    bool Pruefe(std::string_view strEingabe) override;
    // Creates the file from the first password when it is missing; false when it cannot be
    // written.
    bool LegeAn();
    // Stores the hash of a new password atomically with mode 0600; false (old file kept) on
    // failure, the reason in Fehler().
    bool Setze(std::string_view strNeu);

    std::filesystem::path Pfad() const { return m_verzeichnis / kDateiName; }
    const std::string& Fehler() const { return m_strFehler; }

private:
    bool SchreibeHash(std::string_view hash);

    std::filesystem::path m_verzeichnis;
    std::string m_strFehler;
};
