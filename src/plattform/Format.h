#pragma once
// printf-compatible formatting that ignores the process locale: numbers always carry a '.'
// (Qt sets the C library's locale from the environment, so snprintf cannot be used for file
// data or NC programs). The compiler checks the arguments against the format.
//
// Supported: flags "-+ #0", width and precision (also '*'), every length modifier of printf
// (hh h l ll j z t L, and q), and the conversions d i u o x X c s (also lc ls, as UTF-8) p
// f F e E g G a A %. Widths and precisions of %s count characters of the UTF-8 text, not bytes.
// %n writes nothing; it and any conversion not listed assert in development builds.

#include <cstdarg>
#include <string>

namespace plattform {

std::string Formatiere(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatiereV(const char* format, va_list argumente);
// The same appended to aus: a writer of many short texts (the blocks of an NC program) formats
// straight into its buffer instead of through a string of its own for each.
void FormatiereAn(std::string& aus, const char* format, ...) __attribute__((format(printf, 2, 3)));
void FormatiereVAn(std::string& aus, const char* format, va_list argumente);

} // namespace plattform
