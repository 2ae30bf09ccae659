#pragma once
// Locale-free reading of numbers from file data, with the prefix rules of the C library's
// atof/strtod and atoi/strtol: leading white space, an optional sign, the longest number that
// starts the text; whatever follows is ignored and a text without a number reads as 0.

#include <cstddef>
#include <string_view>

namespace plattform {

// Like strtod in the "C" locale for decimal numbers ("4.1", " -.5e3x"). Infinity, NaN and
// hexadecimal forms are not numbers in the system's files and read as 0. An out-of-range
// magnitude gives the largest double of that sign, an underflow 0. verbraucht, when given,
// receives the number of characters read (0 when there was no number).
double LeseDouble(std::string_view text, std::size_t* verbraucht = nullptr);

// Like atol/strtol base 10: stops at the first non-digit; clamped to the range of long.
long LeseLong(std::string_view text, std::size_t* verbraucht = nullptr);

// Like atoi, clamped to the range of int instead of overflowing.
int LeseInt(std::string_view text, std::size_t* verbraucht = nullptr);

} // namespace plattform
