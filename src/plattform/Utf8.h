#pragma once
// Whether bytes are UTF-8, for readers that take a file as UTF-8 or as a code page by its bytes.

#include <string_view>

namespace plattform {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IstGueltigesUtf8(std::string_view s);

} // namespace plattform
