#pragma once
// Text files of the system: 8-bit code page on disk, UTF-8 in memory, lines ended by CR LF.

#include "plattform/Codepage.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

// Splits text into lines at LF and removes one CR before it; a last line without an ending
// counts, a final line ending does not start another line.
std::vector<std::string> TeileZeilen(std::string_view text);

// Reads a text file line by line. Each reader keeps its own position.
class CTextLeser {
public:
    CTextLeser() = default;
    explicit CTextLeser(std::vector<std::string> zeilen) : m_zeilen(std::move(zeilen)) {}

    // Reads and decodes the whole file; false (with errno in FehlerNummer) when it cannot.
    bool Oeffne(const std::filesystem::path& pfad, Codepage cp = Codepage::Cp1252);
    int FehlerNummer() const { return m_nErrno; }

    // The next line into zeile; false at the end (zeile is then emptied).
    bool LeseZeile(std::string& zeile);
    // The next line, or an empty one past the end (as the system's readers expect of a
    // truncated file).
    std::string NaechsteZeile();
    bool AmEnde() const { return m_nPos >= m_zeilen.size(); }
    // Number of lines read so far (the line number of the last line read, from 1).
    std::size_t Zeilennummer() const { return m_nPos; }
    void Zurueck() { m_nPos = 0; }
    // Goes back (or on) to line n (0 the first); past the end means at the end.
    void SetzePosition(std::size_t n) { m_nPos = n < m_zeilen.size() ? n : m_zeilen.size(); }
    const std::vector<std::string>& Zeilen() const { return m_zeilen; }

private:
    std::vector<std::string> m_zeilen;
    std::size_t m_nPos = 0;
    int m_nErrno = 0;
};

// Collects the lines of a text file and writes them atomically, each ended by CR LF and
// encoded in the code page.
class CTextSchreiber {
public:
    explicit CTextSchreiber(Codepage cp = Codepage::Cp1252) : m_cp(cp) {}

    void Zeile(std::string_view text);
    // Text as it stands; a "\n" in it becomes CR LF.
    void Text(std::string_view text);
    const std::string& Bytes() const { return m_bytes; }

    bool Speichere(const std::filesystem::path& ziel);
    const std::string& Fehlertext() const { return m_strFehler; }
    int FehlerNummer() const { return m_nErrno; }

private:
    Codepage m_cp;
    std::string m_bytes;
    std::string m_strFehler;
    int m_nErrno = 0;
};

} // namespace plattform
