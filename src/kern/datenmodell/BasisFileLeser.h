#pragma once
// The read position of one evaluation in a definition file. Every evaluation reads through a
// reader of its own, so two evaluations of the same file never move each other's position; the
// label table stays the file's.

#include "kern/datenmodell/BasisFile.h"

#include <cstddef>
#include <string>

class CBasisFileLeser {
public:
    // Starts at the first line.
    explicit CBasisFileLeser(CBasisFile& datei);

    // Back to the first line; true when the file has no lines.
    bool Anfang();

    // Copies the line at the read position into zeile, advances and returns the line's length
    // in characters (0 for an empty line); at the end returns -1 and leaves zeile unchanged.
    int LeseZeile(std::string& zeile);

    // The index of the next line, or CSprungzielTabelle::KEINE_POSITION past the last line.
    std::size_t GibPosition() const { return m_Position; }
    // Jumps to a position taken from GibPosition or the label table.
    void SetzePosition(std::size_t position);

    CBasisFile& Datei() const { return *m_pDatei; }

    // The split assignment of the line read last, when zeile still holds that line; nullptr
    // otherwise.
    const SZuweisungsTeile* Zuweisung(const std::string& zeile) const;

private:
    CBasisFile* m_pDatei;
    std::size_t m_Position;
    std::size_t m_nGelesen = CSprungzielTabelle::KEINE_POSITION; // index of the line read last
};
