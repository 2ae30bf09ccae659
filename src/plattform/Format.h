#pragma once
// printf-compatible formatting that ignores the process locale: numbers always carry a '.'
// (Qt sets the C library's locale from the environment, so snprintf cannot be used for file
// data or NC programs). The compiler checks the arguments against the format.
//
// Supported: flags "-+ #0", width and precision (also '*'), length modifiers hh h l ll z, and
// the conversions d i u o x X c s f F e E g G %. Widths and precisions of %s count characters
// of the UTF-8 text, not bytes.

#include <cstdarg>
#include <string>

namespace plattform {

std::string Formatiere(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatiereV(const char* format, va_list argumente);

} // namespace plattform
