#pragma once
// Text files of the system: 8-bit code page on disk, UTF-8 in memory, lines ended by CR LF.

#include "plattform/Codepage.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

// Splits text into lines at LF and removes one CR before it; a last line without an ending
// counts, a final line ending does not start another line.
std::vector<std::string> TeileZeilen(std::string_view text);

// Reads a text file front to back in large blocks without holding the whole file, for drawings
// of many megabytes. Lines split as TeileZeilen splits them. A line is a view into the
// source's buffer and stays valid until the next LeseZeile; lines that hold a byte >= 0x80 are
// decoded into a buffer of the source, all others are handed out as they stand.
class CZeilenQuelle {
public:
    // Bytes read at a time: the reads cost little next to the parsing, and the buffer stays in
    // the cache. A line longer than that grows the buffer.
    static constexpr std::size_t kBlock = 256 * 1024;

    explicit CZeilenQuelle(std::size_t nBlock = kBlock) : m_nBlock(nBlock > 0 ? nBlock : 1) {}
    ~CZeilenQuelle() { Schliesse(); }
    CZeilenQuelle(const CZeilenQuelle&) = delete;
    CZeilenQuelle& operator=(const CZeilenQuelle&) = delete;

    // false (with errno in FehlerNummer) when the file cannot be opened for reading.
    bool Oeffne(const std::filesystem::path& pfad, Codepage cp = Codepage::Cp1252);
    void Schliesse();
    // The next line; false at the end of the file and on a read error (FehlerNummer not 0).
    bool LeseZeile(std::string_view& zeile);
    int FehlerNummer() const { return m_nErrno; }

private:
    bool Fuelle();
    std::string_view Liefere(const char* anfang, std::size_t laenge);

    std::size_t m_nBlock;
    int m_fd = -1;
    Codepage m_cp = Codepage::Cp1252;
    std::unique_ptr<char[]> m_puffer;
    std::size_t m_nGroesse = 0;
    std::size_t m_nAnfang = 0;  // first byte not yet handed out
    std::size_t m_nEnde = 0;    // end of the bytes read into the buffer
    bool m_bDateiEnde = true;   // nothing more to read (also when closed)
    bool m_bNurAscii = true;    // no byte >= 0x80 in the buffer: no line needs decoding
    bool m_bRegulaer = false;   // a regular file, whose size fstat told
    std::size_t m_nDateiGroesse = 0; // that size when it was opened
    std::size_t m_nGelesen = 0;      // bytes read from it so far
    std::string m_strDekodiert;
    int m_nErrno = 0;
};

// Reads a text file line by line, all lines held. Each reader keeps its own position.
class CTextLeser {
public:
    CTextLeser() = default;
    explicit CTextLeser(std::vector<std::string> zeilen) : m_zeilen(std::move(zeilen)) {}

    // Reads and decodes the whole file; false (with errno in FehlerNummer) when it cannot.
    // With schluss the lines end at the first that starts with it (that line the last held),
    // for a reader that wants only what comes before.
    bool Oeffne(const std::filesystem::path& pfad, Codepage cp = Codepage::Cp1252,
                std::string_view schluss = {});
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

// Appends one line at the end of a text file, ended by CR LF and encoded in the code page; the
// file is created when missing and never truncated, so a log keeps what earlier runs wrote.
// The line goes out in one write. false (errno in *fehlerNummer) when the file cannot be
// opened or the line not written whole.
bool HaengeZeileAn(const std::filesystem::path& pfad, std::string_view zeile,
                   Codepage cp = Codepage::Cp1252, int* fehlerNummer = nullptr);

} // namespace plattform
