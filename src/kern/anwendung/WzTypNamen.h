#pragma once
// Display names of the tool types (index WZ_TYP 0..7), centred to a common width.

#include "plattform/Stringtabelle.h"

#include <array>
#include <string>

using CWzTypNamen = std::array<std::string, 8>;

// The built-in names seen before the start-up builds them from the string table.
CWzTypNamen WzTypNamenVorgabe();

// Entry 0 is blanks of the longest name's length L; a shorter name gets (L - length) / 2
// blanks on each side. Lengths count characters.
CWzTypNamen BaueWzTypNamen(const plattform::CStringtabelle& texte);
