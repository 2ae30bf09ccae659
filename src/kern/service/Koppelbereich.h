#pragma once
// The coupling area: the PLC image bit by bit with the signal names of two files of the
// configuration directory, "Eb.txt" for the input bits (image bytes 0-255) and "Ab.txt" for
// the output bits (bytes 256-511).
//
// Format of a signal-name file: plain text in code page 1252, one line per bit, no header.
// Line n (from 0) stands for bit n % 8 of byte n / 8 of the file's half; only lines 0-2047
// have a bit, later lines are rows that always show "0". A line shorter than 24 characters is
// padded with blanks to 24; its first 8 characters are the address text (free text, never
// parsed), its last 12 the signal name. Lines end in CR LF or LF; a last line without an
// ending counts. Reading never throws; a file that is missing or cannot be read is reported
// by the result and leaves no rows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SKoppelZeile {
    std::string strAdresse; // UTF-8
    std::string strName;
    bool operator==(const SKoppelZeile&) const = default;
};

enum class EKoppelDatei {
    Gelesen,
    Fehlt,       // no such file
    NichtLesbar, // there, but it cannot be read
};

class CKoppelbereich {
public:
    static constexpr const char* kEingangsDatei = "Eb.txt";
    static constexpr const char* kAusgangsDatei = "Ab.txt";
    static constexpr std::size_t kHalbe = 256;          // bytes of each half of the image
    static constexpr std::size_t kMaxBits = kHalbe * 8; // rows that have a bit
    static constexpr std::size_t kBreite = 24;          // a line is padded to this
    static constexpr std::size_t kAdresse = 8;
    static constexpr std::size_t kName = 12;

    enum EListe { EINGAENGE, AUSGAENGE };

    // The rows of a file's bytes.
    static std::vector<SKoppelZeile> Zeilen(std::string_view bytes);
    // Reads one file into the rows of that list.
    EKoppelDatei Lese(EListe liste, const std::filesystem::path& pfad);

    const std::vector<SKoppelZeile>& Zeilen(EListe liste) const { return m_aZeilen[liste]; }
    // The state of a row as last refreshed.
    bool Zustand(EListe liste, std::size_t nZeile) const { return m_aZustand[liste][nZeile] != 0; }

    // Takes the state of every row with a bit from a snapshot of the 512-byte image and returns
    // the rows whose state changed, into aGeaendert (cleared first; its capacity is kept, so a
    // refresh allocates nothing once it has seen every row change).
    void Aktualisiere(std::span<const std::uint8_t, 512> abbild, EListe liste, std::vector<std::size_t>& aGeaendert);

private:
    std::array<std::vector<SKoppelZeile>, 2> m_aZeilen;
    std::array<std::vector<std::uint8_t>, 2> m_aZustand;
};
