#pragma once
// The jump labels of one definition file: up to 60 labels with the line number and the read
// position of the line that follows each label line. Kept for the life of the file, so a label
// registered by one evaluation is known to every later one.

#include "kern/fehler/FehlerDaten.h"

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

class CSprungzielTabelle {
public:
    static constexpr int MAX_SPRUNGZIELE = 60;
    static constexpr std::size_t MAX_LABELLAENGE = 40; // characters
    // A read position past the last line.
    static constexpr std::size_t KEINE_POSITION = std::numeric_limits<std::size_t>::max();

    struct SSprungziel {
        int m_nZeile = 0;          // line number of the label line, from 1
        std::string m_strLabel;    // as written, blanks included
        std::size_t m_Position = KEINE_POSITION; // index of the line after the label line
    };

    // Registers the label of a "Sprungziel" line (all text after its first ':'), met with the
    // evaluation's read position nPosition (the line after the label line) and line counter
    // nZeile. Meeting a known label again at the same position changes nothing. Returns 0, or
    // 1 with fehler's location, number, info, value, line number and line text set; the error
    // locations are 1089 to 1093, or 1099 to 1103 while a jump searches forward.
    int Registriere(const std::string& zeile, std::size_t nPosition, int nZeile,
                    bool bVorwaertssuche, CFehlerDaten& fehler);

    // The entry of a label (compared as whole strings, case-sensitive), or nullptr.
    const SSprungziel* Suche(std::string_view label) const;

    int Anzahl() const { return m_nAnzahl; }
    const SSprungziel& Eintrag(int i) const { return m_aEintraege[static_cast<std::size_t>(i)]; }

private:
    int m_nAnzahl = 0;
    std::array<SSprungziel, MAX_SPRUNGZIELE> m_aEintraege;
};
