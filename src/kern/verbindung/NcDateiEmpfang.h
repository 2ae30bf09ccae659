#pragma once
// What the NC sends to the PC: the fragments of its directory listing and of fetched programs,
// written into the NC-program directory. Every LF is stored as 0x1E, the convention the send
// job reverses, so a fetched program can be sent back unchanged.
//
// A file is written under a temporary name beside its target and renamed only once it is
// complete; on a failure or an abort the temporary file goes and an older file of that name
// stays as it was. A fetched program's name comes from the NC's header line ('%' and seven
// characters); it must be MPF or SPF and four digits before it becomes a file name, so nothing
// the NC sends can name a path outside the directory.

#include "plattform/AtomareDatei.h"

#include <atomic>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

inline constexpr const char* NC_INHALTDATEI = "NC_INHALTDATEI";

class CNcDateiEmpfang {
public:
    enum class EErgebnis {
        Weiter,        // fragment taken, more expected
        Fertig,        // the last fragment was taken, every file complete
        NameUngueltig, // a header whose name is not a program name or runs past the data
        Oeffnen,       // a file could not be created
        Schreiben,     // a write (or the final rename) failed
    };

    explicit CNcDateiEmpfang(std::filesystem::path verzeichnis) : m_verzeichnis(std::move(verzeichnis)) {}

    // One fragment of the directory listing. The first of a job creates the file.
    EErgebnis Inhaltsfragment(const std::uint8_t* p, std::size_t n, bool bEnde);
    // One fragment of a fetched program text: '%' + name + one character start a file, bytes
    // before the first header are dropped, a further header completes the previous file.
    EErgebnis Programmfragment(const std::uint8_t* p, std::size_t n, bool bEnde);
    // Ends the job without completing the open file (its temporary file is removed).
    void Verwerfe();
    bool Offen() const { return m_datei != nullptr; }

    // The path (or, for a refused header, the name as received) of the last failure.
    const std::string& Fehlerpfad() const { return m_strFehlerpfad; }

    // Test hook: creating a file fails as in a directory that cannot be written.
    std::atomic<bool> m_bTestOeffnenScheitert{false};

private:
    bool Oeffne(const std::string& name);
    bool Schreibe(const std::uint8_t* p, std::size_t n);
    bool Schliesse();

    std::filesystem::path m_verzeichnis;
    std::unique_ptr<plattform::CAtomareDatei> m_datei;
    std::filesystem::path m_ziel;
    std::size_t m_nUeberspringen = 0; // the header's last character, when it fell into the next fragment
    std::string m_strFehlerpfad;
};

// MPF or SPF followed by four digits.
bool IstNcProgrammname(const std::string& name);
