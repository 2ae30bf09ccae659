#pragma once
// Conversion between the 8-bit Windows code pages of the data files and UTF-8 inside the program.

#include <cstddef>
#include <string>
#include <string_view>

namespace plattform {

enum class Codepage { Cp1252, Cp1250, Cp850 };

// Bytes of a data file to UTF-8. Bytes the code page leaves undefined map to the C1 control of
// the same value, so that they come back unchanged when the text is written again.
std::string ZuUtf8(std::string_view bytes, Codepage cp = Codepage::Cp1252);
// The same, appended to ziel (a reader that decodes line by line reuses one string).
void ZuUtf8Anhaengen(std::string& ziel, std::string_view bytes, Codepage cp = Codepage::Cp1252);

// UTF-8 to bytes of the code page; a character the code page cannot hold becomes '?', and so
// does every byte of a malformed UTF-8 sequence.
std::string AusUtf8(std::string_view utf8, Codepage cp = Codepage::Cp1252);

// Number of characters (code points) of a UTF-8 text; fixed widths count these, not bytes.
std::size_t Utf8Laenge(std::string_view utf8);

// The first n characters of a UTF-8 text.
std::string Utf8Links(std::string_view utf8, std::size_t n);

// Reads one code point at pos and advances pos; a malformed byte reads as U+FFFD.
char32_t Utf8Naechstes(std::string_view utf8, std::size_t& pos);

void Utf8Anhaengen(std::string& ziel, char32_t zeichen);

} // namespace plattform
