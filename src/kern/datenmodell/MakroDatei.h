#pragma once
// A macro file read from disk for one evaluation: lines decoded from code page 1252, and read
// positions as byte offsets into the file, so that a jump label's position is the start of the
// line after it whatever the line ends (CR LF or LF).

#include "kern/datenmodell/Zeilenquelle.h"

#include <cstddef>
#include <filesystem>
#include <string>

class CMakroDatei final : public IZeilenquelle {
public:
    // Reads the whole file; false when it cannot be read (the file is then closed).
    bool Oeffne(const std::filesystem::path& pfad);
    // The same from bytes read before.
    void Oeffne(std::string bytes);
    void Schliesse();
    bool IstOffen() const { return m_bOffen; }

    // The next line without its ending, decoded; its length, or -1 at the end (zeile unchanged).
    int LeseZeile(std::string& zeile) override;

    // The byte offset of the next line.
    std::size_t GibPosition() const { return m_nPosition; }
    void SetzePosition(std::size_t nPosition);

private:
    std::string m_bytes;
    std::size_t m_nPosition = 0;
    bool m_bOffen = false;
};
